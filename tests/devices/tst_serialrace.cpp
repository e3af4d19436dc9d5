// Whole races against the simulator on a pseudo-terminal with the real timers: wireless and wired, a block
// that ignores Ready, one that never reacts, the wired alarm, and a sample upload.
#include <QElapsedTimer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "simlink.h"

using namespace SerialTest;

namespace
{
// Drives whole races between CSerialComThread and the device simulator over a pseudo-terminal,
// with real timers and wall-clock waits rather than a manual clock. Each test builds a
// SimScenario, starts a fresh SimLink with startLink, broadcasts Ready with ready(), and then
// watches the save_results_file signal, the simulator's recorded requests and the thread's timer
// state. The set-status requests are recorded as strings such as all:1=2, which is what ready()
// sends, so their order and counts can be compared. kRaceMs bounds a full race and kShortMs bounds
// single steps; cleanup drops the link before the next test builds one.
constexpr int kRaceMs = 40000;
constexpr int kShortMs = 15000;

// Starts from the standard scenario for the given block count and sets an auto-start delay of 300
// ms; tests that must not start a race on their own override the delay with -1.
SimScenario scenario(int blocks, bool wired)
{
    SimScenario s = SimScenario::standard(blocks);
    s.wired = wired;
    s.autoStartDelayMs = 300;
    return s;
}
} // namespace

// Each slot runs against its own link, so no simulator or thread state carries from one race to
// the next.
class TstSerialRace : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void wirelessRaceRunsFromReadyToSavedResults();
    void wiredRaceGoesQuietWaitsForTheHeaderAndResynchronises();
    void wiredFalseStartBroadcastsOneAlarm_data();
    void wiredFalseStartBroadcastsOneAlarm();
    void blockIgnoringReadyGetsItAgainAfterTenSeconds();
    void silentBlockIsSkippedAndTheOthersAreSaved();
    void sampleReachesAWiredBlockWhole();

private:
    bool startLink(const SimScenario &s, int mode);
    void ready();

    std::unique_ptr<SimLink> link;
};

// Destroys the link after every test, so the next test starts with a new simulator and serial
// thread.
void TstSerialRace::cleanup()
{
    link.reset();
}

// Returns false when the link cannot start, and every caller turns that into a skip. The
// user-selected mode is set before the operation mode itself.
bool TstSerialRace::startLink(const SimScenario &s, int mode)
{
    link = std::make_unique<SimLink>(s);
    if (!link->start())
        return false;
    link->serial.setUserSelectedOperationMode(mode);
    link->serial.SetOperationMode(mode);
    return true;
}

// Broadcasts status item 1 with value 2; the set-status log records it as all:1=2.
void TstSerialRace::ready()
{
    link->serial.OnSetStatusRequest(1, 2, link->serial.broadcastDevice());
}

