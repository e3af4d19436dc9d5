// A race is raced on the start blocks' proof, and a race they prove is never lost: a Ready cut off by a pull
// before its gun is no race; a gun that comes before the coordinator confirmed the Ready is raced; a start
// read but not yet proven keeps the race's name and athletes, holds Quit and the Ready; a start never proven
// is told, not saved; a Ready or Idle in a stall waits for the link. One pair of files, one race-log block
// and one set of posts per gun fired, none for a gun never fired, a note for anything lost. The real window
// against the device simulator behind a link and the meet server simulator, in the private network
// namespace.
#include <optional>

#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include "heldreadykit.h"
#include "meetracefixture.h"
#include "quitrun.h"
#include "samplemeet.h"
#include "testnetwork.h"

using namespace HeldReadyKit;
using namespace RaceRecords;
using namespace SampleMeet;

namespace
{

constexpr int kWaitMs = MeetRaceFixture::kWaitMs;
constexpr int kManyLanes = 8;
constexpr int kStallMs = 8000;          // F5 comes 5 s into it
constexpr int kF5IntoStallMs = 5000;    // F5 this far into a stall
constexpr int kQuitStallMs = 120000;    // longer than Quit waits for a race
constexpr int kOfficialWaitsMs = 10000; // after Properties OK, as long as the Ready's repeat waits
constexpr int kPullAfterQuitMs = 700;
constexpr int kQuitAfterGunMs = 140;
constexpr int kProgramEndsMs = 5000; // from the last box to the program's end
constexpr int kMomentMs = 2000;      // well within the Ready's repeat after 10 s

// A heat of the sample meet as a race over that many lanes has it.
struct LaneHeat {
    QString name;
    int number = 1;
    QString ids;
    QStringList bibs;
    QStringList posts;
};

LaneHeat heatOf(int row, int lanes)
{
    const HeatRow &heat = heats()[row];
    if (lanes == kLanes)
        return {heat.name, heat.number, heat.ids, heat.bibs, heat.posts};
    // over eight lanes the two heats have athletes in lanes 2 to 7
    QStringList bibs{""};
    QStringList posts{""};
    const int first = row == MeetRaceFixture::kHeat1Row ? 0 : 6;
    for (int i = 0; i < 6; ++i) {
        bibs << QString::number(101 + first + i);
        posts << QString::number(5001 + first + i);
    }
    return {heat.name, heat.number, heat.ids, bibs << "", posts << ""};
}

QString raceBase(const LaneHeat &heat)
{
    return fileOf(heat.name, heat.number, 1);
}

QStringList raceFile(const LaneHeat &heat, const Reactions &reactions)
{
    return HeldReadyKit::raceFile(heat.name, heat.number, heat.bibs, reactions);
}

// The posts of a race as its blocks measured it: a lane without a reaction posts "-6".
QStringList racePostsOf(const LaneHeat &heat, const Reactions &reactions)
{
    QMap<int, QString> odd;
    for (int lane = 1; lane <= reactions.size(); ++lane) {
        if (!reactions[lane - 1])
            odd[lane] = QStringLiteral("-6");
    }
    return racePosts(heat.posts, 1, heat.ids, odd);
}

const QString kLinkNote = QStringLiteral(
    "The Ready waits for the coordinator to answer. Press F5 again or \"Ready now\" to send it at once.");

const QString kShutdownQuestion = QStringLiteral("Do you want to shutdown all devices?");
constexpr quint8 kStatusReply = 0x05;
constexpr int kFrameReadMs = 400; // a frame that left the devices this long before a pull was read

} // namespace

class TstStartProofWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aReadyCutOffByAPullIsNoRace_data();
    void aReadyCutOffByAPullIsNoRace();
    void aGunBeforeTheCoordinatorConfirmedTheReadyIsRaced_data();
    void aGunBeforeTheCoordinatorConfirmedTheReadyIsRaced();
    void aHeatPickedWhileTheStartWaitsForProofIsTheNextRace();
    void quitRightAfterTheGunEnds_data();
    void quitRightAfterTheGunEnds();
    void theWayOutDropsAnOldStartToldAfterTheNextReady();
    void aReadyInAStallBeforeTheStartWaitsForTheLink_data();
    void aReadyInAStallBeforeTheStartWaitsForTheLink();

private:
    // A gun fired, and the heat (Race list row) it was raced as, with what its blocks measured.
    struct Raced {
        int row;
        Reactions reactions;
    };

    // The simulator (the gun only on the test's command), the meet server and the window with `lanes`
    // lanes reacting as the first race's.
    bool begin(int lanes);
    // F5 and, once everybody is ready, the gun (the link stalling from it on for stallMs); the run it fired
    // for, once the window read the coordinator's start indication; null when one of them did not come.
    RaceRunPointer readyAndFire(int stallMs = 0) { return HeldReadyKit::readyAndFire(*fixture, stallMs); }
    // The readied race's gun, the blocks reacting as the second race's, until both its files are saved.
    bool gunUntilSaved(QSignalSpy &saved) { return HeldReadyKit::secondRaceRun(*fixture, saved); }
    // F5, until the Ready button's click that the key animates went through; the hold note shown then.
    bool pressReady(QString *noteAtF5 = nullptr, bool *wayOutShown = nullptr)
    {
        return HeldReadyKit::pressReady(*fixture, noteAtF5, wayOutShown);
    }
    bool pollsAWhile() const { return HeldReadyKit::pollsAWhile(*fixture); }
    QString note(const char *name) const { return HeldReadyKit::note(*fixture, name); }
    bool readyNowShown() const { return HeldReadyKit::readyNowShown(*fixture); }
    void setReactions(const Reactions &reactions) { HeldReadyKit::setReactions(*fixture, reactions); }
    // One pair of files, one race-log block and one set of posts per race, in order, and nothing else.
    bool racesAsRaced(const QList<Raced> &races, int lanes);
    QList<QStringList> bothFiles(const QString &base) const
    {
        return {savedRace(fixture->resultsDir, base + "*.vq1", true),
                savedRace(fixture->resultsDir, base + "*.vq2", true)};
    }
    QStringList postsSoFar() const { return HeldReadyKit::postsSoFar(*fixture); }

    QTemporaryDir folder;
    std::unique_ptr<MeetRaceFixture> fixture;
    int lanes = kLanes;
};

void TstStartProofWindow::init()
{
    QUELLOR_REQUIRE_ISOLATED_NETWORK();
    QVERIFY(folder.isValid());
}

void TstStartProofWindow::cleanup()
{
    fixture.reset();
}

bool TstStartProofWindow::begin(int laneCount)
{
    lanes = laneCount;
    fixture = startWithTheTestsGun(lanes, folder.path());
    return fixture != nullptr;
}

bool TstStartProofWindow::racesAsRaced(const QList<Raced> &races, int laneCount)
{
    [&] {
        QStringList names;
        QStringList logged;
        QStringList posted;
        for (const Raced &race : races) {
            const LaneHeat heat = heatOf(race.row, laneCount);
            names << filePair(raceBase(heat));
            logged << raceLogBlock(raceBase(heat).toLower(), laneCount);
            posted << racePostsOf(heat, race.reactions);
        }
        QCOMPARE(savedNames(fixture->resultsDir), names);
        for (const Raced &race : races) {
            const LaneHeat heat = heatOf(race.row, laneCount);
            QCOMPARE(bothFiles(raceBase(heat)), QList<QStringList>(2, raceFile(heat, race.reactions)));
        }
        QCOMPARE(raceLogLines(), logged);
        QTRY_COMPARE_WITH_TIMEOUT(postsSoFar().size(), posted.size(), kWaitMs);
        QCOMPARE(postsSoFar(), inOrder(posted));
    }();
    return !QTest::currentTestFailed();
}

