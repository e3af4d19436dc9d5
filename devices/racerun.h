#pragma once

#include <memory>

#include <QList>
#include <QMetaType>
#include <QtGlobal>

class CStartBlock;

// One run of the devices from a Ready to its last save: a race, or a run that a test procedure drives.
// The serial protocol object makes a new one at each Ready and moves it on; everything that names, saves,
// logs, prints or posts a race reads it. Its phase only goes forward, and once started (its gun proven by
// the devices) or false-started it stays so: an Idle, a pull, a replug or rebuilt lanes never change what
// the run was. A run cut off before its gun was proven is called off: it is no race and is never saved.
class RaceRun
{
public:
    enum class Kind { Race, TestRun };
    enum class Phase { Readied, Started, ReactionsIn, Graphs, Saved };

    RaceRun(quint64 id, Kind kind) : m_id(id), m_kind(kind) {}

    // A reaction below the lane's limit in a lane that races (ACTIVE, DQ or RUP); equal to the limit is
    // valid, and the two no-value markers are no reaction.
    static bool isFalseStart(quint16 reaction, quint16 falseStartLimit, int participationStatus);
    static bool isFalseStart(const CStartBlock &block);

    quint64 id() const { return m_id; }
    Kind kind() const { return m_kind; }
    bool isTestRun() const { return m_kind == Kind::TestRun; }
    Phase phase() const { return m_phase; }
    // The devices proved its gun: they raced.
    bool hasStarted() const { return m_phase >= Phase::Started; }
    bool isSaved() const { return m_phase == Phase::Saved; }
    // Raced and its last save is still to come.
    bool isUnderWay() const { return hasStarted() && !isSaved(); }
    // A start indication came for it that the devices have neither proven nor refused yet.
    bool isGunTold() const { return m_gunTold && !hasStarted() && !m_calledOff; }
    // Its gun was told or proven and the run is not over: whatever names it or holds its lanes must not
    // change, as for a race under way.
    bool gunCame() const { return isUnderWay() || isGunTold(); }
    // Cut off before its gun was proven: no race, nothing of it is saved.
    bool isCalledOff() const { return m_calledOff; }
    bool isOver() const { return isSaved() || m_calledOff; }
    bool isFetchingGraphs() const { return m_phase == Phase::Graphs; }
    bool falseStartSeen() const { return m_falseStart; }
    bool reactionSaveSent() const { return m_reactionSave; }
    bool soundSaveSent() const { return isSaved(); } // the sound save is what saves a run

    // The lanes armed at the gun: what the race owes is theirs, whatever status they got after it.
    const QList<quint8> &armedLanes() const { return m_armedLanes; }
    void setArmedLanes(const QList<quint8> &lanes) { m_armedLanes = lanes; }

    void markStarted() { advanceTo(Phase::Started); }
    // A told gun: told is true until the devices prove or refuse it.
    void setGunTold(bool told) { m_gunTold = told; }
    // Nothing of a run called off is saved; a run that started is never called off.
    void callOff();
    void markReactionsIn() { advanceTo(Phase::ReactionsIn); }
    void markGraphs() { advanceTo(Phase::Graphs); }
    void markFalseStart();
    // True once, when the reaction save may go out now; never after the run is saved.
    bool takeReactionSave();
    // True once, when the sound save may go out now: the run is saved by it.
    bool takeSoundSave();

private:
    void advanceTo(Phase phase);

    quint64 m_id = 0;
    Kind m_kind = Kind::Race;
    Phase m_phase = Phase::Readied;
    bool m_falseStart = false;
    bool m_reactionSave = false;
    bool m_gunTold = false;
    bool m_calledOff = false;
    QList<quint8> m_armedLanes;
};

using RaceRunPointer = std::shared_ptr<const RaceRun>;
