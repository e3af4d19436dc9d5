#pragma once

// What the window rows of a held Ready and of a start's proof share: the reactions each race's blocks
// measure, the notes as the official reads them in English, and what the status bar shows.
#include <optional>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "core/sharedtypes.h"
#include "devices/cserialcomthread.h"
#include "meetracefixture.h"
#include "racerecords.h"

namespace HeldReadyKit
{

constexpr int kLanes = 3;
constexpr int kPollsAfterwards = 60; // a good while of polling with the link answering

using Reactions = QList<std::optional<int>>;

// Lanes reacting from `firstMs` on, `stepMs` apart.
inline Reactions reactionsFrom(int lanes, int firstMs, int stepMs)
{
    Reactions reactions;
    for (int lane = 0; lane < lanes; ++lane)
        reactions << firstMs + stepMs * lane;
    return reactions;
}

// The first race's blocks measure these; the races after it others, so that the races are told apart.
inline Reactions firstReactions(int lanes)
{
    return lanes == kLanes ? reactionsFrom(lanes, 150, 20) : reactionsFrom(lanes, 127, 9);
}

inline Reactions secondReactions(int lanes)
{
    return reactionsFrom(lanes, 210, 20);
}

inline QString heldNote(const QString &race)
{
    return QStringLiteral(
               "The Ready waits for the reactions of %1. Press F5 again or \"Ready now\" to save it "
               "with what it has and ready the next race.")
        .arg(race);
}

// A start told that the blocks have still to prove.
inline QString startProofNote(const QString &race)
{
    return QStringLiteral(
               "The Ready waits for the start blocks to confirm the start of %1. Press F5 again or "
               "\"Ready now\" to drop that start unsaved and ready the race again.")
        .arg(race);
}

inline QString notConfirmedNote(const QString &race)
{
    return QStringLiteral("The start blocks did not confirm the start of %1: nothing was saved or posted.")
        .arg(race);
}

// A race's file as its blocks measured it: each lane's bib, ACTIVE, and its reaction or "-".
inline QStringList raceFile(const QString &heat, int heatNumber, const QStringList &bibs,
                            const Reactions &reactions)
{
    QStringList race{QStringLiteral("%1 h%2 s1").arg(heat).arg(heatNumber)};
    for (int lane = 1; lane <= reactions.size(); ++lane) {
        const std::optional<int> reaction = reactions[lane - 1];
        race << QStringLiteral("%1 %2 %3")
                    .arg(bibs.value(lane - 1))
                    .arg(int(ParticipationActive))
                    .arg(reaction ? QString::number(*reaction) : QStringLiteral("-"));
    }
    return race;
}

// Posts in an order of their own: a race's posts are sent together and may reach the server in any order.
inline QStringList inOrder(QStringList posts)
{
    posts.sort();
    return posts;
}

// The posts the meet server got so far, in that order.
inline QStringList postsSoFar(const MeetRaceFixture &fixture)
{
    return inOrder(RaceRecords::plainReactions(RaceRecords::posts(fixture.postLog)));
}

// The simulator (the gun only on the test's command), the meet server and the window in `folder`, with
// `lanes` lanes reacting as the first race's; null when one of them did not come up.
inline std::unique_ptr<MeetRaceFixture> startWithTheTestsGun(int lanes, const QString &folder)
{
    SimScenario scenario = SimScenario::standard(lanes);
    scenario.autoStartDelayMs = -1;
    const Reactions reactions = firstReactions(lanes);
    for (int i = 0; i < lanes; ++i)
        scenario.lanes[i].reactionMs = reactions[i];
    auto fixture =
        std::make_unique<MeetRaceFixture>(scenario, folder, QStringLiteral(QUELLOR_MEETSIM_DATA_DIR));
    return fixture->start() ? std::move(fixture) : nullptr;
}

// The text of a status bar note while it shows, else empty.
inline QString note(const MeetRaceFixture &fixture, const char *name)
{
    const auto *label = fixture.window->statusBar()->findChild<QLabel *>(QLatin1String(name));
    return label && !label->isHidden() ? label->text() : QString();
}

inline bool readyNowShown(const MeetRaceFixture &fixture)
{
    const auto *button = fixture.window->findChild<QPushButton *>(QStringLiteral("btnReadyNow"));
    return button && !button->isHidden();
}

// F5, until the Ready button's click that the key animates went through; what the status bar's hold note
// and the way out showed right then.
inline bool pressReady(MeetRaceFixture &fixture, QString *noteAtF5, bool *wayOutShown)
{
    bool clicked = false;
    QObject watch;
    // after the window's own slot: what the official sees once the press is handled
    QObject::connect(fixture.readyButton(), &QPushButton::clicked, &watch, [&] {
        if (noteAtF5)
            *noteAtF5 = note(fixture, "lblReadyHold");
        if (wayOutShown)
            *wayOutShown = readyNowShown(fixture);
        clicked = true;
    });
    return fixture.readyByF5() && QTest::qWaitFor([&] { return clicked; }, MeetRaceFixture::kWaitMs);
}

// The window keeps polling with the link answering for a good while.
inline bool pollsAWhile(const MeetRaceFixture &fixture)
{
    QSignalSpy polled(fixture.window->serialComThread(), &CSerialComThread::data_request_sent);
    return QTest::qWaitFor([&] { return polled.count() >= kPollsAfterwards; }, MeetRaceFixture::kWaitMs);
}

inline void setReactions(MeetRaceFixture &fixture, const Reactions &reactions)
{
    for (int i = 0; i < reactions.size(); ++i)
        fixture.sim->setLaneReaction(i, reactions[i]);
}

// F5 and, once the new run's devices are all ready, the gun (the link stalling from it on for stallMs); the
// run it fired for, once the window read the coordinator's start indication; null when one did not come.
inline RaceRunPointer readyAndFire(MeetRaceFixture &fixture, int stallMs)
{
    CSerialComThread *serial = fixture.window->serialComThread();
    const RaceRunPointer before = serial->raceRun();
    if (!fixture.readyByF5() ||
        !QTest::qWaitFor([&] { return serial->raceRun() != before && serial->allReady; },
                         MeetRaceFixture::kWaitMs))
        return nullptr;
    const RaceRunPointer run = serial->raceRun();
    QSignalSpy indicated(fixture.window->coordinator(), &CCoordinator::new_start_indication);
    fixture.sim->startRace();
    if (stallMs > 0)
        fixture.sim->stallFor(stallMs);
    return indicated.wait(MeetRaceFixture::kWaitMs) ? run : nullptr;
}

// The readied race's gun, the blocks reacting as the second race's, until both its files are saved.
inline bool secondRaceRun(MeetRaceFixture &fixture, QSignalSpy &saved)
{
    CSerialComThread *serial = fixture.window->serialComThread();
    if (!QTest::qWaitFor([serial] { return serial->allReady; }, MeetRaceFixture::kWaitMs))
        return false;
    setReactions(fixture, secondReactions(fixture.sim->blockCount()));
    const int before = int(saved.count());
    fixture.sim->startRace();
    return QTest::qWaitFor([&] { return saved.count() >= before + 2; }, MeetRaceFixture::kWaitMs);
}

} // namespace HeldReadyKit
