#include "devices/racefetch.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QLoggingCategory>

#include "devices/ccoordinator.h"
#include "devices/cserialcomthread.h"
#include "devices/cstartblock.h"
#include "devices/cstartblockmeasurement.h"
#include "devices/serialframering.h"

namespace
{
Q_LOGGING_CATEGORY(lcFetch, "quellor.serial")

// A block whose graph does not come is given up on, so that the race is saved without that graph. The
// longest reply a block sends (1749 item bytes and 14 frame bytes) takes 1.84 s on the wire at 9600 baud;
// four of them leave it seven wired (1100 ms) or ten wireless (750 ms) requests to answer one.
constexpr qint64 kBitsPerByte = 10; // start bit, 8 data bits, stop bit
constexpr qint64 kLongestReplyMs =
    qint64(SerialFrameRing::kMaxAcceptedLength + SerialFrameRing::kFrameOverhead) * kBitsPerByte * 1000 /
    CSerialComThread::kBaudWired;
constexpr int kGraphReplyTries = 4;

template<typename List>
bool holds(const List &list, const CStartBlock *block)
{
    return std::any_of(list.cbegin(), list.cend(),
                       [block](const QPointer<CStartBlock> &b) { return b == block; });
}
} // namespace

StartsKnown StartsKnown::of(const CCoordinator *coordinator, const std::optional<HX_GPS_TIME> &lastIndication)
{
    StartsKnown known;
    if (coordinator)
        known.starts = coordinator->startTimes();
    known.lastIndication = lastIndication;
    return known;
}

qint64 RaceFetch::graphWaitMs()
{
    return kGraphReplyTries * kLongestReplyMs;
}

int RaceFetch::longestRunWaitMs(int blocks, int pollingMs, int graphMs, int wiredGraphDelayMs)
{
    const qint64 n = std::max(1, blocks);
    const qint64 reactions = (kNoReactionTicksPerBlock * n + 1) * pollingMs;
    // a reaction graph and a sound graph per block, each asked for until given up
    const qint64 graphs = 2 * n * (graphWaitMs() + graphMs);
    return int(reactions + wiredGraphDelayMs + graphs);
}

RaceFetch::RaceFetch(RaceFetchLink &link, quint64 id, RaceRun::Kind kind, StartsKnown known,
                     StartCountWatch &starts)
    : m_link(link), m_run(std::make_shared<RaceRun>(id, kind)), m_known(std::move(known)), m_starts(starts)
{
}

void RaceFetch::arm(const QList<CStartBlock *> &polled, quint64 readyAt)
{
    // every block is asked for its graphs again, also one given up on in the last race
    m_skipped.clear();
    m_graphWait = {};
    // the serial object's repeat of the run's Ready keeps what followed the first: a gun just after it is
    // still the run's
    if (!m_gun)
        m_gun.emplace(readyAt);
    for (CStartBlock *block : polled) {
        if (CStartBlockMeasurement *measurement = block->measurement()) {
            measurement->clearRace();
            measurement->SetRacePhase(CStartBlockMeasurement::kRacePhaseReady);
        }
    }
}

void RaceFetch::noteFollowed(CStartBlock *block, const QList<CStartBlock *> &polled)
{
    if (!m_gun)
        return;
    m_gun->noteFollowed(block);
    for (CStartBlock *armed : polled) {
        CStartBlockMeasurement *measurement = armed->measurement();
        if (measurement && measurement->racePhase() == CStartBlockMeasurement::kRacePhaseReady)
            measurement->setReactionAccepted(true);
    }
}

RaceGun::Verdict RaceFetch::takeCoordinatorStatus(std::optional<quint8> state, StartCountWatch::Change count,
                                                  quint64 askedAt, const QList<CStartBlock *> &polled)
{
    if (!m_gun || m_run->isOver())
        return RaceGun::Verdict::Nothing;
    const RaceGun::Verdict verdict = m_gun->coordinatorReported(state, count, askedAt, lanes(polled));
    switch (verdict) {
    case RaceGun::Verdict::Proven:
        if (count == StartCountWatch::Change::Moved)
            takeGun(polled, "the coordinator's start count moved", true);
        else
            takeGun(polled, "the coordinator started after it confirmed the Ready");
        break;
    case RaceGun::Verdict::Refused:
        forgetToldGun("left the start count as it was, the coordinator still ready: ignored");
        break;
    case RaceGun::Verdict::Restarted:
    case RaceGun::Verdict::Nothing:
        break;
    }
    return verdict;
}

