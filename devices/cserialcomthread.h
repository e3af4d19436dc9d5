#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include "core/sharedtypes.h"
#include "devices/linkanswerwatch.h"
#include "devices/lockedblocklist.h"
#include "devices/operationmodevote.h"
#include "devices/portkeeper.h"
#include "devices/racefetch.h"
#include "devices/racerun.h"
#include "devices/sampleuploadprogress.h"
#include "devices/serialframering.h"
#include "devices/startcountwatch.h"
#include "devices/startsoundupload.h"
#include "devices/wiredheaderwatch.h"

class QIODevice;
class QSerialPort;
class CCoordinator;
class CStartBlock;
class SerialClock;

// Owns the serial port to the coordinator and everything that goes over it: builds and writes every
// request, reads and dispatches the replies, polls the devices in rotation, runs a race from Ready to the
// saved graphs, uploads start-sound samples and detects wired or wireless operation.
//
// The thread only runs an empty event loop: this object, its timers and its port live in the GUI thread.
// The port is opened through a factory and time is read from one clock, so tests can put an in-memory
// device and a clock of their own in their place.
class CSerialComThread : public QThread, private RaceFetchLink, private StartSoundUploadLink
{
    Q_OBJECT

public:
    // Opens the named port read-write at the given speed (8 data bits, no parity, 1 stop bit, no flow
    // control); nullptr when it cannot be opened. The caller takes ownership.
    using PortFactory = std::function<QIODevice *(const QString &name, qint32 baudRate)>;

    static constexpr qint32 kBaudWired = 9600;
    static constexpr qint32 kBaudWireless = 38400;
    static constexpr int kMaxSampleSize = StartSoundUpload::kMaxSampleSize;

    explicit CSerialComThread(QObject *parent = nullptr, PortFactory portFactory = {},
                              std::shared_ptr<SerialClock> clock = {});
    ~CSerialComThread() override;

    // The port failed after it had opened (the device went away): it is closed, nothing is polled or
    // written until a port is opened again.
    bool isPortLost() const { return m_link.isLost(); }

    // Every device has followed Ready and the race has not started; read directly by the test dialogs.
    bool allReady = false;

    void OpenPort(const QString &portText, qint32 baudRate);
    void ApplyOperationModeBaudRate();
    void SetOperationMode(int mode);
    qint32 baudRate() const { return m_link.baudRate(); }
    // Waits until every byte written so far has left the port; false when they did not within the time.
    bool waitForBytesWritten(int msecs) { return m_link.waitForBytesWritten(msecs); }
    int operationMode() const { return m_operationMode; }
    int userSelectedOperationMode() const { return m_userSelectedOperationMode; }
    void setUserSelectedOperationMode(int mode) { m_userSelectedOperationMode = mode; }
    void StartFastModeProbing();
    void StopResyncTimer();
    // Also pauses the fetching of a race's graphs.
    void StopQuestionsTimer();
    // Polling again, or, while a race's graphs are being fetched, their fetching where it stopped; opening
    // the port does this.
    void ResumeQuestions();
    // The run is cut off, its fetching ends: the lanes are about to be rebuilt or armed for the next race.
    // A run whose gun the devices proved is saved now with what arrived; any other is called off.
    void SaveRaceUnderWay();
    // The run that the last Ready began (null before the first). Each Ready makes a new one; the old one
    // keeps what it was for whoever still holds it.
    RaceRunPointer raceRun() const { return m_fetch ? m_fetch->run() : nullptr; }
    // The run had its gun, proven by the devices or told by a start indication they have still to prove.
    bool isRunStarted() const { return m_fetch && m_fetch->hasIndication(); }
    // The HX_GPS_TIME of the gun the run under way took, if its start indication carried one.
    std::optional<HX_GPS_TIME> gunTime() const { return m_fetch ? m_fetch->gunTime() : std::nullopt; }
    // What a Ready waits for now: the reaction file of the race under way (its reactions and their graphs
    // fetched or given up), the devices' proof of a gun told, or a link that answers again after a whole
    // polling sweep without a good frame. ready_hold_changed() tells when that changes.
    enum class ReadyWait { None, Link, StartProof, Reactions };
    ReadyWait readyWait() const;
    bool holdsReady() const { return readyWait() != ReadyWait::None; }
    // An Idle waits for a link that answers.
    bool holdsIdle() const { return isLinkSilent(); }
    bool isLinkSilent() const { return !m_link.isLost() && m_answers.isSilent(); }
    // The kind of run the next Ready from outside begins; any state command from outside uses it up.
    void setNextRunKind(RaceRun::Kind kind) { m_nextRunKind = kind; }
    // How long a run that has started may take, at most, until its last save by the usual waits.
    int longestRunWaitMs() const;
    void Quit() { quit(); }
    // The program ends: the port closes and nothing more is asked of the devices or read from them. This
    // object and its timers live in the window's thread, so ending this thread's own loop stops none of it.
    void closeLink()
    {
        stopWritingTimers();
        m_link.closeForGood();
    }
    // The polling round counter; 4 makes the next round ask every device for its info fields.
    quint32 cycleCounter() const;
    void setCycleCounter(quint32 value);

