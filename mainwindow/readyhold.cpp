/*
 * Keeps one waiting Ready or Idle. press() stores it with the race name and the time. Pressing it
 * again within kRepeatMs is a repeat, and a later press is the way out. release() clears it, and
 * drop() marks it lost with the link. text() builds the status bar note from the state, the
 * command, and what setWaits() said it waits for.
 */
#include "mainwindow/readyhold.h"

ReadyHold::Press ReadyHold::press(const QString &raceName, qint64 nowMs, Command command)
{
    // A different command, or any press after a release or drop, starts a fresh hold and its
    // clock; only the same command pressed while held is a repeat or the way out.
    if (m_state != State::Held || command != m_command) {
        m_state = State::Held;
        m_command = command;
        m_race = raceName;
        m_heldAtMs = nowMs;
        return Press::Held;
    }
    // Held at 10000 ms: a press at 10600 is a repeat, and one at 11000 is the way out.
    return nowMs - m_heldAtMs < kRepeatMs ? Press::Repeat : Press::WayOut;
}

void ReadyHold::release()
{
    m_state = State::None;
    m_race.clear();
}

void ReadyHold::drop()
{
    if (m_state == State::Held)
        m_state = State::Dropped;
}

QString ReadyHold::text() const
{
    switch (m_state) {
    case State::Held:
        return heldText();
    case State::Dropped:
        return droppedText();
    case State::None:
        break;
    }
    return QString();
}

QString ReadyHold::heldText() const
{
    // The Idle note is the same whatever the command waits for.
    if (m_command == Command::Idle)
        return tr("The Idle waits for the coordinator to answer. Press \"%1\" to send it at once.")
            .arg(wayOutText());
    switch (m_waits) {
    case Waits::Reactions:
        break;
    case Waits::StartProof:
        return tr("The Ready waits for the start blocks to confirm the start of %1. Press F5 again or \"%2\" "
                  "to drop that start unsaved and ready the race again.")
            .arg(m_race, wayOutText());
    case Waits::Link:
        return tr("The Ready waits for the coordinator to answer. Press F5 again or \"%1\" to send it at "
                  "once.")
            .arg(wayOutText());
    }
    return tr("The Ready waits for the reactions of %1. Press F5 again or \"%2\" to save it with what it "
              "has and ready the next race.")
        .arg(m_race, wayOutText());
}

QString ReadyHold::droppedText() const
{
    if (m_command == Command::Idle)
        return tr("The Idle that waited was not carried out: the connection to the coordinator was lost.");
    // A dropped wait for reactions is the only case that names the race; drop() keeps m_race, and
    // only release() clears it.
    if (m_waits != Waits::Reactions)
        return tr("The Ready that waited was not carried out: the connection to the coordinator was lost.");
    return tr("The Ready that waited for the reactions of %1 was not carried out: the connection to the "
              "coordinator was lost.")
        .arg(m_race);
}

QString ReadyHold::wayOutText() const
{
    return m_command == Command::Idle ? tr("Idle now") : tr("Ready now");
}