void TstStartProofWindow::aReadyCutOffByAPullIsNoRace_data()
{
    QTest::addColumn<bool>("freshDevices"); // else the same devices, their coordinator restarted
    QTest::newRow("fresh devices plugged back") << true;
    QTest::newRow("the coordinator restarted, the blocks still ready") << false;
}

// Heat 1 is raced; F5 readies heat 2, everybody is ready, and the cable is pulled before any gun. Plugged
// back, the coordinator holds no start; Properties OK, and the official waits 10 s. The Ready cut off is no
// race: nothing saved or posted, nothing told, the bar stays on heat 2, and F5 and its gun are its one race.
void TstStartProofWindow::aReadyCutOffByAPullIsNoRace()
{
    QFETCH(bool, freshDevices);
    QVERIFY2(begin(kLanes), "the simulators, the folders or the window did not come up");
    CSerialComThread *serial = fixture->window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    QSignalSpy notConfirmed(serial, &CSerialComThread::start_not_confirmed);
    QVERIFY(readyAndFire());
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kWaitMs);
    const QStringList firstPosts =
        racePostsOf(heatOf(MeetRaceFixture::kHeat1Row, kLanes), firstReactions(kLanes));
    QTRY_COMPARE_WITH_TIMEOUT(postsSoFar(), inOrder(firstPosts), kWaitMs);

    const RaceRunPointer raced = serial->raceRun();
    QVERIFY(fixture->readyByF5());
    QTRY_VERIFY_WITH_TIMEOUT(serial->raceRun() != raced && serial->allReady, kWaitMs);
    QCOMPARE(fixture->events()->currentIndex(), MeetRaceFixture::kHeat2Row);
    QVERIFY(!fixture->sim->coordinator().starts().isEmpty());
    QVERIFY(fixture->pull());
    if (freshDevices)
        QVERIFY(fixture->freshDevices());
    else
        fixture->sim->restartCoordinator();
    QVERIFY(fixture->reconnect());
    QVERIFY(fixture->sim->coordinator().starts().isEmpty());
    QTest::qWait(kOfficialWaitsMs);

    const int savedBeforeF5 = int(saved.count());
    const QStringList postedBeforeF5 = postsSoFar();
    const int barBeforeF5 = fixture->events()->currentIndex();
    const QString noteBeforeF5 = note("lblStartNotConfirmed");
    const RaceRunPointer calledOff = serial->raceRun();
    QVERIFY(fixture->readyByF5());
    QTRY_VERIFY_WITH_TIMEOUT(serial->raceRun() != calledOff, kWaitMs);
    QVERIFY(gunUntilSaved(saved));

    QCOMPARE(savedBeforeF5, 2);
    QCOMPARE(postedBeforeF5, inOrder(firstPosts));
    QCOMPARE(barBeforeF5, MeetRaceFixture::kHeat2Row);
    QCOMPARE(noteBeforeF5, QString());
    QCOMPARE(saved.count(), 4);
    QVERIFY(racesAsRaced({{MeetRaceFixture::kHeat1Row, firstReactions(kLanes)},
                          {MeetRaceFixture::kHeat2Row, secondReactions(kLanes)}},
                         kLanes));
    QCOMPARE(notConfirmed.count(), 0);
    QCOMPARE(note("lblStartNotConfirmed"), QString());
}

void TstStartProofWindow::aGunBeforeTheCoordinatorConfirmedTheReadyIsRaced_data()
{
    QTest::addColumn<int>("gunAfterReadyMs");
    QTest::newRow("8 lanes, the gun 0.2 s after F5") << 200;
    QTest::newRow("8 lanes, the gun 0.5 s after F5") << 500;
}

