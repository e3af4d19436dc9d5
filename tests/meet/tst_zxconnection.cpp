/*
 * Tests ZXConnection's UDP discovery, its reading of encrypted discovery answers, the result text
 * it posts, and the HTTP requests and replies it exchanges with a meet server. The data-driven
 * rows call the static helpers directly: the discovery datagram for an exponent,
 * serverNameFromAnswer, and resultPostFor. The network tests need an isolated network. They run
 * MeetSimDiscovery or MeetSimServer in process, record what reaches them, and check the
 * connection's new_server, new_competition, post_sent and post_finished signals. The last test
 * starts the simulator program and feeds the connection's signals into the server, competition,
 * event and participation models, ending with a result post in the simulator's log. Every wait is
 * bounded by kWaitMs.
 */
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include "core/utilities.h"
#include "debuglines.h"
#include "meet/competitionsmodel.h"
#include "meet/eventsmodel.h"
#include "meet/heat.h"
#include "meet/participation.h"
#include "meet/participationsmodel.h"
#include "meet/resultpost.h"
#include "meet/zxconnection.h"
#include "meet/zxserver.h"
#include "meet/zxservermodel.h"
#include "sim/meetsimdiscovery.h"
#include "sim/meetsimserver.h"
#include "testnetwork.h"

namespace
{

const QString kLocal = QStringLiteral("127.0.0.1");
// Bound for each QTRY wait; aPostIsToldSentBeforeItsAnswer also uses it as the server's answer
// delay, so held answers outlast the checks made before it.
constexpr int kWaitMs = 10000;

// Builds an answer datagram from the prefix, the key the answer states, and plain encrypted with a
// 64-bit key given as low and high halves; the stated key and the cipher key are separate so rows
// can make them disagree.
QByteArray answer(const QByteArray &statedKey, const QString &plain, quint32 keyLow, quint32 keyHigh = 0)
{
    return "ZXQUELLORANSWER;" + statedKey + ';' + encryptText(plain, keyLow, keyHigh).toLatin1();
}

void sendAnswer(const QByteArray &datagram)
{
    QUdpSocket socket;
    QCOMPARE(socket.writeDatagram(datagram, QHostAddress(kLocal), ZXConnection::kAnswerPort),
             datagram.size());
}

// Selects which ZXConnection request requestsOnTheWire makes for a row.
enum class Call { Competitions, Events, Participations, Result, WhatIsHappening };

} // namespace

// Registers Call so it can be a QTest column and pass through QFETCH.
Q_DECLARE_METATYPE(Call)

class TstZXConnection : public QObject
{
    Q_OBJECT

private slots:
    void discoveryDatagram_data();
    void discoveryDatagram();
    void answerCheck_data();
    void answerCheck();
    void resultPostTexts_data();
    void resultPostTexts();
    void discoveryFindsEarlyAndLateServers();
    void requestsOnTheWire_data();
    void requestsOnTheWire();
    void repliesThatFail_data();
    void repliesThatFail();
    void aPostIsToldSentBeforeItsAnswer_data();
    void aPostIsToldSentBeforeItsAnswer();
    void sampleMeetFromTheSimulatorProgram();
};

void TstZXConnection::discoveryDatagram_data()
{
    QTest::addColumn<int>("exponent");
    QTest::addColumn<QByteArray>("datagram");
    // 8^n mod 863
    QTest::newRow("1") << 1 << QByteArray("ZXQUELLOR;8;");
    // Worked: 8^4 = 4096 and 4096 − 4·863 = 644; 8^6 = 262144 and 262144 − 303·863 = 655.
    QTest::newRow("4") << 4 << QByteArray("ZXQUELLOR;644;");
    QTest::newRow("6") << 6 << QByteArray("ZXQUELLOR;655;");
}

