/*
 * Serves a meet folder over HTTP with a QTcpServer. Each accepted socket gets a Connection holding
 * its own parser and a replyPending flag, so one socket answers one request at a time.
 * readRequests feeds the bytes read to the parser, handle records the finished request and emits
 * it, and replyTo builds the reply from a folder file or a post. The faults in m_faults then
 * change replies whose target starts with onlyTarget. A single-shot timer sends the reply after
 * any fault delay and then reads on.
 */
#include "sim/meetsimserver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

namespace
{
constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
// Past this many, requests are still answered and emitted but no longer kept.
constexpr int kMaxRecordedRequests = 10000;
// A larger file is answered as not found rather than read into memory.
constexpr qint64 kMaxXmlFileBytes = 64 * 1024 * 1024;
const QByteArray kXmlType = QByteArrayLiteral("application/xml; charset=utf-8");
const QByteArray kTextType = QByteArrayLiteral("text/plain");

// An unlisted status gets "Status", so a status set as a fault still gives a complete status line.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}
} // namespace

MeetSimServer::MeetSimServer(const QString &dataDir, QObject *parent) : QObject(parent), m_dataDir(dataDir)
{
    connect(&m_server, &QTcpServer::newConnection, this, &MeetSimServer::onNewConnection);
}

MeetSimServer::~MeetSimServer() = default;

bool MeetSimServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

void MeetSimServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Parented to the server so sockets still open go with it; on disconnect the entry is
        // removed first, so a delayed reply finds no connection and reads no further.
        socket->setParent(this);
        m_connections.insert(socket, Connection());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequests(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

// One request at a time per connection: a delayed reply holds back the requests behind it.
void MeetSimServer::readRequests(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    // While a reply is pending nothing is read; the bytes stay in the socket until the reply's
    // timer calls back here.
    if (it == m_connections.end() || it->replyPending)
        return;
    MeetSimRequest request;
    switch (it->parser.feed(socket->readAll(), &request)) {
    case MeetSimRequestParser::Result::Incomplete:
        return;
    case MeetSimRequestParser::Result::Malformed:
        // A malformed request gets a 400, then the connection is closed.
        send(socket, Reply{kBadRequest, kTextType, "bad request\n", {}});
        socket->disconnectFromHost();
        return;
    case MeetSimRequestParser::Result::Complete:
        break;
    }
    it->replyPending = true;
    handle(socket, request);
}

void MeetSimServer::handle(QTcpSocket *socket, const MeetSimRequest &request)
{
    if (m_requests.size() < kMaxRecordedRequests)
        m_requests.append(request);
    emit requestReceived(request);
    // An empty onlyTarget is a prefix of every target, so the faults then apply to all requests.
    const bool faulty = request.target.startsWith(m_faults.onlyTarget);
    if (faulty && m_faults.hangUp) {
        socket->abort();
        return;
    }
    // The reply is built at once: a delay changes only when it leaves, and a result number is
    // taken now.
    const Reply reply = replyTo(request);
    const int delayMs = faulty ? m_faults.delayMs : 0;
    // The socket is the timer's context, so no reply is sent to a deleted socket; even a delay of
    // 0 waits for the event loop.
    QTimer::singleShot(delayMs, socket, [this, socket, reply] {
        send(socket, reply);
        auto it = m_connections.find(socket);
        if (it == m_connections.end())
            return;
        it->replyPending = false;
        readRequests(socket); // a request that came in meanwhile
    });
}

MeetSimServer::Reply MeetSimServer::replyTo(const MeetSimRequest &request)
{
    Reply reply;
    if (request.method == "POST") {
        reply = postReply(request);
    } else if (request.method == "GET") {
        // For example "/events/17" is served from "events/17.xml"; a query string or an 11-digit
        // id gives 404.
        static const QRegularExpression listPath(QStringLiteral("^/(events|participations)/(\\d{1,10})$"));
        const QString path = QString::fromLatin1(request.target);
        const QRegularExpressionMatch match = listPath.match(path);
        if (path == QLatin1String("/competitions"))
            reply = fileReply(QStringLiteral("competitions.xml"));
        else if (match.hasMatch())
            reply = fileReply(QStringLiteral("%1/%2.xml").arg(match.captured(1), match.captured(2)));
        else
            reply = Reply{kNotFound, kTextType, "not found\n", {}};
    } else {
        reply = Reply{kBadRequest, kTextType, "unsupported method\n", {}};
    }

    if (!request.target.startsWith(m_faults.onlyTarget))
        return reply;
    // Only file replies are XML; cutting 5000 bytes at 100 sends 100 bytes with Content-Length
    // 100.
    if (reply.contentType == kXmlType && m_faults.cutXmlAt >= 0)
        reply.body.truncate(m_faults.cutXmlAt);
    // A status fault replaces the body, so it overrides a cut; a 302 sends the client back to the
    // same target.
    if (m_faults.httpStatus > 0) {
        reply.status = m_faults.httpStatus;
        reply.contentType = kTextType;
        reply.body = reasonPhrase(reply.status) + '\n';
        if (reply.status / 100 == 3)
            reply.location = request.target;
    }
    return reply;
}

MeetSimServer::Reply MeetSimServer::fileReply(const QString &relativePath) const
{
    QFile file(QDir(m_dataDir).filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxXmlFileBytes)
        return Reply{kNotFound, kTextType, "not found\n", {}};
    return Reply{kOk, kXmlType, file.readAll(), {}};
}

MeetSimServer::Reply MeetSimServer::postReply(const MeetSimRequest &request)
{
    // Every post is logged, even one to an unknown target.
    logPost(request);
    if (request.target == "/new_result")
        return Reply{kOk, kTextType, QByteArray::number(++m_resultNumber), {}};
    if (request.target == "/new_whatishappening")
        return Reply{kOk, kTextType, "OK", {}};
    return Reply{kNotFound, kTextType, "not found\n", {}};
}

void MeetSimServer::logPost(const MeetSimRequest &request) const
{
    if (m_postLogPath.isEmpty())
        return;
    QFile log(m_postLogPath);
    if (!log.open(QIODevice::Append))
        return;
    // The body is written as received, so one that contains newlines spans several log lines.
    const QByteArray line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1() + '\t' +
                            request.target + '\t' + request.header("Session-Id").value_or("-") + '\t' +
                            request.body + '\n';
    log.write(line);
}

void MeetSimServer::send(QTcpSocket *socket, const Reply &reply)
{
    // The length is that of the body as sent, after any cut.
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) +
                       "\r\nContent-Type: " + reply.contentType +
                       "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    if (!reply.location.isEmpty())
        bytes += "Location: " + reply.location + "\r\n";
    bytes += "\r\n" + reply.body;
    socket->write(bytes);
}
