#include "mainwindow/heatathletes.h"

bool HeatAthletes::lanesFollowHeat(Lanes lanes, Change change, bool namesReadiedRace)
{
    switch (lanes) {
    case Lanes::Free:
        return true;
    case Lanes::Readied:
        return namesReadiedRace;
    case Lanes::RaceKept:
        return change == Change::Official;
    case Lanes::Racing:
        break;
    }
    return false;
}

void HeatAthletes::asked(quint32 heatId, bool alreadyIn, bool forReadiedRace)
{
    m_heatId = heatId;
    m_state = !heatId ? State::None : alreadyIn ? State::Came : State::Asked;
    m_refreshFailed = false;
    m_readiedWaits = forReadiedRace;
    m_officialAsked = false;
}

void HeatAthletes::askedAgain(Change by)
{
    m_refreshFailed = false;
    m_officialAsked = m_officialAsked || by == Change::Official;
}

HeatAthletes::Destination HeatAthletes::replied(quint32 heatId, bool ok, Lanes lanes)
{
    if (heatId != m_heatId || m_state == State::None)
        return Destination::Dropped;
    const bool wereAwaited = awaited();
    const bool official = m_officialAsked;
    m_officialAsked = false;
    if (!ok) {
        // athletes that came once stay; the refresh that did not bring them again is told. Missing ones are
        // asked again, and a readied race goes on waiting for them.
        if (wereAwaited)
            m_state = State::Missing;
        else
            m_refreshFailed = true;
        return Destination::Dropped;
    }
    m_state = State::Came;
    m_refreshFailed = false;
    // a readied race takes the athletes it waits for until its gun; a new start list is the next race's
    const bool waitedFor = wereAwaited && m_readiedWaits;
    m_readiedWaits = false;
    if (lanes == Lanes::Free || (lanes == Lanes::Readied && waitedFor) ||
        (lanes == Lanes::RaceKept && official))
        return Destination::Lanes;
    return Destination::NextRace;
}
