#pragma once

#include <QtGlobal>

// The athletes of the heat the next race is named after, as the meet server gives them, and where a reply's
// athletes go: into the lanes between races, and into a readied race that waits for them until its gun (it
// was readied or picked while they were on their way); otherwise they are kept for the next race, so that a
// lane never shows an athlete beside a time he did not run. A race readied after they did not come is raced
// without them. Athletes that did not come are told and asked again. No widget header.
class HeatAthletes
{
public:
    // Of the heat asked: its athletes are on their way, came, or did not come.
    enum class State { None, Asked, Came, Missing };
    // What the lanes hold: nothing of a race (between races, or a race called off), a race readied that
    // has no gun yet, or a race from its gun to its last save.
    enum class Lanes { Free, Readied, Racing };
    // Where a reply's athletes go.
    enum class Destination { Lanes, NextRace, Dropped };

    static constexpr int kRetryMs = 5000;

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
    // A Ready: the race waits for the athletes on their way, not for ones that did not come.
    void raceReadied() { m_readiedWaits = m_state == State::Asked; }
    // The same heat's athletes asked once more: by a refresh, or again while they are missing.
    void askedAgain();
    // A reply for the heat came; the athletes of another heat are dropped.
    Destination replied(quint32 heatId, bool ok, Lanes lanes);

private:
    quint32 m_heatId = 0;
    State m_state = State::None;
    bool m_refreshFailed = false;
    bool m_readiedWaits = false;
};
