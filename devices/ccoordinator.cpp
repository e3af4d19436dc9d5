/*
 * Keeps the program's image of the coordinator, fed only through HandlePacket, which routes each
 * reply command to a Set method. Each Set method walks the payload's items with
 * DeviceItems::forEach and then emits a signal. Items go first to the stores shared with other
 * devices (the common info store and m_status) and only then to the coordinator's own fields.
 * Start times accumulate without duplicates, while each spectrum reply replaces the last.
 * SaveToDevice and readRecord walk the same field order, so a change to one needs the same change
 * in the other.
 */
#include "devices/ccoordinator.h"

#include <algorithm>
#include <cstring>

#include <QDebug>

#include "devices/devicecommands.h"
#include "devices/deviceitems.h"
#include "devices/recordreader.h"
#include "devices/recordwriter.h"

namespace
{

// Info item ids kept by the coordinator alone; the common info store gets the first chance at
// every id.
enum InfoField : quint8 {
    kHeadsetVolume = 20,
    kPhotoFinishDevice = 25,
    kInfo26 = 26,
};
// Up to four bytes of item 26 are kept, enough for calibration() to read the field as a float.
constexpr int kInfo26MaxWidth = 4;

// Status ids with fields of their own; ids 22 to 27 land in an array by offset, so id 24 goes to
// index 2.
enum StatusField : quint8 {
    kStatus7 = 7,
    kStatus8 = 8,
    kStatus9 = 9,
    kPhotoFinishReady = 10,
    kStatus12 = 12,
    kClock = 13,
    kErrorCode = 16,
    kStatus20 = 20,
    kStatus21 = 21,
    kStatus22 = 22,
    kStatus27 = 27,
};

// Spectrum items 1 to 16 carry channel bytes; item 17 carries the current channel.
constexpr quint8 kLastChannelItem = 16;
constexpr quint8 kCurrentChannelItem = 17;

// Id 1 begins a start record, and each id from 1 to 3 fills one 4-byte word at offset 4*(id-1): id
// 1 at 0, id 2 at 4, id 3 at 8. Id 3 completes the record.
enum StartItem : quint8 { kStartId = 1, kStartSeconds = 2, kStartFraction = 3 };
constexpr int kStartWordSize = 4;

constexpr quint64 kMsPerSecond = 1000;
constexpr quint32 kFixedRecordSize = 53; // without start times and log entries
// Records of version 2 and later end with the product version.
constexpr int kFirstVersionWithProductVersion = 2;

} // namespace

CCoordinator::CCoordinator(QObject *parent) : QObject(parent) {}

CCoordinator::~CCoordinator() = default;

// Info and identifier replies share one item handler; unknown commands are dropped silently.
void CCoordinator::HandlePacket(unsigned char command, unsigned short length, unsigned char *data)
{
    switch (command) {
    case DeviceCommand::kInfoReply:
    case DeviceCommand::kIdentifierReply:
        SetInfoFields(length, data);
        break;
    case DeviceCommand::kStatusReply:
        SetStatusFields(length, data);
        break;
    case DeviceCommand::kSetStatus:
        SetSetStatusFields(length, data);
        break;
    case DeviceCommand::kStartIndication:
        SetStartIndication(length, data);
        break;
    case DeviceCommand::kSpectrumReply:
        SetSpectrum(length, data);
        break;
    case DeviceCommand::kPowerDownAck:
        qDebug().noquote() << GetMacAddress() + QStringLiteral(": power down ack received");
        // Nothing in this class clears the flag again.
        m_powerDownAcknowledged = true;
        break;
    case DeviceCommand::kNewStart:
        SetNewStart(length, data);
        break;
    case DeviceCommand::kPowerDownAll:
        emit set_all_devices_power_down();
        break;
    default:
        break;
    }
}

void CCoordinator::SetInfoFields(unsigned short length, unsigned char *data)
{
    // One signal follows the whole reply, even when it held no items.
    DeviceItems::forEach(data, length, [this](const DeviceItem &item) { storeInfoItem(item); });
    emit new_info_fields_set(this);
}

void CCoordinator::storeInfoItem(const DeviceItem &item)
{
    // An id the common store takes never reaches the switch below, even one listed here.
    if (storeCommonInfoItem(item))
        return;
    switch (item.id) {
    case kHeadsetVolume:
        DeviceItems::store(item, m_headsetVolume);
        break;
    case kPhotoFinishDevice:
        DeviceItems::storeWidened(item, m_photoFinishDevice);
        break;
    case kInfo26:
        DeviceItems::storeUpTo(item, m_infoField26, kInfo26MaxWidth);
        break;
    default:
        break;
    }
}

// Copies the stored bits instead of converting the number; the static_assert ties the field to 4
// bytes. Before any item 26 the bits are zero, which reads as 0.0f.
float CCoordinator::calibration() const
{
    float value = 0;
    static_assert(sizeof(value) == sizeof(m_infoField26));
    std::memcpy(&value, &m_infoField26, sizeof(value));
    return value;
}

