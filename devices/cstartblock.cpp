/*
 * Routes each reply of a start block either to its own info fields or to its measurement, and
 * keeps its participant texts, link status and request counts. It also writes and reads the
 * block's saved record. A record is laid out as the MAC and the block's fields, then a
 * length-prefixed measurement, then the request log. SaveToDevice, GetSavedSize and readRecord
 * must keep that same layout and field order, or saved files no longer read back.
 */
#include "devices/cstartblock.h"

#include <QDebug>

#include "devices/devicecommands.h"
#include "devices/deviceitems.h"
#include "devices/recordreader.h"
#include "devices/recordwriter.h"

namespace
{

enum InfoField : quint8 {
    kLane = 2,
    kFalseStartLimit = 3,
    kSensitivity = 4,
    kStartSensitivity = 8,
    kInfo10 = 10,
    kInfo11 = 11,
    kInfo12 = 12,
    kInfo13 = 13,
    kStabilitySensitivity = 24,
};

constexpr quint32 kFixedRecordSize = 69; // without texts, log entries and measurement
// Records older than this version carry no product version field, so readRecord leaves
// m_info.productVersion as it was for them.
constexpr int kFirstVersionWithProductVersion = 2;

} // namespace

CStartBlock::CStartBlock(QObject *parent) : QObject(parent) {}

CStartBlock::~CStartBlock() = default;

// Info and identifier replies and the power-down ack are handled even when the block has no
// measurement; every other command needs one.
void CStartBlock::HandlePacket(unsigned char command, unsigned short length, unsigned char *data)
{
    switch (command) {
    case DeviceCommand::kInfoReply:
    case DeviceCommand::kIdentifierReply:
        SetInfoFields(length, data);
        return;
    case DeviceCommand::kPowerDownAck:
        qDebug().noquote() << QStringLiteral("\"%1\" power down ack received").arg(GetMacAddress());
        return;
    default:
        break;
    }
    // While no measurement exists, status, graph, mode and alarm replies are dropped without
    // notice.
    if (!m_measurement)
        return;
    switch (command) {
    case DeviceCommand::kStatusReply:
        m_measurement->SetStatusFields(length, data);
        break;
    case DeviceCommand::kGraphReply:
        m_measurement->SetGraph(length, data);
        break;
    case DeviceCommand::kSoundGraphReply:
        m_measurement->SetSoundGraph(length, data);
        break;
    case DeviceCommand::kOperationModeReply:
        m_measurement->SetOperationModeReply(length, data);
        break;
    case DeviceCommand::kAlarm:
        emit m_measurement->alarm();
        break;
    default:
        break;
    }
}

void CStartBlock::SetInfoFields(unsigned short length, unsigned char *data)
{
    // Each item is stored before its new_info_field is emitted, so a receiver reading the block's
    // getters sees the new value. new_info_fields_set follows once after all items, even when the
    // payload holds none.
    DeviceItems::forEach(data, length, [this](const DeviceItem &item) {
        storeInfoItem(item);
        emit new_info_field(item.id, item.length, item.value);
    });
    emit new_info_fields_set(this);
}

void CStartBlock::storeInfoItem(const DeviceItem &item)
{
    // Ids taken by storeCommonInfoItem never reach the switch below, even if one of them matched
    // an id of InfoField.
    if (storeCommonInfoItem(item))
        return;
    switch (item.id) {
    case kLane:
        DeviceItems::store(item, m_lane);
        break;
    case kFalseStartLimit:
        DeviceItems::store(item, m_falseStartLimit);
        break;
    case kSensitivity:
        DeviceItems::store(item, m_sensitivity);
        break;
    case kStartSensitivity:
        DeviceItems::store(item, m_startSensitivity);
        break;
    case kInfo10:
        DeviceItems::store(item, m_infoField10);
        break;
    case kInfo11:
        DeviceItems::store(item, m_infoField11);
        break;
    case kInfo12:
        DeviceItems::store(item, m_infoField12);
        break;
    case kInfo13:
        DeviceItems::store(item, m_infoField13);
        break;
    case kStabilitySensitivity:
        DeviceItems::store(item, m_stabilitySensitivity);
        break;
    default: // signalled only
        break;
    }
}

void CStartBlock::SetParticipantId(const QString &id)
{
    m_participantId = id;
    emit participant_id_set(m_participantId);
}

void CStartBlock::SetParticipantName(const QString &name)
{
    m_participantName = name;
    emit participant_name_set(m_participantName);
}

void CStartBlock::SetParticipantInfo(const QString &info)
{
    m_participantInfo = info;
    emit participant_info_set(m_participantInfo);
}

void CStartBlock::CheckMeasurementsStatus(int blockCount)
{
    // The new link state comes from m_link, given the number of blocks and the previous state.
    m_linkState = m_link.linkState(blockCount, LinkState(m_linkState));
    if (m_measurement)
        m_measurement->SetMeasurementsStatus(m_linkState);
}

void CStartBlock::SetMeasurementsStatus(int status)
{
    m_linkState = status;
    if (m_measurement)
        m_measurement->SetMeasurementsStatus(m_linkState);
}

void CStartBlock::CountAnsweredQuestions()
{
    // A snapshot: the sent count is the number of entries in the request log at this moment.
    m_requestsSent = int(m_link.requestLog().size());
    m_requestsAnswered = m_link.answeredRequests();
}

quint32 CStartBlock::measurementSize() const
{
    return m_measurement ? m_measurement->GetSavedSize() : 0;
}