    void setCoordinator(CCoordinator *coordinator);
    void clearCoordinator() { setCoordinator(nullptr); }
    CCoordinator *coordinator() const;
    void setIdentifyStartBlock(CStartBlock *startBlock);
    void clearIdentifyStartBlock() { setIdentifyStartBlock(nullptr); }

    void appendStartBlock(CStartBlock *startBlock) { m_polled.append(startBlock); }
    void removeStartBlock(CStartBlock *startBlock) { m_polled.remove(startBlock); }
    void clearStartBlocks();
    CStartBlock *startBlockAt(int index) const { return m_polled.at(index); }
    int startBlockCount() const { return m_polled.size(); }
    void appendInactiveStartBlock(CStartBlock *startBlock) { m_inactive.append(startBlock); }
    void removeInactiveStartBlock(CStartBlock *startBlock) { m_inactive.remove(startBlock); }
    void clearInactiveStartBlocks() { m_inactive.clear(); }
    CStartBlock *inactiveStartBlockAt(int index) const { return m_inactive.at(index); }
    int inactiveStartBlockCount() const { return m_inactive.size(); }

    void SendStatusRequest(CStartBlock *startBlock);
    void SendStatusRequestCoordinator(CCoordinator *coordinator);
    void SendInfoRequest(CStartBlock *startBlock);
    void SendInfoRequestCoordinator(CCoordinator *coordinator);
    void SendOperationModeSelectionRequest(CStartBlock *startBlock);
    void SendSyncRequest();
    // Uploads a sample to one device in acknowledged packets; false when refused, cancelled or cut off.
    bool LoadSamples(const QByteArray &mac, quint16 samplePeriod, const QByteArray &sample)
    {
        return m_upload.load(mac, samplePeriod, sample);
    }
    void WaitMs(int ms) override;

    // The reader's work on bytes from the port, byte by byte.
    void processReceivedBytes(const QByteArray &bytes);

