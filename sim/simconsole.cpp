/*
 * Turns lines typed on standard input into calls on the DeviceSimulator. A socket notifier on
 * stdin triggers readInput, which buffers raw bytes, cuts out complete lines and hands each
 * trimmed line to runCommand. runCommand dispatches by word count: three words to the noise
 * command, two to the timed and off commands, anything else to the one-word commands. Any
 * unrecognised non-empty line prints the whole help text. Output goes to the given text stream,
 * which is flushed after every line.
 */
#include "sim/simconsole.h"

#include <optional>

#include <unistd.h>

#include "sim/devicesimulator.h"
#include "sim/simdefaults.h"
#include "sim/simframe.h"

namespace
{

// One read takes at most this many bytes; longer input is gathered over several reads.
constexpr int kReadChunk = 1024;
// An unfinished line longer than this is thrown away.
constexpr qsizetype kMaxLine = 4096;
// Every millisecond argument is capped at one hour.
constexpr int kMaxCommandMs = 3600000;

// A number from 0 to maximum, or none.
std::optional<int> boundedNumber(const QString &text, int maximum)
{
    // toInt fails on text and on overflow. With maximum 3600000, "abc", "-5" and "3600001" give
    // none, while "3600000" gives 3600000.
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > maximum)
        return std::nullopt;
    return value;
}

} // namespace

SimConsole::SimConsole(DeviceSimulator *simulator, QTextStream *out, QObject *parent)
    : QObject(parent), m_simulator(simulator), m_out(out), m_notifier(STDIN_FILENO, QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, [this] { readInput(); });
}

QString SimConsole::helpText()
{
    return QStringLiteral(
        "Commands on standard input:\n"
        "  start         fire the start now\n"
        "  ready         the coordinator asks the program for Ready\n"
        "  powerdown     the coordinator asks the program to power everything down\n"
        "  relay         the coordinator sends a relay frame (0xF2)\n"
        "  repeat [MS]   the coordinator sends its last start indication again, after MS ms\n"
        "  stall MS      nothing answers and nothing is sent for MS ms, the port staying open;\n"
        "                the blocks keep measuring, and requests meanwhile are lost\n"
        "  noise N MS    N random bytes on the line every MS ms, also in a stall; they never form\n"
        "                a frame or a header run (noise off: quiet again)\n"
        "  slow MS       every reply leaves MS ms after its request came, in order (slow 0: at once)\n"
        "  late MS       the start indication of the next guns leaves MS ms after the gun, after the\n"
        "                stall if one runs then; the blocks start at the gun (late 0: with the gun)\n"
        "  clearstarts   the coordinator forgets its start times: status 12 falls back to 0\n"
        "  restart       the coordinator restarts as after a moment without power: IDLE, no start times,\n"
        "                everybody ready and a gun to come forgotten; its settings and the blocks stay\n"
        "  autostart MS  the gun comes MS ms after everybody ready is announced, also for one announced\n"
        "                already (autostart off: only on command)\n"
        "  gunafter MS   the gun comes MS ms after each Ready broadcast from the next on, everybody ready\n"
        "                or not (gunafter off: no such gun)\n"
        "  on            power every device on again\n"
        "  status        show the devices' states\n"
        "  quit          end the simulator\n");
}

void SimConsole::readInput()
{
    char buffer[kReadChunk];
    // n is 0 at end of input and negative on error. Both disable the notifier, since a descriptor
    // at end of input keeps reporting readable.
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        m_notifier.setEnabled(false); // end of input: keep simulating until a signal ends us
        return;
    }
    // A partial line waits in m_pending until its newline arrives in a later read.
    m_pending.append(buffer, qsizetype(n));
    qsizetype end = 0;
    // With "ready\nsta" pending, "ready" runs and "sta" stays for the next read.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        // trimmed also strips the carriage return of a CRLF line.
        const QString line = QString::fromLocal8Bit(m_pending.left(end)).trimmed();
        m_pending.remove(0, end + 1);
        runCommand(line);
    }
    // This is checked only after the complete lines are removed, so the limit applies to the one
    // unfinished line left.
    if (m_pending.size() > kMaxLine)
        m_pending.clear();
}

void SimConsole::runCommand(const QString &line)
{
    // Runs of spaces collapse, but tabs do not separate words. A line of zero or four or more
    // words falls to runPlainCommand, which matches none of them.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool known = false;
    if (words.size() == 3)
        known = runNoiseCommand(words[0], words[1], words[2]);
    else if (words.size() == 2)
        known = runTimedCommand(words[0], words[1]);
    else
        known = runPlainCommand(line);
    // An empty line prints nothing; any unknown line prints the full help.
    if (!known && !line.isEmpty())
        *m_out << helpText();
    // The stream is flushed on every line, so status output and help appear at once.
    m_out->flush();
}

