// A race's fetch: only a gun fired after its Ready is its gun; the lanes armed at the gun stay in it until
// its last save; a Ready just after the gun waits for the reactions; a silent link gives no lane up.
#include <QSignalSpy>
#include <QTest>

#include "devices/racefetch.h"
#include "serialtestkit.h"

using namespace SerialTest;

namespace
{
constexpr quint8 kIdle = 1;
constexpr quint8 kReady = 2;
constexpr quint8 kStartIndication = 0x0B;
constexpr quint8 kInfoReply = 0x02;
constexpr quint8 kStatusReply = 0x05;
constexpr quint16 kLimit = 100;
constexpr quint16 kReaction = 150;
const QString kMeasurementInactive = QStringLiteral("0b0100"); // status 11 := 0

// A start record as the coordinator keeps it: the start's id in the first byte, then seconds and fraction.
HX_GPS_TIME startRecord(quint8 id, quint32 seconds)
{
    HX_GPS_TIME record;
    record.bytes[0] = id;
    qToBigEndian(seconds, record.bytes.data() + 4);
    return record;
}

QByteArray indicationItems(const HX_GPS_TIME &record)
{
    QByteArray items;
    for (int word = 0; word < 3; ++word)
        items += item(quint8(word + 1),
                      QByteArray(reinterpret_cast<const char *>(record.bytes.data()) + 4 * word, 4));
    return items + item(4, QByteArray::fromHex("8b8b8b0a"));
}

// The link a fetch talks to, recorded.
class FakeLink : public RaceFetchLink
{
public:
    qint64 steadyMs() const override { return clock; }
    void requestGraph(CStartBlock *block, bool sound) override
    {
        requests << QString("%1%2").arg(sound ? "S" : "G").arg(block->lane());
    }
    void sendIdle(CStartBlock *block) override { idles << block->lane(); }
    void fetchGraphs(bool) override { ++graphsWanted; }
    void saveResults(ResultsDataType type, bool, quint64) override { saves << int(type); }
    void graphGivenUp(CStartBlock *, bool) override {}
    void leaveOut(CStartBlock *block) override { leftOut << block->lane(); }
    void readyHoldEnded() override
    {
        ++holdEnded;
        holdEndedAt = clock;
    }

    qint64 clock = 0;
    QStringList requests;
    QList<int> idles;
    int graphsWanted = 0;
    QList<int> saves;
    QList<int> leftOut;
    int holdEnded = 0;
    qint64 holdEndedAt = -1;
};

struct Lanes {
    QObject owner;
    QList<CStartBlock *> blocks;
    explicit Lanes(int n)
    {
        for (int lane = 1; lane <= n; ++lane) {
            auto *block = new CStartBlock(&owner);
            block->setLane(quint8(lane));
            block->setMeasurement(new CStartBlockMeasurement(block));
            blocks << block;
        }
    }
    // The block stopped measuring and reports its reaction.
    void react(int index, quint16 reaction)
    {
        QByteArray items = statusItems(kIdle, reaction);
        blocks[index]->HandlePacket(kStatusReply, quint16(items.size()),
                                    reinterpret_cast<unsigned char *>(items.data()));
    }
};
} // namespace

class TstRaceFetch : public QObject
{
    Q_OBJECT

private slots:
    void onlyAGunAfterTheReadyIsTheRuns_data();
    void onlyAGunAfterTheReadyIsTheRuns();
    void theSerialObjectReadsTheGunInBothModes_data();
    void theSerialObjectReadsTheGunInBothModes();
    void aLaneLeftOutAfterTheGunIsFetchedAndSaved_data();
    void aLaneLeftOutAfterTheGunIsFetchedAndSaved();
    void aReadyJustAfterTheGunIsHeld_data();
    void aReadyJustAfterTheGunIsHeld();
    void aStalledLinkGivesNoLaneUp_data();
    void aStalledLinkGivesNoLaneUp();
};

void TstRaceFetch::onlyAGunAfterTheReadyIsTheRuns_data()
{
    QTest::addColumn<int>("startCount"); // the coordinator's last start id at the Ready
    QTest::addColumn<bool>("lastIndicationKnown");
    QTest::addColumn<bool>("inStartList");
    QTest::addColumn<int>("indicatedId"); // 0: an indication without a time
    QTest::addColumn<bool>("taken");
    QTest::newRow("the last gun repeated after the next Ready") << 7 << true << false << 7 << false;
    QTest::newRow("the last gun delayed past the Ready, count not yet reported")
        << 0 << true << false << 7 << false;
    QTest::newRow("a start the coordinator listed") << 0 << false << true << 7 << false;
    QTest::newRow("an id not after the count") << 7 << false << false << 6 << false;
    QTest::newRow("the next id") << 7 << false << false << 8 << true;
    QTest::newRow("the next id across the wrap") << 255 << false << false << 1 << true;
    QTest::newRow("an earlier id across the wrap") << 2 << false << false << 254 << false;
    QTest::newRow("no time, no gun yet") << 7 << true << false << 0 << true;
}

