// The meet selection of the main window: servers, competitions and event heats in the three lists, the
// athletes of the heat shown in the lanes, and the result posts after a race. The lists are a copy of the
// server's that only a good reply replaces (MeetSelection, MeetListRefill); where a reply's athletes go is
// HeatAthletes' to say.
#include "mainwindow/mainwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>

#include "core/sharedconstants.h"
#include "devices/cserialcomthread.h"
#include "devices/cstartblockmeasurement.h"
#include "meet/heat.h"
#include "ui_mainwindow.h"

namespace
{
// The window title while a heat is chosen: the program's title and the heat's name.
QString meetEventTitle(const QString &name)
{
    return QString::fromLatin1(SharedConstants::kWindowTitle) + QStringLiteral(": ") + name;
}
} // namespace

void MainWindow::createMeetSelection()
{
    connect(&m_meetConnection, &ZXConnection::new_server, this, &MainWindow::OnZXConnectionNewServer);
    connect(&m_meetConnection, &ZXConnection::new_competition, this,
            &MainWindow::OnZXConnectionNewCompetition);
    connect(&m_meetConnection, &ZXConnection::new_event, this, &MainWindow::OnZXConnectionNewEvent);
    connect(&m_meetConnection, &ZXConnection::new_participation, this,
            &MainWindow::OnZXConnectionNewParticipation);
    connect(&m_meetConnection, &ZXConnection::post_finished, this, [this](quint64 post, bool reached) {
        if (m_postWatch.postFinished(post, reached))
            refreshPostsLabel();
    });

    m_meet.events().filterKind = EventsModel::FilterSprint;
    m_meet.events().showRoundsWithoutHeats = false;
    ui->cmbServers->setModel(&m_meet.servers());
    ui->cmbServers->setModelColumn(ZXServerModel::ColumnName);
    ui->cmbCompetitions->setModel(&m_meet.competitions());
    ui->cmbCompetitions->setModelColumn(CompetitionsModel::ColumnName);
    ui->cmbEvents->setModel(&m_meet.events());
    ui->cmbEvents->setModelColumn(EventsModel::ColumnName);
    ui->cmbEvents->setCurrentIndex(0);

    // the program's own changes of the lists are made with their signals blocked: these come from the
    // official, or from a list that got its first rows
    connect(ui->cmbServers, &QComboBox::currentIndexChanged, this, &MainWindow::onServerChanged);
    connect(ui->cmbCompetitions, &QComboBox::currentIndexChanged, this, &MainWindow::onCompetitionChanged);
    connect(ui->cmbEvents, &QComboBox::currentIndexChanged, this, &MainWindow::OnEventsCurrentIndexChanged);
    connect(ui->cmbEvents, &QComboBox::activated, this, &MainWindow::onEventActivated);
    connect(&m_meetConnection, &ZXConnection::competitions_received, this,
            &MainWindow::onCompetitionsReceived);
    connect(&m_meetConnection, &ZXConnection::events_received, this, &MainWindow::onEventsReceived);
    connect(&m_meetConnection, &ZXConnection::participations_received, this,
            &MainWindow::onParticipationsReceived);
    m_athletesRetry.setInterval(HeatAthletes::kRetryMs);
    connect(&m_athletesRetry, &QTimer::timeout, this, [this] { askMissingAthletes(); });
    connect(ui->btnServersRefresh, &QPushButton::clicked, this, &MainWindow::OnBtnServersRefreshClicked);
    connect(ui->btnCompetitionsRefresh, &QPushButton::clicked, this,
            &MainWindow::OnBtnCompetitionsRefreshClicked);
    connect(ui->btnEventsRefresh, &QPushButton::clicked, this, &MainWindow::OnBtnEventsRefreshClicked);
}

// Another server is another meet: its lists are asked for, and the ones shown go.
void MainWindow::onServerChanged(int row)
{
    // what another server missed is not this one's to tell
    if (m_meet.serverAddress(row) != m_meet.sessionServer() && m_postWatch.forget())
        refreshPostsLabel();
    // its lists are filled anew, and told if the server does not answer
    if (m_meet.serverAddress(row))
        m_listRefill.fillAsked();
    m_meet.chooseServer(row);
    refreshMeetNotes();
}

