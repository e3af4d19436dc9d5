/*
 * Talks to the meet server over HTTP and finds servers by UDP broadcast. GETs for competitions,
 * events and participations, and form-encoded POSTs for results and notices, all go through
 * request(), are recorded in m_inFlight with their server and post number, and have their reply
 * size capped. finishedSlot feeds list bodies to MeetReplyReader, whose signals are forwarded,
 * then reports a post by post_finished and a known list path by its *_received signal.
 * echoForServers broadcasts a discovery datagram on every interface entry with a broadcast
 * address, and ProcessPendingDatagram turns valid answers into new_server.
 */
#include "meet/zxconnection.h"

#include <QDebug>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>
#include <QUdpSocket>

#include "core/utilities.h"

namespace
{

constexpr int kFirstDiscoveryDelayMs = 500;
// waitForBytesWritten below blocks for at most this long per broadcast address.
constexpr int kDatagramWriteWaitMs = 30000;
constexpr int kExponents = 6;
constexpr int kAnswerMinimumParts = 3; // prefix, key, cipher text
// The decoded answer needs at least this many ';'-separated fields, though only the first, the
// server's name, is used.
constexpr int kAnswerMinimumFields = 4;
const QByteArray kDiscoveryPrefix = QByteArrayLiteral("ZXQUELLOR;");
const QByteArray kAnswerPrefix = QByteArrayLiteral("ZXQUELLORANSWER");
const QByteArray kSessionHeader = QByteArrayLiteral("Session-Id");
const QByteArray kFormContentType = QByteArrayLiteral("application/x-www-form-urlencoded");
const QString kTimeFormat = QStringLiteral("hh:mm:ss");
const QString kCompetitionsPath = QStringLiteral("/competitions");
const QString kEventsPath = QStringLiteral("/events/");
const QString kParticipationsPath = QStringLiteral("/participations/");
// GET replies never get this property, so a valid property value marks the reply to a post.
constexpr char kPostProperty[] = "quellorPost"; // the number of the post a reply answers

QByteArray upToZero(const QByteArray &bytes)
{
    // Log lines cut the body at its first zero byte.
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The id a list's path names after its prefix ("/participations/10111"); 0 for another path.
uint listId(const QString &path, const QString &prefix)
{
    // A text after the prefix that is not a number also gives 0, through toUInt.
    return path.startsWith(prefix) ? path.mid(prefix.size()).toUInt() : 0;
}

QString url(const QString &ip, const QString &path)
{
    // The server is always reached over plain HTTP on kHttpPort; path is appended as it is, so it
    // must start with "/".
    return QStringLiteral("http://%1:%2%3").arg(ip, QString::number(ZXConnection::kHttpPort), path);
}

// one body piece: the argument in its format, as Latin-1 (characters outside it become "?"), unescaped
QByteArray piece(const char *format, const QString &argument)
{
    return QString::fromLatin1(format).arg(argument).toLatin1();
}

} // namespace

ZXConnection::ZXConnection(QObject *parent, bool discoverNow)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)), m_socket(new QUdpSocket(this)),
      m_exponent(int(QRandomGenerator::global()->generate() % kExponents) + 1)
{
    // Every reply of the manager, GET or POST, comes back through finishedSlot.
    connect(m_manager, &QNetworkAccessManager::finished, this, &ZXConnection::finishedSlot);
    connect(m_socket, &QUdpSocket::readyRead, this, &ZXConnection::ProcessPendingDatagram);
    // The reader's signals are passed on under the same names while finishedSlot is still inside
    // readReply, so m_participationsHeat is set while they are handled.
    connect(&m_reader, &MeetReplyReader::new_competition, this, &ZXConnection::new_competition);
    connect(&m_reader, &MeetReplyReader::new_event, this, &ZXConnection::new_event);
    connect(&m_reader, &MeetReplyReader::new_participation, this, &ZXConnection::new_participation);
    if (discoverNow)
        QTimer::singleShot(kFirstDiscoveryDelayMs, this, &ZXConnection::echoForServers);
}

ZXConnection::~ZXConnection()
{
    // replies torn down with the manager must not reach a half-destroyed connection
    disconnect(m_manager, nullptr, this, nullptr);
    if (m_socket->isOpen())
        m_socket->close();
}

void ZXConnection::askCompetitions(const QString &ip)
{
    get(url(ip, kCompetitionsPath));
}

void ZXConnection::askEvents(const QString &ip, uint competitionId)
{
    get(url(ip, kEventsPath + QString::number(competitionId)));
}

void ZXConnection::askParticipations(const QString &ip, uint heatId)
{
    get(url(ip, kParticipationsPath + QString::number(heatId)));
}

QString ZXConnection::sessionId() const
{
    return m_sessionId;
}

void ZXConnection::setSessionId(const QString &sessionId)
{
    m_sessionId = sessionId;
}

void ZXConnection::onAskCompetitions(const QString &) {}

void ZXConnection::onAskEvents(const QString &, uint) {}

