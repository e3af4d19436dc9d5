/*
 * Holds a device's radio address, set name and request log. It converts the address between text
 * and bytes, judges the link state from the newest log entries, and writes and reads the log and
 * address in record form. A replyTime of 0 marks an unanswered request for both answeredRequests
 * and linkState.
 */
#include "devices/devicelinkdata.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringList>

#include "devices/recordreader.h"
#include "devices/recordwriter.h"

namespace
{
constexpr int kHexBase = 16;
constexpr int kMsPerCycle = 10000;
constexpr int kMsPerDevice = 600;
constexpr int kRequestsPerCycle = 5;
constexpr quint32 kLogEntrySize = 10;
} // namespace

QString DeviceLinkData::macText() const
{
    QStringList parts;
    for (const unsigned char byte : m_mac)
        parts << QStringLiteral("%1").arg(byte, 2, kHexBase, QLatin1Char('0'));
    return parts.join(QLatin1Char(':'));
}

bool DeviceLinkData::setMacText(const QString &text)
{
    // anchored at the very end: "$" alone would also take a text ending in a line feed
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("([0-9a-fA-F][0-9a-fA-F]:){5}([0-9a-fA-F][0-9a-fA-F])")));
    if (!pattern.match(text).hasMatch())
        return false;
    // The pattern guarantees six two-digit parts, so indexes 0 to 5 exist and toUInt cannot fail
    // on them.
    const QStringList parts = text.split(QLatin1Char(':'));
    for (int i = 0; i < kMacSize; ++i)
        m_mac[i] = static_cast<unsigned char>(parts[i].toUInt(nullptr, kHexBase));
    return true;
}

QByteArray DeviceLinkData::macBytes() const
{
    return QByteArray(reinterpret_cast<const char *>(m_mac.data()), kMacSize);
}

void DeviceLinkData::setMacBytes(const unsigned char *bytes)
{
    // bytes must point at no fewer than kMacSize readable bytes.
    std::copy(bytes, bytes + kMacSize, m_mac.begin());
}

bool DeviceLinkData::stampReplyTime(quint16 sequence, quint32 ms)
{
    // With an empty log, or when the reply answers an older request than the newest one, nothing
    // is stamped and false is returned.
    if (m_requestLog.isEmpty() || m_requestLog.last().packetNumber != sequence)
        return false;
    m_requestLog.last().replyTime = ms;
    return true;
}

int DeviceLinkData::answeredRequests() const
{
    return int(std::count_if(m_requestLog.cbegin(), m_requestLog.cend(),
                             [](const PACKET_LOG &entry) { return entry.replyTime != 0; }));
}

qint8 DeviceLinkData::linkWindow(int blockCount)
{
    // Example: 3 blocks give 4 devices, 10000 / 2400 = 4 by integer division, and 5 * 4 = 20
    // requests. 16 blocks give 10000 / 10200 = 0.
    const auto devices = static_cast<qint8>(blockCount + 1);
    if (devices == 0) // 255 blocks wrap to 0 in eight bits: no window instead of a division by zero
        return 0;
    return static_cast<qint8>(kRequestsPerCycle * (kMsPerCycle / (kMsPerDevice * devices)));
}

LinkState DeviceLinkData::linkState(int blockCount, LinkState known) const
{
    const auto isAnswered = [](const PACKET_LOG &entry) { return entry.replyTime != 0; };
    const int window = linkWindow(blockCount);
    // With a window of 0 or below, no log is shorter than it, so such counts always reach the lost
    // case below.
    if (m_requestLog.size() < window) {
        const bool answered = std::any_of(m_requestLog.cbegin(), m_requestLog.cend(), isAnswered);
        return answered ? LinkGood : known;
    }
    // A wrapped count can also give a negative window: 254 blocks make devices -1, and the window
    // becomes -80.
    if (window <= 0)
        return LinkLost;
    // size is at least window here, so cend() - window stays inside the log.
    const bool answered = std::any_of(m_requestLog.cend() - window, m_requestLog.cend(), isAnswered);
    return answered ? LinkGood : LinkLost;
}

quint32 DeviceLinkData::savedLogSize() const
{
    // Example: 3 entries give 4 + 30 = 34 bytes, the same as writeRequestLog puts out.
    return sizeof(quint32) + kLogEntrySize * quint32(m_requestLog.size());
}

void DeviceLinkData::writeRequestLog(RecordWriter &record) const
{
    // The count field holds bytes, not entries.
    record.u32le(kLogEntrySize * quint32(m_requestLog.size()));
    for (const PACKET_LOG &entry : m_requestLog) {
        // 2 + 4 + 4 bytes make up the kLogEntrySize of each entry.
        record.u16le(entry.packetNumber);
        record.u32le(entry.sendTime);
        record.u32le(entry.replyTime);
    }
}

void DeviceLinkData::readRequestLog(RecordReader &record)
{
    const quint32 bytes = record.u32le();
    // Entries come only from the part taken for the stated byte count. Stored entries are appended
    // to the log already held, not put in its place.
    RecordReader entries = record.take(bytes);
    while (entries.remaining() >= kLogEntrySize) {
        PACKET_LOG entry;
        entry.packetNumber = entries.u16le();
        entry.sendTime = entries.u32le();
        entry.replyTime = entries.u32le();
        m_requestLog.append(entry);
    }
}

void DeviceLinkData::writeMac(RecordWriter &record) const
{
    record.bytes(macBytes());
}

void DeviceLinkData::readMac(RecordReader &record)
{
    // A read shorter than six bytes leaves the address as it was.
    const QByteArray bytes = record.bytes(kMacSize);
    if (bytes.size() == kMacSize)
        setMacBytes(reinterpret_cast<const unsigned char *>(bytes.constData()));
}
