#include <memory>

#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "sim/devicesimulator.h"
#include "tests/sim/simtestport.h"

namespace
{

constexpr int kWaitMs = 10000;
// Items of a start indication as the program reads it: 4 carries a run of 0x68, 5 one of 0x8B.
const QByteArray kIndicationRuns = QByteArray::fromHex("04046868686805048b8b8b8b");

// Long enough for a gun still to come in a test to have come.
constexpr int kQuietMs = 1200;
// A start recorded this long before a test began is no start of the test.
constexpr qint64 kLongAgoMs = 3600000;

// What the coordinator is doing when it restarts.
enum Before { IdleWithStarts, EverybodyReady, ReadyWithGunAfter, RaceStarted };

// A lower bound for a time the simulator waits: its longer timers may end a little early.
qint64 atLeast(int ms)
{
    return ms * 9 / 10;
}

// Length of the longest run of one byte value.
int longestRun(const QByteArray &data, char value)
{
    int longest = 0;
    int run = 0;
    for (const char byte : data) {
        run = byte == value ? run + 1 : 0;
        longest = qMax(longest, run);
    }
    return longest;
}

QByteArray graphSamples(const TestFrame &reply)
{
    QByteArray samples;
    qsizetype pos = 0;
    const QByteArray &items = reply.items;
    while (pos + 2 <= items.size()) {
        const int id = quint8(items.at(pos));
        const int length = quint8(items.at(pos + 1));
        if (id >= 16 && id <= 24)
            samples.append(items.mid(pos + 2, length));
        pos += 2 + length;
    }
    return samples;
}

int sampleAt(const QByteArray &samples, int index)
{
    return int(testValue(samples.mid(index * 2, 2)));
}

} // namespace

class TstSimRace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void broadcastReadyMovesEveryDeviceToReady();
    void broadcastIdleMovesEveryDeviceToIdle();
    void blockIgnoringReadyFollowsLaterReady();
    void everybodyReadyStartsRaceAfterDelay();
    void blocksReportStartedThenReactionAndIdle();
    void graphHoldsReactionCurve();
    void soundGraphHoldsTimesAndSamples();
    void nextReadyDropsGraphs();
    void startTimesAreCountedAndReturned();
    void broadcastStartCommandFiresRace();
    void wirelessFalseStartSendsAlarmFrame();
    void wiredRaceSendsRawHeadersAfterIndication();
    void programsBroadcastAlarmIsRecognised();
    void blockThatNeverReactsStaysStartedUntilIdle();
    void coordinatorSendsItsOwnRequests_data();
    void coordinatorSendsItsOwnRequests();
    void forwardedFramesAreRecognised();
    void resyncBringsBackSynchronisation_data();
    void resyncBringsBackSynchronisation();
    void aStallAnswersNothingAndDropsWhatCame();
    void aRaceStartedBeforeAStallIsReportedAfterIt();
    void theStartIndicationIsRepeated_data();
    void theStartIndicationIsRepeated();
    void theIndicationCarriesItsRunsAndTheRecordOnlyAsAnOption_data();
    void theIndicationCarriesItsRunsAndTheRecordOnlyAsAnOption();
    void statusCountsTheStartsHeld_data();
    void statusCountsTheStartsHeld();
    void noiseNeverFormsAFrameAndGoesOnInAStall_data();
    void noiseNeverFormsAFrameAndGoesOnInAStall();
    void slowAnswersComeLaterInOrder_data();
    void slowAnswersComeLaterInOrder();
    void aLateIndicationComesAfterTheStall_data();
    void aLateIndicationComesAfterTheStall();
    void theCoordinatorRestartsAsAfterAPowerLoss_data();
    void theCoordinatorRestartsAsAfterAPowerLoss();
    void theGunComesAfterTheReady_data();
    void theGunComesAfterTheReady();
    void theAutomaticStartTakesADelayChangedAfterTheAnnouncement_data();
    void theAutomaticStartTakesADelayChangedAfterTheAnnouncement();

private:
    void startWith(const SimScenario &scenario);
    SimScenario twoLanes(bool wired = false) const;
    std::optional<TestFrame> exchange(const QByteArray &request, quint8 replyCommand);
    QMap<int, QByteArray> statusOf(const QByteArray &mac);
    void broadcastState(quint8 state);
    void runRace();
    // Where the frames with this command stand among all frames read off the line.
    QList<int> framesOnTheLine(quint8 command) const;
    // The start record the coordinator gives for this start number, as the start-time reply's items.
    QByteArray startRecord(quint8 number);

    std::unique_ptr<DeviceSimulator> m_sim;
    std::unique_ptr<TestPort> m_port;
    quint16 m_sequence = 0;
};

void TstSimRace::init()
{
    startWith(twoLanes());
}

void TstSimRace::cleanup()
{
    m_port.reset();
    m_sim.reset();
}

SimScenario TstSimRace::twoLanes(bool wired) const
{
    SimScenario scenario = SimScenario::standard(2);
    scenario.lanes[0].reactionMs = 140;
    scenario.lanes[1].reactionMs = 165;
    scenario.wired = wired;
    scenario.autoStartDelayMs = 50;
    scenario.replyDelayMs = 0;
    return scenario;
}

void TstSimRace::startWith(const SimScenario &scenario)
{
    m_port.reset();
    m_sim = std::make_unique<DeviceSimulator>(scenario);
    if (!m_sim->start())
        QSKIP("no pseudo-terminal on this machine");
    m_port = std::make_unique<TestPort>();
    QVERIFY(m_port->open(m_sim->devicePath()));
}

std::optional<TestFrame> TstSimRace::exchange(const QByteArray &request, quint8 replyCommand)
{
    const quint16 sequence = quint16(quint8(request.at(7)) | quint8(request.at(8)) << 8);
    m_port->write(request);
    if (!QTest::qWaitFor([&] { return m_port->replyTo(replyCommand, sequence).has_value(); }, kWaitMs))
        return std::nullopt;
    return m_port->replyTo(replyCommand, sequence);
}

QMap<int, QByteArray> TstSimRace::statusOf(const QByteArray &mac)
{
    const std::optional<TestFrame> reply = exchange(testRequest(mac, ++m_sequence, 0x04), 0x05);
    return reply ? reply->itemMap() : QMap<int, QByteArray>();
}

