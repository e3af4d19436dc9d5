// The polling ticks: the question rotation, Ready and Idle with their repeats, "everybody ready", the
// reactions of a race, skipping silent blocks, the wired quiet, resynchronisation and sync frames, and the
// round counter set from outside.
#include <QSignalSpy>
#include <QThread>
#include <QTest>

#include "serialtestkit.h"

using namespace SerialTest;

namespace
{
// Device states as the tests send them in set-status items and put into status replies; kSetStatus
// is the command shown as ":06" in the described frames.
constexpr quint8 kIdle = 1;
constexpr quint8 kReady = 2;
constexpr quint8 kStarted = 3;
constexpr quint8 kSetStatus = 0x06;
constexpr quint16 kReaction = 0x0096; // 150 ms

} // namespace

// Each slot builds its own SerialFixture, which drives ticks and timers by hand and advances a
// manual clock, so nothing here waits on real polling except the wired graph start and the
// cross-thread counter write.
class TstSerialPolling : public QObject
{
    Q_OBJECT

private slots:
    void rotationTakesFiveSweepsAndTheInactiveBlocks_data();
    void rotationTakesFiveSweepsAndTheInactiveBlocks();
    void rotationAsksBlocksCoordinatorAndInactiveInOrder();
    void withoutBlocksTheCoordinatorAlternatesWithInactiveBlocks();
    void roundCounterOfFourAsksEveryDeviceForInfoNext();
    void readySetsTheRaceUpAndArmsTheBlocks();
    void everybodyReadyIsAnnouncedOncePerRace();
    void readyWhileEverybodyIsReadySendsIdle();
    void wirelessRaceRunsFromReadyToSavedGraphs();
    void readyIsRepeatedAfterTenSecondsWhileTheWindowIsOpen_data();
    void readyIsRepeatedAfterTenSecondsWhileTheWindowIsOpen();
    void idleIsRepeatedToBlocksButNeverSentToTheCoordinator();
    void allIdleNeedsEveryBlockAndTheCoordinator();
    void silentBlockIsSetIdleAndSkippedAfterNineTicksPerBlock();
    void wiredReadyGoesQuietAndStartsTheResyncTimer();
    void wiredGraphPollingWaitsForTheBlocks_data();
    void wiredGraphPollingWaitsForTheBlocks();
    void wiredIdleSendsASyncFrameEveryFifthTick();
    void leavingTheRaceMovesABlockToTheInactiveList();
    void rejoiningWhileEverybodyIsReadyArmsTheBlock();

private:
    // Both reportStates arguments matter: the first is what every block reports and the second
    // what the coordinator reports, as the tests further down rely on.
    void bringToEverybodyReady(SerialFixture &f);
};

// One broadcast Ready, every block and the coordinator answering Ready, then a single tick, which
// is enough for allReady to be set. A failing QVERIFY here returns only from this helper, so the
// calling test goes on and fails at its own later checks.
void TstSerialPolling::bringToEverybodyReady(SerialFixture &f)
{
    f.serial->OnSetStatusRequest(1, kReady, f.serial->broadcastDevice());
    f.reportStates(kReady, kReady);
    f.tick();
    QVERIFY(f.serial->allReady);
}

void TstSerialPolling::rotationTakesFiveSweepsAndTheInactiveBlocks_data()
{
    // polled blocks are the active ones in the rotation; inactive ones are added to it only
    // through appendInactiveStartBlock.
    QTest::addColumn<int>("polled");
    QTest::addColumn<int>("inactive");
    QTest::newRow("1 + 0") << 1 << 0;
    QTest::newRow("2 + 1") << 2 << 1;
    QTest::newRow("3 + 2") << 3 << 2;
    QTest::newRow("8 + 2") << 8 << 2;
    QTest::newRow("10 + 0") << 10 << 0;
}

