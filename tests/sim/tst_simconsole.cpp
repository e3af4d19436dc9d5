// The simulator program as a demonstration drives it: commands on its standard input, the devices on its
// pseudo-terminal, read by the test's own reading of the frames.
#include <memory>

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "tests/sim/simtestport.h"

namespace
{

constexpr int kWaitMs = 10000;
constexpr quint8 kStatusRequest = 0x04;
constexpr quint8 kStatusReply = 0x05;
constexpr quint8 kStartIndication = 0x0B;
constexpr quint8 kSetStatus = 0x06;
constexpr quint8 kStartTimeRequest = 0x11;
constexpr quint8 kStartTimeReply = 0x12;
const QByteArray kReady = QByteArray::fromHex("010102");          // status 1 := READY
const QByteArray kEverybodyReady = QByteArray::fromHex("090101"); // status 9 := 1
const QByteArray kHelpHeading = "Commands on standard input";

} // namespace

class TstSimConsole : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helpListsTheCommands();
    void stallAndRepeatFromTheConsole();
    void faultCommandsAreTaken_data();
    void faultCommandsAreTaken();
    void noiseFromTheConsoleAndOffAgain();
    void slowAnswersFromTheConsole();
    void clearStartsFromTheConsole();
    void lateIndicationFromTheConsole();
    void restartFromTheConsole();
    void gunAfterReadyAndAutoStartFromTheConsole();

private:
    // The command written, then "status" as a marker: once its answer is out, the command has run.
    bool command(const QByteArray &line);
    int count(quint8 command) const;
    // The coordinator's answer to a status request, once it comes.
    std::optional<TestFrame> coordinatorStatus() { return deviceStatus(kCoordinator); }
    std::optional<TestFrame> deviceStatus(const QByteArray &mac);
    // Ready broadcast, everybody ready announced or not, and the time from then to the next start
    // indication.
    std::optional<qint64> msToTheGun(bool announced);
    // The coordinator's status asked again and again, each request numbered on from `asked`, until a reply
    // comes (a stall is over).
    bool askUntilAnswered(quint16 &asked);

    std::unique_ptr<QProcess> m_sim;
    std::unique_ptr<TestPort> m_port;
    QByteArray m_output;
    quint16 m_sequence = 100;
};

