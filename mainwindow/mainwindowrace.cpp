// Race control and live device events of the main window: Ready closes the previous race and arms the
// next, the race fields, the activity indicators, and the settings sent again to devices that report
// others. The rules live in RaceNumbering, RaceEvaluation and SettingsDistribution.
#include "mainwindow/mainwindow.h"

#include <QDateTime>
#include <QDebug>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include "core/quellorapp.h"
#include "core/sharedconstants.h"
#include "devices/cserialcomthread.h"
#include "devices/cstartblockmeasurement.h"
#include "mainwindow/raceevaluation.h"
#include "ui_mainwindow.h"
#include "views/lanerowsorting.h"
#include "views/startblockslayoutwidget.h"

namespace
{

constexpr int kStateIdle = 1;
constexpr int kStateReady = 2;
constexpr int kStateStarted = 3;
constexpr quint8 kStateField = 1;
constexpr quint8 kStartSensitivityField = 8;
constexpr char kGpsFix = 'A';
constexpr qint64 kGpsSilenceSeconds = 3600;
constexpr int kForceModeReady = 2;
// the coordinator's own request: 1 Ready, 2 Ready only while the operator could press it
constexpr quint8 kReadyRequested = 1;
constexpr quint8 kReadyIfEnabled = 2;

QString windowTitleText()
{
    return QString::fromLatin1(SharedConstants::kWindowTitle);
}

// A port path glued by word joiners: a line may break after its "/" and "-", which leaves half a path on
// each line; a path wider than the notice may be is broken anywhere by the notice itself.
QString unbroken(const QString &path)
{
    QString glued;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (i > 0 && !path.at(i).isLowSurrogate())
            glued += QChar(0x2060);
        glued += path.at(i);
    }
    return glued;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Ready and the race that it closes

void MainWindow::on_btnReady_clicked(bool)
{
    // a Ready that comes while the last one waits on a box (the coordinator's own request) is dropped: it
    // would close the same race again, or go out as the Idle that calls the readied race off
    if (m_readyUnderWay) {
        qDebug() << "Ready dropped: the last one is still being handled";
        return;
    }
    // a Ready on a lost link could never run, yet would take a race number; F5's click comes a moment after
    // the key and may follow a pull that disabled the button
    if (m_serial && m_serial->isPortLost()) {
        qDebug() << "Ready dropped: the link is lost";
        return;
    }
    // the race under way is still coming in, a start told waits for its proof, or the link is silent: the
    // Ready follows when that is over, or the official takes the way out once the note has shown
    if (holdCommand(ReadyHold::Command::Ready))
        return;
    readyNextRace();
}

// True when the command waits; false when it is to be carried out now, also as the way out.
bool MainWindow::holdCommand(ReadyHold::Command command)
{
    const bool holds = command == ReadyHold::Command::Ready ? m_serial && m_serial->holdsReady()
                                                            : m_serial && m_serial->holdsIdle();
    if (!holds)
        return false;
    if (!m_readyHoldClock.isValid())
        m_readyHoldClock.start();
    switch (m_readyHold.press(raceIdentity().name(), m_readyHoldClock.elapsed(), command)) {
    case ReadyHold::Press::Held:
        qDebug() << (command == ReadyHold::Command::Ready ? "Ready held" : "Idle held")
                 << "until the race under way or the link allows it";
        showReadyHold();
        return true;
    case ReadyHold::Press::Repeat:
        return true;
    case ReadyHold::Press::WayOut:
        qDebug() << "Way out: carried out at once";
        break;
    }
    return false;
}

void MainWindow::readyNextRace()
{
    m_readyHold.release();
    showReadyHold();
    m_startNotConfirmed.clear();
    refreshStartNote();
    const QScopedValueRollback<bool> underWay(m_readyUnderWay, true);
    // a race whose graphs are still coming is saved, and closed, before the next one is readied: the next
    // race is the one the Race bar shows then
    if (m_serial)
        m_serial->SaveRaceUnderWay();
    settleLaneStatuses();
    qDebug() << "Prepare for next race";
    m_race.raceReadied();
    m_athletes.raceReadied();
    m_listRefill.forgetGoneHeat();
    m_selectedLane = kNoLaneSelected;
    // the race just run leaves the live page: the lanes take the athletes at hand for the next
    nextRaceAthletesIntoLanes();
    relayLanes();
    showNextRace();
    warnOfOldGpsTime();
    activateWindow();
    setFocus();
    OnBroadcastReadyClicked();
}

// A held command goes ahead once nothing holds it, and only while the official could press Ready: never on a
// lost link. Meanwhile the note follows what it waits for.
void MainWindow::OnReadyHoldChanged()
{
    if (!m_readyHold.isHeld() || m_exitDone || m_readyUnderWay)
        return;
    if (!ui->btnReady->isEnabled() || (m_serial && m_serial->isPortLost())) {
        qDebug() << "Held command dropped: the link is lost";
        m_readyHold.drop();
        showReadyHold();
        return;
    }
    const bool ready = m_readyHold.command() == ReadyHold::Command::Ready;
    if (ready ? m_serial->holdsReady() : m_serial->holdsIdle()) {
        showReadyHold();
        return;
    }
    carryOutHeldCommand();
}

void MainWindow::OnReadyNowClicked()
{
    if (!m_readyHold.isHeld() || m_readyUnderWay)
        return;
    qDebug() << "Way out: carried out at once";
    carryOutHeldCommand();
}

void MainWindow::carryOutHeldCommand()
{
    if (m_readyHold.command() == ReadyHold::Command::Ready) {
        readyNextRace();
        return;
    }
    m_readyHold.release();
    showReadyHold();
    broadcastIdleNow();
}

// F5 readies from any tab, as the key assistant says; the live view comes to the front to show it.
void MainWindow::readyFromAnyTab()
{
    on_action_ShowLiveView_triggered();
    if (ui->btnReady->isEnabled())
        ui->btnReady->click();
}

// The race closed since the last Ready leaves the lanes' statuses for the next: after a false start the DQ
// lanes show no reaction, after a valid race the statuses go back to ACTIVE but the DNS and DQ chosen since.
void MainWindow::settleLaneStatuses()
{
    if (m_closedFalseStart) {
        for (CStartBlock *block : startBlocks()) {
            if (*m_closedFalseStart && block->participationStatus() == ParticipationDq) {
                clearLaneTimes(block); // the row shows no reaction and resets its graph view
            } else if (!*m_closedFalseStart) {
                const int status = RaceEvaluation::participationAfterRace(block->participationStatus(),
                                                                          m_dnsChosen, m_dqChosen);
                if (status != block->participationStatus())
                    setLaneParticipation(block, status);
            }
        }
    }
    m_closedFalseStart.reset();
    m_dnsChosen = false;
    m_dqChosen = false;
}

// A race is closed at its last save: from what it was, the heat shown and what the official chose since its
// gun, the rule gives the next race, and the Race list and bar show it at once. Its athletes, times and
// graphs stay in the lanes until the next Ready.
void MainWindow::closeRace(const RaceRunPointer &run, const RaceIdentity &race)
{
    // a start given up before is told until a race is raced again
    m_startNotConfirmed.clear();
    refreshStartNote();
    rememberRacedHeat(race);
    m_raceKept = true;
    const bool falseStart = run->falseStartSeen() && !m_race.skipsFalseStartCheck();
    m_closedFalseStart = falseStart;
    followClose(m_race.closeRace(
        falseStart ? RaceNumbering::Closed::FalseStart : RaceNumbering::Closed::Valid, shownHeat()));
}

// The Race list follows the rule's step; the lanes take the next race's athletes unless they keep the race
// just run.
void MainWindow::followClose(RaceNumbering::Step step)
{
    const QScopedValueRollback<HeatAthletes::Change> byProgram(m_heatChange, HeatAthletes::Change::Program);
    switch (step) {
    case RaceNumbering::Step::NextHeat:
        moveToNextMeetEvent();
        break;
    case RaceNumbering::Step::PastLastHeat:
        showNoHeat();
        break;
    case RaceNumbering::Step::Stay:
        if (lanesHold() != HeatAthletes::Lanes::RaceKept)
            nextRaceAthletesIntoLanes();
        break;
    }
    showNextRace();
}

// Past the list's last heat a race is named by its number: no heat shown, no athletes in its lanes.
void MainWindow::showNoHeat()
{
    {
        const QSignalBlocker quiet(ui->cmbEvents);
        ui->cmbEvents->setCurrentIndex(-1);
    }
    m_listRefill.rowSettled();
    takeHeatIntoLanes(std::nullopt);
}

// A race had its gun in its heat: the heat goes on at its next start, after a restart too.
void MainWindow::rememberRacedHeat(const RaceIdentity &race)
{
    if (race.meetHeat && m_race.heatRaced(*race.meetHeat, race.start))
        storeRacedHeats();
}

void MainWindow::storeRacedHeats()
{
    QuellorApp *app = QuellorApp::Instance();
    if (!app)
        return;
    app->SetSetting(QString::fromLatin1(SettingsKeys::kGroupGeneral),
                    QString::fromLatin1(SettingsKeys::kRacedHeats), m_race.racedHeats().toSetting());
    app->SyncSettings();
}

// ---------------------------------------------------------------------------------------------------
// the identity of the readied race

RaceIdentity MainWindow::raceIdentity() const
{
    return m_lastRace.isEmpty() ? identityOfFields() : m_lastRace.identity();
}

std::optional<RaceIdentity> MainWindow::identityOfRun(quint64 run) const
{
    if (const std::optional<RaceIdentity> race = m_lastRace.identityOf(run))
        return race;
    const RaceRunPointer current = m_serial ? m_serial->raceRun() : nullptr;
    if (current && current->id() == run && current->isTestRun())
        return std::nullopt;
    return identityOfFields(); // readied past the window: named as the fields show it
}

RaceIdentity MainWindow::identityOfFields() const
{
    RaceIdentity race;
    race.raceNumber = m_race.raceNumber();
    race.customRaceName = m_race.customRaceName();
    race.raceLabel = m_race.raceLabel();
    race.raceInfoText = ui->txtRaceInfo->text();
    race.heat = m_race.heat();
    race.start = m_race.start();
    race.fileBaseName = m_race.fileBaseName();
    race.raceLogLabel = RaceNumbering::raceLogLabel(race.raceInfoText, race.heat, race.start);
    // a race named by its number after the last heat, or by hand, belongs to no heat
    const std::optional<ShownHeat> shown = shownHeat();
    if (m_race.namedAfterMeetEvent() && shown) {
        race.meetHeat = shown->heat;
        race.heatLabel = shown->label;
    }
    // what the lanes hold decides, whatever became of the request: athletes that come before its gun are
    // its own
    race.athletesMissing = race.meetHeat && !lanesHoldAthletesOf(race.meetHeat->heatId);
    return race;
}

// The run that a Ready of a race began is named after the fields as they stand; a Ready that became Idle
// began none, and a test's run is no race.
void MainWindow::takeRaceRun()
{
    const RaceRunPointer run = m_serial ? m_serial->raceRun() : nullptr;
    if (!run || run->isTestRun())
        return;
    m_lastRace.readied(run, identityOfFields());
}

// The lanes are about to get other participants, or statuses for the next race: the race readied last
// keeps its own, once it has started.
void MainWindow::holdRaceLanes()
{
    if (!m_lastRace.isEmpty() && !m_lastRace.identity().held)
        m_lastRace.holdLanes(HeldLanes{RaceIdentity::lanesOf(startBlocks()), m_meet.laneParticipations()});
}

// Fields changed before the readied race has started name that race, and what was chosen is used up by
// it; once it has started, they name the next one.
void MainWindow::followFieldsBeforeStart()
{
    if (lanesHold() != HeatAthletes::Lanes::Readied || !m_lastRace.renameBeforeGun(identityOfFields()))
        return;
    m_race.raceReadied();
}

// The lanes got other participants: a status chosen for the former ones is not theirs.
void MainWindow::releaseChosenStatuses()
{
    for (CStartBlock *block : startBlocks()) {
        const int status = RaceEvaluation::participationAfterRace(block->participationStatus(), false, false);
        if (status != block->participationStatus())
            setLaneParticipation(block, status);
    }
    m_dnsChosen = false;
    m_dqChosen = false;
}

void MainWindow::warnOfOldGpsTime()
{
    const CCoordinator *unit = coordinator();
    if (!unit || unit->statusField21() != quint8(kGpsFix) || unit->previousStatusField13() == 0)
        return;
    // whole UTC date-times: an hour's margin must not wrap at midnight
    const QDateTime lastFix = QDateTime::fromSecsSinceEpoch(unit->previousStatusField13(), Qt::UTC);
    if (lastFix.addSecs(kGpsSilenceSeconds) < QDateTime::currentDateTimeUtc())
        QMessageBox::warning(
            this, tr("Warning"),
            tr("No GPS signal received for more then 1 hour. No wireless start will be send to Orvane!"));
}

void MainWindow::OnCoordinatorNewSetStatusField(unsigned char, unsigned char length, unsigned char *data)
{
    if (!data || length == 0)
        return;
    const quint8 request = data[0];
    if (request != kReadyRequested && request != kReadyIfEnabled)
        return;
    // out of the serial object's frame dispatch before a whole Ready (and maybe a box) runs
    QMetaObject::invokeMethod(
        this,
        [this, request] {
            if (request == kReadyRequested || ui->btnReady->isEnabled())
                on_btnReady_clicked(false);
        },
        Qt::QueuedConnection);
}

void MainWindow::OnBroadcastReadyClicked()
{
    broadcastReadyFor(RaceRun::Kind::Race);
}

void MainWindow::broadcastReadyFor(RaceRun::Kind kind)
{
    qDebug() << "OnBroadcastReadyClicked";
    // a test's run is no race: the results bar keeps what it says of the last race
    if (kind == RaceRun::Kind::Race)
        showReadingResults();
    OnSortByLaneClicked(true);
    if (m_serial)
        m_serial->setNextRunKind(kind);
    emit set_status_field_request(kStateField, QVariant(kStateReady), &m_broadcast);
    takeRaceRun();
}

void MainWindow::showReadingResults()
{
    m_laneLayout->allGraphsButton()->setEnabled(false);
    m_laneLayout->allSoundsButton()->setEnabled(false);
    m_resultsSavedShown = false;
    refreshResultsLabel();
    ui->pgbResultsSaved->setValue(0);
    ui->pgbResultsSaved->setStyleSheet(SharedConstants::redProgressStyle());
}

// The Idle button waits, as F5 does, for a link that answers.
void MainWindow::OnBroadcastIdleClicked()
{
    if (!holdCommand(ReadyHold::Command::Idle))
        broadcastIdleNow();
}

void MainWindow::broadcastIdleNow()
{
    const bool readiedRace = m_lastRace.awaitsGun();
    if (idleAllDevices()) {
        m_laneLayout->allGraphsButton()->setEnabled(true);
        m_laneLayout->allSoundsButton()->setEnabled(true);
    }
    // a Ready called off: the lanes take the athletes kept for the heat shown
    if (readiedRace && lanesHold() == HeatAthletes::Lanes::Free)
        nextRaceAthletesIntoLanes();
}

// True when some lane holds a graph.
bool MainWindow::idleAllDevices()
{
    bool dataHeld = false;
    for (CStartBlockMeasurement *measurement : m_chosenSet.measurements()) {
        measurement->SetRacePhase(CStartBlockMeasurement::kRacePhaseIdle);
        dataHeld = dataHeld || measurement->hasGraph();
    }
    emit set_status_field_request(kStateField, QVariant(kStateIdle), &m_broadcast);
    return dataHeld;
}

void MainWindow::OnBroadcastStartClicked()
{
    emit set_status_field_request(kStateField, QVariant(kStateStarted), &m_broadcast);
}

void MainWindow::OnUnicastReady(CCoordinator *, CStartBlock *) {}

void MainWindow::on_action_RaceCounterReset_triggered()
{
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, windowTitleText() + tr(": Reset race counter"), tr("Do you want to reset the race counter?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    const RaceNumbering::Step step =
        m_race.resetCounter(shownHeat(), lanesHold() == HeatAthletes::Lanes::Racing);
    // a false start taken back: the lanes go on as after a valid race
    if (step != RaceNumbering::Step::Stay)
        m_closedFalseStart = false;
    storeRacedHeats();
    followClose(step);
    followFieldsBeforeStart();
}

// ---------------------------------------------------------------------------------------------------
// race fields and indicators

void MainWindow::UpdateRaceInfo()
{
    ui->txtRaceInfo->setText(m_race.raceInfoText(shownHeat().has_value()));
    ui->txtHeatInfo->setText(QString::number(m_race.heat()));
    ui->txtStartInfo->setText(QString::number(m_race.start()));
}

void MainWindow::OnRaceInfoTextEdited(QString text)
{
    m_race.typeRaceLabel(text);
    ui->txtHeatInfo->setText(QString::number(m_race.heat()));
    followFieldsBeforeStart();
}

void MainWindow::OnHeatInfoTextEdited(QString text)
{
    m_race.typeHeat(text);
    followFieldsBeforeStart();
}

void MainWindow::OnStartInfoTextEdited(QString text)
{
    m_race.typeStart(text);
    followFieldsBeforeStart();
}

// The live view sorts as a measurement tab does; its placeholders keep their status list shut only in
// lane order.
void MainWindow::OnSortByLaneClicked(bool)
{
    LaneRowSorting::takeRows(m_laneLayout->measurementsLayout());
    placeLaneRows(LaneOrder::byLane(LaneRowSorting::lanes(m_laneRows)), true);
}

void MainWindow::OnSortByReactionTimeClicked(bool)
{
    const QList<int> formerLanes = LaneRowSorting::takeRows(m_laneLayout->measurementsLayout());
    placeLaneRows(LaneOrder::byReactionTime(LaneRowSorting::reactionKeys(m_laneRows), formerLanes), false);
}

void MainWindow::placeLaneRows(const QList<LaneOrder::Place> &places, bool placeholdersLocked)
{
    m_laneRows = LaneRowSorting::placeRows(m_laneLayout->measurementsLayout(), m_laneRows, places, 0,
                                           [this, placeholdersLocked](int lane, int position) {
                                               addPlaceholderRow(lane, position, placeholdersLocked);
                                           });
}

void MainWindow::OnMeasurementNewGraphReceived()
{
    const RaceRunPointer run = m_serial ? m_serial->raceRun() : nullptr;
    if (run && run->isTestRun())
        return;
    ui->pgbResultsSaved->setValue(ui->pgbResultsSaved->value() + 1);
}

void MainWindow::OnDataRequestSent(CommandType)
{
    QProgressBar *bar = ui->pgbSerialActivity;
    bar->setValue(m_activity.next(bar->value(), bar->minimum(), bar->maximum()));
}

// A start told for the race that the start blocks never proved: the race is not saved, and the bar stays on
// it. Told until the official readies again or a race is saved.
void MainWindow::OnStartNotConfirmed(quint64 run)
{
    const std::optional<RaceIdentity> race = identityOfRun(run);
    if (!race)
        return; // a test's run is no race
    qDebug().noquote() << "Start not confirmed by the start blocks:" << race->name();
    m_startNotConfirmed.notConfirmed(race->name());
    refreshStartNote();
}

void MainWindow::refreshStartNote()
{
    const QString text = m_startNotConfirmed.text();
    if (!text.isEmpty()) {
        QLabel *label = statusField(QStringLiteral("lblStartNotConfirmed"));
        label->setText(text);
        label->show();
    } else if (auto *label = findChild<QLabel *>(QStringLiteral("lblStartNotConfirmed"))) {
        label->clear();
        label->hide();
    }
}

QMessageBox *MainWindow::linkLostNotice() const
{
    return m_linkLostNotice;
}

// A port open again gives Ready back, unless the busy notice holds it; a notice of the lost link would
// now tell of a link that works.
void MainWindow::OnSerialPortOpened(bool ok)
{
    if (!ok)
        return;
    ui->btnReady->setEnabled(!m_busy.indicator());
    if (m_linkLostNotice)
        m_linkLostNotice->close();
}

// The serial object has closed the port and shows every device's link as lost; a race under way is saved
// right after, with what arrived. The operator is told without stopping the window: Properties reconnects.
// The system's reason stays in the serial object's debug output: after a hang-up it is whatever error the
// last call left behind, in English.
void MainWindow::OnSerialPortLost(const QString &port, const QString &)
{
    ui->btnReady->setEnabled(false); // a race armed now could never run, yet would take a race number
    if (m_readyHold.isHeld()) {
        m_readyHold.drop();
        showReadyHold();
    }
    m_lostPort = port;
    if (!m_linkLostNotice) {
        m_linkLostNotice = new QMessageBox(this);
        m_linkLostNotice->setIcon(QMessageBox::Warning);
        m_linkLostNotice->setStandardButtons(QMessageBox::Ok);
        m_linkLostNotice->setModal(false);
        m_linkLostNotice->setAttribute(Qt::WA_DeleteOnClose);
        // the notice says to open Properties: its Ctrl+P works while the notice has the focus
        m_linkLostNotice->addAction(ui->action_ProjectProperties);
    }
    // a later loss while the notice is open says so in the same box
    labelLinkLostNotice();
    m_linkLostNotice->show();
    m_linkLostNotice->raise();
}

void MainWindow::labelLinkLostNotice()
{
    if (!m_linkLostNotice)
        return;
    m_linkLostNotice->setWindowTitle(windowTitleText() + tr(": Connection lost"));
    m_linkLostNotice->setText(tr("The connection to the coordinator on port %1 was lost: the port was "
                                 "removed or stopped answering.")
                                  .arg(unbroken(m_lostPort)));
    m_linkLostNotice->setInformativeText(
        tr("Once the coordinator is connected again, open Properties and press OK to reconnect it."));
}

// ---------------------------------------------------------------------------------------------------
// live device events: the project's settings, sent again while a device reports others

void MainWindow::OnStartBlockNewInfoFieldsSet(CStartBlock *startBlock)
{
    if (!startBlock)
        return;
    for (const InfoFieldRequest &request :
         SettingsDistribution::differingSettings(*startBlock, m_startBlockSettings)) {
        if (request.field == kStartSensitivityField)
            qDebug() << "StartSensitivity of lane: " << startBlock->lane() << " on "
                     << startBlock->startSensitivity();
        emit set_info_field_request(request.field, QVariant(request.value), startBlock);
    }
    MeetSelection::fillEmptyLane(*startBlock, m_meet.participations());
    m_distribution.reviewBlocks(startBlocks(), m_startBlockSettings);
    UpdateWaitingStatus();
}

void MainWindow::OnCoordinatorNewInfoFieldsSet(CCoordinator *coordinator)
{
    if (!coordinator)
        return;
    updateGatewayPanId(*coordinator);
    for (const InfoFieldRequest &request :
         SettingsDistribution::differingSettings(*coordinator, m_coordinatorSettings))
        emit set_info_field_request_coordinator(request.field, QVariant(request.value), coordinator);
    m_distribution.reviewCoordinator(*coordinator, m_coordinatorSettings);
    UpdateWaitingStatus();
}

void MainWindow::OnParticipationStatusChanged(CStartBlock *startblock)
{
    // a lane that no longer races is not waited on
    const int status = startblock ? startblock->participationStatus() : ParticipationActive;
    if (status == ParticipationDns || status == ParticipationDq || status == ParticipationInactive)
        m_distribution.forgetLane(startblock->lane());
}

void MainWindow::UpdateWaitingStatus()
{
    const SettingsDistribution::WaitingStatus status = m_distribution.waitingStatus(startBlocks());
    ui->btnBroadcastIdle->setEnabled(status.ready);
    showBusyNotice(status.ready, status.notice);
    if (!status.ready && m_serial->forceMode() == kForceModeReady)
        broadcastIdleNow();
}