void TstSerialRace::wirelessRaceRunsFromReadyToSavedResults()
{
    if (!startLink(scenario(3, false), OperationModeWireless))
        QSKIP("no pseudo-terminal");
    // Every race is expected to emit two saves: first the reaction graphs with true, then the
    // sound graphs with false.
    QSignalSpy saved(&link->serial, &CSerialComThread::save_results_file);
    QElapsedTimer clock;
    clock.start();
    QList<qint64> graphRequestTimes;
    // Stamps each graph request (command 0x07 or 0x09) with the wall-clock time at which the
    // simulator received it, for the rhythm checks below.
    connect(&link->sim, &DeviceSimulator::requestReceived, this, [&](const SimRequest &request) {
        if (request.frame.command == 0x07 || request.frame.command == 0x09)
            graphRequestTimes << clock.elapsed();
    });
    // Ready is sent only after the baud switch has finished.
    QTRY_VERIFY_WITH_TIMEOUT(link->serial.isBaudSwitchDone(), kShortMs);
    ready();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kRaceMs);
    QCOMPARE(saved[0][0].value<ResultsDataType>(), ResultsReactionGraphs);
    QCOMPARE(saved[0][1].toBool(), true);
    QCOMPARE(saved[1][0].value<ResultsDataType>(), ResultsSoundGraphs);
    QCOMPARE(saved[1][1].toBool(), false);

    // The nine announcement requests that must appear in exactly this order, starting from the
    // first C:28=1.
    const QStringList announce = {"C:28=1", "C:28=1",   "C:28=1",   "C:9=1",   "C:9=1",
                                  "C:9=1",  "all:28=1", "all:28=1", "all:28=1"};
    const QStringList setStatus = link->setStatusRequests();
    QCOMPARE(setStatus.first(), QStringLiteral("all:1=2"));
    // Slices the log from the first C:28=1, so requests before it are not compared.
    QCOMPARE(setStatus.mid(setStatus.indexOf(QStringLiteral("C:28=1")), announce.size()), announce);
    QCOMPARE(setStatus.count(QStringLiteral("C:9=1")), 3);
    // every block asked for both graphs, one request per 750 ms graph tick
    QSet<QByteArray> asked;
    // Keys each request by MAC plus command byte, so three blocks times two graph commands gives
    // six distinct keys.
    for (const SimRequest &request : link->requests(0x07) + link->requests(0x09))
        asked << request.frame.mac + QByteArray(1, char(request.frame.command));
    QCOMPARE(asked.size(), 6);
    // one request per tick: never two in one tick, and over all ticks the timer's rhythm (a single gap may
    // come short by the timer's jitter)
    QCOMPARE(link->serial.graphInterval(), 750);
    QVERIFY(graphRequestTimes.size() >= 6);
    // Each gap must exceed half the 750 ms interval, that is 375 ms; two requests in one tick
    // would fail here.
    for (qsizetype i = 1; i < graphRequestTimes.size(); ++i)
        QVERIFY2(graphRequestTimes[i] - graphRequestTimes[i - 1] > 750 / 2,
                 qPrintable(QString::number(graphRequestTimes[i] - graphRequestTimes[i - 1])));
    const qint64 span = graphRequestTimes.last() - graphRequestTimes.first();
    // An average of 700 ms per gap leaves 50 ms of slack per tick. For example, ten requests must
    // span at least 6300 ms.
    QVERIFY2(span >= (graphRequestTimes.size() - 1) * 700, qPrintable(QString::number(span)));
    for (int i = 0; i < 3; ++i) {
        const CStartBlockMeasurement *measurement = link->blocks[i]->measurement();
        // Each block's measured reaction time must equal the reaction time its lane was given in
        // the scenario.
        QCOMPARE(int(measurement->reactionTimeMs()), *link->sim.scenario().lanes[i].reactionMs);
        QVERIFY(measurement->hasGraph());
        QVERIFY(measurement->hasSoundGraph());
    }
    QVERIFY(link->serial.isPolling());
    QVERIFY(!link->serial.isGraphPolling());
    // Waits two seconds after the race, then checks that the C:9=1 announcement was not repeated
    // and that nothing more was saved.
    QTest::qWait(2000);
    QCOMPARE(link->setStatusRequests().count(QStringLiteral("C:9=1")), 3); // once per race
    QCOMPARE(saved.count(), 2);
}