quint64 ZXConnection::postWhatIsHappening(const QString &ip, const QString &unique, const QString &type,
                                          const QString &data, const QString &format)
{
    const QByteArray body = piece("unique=%1&", unique) + piece("type=%1&", type) + piece("data=%1&", data) +
                            piece("format=%1", format);
    // The returned number is the one post_finished carries when this post's reply comes.
    const quint64 number = post(url(ip, QStringLiteral("/new_whatishappening")), body);
    qDebug().noquote() << QStringLiteral("Post what is happening event: %1")
                              .arg(quoted(QString::fromLatin1(upToZero(body))));
    return number;
}

quint64 ZXConnection::postResult(const QString &ip, uint participation, uchar seqno, const QString &value,
                                 const QString &info, const QTime &timeperformed)
{
    // wind and metavalue are always sent as 0 and type as RCT; the time is formatted as hh:mm:ss.
    const QByteArray body = piece("participation=%1&", QString::number(participation)) +
                            piece("seqno=%1&", QString::number(seqno)) + piece("value=%1&", value) +
                            piece("wind=%1&", QStringLiteral("0")) +
                            piece("metavalue=%1&", QStringLiteral("0")) +
                            piece("type=%1&", QStringLiteral("RCT")) + piece("info=%1&", info) +
                            piece("timeperformed=%1", timeperformed.toString(kTimeFormat));
    const quint64 number = post(url(ip, QStringLiteral("/new_result")), body);
    qDebug().noquote()
        << QStringLiteral("Post participation result: %1").arg(quoted(QString::fromLatin1(upToZero(body))));
    return number;
}

QByteArray ZXConnection::discoveryDatagram(int exponent)
{
    // The datagram is the discovery prefix, the decimal number that discoveryPublicValue gives for
    // the exponent, and a closing ';'.
    return kDiscoveryPrefix + QByteArray::number(discoveryPublicValue(quint32(exponent))) + ';';
}

std::optional<QString> ZXConnection::serverNameFromAnswer(const QByteArray &datagram)
{
    // The prefix is checked on the raw bytes; only then is the datagram cut at its first zero byte
    // and split on ';'.
    if (!datagram.startsWith(kAnswerPrefix))
        return std::nullopt;
    const QStringList parts = QString::fromLatin1(upToZero(datagram)).split(QLatin1Char(';'));
    if (parts.size() < kAnswerMinimumParts)
        return std::nullopt;
    // A key that is not a number reaches decryptText as 0.
    const qint64 key = parts.at(1).toInt(); // 0 when not a number
    const QStringList fields = decryptText(parts.at(2), key).split(QLatin1Char(';'));
    if (fields.size() < kAnswerMinimumFields)
        return std::nullopt;
    // Only the first decoded field is used, as the server's name; the others only need to exist.
    return fields.at(0);
}

void ZXConnection::echoForServers()
{
    const QByteArray datagram = discoveryDatagram(m_exponent);
    // stays bound between searches, so that late answers are still heard; IPv4 only, so that senders
    // come as plain dotted addresses
    if (m_socket->state() != QAbstractSocket::BoundState || m_socket->localPort() != kAnswerPort) {
        // Closing first releases a socket that is bound to another port before binding again.
        m_socket->close();
        m_socket->bind(QHostAddress::AnyIPv4, kAnswerPort, QUdpSocket::ShareAddress);
    }
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            // Entries without a broadcast address, such as IPv6 ones, are skipped.
            if (entry.broadcast().isNull())
                continue;
            m_socket->writeDatagram(datagram, entry.broadcast(), kDiscoveryPort);
            // Each wait blocks the event loop for up to kDatagramWriteWaitMs per broadcast
            // address.
            if (m_socket->isWritable())
                m_socket->waitForBytesWritten(kDatagramWriteWaitMs);
        }
    }
}

void ZXConnection::ProcessPendingDatagram()
{
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        // An invalid datagram stops this pass over the pending ones.
        if (!datagram.isValid())
            break;
        const std::optional<QString> name = serverNameFromAnswer(datagram.data());
        // Datagrams that are not answers, or whose decoded answer is too short, are dropped.
        if (!name)
            continue;
        QHostAddress sender = datagram.senderAddress();
        bool isIPv4 = false;
        const quint32 ipv4 = sender.toIPv4Address(&isIPv4);
        if (isIPv4)
            sender = QHostAddress(ipv4); // an IPv4-mapped IPv6 address would not fit in a URL as it is
        qDebug().noquote() << QStringLiteral("IP: %1").arg(ipv4);
        qDebug().noquote() << QStringLiteral("ZXCon IP %1").arg(quoted(sender.toString()));
        // A server that answers twice is emitted twice; nothing here removes repeats.
        emit new_server(sender, *name);
    }
}