RaceFetch::Indication RaceFetch::takeIndication(const std::optional<HX_GPS_TIME> &record, bool readyCommanded,
                                                const QList<CStartBlock *> &polled, quint64 readAt)
{
    if (record && isKnownStart(*record)) {
        qCDebug(lcFetch) << "Start indication of an earlier gun ignored";
        return Indication::EarlierGun;
    }
    // one called off did not start
    if (!readyCommanded || !m_gun || m_run->isOver())
        return Indication::NotArmed;
    if (hasGun()) {
        // the devices proved the gun before its indication came: this is its record
        if (!std::exchange(m_indicationOwed, false)) {
            qCDebug(lcFetch) << "A second gun in one run ignored";
            return Indication::SecondGun;
        }
        m_gunTime = record;
        return Indication::Gun;
    }
    if (!m_gun->tell(readAt)) {
        qCDebug(lcFetch) << "A second gun in one run ignored";
        return Indication::SecondGun;
    }
    m_pending = PendingGun{record, {polled.cbegin(), polled.cend()}};
    m_run->setGunTold(true);
    m_holdOpen = !m_run->isTestRun();
    qCDebug(lcFetch).nospace() << "Gun of run " << m_run->id()
                               << " told: it counts once the devices prove it";
    return Indication::Pending;
}

bool RaceFetch::isKnownStart(const HX_GPS_TIME &record) const
{
    return m_known.lastIndication == record || m_known.starts.contains(record);
}

// From now on the run is saved whatever happens to the link.
void RaceFetch::takeGun(const QList<CStartBlock *> &lanes, const char *why, bool byCount)
{
    if (m_pending) {
        m_gunTime = m_pending->record;
        m_armed = m_pending->lanes;
        m_pending.reset();
    } else {
        m_armed = {lanes.cbegin(), lanes.cend()};
        m_indicationOwed = true; // the start indication still to come is this gun's
    }
    m_lanesFixed = true;
    QList<quint8> armedLanes;
    for (const QPointer<CStartBlock> &block : m_armed) {
        if (!block)
            continue;
        armedLanes << block->lane();
        // a gun proven before a block reported READY: what it measures now is this race's
        CStartBlockMeasurement *measurement = block->measurement();
        if (measurement && measurement->racePhase() == CStartBlockMeasurement::kRacePhaseReady)
            measurement->setReactionAccepted(true);
    }
    m_run->setArmedLanes(armedLanes);
    m_gunAtMs = m_link.steadyMs();
    m_run->markStarted();
    m_holdOpen = !m_run->isTestRun();
    qCDebug(lcFetch).nospace() << "Gun of run " << m_run->id() << ": " << why;
    if (m_gunTime)
        qCDebug(lcFetch).nospace() << "Gun of run " << m_run->id() << ": start " << m_gunTime->startId()
                                   << ", " << m_gunTime->seconds() << " s " << m_gunTime->microseconds()
                                   << " us";
    // a count asked before a gun proven otherwise may not hold it yet: the next run may not take it
    if (!byCount)
        m_starts.dropBefore(m_link.linkEvent());
}

// The told gun is no gun of this run: the run waits for its own, as readied.
void RaceFetch::forgetToldGun(const char *why)
{
    qCDebug(lcFetch).nospace() << "Start indication of run " << m_run->id() << " " << why;
    m_pending.reset();
    m_run->setGunTold(false);
    leaveOutDeferred();
    checkReadyHold();
}

QList<CStartBlock *> RaceFetch::lanes(const QList<CStartBlock *> &polled) const
{
    if (!m_lanesFixed && !m_pending)
        return polled;
    const QList<QPointer<CStartBlock>> &fixed = m_lanesFixed ? m_armed : m_pending->lanes;
    QList<CStartBlock *> armed;
    for (const QPointer<CStartBlock> &block : fixed) {
        if (block)
            armed << block.data();
    }
    return armed;
}

bool RaceFetch::isArmedLane(const CStartBlock *block) const
{
    if (m_lanesFixed)
        return holds(m_armed, block);
    return m_pending && holds(m_pending->lanes, block);
}

bool RaceFetch::keepsLane(const CStartBlock *block) const
{
    return isUnderWay() && isArmedLane(block);
}

void RaceFetch::leaveOutWhenSaved(CStartBlock *block)
{
    if (!holds(m_leftOut, block))
        m_leftOut << block;
}

void RaceFetch::takeJoiningLane(CStartBlock *block)
{
    CStartBlockMeasurement *measurement = block->measurement();
    if (!measurement)
        return;
    measurement->clearRace();
    measurement->SetRacePhase(CStartBlockMeasurement::kRacePhaseIdle);
}

