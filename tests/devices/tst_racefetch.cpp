// A race's fetch: only a gun the coordinator tells of after it confirmed the run's Ready is the run's gun;
// the lanes armed at the gun stay in it until its last save; a Ready waits while the race under way owes
// reactions, on any link; only whole frames count as the link answering.
#include <algorithm>
#include <functional>

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include "devices/racefetch.h"
#include "installationmodel.h"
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
    quint64 linkEvent() const override { return 1000; }
    void requestGraph(CStartBlock *block, bool sound) override
    {
        requests << QString("%1%2").arg(sound ? "S" : "G").arg(block->lane());
    }
    void sendIdle(CStartBlock *block) override { idles << block->lane(); }
    void fetchGraphs(bool) override { ++graphsWanted; }
    void saveResults(ResultsDataType type, bool, quint64) override { saves << int(type); }
    void graphGivenUp(CStartBlock *, bool) override {}
    void leaveOut(CStartBlock *block) override { leftOut << block->lane(); }
    void readyHoldMayHaveChanged() override {}
    void startNotConfirmed(quint64 run) override { notConfirmed << run; }

    qint64 clock = 0;
    QStringList requests;
    QList<int> idles;
    int graphsWanted = 0;
    QList<int> saves;
    QList<int> leftOut;
    QList<quint64> notConfirmed;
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
    void onlyTheRunsOwnGunStartsIt_data();
    void onlyTheRunsOwnGunStartsIt();
    void theSerialObjectReadsTheGunInBothModes_data();
    void theSerialObjectReadsTheGunInBothModes();
    void aLaneLeftOutAfterTheGunIsFetchedAndSaved_data();
    void aLaneLeftOutAfterTheGunIsFetchedAndSaved();
    void aRepeatedIndicationStartsNoRace_data();
    void aRepeatedIndicationStartsNoRace();
    void aCoordinatorWhoseCountStopsStillStartsEachRace();
    void everyReactionIsSavedWhenTheReadyComes_data();
    void everyReactionIsSavedWhenTheReadyComes();
    void lateAnswersKeepTheGun_data();
    void lateAnswersKeepTheGun();
    void aLateIndicationLosesNoRace_data();
    void aLateIndicationLosesNoRace();
    void aReadyInAStallWaitsForTheLink_data();
    void aReadyInAStallWaitsForTheLink();
    void aPullDuringTheHoldSavesTheRace();
    void onlyWholeFramesCountAsTheLinkAnswering_data();
    void onlyWholeFramesCountAsTheLinkAnswering();
    void aStalledLinkGivesNoLaneUp_data();
    void aStalledLinkGivesNoLaneUp();
    void aReadyCutOffBeforeItsGunIsNoRace_data();
    void aReadyCutOffBeforeItsGunIsNoRace();
    void aGunSoonAfterTheReadyIsRaced_data();
    void aGunSoonAfterTheReadyIsRaced();
    void aStartTheCoordinatorHidesIsRaced_data();
    void aStartTheCoordinatorHidesIsRaced();
    void aStateChangeInAStallWaitsForTheLink_data();
    void aStateChangeInAStallWaitsForTheLink();
    void aStartToldButNeverProvenIsToldAsLost();
};

void TstRaceFetch::onlyTheRunsOwnGunStartsIt_data()
{
    QTest::addColumn<int>("countBefore");    // the start count reported before the Ready; -1: none
    QTest::addColumn<int>("confirmedCount"); // the start count with the READY after the Ready; -1: none yet
    QTest::addColumn<bool>("startWords");
    QTest::addColumn<bool>("listedStart"); // the words name a start the coordinator had listed
    QTest::addColumn<bool>("laneReacts");  // a lane that followed the Ready reports a reaction first
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<int>("countAfter");
    QTest::addColumn<bool>("gun");
    QTest::addColumn<bool>("told");     // the indication still waits for the devices to prove or refuse it
    QTest::addColumn<bool>("repeated"); // the serial object repeats the run's Ready just before the gun
    for (const bool words : {false, true}) {
        const char *form = words ? "with start words" : "without start words";
        QTest::addRow("%s, read before the coordinator confirmed the Ready, its count moved since", form)
            << 5 << -1 << words << false << false << 3 << 6 << true << false << false;
        QTest::addRow("%s, read before the coordinator confirmed the Ready, no count known before", form)
            << -1 << -1 << words << false << false << 3 << 6 << false << true << false;
        QTest::addRow("%s, the count moved", form)
            << 5 << 5 << words << false << false << 3 << 6 << true << false << false;
        QTest::addRow("%s, told again: the count stood, the coordinator still ready", form)
            << 5 << 5 << words << false << false << 2 << 5 << false << false << false;
        QTest::addRow("%s, a full list: the count stood, the coordinator started", form)
            << 255 << 255 << words << false << false << 3 << 255 << true << false << false;
        QTest::addRow("%s, the count stood but a lane reacted", form)
            << 5 << 5 << words << false << true << 2 << 5 << true << false << false;
        QTest::addRow("%s, the count fell: a coordinator that restarted", form)
            << 5 << 5 << words << false << false << 3 << 0 << false << true << false;
    }
    QTest::newRow("the Ready repeated just before the gun")
        << 5 << 5 << false << false << false << 3 << 6 << true << false << true;
    QTest::newRow("words of a start the coordinator listed")
        << 5 << 5 << true << true << false << 2 << 5 << false << false << false;
}

