/*
 * Simulates a coordinator and its lane start blocks on the far end of a pseudo-terminal. Incoming
 * bytes pass a speed check, then the frame parser, then a dispatch by MAC to the coordinator, one
 * block or the broadcast handler. Answers go through send, which may drop or corrupt them, hold
 * them behind an answer delay or split them, before the transmitter writes each piece through
 * transmit. The race steps (readyAll, idleAll, startRace) each bump m_raceGeneration, and every
 * delayed race action carries the generation it was made in, so a newer step silences it. A stall
 * blocks unsolicited frames and held replies until onStallEnded.
 */
#include "sim/devicesimulator.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <QDateTime>

#include "sim/simdefaults.h"
#include "sim/simprotocol.h"

namespace
{

using namespace SimProtocol;

// Bytes that fill the wired alarm and start headers; the start indication's two runs repeat them.
constexpr char kAlarmHeaderByte = char(0x68);
constexpr char kStartHeaderByte = char(0x8B);
// Earlier starts are spaced one minute apart: count 3 from T records T, T+60000 and T+120000.
constexpr qint64 kEarlierStartSpacingMs = 60000;
// Noise bytes: anything but the frame's last and first byte and the wired header bytes, in increasing order.
constexpr quint8 kNoiseForbidden[] = {0x55, 0x68, 0x8B, 0xAA};

// Draws uniformly among the 252 byte values left after removing the four forbidden ones.
quint8 noiseByte(SimRandom &random)
{
    constexpr int kByteValues = 256;
    // 256 - 4 = 252 allowed values, so the draw runs from 0 to 251 and the top draw maps to 255.
    constexpr int kAllowed = kByteValues - int(std::size(kNoiseForbidden));
    // the n-th allowed value, counted past the forbidden ones in increasing order
    int value = random.between(0, kAllowed - 1);
    // The increasing order matters because one bump can land on the next forbidden value: 103
    // passes 0x55 to become 104, which is 0x68, so it passes that too and ends as 105.
    for (const quint8 forbidden : kNoiseForbidden) {
        if (value >= forbidden)
            ++value;
    }
    return quint8(value);
}

// An empty value reads as 0, which is what a missing status or start-number byte turns into.
quint8 firstValueByte(const SimItem &item)
{
    return item.value.isEmpty() ? 0 : quint8(item.value.at(0));
}

// Keeps a log at most kMaxLoggedFrames long by dropping its oldest entry before appending.
template<typename T>
void appendCapped(QList<T> &log, const T &entry)
{
    if (log.size() >= SimDefaults::kMaxLoggedFrames)
        log.removeFirst();
    log.append(entry);
}

} // namespace

// Noise draws come from m_noiseRandom, its own generator, so turning noise on leaves the loss,
// corruption and split draws of m_random unchanged for the same seed.
DeviceSimulator::DeviceSimulator(const SimScenario &scenario, QObject *parent)
    : QObject(parent), m_scenario(scenario),
      m_transmitter([this](const QByteArray &piece, int line) { transmit(piece, line); }),
      m_heldReplies([this](const QByteArray &bytes, int) { releaseHeldReply(bytes); }),
      m_random(scenario.seed), m_noiseRandom(scenario.seed), m_coordinator(scenario)
{
    // Each block gets its own seed, the scenario seed plus its lane number.
    for (const SimLaneScenario &lane : scenario.lanes)
        m_blocks.emplace_back(lane, scenario.wired, scenario.seed + lane.lane);
    m_clock.start();
    m_autoStart.setSingleShot(true);
    // A countdown that fires after the coordinator left Ready does nothing.
    connect(&m_autoStart, &QTimer::timeout, this, [this] {
        if (m_coordinator.state() == Ready)
            startRace();
    });
    m_gunAfterReady.setSingleShot(true);
    // Unlike the auto-start, the gun timer starts the race whatever the coordinator's state;
    // startRace itself still refuses a powered-down coordinator.
    connect(&m_gunAfterReady, &QTimer::timeout, this, &DeviceSimulator::startRace);
    connect(&m_pty, &SimPty::bytesReceived, this, &DeviceSimulator::onBytesReceived);
    m_stallEnd.setSingleShot(true);
    connect(&m_stallEnd, &QTimer::timeout, this, &DeviceSimulator::onStallEnded);
    connect(&m_noise, &QTimer::timeout, this, &DeviceSimulator::sendNoise);
}

