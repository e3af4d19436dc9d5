// Seeded random sequences of what an official and the link do at any phase of a race, in the real window
// against the device simulator behind a link and the meet server simulator: Ready, a second Ready, a heat
// chosen, the lists refreshed (also while the meet server is down, fails or stalls), a start list changed
// on the server, a heat gone from it, a start set with F11/F12, the race counter reset, a lane's status
// changed, a lane silent, a false start, Properties held open and closed with OK or Escape, a pull and a
// replug, a refused open, the built-in tests, Quit and a new start, a heat whose athletes the server does
// not give, F5 in a stall, noise in a stall, a pull while a Ready is held, polling slowed, a Ready called off
// by a pull or by Idle while the athletes it lacked come, result posts the server refuses, a pull between
// "Everybody ready!" and the gun with the coordinator restarted at the replug, the coordinator restarted
// before the gun, the gun right after "Everybody ready!" or a few hundred ms after the Ready, Quit right
// after the gun followed by a pull. The test keeps its own model of the next race (the heats of the list in
// order, picks by hand, starts set by hand, refreshes, heats gone, resets, restarts, the last heat and false
// starts; a race is closed at its last save) and never takes an expectation from the window: before each
// Ready it compares the Race bar with the model. A Ready called off before any gun is no race: the bar stays
// on it and the next F5 readies it again. Every gun fired ends as exactly one of: a race, or a start told
// as not confirmed. A gun told that the start blocks could not prove before the run was cut off (a pull or
// Quit in a stall from the gun, the way out of a Ready held for its proof) leaves nothing and is named in
// the status bar until the next Ready or a race saved, or in Quit's box; the bar stays on its race. After
// each sequence: every race is saved once, as one pair of files with its reactions as raced (each race's
// its own: a reaction of one gun turns up in no other race; a race broken off or saved by the way out may
// lack some), one race-log block and one set of posts with the values it raced, all under the heat and start
// the model gives it; no heat is posted twice with one start; a test run leaves nothing and moves no number.
// Every race of a heat that was posted nowhere, or whose posts the server did not confirm, stays named in the
// status bar and in Quit's box, whatever later races do, until the program starts again.
//
// Seeds: "--seeds 0-4" (or one: "--seeds 17") before Qt Test's own options; QUELLOR_SEQUENCES=n runs n
// more after them. A failure names its seed and the steps that led to it.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSlider>
#include <QTemporaryDir>

#include "../common/modalanswerer.h"
#include "devices/cstartblockmeasurement.h"
#include "dialogs/testhardwaredlg.h"
#include "dialogs/testsynchronisationdlg.h"
#include "mainwindow/readyhold.h"
#include "meetracefixture.h"
#include "sim/simpty.h"
#include "testnetwork.h"
#include "views/startblockmeasurementwidget.h"

using namespace RaceRecords;

namespace
{

constexpr int kLanes = 3;
constexpr int kWaitMs = MeetRaceFixture::kWaitMs;
constexpr int kFalseStartMs = 72;
constexpr int kFalseStartLimitMs = 100;
constexpr int kEventRows = 4;
// a race under way at Quit is saved or given up within its usual waits, and then the program ends
constexpr int kQuitEndsWithinMs = 180000;
int s_firstSeed = 0;
int s_lastSeed = 4;

// The sample meet's heats in list order: ids as posted, participations of lanes 1 to 3, bibs as shown.
struct MeetHeatRow {
    QString name;
    int number;
    QString ids;
    QStringList participations;
    QString bibs;
};
const QList<MeetHeatRow> kHeats{
    {"100 m Men (Heats - heat 1)", 1, "101;1011;10111", {"", "5001", "5002"}, ",101,102"},
    {"100 m Men (Heats - heat 2)", 2, "101;1011;10112", {"", "5007", "5008"}, ",107,108"},
    {"100 m Men (Final - heat 1)", 1, "101;1012;10121", {"5013", "5014", "5015"}, "101,108,103"},
    {"4x100 m Relay Women (heat 1)", 1, "102;1021;10211", {"", "", "5021"}, ",,401"}};

// A heat of the list as the server has it now: its ids (a heat gone and back under another id is another
// heat) and its start list: per lane the participation and the bib.
struct ServerHeat {
    QString ids;
    QStringList participations;
    QStringList bibs;
    QString bibText() const { return bibs.join(u','); }
    // the athletes of lanes 2 and 3 change places
    void swapLanes()
    {
        participations.swapItemsAt(1, 2);
        bibs.swapItemsAt(1, 2);
    }
};

// The next race, as an official expects it: the Race list's heat (none past the last heat) at its next
// start, named after it; a race is closed at its last save, and then a heat picked, a start set by hand or a
// heat landed on since its gun stays, a false start stays in its heat at the next start, and a valid race
// steps to the list's next heat; past the last heat races are named by their number. The race-counter reset
// forgets the heats raced and takes a false start closed before it back. Every heat goes on at its next
// start, across restarts too.
struct Numbering {
    int row = 0;               // the row the Race list shows; -1: none
    bool chosen = false;       // a heat picked, a start set by hand or a heat landed on since the last Ready
    bool startByHand = false;  // the start is the official's
    bool counterReset = false; // a reset in the race under way
    std::optional<bool> closedFalseStart; // a race closed since the last Ready, and whether by a false start
    int raceNumber = 1;
    int start = 1;
    QMap<QString, int> racedStarts; // per heat's ids the highest start that had a gun
    QString gunIds;                 // the heat of the race that had its gun last, and its start
    int gunStart = 0;
    struct {
        QMap<QString, int> racedStarts;
        QString gunIds;
        int gunStart = 0;
    } beforeGun;                  // as they were before the last gun
    QList<ServerHeat> server;     // the heats of the list on the server
    bool faulted = false;         // the server does not give athletes
    bool athletesMissing = false; // those of the heat shown did not come
    // the lanes keep the race just run: from its last save until the next Ready, a pick or the official's
    // refresh that brings athletes
    bool raceKept = false;

    Numbering()
    {
        for (const MeetHeatRow &heat : kHeats)
            server << ServerHeat{heat.ids, heat.participations, heat.bibs.split(u',')};
    }
    int nextStart(int r) const { return racedStarts.value(server[r].ids, 0) + 1; }
    void show(int r)
    {
        row = r;
        start = nextStart(r);
        athletesMissing = faulted;
        chosen = false;
        startByHand = false;
    }
    // the row already shown chosen again is no pick, but lays its athletes in the lanes
    void pick(int r)
    {
        raceKept = false;
        if (r == row)
            return;
        show(r);
        chosen = true;
    }
    void land(int r)
    {
        raceKept = false;
        show(r);
        chosen = true;
    }
    void startSet(int by)
    {
        start = qBound(1, start + by, 65535);
        chosen = startByHand = true;
    }
    // a Ready takes the next race: what was chosen for it is used up
    void ready()
    {
        chosen = startByHand = counterReset = false;
        closedFalseStart.reset();
        raceKept = false;
    }
    void gun()
    {
        beforeGun = {racedStarts, gunIds, gunStart};
        gunIds = row >= 0 ? server[row].ids : QString();
        gunStart = start;
        if (row >= 0)
            racedStarts[gunIds] = qMax(racedStarts.value(gunIds), start);
    }
    // the start blocks never confirmed the last gun: its race was not raced, and the bar stays on it
    void startNotConfirmed()
    {
        racedStarts = beforeGun.racedStarts;
        gunIds = beforeGun.gunIds;
        gunStart = beforeGun.gunStart;
    }
    void close(bool falseStart)
    {
        falseStart = falseStart && !counterReset;
        counterReset = false;
        raceKept = true;
        closedFalseStart = falseStart && !chosen;
        if (chosen)
            start = startByHand || row < 0 ? start : nextStart(row);
        else if (falseStart)
            start = row < 0 ? start + 1 : nextStart(row);
        else
            stepOn();
    }
    void stepOn()
    {
        if (row < 0 || row == int(kHeats.size()) - 1) {
            row = -1;
            ++raceNumber;
            start = 1;
        } else {
            show(row + 1);
        }
    }
    void reset(bool underWay)
    {
        racedStarts.clear();
        // the race under way is raced all the same
        if (underWay && !gunIds.isEmpty())
            racedStarts[gunIds] = gunStart;
        raceNumber = 1;
        start = 1;
        startByHand = false;
        if (underWay) {
            counterReset = true;
        } else if (closedFalseStart.value_or(false) && !chosen && row >= 0) {
            closedFalseStart = false;
            stepOn();
            raceNumber = 1;
        }
    }
    void restart()
    {
        show(0);
        raceKept = false;
        closedFalseStart.reset();
    }
    QString label() const { return row < 0 ? QString::number(raceNumber) : kHeats[row].name; }
    int heat() const { return row < 0 ? 1 : kHeats[row].number; }
};

// Where in a race something happens.
enum class Phase { Armed, Started, InTheGraphs, ReactionFile, Saved };
enum class Act {
    None,
    SecondReady,
    ChooseHeat,
    Refresh,
    Status,
    PropertiesOk,
    PropertiesEscape,
    Pull,
    Refused,
    Quit,
    PickAgain,
    StartByHand,
    Reset,
    ServerDown,
    StartListChanged,
    HeatGone,
    EarlyReady,
    RepeatedStart,
    Stall,
    F5InStall,
    NoiseInStall,
    PullInHold,
    PollingSlowed,
    CalledOff,
    PullBeforeGun,
    RestartBeforeGun,
    GunAtReady,
    QuitAtGun
};

const char *phaseName(Phase phase)
{
    static const char *names[] = {"armed", "started", "in the graphs", "after the reaction file", "saved"};
    return names[int(phase)];
}

const char *actName(Act act)
{
    static const char *names[] = {"nothing",
                                  "a second Ready",
                                  "a heat chosen",
                                  "the lists refreshed",
                                  "a status",
                                  "Properties > OK",
                                  "Properties > Escape",
                                  "a pull and a replug",
                                  "a refused open",
                                  "Quit and a new start",
                                  "the heat raced picked again",
                                  "a start set with F11/F12",
                                  "the race counter reset",
                                  "a refresh while the meet server is down",
                                  "the start list changed on the server",
                                  "the heat shown gone from the server",
                                  "a second F5 0.1-0.8 s after the gun",
                                  "the gun told again after the next Ready",
                                  "the link silent for 5-30 s",
                                  "F5 in a stall",
                                  "noise in a stall",
                                  "a pull while a Ready is held",
                                  "polling slowed",
                                  "a Ready called off, the athletes coming meanwhile",
                                  "a pull before the gun, the coordinator restarted at the replug",
                                  "the coordinator restarted before the gun",
                                  "the gun right after everybody is ready",
                                  "Quit right after the gun, then a pull"};
    return names[int(act)];
}

// What the status bar, and Quit's box, say of a gun the start blocks did not confirm.
QString notConfirmedNote(const QString &race)
{
    return QStringLiteral("The start blocks did not confirm the start of %1: nothing was saved or posted.")
        .arg(race);
}

// A race as the official readied it and the devices ran it.
struct Raced {
    QString label; // the race field at the gun
    int heat = 0;
    int start = 0;
    int eventRow = -1;                   // the heat it is posted to; -1: posted nowhere
    QString ids;                         // that heat's ids on the server at the gun
    QStringList participations;          // and its start list
    QList<std::optional<int>> reactions; // per lane as the simulator ran it; none: silent
    bool cut = false;                    // broken off before every reaction could come
    bool ticketPrinter = true;           // the ticket printer was set when its reactions were in
    bool ticketMaybe = false;            // Properties > OK came about when its reactions did
    bool blind = false;                  // its heat's athletes had not come: posted nowhere
    bool postsRefused = false;           // the meet server answered its posts with an error
    QString bibs;                        // what its lanes showed at the gun
    bool closed = false;                 // the model closed it at its last save
    // its gun was told, but the start blocks did not prove it before the run was cut off: no race, no file,
    // no post; told as not confirmed instead
    bool notConfirmed = false;
    QString baseName() const { return QStringLiteral("race_%1_h%2_s%3").arg(label).arg(heat).arg(start); }
};

} // namespace