// Heat 1 is raced, so the coordinator holds a start; heat 2's gun comes a moment after F5, before the
// coordinator was asked again (eight lanes: it is asked once a sweep). Heat 2 is raced with every
// reaction.
void TstStartProofWindow::aGunBeforeTheCoordinatorConfirmedTheReadyIsRaced()
{
    QFETCH(int, gunAfterReadyMs);
    QVERIFY2(begin(kManyLanes), "the simulators, the folders or the window did not come up");
    CSerialComThread *serial = fixture->window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    QSignalSpy notConfirmed(serial, &CSerialComThread::start_not_confirmed);
    QVERIFY(readyAndFire());
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kWaitMs);
    QVERIFY(fixture->waitUntilReady());

    fixture->sim->setGunAfterReadyMs(gunAfterReadyMs);
    setReactions(secondReactions(kManyLanes));
    QElapsedTimer sinceF5;
    qint64 gunAfterF5Ms = -1;
    QObject watch; // the connections end with the test
    connect(fixture->sim.get(), &DeviceSimulator::raceStarted, &watch,
            [&] { gunAfterF5Ms = sinceF5.elapsed(); });
    sinceF5.start();
    QVERIFY(fixture->readyByF5());
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 4, kWaitMs);
    fixture->sim->setGunAfterReadyMs(std::nullopt);

    // the gun that came a moment after F5 (its click comes a moment after the key), not one after a repeat of
    // the Ready 10 s later
    QVERIFY2(gunAfterF5Ms >= gunAfterReadyMs && gunAfterF5Ms < gunAfterReadyMs + kMomentMs,
             qPrintable(QString::number(gunAfterF5Ms)));
    QVERIFY(racesAsRaced({{MeetRaceFixture::kHeat1Row, firstReactions(kManyLanes)},
                          {MeetRaceFixture::kHeat2Row, secondReactions(kManyLanes)}},
                         kManyLanes));
    QCOMPARE(notConfirmed.count(), 0);
    QCOMPARE(note("lblStartNotConfirmed"), QString());
}