    // State the polling works on, for the views and for tests.
    quint16 sequenceCounter() const { return m_sequence; }
    quint32 polledIndex() const { return m_polledIndex; }
    quint32 probeIndex() const { return m_probeIndex; }
    int forceMode() const { return m_forceMode; }
    bool isAllIdle() const { return m_allIdle; }
    bool isQuiet() const { return m_quiet; }
    bool isPolling() const { return m_pollTimer.isActive(); }
    int pollingInterval() const { return m_pollTimer.interval(); }
    bool isGraphPolling() const { return m_graphTimer.isActive(); }
    int graphInterval() const { return m_graphTimer.interval(); }
    bool isResyncTimerRunning() const { return m_resyncTimer.isActive(); }
    int resyncInterval() const { return m_resyncTimer.interval(); }
    bool isGraphStartPending() const { return m_graphStartTimer.isActive(); }
    int graphStartDelay() const { return m_graphStartTimer.interval(); }
    bool isBaudSwitchDone() const { return m_baudSwitchDone; }
    int baudRetriesLeft() const { return m_baudRetries; }
    quint8 alarmThreshold() const { return m_headers.alarmThreshold(); }
    quint8 startThreshold() const { return m_headers.startThreshold(); }
    int wiredVotes() const { return m_vote.wiredVotes(); }
    int wirelessVotes() const { return m_vote.wirelessVotes(); }
    QList<CStartBlock *> skippedBlocks() const
    {
        return m_fetch ? m_fetch->skipped() : QList<CStartBlock *>();
    }
    CStartBlock *broadcastDevice() const { return m_broadcast; }

signals:
    void serial_port_opened(bool ok);
    // Once per loss of an open port; reason is the system's text.
    void serial_port_lost(const QString &port, const QString &reason);
    // run: the id of the run whose results these are (RaceRun::id()).
    void save_results_file(ResultsDataType type, bool printing_allowed, quint64 run);
    // The block's graph (or sound graph) did not come in time: this race is saved without it.
    void graph_given_up(CStartBlock *startBlock, bool sound);
    void change_operation_mode(OperationMode mode);
    void data_request_sent(CommandType type);
    void calibration_request_ack_received();
    // What holds a Ready or an Idle changed (readyWait(), holdsIdle()).
    void ready_hold_changed();
    // A start indication of the run that the devices did not prove: the run was cut off or the gun dropped.
    void start_not_confirmed(quint64 run);

public slots:
    void onReadyRead();
    void OnQuestionsTimer();
    void OnGraphTimerTimeout();
    void OnReSynchronizationTimeout() { SendSyncRequest(); }
    void OnSetInfoRequest(unsigned char type, QVariant data, CStartBlock *startBlock);
    void OnSetInfoRequestCoordinator(unsigned char type, QVariant data, CCoordinator *coordinator);
    void OnSetStatusRequest(unsigned char type, QVariant data, CStartBlock *startBlock);
    void OnSetStatusRequestCoordinator(unsigned char type, QVariant data, CCoordinator *coordinator);
    void OnSetDemoSampleRequest(unsigned short sampleFrequency, QByteArray *data, QStringList macAddresses);
    void OnStartTimeRequestCoordinator(unsigned char type, QVariant data, CCoordinator *coordinator);
    void OnNewOrvaneAlert(unsigned char type, unsigned short length, unsigned char *data);
    void OnSetAllDevicesPowerDown();
    void OnGetGraphRequest(CStartBlock *startBlock, bool stopTimer);
    void OnGetSoundGraphRequest(CStartBlock *startBlock, bool stopTimer);
    void OnAlarmAlertIndication(CStartBlock *startBlock);
    void OnParticipationStatusChanged(CStartBlock *startBlock);
    void OnCoordinatorNewSpectrum() { m_newSpectrum = true; }
    void OnStartBlockSetChanged();
    void OnIdentifierRequest(CStartBlock *startBlock);
    void setPowerDownRequest(CStartBlock *startBlock);
    void setPowerDownRequestCoordinator(CCoordinator *coordinator);
    void OnSetCalibrationRequestCoordinator(CCoordinator *coordinator);
    void setResyncRequest(CStartBlock *startBlock);
    void startQuestionsTimerTimeout();
    void startGraphsTimerTimeout();
    void OnEvaluateOperationModeSelection();

protected:
    void run() override;

    // The only widgets of the serial link, kept apart so the logic runs headless.
    virtual void showUploadImpossibleWarning() { SampleUploadProgress::warnWireless(); }
    void openUploadProgress(const QString &macText, int total) override { m_progress.open(macText, total); }
    void setUploadProgress(int value) override { m_progress.setValue(value); }
    bool isUploadCanceled() const override { return m_progress.wasCanceled(); }
    void closeUploadProgress() override { m_progress.close(); }

private:
    using FrameBuilder = std::function<QByteArray(quint16 sequence)>;
    using LogAppender = std::function<void(const PACKET_LOG &entry)>;