RaceFetch::Reactions RaceFetch::collectReactions(const QList<CStartBlock *> &polled, const Tick &tick)
{
    const QList<CStartBlock *> blocks = lanes(polled);
    Reactions reactions;
    int counted = 0;
    for (CStartBlock *block : blocks) {
        const CStartBlockMeasurement *measurement = block->measurement();
        if (!tick.wasReady || !measurement || measurement->reactionIsNoValue() || !tick.counting ||
            measurement->state() != DeviceIdle)
            break;
        ++counted;
    }
    reactions.anyCounted = counted > 0;
    const int n = int(blocks.size());
    reactions.allIn = counted == n;
    // what a block reports now belongs to no race: nothing is fetched or skipped
    if (m_run->isOver() || !m_gun)
        return reactions;
    if (!hasGun() && m_gun->lanesReported(blocks) == RaceGun::Verdict::Proven)
        takeGun(blocks, "a lane that followed the Ready started");
    // reactions reported to a run without its gun are of no race it ran
    if (!hasGun()) {
        m_noReactionTicks = 0;
        const int bound = kNoReactionTicksPerBlock * int(blocks.size());
        if (m_pending && tick.linkAnswered && m_gun->answeredTickWhileTold(std::max(bound, 1))) {
            forgetToldGun("not proven by the devices: dropped");
            m_link.startNotConfirmed(m_run->id());
        }
        return reactions;
    }
    if (reactions.allIn) {
        m_run->markReactionsIn();
        noteFalseStarts(blocks);
        checkReadyHold();
        // fetched until its last save, also when something broke into the fetching
        m_link.fetchGraphs(true);
        return reactions;
    }
    noteFalseStarts(blocks);
    // a silent link is no sign that a lane has nothing to give
    if (!tick.linkAnswered) {
        checkReadyHold();
        return reactions;
    }
    const quint16 ticksBefore = m_noReactionTicks;
    if (m_noReactionTicks < std::numeric_limits<quint16>::max())
        ++m_noReactionTicks;
    if (ticksBefore >= kNoReactionTicksPerBlock * n)
        skipBlocksWithoutReaction(blocks);
    checkReadyHold();
    return reactions;
}

// A false start stays with its run, whatever the blocks show later; a saved run takes none. A reaction
// that arrives before the blocks took the Ready is wiped as it comes, so it marks nothing.
void RaceFetch::noteFalseStarts(const QList<CStartBlock *> &blocks)
{
    if (m_run->falseStartSeen())
        return;
    for (const CStartBlock *block : blocks) {
        const CStartBlockMeasurement *measurement = block->measurement();
        if (!measurement || !RaceRun::isFalseStart(*block))
            continue;
        qCDebug(lcFetch).nospace() << "VQ by lane " << block->lane()
                                   << " time: " << measurement->reactionTimeMs();
        m_run->markFalseStart();
        return;
    }
}

void RaceFetch::skipBlocksWithoutReaction(const QList<CStartBlock *> &lanes)
{
    for (CStartBlock *block : lanes) {
        const CStartBlockMeasurement *measurement = block->measurement();
        if (measurement && !measurement->reactionIsNoValue())
            continue;
        m_link.sendIdle(block);
        if (!isSkipped(block)) {
            m_skipped << block;
            qCDebug(lcFetch).nospace() << "Skipping lane " << block->lane();
        }
    }
    const bool getGraphs =
        std::any_of(lanes.cbegin(), lanes.cend(), [this](CStartBlock *block) { return !isSkipped(block); });
    qCDebug(lcFetch).nospace() << "get Graphs " << (getGraphs ? "true" : "false");
    if (getGraphs)
        m_link.fetchGraphs(false);
    else
        saveWithWhatArrived(); // no lane reacted: there is nothing to fetch, the race is done
}

bool RaceFetch::isSkipped(const CStartBlock *block) const
{
    return holds(m_skipped, block);
}

QList<CStartBlock *> RaceFetch::skipped() const
{
    QList<CStartBlock *> blocks;
    for (const QPointer<CStartBlock> &block : m_skipped) {
        if (block)
            blocks << block.data();
    }
    return blocks;
}

void RaceFetch::forgetLanes()
{
    m_skipped.clear();
    m_graphWait = {};
}

void RaceFetch::markGraphs()
{
    m_graphWait = {};
    m_run->markGraphs();
}