// A gun is the run's once the devices prove it after the run's Ready: its start count moved past one reported
// since, the coordinator started after it confirmed the Ready, or a lane that followed the Ready reacted.
// An indication told meanwhile waits for them; a READY with the count as before refuses it. Reactions
// reported to a run without its gun move nothing.
void TstRaceFetch::onlyTheRunsOwnGunStartsIt()
{
    QFETCH(int, countBefore);
    QFETCH(int, confirmedCount);
    QFETCH(bool, startWords);
    QFETCH(bool, listedStart);
    QFETCH(bool, laneReacts);
    QFETCH(int, stateAfter);
    QFETCH(int, countAfter);
    QFETCH(bool, gun);
    QFETCH(bool, told);
    QFETCH(bool, repeated);
    const HX_GPS_TIME listed = startRecord(7, 1000);
    StartsKnown known;
    known.starts << listed;
    FakeLink link;
    Lanes lanes(2);
    StartCountWatch counts;
    quint64 event = 10;
    if (countBefore >= 0)
        counts.report(quint8(countBefore), ++event);
    RaceFetch fetch(link, 1, RaceRun::Kind::Race, known, counts);
    const auto coordinatorSays = [&](quint8 state, quint8 count, quint64 askedAt) {
        fetch.takeCoordinatorStatus(state, counts.report(count, askedAt), askedAt, lanes.blocks);
    };
    fetch.arm(lanes.blocks, ++event);
    const quint64 askedBefore = ++event; // a status request sent before the indication
    if (confirmedCount >= 0)
        coordinatorSays(kReady, quint8(confirmedCount), ++event);
    for (CStartBlock *block : lanes.blocks)
        fetch.noteFollowed(block, lanes.blocks);
    if (repeated) { // as for a block that does not follow: the coordinator's confirmation still stands
        fetch.arm(lanes.blocks, ++event);
        for (CStartBlock *block : lanes.blocks)
            fetch.noteFollowed(block, lanes.blocks);
    }
    std::optional<HX_GPS_TIME> record;
    if (startWords)
        record = listedStart ? listed : startRecord(8, 2000);
    fetch.takeIndication(record, true, lanes.blocks, ++event);
    // a reply, late, to the request sent before the indication: older news than the confirmation
    if (confirmedCount >= 0)
        coordinatorSays(kReady, quint8(confirmedCount), askedBefore);
    RaceFetch::Tick tick;
    tick.wasReady = tick.counting = true;
    if (laneReacts) {
        lanes.react(0, kReaction);
        for (CStartBlock *block : lanes.blocks)
            block->noteStatusReported(0, ++event);
        fetch.collectReactions(lanes.blocks, tick);
    }
    coordinatorSays(quint8(stateAfter), quint8(countAfter), ++event);
    QCOMPARE(fetch.hasGun(), gun);
    QCOMPARE(fetch.state().hasStarted(), gun);
    QCOMPARE(fetch.state().isGunTold(), told);
    QCOMPARE(fetch.gunTime(), gun ? record : std::nullopt);
    // cut off now, a start still told is given up and told, and nothing is saved
    if (told) {
        fetch.saveWithWhatArrived();
        QCOMPARE(link.notConfirmed, QList<quint64>{1});
        QVERIFY(fetch.state().isCalledOff());
        QVERIFY(link.saves.isEmpty());
        return;
    }
    // every lane reacts now: only a run with its gun takes the reactions on to its graphs
    lanes.react(0, kReaction);
    lanes.react(1, kReaction + 10);
    fetch.collectReactions(lanes.blocks, tick);
    QCOMPARE(link.graphsWanted, gun ? 1 : 0);
    QCOMPARE(fetch.state().phase() >= RaceRun::Phase::ReactionsIn, gun);
    if (gun) // a second gun inside the run changes nothing
        QCOMPARE(fetch.takeIndication(startRecord(9, 3000), true, lanes.blocks, ++event),
                 RaceFetch::Indication::SecondGun);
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
    const auto armAndShoot = [&](bool fired) {
        f.serial->OnSetStatusRequest(1, kReady, f.serial->broadcastDevice());
        f.reportStates(kReady, kReady);
        f.tick();
        f.port->writes.clear();
        if (fired) {
            f.shootGun(indicationItems(gun));
        } else {
            f.replyCoordinator(kStartIndication, indicationItems(gun));
            f.reportStates(kReady, kReady);
        }
    };
    armAndShoot(true);
    QVERIFY(f.runStarted());
    QCOMPARE(f.serial->gunTime(), std::optional<HX_GPS_TIME>(gun));
    QCOMPARE(f.sentTo(broadcastMac()).size(), wired ? 1 : 0); // forwarded to the wired blocks
    const quint8 startThreshold = f.serial->startThreshold();

    f.serial->SaveRaceUnderWay();
    armAndShoot(false); // the coordinator tells of the same gun once more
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
    QTest::addColumn<bool>("countFirst"); // the coordinator's count made the indication the gun already
    for (const bool wired : {false, true}) {
        const char *mode = wired ? "wired" : "wireless";
        for (const int ms : {0, 50, 150}) {
            QTest::addRow("%s DQ %d ms", mode, ms) << wired << ms << int(ParticipationDq) << true;
            QTest::addRow("%s DNS %d ms", mode, ms) << wired << ms << int(ParticipationDns) << true;
        }
        QTest::addRow("%s DQ before the start count", mode) << wired << 0 << int(ParticipationDq) << false;
        QTest::addRow("%s DNS before the start count", mode) << wired << 0 << int(ParticipationDns) << false;
    }
}

