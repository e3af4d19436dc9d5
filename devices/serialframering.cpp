/*
 * Keeps the newest received bytes in a power-of-two ring and finds frames backwards from their
 * closing byte, reading every position as an offset from the never-cleared count masked on access.
 * Counting back from the closing byte, a frame holds the length in two bytes, high first, then the
 * CRC, then the items. Before the items come the command, the two sequence bytes and the six MAC
 * bytes, and the start byte sits ten places before the first item.
 */
#include "devices/serialframering.h"

#include "core/utilities.h"

namespace
{
constexpr int kMacLength = 6;
// positions before the first item byte
constexpr quint32 kCommandBefore = 1;
constexpr quint32 kSequenceBefore = 3;
constexpr quint32 kMacBefore = 9;
// positions before the closing byte
constexpr quint32 kLengthLowBefore = 1;
constexpr quint32 kLengthHighBefore = 2;
constexpr quint32 kCrcBefore = 3;
constexpr quint32 kStartBeforeItems = 13;
} // namespace

void SerialFrameRing::push(quint8 byte)
{
    ++m_count;
    // The count rises first, so the newest byte sits at count & kMask.
    m_ring[m_count & kMask] = byte;
}

std::optional<RingFrame> SerialFrameRing::frameEndingHere() const
{
    const quint32 c = m_count;
    if (at(c) != kEndByte)
        return std::nullopt;
    const int length = at(c - kLengthHighBefore) * 256 + at(c - kLengthLowBefore);
    // The length limit is checked before the length is used as an offset, so 2033 items plus the
    // 14 bytes of overhead still fit the 2048-byte ring.
    if (length > kMaxItemLength || at(c - quint32(length) - kStartBeforeItems) != kStartByte)
        return std::nullopt;
    if (length > kMaxAcceptedLength)
        return std::nullopt;

    // With count 100 and length 5, the items sit at 92 to 96, the CRC at 97, the length at 98 and
    // 99, and the start byte at 82.
    const quint32 itemStart = c - quint32(length) - kCrcBefore;
    RingFrame frame;
    frame.items = copy(itemStart, length);
    if (crc8(frame.items) != at(c - kCrcBefore))
        return std::nullopt;
    frame.command = at(itemStart - kCommandBefore);
    // The sequence is stored low byte first.
    frame.sequence = quint16(at(itemStart - kSequenceBefore) | (at(itemStart - kSequenceBefore + 1) << 8));
    frame.mac = copy(itemStart - kMacBefore, kMacLength);
    return frame;
}

int SerialFrameRing::lengthBeforeNewest() const
{
    return at(m_count - kLengthHighBefore) * 256 + at(m_count - kLengthLowBefore);
}

std::optional<QByteArray> SerialFrameRing::headEndingHere() const
{
    constexpr quint32 kMacBytes = kMacLength;
    if (m_count <= kMacBytes || at(m_count - kMacBytes) != kStartByte)
        return std::nullopt;
    return copy(m_count - kMacBytes + 1, kMacLength);
}

QByteArray SerialFrameRing::lastBytes(int length) const
{
    if (length <= 0 || quint32(length) > kSize)
        return {};
    // Bytes are returned oldest first, and the mask in at handles wraparound.
    return copy(m_count - quint32(length) + 1, length);
}

QByteArray SerialFrameRing::copy(quint32 first, int length) const
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        bytes[i] = char(at(first + quint32(i)));
    return bytes;
}