// Example: an id "A1", an empty name and info, a log whose saved size is 12 and no measurement
// give 69 + 2 + 12 - 4 + 0 = 79.
quint32 CStartBlock::GetSavedSize() const
{
    const qsizetype texts = RecordWriter::latin1(m_participantId).size() +
                            RecordWriter::latin1(m_participantName).size() +
                            RecordWriter::latin1(m_participantInfo).size();
    // the log's own byte count is part of the fixed size
    return kFixedRecordSize + quint32(texts) + m_link.savedLogSize() - sizeof(quint32) + measurementSize();
}

// Writing stops at the first failed write and returns false, so the device may then hold only part
// of the record.
bool CStartBlock::SaveToDevice(QIODevice *device) const
{
    RecordWriter record;
    m_link.writeMac(record);
    record.u32le(quint32(m_participationStatus));
    record.zeroTerminatedText(m_participantId);
    record.zeroTerminatedText(m_participantName);
    record.zeroTerminatedText(m_participantInfo);
    record.u8(m_lane);
    record.u8(m_reserved[0]);
    record.u8(m_reserved[1]);
    record.u16le(m_falseStartLimit);
    record.u16le(m_sensitivity);
    record.u16le(m_info.softwareVersion);
    record.u32le(m_info.hardwareVersion);
    record.u32le(m_info.operationMode);
    record.u16le(m_startSensitivity);
    record.u16le(m_infoField10);
    record.u8(m_infoField11);
    record.u16le(m_infoField12);
    record.u16le(m_infoField13);
    record.u8(m_info.module);
    record.u8(m_info.transmitPower);
    record.u8(m_info.audioChannel);
    record.u32le(m_info.startSoundMode);
    record.u32le(m_info.recallSoundMode);
    record.u32le(m_info.recallBeepsMode);
    record.u8(m_info.audioVolume);
    record.u16le(m_stabilitySensitivity);
    record.u16le(m_info.panId);
    record.u16le(m_info.productVersion);
    // This length comes before the measurement, so readRecord can cut the measurement out with
    // take(). It is 0 when no measurement exists, which matches the skipped write below.
    record.u32le(measurementSize());
    // the measurement goes out between the block's fields and its log
    if (!record.writeTo(device) || (m_measurement && !m_measurement->SaveToDevice(device)))
        return false;
    RecordWriter log;
    m_link.writeRequestLog(log);
    return log.writeTo(device);
}

void CStartBlock::ensureMeasurement()
{
    // The measurement is parented to the block, so Qt frees it together with the block.
    if (!m_measurement)
        m_measurement = new CStartBlockMeasurement(this);
}

// An unknown version is rejected before anything changes. For any known version a measurement is
// created, even if the record then fails.
bool CStartBlock::LoadFromBuffer(int version, const char *data, qint64 length)
{
    if (!isKnownRecordVersion(version))
        return false;
    ensureMeasurement();
    // A version-0 record holds only a length-prefixed measurement, so the block's own fields keep
    // their values.
    if (version == 0) {
        RecordReader record(data, length);
        const RecordReader measurement = record.take(record.u32le());
        if (!measurement.ok() || measurement.size() == 0) // an empty measurement reads nothing
            return measurement.ok();
        return m_measurement->LoadFromBuffer(version, measurement.begin(), measurement.size());
    }
    return readRecord(version, data, length);
}

bool CStartBlock::readRecord(int version, const char *data, qint64 length)
{
    // Fields are read in the order SaveToDevice writes them. Success is judged at the measurement
    // and by record.ok() at the end, so the earlier fields are assigned even when a later read
    // fails.
    RecordReader record(data, length);
    m_link.readMac(record);
    m_participationStatus = int(record.u32le());
    m_participantId = record.zeroTerminatedText();
    m_participantName = record.zeroTerminatedText();
    m_participantInfo = record.zeroTerminatedText();
    m_lane = record.u8();
    m_reserved[0] = record.u8();
    m_reserved[1] = record.u8();
    m_falseStartLimit = record.u16le();
    m_sensitivity = record.u16le();
    m_info.softwareVersion = record.u16le();
    m_info.hardwareVersion = record.u32le();
    m_info.operationMode = record.u32le();
    m_startSensitivity = record.u16le();
    m_infoField10 = record.u16le();
    m_infoField11 = record.u8();
    m_infoField12 = record.u16le();
    m_infoField13 = record.u16le();
    m_info.module = record.u8();
    m_info.transmitPower = record.u8();
    m_info.audioChannel = record.u8();
    m_info.startSoundMode = record.u32le();
    m_info.recallSoundMode = record.u32le();
    m_info.recallBeepsMode = record.u32le();
    m_info.audioVolume = record.u8();
    m_stabilitySensitivity = record.u16le();
    m_info.panId = record.u16le();
    if (version >= kFirstVersionWithProductVersion)
        m_info.productVersion = record.u16le();
    const RecordReader measurement = record.take(record.u32le());
    if (!measurement.ok())
        return false;
    // An empty measurement leaves the existing measurement's contents untouched rather than
    // clearing them.
    if (measurement.size() != 0 &&
        !m_measurement->LoadFromBuffer(version, measurement.begin(), measurement.size()))
        return false;
    // The request log comes after the measurement, so its length prefix must have been read
    // exactly for the log to line up.
    m_link.readRequestLog(record);
    return record.ok();
}