class TstRaceSequence : public QObject
{
    Q_OBJECT

private slots:
    void sequencesKeepOneRecordPerRace_data();
    void sequencesKeepOneRecordPerRace();

private:
    bool runSequence(int seed);
    bool runRace(bool last);
    bool act(Act what, Phase phase);
    int unracedRows() const;
    bool waitFor(Phase phase, const RaceRunPointer &run);
    // The race under way is saved: the model closes it, once.
    bool closeRace(const RaceRunPointer &run);
    // gunComes: the simulator fires the gun by itself once it is readied.
    bool armRace(bool gunComes = false);
    bool barShowsTheNextRace();
    // The status bar tells of the start not confirmed that the model has, or of none.
    bool startNoteShown();
    // The coordinator tells of the last gun again, when the sequence asked for it: the race readied takes it
    // for no gun of its own.
    bool startToldAgain();
    bool chooseHeat(int row);
    // Ctrl+Q, and pullAfterMs later (when not below 0) the cable pulled. unproven: the gun told for the race
    // cannot have been proven by then (the link silent from it on).
    bool quitAndStartAgain(int pullAfterMs = -1, bool unproven = false);
    // The gun fired for the race under way ends as no race: the start blocks did not confirm it.
    void startNotConfirmed();
    // A pull after "Everybody ready!", and the coordinator restarted while the cable is out.
    bool pullBeforeGun();
    // The coordinator restarts while everybody is ready: the Ready must reach it again.
    bool restartBeforeGun();
    // Quit once the program was told of the gun, then a pull.
    bool quitAtGun();
    bool runTest();
    bool setStart();
    bool resetCounter(Phase phase);
    bool refreshWhileServerDown();
    bool changeStartList();
    bool heatGone();
    bool earlyReady(const RaceRunPointer &run);
    bool stall();
    // The link stalls from the gun, or once the race has its gun; the official presses F5 in it.
    bool f5InStall(const RaceRunPointer &run, bool atGun);
    bool noiseInStall(const RaceRunPointer &run);
    bool pullInHold();
    // The heat picked while the server does not give its athletes, readied without them, the Ready called
    // off while they come: the next Ready races them.
    bool readyCalledOff();
    // The status bar's posts note names the first race the model keeps told, and how many more, once every
    // post has its reply.
    bool postsTold();
    // What the status bar and Quit's box say of a race not posted or not confirmed, as the model has it.
    QString toldOf(const Raced &race) const;
    void watchPosts();
    // F5 where the system sends keys, after the official's moment.
    void pressF5After(int ms);
    // The status bar tells of the Ready that waits, naming the race, with the way out beside it.
    bool readyHeldShown();
    // A further F5 or Ready now, once the note has shown a while: the race is saved with what it has.
    bool takeWayOut(bool proven);
    bool stallEnded(int ms);
    bool refreshDone(const QString &button);
    int nextUnracedRow() const;
    bool athletesShown(bool missing, int row);
    bool fail(const QString &why);
    void step(const QString &text) { m_steps << text; }
    bool checkRecords();
    // The race whose gun the simulator measured that reaction on that lane at, as a failure names it.
    QString gunOf(int reaction, int lane) const;
    // A racing lane (ACTIVE, DQ or RUP) of the race's saved file holds a reaction below the limit.
    bool savedFalseStart(const Raced &race) const;
    // The race's file of that extension (a pattern that finds none when it is missing).
    QString fileOf(const Raced &race, const QString &extension) const;

    std::unique_ptr<MeetRaceFixture> m_fixture;
    QString m_meetDir;
    QRandomGenerator m_random;
    QStringList m_steps;
    QString m_failure;
    QList<Raced> m_raced;
    QSet<int> m_rowsRaced;
    QByteArray m_tickets;      // what the ticket printer received
    bool m_printerKept = true; // Properties > OK puts the first port listed in place of the terminal
    bool m_readied = false;    // the next race is readied already (an F5 in the race before)
    bool m_heatGone = false;   // a heat went from the server in this sequence
    int m_repeatStartAfterMs =
        -1;                  // the coordinator tells of the last gun again this long after the next Ready
    bool m_lastRace = false; // the sequence's last race: no next race is readied in it
    int m_stallMs = 0;       // the stall begun at the gun
    RaceRunPointer m_gunRun; // the run the last gun was fired for
    QList<std::optional<int>> m_laneReactions; // what the simulator's blocks measure at the next gun
    QString m_notConfirmed;  // the race told as not confirmed, until the next Ready or a race saved
    QList<int> m_told;       // the races (of m_raced) not posted or not confirmed since the program started
    int m_postsExpected = 0; // the posts sent since the program started, and the replies to them
    int m_postsFinished = 0;
    Numbering m_model;
};

