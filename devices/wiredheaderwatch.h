#pragma once

#include <QByteArray>
#include <QtGlobal>

// In wired operation the blocks tell of an alarm and of the start by runs of header bytes between the
// frames; the start indication announces how long those runs are. Counts the runs byte by byte.
class WiredHeaderWatch
{
public:
    // What one byte brought.
    struct Step {
        bool headerByte = false;     // an alarm or start header byte: no frame byte
        bool broadcastAlarm = false; // the blocks are to hear the alarm now
        bool startHeard = false;     // the start header, once per race
    };

    // alarmCapable: the coordinator's software understands the broadcast alarm.
    Step take(quint8 byte, bool alarmCapable);
    // The thresholds from the runs inside a wired start indication.
    void setThresholds(const QByteArray &indication);
    // Everybody ready: a new race's headers are counted from nothing.
    void rearm();
    // Ready or Idle: the start header of the next race is heard again.
    void forgetStart() { m_startHeard = false; }

    quint8 alarmThreshold() const { return m_alarmThreshold; }
    quint8 startThreshold() const { return m_startThreshold; }
    static bool isAlarmCapable(quint16 softwareVersion);

private:
    bool onAlarmByte(bool alarmCapable);
    Step onStartByte();

    quint8 m_alarmCount = 0;
    quint8 m_startCount = 0;
    bool m_alarmHeard = false;
    bool m_alarmBroadcastSent = false;
    bool m_startHeard = false;
    quint8 m_alarmThreshold = 0;
    quint8 m_startThreshold = 0;
};