// The cycle counter grows by one per sweep, and a cycle is five sweeps. Each of those sweeps asks
// every polled block and the coordinator, and the inactive blocks are asked once per cycle. For "2
// + 1" that gives 5 × 3 + 1 = 16 ticks, which is the same sequence written out in the next test.
void TstSerialPolling::rotationTakesFiveSweepsAndTheInactiveBlocks()
{
    QFETCH(int, polled);
    QFETCH(int, inactive);
    SerialFixture f(polled);
    for (int i = 0; i < inactive; ++i)
        f.serial->appendInactiveStartBlock(f.addBlock(quint8(polled + i + 1)));
    f.serial->setUserSelectedOperationMode(OperationModeWireless);
    f.open();
    int writes = 0;
    for (int cycle = 1; cycle <= 2; ++cycle) {
        int ticks = 0;
        // Runs until the counter reaches 5 and then 10, so the second cycle is counted on its own
        // and must take just as many ticks.
        while (f.serial->cycleCounter() < quint32(5 * cycle)) {
            f.tick();
            writes += f.port->writes.size();
            ++ticks;
        }
        QCOMPARE(ticks, 5 * (polled + 1) + inactive);
    }
    // Two full cycles with one question per tick, so the total writes are twice the tick count of
    // one cycle.
    QCOMPARE(writes, 2 * (5 * (polled + 1) + inactive)); // one question per tick
}

void TstSerialPolling::rotationAsksBlocksCoordinatorAndInactiveInOrder()
{
    SerialFixture f(2);
    f.serial->appendInactiveStartBlock(f.addBlock(3));
    f.serial->setUserSelectedOperationMode(OperationModeWireless);
    f.open();
    // Four plain sweeps ask status (04). The fifth sweep asks the active blocks 01, asks the
    // inactive block 04 and asks the coordinator 0d, and after that the plain sweeps begin again.
    const QStringList sweep = {"B1:04", "B2:04", "C:04"};
    QCOMPARE(f.tick(12), sweep + sweep + sweep + sweep);
    QCOMPARE(f.tick(4), QStringList({"B1:01", "B2:01", "B3:04", "C:0d"}));
    QCOMPARE(f.tick(3), sweep);
}

// With no active block, each plain sweep is a single coordinator question. The fifth sweep takes
// in both inactive blocks and then C:0d, so one cycle is 7 ticks and two cycles leave the counter
// at 10.
void TstSerialPolling::withoutBlocksTheCoordinatorAlternatesWithInactiveBlocks()
{
    SerialFixture f(0);
    f.serial->appendInactiveStartBlock(f.addBlock(1));
    f.serial->appendInactiveStartBlock(f.addBlock(2));
    f.open();
    const QStringList cycle = {"C:04", "C:04", "C:04", "C:04", "B1:04", "B2:04", "C:0d"};
    QCOMPARE(f.tick(14), cycle + cycle);
    QCOMPARE(f.serial->cycleCounter(), 10u);
}

// Six ticks are two sweeps, so the counter stands at 2. Writing 4 makes the very next sweep the
// fifth, the info sweep. After it the counter reads 5, and the tick that follows opens a plain
// sweep again.
void TstSerialPolling::roundCounterOfFourAsksEveryDeviceForInfoNext()
{
    SerialFixture f(2);
    f.serial->appendInactiveStartBlock(f.addBlock(3));
    f.serial->setUserSelectedOperationMode(OperationModeWireless);
    f.open();
    f.tick(6);
    // as the main window does after applying the settings, here from another thread
    std::unique_ptr<QThread> caller(QThread::create([&f] { f.serial->setCycleCounter(4); }));
    caller->start();
    // The write happens on a separate thread, and the wait bounds it to 5 seconds so that a hung
    // thread fails the test rather than blocking it.
    QVERIFY(caller->wait(5000));
    QCOMPARE(f.tick(5), QStringList({"B1:01", "B2:01", "B3:04", "C:0d", "B1:04"}));
    QCOMPARE(f.serial->cycleCounter(), 5u);
}