void TstRaceSequence::sequencesKeepOneRecordPerRace_data()
{
    QTest::addColumn<int>("seed");
    const int more = qEnvironmentVariableIntValue("QUELLOR_SEQUENCES");
    for (int seed = s_firstSeed; seed <= s_lastSeed + more; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TstRaceSequence::sequencesKeepOneRecordPerRace()
{
    QUELLOR_REQUIRE_ISOLATED_NETWORK();
    QFETCH(int, seed);
    qInfo("sequence seed %d (replay: --seeds %d)", seed, seed);
    QTemporaryDir folder;
    // the meet as the server has it, changed by the sequence
    m_meetDir = folder.filePath("meet");
    for (const char *file :
         {"competitions.xml", "events/1.xml", "participations/10111.xml", "participations/10112.xml",
          "participations/10121.xml", "participations/10211.xml"}) {
        QVERIFY(QDir().mkpath(QFileInfo(QDir(m_meetDir).filePath(file)).path()));
        QVERIFY(QFile::copy(QDir(QUELLOR_MEETSIM_DATA_DIR).filePath(file), QDir(m_meetDir).filePath(file)));
        QFile(QDir(m_meetDir).filePath(file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    SimScenario scenario = SimScenario::standard(kLanes);
    scenario.autoStartDelayMs = -1; // the gun is the sequence's
    for (int i = 0; i < kLanes; ++i)
        scenario.lanes[i].reactionMs = 150 + 20 * i;
    m_fixture = std::make_unique<MeetRaceFixture>(scenario, folder.path(), m_meetDir);
    SimPty ticketPrinter;
    QVERIFY(ticketPrinter.open());
    m_tickets.clear();
    m_printerKept = true;
    connect(&ticketPrinter, &SimPty::bytesReceived, this,
            [this](const QByteArray &bytes) { m_tickets += bytes; });
    m_fixture->ticketPort = ticketPrinter.devicePath();
    m_steps.clear();
    m_failure.clear();
    m_raced.clear();
    m_rowsRaced.clear();
    m_readied = false;
    m_heatGone = false;
    m_repeatStartAfterMs = -1;
    m_gunRun.reset();
    m_notConfirmed.clear();
    m_model = Numbering();
    m_told.clear();
    m_postsExpected = m_postsFinished = 0;
    const bool ok = m_fixture->start() && (watchPosts(), runSequence(seed)) && checkRecords();
    qInfo("%s", qPrintable(m_steps.join(QStringLiteral("; "))));
    const QString report = QStringLiteral("seed %1: %2\nsteps:\n  %3")
                               .arg(seed)
                               .arg(m_failure.isEmpty() ? QStringLiteral("setting up failed") : m_failure,
                                    m_steps.join(QStringLiteral("\n  ")));
    m_fixture.reset();
    if (!ok)
        qWarning("%s", qPrintable(report)); // in full: a failure message is cut short
    QVERIFY2(ok, qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(m_failure.section(u'\n', 0, 0))));
}

bool TstRaceSequence::fail(const QString &why)
{
    if (m_failure.isEmpty())
        m_failure = why;
    return false;
}

bool TstRaceSequence::runSequence(int seed)
{
    m_random.seed(quint32(seed));
    const int races = 3 + int(m_random.bounded(3));
    for (int race = 0; race < races; ++race) {
        if (m_random.bounded(6) == 0 && !runTest())
            return false;
        if (!runRace(race == races - 1))
            return false;
    }
    return true;
}

int TstRaceSequence::unracedRows() const
{
    return kEventRows - int(m_rowsRaced.size());
}

int TstRaceSequence::nextUnracedRow() const
{
    for (int row = 0; row < kEventRows; ++row) {
        if (!m_rowsRaced.contains(row))
            return row;
    }
    return -1;
}

// The heat at the row picked by hand, until its athletes are in the lanes (or told missing).
bool TstRaceSequence::chooseHeat(int row)
{
    step(QStringLiteral("pick heat row %1").arg(row));
    if (!m_fixture->pickEvent(row))
        return fail(QStringLiteral("heat row %1 could not be picked").arg(row));
    // a race under way keeps its lanes: the heat's athletes are the next race's
    const RaceRunPointer run = m_fixture->window->lastRaceRun();
    const bool underWay = run && run->hasStarted() && !run->isSaved();
    m_model.pick(row);
    if (!underWay && !athletesShown(m_model.athletesMissing, row))
        return fail(QStringLiteral("heat row %1 brought no athletes").arg(row));
    return true;
}

// The heat's athletes in the lanes, or the note that they did not come; no heat, no athletes. The lanes
// that keep the race just run show its athletes.
bool TstRaceSequence::athletesShown(bool missing, int row)
{
    MainWindow *window = m_fixture->window;
    return QTest::qWaitFor(
        [&] {
            if (m_model.raceKept && !missing)
                return m_fixture->blockBibs() == m_raced.last().bibs;
            if (row < 0)
                return m_fixture->blockBibs().remove(u',').isEmpty();
            if (!missing)
                return m_fixture->blockBibs() == m_model.server[row].bibText();
            auto *note = window->findChild<QLabel *>("lblAthletesMissing");
            return note && note->isVisible();
        },
        kWaitMs);
}

// The Race bar and the list show the model's next race: what the Ready races.
bool TstRaceSequence::barShowsTheNextRace()
{
    MainWindow *window = m_fixture->window;
    const QStringList shown{window->findChild<QLineEdit *>("txtRaceInfo")->text(),
                            window->findChild<QLineEdit *>("txtHeatInfo")->text(),
                            window->findChild<QLineEdit *>("txtStartInfo")->text(),
                            QString::number(m_fixture->events()->currentIndex())};
    const QStringList expected{m_model.label(), QString::number(m_model.heat()),
                               QString::number(m_model.start), QString::number(m_model.row)};
    return shown == expected || fail(QStringLiteral("the Race bar shows %1, the next race is %2")
                                         .arg(shown.join(" | "), expected.join(" | ")));
}

// F5 until every device is armed: the program has begun a new run, says everybody is ready, and the
// simulator's devices are so (the flag alone may still tell of the race before, until polling resumes). With
// the gun coming by itself: until the new run is readied and the simulator fired it.
bool TstRaceSequence::armRace(bool gunComes)
{
    CSerialComThread *serial = m_fixture->window->serialComThread();
    QSignalSpy fired(m_fixture->sim.get(), &DeviceSimulator::raceStarted);
    const auto armed = [this, serial, gunComes, &fired](const RaceRunPointer &before) {
        if (gunComes) {
            const RaceRunPointer run = m_fixture->window->lastRaceRun();
            return run && run != before && !fired.isEmpty();
        }
        const DeviceSimulator &sim = *m_fixture->sim;
        bool devicesReady = sim.coordinator().state() == DeviceReady;
        for (const CStartBlock *block : m_fixture->window->startBlocks()) {
            const int status = block->participationStatus();
            const SimStartBlock *device = sim.blockForLane(block->lane());
            if (status == ParticipationActive || status == ParticipationRup)
                devicesReady = devicesReady && device && device->state() == DeviceReady;
        }
        const RaceRunPointer run = m_fixture->window->lastRaceRun();
        return run && run != before && !run->hasStarted() && serial->allReady && devicesReady;
    };
    for (int tries = 0; tries < 3; ++tries) {
        const RaceRunPointer before = m_readied ? nullptr : m_fixture->window->lastRaceRun();
        if (!m_readied) {
            if (!m_fixture->waitUntilReady())
                return fail(QStringLiteral("Ready stayed off"));
            if (!barShowsTheNextRace() || !startNoteShown())
                return false;
            if (m_random.bounded(6) == 0) {
                step(QStringLiteral("Ready asked by the coordinator"));
                m_fixture->sim->requestReady();
            } else {
                step(QStringLiteral("F5"));
                if (!m_fixture->readyByF5())
                    return fail(QStringLiteral("Ready stayed off"));
            }
            m_model.ready();
            m_notConfirmed.clear();
        }
        m_readied = false;
        if (!QTest::qWaitFor([&] { return armed(before); }, kWaitMs))
            continue;
        return gunComes || startToldAgain();
    }
    return fail(QStringLiteral("the devices never became ready"));
}

bool TstRaceSequence::startNoteShown()
{
    const auto shown = [this] {
        const auto *note = m_fixture->window->findChild<QLabel *>("lblStartNotConfirmed");
        return note && !note->isHidden() ? note->text() : QString();
    };
    const QString expected = m_notConfirmed.isEmpty() ? QString() : notConfirmedNote(m_notConfirmed);
    return QTest::qWaitFor([&] { return shown() == expected; }, kWaitMs) ||
           fail(QStringLiteral("the status bar reads \"%1\", the start not confirmed is \"%2\"")
                    .arg(shown(), expected));
}

void TstRaceSequence::startNotConfirmed()
{
    Raced &race = m_raced.last();
    race.notConfirmed = true;
    step(QStringLiteral("the start of %1 not confirmed").arg(race.baseName()));
    m_model.startNotConfirmed();
    m_rowsRaced.clear();
    for (const Raced &raced : std::as_const(m_raced)) {
        if (!raced.notConfirmed && raced.eventRow >= 0)
            m_rowsRaced.insert(raced.eventRow);
    }
    m_notConfirmed = race.label;
}

bool TstRaceSequence::startToldAgain()
{
    if (m_repeatStartAfterMs < 0)
        return true;
    step(QStringLiteral("the last gun told again after %1 ms").arg(m_repeatStartAfterMs));
    QSignalSpy told(m_fixture->sim.get(), &DeviceSimulator::frameSent);
    m_fixture->sim->repeatStartIndication(m_repeatStartAfterMs);
    m_repeatStartAfterMs = -1;
    const auto sent = [&told] {
        return std::any_of(told.cbegin(), told.cend(), [](const QList<QVariant> &frame) {
            return frame[0].value<SimFrame>().command == 0x0B;
        });
    };
    if (!QTest::qWaitFor(sent, kWaitMs))
        return fail(QStringLiteral("the simulator did not tell the gun again"));
    // a few polling rounds later the readied race has still had no gun
    QSignalSpy polled(m_fixture->window->serialComThread(), &CSerialComThread::data_request_sent);
    const RaceRunPointer run = m_fixture->window->lastRaceRun();
    return (QTest::qWaitFor([&] { return polled.count() >= 20; }, kWaitMs) && run && !run->hasStarted()) ||
           fail(QStringLiteral("the gun told again started the readied race"));
}

bool TstRaceSequence::closeRace(const RaceRunPointer &run)
{
    if (!QTest::qWaitFor([&] { return run->isSaved(); }, kWaitMs * 2))
        return fail(QStringLiteral("%1 was never saved").arg(m_raced.last().baseName()));
    Raced &race = m_raced.last();
    if (race.closed)
        return true;
    // every save of the race is on disk before its false start is read
    const qsizetype races = m_raced.size() - std::count_if(m_raced.cbegin(), m_raced.cend(),
                                                           [](const Raced &r) { return r.notConfirmed; });
    if (!QTest::qWaitFor([&] { return savedNames(m_fixture->resultsDir).size() >= 2 * races; }, kWaitMs))
        return fail(QStringLiteral("%1 has not both files").arg(race.baseName()));
    race.closed = true;
    // a race saved ends the note of a start not confirmed
    m_notConfirmed.clear();
    m_model.close(savedFalseStart(race));
    if (race.eventRow >= 0 && (race.blind || race.postsRefused))
        m_told << int(m_raced.size()) - 1;
    if (race.eventRow >= 0 && !race.blind)
        m_postsExpected += int(kLanes - race.participations.count(QString())) + 1;
    return true;
}

bool TstRaceSequence::runRace(bool last)
{
    Raced race;
    // every race's reactions its own: one that turns up in another race is told apart
    const int own = 3 * int(m_raced.size());
    for (int lane = 0; lane < kLanes; ++lane)
        race.reactions << std::optional<int>(150 + 20 * lane + own);
    const quint32 dice = m_random.bounded(10);
    if (dice < 2) {
        const int lane = int(m_random.bounded(kLanes));
        race.reactions[lane] = kFalseStartMs;
    } else if (dice < 3) {
        const int lane = int(m_random.bounded(kLanes));
        race.reactions[lane] = std::nullopt;
    }
    m_laneReactions = race.reactions;
    for (int lane = 0; lane < kLanes; ++lane)
        m_fixture->sim->setLaneReaction(lane, race.reactions[lane]);
    step(QStringLiteral("race: reactions %1, %2, %3")
             .arg(race.reactions[0] ? QString::number(*race.reactions[0]) : "silent",
                  race.reactions[1] ? QString::number(*race.reactions[1]) : "silent",
                  race.reactions[2] ? QString::number(*race.reactions[2]) : "silent"));

    static const QList<Act> acts{
        Act::None,        Act::None,          Act::SecondReady,   Act::ChooseHeat,
        Act::Refresh,     Act::Status,        Act::PropertiesOk,  Act::PropertiesEscape,
        Act::Pull,        Act::Refused,       Act::Quit,          Act::PickAgain,
        Act::StartByHand, Act::Reset,         Act::ServerDown,    Act::StartListChanged,
        Act::HeatGone,    Act::EarlyReady,    Act::RepeatedStart, Act::Stall,
        Act::F5InStall,   Act::NoiseInStall,  Act::PullInHold,    Act::PollingSlowed,
        Act::CalledOff,   Act::PullBeforeGun, Act::GunAtReady,    Act::RestartBeforeGun,
        Act::QuitAtGun};
    Act what = acts[int(m_random.bounded(acts.size()))];
    Phase phase = Phase(m_random.bounded(5));
    if (what == Act::SecondReady && phase >= Phase::Saved)
        phase = Phase::Armed;
    // a status changed while the reactions come would race them
    if (what == Act::Status && phase != Phase::Armed)
        phase = Phase::Saved;
    // the server's lists change between races, or a heat goes in a race under way (a race readied keeps its
    // heat, and the row landed on is the next race's)
    if (what == Act::StartListChanged || (what == Act::HeatGone && phase == Phase::Armed))
        phase = Phase::Saved;
    // a server down is watched from before the gun or between races, when no close changes the lanes
    if (what == Act::ServerDown && phase != Phase::Armed)
        phase = Phase::Saved;
    // right after the gun; the gun told again once the race is saved, at the next Ready
    if (what == Act::EarlyReady || what == Act::Stall || what == Act::F5InStall ||
        what == Act::NoiseInStall || what == Act::PullInHold || what == Act::PollingSlowed)
        phase = Phase::Started;
    if (what == Act::RepeatedStart)
        phase = Phase::Saved;
    if (what == Act::CalledOff || what == Act::PullBeforeGun || what == Act::RestartBeforeGun)
        phase = Phase::Armed;
    if (what == Act::GunAtReady || what == Act::QuitAtGun)
        phase = Phase::Started;
    // the heat whose athletes the server does not give, until the race is saved; not for a race readied in
    // the race before, whose held Ready may ask for its athletes at any moment of this step
    const bool unreachable = m_random.bounded(8) == 0 && !m_readied;
    // the gun right after the Ready comes after one given now: not one given in the race before, nor one that
    // the gun before is told again after
    if (((what == Act::Quit || what == Act::QuitAtGun || what == Act::EarlyReady || what == Act::F5InStall) &&
         last) ||
        (unreachable &&
         (what == Act::Quit || what == Act::QuitAtGun || what == Act::SecondReady ||
          what == Act::ServerDown || what == Act::StartListChanged || what == Act::HeatGone)) ||
        (what == Act::HeatGone && m_heatGone) || (what == Act::CalledOff && (unreachable || m_readied)) ||
        (what == Act::GunAtReady && (m_readied || m_repeatStartAfterMs >= 0)))
        what = Act::None;
    // the server answers the race's result posts with an error; the lists' requests go through
    const bool refused =
        !unreachable && what != Act::ServerDown && what != Act::CalledOff && m_random.bounded(5) == 0;
    step(QStringLiteral("%1 when %2%3%4")
             .arg(actName(what), phaseName(phase), unreachable ? ", athletes not given" : "",
                  refused ? ", posts refused" : ""));
    // the next race's athletes are in the lanes (or told missing) before the server fails them; lanes that
    // keep the race just run show it until the Ready, which lays them
    const bool keptUntilReady = !m_readied && m_model.raceKept;
    if (!m_readied && !athletesShown(m_model.athletesMissing, m_model.row))
        return fail(keptUntilReady ? QStringLiteral("the lanes did not keep the race just run")
                                   : QStringLiteral("the next race's athletes did not come"));
    const auto serverFails = [&] {
        m_fixture->server->setFaults({0, 500, -1, "/participations/", false});
        m_model.faulted = true;
    };
    if (unreachable && !keptUntilReady)
        serverFails();
    m_lastRace = last;
    // the devices answer late from the Ready on, as on a loaded machine or a slow link
    if (what == Act::PollingSlowed) {
        const int delayMs = 100 + int(m_random.bounded(300));
        step(QStringLiteral("every answer %1 ms late").arg(delayMs));
        m_fixture->sim->setAnswerDelayMs(delayMs);
    }

    // the simulator fires the gun as soon as the program announces everybody ready, or a moment after the
    // Ready whether or not the program has seen everybody ready
    const bool gunAtReady = what == Act::GunAtReady;
    if (gunAtReady && m_random.bounded(2)) {
        step(QStringLiteral("the gun at everybody ready"));
        m_fixture->sim->setAutoStartDelayMs(0);
    } else if (gunAtReady) {
        const int afterMs = 100 + int(m_random.bounded(500));
        step(QStringLiteral("the gun %1 ms after the Ready").arg(afterMs));
        m_fixture->sim->setGunAfterReadyMs(afterMs);
    }
    const bool armed = what == Act::CalledOff ? readyCalledOff() : armRace(gunAtReady);
    if (gunAtReady) {
        // one gun: the simulator's gun is the sequence's again
        m_fixture->sim->setAutoStartDelayMs(-1);
        m_fixture->sim->setGunAfterReadyMs(std::nullopt);
    }
    if (!armed)
        return false;
    if (keptUntilReady) {
        if (!athletesShown(m_model.athletesMissing, m_model.row))
            return fail(QStringLiteral("the Ready did not lay the next race's athletes"));
        if (unreachable)
            serverFails();
    }
    if (phase == Phase::Armed && what != Act::None) {
        if (!act(what, phase))
            return false;
        // a choice before the gun is the readied race's, and used up by it
        m_model.ready();
        // a race called off before the gun is armed again, as the official would
        const CSerialComThread *serial = m_fixture->window->serialComThread();
        if ((serial->forceMode() != DeviceReady || !serial->allReady) && !armRace())
            return false;
    }
    // the race as the model names it when the gun goes
    race.label = m_model.label();
    race.heat = m_model.heat();
    race.start = m_model.start;
    race.eventRow = m_model.row;
    if (race.eventRow >= 0) {
        race.ids = m_model.server[race.eventRow].ids;
        race.participations = m_model.server[race.eventRow].participations;
    }
    race.blind = race.eventRow >= 0 && m_model.athletesMissing;
    race.bibs = race.eventRow >= 0 && !race.blind ? m_model.server[race.eventRow].bibText()
                                                  : QString(kLanes - 1, u',');
    race.postsRefused = refused && race.eventRow >= 0 && !race.blind;
    if (refused)
        m_fixture->server->setFaults({0, 500, -1, "/new_", false});
    MainWindow *window = m_fixture->window;
    const RaceRunPointer run = window->lastRaceRun();
    m_gunRun = run;
    step(QStringLiteral("the gun: %1").arg(race.baseName()));
    QSignalSpy told(window->coordinator(), &CCoordinator::new_start_indication);
    if (!gunAtReady)
        m_fixture->sim->startRace();
    // the link may stall right after it told of the gun: the program has the indication, but not yet the
    // coordinator's count or a reaction that makes it the race's gun
    const bool gunInStall = what == Act::PullInHold || (what == Act::F5InStall && m_random.bounded(3) != 0) ||
                            (what == Act::QuitAtGun && m_random.bounded(2));
    m_stallMs = 0;
    if (gunInStall) {
        m_stallMs = (what == Act::PullInHold ? 20000 : 5000) + int(m_random.bounded(15000));
        step(QStringLiteral("the link silent for %1 ms from the gun").arg(m_stallMs));
        m_fixture->sim->stallFor(m_stallMs);
    }
    if (what == Act::QuitAtGun) {
        // Quit comes right after the program was told of the gun, whether or not the devices proved it yet
        if (!QTest::qWaitFor([&] { return !told.isEmpty(); }, kWaitMs))
            return fail(QStringLiteral("the start indication never reached the program"));
    } else if (!gunInStall && !QTest::qWaitFor([&] { return run->hasStarted(); }, kWaitMs)) {
        return fail(QStringLiteral("the start never reached the program"));
    }
    m_model.gun();
    if (race.eventRow >= 0)
        m_rowsRaced.insert(race.eventRow);
    // a race broken off may lose a reaction on the way; a Ready right after the gun waits for them all
    race.cut = what == Act::Pull || what == Act::Refused || what == Act::PropertiesOk ||
               what == Act::PullInHold || what == Act::QuitAtGun ||
               (what == Act::SecondReady && phase > Phase::Armed);
    race.ticketPrinter = m_printerKept && !(what == Act::PropertiesOk && phase < Phase::ReactionFile);
    // Properties is held open over several polls: the reaction file may come before its OK or after
    race.ticketMaybe = m_printerKept && what == Act::PropertiesOk && phase == Phase::InTheGraphs;
    m_raced << race;
    if (phase > Phase::Armed && what != Act::None) {
        if (!waitFor(phase, run) ||
            !(what == Act::F5InStall && gunInStall ? f5InStall(run, true) : act(what, phase)))
            return false;
    }
    // a gun not confirmed leaves no race to close: the bar stays on it
    const bool raced = !m_raced.last().notConfirmed;
    if ((raced && !closeRace(run)) || !postsTold())
        return false;
    if (refused)
        m_fixture->server->setFaults({});
    m_fixture->sim->setAnswerDelayMs(0);
    m_fixture->sim->setLineNoise(0, 0);
    // a gun told in a stall is the race's all the same
    if (raced && !run->hasStarted())
        return fail(QStringLiteral("%1 was saved without its gun").arg(race.baseName()));
    if (!unreachable)
        return true;
    // the server gives the athletes again: they come by themselves
    m_fixture->server->setFaults({});
    m_model.faulted = false;
    const bool missing = m_model.athletesMissing;
    m_model.athletesMissing = false;
    return !missing || athletesShown(false, m_model.row) || fail(QStringLiteral("the athletes never came"));
}

bool TstRaceSequence::waitFor(Phase phase, const RaceRunPointer &run)
{
    switch (phase) {
    case Phase::Armed:
    case Phase::Started:
        return true;
    case Phase::InTheGraphs:
        return QTest::qWaitFor([&] { return run->isFetchingGraphs() || run->isSaved(); }, kWaitMs);
    case Phase::ReactionFile:
        return QTest::qWaitFor([&] { return run->reactionSaveSent(); }, kWaitMs);
    case Phase::Saved:
        return closeRace(run);
    }
    return false;
}

bool TstRaceSequence::act(Act what, Phase phase)
{
    MainWindow *window = m_fixture->window;
    const int own = m_raced.isEmpty() ? -1 : m_raced.last().eventRow; // the heat raced last, or now
    // a race may be saved, and so closed, by the time the official acts in its graphs
    const RaceRunPointer run = window->lastRaceRun();
    if (phase > Phase::Armed && run && run->isSaved() && !closeRace(run))
        return false;
    switch (what) {
    case Act::None:
        return true;
    case Act::SecondReady: {
        CSerialComThread *serial = window->serialComThread();
        const RaceRunPointer racing = window->lastRaceRun();
        if (!m_fixture->readyByF5())
            return fail(QStringLiteral("the second Ready stayed off"));
        // on an armed system it goes out as Idle; in the race it saves the race with what came, which
        // closes it, and readies the next one
        m_readied = phase > Phase::Armed;
        if (m_readied) {
            if (!closeRace(racing))
                return false;
            m_model.ready();
        }
        return m_readied || QTest::qWaitFor([serial] { return !serial->allReady; }, kWaitMs) ||
               fail(QStringLiteral("the second Ready armed on"));
    }
    case Act::ChooseHeat: {
        // a heat not raced yet, or the heat raced last again
        const int row = nextUnracedRow();
        if (row < 0 && own < 0)
            return true;
        return chooseHeat((m_random.bounded(2) && own >= 0) || row < 0 ? own : row);
    }
    case Act::Refresh: {
        // a refresh picks nothing: the heat shown stays, with its athletes
        static const QStringList buttons{"btnCompetitionsRefresh", "btnEventsRefresh"};
        return refreshDone(buttons[int(m_random.bounded(2))]) ||
               fail(QStringLiteral("the lists did not come back at the heat shown"));
    }
    case Act::PickAgain: {
        // another heat, then the heat raced last again
        if (own < 0)
            return true;
        return chooseHeat((own + 1) % kEventRows) && chooseHeat(own);
    }
    case Act::Status: {
        const int lane = int(m_random.bounded(kLanes));
        auto *status = window->laneRows().at(lane)->findChild<QComboBox *>("cmbParticipationStatus");
        const QString chosen = m_random.bounded(2) ? "DNS" : "DQ";
        step(QStringLiteral("lane %1 %2").arg(lane + 1).arg(chosen));
        status->setCurrentIndex(status->findData(chosen));
        return true;
    }
    case Act::PropertiesOk:
    case Act::PropertiesEscape:
        m_printerKept = m_printerKept && what == Act::PropertiesEscape;
        return (m_fixture->properties(what == Act::PropertiesOk) && m_fixture->waitUntilReady()) ||
               fail(QStringLiteral("Properties left the lanes dead"));
    case Act::Pull:
        m_printerKept = false; // Properties > OK reconnects
        return (m_fixture->pull() && m_fixture->reconnect()) ||
               fail(QStringLiteral("no reconnect after the pull"));
    case Act::Refused: {
        CSerialComThread *serial = window->serialComThread();
        const qint32 baud = serial->baudRate();
        serial->OpenPort(m_fixture->linkPath + "-gone", baud);
        serial->OpenPort(m_fixture->linkPath, baud);
        return m_fixture->waitUntilReady() || fail(QStringLiteral("the port did not come back"));
    }
    case Act::Quit:
        return quitAndStartAgain();
    case Act::StartByHand:
        return setStart();
    case Act::Reset:
        return resetCounter(phase);
    case Act::ServerDown:
        return refreshWhileServerDown();
    case Act::StartListChanged:
        return changeStartList();
    case Act::HeatGone:
        return heatGone();
    case Act::EarlyReady:
        return earlyReady(run);
    case Act::RepeatedStart:
        m_repeatStartAfterMs = int(m_random.bounded(600));
        return true;
    case Act::Stall:
        return stall();
    case Act::F5InStall:
        return f5InStall(run, false);
    case Act::NoiseInStall:
        return noiseInStall(run);
    case Act::PullInHold:
        return pullInHold();
    case Act::PollingSlowed:
        // the official's second F5 right after the gun, or none
        return m_lastRace || m_random.bounded(2) || earlyReady(run);
    case Act::CalledOff:
        return true; // raced by readyCalledOff
    case Act::PullBeforeGun:
        return pullBeforeGun();
    case Act::RestartBeforeGun:
        return restartBeforeGun();
    case Act::GunAtReady:
        return true; // the gun came with the Ready
    case Act::QuitAtGun:
        return quitAtGun();
    }
    return false;
}

bool TstRaceSequence::pullBeforeGun()
{
    CSerialComThread *serial = m_fixture->window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    step(QStringLiteral("the cable pulled"));
    m_printerKept = false; // Properties > OK reconnects
    if (!m_fixture->pull())
        return fail(QStringLiteral("the pull was not seen"));
    step(QStringLiteral("the coordinator restarted, the cable plugged back, Properties > OK"));
    m_fixture->sim->restartCoordinator();
    if (!m_fixture->reconnect())
        return fail(QStringLiteral("no reconnect after the pull"));
    // the coordinator that holds no start and the blocks still ready are polled a while: no gun fired, so no
    // race and no start to tell of
    const int polls = 10 + int(m_random.bounded(70));
    step(QStringLiteral("%1 polls").arg(polls));
    QSignalSpy polled(serial, &CSerialComThread::data_request_sent);
    if (!QTest::qWaitFor([&] { return polled.count() >= polls; }, kWaitMs))
        return fail(QStringLiteral("no polling after the replug"));
    if (!saved.isEmpty())
        return fail(QStringLiteral("a Ready called off before its gun was saved"));
    return startNoteShown();
}

bool TstRaceSequence::restartBeforeGun()
{
    CSerialComThread *serial = m_fixture->window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    step(QStringLiteral("the coordinator restarted"));
    m_fixture->sim->restartCoordinator();
    // only a Ready makes the coordinator ready again, and only the program's announcement everybody ready
    const auto readyAgain = [this, serial] {
        const SimCoordinator &coordinator = m_fixture->sim->coordinator();
        return coordinator.state() == DeviceReady && coordinator.everybodyReady() != 0 && serial->allReady;
    };
    if (!QTest::qWaitFor(readyAgain, kWaitMs))
        return fail(QStringLiteral("the restarted coordinator was not readied again"));
    if (!saved.isEmpty())
        return fail(QStringLiteral("a coordinator restarted before the gun made a race"));
    return startNoteShown();
}

// The official quits a moment after the program was told of the gun; the cable goes a moment later, while
// the program may still wait for the race. In a stall from the gun the devices cannot have proven it.
bool TstRaceSequence::quitAtGun()
{
    QTest::qWait(int(m_random.bounded(200))); // the official's moment, not a wait for the program
    const bool stalled = m_stallMs > 0;
    const int pullAfterMs = stalled ? 300 + int(m_random.bounded(2500)) : 200 + int(m_random.bounded(1300));
    return quitAndStartAgain(pullAfterMs, stalled);
}

// F5 a moment after the gun, while the reactions come: the Ready waits for them, the race is saved with
// every reaction its blocks measured, and the next race is readied.
bool TstRaceSequence::earlyReady(const RaceRunPointer &run)
{
    const int afterMs = 100 + int(m_random.bounded(700));
    step(QStringLiteral("F5 %1 ms after the gun").arg(afterMs));
    QTest::qWait(afterMs); // the official's moment, not a wait for the program
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : m_fixture->window, Qt::Key_F5);
    if (!closeRace(run))
        return false;
    m_model.ready();
    m_readied = true;
    return true;
}

// The coordinator answers nothing for a while with the port open: no lane is given up meanwhile.
bool TstRaceSequence::stall()
{
    const int ms = 5000 + int(m_random.bounded(25000));
    step(QStringLiteral("the link silent for %1 ms").arg(ms));
    QSignalSpy ended(m_fixture->sim.get(), &DeviceSimulator::stallEnded);
    m_fixture->sim->stallFor(ms);
    return ended.wait(ms + kWaitMs) || fail(QStringLiteral("the stall never ended"));
}

void TstRaceSequence::pressF5After(int ms)
{
    step(QStringLiteral("F5 %1 ms later").arg(ms));
    QTest::qWait(ms); // the official's moment, not a wait for the program
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : m_fixture->window, Qt::Key_F5);
}

bool TstRaceSequence::readyHeldShown()
{
    MainWindow *window = m_fixture->window;
    const QString name = m_raced.last().label;
    return QTest::qWaitFor(
               [&] {
                   auto *note = window->findChild<QLabel *>("lblReadyHold");
                   auto *button = window->findChild<QPushButton *>("btnReadyNow");
                   return note && note->isVisible() && note->text().contains(name) && button &&
                          button->isVisible();
               },
               kWaitMs) ||
           fail(QStringLiteral("the Ready held for %1 was not told").arg(name));
}

// The way out of a Ready held in a stall: a race proven is saved with what it has; a gun told in the stall,
// which the start blocks could not prove, is given up unsaved, told as not confirmed, and its race is readied
// again.
bool TstRaceSequence::takeWayOut(bool proven)
{
    MainWindow *window = m_fixture->window;
    auto *note = window->findChild<QLabel *>("lblReadyHold");
    auto *button = window->findChild<QPushButton *>("btnReadyNow");
    QTest::qWait(int(ReadyHold::kRepeatMs) + 200 + int(m_random.bounded(800))); // the official reads the note
    // the way out is taken only while the Ready waits: in a stall nothing ends the wait
    if (!m_fixture->sim->isStalled() || !note || !note->isVisible() || !button || !button->isVisible()) {
        step(QStringLiteral("the stall is over before the way out"));
        return true;
    }
    m_raced.last().cut = true;
    if (m_random.bounded(2)) {
        step(QStringLiteral("F5 again: the way out"));
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window, Qt::Key_F5);
    } else {
        step(QStringLiteral("Ready now pressed"));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    if (proven)
        return true;
    startNotConfirmed();
    return startNoteShown();
}

bool TstRaceSequence::stallEnded(int ms)
{
    return QTest::qWaitFor([this] { return !m_fixture->sim->isStalled(); }, ms + kWaitMs) ||
           fail(QStringLiteral("the stall never ended"));
}

// F5 in a stall: it waits for the race's reactions, which come when the link answers again, unless the
// official takes the way out. A gun told at the stall's start owes all of them; a race that had its gun
// before the stall may have them all already, and then the F5 saves it at once.
bool TstRaceSequence::f5InStall(const RaceRunPointer &run, bool atGun)
{
    int ms = m_stallMs;
    if (!atGun) {
        ms = 5000 + int(m_random.bounded(15000));
        step(QStringLiteral("the link silent for %1 ms").arg(ms));
        m_fixture->sim->stallFor(ms);
    }
    pressF5After(300 + int(m_random.bounded(1200)));
    auto *note = m_fixture->window->findChild<QLabel *>("lblReadyHold");
    const bool held = atGun || (note && note->isVisible());
    if (held && !readyHeldShown())
        return false;
    if (held && m_random.bounded(3) == 0 && !takeWayOut(!atGun))
        return false;
    if (!m_raced.last().notConfirmed && !closeRace(run))
        return false;
    m_model.ready();
    m_readied = true;
    return stallEnded(ms);
}

// Bytes that make no frame come every ~100 ms while the link is silent: no lane is given up for them, and
// the race is saved with every reaction once the link answers. The official may press F5 meanwhile.
bool TstRaceSequence::noiseInStall(const RaceRunPointer &run)
{
    const int ms = 3000 + int(m_random.bounded(12000));
    const int bytes = 1 + int(m_random.bounded(4));
    const int everyMs = 80 + int(m_random.bounded(60));
    step(QStringLiteral("the link silent for %1 ms, %2 noise bytes every %3 ms")
             .arg(ms)
             .arg(bytes)
             .arg(everyMs));
    m_fixture->sim->setLineNoise(bytes, everyMs);
    m_fixture->sim->stallFor(ms);
    if (!m_lastRace && m_random.bounded(2)) {
        pressF5After(300 + int(m_random.bounded(2000)));
        if (!closeRace(run))
            return false;
        m_model.ready();
        m_readied = true;
    }
    if (!stallEnded(ms))
        return false;
    // the noise ends with the stall, or goes on until the race is saved
    if (m_random.bounded(2))
        m_fixture->sim->setLineNoise(0, 0);
    return true;
}

// F5 held in a stall from the gun, then the cable pulled: the gun the start blocks could not prove is no
// race and is told as not confirmed, the held Ready is dropped and told so, and after the replug nothing the
// devices report of that gun makes it a race; the next F5 readies the race the bar shows, the same race.
bool TstRaceSequence::pullInHold()
{
    QSignalSpy saved(m_fixture->window->serialComThread(), &CSerialComThread::save_results_file);
    pressF5After(300 + int(m_random.bounded(1200)));
    if (!readyHeldShown())
        return false;
    step(QStringLiteral("the cable pulled"));
    m_printerKept = false; // Properties > OK reconnects
    if (!m_fixture->pull())
        return fail(QStringLiteral("the pull was not seen"));
    MainWindow *window = m_fixture->window;
    const auto dropped = [window] {
        auto *note = window->findChild<QLabel *>("lblReadyHold");
        auto *button = window->findChild<QPushButton *>("btnReadyNow");
        return note && note->isVisible() && !note->text().isEmpty() && (!button || !button->isVisible());
    };
    if (!QTest::qWaitFor(dropped, kWaitMs))
        return fail(QStringLiteral("the held Ready dropped by the pull was not told"));
    startNotConfirmed();
    if (!startNoteShown())
        return false;
    // the devices answer again once plugged back
    m_fixture->sim->stallFor(0);
    if (!stallEnded(0))
        return false;
    step(QStringLiteral("the cable plugged back"));
    if (!m_fixture->reconnect())
        return fail(QStringLiteral("no reconnect after the pull"));
    QSignalSpy polled(m_fixture->window->serialComThread(), &CSerialComThread::data_request_sent);
    if (!QTest::qWaitFor([&] { return polled.count() >= 20; }, kWaitMs))
        return fail(QStringLiteral("no polling after the replug"));
    return saved.isEmpty() || fail(QStringLiteral("the start not confirmed was saved after the replug"));
}

bool TstRaceSequence::readyCalledOff()
{
    const int row = (m_model.row + 1 + int(m_random.bounded(kEventRows - 1))) % kEventRows;
    step(QStringLiteral("the meet server fails the athletes"));
    m_fixture->server->setFaults({0, 500, -1, "/participations/", false});
    m_model.faulted = true;
    if (!chooseHeat(row) || !armRace())
        return false;
    const auto serverBack = [this] {
        step(QStringLiteral("the meet server gives the athletes again"));
        m_fixture->server->setFaults({});
        m_model.faulted = false;
        m_model.athletesMissing = false;
    };
    // they come into the readied race, or while its Ready is called off
    const bool whileReadied = m_random.bounded(2);
    if (whileReadied)
        serverBack();
    CSerialComThread *serial = m_fixture->window->serialComThread();
    if (m_random.bounded(2)) {
        step(QStringLiteral("the cable pulled"));
        m_printerKept = false; // Properties > OK reconnects
        if (!m_fixture->pull())
            return fail(QStringLiteral("the pull was not seen"));
        if (!whileReadied)
            serverBack();
        step(QStringLiteral("the cable plugged back, Properties > OK"));
        if (!m_fixture->reconnect())
            return fail(QStringLiteral("no reconnect after the pull"));
    } else {
        step(QStringLiteral("Idle"));
        auto *idle = m_fixture->window->findChild<QPushButton *>("btnBroadcastIdle");
        if (!QTest::qWaitFor([idle] { return idle && idle->isEnabled(); }, kWaitMs))
            return fail(QStringLiteral("Idle stayed off"));
        idle->click();
        if (!whileReadied)
            serverBack();
    }
    // every device back at Idle, so that the next F5 readies; the lanes hold the athletes come meanwhile
    if (!QTest::qWaitFor([serial] { return !serial->allReady; }, kWaitMs))
        return fail(QStringLiteral("the Ready was not called off"));
    if (!athletesShown(false, row))
        return fail(QStringLiteral("the athletes come meanwhile are not in the lanes"));
    return armRace();
}

void TstRaceSequence::watchPosts()
{
    connect(&m_fixture->window->meetConnection(), &ZXConnection::post_finished, m_fixture->window,
            [this] { ++m_postsFinished; });
}

QString TstRaceSequence::toldOf(const Raced &race) const
{
    const QString head =
        QStringLiteral("Race %1, heat %2, start %3: ").arg(race.label).arg(race.heat).arg(race.start);
    if (race.blind)
        return head + QStringLiteral("not posted to the meet server, its athletes had not come");
    QStringList lanes;
    for (int lane = 0; lane < kLanes; ++lane) {
        if (!race.participations[lane].isEmpty())
            lanes << QString::number(lane + 1);
    }
    return head +
           (lanes.size() == 1 ? QStringLiteral("the meet server has not confirmed the result of lane %1")
                              : QStringLiteral("the meet server has not confirmed the results of lanes %1"))
               .arg(lanes.join(QStringLiteral(", "))) +
           QStringLiteral(" or the heat's notice");
}

bool TstRaceSequence::postsTold()
{
    if (!QTest::qWaitFor([this] { return m_postsFinished >= m_postsExpected; }, kWaitMs))
        return fail(QStringLiteral("%1 of %2 posts had a reply").arg(m_postsFinished).arg(m_postsExpected));
    QString expected;
    if (!m_told.isEmpty()) {
        const int more = int(m_told.size()) - 1;
        expected = toldOf(m_raced[m_told.first()]);
        if (more == 1)
            expected += QStringLiteral(" (and one more race)");
        else if (more > 1)
            expected += QStringLiteral(" (and %1 more races)").arg(more);
    }
    auto *note = m_fixture->window->findChild<QLabel *>("lblPostsMissing");
    const auto shown = [note] { return note && note->isVisible() ? note->text() : QString(); };
    return QTest::qWaitFor([&] { return shown() == expected; }, kWaitMs) ||
           fail(QStringLiteral("the posts note reads \"%1\", the races not confirmed are \"%2\"")
                    .arg(shown(), expected));
}

// A refresh button, until its athletes are asked anew and came: the lists and the heat shown as the model
// has them.
bool TstRaceSequence::refreshDone(const QString &button)
{
    step(QStringLiteral("%1 pressed").arg(button));
    const RaceRunPointer run = m_fixture->window->lastRaceRun();
    const bool underWay = run && !run->isSaved() && run->hasStarted();
    if (!m_fixture->refresh(button) || !QTest::qWaitFor(
                                           [&] {
                                               return m_fixture->events()->count() == kEventRows &&
                                                      m_fixture->events()->currentIndex() == m_model.row;
                                           },
                                           kWaitMs))
        return false;
    // the athletes it brings replace the race just run; no heat shown, it brings none
    if (!underWay && !m_model.athletesMissing && m_model.row >= 0)
        m_model.raceKept = false;
    return underWay || athletesShown(m_model.athletesMissing, m_model.row);
}

// F11 or F12 once or twice: the readied race's start before its gun, the next race's after it. The official
// may race a start again; here he does not, so that every race has files of its own.
bool TstRaceSequence::setStart()
{
    const int presses = 1 + int(m_random.bounded(2));
    for (int i = 0; i < presses; ++i) {
        const bool up =
            m_random.bounded(3) != 0 || m_model.row < 0 || m_model.start - 1 < m_model.nextStart(m_model.row);
        step(up ? QStringLiteral("F12") : QStringLiteral("F11"));
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : m_fixture->window, up ? Qt::Key_F12 : Qt::Key_F11);
        m_model.startSet(up ? 1 : -1);
    }
    return true;
}

// Ctrl+R and Yes.
bool TstRaceSequence::resetCounter(Phase phase)
{
    step(QStringLiteral("Ctrl+R"));
    ModalAnswerer answerer;
    answerer.answer(QDialogButtonBox::Yes);
    MainWindow *window = m_fixture->window;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_R,
                    Qt::ControlModifier);
    if (answerer.seen.size() != 1)
        return fail(QStringLiteral("the reset was not asked"));
    // the program reads the race as it is once the question is answered: saved meanwhile, it was closed first
    const RaceRunPointer run = window->lastRaceRun();
    const bool underWay = phase > Phase::Armed && run && !run->isSaved();
    if (phase > Phase::Armed && !underWay && !closeRace(run))
        return false;
    m_model.reset(underWay);
    // a reset that steps on brings the next heat's athletes
    return underWay || athletesShown(m_model.athletesMissing, m_model.row) ||
           fail(QStringLiteral("the reset left no athletes"));
}

