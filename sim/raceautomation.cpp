/*
 * Drives a list of races through the main window with a 50 ms poll. start applies the first race's
 * lane reactions. Each tick then either waits until the window will take Ready and has the
 * simulator request it, or waits for two results saves, reports the race and loads the next race's
 * reactions. onSaved shares m_requested, m_saves and m_current with poll, counting saves and
 * capturing the file name and lane texts. finished is emitted when the list is done or the window
 * or simulator is gone.
 */
#include "sim/raceautomation.h"

#include <utility>

#include <QLabel>
#include <QPushButton>

#include "devices/cserialcomthread.h"
#include "devices/cstartblock.h"
#include "mainwindow/mainwindow.h"
#include "sim/devicesimulator.h"
#include "views/startblockmeasurementwidget.h"

namespace
{

// poll waits for m_saves to reach this count before it reports the race and moves on.
constexpr int kSavesPerRace = 2; // the reaction graphs' file, then the sound graphs'

} // namespace

RaceAutomation::RaceAutomation(MainWindow *window, DeviceSimulator *simulator, const QList<Race> &races,
                               QObject *parent)
    : QObject(parent), m_window(window), m_simulator(simulator), m_races(races)
{
    connect(&m_poll, &QTimer::timeout, this, &RaceAutomation::poll);
}

void RaceAutomation::start()
{
    // With nothing to drive, finished is emitted at once, with no save connection and no polling.
    if (!m_window || !m_simulator || m_races.isEmpty()) {
        emit finished();
        return;
    }
    // Saves are counted only after this connection exists, and onSaved further ignores any that
    // arrive while no Ready is outstanding.
    connect(m_window->serialComThread(), &CSerialComThread::save_results_file, this,
            &RaceAutomation::onSaved);
    m_current = 0;
    // Only the listed blocks change; every other block keeps the reaction it already had.
    for (const auto &[index, reaction] : std::as_const(m_races.first().reactions))
        m_simulator->setLaneReaction(index, reaction);
    m_poll.start(kPollMs);
}

bool RaceAutomation::readyAccepted() const
{
    const auto *ready = m_window->findChild<QPushButton *>(QStringLiteral("btnReady"));
    // A missing btnReady button reads as not ready, as does any busy notice.
    return m_window->busyNotice().isEmpty() && ready && ready->isEnabled();
}

void RaceAutomation::onSaved(ResultsDataType type)
{
    // Saves made while no Ready is outstanding do not count toward a race.
    if (!m_requested)
        return;
    // the window has saved before this connection runs: the name is the race's own
    if (type == ResultsReactionGraphs) {
        m_fileBase = m_window->BuildRaceFileName();
        m_laneTexts = rowTexts();
        // race_shown fires on the reaction-graph save, before the second save completes the race.
        emit race_shown(m_current, m_fileBase);
    }
    // Every save type counts toward kSavesPerRace, not only the two graph files.
    ++m_saves;
}

void RaceAutomation::poll()
{
    if (!m_window || !m_simulator) {
        m_poll.stop();
        emit finished();
        return;
    }
    if (!m_requested) {
        if (!readyAccepted())
            return;
        // The count is reset before the request, so only saves after this Ready count for the
        // race.
        m_saves = 0;
        m_requested = true;
        m_simulator->requestReady();
        return;
    }
    if (m_saves < kSavesPerRace)
        return;
    m_requested = false;
    emit race_saved(m_current, m_races.at(m_current).title, m_fileBase);
    // With three races, m_current goes 0, 1, 2 and then 3, which stops the timer.
    if (++m_current == m_races.size()) {
        m_poll.stop();
        emit finished();
        return;
    }
    // The next race's reactions are set at once, before a later tick checks Ready again.
    for (const auto &[index, reaction] : std::as_const(m_races.at(m_current).reactions))
        m_simulator->setLaneReaction(index, reaction);
}

QStringList RaceAutomation::rowTexts() const
{
    QStringList lanes;
    if (!m_window)
        return lanes;
    for (const StartBlockMeasurementWidget *row : m_window->laneRows()) {
        const auto *time = row->findChild<QLabel *>(QStringLiteral("lblReactionTime"));
        // A missing or empty time label gives "no reaction", so a row may read "L3 no reaction".
        QString text = time && !time->text().isEmpty() ? time->text() : QStringLiteral("no reaction");
        if (time && time->property("alarm").toBool())
            text += QStringLiteral(" false start");
        lanes << QStringLiteral("L%1 %2").arg(row->startBlock()->lane()).arg(text);
    }
    return lanes;
}
