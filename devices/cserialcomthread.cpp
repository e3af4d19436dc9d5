#include "devices/cserialcomthread.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QPointer>
#include <QSerialPort>

#include "core/sharedconstants.h"
#include "devices/ccoordinator.h"
#include "devices/cstartblock.h"
#include "devices/cstartblockmeasurement.h"
#include "devices/deviceitems.h"
#include "devices/devicecommands.h"
#include "devices/serialclock.h"
#include "devices/portkeeper.h"
#include "devices/serialframes.h"
#include "devices/startsoundupload.h"
#include "devices/wiredheaderwatch.h"

namespace
{
Q_LOGGING_CATEGORY(lcSerial, "quellor.serial")

constexpr int kPollIntervalWirelessMs = 100;
constexpr int kPollIntervalWiredMs = 200;
constexpr int kGraphIntervalWirelessMs = 750;
constexpr int kGraphIntervalWiredMs = 1100;
constexpr int kResyncIntervalMs = 300000;
constexpr int kPollRestartAfterGraphRequestMs = 1100;
constexpr int kPowerDownAllWaitMs = 2400;
constexpr int kWaitSliceMs = 100;
constexpr qint64 kForceRepeatMs = 10000;
constexpr qint64 kWiredGraphDelayMs = 2900; // the wired blocks need this long after the start header
constexpr int kEvaluateDelayMs = 100;
constexpr quint32 kQuestionsPerCycle = 5;
constexpr quint32 kInfoQuestion = 4; // Q % 5 == 4 asks for info, the rest for status
constexpr quint32 kSyncTickSlot = 4;
constexpr int kAnnounceRepeats = 3;
constexpr quint8 kBaudRetries = 3;

// a round of questions to the blocks and the coordinator, and the info cycle's extra questions
constexpr int kRoundsHeardWithin = 2;

// coordinator info field 22 chooses the link speed: 3 wireless (38400), 1 wired (9600)
constexpr quint8 kInfoLinkSpeed = 22;
constexpr int kLinkSpeedWireless = 3;
constexpr int kLinkSpeedWired = 1;

constexpr quint8 kStatusState = 1;
constexpr quint8 kStatusStartSystemReady = 9;
constexpr quint8 kStatusPhotoFinishReady = 10;
constexpr quint8 kStatusMeasurementActive = 11;
constexpr quint8 kStatusStartCount = 12;
constexpr quint8 kStatusArmed = 28;

constexpr quint8 kOrvaneAlertType = 1;
constexpr quint8 kOrvaneNotReady = 1;

bool isParticipating(int status)
{
    return status == ParticipationActive || status == ParticipationRup;
}

bool isLeftOut(int status)
{
    return status == ParticipationDns || status == ParticipationDq || status == ParticipationInactive;
}

} // namespace

CSerialComThread::CSerialComThread(QObject *parent, PortFactory portFactory,
                                   std::shared_ptr<SerialClock> clock)
    : QThread(parent), m_clock(std::move(clock)),
      m_link(portFactory ? std::move(portFactory) : &PortKeeper::openSerialPort), m_baudRetries(kBaudRetries)
{
    if (!m_clock)
        m_clock = std::make_shared<SerialClock>();
    m_broadcast = new CStartBlock(this);
    m_broadcast->SetMacAddress(QString::fromLatin1(SharedConstants::kBroadcastMac));
    m_clockStart = now();
    m_vote.probeFast(now());

    m_graphStartTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &CSerialComThread::OnQuestionsTimer);
    connect(&m_graphTimer, &QTimer::timeout, this, &CSerialComThread::OnGraphTimerTimeout);
    connect(&m_resyncTimer, &QTimer::timeout, this, &CSerialComThread::OnReSynchronizationTimeout);
    connect(&m_graphStartTimer, &QTimer::timeout, this, &CSerialComThread::startGraphsTimerTimeout);
    connect(&m_link, &PortKeeper::readyRead, this, &CSerialComThread::onReadyRead);
    connect(&m_link, &PortKeeper::failing, this, &CSerialComThread::stopWritingTimers);
    connect(&m_link, &PortKeeper::lost, this, &CSerialComThread::onPortLost);
}

CSerialComThread::~CSerialComThread()
{
    quit();
    wait();
}

void CSerialComThread::run()
{
    exec();
}

qint64 CSerialComThread::now() const
{
    return m_clock->steadyMs();
}

quint32 CSerialComThread::elapsedOnClock() const
{
    return quint32(now() - m_clockStart);
}

// ---------------------------------------------------------------------------------------------------
// port

void CSerialComThread::OpenPort(const QString &portText, qint32 baudRate)
{
    // the port list shows "name [description]"; the coordinator on it may be another one, or restarted:
    // its counts of before serve no more
    m_answers.portOpened();
    m_starts.dropBefore(++m_linkEvents);
    openPort(portText.section(QLatin1Char('['), 0, 0).trimmed(), baudRate);
}

void CSerialComThread::openPort(const QString &name, qint32 baudRate)
{
    m_pollTimer.stop();
    const bool opened = m_link.open(name, baudRate);
    m_clockStart = now();
    emit serial_port_opened(opened);
    if (opened) {
        ResumeQuestions();
        checkHold();
        return;
    }
    // nothing more can arrive for a race under way
    m_graphTimer.stop();
    m_graphStartTimer.stop();
    saveRaceWithWhatArrived();
    allReady = false; // a Ready called off by it is readied again by F5
}

void CSerialComThread::onPortLost(const QString &reason)
{
    qCDebug(lcSerial).nospace().noquote() << "Serial port lost: " << m_link.name() << " (" << reason << ")";
    markDevicesLinkLost();
    m_starts.dropBefore(++m_linkEvents);
    emit serial_port_lost(m_link.name(), reason);
    saveRaceWithWhatArrived();
    allReady = false; // a Ready called off by it is readied again by F5
    checkHold();
}

void CSerialComThread::stopWritingTimers()
{
    m_pollTimer.stop();
    m_graphTimer.stop();
    m_graphStartTimer.stop();
    StopResyncTimer();
}

// no request can reach a device now: each shows its link as the link rule shows one that stopped answering
void CSerialComThread::markDevicesLinkLost()
{
    if (CCoordinator *c = coordinator())
        c->SetMeasurementsStatus(LinkLost);
    for (CStartBlock *block : polledBlocks() + inactiveBlocks())
        block->SetMeasurementsStatus(LinkLost);
}