void TstZXConnection::discoveryDatagram()
{
    QFETCH(int, exponent);
    QFETCH(QByteArray, datagram);
    QCOMPARE(ZXConnection::discoveryDatagram(exponent), datagram);
    // A default connection picks its own exponent, so only its range of 1 to 6 is checked.
    const ZXConnection connection;
    QVERIFY(connection.exponent() >= 1 && connection.exponent() <= 6);
}

void TstZXConnection::answerCheck_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("name"); // empty: dropped
    const QString plain = QStringLiteral("Stadium;8090;644;1");
    // The stated key 644 is the discovery number for exponent 4, and the plain text has four
    // semicolon-separated fields, the first of them the name returned.
    const QByteArray good = answer("644", plain, 644);
    QTest::newRow("good") << good << "Stadium";
    // −5 as a 64-bit two's-complement key is low 0xFFFFFFFB and high 0xFFFFFFFF, so a negative
    // stated key is read as a signed number.
    QTest::newRow("negative key") << answer("-5", plain, 0xFFFFFFFBu, 0xFFFFFFFFu) << "Stadium";
    // A stated key that is not a number counts as 0, and a cipher made with 0 is accepted.
    QTest::newRow("key not a number deciphers with 0") << answer("abc", plain, 0) << "Stadium";
    // Only the number of fields matters: three empty fields after the name still make four.
    QTest::newRow("empty fields count") << answer("1", QStringLiteral("Stadium;;;"), 1) << "Stadium";
    // Bytes after a zero byte that follows the cipher are ignored. Inserting at 30, ten bytes into
    // the cipher after the 20-byte "ZXQUELLORANSWER;644;", makes the answer dropped.
    QTest::newRow("zero byte after the answer") << good + QByteArray("\0;junk", 6) << "Stadium";
    QTest::newRow("wrong key") << answer("644", plain, 645) << "";
    QTest::newRow("three fields") << answer("644", QStringLiteral("Stadium;8090;644"), 644) << "";
    QTest::newRow("prefix and key only") << QByteArray("ZXQUELLORANSWER;644") << "";
    QTest::newRow("zero byte inside the cipher") << QByteArray(good).insert(30, '\0') << "";
    // Changes only the prefix's last letter, so nothing but the exact prefix is accepted.
    QTest::newRow("other prefix") << QByteArray(good).replace(0, 15, "ZXQUELLORANSWEX") << "";
    QTest::newRow("cipher of 2 bytes") << QByteArray("ZXQUELLORANSWER;1;AwI=") << "";
    // a compressed text may not unpack to more than 64 KiB
    QTest::newRow("60000 characters") << answer("7", "Big;a;b;" + QString(60000, u'x'), 7) << "Big";
    // The plain texts are 60008 and 70008 characters of ASCII, on either side of 65536.
    QTest::newRow("70000 characters") << answer("7", "Big;a;b;" + QString(70000, u'x'), 7) << "";
}

void TstZXConnection::answerCheck()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, name);
    // A dropped answer yields an empty optional, which becomes the empty string the row expects.
    QCOMPARE(ZXConnection::serverNameFromAnswer(datagram).value_or(QString()), name);
}

void TstZXConnection::resultPostTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("reaction");
    QTest::addColumn<QString>("post"); // value|info, false-start limit 100 ms
    // The reaction is in milliseconds and the value in seconds with three decimals: 123 gives
    // "0.123". Because 95 is under the 100 ms limit, its info is "false".
    QTest::newRow("valid") << 1 << 123 << "0.123|";
    QTest::newRow("below the limit") << 1 << 95 << "0.095|false";
    // 0xFFEC read as a signed 16-bit number is −20, a reaction before the gun, which gives
    // "-0.020" and "false".
    QTest::newRow("before the gun") << 1 << 0xFFEC << "-0.020|false";
    QTest::newRow("none marker") << 1 << 0x7FFF << "-6|";
    QTest::newRow("no-value marker") << 1 << 0x6FFF << "-6|";
    QTest::newRow("DNS") << 2 << 123 << "-3|";
    QTest::newRow("DQ") << 3 << 50 << "-4|";
    QTest::newRow("INACTIVE") << 4 << 123 << "|";
    QTest::newRow("RUP") << 5 << 123 << "-5|";
}