// The meet server stopped, failing or stalled while a list is refreshed: the lists, the heat shown and its
// athletes stay, the status bar says so; back, a refresh brings them again and the note goes.
bool TstRaceSequence::refreshWhileServerDown()
{
    MainWindow *window = m_fixture->window;
    const int how = int(m_random.bounded(3));
    static const QStringList buttons{"btnCompetitionsRefresh", "btnEventsRefresh"};
    const QString button = buttons[int(m_random.bounded(2))];
    // the lists' requests fail; the posts still go through
    const QByteArray target = button == "btnCompetitionsRefresh" ? "/competitions" : "/events/";
    step(QStringLiteral("the meet server %1, %2 pressed")
             .arg(how == 0   ? "stopped"
                  : how == 1 ? "answering 500"
                             : "stalled",
                  button));
    // the lanes as the official sees them: the heat's athletes in, or the race readied with its own
    const RaceRunPointer run = window->lastRaceRun();
    if ((!run || run->isSaved()) && !athletesShown(m_model.athletesMissing, m_model.row))
        return fail(QStringLiteral("the heat's athletes did not come before the server went"));
    window->meetConnection().setTransferTimeout(2000);
    m_fixture->server->setFaults({how == 2 ? 4000 : 0, how == 1 ? 500 : 0, -1, target, how == 0});
    const QString bibs = m_fixture->blockBibs();
    window->findChild<QPushButton *>(button)->click();
    auto *note = window->findChild<QLabel *>("lblRefreshFailed");
    if (!QTest::qWaitFor([&] { return note && note->isVisible(); }, kWaitMs))
        return fail(QStringLiteral("a failed refresh was not told"));
    if (m_fixture->events()->count() != kEventRows || m_fixture->events()->currentIndex() != m_model.row ||
        m_fixture->blockBibs() != bibs)
        return fail(QStringLiteral("a failed refresh changed the lists or the lanes"));
    if (!barShowsTheNextRace())
        return false;
    m_fixture->server->setFaults({});
    window->meetConnection().setTransferTimeout(ZXConnection::kTransferTimeoutMs);
    return (refreshDone(button) && QTest::qWaitFor([&] { return !note->isVisible(); }, kWaitMs)) ||
           fail(QStringLiteral("the lists did not come back after the server did"));
}