void TstSimRace::broadcastState(quint8 state)
{
    m_port->write(testRequest(kBroadcast, ++m_sequence, 0x06, testItem(1, QByteArray(1, char(state)))));
}

// Ready, everybody ready announced, and both reactions in.
void TstSimRace::runRace()
{
    QSignalSpy finished(m_sim.get(), &DeviceSimulator::measurementFinished);
    broadcastState(2);
    m_port->write(testRequest(kCoordinator, ++m_sequence, 0x06, bytes("1c0101")));
    m_port->write(testRequest(kCoordinator, ++m_sequence, 0x06, bytes("090101")));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), m_sim->blockCount(), kWaitMs);
}

void TstSimRace::broadcastReadyMovesEveryDeviceToReady()
{
    broadcastState(2);
    QCOMPARE(statusOf(kCoordinator).value(1), bytes("02"));
    QCOMPARE(statusOf(kLane1).value(1), bytes("02"));
    QCOMPARE(statusOf(kLane2).value(1), bytes("02"));
    QCOMPARE(statusOf(kLane2).value(4), bytes("6fff")); // no reaction yet
}

void TstSimRace::broadcastIdleMovesEveryDeviceToIdle()
{
    broadcastState(2);
    QCOMPARE(statusOf(kLane1).value(1), bytes("02"));
    broadcastState(1);
    QCOMPARE(statusOf(kCoordinator).value(1), bytes("01"));
    QCOMPARE(statusOf(kLane1).value(1), bytes("01"));
    QCOMPARE(statusOf(kLane2).value(1), bytes("01"));
}

void TstSimRace::blockIgnoringReadyFollowsLaterReady()
{
    SimScenario scenario = twoLanes();
    scenario.lanes[1].ignoreReady = 1;
    startWith(scenario);
    broadcastState(2);
    QCOMPARE(statusOf(kLane1).value(1), bytes("02"));
    QCOMPARE(statusOf(kLane2).value(1), bytes("01"));
    broadcastState(2);
    QCOMPARE(statusOf(kLane2).value(1), bytes("02"));
}

void TstSimRace::everybodyReadyStartsRaceAfterDelay()
{
    QSignalSpy started(m_sim.get(), &DeviceSimulator::raceStarted);
    broadcastState(2);
    QCOMPARE(statusOf(kCoordinator).value(1), bytes("02"));
    m_port->write(testRequest(kCoordinator, ++m_sequence, 0x06, bytes("090101")));
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kWaitMs);

    QTRY_VERIFY_WITH_TIMEOUT(!m_port->frames().isEmpty() && m_port->frames().constLast().command == 0x0B,
                             kWaitMs);
    const TestFrame indication = m_port->frames().constLast();
    QCOMPARE(indication.mac, kCoordinator);
    QVERIFY(indication.crcOk);
    // runs from which the program takes its wired header thresholds
    QVERIFY(longestRun(indication.items, char(0x68)) >= 3);
    QVERIFY(longestRun(indication.items, char(0x8B)) >= 3);
}

void TstSimRace::blocksReportStartedThenReactionAndIdle()
{
    QSignalSpy started(m_sim.get(), &DeviceSimulator::raceStarted);
    QSignalSpy finished(m_sim.get(), &DeviceSimulator::measurementFinished);
    broadcastState(2);
    m_port->write(testRequest(kCoordinator, ++m_sequence, 0x06, bytes("090101")));
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kWaitMs);
    QCOMPARE(statusOf(kLane1).value(1), bytes("03"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kWaitMs);
    const QMap<int, QByteArray> lane1 = statusOf(kLane1);
    QCOMPARE(lane1.value(1), bytes("01"));
    QCOMPARE(lane1.value(4), bytes("008c")); // 140 ms
    QCOMPARE(statusOf(kLane2).value(4), bytes("00a5"));
}

void TstSimRace::graphHoldsReactionCurve()
{
    runRace();
    const std::optional<TestFrame> reply = exchange(testRequest(kLane1, ++m_sequence, 0x07), 0x08);
    QVERIFY(reply);
    QVERIFY(reply->crcOk);
    QVERIFY(reply->items.size() <= 1749);
    const QMap<int, QByteArray> items = reply->itemMap();
    const int width = int(testValue(items.value(1)));
    const int startIndex = int(testValue(items.value(2)));
    const int count = int(testValue(items.value(3)));
    const int offset = int(testValue(items.value(4)));
    const int trigger = int(testValue(items.value(5)));
    QCOMPARE(width, 2);
    QCOMPARE(items.value(6), bytes("008c"));
    QCOMPARE(items.value(8), bytes("008c"));
    for (const int id : reply->itemIds()) {
        if (id >= 16)
            QVERIFY(items.value(id).size() <= 255);
    }
    const QByteArray samples = graphSamples(*reply);
    QCOMPARE(samples.size(), count * width);
    // at rest before the reaction, above the trigger level from the reaction on
    const int reactionIndex = startIndex + 140;
    QVERIFY(qAbs(sampleAt(samples, startIndex) - offset) < trigger / 4);
    QVERIFY(sampleAt(samples, reactionIndex - 15) < offset + trigger);
    QVERIFY(sampleAt(samples, reactionIndex + 2) >= offset + trigger);
}

void TstSimRace::soundGraphHoldsTimesAndSamples()
{
    runRace();
    const std::optional<TestFrame> reply = exchange(testRequest(kLane2, ++m_sequence, 0x09), 0x0A);
    QVERIFY(reply);
    const QMap<int, QByteArray> items = reply->itemMap();
    for (const int id : {1, 2, 3, 5})
        QVERIFY(items.contains(id));
    for (const int id : {7, 8, 9, 10})
        QCOMPARE(items.value(id).size(), 4);
    QCOMPARE(graphSamples(*reply).size(), int(testValue(items.value(1)) * testValue(items.value(3))));
    // the sound reaches the block a few ms after the gun
    const qint64 difference = qint64(testValue(items.value(8))) - qint64(testValue(items.value(7)));
    QVERIFY(difference >= -5 && difference <= 10);
}

