#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QPointer>

#include "core/sharedtypes.h"
#include "devices/racerun.h"

class CCoordinator;
class CStartBlock;

// What a race's fetch asks of the link. The serial object answers it; a test fakes it.
class RaceFetchLink
{
public:
    virtual ~RaceFetchLink() = default;

    virtual qint64 steadyMs() const = 0;
    virtual void requestGraph(CStartBlock *block, bool sound) = 0;
    // A lane given up on is sent back to Idle.
    virtual void sendIdle(CStartBlock *block) = 0;
    // waitForWiredBlocks: every reaction is in and wired blocks still need time after the start header.
    virtual void fetchGraphs(bool waitForWiredBlocks) = 0;
    virtual void saveResults(ResultsDataType type, bool printingAllowed, quint64 run) = 0;
    virtual void graphGivenUp(CStartBlock *block, bool sound) = 0;
    // A lane whose status left it out after the gun, now that its race is saved.
    virtual void leaveOut(CStartBlock *block) = 0;
    virtual void readyHoldEnded() = 0;
};

// What the coordinator had reported of its starts when a run was readied: a gun it tells of later is
// this run's only when it was fired after them.
struct StartsKnown {
    static StartsKnown of(const CCoordinator *coordinator, const std::optional<HX_GPS_TIME> &lastIndication);

    quint8 startCount = 0; // the id of its last start, 1..255 wrapping to 1; 0 before any
    QList<HX_GPS_TIME> starts;
    std::optional<HX_GPS_TIME> lastIndication;
};

// The fetch of one run from its Ready to its last save: the gun, the lanes armed at it, their reactions,
// the lanes skipped or given up on, the false start, the graphs and sound graphs asked for, and the two
// saves. It works on the blocks and asks the link for the rest, so it runs without a port.
class RaceFetch
{
public:
    // a Ready this soon after the gun waits for the reactions still missing
    static constexpr qint64 kReadyHoldMs = 2000;
    static constexpr qint64 kReadyHoldCheckMs = kReadyHoldMs + 1; // a timer then finds the hold over
    static constexpr int kNoReactionTicksPerBlock = 9;
    static qint64 graphWaitMs();

    RaceFetch(RaceFetchLink &link, quint64 id, RaceRun::Kind kind, StartsKnown known);

    std::shared_ptr<const RaceRun> run() const { return m_run; }
    const RaceRun &state() const { return *m_run; }
    std::optional<HX_GPS_TIME> gunTime() const { return m_gunTime; }
    bool hasGun() const { return m_gunAtMs.has_value(); }

    // A Ready for this run (also a repeat): the lanes' reactions and skips of before count no more.
    void arm(const QList<CStartBlock *> &polled);

    enum class Indication { Gun, EarlierGun, SecondGun, NotArmed };
    // record: the indication's HX_GPS_TIME, if it carried one.
    Indication takeIndication(const std::optional<HX_GPS_TIME> &record, bool readyCommanded,
                              const QList<CStartBlock *> &polled);
    bool isEarlierGun(const HX_GPS_TIME &record) const;

    // The lanes of the run: those armed at the gun once it came, the polled ones until then.
    QList<CStartBlock *> lanes(const QList<CStartBlock *> &polled) const;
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
    // The graphs still missing can no longer come: the run is saved as graph polling would save it.
    void saveWithWhatArrived();
    void forgetGraphWait() { m_graphWait = {}; }
    void forgetLanes();
    QList<CStartBlock *> skipped() const;

    // True while a Ready now would cut the reactions of this run short.
    bool holdsReady() const;
    // Tells the link once that the hold is over.
    void checkReadyHold();

private:
    void skipBlocksWithoutReaction(const QList<CStartBlock *> &lanes);
    bool isSkipped(const CStartBlock *block) const;
    bool reactionsSettled() const;
    bool requestNext(const QList<CStartBlock *> &lanes, bool sound, bool heard);
    bool givesUpOnGraph(CStartBlock *block, bool sound, bool heard);
    void saveReactions(const QList<CStartBlock *> &lanes);
    void saveSounds();
    void leaveOutDeferred();

    RaceFetchLink &m_link;
    std::shared_ptr<RaceRun> m_run;
    StartsKnown m_known;
    std::optional<HX_GPS_TIME> m_gunTime;
    std::optional<qint64> m_gunAtMs;
    bool m_lanesFixed = false;
    QList<QPointer<CStartBlock>> m_armed;
    QList<QPointer<CStartBlock>> m_skipped;
    QList<QPointer<CStartBlock>> m_leftOut;
    quint16 m_noReactionTicks = 0;
    bool m_reactionsSettled = false;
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
