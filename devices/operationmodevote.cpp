/*
 * Decides when the next operation-mode question is due and counts the answers. isProbeDue never
 * probes while a block is Ready, and it spaces probes on the round counter, faster for 180 seconds
 * after probeFast. take updates both counts according to the previous known answer.
 */
#include "devices/operationmodevote.h"

#include <algorithm>

#include <QLoggingCategory>

#include "core/sharedtypes.h"
#include "devices/cstartblockmeasurement.h"

namespace
{
Q_LOGGING_CATEGORY(lcVote, "quellor.serial")

constexpr qint64 kProbeBase = 300;
constexpr qint64 kFastProbeBase = 75;
constexpr qint64 kFastProbingMs = 180000;
constexpr int kProbeTicksPerBlock = 6;
constexpr int kProbeExtraTicks = 4;
constexpr quint32 kQuestionsPerCycle = 5;
} // namespace

bool OperationModeVote::isProbeDue(const QList<quint8> &blockStates, quint32 cycle, qint64 nowMs)
{
    if (blockStates.contains(quint8(DeviceReady)))
        return false; // an armed block must not be disturbed
    qint64 base = kProbeBase;
    if (m_fastSince) {
        base = kFastProbeBase;
        // Fast probing ends once 180000 ms have passed since probeFast.
        if (nowMs - *m_fastSince > kFastProbingMs)
            m_fastSince.reset(); // this tick still probes fast
    }
    const qint64 ticksPerRound = kProbeTicksPerBlock * blockStates.size() + kProbeExtraTicks;
    // The questions are spaced by rounding base up to whole rounds. Example: 3 blocks give 22
    // ticks per round, (300 + 21) / 22 = 14, and 14 * 5 = 70, so a probe comes when cycle % 69 ==
    // 0; fast probing gives 4 * 5 = 20 and cycle % 19. k is always at least 5, so the divisor is
    // never 0.
    const qint64 k = (base + ticksPerRound - 1) / ticksPerRound * kQuestionsPerCycle;
    return cycle % quint32(k - 1) == 0;
}

OperationModeVote::Verdict OperationModeVote::take(int answer)
{
    if (answer == CStartBlockMeasurement::kOperationModeWired) {
        qCDebug(lcVote) << "Eval mode: Wired";
        // Consecutive wired answers add up; the first after any other known answer restarts at 1.
        m_wired = m_lastAnswer == CStartBlockMeasurement::kOperationModeWired ? m_wired + 1 : 1;
        m_wireless = 0;
        m_lastAnswer = answer;
        return Verdict::Wired;
    }
    if (answer == CStartBlockMeasurement::kOperationModeWireless) {
        qCDebug(lcVote) << "Eval mode: Wireless";
        m_wired = 0;
        // An unknown answer leaves m_lastAnswer unchanged. So wireless, no answer, then wireless
        // still counts 2 and returns Wireless.
        m_wireless = m_lastAnswer == CStartBlockMeasurement::kOperationModeWired ? 1 : m_wireless + 1;
        m_lastAnswer = answer;
        return m_wireless > 1 ? Verdict::Wireless : Verdict::None;
    }
    // no answer (or one we don't know) proves nothing; after a wireless answer both counts stay
    qCDebug(lcVote) << "Eval mode: Unknown";
    // After a wired answer, an unknown one still adds a wired vote.
    if (m_lastAnswer == CStartBlockMeasurement::kOperationModeWired) {
        ++m_wired;
        m_wireless = 0;
    } else if (m_lastAnswer == CStartBlockMeasurement::kOperationModeNone) {
        m_wired = 0;
        m_wireless = 0;
    }
    return Verdict::None;
}