void TstSerialRace::wiredRaceGoesQuietWaitsForTheHeaderAndResynchronises()
{
    // Two wired blocks with an auto-start delay of 1500 ms, which leaves time to see the quiet
    // phase before the start.
    SimScenario s = scenario(2, true);
    s.autoStartDelayMs = 1500;
    if (!startLink(s, OperationModeWired))
        QSKIP("no pseudo-terminal");
    QSignalSpy saved(&link->serial, &CSerialComThread::save_results_file);
    QSignalSpy forwarded(&link->sim, &DeviceSimulator::forwardedFrameReceived);
    ready();
    // After Ready, a resync timer of 300000 ms runs and polling stops until the start header
    // arrives.
    QTRY_VERIFY_WITH_TIMEOUT(link->serial.isResyncTimerRunning(), kShortMs);
    QCOMPARE(link->serial.resyncInterval(), 300000);
    QTRY_VERIFY_WITH_TIMEOUT(!link->serial.isPolling(), kShortMs); // quiet until the start header

    // The start indication (0x0B) reaches the simulator exactly once, addressed to the broadcast
    // MAC.
    QTRY_COMPARE_WITH_TIMEOUT(forwarded.count(), 1, kShortMs);
    const SimFrame indication = forwarded.first().first().value<SimFrame>();
    QCOMPARE(indication.command, quint8(0x0B));
    QCOMPARE(indication.mac, simBroadcastMac());
    // the simulator's runs of four, one longer when the frame's CRC byte happens to be a start header byte
    const QList<SimFrame> sent = link->sim.sentFrames();
    // Searches backwards for the last 0x0B frame the simulator sent; that frame is where the
    // thread's start threshold comes from.
    const auto told = std::find_if(sent.crbegin(), sent.crend(),
                                   [](const SimFrame &frame) { return frame.command == 0x0B; });
    QVERIFY(told != sent.crend());
    int run = 0;
    int longest = 0;
    // Counts the longest run of 0x8B in the encoded frame. A run of four gives a threshold of
    // qBound(3, 4, 6) + 1 = 5, and a run of five gives 6.
    for (const char byte : encodeSimFrame(*told)) {
        run = quint8(byte) == 0x8B ? run + 1 : 0;
        longest = qMax(longest, run);
    }
    QCOMPARE(int(link->serial.startThreshold()), qBound(3, longest, 6) + 1);
    QVERIFY(longest >= 4);
    // When the start header arrives, the graph start becomes pending and the resync timer stops;
    // the start delay must lie in (0, 2900] ms.
    QTRY_VERIFY_WITH_TIMEOUT(link->serial.isGraphStartPending(), kShortMs);
    QVERIFY(!link->serial.isResyncTimerRunning());
    QVERIFY(link->serial.graphStartDelay() > 0);
    QVERIFY(link->serial.graphStartDelay() <= 2900);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kRaceMs);
    QVERIFY(link->serial.isPolling());
    // No lane false-started, so the simulator saw no broadcast alarm.
    QCOMPARE(link->sim.broadcastAlarmCount(), 0);
}

void TstSerialRace::wiredFalseStartBroadcastsOneAlarm_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("alarms");
    // The simulator is expected to see one alarm when the coordinator reports 302 and none when it
    // reports 150.
    QTest::newRow("3.02 qualifies") << 302 << 1;
    QTest::newRow("1.50 does not") << 150 << 0;
}

void TstSerialRace::wiredFalseStartBroadcastsOneAlarm()
{
    QFETCH(int, version);
    QFETCH(int, alarms);
    SimScenario s = scenario(2, true);
    // Lane 0 reacts after 60 ms, which counts as a false start.
    s.lanes[0].reactionMs = 60; // under the false-start limit
    s.autoStartDelayMs = 1000;
    if (!startLink(s, OperationModeWired))
        QSKIP("no pseudo-terminal");
    QSignalSpy saved(&link->serial, &CSerialComThread::save_results_file);
    // The two info requests around the spectrum change have to bring the coordinator to version
    // 302 before Ready is sent.
    link->serial.SendInfoRequestCoordinator(link->coordinator);
    link->serial.OnCoordinatorNewSpectrum();
    link->serial.SendInfoRequestCoordinator(link->coordinator);
    QTRY_COMPARE_WITH_TIMEOUT(int(link->coordinator->softwareVersion()), 302, kShortMs);
    ready();
    QTRY_VERIFY_WITH_TIMEOUT(link->serial.allReady, kShortMs);
    // Once every block is ready, injects a raw info reply whose item 5 carries the row's version,
    // replacing 302 before the race starts.
    link->sim.injectRaw(frame(link->coordinator->macBytes(), 0, 0x02, item16(5, quint16(version))));
    QTRY_COMPARE_WITH_TIMEOUT(int(link->coordinator->softwareVersion()), version, kShortMs);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kRaceMs);
    QCOMPARE(link->sim.broadcastAlarmCount(), alarms);
}

