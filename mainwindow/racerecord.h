#pragma once

#include <optional>

#include "devices/racerun.h"
#include "mainwindow/raceidentity.h"

// The race last readied, as one record from its Ready to its last post: the run the devices race (its gun,
// the lanes armed at it, its reactions, graphs and saves) and what names it (race field, heat, start, meet
// heat, and its lanes' athletes once they change). Every file, log line, ticket and post of the run is named
// from here, so that a race is never saved or posted under another run's name. No widget header.
class RaceRecord
{
public:
    bool isEmpty() const { return !m_run; }
    const RaceRunPointer &run() const { return m_run; }
    const RaceIdentity &identity() const { return m_identity; }

    // A Ready began the run: a new run is named as the fields name it now; a repeated Ready before the gun
    // names it anew; a run whose gun was told or proven keeps its name.
    void readied(const RaceRunPointer &run, const RaceIdentity &named);
    // The fields changed before the gun: they name the readied race. False when no race waits for its gun.
    bool renameBeforeGun(const RaceIdentity &named);
    // The identity of that run, when it is this record's.
    std::optional<RaceIdentity> identityOf(quint64 runId) const;
    // That run, when it is this record's.
    RaceRunPointer runOf(quint64 runId) const;

    // Readied and still waiting for its gun: none was told or proven.
    bool awaitsGun() const { return m_run && !m_run->gunCame() && !m_run->hasStarted(); }
    // Raced and saved: the live page may still show it.
    bool isSaved() const { return m_run && m_run->isSaved(); }

    // The lanes are about to get other athletes: a race whose gun was told or proven keeps those it raced
    // with, once.
    void holdLanes(const HeldLanes &lanes);
    // The athletes the readied race waited for are in its lanes now.
    void athletesCame();
    // The run's last save closes the race, once: true the first time, for this record's run only.
    bool close(quint64 runId);

private:
    RaceRunPointer m_run;
    RaceIdentity m_identity;
    bool m_closed = false;
};
