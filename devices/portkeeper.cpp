#include "devices/portkeeper.h"

#include <memory>

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QPointer>
#include <QSerialPort>

namespace
{
constexpr int kFlushTimeoutMs = 1000;
} // namespace

QIODevice *PortKeeper::openSerialPort(const QString &name, qint32 baudRate)
{
    auto port = std::make_unique<QSerialPort>(name);
    return openAndConfigure(*port, baudRate) ? port.release() : nullptr;
}

bool PortKeeper::openAndConfigure(QSerialPort &port, qint32 baudRate)
{
    if (!port.open(QIODevice::ReadWrite))
        return false;
    port.setBaudRate(baudRate);
    port.setParity(QSerialPort::NoParity);
    port.setDataBits(QSerialPort::Data8);
    port.setFlowControl(QSerialPort::NoFlowControl);
    port.setStopBits(QSerialPort::OneStop);
    return true;
}

PortKeeper::PortKeeper(Factory factory, QObject *parent) : QObject(parent), m_factory(std::move(factory))
{
    connect(&m_failures, &PortFailureWatch::failed, this, &PortKeeper::fail);
    connect(&m_failures, &PortFailureWatch::readAgain, this, &PortKeeper::readOn);
}

bool PortKeeper::open(const QString &name, qint32 baudRate)
{
    close();
    m_name = name;
    QIODevice *port = m_factory(name, baudRate);
    if (!port)
        return false;
    port->setParent(this);
    {
        QMutexLocker lock(&m_writeLock);
        m_port = port;
        m_baudRate = baudRate;
    }
    m_lost = false;
    connect(port, &QIODevice::readyRead, this, &PortKeeper::readyRead);
    m_failures.watch(port);
    return true;
}

void PortKeeper::close()
{
    QIODevice *old = nullptr;
    {
        QMutexLocker lock(&m_writeLock);
        old = m_port;
        m_port = nullptr;
        m_baudRate = 0;
    }
    if (!old)
        return;
    disconnect(old, nullptr, this, nullptr);
    // the frame written just before a speed change must still leave at the old speed; a lost port
    // takes nothing any more
    if (!m_lost) {
        while (old->bytesToWrite() > 0 && old->waitForBytesWritten(kFlushTimeoutMs)) {
        }
        if (auto *serial = qobject_cast<QSerialPort *>(old))
            serial->flush();
    }
    old->close();
    old->deleteLater(); // we may be inside one of its signals
}

void PortKeeper::closeForGood()
{
    close();
    m_lost = true;
}

bool PortKeeper::writeHeld(const QByteArray &bytes)
{
    if (!canWrite())
        return false;
    if (m_port->write(bytes) < 0) {
        fail(m_port, m_port->errorString());
        return false;
    }
    return true;
}

bool PortKeeper::write(const QByteArray &bytes)
{
    QMutexLocker lock(&m_writeLock);
    return writeHeld(bytes);
}

bool PortKeeper::waitForBytesWritten(int msecs)
{
    QPointer<QIODevice> port;
    {
        QMutexLocker lock(&m_writeLock);
        port = m_port;
    }
    // not under the lock: a reply read while waiting may be answered at once
    QDeadlineTimer deadline(msecs);
    while (port && port->bytesToWrite() > 0) {
        if (deadline.hasExpired() || !port->waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    return true;
}

// The port may be inside its own write or read notification: it is closed once control is back in the
// event loop.
void PortKeeper::fail(QIODevice *port, const QString &reason)
{
    if (m_lost || port != m_port)
        return;
    m_lost = true;
    emit failing();
    const QPointer<QIODevice> failed(port);
    QMetaObject::invokeMethod(
        this, [this, failed, reason] { closeLost(failed, reason); }, Qt::QueuedConnection);
}

void PortKeeper::closeLost(QIODevice *port, const QString &reason)
{
    if (!port || port != m_port || !m_lost)
        return; // another port was opened meanwhile
    close();
    emit lost(reason);
}

// A read woken up for nothing switches the port's reading off along with its resource error, and only an
// explicit read switches it on again: whatever came meanwhile is read now, or no reply would ever be.
void PortKeeper::readOn(QIODevice *port)
{
    auto *serial = qobject_cast<QSerialPort *>(port);
    if (!serial || port != m_port || m_lost)
        return;
    serial->clearError();
    emit readyRead();
}