void TstZXConnection::resultPostTexts()
{
    QFETCH(int, status);
    QFETCH(int, reaction);
    QFETCH(QString, post);
    // quint16 keeps each row's bit pattern, so 0xFFEC and the markers reach resultPostFor as
    // written.
    const ResultPost result = resultPostFor(status, quint16(reaction), 100);
    QCOMPARE(result.value + '|' + result.info, post);
}

void TstZXConnection::discoveryFindsEarlyAndLateServers()
{
    QUELLOR_REQUIRE_ISOLATED_NETWORK();
    MeetSimDiscovery early(QStringLiteral("Early"));
    MeetSimDiscovery late(QStringLiteral("Late"));
    QUdpSocket searches; // hears what the servers hear
    QVERIFY(early.listen());
    QVERIFY(late.listen());
    QVERIFY(late.setAnswerAddress(QHostAddress(QStringLiteral("127.0.0.2"))));
    late.setAnswerDelay(1500);
    // ShareAddress lets this socket bind the discovery port beside the simulators, so it receives
    // a copy of each search.
    QVERIFY(searches.bind(QHostAddress::AnyIPv4, ZXConnection::kDiscoveryPort, QUdpSocket::ShareAddress));

    const DebugLines debug;
    // No search is called before the first wait, so the search datagrams checked below come from
    // this construction.
    ZXConnection connection(nullptr, true);
    // the search also reaches the servers through the loopback's broadcast address, so each answers on
    // every address it was searched on
    QStringList found;
    connect(&connection, &ZXConnection::new_server, this,
            [&found](const QHostAddress &host, const QString &name) {
                QVERIFY(host.protocol() == QAbstractSocket::IPv4Protocol);
                found << name + '@' + host.toString();
            });
    // Waiting for the late answer also covers the early one, which comes 1500 ms sooner.
    QTRY_VERIFY_WITH_TIMEOUT(found.contains("Late@127.0.0.2"), kWaitMs);
    QVERIFY(found.contains("Early@10.99.0.1"));
    QCOMPARE(found.constFirst().section(u'@', 0, 0), QStringLiteral("Early"));
    QVERIFY(debug.lines().contains(QStringLiteral("IP: 174260225"))); // 10.99.0.1
    QVERIFY(debug.lines().contains(QStringLiteral("ZXCon IP \"127.0.0.2\"")));
    QVERIFY(searches.hasPendingDatagrams());
    // Every search datagram must match the connection's own exponent, whatever value it picked.
    while (searches.hasPendingDatagrams())
        QCOMPARE(searches.receiveDatagram().data(), ZXConnection::discoveryDatagram(connection.exponent()));

    // bad answers are dropped; the marker after them shows that they were read
    found.clear();
    // The stated key 644 with cipher key 645 fails the key check; the next answer has only three
    // fields.
    sendAnswer(answer("644", QStringLiteral("Bad key;a;b;c"), 645));
    sendAnswer(answer("644", QStringLiteral("Three;a;b"), 644));
    sendAnswer(answer("644", QStringLiteral("Marker;a;b;c"), 644));
    QTRY_COMPARE_WITH_TIMEOUT(found, QStringList{"Marker@127.0.0.1"}, kWaitMs);

    // a second search hears the late server again: the socket stayed bound
    found.clear();
    // A new search on the connection's existing socket.
    connection.echoForServers();
    QTRY_VERIFY_WITH_TIMEOUT(found.contains("Late@127.0.0.2"), kWaitMs);
    // Reading a fresh datagram shows that the second search went out.
    QCOMPARE(searches.receiveDatagram().data(), ZXConnection::discoveryDatagram(connection.exponent()));
}