    // Counts of one polling tick over the polled blocks.
    struct BlockCounts {
        int ready = 0; // READY while Ready is commanded
        int idle = 0;
        bool allReadyState = true; // every block reports READY
    };

    qint64 now() const;
    quint32 elapsedOnClock() const;
    bool isWired() const { return m_operationMode == OperationModeWired; }
    int blocksInSet() const;
    QList<CStartBlock *> polledBlocks() const { return m_polled.blocks(); }
    QList<CStartBlock *> inactiveBlocks() const { return m_inactive.blocks(); }
    static quint8 stateOf(const CStartBlock *block);

    // port
    bool canWrite() const { return m_link.canWrite(); }
    void onPortLost(const QString &reason);
    void stopWritingTimers();
    void markDevicesLinkLost();
    void openPort(const QString &name, qint32 baudRate);
    void reopenPort(qint32 baudRate) { openPort(m_link.name(), baudRate); }
    void processEventsFor(int ms);

    // sending
    bool sendFrame(const FrameBuilder &build, const LogAppender &log = {});
    bool sendRequest(const QByteArray &mac, quint8 command, const LogAppender &log = {});
    bool writeRaw(const QByteArray &bytes) { return m_link.write(bytes); }
    void forwardToBlocks(int frameLength);
    void writeAlarmIndication();
    template<typename Device>
    static LogAppender logTo(Device *device);

    // reader
    void processByte(quint8 byte);
    bool isDeviceOfSet(const QByteArray &mac) const;
    bool isWatchingWiredHeaders() const;
    bool watchHeaders(quint8 byte);
    void handleFrame(RingFrame &frame);
    void dispatchToPolledBlock(RingFrame &frame);
    bool isStrayGraph(quint8 command) const;
    void dispatchToCoordinator(RingFrame &frame);

    // state commands and participation
    // newRun: a Ready from outside; the serial object's own repeats keep the run they repeat for.
    int applyStateCommand(int value, bool newRun);
    bool isEverybodyReady() const;
    void sendStateCommand(int value, CStartBlock *target);
    void beginReadyPhase(bool newRun);
    void beginIdlePhase();
    void startForceClock(int mode);
    void dropForceClock(const char *debugText);

    // polling
    void pollWithoutBlocks(CCoordinator *coordinator);
    void pollBlocks(const QList<CStartBlock *> &blocks, CCoordinator *coordinator);
    BlockCounts countBlockStates(const QList<CStartBlock *> &blocks);
    void repeatForcedState(const BlockCounts &counts, int blockCount, CCoordinator *coordinator);
    bool collectReactions(const QList<CStartBlock *> &blocks);
    bool countsReactions() const;
    bool isRunUnderWay() const { return m_fetch && m_fetch->isUnderWay(); }
    // states reported before the last Ready was sent follow nothing; before any Ready every state counts
    bool isCurrentForRun(quint64 reportCurrentAt) const
    {
        return !m_fetch || m_fetch->isCurrent(reportCurrentAt);
    }
    bool isReadyForRun(quint8 state, quint64 reportCurrentAt) const
    {
        return state == DeviceReady && isCurrentForRun(reportCurrentAt);
    }
    bool isFetchingRunGraphs() const { return m_fetch && m_fetch->state().isFetchingGraphs(); }
    void startGraphsAfterReactions();
    void leaveOutNow(CStartBlock *startBlock);
    void onStartIndication(const RingFrame &frame, int frameLength);
    void updateAllIdle(bool idle);
    bool announceEverybodyReady(CCoordinator *coordinator);
    bool sendSyncInsteadOfQuestion(bool reactionsIn);
    void askNextQuestion(const QList<CStartBlock *> &blocks, CCoordinator *coordinator);
    void askInactiveOrCoordinatorInfo(CCoordinator *coordinator);
    bool isProbeDue(const QList<CStartBlock *> &blocks);
    void probeOperationMode(const QList<CStartBlock *> &blocks, CCoordinator *coordinator);
    void superviseLinkSpeed();
    void advanceCycle();
    int pollingPeriodMs() const;
    int graphPeriodMs() const;
    void restartPolling();
    void sendCoordinatorStatusRepeatedly(quint8 id, CCoordinator *coordinator);