// Lanes 2 and 3 of the heat shown change places on the server, and a refresh brings them.
bool TstRaceSequence::changeStartList()
{
    if (m_model.row < 0)
        return true;
    ServerHeat &heat = m_model.server[m_model.row];
    step(QStringLiteral("lanes 2 and 3 of %1 swapped on the server").arg(heat.ids));
    QFile file(QDir(m_meetDir).filePath("participations/" + heat.ids.section(';', 2) + ".xml"));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("no start list of %1").arg(heat.ids));
    QByteArray xml = file.readAll();
    file.close();
    xml.replace("<initialorder>2</initialorder>", "<initialorder>x</initialorder>")
        .replace("<initialorder>3</initialorder>", "<initialorder>2</initialorder>")
        .replace("<initialorder>x</initialorder>", "<initialorder>3</initialorder>");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(xml) != xml.size())
        return fail(QStringLiteral("the start list could not be changed"));
    file.close();
    heat.swapLanes();
    return refreshDone("btnEventsRefresh") || fail(QStringLiteral("the changed start list did not come"));
}

// The heat shown gets another id on the server: a refresh lands the list on its first row, which is raced
// as shown, and the status bar says so.
bool TstRaceSequence::heatGone()
{
    if (m_model.row <= 0)
        return true;
    m_heatGone = true;
    ServerHeat &heat = m_model.server[m_model.row];
    const QString id = heat.ids.section(';', 2);
    const QString other = QString::number(id.toUInt() + 8);
    step(QStringLiteral("%1 gone from the server, back as %2").arg(id, other));
    QFile events(QDir(m_meetDir).filePath("events/1.xml"));
    if (!events.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("no events list"));
    const QByteArray xml =
        events.readAll().replace("<id>" + id.toLatin1() + "</id>", "<id>" + other.toLatin1() + "</id>");
    events.close();
    if (!events.open(QIODevice::WriteOnly | QIODevice::Truncate) || events.write(xml) != xml.size() ||
        !QFile::copy(QDir(m_meetDir).filePath("participations/" + id + ".xml"),
                     QDir(m_meetDir).filePath("participations/" + other + ".xml")))
        return fail(QStringLiteral("the heat could not be taken from the server"));
    events.close();
    heat.ids = heat.ids.section(';', 0, 1) + ';' + other;
    const RaceRunPointer run = m_fixture->window->lastRaceRun();
    const bool underWay = run && !run->isSaved() && run->hasStarted();
    step(QStringLiteral("btnEventsRefresh pressed"));
    if (!m_fixture->refresh("btnEventsRefresh"))
        return fail(QStringLiteral("the refresh after the heat went did not end"));
    m_model.land(0);
    auto *note = m_fixture->window->findChild<QLabel *>("lblHeatGone");
    return (QTest::qWaitFor(
                [&] { return m_fixture->events()->currentIndex() == 0 && note && note->isVisible(); },
                kWaitMs) &&
            (underWay || athletesShown(m_model.athletesMissing, 0))) ||
           fail(QStringLiteral("the heat gone was not told"));
}