void CSerialComThread::ApplyOperationModeBaudRate()
{
    const qint32 baud = isWired() ? kBaudWired : kBaudWireless;
    if (CCoordinator *c = coordinator()) {
        OnSetInfoRequestCoordinator(kInfoLinkSpeed, isWired() ? kLinkSpeedWired : kLinkSpeedWireless, c);
        if (canWrite() && baudRate() != baud)
            reopenPort(baud);
    }
    m_baudSwitchDone = false;
    m_switchCycle = cycleCounter();
}

void CSerialComThread::SetOperationMode(int mode)
{
    m_operationMode = mode;
    m_baudRetries = kBaudRetries;
    ApplyOperationModeBaudRate();
    // a running timer takes the new mode's period even when the port kept its speed
    if (m_pollTimer.isActive())
        m_pollTimer.start(pollingPeriodMs());
    if (m_graphTimer.isActive())
        m_graphTimer.start(graphPeriodMs());
}

int CSerialComThread::longestRunWaitMs() const
{
    return RaceFetch::longestRunWaitMs(startBlockCount(), pollingPeriodMs(), graphPeriodMs(),
                                       kWiredGraphDelayMs);
}

int CSerialComThread::pollingPeriodMs() const
{
    return isWired() ? kPollIntervalWiredMs : kPollIntervalWirelessMs;
}

int CSerialComThread::graphPeriodMs() const
{
    return isWired() ? kGraphIntervalWiredMs : kGraphIntervalWirelessMs;
}

void CSerialComThread::StartFastModeProbing()
{
    m_vote.probeFast(now());
}

void CSerialComThread::StopResyncTimer()
{
    m_resyncTimer.stop();
    m_resyncStopped = true;
}

void CSerialComThread::StopQuestionsTimer()
{
    m_pollTimer.stop();
    // a race's graphs wait as well, until ResumeQuestions()
    m_graphTimer.stop();
}

quint32 CSerialComThread::cycleCounter() const
{
    QMutexLocker lock(&m_cycleLock);
    return m_cycle;
}

void CSerialComThread::setCycleCounter(quint32 value)
{
    QMutexLocker lock(&m_cycleLock);
    m_cycle = value;
}

void CSerialComThread::advanceCycle()
{
    QMutexLocker lock(&m_cycleLock);
    ++m_cycle;
}

void CSerialComThread::WaitMs(int ms)
{
    const qint64 end = now() + ms;
    for (qint64 left = ms; left > 0; left = end - now())
        processEventsFor(int(std::min<qint64>(left, kWaitSliceMs)));
}

void CSerialComThread::processEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// ---------------------------------------------------------------------------------------------------
// registration

void CSerialComThread::setCoordinator(CCoordinator *coordinator)
{
    QMutexLocker lock(&m_coordinatorLock);
    m_coordinator = coordinator;
    m_starts.dropBefore(++m_linkEvents);
}

CCoordinator *CSerialComThread::coordinator() const
{
    QMutexLocker lock(&m_coordinatorLock);
    return m_coordinator;
}

void CSerialComThread::setIdentifyStartBlock(CStartBlock *startBlock)
{
    QMutexLocker lock(&m_identifyLock);
    m_identifyTarget = startBlock;
}

void CSerialComThread::clearStartBlocks()
{
    // the race's blocks go: it is saved with what they gave while they still exist, and nothing of
    // theirs is skipped, waited for or fetched any more
    SaveRaceUnderWay();
    m_polled.clear();
    if (m_fetch)
        m_fetch->forgetLanes();
}

int CSerialComThread::blocksInSet() const
{
    return startBlockCount() + inactiveStartBlockCount();
}

quint8 CSerialComThread::stateOf(const CStartBlock *block)
{
    const CStartBlockMeasurement *measurement = block->measurement();
    return measurement ? measurement->state() : 0;
}

// ---------------------------------------------------------------------------------------------------
// sending

bool CSerialComThread::sendFrame(const FrameBuilder &build, const LogAppender &log)
{
    QMutexLocker lock(&m_link.writeLock());
    if (!canWrite())
        return false;
    const QByteArray frame = build(m_sequence);
    if (frame.isEmpty())
        return false;
    if (log)
        log(PACKET_LOG{m_sequence, elapsedOnClock(), 0});
    if (!m_link.writeHeld(frame))
        return false;
    ++m_sequence;
    return true;
}

bool CSerialComThread::sendRequest(const QByteArray &mac, quint8 command, const LogAppender &log)
{
    return sendFrame([&](quint16 sequence) { return SerialFrames::request(mac, sequence, command); }, log);
}

template<typename Device>
CSerialComThread::LogAppender CSerialComThread::logTo(Device *device)
{
    return [device](const PACKET_LOG &entry) { device->appendRequestLog(entry); };
}

void CSerialComThread::writeAlarmIndication()
{
    writeRaw(SerialFrames::alarmIndication());
}

void CSerialComThread::forwardToBlocks(int frameLength)
{
    const QByteArray received = m_ring.lastBytes(frameLength);
    const bool sent =
        sendFrame([&](quint16 sequence) { return SerialFrames::forwarded(received, sequence); });
    if (!sent)
        qCDebug(lcSerial) << "NULL";
}

void CSerialComThread::SendStatusRequest(CStartBlock *startBlock)
{
    if (!startBlock || !sendRequest(startBlock->macBytes(), DeviceCommand::kStatusRequest, logTo(startBlock)))
        return;
    startBlock->noteStatusAsked(startBlock->requestLog().constLast().packetNumber, ++m_linkEvents);
    startBlock->CheckMeasurementsStatus(blocksInSet());
    emit data_request_sent(CommandStatus);
}

void CSerialComThread::SendStatusRequestCoordinator(CCoordinator *coordinator)
{
    if (!coordinator ||
        !sendRequest(coordinator->macBytes(), DeviceCommand::kStatusRequest, logTo(coordinator)))
        return;
    coordinator->noteStatusAsked(coordinator->requestLog().constLast().packetNumber, ++m_linkEvents);
    coordinator->CheckMeasurementsStatus(blocksInSet());
    emit data_request_sent(CommandStatus);
}

void CSerialComThread::SendInfoRequest(CStartBlock *startBlock)
{
    if (startBlock && sendRequest(startBlock->macBytes(), DeviceCommand::kInfoRequest, logTo(startBlock)))
        emit data_request_sent(CommandInfo);
}