// The link stalls right after the gun: the start indication is read, nothing proves it yet. The Final picked
// meanwhile is the next race: the race raced keeps heat 1's name and athletes, and is saved and posted as
// heat 1 once the stall ends; then F5 readies the Final and its gun is the Final's race.
void TstStartProofWindow::aHeatPickedWhileTheStartWaitsForProofIsTheNextRace()
{
    QVERIFY2(begin(kLanes), "the simulators, the folders or the window did not come up");
    CSerialComThread *serial = fixture->window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    QSignalSpy stallEnded(fixture->sim.get(), &DeviceSimulator::stallEnded);
    const RaceRunPointer raced = readyAndFire(kStallMs);
    QVERIFY(raced);
    QVERIFY(!raced->hasStarted()); // read, not proven

    QVERIFY(fixture->pickEvent(MeetRaceFixture::kFinalRow));
    const int savedInStall = int(saved.count());
    const bool stalledAtPick = fixture->sim->isStalled();
    QVERIFY(stallEnded.wait(kStallMs + kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kWaitMs);
    // posted as heat 1, with heat 1's athletes
    QTRY_COMPARE_WITH_TIMEOUT(
        postsSoFar(),
        inOrder(racePostsOf(heatOf(MeetRaceFixture::kHeat1Row, kLanes), firstReactions(kLanes))), kWaitMs);
    const int barAfterRace = fixture->events()->currentIndex();

    QVERIFY(fixture->readyByF5());
    QTRY_VERIFY_WITH_TIMEOUT(serial->raceRun() != raced, kWaitMs);
    QVERIFY(gunUntilSaved(saved));

    QCOMPARE(savedInStall, 0);
    QVERIFY(stalledAtPick);
    QCOMPARE(barAfterRace, MeetRaceFixture::kFinalRow);
    QVERIFY(racesAsRaced({{MeetRaceFixture::kHeat1Row, firstReactions(kLanes)},
                          {MeetRaceFixture::kFinalRow, secondReactions(kLanes)}},
                         kLanes));
}

void TstStartProofWindow::quitRightAfterTheGunEnds_data()
{
    QTest::addColumn<bool>("stall"); // the link stalls from the gun on; else it answers until the pull
    QTest::newRow("Quit in a stall after the gun, then a pull") << true;
    QTest::newRow("Quit 0.14 s after the gun, a pull 0.7 s later") << false;
}

// Ctrl+Q right after the gun, answered No, and the cable pulled while Quit waits for the race. In a stall
// nothing proves the start: nothing is saved or posted, and Quit's box says the start was not confirmed. On a
// live link a block's start left the devices well before the pull: the race is saved once with what came
// before it, posted as saved, and the box names what it lacks; only a pull before any block told of its
// start may leave the start not confirmed. Either way the program ends within a few seconds of the last box.
void TstStartProofWindow::quitRightAfterTheGunEnds()
{
    QFETCH(bool, stall);
    QVERIFY2(begin(kLanes), "the simulators, the folders or the window did not come up");
    MainWindow *window = fixture->window;
    CSerialComThread *serial = window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    QTRY_VERIFY_WITH_TIMEOUT(window->chosenSet().anyDeviceReachable(), kWaitMs);
    QObject watch; // the connections and timers end with the test
    QElapsedTimer clock;
    clock.start();
    qint64 gunAt = -1;
    qint64 pulledAt = -1;
    qint64 lastBoxAt = -1;
    std::optional<qint64> blockStartSentAt; // a block's status after the gun: it started or reacted
    QString noticeAtPull;
    const QByteArray coordinatorMac = fixture->sim->coordinator().mac();
    connect(fixture->sim.get(), &DeviceSimulator::frameSent, &watch,
            [&](const SimFrame &frame, bool corrupt) {
                if (gunAt >= 0 && !blockStartSentAt && !corrupt && frame.command == kStatusReply &&
                    frame.mac != coordinatorMac)
                    blockStartSentAt = clock.elapsed();
            });
    const auto pull = [&] {
        pulledAt = clock.elapsed();
        fixture->sim->stop();
    };
    if (stall) {
        const RaceRunPointer raced = readyAndFire(kQuitStallMs);
        QVERIFY(raced);
        QVERIFY(!raced->hasStarted());
    } else {
        QVERIFY(fixture->readyByF5());
        QTRY_VERIFY_WITH_TIMEOUT(serial->allReady, kWaitMs);
    }
    // in the stall, the pull once Quit's notice shows that it waits for the race
    QTimer waitingNotice;
    connect(&waitingNotice, &QTimer::timeout, &watch, [&] {
        BusyIndicatorDlg *notice = fixture->window ? fixture->window->busyIndicator() : nullptr;
        auto *wayOut = notice ? notice->findChild<QPushButton *>(QStringLiteral("btnWayOut")) : nullptr;
        if (!wayOut || !wayOut->isVisible())
            return;
        waitingNotice.stop();
        noticeAtPull = wayOut->text();
        pull();
    });
    const QuitRun run = QuitRun::untilQuit(
        *fixture, {QDialogButtonBox::No, QDialogButtonBox::Ok},
        [&](std::function<void()> quit) {
            if (stall) {
                quit();
                waitingNotice.start(10);
                return;
            }
            QTimer::singleShot(0, &watch, [&, quit] {
                gunAt = clock.elapsed();
                fixture->sim->startRace();
                QTimer::singleShot(kQuitAfterGunMs, Qt::PreciseTimer, &watch, [&, quit] {
                    quit();
                    QTimer::singleShot(kPullAfterQuitMs, Qt::PreciseTimer, &watch, pull);
                });
            });
        },
        [&] { lastBoxAt = clock.elapsed(); });
    const qint64 endedAt = clock.elapsed();
    waitingNotice.stop();

    QCOMPARE(run.exitCode, 0);
    // the start told, then the race under way: Quit waits for it past the pull
    QVERIFY2(pulledAt >= 0, "the program ended before the pull: Quit did not wait for the race");
    QVERIFY(lastBoxAt >= 0);
    QVERIFY2(endedAt - lastBoxAt < kProgramEndsMs, qPrintable(QString::number(endedAt - lastBoxAt)));
    if (stall)
        QCOMPARE(noticeAtPull, QStringLiteral("Save and end now"));
    QCOMPARE(run.boxes.size(), 2);
    QCOMPARE(run.boxes[0].text, kShutdownQuestion);
    const QStringList sounds = QDir(fixture->resultsDir).entryList({"*.vq2"}, QDir::Files);
    const bool startReadBeforePull = blockStartSentAt && pulledAt - *blockStartSentAt >= kFrameReadMs;
    if (!startReadBeforePull && sounds.isEmpty()) {
        // no proof came: the start is told, nothing of it is kept
        QCOMPARE(run.boxes[1].text, notConfirmedNote(kHeat1));
        QCOMPARE(saved.count(), 0);
        QCOMPARE(savedNames(fixture->resultsDir), QStringList());
        QCOMPARE(raceLogLines(), QStringList());
        QCOMPARE(postsSoFar(), QStringList());
        return;
    }
    // the race saved once, with what each lane reported before the pull, and posted as saved
    QVERIFY2(!sounds.isEmpty(), qPrintable(QStringLiteral("a block told of its start %1 ms before the pull")
                                               .arg(pulledAt - blockStartSentAt.value_or(pulledAt))));
    const LaneHeat heat = heatOf(MeetRaceFixture::kHeat1Row, kLanes);
    const QStringList file = savedRace(fixture->resultsDir, raceBase(heat) + "*.vq2", true);
    Reactions reported;
    const Reactions measured = firstReactions(kLanes);
    for (int lane = 1; lane <= kLanes; ++lane)
        reported << (file.value(lane).endsWith(" -") ? std::nullopt : measured[lane - 1]);
    QVERIFY(racesAsRaced({{MeetRaceFixture::kHeat1Row, reported}}, kLanes));
    const QString lacking = lackingInFile(QDir(fixture->resultsDir).filePath(sounds.first()), kEnglishGaps);
    QVERIFY(!lacking.isEmpty()); // the pull came before the graphs
    QCOMPARE(run.boxes[1].text, lacking);
}

// Heat 1 is raced; after F5 of heat 2 the coordinator tells of heat 1's gun again, and the link stalls,
// so nothing refuses that start. F5 waits for its proof; the official takes "Ready now": nothing is saved or
// posted for heat 2 from the old gun, the note says heat 2's start was not confirmed, the bar stays on heat 2
// which is readied again, and its own gun is its one race.
void TstStartProofWindow::theWayOutDropsAnOldStartToldAfterTheNextReady()
{
    QVERIFY2(begin(kLanes), "the simulators, the folders or the window did not come up");
    CSerialComThread *serial = fixture->window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    QSignalSpy notConfirmed(serial, &CSerialComThread::start_not_confirmed);
    QSignalSpy stallEnded(fixture->sim.get(), &DeviceSimulator::stallEnded);
    const RaceRunPointer first = readyAndFire();
    QVERIFY(first);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kWaitMs);
    const QStringList firstPosts =
        racePostsOf(heatOf(MeetRaceFixture::kHeat1Row, kLanes), firstReactions(kLanes));
    QTRY_COMPARE_WITH_TIMEOUT(postsSoFar(), inOrder(firstPosts), kWaitMs);

    // heat 2 readied: the old start told after its Ready, the stall at once
    QSignalSpy indicated(fixture->window->coordinator(), &CCoordinator::new_start_indication);
    QVERIFY(fixture->readyByF5());
    QTRY_VERIFY_WITH_TIMEOUT(serial->raceRun() != first, kWaitMs);
    const RaceRunPointer heat2 = serial->raceRun();
    fixture->sim->repeatStartIndication(0);
    fixture->sim->stallFor(kStallMs);
    QVERIFY(indicated.wait(kWaitMs));

    QString noteAtF5;
    bool wayOutShown = false;
    QVERIFY(pressReady(&noteAtF5, &wayOutShown));
    const int savedAtF5 = int(saved.count());
    auto *readyNow = fixture->window->findChild<QPushButton *>(QStringLiteral("btnReadyNow"));
    QVERIFY(readyNow);
    readyNow->click();
    QTRY_VERIFY_WITH_TIMEOUT(serial->raceRun() != heat2, kWaitMs);
    const QString startNote = note("lblStartNotConfirmed");
    const int barAfterWayOut = fixture->events()->currentIndex();
    const int notConfirmedAtWayOut = int(notConfirmed.count());
    QVERIFY(stallEnded.wait(kStallMs + kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(serial->allReady, kWaitMs);
    QVERIFY(pollsAWhile());
    const int savedBeforeItsGun = int(saved.count());
    const QStringList postedBeforeItsGun = postsSoFar();
    const int barBeforeItsGun = fixture->events()->currentIndex();
    QVERIFY(gunUntilSaved(saved));

    // nothing of the old gun for heat 2
    QCOMPARE(savedAtF5, 2);
    QCOMPARE(savedBeforeItsGun, 2);
    QCOMPARE(postedBeforeItsGun, inOrder(firstPosts));
    QCOMPARE(barAfterWayOut, MeetRaceFixture::kHeat2Row);
    QCOMPARE(barBeforeItsGun, MeetRaceFixture::kHeat2Row);
    // what the official was told
    QCOMPARE(noteAtF5, startProofNote(kHeat2));
    QVERIFY(wayOutShown);
    QCOMPARE(startNote, notConfirmedNote(kHeat2));
    QCOMPARE(notConfirmedAtWayOut, 1);
    QVERIFY(racesAsRaced({{MeetRaceFixture::kHeat1Row, firstReactions(kLanes)},
                          {MeetRaceFixture::kHeat2Row, secondReactions(kLanes)}},
                         kLanes));
    QCOMPARE(notConfirmed.count(), 1);
    QCOMPARE(note("lblStartNotConfirmed"), QString());
    QCOMPARE(note("lblReadyHold"), QString());
}

void TstStartProofWindow::aReadyInAStallBeforeTheStartWaitsForTheLink_data()
{
    QTest::addColumn<QString>("gun");
    QTest::newRow("the stall, the gun 1 s into it") << "in the stall";
    QTest::newRow("the indication late, the stall from the gun on") << "late indication";
    QTest::newRow("no gun in the stall") << "none";
}

// Heat 1 readied, everybody ready; the link stalls before the program read any start indication, and F5
// comes 5 s into the stall: it waits for the link. When the link answers, a gun in the stall is heat 1's
// race, saved whole, and the Ready then readies heat 2; with no gun, F5 is the Idle of an all-ready system,
// which reaches the blocks, and the next F5 and gun are heat 1's one race.
void TstStartProofWindow::aReadyInAStallBeforeTheStartWaitsForTheLink()
{
    QFETCH(QString, gun);
    QVERIFY2(begin(kLanes), "the simulators, the folders or the window did not come up");
    CSerialComThread *serial = fixture->window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    QSignalSpy notConfirmed(serial, &CSerialComThread::start_not_confirmed);
    QSignalSpy stallEnded(fixture->sim.get(), &DeviceSimulator::stallEnded);
    QSignalSpy indicated(fixture->window->coordinator(), &CCoordinator::new_start_indication);
    QVERIFY(fixture->readyByF5());
    QTRY_VERIFY_WITH_TIMEOUT(serial->allReady, kWaitMs);
    const RaceRunPointer readied = serial->raceRun();
    QObject watch; // the timers end with the test
    if (gun == "in the stall") {
        fixture->sim->stallFor(kStallMs);
        QTimer::singleShot(1000, &watch, [this] { fixture->sim->startRace(); });
    } else if (gun == "late indication") {
        fixture->sim->setIndicationDelayMs(1000);
        fixture->sim->startRace();
        fixture->sim->stallFor(kStallMs);
    } else {
        fixture->sim->stallFor(kStallMs);
    }
    bool pressed = false;
    QString noteAtF5;
    bool wayOutShown = false;
    QTimer::singleShot(kF5IntoStallMs, &watch, [&] { pressed = pressReady(&noteAtF5, &wayOutShown); });
    QTRY_VERIFY_WITH_TIMEOUT(pressed, kStallMs + kWaitMs);
    const int indicatedAtF5 = int(indicated.count());
    const bool stalledAtF5 = fixture->sim->isStalled();
    const RaceRunPointer runAtF5 = serial->raceRun();
    QVERIFY(stallEnded.wait(kStallMs + kWaitMs));

    if (gun == "none") {
        // the Idle reaches every device once the link answers, and calls the Ready off
        for (int i = 0; i < kLanes; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(fixture->sim->block(i).state(), quint8(DeviceIdle), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(fixture->sim->coordinator().state(), quint8(DeviceIdle), kWaitMs);
        QVERIFY(pollsAWhile());
        const int savedBeforeF5 = int(saved.count());
        const int barBeforeF5 = fixture->events()->currentIndex();
        QCOMPARE(note("lblReadyHold"), QString());
        QVERIFY(fixture->readyByF5());
        QTRY_VERIFY_WITH_TIMEOUT(serial->raceRun() != readied, kWaitMs);
        QVERIFY(gunUntilSaved(saved));
        QCOMPARE(savedBeforeF5, 0);
        QCOMPARE(barBeforeF5, MeetRaceFixture::kHeat1Row);
        QVERIFY(racesAsRaced({{MeetRaceFixture::kHeat1Row, secondReactions(kLanes)}}, kLanes));
    } else {
        // heat 1 saved whole, then heat 2 readied by the Ready that waited
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(serial->raceRun() != readied && serial->allReady, kWaitMs);
        const int barOfReadied = fixture->events()->currentIndex();
        const LaneHeat heat1 = heatOf(MeetRaceFixture::kHeat1Row, kLanes);
        const QStringList sounds =
            QDir(fixture->resultsDir).entryList({raceBase(heat1) + "*.vq2"}, QDir::Files);
        QCOMPARE(sounds.size(), 1);
        // the graphs the Ready did not wait for are told
        QCOMPARE(note("lblGivenUpGraphs"),
                 lackingInFile(QDir(fixture->resultsDir).filePath(sounds.first()), kEnglishGaps));
        QVERIFY(gunUntilSaved(saved));
        QCOMPARE(barOfReadied, MeetRaceFixture::kHeat2Row);
        QVERIFY(racesAsRaced({{MeetRaceFixture::kHeat1Row, firstReactions(kLanes)},
                              {MeetRaceFixture::kHeat2Row, secondReactions(kLanes)}},
                             kLanes));
    }
    QCOMPARE(indicatedAtF5, 0);
    QVERIFY(stalledAtF5);
    QCOMPARE(runAtF5, readied);
    QCOMPARE(noteAtF5, kLinkNote);
    QVERIFY(wayOutShown);
    QCOMPARE(notConfirmed.count(), 0);
    QCOMPARE(note("lblStartNotConfirmed"), QString());
    QCOMPARE(note("lblReadyHold"), QString());
}

int main(int argc, char **argv)
{
    AppTestEnvironment environment;
    if (!environment.isValid())
        return 1;
    const std::unique_ptr<QuellorApp> application(QuellorApp::Create(argc, argv));
    TstStartProofWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startproofwindow.moc"