// The port's speed at opening becomes the last seen speed, which the first incoming chunk is
// compared against.
bool DeviceSimulator::start(const QString &linkPath)
{
    if (!m_pty.open(linkPath))
        return false;
    m_lastPortBaud = m_pty.baudRate();
    return true;
}

void DeviceSimulator::stop()
{
    m_pty.close();
    // half a frame cut off by the pull must not run into the first frame on the new terminal
    m_parser = SimFrameParser();
}

// First block on that lane, or null when no block has it.
const SimStartBlock *DeviceSimulator::blockForLane(quint8 lane) const
{
    for (const SimStartBlock &block : m_blocks) {
        if (block.lane() == lane)
            return &block;
    }
    return nullptr;
}

// Updates both the scenario copy and the live block; an index out of range changes nothing.
void DeviceSimulator::setLaneReaction(int index, std::optional<int> reactionMs)
{
    if (index < 0 || index >= blockCount())
        return;
    m_scenario.lanes[index].reactionMs = reactionMs;
    m_blocks.at(size_t(index)).setReactionMs(reactionMs);
}

// Re-arming makes a changed delay apply to a countdown already running.
void DeviceSimulator::setAutoStartDelayMs(int delayMs)
{
    m_scenario.autoStartDelayMs = delayMs;
    armAutoStart();
}

// Any pending gun is cancelled; a negative delay becomes 0 and nullopt turns the gun off. The new
// value takes effect at the next readyAll.
void DeviceSimulator::setGunAfterReadyMs(std::optional<int> delayMs)
{
    m_gunAfterReady.stop();
    m_gunAfterReadyMs = delayMs ? std::optional<int>(qMax(0, *delayMs)) : std::nullopt;
}

// Bytes are clamped to 0..kMaxNoiseBytes; zero bytes or a non-positive interval turns the noise
// off entirely.
void DeviceSimulator::setLineNoise(int bytes, int everyMs)
{
    m_noiseBytes = qBound(0, bytes, SimDefaults::kMaxNoiseBytes);
    if (m_noiseBytes == 0 || everyMs <= 0) {
        m_noiseBytes = 0;
        m_noise.stop();
        return;
    }
    m_noise.start(everyMs);
}

void DeviceSimulator::clearLogs()
{
    m_received.clear();
    m_sent.clear();
}

// --- receiving --------------------------------------------------------------------------------------------

void DeviceSimulator::onBytesReceived(const QByteArray &bytes)
{
    // A chunk at the wrong speed is dropped whole and never reaches the parser.
    if (!incomingSpeedMatches(bytes.size()))
        return;
    // The parser keeps a partial frame between chunks, so one chunk can yield several events or
    // none.
    for (const SimFrameParser::Event &event : m_parser.feed(bytes)) {
        switch (event.kind) {
        case SimFrameParser::Event::Frame:
            handleFrame(event.frame);
            break;
        case SimFrameParser::Event::BroadcastAlarm:
            ++m_broadcastAlarms;
            emit broadcastAlarmReceived();
            break;
        case SimFrameParser::Event::BadCrc:
            emit badFrameReceived();
            break;
        }
    }
}

// Example: coordinator at A and the port just switched from A to B; port differs from last (A) and
// last equals the coordinator, so this chunk passes. The next chunk at B has port equal to last
// and fails. The last speed is updated even when the speed model is off.
bool DeviceSimulator::incomingSpeedMatches(qsizetype count)
{
    const int port = m_pty.baudRate();
    // bytes read together with a speed change may have been written before it, at the old speed
    const bool matches = port == m_coordinator.baudRate() ||
                         (port != m_lastPortBaud && m_lastPortBaud == m_coordinator.baudRate());
    m_lastPortBaud = port;
    if (matches || !m_scenario.speedModel)
        return true;
    m_droppedIncoming += count;
    emit bytesDropped(int(count), true);
    return false;
}

