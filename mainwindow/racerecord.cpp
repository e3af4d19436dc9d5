/*
 * Holds the last readied run and the identity it is named by. A new run replaces both, and the
 * name changes only while the run awaits its gun. Held lanes are taken once after the gun, and
 * close() lets the run's last save through once.
 */
#include "mainwindow/racerecord.h"

void RaceRecord::readied(const RaceRunPointer &run, const RaceIdentity &named)
{
    if (!run)
        return;
    if (run != m_run) {
        m_run = run;
        m_identity = named;
        m_closed = false;
    } else if (awaitsGun()) {
        m_identity = named;
    }
}

bool RaceRecord::renameBeforeGun(const RaceIdentity &named)
{
    if (!awaitsGun())
        return false;
    m_identity = named;
    return true;
}

std::optional<RaceIdentity> RaceRecord::identityOf(quint64 runId) const
{
    if (m_run && m_run->id() == runId)
        return m_identity;
    return std::nullopt;
}

RaceRunPointer RaceRecord::runOf(quint64 runId) const
{
    return m_run && m_run->id() == runId ? m_run : nullptr;
}

void RaceRecord::holdLanes(const HeldLanes &lanes)
{
    // Lanes are held only after the gun and only the first time, so later lane changes keep the
    // athletes the race ran with.
    if (!m_run || awaitsGun() || m_identity.held)
        return;
    m_identity.held = lanes;
}

void RaceRecord::athletesCame()
{
    if (awaitsGun())
        m_identity.athletesMissing = false;
}

bool RaceRecord::close(quint64 runId)
{
    if (m_closed || !runOf(runId))
        return false;
    m_closed = true;
    return true;
}