bool RaceFetch::fetchNextGraph(const QList<CStartBlock *> &polled, bool heard)
{
    const QList<CStartBlock *> blocks = lanes(polled);
    if (blocks.isEmpty())
        return false; // nothing left to fetch
    if (requestNext(blocks, false, heard))
        return true;
    qCDebug(lcFetch) << "All graphs received";
    saveReactions(blocks);
    if (m_run->isSaved())
        return false; // the next race was readied while the save was handled
    if (requestNext(blocks, true, heard))
        return true;
    qCDebug(lcFetch) << "All sound graphs received";
    saveSounds();
    return false;
}

bool RaceFetch::requestNext(const QList<CStartBlock *> &lanes, bool sound, bool heard)
{
    for (CStartBlock *block : lanes) {
        if (isSkipped(block)) {
            qCDebug(lcFetch).nospace()
                << (sound ? "Sound Graph request: Skipping lane " : "Graph request: Skipping lane ")
                << block->lane();
            continue;
        }
        const CStartBlockMeasurement *measurement = block->measurement();
        const bool has = measurement && (sound ? measurement->hasSoundGraph() : measurement->hasGraph());
        if (has)
            continue;
        if (givesUpOnGraph(block, sound, heard))
            continue;
        m_link.requestGraph(block, sound);
        return true;
    }
    return false;
}

// True when the block has been asked for this graph for too long while the link answered: it is skipped
// from now on, as a block that never reacted is.
bool RaceFetch::givesUpOnGraph(CStartBlock *block, bool sound, bool heard)
{
    const qint64 t = m_link.steadyMs();
    if (m_graphWait.block != block || m_graphWait.sound != sound) {
        m_graphWait = {block, sound, t, 0, heard};
        return false;
    }
    // a tick that heard nothing asked the coordinator too: the link counts as alive until the next shows
    if (heard || m_graphWait.heardLastTick)
        m_graphWait.answeredMs += t - m_graphWait.lastTickMs;
    m_graphWait.heardLastTick = heard;
    m_graphWait.lastTickMs = t;
    if (m_graphWait.answeredMs < graphWaitMs())
        return false;
    qCDebug(lcFetch).nospace() << (sound ? "No sound graph from lane " : "No graph from lane ")
                               << block->lane() << ", saving without it";
    m_skipped << block;
    m_graphWait = {};
    m_link.graphGivenUp(block, sound);
    return true;
}

// Each save goes out once per run. A box shown for a save may let the next Ready through.
void RaceFetch::saveReactions(const QList<CStartBlock *> &lanes)
{
    noteFalseStarts(lanes);
    if (!m_run->takeReactionSave())
        return;
    m_link.saveResults(ResultsReactionGraphs, true, m_run->id());
    checkReadyHold();
}

void RaceFetch::saveSounds()
{
    if (!m_run->takeSoundSave())
        return;
    m_link.saveResults(ResultsSoundGraphs, false, m_run->id());
    checkReadyHold();
    leaveOutDeferred();
}

void RaceFetch::saveWithWhatArrived()
{
    if (m_run->isOver())
        return;
    if (!m_run->hasStarted()) {
        callOff();
        return;
    }
    // an Idle or a lane skipped on the way does not call off a race that has started
    qCDebug(lcFetch) << "Saving the race with the graphs received";
    saveReactions(lanes({}));
    saveSounds();
}

// Cut off before the devices proved its gun, the run is no race: nothing is saved, and nothing they report
// later starts it. A gun told for it is told to the official as not confirmed.
void RaceFetch::callOff()
{
    const bool told = m_pending.has_value();
    m_pending.reset();
    m_run->callOff();
    qCDebug(lcFetch).nospace() << "Run " << m_run->id() << " called off before its gun"
                               << (told ? " was proven: its start indication is not confirmed" : "");
    // its gun may have moved the coordinator's count unseen
    m_starts.dropBefore(m_link.linkEvent());
    if (told)
        m_link.startNotConfirmed(m_run->id());
    leaveOutDeferred();
    checkReadyHold();
}

// The lanes left out after the gun now leave the polling, as they would have at once before it.
void RaceFetch::leaveOutDeferred()
{
    const QList<QPointer<CStartBlock>> leftOut = std::exchange(m_leftOut, {});
    for (const QPointer<CStartBlock> &block : leftOut) {
        if (block)
            m_link.leaveOut(block);
    }
}

bool RaceFetch::holdsReady() const
{
    if (m_run->isTestRun() || m_run->isOver() || m_run->reactionSaveSent())
        return false;
    return hasIndication();
}

void RaceFetch::checkReadyHold()
{
    if (!m_holdOpen || holdsReady())
        return;
    m_holdOpen = false;
    m_link.readyHoldMayHaveChanged();
}