void DeviceSimulator::handleFrame(const SimFrame &frame)
{
    // Items that fail to parse still leave a logged request, with empty items and itemsValid
    // false.
    const std::optional<QList<SimItem>> items = parseSimItems(frame.items);
    const SimRequest request{frame, items.value_or(QList<SimItem>()), items.has_value()};
    // Logging and the signal come before the stall and power checks, so the log shows requests
    // that no device answered.
    appendCapped(m_received, request);
    emit requestReceived(request);
    // a stalled link takes the request off the line and nobody hears it
    if (isStalled())
        return;
    // every request passes through the coordinator: while it is off nobody hears anything
    if (m_coordinator.isPoweredDown() || !request.itemsValid)
        return;
    // A powered-down block and an unknown MAC both get no answer.
    if (frame.mac == simBroadcastMac())
        handleBroadcast(request);
    else if (frame.mac == m_coordinator.mac())
        handleCoordinatorRequest(request);
    else if (SimStartBlock *block = blockForMac(frame.mac); block && !block->isPoweredDown())
        handleBlockRequest(*block, request);
}

void DeviceSimulator::handleCoordinatorRequest(const SimRequest &request)
{
    const QByteArray mac = m_coordinator.mac();
    switch (request.frame.command) {
    case InfoRequest:
    case IdentifierRequest:
        // Info and identifier replies are numbered one above their request's command.
        reply(mac, request, request.frame.command + 1, m_coordinator.infoItems());
        break;
    case SpectrumRequest:
        reply(mac, request, SpectrumReply, m_coordinator.spectrumItems());
        break;
    case StatusRequest:
        // The time field is the current epoch seconds minus m_gpsLagSeconds.
        reply(mac, request, StatusReply,
              m_coordinator.statusItems(clockMs(),
                                        quint32(QDateTime::currentSecsSinceEpoch() - m_gpsLagSeconds)));
        break;
    // Settings and status changes get no reply.
    case SetInfo:
        applyCoordinatorSettings(request);
        break;
    case SetStatus:
        applyCoordinatorStatus(request);
        break;
    // The acknowledgement is sent before the coordinator goes down; from then on handleFrame drops
    // every request.
    case PowerDown:
        reply(mac, request, PowerDownAck, {});
        m_coordinator.powerDown();
        break;
    case StartTimeRequest: {
        // The last start-number item wins; none leaves start 0.
        quint8 startId = 0;
        for (const SimItem &item : request.items) {
            if (item.id == kStartNumberItem)
                startId = firstValueByte(item);
        }
        reply(mac, request, StartTimeReply, m_coordinator.startTimeItems(startId));
        break;
    }
    case CalibrationRequest:
        reply(mac, request, CalibrationAck, {});
        m_coordinator.calibrate();
        break;
    case SamplePacket:
        // Coordinator samples and each block's samples assemble separately.
        handleSample(m_coordinator.samples(), mac, request);
        break;
    default:
        break;
    }
}

