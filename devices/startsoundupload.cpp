/*
 * Sends a sample to one device as packets built by SerialFrames, moving the offset on only after
 * an acknowledgement. A packet that gets none within the wait is sent again at the same offset.
 * acknowledge sets the flag that waitForAck polls while readOrWait lets input be read.
 * m_clockStart marks the latest send, and both the pause between packets and the acknowledgement
 * timeout are counted from it.
 */
#include "devices/startsoundupload.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStringList>

#include "devices/ccoordinator.h"
#include "devices/cstartblock.h"
#include "devices/serialframering.h"
#include "devices/serialframes.h"

namespace
{
Q_LOGGING_CATEGORY(lcUpload, "quellor.serial")

constexpr int kSamplePauseMs = 1001;
constexpr int kSampleAckWaitMs = 2000;
constexpr int kAckPollSliceMs = 10;

QString macTextOf(const QByteArray &mac)
{
    QStringList parts;
    for (const char byte : mac)
        parts << QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0'));
    return parts.join(QLatin1Char(':'));
}
} // namespace

bool StartSoundUpload::load(const QByteArray &mac, quint16 samplePeriod, const QByteArray &sample)
{
    // 65534 is the most that the two-byte total-length item carries.
    if (sample.size() > kMaxSampleSize || mac.size() != SerialFrames::kMacSize)
        return false;
    // Starting the clock here makes the first packet also wait about 1001 ms.
    m_clockStart = m_link.steadyMs();
    m_link.openUploadProgress(macTextOf(mac), int(sample.size()));
    quint32 offset = 0;
    bool cutOff = false;
    while (offset < quint32(sample.size()) && !m_link.isUploadCanceled()) {
        // the device needs a pause between two packets
        const qint64 pause = kSamplePauseMs - (m_link.steadyMs() - m_clockStart);
        // If an acknowledgement came 300 ms after the send, the loop waits the remaining 701 ms.
        if (pause > 0)
            m_link.WaitMs(int(pause));
        if (!sendPacket(mac, samplePeriod, sample, offset)) {
            cutOff = true;
            break;
        }
        // The offset stays put, so a missed acknowledgement repeats the same packet until it is
        // acknowledged or the upload is cancelled.
        if (!waitForAck())
            continue; // the same packet again
        m_link.setUploadProgress(int(offset));
        QCoreApplication::processEvents();
        offset += quint32(SerialFrames::samplePacketLength(sample.size(), offset));
    }
    // A cancel leaves the offset short of the size, so the result is false.
    const bool complete = !cutOff && offset >= quint32(sample.size());
    if (complete)
        m_link.setUploadProgress(int(sample.size()));
    m_link.closeUploadProgress();
    return complete;
}

bool StartSoundUpload::loadNamed(const QStringList &macs, CCoordinator *coordinator,
                                 const QList<CStartBlock *> &blocks, bool wired, quint16 samplePeriod,
                                 const QByteArray &sample)
{
    bool blockNamed = false;
    for (const QString &mac : macs) {
        // The coordinator takes the sample whatever the mode.
        if (coordinator && mac.compare(coordinator->GetMacAddress(), Qt::CaseInsensitive) == 0)
            load(coordinator->macBytes(), samplePeriod, sample);
        for (CStartBlock *block : blocks) {
            if (mac.compare(block->GetMacAddress(), Qt::CaseInsensitive) != 0)
                continue;
            blockNamed = true;
            // A wireless block still counts as named, but nothing is sent to it.
            if (wired)
                load(block->macBytes(), samplePeriod, sample);
        }
    }
    // The result says only that a block was named, not whether any load succeeded.
    return blockNamed;
}

bool StartSoundUpload::sendPacket(const QByteArray &mac, quint16 samplePeriod, const QByteArray &sample,
                                  quint32 offset)
{
    const QByteArray packet = SerialFrames::samplePacket(mac, samplePeriod, sample, offset);
    qCDebug(lcUpload).nospace() << "Data length: " << packet.size() - SerialFrameRing::kFrameOverhead;
    // Cleared before the write so that an earlier acknowledgement is not taken for this packet.
    m_acknowledged = false;
    if (packet.isEmpty() || !m_link.writePacket(packet))
        return false;
    qCDebug(lcUpload).nospace() << "Sending packet address offset: " << offset;
    m_clockStart = m_link.steadyMs();
    return true;
}

bool StartSoundUpload::waitForAck()
{
    // Stops on an acknowledgement, on a cancel, or 2000 ms after the send.
    while (!m_acknowledged && !m_link.isUploadCanceled() &&
           m_link.steadyMs() - m_clockStart < kSampleAckWaitMs)
        m_link.readOrWait(kAckPollSliceMs);
    return m_acknowledged;
}
