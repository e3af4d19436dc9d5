#pragma once

#include <optional>

#include <QtGlobal>

// Whether the coordinator's link answers. Only a whole frame with a good check from a device of the set
// counts, and a reply from one whose head came while the rest may still be arriving (a long reply takes
// almost two seconds at 9600 baud). Noise, frames with a bad check and bytes at the wrong speed are
// silence: they neither give a lane up nor end a wait.
class LinkAnswerWatch
{
public:
    static constexpr int kFrameOverhead = 14;
    static constexpr int kLongestFrameBytes = 1749 + kFrameOverhead;
    static constexpr int kHeadBytes = 7; // 0xAA and the sender's address

    // The head of a frame from a device of the set ends at the byte counted `count`.
    void frameBegun(quint32 count);
    // The byte counted `count`; lengthBefore: for a closing byte 0x55, the frame length it closes, else -1.
    // The frame that a head began ends at its closing byte, whether its check is good or not.
    void byteRead(quint32 count, int lengthBefore);
    // A whole frame with a good check from a device of the set.
    void frameRead();

    // A polling tick; sweepTicks: the ticks that ask every polled device once. The link falls silent when
    // no whole good frame came for a whole sweep, and counts as answering again once it answered through
    // a whole sweep after that.
    void pollingTick(int sweepTicks);
    bool isSilent() const { return m_silent; }
    // A port opened afresh is not silent.
    void portOpened() { *this = LinkAnswerWatch(); }
    // The link answered within the last `ticks` polling ticks, or a reply is arriving now.
    bool answeredWithin(int ticks) const { return isReplyArriving() || m_ticksSinceHeard < ticks; }
    // True when the link answered since the last call; graph polling asks it once per tick.
    bool takeHeardSinceGraphTick();
    // Graph polling begins: the first tick waits a whole period before it counts silence.
    void graphPollingBegins() { m_heardSinceGraphTick = true; }

private:
    bool isReplyArriving() const { return m_headCount.has_value(); }

    int m_ticksSinceHeard = 0;
    bool m_silent = false;
    int m_ticksAnsweredAgain = 0;
    bool m_heardSinceGraphTick = false;
    std::optional<quint32> m_headCount; // of the head whose frame is still arriving
};
