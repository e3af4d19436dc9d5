/*
 * Decides false starts from a lane's raw reaction and its participation status, and moves a run
 * through its one-way state. Phases only rise through advanceTo, a run that is saved or called off
 * counts as over and refuses later marks, and each of the two saves is granted at most once by its
 * take method.
 */
#include "devices/racerun.h"

#include <algorithm>

#include "core/sharedtypes.h"
#include "devices/cstartblock.h"
#include "devices/cstartblockmeasurement.h"

bool RaceRun::isFalseStart(quint16 reaction, quint16 falseStartLimit, int participationStatus)
{
    if (reaction == CStartBlockMeasurement::kReactionNoValue ||
        reaction == CStartBlockMeasurement::kReactionNone)
        return false;
    const bool races = participationStatus == ParticipationActive || participationStatus == ParticipationDq ||
                       participationStatus == ParticipationRup;
    // The raw value is read as signed, so 0x8000 and above count as negative and fall below any
    // limit; with a limit of 100, 99 is a false start and 100 is not.
    return races && int(qint16(reaction)) < int(falseStartLimit);
}

bool RaceRun::isFalseStart(const CStartBlock &block)
{
    const CStartBlockMeasurement *measurement = block.measurement();
    // A block with no measurement never shows a false start.
    return measurement &&
           isFalseStart(measurement->reactionTimeRaw(), block.falseStartLimit(), block.participationStatus());
}

void RaceRun::markFalseStart()
{
    if (!isOver())
        m_falseStart = true;
}

void RaceRun::callOff()
{
    if (hasStarted())
        return;
    m_calledOff = true;
    // A gun told but not yet proven is dropped along with the run.
    m_gunTold = false;
}

bool RaceRun::takeReactionSave()
{
    if (m_reactionSave || isOver())
        return false;
    m_reactionSave = true;
    return true;
}

bool RaceRun::takeSoundSave()
{
    if (isOver())
        return false;
    // Jumps straight to Saved from any earlier phase, which also makes isOver true, so a second
    // call returns false.
    m_phase = Phase::Saved;
    return true;
}

void RaceRun::advanceTo(Phase phase)
{
    // Saved is the last phase: nothing moves a saved run, nor starts one called off
    if (m_calledOff)
        return;
    // std::max keeps the phase from going back: markReactionsIn after markGraphs leaves the run in
    // Graphs.
    m_phase = std::max(m_phase, phase);
    // Once the gun is proven, the told indication is settled.
    if (hasStarted())
        m_gunTold = false;
}