void ZXConnection::finishedSlot(QNetworkReply *reply)
{
    // deleteLater comes first, so the reply is freed after this slot returns on every path below
    // and can still be read until then.
    reply->deleteLater();
    bool failed = reply->error() != QNetworkReply::NoError;
    const QVariant post = reply->property(kPostProperty);
    if (failed) {
        // a lost post is not sent again; the operator is told which results are missing
        qDebug().noquote() << QStringLiteral("Meet server request %1 failed: %2")
                                  .arg(reply->url().path(), reply->errorString());
        // A failed request drops the session id, so later requests go without the Session-Id
        // header until setSessionId sets one again.
        setSessionId(QString());
    } else {
        const QString path = reply->url().path();
        // the athletes of a heat that is no longer chosen are known by the heat they came for
        m_participationsHeat = listId(path, kParticipationsPath);
        // a list cut off or garbled is no list: the ones shown stay as they were
        if (!m_reader.readReply(path, reply->readAll())) {
            qDebug().noquote() << QStringLiteral("Meet server reply %1 unreadable").arg(path);
            // An unreadable body counts as failed for both post_finished and the list signals.
            failed = true;
        }
        m_participationsHeat = 0;
    }
    // The reply leaves m_inFlight before the signals below, so their handlers no longer see it in
    // postsLeaving.
    m_inFlight.removeIf([reply](const InFlight &request) { return request.reply == reply; });
    if (post.isValid()) {
        // ok is false after a network error, an abort for size or a body that readReply found
        // malformed.
        emit post_finished(post.toULongLong(), !failed);
    } else {
        tellListReceived(reply->url().path(), !failed);
    }
}

void ZXConnection::tellListReceived(const QString &path, bool ok)
{
    // "/competitions" must match exactly; example: "/events/42" emits events_received(42, ok), and
    // a path matching none emits nothing.
    if (path == kCompetitionsPath)
        emit competitions_received(ok);
    else if (path.startsWith(kEventsPath))
        emit events_received(listId(path, kEventsPath), ok);
    else if (path.startsWith(kParticipationsPath))
        emit participations_received(listId(path, kParticipationsPath), ok);
}

QNetworkRequest ZXConnection::request(const QString &url) const
{
    QNetworkRequest request{QUrl(url)};
    // Redirects are not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Qt aborts a request that moves no data for m_transferTimeoutMs, and it then finishes as
    // failed.
    request.setTransferTimeout(m_transferTimeoutMs);
    if (!m_sessionId.isEmpty())
        request.setRawHeader(kSessionHeader, m_sessionId.toLatin1());
    return request;
}

void ZXConnection::get(const QString &url)
{
    QNetworkReply *reply = m_manager->get(request(url));
    track(reply, 0);
    limitReplySize(reply);
}

void ZXConnection::track(const QNetworkReply *reply, quint64 post)
{
    const QUrl url = reply->url();
    // Requests are grouped by host and port, with kHttpPort when the URL has none, so postsLeaving
    // counts each server's queue separately.
    m_inFlight.append({reply, url.host() + QLatin1Char(':') + QString::number(url.port(kHttpPort)), post});
}

bool ZXConnection::postsLeaving() const
{
    QHash<QString, int> ahead; // requests made before, per server
    for (const InFlight &request : m_inFlight) {
        // place counts the earlier in-flight requests to the same server; m_inFlight keeps the
        // order they were made in, so a post counts only among the first kConnectionsPerServer
        // requests to its server. Example: with two requests ahead of it, a post's place is 2.
        const int place = ahead[request.server]++;
        if (request.post != 0 && !request.written && place < kConnectionsPerServer)
            return true;
    }
    return false;
}

quint64 ZXConnection::post(const QString &url, const QByteArray &body)
{
    QNetworkRequest postRequest = request(url);
    // what the network library would add anyway, set here to spare its warning
    postRequest.setHeader(QNetworkRequest::ContentTypeHeader, kFormContentType);
    QNetworkReply *reply = m_manager->post(postRequest, body);
    // Pre-increment makes the first post 1, so 0 remains the mark of a GET in m_inFlight.
    const quint64 number = ++m_posts;
    reply->setProperty(kPostProperty, number);
    track(reply, number);
    // a program about to end needs to know its posts have left, even with no answer yet
    connect(reply, &QNetworkReply::uploadProgress, this, [this, number](qint64 sent, qint64 total) {
        // sent equals total only once the whole body has gone out; a total of 0 or less never
        // counts.
        if (total > 0 && sent == total)
            postLeft(number);
    });
    limitReplySize(reply);
    return number;
}

void ZXConnection::postLeft(quint64 post)
{
    for (InFlight &request : m_inFlight) {
        // written makes post_sent fire only once per post, even if the full size is reported
        // twice.
        if (request.post == post && !request.written) {
            request.written = true;
            emit post_sent(post);
        }
    }
}

void ZXConnection::limitReplySize(QNetworkReply *reply)
{
    connect(reply, &QNetworkReply::readyRead, this, [reply] {
        // Nothing reads the reply before it finishes, so bytesAvailable is the whole body received
        // so far.
        if (reply->bytesAvailable() > kMaxReplyBytes)
            reply->abort(); // finishes as a failed reply
    });
}