// Another competition chosen: its events are asked for, and the ones shown go.
void MainWindow::onCompetitionChanged(int row)
{
    m_meet.chooseCompetition(ui->cmbServers->currentIndex(), row);
}

// The row shown changed, by the official's hand or the program's step: the next race is named after its heat
// and the heat's athletes are asked for. The lanes take them while no race holds them; a race from its gun to
// its last save keeps its own, and so does a race just run over the program's step: they are the next
// race's.
void MainWindow::OnEventsCurrentIndexChanged(int row)
{
    // a user's choice of this row follows at once (activated); anything later is no choice of it
    m_listRefill.rowChanged(row);
    QTimer::singleShot(0, this, [this] { m_listRefill.rowSettled(); });
    const std::optional<ShownHeat> shown = shownHeat();
    m_race.showHeat(shown);
    takeHeatIntoLanes(shown);
    showNextRace();
}

// The athletes of the heat shown: asked for, and the lanes emptied for them unless a race holds them: one
// under way, one readied whose heat the program's landing does not rename, or one just run that the
// program's step leaves on the live page.
void MainWindow::takeHeatIntoLanes(const std::optional<ShownHeat> &shown, bool namesReadiedRace)
{
    const bool lanesFollow = HeatAthletes::lanesFollowHeat(lanesHold(), m_heatChange, namesReadiedRace);
    const quint32 heatId = shown ? shown->heat.heatId : 0;
    const bool alreadyIn = !lanesFollow && heatId != 0 && heatId == m_lanesHeat;
    if (lanesFollow) {
        emptyLanes();
        m_lanesHeat = heatId;
    }
    m_athletes.asked(heatId, alreadyIn, lanesFollow);
    if (shown)
        m_meet.chooseHeat(ui->cmbServers->currentIndex(), ui->cmbEvents->currentIndex());
    refreshMeetNotes();
}

// The lanes get other athletes: the race just run keeps its own, and no status or time of the former ones
// stays with the new ones.
void MainWindow::emptyLanes()
{
    holdRaceLanes();
    m_raceKept = false;
    const QList<CStartBlock *> blocks = startBlocks();
    const bool raced = lanesShowARace();
    m_meet.clearLanes(blocks);
    releaseChosenStatuses();
    if (raced) {
        for (CStartBlock *block : blocks)
            clearLaneTimes(block);
    }
}

// The official chose a row of the Race list with the mouse or the keys; the row already shown chosen again
// changes nothing of the next race, but lays its athletes in lanes that keep the race just run.
void MainWindow::onEventActivated(int row)
{
    if (m_listRefill.isPick(row))
        pickShownHeat();
    else if (lanesHold() == HeatAthletes::Lanes::RaceKept)
        nextRaceAthletesIntoLanes();
}

// A heat picked by hand is the next race's heat, or the readied race's before its gun.
void MainWindow::pickShownHeat()
{
    m_listRefill.forgetGoneHeat();
    m_race.pickHeat(shownHeat());
    followFieldsBeforeStart();
    showNextRace();
}

// The Race bar and the title show the next race, as the next Ready races it.
void MainWindow::showNextRace()
{
    const std::optional<ShownHeat> shown = shownHeat();
    setWindowTitle(shown && m_race.namedAfterMeetEvent()
                       ? meetEventTitle(shown->name)
                       : QString::fromLatin1(SharedConstants::kWindowTitle));
    refreshMeetNotes();
    UpdateRaceInfo();
}

// The heat the Race list shows.
std::optional<ShownHeat> MainWindow::shownHeat() const
{
    return m_meet.shownHeatAt(ui->cmbServers->currentIndex(), ui->cmbEvents->currentIndex(),
                              ui->cmbEvents->currentText());
}

std::optional<MeetHeat> MainWindow::chosenHeat() const
{
    const std::optional<ShownHeat> shown = shownHeat();
    return shown ? std::optional<MeetHeat>(shown->heat) : std::nullopt;
}