void CSerialComThread::SendInfoRequestCoordinator(CCoordinator *coordinator)
{
    // until the first spectrum has come the coordinator is asked for its spectrum instead
    const quint8 command = m_newSpectrum ? DeviceCommand::kInfoRequest : DeviceCommand::kSpectrumRequest;
    if (coordinator && sendRequest(coordinator->macBytes(), command, logTo(coordinator)))
        emit data_request_sent(CommandInfo);
}

void CSerialComThread::SendOperationModeSelectionRequest(CStartBlock *startBlock)
{
    if (startBlock && sendRequest(startBlock->macBytes(), DeviceCommand::kOperationModeRequest))
        emit data_request_sent(CommandOperationModeSelection);
}

void CSerialComThread::SendSyncRequest()
{
    sendRequest(SerialFrames::broadcastMac(), DeviceCommand::kSynchronise);
}

void CSerialComThread::OnSetInfoRequest(unsigned char type, QVariant data, CStartBlock *startBlock)
{
    if (!startBlock)
        return;
    const QByteArray mac = startBlock->macBytes();
    sendFrame([&](quint16 sequence) { return SerialFrames::setInfo(mac, sequence, type, data); },
              logTo(startBlock));
}

void CSerialComThread::OnSetInfoRequestCoordinator(unsigned char type, QVariant data,
                                                   CCoordinator *coordinator)
{
    if (!coordinator)
        return;
    const QByteArray mac = coordinator->macBytes();
    sendFrame([&](quint16 sequence) { return SerialFrames::setInfo(mac, sequence, type, data); });
}

void CSerialComThread::OnSetStatusRequest(unsigned char type, QVariant data, CStartBlock *startBlock)
{
    if (!startBlock || !SerialFrames::isBlockSetStatusId(type))
        return;
    int value = data.toInt();
    if (type == kStatusMeasurementActive && value == 0 && m_fetch && m_fetch->keepsLane(startBlock))
        return; // a block still measuring would close its record without the reaction
    if (type == kStatusState) {
        value = applyStateCommand(value, true);
        m_nextRunKind = RaceRun::Kind::Race;
    }
    const QByteArray mac = startBlock->macBytes();
    sendFrame([&](quint16 sequence) { return SerialFrames::setStatusBlock(mac, sequence, type, value); });
}

void CSerialComThread::OnSetStatusRequestCoordinator(unsigned char type, QVariant data,
                                                     CCoordinator *coordinator)
{
    if (!coordinator)
        return;
    const QByteArray mac = coordinator->macBytes();
    sendFrame(
        [&](quint16 sequence) { return SerialFrames::setStatusCoordinator(mac, sequence, type, data); });
}

void CSerialComThread::OnStartTimeRequestCoordinator(unsigned char type, QVariant data,
                                                     CCoordinator *coordinator)
{
    if (!coordinator)
        return;
    const QByteArray mac = coordinator->macBytes();
    sendFrame([&](quint16 sequence) { return SerialFrames::startTimeRequest(mac, sequence, type, data); });
}

void CSerialComThread::OnNewOrvaneAlert(unsigned char type, unsigned short length, unsigned char *data)
{
    CCoordinator *c = coordinator();
    if (type != kOrvaneAlertType || length == 0 || !data || !c)
        return;
    const quint8 ready = data[0] != kOrvaneNotReady ? 1 : 0;
    if (c->statusField10() != ready)
        OnSetStatusRequestCoordinator(kStatusPhotoFinishReady, ready, c);
}

void CSerialComThread::OnSetAllDevicesPowerDown()
{
    m_pollTimer.stop();
    m_graphTimer.stop();
    setPowerDownRequest(m_broadcast);
    // the blocks must be down before the coordinator that relays to them goes
    WaitMs(kPowerDownAllWaitMs);
    setPowerDownRequestCoordinator(coordinator());
    setCycleCounter(0);
    startQuestionsTimerTimeout();
}

void CSerialComThread::OnGetGraphRequest(CStartBlock *startBlock, bool stopTimer)
{
    if (startBlock && sendRequest(startBlock->macBytes(), DeviceCommand::kGraphRequest, logTo(startBlock)))
        emit data_request_sent(CommandGraph);
    if (stopTimer)
        restartPolling();
}

void CSerialComThread::OnGetSoundGraphRequest(CStartBlock *startBlock, bool stopTimer)
{
    if (startBlock &&
        sendRequest(startBlock->macBytes(), DeviceCommand::kSoundGraphRequest, logTo(startBlock)))
        emit data_request_sent(CommandSoundGraph);
    if (stopTimer)
        restartPolling();
}

void CSerialComThread::restartPolling()
{
    m_pollTimer.stop();
    m_graphTimer.stop();
    // leave the line to the graph reply before questions resume
    QTimer::singleShot(kPollRestartAfterGraphRequestMs, this, &CSerialComThread::startQuestionsTimerTimeout);
}

void CSerialComThread::OnAlarmAlertIndication(CStartBlock *)
{
    qCDebug(lcSerial) << "BC alarm indication";
    writeAlarmIndication();
}

void CSerialComThread::OnIdentifierRequest(CStartBlock *startBlock)
{
    if (startBlock && sendRequest(startBlock->macBytes(), DeviceCommand::kIdentifierRequest))
        emit data_request_sent(CommandIdentifier);
}

void CSerialComThread::setPowerDownRequest(CStartBlock *startBlock)
{
    if (startBlock && sendRequest(startBlock->macBytes(), DeviceCommand::kPowerDown, logTo(startBlock)))
        emit data_request_sent(CommandPowerDown);
}

void CSerialComThread::setPowerDownRequestCoordinator(CCoordinator *coordinator)
{
    if (coordinator && sendRequest(coordinator->macBytes(), DeviceCommand::kPowerDown, logTo(coordinator)))
        emit data_request_sent(CommandPowerDown);
}

void CSerialComThread::OnSetCalibrationRequestCoordinator(CCoordinator *coordinator)
{
    if (coordinator)
        sendRequest(coordinator->macBytes(), DeviceCommand::kCalibrationRequest);
}

void CSerialComThread::setResyncRequest(CStartBlock *startBlock)
{
    if (!startBlock)
        return;
    qCDebug(lcSerial).nospace() << "Resync to lane " << startBlock->lane();
    sendRequest(startBlock->macBytes(), DeviceCommand::kResynchronise);
}

// ---------------------------------------------------------------------------------------------------
// reader

void CSerialComThread::onReadyRead()
{
    if (QIODevice *port = m_link.device())
        processReceivedBytes(port->readAll());
}