// Ready must throw away what the previous race left behind: its start flag and the reaction a
// block still reports. After Ready, each measurement sits in race phase 2, with no reaction
// accepted and no reaction value.
void TstSerialPolling::readySetsTheRaceUpAndArmsTheBlocks()
{
    SerialFixture f(2);
    f.open();
    f.replyCoordinator(0x0B, item8(1, 1)); // a previous race had started
    f.reply(f.blocks[0], 0x05, statusItems(kIdle, kReaction));
    f.serial->OnSetStatusRequest(1, kReady, f.serial->broadcastDevice());
    // Exactly one frame, broadcast with sequence number 0, so the tick loop adds nothing when
    // Ready is sent directly.
    QCOMPARE(f.port->writes, QList<QByteArray>({frame(broadcastMac(), 0, kSetStatus, item8(1, kReady))}));
    QCOMPARE(f.serial->forceMode(), int(kReady));
    QVERIFY(!f.runStarted());
    for (CStartBlock *block : f.blocks) {
        QCOMPARE(block->measurement()->racePhase(), 2);
        QVERIFY(!block->measurement()->isReactionAccepted());
        QVERIFY(block->measurement()->reactionIsNoValue());
    }
    // a READY block arms every block's measurement on the next tick
    f.reply(f.blocks[0], 0x05, statusItems(kReady));
    f.tick();
    for (CStartBlock *block : f.blocks)
        QVERIFY(block->measurement()->isReactionAccepted());
}

// "Everybody ready" needs the coordinator as well. Once it replies Ready, the next tick sends the
// whole announcement before its own question. That is nine set-status frames, three each of two
// coordinator frames and a broadcast, and then B2:04.
void TstSerialPolling::everybodyReadyIsAnnouncedOncePerRace()
{
    SerialFixture f(2);
    f.serial->setUserSelectedOperationMode(OperationModeWireless);
    f.open();
    f.serial->OnSetStatusRequest(1, kReady, f.serial->broadcastDevice());
    f.reportStates(kReady, kIdle);
    QCOMPARE(f.tick(), QStringList({"B1:04"})); // the coordinator isn't ready yet
    QVERIFY(!f.serial->allReady);

    f.replyCoordinator(0x05, item8(1, kReady));
    const QStringList announce = {"C:06=1c0101",   "C:06=1c0101", "C:06=1c0101",   "C:06=090101",
                                  "C:06=090101",   "C:06=090101", "all:06=1c0101", "all:06=1c0101",
                                  "all:06=1c0101", "B2:04"};
    QCOMPARE(f.tick(), announce);
    QVERIFY(f.serial->allReady);
    // Thirty more ticks carry no set-status at all, so the announcement goes out once per race,
    // not on every tick while all stay ready.
    QCOMPARE(f.tick(30).filter(QStringLiteral(":06")), QStringList());

    // the next race announces again
    f.serial->allReady = false;
    f.serial->OnSetStatusRequest(1, kReady, f.serial->broadcastDevice());
    f.reportStates(kReady, kReady);
    QCOMPARE(f.tick().filter(QStringLiteral(":06")).size(), 9);
}

// A second Ready while all are ready writes two frames: a coordinator frame first and then a
// broadcast Idle. forceMode becomes Idle and the race phase drops to 1.
void TstSerialPolling::readyWhileEverybodyIsReadySendsIdle()
{
    SerialFixture f(2);
    f.open();
    bringToEverybodyReady(f);
    f.port->writes.clear();
    f.serial->OnSetStatusRequest(1, kReady, f.serial->broadcastDevice());
    QCOMPARE(f.port->writes.size(), 2);
    // Every frame takes the next sequence number, so after two writes the first of them carries
    // the counter minus 2.
    QCOMPARE(f.port->writes[0],
             frame(f.coordinator->macBytes(), f.serial->sequenceCounter() - 2, kSetStatus, item8(9, 0)));
    QCOMPARE(decode(f.port->writes[1]).items, item8(1, kIdle));
    QCOMPARE(decode(f.port->writes[1]).mac, broadcastMac());
    QCOMPARE(f.serial->forceMode(), int(kIdle));
    QCOMPARE(f.blocks[0]->measurement()->racePhase(), 1);
}