// A good reply replaces the competitions; the one shown stays, found again by its id, and its events are
// asked anew. A failed one leaves the lists as they were.
void MainWindow::onCompetitionsReceived(bool ok)
{
    m_listRefill.competitionsReplied(ok);
    if (!ok) {
        m_meet.competitionsReplied(false);
        refreshMeetNotes();
        return;
    }
    m_listRefill.replySucceeded();
    const std::optional<quint32> kept = m_meet.competitionIdAt(ui->cmbCompetitions->currentIndex());
    {
        const QSignalBlocker quiet(ui->cmbCompetitions);
        m_meet.competitionsReplied(true);
        int row = kept ? m_meet.rowOfCompetition(*kept) : -1;
        if (row < 0 && m_meet.competitions().rowCount() > 0)
            row = 0;
        ui->cmbCompetitions->setCurrentIndex(row);
    }
    m_meet.chooseCompetition(ui->cmbServers->currentIndex(), ui->cmbCompetitions->currentIndex(), true);
    refreshMeetNotes();
}

// A good reply replaces the events; the heat shown stays, found again by its ids, and its athletes are asked
// anew. A heat no longer on the server lets the list land on its first row, which is raced as shown; so does
// a list that had no heat shown, and when it comes from a refresh (a fill after a failed one is one), the
// lanes take that heat's athletes at once, as a refresh that lands there does. A failed reply leaves the
// lists, the heat shown and its athletes as they were.
void MainWindow::onEventsReceived(uint competitionId, bool ok)
{
    const std::optional<quint32> current = m_meet.competitionIdAt(ui->cmbCompetitions->currentIndex());
    if (!ok || !current || *current != competitionId) {
        m_meet.eventsReplied(false);
        if (!ok)
            m_listRefill.eventsReplied(false);
        refreshMeetNotes();
        return;
    }
    const bool refresh = m_listRefill.fillsAsRefresh();
    m_listRefill.eventsReplied(true);
    m_listRefill.replySucceeded();
    const std::optional<ShownHeat> kept = shownHeat();
    bool found = false;
    int row = -1;
    {
        const QSignalBlocker quiet(ui->cmbEvents);
        m_meet.eventsReplied(true);
        const std::optional<MeetHeat> gone = m_listRefill.goneHeat();
        if (gone && m_meet.rowOfHeat(*gone) >= 0)
            m_listRefill.foundAgain(gone);
        row = kept ? m_meet.rowOfHeat(kept->heat) : -1;
        found = row >= 0;
        // past the list's last heat no heat is shown
        if (!found && !(m_race.isPastLastHeat() && !kept) && m_meet.events().rowCount() > 0)
            row = 0;
        ui->cmbEvents->setCurrentIndex(row);
    }
    if (found) {
        heatFoundAgain();
    } else if (kept) {
        m_listRefill.heatGone(kept->label, kept->heat);
        landOnShownHeat();
    } else if (row >= 0) {
        // the first list: its first heat; a refresh lays its athletes over the race just run at once
        const QScopedValueRollback<HeatAthletes::Change> step(
            m_heatChange, refresh ? HeatAthletes::Change::Official : HeatAthletes::Change::Program);
        OnEventsCurrentIndexChanged(row);
    } else {
        refreshMeetNotes();
    }
}

// Found again, the heat keeps its place in the next race, its name in the language at hand, and its
// athletes are asked again: a start list changed on the server reaches the lanes.
void MainWindow::heatFoundAgain()
{
    m_race.renameMeetEvent(ui->cmbEvents->currentText());
    m_athletes.askedAgain(HeatAthletes::Change::Official);
    m_meet.askParticipationsAgain(ui->cmbServers->currentIndex(), ui->cmbEvents->currentIndex());
    showNextRace();
}

// The heat chosen is gone: the row the list landed on is raced as shown, at its next start.
void MainWindow::landOnShownHeat()
{
    const std::optional<ShownHeat> shown = shownHeat();
    m_listRefill.rowSettled();
    m_race.landOnHeat(shown);
    // a race readied keeps its heat: the row landed on is the next race's. The official's refresh lands
    // there, so the race just run leaves the lanes to its athletes at once.
    takeHeatIntoLanes(shown, false);
    showNextRace();
}

