// The simulator program as a demonstration drives it: commands on its standard input, the devices on its
// pseudo-terminal, read by the test's own reading of the frames.
#include <memory>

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

} // namespace

class TstSimConsole : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helpListsTheCommands();
    void stallAndRepeatFromTheConsole();

private:
    // The command written, then "status" as a marker: once its answer is out, the command has run.
    bool command(const QByteArray &line);
    int count(quint8 command) const;

    std::unique_ptr<QProcess> m_sim;
    std::unique_ptr<TestPort> m_port;
    QByteArray m_output;
};

void TstSimConsole::init()
{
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
}

// "stall" keeps the devices silent with the port open: a request then is never answered, one after it is;
// "repeat" sends the gun's indication again, the same bytes, after the delay given.
void TstSimConsole::stallAndRepeatFromTheConsole()
{
    QVERIFY(command("stall 1500"));
    m_port->write(testRequest(kCoordinator, 1, kStatusRequest));
    QVERIFY(command("start")); // within the stall: its indication is not heard either
    // asked again and again until an answer comes: the stall is over, and the first request stays unanswered
    quint16 asked = 1;
    QVERIFY(QTest::qWaitFor(
        [&] {
            if (count(kStatusReply) > 0)
                return true;
            m_port->write(testRequest(kCoordinator, ++asked, kStatusRequest));
            return false;
        },
        kWaitMs));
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

QTEST_GUILESS_MAIN(TstSimConsole)
#include "tst_simconsole.moc"