// After the gun, blocks still Started keep normal polling. Once all of them are Idle with a
// reaction, polling stops and graph polling starts at 750 ms in wireless mode.
void TstSerialPolling::wirelessRaceRunsFromReadyToSavedGraphs()
{
    SerialFixture f(2);
    f.serial->setUserSelectedOperationMode(OperationModeWireless);
    f.open();
    QSignalSpy saved(f.serial.get(), &CSerialComThread::save_results_file);
    bringToEverybodyReady(f);
    f.shootGun(item8(1, 1));
    QVERIFY(f.runStarted());
    f.reportStates(kStarted, kStarted);
    f.tick();
    QVERIFY(!f.serial->isGraphPolling());

    f.reportStates(kIdle, kIdle, kReaction);
    QCOMPARE(f.blocks[0]->measurement()->reactionTimeMs(), qint16(150));
    f.tick();
    QVERIFY(f.serial->isGraphPolling());
    QVERIFY(!f.serial->isPolling());
    QCOMPARE(f.serial->graphInterval(), 750);

    // Reaction graphs (07) are asked for lane by lane, then sound graphs (09); each reply uses the
    // request's command plus one. The reaction file is saved on the tick that asks for the first
    // sound graph, and the sound file on the tick after the last reply.
    const QList<QPair<QStringList, CStartBlock *>> steps = {{{"B1:07"}, f.blocks[0]},
                                                            {{"B2:07"}, f.blocks[1]},
                                                            {{"B1:09"}, f.blocks[0]},
                                                            {{"B2:09"}, f.blocks[1]}};
    for (int i = 0; i < steps.size(); ++i) {
        f.port->writes.clear();
        f.serial->OnGraphTimerTimeout();
        QCOMPARE(f.described(), steps[i].first);
        QCOMPARE(saved.count(), i < 2 ? 0 : 1);
        f.reply(steps[i].second, i < 2 ? 0x08 : 0x0A, graphItems());
    }
    f.serial->OnGraphTimerTimeout();
    QCOMPARE(saved.count(), 2);
    QCOMPARE(saved[0][0].value<ResultsDataType>(), ResultsReactionGraphs);
    QCOMPARE(saved[0][1].toBool(), true);
    QCOMPARE(saved[1][0].value<ResultsDataType>(), ResultsSoundGraphs);
    QCOMPARE(saved[1][1].toBool(), false);
    QVERIFY(!f.serial->isGraphPolling());
    QVERIFY(f.serial->isPolling());
    // Back to normal polling with the counter at 0, so a fresh rotation begins.
    QCOMPARE(f.serial->cycleCounter(), 0u);
}

void TstSerialPolling::readyIsRepeatedAfterTenSecondsWhileTheWindowIsOpen_data()
{
    QTest::addColumn<bool>("windowOpen");
    QTest::newRow("window open") << true;
    QTest::newRow("window closed") << false;
}

// Block 1 stays Idle, so not everybody is ready and the repeat stays due. The repeat needs
// strictly more than 10000 ms: at 10000 nothing goes out and at 10001 it does.
void TstSerialPolling::readyIsRepeatedAfterTenSecondsWhileTheWindowIsOpen()
{
    QFETCH(bool, windowOpen);
    SerialFixture f(2);
    f.serial->setUserSelectedOperationMode(OperationModeWireless);
    f.open();
    f.setReadyWindow(windowOpen);
    f.serial->OnSetStatusRequest(1, kReady, f.serial->broadcastDevice());
    f.reply(f.blocks[0], 0x05, statusItems(kReady));
    f.reply(f.blocks[1], 0x05, statusItems(kIdle)); // ignores Ready
    f.replyCoordinator(0x05, item8(1, kReady));
    const QString readyAgain = QStringLiteral("all:06=010102");
    f.manualClock->advance(10000);
    QVERIFY(!f.tick().contains(readyAgain));
    f.manualClock->advance(1);
    QCOMPARE(f.tick().contains(readyAgain), windowOpen);
    f.manualClock->advance(5000);
    QVERIFY(!f.tick().contains(readyAgain)); // the repeat restarted the clock
    f.setReadyWindow(true);
    f.manualClock->advance(5001);
    QCOMPARE(f.tick().contains(readyAgain), windowOpen); // a closed window ended the repeats for good
}