void TstSimRace::nextReadyDropsGraphs()
{
    runRace();
    QVERIFY(!exchange(testRequest(kLane1, ++m_sequence, 0x07), 0x08)->items.isEmpty());
    broadcastState(2);
    QVERIFY(exchange(testRequest(kLane1, ++m_sequence, 0x07), 0x08)->items.isEmpty());
    QVERIFY(exchange(testRequest(kLane1, ++m_sequence, 0x09), 0x0A)->items.isEmpty());
}

void TstSimRace::startTimesAreCountedAndReturned()
{
    QCOMPARE(statusOf(kCoordinator).value(12), bytes("00"));
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    runRace();
    runRace();
    const QMap<int, QByteArray> status = statusOf(kCoordinator);
    QCOMPARE(status.value(12), bytes("02"));
    QCOMPARE(status.value(20), bytes("01"));

    // the request names the start it asks for
    std::optional<TestFrame> reply =
        exchange(testRequest(kCoordinator, ++m_sequence, 0x11, bytes("010102")), 0x12);
    QVERIFY(reply);
    QCOMPARE(reply->itemIds(), (QList<int>{1, 2, 3}));
    const QMap<int, QByteArray> items = reply->itemMap();
    QCOMPARE(items.value(1), bytes("02000000"));
    const qint64 seconds = qint64(testValue(items.value(2)));
    QVERIFY(seconds >= before && seconds <= QDateTime::currentSecsSinceEpoch());
    QVERIFY(testValue(items.value(3)) < 1000000);

    reply = exchange(testRequest(kCoordinator, ++m_sequence, 0x11, bytes("010101")), 0x12);
    QVERIFY(reply);
    QCOMPARE(reply->itemIds(), (QList<int>{1, 2, 3}));
    QCOMPARE(reply->itemMap().value(1), bytes("01000000"));

    reply = exchange(testRequest(kCoordinator, ++m_sequence, 0x11, bytes("010103")), 0x12);
    QVERIFY(reply);
    QVERIFY(reply->items.isEmpty()); // no start 3 yet
}

void TstSimRace::broadcastStartCommandFiresRace()
{
    m_sim->setAutoStartDelayMs(-1);
    QSignalSpy started(m_sim.get(), &DeviceSimulator::raceStarted);
    broadcastState(2);
    m_port->write(testRequest(kCoordinator, ++m_sequence, 0x06, bytes("090101")));
    QCOMPARE(statusOf(kCoordinator).value(9), bytes("01"));
    QCOMPARE(started.count(), 0);
    broadcastState(3);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kWaitMs);
    QCOMPARE(statusOf(kLane1).value(1), bytes("03"));
}

void TstSimRace::wirelessFalseStartSendsAlarmFrame()
{
    SimScenario scenario = twoLanes();
    scenario.lanes[1].reactionMs = 60; // under the 100 ms limit
    startWith(scenario);
    runRace();
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(m_port->frames().cbegin(), m_port->frames().cend(),
                    [](const TestFrame &frame) { return frame.command == 0xF0 && frame.mac == kLane2; }),
        kWaitMs);
    QCOMPARE(longestRun(m_port->received(), char(0x68)) < 8, true); // no wired header in wireless
}

void TstSimRace::wiredRaceSendsRawHeadersAfterIndication()
{
    SimScenario scenario = twoLanes(true);
    scenario.lanes[0].reactionMs = -20; // moved before the gun
    startWith(scenario);
    runRace();
    QTRY_VERIFY_WITH_TIMEOUT(longestRun(m_port->received(), char(0x68)) >= 8, kWaitMs);
    const QByteArray received = m_port->received();
    const qsizetype startHeader = received.indexOf(QByteArray(8, char(0x8B)));
    const qsizetype alarmHeader = received.indexOf(QByteArray(8, char(0x68)));
    QVERIFY(startHeader >= 0);
    QVERIFY(alarmHeader > startHeader);
    QVERIFY(std::none_of(m_port->frames().cbegin(), m_port->frames().cend(),
                         [](const TestFrame &frame) { return frame.command == 0xF0; }));
}

void TstSimRace::programsBroadcastAlarmIsRecognised()
{
    QSignalSpy alarm(m_sim.get(), &DeviceSimulator::broadcastAlarmReceived);
    m_port->write(QByteArray(8, char(0x68)));
    QTRY_COMPARE_WITH_TIMEOUT(alarm.count(), 1, kWaitMs);
    m_port->write(QByteArray(7, char(0x68)) + testRequest(kLane1, ++m_sequence, 0x04));
    QVERIFY(!statusOf(kLane1).isEmpty());
    QCOMPARE(alarm.count(), 1); // seven bytes are no alarm
    QCOMPARE(m_sim->broadcastAlarmCount(), 1);
}

void TstSimRace::blockThatNeverReactsStaysStartedUntilIdle()
{
    SimScenario scenario = twoLanes();
    scenario.lanes[1].reactionMs.reset();
    startWith(scenario);
    QSignalSpy finished(m_sim.get(), &DeviceSimulator::measurementFinished);
    broadcastState(2);
    m_port->write(testRequest(kCoordinator, ++m_sequence, 0x06, bytes("090101")));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    QCOMPARE(statusOf(kLane2).value(1), bytes("03"));
    m_port->write(testRequest(kLane2, ++m_sequence, 0x06, bytes("010101")));
    const QMap<int, QByteArray> status = statusOf(kLane2);
    QCOMPARE(status.value(1), bytes("01"));
    QCOMPARE(status.value(4), bytes("7fff"));
    QCOMPARE(exchange(testRequest(kLane2, ++m_sequence, 0x07), 0x08)->itemMap().value(6), bytes("7fff"));
}

void TstSimRace::coordinatorSendsItsOwnRequests_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<quint8>("command");
    QTest::addColumn<QByteArray>("items");

    QTest::newRow("ready request") << 0 << quint8(0x06) << bytes("010101");
    QTest::newRow("power down all") << 1 << quint8(0x14) << QByteArray();
    QTest::newRow("relay") << 2 << quint8(0xF2) << bytes("010105");
}

