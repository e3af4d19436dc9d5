#pragma once

#include <QtGlobal>

// The athletes of the heat the next race is named after, as the meet server gives them, and where a reply's
// athletes go: into the lanes between races, and into a readied race that waits for them until its gun (it
// was readied or picked while they were on their way, or while they were missing and asked again);
// otherwise they are kept for the next race, so that a lane never shows an athlete beside a time he did not
// run. A race just run stays in the lanes until the next Ready: the next heat's athletes are kept for it,
// unless the official asked for them by a pick or a refresh. Athletes that did not come are told and asked
// again. No widget header.
class HeatAthletes
{
public:
    // Of the heat asked: its athletes are on their way, came, or did not come.
    enum class State { None, Asked, Came, Missing };
    // What the lanes hold: nothing of a race (before the first, or a race called off), a race readied that
    // has no gun yet, a race from its gun to its last save, or a race saved that the live page keeps until
    // the next Ready.
    enum class Lanes { Free, Readied, Racing, RaceKept };
    // Where a reply's athletes go.
    enum class Destination { Lanes, NextRace, Dropped };
    // Who changed the heat shown.
    enum class Change { Official, Program };

    static constexpr int kRetryMs = 5000;

    // The lanes take the heat shown at once: between races, for a readied race the heat names, and over a
    // race kept on the live page only when the official chose the heat.
    static bool lanesFollowHeat(Lanes lanes, Change change, bool namesReadiedRace = true);

    quint32 heatId() const { return m_heatId; }
    State state() const { return m_state; }
    bool missing() const { return m_state == State::Missing; }
    // The athletes of the heat shown have not come yet: a race readied now waits for them until its gun.
    bool awaited() const { return m_state == State::Asked || m_state == State::Missing; }
    // A refresh asked the athletes that came once more, and the server did not answer it.
    bool refreshFailed() const { return m_refreshFailed; }

    // The heat shown changed: its athletes are asked (0: no heat, nothing asked). alreadyIn: the lanes hold
    // them (a race under way of that heat), and the reply is a new start list. forReadiedRace: the heat names
    // the race readied now, or before its gun, which waits for them.
    void asked(quint32 heatId, bool alreadyIn = false, bool forReadiedRace = true);
    // A Ready: the race waits for the athletes not in yet, on their way or asked again while missing.
    void raceReadied() { m_readiedWaits = awaited(); }
    // The same heat's athletes asked once more: by a refresh of the official's, or again while they are
    // missing.
    void askedAgain(Change by = Change::Program);
    // A reply for the heat came; the athletes of another heat are dropped.
    Destination replied(quint32 heatId, bool ok, Lanes lanes);

private:
    quint32 m_heatId = 0;
    State m_state = State::None;
    bool m_refreshFailed = false;
    bool m_readiedWaits = false;
    bool m_officialAsked = false;
};
