#include "mainwindow/heatathletes.h"

void HeatAthletes::asked(quint32 heatId, bool alreadyIn, bool forReadiedRace)
{
    m_heatId = heatId;
    m_state = !heatId ? State::None : alreadyIn ? State::Came : State::Asked;
    m_refreshFailed = false;
    m_readiedWaits = forReadiedRace;
}

void HeatAthletes::askedAgain()
{
    m_refreshFailed = false;
}

HeatAthletes::Destination HeatAthletes::replied(quint32 heatId, bool ok, Lanes lanes)
{
    if (heatId != m_heatId || m_state == State::None)
        return Destination::Dropped;
    const bool wereAwaited = awaited();
    if (!ok) {
        // athletes that came once stay; the refresh that did not bring them again is told
        if (wereAwaited) {
            m_state = State::Missing;
            m_readiedWaits = false;
        } else {
            m_refreshFailed = true;
        }
        return Destination::Dropped;
    }
    m_state = State::Came;
    m_refreshFailed = false;
    // a readied race takes the athletes it waits for until its gun; a new start list is the next race's
    const bool waitedFor = wereAwaited && m_readiedWaits;
    m_readiedWaits = false;
    if (lanes == Lanes::Free || (lanes == Lanes::Readied && waitedFor))
        return Destination::Lanes;
    return Destination::NextRace;
}