void TstSimRace::coordinatorSendsItsOwnRequests()
{
    QFETCH(int, action);
    QFETCH(quint8, command);
    QFETCH(QByteArray, items);

    if (action == 0)
        m_sim->requestReady();
    else if (action == 1)
        m_sim->requestPowerDownAll();
    else
        m_sim->sendRelayFrame(items);
    QTRY_COMPARE_WITH_TIMEOUT(m_port->frames().size(), 1, kWaitMs);
    const TestFrame frame = m_port->frames().constFirst();
    QCOMPARE(frame.command, command);
    QCOMPARE(frame.mac, kCoordinator);
    QCOMPARE(frame.items, items);
    QVERIFY(frame.crcOk);
}

void TstSimRace::forwardedFramesAreRecognised()
{
    QSignalSpy forwarded(m_sim.get(), &DeviceSimulator::forwardedFrameReceived);
    m_port->write(testRequest(kBroadcast, 0x0304, 0x0B, bytes("01040100000004046868686805048b8b8b8b")));
    m_port->write(testRequest(kBroadcast, 0x0305, 0xF2, bytes("010105")));
    QTRY_COMPARE_WITH_TIMEOUT(forwarded.count(), 2, kWaitMs);
    QCOMPARE(forwarded.at(0).at(0).value<SimFrame>().command, quint8(0x0B));
    QCOMPARE(forwarded.at(1).at(0).value<SimFrame>().command, quint8(0xF2));
}

void TstSimRace::resyncBringsBackSynchronisation_data()
{
    QTest::addColumn<QByteArray>("request");

    QTest::newRow("resync to lane") << testRequest(kLane2, 50, 0x13);
    QTest::newRow("broadcast resync") << testRequest(kBroadcast, 51, 0x13);
    QTest::newRow("synchronisation") << testRequest(kBroadcast, 52, 0xF3);
}

void TstSimRace::resyncBringsBackSynchronisation()
{
    QFETCH(QByteArray, request);

    SimScenario scenario = twoLanes();
    scenario.lanes[1].synchronised = false;
    scenario.lanes[1].syncOffsetMs = -12;
    startWith(scenario);
    QCOMPARE(statusOf(kLane2).value(19), bytes("ffff0000"));
    m_port->write(request);
    QCOMPARE(statusOf(kLane2).value(19), bytes("fffffff4"));
}

// A stalled link answers no request, not even after the stall, and sends nothing of its own meanwhile; the
// port stays open and the next request after the stall is answered.
void TstSimRace::aStallAnswersNothingAndDropsWhatCame()
{
    QSignalSpy ended(m_sim.get(), &DeviceSimulator::stallEnded);
    QSignalSpy received(m_sim.get(), &DeviceSimulator::requestReceived);
    m_sim->stallFor(1000);
    const quint16 toCoordinator = ++m_sequence;
    const quint16 toLane = ++m_sequence;
    m_port->write(testRequest(kCoordinator, toCoordinator, 0x04));
    m_port->write(testRequest(kLane2, toLane, 0x07));
    broadcastState(2); // not heard either: the blocks stay idle
    m_sim->requestReady();
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 3, kWaitMs);
    QVERIFY(ended.wait(kWaitMs));
    QVERIFY(!m_sim->isStalled());
    // answered in turn: once this reply is in, any reply to the requests before it would be too
    QCOMPARE(statusOf(kLane1).value(1), bytes("01"));
    QVERIFY(!m_port->replyTo(0x05, toCoordinator));
    QVERIFY(!m_port->replyTo(0x08, toLane));
    for (const TestFrame &frame : m_port->frames())
        QCOMPARE(frame.command, quint8(0x05));
    QCOMPARE(m_port->frames().size(), 1);
}

// The blocks measure on through a stall: a race whose gun came before it has its reactions and graphs to
// give when asked after it.
void TstSimRace::aRaceStartedBeforeAStallIsReportedAfterIt()
{
    QSignalSpy started(m_sim.get(), &DeviceSimulator::raceStarted);
    QSignalSpy finished(m_sim.get(), &DeviceSimulator::measurementFinished);
    QSignalSpy ended(m_sim.get(), &DeviceSimulator::stallEnded);
    broadcastState(2);
    QCOMPARE(statusOf(kLane1).value(1), bytes("02"));
    connect(m_sim.get(), &DeviceSimulator::raceStarted, this, [this] { m_sim->stallFor(2000); });
    m_port->write(testRequest(kCoordinator, ++m_sequence, 0x06, bytes("090101")));
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kWaitMs);
    QVERIFY(m_sim->isStalled()); // both measured within the stall
    m_port->write(testRequest(kLane1, ++m_sequence, 0x04));
    QVERIFY(ended.wait(kWaitMs));
    const QMap<int, QByteArray> lane1 = statusOf(kLane1);
    QCOMPARE(lane1.value(4), bytes("008c")); // 140 ms
    QCOMPARE(statusOf(kLane2).value(4), bytes("00a5"));
    const std::optional<TestFrame> graph = exchange(testRequest(kLane2, ++m_sequence, 0x07), 0x08);
    QVERIFY(graph);
    QCOMPARE(graph->itemMap().value(6), bytes("00a5"));
    const std::optional<TestFrame> sound = exchange(testRequest(kLane1, ++m_sequence, 0x09), 0x0A);
    QVERIFY(sound && !sound->items.isEmpty());
}

void TstSimRace::theStartIndicationIsRepeated_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("stallMs");         // from the call on
    QTest::addColumn<bool>("beforeTheReply"); // the repeat comes before the reply to a request sent after it
    QTest::addColumn<int>("indications");     // start indications on the line in all
    QTest::newRow("at once") << 0 << 0 << true << 2;
    QTest::newRow("after 600 ms") << 600 << 0 << false << 2;
    QTest::newRow("after 600 ms, within a stall") << 600 << 1200 << false << 1;
}

