// A Ready given while the race under way still owes reactions, or its start waits for the start blocks'
// proof, waits for them, on any link: in a stall, with noise on the line, a second F5 at the gun; its way out
// saves a race proven with what it has and gives a start not proven up, and a pull drops it. One gun is one
// race: files, race log and posts. The real window against the device simulator behind a link and the meet
// server simulator, in the private network namespace.
#include <optional>

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include "heldreadykit.h"
#include "meetracefixture.h"
#include "samplemeet.h"
#include "testnetwork.h"

using namespace HeldReadyKit;
using namespace RaceRecords;
using namespace SampleMeet;

namespace
{

constexpr int kWaitMs = MeetRaceFixture::kWaitMs;
constexpr int kStallMs = 20000;
constexpr int kPullStallMs = 4000; // the pull comes well within it
const QString kFirstRace = fileOf(kHeat1, 1, 1);
const QString kSecondRace = fileOf(kHeat2, 2, 1);

const QString kDroppedNote =
    QStringLiteral("The Ready that waited was not carried out: the connection to the coordinator was lost.");

// Heat 1 over eight lanes: athletes in lanes 2 to 7.
const QStringList kHeat1AllBibs{"", "101", "102", "103", "104", "105", "106", ""};
const QStringList kHeat1AllPosts{"", "5001", "5002", "5003", "5004", "5005", "5006", ""};

} // namespace

class TstHeldReadyWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aReadyInAStallWaitsForTheReactions_data();
    void aReadyInAStallWaitsForTheReactions();
    void theGunToldAgainAfterTheNextReadyStartsNoRace_data();
    void theGunToldAgainAfterTheNextReadyStartsNoRace();
    void aSecondReadyAtTheGunLosesNoLane_data();
    void aSecondReadyAtTheGunLosesNoLane();
    void noiseInAStallGivesNoLaneUp_data();
    void noiseInAStallGivesNoLaneUp();
    void aPullDropsTheHeldReady_data();
    void aPullDropsTheHeldReady();

private:
    // The simulator, the meet server and the window with `lanes` lanes reacting as the first race's.
    bool begin(int lanes);
    // F5 and, once everybody is ready, the gun (the link stalling from it on for stallMs); the run it fired
    // for, once the window read the coordinator's start indication; null when one of them did not come.
    RaceRunPointer readyAndFire(int stallMs = 0) { return HeldReadyKit::readyAndFire(*fixture, stallMs); }
    // F5, until the Ready button's click that the key animates went through; what the status bar's hold note
    // and the way out showed right then.
    bool pressReady(QString *noteAtF5 = nullptr, bool *wayOutShown = nullptr)
    {
        return HeldReadyKit::pressReady(*fixture, noteAtF5, wayOutShown);
    }
    // The readied race's gun, the blocks reacting as the second race's, until both its files are saved.
    bool secondRaceRun(QSignalSpy &saved) { return HeldReadyKit::secondRaceRun(*fixture, saved); }
    // The window keeps polling with the link answering for a good while.
    bool pollsAWhile() const { return HeldReadyKit::pollsAWhile(*fixture); }
    // The text of a status bar note while it shows, else empty.
    QString note(const char *name) const { return HeldReadyKit::note(*fixture, name); }
    bool readyNowShown() const { return HeldReadyKit::readyNowShown(*fixture); }
    // What each of the race's two files says of it, reactions included.
    QList<QStringList> bothFiles(const QString &race) const
    {
        return {savedRace(fixture->resultsDir, race + "*.vq1", true),
                savedRace(fixture->resultsDir, race + "*.vq2", true)};
    }
    void setReactions(const Reactions &reactions) { HeldReadyKit::setReactions(*fixture, reactions); }
    // One pair of files, one race-log block and one set of posts for each of the two races (heat 1 with
    // the reactions and posts given, heat 2 with its blocks' own), after `saves` saves in all.
    bool bothRacesAsRaced(int saves, const Reactions &first, const QStringList &firstPosts);
    // Heat 1 alone, raced whole over that many lanes: one pair of files, one race-log block, one set of
    // posts.
    bool firstRaceAsRaced(const QStringList &bibs, const QStringList &posts, int lanes);
    // A start of heat 1 given up unsaved, and told: the bar stays on heat 1, the next F5 readies it again
    // and its own gun, with the second race's reactions, is its one race.
    bool heat1RacedAgain(QSignalSpy &saved, const QString &startNote);
    QStringList postsSoFar() const { return HeldReadyKit::postsSoFar(*fixture); }

    QTemporaryDir folder;
    std::unique_ptr<MeetRaceFixture> fixture;
};