    // graphs, samples, mode vote
    void saveRaceWithWhatArrived();
    void endGraphPolling();
    void evaluateModeAnswer(int answer);
    void switchToWireless();
    // what the race's fetch asks of the link
    qint64 steadyMs() const override { return now(); }
    void requestGraph(CStartBlock *block, bool sound) override;
    void sendIdle(CStartBlock *block) override { sendStateCommand(DeviceIdle, block); }
    void fetchGraphs(bool waitForWiredBlocks) override;
    void saveResults(ResultsDataType type, bool printingAllowed, quint64 run) override
    {
        emit save_results_file(type, printingAllowed, run);
    }
    void graphGivenUp(CStartBlock *block, bool sound) override { emit graph_given_up(block, sound); }
    void leaveOut(CStartBlock *block) override;
    quint64 linkEvent() const override { return m_linkEvents; }
    void readyHoldMayHaveChanged() override { checkHold(); }
    void startNotConfirmed(quint64 run) override { emit start_not_confirmed(run); }
    void checkHold();
    void takeCoordinatorStatus(const RingFrame &frame, CCoordinator *coordinator);
    void coordinatorRestarted(bool countFell);

    bool writePacket(const QByteArray &packet) override { return writeRaw(packet); }
    void readOrWait(int sliceMs) override;

    std::shared_ptr<SerialClock> m_clock;
    PortKeeper m_link;

    LockedBlockList m_polled;
    LockedBlockList m_inactive;
    CStartBlock *m_identifyTarget = nullptr;
    mutable QMutex m_identifyLock;
    CCoordinator *m_coordinator = nullptr;
    mutable QMutex m_coordinatorLock;
    CStartBlock *m_broadcast = nullptr; // child: the pseudo-device that addresses every block

    SerialFrameRing m_ring;
    QTimer m_pollTimer;
    QTimer m_graphTimer;
    QTimer m_resyncTimer;
    QTimer m_graphStartTimer; // single shot: wired graph polling waits for the blocks to finish
    qint64 m_clockStart = 0;
    quint16 m_sequence = 0;
    quint32 m_polledIndex = 0;
    quint32 m_inactiveIndex = 0;
    bool m_newSpectrum = false;
    bool m_resyncStopped = true;
    quint32 m_cycle = 0;
    mutable QMutex m_cycleLock;
    bool m_wasReady = false;
    int m_operationMode = OperationModeWireless;
    int m_userSelectedOperationMode = OperationModeAutomatic;
    bool m_allIdle = false;
    bool m_baudSwitchDone = true;
    quint8 m_baudRetries = 0;
    quint32 m_switchCycle = 0;
    bool m_everybodyReadySent = false;
    bool m_readyRepeatDue = false; // the coordinator restarted: the Ready is repeated to it, window or not
    quint32 m_probeIndex = 0;
    OperationModeVote m_vote;
    int m_forceMode = 0; // neither Idle nor Ready before the first command
    std::optional<qint64> m_forceClockStart;
    bool m_quiet = false;
    quint32 m_syncTicks = 0;
    std::shared_ptr<RaceFetch> m_fetch; // what the last Ready began
    quint64 m_runCount = 0;
    RaceRun::Kind m_nextRunKind = RaceRun::Kind::Race;
    std::optional<HX_GPS_TIME> m_lastIndication; // of the last start indication read
    LinkAnswerWatch m_answers;
    StartCountWatch m_starts;
    std::pair<ReadyWait, bool> m_holdSeen{ReadyWait::None, false};
    quint64 m_linkEvents = 0; // Readies sent and states asked and reported, in order
    qint64 m_startHeaderTime = 0;
    WiredHeaderWatch m_headers;

    SampleUploadProgress m_progress;
    StartSoundUpload m_upload{static_cast<StartSoundUploadLink &>(*this)};
};