void MainWindow::onParticipationsReceived(uint heatId, bool ok)
{
    const bool asked = heatId == m_athletes.heatId();
    const HeatAthletes::Destination destination = m_athletes.replied(heatId, ok, lanesHold());
    if (ok || asked)
        m_listRefill.athletesReplied(ok, m_athletes.refreshFailed());
    switch (destination) {
    case HeatAthletes::Destination::Lanes:
        athletesIntoLanes(heatId);
        break;
    case HeatAthletes::Destination::NextRace:
        m_meet.keepParticipationsForNextRace(heatId);
        break;
    case HeatAthletes::Destination::Dropped:
        m_meet.dropParticipationsReply();
        break;
    }
    refreshMeetNotes();
}

// The heat's athletes go into the lanes: a lane whose athlete changed shows him with no time, and a status
// chosen stays with an athlete still in the heat; another heat's athletes find the lanes empty. A race
// readied without them has them now.
void MainWindow::athletesIntoLanes(uint heatId)
{
    if (heatId != m_lanesHeat)
        emptyLanes();
    holdRaceLanes();
    m_raceKept = false;
    const QList<CStartBlock *> blocks = startBlocks();
    const QList<LaneAthlete> before = m_meet.laneAthletes(blocks);
    const bool raced = lanesShowARace() && m_lanesHeat == heatId;
    m_meet.participationsIntoLanes(heatId, blocks);
    m_lanesHeat = heatId;
    followNewAthletes(before, raced);
    if (lanesHold() == HeatAthletes::Lanes::Readied)
        m_lastRace.athletesCame();
}

// The athletes kept for the next race, now that no race holds the lanes: at the Ready, and when a Ready is
// called off. The race just run leaves the live page with the former ones.
void MainWindow::nextRaceAthletesIntoLanes()
{
    if (lanesHold() == HeatAthletes::Lanes::Racing)
        return;
    m_raceKept = false;
    holdRaceLanes();
    const std::optional<ShownHeat> shown = shownHeat();
    const quint32 heatId = shown ? shown->heat.heatId : 0;
    if (heatId != m_lanesHeat) {
        emptyLanes();
        m_lanesHeat = heatId;
    }
    const QList<CStartBlock *> blocks = startBlocks();
    const QList<LaneAthlete> before = m_meet.laneAthletes(blocks);
    if (m_meet.nextRaceIntoLanes(heatId, blocks))
        followNewAthletes(before, lanesShowARace());
}

void MainWindow::followNewAthletes(const QList<LaneAthlete> &before, bool raced)
{
    const QList<CStartBlock *> blocks = startBlocks();
    const QList<LaneAthlete> after = m_meet.laneAthletes(blocks);
    for (int i = 0; i < blocks.size() && i < after.size(); ++i) {
        CStartBlock *block = blocks.at(i);
        const bool same = i < before.size() && before.at(i).participation == after.at(i).participation;
        if (same)
            continue;
        const int status = MeetSelection::statusAfterNewAthletes(after.at(i), before);
        if (status != block->participationStatus())
            setLaneParticipation(block, status);
        if (raced)
            clearLaneTimes(block);
    }
}

// A lane that shows another athlete than the one who ran shows no time or graph of that race; its file keeps
// them. The block goes on reporting that reaction until the next Ready: it no longer counts.
void MainWindow::clearLaneTimes(CStartBlock *block)
{
    if (CStartBlockMeasurement *measurement = block->measurement())
        measurement->clearRace();
}

// The lanes still show the reactions of a race saved since the last Ready.
bool MainWindow::lanesShowARace() const
{
    return m_lastRace.isSaved();
}

// The lanes hold athletes of that heat: a race readied now has its own.
bool MainWindow::lanesHoldAthletesOf(quint32 heatId) const
{
    return heatId != 0 && heatId == m_lanesHeat && !m_meet.laneParticipations().isEmpty();
}