void TstSimConsole::init()
{
    m_output.clear(); // the first line of this simulator's output is its device path
    m_sim = std::make_unique<QProcess>();
    m_sim->start(QStringLiteral(QUELLOR_SIM_EXE), {});
    QVERIFY(m_sim->waitForStarted(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT((m_output += m_sim->readAllStandardOutput()).contains('\n'), kWaitMs);
    const QString path = QString::fromLocal8Bit(m_output.left(m_output.indexOf('\n'))).trimmed();
    m_output.clear();
    m_port = std::make_unique<TestPort>();
    if (!m_port->open(path))
        QSKIP("no pseudo-terminal on this machine");
}

void TstSimConsole::cleanup()
{
    m_port.reset();
    if (m_sim) {
        m_sim->write("quit\n");
        if (!m_sim->waitForFinished(kWaitMs))
            m_sim->kill();
    }
    m_sim.reset();
}

bool TstSimConsole::askUntilAnswered(quint16 &asked)
{
    return QTest::qWaitFor(
        [&] {
            if (count(kStatusReply) > 0)
                return true;
            m_port->write(testRequest(kCoordinator, ++asked, kStatusRequest));
            return false;
        },
        kWaitMs);
}

bool TstSimConsole::command(const QByteArray &line)
{
    m_output.clear();
    m_sim->write(line + "\nstatus\n");
    return QTest::qWaitFor(
        [this] { return (m_output += m_sim->readAllStandardOutput()).contains("coordinator"); }, kWaitMs);
}

int TstSimConsole::count(quint8 command) const
{
    const QList<TestFrame> frames = m_port->frames();
    return int(std::count_if(frames.cbegin(), frames.cend(),
                             [command](const TestFrame &frame) { return frame.command == command; }));
}

void TstSimConsole::helpListsTheCommands()
{
    QProcess help;
    help.start(QStringLiteral(QUELLOR_SIM_EXE), {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(kWaitMs));
    const QString text = QString::fromLocal8Bit(help.readAllStandardOutput());
    QVERIFY2(text.contains(QLatin1String("\n  stall MS ")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("\n  repeat [MS] ")), qPrintable(text));
    for (const char *command : {"\n  noise N MS ", "\n  slow MS ", "\n  late MS ", "\n  clearstarts ",
                                "\n  restart ", "\n  autostart MS ", "\n  gunafter MS "})
        QVERIFY2(text.contains(QLatin1String(command)), qPrintable(text));
}

// "stall" keeps the devices silent with the port open: a request then is never answered, one after it is;
// "repeat" sends the gun's indication again, the same bytes, after the delay given.
void TstSimConsole::stallAndRepeatFromTheConsole()
{
    QVERIFY(command("stall 1500"));
    m_port->write(testRequest(kCoordinator, 1, kStatusRequest));
    QVERIFY(command("start")); // within the stall: its indication is not heard either
    // the stall is over once an answer comes, and the first request stays unanswered
    quint16 asked = 1;
    QVERIFY(askUntilAnswered(asked));
    QVERIFY(!m_port->replyTo(kStatusReply, 1));
    QCOMPARE(count(kStartIndication), 0);

    QVERIFY(command("start"));
    QTRY_COMPARE_WITH_TIMEOUT(count(kStartIndication), 1, kWaitMs);
    QVERIFY(command("repeat 300"));
    QTRY_COMPARE_WITH_TIMEOUT(count(kStartIndication), 2, kWaitMs);
    QList<QByteArray> indications;
    for (const TestFrame &frame : m_port->frames()) {
        if (frame.command == kStartIndication)
            indications << frame.items;
    }
    QCOMPARE(indications.last(), indications.first());
}

std::optional<TestFrame> TstSimConsole::deviceStatus(const QByteArray &mac)
{
    const quint16 asked = ++m_sequence;
    m_port->write(testRequest(mac, asked, kStatusRequest));
    if (!QTest::qWaitFor([&] { return m_port->replyTo(kStatusReply, asked).has_value(); }, kWaitMs))
        return std::nullopt;
    return m_port->replyTo(kStatusReply, asked);
}

void TstSimConsole::faultCommandsAreTaken_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("known"); // else the help is shown
    QTest::newRow("noise") << QByteArray("noise 8 50") << true;
    QTest::newRow("noise off") << QByteArray("noise off") << true;
    QTest::newRow("noise of no bytes") << QByteArray("noise 0 0") << true;
    QTest::newRow("noise without a period") << QByteArray("noise 8 0") << false;
    QTest::newRow("noise of a negative count") << QByteArray("noise -1 50") << false;
    QTest::newRow("noise beyond a burst") << QByteArray("noise 5000 50") << false;
    QTest::newRow("noise without a count") << QByteArray("noise 50") << false;
    QTest::newRow("slow") << QByteArray("slow 300") << true;
    QTest::newRow("slow without a time") << QByteArray("slow") << false;
    QTest::newRow("slow by words") << QByteArray("slow much") << false;
    QTest::newRow("late") << QByteArray("late 300") << true;
    QTest::newRow("late, negative") << QByteArray("late -5") << false;
    QTest::newRow("clear starts") << QByteArray("clearstarts") << true;
    QTest::newRow("restart") << QByteArray("restart") << true;
    QTest::newRow("automatic start at once") << QByteArray("autostart 0") << true;
    QTest::newRow("automatic start off") << QByteArray("autostart off") << true;
    QTest::newRow("automatic start, negative") << QByteArray("autostart -1") << false;
    QTest::newRow("gun after the Ready") << QByteArray("gunafter 300") << true;
    QTest::newRow("gun after the Ready off") << QByteArray("gunafter off") << true;
    QTest::newRow("gun after the Ready without a time") << QByteArray("gunafter") << false;
    QTest::newRow("gun after the Ready by words") << QByteArray("gunafter soon") << false;
}

void TstSimConsole::faultCommandsAreTaken()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, known);
    QVERIFY(command(line));
    QCOMPARE(!m_output.contains(kHelpHeading), known);
}

// "noise N MS" puts bytes on the line that never make a frame, "noise off" ends them.
void TstSimConsole::noiseFromTheConsoleAndOffAgain()
{
    QVERIFY(command("noise 8 20"));
    QTRY_VERIFY_WITH_TIMEOUT(m_port->received().size() >= 80, kWaitMs);
    QVERIFY(m_port->frames().isEmpty());
    QVERIFY(!m_port->received().contains(char(0xAA)) && !m_port->received().contains(char(0x55)));
    QVERIFY(command("noise off"));
    QVERIFY(coordinatorStatus()); // whatever noise was on its way is in before this reply
    m_port->clear();
    const std::optional<TestFrame> reply = coordinatorStatus();
    QVERIFY(reply && reply->crcOk);
    QCOMPARE(m_port->received().size(), 14 + reply->items.size());
}

// "slow MS" holds every reply that long; "slow 0" answers at once again.
void TstSimConsole::slowAnswersFromTheConsole()
{
    constexpr int kSlowMs = 600;
    QVERIFY(command("slow 600"));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(coordinatorStatus());
    QVERIFY(clock.elapsed() >= kSlowMs * 9 / 10);
    QVERIFY(command("slow 0"));
    QVERIFY(coordinatorStatus());
}