void CSerialComThread::processReceivedBytes(const QByteArray &bytes)
{
    for (const char byte : bytes)
        processByte(quint8(byte));
}

void CSerialComThread::processByte(quint8 byte)
{
    m_ring.push(byte);
    const bool closing = byte == SerialFrameRing::kEndByte;
    m_answers.byteRead(m_ring.count(), closing ? m_ring.lengthBeforeNewest() : -1);
    if (const std::optional<QByteArray> sender = m_ring.headEndingHere(); sender && isDeviceOfSet(*sender))
        m_answers.frameBegun(m_ring.count());
    if (isWatchingWiredHeaders() && watchHeaders(byte))
        return;
    std::optional<RingFrame> frame = closing ? m_ring.frameEndingHere() : std::nullopt;
    if (!frame)
        return;
    if (isDeviceOfSet(frame->mac))
        m_answers.frameRead();
    handleFrame(*frame);
}

bool CSerialComThread::isDeviceOfSet(const QByteArray &mac) const
{
    const CCoordinator *c = coordinator();
    return (c && c->macBytes() == mac) || m_polled.containsMac(mac) || m_inactive.containsMac(mac);
}

bool CSerialComThread::isWatchingWiredHeaders() const
{
    return isWired() && allReady && isRunStarted();
}

// True when the byte was a header byte.
bool CSerialComThread::watchHeaders(quint8 byte)
{
    const CCoordinator *c = coordinator();
    const WiredHeaderWatch::Step step =
        m_headers.take(byte, c && WiredHeaderWatch::isAlarmCapable(c->softwareVersion()));
    if (step.broadcastAlarm)
        writeAlarmIndication();
    if (step.startHeard) {
        m_startHeaderTime = m_clock->msSinceEpoch();
        setCycleCounter(0);
        startQuestionsTimerTimeout();
    }
    return step.headerByte;
}

void CSerialComThread::handleFrame(RingFrame &frame)
{
    if (frame.command == DeviceCommand::kSampleAck) {
        qCDebug(lcSerial) << "Read Demo ack";
        m_upload.acknowledge();
    } else if (frame.command == DeviceCommand::kCalibrationAck) {
        qCDebug(lcSerial) << "Calibration request ack";
        emit calibration_request_ack_received();
    }

    CStartBlock *target = nullptr;
    {
        QMutexLocker lock(&m_identifyLock);
        target = m_identifyTarget;
    }
    // identifier replies reach the block being identified whatever their source
    if (target && frame.command == DeviceCommand::kIdentifierReply)
        target->HandlePacket(frame.command, quint16(frame.items.size()),
                             reinterpret_cast<unsigned char *>(frame.items.data()));
    dispatchToPolledBlock(frame);
    dispatchToCoordinator(frame);
}

void CSerialComThread::dispatchToPolledBlock(RingFrame &frame)
{
    for (CStartBlock *block : polledBlocks()) {
        if (block->macBytes() != frame.mac)
            continue;
        block->stampReplyTime(frame.sequence, elapsedOnClock());
        if (frame.command == DeviceCommand::kStatusReply)
            block->noteStatusReported(frame.sequence, ++m_linkEvents);
        if (isStrayGraph(frame.command))
            return;
        block->HandlePacket(frame.command, quint16(frame.items.size()),
                            reinterpret_cast<unsigned char *>(frame.items.data()));
        return;
    }
}

// A graph that comes while no run's graphs are fetched, late after its race was saved, is in no file: the
// live view is not to show it, nor the next race to keep it as its own.
bool CSerialComThread::isStrayGraph(quint8 command) const
{
    const bool graph = command == DeviceCommand::kGraphReply || command == DeviceCommand::kSoundGraphReply;
    return graph && m_fetch && !m_fetch->state().isFetchingGraphs();
}

void CSerialComThread::dispatchToCoordinator(RingFrame &frame)
{
    CCoordinator *c = coordinator();
    if (!c || c->macBytes() != frame.mac)
        return;
    const int frameLength = int(frame.items.size()) + SerialFrameRing::kFrameOverhead;
    if (frame.command == DeviceCommand::kStartIndication) {
        onStartIndication(frame, frameLength);
        if (isWired())
            return; // the blocks heard it from us, or an earlier gun is not theirs
    } else if (frame.command == DeviceCommand::kForwardToBlocks) {
        forwardToBlocks(frameLength);
        return;
    }
    c->stampReplyTime(frame.sequence, elapsedOnClock());
    const bool status = frame.command == DeviceCommand::kStatusReply;
    if (status)
        c->noteStatusReported(frame.sequence, ++m_linkEvents);
    c->HandlePacket(frame.command, quint16(frame.items.size()),
                    reinterpret_cast<unsigned char *>(frame.items.data()));
    if (status)
        takeCoordinatorStatus(frame, c);
}

// The coordinator's state tells whether it confirmed the run's Ready or started, and its count whether a
// gun came or it restarted.
void CSerialComThread::takeCoordinatorStatus(const RingFrame &frame, CCoordinator *coordinator)
{
    const quint64 askedAt = coordinator->statusCurrentAt();
    StartCountWatch::Change count = StartCountWatch::Change::Unknown;
    if (DeviceItems::holds(frame.items, kStatusStartCount))
        count = m_starts.report(coordinator->statusField12(), askedAt);
    std::optional<quint8> state;
    if (DeviceItems::holds(frame.items, kStatusState))
        state = coordinator->state();
    if (!m_fetch || (!state && count == StartCountWatch::Change::Unknown))
        return;
    const RaceGun::Verdict verdict = m_fetch->takeCoordinatorStatus(state, count, askedAt, polledBlocks());
    if (verdict == RaceGun::Verdict::Restarted)
        coordinatorRestarted(count == StartCountWatch::Change::Fell);
    else if (verdict == RaceGun::Verdict::Refused)
        allReady = isEverybodyReady(); // as the next tick counts them: a Ready now is their Idle
}

// Restarted before the gun, the coordinator is no longer ready: the run waits for its own gun, and the
// Ready reaches the coordinator again, at once when its count fell, else by the forced-state repeat.
void CSerialComThread::coordinatorRestarted(bool countFell)
{
    if (m_forceMode != DeviceReady || isRunStarted())
        return;
    qCDebug(lcSerial) << "Coordinator restarted before the gun: it is readied again";
    allReady = m_everybodyReadySent = false;
    // an IDLE may be a gun whose start it did not count: the blocks prove it before the repeat, if so. Its
    // window for a repeated Ready went with the restart.
    m_readyRepeatDue = !countFell;
    countFell ? sendStateCommand(DeviceReady, m_broadcast) : startForceClock(DeviceReady);
}