// The coordinator's last start indication comes again as it was, at once or after a delay, as from a
// coordinator that repeats itself or a frame held in a buffer; no race starts from it.
void TstSimRace::theStartIndicationIsRepeated()
{
    QFETCH(int, delayMs);
    QFETCH(int, stallMs);
    QFETCH(bool, beforeTheReply);
    QFETCH(int, indications);
    QSignalSpy started(m_sim.get(), &DeviceSimulator::raceStarted);
    runRace();
    QTRY_COMPARE_WITH_TIMEOUT(framesOnTheLine(0x0B).size(), 1, kWaitMs);
    const QByteArray first = m_port->frames().at(framesOnTheLine(0x0B).constFirst()).items;
    m_sim->repeatStartIndication(delayMs);
    if (stallMs > 0)
        m_sim->stallFor(stallMs);
    const quint16 asked = ++m_sequence;
    m_port->write(testRequest(kCoordinator, asked, 0x04));
    if (stallMs > 0) {
        QSignalSpy ended(m_sim.get(), &DeviceSimulator::stallEnded);
        QVERIFY(ended.wait(kWaitMs));
        // once the stall is over the line is quiet but for the answer to this
        QCOMPARE(statusOf(kCoordinator).value(12), bytes("01"));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(framesOnTheLine(0x0B).size(), indications, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_port->replyTo(0x05, asked).has_value(), kWaitMs);
        const QList<int> replies = framesOnTheLine(0x05);
        const int replyAt = replies.constLast();
        QCOMPARE(m_port->frames().at(replyAt).sequence, asked);
        QCOMPARE(framesOnTheLine(0x0B).constLast() < replyAt, beforeTheReply);
    }
    QCOMPARE(framesOnTheLine(0x0B).size(), indications);
    QCOMPARE(m_port->frames().at(framesOnTheLine(0x0B).constLast()).items, first);
    QCOMPARE(started.count(), 1);
    QCOMPARE(statusOf(kCoordinator).value(12), bytes("01")); // one start recorded
}

QList<int> TstSimRace::framesOnTheLine(quint8 command) const
{
    QList<int> at;
    const QList<TestFrame> frames = m_port->frames();
    for (int i = 0; i < frames.size(); ++i) {
        if (frames[i].command == command)
            at << i;
    }
    return at;
}

QByteArray TstSimRace::startRecord(quint8 number)
{
    const std::optional<TestFrame> reply = exchange(
        testRequest(kCoordinator, ++m_sequence, 0x11, testItem(1, QByteArray(1, char(number)))), 0x12);
    return reply ? reply->items : QByteArray();
}

void TstSimRace::theIndicationCarriesItsRunsAndTheRecordOnlyAsAnOption_data()
{
    QTest::addColumn<bool>("startWords");      // the option at the gun
    QTest::addColumn<bool>("startWordsLater"); // the option when the indication is repeated
    QTest::newRow("runs only, by default") << false << false;
    QTest::newRow("with the start record") << true << true;
    QTest::newRow("repeated as sent, the record switched on") << false << true;
    QTest::newRow("repeated as sent, the record switched off") << true << false;
}

// By default command 11 carries only the header runs; the start record, which the start-time reply
// carries, is put before them only when asked for. A repeat sends the form sent at the gun.
void TstSimRace::theIndicationCarriesItsRunsAndTheRecordOnlyAsAnOption()
{
    QFETCH(bool, startWords);
    QFETCH(bool, startWordsLater);
    m_sim->setIndicationStartWords(startWords);
    runRace();
    QTRY_COMPARE_WITH_TIMEOUT(framesOnTheLine(0x0B).size(), 1, kWaitMs);
    const TestFrame indication = m_port->frames().at(framesOnTheLine(0x0B).constFirst());
    QCOMPARE(indication.mac, kCoordinator);
    QVERIFY(indication.crcOk);
    // the record is items 1, 2 and 3 of four bytes each, as in the start-time reply for start 1
    const QByteArray record = startRecord(1);
    QCOMPARE(record.size(), 3 * (2 + 4));
    QCOMPARE(indication.items, startWords ? record + kIndicationRuns : kIndicationRuns);
    QCOMPARE(indication.itemIds(), startWords ? (QList<int>{1, 2, 3, 4, 5}) : (QList<int>{4, 5}));

    m_sim->setIndicationStartWords(startWordsLater);
    m_sim->repeatStartIndication();
    QTRY_COMPARE_WITH_TIMEOUT(framesOnTheLine(0x0B).size(), 2, kWaitMs);
    QCOMPARE(m_port->frames().at(framesOnTheLine(0x0B).constLast()).items, indication.items);
}

void TstSimRace::statusCountsTheStartsHeld_data()
{
    QTest::addColumn<int>("room");            // start times the coordinator holds; 0: as by default
    QTest::addColumn<bool>("roomByScenario"); // else set on the running simulator
    QTest::addColumn<int>("guns");
    QTest::addColumn<bool>("cleared"); // the held starts are cleared after the guns
    QTest::addColumn<int>("gunsAfter");
    QTest::addColumn<QByteArray>("count"); // status 12, one byte
    QTest::addColumn<int>("held");         // a start number the coordinator still gives; 0: none
    QTest::addColumn<int>("gone");         // one it no longer gives; 0: none

    QTest::newRow("none yet") << 0 << true << 0 << false << 0 << bytes("00") << 0 << 1;
    QTest::newRow("two guns") << 0 << true << 2 << false << 0 << bytes("02") << 2 << 3;
    QTest::newRow("full list stops counting") << 3 << true << 5 << false << 0 << bytes("03") << 5 << 2;
    QTest::newRow("full list set while running") << 3 << false << 5 << false << 0 << bytes("03") << 3 << 1;
    QTest::newRow("cleared list") << 3 << true << 5 << true << 0 << bytes("00") << 0 << 5;
    QTest::newRow("cleared list, one gun more") << 3 << true << 5 << true << 1 << bytes("01") << 6 << 5;
}

// Status field 12 is the number of start times the coordinator holds, not a start number: it stays at the
// room of the list once that is full, guns going on, and falls back when the list is cleared.
void TstSimRace::statusCountsTheStartsHeld()
{
    QFETCH(int, room);
    QFETCH(bool, roomByScenario);
    QFETCH(int, guns);
    QFETCH(bool, cleared);
    QFETCH(int, gunsAfter);
    QFETCH(QByteArray, count);
    QFETCH(int, held);
    QFETCH(int, gone);

    SimScenario scenario = twoLanes();
    scenario.autoStartDelayMs = -1;
    if (room > 0 && roomByScenario)
        scenario.startsHeld = room;
    startWith(scenario);
    if (room > 0 && !roomByScenario)
        m_sim->setStartsHeld(room);
    for (int i = 0; i < guns; ++i)
        m_sim->startRace();
    if (cleared)
        m_sim->clearHeldStarts();
    for (int i = 0; i < gunsAfter; ++i)
        m_sim->startRace();

    QCOMPARE(statusOf(kCoordinator).value(12), count);
    if (held > 0)
        QCOMPARE(testValue(startRecord(quint8(held)).mid(2, 1)), quint64(held));
    if (gone > 0)
        QVERIFY(startRecord(quint8(gone)).isEmpty());
}

