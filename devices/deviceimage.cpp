/*
 * Stores reported items into the shared link and info data, and works out when the last state
 * report was current. noteStatusAsked fills a ring of the newest status requests, and
 * noteStatusReported searches that ring.
 */
#include "devices/deviceimage.h"

#include "devices/deviceitems.h"

namespace
{
constexpr quint8 kMacItem = 1;
} // namespace

bool DeviceImage::storeCommonInfoItem(const DeviceItem &item)
{
    if (item.id != kMacItem)
        return m_info.store(item);
    // A MAC item of another length is dropped but still returns true, so it never reaches the
    // device's own storing.
    if (item.length == DeviceLinkData::kMacSize)
        m_link.setMacBytes(item.value);
    return true;
}

void DeviceImage::noteStatusAsked(quint16 sequence, quint64 event)
{
    m_statusAsked[m_nextAsk] = Asked{sequence, event};
    // Once all 16 slots are used, each new request overwrites the oldest one.
    m_nextAsk = (m_nextAsk + 1) % kAsksKept;
}

void DeviceImage::noteStatusReported(quint16 sequence, quint64 readAt)
{
    for (const std::optional<Asked> &asked : m_statusAsked) {
        if (asked && asked->sequence == sequence) {
            m_statusCurrentAt = asked->event;
            return;
        }
    }
    m_statusCurrentAt = readAt;
}