void DeviceSimulator::handleBlockRequest(SimStartBlock &block, const SimRequest &request)
{
    const QByteArray mac = block.mac();
    switch (request.frame.command) {
    case InfoRequest:
    case IdentifierRequest:
        reply(mac, request, request.frame.command + 1, block.infoItems());
        break;
    case StatusRequest:
        reply(mac, request, StatusReply, block.statusItems());
        break;
    case GraphRequest:
        reply(mac, request, GraphReply, block.graphItems());
        break;
    case SoundGraphRequest:
        reply(mac, request, SoundGraphReply, block.soundGraphItems());
        break;
    case OperationModeRequest:
        reply(mac, request, OperationModeReply, block.operationModeItems());
        break;
    // Each item goes to the block one by one, with no reply.
    case SetInfo:
        for (const SimItem &item : request.items)
            block.setInfo(item.id, item.value);
        break;
    case SetStatus:
        for (const SimItem &item : request.items)
            applyBlockStatus(block, item.id, firstValueByte(item));
        break;
    case PowerDown:
        reply(mac, request, PowerDownAck, {});
        block.powerDown();
        break;
    // Resync gets no reply.
    case Resync:
        block.resynchronise();
        break;
    case SamplePacket:
        handleSample(block.samples(), mac, request);
        break;
    default:
        break;
    }
}

// Broadcast SetInfo and PowerDown reach every block, powered down or not, but never the
// coordinator.
void DeviceSimulator::handleBroadcast(const SimRequest &request)
{
    switch (request.frame.command) {
    case SetInfo:
        for (SimStartBlock &block : m_blocks) {
            for (const SimItem &item : request.items)
                block.setInfo(item.id, item.value);
        }
        break;
    case SetStatus:
        for (const SimItem &item : request.items)
            applyBroadcastStatus(item.id, firstValueByte(item));
        break;
    case PowerDown:
        for (SimStartBlock &block : m_blocks)
            block.powerDown();
        break;
    case Resync:
    case Sync:
        for (SimStartBlock &block : m_blocks)
            block.resynchronise();
        break;
    case IdentifierRequest:
        answerIdentification(request);
        break;
    case StartIndication:
    case Relay:
        emit forwardedFrameReceived(request.frame);
        break;
    default:
        // Broadcast commands not listed here are ignored.
        break; // a broadcast question has no single device to answer it
    }
}

// A refused packet gets no acknowledgement; a completing one gets its acknowledgement queued first
// and then sampleCompleted.
void DeviceSimulator::handleSample(SimSampleAssembler &samples, const QByteArray &mac,
                                   const SimRequest &request)
{
    const SimSampleAssembler::Outcome outcome = samples.takePacket(request.items);
    if (outcome == SimSampleAssembler::Outcome::Refused)
        return;
    reply(mac, request, SampleAck, {});
    if (outcome == SimSampleAssembler::Outcome::Completed)
        emit sampleCompleted(mac, samples.completedSample());
}

// Each item for which setInfo returns true emits linkSpeedChanged with the coordinator's current
// rate.
void DeviceSimulator::applyCoordinatorSettings(const SimRequest &request)
{
    for (const SimItem &item : request.items) {
        if (m_coordinator.setInfo(item.id, item.value))
            emit linkSpeedChanged(m_coordinator.baudRate());
    }
}

// Only accepted StatusEverybodyReady items touch the auto-start. Zero clears the announcement; a
// nonzero value records the time only when none is recorded and the coordinator is Ready, so a
// repeated announcement does not restart the countdown.
void DeviceSimulator::applyCoordinatorStatus(const SimRequest &request)
{
    for (const SimItem &item : request.items) {
        const quint8 value = firstValueByte(item);
        if (!m_coordinator.setStatus(item.id, value) || item.id != StatusEverybodyReady)
            continue;
        if (value == 0) {
            m_everybodyReadyAtMs.reset();
            m_autoStart.stop();
        } else if (!m_everybodyReadyAtMs && m_coordinator.state() == Ready) {
            m_everybodyReadyAtMs = clockMs();
            armAutoStart();
        }
    }
}

// Other state values and unknown ids are ignored.
void DeviceSimulator::applyBlockStatus(SimStartBlock &block, quint8 id, quint8 value)
{
    if (id == StatusState && value == Ready)
        block.commandReady();
    else if (id == StatusState && value == Idle)
        block.commandIdle();
    else if (id == StatusMeasurementActive)
        block.setMeasurementActive(value != 0);
    else if (id == StatusReadyAnnounced)
        block.setReadyAnnounced(value);
}