void TstSerialRace::blockIgnoringReadyGetsItAgainAfterTenSeconds()
{
    SimScenario s = scenario(2, false);
    // Lane 1 ignores the first Ready. With auto-start at -1 the test only observes how the thread
    // handles readiness.
    s.lanes[1].ignoreReady = 1;
    s.autoStartDelayMs = -1;
    if (!startLink(s, OperationModeWireless))
        QSKIP("no pseudo-terminal");
    ready();
    // Three seconds in, the thread has neither repeated the broadcast nor seen every block ready.
    QTest::qWait(3000);
    QVERIFY(!link->serial.allReady);
    QCOMPARE(link->setStatusRequests().count(QStringLiteral("all:1=2")), 1);
    // Within kShortMs a second all:1=2 broadcast is sent and all blocks become ready.
    QTRY_VERIFY_WITH_TIMEOUT(link->serial.allReady, kShortMs);
    QCOMPARE(link->setStatusRequests().count(QStringLiteral("all:1=2")), 2);
    QCOMPARE(link->setStatusRequests().count(QStringLiteral("C:9=1")), 3);
}

void TstSerialRace::silentBlockIsSkippedAndTheOthersAreSaved()
{
    SimScenario s = scenario(2, false);
    // Clearing reactionMs means lane 1 never produces a reaction.
    s.lanes[1].reactionMs.reset(); // never reacts
    if (!startLink(s, OperationModeWireless))
        QSKIP("no pseudo-terminal");
    QSignalSpy saved(&link->serial, &CSerialComThread::save_results_file);
    ready();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kRaceMs);
    // Only block 1 is listed as skipped. Block 0 still gets its sound graph, and block 1 gets no
    // graph.
    QCOMPARE(link->serial.skippedBlocks(), QList<CStartBlock *>({link->blocks[1]}));
    QVERIFY(link->blocks[0]->measurement()->hasSoundGraph());
    QVERIFY(!link->blocks[1]->measurement()->hasGraph());
    // Every graph request goes to block 0, so the silent block is never asked for a graph.
    for (const SimRequest &request : link->requests(0x07) + link->requests(0x09))
        QCOMPARE(request.frame.mac, link->blocks[0]->macBytes());
    bool idleToSilentBlock = false;
    // Looks for at least one 0x06 request to the silent block whose first item has id 1 and the
    // single byte value 1.
    for (const SimRequest &request : link->requests(0x06)) {
        idleToSilentBlock = idleToSilentBlock || (request.frame.mac == link->blocks[1]->macBytes() &&
                                                  request.items.value(0).id == 1 &&
                                                  request.items.value(0).value == QByteArray(1, '\1'));
    }
    QVERIFY(idleToSilentBlock);
}

void TstSerialRace::sampleReachesAWiredBlockWhole()
{
    SimScenario s = scenario(2, true);
    s.autoStartDelayMs = -1;
    if (!startLink(s, OperationModeWired))
        QSKIP("no pseudo-terminal");
    QSignalSpy completed(&link->sim, &DeviceSimulator::sampleCompleted);
    // The 2500 bytes follow the pattern i * 13, truncated to a char, so a shifted or dropped byte
    // changes the content.
    QByteArray sample(2500, Qt::Uninitialized);
    for (int i = 0; i < sample.size(); ++i)
        sample[i] = char(i * 13);
    // The count is checked right after this call returns, without QTRY, so the whole sample must
    // reach the simulator inside the call.
    link->serial.OnSetDemoSampleRequest(125, &sample, {link->blocks[1]->GetMacAddress()});
    QCOMPARE(completed.count(), 1);
    QCOMPARE(completed.first().at(0).toByteArray(), link->blocks[1]->macBytes());
    // The simulator must report the target block's MAC and a payload equal to the sample byte for
    // byte. Polling must be running again afterwards.
    QCOMPARE(completed.first().at(1).toByteArray(), sample);
    QVERIFY(link->serial.isPolling());
}

QTEST_MAIN(TstSerialRace)
#include "tst_serialrace.moc"