void TstRaceFetch::onlyAGunAfterTheReadyIsTheRuns()
{
    QFETCH(int, startCount);
    QFETCH(bool, lastIndicationKnown);
    QFETCH(bool, inStartList);
    QFETCH(int, indicatedId);
    QFETCH(bool, taken);
    const HX_GPS_TIME last = startRecord(7, 1000);
    StartsKnown known;
    known.startCount = quint8(startCount);
    if (lastIndicationKnown)
        known.lastIndication = last;
    if (inStartList)
        known.starts << last;
    FakeLink link;
    Lanes lanes(2);
    RaceFetch fetch(link, 1, RaceRun::Kind::Race, known);
    fetch.arm(lanes.blocks);
    std::optional<HX_GPS_TIME> record;
    if (indicatedId == 7)
        record = last;
    else if (indicatedId != 0)
        record = startRecord(quint8(indicatedId), 2000);
    const RaceFetch::Indication result = fetch.takeIndication(record, true, lanes.blocks);
    QCOMPARE(result == RaceFetch::Indication::Gun, taken);
    QCOMPARE(fetch.state().hasStarted(), taken);
    QCOMPARE(fetch.gunTime(), taken ? record : std::nullopt);
    if (!taken)
        return;
    // a second gun inside the run changes nothing
    const quint8 laterId = quint8(std::max(indicatedId, startCount) % 255 + 1);
    QCOMPARE(fetch.takeIndication(startRecord(laterId, 3000), true, lanes.blocks),
             RaceFetch::Indication::SecondGun);
    QCOMPARE(fetch.gunTime(), record);
}

void TstRaceFetch::theSerialObjectReadsTheGunInBothModes_data()
{
    QTest::addColumn<bool>("wired");
    QTest::newRow("wireless") << false;
    QTest::newRow("wired") << true;
}

// The gun's record is read from the frame in either mode; the same indication after the next Ready is an
// earlier gun: no run starts, and wired blocks do not hear it.
void TstRaceFetch::theSerialObjectReadsTheGunInBothModes()
{
    QFETCH(bool, wired);
    SerialFixture f(2);
    const int mode = wired ? OperationModeWired : OperationModeWireless;
    f.serial->setUserSelectedOperationMode(mode);
    f.open(wired ? CSerialComThread::kBaudWired : CSerialComThread::kBaudWireless);
    f.serial->SetOperationMode(mode);
    const HX_GPS_TIME gun = startRecord(9, 123456);
    const auto armAndShoot = [&] {
        f.serial->OnSetStatusRequest(1, kReady, f.serial->broadcastDevice());
        f.reportStates(kReady, kReady);
        f.tick();
        f.port->writes.clear();
        f.replyCoordinator(kStartIndication, indicationItems(gun));
    };
    armAndShoot();
    QVERIFY(f.runStarted());
    QCOMPARE(f.serial->gunTime(), std::optional<HX_GPS_TIME>(gun));
    QCOMPARE(f.sentTo(broadcastMac()).size(), wired ? 1 : 0); // forwarded to the wired blocks
    const quint8 startThreshold = f.serial->startThreshold();

    f.serial->SaveRaceUnderWay();
    armAndShoot(); // the coordinator tells of the same gun once more
    QVERIFY(!f.runStarted());
    QVERIFY(!f.serial->gunTime());
    QCOMPARE(f.sentTo(broadcastMac()).size(), 0);
    QCOMPARE(f.serial->startThreshold(), startThreshold);
}

void TstRaceFetch::aLaneLeftOutAfterTheGunIsFetchedAndSaved_data()
{
    QTest::addColumn<bool>("wired");
    QTest::addColumn<int>("afterGunMs");
    QTest::addColumn<int>("status");
    for (const bool wired : {false, true}) {
        for (const int ms : {0, 50, 150}) {
            const char *mode = wired ? "wired" : "wireless";
            QTest::addRow("%s DQ %d ms", mode, ms) << wired << ms << int(ParticipationDq);
            QTest::addRow("%s DNS %d ms", mode, ms) << wired << ms << int(ParticipationDns);
        }
    }
}