void TstSimRace::noiseNeverFormsAFrameAndGoesOnInAStall_data()
{
    QTest::addColumn<int>("stallMs"); // a stall begun with the noise; 0: none
    QTest::newRow("on a quiet line") << 0;
    QTest::newRow("within a stall") << 4000;
}

// Noise is bytes that no reader can take for a frame (no 0xAA, no 0x55) or a wired header (no 0x68, no
// 0x8B); it goes on while the link stalls, replies stay whole between its bursts, and off means quiet.
void TstSimRace::noiseNeverFormsAFrameAndGoesOnInAStall()
{
    QFETCH(int, stallMs);
    constexpr int kBurst = 16;
    constexpr int kBursts = 10;
    QSignalSpy ended(m_sim.get(), &DeviceSimulator::stallEnded);
    m_sim->setLineNoise(kBurst, 20);
    if (stallMs > 0)
        m_sim->stallFor(stallMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_port->received().size() >= kBurst * kBursts, kWaitMs);
    QCOMPARE(m_sim->isStalled(), stallMs > 0);
    const QByteArray noise = m_port->received();
    QVERIFY(testFramesIn(noise).isEmpty());
    for (const char forbidden : {char(0xAA), char(0x55), char(0x68), char(0x8B)})
        QVERIFY(!noise.contains(forbidden));
    if (stallMs > 0)
        QVERIFY(ended.wait(kWaitMs));

    // a reply among the noise arrives whole
    QCOMPARE(statusOf(kLane1).value(1), bytes("01"));
    m_sim->setLineNoise(0, 0);
    QVERIFY(!statusOf(kLane2).isEmpty()); // whatever noise was on its way is in before this reply
    m_port->clear();
    const std::optional<TestFrame> reply = exchange(testRequest(kLane1, ++m_sequence, 0x04), 0x05);
    QVERIFY(reply && reply->crcOk);
    QCOMPARE(m_port->received().size(), 14 + reply->items.size()); // the reply and nothing else
}

void TstSimRace::slowAnswersComeLaterInOrder_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("fasterAfterFirst"); // the delay drops to 0 once the first request is in
    QTest::newRow("at once") << 0 << false << false;
    QTest::newRow("slow") << 400 << false << false;
    QTest::newRow("slow, replies in pieces") << 400 << true << false;
    QTest::newRow("slow, then at once") << 400 << false << true;
}

// Slow answers leave the delay after their request came, one after the other in the order asked, even when
// the delay drops meanwhile.
void TstSimRace::slowAnswersComeLaterInOrder()
{
    QFETCH(int, delayMs);
    QFETCH(bool, split);
    QFETCH(bool, fasterAfterFirst);
    m_sim->setSplitReplies(split);
    m_sim->setAnswerDelayMs(delayMs);
    QCOMPARE(m_sim->answerDelayMs(), delayMs);
    QSignalSpy received(m_sim.get(), &DeviceSimulator::requestReceived);
    const QList<QByteArray> devices{kCoordinator, kLane1, kLane2};
    QList<quint16> asked;
    QElapsedTimer clock;
    clock.start();
    for (const QByteArray &mac : devices) {
        asked << ++m_sequence;
        m_port->write(testRequest(mac, asked.constLast(), 0x04));
        if (fasterAfterFirst && asked.size() == 1) {
            QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, kWaitMs);
            m_sim->setAnswerDelayMs(0);
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_port->replyTo(0x05, asked.constFirst()).has_value(), kWaitMs);
    QVERIFY(clock.elapsed() >= atLeast(delayMs));
    QTRY_COMPARE_WITH_TIMEOUT(framesOnTheLine(0x05).size(), int(devices.size()), kWaitMs);
    QList<quint16> answered;
    for (const int at : framesOnTheLine(0x05)) {
        const TestFrame &reply = m_port->frames().at(at);
        QVERIFY(reply.crcOk);
        QCOMPARE(reply.mac, devices.at(answered.size()));
        answered << reply.sequence;
    }
    QCOMPARE(answered, asked);
}

void TstSimRace::aLateIndicationComesAfterTheStall_data()
{
    QTest::addColumn<int>("indicationDelayMs");
    QTest::addColumn<int>("stallMs"); // begun at the gun; 0: none
    QTest::newRow("with the gun") << 0 << 0;
    QTest::newRow("late, no stall") << 800 << 0;
    QTest::newRow("late, past the stall") << 1500 << 1000;
    QTest::newRow("due within the stall, sent at its end") << 500 << 1500;
}

// The blocks start at the gun; the coordinator's indication leaves the delay later, and one that comes due
// in a stall waits for its end instead of being lost in it.
void TstSimRace::aLateIndicationComesAfterTheStall()
{
    QFETCH(int, indicationDelayMs);
    QFETCH(int, stallMs);
    m_sim->setIndicationDelayMs(indicationDelayMs);
    QElapsedTimer sinceGun;
    const QObject context; // the watches below end with this test
    connect(m_sim.get(), &DeviceSimulator::raceStarted, &context, [&] {
        sinceGun.start();
        if (stallMs > 0)
            m_sim->stallFor(stallMs);
    });
    int indicationsInTheStall = -1;
    connect(m_sim.get(), &DeviceSimulator::stallEnded, &context,
            [&] { indicationsInTheStall = int(framesOnTheLine(0x0B).size()); });
    QSignalSpy finished(m_sim.get(), &DeviceSimulator::measurementFinished);
    broadcastState(2);
    QCOMPARE(statusOf(kLane1).value(1), bytes("02"));
    m_port->write(testRequest(kCoordinator, ++m_sequence, 0x06, bytes("090101")));
    QTRY_COMPARE_WITH_TIMEOUT(framesOnTheLine(0x0B).size(), 1, kWaitMs);
    const qint64 arrivedMs = sinceGun.elapsed();
    const int finishedBefore = int(finished.count());
    QVERIFY2(arrivedMs >= atLeast(qMax(indicationDelayMs, stallMs)), qPrintable(QString::number(arrivedMs)));
    if (stallMs > 0)
        QCOMPARE(indicationsInTheStall, 0);
    if (indicationDelayMs > 0)
        QCOMPARE(finishedBefore, 2); // both blocks measured from the gun, long before the indication
    const TestFrame indication = m_port->frames().at(framesOnTheLine(0x0B).constFirst());
    QVERIFY(indication.crcOk);
    QCOMPARE(indication.items, kIndicationRuns);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kWaitMs);
    QCOMPARE(statusOf(kLane1).value(4), bytes("008c")); // 140 ms from the gun
    QCOMPARE(framesOnTheLine(0x0B).size(), 1);
}