// The gun is the run's only once the coordinator confirmed the run's Ready; wired blocks hear the start
// only from us, so they hear no earlier one.
void CSerialComThread::onStartIndication(const RingFrame &frame, int frameLength)
{
    qCDebug(lcSerial) << "RX Start indication from CU";
    const std::optional<HX_GPS_TIME> record = CCoordinator::startRecordOf(frame.items);
    RaceFetch::Indication taken = RaceFetch::Indication::NotArmed;
    if (m_fetch)
        taken = m_fetch->takeIndication(record, m_forceMode == DeviceReady, polledBlocks(), ++m_linkEvents);
    if (record)
        m_lastIndication = record;
    checkHold();
    if (!isWired() || taken == RaceFetch::Indication::EarlierGun || taken == RaceFetch::Indication::SecondGun)
        return;
    forwardToBlocks(frameLength);
    qCDebug(lcSerial) << "redirect start indication";
    m_headers.setThresholds(m_ring.lastBytes(frameLength));
}

// ---------------------------------------------------------------------------------------------------
// Ready, Idle and participation

int CSerialComThread::applyStateCommand(int value, bool newRun)
{
    // Ready on a system that is all ready takes everybody back to Idle; once the race has started (the
    // wired blocks keep the flag until polling resumes) it arms the next one
    if (value == DeviceReady && allReady && !isRunStarted())
        value = DeviceIdle;
    if (value == DeviceReady)
        beginReadyPhase(newRun);
    else if (value == DeviceIdle)
        beginIdlePhase();
    return value;
}

// Every device reports READY after the run's Ready, as a tick counts them.
bool CSerialComThread::isEverybodyReady() const
{
    const CCoordinator *c = coordinator();
    const QList<CStartBlock *> blocks = polledBlocks();
    return c && isReadyForRun(c->state(), c->statusCurrentAt()) &&
           std::all_of(blocks.cbegin(), blocks.cend(), [this](const CStartBlock *block) {
               return isReadyForRun(stateOf(block), block->statusCurrentAt());
           });
}

// Ready or Idle from the serial object itself, with the work of the command, to the run under way.
void CSerialComThread::sendStateCommand(int value, CStartBlock *target)
{
    if (!target)
        return;
    value = applyStateCommand(value, false);
    const QByteArray mac = target->macBytes();
    sendFrame(
        [&](quint16 sequence) { return SerialFrames::setStatusBlock(mac, sequence, kStatusState, value); });
}

void CSerialComThread::beginReadyPhase(bool newRun)
{
    if (newRun || !m_fetch) {
        // the race before is saved with what it has, or called off: the blocks are about to drop its graphs
        SaveRaceUnderWay();
        m_fetch =
            std::make_shared<RaceFetch>(static_cast<RaceFetchLink &>(*this), ++m_runCount, m_nextRunKind,
                                        StartsKnown::of(coordinator(), m_lastIndication), m_starts);
    }
    m_wasReady = m_readyRepeatDue = false;
    m_headers.forgetStart();
    m_everybodyReadySent = false;
    startForceClock(DeviceReady);
    m_fetch->arm(polledBlocks(), ++m_linkEvents);
    qCDebug(lcSerial) << "Set status ready";
}

void CSerialComThread::beginIdlePhase()
{
    // a run whose gun the devices proved is still saved with what its blocks report; any other is called off
    if (m_fetch && !m_fetch->state().hasStarted())
        saveRaceWithWhatArrived();
    m_headers.forgetStart();
    startForceClock(DeviceIdle);
    for (CStartBlock *block : polledBlocks()) {
        if (CStartBlockMeasurement *measurement = block->measurement())
            measurement->SetRacePhase(CStartBlockMeasurement::kRacePhaseIdle);
    }
    if (CCoordinator *c = coordinator())
        OnSetStatusRequestCoordinator(kStatusStartSystemReady, 0, c);
    // the blocks keep their graphs through Idle: a race whose graphs are being fetched is still saved
    if (!m_pollTimer.isActive())
        ResumeQuestions();
    if (m_resyncTimer.isActive())
        StopResyncTimer();
    qCDebug(lcSerial) << "Set status idle";
}

void CSerialComThread::startForceClock(int mode)
{
    m_forceMode = mode;
    m_forceClockStart = now();
}

void CSerialComThread::dropForceClock(const char *debugText)
{
    if (!m_forceClockStart)
        return;
    m_forceClockStart.reset();
    qCDebug(lcSerial) << debugText;
}

void CSerialComThread::OnParticipationStatusChanged(CStartBlock *startBlock)
{
    if (!startBlock)
        return;
    const int status = startBlock->participationStatus();
    if (isLeftOut(status)) {
        if (m_fetch && m_fetch->keepsLane(startBlock)) {
            // the lane raced: its reaction and graphs are still fetched and saved
            qCDebug(lcSerial).nospace()
                << "Lane " << startBlock->lane() << " left out once its race is saved";
            m_fetch->leaveOutWhenSaved(startBlock);
            return;
        }
        leaveOutNow(startBlock);
        return;
    } else if (isParticipating(status)) {
        OnSetStatusRequest(kStatusMeasurementActive, 1, startBlock);
        qCDebug(lcSerial) << "Set measurement active";
        // the new lane must be armed too before everybody counts as ready again; once the run has started
        // the flag may still stand (wired: until polling resumes), and a Ready then would close the run
        if (allReady && !isRunStarted()) {
            allReady = false;
            OnSetStatusRequestCoordinator(kStatusStartSystemReady, 0, coordinator());
            sendStateCommand(DeviceReady, startBlock);
            startQuestionsTimerTimeout();
        }
        if (!polledBlocks().contains(startBlock)) {
            if (isRunUnderWay())
                RaceFetch::takeJoiningLane(startBlock);
            appendStartBlock(startBlock);
        }
        removeInactiveStartBlock(startBlock);
    } else {
        return;
    }
    OnStartBlockSetChanged();
}

void CSerialComThread::leaveOutNow(CStartBlock *startBlock)
{
    OnSetStatusRequest(kStatusMeasurementActive, 0, startBlock);
    qCDebug(lcSerial) << "Set measurement inactive";
    if (CStartBlockMeasurement *measurement = startBlock->measurement())
        measurement->setState(DeviceIdle);
    removeStartBlock(startBlock);
    if (!inactiveBlocks().contains(startBlock))
        appendInactiveStartBlock(startBlock);
    OnStartBlockSetChanged();
}

