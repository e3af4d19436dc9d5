/*
 * Decides one run's gun from what the devices report after its Ready. The state moves from None to
 * Told through tell, and to Proven through coordinatorReported or lanesReported. Lanes recorded by
 * noteFollowed are the only ones whose start or reaction can prove it. The coordinator's first
 * READY after the Ready sets m_confirmedAt, which later STARTED or IDLE statuses must come after.
 * Once Proven, every later report gives Nothing.
 */
#include "devices/racegun.h"

#include <algorithm>

#include "core/sharedtypes.h"
#include "devices/cstartblock.h"
#include "devices/cstartblockmeasurement.h"

void RaceGun::noteFollowed(CStartBlock *block)
{
    if (!hasFollowed(block))
        m_followed << block;
}

bool RaceGun::hasFollowed(const CStartBlock *block) const
{
    return std::any_of(m_followed.cbegin(), m_followed.cend(),
                       [block](const QPointer<CStartBlock> &b) { return b == block; });
}

// A block starts and reacts only at a gun: one armed by this Ready that says so after it saw this run's.
bool RaceGun::aFollowedLaneStarted(const QList<CStartBlock *> &lanes) const
{
    return std::any_of(lanes.cbegin(), lanes.cend(), [this](const CStartBlock *block) {
        const CStartBlockMeasurement *measurement = block ? block->measurement() : nullptr;
        // A status from before the Ready belongs to an earlier race, so it proves nothing.
        if (!measurement || !hasFollowed(block) || !isCurrent(block->statusCurrentAt()))
            return false;
        return measurement->state() == DeviceStarted || !measurement->reactionIsNoValue();
    });
}

RaceGun::Verdict RaceGun::coordinatorReported(std::optional<quint8> state, StartCountWatch::Change count,
                                              quint64 askedAt, const QList<CStartBlock *> &lanes)
{
    // With readyAt 5, a status asked at event 5 is not current and is ignored.
    if (m_state == State::Proven || !isCurrent(askedAt))
        return Verdict::Nothing;
    if (count == StartCountWatch::Change::Moved)
        return prove();
    if (count == StartCountWatch::Change::Fell) {
        // Confirmation is dropped so the Ready must reach the coordinator again.
        m_confirmedAt.reset();
        return Verdict::Restarted;
    }
    // The status must be asked strictly after the confirming READY, so that READY's own event
    // never proves.
    if (state == DeviceStarted && m_confirmedAt && askedAt > *m_confirmedAt)
        return prove();
    if (m_state == State::Told && state == DeviceReady && askedAt > *m_toldAt &&
        !aFollowedLaneStarted(lanes)) {
        // still waiting for its start, its count as before: an earlier gun told again
        m_state = State::None;
        return Verdict::Refused;
    }
    if (state == DeviceReady) {
        // Only the first READY sets the threshold.
        if (!m_confirmedAt)
            m_confirmedAt = askedAt;
    } else if (state == DeviceIdle && m_state == State::None && m_confirmedAt && askedAt > *m_confirmedAt) {
        m_confirmedAt.reset();
        return Verdict::Restarted;
    }
    return Verdict::Nothing;
}

RaceGun::Verdict RaceGun::lanesReported(const QList<CStartBlock *> &lanes)
{
    if (m_state == State::Proven || !aFollowedLaneStarted(lanes))
        return Verdict::Nothing;
    return prove();
}

bool RaceGun::tell(quint64 readAt)
{
    if (m_state != State::None || !isCurrent(readAt))
        return false;
    m_state = State::Told;
    m_toldAt = readAt;
    m_toldTicks = 0;
    return true;
}

bool RaceGun::answeredTickWhileTold(int bound)
{
    // With bound 3, the first two answered ticks return false and the third drops the told gun.
    if (m_state != State::Told || ++m_toldTicks < bound)
        return false;
    m_state = State::None;
    return true;
}

RaceGun::Verdict RaceGun::prove()
{
    m_state = State::Proven;
    return Verdict::Proven;
}
