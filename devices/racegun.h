#pragma once

#include <optional>

#include <QList>
#include <QPointer>
#include <QtGlobal>

#include "devices/startcountwatch.h"

class CStartBlock;

// Whether one run's gun fired, decided in this one place from what the devices reported after the run's
// Ready: no, told, or proven.
// - Told: a start indication read after the Ready. An old gun told again is refused by a coordinator status
//   asked after it that shows READY with its count as before, while no followed lane has started.
// - Proven: a lane that followed the Ready (reported READY after it) reports STARTED or a reaction; or the
//   coordinator reports STARTED after it confirmed the Ready; or its start count moved past one reported
//   since the last proven gun.
// A count that falls, or an IDLE with nothing told after the Ready was confirmed, is a coordinator that
// restarted: the run waits for its own gun and the Ready must reach the coordinator again.
class RaceGun
{
public:
    enum class State { None, Told, Proven };
    enum class Verdict { Nothing, Proven, Refused, Restarted };

    explicit RaceGun(quint64 readyAt) : m_readyAt(readyAt) {}

    State state() const { return m_state; }
    // A report asked after the link event `at` tells of the devices after the run's Ready.
    bool isCurrent(quint64 at) const { return at > m_readyAt; }
    bool isConfirmed() const { return m_confirmedAt.has_value(); }

    // The block reported READY current after the Ready.
    void noteFollowed(CStartBlock *block);
    bool hasFollowed(const CStartBlock *block) const;
    // A lane that followed the Ready reports STARTED or a reaction asked after it.
    bool aFollowedLaneStarted(const QList<CStartBlock *> &lanes) const;

    // A coordinator status asked at the link event askedAt: its state, when it carried one, and what its
    // start count did.
    Verdict coordinatorReported(std::optional<quint8> state, StartCountWatch::Change count, quint64 askedAt,
                                const QList<CStartBlock *> &lanes);
    Verdict lanesReported(const QList<CStartBlock *> &lanes);
    // A start indication read at the link event readAt: true when it is told now.
    bool tell(quint64 readAt);
    // A polling tick in which the link answered: true once a told gun is dropped after `bound` of them.
    bool answeredTickWhileTold(int bound);
    void forgetTold() { m_state = State::None; }

private:
    Verdict prove();

    quint64 m_readyAt = 0;
    State m_state = State::None;
    std::optional<quint64> m_confirmedAt; // the coordinator's READY after the Ready
    std::optional<quint64> m_toldAt;
    int m_toldTicks = 0;
    QList<QPointer<CStartBlock>> m_followed;
};