// Ctrl+Q, either answer; the program then starts again and the official goes on where the meet is. A gun
// fired for the race under way ends before the program does: as a race saved, or as a start the box names
// not confirmed.
bool TstRaceSequence::quitAndStartAgain(int pullAfterMs, bool unproven)
{
    ModalAnswerer answerer;
    const bool shutDown = m_random.bounded(2);
    answerer.answer(shutDown ? QDialogButtonBox::Yes : QDialogButtonBox::No);
    // a race saved at Quit that lacks something, a start not confirmed, or results not confirmed, are named
    // in a box before the end
    answerer.answer(QDialogButtonBox::Ok);
    MainWindow *window = m_fixture->window;
    const RaceRunPointer run = window->lastRaceRun();
    const bool gunFired = run && run == m_gunRun && !m_raced.isEmpty() && !m_raced.last().closed &&
                          !m_raced.last().notConfirmed;
    QTimer pull;
    pull.setSingleShot(true);
    connect(&pull, &QTimer::timeout, this, [this] { m_fixture->sim->stop(); });
    if (pullAfterMs >= 0) {
        step(QStringLiteral("Ctrl+Q, the cable pulled %1 ms later").arg(pullAfterMs));
        pull.start(pullAfterMs);
    }
    // Quit always ends: a Quit that hangs is named with its steps before the test's time runs out
    QTimer hung;
    hung.setSingleShot(true);
    connect(&hung, &QTimer::timeout, this, [this] {
        qWarning("Quit has not ended after %d s; steps:\n  %s", kQuitEndsWithinMs / 1000,
                 qPrintable(m_steps.join(QStringLiteral("\n  "))));
    });
    hung.start(kQuitEndsWithinMs);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Q,
                    Qt::ControlModifier);
    if (hung.isActive())
        hung.stop();
    else
        fail(QStringLiteral("Quit took more than %1 s").arg(kQuitEndsWithinMs / 1000));
    if (pull.isActive() && !QTest::qWaitFor([&] { return !pull.isActive(); }, pullAfterMs + kWaitMs))
        return fail(QStringLiteral("the cable was never pulled"));
    if (!QTest::qWaitFor([window] { return !window->serialComThread()->isRunning(); }, kWaitMs))
        return fail(QStringLiteral("Quit did not end the program"));
    if (!m_failure.isEmpty())
        return false;
    if (run && run->hasStarted() && !run->isSaved())
        return fail(QStringLiteral("Quit ended the program before the race was saved"));
    if (unproven && run && run->hasStarted())
        return fail(
            QStringLiteral("%1 was raced on a gun the link was silent after").arg(m_raced.last().baseName()));
    // a race under way was saved, and closed, before the program ended; a gun the devices had not proven
    // when the program gave the race up is no race
    if (run && run->hasStarted() && !closeRace(run))
        return false;
    if (gunFired && !run->hasStarted())
        startNotConfirmed();
    // the devices are asked about only while some answers: in a stall they may not be
    QList<ModalAnswerer::Seen> boxes = answerer.seen;
    const bool asked =
        !boxes.isEmpty() && boxes.first().title.endsWith(QStringLiteral(": Shutdown all devices"));
    if (asked)
        boxes.removeFirst();
    else
        step(QStringLiteral("no question about the devices"));
    const bool down = asked && shutDown;
    // the box names what the race lacks first, then a start not confirmed, then every race not posted or not
    // confirmed, each on a line
    QStringList named;
    QString startTold;
    if (!boxes.isEmpty()) {
        const ModalAnswerer::Seen &box = boxes.first();
        const bool incomplete = box.title.endsWith(QStringLiteral(": Results incomplete"));
        if (!incomplete && !box.title.endsWith(QStringLiteral(": Results not confirmed")))
            return fail(QStringLiteral("Quit told: ") + box.text);
        named = box.text.split(u'\n');
        const auto startNote = std::find_if(named.cbegin(), named.cend(), [](const QString &line) {
            return line.startsWith(QStringLiteral("The start blocks did not confirm"));
        });
        const int startLine = startNote == named.cend() ? -1 : int(startNote - named.cbegin());
        if (startLine >= 0)
            startTold = named.takeAt(startLine);
        if (incomplete && startLine != 0)
            named.removeFirst();
        if (!startTold.isEmpty() && !incomplete)
            return fail(QStringLiteral("Quit told \"%1\" as %2").arg(startTold, box.title));
    }
    const QString startExpected = m_notConfirmed.isEmpty() ? QString() : notConfirmedNote(m_notConfirmed);
    if (startTold != startExpected)
        return fail(QStringLiteral("Quit told \"%1\", the start not confirmed is \"%2\"")
                        .arg(startTold, startExpected));
    QStringList told;
    for (const int race : std::as_const(m_told))
        told << toldOf(m_raced[race]);
    if (named != told)
        return fail(QStringLiteral("Quit named\n    %1\nthe races not confirmed are\n    %2")
                        .arg(named.join("\n    "), told.join("\n    ")));
    if (pullAfterMs >= 0 && !down) {
        // plugged back before the program starts; the devices answer again
        step(QStringLiteral("the cable plugged back"));
        m_fixture->sim->stallFor(0);
        if (!stallEnded(0) || !m_fixture->sim->start(m_fixture->linkPath))
            return fail(QStringLiteral("the devices did not come back after the pull"));
    }
    if (down && !m_fixture->freshDevices())
        return fail(QStringLiteral("the devices did not come back"));
    // devices switched on afresh measure the race to come as the sequence has it
    for (int lane = 0; down && lane < kLanes; ++lane)
        m_fixture->sim->setLaneReaction(lane, m_laneReactions.value(lane));
    if (!m_fixture->openWindow())
        return fail(QStringLiteral("the program did not start again"));
    // a new start knows nothing of the posts of the last, nor of a start not confirmed
    m_told.clear();
    m_notConfirmed.clear();
    m_postsExpected = m_postsFinished = 0;
    watchPosts();
    m_printerKept = true; // the settings are stored anew
    // the program shows heat 1 again and remembers the heats raced; the official may pick the heat where the
    // meet is
    m_model.restart();
    if (m_raced.isEmpty() || m_random.bounded(2))
        return true;
    const int row =
        m_random.bounded(2) && m_raced.last().eventRow >= 0 ? m_raced.last().eventRow : nextUnracedRow();
    return row < 0 || chooseHeat(row);
}

