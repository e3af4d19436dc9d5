/*
 * Follows link answers from frame events and polling ticks. frameBegun marks a reply as arriving,
 * byteRead ends it at its closing byte or at the longest frame size, and frameRead records a good
 * frame. pollingTick turns the ticks since then into the silent flag.
 */
#include "devices/linkanswerwatch.h"

#include <utility>

void LinkAnswerWatch::frameBegun(quint32 count)
{
    m_headCount = count;
}

void LinkAnswerWatch::byteRead(quint32 count, int lengthBefore)
{
    if (!m_headCount)
        return;
    // Counts bytes from the frame's first byte, the 7 head bytes included. The subtraction is
    // unsigned, so a wrapped count still gives the right difference.
    const quint32 sinceHead = count - *m_headCount + kHeadBytes;
    const bool closed = lengthBefore >= 0 && quint32(lengthBefore + kFrameOverhead) == sinceHead;
    if (closed || sinceHead >= quint32(kLongestFrameBytes))
        m_headCount.reset();
}

void LinkAnswerWatch::frameRead()
{
    m_headCount.reset();
    m_ticksSinceHeard = 0;
    m_heardSinceGraphTick = true;
}

bool LinkAnswerWatch::takeHeardSinceGraphTick()
{
    return std::exchange(m_heardSinceGraphTick, false) || isReplyArriving();
}

void LinkAnswerWatch::pollingTick(int sweepTicks)
{
    ++m_ticksSinceHeard;
    if (!answeredWithin(sweepTicks)) {
        m_silent = true;
        m_ticksAnsweredAgain = 0;
    } else if (m_silent && ++m_ticksAnsweredAgain >= sweepTicks) {
        m_silent = false;
    }
}