void TstZXConnection::requestsOnTheWire_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QByteArray>("requestLine");
    QTest::addColumn<QByteArray>("body");
    // The session id goes out verbatim as the Session-Id header; an empty session leaves the
    // header out.
    const QString sid = QStringLiteral("SID:ZX:127.0.0.1:quellor:tok:0f3c");
    QTest::newRow("competitions without a session")
        << Call::Competitions << "" << QByteArray("GET /competitions HTTP/1.1") << QByteArray();
    QTest::newRow("events of competition 0")
        << Call::Events << sid << QByteArray("GET /events/0 HTTP/1.1") << QByteArray();
    // 4294967295 is the largest quint32, which shows the id is written unsigned.
    QTest::newRow("participations of the largest heat id")
        << Call::Participations << sid << QByteArray("GET /participations/4294967295 HTTP/1.1")
        << QByteArray();
    QTest::newRow("result") << Call::Result << sid << QByteArray("POST /new_result HTTP/1.1")
                            << QByteArray("participation=1234&seqno=3&value=0.123&wind=0&metavalue=0&type="
                                          "RCT&info=&timeperformed=09:05:07");
    QTest::newRow("result with 255, unescaped value, no time")
        << Call::Result << "" << QByteArray("POST /new_result HTTP/1.1")
        << QByteArray("participation=4294967295&seqno=255&value=1&2?&wind=0&metavalue=0&type=RCT&info=false&"
                      "timeperformed=");
    QTest::newRow("what is happening")
        << Call::WhatIsHappening << sid << QByteArray("POST /new_whatishappening HTTP/1.1")
        << QByteArray("unique=1&type=Quellor reaction times&data=101;1011;10111;4&format=xml");
}

void TstZXConnection::requestsOnTheWire()
{
    QUELLOR_REQUIRE_ISOLATED_NETWORK();
    QFETCH(Call, call);
    QFETCH(QString, session);
    QFETCH(QByteArray, requestLine);
    QFETCH(QByteArray, body);

    MeetSimServer server(QStringLiteral(QUELLOR_MEETSIM_DATA_DIR));
    QVERIFY2(server.listen(), qPrintable(server.errorString()));
    // Counts the requests so the test waits for exactly one.
    QSignalSpy received(&server, &MeetSimServer::requestReceived);
    ZXConnection connection;
    connection.setSessionId(session);
    // Created just before the call so that it captures the connection's "Post …" debug line.
    const DebugLines debug;
    switch (call) {
    case Call::Competitions:
        connection.askCompetitions(kLocal);
        break;
    case Call::Events:
        connection.askEvents(kLocal, 0);
        break;
    case Call::Participations:
        connection.askParticipations(kLocal, 4294967295u);
        break;
    case Call::Result:
        // The session column also selects the Result variant: the row without a session carries
        // the edge values.
        if (session.isEmpty())
            connection.postResult(kLocal, 4294967295u, 255, QStringLiteral("1&2") + QChar(0x3A9),
                                  QStringLiteral("false"), QTime());
        else
            connection.postResult(kLocal, 1234, 3, QStringLiteral("0.123"), QString(), QTime(9, 5, 7));
        break;
    case Call::WhatIsHappening:
        connection.postWhatIsHappening(kLocal, QStringLiteral("1"), QStringLiteral("Quellor reaction times"),
                                       QStringLiteral("101;1011;10111;4"), QStringLiteral("xml"));
        break;
    }
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, kWaitMs);
    const MeetSimRequest request = server.requests().constFirst();
    QVERIFY2(request.head.startsWith(requestLine + "\r\n"), request.head.constData());
    // The calls get only the IP, and the connection adds port 8090 to the Host header.
    QCOMPARE(request.header("Host"), std::optional<QByteArray>("127.0.0.1:8090"));
    QCOMPARE(request.header("Session-Id"),
             session.isEmpty() ? std::nullopt : std::optional<QByteArray>(session.toLatin1()));
    QCOMPARE(request.body, body);
    // The GET rows have no body, so there is no Content-Length or debug line to check.
    if (body.isEmpty())
        return;
    QCOMPARE(request.header("Content-Length"), QByteArray::number(body.size()));
    if (call == Call::Result && !session.isEmpty())
        QCOMPARE(body.size(), 95);
    const QString prefix = call == Call::Result ? QStringLiteral("Post participation result: ")
                                                : QStringLiteral("Post what is happening event: ");
    // The debug line quotes the body exactly as it was sent.
    QVERIFY(debug.lines().contains(prefix + '"' + QString::fromLatin1(body) + '"'));
}