// Ready, Idle and Started states drive the whole race; every other item goes to each block in
// turn.
void DeviceSimulator::applyBroadcastStatus(quint8 id, quint8 value)
{
    if (id == StatusState && value == Ready) {
        readyAll();
    } else if (id == StatusState && value == Idle) {
        idleAll();
    } else if (id == StatusState && value == Started) {
        startRace();
    } else {
        for (SimStartBlock &block : m_blocks)
            applyBlockStatus(block, id, value);
    }
}

// Lane 0 answers as the coordinator; otherwise the first powered-on block on that lane answers,
// and no match means silence.
void DeviceSimulator::answerIdentification(const SimRequest &request)
{
    const quint8 lane = quint8(m_scenario.identifyResponderLane);
    if (lane == 0) {
        reply(m_coordinator.mac(), request, IdentifierReply, m_coordinator.infoItems());
        return;
    }
    for (SimStartBlock &block : m_blocks) {
        if (block.lane() == lane && !block.isPoweredDown()) {
            reply(block.mac(), request, IdentifierReply, block.infoItems());
            return;
        }
    }
}

// --- the race
// -----------------------------------------------------------------------------------------------

void DeviceSimulator::armAutoStart()
{
    // Example: delay 3000, announced at clock 1000, now 2500; waited is 1500, so the timer runs
    // 1500 ms. Waiting past the delay starts it at 0. A negative delay or no announcement leaves
    // it stopped.
    m_autoStart.stop();
    if (!m_everybodyReadyAtMs || m_scenario.autoStartDelayMs < 0)
        return;
    // a delay changed after the announcement still counts from it
    const qint64 waited = qint64(clockMs() - *m_everybodyReadyAtMs);
    m_autoStart.start(int(qMax<qint64>(0, m_scenario.autoStartDelayMs - waited)));
}

void DeviceSimulator::readyAll()
{
    // The new generation makes every delayed action of the previous race drop its work.
    ++m_raceGeneration;
    m_everybodyReadyAtMs.reset();
    m_autoStart.stop();
    m_coordinator.commandReady(clockMs());
    for (SimStartBlock &block : m_blocks) {
        if (!block.isPoweredDown())
            block.commandReady();
    }
    // Each ready restarts the gun countdown when one is set.
    if (m_gunAfterReadyMs)
        m_gunAfterReady.start(*m_gunAfterReadyMs);
}

void DeviceSimulator::idleAll()
{
    ++m_raceGeneration;
    m_everybodyReadyAtMs.reset();
    m_autoStart.stop();
    m_gunAfterReady.stop();
    m_coordinator.commandIdle();
    for (SimStartBlock &block : m_blocks) {
        if (!block.isPoweredDown())
            block.commandIdle();
    }
}

void DeviceSimulator::startRace()
{
    // A powered-down coordinator cannot start; nothing changes, not even the generation.
    if (m_coordinator.isPoweredDown())
        return;
    m_everybodyReadyAtMs.reset();
    m_autoStart.stop();
    m_gunAfterReady.stop();
    const quint64 generation = ++m_raceGeneration;
    // The start is recorded in wall-clock time; the blocks get the simulator clock instead.
    const HX_GPS_TIME start = m_coordinator.recordStart(QDateTime::currentMSecsSinceEpoch());
    const quint32 startClock = quint32(clockMs());
    const QByteArray indication = startIndication(start).items;
    // A delayed indication takes the late path, which holds it through a stall instead of losing
    // it.
    if (m_indicationDelayMs > 0)
        QTimer::singleShot(m_indicationDelayMs, Qt::PreciseTimer, this,
                           [this, indication] { sendLateStartIndication(indication); });
    else
        sendStartIndication(indication);
    // Every block starts from the same clock value.
    for (int i = 0; i < blockCount(); ++i)
        startBlock(i, startClock);
    if (m_scenario.wired)
        sendWiredHeaders();
    // Another ready, idle or start before this fires changes the generation and cancels the
    // finish.
    QTimer::singleShot(SimDefaults::kCoordinatorStartedMs, this, [this, generation] {
        if (generation == m_raceGeneration)
            m_coordinator.finishRace();
    });
    emit raceStarted(start);
}

