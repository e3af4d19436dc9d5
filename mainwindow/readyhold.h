#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

// A Ready (or an Idle) the official gave while it could not be carried out safely: the race under way still
// owes its reaction file, a start told for it waits for the start blocks to prove it, or the link has not
// answered for a whole polling sweep. It waits, and the status bar says so, naming the race and the way
// out. A further press once the note has been seen is the way out; a lost link drops the waiting command.
// No widget header.
class ReadyHold
{
    Q_DECLARE_TR_FUNCTIONS(ReadyHold)

public:
    // A key held down or pressed twice at once repeats this soon: it is not the way out.
    static constexpr qint64 kRepeatMs = 1000;

    enum class Command { Ready, Idle };
    // What the command waits for.
    enum class Waits { Reactions, StartProof, Link };
    enum class Press {
        Held,   // the command waits now
        Repeat, // the same press again: nothing changes
        WayOut, // at once: the race under way is saved with what it has, or a start not proven dropped
    };
    // A command while the race (named as a note names it) or the link holds it. Another command replaces
    // the one that waits.
    Press press(const QString &raceName, qint64 nowMs, Command command = Command::Ready);
    bool isHeld() const { return m_state == State::Held; }
    Command command() const { return m_command; }
    void setWaits(Waits waits) { m_waits = waits; }
    // The waiting command goes ahead now, or the official took the way out.
    void release();
    // The link was lost: the waiting command is not carried out, and the note says so.
    void drop();
    // In the language at hand; empty when nothing waits or was dropped.
    QString text() const;
    QString wayOutText() const;

private:
    enum class State { None, Held, Dropped };

    QString heldText() const;
    QString droppedText() const;

    State m_state = State::None;
    Command m_command = Command::Ready;
    Waits m_waits = Waits::Reactions;
    QString m_race;
    qint64 m_heldAtMs = 0;
};