// Idle is repeated by broadcast after more than 10 s while blocks still report Ready. No
// coordinator-addressed frame for state item 1 goes out, even though the coordinator reports Ready
// too.
void TstSerialPolling::idleIsRepeatedToBlocksButNeverSentToTheCoordinator()
{
    SerialFixture f(2);
    f.serial->setUserSelectedOperationMode(OperationModeWireless);
    f.open();
    f.serial->OnSetStatusRequest(1, kIdle, f.serial->broadcastDevice());
    f.reportStates(kReady, kReady);
    f.manualClock->advance(10001);
    const QStringList frames = f.tick();
    QVERIFY(frames.contains(QStringLiteral("all:06=010101")));
    QCOMPARE(frames.filter(QRegularExpression(QStringLiteral("^C:06=01"))), QStringList());

    // With every block Idle and only the coordinator still Ready, nothing is repeated: the repeat
    // looks at the blocks alone.
    f.reportStates(kIdle, kReady);
    f.manualClock->advance(10001);
    QCOMPARE(f.tick().filter(QStringLiteral(":06")), QStringList());
}

// All idle needs the coordinator as well as the blocks. Once it is reached, a block falling back
// to Ready does not bring the Idle repeat back, even after 20 s.
void TstSerialPolling::allIdleNeedsEveryBlockAndTheCoordinator()
{
    SerialFixture f(2);
    f.open();
    f.serial->OnSetStatusRequest(1, kIdle, f.serial->broadcastDevice());
    f.reportStates(kIdle, kReady);
    f.tick();
    QVERIFY(!f.serial->isAllIdle());
    f.replyCoordinator(0x05, item8(1, kIdle));
    f.tick();
    QVERIFY(f.serial->isAllIdle());
    // Idle isn't repeated once all are idle
    f.reply(f.blocks[1], 0x05, statusItems(kReady));
    f.manualClock->advance(20000);
    QCOMPARE(f.tick().filter(QStringLiteral(":06")), QStringList());
}

// Lane 1 has reacted while lane 2 is still Started. The silent block is handled on the tick that
// begins with the counter at 9 × 2 = 18, so 18 ticks pass without a frame to B2. On the 19th it is
// sent Idle and skipped, and graph polling starts.
void TstSerialPolling::silentBlockIsSetIdleAndSkippedAfterNineTicksPerBlock()
{
    SerialFixture f(2);
    f.serial->setUserSelectedOperationMode(OperationModeWireless);
    f.open();
    QSignalSpy saved(f.serial.get(), &CSerialComThread::save_results_file);
    bringToEverybodyReady(f);
    f.shootGun(item8(1, 1));
    f.reply(f.blocks[0], 0x05, statusItems(kIdle, kReaction));
    f.reply(f.blocks[1], 0x05, statusItems(kStarted));
    for (int i = 0; i < 18; ++i)
        QCOMPARE(f.tick().filter(QStringLiteral("B2:06")), QStringList());
    QVERIFY(!f.serial->isGraphPolling());
    const QStringList frames = f.tick(); // the counter was 18 = 9n before this tick
    QVERIFY(frames.contains(QStringLiteral("B2:06=010101")));
    QCOMPARE(f.serial->skippedBlocks(), QList<CStartBlock *>({f.blocks[1]}));
    QVERIFY(f.serial->isGraphPolling());

    // The skipped lane is never asked for a graph: each timeout sends one frame, always to lane 1,
    // and the two files are still saved.
    for (const int command : {0x08, 0x0A}) {
        f.port->writes.clear();
        f.serial->OnGraphTimerTimeout();
        QCOMPARE(f.sent().size(), 1);
        QCOMPARE(f.sent().first().mac, f.blocks[0]->macBytes());
        f.reply(f.blocks[0], quint8(command), graphItems());
    }
    f.serial->OnGraphTimerTimeout();
    QCOMPARE(saved.count(), 2);
    QVERIFY(f.serial->isPolling());
}