void TstHeldReadyWindow::init()
{
    QUELLOR_REQUIRE_ISOLATED_NETWORK();
    QVERIFY(folder.isValid());
}

void TstHeldReadyWindow::cleanup()
{
    fixture.reset();
}

bool TstHeldReadyWindow::begin(int lanes)
{
    fixture = startWithTheTestsGun(lanes, folder.path());
    return fixture != nullptr;
}

bool TstHeldReadyWindow::bothRacesAsRaced(int saves, const Reactions &first, const QStringList &firstPosts)
{
    [&] {
        QCOMPARE(saves, 4);
        QCOMPARE(savedNames(fixture->resultsDir), filePair(kFirstRace) + filePair(kSecondRace));
        QCOMPARE(bothFiles(kFirstRace), QList<QStringList>(2, raceFile(kHeat1, 1, kHeat1Bibs, first)));
        QCOMPARE(bothFiles(kSecondRace),
                 QList<QStringList>(2, raceFile(kHeat2, 2, kHeat2Bibs, secondReactions(kLanes))));
        QCOMPARE(raceLogLines(),
                 raceLogBlock(kFirstRace.toLower(), kLanes) + raceLogBlock(kSecondRace.toLower(), kLanes));
        const QStringList expected = firstPosts + racePosts(kHeat2Posts, 1, kHeat2Ids);
        QTRY_COMPARE_WITH_TIMEOUT(postsSoFar().size(), expected.size(), kWaitMs);
        QCOMPARE(postsSoFar(), inOrder(expected));
    }();
    return !QTest::currentTestFailed();
}

bool TstHeldReadyWindow::heat1RacedAgain(QSignalSpy &saved, const QString &startNote)
{
    [&] {
        CSerialComThread *serial = fixture->window->serialComThread();
        QCOMPARE(startNote, notConfirmedNote(kHeat1));
        QTRY_VERIFY_WITH_TIMEOUT(serial->allReady, kWaitMs);
        QVERIFY(pollsAWhile());
        QCOMPARE(saved.count(), 0);
        QVERIFY(postsSoFar().isEmpty());
        QCOMPARE(fixture->events()->currentIndex(), MeetRaceFixture::kHeat1Row);
        QVERIFY(secondRaceRun(saved));
        QCOMPARE(saved.count(), 2);
        QCOMPARE(savedNames(fixture->resultsDir), filePair(kFirstRace));
        QCOMPARE(bothFiles(kFirstRace),
                 QList<QStringList>(2, raceFile(kHeat1, 1, kHeat1Bibs, secondReactions(kLanes))));
        QCOMPARE(raceLogLines(), raceLogBlock(kFirstRace.toLower(), kLanes));
        const QStringList expected = racePosts(kHeat1Posts, 1, kHeat1Ids);
        QTRY_COMPARE_WITH_TIMEOUT(postsSoFar().size(), expected.size(), kWaitMs);
        QCOMPARE(postsSoFar(), inOrder(expected));
        QCOMPARE(note("lblStartNotConfirmed"), QString());
    }();
    return !QTest::currentTestFailed();
}