bool SimConsole::runPlainCommand(const QString &line)
{
    // The whole trimmed line is compared, so only one-word lines match here. A bare "repeat" calls
    // repeatStartIndication without a delay argument.
    if (line == QLatin1String("start"))
        m_simulator->startRace();
    else if (line == QLatin1String("ready"))
        m_simulator->requestReady();
    else if (line == QLatin1String("powerdown"))
        m_simulator->requestPowerDownAll();
    else if (line == QLatin1String("relay"))
        m_simulator->sendRelayFrame();
    else if (line == QLatin1String("repeat"))
        m_simulator->repeatStartIndication();
    else if (line == QLatin1String("clearstarts"))
        m_simulator->clearHeldStarts();
    else if (line == QLatin1String("restart"))
        m_simulator->restartCoordinator();
    else if (line == QLatin1String("on"))
        m_simulator->powerOnAll();
    else if (line == QLatin1String("status"))
        printStatus();
    else if (line == QLatin1String("quit"))
        emit quitRequested();
    else
        return false;
    return true;
}

// A command with a time in ms; false for any other line, or a time that is no number within bounds.
bool SimConsole::runTimedCommand(const QString &command, const QString &ms)
{
    // "off" is tested before any number parsing, so "stall off" reaches runOffCommand and is
    // rejected there.
    if (ms == QLatin1String("off"))
        return runOffCommand(command);
    // "stall 500" passes 500, while "stall 5s" fails to parse and makes the line unknown.
    const std::optional<int> value = boundedNumber(ms, kMaxCommandMs);
    if (!value)
        return false;
    // "noise 5" ends here as unknown, because noise takes two arguments.
    if (command == QLatin1String("repeat"))
        m_simulator->repeatStartIndication(*value);
    else if (command == QLatin1String("stall"))
        m_simulator->stallFor(*value);
    else if (command == QLatin1String("slow"))
        m_simulator->setAnswerDelayMs(*value);
    else if (command == QLatin1String("late"))
        m_simulator->setIndicationDelayMs(*value);
    else if (command == QLatin1String("autostart"))
        m_simulator->setAutoStartDelayMs(*value);
    else if (command == QLatin1String("gunafter"))
        m_simulator->setGunAfterReadyMs(*value);
    else
        return false;
    return true;
}

// "noise off", "autostart off", "gunafter off"; false for any other command.
bool SimConsole::runOffCommand(const QString &command)
{
    if (command == QLatin1String("noise"))
        m_simulator->setLineNoise(0, 0);
    else if (command == QLatin1String("autostart"))
        m_simulator->setAutoStartDelayMs(-1);
    else if (command == QLatin1String("gunafter"))
        m_simulator->setGunAfterReadyMs(std::nullopt);
    else
        return false;
    return true;
}

// "noise N MS"; false for any other line of three words, or numbers out of bounds.
bool SimConsole::runNoiseCommand(const QString &command, const QString &bytes, const QString &ms)
{
    // Both numbers are parsed before the command name is checked; any failure makes the line
    // unknown.
    const std::optional<int> count = boundedNumber(bytes, SimDefaults::kMaxNoiseBytes);
    const std::optional<int> every = boundedNumber(ms, kMaxCommandMs);
    // "noise 10 0" is rejected, since bytes would be sent with no interval, but "noise 0 0" is
    // accepted and equals "noise off".
    if (command != QLatin1String("noise") || !count || !every || (*count > 0 && *every == 0))
        return false;
    m_simulator->setLineNoise(*count, *every);
    return true;
}

void SimConsole::printStatus()
{
    // Both the coordinator's baud and the port's baud are shown, so the two can be compared. ",
    // off" is appended only for a powered-down device.
    const SimCoordinator &coordinator = m_simulator->coordinator();
    *m_out << QStringLiteral("coordinator %1: state %2, %3 baud (port %4), %5 starts%6\n")
                  .arg(simMacText(coordinator.mac()))
                  .arg(coordinator.state())
                  .arg(coordinator.baudRate())
                  .arg(m_simulator->portBaudRate())
                  .arg(coordinator.starts().size())
                  .arg(coordinator.isPoweredDown() ? QStringLiteral(", off") : QString());
    // Each block gets one line, in index order.
    for (int i = 0; i < m_simulator->blockCount(); ++i) {
        const SimStartBlock &block = m_simulator->block(i);
        *m_out << QStringLiteral("lane %1 %2: state %3%4\n")
                      .arg(block.lane())
                      .arg(simMacText(block.mac()))
                      .arg(block.state())
                      .arg(block.isPoweredDown() ? QStringLiteral(", off") : QString());
    }
}