void CSerialComThread::leaveOut(CStartBlock *block)
{
    if (isLeftOut(block->participationStatus()))
        leaveOutNow(block);
}

void CSerialComThread::OnStartBlockSetChanged()
{
    m_polledIndex = 0;
    if (m_fetch)
        m_fetch->forgetGraphWait(); // a block given up on before is waited for afresh
    if (!m_pollTimer.isActive())
        return;
    m_pollTimer.stop();
    setCycleCounter(0);
    m_pollTimer.start();
}

// ---------------------------------------------------------------------------------------------------
// polling

void CSerialComThread::startQuestionsTimerTimeout()
{
    if (m_link.isLost())
        return; // nothing is asked until a port is opened again
    m_quiet = false;
    m_switchCycle = 0;
    m_graphTimer.stop();
    m_pollTimer.start(pollingPeriodMs());
}

void CSerialComThread::ResumeQuestions()
{
    if (!isFetchingRunGraphs() || m_link.isLost()) {
        startQuestionsTimerTimeout();
        return;
    }
    // the blocks still hold the race's graphs: fetching goes on where it was
    m_pollTimer.stop();
    if (!m_graphTimer.isActive())
        m_graphTimer.start(graphPeriodMs());
}

void CSerialComThread::SaveRaceUnderWay()
{
    const bool fetching = isFetchingRunGraphs() || m_graphTimer.isActive() || m_graphStartTimer.isActive();
    saveRaceWithWhatArrived();
    m_graphStartTimer.stop();
    if (fetching && !m_link.isLost()) {
        // an armed block must not be asked for graphs of a race already saved
        m_graphTimer.stop();
        setCycleCounter(0);
        startQuestionsTimerTimeout();
    }
}

void CSerialComThread::OnQuestionsTimer()
{
    if (m_link.isLost())
        return;
    CCoordinator *c = coordinator();
    const QList<CStartBlock *> blocks = polledBlocks();
    if (blocks.isEmpty()) {
        if (c)
            pollWithoutBlocks(c);
    } else {
        pollBlocks(blocks, c);
    }
    superviseLinkSpeed();
    checkHold();
}

void CSerialComThread::pollWithoutBlocks(CCoordinator *coordinator)
{
    updateAllIdle(m_forceMode == DeviceIdle && coordinator->state() == DeviceIdle);
    if (!isRunStarted() && isReadyForRun(coordinator->state(), coordinator->statusCurrentAt())) {
        dropForceClock("Delete force ready timer");
        allReady = true;
        if (!m_everybodyReadySent) {
            qCDebug(lcSerial) << "Everybody ready!";
            sendCoordinatorStatusRepeatedly(kStatusStartSystemReady, coordinator);
            if (isWired())
                sendCoordinatorStatusRepeatedly(kStatusArmed, coordinator);
            qCDebug(lcSerial) << "Set VQR true";
            m_everybodyReadySent = true;
        }
    } else {
        allReady = false;
    }

    if (cycleCounter() % kQuestionsPerCycle < kInfoQuestion) {
        SendStatusRequestCoordinator(coordinator);
        advanceCycle();
        return;
    }
    askInactiveOrCoordinatorInfo(coordinator);
}

void CSerialComThread::askInactiveOrCoordinatorInfo(CCoordinator *coordinator)
{
    const QList<CStartBlock *> inactive = inactiveBlocks();
    if (m_inactiveIndex < quint32(inactive.size())) {
        SendStatusRequest(inactive.at(int(m_inactiveIndex)));
        ++m_inactiveIndex;
        return;
    }
    SendInfoRequestCoordinator(coordinator);
    m_polledIndex = 0;
    m_inactiveIndex = 0;
    advanceCycle();
}

void CSerialComThread::sendCoordinatorStatusRepeatedly(quint8 id, CCoordinator *coordinator)
{
    for (int i = 0; i < kAnnounceRepeats; ++i)
        OnSetStatusRequestCoordinator(id, 1, coordinator);
}

void CSerialComThread::pollBlocks(const QList<CStartBlock *> &blocks, CCoordinator *coordinator)
{
    if (m_quiet)
        m_pollTimer.stop(); // this tick still completes
    const BlockCounts counts = countBlockStates(blocks);
    repeatForcedState(counts, int(blocks.size()), coordinator);
    const bool reactionsIn = collectReactions(blocks);
    const int n = int(blocks.size());
    updateAllIdle(m_forceMode == DeviceIdle && counts.idle == n && coordinator &&
                  coordinator->state() == DeviceIdle);

    if (!isRunStarted() && counts.allReadyState && coordinator &&
        isReadyForRun(coordinator->state(), coordinator->statusCurrentAt())) {
        if (!announceEverybodyReady(coordinator))
            return;
    } else {
        allReady = false;
        if (sendSyncInsteadOfQuestion(reactionsIn))
            return;
    }
    askNextQuestion(blocks, coordinator);
}

CSerialComThread::BlockCounts CSerialComThread::countBlockStates(const QList<CStartBlock *> &blocks)
{
    BlockCounts counts;
    for (CStartBlock *block : blocks) {
        const quint8 state = stateOf(block);
        // a READY of before the Ready, such as one from before a stall or a pull, follows nothing
        const bool followed = state == DeviceReady && isCurrentForRun(block->statusCurrentAt());
        counts.allReadyState = counts.allReadyState && followed;
        if (m_forceMode == DeviceReady && followed) {
            m_wasReady = true;
            if (m_fetch)
                m_fetch->noteFollowed(block, blocks);
            ++counts.ready;
        } else if (state == DeviceIdle) {
            ++counts.idle;
        }
    }
    return counts;
}

void CSerialComThread::repeatForcedState(const BlockCounts &counts, int blockCount, CCoordinator *coordinator)
{
    if (!m_forceClockStart || now() - *m_forceClockStart <= kForceRepeatMs)
        return;
    if (m_forceMode == DeviceReady) {
        // too late in the coordinator's window, the race is run (arming again would wipe its reactions),
        // or the Ready was called off
        if (!coordinator || !(coordinator->isTimeWindowOpen() || m_readyRepeatDue) || isRunStarted() ||
            (m_fetch && m_fetch->state().isCalledOff())) {
            m_forceClockStart.reset();
            return;
        }
        if (counts.ready == blockCount && isReadyForRun(coordinator->state(), coordinator->statusCurrentAt()))
            return;
        qCDebug(lcSerial) << "Force to ready";
        sendStateCommand(DeviceReady, m_broadcast);
    } else if (m_forceMode == DeviceIdle) {
        if (counts.idle != blockCount) {
            qCDebug(lcSerial) << "Force SB to idle";
            sendStateCommand(DeviceIdle, m_broadcast);
        }
        // the coordinator is never sent a state; it is only noted
        if (coordinator && coordinator->state() != DeviceIdle)
            qCDebug(lcSerial) << "Force CU to idle";
    }
}

