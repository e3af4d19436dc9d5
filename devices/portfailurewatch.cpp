#include "devices/portfailurewatch.h"

#include <QPointer>
#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <poll.h>
#endif

namespace
{
// A read woken up for nothing reports a resource error too: only a hang-up or an error on the descriptor
// says that the device went away.
bool isHungUp(const QSerialPort &port)
{
#ifdef Q_OS_UNIX
    pollfd watched{int(port.handle()), POLLIN, 0};
    if (watched.fd < 0)
        return true;
    int ready = 0;
    do {
        ready = ::poll(&watched, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
#else
    Q_UNUSED(port);
    return true;
#endif
}

// Timeouts and the rest are left as they are.
bool isLinkLoss(const QSerialPort &port, QSerialPort::SerialPortError error)
{
    const bool failed = error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
                        error == QSerialPort::WriteError || error == QSerialPort::DeviceNotFoundError;
    return failed && isHungUp(port);
}
} // namespace

void PortFailureWatch::watch(QIODevice *port)
{
    auto *serial = qobject_cast<QSerialPort *>(port);
    if (!serial)
        return;
    connect(serial, &QSerialPort::errorOccurred, this, [this, serial](QSerialPort::SerialPortError error) {
        if (isLinkLoss(*serial, error))
            emit failed(serial, serial->errorString());
        else if (error == QSerialPort::ResourceError)
            QMetaObject::invokeMethod(
                this, [this, port = QPointer<QSerialPort>(serial)] { emit readAgain(port); },
                Qt::QueuedConnection);
    });
}
