/*
 * Holds the simulated coordinator's state and encodes it as protocol items. Settings live in
 * SimInfoFields, with the link speed stored as an info 22 code and mapped to a baud rate both
 * ways. Status, spectrum and start-time replies are built fresh from the fields on each call. Race
 * commands move m_state between Idle, Ready and Started. Recorded starts are packed as three
 * big-endian words and held oldest first, the oldest dropped beyond the capacity. restart clears
 * race state but keeps the info settings.
 */
#include "sim/simcoordinator.h"

#include <cstring>

#include <QtEndian>

#include "sim/simdefaults.h"
#include "sim/simframe.h"
#include "sim/simprotocol.h"

namespace
{

using namespace SimProtocol;

// Start number 3 becomes the word 0x03000000.
constexpr int kStartIdShift = 24; // the start number is the first byte of the start id word
constexpr qint64 kMsPerSecond = 1000;
constexpr qint64 kUsPerMs = 1000;

// The bit pattern is copied, so the calibration float is stored as a four-byte info value and read
// back exactly.
quint32 floatBits(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float floatFromBits(quint32 bits)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Two bytes: the letter, then a NUL.
QByteArray hemisphere(char letter)
{
    return QByteArray(1, letter).append('\0');
}

} // namespace

SimCoordinator::SimCoordinator(const SimScenario &scenario)
    : m_mac(scenario.coordinatorMac), m_state(Idle), m_readyWindowSeconds(scenario.readyWindowSeconds),
      m_gpsFix(scenario.gpsFix), m_startsCapacity(qBound(1, scenario.startsHeld, SimDefaults::kMaxStartsHeld))
{
    defineInfoFields(scenario);
    // This runs after defineInfoFields, so the scenario's initial baud replaces the wired link
    // code defined there.
    setBaudRate(scenario.initialBaud);
}

void SimCoordinator::defineInfoFields(const SimScenario &scenario)
{
    using namespace SimDefaults;
    m_info.defineCommon(m_mac, scenario.wired);
    m_info.define(InfoHardwareVersion, kFourBytes, kCoordinatorHardwareVersion);
    m_info.define(InfoHeadsetVolume, kOneByte, kVolume);
    m_info.define(InfoLinkSpeed, kOneByte, kLinkCodeWired);
    m_info.define(InfoPhotoFinish, kOneByte, kPhotoFinishDevice);
    m_info.define(InfoCalibration, kFourBytes, floatBits(kCalibration));
    m_info.define(InfoProductVersion, kTwoBytes, kCoordinatorProductVersion);
}

int SimCoordinator::baudRate() const
{
    // Any code other than the wireless one reads as wired, so a code of 2 reports 9600 baud.
    return m_info.value(InfoLinkSpeed) == SimDefaults::kLinkCodeWireless ? SimDefaults::kBaudWireless
                                                                         : SimDefaults::kBaudWired;
}

void SimCoordinator::setBaudRate(int baud)
{
    // Any baud other than 38400 is stored as the wired code.
    m_info.define(InfoLinkSpeed, kOneByte,
                  baud == SimDefaults::kBaudWireless ? SimDefaults::kLinkCodeWireless
                                                     : SimDefaults::kLinkCodeWired);
}

float SimCoordinator::calibration() const
{
    return floatFromBits(quint32(m_info.value(InfoCalibration)));
}

quint8 SimCoordinator::firstStartId() const
{
    // Held starts are oldest first, so this is the oldest still held; 0 when none is held.
    return m_starts.isEmpty() ? 0 : m_starts.constFirst().startId();
}

QByteArray SimCoordinator::statusItems(quint64 clockMs, quint32 gpsSeconds) const
{
    using namespace SimDefaults;
    QByteArray items;
    appendSimItem8(items, StatusState, m_state);
    appendSimItem8(items, StatusBattery, kBattery);
    appendSimItem8(items, StatusField3, 0);
    appendSimItem8(items, StatusEverybodyReady, m_everybodyReady);
    appendSimItem8(items, StatusPhotoFinishReady, m_photoFinishReady);
    // The capacity is at most 255, so the count fits its byte.
    appendSimItem8(items, StatusStarts, quint8(m_starts.size())); // a count, capped by the capacity
    appendSimItem32(items, StatusGpsSeconds, gpsSeconds);
    appendSimItem16(items, StatusStartSignal, kStartSignalLevel);
    appendSimItem16(items, StatusErrorCode, 0);
    // This stays 0 until commandReady sets it, and restart returns it to 0.
    appendSimItem32(items, StatusReadyLimitSeconds, m_readyLimitSeconds);
    appendSimItem64(items, StatusClockMs, clockMs);
    appendSimItem8(items, StatusFirstStartId, firstStartId());
    appendSimItem8(items, StatusGpsState, quint8(m_gpsFix ? kGpsFix : kGpsNoFix));
    appendSimItem16(items, StatusLatitude, kLatitude);
    appendSimItem16(items, StatusLatitudeFraction, kLatitudeFraction);
    appendSimItem(items, StatusLatitudeHemisphere, hemisphere(kLatitudeHemisphere));
    appendSimItem16(items, StatusLongitude, kLongitude);
    appendSimItem16(items, StatusLongitudeFraction, kLongitudeFraction);
    appendSimItem(items, StatusLongitudeHemisphere, hemisphere(kLongitudeHemisphere));
    appendSimItem8(items, StatusReadyAnnounced, m_readyAnnounced);
    return items;
}

QByteArray SimCoordinator::spectrumItems() const
{
    using namespace SimDefaults;
    // Item 1 is channel 11. In-use channel 15 gives 90. Channel 14 gives 20 + (3−1)·10 + 4%3 = 41,
    // channel 13 gives 20 + 10 + 0 = 30, and channel 11 gives 20 + 0 + 1 = 21.
    constexpr quint8 kFirstChannel = 11;
    QByteArray items;
    for (quint8 item = 1; item <= kSpectrumChannels; ++item) {
        const quint8 channel = quint8(kFirstChannel + item - 1);
        // a little energy everywhere, more on neighbours of the channel in use, most on it
        const int distance = qAbs(int(channel) - int(kRadioChannel));
        const int spill = qMax(0, kSpectrumSpillWidth - distance) * kSpectrumSpill;
        const int energy =
            distance == 0 ? kSpectrumBusy : kSpectrumFloor + spill + item % kSpectrumSpillWidth;
        appendSimItem8(items, item, quint8(energy));
    }
    appendSimItem8(items, kSpectrumCurrentChannel, kRadioChannel);
    return items;
}

QByteArray SimCoordinator::startTimeItems(quint8 startId) const
{
    QByteArray items;
    // Held starts carry consecutive numbers, at most 255 of them, and numbers repeat only every
    // 255 starts, so at most one record matches.
    for (const HX_GPS_TIME &start : m_starts) {
        if (start.startId() != startId)
            continue;
        appendSimItem32(items, StartId, start.word(0));
        appendSimItem32(items, StartSeconds, start.word(1));
        appendSimItem32(items, StartMicroseconds, start.word(2));
    }
    return items;
}

bool SimCoordinator::setInfo(quint8 id, const QByteArray &value)
{
    // The MAC is read-only; the write is refused and reports no speed change.
    if (id == InfoMac)
        return false;
    // Speeds are compared before and after, so true comes back only when the stored link code
    // moves between wired and wireless.
    const int before = baudRate();
    m_info.set(id, value);
    return baudRate() != before;
}

bool SimCoordinator::setStatus(quint8 id, quint8 value)
{
    // Only these three flags can be written; the race state and every other status item are
    // refused.
    switch (id) {
    case StatusEverybodyReady:
        m_everybodyReady = value;
        return true;
    case StatusPhotoFinishReady:
        m_photoFinishReady = value;
        return true;
    case StatusReadyAnnounced:
        m_readyAnnounced = value;
        return true;
    default:
        return false;
    }
}

void SimCoordinator::commandReady(quint64 clockMs)
{
    m_state = Ready;
    // At clock 125000 ms with a 300 s window, the limit becomes 425 s.
    m_readyLimitSeconds = quint32(clockMs / kMsPerSecond) + quint32(m_readyWindowSeconds);
}

void SimCoordinator::commandIdle()
{
    // Photo-finish ready is kept here, unlike in restart.
    m_state = Idle;
    m_everybodyReady = 0;
    m_readyAnnounced = 0;
}

HX_GPS_TIME SimCoordinator::recordStart(qint64 msSinceEpoch)
{
    const HX_GPS_TIME start = appendStart(msSinceEpoch);
    m_state = Started;
    return start;
}

HX_GPS_TIME SimCoordinator::appendStart(qint64 msSinceEpoch)
{
    // start numbers run 1..255 and wrap to 1, as the one-byte counter of the program expects
    const quint8 number = quint8(m_startCounter % SimDefaults::kLastStartNumber + 1);
    ++m_startCounter;
    HX_GPS_TIME start;
    qToBigEndian(quint32(number) << kStartIdShift, start.bytes.data());
    // msSinceEpoch 1234567 gives 1234 seconds and 567000 microseconds.
    qToBigEndian(quint32(msSinceEpoch / kMsPerSecond), start.bytes.data() + kFourBytes);
    qToBigEndian(quint32(msSinceEpoch % kMsPerSecond * kUsPerMs), start.bytes.data() + 2 * kFourBytes);
    m_starts.append(start);
    // The new start is appended first, so at full capacity the oldest start is dropped, never the
    // one just recorded.
    dropStartsBeyondCapacity();
    return start;
}

void SimCoordinator::setStartsCapacity(int capacity)
{
    m_startsCapacity = qBound(1, capacity, SimDefaults::kMaxStartsHeld);
    dropStartsBeyondCapacity();
}

void SimCoordinator::dropStartsBeyondCapacity()
{
    // a full memory keeps the newest starts, so the last gun's time can always be asked for
    while (m_starts.size() > m_startsCapacity)
        m_starts.removeFirst();
}

void SimCoordinator::finishRace()
{
    // Only Started falls back to Idle; a coordinator in Ready or Idle is left as it is.
    if (m_state == Started)
        m_state = Idle;
}

void SimCoordinator::restart()
{
    m_state = Idle;
    m_everybodyReady = 0;
    m_photoFinishReady = 0;
    m_readyAnnounced = 0;
    m_readyLimitSeconds = 0;
    // The next recorded start is numbered 1 again.
    m_startCounter = 0;
    m_starts.clear();
}

void SimCoordinator::calibrate()
{
    // The field is redefined with the stepped value, so 1.5 becomes 1.515625 after one call.
    m_info.define(InfoCalibration, kFourBytes, floatBits(calibration() + SimDefaults::kCalibrationStep));
}