// The built-in test of one lane, or a synchronisation test; the race fields stay as they were.
bool TstRaceSequence::runTest()
{
    MainWindow *window = m_fixture->window;
    window->OnToggleApplicationMode(ModeAdministratorFull);
    auto *race = window->findChild<QLineEdit *>("txtRaceInfo");
    auto *heat = window->findChild<QLineEdit *>("txtHeatInfo");
    auto *start = window->findChild<QLineEdit *>("txtStartInfo");
    const QString before = race->text() + heat->text() + start->text();
    QSignalSpy saved(window->serialComThread(), &CSerialComThread::save_results_file);
    if (m_random.bounded(2)) {
        step(QStringLiteral("built-in test of lane 2"));
        window->findChild<QAction *>("action_Test_Hardware")->trigger();
        TestHardwareDlg *test = window->testProcedures().hardwareTest();
        test->findChild<QSlider *>("hslStartDelay")->setValue(1);
        test->findChild<QComboBox *>("cmbLane")->setCurrentText("2");
        test->findChild<QPushButton *>("btnTest")->click();
        if (!QTest::qWaitFor([&] { return saved.count() >= 2 && !test->isLoopRunning(); }, kWaitMs * 2))
            return fail(QStringLiteral("the built-in test did not end"));
        test->findChild<QPushButton *>("btnCancel")->click();
    } else {
        step(QStringLiteral("synchronisation test"));
        window->findChild<QAction *>("action_Test_Synchronization")->trigger();
        TestSynchronisationDlg *test = window->testProcedures().synchronisationTest();
        test->findChild<QPushButton *>("btnTest")->click();
        if (!QTest::qWaitFor([&] { return saved.count() >= 2 && !test->isLoopRunning(); }, kWaitMs * 2))
            return fail(QStringLiteral("the synchronisation test did not end"));
        test->findChild<QPushButton *>("btnCancel")->click();
    }
    window->OnToggleApplicationMode(ModeOperator);
    if (race->text() + heat->text() + start->text() != before)
        return fail(QStringLiteral("the test moved the race fields"));
    return m_fixture->waitUntilReady() || fail(QStringLiteral("Ready stayed off after the test"));
}