void CCoordinator::SetStatusFields(unsigned short length, unsigned char *data)
{
    // Each item is stored before its signal, so receivers calling the getters already see the new
    // value.
    DeviceItems::forEach(data, length, [this](const DeviceItem &item) {
        storeStatusItem(item.id, item.length, item.value);
        emit new_status_field(item.id, item.length, item.value);
    });
}

void CCoordinator::storeStatusItem(quint8 id, quint8 length, unsigned char *value)
{
    const DeviceItem item{id, length, value};
    if (m_status.store(item))
        return;
    switch (id) {
    case kStatus7:
        DeviceItems::store(item, m_statusField7);
        break;
    case kStatus8:
        DeviceItems::store(item, m_statusField8);
        break;
    case kStatus9:
        DeviceItems::store(item, m_statusField9);
        break;
    case kPhotoFinishReady:
        storePhotoFinishReady(length, value);
        break;
    case kStatus12:
        DeviceItems::store(item, m_statusField12);
        break;
    case kClock:
        storeClock(length, value);
        break;
    case kErrorCode:
        storeErrorCode(length, value);
        break;
    case kStatus20:
        DeviceItems::store(item, m_statusField20);
        break;
    case kStatus21:
        DeviceItems::store(item, m_statusField21);
        break;
    default:
        // The range check keeps the array index between 0 and 5.
        if (id >= kStatus22 && id <= kStatus27)
            DeviceItems::store(item, m_statusFields22To27[id - kStatus22]);
        break;
    }
}

void CCoordinator::storePhotoFinishReady(quint8 length, unsigned char *value)
{
    quint8 ready = 0;
    // A failed store leaves the field and the log untouched. Only a change between zero and
    // nonzero is logged: 0 to 3 logs true, 3 to 5 logs nothing.
    if (!DeviceItems::store(DeviceItem{kPhotoFinishReady, length, value}, ready))
        return;
    if ((ready != 0) != (m_statusField10 != 0))
        qDebug().noquote() << QStringLiteral("set OVR %1").arg(ready != 0 ? "true" : "false");
    m_statusField10 = ready;
}

void CCoordinator::storeErrorCode(quint8 length, unsigned char *value)
{
    quint16 code = 0;
    if (!DeviceItems::store(DeviceItem{kErrorCode, length, value}, code))
        return;
    // A new nonzero code is logged once; a zero clears the code without logging.
    if (code != 0 && code != m_errorCode)
        qDebug().noquote() << QStringLiteral("ERROR CU , Code %1").arg(code);
    m_errorCode = code;
}

void CCoordinator::storeClock(quint8 length, unsigned char *value)
{
    quint32 seconds = 0;
    if (!DeviceItems::store(DeviceItem{kClock, length, value}, seconds))
        return;
    // The value before is kept only when a new clock actually arrived, so the two getters always
    // hold two consecutive readings.
    m_previousStatusField13 = m_statusField13;
    m_statusField13 = seconds;
}

bool CCoordinator::isTimeWindowOpen() const
{
    // Field 18 is in ms and field 17 in seconds, and the integer division truncates: 4999 ms gives
    // 4, which is below 5, so the window is open; 5000 ms gives 5, and it is closed.
    return m_status.statusField18 / kMsPerSecond < m_status.statusField17;
}

void CCoordinator::SetSetStatusFields(unsigned short length, unsigned char *data)
{
    // Nothing is stored; the items are only passed on.
    DeviceItems::forEach(data, length, [this](const DeviceItem &item) {
        emit new_set_status_field(item.id, item.length, item.value);
    });
}

void CCoordinator::SetStartIndication(unsigned short length, unsigned char *data)
{
    DeviceItems::forEach(data, length, [](const DeviceItem &) {}); // the items carry nothing we keep
    emit new_start_indication();
}

void CCoordinator::SetSpectrum(unsigned short length, unsigned char *data)
{
    // Each reply starts from 16 zero bytes, so channels it leaves out read 0. The array is
    // non-null from then on, so hasSpectrum() is true even for an empty reply.
    m_spectrum = QByteArray(kSpectrumChannels, '\0');
    int filled = 0;
    DeviceItems::forEach(data, length, [this, &filled](const DeviceItem &item) {
        // Channel bytes are appended in arrival order, not placed by item id.
        if (item.id >= 1 && item.id <= kLastChannelItem)
            appendSpectrumBytes(item.length, item.value, filled);
        else if (item.id == kCurrentChannelItem)
            DeviceItems::store(item, m_spectrumCurrentChannel);
    });
    emit new_spectrum();
}

void CCoordinator::appendSpectrumBytes(quint8 length, const unsigned char *value, int &filled)
{
    // With 14 bytes filled, a 4-byte item copies only 2, and any later item copies nothing.
    const int count = std::min<int>(length, kSpectrumChannels - filled); // bytes past 16 are dropped
    if (count <= 0)
        return;
    std::memcpy(m_spectrum.data() + filled, value, size_t(count));
    filled += count;
}