void TstSimRace::theCoordinatorRestartsAsAfterAPowerLoss_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QByteArray>("starts");     // status 12 before the restart
    QTest::addColumn<QByteArray>("blockState"); // status 1 of both blocks, before the restart and after

    QTest::newRow("idle, two starts held") << int(IdleWithStarts) << bytes("02") << bytes("01");
    QTest::newRow("ready, everybody ready told, the gun to come")
        << int(EverybodyReady) << bytes("00") << bytes("02");
    QTest::newRow("ready, a gun after the Ready to come")
        << int(ReadyWithGunAfter) << bytes("00") << bytes("02");
    QTest::newRow("started, the blocks measuring") << int(RaceStarted) << bytes("01") << bytes("03");
}

// A restart is a moment without power for the coordinator alone: it is IDLE with no start times held and
// nothing of what it was told or waited for, but keeps its settings; the blocks go on as they were. The
// next Ready and gun then run as with a new coordinator, its starts numbered from 1 again.
void TstSimRace::theCoordinatorRestartsAsAfterAPowerLoss()
{
    QFETCH(int, before);
    QFETCH(QByteArray, starts);
    QFETCH(QByteArray, blockState);
    constexpr int kGunMs = 500;
    for (int i = 0; i < m_sim->blockCount(); ++i)
        m_sim->setLaneReaction(i, std::nullopt); // a started block stays started
    m_sim->setAutoStartDelayMs(before == EverybodyReady ? kGunMs : -1);
    if (before == ReadyWithGunAfter)
        m_sim->setGunAfterReadyMs(kGunMs);
    QSignalSpy started(m_sim.get(), &DeviceSimulator::raceStarted);

    m_port->write(testRequest(kCoordinator, ++m_sequence, 0x03, testItem(20, bytes("05")))); // headset volume
    if (before == IdleWithStarts)
        m_sim->recordEarlierStarts(2, QDateTime::currentMSecsSinceEpoch() - kLongAgoMs);
    else
        broadcastState(2);
    if (before == EverybodyReady) {
        for (const char *told : {"090101", "0a0101", "1c0101"})
            m_port->write(testRequest(kCoordinator, ++m_sequence, 0x06, bytes(told)));
    } else if (before == RaceStarted) {
        QCOMPARE(statusOf(kLane1).value(1), bytes("02"));
        m_sim->startRace();
    }
    const QMap<int, QByteArray> was = statusOf(kCoordinator);
    QCOMPARE(was.value(1), before == IdleWithStarts ? bytes("01")
                           : before == RaceStarted  ? bytes("03")
                                                    : bytes("02"));
    QCOMPARE(was.value(9), before == EverybodyReady ? bytes("01") : bytes("00"));
    QCOMPARE(was.value(12), starts);
    const std::optional<TestFrame> info = exchange(testRequest(kCoordinator, ++m_sequence, 0x01), 0x02);
    QVERIFY(info);
    QCOMPARE(info->itemMap().value(20), bytes("05"));

    const qint64 restartedAt = QDateTime::currentSecsSinceEpoch();
    m_sim->restartCoordinator();
    const QMap<int, QByteArray> status = statusOf(kCoordinator);
    QCOMPARE(status.value(1), bytes("01"));
    QCOMPARE(status.value(12), bytes("00"));
    QCOMPARE(status.value(20), bytes("00")); // no first start held
    for (const int told : {9, 10, 28})
        QCOMPARE(status.value(told), bytes("00"));
    const std::optional<TestFrame> infoAfter = exchange(testRequest(kCoordinator, ++m_sequence, 0x01), 0x02);
    QVERIFY(infoAfter);
    QCOMPARE(infoAfter->items, info->items);
    QCOMPARE(statusOf(kLane1).value(1), blockState);
    QCOMPARE(statusOf(kLane2).value(1), blockState);
    const qsizetype guns = started.count();
    QVERIFY(!started.wait(kQuietMs)); // the gun it waited for is forgotten
    QCOMPARE(started.count(), guns);

    // the next race as with any coordinator, its first start numbered 1 again
    m_sim->setGunAfterReadyMs(std::nullopt);
    m_sim->setAutoStartDelayMs(0);
    broadcastState(2);
    QCOMPARE(statusOf(kCoordinator).value(1), bytes("02"));
    m_port->write(testRequest(kCoordinator, ++m_sequence, 0x06, bytes("090101")));
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), guns + 1, kWaitMs);
    const QMap<int, QByteArray> after = statusOf(kCoordinator);
    QCOMPARE(after.value(1), bytes("03"));
    QCOMPARE(after.value(12), bytes("01"));
    QCOMPARE(after.value(20), bytes("01"));
    TestFrame record;
    record.items = startRecord(1);
    QCOMPARE(record.itemMap().value(1), bytes("01000000"));
    QVERIFY(qint64(testValue(record.itemMap().value(2))) >= restartedAt); // the new start, not an old one
    QVERIFY(startRecord(2).isEmpty());
}

