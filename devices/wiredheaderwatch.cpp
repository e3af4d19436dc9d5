/*
 * Counts runs of alarm and start header bytes in the wired byte stream; any other byte resets both
 * runs, while the two header bytes do not reset each other's counts. The thresholds come from the
 * longest runs of each header byte inside the start indication. An alarm run that reaches its
 * threshold marks the alarm as heard and asks for a broadcast once, if the coordinator is capable.
 * A start run that reaches its threshold reports the start once until forgetStart, and then asks
 * for the broadcast of an alarm heard but not yet sent. rearm clears the counts and the alarm
 * state but leaves the start-heard flag as it is.
 */
#include "devices/wiredheaderwatch.h"

#include <algorithm>
#include <limits>

#include <QLoggingCategory>

#include "devices/devicecommands.h"

namespace
{
Q_LOGGING_CATEGORY(lcHeaders, "quellor.serial")

constexpr quint8 kMinHeaderRun = 3;
constexpr quint8 kMaxHeaderRun = 6;

// software versions that understand the broadcast alarm: 3.00 on, or 2.02 to 2.99
constexpr quint16 kAlarmVersionAlways = 300;
constexpr quint16 kAlarmVersionMinor = 200;
constexpr quint16 kAlarmVersionMinorFrom = 2;

// The blocks announce how long their wired headers are by runs inside the start indication.
quint8 headerThreshold(const QByteArray &frame, quint8 headerByte)
{
    int longest = 0;
    int run = 0;
    for (const char byte : frame) {
        run = quint8(byte) == headerByte ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // A longest run of 1 gives 3, a run of 4 gives 5, and a run of 9 is capped to give 7.
    if (longest < kMinHeaderRun)
        return kMinHeaderRun;
    return quint8(std::min<int>(longest, kMaxHeaderRun) + 1);
}

void countUp(quint8 &count)
{
    // Saturates at 255, so a long run cannot wrap back below its threshold.
    if (count < std::numeric_limits<quint8>::max())
        ++count;
}
} // namespace

bool WiredHeaderWatch::isAlarmCapable(quint16 softwareVersion)
{
    // 250 and 202 qualify, 201 does not, and anything from 300 up does.
    return softwareVersion >= kAlarmVersionAlways ||
           (softwareVersion >= kAlarmVersionMinor && softwareVersion % 100 >= kAlarmVersionMinorFrom);
}

WiredHeaderWatch::Step WiredHeaderWatch::take(quint8 byte, bool alarmCapable)
{
    if (byte == DeviceCommand::kAlarmHeaderByte) {
        Step step;
        step.headerByte = true;
        step.broadcastAlarm = onAlarmByte(alarmCapable);
        return step;
    }
    if (byte == DeviceCommand::kStartHeaderByte)
        return onStartByte();
    m_alarmCount = 0;
    m_startCount = 0;
    return {};
}

bool WiredHeaderWatch::onAlarmByte(bool alarmCapable)
{
    qCDebug(lcHeaders) << "Read Wired alarm header";
    countUp(m_alarmCount);
    // Until setThresholds runs, the threshold is 0, so the first alarm byte already reaches it.
    if (m_alarmCount < m_alarmThreshold)
        return false;
    m_alarmHeard = true;
    qCDebug(lcHeaders) << "Alarm header received";
    if (!alarmCapable || m_alarmBroadcastSent)
        return false;
    m_alarmBroadcastSent = true;
    return true;
}

WiredHeaderWatch::Step WiredHeaderWatch::onStartByte()
{
    qCDebug(lcHeaders) << "Read Wired start header";
    Step step;
    step.headerByte = true;
    countUp(m_startCount);
    if (m_startCount < m_startThreshold || m_startHeard)
        return step;
    qCDebug(lcHeaders) << "Start header received";
    m_startHeard = true;
    step.startHeard = true;
    // This broadcast is asked for without checking alarmCapable.
    if (m_alarmHeard && !m_alarmBroadcastSent) {
        qCDebug(lcHeaders) << "Broadcast alarm";
        step.broadcastAlarm = true;
        m_alarmBroadcastSent = true;
    }
    return step;
}

void WiredHeaderWatch::setThresholds(const QByteArray &indication)
{
    m_alarmThreshold = headerThreshold(indication, DeviceCommand::kAlarmHeaderByte);
    m_startThreshold = headerThreshold(indication, DeviceCommand::kStartHeaderByte);
}

void WiredHeaderWatch::rearm()
{
    m_alarmCount = 0;
    m_startCount = 0;
    m_alarmHeard = false;
    // m_startHeard survives this and is cleared only by forgetStart.
    m_alarmBroadcastSent = false;
}