// In wired mode, "everybody ready" also puts the link into quiet and starts a 300000 ms
// resynchronisation timer. Polling is stopped only on the next tick, and that tick still asks its
// question. The first reaction stops the timer.
void TstSerialPolling::wiredReadyGoesQuietAndStartsTheResyncTimer()
{
    SerialFixture f(2);
    f.serial->setUserSelectedOperationMode(OperationModeWired);
    f.open(CSerialComThread::kBaudWired);
    f.serial->SetOperationMode(OperationModeWired);
    f.serial->OnSetStatusRequest(1, kReady, f.serial->broadcastDevice());
    f.reportStates(kReady, kReady);
    f.serial->startQuestionsTimerTimeout();
    const QStringList announce = {"C:06=1c0101",   "C:06=1c0101",  "C:06=1c0101", "C:06=090101",
                                  "C:06=090101",   "C:06=090101",  "C:04",        "all:06=1c0101",
                                  "all:06=1c0101", "all:06=1c0101"};
    QCOMPARE(f.tick(), announce); // no question on this tick
    QVERIFY(f.serial->isQuiet());
    QVERIFY(f.serial->isResyncTimerRunning());
    QCOMPARE(f.serial->resyncInterval(), 300000);
    QVERIFY(f.serial->isPolling());
    QCOMPARE(f.tick(), QStringList({"B1:04"})); // stops the timer, still asks its question
    QVERIFY(!f.serial->isPolling());

    // the first reaction stops the resynchronisation timer
    f.shootGun(item8(1, 1));
    f.reply(f.blocks[0], 0x05, statusItems(kIdle, kReaction));
    f.tick();
    QVERIFY(!f.serial->isResyncTimerRunning());
}

// The graph start delay counts up to 2900 ms after the header bytes are read, never below zero.
// 1000 ms after gives 1900, 2899 gives 1, and 3000 gives 0.
void TstSerialPolling::wiredGraphPollingWaitsForTheBlocks_data()
{
    QTest::addColumn<int>("sinceHeader");
    QTest::addColumn<int>("delay");
    QTest::newRow("1000 ms after the header") << 1000 << 1900;
    QTest::newRow("2899 ms after") << 2899 << 1;
    QTest::newRow("3000 ms after") << 3000 << 0;
}

void TstSerialPolling::wiredGraphPollingWaitsForTheBlocks()
{
    QFETCH(int, sinceHeader);
    QFETCH(int, delay);
    SerialFixture f(2);
    f.serial->setUserSelectedOperationMode(OperationModeWired);
    f.open(CSerialComThread::kBaudWired);
    f.serial->SetOperationMode(OperationModeWired);
    bringToEverybodyReady(f);
    f.shootGun();
    // These four bytes are what the row names call the header, and the test relies on that.
    f.port->feed(QByteArray(4, char(0x8B)));
    QVERIFY(f.serial->isPolling());
    f.manualClock->advance(sinceHeader);
    f.reportStates(kIdle, kIdle, kReaction);
    f.tick();
    QVERIFY(!f.serial->isPolling());
    QVERIFY(f.serial->isGraphStartPending());
    QCOMPARE(f.serial->graphStartDelay(), delay);
    // The delay runs as a real timer and not on the manual clock, so this waits for it in real
    // time, for up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(f.serial->isGraphPolling(), 10000);
    QCOMPARE(f.serial->graphInterval(), 1100);
}