bool CSerialComThread::collectReactions(const QList<CStartBlock *> &blocks)
{
    // a gun proven before any block reported READY armed them all the same
    m_wasReady = m_wasReady || (m_fetch && m_fetch->hasGun() && m_forceMode == DeviceReady);
    RaceFetch::Tick tick;
    tick.wasReady = m_wasReady;
    tick.counting = countsReactions();
    const int sweep = int(blocks.size()) + 1;
    tick.linkAnswered = m_answers.answeredWithin(kRoundsHeardWithin * sweep);
    m_answers.pollingTick(sweep);
    if (!m_fetch)
        return false; // before the first Ready nothing counts
    const std::shared_ptr<RaceFetch> fetch = m_fetch;
    const RaceFetch::Reactions reactions = fetch->collectReactions(blocks, tick);
    if (reactions.anyCounted && m_resyncTimer.isActive())
        StopResyncTimer();
    return reactions.allIn;
}

// Reactions count under Ready, and for a run that has started also after an Idle: it is still saved.
bool CSerialComThread::countsReactions() const
{
    return m_forceMode == DeviceReady || isRunUnderWay();
}

void CSerialComThread::startGraphsAfterReactions()
{
    qCDebug(lcSerial) << "All reactions received, get graphs";
    if (!isWired()) {
        startGraphsTimerTimeout();
        return;
    }
    m_pollTimer.stop();
    const qint64 sinceHeader = m_clock->msSinceEpoch() - m_startHeaderTime;
    const qint64 delay = sinceHeader < kWiredGraphDelayMs ? kWiredGraphDelayMs - sinceHeader : 0;
    qCDebug(lcSerial).nospace() << "Wired Graph Delay " << delay;
    m_graphStartTimer.start(int(delay));
}

void CSerialComThread::fetchGraphs(bool waitForWiredBlocks)
{
    if (waitForWiredBlocks)
        startGraphsAfterReactions();
    else
        startGraphsTimerTimeout();
}

void CSerialComThread::requestGraph(CStartBlock *block, bool sound)
{
    if (sound)
        OnGetSoundGraphRequest(block, false);
    else
        OnGetGraphRequest(block, false);
}

CSerialComThread::ReadyWait CSerialComThread::readyWait() const
{
    if (m_fetch && m_fetch->holdsReady())
        return m_fetch->hasGun() ? ReadyWait::Reactions : ReadyWait::StartProof;
    return isLinkSilent() ? ReadyWait::Link : ReadyWait::None;
}

void CSerialComThread::checkHold()
{
    const std::pair<ReadyWait, bool> hold{readyWait(), holdsIdle()};
    if (std::exchange(m_holdSeen, hold) != hold)
        emit ready_hold_changed();
}

void CSerialComThread::updateAllIdle(bool idle)
{
    if (idle)
        dropForceClock("Delete force idle timer");
    m_allIdle = idle;
}

bool CSerialComThread::announceEverybodyReady(CCoordinator *coordinator)
{
    dropForceClock("Delete force ready timer");
    allReady = true;
    if (!m_everybodyReadySent) {
        qCDebug(lcSerial) << "Everybody ready!";
        sendCoordinatorStatusRepeatedly(kStatusArmed, coordinator);
        sendCoordinatorStatusRepeatedly(kStatusStartSystemReady, coordinator);
        qCDebug(lcSerial) << "Set VQR true";
        m_everybodyReadySent = true;
        if (isWired())
            SendStatusRequestCoordinator(coordinator);
        for (int i = 0; i < kAnnounceRepeats; ++i)
            OnSetStatusRequest(kStatusArmed, 1, m_broadcast);
    }
    if (!isWired())
        return true;
    m_headers.rearm();
    m_quiet = true;
    qCDebug(lcSerial) << "Wired mode and all ready, be quiet";
    if (m_resyncTimer.isActive())
        return true;
    qCDebug(lcSerial) << "Start resync timer";
    m_resyncTimer.start(kResyncIntervalMs);
    m_resyncStopped = false;
    return false;
}

bool CSerialComThread::sendSyncInsteadOfQuestion(bool reactionsIn)
{
    if (!isWired() || !m_resyncStopped)
        return false;
    // while a race is armed or running the blocks must not be disturbed
    if (m_forceMode == DeviceReady && (!isRunStarted() || !reactionsIn))
        return false;
    ++m_syncTicks;
    if (m_syncTicks % kQuestionsPerCycle != kSyncTickSlot)
        return false;
    SendSyncRequest();
    return true;
}

void CSerialComThread::askNextQuestion(const QList<CStartBlock *> &blocks, CCoordinator *coordinator)
{
    const quint32 n = quint32(blocks.size());
    if (cycleCounter() % kQuestionsPerCycle < kInfoQuestion) {
        if (m_polledIndex < n)
            SendStatusRequest(blocks.at(int(m_polledIndex)));
        else
            SendStatusRequestCoordinator(coordinator);
        ++m_polledIndex;
        if (m_polledIndex > n) {
            m_polledIndex = 0;
            advanceCycle();
        }
        return;
    }
    if (m_polledIndex < n) {
        SendInfoRequest(blocks.at(int(m_polledIndex)));
        ++m_polledIndex;
        return;
    }
    if (isProbeDue(blocks)) {
        probeOperationMode(blocks, coordinator);
        return;
    }
    askInactiveOrCoordinatorInfo(coordinator);
}

bool CSerialComThread::isProbeDue(const QList<CStartBlock *> &blocks)
{
    if (m_userSelectedOperationMode != OperationModeAutomatic)
        return false;
    QList<quint8> states;
    for (const CStartBlock *block : blocks)
        states << stateOf(block);
    return m_vote.isProbeDue(states, cycleCounter(), now());
}