// A heat back on the server under another id races its starts again under the same name: those races' files
// are told apart by the order they were written in.
QString TstRaceSequence::fileOf(const Raced &race, const QString &extension) const
{
    int before = 0;
    for (const Raced &earlier : std::as_const(m_raced)) {
        if (&earlier == &race)
            break;
        before += !earlier.notConfirmed && earlier.baseName() == race.baseName();
    }
    const QString pattern = race.baseName() + "_*." + extension;
    return QDir(m_fixture->resultsDir)
        .entryList({pattern}, QDir::Files, QDir::Time | QDir::Reversed)
        .value(before, pattern);
}

bool TstRaceSequence::savedFalseStart(const Raced &race) const
{
    const QStringList saved = savedRace(m_fixture->resultsDir, fileOf(race, "vq2"), true);
    for (int lane = 0; lane < kLanes; ++lane) {
        const QStringList parts = saved.value(lane + 1).split(u' ');
        if (QStringList({"1", "3", "5"}).contains(parts.value(1)) && parts.value(2) != "-" &&
            parts.value(2).toInt() < kFalseStartLimitMs)
            return true;
    }
    return false;
}

QString TstRaceSequence::gunOf(int reaction, int lane) const
{
    for (const Raced &race : std::as_const(m_raced)) {
        if (race.reactions[lane] == reaction)
            return QStringLiteral(", measured at the gun of %1").arg(race.baseName());
    }
    return QString();
}

bool TstRaceSequence::checkRecords()
{
    const QString results = m_fixture->resultsDir;
    // one pair of files per race under its own name, nothing else; a gun the start blocks did not confirm
    // leaves nothing
    QStringList expectedFiles;
    QStringList expectedLog;
    for (const Raced &race : std::as_const(m_raced)) {
        if (race.notConfirmed)
            continue;
        expectedFiles << race.baseName() + ".vq1" << race.baseName() + ".vq2";
        // the log lists the lanes that raced (ACTIVE, DQ or RUP) when the race is saved
        const QStringList saved = savedRace(results, fileOf(race, "vq2"));
        for (int lane = 1; lane <= kLanes; ++lane) {
            const QString status = saved.value(lane).section(u' ', 1, 1);
            if (status == "1" || status == "3" || status == "5")
                expectedLog << QStringLiteral("%1 L%2").arg(race.baseName().toLower()).arg(lane);
        }
    }
    QStringList files = savedNames(results);
    QStringList sortedFiles = files;
    QStringList sortedExpected = expectedFiles;
    sortedFiles.sort();
    sortedExpected.sort();
    if (sortedFiles != sortedExpected || QDir(results).entryList(QDir::Files).size() != files.size())
        return fail(QStringLiteral("files\n    %1\nexpected\n    %2")
                        .arg(files.join("\n    "), expectedFiles.join("\n    ")));
    if (raceLogLines() != expectedLog)
        return fail(QStringLiteral("race log\n    %1\nexpected\n    %2")
                        .arg(raceLogLines().join("\n    "), expectedLog.join("\n    ")));

    // each race's file as raced: its header, and every racing lane's reaction or none
    for (const Raced &race : std::as_const(m_raced)) {
        if (race.notConfirmed)
            continue;
        const QStringList saved = savedRace(results, fileOf(race, "vq2"), true);
        if (saved.value(0) != QStringLiteral("%1 h%2 s%3").arg(race.label).arg(race.heat).arg(race.start))
            return fail(QStringLiteral("%1 reads %2").arg(race.baseName(), saved.join(" | ")));
        for (int lane = 0; lane < kLanes; ++lane) {
            const QStringList parts = saved.value(lane + 1).split(u' ');
            if (parts.value(1) != "1")
                continue; // not raced
            const QString reaction = parts.value(2);
            const std::optional<int> ran = race.reactions[lane];
            const bool asRaced = ran ? reaction == QString::number(*ran) : reaction == "-";
            if (!asRaced && !(race.cut && reaction == "-"))
                return fail(QStringLiteral("%1 lane %2 holds %3%4")
                                .arg(race.baseName())
                                .arg(lane + 1)
                                .arg(reaction, gunOf(reaction.toInt(), lane)));
        }
    }

    // one set of posts per race of a heat whose athletes came, with its own start and the values it raced;
    // no heat twice with one start
    // (the races themselves: a race's files are told from those of a race of the same name by their order)
    QList<const Raced *> posted;
    for (const Raced &race : std::as_const(m_raced)) {
        if (race.eventRow >= 0 && !race.blind && !race.notConfirmed)
            posted << &race;
    }
    qsizetype expectedPosts = 0;
    for (const Raced *race : std::as_const(posted))
        expectedPosts += kLanes - race->participations.count(QString()) + 1;
    QStringList sent;
    const bool allIn =
        QTest::qWaitFor([&] { return (sent = posts(m_fixture->postLog)).size() >= expectedPosts; }, kWaitMs);
    QStringList expected;
    QStringList shown;
    QSet<QString> heatStarts;
    for (const Raced *posting : std::as_const(posted)) {
        const Raced &race = *posting;
        // the statuses the race was saved with; the values from the reactions as the simulator ran them
        const QStringList saved = savedRace(results, fileOf(race, "vq1"), true);
        for (int lane = 0; lane < kLanes; ++lane) {
            const QString participation = race.participations[lane];
            if (participation.isEmpty())
                continue;
            const QString status = saved.value(lane + 1).section(u' ', 1, 1);
            const std::optional<int> ran = race.reactions[lane];
            QString value =
                status == "2"   ? "-3"
                : status == "3" ? "-4"
                : status == "5" ? "-5"
                : !ran          ? "-6"
                       : QString::number(*ran / 1000.0, 'f', 3) + (*ran < kFalseStartLimitMs ? " false" : "");
            const QString line = QStringLiteral("%1 %2 %3").arg(participation).arg(race.start).arg(value);
            const QString none = QStringLiteral("%1 %2 -6").arg(participation).arg(race.start);
            // a race broken off may have lost a reaction on the way
            expected << (race.cut && status == "1" && sent.contains(none) ? none : line);
        }
        expected << QStringLiteral("happening %1;%2").arg(race.ids).arg(race.start);
        const QString heatStart = race.ids + ';' + QString::number(race.start);
        if (heatStarts.contains(heatStart))
            return fail(QStringLiteral("heat %1 posted twice with start %2").arg(race.ids).arg(race.start));
        heatStarts.insert(heatStart);
    }
    // the posts travel side by side: the server may take them in any order
    shown = sent;
    shown.sort();
    QStringList inAnyOrder = expected;
    inAnyOrder.sort();
    if (!allIn || shown != inAnyOrder)
        return fail(QStringLiteral("posts\n    %1\nexpected\n    %2")
                        .arg(sent.join("\n    "), expected.join("\n    ")));
    if (!postsTold())
        return false;

    // a ticket per race with a reaction, naming its race and heat; one that may or may not have been printed
    // is taken when it is there
    QStringList expectedTickets;
    QList<bool> optional;
    for (const Raced &race : std::as_const(m_raced)) {
        if (race.notConfirmed)
            continue;
        const QStringList saved = savedRace(results, fileOf(race, "vq1"), true);
        bool reacted = false;
        for (int lane = 1; lane <= kLanes; ++lane) {
            const QStringList parts = saved.value(lane).split(u' ');
            reacted = reacted || ((parts.value(1) == "1" || parts.value(1) == "5") && parts.value(2) != "-");
        }
        if (reacted && (race.ticketPrinter || race.ticketMaybe)) {
            // a race of no heat is named on its ticket by its number and start
            const QString name =
                race.eventRow < 0 ? QStringLiteral("%1.%2").arg(race.label).arg(race.start) : race.label;
            expectedTickets << QStringLiteral("%1|%2").arg(name.left(10).trimmed()).arg(race.heat);
            optional << !race.ticketPrinter;
        }
    }
    static const QRegularExpression ticketRace(QStringLiteral("Race name   : (.{10})"));
    static const QRegularExpression ticketHeat(QStringLiteral("Heat number :(\\d+)"));
    QStringList tickets;
    const bool printed = QTest::qWaitFor(
        [&] {
            tickets.clear();
            for (const QByteArray &ticket : m_tickets.split('\x02').mid(1)) {
                const QString text = QString::fromLatin1(ticket);
                tickets << QStringLiteral("%1|%2").arg(ticketRace.match(text).captured(1).trimmed(),
                                                       ticketHeat.match(text).captured(1));
            }
            return tickets.size() >= int(optional.count(false));
        },
        kWaitMs);
    int next = 0;
    for (int i = 0; i < expectedTickets.size() && printed; ++i) {
        if (next < tickets.size() && tickets[next] == expectedTickets[i])
            ++next;
        else if (!optional[i])
            next = -1;
        if (next < 0)
            break;
    }
    if (!printed || next != tickets.size())
        return fail(QStringLiteral("tickets\n    %1\nexpected\n    %2")
                        .arg(tickets.join("\n    "), expectedTickets.join("\n    ")));

    return true;
}

int main(int argc, char **argv)
{
    // the seeds are ours; the rest goes to Qt Test
    QList<char *> arguments;
    for (int i = 0; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--seeds" && i + 1 < argc) {
            const QList<QByteArray> range = QByteArray(argv[++i]).split('-');
            s_firstSeed = range.value(0).toInt();
            s_lastSeed = range.value(range.size() - 1).toInt();
            continue;
        }
        arguments << argv[i];
    }
    int count = int(arguments.size());
    AppTestEnvironment environment;
    if (!environment.isValid())
        return 1;
    const std::unique_ptr<QuellorApp> application(QuellorApp::Create(count, arguments.data()));
    TstRaceSequence test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "tst_racesequence.moc"