bool TstHeldReadyWindow::firstRaceAsRaced(const QStringList &bibs, const QStringList &posts, int lanes)
{
    [&] {
        QCOMPARE(savedNames(fixture->resultsDir), filePair(kFirstRace));
        QCOMPARE(bothFiles(kFirstRace),
                 QList<QStringList>(2, raceFile(kHeat1, 1, bibs, firstReactions(lanes))));
        QCOMPARE(raceLogLines(), raceLogBlock(kFirstRace.toLower(), lanes));
        const QStringList expected = racePosts(posts, 1, kHeat1Ids);
        QTRY_COMPARE_WITH_TIMEOUT(postsSoFar().size(), expected.size(), kWaitMs);
        QCOMPARE(postsSoFar(), inOrder(expected));
    }();
    return !QTest::currentTestFailed();
}

void TstHeldReadyWindow::aReadyInAStallWaitsForTheReactions_data()
{
    QTest::addColumn<int>("wayOutAfterMs"); // Ready now this far into the stall; -1: never
    QTest::newRow("F5 in a 20 s stall, the stall ends") << -1;
    QTest::newRow("F5 in a 20 s stall, Ready now 5 s into it") << 5000;
}

// The link stalls from the gun on, the port open; F5 then waits for the start blocks to prove the gun told.
// Either the stall ends and the race is saved whole, or the official takes the way out: the start is given
// up unsaved and told, heat 1 is readied again and never takes the reactions of the gun before.
void TstHeldReadyWindow::aReadyInAStallWaitsForTheReactions()
{
    QFETCH(int, wayOutAfterMs);
    QVERIFY2(begin(kLanes), "the simulators, the folders or the window did not come up");
    const bool wayOut = wayOutAfterMs >= 0;
    CSerialComThread *serial = fixture->window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    QSignalSpy stallEnded(fixture->sim.get(), &DeviceSimulator::stallEnded);
    int savedInStall = -1;
    QObject watch; // the connections end with the test
    connect(fixture->sim.get(), &DeviceSimulator::stallEnded, &watch,
            [&] { savedInStall = int(saved.count()); });
    const RaceRunPointer raced = readyAndFire(kStallMs);
    QVERIFY(raced);
    QElapsedTimer sinceStall;
    sinceStall.start();

    QString noteAtF5;
    bool wayOutShown = false;
    QVERIFY(pressReady(&noteAtF5, &wayOutShown));
    if (wayOut) {
        bool clicked = false;
        int savedAtClick = -1;
        QTimer::singleShot(int(qMax<qint64>(0, wayOutAfterMs - sinceStall.elapsed())), &watch, [&] {
            savedAtClick = int(saved.count());
            if (auto *readyNow = fixture->window->findChild<QPushButton *>(QStringLiteral("btnReadyNow")))
                readyNow->click();
            clicked = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(clicked, kWaitMs);
        QCOMPARE(savedAtClick, 0);
        QTRY_VERIFY_WITH_TIMEOUT(serial->raceRun() != raced, kWaitMs);
        QVERIFY(fixture->sim->isStalled()); // given up at once, not when the link answers again
        const QString startNote = note("lblStartNotConfirmed");
        QVERIFY(stallEnded.wait(kStallMs + kWaitMs));
        QVERIFY(heat1RacedAgain(saved, startNote));
        QCOMPARE(noteAtF5, startProofNote(kHeat1));
        QVERIFY(wayOutShown);
        QCOMPARE(note("lblGivenUpGraphs"), QString());
        return;
    }
    QVERIFY(stallEnded.wait(kStallMs + kWaitMs));
    const QString gapsNote = note("lblGivenUpGraphs");
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kWaitMs);
    // the next race is readied, and its blocks poll a good while: nothing of the first gun makes it a race
    QTRY_VERIFY_WITH_TIMEOUT(serial->raceRun() != raced && serial->allReady, kWaitMs);
    QVERIFY(pollsAWhile());
    const QStringList savedBeforeItsGun = savedNames(fixture->resultsDir);
    const QStringList postedBeforeItsGun = postsSoFar();
    const QStringList loggedBeforeItsGun = raceLogLines();
    QCOMPARE(fixture->events()->currentIndex(), MeetRaceFixture::kHeat2Row);
    QVERIFY(secondRaceRun(saved));

    const Reactions first = firstReactions(kLanes);
    const QStringList firstPosts = racePosts(kHeat1Posts, 1, kHeat1Ids);
    QCOMPARE(savedInStall, 0);
    QCOMPARE(savedBeforeItsGun, filePair(kFirstRace));
    QCOMPARE(loggedBeforeItsGun, raceLogBlock(kFirstRace.toLower(), kLanes));
    QCOMPARE(postedBeforeItsGun, inOrder(firstPosts));
    QVERIFY(bothRacesAsRaced(int(saved.count()), first, firstPosts));

    // what the official was told
    QCOMPARE(noteAtF5, startProofNote(kHeat1));
    QVERIFY(wayOutShown);
    QCOMPARE(gapsNote, QString());
    QCOMPARE(note("lblReadyHold"), QString());
    QVERIFY(!readyNowShown());
    QCOMPARE(note("lblGivenUpGraphs"), QString());
}

void TstHeldReadyWindow::theGunToldAgainAfterTheNextReadyStartsNoRace_data()
{
    QTest::addColumn<bool>("startWords"); // the indication carries the start record
    QTest::addColumn<int>("repeatAfterMs");
    QTest::newRow("as the coordinator tells a start, at the Ready") << false << 0;
    QTest::newRow("as the coordinator tells a start, 1.5 s after the Ready") << false << 1500;
    QTest::newRow("with start words, 1.5 s after the Ready") << true << 1500;
}

// The first race runs whole; the coordinator tells of its gun again after the next Ready. The next heat
// waits for a gun of its own, and that gun gives its one pair of files.
void TstHeldReadyWindow::theGunToldAgainAfterTheNextReadyStartsNoRace()
{
    QFETCH(bool, startWords);
    QFETCH(int, repeatAfterMs);
    QVERIFY2(begin(kLanes), "the simulators, the folders or the window did not come up");
    fixture->sim->setIndicationStartWords(startWords);
    CSerialComThread *serial = fixture->window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    const RaceRunPointer raced = readyAndFire();
    QVERIFY(raced);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kWaitMs);

    QSignalSpy indicated(fixture->window->coordinator(), &CCoordinator::new_start_indication);
    QVERIFY(fixture->readyByF5());
    fixture->sim->repeatStartIndication(repeatAfterMs);
    QVERIFY(indicated.wait(kWaitMs));
    QVERIFY(pollsAWhile());
    const int savedBeforeItsGun = int(saved.count());
    const QStringList postedBeforeItsGun = postsSoFar();
    const QStringList loggedBeforeItsGun = raceLogLines();
    QVERIFY(secondRaceRun(saved));

    const QStringList firstPosts = racePosts(kHeat1Posts, 1, kHeat1Ids);
    QCOMPARE(savedBeforeItsGun, 2);
    QCOMPARE(loggedBeforeItsGun, raceLogBlock(kFirstRace.toLower(), kLanes));
    QCOMPARE(postedBeforeItsGun, inOrder(firstPosts));
    QVERIFY(bothRacesAsRaced(int(saved.count()), firstReactions(kLanes), firstPosts));
    QCOMPARE(note("lblGivenUpGraphs"), QString());
    QCOMPARE(note("lblReadyHold"), QString());
}