// The status only changes what is posted: the block is neither told to stop measuring nor left out of the
// polling before the race is saved, and its reaction and graphs are fetched.
void TstRaceFetch::aLaneLeftOutAfterTheGunIsFetchedAndSaved()
{
    QFETCH(bool, wired);
    QFETCH(int, afterGunMs);
    QFETCH(int, status);
    SerialFixture f(2);
    const int mode = wired ? OperationModeWired : OperationModeWireless;
    f.serial->setUserSelectedOperationMode(mode);
    f.open(wired ? CSerialComThread::kBaudWired : CSerialComThread::kBaudWireless);
    f.serial->SetOperationMode(mode);
    for (CStartBlock *block : f.blocks)
        f.reply(block, kInfoReply, item16(3, kLimit));
    QSignalSpy saved(f.serial.get(), &CSerialComThread::save_results_file);
    f.serial->OnSetStatusRequest(1, kReady, f.serial->broadcastDevice());
    f.reportStates(kReady, kReady);
    f.tick();
    f.replyCoordinator(kStartIndication, item(1, QByteArray::fromHex("8b8b8b0a")));
    if (wired) {
        f.port->feed(QByteArray(4, char(0x8B))); // the start header: polling resumes
        f.serial->StopQuestionsTimer();
    }
    f.port->writes.clear();
    f.manualClock->advance(afterGunMs);
    CStartBlock *lane1 = f.blocks[0];
    const qsizetype changedAt = f.written.size();
    qsizetype savedAt = -1;
    QObject::connect(f.serial.get(), &CSerialComThread::save_results_file, f.serial.get(),
                     [&](ResultsDataType type) {
                         if (type == ResultsSoundGraphs)
                             savedAt = f.written.size();
                     });
    lane1->setParticipationStatus(status);
    f.serial->OnParticipationStatusChanged(lane1);
    f.serial->OnSetStatusRequest(11, false, lane1); // the row's own correction
    f.tick(3);
    for (CStartBlock *block : f.blocks)
        f.reply(block, kStatusReply, statusItems(kIdle, kReaction));
    f.tick();
    if (wired)
        f.serial->startGraphsTimerTimeout(); // the wired delay passed
    for (int tick = 0; tick < 12 && f.serial->isGraphPolling(); ++tick) {
        f.port->writes.clear();
        f.graphTick();
        for (const Sent &request : f.sent()) {
            for (CStartBlock *block : f.blocks) {
                if (block->macBytes() == request.mac && (request.command == 0x07 || request.command == 0x09))
                    f.reply(block, quint8(request.command + 1), graphItems());
            }
        }
    }
    QCOMPARE(saved.count(), 2);
    QCOMPARE(lane1->measurement()->reactionTimeRaw(), kReaction);
    QVERIFY(lane1->measurement()->hasGraph() && lane1->measurement()->hasSoundGraph());
    // nothing told the block to stop measuring before the last save; once saved, it is told so
    QList<qsizetype> inactiveAt;
    for (qsizetype w = changedAt; w < f.written.size(); ++w) {
        const Sent frame = decode(f.written[w]);
        if (frame.mac == lane1->macBytes() && frame.items.toHex() == kMeasurementInactive)
            inactiveAt << w;
    }
    QVERIFY(savedAt > changedAt);
    QCOMPARE(inactiveAt.size(), 1);
    QVERIFY(inactiveAt[0] >= savedAt);
    QCOMPARE(f.serial->startBlockCount(), 1);
    QCOMPARE(f.serial->inactiveStartBlockAt(0), lane1);
}

void TstRaceFetch::aReadyJustAfterTheGunIsHeld_data()
{
    QTest::addColumn<int>("readyAtMs");
    QTest::addColumn<bool>("lastLaneReacts");
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("holdEndsAtMs"); // -1: not at all
    QTest::newRow("0.1 s, reactions at 0.3 s") << 100 << true << true << 300;
    QTest::newRow("0.5 s, reactions at 0.3 s") << 500 << true << false << 300;
    QTest::newRow("0.5 s, a lane silent") << 500 << false << true << 2000;
    QTest::newRow("1 s, a lane silent") << 1000 << false << true << 2000;
    QTest::newRow("3 s, a lane silent") << 3000 << false << false << 2000;
}