// Does nothing before the first indication; the repeat goes out through sendUnsolicited, so a
// stall or powered-down coordinator drops it.
void DeviceSimulator::repeatStartIndication(int delayMs)
{
    if (!m_lastIndication)
        return;
    const QByteArray items = *m_lastIndication;
    if (delayMs <= 0)
        sendStartIndication(items);
    else
        QTimer::singleShot(delayMs, this, [this, items] { sendStartIndication(items); });
}

// Restarting the timer replaces any earlier stall end; a negative length becomes 0.
void DeviceSimulator::stallFor(int ms)
{
    m_stallEnd.start(qMax(0, ms));
}

void DeviceSimulator::sendStartIndication(const QByteArray &items)
{
    // Stored as the last indication even when the send below is dropped.
    m_lastIndication = items;
    sendUnsolicited(m_coordinator.mac(), StartIndication, items);
}

void DeviceSimulator::sendLateStartIndication(const QByteArray &items)
{
    // a late indication is meant to come after the stall, not be lost in it
    if (isStalled())
        m_indicationsAfterStall.append(items);
    else
        sendStartIndication(items);
}

void DeviceSimulator::onStallEnded()
{
    // The queue is taken and emptied first, then sent in arrival order, then stallEnded is
    // emitted.
    const QList<QByteArray> waiting = std::exchange(m_indicationsAfterStall, {});
    for (const QByteArray &items : waiting)
        sendStartIndication(items);
    emit stallEnded();
}

void DeviceSimulator::sendNoise()
{
    // m_noiseBytes is positive here, since setLineNoise stops the timer at zero.
    QByteArray noise(m_noiseBytes, Qt::Uninitialized);
    for (char &byte : noise)
        byte = char(noiseByte(m_noiseRandom));
    // queued behind the pieces on their way, so it falls between frames and never inside one
    m_transmitter.enqueue(noise, 0, int(Line::Unchecked));
}

// Clears the auto-start announcement and the gun, then restarts the coordinator.
void DeviceSimulator::restartCoordinator()
{
    // the race generation stays: the blocks' measurements run on
    m_everybodyReadyAtMs.reset();
    m_autoStart.stop();
    m_gunAfterReady.stop();
    m_coordinator.restart();
}

// A count of zero or less records nothing.
void DeviceSimulator::recordEarlierStarts(int count, qint64 firstMsSinceEpoch)
{
    for (int i = 0; i < count; ++i)
        m_coordinator.appendStart(firstMsSinceEpoch + i * kEarlierStartSpacingMs);
}

// The frame's sequence 0 is unused when sent: sendStartIndication passes only the items, and
// sendUnsolicited numbers them.
SimFrame DeviceSimulator::startIndication(const HX_GPS_TIME &start) const
{
    // the runs tell the program how long the wired start and alarm headers are; the start record belongs
    // to the start-time reply and comes here only as an option
    QByteArray items;
    if (m_scenario.indicationStartWords) {
        appendSimItem32(items, StartId, start.word(0));
        appendSimItem32(items, StartSeconds, start.word(1));
        appendSimItem32(items, StartMicroseconds, start.word(2));
    }
    appendSimItem(items, SimDefaults::kIndicationAlarmRunItem,
                  QByteArray(SimDefaults::kIndicationRunLength, kAlarmHeaderByte));
    appendSimItem(items, SimDefaults::kIndicationStartRunItem,
                  QByteArray(SimDefaults::kIndicationRunLength, kStartHeaderByte));
    return {m_coordinator.mac(), 0, StartIndication, items};
}