// What holds the lanes now: nothing, a race readied without its gun yet, a race from its gun to its last
// save, or a race saved that the live page keeps until the next Ready.
HeatAthletes::Lanes MainWindow::lanesHold() const
{
    if (m_lastRace.isEmpty())
        return HeatAthletes::Lanes::Free;
    if (m_lastRace.isSaved())
        return m_raceKept ? HeatAthletes::Lanes::RaceKept : HeatAthletes::Lanes::Free;
    if (!m_lastRace.awaitsGun())
        return HeatAthletes::Lanes::Racing;
    // a Ready called off (by an Idle, a pull) holds nothing
    const bool armed = m_serial && m_serial->raceRun() == m_lastRace.run() &&
                       m_serial->forceMode() == DeviceReady && !m_lastRace.run()->isCalledOff();
    return armed ? HeatAthletes::Lanes::Readied : HeatAthletes::Lanes::Free;
}

// Asked again while they are missing.
void MainWindow::askMissingAthletes(HeatAthletes::Change by)
{
    if (!m_athletes.missing())
        return;
    m_athletes.askedAgain(by);
    m_meet.askParticipationsAgain(ui->cmbServers->currentIndex(), ui->cmbEvents->currentIndex());
}

// The notes of the Race list in the status bar, in the official's language: athletes that did not come, a
// heat chosen that is no longer on the server, and a refresh the server did not answer.
void MainWindow::refreshMeetNotes()
{
    const std::optional<ShownHeat> shown = shownHeat();
    QLabel *athletes = statusField(QStringLiteral("lblAthletesMissing"));
    const bool missing = m_athletes.missing() && shown;
    athletes->setText(missing ? tr("The athletes of %1 did not come from the meet server").arg(shown->name)
                              : QString());
    athletes->setVisible(missing);
    if (missing && !m_athletesRetry.isActive())
        m_athletesRetry.start();
    else if (!missing)
        m_athletesRetry.stop();
    const auto showNote = [this](const QString &name, const QString &text) {
        QLabel *note = statusField(name);
        note->setText(text);
        note->setVisible(!text.isEmpty());
    };
    showNote(QStringLiteral("lblHeatGone"), m_listRefill.heatGoneNote());
    showNote(QStringLiteral("lblRefreshFailed"), m_listRefill.refreshNote());
}

// The heat's name is made in the language at hand: the title and the race field follow a language change,
// while the numbers, the athletes and the files already saved stay as they are.
void MainWindow::relabelMeetEvent()
{
    if (shownHeat())
        m_race.renameMeetEvent(ui->cmbEvents->currentText());
    showNextRace();
}

// The first race whose results the meet server did not confirm and how many more, in the operator's
// language; Quit names each.
void MainWindow::refreshPostsLabel()
{
    const QString note = m_postWatch.note();
    QLabel *label = statusField(QStringLiteral("lblPostsMissing"));
    label->setText(note);
    label->setVisible(!note.isEmpty());
}

void MainWindow::OnBtnServersRefreshClicked()
{
    askMissingAthletes(HeatAthletes::Change::Official);
    m_meetConnection.echoForServers();
}

// The lists asked anew; they stay as they are until a good reply replaces them.
void MainWindow::OnBtnCompetitionsRefreshClicked()
{
    m_listRefill.refreshAsked();
    m_meet.chooseServer(ui->cmbServers->currentIndex(), true);
}

void MainWindow::OnBtnEventsRefreshClicked()
{
    m_listRefill.refreshAsked();
    m_meet.chooseCompetition(ui->cmbServers->currentIndex(), ui->cmbCompetitions->currentIndex(), true);
}

void MainWindow::OnZXConnectionNewServer(const QHostAddress &host, const QString &name)
{
    m_meet.servers().serverForAddress(host, name);
}

void MainWindow::OnZXConnectionNewCompetition(uint id, const QString &name, const QString &info)
{
    m_meet.takeCompetition(id, name, info);
}

void MainWindow::OnZXConnectionNewEvent(const Event &event)
{
    m_meet.takeEvent(event);
}

void MainWindow::OnZXConnectionNewParticipation(const Participation &participation)
{
    m_meet.takeParticipation(participation, m_meetConnection.participationsHeat());
}

void MainWindow::PostResults(quint16 startNumber)
{
    m_meet.postResults(ui->cmbServers->currentIndex(), ui->cmbEvents->currentIndex(), startBlocks(),
                       startNumber);
}