void TstHeldReadyWindow::aSecondReadyAtTheGunLosesNoLane_data()
{
    QTest::addColumn<int>("afterMs"); // the second F5 after the gun
    QTest::newRow("8 lanes, F5 0.1 s after the gun") << 100;
    QTest::newRow("8 lanes, F5 0.4 s after the gun") << 400;
    QTest::newRow("8 lanes, F5 0.7 s after the gun") << 700;
}

// Eight lanes take a while to report; a second F5 in the first moments after the gun waits for all their
// reactions, and the graphs it did not wait for are told.
void TstHeldReadyWindow::aSecondReadyAtTheGunLosesNoLane()
{
    QFETCH(int, afterMs);
    constexpr int kManyLanes = 8;
    QVERIFY2(begin(kManyLanes), "the simulators, the folders or the window did not come up");
    CSerialComThread *serial = fixture->window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    QElapsedTimer sinceGun;
    QObject watch; // the connections end with the test
    connect(fixture->sim.get(), &DeviceSimulator::raceStarted, &watch, [&] { sinceGun.start(); });
    const RaceRunPointer raced = readyAndFire();
    QVERIFY(raced);
    bool readied = false;
    qint64 readiedAtMs = -1;
    QString noteAtF5;
    bool wayOutShown = false;
    bool clicked = false;
    connect(fixture->readyButton(), &QPushButton::clicked, &watch, [&] {
        noteAtF5 = note("lblReadyHold");
        wayOutShown = readyNowShown();
        clicked = true;
    });
    QTimer::singleShot(int(qMax<qint64>(0, afterMs - sinceGun.elapsed())), Qt::PreciseTimer, &watch, [&] {
        readiedAtMs = sinceGun.elapsed();
        readied = fixture->readyByF5();
    });
    QTRY_VERIFY_WITH_TIMEOUT(readied && clicked, kWaitMs);
    QVERIFY(readiedAtMs < 1000); // still in the first moments after the gun

    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(serial->raceRun() != raced && serial->allReady, kWaitMs);
    QCOMPARE(saved.count(), 2);
    QVERIFY(firstRaceAsRaced(kHeat1AllBibs, kHeat1AllPosts, kManyLanes));
    QCOMPARE(fixture->events()->currentIndex(), MeetRaceFixture::kHeat2Row);

    // the gun told, or proven already
    QVERIFY2(noteAtF5 == heldNote(kHeat1) || noteAtF5 == startProofNote(kHeat1), qPrintable(noteAtF5));
    QVERIFY(wayOutShown);
    QCOMPARE(note("lblReadyHold"), QString());
    QVERIFY(!readyNowShown());
    // the Ready went ahead once every reaction was in: the graphs still to come are told as missing
    const QStringList sounds = QDir(fixture->resultsDir).entryList({kFirstRace + "*.vq2"}, QDir::Files);
    QCOMPARE(sounds.size(), 1);
    QCOMPARE(note("lblGivenUpGraphs"),
             lackingInFile(QDir(fixture->resultsDir).filePath(sounds.first()), kEnglishGaps));
}

