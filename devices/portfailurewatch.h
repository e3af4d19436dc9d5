#pragma once

#include <QObject>
#include <QString>

class QIODevice;

// Tells a serial port that went away from one whose read was merely woken up for nothing. Other devices
// report a failed write by its result.
class PortFailureWatch : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QIODevice *port);

signals:
    // The device is gone, or reads and writes fail as if it were.
    void failed(QIODevice *port, const QString &reason);
    // A read woken up for nothing switched the port's reading off; queued, so that it is read on at once.
    void readAgain(QIODevice *port);
};
