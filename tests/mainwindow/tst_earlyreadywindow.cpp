// A Ready just after the gun (a second F5, say) waits for the reactions of the race under way: the race is
// saved once with every reaction the blocks measured, and the next race is readied. The coordinator telling
// of the same gun again after that starts no race. The real window against the device simulator behind a
// link and the meet server simulator, in the private network namespace.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "meetracefixture.h"
#include "samplemeet.h"
#include "testnetwork.h"

using namespace RaceRecords;
using namespace SampleMeet;

namespace
{

constexpr int kLanes = 3;
constexpr int kWaitMs = MeetRaceFixture::kWaitMs;
constexpr int kSecondReadyAfterMs = 300;
const QList<int> kReactions{150, 170, 190};
const QString kFirstRace = QStringLiteral("race_%1_h1_s1").arg(kHeat1);

// The first heat's file as the simulator ran it: every lane with its reaction.
QStringList firstHeatRaced()
{
    QStringList race{kHeat1 + " h1 s1"};
    for (int lane = 1; lane <= kLanes; ++lane)
        race << QStringLiteral("%1 %2 %3")
                    .arg(kHeat1Bibs[lane - 1])
                    .arg(int(ParticipationActive))
                    .arg(kReactions[lane - 1]);
    return race;
}

} // namespace

class TstEarlyReadyWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aSecondReadyJustAfterTheGunLosesNothing_data();
    void aSecondReadyJustAfterTheGunLosesNothing();

private:
    QStringList postsSoFar() const { return plainReactions(posts(fixture->postLog)); }

    QTemporaryDir folder;
    std::unique_ptr<MeetRaceFixture> fixture;
};

void TstEarlyReadyWindow::init()
{
    QUELLOR_REQUIRE_ISOLATED_NETWORK();
    SimScenario scenario = SimScenario::standard(kLanes);
    scenario.autoStartDelayMs = -1; // the gun is the test's
    for (int i = 0; i < kLanes; ++i)
        scenario.lanes[i].reactionMs = kReactions[i];
    fixture =
        std::make_unique<MeetRaceFixture>(scenario, folder.path(), QStringLiteral(QUELLOR_MEETSIM_DATA_DIR));
    QVERIFY2(fixture->start(), "the simulators, the folders or the window did not come up");
}

void TstEarlyReadyWindow::cleanup()
{
    fixture.reset();
}

void TstEarlyReadyWindow::aSecondReadyJustAfterTheGunLosesNothing_data()
{
    QTest::addColumn<bool>("gunToldAgain"); // the coordinator repeats the gun's indication after the Ready
    QTest::newRow("second F5 0.3 s after the gun") << false;
    QTest::newRow("second F5, then the gun told again") << true;
}

void TstEarlyReadyWindow::aSecondReadyJustAfterTheGunLosesNothing()
{
    QFETCH(bool, gunToldAgain);
    MainWindow *window = fixture->window;
    CSerialComThread *serial = window->serialComThread();
    QSignalSpy saved(serial, &CSerialComThread::save_results_file);
    QVERIFY(fixture->readyByF5());
    QTRY_VERIFY_WITH_TIMEOUT(serial->allReady, kWaitMs);
    const RaceRunPointer raced = serial->raceRun();
    fixture->sim->startRace();
    QTRY_VERIFY_WITH_TIMEOUT(raced->hasStarted(), kWaitMs);
    QElapsedTimer sinceGun;
    sinceGun.start();
    bool readied = false;
    QTimer::singleShot(kSecondReadyAfterMs, Qt::PreciseTimer, this, [&] { readied = fixture->readyByF5(); });
    QTRY_VERIFY_WITH_TIMEOUT(readied, kWaitMs);
    QVERIFY(sinceGun.elapsed() < 1000); // still in the first moments after the gun

    // the race is saved once, and the next one readied
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(serial->raceRun() != raced && serial->allReady, kWaitMs);
    const RaceRunPointer next = serial->raceRun();
    QVERIFY(!next->hasStarted());
    if (gunToldAgain) {
        QSignalSpy indicated(window->coordinator(), &CCoordinator::new_start_indication);
        fixture->sim->repeatStartIndication();
        QVERIFY(indicated.wait(kWaitMs));
        QSignalSpy polled(serial, &CSerialComThread::data_request_sent);
        QVERIFY(QTest::qWaitFor([&] { return polled.count() >= 30; }, kWaitMs));
        QVERIFY(!next->hasStarted());
    }
    QCOMPARE(saved.count(), 2);
    QCOMPARE(savedNames(fixture->resultsDir), filePair(kFirstRace));
    QCOMPARE(savedRace(fixture->resultsDir, kFirstRace + "*.vq1", true), firstHeatRaced());
    QCOMPARE(savedRace(fixture->resultsDir, kFirstRace + "*.vq2", true), firstHeatRaced());
    QCOMPARE(raceLogLines(), raceLogBlock(kFirstRace.toLower(), kLanes));
    const QStringList expected = racePosts(kHeat1Posts, 1, kHeat1Ids);
    QTRY_COMPARE_WITH_TIMEOUT(postsSoFar().size(), expected.size(), kWaitMs);
    QCOMPARE(postsSoFar(), expected);
    QCOMPARE(fixture->events()->currentIndex(), MeetRaceFixture::kHeat2Row);
}

int main(int argc, char **argv)
{
    AppTestEnvironment environment;
    if (!environment.isValid())
        return 1;
    const std::unique_ptr<QuellorApp> application(QuellorApp::Create(argc, argv));
    TstEarlyReadyWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_earlyreadywindow.moc"