void TstZXConnection::repliesThatFail_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("cutXmlAt");
    QTest::addColumn<bool>("sessionKept");
    QTest::addColumn<QStringList>("competitions");
    // A status of 0 leaves the simulator's answer normal, and cutXmlAt −1 sends the XML whole.
    QTest::newRow("200") << 0 << 0 << -1 << true
                         << QStringList{"1 Quellor Spring Meet Sample meet of quellor-meet-sim"};
    QTest::newRow("500") << 0 << 500 << -1 << false << QStringList{};
    QTest::newRow("404") << 0 << 404 << -1 << false << QStringList{};
    // A redirect is not followed, so nothing is read, yet the session id is kept, unlike with 500
    // and 404.
    QTest::newRow("302 is not followed") << 0 << 302 << -1 << true << QStringList{};
    // the reply ends after the competition's name: it comes without its info
    QTest::newRow("XML cut after the name") << 0 << 0 << 121 << true << QStringList{"1 Quellor Spring Meet "};
    // The 3000 ms delay passes the 1000 ms transfer timeout set below, and the session id is
    // cleared as on an error status.
    QTest::newRow("silent past the transfer timeout") << 3000 << 0 << -1 << false << QStringList{};
}

void TstZXConnection::repliesThatFail()
{
    QUELLOR_REQUIRE_ISOLATED_NETWORK();
    QFETCH(int, delayMs);
    QFETCH(int, status);
    QFETCH(int, cutXmlAt);
    QFETCH(bool, sessionKept);
    QFETCH(QStringList, competitions);

    MeetSimServer server(QStringLiteral(QUELLOR_MEETSIM_DATA_DIR));
    QVERIFY2(server.listen(), qPrintable(server.errorString()));
    server.setFaults(MeetSimFaults{delayMs, status, cutXmlAt, {}});
    ZXConnection connection;
    connection.setTransferTimeout(1000);
    QStringList read;
    connect(&connection, &ZXConnection::new_competition, this,
            [&read](uint id, const QString &name, const QString &info) {
                read << QStringLiteral("%1 %2 %3").arg(QString::number(id), name, info);
            });
    // The connection's own QNetworkAccessManager child; its finished signal marks the end of the
    // single reply, whatever the outcome.
    auto *manager = connection.findChild<QNetworkAccessManager *>();
    QVERIFY(manager);
    QSignalSpy finished(manager, &QNetworkAccessManager::finished);
    connection.setSessionId(QStringLiteral("SID:1"));
    connection.askCompetitions(kLocal);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    // Cleared to an empty string on 500, 404 and timeout; kept on 200, on the redirect and on cut
    // XML.
    QCOMPARE(connection.sessionId(), sessionKept ? QStringLiteral("SID:1") : QString());
    // Exactly one request reaches the server: no retry and no redirect request.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(read, competitions);
}

