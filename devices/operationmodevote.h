#pragma once

#include <optional>

#include <QList>
#include <QtGlobal>

class CStartBlock;

// Whether the blocks are wired or wireless, found out by asking one block at a time: when the next question
// is due, and what the answers so far prove. One wired answer proves wired operation; two wireless answers
// in a row prove wireless operation.
class OperationModeVote
{
public:
    enum class Verdict { None, Wired, Wireless };

    // Probing goes fast for a while from now (after start-up, a reopened port or a set changed).
    void probeFast(qint64 nowMs) { m_fastSince = nowMs; }
    // blockStates: the polled blocks' states; cycle: the polling round counter.
    bool isProbeDue(const QList<quint8> &blockStates, quint32 cycle, qint64 nowMs);
    Verdict take(int answer);

    int wiredVotes() const { return m_wired; }
    int wirelessVotes() const { return m_wireless; }

private:
    int m_wired = 0;
    int m_wireless = 0;
    int m_lastAnswer = 2; // the blocks' "no answer"
    std::optional<qint64> m_fastSince;
};