void CCoordinator::SetNewStart(unsigned short length, unsigned char *data)
{
    HX_GPS_TIME start;
    // Until an id 1 arrives, items 2 and 3 are ignored.
    bool begun = false;
    DeviceItems::forEach(data, length, [this, &start, &begun](const DeviceItem &item) {
        if (item.id == kStartId) {
            start = HX_GPS_TIME();
            begun = true;
        }
        if (!begun || item.id < kStartId || item.id > kStartFraction)
            return;
        // A word of the wrong length is skipped and stays zero, yet the record is still added when
        // id 3 arrives.
        if (item.length == kStartWordSize)
            std::memcpy(start.bytes.data() + kStartWordSize * (item.id - kStartId), item.value,
                        kStartWordSize);
        if (item.id == kStartFraction)
            addStartIfNew(start);
    });
}

void CCoordinator::addStartIfNew(const HX_GPS_TIME &start)
{
    // Equal start records are ignored, so a repeated reply signals only once.
    if (m_startTimes.contains(start))
        return;
    qDebug() << "Coord new start received";
    m_startTimes.append(start);
    emit new_start_time(start);
}

bool CCoordinator::HasTimeOfDayOverflow() const
{
    // Counts start records whose seconds exceed one day's 86400.
    return std::any_of(m_startTimes.cbegin(), m_startTimes.cend(),
                       [](const HX_GPS_TIME &start) { return qint32(start.seconds()) > kSecondsPerDay; });
}

void CCoordinator::CheckMeasurementsStatus(int blockCount)
{
    // The new link state is derived from the block count and the state before.
    SetMeasurementsStatus(m_link.linkState(blockCount, LinkState(m_linkState)));
}

void CCoordinator::SetMeasurementsStatus(int status)
{
    m_linkState = status;
    emit check_measurements_status();
}

quint32 CCoordinator::GetSavedSize() const
{
    // the log's own byte count is part of the fixed size
    return kFixedRecordSize + quint32(HX_GPS_TIME::kSize * m_startTimes.size()) + m_link.savedLogSize() -
           sizeof(quint32);
}

// The field order must match readRecord exactly.
bool CCoordinator::SaveToDevice(QIODevice *device) const
{
    RecordWriter record;
    m_link.writeMac(record);
    record.u16le(m_info.panId);
    record.u8(m_info.module);
    record.u16le(m_info.softwareVersion);
    record.u32le(m_info.hardwareVersion);
    record.u8(m_info.transmitPower);
    record.u8(m_info.audioChannel);
    record.u32le(m_info.operationMode);
    record.u32le(m_info.startSoundMode);
    record.u32le(m_info.recallSoundMode);
    record.u32le(m_info.recallBeepsMode);
    record.u8(m_info.audioVolume);
    record.u8(m_headsetVolume);
    record.u32le(m_photoFinishDevice);
    record.u8(m_status.battery);
    record.u8(m_status.statusField3);
    // This is a byte count, not the number of starts: three starts write 3*kSize.
    record.u32le(quint32(HX_GPS_TIME::kSize * m_startTimes.size()));
    for (const HX_GPS_TIME &start : m_startTimes)
        record.bytes(QByteArray(reinterpret_cast<const char *>(start.bytes.data()), HX_GPS_TIME::kSize));
    // The error code alone is written big-endian.
    record.u16be(m_errorCode);
    m_link.writeRequestLog(record);
    record.u16le(m_info.productVersion);
    return record.writeTo(device);
}

bool CCoordinator::LoadFromBuffer(int version, const char *data, qint64 length)
{
    // An unknown version fails. Version 0 succeeds without reading anything, so every field keeps
    // its value.
    if (!isKnownRecordVersion(version))
        return false;
    return version == 0 || readRecord(version, data, length);
}

bool CCoordinator::readRecord(int version, const char *data, qint64 length)
{
    RecordReader record(data, length);
    m_link.readMac(record);
    m_info.panId = record.u16le();
    m_info.module = record.u8();
    m_info.softwareVersion = record.u16le();
    m_info.hardwareVersion = record.u32le();
    m_info.transmitPower = record.u8();
    m_info.audioChannel = record.u8();
    m_info.operationMode = record.u32le();
    m_info.startSoundMode = record.u32le();
    m_info.recallSoundMode = record.u32le();
    m_info.recallBeepsMode = record.u32le();
    m_info.audioVolume = record.u8();
    m_headsetVolume = record.u8();
    m_photoFinishDevice = record.u32le();
    m_status.battery = record.u8();
    m_status.statusField3 = record.u8();
    // The sub-reader is limited to the stored byte count; trailing bytes too few for a whole start
    // are skipped.
    RecordReader starts = record.take(record.u32le());
    while (starts.remaining() >= HX_GPS_TIME::kSize) {
        const QByteArray bytes = starts.bytes(HX_GPS_TIME::kSize);
        // Loaded starts are appended to any already held rather than replacing them.
        m_startTimes.append(
            HX_GPS_TIME::fromBytes(reinterpret_cast<const unsigned char *>(bytes.constData())));
    }
    m_errorCode = record.u16be();
    m_link.readRequestLog(record);
    if (version >= kFirstVersionWithProductVersion)
        m_info.productVersion = record.u16le();
    return record.ok();
}