void DeviceSimulator::startBlock(int index, quint32 startClockMs)
{
    SimStartBlock &block = m_blocks.at(size_t(index));
    // Skipped when the block is off, refuses the start, or has no reaction time.
    if (block.isPoweredDown() || !block.startRace(startClockMs) || !block.reactionMs())
        return;
    const quint64 generation = m_raceGeneration;
    const int reaction = qMax(0, *block.reactionMs());
    // The measurement finishes kReactionReportDelayMs after the reaction.
    QTimer::singleShot(reaction + SimDefaults::kReactionReportDelayMs, this,
                       [this, index, generation] { finishBlock(index, generation); });
    // A wireless false start sends an alarm frame at the reaction time; a wired one is reported by
    // the alarm header instead.
    if (block.isFalseStart() && !m_scenario.wired)
        QTimer::singleShot(reaction, this, [this, index, generation] { sendBlockAlarm(index, generation); });
}

void DeviceSimulator::finishBlock(int index, quint64 generation)
{
    // A stale generation means a newer race step overtook this measurement.
    if (generation != m_raceGeneration)
        return;
    SimStartBlock &block = m_blocks.at(size_t(index));
    block.finishMeasurement();
    emit measurementFinished(block.lane());
}

void DeviceSimulator::sendBlockAlarm(int index, quint64 generation)
{
    const SimStartBlock &block = m_blocks.at(size_t(index));
    // Also silent if the block went down after the start.
    if (generation != m_raceGeneration || block.isPoweredDown())
        return;
    QByteArray items;
    appendSimItem8(items, SimDefaults::kAlarmItemId, block.lane());
    sendUnsolicited(block.mac(), Alarm, items);
}

void DeviceSimulator::sendWiredHeaders()
{
    // A stalled link sends no headers at all, the alarm header included.
    if (isStalled())
        return;
    const QByteArray startHeader(SimDefaults::kWiredHeaderLength, kStartHeaderByte);
    m_transmitter.enqueue(startHeader, SimDefaults::kWiredHeaderDelayMs, int(Line::WiredSpeed));
    // The alarm header follows the earliest false start among started blocks: reactions 120 and 80
    // give 80.
    std::optional<int> firstFalseStart;
    for (const SimStartBlock &block : m_blocks) {
        if (block.state() == Started && block.isFalseStart())
            firstFalseStart = qMin(firstFalseStart.value_or(*block.reactionMs()), *block.reactionMs());
    }
    if (!firstFalseStart)
        return;
    const quint64 generation = m_raceGeneration;
    // The alarm header is dropped when the race moved on or the link stalled meanwhile.
    QTimer::singleShot(qMax(0, *firstFalseStart), this, [this, generation] {
        if (generation == m_raceGeneration && !isStalled())
            m_transmitter.enqueue(QByteArray(SimDefaults::kWiredHeaderLength, kAlarmHeaderByte), 0,
                                  int(Line::WiredSpeed));
    });
}

void DeviceSimulator::requestReady()
{
    QByteArray items;
    // Sent from the coordinator's MAC as an unsolicited status frame.
    appendSimItem8(items, StatusState, SimDefaults::kReadyRequestValue);
    sendUnsolicited(m_coordinator.mac(), SetStatus, items);
}

void DeviceSimulator::requestPowerDownAll()
{
    sendUnsolicited(m_coordinator.mac(), PowerDownAll, {});
}

void DeviceSimulator::sendRelayFrame(const QByteArray &items)
{
    sendUnsolicited(m_coordinator.mac(), Relay, items);
}

// Powers on the coordinator and every block; their state otherwise stays as it was.
void DeviceSimulator::powerOnAll()
{
    m_coordinator.powerOn();
    for (SimStartBlock &block : m_blocks)
        block.powerOn();
}

// --- sending
// ------------------------------------------------------------------------------------------------

void DeviceSimulator::reply(const QByteArray &source, const SimRequest &request, quint8 command,
                            const QByteArray &items)
{
    // A reply echoes the request's sequence number and is subject to loss, corruption and the
    // answer delay.
    send({source, request.frame.sequence, command, items}, true);
}

