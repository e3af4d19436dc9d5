#include "mainwindow/readyhold.h"

ReadyHold::Press ReadyHold::press(const QString &raceName, qint64 nowMs)
{
    if (m_state != State::Held) {
        m_state = State::Held;
        m_race = raceName;
        m_heldAtMs = nowMs;
        return Press::Held;
    }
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
        return tr("The Ready waits for the reactions of %1. Press F5 again or \"%2\" to save it with what it "
                  "has and ready the next race.")
            .arg(m_race, wayOutText());
    case State::Dropped:
        return tr("The Ready that waited for the reactions of %1 was not carried out: the connection to the "
                  "coordinator was lost.")
            .arg(m_race);
    case State::None:
        break;
    }
    return QString();
}

QString ReadyHold::wayOutText() const
{
    return tr("Ready now");
}