void TstZXConnection::aPostIsToldSentBeforeItsAnswer_data()
{
    QTest::addColumn<int>("lists"); // lists asked for first, their answers held back as well
    QTest::addColumn<int>("posts");
    QTest::addColumn<int>("written"); // the posts that get a connection of the six to one server
    QTest::newRow("one post") << 0 << 1 << 1;
    // QNetworkAccessManager opens at most six connections to one host, so the seventh post queues.
    QTest::newRow("seven posts: the seventh waits for a connection") << 0 << 7 << 6;
    // The list request holds one of the six connections, which leaves five for the posts.
    QTest::newRow("a list and six posts: the sixth waits") << 1 << 6 << 5;
}

// A program about to end waits for its posts to leave: a post is told sent once the server has it whole,
// while the server still holds its answer back. A post that waits for one of the connections held by the
// requests before it is not leaving: only an answer frees one.
void TstZXConnection::aPostIsToldSentBeforeItsAnswer()
{
    QFETCH(int, lists);
    QFETCH(int, posts);
    QFETCH(int, written);
    QUELLOR_REQUIRE_ISOLATED_NETWORK();
    MeetSimServer server(QStringLiteral(QUELLOR_MEETSIM_DATA_DIR));
    QVERIFY2(server.listen(), qPrintable(server.errorString()));
    // Each answer is held back for kWaitMs, so no reply ends during the checks and no connection
    // is freed.
    server.setFaults(MeetSimFaults{kWaitMs, 0, -1, {}});
    ZXConnection connection;
    QSignalSpy sent(&connection, &ZXConnection::post_sent);
    QSignalSpy finished(&connection, &ZXConnection::post_finished);
    QSignalSpy received(&server, &MeetSimServer::requestReceived);
    QVERIFY(!connection.postsLeaving());
    for (int i = 0; i < lists; ++i)
        connection.askCompetitions(kLocal);
    QList<quint64> numbers;
    // postResult returns a number for each post, and post_sent carries that number back.
    for (int i = 0; i < posts; ++i)
        numbers << connection.postResult(kLocal, 5001 + i, 1, QStringLiteral("0.150"), QString(),
                                         QTime(9, 5, 7));
    // True as soon as posts are queued, before any of them is written.
    QVERIFY(connection.postsLeaving());
    QTRY_COMPARE_WITH_TIMEOUT(sent.count(), written, kWaitMs);
    for (int i = 0; i < written; ++i)
        QCOMPARE(sent.at(i).at(0).toULongLong(), numbers.at(i));
    // False once every post holding a connection is sent, even though one post may still wait for
    // a connection.
    QVERIFY(!connection.postsLeaving());
    // The list requests reach the server too; a post still waiting for a connection never does.
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), lists + written, kWaitMs);
    QCOMPARE(sent.count(), written);
    // No answer has come, so no post has finished.
    QCOMPARE(finished.count(), 0);
}