void TstRaceFetch::aReadyJustAfterTheGunIsHeld()
{
    QFETCH(int, readyAtMs);
    QFETCH(bool, lastLaneReacts);
    QFETCH(bool, held);
    QFETCH(int, holdEndsAtMs);
    constexpr int kTickMs = 100;
    FakeLink link;
    Lanes lanes(3); // a silent lane is given up only after 2.7 s of answered polling
    RaceFetch fetch(link, 1, RaceRun::Kind::Race, {});
    fetch.arm(lanes.blocks);
    for (CStartBlock *block : lanes.blocks)
        block->measurement()->setReactionAccepted(true); // the blocks followed the Ready
    RaceFetch::Tick tick;
    tick.wasReady = tick.counting = true;
    fetch.collectReactions(lanes.blocks, tick);
    QVERIFY(!fetch.holdsReady()); // no gun yet
    QCOMPARE(fetch.takeIndication(std::nullopt, true, lanes.blocks), RaceFetch::Indication::Gun);
    bool heldAtReady = false;
    for (link.clock = 0; link.clock <= 3000; link.clock += kTickMs) {
        if (link.clock == 300) {
            lanes.react(0, kReaction);
            lanes.react(1, kReaction + 10);
            if (lastLaneReacts)
                lanes.react(2, kReaction + 20);
        }
        fetch.collectReactions(lanes.blocks, tick);
        if (link.clock == readyAtMs)
            heldAtReady = fetch.holdsReady();
    }
    QCOMPARE(heldAtReady, held);
    QCOMPARE(link.holdEnded, 1);
    QCOMPARE(link.holdEndedAt, qint64(holdEndsAtMs));

    // a test run is no race and holds nothing
    RaceFetch testRun(link, 2, RaceRun::Kind::TestRun, {});
    link.clock = 0;
    testRun.takeIndication(std::nullopt, true, lanes.blocks);
    QVERIFY(!testRun.holdsReady());
}

void TstRaceFetch::aStalledLinkGivesNoLaneUp_data()
{
    QTest::addColumn<bool>("endedByReady");
    QTest::newRow("the link answers again") << false;
    QTest::newRow("a Ready after the stall") << true;
}

// 20 s of silence after the gun: no lane is given up, and the reactions the blocks held are fetched when
// the link answers again; a Ready meanwhile saves the race at once with what it has.
void TstRaceFetch::aStalledLinkGivesNoLaneUp()
{
    QFETCH(bool, endedByReady);
    constexpr int kStallMs = 20000;
    constexpr int kTickMs = 100;
    SerialFixture f(2);
    f.serial->setUserSelectedOperationMode(OperationModeWireless);
    f.open();
    for (CStartBlock *block : f.blocks)
        f.reply(block, kInfoReply, item16(3, kLimit));
    QSignalSpy saved(f.serial.get(), &CSerialComThread::save_results_file);
    f.serial->OnSetStatusRequest(1, kReady, f.serial->broadcastDevice());
    f.reportStates(kReady, kReady);
    f.tick();
    f.replyCoordinator(kStartIndication, item(1, QByteArray::fromHex("8b8b8b0a")));
    f.coordinatorAnswers = false;
    for (int ms = 0; ms < kStallMs; ms += kTickMs) {
        f.manualClock->advance(kTickMs);
        f.tick();
    }
    QCOMPARE(saved.count(), 0);
    QVERIFY(f.serial->skippedBlocks().isEmpty());
    QVERIFY(!f.serial->holdsReady());
    if (endedByReady) {
        f.serial->SaveRaceUnderWay(); // what the window's Ready does first
        QCOMPARE(saved.count(), 2);
        return;
    }
    f.coordinatorAnswers = true;
    for (CStartBlock *block : f.blocks)
        f.reply(block, kStatusReply, statusItems(kIdle, kReaction));
    f.tick();
    QVERIFY(f.serial->isGraphPolling());
    for (int tick = 0; tick < 12 && f.serial->isGraphPolling(); ++tick) {
        f.port->writes.clear();
        f.graphTick();
        for (const Sent &request : f.sent()) {
            for (CStartBlock *block : f.blocks) {
                if (block->macBytes() == request.mac && (request.command == 0x07 || request.command == 0x09))
                    f.reply(block, quint8(request.command + 1), graphItems());
            }
        }
    }
    QCOMPARE(saved.count(), 2);
    for (CStartBlock *block : f.blocks) {
        QCOMPARE(block->measurement()->reactionTimeRaw(), kReaction);
        QVERIFY(block->measurement()->hasGraph() && block->measurement()->hasSoundGraph());
    }
}

QTEST_MAIN(TstRaceFetch)
#include "tst_racefetch.moc"