void CSerialComThread::probeOperationMode(const QList<CStartBlock *> &blocks, CCoordinator *coordinator)
{
    const quint32 n = quint32(blocks.size());
    if (m_probeIndex >= n) {
        ++m_probeIndex;
        if (m_probeIndex >= n)
            m_probeIndex = 0;
        return;
    }
    CStartBlock *block = blocks.at(int(m_probeIndex));
    if (block->isProbed()) {
        // the answer had a whole cycle to arrive
        block->setProbed(false);
        m_polledIndex = 0;
        advanceCycle();
        m_pollTimer.stop();
        QTimer::singleShot(kEvaluateDelayMs, this, &CSerialComThread::OnEvaluateOperationModeSelection);
        return;
    }
    if (baudRate() == kBaudWireless) {
        // a wired block can only answer at the wired speed
        if (coordinator)
            OnSetInfoRequestCoordinator(kInfoLinkSpeed, kLinkSpeedWired, coordinator);
        reopenPort(kBaudWired);
        return;
    }
    if (CStartBlockMeasurement *measurement = block->measurement())
        measurement->setOperationModeReply(CStartBlockMeasurement::kOperationModeNone);
    SendOperationModeSelectionRequest(block);
    block->setProbed(true);
}

void CSerialComThread::superviseLinkSpeed()
{
    CCoordinator *c = coordinator();
    if (c && c->linkState() == LinkLost && m_baudSwitchDone)
        ApplyOperationModeBaudRate();
    if (m_baudSwitchDone || !c || cycleCounter() < m_switchCycle + 2)
        return;
    const QList<PACKET_LOG> &log = c->requestLog();
    if (log.size() < 2)
        return;
    if (log.at(log.size() - 2).replyTime != 0) {
        m_baudSwitchDone = true;
        qCDebug(lcSerial) << "Baud rate switch successfull";
        return;
    }
    if (m_baudRetries > 0)
        --m_baudRetries;
    if (m_baudRetries == 0) {
        m_baudSwitchDone = true;
        reopenPort(kBaudWired);
        return;
    }
    reopenPort(baudRate() == kBaudWireless ? kBaudWired : kBaudWireless);
    ApplyOperationModeBaudRate();
}

// ---------------------------------------------------------------------------------------------------
// graph polling

void CSerialComThread::startGraphsTimerTimeout()
{
    if (m_link.isLost() || (m_fetch && m_fetch->state().isSaved()))
        return;
    if (m_fetch)
        m_fetch->markGraphs();
    m_answers.graphPollingBegins();
    m_pollTimer.stop();
    m_graphTimer.start(graphPeriodMs());
}

void CSerialComThread::OnGraphTimerTimeout()
{
    if (m_link.isLost())
        return;
    const std::shared_ptr<RaceFetch> fetch = m_fetch;
    if (!fetch) {
        // graphs without a Ready before them belong to no run: one is asked for, and polling goes on
        const QList<CStartBlock *> blocks = polledBlocks();
        const auto missing = std::find_if(blocks.cbegin(), blocks.cend(), [](const CStartBlock *block) {
            return !block->measurement() || !block->measurement()->hasGraph();
        });
        if (missing != blocks.cend())
            OnGetGraphRequest(*missing, false);
        endGraphPolling();
        return;
    }
    const bool heard = m_answers.takeHeardSinceGraphTick();
    const bool more = fetch->fetchNextGraph(polledBlocks(), heard);
    if (fetch != m_fetch)
        return; // the next race was readied while the save was handled; its blocks are polled now
    if (!more || !m_wasReady) {
        endGraphPolling();
        return;
    }
    // only the awaited block is asked: the coordinator shows whether the link itself is alive, and a port
    // that a silent spell left at the other speed is set to the coordinator's again
    if (!heard) {
        SendStatusRequestCoordinator(coordinator());
        superviseLinkSpeed();
    }
}

// The graphs still missing can no longer come: a race is saved as graph polling would save it.
void CSerialComThread::saveRaceWithWhatArrived()
{
    if (const std::shared_ptr<RaceFetch> fetch = m_fetch)
        fetch->saveWithWhatArrived();
}

void CSerialComThread::endGraphPolling()
{
    m_graphTimer.stop();
    setCycleCounter(0);
    startQuestionsTimerTimeout();
}

// ---------------------------------------------------------------------------------------------------
// operation-mode vote

void CSerialComThread::OnEvaluateOperationModeSelection()
{
    const QList<CStartBlock *> blocks = polledBlocks();
    const quint32 n = quint32(blocks.size());
    if (m_probeIndex < n) {
        const CStartBlockMeasurement *measurement = blocks.at(int(m_probeIndex))->measurement();
        evaluateModeAnswer(measurement ? measurement->operationModeReply()
                                       : CStartBlockMeasurement::kOperationModeNone);
    }
    ++m_probeIndex;
    if (m_probeIndex >= n)
        m_probeIndex = 0;
    setCycleCounter(0);
    startQuestionsTimerTimeout();
}

void CSerialComThread::evaluateModeAnswer(int answer)
{
    const OperationModeVote::Verdict verdict = m_vote.take(answer);
    if (verdict == OperationModeVote::Verdict::Wireless) {
        switchToWireless();
    } else if (verdict == OperationModeVote::Verdict::Wired && !isWired()) {
        // one wired answer is proof enough
        SetOperationMode(OperationModeWired);
        emit change_operation_mode(OperationModeWired);
    }
}

void CSerialComThread::switchToWireless()
{
    if (isWired())
        emit change_operation_mode(OperationModeWireless);
    SetOperationMode(OperationModeWireless);
}

// ---------------------------------------------------------------------------------------------------
// start-sound upload

void CSerialComThread::OnSetDemoSampleRequest(unsigned short sampleFrequency, QByteArray *data,
                                              QStringList macAddresses)
{
    if (!data)
        return;
    // our own copy: every named device gets the whole sample, whatever the caller does with its buffer
    const QByteArray sample = *data;
    if (sample.size() > kMaxSampleSize) {
        qCDebug(lcSerial) << "Sample too long:" << sample.size();
        return;
    }
    m_pollTimer.stop();
    const bool blockNamed =
        m_upload.loadNamed(macAddresses, coordinator(), polledBlocks(), isWired(), sampleFrequency, sample);
    if (blockNamed && !isWired())
        showUploadImpossibleWarning();
    setCycleCounter(0);
    startQuestionsTimerTimeout();
}

void CSerialComThread::readOrWait(int sliceMs)
{
    if (canWrite() && m_link.device()->bytesAvailable() > 0)
        onReadyRead();
    else
        processEventsFor(sliceMs);
}