void TstZXConnection::sampleMeetFromTheSimulatorProgram()
{
    QUELLOR_REQUIRE_ISOLATED_NETWORK();
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("posts.log"));
    QProcess sim;
    // The simulator writes each post it receives to posts.log in a temporary directory that is
    // removed with dir.
    sim.start(QStringLiteral(QUELLOR_MEETSIM_EXE), {"--name", "Sample", "--log", log});
    QByteArray output; // gathered: the macro reads its condition once more after the wait
    QTRY_VERIFY_WITH_TIMEOUT((output += sim.readAllStandardOutput()).contains("ready"), kWaitMs);

    ZXConnection connection(nullptr, true);
    ZXServerModel servers;
    CompetitionsModel competitions;
    EventsModel events;
    // With rounds without heats hidden and only sprints kept, the sample meet gives the four heats
    // checked below.
    events.showRoundsWithoutHeats = false;
    events.filterKind = EventsModel::FilterSprint;
    ParticipationsModel participations;
    connect(
        &connection, &ZXConnection::new_server, this,
        [&servers](const QHostAddress &host, const QString &name) { servers.serverForAddress(host, name); });
    connect(&connection, &ZXConnection::new_competition, &competitions, &CompetitionsModel::addCompetition);
    connect(&connection, &ZXConnection::new_event, this, [&events](const Event &e) { events.addEvent(e); });
    connect(&connection, &ZXConnection::new_participation, this,
            [&participations](const Participation &p) { participations.addParticipation(p); });

    const QString ip = QStringLiteral("10.99.0.1");
    const auto row = [&servers, &ip] {
        const QModelIndexList hits =
            servers.match(servers.index(0, 0), Qt::DisplayRole, ip, 1, Qt::MatchExactly);
        return hits.isEmpty() ? -1 : hits.constFirst().row();
    };
    QTRY_VERIFY_WITH_TIMEOUT(row() >= 0, kWaitMs);
    // Column 1 holds the name given to the simulator with --name.
    QCOMPARE(servers.index(row(), 1).data().toString(), QStringLiteral("Sample"));
    connection.setSessionId(QStringLiteral("SID:ZX:10.99.0.1:quellor"));
    connection.askCompetitions(ip);
    QTRY_COMPARE_WITH_TIMEOUT(competitions.rowCount(), 1, kWaitMs);
    // Column 0 of the only competition holds its id.
    connection.askEvents(ip, competitions.index(0, 0).data().toUInt());
    QTRY_COMPARE_WITH_TIMEOUT(events.rowCount(), 4, kWaitMs);
    QStringList rows;
    for (int row = 0; row < events.rowCount(); ++row)
        rows << events.index(row, EventsModel::ColumnName).data().toString();
    QCOMPARE(rows, QStringList({"100 m Men (Heats - heat 1)", "100 m Men (Heats - heat 2)",
                                "100 m Men (Final - heat 1)", "4x100 m Relay Women (heat 1)"}));

    // Row 3 is the relay heat, the last of the four.
    connection.askParticipations(ip, events.heatAtRow(3)->id);
    QTRY_COMPARE_WITH_TIMEOUT(participations.rowCount(), 4, kWaitMs);
    // The first participation the model holds has initialorder 3.
    const Participation *lane3 = participations.participations().constFirst();
    QCOMPARE(lane3->initialorder, 3u);
    // A relay participation shows each member with a number in parentheses, separated by " ; ".
    QCOMPARE(lane3->displayText(), QStringLiteral("BRANDT Anna (1) ; MOREAU Lotte (2) ; NAKAMURA Mira (3) ; "
                                                  "ALMEIDA Sanne (4) ; CASTELL Maud (1000)"));
    QCOMPARE(lane3->firstBib(), QStringLiteral("401"));
    QCOMPARE(participations.index(1, 1).data().toString(), QStringLiteral("Northgate Runners Women"));

    // The 0x7FFF marker gives the value "-6" and an empty info, as in resultPostTexts, and that is
    // what the log line must hold.
    const ResultPost result = resultPostFor(1, 0x7FFF, 100);
    connection.postResult(ip, lane3->id, 1, result.value, result.info, QTime(16, 0, 12));
    QFile file(log);
    // The post is asynchronous, so the test waits until the simulator has written the log.
    QTRY_VERIFY_WITH_TIMEOUT(file.exists() && file.size() > 0, kWaitMs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The log line ends with the path, the session id and the body, separated by tabs.
    QVERIFY(file.readAll().endsWith(
        "\t/new_result\tSID:ZX:10.99.0.1:quellor\tparticipation=" + QByteArray::number(lane3->id) +
        "&seqno=1&value=-6&wind=0&metavalue=0&type=RCT&info=&timeperformed=16:00:12\n"));
    // A successful post leaves the session id in place.
    QCOMPARE(connection.sessionId(), QStringLiteral("SID:ZX:10.99.0.1:quellor"));
    // Terminates the simulator and waits for it, so it does not outlive the test.
    sim.terminate();
    QVERIFY(sim.waitForFinished(kWaitMs));
}

QTEST_GUILESS_MAIN(TstZXConnection)
#include "tst_zxconnection.moc"
