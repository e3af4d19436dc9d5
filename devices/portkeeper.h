#pragma once

#include <functional>

#include <QMutex>
#include <QObject>
#include <QString>

#include "devices/portfailurewatch.h"

class QIODevice;
class QSerialPort;

// The one port to the coordinator: opened through a factory, written under one lock, and closed when it
// fails. Once failed, nothing is written until a port is opened again.
class PortKeeper : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<QIODevice *(const QString &name, qint32 baudRate)>;

    explicit PortKeeper(Factory factory, QObject *parent = nullptr);

    // Opens the named serial port read-write at the given speed (8 data bits, no parity, 1 stop bit, no
    // flow control); nullptr when it cannot be opened. The caller takes ownership.
    static QIODevice *openSerialPort(const QString &name, qint32 baudRate);
    // Opens a port made elsewhere (a subclass, say) as openSerialPort() does; false when it cannot.
    static bool openAndConfigure(QSerialPort &port, qint32 baudRate);

    // Closes the port open now, then opens the named one; false when it cannot be opened.
    bool open(const QString &name, qint32 baudRate);
    const QString &name() const { return m_name; }
    qint32 baudRate() const { return m_port ? m_baudRate : 0; }
    bool isLost() const { return m_lost; }
    bool canWrite() const { return m_port && !m_lost; }
    // The port open now, for reading; nullptr when none is.
    QIODevice *device() const { return m_port; }

    // Held while a frame is numbered and written, so that frames leave in the order of their numbers.
    QMutex &writeLock() { return m_writeLock; }
    // Writes with the write lock held; a failed write counts as a lost port.
    bool writeHeld(const QByteArray &bytes);
    bool write(const QByteArray &bytes);
    // Waits until every byte written so far has left the port; false when they did not within the time.
    bool waitForBytesWritten(int msecs);
    // The program ends: what was written leaves, the port closes, and it counts as lost, untold, so that
    // nothing is polled or written until a port is opened again.
    void closeForGood();

signals:
    void readyRead();
    // The port failed: nothing is to be written or asked from now on.
    void failing();
    // The failed port is closed now; reason is the system's text.
    void lost(const QString &reason);

private:
    void close();
    void fail(QIODevice *port, const QString &reason);
    void closeLost(QIODevice *port, const QString &reason);
    void readOn(QIODevice *port);

    Factory m_factory;
    QIODevice *m_port = nullptr; // child of this object
    QString m_name;
    qint32 m_baudRate = 0;
    bool m_lost = false;
    QMutex m_writeLock;
    PortFailureWatch m_failures;
};
