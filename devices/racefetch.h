#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QPointer>

#include "core/sharedtypes.h"
#include "devices/racegun.h"
#include "devices/racerun.h"

class CCoordinator;
class CStartBlock;

// What a race's fetch asks of the link. The serial object answers it; a test fakes it.
class RaceFetchLink
{
public:
    virtual ~RaceFetchLink() = default;

    virtual qint64 steadyMs() const = 0;
    // The link's count of Readies sent and states asked and reported, now.
    virtual quint64 linkEvent() const = 0;
    virtual void requestGraph(CStartBlock *block, bool sound) = 0;
    // A lane given up on is sent back to Idle.
    virtual void sendIdle(CStartBlock *block) = 0;
    // waitForWiredBlocks: every reaction is in and wired blocks still need time after the start header.
    virtual void fetchGraphs(bool waitForWiredBlocks) = 0;
    virtual void saveResults(ResultsDataType type, bool printingAllowed, quint64 run) = 0;
    virtual void graphGivenUp(CStartBlock *block, bool sound) = 0;
    // A lane whose status left it out after the gun, now that its race is saved.
    virtual void leaveOut(CStartBlock *block) = 0;
    // What holds a Ready may have changed: the race's reaction file saved, its gun proven or dropped.
    virtual void readyHoldMayHaveChanged() = 0;
    // A start indication the devices did not prove: the run was cut off, or the gun dropped.
    virtual void startNotConfirmed(quint64 run) = 0;
};

// The starts the coordinator had told of when a run was readied: an indication that carries one of them is
// an earlier gun told again.
struct StartsKnown {
    static StartsKnown of(const CCoordinator *coordinator, const std::optional<HX_GPS_TIME> &lastIndication);

    QList<HX_GPS_TIME> starts;
    std::optional<HX_GPS_TIME> lastIndication;
};

// The fetch of one run from its Ready to its last save: the gun, the lanes armed at it, their reactions,
// the lanes skipped or given up on, the false start, the graphs and sound graphs asked for, and the two
// saves. Whether the gun fired is its RaceGun's to say. It works on the blocks and asks the link for the
// rest, so it runs without a port.
class RaceFetch
{
public:
    static constexpr int kNoReactionTicksPerBlock = 9;
    static qint64 graphWaitMs();
    // How long a run that has started may take, at most, until its last save by the usual waits: every
    // reaction, then every graph and sound graph asked for until given up.
    static int longestRunWaitMs(int blocks, int pollingMs, int graphMs, int wiredGraphDelayMs);

    // starts: the coordinator's count of start times, kept across the runs.
    RaceFetch(RaceFetchLink &link, quint64 id, RaceRun::Kind kind, StartsKnown known,
              StartCountWatch &starts);

    std::shared_ptr<const RaceRun> run() const { return m_run; }
    const RaceRun &state() const { return *m_run; }
    std::optional<HX_GPS_TIME> gunTime() const { return m_gunTime; }
    // The devices proved the gun.
    bool hasGun() const { return m_gunAtMs.has_value(); }

    // A Ready for this run (also a repeat), sent at the link event readyAt: the lanes' reactions and skips
    // of before count no more, and only states reported current after the run's first Ready follow it.
    void arm(const QList<CStartBlock *> &polled, quint64 readyAt);
    // A run called off follows nothing: its Ready is to be given again.
    bool isCurrent(quint64 reportCurrentAt) const
    {
        return !m_gun || (!m_run->isCalledOff() && m_gun->isCurrent(reportCurrentAt));
    }
    // The block reported READY current after the Ready: from now on the reactions of the blocks armed for
    // the run count, and this block's start or reaction proves the run's gun.
    void noteFollowed(CStartBlock *block, const QList<CStartBlock *> &polled);
    bool hasFollowed(const CStartBlock *block) const { return m_gun && m_gun->hasFollowed(block); }

    // A coordinator status asked at the link event askedAt: its state and start count when it carried
    // them. Restarted: the coordinator restarted before the gun, and must be readied again.
    RaceGun::Verdict takeCoordinatorStatus(std::optional<quint8> state, StartCountWatch::Change count,
                                           quint64 askedAt, const QList<CStartBlock *> &polled);
    bool isConfirmed() const { return m_gun && m_gun->isConfirmed(); }