// Status 12 counts the held start times; "clearstarts" empties them.
void TstSimConsole::clearStartsFromTheConsole()
{
    QVERIFY(command("start"));
    QVERIFY(command("start"));
    std::optional<TestFrame> status = coordinatorStatus();
    QVERIFY(status);
    QCOMPARE(status->itemMap().value(12), QByteArray::fromHex("02"));
    QVERIFY(command("clearstarts"));
    status = coordinatorStatus();
    QVERIFY(status);
    QCOMPARE(status->itemMap().value(12), QByteArray::fromHex("00"));
}

// "late MS" sends the next gun's indication that much later: after a stall begun with the gun, and after
// the answer to a request that came once the stall was over.
void TstSimConsole::lateIndicationFromTheConsole()
{
    QVERIFY(command("late 1500"));
    QVERIFY(command("start\nstall 500"));
    quint16 asked = m_sequence;
    QVERIFY(askUntilAnswered(asked));
    QTRY_COMPARE_WITH_TIMEOUT(count(kStartIndication), 1, kWaitMs);
    const QList<TestFrame> frames = m_port->frames();
    QCOMPARE(frames.constFirst().command, kStatusReply);
    QCOMPARE(frames.constLast().command, kStartIndication);
    QCOMPARE(frames.constLast().items, QByteArray::fromHex("04046868686805048b8b8b8b"));
}

// "restart": the coordinator is IDLE with no start times, the blocks stay READY, and the next gun is its
// start 1 again.
void TstSimConsole::restartFromTheConsole()
{
    QVERIFY(command("start"));
    QVERIFY(command("start"));
    m_port->write(testRequest(kBroadcast, ++m_sequence, kSetStatus, kReady));
    std::optional<TestFrame> status = coordinatorStatus();
    QVERIFY(status);
    QCOMPARE(status->itemMap().value(1), QByteArray::fromHex("02"));
    QCOMPARE(status->itemMap().value(12), QByteArray::fromHex("02"));

    QVERIFY(command("restart"));
    status = coordinatorStatus();
    QVERIFY(status);
    QCOMPARE(status->itemMap().value(1), QByteArray::fromHex("01"));
    QCOMPARE(status->itemMap().value(12), QByteArray::fromHex("00"));
    const std::optional<TestFrame> lane = deviceStatus(kLane1);
    QVERIFY(lane);
    QCOMPARE(lane->itemMap().value(1), QByteArray::fromHex("02"));

    QVERIFY(command("start"));
    status = coordinatorStatus();
    QVERIFY(status);
    QCOMPARE(status->itemMap().value(12), QByteArray::fromHex("01"));
    const quint16 asked = ++m_sequence;
    m_port->write(testRequest(kCoordinator, asked, kStartTimeRequest, QByteArray::fromHex("010101")));
    QTRY_VERIFY_WITH_TIMEOUT(m_port->replyTo(kStartTimeReply, asked).has_value(), kWaitMs);
    QCOMPARE(m_port->replyTo(kStartTimeReply, asked)->itemMap().value(1), QByteArray::fromHex("01000000"));
}

std::optional<qint64> TstSimConsole::msToTheGun(bool announced)
{
    const int before = count(kStartIndication);
    QElapsedTimer clock;
    clock.start();
    m_port->write(testRequest(kBroadcast, ++m_sequence, kSetStatus, kReady));
    if (announced)
        m_port->write(testRequest(kCoordinator, ++m_sequence, kSetStatus, kEverybodyReady));
    if (!QTest::qWaitFor([&] { return count(kStartIndication) > before; }, kWaitMs))
        return std::nullopt;
    return clock.elapsed();
}

// "gunafter MS" fires the gun that long after the Ready with nobody ready announced; "autostart 0" fires
// it at once on everybody ready; each "off" takes its gun away again.
void TstSimConsole::gunAfterReadyAndAutoStartFromTheConsole()
{
    constexpr int kGunAfterMs = 1500;
    constexpr int kLaterGunAfterMs = 1000;
    constexpr int kAtOnceWithinMs = 1000; // well before either gun after the Ready, or the default 3 s
    // a lower bound for a time the simulator waits: its longer timers may end a little early
    const auto atLeast = [](int ms) { return ms * 9 / 10; };
    QVERIFY(command("gunafter " + QByteArray::number(kGunAfterMs)));
    std::optional<qint64> ms = msToTheGun(false);
    QVERIFY(ms);
    QVERIFY2(*ms >= atLeast(kGunAfterMs), qPrintable(QString::number(*ms)));

    QVERIFY(command("gunafter off\nautostart 0"));
    ms = msToTheGun(true);
    QVERIFY(ms);
    QVERIFY2(*ms < kAtOnceWithinMs, qPrintable(QString::number(*ms)));

    QVERIFY(command("autostart off\ngunafter " + QByteArray::number(kLaterGunAfterMs)));
    ms = msToTheGun(true);
    QVERIFY(ms);
    QVERIFY2(*ms >= atLeast(kLaterGunAfterMs), qPrintable(QString::number(*ms)));
}

QTEST_GUILESS_MAIN(TstSimConsole)
#include "tst_simconsole.moc"
