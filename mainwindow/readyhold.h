#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

// A Ready the official gave while the race under way still owed reactions: it waits for them, and the
// status bar says so, naming the race and the way out. A further Ready once the note has been seen is the
// way out; a lost link drops the waiting Ready. No widget header.
class ReadyHold
{
    Q_DECLARE_TR_FUNCTIONS(ReadyHold)

public:
    // A key held down or pressed twice at once repeats this soon: it is not the way out.
    static constexpr qint64 kRepeatMs = 1000;

    enum class Press {
        Held,   // the Ready waits now
        Repeat, // the same press again: nothing changes
        WayOut, // ready at once: the race under way is saved with what it has
    };
    // A Ready while the race (named as a note names it) still owes reactions.
    Press press(const QString &raceName, qint64 nowMs);
    bool isHeld() const { return m_state == State::Held; }
    // The waiting Ready goes ahead now, or the official took the way out.
    void release();
    // The link was lost: the waiting Ready is not carried out, and the note says so.
    void drop();
    // In the language at hand; empty when nothing waits or was dropped.
    QString text() const;
    QString wayOutText() const;

private:
    enum class State { None, Held, Dropped };

    State m_state = State::None;
    QString m_race;
    qint64 m_heldAtMs = 0;
};