// The status only changes what is posted: the block is neither told to stop measuring nor left out of the
// polling before the race is saved, and its reaction and graphs are fetched.
void TstRaceFetch::aLaneLeftOutAfterTheGunIsFetchedAndSaved()
{
    QFETCH(bool, wired);
    QFETCH(int, afterGunMs);
    QFETCH(int, status);
    QFETCH(bool, countFirst);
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
    if (countFirst)
        f.shootGun();
    else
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
    if (!countFirst) // the start count moves after the change: the indication was the gun
        f.replyCoordinator(0x05, item8(1, 3) + item8(12, ++f.startsHeld));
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

namespace
{
// The serial object with the model of the devices, driven by a hand-set clock as its timers would drive
// it, and a Ready given as the window gives it: held while the race under way owes reactions, carried out
// once the hold ends.
struct RaceDriver {
    static constexpr int kGraphTickMs = 750;

    RaceDriver(const QList<int> &reactions, int tickMs)
        : f(int(reactions.size())), model(f, reactions), tickMs(tickMs)
    {
        f.serial->setUserSelectedOperationMode(OperationModeWireless);
        f.open();
        QObject::connect(f.serial.get(), &CSerialComThread::save_results_file, f.serial.get(),
                         [this](ResultsDataType type, bool, quint64 run) {
                             if (type != ResultsSoundGraphs)
                                 return;
                             QList<quint16> reactionsNow;
                             int graphs = 0;
                             for (CStartBlock *block : f.blocks) {
                                 const CStartBlockMeasurement *m = block->measurement();
                                 reactionsNow << m->reactionTimeRaw();
                                 graphs += m->hasGraph() ? 1 : 0;
                             }
                             saved << Saved{run, reactionsNow, graphs};
                         });
        QObject::connect(f.serial.get(), &CSerialComThread::start_not_confirmed, f.serial.get(),
                         [this](quint64 run) { notConfirmed << run; });
        // the window hears of it after the serial object's work is done
        QObject::connect(f.serial.get(), &CSerialComThread::ready_hold_changed, f.serial.get(), [this] {
            if (!held || f.serial->holdsReady())
                return;
            held = false;
            ++holdEnded;
            readyDue = readyOnHoldEnd;
        });
    }

    // F5 as the window takes it.
    void ready()
    {
        if (f.serial->holdsReady()) {
            held = true;
            return;
        }
        readyNow();
    }
    // The way out, or a Ready that is not held: the race under way is saved with what it has.
    void readyNow()
    {
        f.serial->SaveRaceUnderWay();
        f.serial->OnSetStatusRequest(1, 2, f.serial->broadcastDevice());
        ++readies;
    }

    void run(qint64 ms, const std::function<void()> &eachTick = {})
    {
        for (const qint64 end = model.now() + ms; model.now() < end;) {
            if (f.serial->isPortLost())
                return;
            if (f.serial->isGraphPolling()) {
                f.manualClock->advance(kGraphTickMs);
                f.serial->OnGraphTimerTimeout();
            } else {
                f.manualClock->advance(tickMs);
                f.serial->OnQuestionsTimer();
            }
            if (eachTick)
                eachTick();
            model.answer();
            if (std::exchange(readyDue, false))
                readyNow();
        }
    }
    // Readied until everybody is ready, the gun half a tick later, F5 again readyAfterGunMs after it (-1:
    // none), then the link polled for runMs.
    void raceWithAnF5(int readyAfterGunMs, qint64 runMs)
    {
        ready();
        runUntilEverybodyReady();
        run(tickMs / 2);
        model.fire(false);
        if (readyAfterGunMs >= 0) {
            run(readyAfterGunMs);
            ready();
        }
        run(runMs);
    }
    // The cable pulled, then plugged back with the coordinator given (a fresh one, or the same), and
    // Properties > OK: the port opened again and Idle to all.
    void pullAndReplug(std::optional<quint8> freshCoordinatorStarts)
    {
        f.port->failWritesWith = QStringLiteral("Input/output error");
        run(2 * tickMs);
        QVERIFY(f.serial->isPortLost());
        if (freshCoordinatorStarts)
            model.replaceCoordinator(*freshCoordinatorStarts);
        f.serial->OpenPort(QStringLiteral("ttyTEST"), CSerialComThread::kBaudWireless);
        f.serial->StopQuestionsTimer();
        f.serial->OnSetStatusRequest(1, 1, f.serial->broadcastDevice());
    }
    // A race from F5 to its last save, the gun once everybody is ready.
    void race()
    {
        ready();
        runUntilEverybodyReady();
        model.fire(false);
        run(20000);
    }
    // The model's own rule: every gun the blocks were armed for is one race, saved once with every reaction
    // the blocks measured at it; no race is saved for a gun that never fired, and no start is told as lost.
    void eachGunIsOneRace() const
    {
        const QList<int> guns = model.racedGuns();
        QCOMPARE(saved.size(), guns.size());
        for (const int gun : guns) {
            QList<quint16> measuredThen;
            for (int i = 0; i < f.blocks.size(); ++i)
                measuredThen << model.measuredAt(gun, i);
            const auto itsRaces = std::count_if(saved.cbegin(), saved.cend(),
                                                [&](const Saved &s) { return s.reactions == measuredThen; });
            QVERIFY2(itsRaces == 1,
                     qPrintable(QStringLiteral("gun %1 is in %2 races").arg(gun).arg(itsRaces)));
        }
        QVERIFY(notConfirmed.isEmpty());
    }
    void runUntilEverybodyReady()
    {
        for (int i = 0; i < 100 && !f.serial->allReady; ++i)
            run(tickMs);
        QVERIFY(f.serial->allReady);
    }
    int savesOf(quint64 run) const
    {
        return int(
            std::count_if(saved.cbegin(), saved.cend(), [run](const Saved &s) { return s.run == run; }));
    }
    QList<quint16> savedReactionsOf(quint64 run) const
    {
        for (const Saved &s : saved) {
            if (s.run == run)
                return s.reactions;
        }
        return {};
    }
    QList<quint16> measured() const
    {
        QList<quint16> all;
        for (int i = 0; i < f.blocks.size(); ++i)
            all << model.measured(i);
        return all;
    }

    // The lanes whose reaction graph the run's files hold.
    int graphsOf(quint64 run) const
    {
        for (const Saved &s : saved) {
            if (s.run == run)
                return s.graphs;
        }
        return -1;
    }

    struct Saved {
        quint64 run = 0;
        QList<quint16> reactions;
        int graphs = 0;
    };
    SerialFixture f;
    InstallationModel model;
    int tickMs;
    QList<Saved> saved;
    QList<quint64> notConfirmed;
    bool held = false;
    bool readyOnHoldEnd = true;
    bool readyDue = false;
    int holdEnded = 0;
    int readies = 0;
};

const QList<int> kEightReactions = {127, 136, 145, 154, 163, 172, 181, 190};
} // namespace

void TstRaceFetch::aRepeatedIndicationStartsNoRace_data()
{
    QTest::addColumn<bool>("startWords");
    QTest::addColumn<int>("repeatAfterReadyMs"); // after the next Ready; -1: a stall from the gun delays it
    for (const bool words : {false, true}) {
        const char *form = words ? "with start words" : "without start words";
        QTest::addRow("%s, told again before the next Ready is confirmed", form) << words << 10;
        QTest::addRow("%s, told again after the next Ready is confirmed", form) << words << 3000;
        QTest::addRow("%s, delayed past a stall", form) << words << -1;
    }
}

// One gun is one race: the indication told again, or late, after the next Ready starts no race, and the
// next gun starts the next one. Every race saved holds the reactions its gun brought.
void TstRaceFetch::aRepeatedIndicationStartsNoRace()
{
    QFETCH(bool, startWords);
    QFETCH(int, repeatAfterReadyMs);
    RaceDriver d(kEightReactions, 100);
    d.ready();
    d.runUntilEverybodyReady();
    if (repeatAfterReadyMs < 0)
        d.model.stallFor(5000);
    d.model.fire(startWords);
    d.run(20000);
    QCOMPARE(d.savesOf(1), 1);
    QCOMPARE(d.savedReactionsOf(1), d.measured());

    d.ready();
    if (repeatAfterReadyMs >= 0) {
        d.run(repeatAfterReadyMs);
        d.model.repeatIndication();
    }
    d.run(10000);
    QVERIFY(!d.f.runStarted());
    QCOMPARE(d.saved.size(), 1);

    d.model.fire(startWords);
    d.run(20000);
    QCOMPARE(d.savesOf(2), 1);
    QCOMPARE(d.savedReactionsOf(2), d.measured());
}

// Its list full, the coordinator's count stands still while its guns go on: each gun still starts its race.
void TstRaceFetch::aCoordinatorWhoseCountStopsStillStartsEachRace()
{
    RaceDriver d({150, 160}, 100);
    d.model.fillStartList();
    for (quint64 race = 1; race <= 3; ++race) {
        d.ready();
        d.runUntilEverybodyReady();
        d.model.fire(false);
        d.run(10000);
        QCOMPARE(d.savesOf(race), 1);
        QCOMPARE(d.savedReactionsOf(race), d.measured());
    }
}

void TstRaceFetch::everyReactionIsSavedWhenTheReadyComes_data()
{
    QTest::addColumn<int>("tickMs");
    QTest::addColumn<int>("phase"); // polling ticks from everybody ready to the gun
    QTest::addColumn<int>("readyAfterGunMs");
    for (const int tickMs : {100, 400}) {
        for (int phase = 0; phase < kEightReactions.size() + 1; ++phase) {
            for (const int ms : {100, 200, 300, 400, 500, 600, 700, 3000, 10000})
                QTest::addRow("ticks %d ms, gun at phase %d, Ready %d ms after it", tickMs, phase, ms)
                    << tickMs << phase << ms;
        }
    }
}

// Eight lanes whose blocks turn IDLE some hundred ms after their reactions: whenever the next Ready comes,
// the race is saved once, with every reaction its blocks measured, and the Ready then readies the next.
void TstRaceFetch::everyReactionIsSavedWhenTheReadyComes()
{
    QFETCH(int, tickMs);
    QFETCH(int, phase);
    QFETCH(int, readyAfterGunMs);
    RaceDriver d(kEightReactions, tickMs);
    d.ready();
    d.runUntilEverybodyReady();
    d.run(qint64(phase) * tickMs);
    d.model.fire(false);
    d.run(readyAfterGunMs);
    d.ready();
    d.run(40000);
    QCOMPARE(d.savesOf(1), 1);
    QCOMPARE(d.savedReactionsOf(1), d.measured());
    // the Ready waited for the reaction file, graphs included
    QCOMPARE(d.graphsOf(1), int(kEightReactions.size()));
    QCOMPARE(d.readies, 2);
    QCOMPARE(d.f.serial->raceRun()->id(), quint64(2));
    QVERIFY(!d.f.runStarted());
}

void TstRaceFetch::lateAnswersKeepTheGun_data()
{
    QTest::addColumn<int>("tickMs");
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<int>("readyAfterGunMs"); // -1: no F5 in the race
    for (const int tick : {100, 400}) {
        for (const int late : {150, 400, 1000}) {
            QTest::addRow("ticks %d ms, answers %d ms late", tick, late) << tick << late << -1;
            QTest::addRow("ticks %d ms, answers %d ms late, F5 0.5 s after the gun", tick, late)
                << tick << late << 500;
        }
    }
}

// Replies that come after later requests, and after the start indication, still tell of the moment they
// were asked for: the coordinator's ready state from before the start neither drops the gun nor confirms
// an earlier one, and every reaction is saved.
void TstRaceFetch::lateAnswersKeepTheGun()
{
    QFETCH(int, tickMs);
    QFETCH(int, lateMs);
    QFETCH(int, readyAfterGunMs);
    RaceDriver d(kEightReactions, tickMs);
    d.model.answerLateBy(lateMs);
    d.raceWithAnF5(readyAfterGunMs, 120000);
    QCOMPARE(d.savesOf(1), 1);
    QCOMPARE(d.savedReactionsOf(1), d.measured());
    QCOMPARE(d.readies, readyAfterGunMs >= 0 ? 2 : 1);
}

void TstRaceFetch::aLateIndicationLosesNoRace_data()
{
    QTest::addColumn<int>("tickMs");
    QTest::addColumn<int>("lateMs");
    // the coordinator's count stays: only its state tells of the start, while it shows it (1.5 s)
    QTest::addColumn<bool>("fullList");
    // the F5 once the coordinator was asked after the gun (a sweep of the 8 blocks and it), or never
    QTest::addColumn<int>("readyAfterGunMs");
    for (const int tick : {100, 400}) {
        for (const int late : {800, 1500, 5000}) {
            for (const bool full : {false, true}) {
                if (full && late > 1500)
                    continue; // by then the coordinator shows no start
                const QString list = full ? QStringLiteral(", a full list") : QString();
                QTest::addRow("ticks %d ms, indication %d ms late%s, no F5", tick, late, qPrintable(list))
                    << tick << late << full << -1;
                QTest::addRow("ticks %d ms, indication %d ms late%s, F5 a sweep after the gun", tick, late,
                              qPrintable(list))
                    << tick << late << full << 10 * tick;
            }
        }
    }
}

// The indication comes long after the gun, while the coordinator's count and the blocks' reactions tell of
// it already: the race is the run's, an F5 meanwhile waits for it, and the indication when it comes starts
// nothing more.
void TstRaceFetch::aLateIndicationLosesNoRace()
{
    QFETCH(int, tickMs);
    QFETCH(int, lateMs);
    QFETCH(bool, fullList);
    QFETCH(int, readyAfterGunMs);
    RaceDriver d(kEightReactions, tickMs);
    d.model.indicationLateBy(lateMs);
    if (fullList)
        d.model.fillStartList();
    d.raceWithAnF5(readyAfterGunMs, 60000);
    QCOMPARE(d.savesOf(1), 1);
    QCOMPARE(d.savedReactionsOf(1), d.measured());
    QCOMPARE(d.readies, readyAfterGunMs >= 0 ? 2 : 1);
    QCOMPARE(d.savesOf(2), 0);
}

void TstRaceFetch::aReadyInAStallWaitsForTheLink_data()
{
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<bool>("noise");
    QTest::addColumn<bool>("wayOut"); // F5 again 3 s into the stall
    for (const int ms : {5000, 20000, 60000}) {
        QTest::addRow("%d s", ms / 1000) << ms << false << false;
        QTest::addRow("%d s, noise on the line", ms / 1000) << ms << true << false;
        QTest::addRow("%d s, the way out", ms / 1000) << ms << false << true;
    }
}

// F5 in a stall after the gun waits for the link, whatever the line carries meanwhile: then the race is
// saved with every reaction and the Ready is carried out. The way out saves it at once with what it has;
// the race it readies never heard of its Ready and takes no reaction of the gun before.
void TstRaceFetch::aReadyInAStallWaitsForTheLink()
{
    QFETCH(int, stallMs);
    QFETCH(bool, noise);
    QFETCH(bool, wayOut);
    RaceDriver d(kEightReactions, 100);
    d.ready();
    d.runUntilEverybodyReady();
    d.model.fire(false);
    d.run(200); // the indication is read; the blocks' reactions and the coordinator's count are to come
    d.model.stallFor(stallMs);
    QRandomGenerator noiseBytes(2024);
    const auto onTheLine = [&] {
        if (noise && d.model.isStalled())
            d.model.noise(QByteArray::number(noiseBytes.generate(), 16).left(2));
    };
    d.run(1000, onTheLine);
    d.ready();
    QVERIFY(d.held);
    if (wayOut) {
        d.run(2000, onTheLine);
        d.readyNow();
        QCOMPARE(d.savesOf(1), 1);
        d.run(stallMs + 30000, onTheLine);
        QCOMPARE(d.saved.size(), 1); // the race readied in the stall is never saved with the gun before
        QVERIFY(!d.f.runStarted());
        return;
    }
    d.run(stallMs - 1500, onTheLine);
    QVERIFY(d.model.isStalled());
    QVERIFY(d.saved.isEmpty());
    QVERIFY(d.f.serial->skippedBlocks().isEmpty());
    QVERIFY(d.held);
    d.run(30000);
    QCOMPARE(d.savesOf(1), 1);
    QCOMPARE(d.savedReactionsOf(1), d.measured());
    QCOMPARE(d.readies, 2);
}

// A pull while a Ready waits saves the race with what arrived and ends the hold; the Ready itself is the
// window's to drop, the link being lost.
void TstRaceFetch::aPullDuringTheHoldSavesTheRace()
{
    RaceDriver d({150, 5000}, 100); // lane 2 reacts late: its reaction is still coming at the pull
    d.readyOnHoldEnd = false;
    d.ready();
    d.runUntilEverybodyReady();
    d.model.fire(false);
    d.run(1000);
    d.ready();
    QVERIFY(d.held);
    QSignalSpy lost(d.f.serial.get(), &CSerialComThread::serial_port_lost);
    d.f.port->failWritesWith = QStringLiteral("Input/output error");
    d.run(100);
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(d.savesOf(1), 1);
    QCOMPARE(d.savedReactionsOf(1), QList<quint16>({150, 0x6FFF}));
    QCOMPARE(d.holdEnded, 1);
    QVERIFY(!d.f.serial->holdsReady());
}

void TstRaceFetch::onlyWholeFramesCountAsTheLinkAnswering_data()
{
    QTest::addColumn<QByteArray>("eachTick"); // what the line brings each tick while the devices stall
    QTest::addColumn<bool>("answered");
    const QByteArray coordinatorMac = QByteArray::fromHex("0c0000000001");
    const QByteArray good = frame(coordinatorMac, 0, 0x05, item8(1, 3));
    QTest::newRow("nothing") << QByteArray() << false;
    QTest::newRow("noise") << QByteArray::fromHex("3ac7") << false;
    QTest::newRow("frame ends without their frames") << QByteArray::fromHex("0000005555") << false;
    QTest::newRow("a frame with a bad check") << withBadCrc(good) << false;
    QTest::newRow("a frame from no device of the set")
        << frame(QByteArray::fromHex("0d0000000009"), 0, 0x05, item8(1, 3)) << false;
    QTest::newRow("a whole frame") << good << true;
    // a long reply at 9600 baud: its head, then a few of its bytes every tick
    QTest::newRow("a long reply still arriving") << QByteArray() << true;
}

// With one lane silent after the gun, the lane is given up after nine polling ticks per lane in which the
// link answered: bytes that make no good frame are silence and give no lane up.
void TstRaceFetch::onlyWholeFramesCountAsTheLinkAnswering()
{
    QFETCH(QByteArray, eachTick);
    QFETCH(bool, answered);
    const bool longReply = QByteArray(QTest::currentDataTag()) == "a long reply still arriving";
    RaceDriver d({150, 1000000}, 100); // lane 2 never reacts
    d.ready();
    d.runUntilEverybodyReady();
    d.model.fire(false);
    d.run(500); // lane 1 reacted, the gun is told
    QVERIFY(d.f.runStarted());
    d.model.stallFor(60000);
    if (longReply)
        d.model.noise(QByteArray(1, char(0xAA)) + d.f.blocks[0]->macBytes());
    d.run(20000, [&] { d.model.noise(longReply ? QByteArray(3, char(0x42)) : eachTick); });
    QCOMPARE(!d.f.serial->skippedBlocks().isEmpty(), answered);
    QCOMPARE(d.saved.isEmpty(), !answered);
}

void TstRaceFetch::aStalledLinkGivesNoLaneUp_data()
{
    QTest::addColumn<bool>("endedByReady");
    QTest::newRow("the link answers again") << false;
    QTest::newRow("the way out in the stall") << true;
}

// 20 s of silence after the gun: no lane is given up, a Ready waits, and the reactions the blocks held are
// fetched when the link answers again; the way out saves the race at once with what it has.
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
    f.shootGun();
    f.coordinatorAnswers = false;
    for (int ms = 0; ms < kStallMs; ms += kTickMs) {
        f.manualClock->advance(kTickMs);
        f.tick();
    }
    QCOMPARE(saved.count(), 0);
    QVERIFY(f.serial->skippedBlocks().isEmpty());
    QVERIFY(f.serial->holdsReady()); // a Ready now waits for the link
    if (endedByReady) {
        f.serial->SaveRaceUnderWay(); // the way out: the window's Ready does this first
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

void TstRaceFetch::aReadyCutOffBeforeItsGunIsNoRace_data()
{
    QTest::addColumn<QString>("cut");
    QTest::addColumn<int>("tickMs");
    for (const int tick : {100, 400}) {
        QTest::addRow("a pull, a fresh coordinator at the replug, ticks %d ms", tick) << "fresh" << tick;
        QTest::addRow("a pull, the same coordinator at the replug, ticks %d ms", tick) << "same" << tick;
        QTest::addRow("the coordinator restarted, its count fell, ticks %d ms", tick) << "restart" << tick;
        QTest::addRow("the coordinator restarted, its count as before, ticks %d ms", tick) << "idle" << tick;
        QTest::addRow("the port refused once and opened again, ticks %d ms", tick) << "refused" << tick;
    }
}

// After "Everybody ready!" and before the gun, the link is pulled (Properties > OK after the replug) or the
// coordinator restarts. Nothing the replugged or restarted coordinator reports makes a race of it: the next
// gun, after F5 or the Ready repeated to the coordinator, is the one race, with its reactions.
void TstRaceFetch::aReadyCutOffBeforeItsGunIsNoRace()
{
    QFETCH(QString, cut);
    QFETCH(int, tickMs);
    RaceDriver d(kEightReactions, tickMs);
    d.race(); // the coordinator holds a start
    d.ready();
    d.runUntilEverybodyReady();
    d.run(tickMs * 3);
    if (cut == "fresh" || cut == "same" || cut == "refused") {
        if (cut == "refused") { // opened again at once, the devices still armed: F5 readies the race again
            d.f.refuseOpen = true;
            d.f.serial->OpenPort(QStringLiteral("ttyTEST"), CSerialComThread::kBaudWireless);
            d.f.refuseOpen = false;
            d.f.serial->OpenPort(QStringLiteral("ttyTEST"), CSerialComThread::kBaudWireless);
            d.f.serial->StopQuestionsTimer();
        } else {
            d.pullAndReplug(cut == "fresh" ? std::optional<quint8>(0) : std::nullopt);
        }
        d.run(10000);
        QVERIFY(d.f.serial->raceRun()->isCalledOff());
        QVERIFY(!d.f.serial->allReady);
        d.ready();
        d.runUntilEverybodyReady();
    } else {
        if (cut == "restart")
            d.model.restartCoordinator();
        else
            d.model.replaceCoordinator(1);
        d.run(15000); // the Ready reaches the coordinator again
        QVERIFY(d.f.serial->allReady);
    }
    QVERIFY(!d.f.runStarted());
    QCOMPARE(d.saved.size(), 1);
    d.model.fire(false);
    d.run(20000);
    d.eachGunIsOneRace();
}

void TstRaceFetch::aGunSoonAfterTheReadyIsRaced_data()
{
    QTest::addColumn<int>("tickMs");
    QTest::addColumn<int>("afterReadyMs");
    for (const int tick : {100, 200, 400}) {
        for (const int ms : {100, 200, 500, 1000})
            QTest::addRow("ticks %d ms, the gun %d ms after F5", tick, ms) << tick << ms;
    }
}

// Eight lanes, the gun before the coordinator's first status after the Ready, perhaps before any block
// reported READY: the coordinator's count, moved past the one it reported after the race before, proves it.
void TstRaceFetch::aGunSoonAfterTheReadyIsRaced()
{
    QFETCH(int, tickMs);
    QFETCH(int, afterReadyMs);
    RaceDriver d(kEightReactions, tickMs);
    d.race();
    d.run(2000);
    d.ready();
    d.run(afterReadyMs);
    d.model.fire(false);
    d.run(30000);
    d.eachGunIsOneRace();
    QCOMPARE(d.saved.size(), 2);
}

void TstRaceFetch::aStartTheCoordinatorHidesIsRaced_data()
{
    QTest::addColumn<int>("tickMs");
    QTest::addColumn<QString>("coordinator");
    for (const int tick : {100, 200, 400}) {
        QTest::addRow("ticks %d ms, a full list, its indications lost", tick) << tick << "full";
        QTest::addRow("ticks %d ms, its status shows the start 1.5 s late", tick) << tick << "late";
        QTest::addRow("ticks %d ms, its replies lost for 3 s from the gun", tick) << tick << "silent";
    }
}

// Whatever the coordinator fails to tell, the blocks that followed the Ready prove their gun: each race is
// raced once, with every reaction.
void TstRaceFetch::aStartTheCoordinatorHidesIsRaced()
{
    QFETCH(int, tickMs);
    QFETCH(QString, coordinator);
    RaceDriver d(kEightReactions, tickMs);
    if (coordinator == "full") {
        d.model.fillStartList();
        d.model.loseIndications();
    } else if (coordinator == "late") {
        d.model.showStartsLateBy(1500);
    }
    for (int race = 0; race < 3; ++race) {
        d.ready();
        d.runUntilEverybodyReady();
        d.model.fire(false);
        if (coordinator == "silent")
            d.model.loseCoordinatorRepliesFor(3000);
        d.run(20000);
    }
    d.eachGunIsOneRace();
}

void TstRaceFetch::aStateChangeInAStallWaitsForTheLink_data()
{
    QTest::addColumn<QString>("gun"); // "in the stall", "late", "none"
    QTest::newRow("the stall, then the gun 1 s into it, F5 5 s into the stall") << "in the stall";
    QTest::newRow("the indication late, the stall from the gun, F5 5 s into it") << "late";
    QTest::newRow("no gun, F5 5 s into the stall") << "none";
    QTest::newRow("the last gun told again before the stall, F5 5 s into it") << "told again";
}

// F5 while the link has been silent for a whole sweep waits for it to answer. Then the devices decide: a gun
// in the stall holds the Ready until its race is saved; with none, F5 is what it would have been, the Idle of
// a system all ready, and the next gun is a race of its own.
void TstRaceFetch::aStateChangeInAStallWaitsForTheLink()
{
    QFETCH(QString, gun);
    constexpr int kStallMs = 10000;
    RaceDriver d(kEightReactions, 100);
    if (gun == "told again")
        d.race();
    d.ready();
    d.runUntilEverybodyReady();
    if (gun == "told again")
        d.model.repeatIndication();
    d.model.stallFor(kStallMs);
    if (gun == "late") {
        d.model.indicationLateBy(3000);
        d.model.fire(false);
    }
    d.run(1000);
    if (gun == "in the stall")
        d.model.fire(false);
    d.run(4000);
    QVERIFY(d.f.serial->isLinkSilent());
    d.ready();
    QVERIFY(d.held);
    const int racesBefore = int(d.saved.size());
    QCOMPARE(d.f.serial->readyWait(), gun == "told again" ? CSerialComThread::ReadyWait::StartProof
                                                          : CSerialComThread::ReadyWait::Link);
    d.run(kStallMs + 30000);
    QVERIFY(!d.held);
    QCOMPARE(d.readies, racesBefore + 2);
    if (gun == "none" || gun == "told again") {
        // the start told again is refused once the link answers: no gun, F5 was the Idle of a system all
        // ready
        QCOMPARE(d.f.serial->forceMode(), int(DeviceIdle));
        QCOMPARE(int(d.saved.size()), racesBefore);
        d.race();
    } else {
        QCOMPARE(d.saved.size(), 1);
        QCOMPARE(d.f.serial->raceRun()->id(), quint64(2)); // readied once the race was saved
    }
    d.eachGunIsOneRace();
}

// A start indication told again after the next Ready and never proven: the coordinator is lost to the link
// from then on, its blocks answering. The start is given up after the bound and told; the run still waits
// for its own gun, which is its one race.
void TstRaceFetch::aStartToldButNeverProvenIsToldAsLost()
{
    RaceDriver d(kEightReactions, 100);
    d.race();
    d.ready();
    d.runUntilEverybodyReady();
    d.model.loseCoordinatorRepliesFor(20000);
    d.model.repeatIndication();
    d.run(200);
    QCOMPARE(d.f.serial->readyWait(), CSerialComThread::ReadyWait::StartProof);
    d.run(15000);
    QCOMPARE(d.notConfirmed, QList<quint64>{2});
    QCOMPARE(d.f.serial->readyWait(), CSerialComThread::ReadyWait::None);
    d.notConfirmed.clear();
    d.run(10000);
    d.model.fire(false);
    d.run(20000);
    d.eachGunIsOneRace();
    QCOMPARE(d.saved.constLast().run, quint64(2));
}

QTEST_MAIN(TstRaceFetch)
#include "tst_racefetch.moc"