    enum class Indication { Gun, Pending, EarlierGun, SecondGun, NotArmed };
    // record: the indication's HX_GPS_TIME, if it carried one; readAt: the link event it was read at. An
    // indication read after the run's Ready is told until the devices prove or refuse it.
    Indication takeIndication(const std::optional<HX_GPS_TIME> &record, bool readyCommanded,
                              const QList<CStartBlock *> &polled, quint64 readAt);
    bool isKnownStart(const HX_GPS_TIME &record) const;
    // A gun told or proven stands for the run.
    bool hasIndication() const { return hasGun() || m_pending.has_value(); }
    // The run has its gun, told or proven, and is not over: its lanes raced, or may have.
    bool isUnderWay() const { return hasIndication() && !m_run->isOver(); }

    // The lanes of the run: those armed at the gun once it came, the polled ones until then.
    QList<CStartBlock *> lanes(const QList<CStartBlock *> &polled) const;
    // Armed at the gun, or at the indication still to be confirmed.
    bool isArmedLane(const CStartBlock *block) const;
    // The lane raced and its run is still to be saved: its status no longer takes it out of the fetch.
    bool keepsLane(const CStartBlock *block) const;
    void leaveOutWhenSaved(CStartBlock *block);
    // A lane that joins after the gun did not race: what it still holds is an earlier race's, and nothing
    // it reports counts until the next Ready.
    static void takeJoiningLane(CStartBlock *block);

    struct Tick {
        bool wasReady = false; // a block followed the Ready
        bool counting = false; // reactions count now
        bool linkAnswered = true;
    };
    struct Reactions {
        bool allIn = false;
        bool anyCounted = false;
    };
    Reactions collectReactions(const QList<CStartBlock *> &polled, const Tick &tick);
    void noteFalseStarts(const QList<CStartBlock *> &blocks);

    // One graph tick; false when there is nothing more to ask for. heard: the link answered since the
    // last tick, so the time waited for a block counts.
    bool fetchNextGraph(const QList<CStartBlock *> &polled, bool heard);
    void markGraphs();
    // The run is cut off: with its gun proven it is saved as graph polling would save it, with what
    // arrived; without, it is called off and nothing of it is saved.
    void saveWithWhatArrived();
    void forgetGraphWait() { m_graphWait = {}; }
    void forgetLanes();
    QList<CStartBlock *> skipped() const;

    // True while a Ready now would cut this run short: it has its gun, told or proven, and its reaction
    // file, the reactions and their graphs fetched or given up by their rules, is still to be saved. No
    // clock ends it.
    bool holdsReady() const;
    // Tells the link when the hold may be over.
    void checkReadyHold();

private:
    void takeGun(const QList<CStartBlock *> &lanes, const char *why, bool byCount = false);
    void forgetToldGun(const char *why);
    void callOff();
    void skipBlocksWithoutReaction(const QList<CStartBlock *> &lanes);
    bool isSkipped(const CStartBlock *block) const;
    bool requestNext(const QList<CStartBlock *> &lanes, bool sound, bool heard);
    bool givesUpOnGraph(CStartBlock *block, bool sound, bool heard);
    void saveReactions(const QList<CStartBlock *> &lanes);
    void saveSounds();
    void leaveOutDeferred();

    RaceFetchLink &m_link;
    std::shared_ptr<RaceRun> m_run;
    StartsKnown m_known;
    StartCountWatch &m_starts;
    std::optional<RaceGun> m_gun; // from the run's first Ready
    // a start indication told, until the devices prove or refuse it: the lanes polled when it came
    struct PendingGun {
        std::optional<HX_GPS_TIME> record;
        QList<QPointer<CStartBlock>> lanes;
    };
    std::optional<PendingGun> m_pending;
    std::optional<HX_GPS_TIME> m_gunTime;
    std::optional<qint64> m_gunAtMs;
    bool m_indicationOwed = false; // the gun came by the count or a reaction: its indication is still to come
    bool m_lanesFixed = false;
    QList<QPointer<CStartBlock>> m_armed;
    QList<QPointer<CStartBlock>> m_skipped;
    QList<QPointer<CStartBlock>> m_leftOut;
    quint16 m_noReactionTicks = 0;
    bool m_holdOpen = false;
    // the block whose graph (or sound graph) is being asked for, and how long the link answered since
    struct GraphWait {
        CStartBlock *block = nullptr;
        bool sound = false;
        qint64 lastTickMs = 0;
        qint64 answeredMs = 0;
        bool heardLastTick = true;
    } m_graphWait;
};