void TstHeldReadyWindow::noiseInAStallGivesNoLaneUp_data()
{
    QTest::addColumn<bool>("simulatorNoise"); // the simulator's line noise, or bytes the test writes
    QTest::newRow("the simulator's noise, 2 bytes every 100 ms") << true;
    QTest::newRow("2 bytes written every 100 ms") << false;
}

// Bytes that make no frame are silence: in a stall they give no lane up, and the race waits for the link.
void TstHeldReadyWindow::noiseInAStallGivesNoLaneUp()
{
    QFETCH(bool, simulatorNoise);
    // neither a frame's first or last byte nor a wired header's
    const QByteArray noiseBytes = QByteArray::fromHex("3cc3");
    constexpr int kNoiseEveryMs = 100;
    QVERIFY2(begin(kLanes), "the simulators, the folders or the window did not come up");
    CSerialComThread *serial = fixture->window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    QTimer noise;
    int savedInStall = -1;
    QObject watch; // the connections end with the test
    connect(&noise, &QTimer::timeout, &watch, [&] { fixture->sim->injectRaw(noiseBytes); });
    connect(fixture->sim.get(), &DeviceSimulator::stallEnded, &watch, [&] {
        savedInStall = int(saved.count());
        noise.stop();
        fixture->sim->setLineNoise(0, 0);
    });
    QSignalSpy stallEnded(fixture->sim.get(), &DeviceSimulator::stallEnded);
    const RaceRunPointer raced = readyAndFire(kStallMs);
    QVERIFY(raced);
    if (simulatorNoise)
        fixture->sim->setLineNoise(int(noiseBytes.size()), kNoiseEveryMs);
    else
        noise.start(kNoiseEveryMs);
    QVERIFY(stallEnded.wait(kStallMs + kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kWaitMs);

    QCOMPARE(savedInStall, 0);
    QVERIFY(firstRaceAsRaced(kHeat1Bibs, kHeat1Posts, kLanes));
    QCOMPARE(note("lblGivenUpGraphs"), QString());
}

void TstHeldReadyWindow::aPullDropsTheHeldReady_data()
{
    QTest::addColumn<bool>("held"); // the press went through before the pull; else F5's click comes after it
    QTest::newRow("a held Ready, then the pull") << true;
    QTest::newRow("F5, the pull before its click") << false;
}

// The cable goes while a Ready waits for the start blocks to prove a gun told: nothing is saved or posted,
// the start is told as not confirmed, the Ready is not carried out and the status bar says so. A click that
// F5 began just before the pull readies nothing on the dead link. After the replug, F5 readies heat 1 again,
// as the Race bar shows, and its gun is its own.
void TstHeldReadyWindow::aPullDropsTheHeldReady()
{
    QFETCH(bool, held);
    QVERIFY2(begin(kLanes), "the simulators, the folders or the window did not come up");
    CSerialComThread *serial = fixture->window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    QSignalSpy notConfirmed(serial, &CSerialComThread::start_not_confirmed);
    const RaceRunPointer raced = readyAndFire(kPullStallMs);
    QVERIFY(raced);
    QString noteAtF5;
    if (held)
        QVERIFY(pressReady(&noteAtF5));
    QVERIFY(fixture->pull());
    // F5 animates the button's click: pressed just before the pull, the click comes after it
    if (!held)
        emit fixture->readyButton()->clicked(false);
    QTRY_COMPARE_WITH_TIMEOUT(notConfirmed.count(), 1, kWaitMs);
    const QString holdNote = note("lblReadyHold");
    const QString startNote = note("lblStartNotConfirmed");
    const bool wayOutShown = readyNowShown();
    const bool readyEnabled = fixture->readyButton()->isEnabled();
    const bool sameRun = serial->raceRun() == raced;

    QVERIFY(fixture->reconnect());
    QTRY_VERIFY_WITH_TIMEOUT(!fixture->sim->isStalled(), kWaitMs);
    QVERIFY(pollsAWhile());
    const bool sameRunAfterReplug = serial->raceRun() == raced;
    QVERIFY(fixture->readyByF5());
    QTRY_VERIFY_WITH_TIMEOUT(serial->raceRun() != raced, kWaitMs);
    QVERIFY(heat1RacedAgain(saved, startNote));

    QVERIFY(sameRun);
    QVERIFY(sameRunAfterReplug);
    QCOMPARE(noteAtF5, held ? startProofNote(kHeat1) : QString());
    QCOMPARE(holdNote, held ? kDroppedNote : QString());
    QVERIFY(!wayOutShown);
    QVERIFY(!readyEnabled);
    QCOMPARE(note("lblGivenUpGraphs"), QString());
    QCOMPARE(note("lblReadyHold"), QString());
}

int main(int argc, char **argv)
{
    AppTestEnvironment environment;
    if (!environment.isValid())
        return 1;
    const std::unique_ptr<QuellorApp> application(QuellorApp::Create(argc, argv));
    TstHeldReadyWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_heldreadywindow.moc"