void DeviceSimulator::sendUnsolicited(const QByteArray &source, quint8 command, const QByteArray &items)
{
    // Unsolicited frames take their own running sequence, face no faults, and are dropped while
    // the coordinator is off or the link stalled.
    if (m_coordinator.isPoweredDown() || isStalled())
        return;
    send({source, m_ownSequence++, command, items}, false);
}

void DeviceSimulator::send(const SimFrame &frame, bool faultsApply)
{
    // Loss is drawn first; a lost reply is never logged in m_sent and draws no corruption.
    if (faultsApply && m_random.chance(m_scenario.replyLossRate)) {
        emit replyLost(frame);
        return;
    }
    const bool corrupt = faultsApply && m_random.chance(m_scenario.corruptCrcRate);
    // The log and signal hold the frame before encoding, with the corruption flag alongside.
    appendCapped(m_sent, frame);
    emit frameSent(frame, corrupt);
    const QByteArray bytes = encodeSimFrame(frame, corrupt);
    // a reply waits out the answer delay, and so does one after it while earlier ones still wait
    if (faultsApply && (m_answerDelayMs > 0 || !m_heldReplies.isIdle()))
        m_heldReplies.enqueueHeld(bytes, m_answerDelayMs);
    else
        queueFrameBytes(bytes);
}

void DeviceSimulator::releaseHeldReply(const QByteArray &bytes)
{
    // a link that stalled meanwhile sends nothing, the late reply included
    if (!isStalled())
        queueFrameBytes(bytes);
}

// Example with a 10-byte frame and 3 pieces: cuts 4 and 4 dedupe to [4], then 10 is appended,
// giving pieces 0..4 and 4..10. Cuts lie between 1 and size-1, so no piece is empty. The first
// piece waits replyDelayMs and each later one kSplitGapMs.
void DeviceSimulator::queueFrameBytes(const QByteArray &bytes)
{
    const int line = int(Line::CoordinatorSpeed);
    if (!m_scenario.splitReplies) {
        m_transmitter.enqueue(bytes, m_scenario.replyDelayMs, line);
        return;
    }
    const int pieces = m_random.between(SimDefaults::kMinSplitPieces, SimDefaults::kMaxSplitPieces);
    QList<int> cuts;
    for (int i = 1; i < pieces; ++i)
        cuts.append(m_random.between(1, int(bytes.size()) - 1));
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    cuts.append(int(bytes.size()));
    int from = 0;
    for (const int cut : cuts) {
        const int delay = from == 0 ? m_scenario.replyDelayMs : SimDefaults::kSplitGapMs;
        m_transmitter.enqueue(bytes.mid(from, cut - from), delay, line);
        from = cut;
    }
}

void DeviceSimulator::injectRaw(const QByteArray &bytes)
{
    // Raw bytes skip faults, the log and the speed check.
    m_transmitter.enqueue(bytes, 0, int(Line::Unchecked));
}

void DeviceSimulator::injectFrame(const SimFrame &frame, bool corruptCrc)
{
    injectRaw(encodeSimFrame(frame, corruptCrc));
}

// Only the coordinator-speed and wired-speed lines are checked; unchecked pieces are always
// written, and with the speed model off every piece is.
void DeviceSimulator::transmit(const QByteArray &piece, int line)
{
    const int port = m_pty.baudRate();
    const bool wrongSpeed = (line == int(Line::CoordinatorSpeed) && port != m_coordinator.baudRate()) ||
                            (line == int(Line::WiredSpeed) && port != SimDefaults::kBaudWired);
    if (wrongSpeed && m_scenario.speedModel) {
        m_droppedOutgoing += piece.size();
        emit bytesDropped(int(piece.size()), false);
        return;
    }
    m_pty.write(piece);
}

// First block with that MAC, or null when none matches.
SimStartBlock *DeviceSimulator::blockForMac(const QByteArray &mac)
{
    for (SimStartBlock &block : m_blocks) {
        if (block.mac() == mac)
            return &block;
    }
    return nullptr;
}