// With one block, each of the ten ticks writes exactly one frame. The sync frame all:f3 takes the
// place of the question on the 4th and 9th ticks, once every five ticks, and only while Idle is in
// force.
void TstSerialPolling::wiredIdleSendsASyncFrameEveryFifthTick()
{
    SerialFixture f(1);
    f.serial->setUserSelectedOperationMode(OperationModeWired);
    f.open(CSerialComThread::kBaudWired);
    f.serial->SetOperationMode(OperationModeWired);
    f.serial->OnSetStatusRequest(1, kIdle, f.serial->broadcastDevice());
    QStringList frames = f.tick(10);
    QCOMPARE(frames.size(), 10);
    QCOMPARE(frames[3], QStringLiteral("all:f3"));
    QCOMPARE(frames[8], QStringLiteral("all:f3"));
    QCOMPARE(frames.count(QStringLiteral("all:f3")), 2);

    // an armed race is left alone
    f.serial->OnSetStatusRequest(1, kReady, f.serial->broadcastDevice());
    QCOMPARE(f.tick(10).count(QStringLiteral("all:f3")), 0);
}

// A block that leaves the race is sent one set-status frame with the latest sequence number and is
// marked Idle locally. It moves to the front of the inactive list, and the rotation restarts with
// the polled index and the counter both at 0.
void TstSerialPolling::leavingTheRaceMovesABlockToTheInactiveList()
{
    SerialFixture f(3);
    f.open();
    f.serial->startQuestionsTimerTimeout();
    f.tick(7);
    QVERIFY(f.serial->polledIndex() != 0);
    CStartBlock *block = f.blocks[1];
    f.reply(block, 0x05, statusItems(kReady));
    f.port->writes.clear();
    block->setParticipationStatus(ParticipationDns);
    f.serial->OnParticipationStatusChanged(block);
    QCOMPARE(f.port->writes,
             QList<QByteArray>({frame(block->macBytes(), quint16(f.serial->sequenceCounter() - 1), kSetStatus,
                                      item8(11, 0))}));
    QCOMPARE(block->measurement()->state(), quint8(kIdle));
    QCOMPARE(f.serial->startBlockCount(), 2);
    QCOMPARE(f.serial->inactiveStartBlockAt(0), block);
    QCOMPARE(f.serial->polledIndex(), 0u);
    QCOMPARE(f.serial->cycleCounter(), 0u);

    // A second leaving status for a block already inactive does not add it twice.
    block->setParticipationStatus(ParticipationDq);
    f.serial->OnParticipationStatusChanged(block);
    QCOMPARE(f.serial->inactiveStartBlockCount(), 1);
}

// A block that rejoins while all are ready gets three frames: one to the block, one to the
// coordinator and then one more to the block. It clears allReady, keeps polling on, and is
// appended as the third active block with the inactive list left empty.
void TstSerialPolling::rejoiningWhileEverybodyIsReadyArmsTheBlock()
{
    SerialFixture f(2);
    CStartBlock *block = f.addBlock(3);
    block->setParticipationStatus(ParticipationInactive);
    f.serial->appendInactiveStartBlock(block);
    f.open();
    bringToEverybodyReady(f);
    f.port->writes.clear();
    block->setParticipationStatus(ParticipationRup);
    f.serial->OnParticipationStatusChanged(block);
    QCOMPARE(f.described(), QStringList({"B3:06=0b0101", "C:06=090100", "B3:06=010102"}));
    QVERIFY(!f.serial->allReady);
    QVERIFY(f.serial->isPolling());
    QCOMPARE(f.serial->startBlockAt(2), block);
    QCOMPARE(f.serial->inactiveStartBlockCount(), 0);
}

QTEST_MAIN(TstSerialPolling)
#include "tst_serialpolling.moc"