void TstSimRace::theGunComesAfterTheReady_data()
{
    QTest::addColumn<int>("gunAfterMs");  // after each Ready; -1: off
    QTest::addColumn<int>("autoStartMs"); // after everybody ready; -1: only on command
    QTest::addColumn<bool>("announced");  // everybody ready told the coordinator after the Ready
    QTest::addColumn<int>("then");        // once the Ready is taken: 0 nothing, 1 Idle, 2 the option off
    QTest::addColumn<int>("gunAtMs");     // after the Ready; -1: no gun
    QTest::addColumn<int>("gunBeforeMs"); // the gun comes before this; -1: no bound

    QTest::newRow("off, by default") << -1 << -1 << true << 0 << -1 << -1;
    QTest::newRow("at once") << 0 << -1 << false << 0 << 0 << -1;
    QTest::newRow("300 ms, nobody ready announced") << 300 << -1 << false << 0 << 300 << -1;
    QTest::newRow("300 ms, before the automatic start") << 300 << 1500 << true << 0 << 300 << 1350;
    QTest::newRow("after the automatic start, one gun") << 800 << 100 << true << 0 << 100 << 720;
    QTest::newRow("called off by Idle") << 300 << -1 << false << 1 << -1 << -1;
    QTest::newRow("switched off meanwhile") << 300 << -1 << false << 2 << -1 << -1;
}

// The gun that comes a set time after the Ready, whether or not everybody ready was announced, as a
// starter who does not wait for the program; one gun a Ready, none once the Ready is called off.
void TstSimRace::theGunComesAfterTheReady()
{
    QFETCH(int, gunAfterMs);
    QFETCH(int, autoStartMs);
    QFETCH(bool, announced);
    QFETCH(int, then);
    QFETCH(int, gunAtMs);
    QFETCH(int, gunBeforeMs);
    m_sim->setAutoStartDelayMs(autoStartMs);
    if (gunAfterMs >= 0)
        m_sim->setGunAfterReadyMs(gunAfterMs);
    QCOMPARE(m_sim->gunAfterReadyMs(), gunAfterMs >= 0 ? std::optional<int>(gunAfterMs) : std::nullopt);
    QSignalSpy started(m_sim.get(), &DeviceSimulator::raceStarted);
    QSignalSpy finished(m_sim.get(), &DeviceSimulator::measurementFinished);
    QElapsedTimer sinceReady;
    QList<qint64> guns;
    const QObject context; // the watch ends with this test
    connect(m_sim.get(), &DeviceSimulator::raceStarted, &context, [&] { guns << sinceReady.elapsed(); });

    sinceReady.start();
    broadcastState(2);
    if (announced)
        m_port->write(testRequest(kCoordinator, ++m_sequence, 0x06, bytes("090101")));
    if (then != 0) {
        QCOMPARE(statusOf(kCoordinator).value(1), bytes("02")); // the Ready is taken
        if (then == 1)
            broadcastState(1);
        else
            m_sim->setGunAfterReadyMs(std::nullopt);
    }

    if (gunAtMs < 0) {
        QVERIFY(!started.wait(qMax(gunAfterMs, 0) + kQuietMs));
        QCOMPARE(statusOf(kCoordinator).value(12), bytes("00"));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(guns.size(), 1, kWaitMs);
    QVERIFY2(guns.constFirst() >= atLeast(gunAtMs), qPrintable(QString::number(guns.constFirst())));
    if (gunBeforeMs >= 0)
        QVERIFY2(guns.constFirst() < gunBeforeMs, qPrintable(QString::number(guns.constFirst())));
    const QMap<int, QByteArray> status = statusOf(kCoordinator);
    QCOMPARE(status.value(1), bytes("03"));
    QCOMPARE(status.value(12), bytes("01"));
    QTRY_COMPARE_WITH_TIMEOUT(framesOnTheLine(0x0B).size(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kWaitMs); // both blocks took the gun
    // the later of the two delays passes without a second gun
    QVERIFY(!started.wait(qMax(gunAfterMs, autoStartMs) - gunAtMs + kQuietMs / 2));
    QCOMPARE(guns.size(), 1);
}

void TstSimRace::theAutomaticStartTakesADelayChangedAfterTheAnnouncement_data()
{
    QTest::addColumn<int>("delayMs");     // at the announcement; -1: only on command
    QTest::addColumn<int>("changedToMs"); // once everybody ready is taken; -1: only on command
    QTest::addColumn<int>("gunAtMs");     // after the announcement; -1: no gun
    QTest::addColumn<int>("gunBeforeMs"); // the gun comes before this; -1: no bound

    QTest::newRow("at once instead of after 3 s") << 3000 << 0 << 0 << 2700;
    QTest::newRow("on once announced without it") << -1 << 0 << 0 << -1;
    QTest::newRow("longer, from the announcement") << 300 << 900 << 900 << -1;
    QTest::newRow("off while waiting") << 300 << -1 << -1 << -1;
}

// The automatic start once everybody ready is announced takes a delay changed after the announcement,
// counted from it: an official makes the gun come at once, later, or not at all.
void TstSimRace::theAutomaticStartTakesADelayChangedAfterTheAnnouncement()
{
    QFETCH(int, delayMs);
    QFETCH(int, changedToMs);
    QFETCH(int, gunAtMs);
    QFETCH(int, gunBeforeMs);
    m_sim->setAutoStartDelayMs(delayMs);
    QSignalSpy started(m_sim.get(), &DeviceSimulator::raceStarted);
    QElapsedTimer sinceAnnounced;
    QList<qint64> guns;
    const QObject context; // the watch ends with this test
    connect(m_sim.get(), &DeviceSimulator::raceStarted, &context, [&] { guns << sinceAnnounced.elapsed(); });
    broadcastState(2);
    QCOMPARE(statusOf(kCoordinator).value(1), bytes("02"));

    sinceAnnounced.start();
    m_port->write(testRequest(kCoordinator, ++m_sequence, 0x06, bytes("090101")));
    QCOMPARE(statusOf(kCoordinator).value(9), bytes("01"));
    QVERIFY(guns.isEmpty());
    m_sim->setAutoStartDelayMs(changedToMs);

    if (gunAtMs < 0) {
        QVERIFY(!started.wait(delayMs + kQuietMs));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(guns.size(), 1, kWaitMs);
    QVERIFY2(guns.constFirst() >= atLeast(gunAtMs), qPrintable(QString::number(guns.constFirst())));
    if (gunBeforeMs >= 0)
        QVERIFY2(guns.constFirst() < gunBeforeMs, qPrintable(QString::number(guns.constFirst())));
    QCOMPARE(statusOf(kCoordinator).value(12), bytes("01"));
}

QTEST_GUILESS_MAIN(TstSimRace)
#include "tst_simrace.moc"
