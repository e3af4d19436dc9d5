// The rules of race control, the settings waited on, the race log, the race text file and the result files,
// with plain values and device objects fed through their own setters. Whole races are in tst_racewindow.
#include <QDateTime>
#include <QHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "core/projectsettings.h"
#include "devices/ccoordinator.h"
#include "devices/cstartblock.h"
#include "devices/racerun.h"
#include "mainwindow/heatathletes.h"
#include "mainwindow/meetlistrefill.h"
#include "mainwindow/meetselection.h"
#include "mainwindow/raceevaluation.h"
#include "mainwindow/racefiles.h"
#include "mainwindow/racegapsnote.h"
#include "mainwindow/racelog.h"
#include "mainwindow/racedheats.h"
#include "mainwindow/readyhold.h"
#include "mainwindow/racenumbering.h"
#include "mainwindow/racerecord.h"
#include "mainwindow/resultpostwatch.h"
#include "mainwindow/settingsdistribution.h"
#include "meet/participant.h"
#include "meet/participation.h"
#include "meet/participationsmodel.h"

// Registering both enums as metatypes lets lanesFollowTheHeatShown_data use them as column types
// and lets QFETCH read them back; Qt Test columns accept only types known to the metatype system.
Q_DECLARE_METATYPE(HeatAthletes::Lanes)
Q_DECLARE_METATYPE(HeatAthletes::Change)

namespace
{

// Encodes one item the way the blocks send them: an id byte, a width byte, then the value in width
// bytes with the most significant byte first. For example, item(4, 512, 2) gives the bytes 04 02
// 02 00, and item(3, 120, 2) gives 03 02 00 78.
QByteArray item(quint8 id, quint64 value, int width)
{
    QByteArray bytes;
    bytes.append(char(id)).append(char(width));
    // Each pass shifts down by whole bytes, and the char conversion keeps only the low byte. Bytes
    // of the value above the width are never shifted in, so a value too large for its width loses
    // its high part.
    for (int i = width - 1; i >= 0; --i)
        bytes.append(char(value >> (8 * i)));
    return bytes;
}

// Hands the encoded items to the block as its info fields, with the byte count taken from the
// array. block() calls this even with an empty array when no info is given.
void setInfo(CStartBlock *b, QByteArray items)
{
    b->SetInfoFields(quint16(items.size()), reinterpret_cast<unsigned char *>(items.data()));
}

// Status items as a block reports them after the race, its reaction kept.
void report(CStartBlock *b, QByteArray items)
{
    // The reaction is marked accepted before the status fields arrive, so a reaction item among
    // them is read as the block's kept reaction by the checks that follow a report().
    b->measurement()->setReactionAccepted(true);
    b->measurement()->SetStatusFields(quint16(items.size()), reinterpret_cast<unsigned char *>(items.data()));
}

// Builds a start block owned by the given parent, so it is deleted with the test's local owner;
// the measurement is owned by the block. The lane is set first, and the lane numbers in the notes
// and lists below come from it.
CStartBlock *block(QObject *parent, quint8 lane, const QByteArray &info = {})
{
    auto *b = new CStartBlock(parent);
    b->setLane(lane);
    b->setMeasurement(new CStartBlockMeasurement(b));
    setInfo(b, info);
    return b;
}

// The info items of a block that agrees with expectedBlock() but for its channel and false-start limit.
QByteArray blockInfo(quint8 channel = 3, quint16 limit = 100)
{
    // Every value here lines up with the same setting in expectedBlock(). namesTheDevicesWaitedOn
    // confirms that item 16 is the audio channel, reported back as {16, 3}, and item 3 the
    // false-start limit, reported back as {3, 100}. Only those two can be made to differ.
    return item(16, channel, 1) + item(7, 1, 1) + item(17, 3, 1) + item(18, 1, 1) + item(21, 1, 1) +
           item(19, 16, 1) + item(4, 512, 2) + item(24, 400, 2) + item(3, limit, 2) + item(8, 170, 2);
}

// The settings the blocks are expected to hold. A block given blockInfo() with its defaults
// matches them, which is why setInfo(lane4, blockInfo()) ends the wait on lane 4.
StartBlockCommonSettings expectedBlock()
{
    StartBlockCommonSettings s;
    s.audioChannel = 3;
    s.operationMode = s.recallSoundMode = s.recallBeepsMode = 1;
    s.startSoundMode = 3;
    s.audioVolume = 16;
    s.acceleroSensitivity = 512;
    s.stabilitySensitivity = 400;
    s.iaafTime = 100;
    s.startSensitivity = 170;
    return s;
}

// A four-byte status item with id 19 that carries a block's synchronisation offset. In
// waitsForSynchronisation, 1000 and quint32(-1000) are accepted and 1001 is refused, so the offset
// is read back as signed and limited to 1000 either way.
QByteArray syncItem(quint32 offset)
{
    return item(19, offset, 4);
}

// Adds one row to numbersRaces. The moves default is empty, which is what a row with no heat shown
// expects, since follow() records nothing unless a heat was shown at the close or reset.
void numberingRow(const char *name, const QStringList &steps, const char *fileBase, const char *infoText,
                  const char *moves = "")
{
    QTest::newRow(name) << steps << QString(fileBase) << QString(infoText) << QString(moves);
}

} // namespace

// Each *_data slot fills the table that its namesake reads with QFETCH and QTEST, and Qt Test runs
// the body once per row. The bodies build their objects locally, so the class needs no init or
// cleanup slots.
class TstRaceParts : public QObject
{
    Q_OBJECT

private slots:
    void numbersRaces_data();
    void numbersRaces();
    void keepsTheHeatsRaced_data();
    void keepsTheHeatsRaced();
    void refillKeepsTheListsUntilAGoodReply_data();
    void refillKeepsTheListsUntilAGoodReply();
    void aFirstFillTheServerDoesNotAnswerIsTold_data();
    void aFirstFillTheServerDoesNotAnswerIsTold();
    void athletesGoWhereTheLanesAre_data();
    void athletesGoWhereTheLanesAre();
    void lanesFollowTheHeatShown_data();
    void lanesFollowTheHeatShown();
    void statusesFollowTheirAthletes_data();
    void statusesFollowTheirAthletes();
    void notesNameTheirHeatInTheLanguageShown();
    void keepsOneRecordPerRace_data();
    void keepsOneRecordPerRace();
    void findsFalseStartsAndResetsParticipations();
    void namesTheDevicesWaitedOn();
    void noticeIsInTheLanguage_data();
    void noticeIsInTheLanguage();
    void waitsForSynchronisation_data();
    void waitsForSynchronisation();
    void raceLogResults_data();
    void raceLogResults();
    void listsRacingLanesAndKeepsFiles();
    void laneTakesBibOfItsParticipation();
    void tellsTheResultsTheServerMissed_data();
    void tellsTheResultsTheServerMissed();
    void namesWhatTheSavedRaceLacks_data();
    void namesWhatTheSavedRaceLacks();
    void holdsAReadyUntilItsWayOut_data();
    void holdsAReadyUntilItsWayOut();
};

// One RaceNumbering is driven through each row's steps, and the row then checks what it would name
// next. fileBase and infoText describe the race the next Ready would run. In the counter rows a
// valid close raises the race number from 11 to 12; with a heat shown, the heat's label, number
// and start make the name instead.
void TstRaceParts::numbersRaces_data()
{
    // steps: race (a Ready, the gun and a valid race closed at its last save), false (the same with a false
    // start), ready (a Ready), gun (the race's gun), close / closefalse (its last save), used (a choice
    // before the gun used up by the readied race), reset (the race-counter reset), type:, heat:, start:,
    // next / previous (F12 / F11), rename:; with a list of four heats ("Heat 1" to "Heat 4", the 4th the
    // last): show:N (the program shows heat N), pick:N (the official picks it), land:N (the heat chosen is
    // gone and the list landed on heat N), restart (the program started again with the heats raced it
    // stored). A close or a reset at a heat of the list that steps shows the next heat, as the window does.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("fileBase");
    QTest::addColumn<QString>("infoText");
    QTest::addColumn<QString>("moves"); // per close or reset at a heat: 0 stay, 1 next heat, 2 past the last
    // Trace: RaceNumbering(11) runs one race with no heat shown. The valid close raises the
    // counter to 12, so the next file is race_12_h1_s1 and the info text is just the number.
    numberingRow("incremental", {"race"}, "race_12_h1_s1", "12");
    // The valid race gives race 12, start 1. Each false start keeps the number and heat and raises
    // the start, from 1 to 2 to 3.
    numberingRow("false starts raise the start", {"race", "false", "false"}, "race_12_h1_s3", "12");
    // A typed label replaces the number. The slash and colon are left out of the file name but
    // kept in the info text, and each valid race moves the heat on, so two races take it from h1
    // to h3.
    numberingRow("custom name, heat by heat", {"type:A/B:C", "race", "race"}, "race_ABC_h3_s1", "A/B:C");
    numberingRow("a name typed in the race keeps its heat", {"ready", "gun", "type:A", "close"},
                 "race_A_h1_s1", "A");
    numberingRow("custom name cleared", {"type:X", "type:", "race"}, "race_12_h1_s1", "12");
    // The reset sets the counter to 1 at once, giving race_1. In the next row a race after a reset
    // closes to 2, because a valid close names the following number.
    numberingRow("counter reset between races", {"race", "reset"}, "race_1_h1_s1", "1");
    numberingRow("a race after a reset", {"reset", "race"}, "race_2_h1_s1", "2");
    // Only in-range values stick. Heat 65535 and start 7 are taken; heat 0, start 65536 and the
    // non-number x are ignored, so the last good values remain.
    numberingRow("typed numbers", {"heat:65535", "start:7", "heat:0", "start:65536", "heat:x"},
                 "race_11_h65535_s7", "11");
    // After the race the start is 1. Two steps forward and one back leave start 2 for the next
    // race.
    numberingRow("a start set by hand between races", {"race", "next", "next", "previous"}, "race_12_h1_s2",
                 "12");
    numberingRow("meet: the first race is the heat shown", {"show:2"}, "race_Heat 2_h2_s1", "Heat 2");
    // Heat 1 is shown. Each valid close records move 1 and shows the next heat, so after two races
    // the list stands at Heat 3.
    numberingRow("meet: a valid race steps to the next heat", {"show:1", "race", "race"}, "race_Heat 3_h3_s1",
                 "Heat 3", "11");
    // A false start records move 0. The heat stays shown and only the start rises, here to 3 after
    // two false starts.
    numberingRow("meet: a false start stays in its heat", {"show:1", "false", "false"}, "race_Heat 1_h1_s3",
                 "Heat 1", "00");
    // While Heat 1 is under way, the official picks Heat 2 and then Heat 1 again. The close keeps
    // Heat 1 (move 0), and the next start is 2 because the gun recorded Heat 1 as raced at start
    // 1.
    numberingRow("meet: the heat just raced picked again",
                 {"show:1", "ready", "gun", "pick:2", "pick:1", "close"}, "race_Heat 1_h1_s2", "Heat 1", "0");
    numberingRow("meet: the last heat picked again", {"pick:4", "ready", "gun", "pick:1", "pick:4", "close"},
                 "race_Heat 4_h4_s2", "Heat 4", "0");
    // Heat 4 is flagged last, so its close records 2 and leaves no heat shown. The second race
    // then has no heat and falls back to the counter, which the two closes raised from 11 to 13.
    numberingRow("meet: past the last heat", {"show:4", "race", "race"}, "race_13_h1_s1", "13", "2");
    numberingRow("meet: a false start past the last heat", {"show:4", "race", "false"}, "race_12_h1_s2", "12",
                 "2");
    // The race started in Heat 1, Heat 3 was picked during it, and the false-start close stays at
    // Heat 3 (move 0). Heat 3 was never raced, so its start is 1.
    numberingRow("meet: another heat picked after a false start",
                 {"show:1", "ready", "gun", "pick:3", "closefalse"}, "race_Heat 3_h3_s1", "Heat 3", "0");
    // Heat 1 false-starts at start 1, races validly at start 2 and steps to Heat 2. Picking Heat 1
    // again during the next race and closing it gives Heat 1, start 3.
    numberingRow("meet: a heat raced before picked again",
                 {"show:1", "false", "race", "ready", "gun", "pick:1", "close"}, "race_Heat 1_h1_s3",
                 "Heat 1", "010");
    // The pick of Heat 2 after the Ready is taken up by the repeated Ready ("used"). So Heat 2 is
    // what races, and its valid close moves on to Heat 3.
    numberingRow("meet: a pick before the gun is used up by its race",
                 {"show:1", "ready", "pick:2", "used", "gun", "close"}, "race_Heat 3_h3_s1", "Heat 3", "1");
    numberingRow("meet: the heat shown again goes on", {"show:1", "false", "race", "show:1"},
                 "race_Heat 1_h1_s3", "Heat 1", "01");
    // Heat 1 was raced at starts 1 and 2 before the restart. The rebuilt RaceNumbering carries
    // only the raced heats it read back, so showing Heat 1 again continues at start 3.
    numberingRow("meet: a restart goes on at the heat's next start",
                 {"show:1", "false", "ready", "gun", "restart", "show:1"}, "race_Heat 1_h1_s3", "Heat 1",
                 "0");
    // The same steps, but the reset during the race clears the raced heats. Once restarted, Heat 1
    // shows from start 1 again.
    numberingRow("meet: a reset forgets the heats raced",
                 {"show:1", "ready", "gun", "reset", "restart", "show:1"}, "race_Heat 1_h1_s1", "Heat 1",
                 "0");
    // A rename of the shown heat changes the file name and the info text. The next row shows that
    // a typed label wins over it, and the row after shows that the counter name past the last heat
    // stays.
    numberingRow("meet: renamed", {"show:3", "rename:Lauf 3"}, "race_Lauf 3_h3_s1", "Lauf 3");
    numberingRow("meet: a typed name stays", {"show:3", "type:Mine", "rename:Lauf 3"}, "race_Mine_h1_s1",
                 "Mine");
    numberingRow("meet: the number past the last stays", {"show:4", "race", "rename:Lauf 3"}, "race_12_h1_s1",
                 "12", "2");
    // the official's start is the next race's, over the close of the race under way, even one raced
    numberingRow("meet: a start set by hand before Ready", {"show:1", "race", "next"}, "race_Heat 2_h2_s2",
                 "Heat 2", "1");
    // The next pressed after the gun sets start 2 for the following race. The valid close then
    // stays in Heat 1 (move 0) instead of stepping to Heat 2.
    numberingRow("meet: a start set by hand after the gun", {"show:1", "ready", "gun", "next", "close"},
                 "race_Heat 1_h1_s2", "Heat 1", "0");
    numberingRow("meet: a start raced set by hand after the gun",
                 {"show:1", "ready", "gun", "previous", "close"}, "race_Heat 1_h1_s1", "Heat 1", "0");
    // The start set by hand is used by the race that follows it. That race's valid close then
    // moves to Heat 2, start 1.
    numberingRow("meet: the start set by hand is used up by its race", {"show:1", "next", "race"},
                 "race_Heat 2_h2_s1", "Heat 2", "1");
    // a reset: start 1, the heat shown, and a false start closed before it counts as valid
    numberingRow("meet: a reset after a false start steps on", {"show:1", "false", "reset"},
                 "race_Heat 2_h2_s1", "Heat 2", "01");
    // After Heat 1's race the list steps to Heat 2 and the official picks Heat 1 again. The reset
    // stays there (move 0) and names Heat 1, start 1.
    numberingRow("meet: a reset after a pick races the heat picked", {"show:1", "race", "pick:1", "reset"},
                 "race_Heat 1_h1_s1", "Heat 1", "10");
    numberingRow("meet: a reset in a race with a false start",
                 {"show:1", "ready", "gun", "reset", "closefalse"}, "race_Heat 2_h2_s1", "Heat 2", "01");
    // The race closes to Heat 2 (1). A reset before the gun stays (0) and gives start 1, the
    // repeated Ready takes the race, and its false start stays (0), so the next is Heat 2, start
    // 2.
    numberingRow("meet: a reset before the gun names the readied race",
                 {"show:1", "race", "ready", "reset", "used", "gun", "closefalse"}, "race_Heat 2_h2_s2",
                 "Heat 2", "100");
    // a heat gone: the row landed on is raced as shown, also by a race that closes meanwhile
    numberingRow("meet: landed in a race", {"show:2", "ready", "gun", "land:1", "close"}, "race_Heat 1_h1_s1",
                 "Heat 1", "0");
    // Heat 2's race closes to Heat 3 (1), and the list then lands on Heat 1. Racing that closes to
    // Heat 2 (1), which was already raced at start 1, so the next is start 2.
    numberingRow("meet: landed between races, then raced", {"show:2", "race", "land:1", "race"},
                 "race_Heat 2_h2_s2", "Heat 2", "11");
}

// Replays the steps as the window would call RaceNumbering. shown is the list row the window shows
// (0 for none), and follow() plays the window's part after a close or reset by moving the shown
// heat as the returned step says.
void TstRaceParts::numbersRaces()
{
    QFETCH(QStringList, steps);
    // the list of four heats, as the Race list shows them
    const auto heatOfList = [](int number) {
        // Heat N of a four-heat list on one server: its id is 10 + N, its number N, its label
        // "Heat N". Only Heat 4 carries the last-heat flag, which the past-the-last rows depend
        // on.
        return ShownHeat{MeetHeat{"10.0.0.2", "Stadium", 1, 1, quint32(10 + number)},
                         QStringLiteral("Heat %1").arg(number), quint16(number), number == 4, HeatLabel()};
    };
    // The counter starts at 11. With nothing closed, the file base still carries 11, as the typed
    // numbers row shows.
    RaceNumbering race(11);
    int shown = 0; // none
    QString moves;
    // Moves are recorded only for closes and resets made while a heat was shown. NextHeat shows
    // the following list heat, PastLastHeat leaves none shown, and Stay keeps the current one.
    const auto follow = [&](RaceNumbering::Step step, bool meet) {
        if (!meet)
            return;
        moves += step == RaceNumbering::Step::NextHeat ? '1' : step == RaceNumbering::Step::Stay ? '0' : '2';
        if (step == RaceNumbering::Step::NextHeat)
            race.showHeat(heatOfList(++shown));
        else if (step == RaceNumbering::Step::PastLastHeat)
            shown = 0;
    };
    // The heat the window would pass along: the row shown, or none once the list went past its
    // last heat.
    const auto heat = [&] { return shown ? std::optional<ShownHeat>(heatOfList(shown)) : std::nullopt; };
    // The heat is recorded as raced at the gun, at the current start, but only while a heat is
    // shown and the race is named after the meet heat. With a typed label nothing is stored for
    // the heat.
    const auto gun = [&] {
        if (shown && race.namedAfterMeetEvent())
            race.heatRaced(heatOfList(shown).heat, race.start());
    };
    // meet is fixed from the state at the close, before follow() can change shown, so a close at
    // the last heat is still recorded as move 2.
    const auto close = [&](bool falseStart) {
        const bool meet = shown != 0;
        follow(race.closeRace(falseStart ? RaceNumbering::Closed::FalseStart : RaceNumbering::Closed::Valid,
                              heat()),
               meet);
    };
    // True from a gun step to its close, and passed to resetCounter. A reset during a race stays
    // in its heat (move 0), while one between races after a false start steps on (move 1).
    bool underWay = false;
    for (const QString &step : steps) {
        const QString value = step.section(':', 1);
        // A whole race in a single step: Ready, gun and close, either valid or a false start.
        if (step == "race" || step == "false") {
            race.raceReadied();
            gun();
            close(step == "false");
        } else if (step == "ready" || step == "used") {
            race.raceReadied();
        } else if (step == "gun") {
            gun();
            underWay = true;
        } else if (step == "close" || step == "closefalse") {
            close(step == "closefalse");
            underWay = false;
        } else if (step == "reset") {
            const bool meet = shown != 0;
            follow(race.resetCounter(heat(), underWay), meet);
        } else if (step.startsWith("type:")) {
            race.typeRaceLabel(value);
        } else if (step.startsWith("heat:")) {
            race.typeHeat(value);
        } else if (step.startsWith("start:")) {
            race.typeStart(value);
        } else if (step == "next") {
            race.nextStart();
        } else if (step == "previous") {
            race.previousStart();
        } else if (step.startsWith("rename:")) {
            race.renameMeetEvent(value);
        } else if (step.startsWith("show:")) {
            shown = value.toInt();
            race.showHeat(heatOfList(shown));
        } else if (step.startsWith("pick:")) {
            shown = value.toInt();
            race.pickHeat(heatOfList(shown));
        } else if (step.startsWith("land:")) {
            shown = value.toInt();
            race.landOnHeat(heatOfList(shown));
        } else if (step == "restart") {
            // Builds a new RaceNumbering from the current race number and the raced heats,
            // round-tripped through the setting strings as a program start reads them. Nothing
            // else the old object held survives.
            race = RaceNumbering(race.raceNumber(), RacedHeats::fromSetting(race.racedHeats().toSetting()));
        }
    }
    QTEST(race.fileBaseName(), "fileBase");
    // The window passes whether a heat is shown; here that is whether the last step left one.
    QTEST(race.raceInfoText(shown != 0), "infoText");
    QTEST(moves, "moves");
}

// Stored entries read as three numbers, the start raced and the server's name. The three numbers
// match the heat's numeric fields (1, 1, 11 here), and the name is taken whole even when it
// contains the separator. nextStart answers one past the highest start stored for that heat and
// server, or 1.
void TstRaceParts::keepsTheHeatsRaced_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("nextStart"); // of heat 1;1;11 on that server
    QTest::newRow("raced") << QStringList{"1;1;11;3;Stadium"} << "Stadium" << 4;
    // The same numbers stored under Stadium give 1 when asked for Track, so the server name is
    // part of the match.
    QTest::newRow("another server of that name is another heat")
        << QStringList{"1;1;11;3;Stadium"} << "Track" << 1;
    QTest::newRow("a name with the separator") << QStringList{"1;1;11;7;Hall; east"} << "Hall; east" << 8;
    QTest::newRow("the highest start counts") << QStringList{"1;1;11;5;S", "1;1;11;2;S"} << "S" << 6;
    QTest::newRow("never raced") << QStringList{"1;1;12;3;S"} << "S" << 1;
    // Each of these entries is dropped: a non-number field, an empty start, or too few fields.
    // With none left, the heat starts at 1.
    QTest::newRow("not numbers") << QStringList{"x;1;11;3;S", "1;1;11;;S", "1;1;11"} << "S" << 1;
    // Starts must lie between 1 and 65535. At 65535, the next row shows that the next start stays
    // 65535 instead of wrapping.
    QTest::newRow("starts out of range") << QStringList{"1;1;11;0;S", "1;1;11;65536;S"} << "S" << 1;
    QTest::newRow("the last start has no next") << QStringList{"1;1;11;65535;S"} << "S" << 65535;
}

// What the settings file holds of the heats raced is read back as far as it makes sense, and kept so again.
void TstRaceParts::keepsTheHeatsRaced()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, server);
    const RacedHeats heats = RacedHeats::fromSetting(stored);
    const MeetHeat heat{"10.0.0.9", server, 1, 1, 11};
    QTEST(int(heats.nextStart(heat)), "nextStart");
    // Writing back and reading again must answer the same next start, so toSetting neither loses a
    // valid entry nor adds one.
    QCOMPARE(int(RacedHeats::fromSetting(heats.toSetting()).nextStart(heat)), int(heats.nextStart(heat)));

    // a day of heats keeps the newest
    RacedHeats many;
    // Raced at start 2, ids 1 upward, kMaxHeats + 5 heats in all, so the first five are over the
    // limit.
    for (quint32 id = 1; id <= RacedHeats::kMaxHeats + 5; ++id)
        many.raced(MeetHeat{"", "S", 1, 1, id}, 2);
    const RacedHeats kept = RacedHeats::fromSetting(many.toSetting());
    // Only kMaxHeats entries are kept. Id 5, one of the five oldest, is forgotten and starts again
    // at 1, while the newest, id kMaxHeats + 5, goes on at 3.
    QCOMPARE(kept.toSetting().size(), RacedHeats::kMaxHeats);
    QCOMPARE(int(kept.nextStart(MeetHeat{"", "S", 1, 1, 5})), 1);
    QCOMPARE(int(kept.nextStart(MeetHeat{"", "S", 1, 1, RacedHeats::kMaxHeats + 5})), 3);
}

// In these rows only the "athletes ok" step calls replySucceeded. So a list that replies well
// after a failure does not end that failure by itself, unlike in the next test, where every good
// reply of the lists calls it.
void TstRaceParts::refillKeepsTheListsUntilAGoodReply_data()
{
    // steps: refresh, competitions ok / failed, events ok / failed, athletes ok, athletes again failed
    // (the athletes a refresh asked again), gone (the heat chosen is not found), found (the list replied
    // holds it again), pick (another heat picked); then the state and the notes
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("notes");
    // The English texts are matched whole, since no translator is installed in this test.
    const QString failed = "The meet server did not answer the refresh: the lists stay as it last gave them";
    const QString gone = "The heat chosen, 100 m Men (Final - heat 1), is no longer on the meet server";
    QTest::newRow("a good refresh") << QStringList{"refresh", "competitions ok", "events ok"} << "shown"
                                    << "";
    QTest::newRow("under way") << QStringList{"refresh", "competitions ok"} << "refilling"
                               << "";
    QTest::newRow("the competitions failed")
        << QStringList{"refresh", "competitions failed"} << "failed" << failed;
    QTest::newRow("the events failed")
        << QStringList{"refresh", "competitions ok", "events failed"} << "failed" << failed;
    // The refresh failed at the events. A later good events reply still leaves it failed, because
    // nothing here called replySucceeded.
    QTest::newRow("told until a later reply succeeds")
        << QStringList{"refresh", "events failed", "events ok"} << "failed" << failed;
    QTest::newRow("a later good reply ends it")
        << QStringList{"refresh", "events failed", "athletes ok"} << "shown"
        << "";
    QTest::newRow("the athletes a refresh asked again failed")
        << QStringList{"refresh", "competitions ok", "events ok", "athletes again failed"} << "failed"
        << failed;
    // Failed replies with no refresh asked tell nothing and leave the state shown.
    QTest::newRow("no refresh, nothing to tell")
        << QStringList{"competitions failed", "events failed"} << "shown"
        << "";
    QTest::newRow("a heat gone") << QStringList{"refresh", "competitions ok", "events ok", "gone"} << "shown"
                                 << gone;
    QTest::newRow("a heat gone and found again")
        << QStringList{"refresh", "events ok", "gone", "found"} << "shown"
        << "";
    // forgetGoneHeat, called when another heat is picked, clears the heat-gone note without any
    // refresh.
    QTest::newRow("a heat gone, another picked") << QStringList{"gone", "pick"} << "shown"
                                                 << "";
}

// What a refresh says, as the replies come, and the heat it did not find again.
void TstRaceParts::refillKeepsTheListsUntilAGoodReply()
{
    QFETCH(QStringList, steps);
    const MeetHeat final{"10.0.0.2", "Stadium", 101, 1012, 10121};
    // A refill never asked stands in the shown state, as the row with no refresh shows.
    MeetListRefill refill;
    for (const QString &step : steps) {
        if (step == "refresh")
            refill.refreshAsked();
        else if (step.startsWith("competitions"))
            refill.competitionsReplied(step.endsWith("ok"));
        else if (step.startsWith("events"))
            refill.eventsReplied(step.endsWith("ok"));
        else if (step == "athletes ok")
            refill.replySucceeded();
        else if (step == "athletes again failed")
            refill.athletesRefreshFailed();
        else if (step == "gone")
            refill.heatGone(HeatLabel{"100 m Men", "Final", 1}, final);
        else if (step == "found")
            QVERIFY(refill.foundAgain(final));
        else if (step == "pick")
            refill.forgetGoneHeat();
    }
    // The state is mapped by its integer value in the order shown, refilling, failed. value()
    // gives an empty string for anything else, so an unknown state fails the compare.
    static const QStringList states{"shown", "refilling", "failed"};
    QTEST(states.value(int(refill.state())), "state");
    // Joined with nothing, one expected string covers the refresh note, the heat-gone note, both,
    // or neither.
    QTEST(QStringList({refill.refreshNote(), refill.heatGoneNote()}).join(QString()), "notes");
}

// Each row gives the state and note after every step. A failure before the lists ever came whole
// gives the fill note, a failure after a complete fill gives the refresh note, and the note stays
// until a reply succeeds.
void TstRaceParts::aFirstFillTheServerDoesNotAnswerIsTold_data()
{
    // steps: fill (a server chosen), refresh, competitions | events | athletes ok | failed, athletes again
    // failed (the athletes had come and a refresh asked them again); after each step the state and which
    // note the status bar shows: - none, fill (the lists never came whole), refresh (the lists stay as
    // they were). A stall fails its request at the transfer timeout: until then it is waited for, untold.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("the competitions stall past the timeout")
        << QStringList{"fill", "competitions failed"} << QStringList{"refilling -", "failed fill"};
    QTest::newRow("the competitions answer an error, a refresh answered ends it")
        << QStringList{"fill", "competitions failed", "refresh", "competitions ok", "events ok"}
        << QStringList{"refilling -", "failed fill", "refilling -", "refilling -", "shown -"};
    QTest::newRow("the events stall past the timeout")
        << QStringList{"fill", "competitions ok", "events failed"}
        << QStringList{"refilling -", "refilling -", "failed fill"};
    QTest::newRow("the events answer an error, a later good reply ends it")
        << QStringList{"fill", "competitions ok", "events failed", "events ok"}
        << QStringList{"refilling -", "refilling -", "failed fill", "shown -"};
    QTest::newRow("the athletes answer an error until they come")
        << QStringList{"fill",       "competitions ok", "events ok", "athletes failed", "athletes failed",
                       "athletes ok"}
        << QStringList{"refilling -", "refilling -", "shown -", "failed fill", "failed fill", "shown -"};
    QTest::newRow("a refresh of lists that never came whole fails again")
        << QStringList{"fill", "competitions failed", "refresh", "competitions failed"}
        << QStringList{"refilling -", "failed fill", "refilling -", "failed fill"};
    QTest::newRow("once filled, a failed refresh keeps the lists")
        << QStringList{"fill",          "competitions ok",      "events ok", "athletes ok", "refresh",
                       "events failed", "athletes again failed"}
        << QStringList{"refilling -", "refilling -",    "shown -",       "shown -",
                       "refilling -", "failed refresh", "failed refresh"};
    QTest::newRow("another server chosen after a failed fill is waited for anew")
        << QStringList{"fill", "competitions failed", "fill"}
        << QStringList{"refilling -", "failed fill", "refilling -"};
}

// The first fill of a server's lists is a refresh: a server that does not answer it is told until a reply
// succeeds, as the window calls the refill on each reply.
void TstRaceParts::aFirstFillTheServerDoesNotAnswerIsTold()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, after);
    // Both texts are English; the seen strings shorten them to fill, refresh or - so the rows stay
    // readable.
    const QString fill = "The meet server did not answer: its lists stay incomplete until it does";
    const QString refresh = "The meet server did not answer the refresh: the lists stay as it last gave them";
    static const QStringList states{"shown", "refilling", "failed"};
    MeetListRefill refill;
    QStringList seen;
    for (const QString &step : steps) {
        // Only steps ending in " ok" are good replies; "athletes again failed" and the other
        // failed steps are not.
        const bool ok = step.endsWith(" ok");
        if (step == "fill")
            refill.fillAsked();
        else if (step == "refresh")
            refill.refreshAsked();
        else if (step.startsWith("competitions"))
            refill.competitionsReplied(ok);
        else if (step.startsWith("events"))
            refill.eventsReplied(ok);
        else if (step.startsWith("athletes"))
            refill.athletesReplied(ok, step == "athletes again failed");
        // The window marks each good reply of the lists as succeeded. Athletes replies are left
        // out because athletesReplied handles their success, as the row ending in "athletes ok"
        // and "shown -" shows.
        if (ok && !step.startsWith("athletes"))
            refill.replySucceeded();
        // Any other note text is kept whole, so an unexpected message shows in the failure output.
        const QString note = refill.refreshNote();
        seen << states.value(int(refill.state())) + ' ' +
                    (note.isEmpty()    ? "-"
                     : note == fill    ? "fill"
                     : note == refresh ? "refresh"
                                       : note);
    }
    QCOMPARE(seen, after);
}

// Example: in the "come after the gun" row, heat 10 is asked, a Ready follows, and the reply
// arrives while the lanes are racing. It goes to next and the state becomes came.
void TstRaceParts::athletesGoWhereTheLanesAre_data()
{
    // steps: asked:<heat> (the heat shown changed), again (asked once more; "again by official": a refresh),
    // ready (a Ready), and a reply <heat> ok|failed free|readied|racing|kept (what holds the lanes; kept: the
    // race just run, until the next Ready); per reply where the athletes go
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("destinations");
    QTest::addColumn<QString>("state");
    QTest::newRow("between races into the lanes") << QStringList{"asked:10", "10 ok free"} << "lanes"
                                                  << "came";
    QTest::newRow("a readied race takes those on their way")
        << QStringList{"asked:10", "ready", "10 ok readied"} << "lanes"
        << "came";
    QTest::newRow("a heat picked before the gun")
        << QStringList{"asked:10", "10 ok free", "ready", "asked:11", "11 ok readied"} << "lanes lanes"
        << "came";
    // Asked before the Ready and replied while racing: the athletes are held for the next race
    // instead of going beside the times of the race under way.
    QTest::newRow("come after the gun, they are the next race's")
        << QStringList{"asked:10", "ready", "10 ok racing"} << "next"
        << "came";
    QTest::newRow("a race readied while they are missing waits for them")
        << QStringList{"asked:10", "10 failed free", "ready", "again", "10 ok readied"} << "dropped lanes"
        << "came";
    QTest::newRow("a readied race waits through a retry that fails too")
        << QStringList{"asked:10",          "10 failed free", "ready",        "again",
                       "10 failed readied", "again",          "10 ok readied"}
        << "dropped dropped lanes"
        << "came";
    QTest::newRow("missing at the gun, they are the next race's")
        << QStringList{"asked:10", "10 failed free", "ready", "again", "10 ok racing"} << "dropped next"
        << "came";
    QTest::newRow("the next heat's athletes wait while the race just run is kept")
        << QStringList{"asked:11", "11 ok kept"} << "next"
        << "came";
    QTest::newRow("missing ones asked again while the race just run is kept")
        << QStringList{"asked:11", "11 failed kept", "again", "11 ok kept"} << "dropped next"
        << "came";
    // The official's refresh over the kept race sends its reply to the lanes. The first reply,
    // which came without it, went to next.
    QTest::newRow("a refresh of the official's over the race just run")
        << QStringList{"asked:11", "11 ok kept", "again by official", "11 ok kept"} << "next lanes"
        << "came";
    // The official's request is spent on the first reply. The program's ask that follows gets
    // next, as over any kept race.
    QTest::newRow("a refresh of the official's is answered once")
        << QStringList{"asked:11", "again by official", "11 ok kept", "again", "11 ok kept"} << "lanes next"
        << "came";
    QTest::newRow("a new start list in a readied race is the next race's")
        << QStringList{"asked:10", "10 ok free", "ready", "again", "10 ok readied"} << "lanes next"
        << "came";
    QTest::newRow("a heat picked in the race")
        << QStringList{"asked:10", "ready", "asked:11", "11 ok racing"} << "next"
        << "came";
    // A reply for heat 11 while heat 10 is asked is dropped, and the state stays asked.
    QTest::newRow("another heat's athletes are dropped") << QStringList{"asked:10", "11 ok free"} << "dropped"
                                                         << "asked";
    QTest::newRow("missing until they come")
        << QStringList{"asked:10", "10 failed free", "again", "10 failed free"} << "dropped dropped"
        << "missing";
    // A failed refresh reply is dropped, but the athletes that came stay. The state reads came and
    // also reports the failed refresh.
    QTest::newRow("a refresh that fails keeps the athletes")
        << QStringList{"asked:10", "10 ok free", "again", "10 failed free"} << "lanes dropped"
        << "came, refresh failed";
}

// Where a reply's athletes go: a lane never shows an athlete beside a time he did not run.
void TstRaceParts::athletesGoWhereTheLanesAre()
{
    // The steps call HeatAthletes as the window would. Each reply's destination is recorded
    // through the order lanes, next, dropped.
    QFETCH(QStringList, steps);
    HeatAthletes athletes;
    QStringList destinations;
    static const QStringList names{"lanes", "next", "dropped"};
    // A reply step's third word picks what holds the lanes; every row uses one of these four
    // words.
    static const QHash<QString, HeatAthletes::Lanes> lanes{{"free", HeatAthletes::Lanes::Free},
                                                           {"readied", HeatAthletes::Lanes::Readied},
                                                           {"racing", HeatAthletes::Lanes::Racing},
                                                           {"kept", HeatAthletes::Lanes::RaceKept}};
    for (const QString &step : steps) {
        if (step.startsWith("asked:"))
            athletes.asked(step.section(':', 1).toUInt());
        else if (step == "again")
            athletes.askedAgain();
        else if (step == "again by official")
            athletes.askedAgain(HeatAthletes::Change::Official);
        else if (step == "ready")
            athletes.raceReadied();
        else
            destinations << names.value(
                int(athletes.replied(step.section(' ', 0, 0).toUInt(), step.section(' ', 1, 1) == "ok",
                                     lanes.value(step.section(' ', 2, 2)))));
    }
    QTEST(destinations.join(' '), "destinations");
    // The state is named by its integer value in the order none, asked, came, missing.
    static const QStringList states{"none", "asked", "came", "missing"};
    QTEST(states.value(int(athletes.state())) + (athletes.refreshFailed() ? ", refresh failed" : ""),
          "state");
}

void TstRaceParts::lanesFollowTheHeatShown_data()
{
    // what holds the lanes, who changed the heat shown, whether the heat names the readied race; whether
    // the lanes take the heat's athletes at once
    QTest::addColumn<HeatAthletes::Lanes>("lanes");
    QTest::addColumn<HeatAthletes::Change>("change");
    QTest::addColumn<bool>("namesReadiedRace");
    QTest::addColumn<bool>("follow");
    using L = HeatAthletes::Lanes;
    using C = HeatAthletes::Change;
    QTest::newRow("between races, a pick") << L::Free << C::Official << true << true;
    QTest::newRow("between races, the program's step") << L::Free << C::Program << true << true;
    QTest::newRow("a readied race picked anew") << L::Readied << C::Official << true << true;
    // Readied lanes, a program step, and a heat that does not name the readied race: the lanes
    // keep the readied race's athletes.
    QTest::newRow("a readied race keeps its heat when the list lands elsewhere")
        << L::Readied << C::Program << false << false;
    // While a race runs, even the official's pick leaves the lanes as they are.
    QTest::newRow("a race under way keeps its athletes") << L::Racing << C::Official << true << false;
    QTest::newRow("the race just run stays over the program's step")
        << L::RaceKept << C::Program << true << false;
    QTest::newRow("the race just run leaves for the official's pick")
        << L::RaceKept << C::Official << true << true;
}

// The live page keeps the race just run until the next Ready, unless the official picks another heat.
void TstRaceParts::lanesFollowTheHeatShown()
{
    QFETCH(HeatAthletes::Lanes, lanes);
    QFETCH(HeatAthletes::Change, change);
    QFETCH(bool, namesReadiedRace);
    // A single call decides; QTEST compares its answer with the row's follow column.
    QTEST(HeatAthletes::lanesFollowHeat(lanes, change, namesReadiedRace), "follow");
}

void TstRaceParts::statusesFollowTheirAthletes_data()
{
    // lanes before and after as "<lane>:<participation>:<status>"; the status each lane takes
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<int>>("statuses");
    QTest::newRow("the same athletes keep theirs")
        << QStringList{"1:5:3", "2:6:5"} << QStringList{"1:5:3", "2:6:5"}
        << QList<int>{ParticipationDq, ParticipationRup};
    // Athlete 5 held lane 1's status and athlete 6 lane 2's. After the swap, lane 1 (athlete 6)
    // gets Active and lane 2 (athlete 5) gets DQ, so each status moved with its participation.
    QTest::newRow("two lanes swapped: the statuses go with the athletes")
        << QStringList{"1:5:3", "2:6:1"} << QStringList{"1:6:3", "2:5:1"}
        << QList<int>{ParticipationActive, ParticipationDq};
    QTest::newRow("a new athlete races again")
        << QStringList{"1:5:2"} << QStringList{"1:7:2"} << QList<int>{ParticipationActive};
    // Participation 0 stands for an empty lane, which comes back Active whatever the lane held.
    QTest::newRow("a lane left empty races again")
        << QStringList{"1:5:3"} << QStringList{"1:0:3"} << QList<int>{ParticipationActive};
    // A new athlete in a lane whose new entry is out of the set stays Inactive instead of being
    // reset to Active.
    QTest::newRow("a lane out of the set stays out")
        << QStringList{"1:5:1"} << QStringList{"1:6:4"} << QList<int>{ParticipationInactive};
}

void TstRaceParts::statusesFollowTheirAthletes()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    // Parses each "<lane>:<participation>:<status>" text into a LaneAthlete; a missing part parses
    // as 0.
    const auto lanes = [](const QStringList &texts) {
        QList<LaneAthlete> lanes;
        for (const QString &text : texts)
            lanes << LaneAthlete{quint8(text.section(':', 0, 0).toUInt()), text.section(':', 1, 1).toUInt(),
                                 text.section(':', 2, 2).toInt()};
        return lanes;
    };
    QList<int> statuses;
    // Each new lane is looked up against the whole before list, so an athlete is found wherever he
    // stood.
    for (const LaneAthlete &now : lanes(after))
        statuses << MeetSelection::statusAfterNewAthletes(now, lanes(before));
    QTEST(statuses, "statuses");
}

// A note names its heat in the language shown, made again at a switch: the gaps of a saved race, the heat
// gone, the results the server missed.
// Steps: "ready N X" a Ready of run N with the fields naming X, "fields X" the fields changed to X, "gun N"
// and "saved N" for run N, "lanes X" the lanes about to get other athletes (X in lane 1 until then), "came"
// the athletes the race waited for came, "close N" the last save of run N.
void TstRaceParts::keepsOneRecordPerRace_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("named");       // what names the record's run at the end
    QTest::addColumn<QString>("closed");      // per "close" step: y closed the race, n did not
    QTest::addColumn<QString>("heldAthlete"); // the athlete its lane 1 keeps; empty: it keeps none
    QTest::addColumn<bool>("athletesMissing");
    // A row's steps are written as one string and split at "; ".
    const auto row = [](const char *name, const QString &steps, const char *named, const char *closed,
                        const char *held, bool missing) {
        QTest::newRow(name) << steps.split(QStringLiteral("; ")) << QString(named) << QString(closed)
                            << QString(held) << missing;
    };
    row("a Ready names its race", "ready 1 A", "A", "", "", true);
    row("the Ready repeated before the gun names it anew", "ready 1 A; ready 1 B", "B", "", "", true);
    row("the Ready repeated after the gun keeps its name", "ready 1 A; gun 1; ready 1 B", "A", "", "", true);
    row("fields changed before the gun name it", "ready 1 A; fields B", "B", "", "", true);
    row("fields changed after the gun name the next race", "ready 1 A; gun 1; fields B", "A", "", "", true);
    // Run 1 closes at its close (y). Ready 2 starts a new record for run 2, which names B and
    // closes at close 2 (y).
    row("a new run is a new race", "ready 1 A; gun 1; saved 1; close 1; ready 2 B; gun 2; close 2", "B", "yy",
        "", true);
    row("a race is closed once", "ready 1 A; gun 1; saved 1; close 1; close 1", "A", "yn", "", true);
    // Ready 2 before any gun replaces run 1. So close 1 finds no run of that id (n), and close 2
    // closes (y).
    row("another run's last save closes nothing", "ready 1 A; ready 2 B; close 1; close 2", "B", "ny", "",
        true);
    row("no lanes kept before the gun", "ready 1 A; lanes 5001", "A", "", "", true);
    // Lanes are held only after the gun and only once: 5001 is kept and the later 5007 ignored.
    row("the lanes it raced with kept once", "ready 1 A; gun 1; lanes 5001; lanes 5007", "A", "", "5001",
        true);
    row("a new race keeps no lanes of the last", "ready 1 A; gun 1; lanes 5001; ready 2 B", "B", "", "",
        true);
    row("the athletes come before the gun", "ready 1 A; came", "A", "", "", false);
    // Athletes coming after the gun belong to the next race, so this race still counts them as
    // missing.
    row("the athletes come after the gun belong to the next race", "ready 1 A; gun 1; came", "A", "", "",
        true);
    // The repeated Ready reads the fields again, and those mark the athletes missing.
    row("a Ready repeated after the athletes came names it as then", "ready 1 A; came; ready 1 B", "B", "",
        "", true);
}

void TstRaceParts::keepsOneRecordPerRace()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, named);
    QFETCH(QString, closed);
    QFETCH(QString, heldAthlete);
    QFETCH(bool, athletesMissing);
    // Runs are made on first mention of their id, so a later step naming the same id reaches the
    // object the record already holds.
    QHash<QString, std::shared_ptr<RaceRun>> runs;
    const auto run = [&runs](const QString &id) {
        std::shared_ptr<RaceRun> &made = runs[id];
        if (!made)
            made = std::make_shared<RaceRun>(id.toULongLong(), RaceRun::Kind::Race);
        return made;
    };
    // the fields as a Ready reads them: the heat's athletes not in the lanes yet
    const auto fields = [](const QString &label) {
        RaceIdentity race;
        race.raceLabel = label;
        race.athletesMissing = true;
        return race;
    };
    RaceRecord record;
    QString closes;
    for (const QString &step : std::as_const(steps)) {
        const QStringList words = step.split(u' ');
        if (words[0] == "ready") {
            record.readied(run(words[1]), fields(words[2]));
        } else if (words[0] == "fields") {
            record.renameBeforeGun(fields(words[1]));
        } else if (words[0] == "gun") {
            run(words[1])->markStarted();
        } else if (words[0] == "saved") {
            // A saved step also marks the run started; both takes must succeed here.
            run(words[1])->markStarted();
            QVERIFY(run(words[1])->takeReactionSave() && run(words[1])->takeSoundSave());
        } else if (words[0] == "lanes") {
            // Holds lane 1 with the participation the step names; held lanes carry no other data
            // here.
            record.holdLanes(HeldLanes{{}, {LaneParticipation{1, words[1].toUInt()}}});
        } else if (words[0] == "came") {
            record.athletesCame();
        } else if (words[0] == "close") {
            // close answers whether it closed the record's run of that id, recorded as y or n.
            closes += record.close(words[1].toULongLong()) ? u'y' : u'n';
        }
    }
    QCOMPARE(record.identity().raceLabel, named);
    QCOMPARE(closes, closed);
    const std::optional<HeldLanes> &held = record.identity().held;
    // The held lane's participation id, or an empty string when the record holds none.
    QCOMPARE(held ? QString::number(held->participations.value(0).id) : QString(), heldAthlete);
    QCOMPARE(record.identity().athletesMissing, athletesMissing);
    // what names a run is asked of that run only
    const quint64 own = record.run()->id();
    QCOMPARE(record.identityOf(own).value_or(RaceIdentity()).raceLabel, named);
    QVERIFY(!record.identityOf(own + 100));
    QVERIFY(!record.runOf(own + 100));
}

// One HeatLabel feeds three notes: the gaps of a lane-3 block with nothing measured, the heat
// gone, and the results not posted. The English set must hold the label three times and the Dutch
// set its translation three times. Once the translator is removed the texts equal the English
// again, so each note builds its text when asked.
void TstRaceParts::notesNameTheirHeatInTheLanguageShown()
{
    const HeatLabel heat{"100 m Men", "Heats", 2};
    RaceIdentity race;
    race.raceInfoText = heat.text();
    race.heatLabel = heat;
    race.heat = 2;
    race.start = 1;
    QObject owner;
    RaceGapsNote gaps;
    // A block with no info, reaction or graphs, in lane 3, so the gaps note has something to name.
    gaps.settle(race, RaceGapsNote::lacking({block(&owner, 3)}));
    MeetListRefill refill;
    refill.heatGone(heat, MeetHeat{});
    ResultPostWatch::Missing missing;
    // The missed race carries the info text, heat 2, start 1, an empty MeetHeat and the label;
    // notPosted makes it a race with nothing posted.
    missing.race = {race.raceInfoText, 2, 1, MeetHeat{}, heat};
    missing.notPosted = true;
    const auto notes = [&] {
        return QStringList{gaps.text(), refill.heatGoneNote(),
                           ResultPostWatch::describe(missing, missing.race.label.text())};
    };
    const QStringList english = notes();
    QVERIFY2(english.join('|').count("100 m Men (Heats - heat 2)") == 3, qPrintable(english.join('|')));
    QTranslator translator;
    // The translation file is looked up beside the test binary, so the run needs the languages
    // folder there.
    QVERIFY(translator.load(QCoreApplication::applicationDirPath() + "/languages/quellor_nl_Nederlands"));
    QCoreApplication::installTranslator(&translator);
    const QStringList dutch = notes();
    QCoreApplication::removeTranslator(&translator);
    QVERIFY2(dutch.join('|').count("100 m Men (Heats - serie 2)") == 3, qPrintable(dutch.join('|')));
    QCOMPARE(notes(), english);
}

void TstRaceParts::findsFalseStartsAndResetsParticipations()
{
    const auto isFalseStart = [](quint16 reaction, quint16 limit, int status) {
        return RaceRun::isFalseStart(reaction, limit, status);
    };
    const QList<bool> falseStarts{
        isFalseStart(120, 120, ParticipationActive),      isFalseStart(119, 120, ParticipationActive),
        isFalseStart(quint16(-3), 120, ParticipationRup), isFalseStart(50, 120, ParticipationDq),
        isFalseStart(50, 120, ParticipationDns),          isFalseStart(0x6FFF, 120, ParticipationActive),
        isFalseStart(0x7FFF, 120, ParticipationActive)};
    // A reaction equal to the limit is not a false start, one below it is. quint16(-3), 65533
    // after the wrap, counts with RUP, and 50 counts with DQ but not with DNS. 0x6FFF and 0x7FFF
    // with an active lane do not count.
    QCOMPARE(falseStarts, (QList<bool>{false, true, true, true, false, false, false}));
    QObject owner;
    // Item 3 sets this block's own limit to 120. Its reported reaction, status item 4, then gives
    // a false start at 119 and none at 120.
    CStartBlock *b = block(&owner, 4, item(3, 120, 2)); // the block's own limit decides
    report(b, item(4, 119, 2));
    QVERIFY(RaceRun::isFalseStart(*b));
    report(b, item(4, 120, 2));
    QVERIFY(!RaceRun::isFalseStart(*b));

    using RaceEvaluation::participationAfterRace;
    // RUP goes back to Active. DNS and DQ go back to Active for one combination of the two flags
    // and keep their status for the other. Inactive stays Inactive.
    const QList<int> after{participationAfterRace(ParticipationRup, true, true),
                           participationAfterRace(ParticipationDns, false, true),
                           participationAfterRace(ParticipationDns, true, false),
                           participationAfterRace(ParticipationDq, true, false),
                           participationAfterRace(ParticipationDq, false, true),
                           participationAfterRace(ParticipationInactive, false, false)};
    QCOMPARE(after, (QList<int>{ParticipationActive, ParticipationActive, ParticipationDns,
                                ParticipationActive, ParticipationDq, ParticipationInactive}));
}

// Lanes 2 and 4 are synchronised (offset 4) but report channel 5. Each review against the expected
// settings moves the busy notice along, until lane 4 matches and distribution is ready.
void TstRaceParts::namesTheDevicesWaitedOn()
{
    QObject owner;
    const StartBlockCommonSettings expected = expectedBlock();
    CoordinatorCommonSettings unitExpected;
    unitExpected.txPower = -4; // differs, but holds up nobody
    auto *unit = new CCoordinator(&owner);
    // lanes 2 and 4 report audio channel 5; lane 2 also a false-start limit of 90, which holds up nobody
    CStartBlock *lane2 = block(&owner, 2, blockInfo(5, 90));
    CStartBlock *lane4 = block(&owner, 4, blockInfo(5));
    report(lane2, syncItem(4));
    report(lane4, syncItem(4));
    const QList<CStartBlock *> blocks{lane2, lane4};
    const QString busy = "BUSY, wait until all settings are distributed.";
    // differingSettings lists each differing item with the expected value to send: channel 3 and
    // limit 100 for lane 2, and item 15 with -4 for the coordinator.
    QCOMPARE(SettingsDistribution::differingSettings(*lane2, expected),
             (QList<InfoFieldRequest>{{16, 3}, {3, 100}}));
    QCOMPARE(SettingsDistribution::differingSettings(*unit, unitExpected),
             (QList<InfoFieldRequest>{{15, -4}}));

    SettingsDistribution distribution;
    // Before any review, the notice is the bare busy text.
    QCOMPARE(distribution.waitingStatus(blocks).notice, busy);
    distribution.reviewBlocks(blocks, expected);
    QCOMPARE(distribution.waitingStatus(blocks).notice, busy + "\nWaiting on SB 2");
    setInfo(lane2, blockInfo(3, 90));
    distribution.reviewBlocks(blocks, expected);
    distribution.reviewCoordinator(*unit, unitExpected);
    // Lane 2's channel now matches and its limit of 90 still differs, yet lane 2 is no longer
    // named. The notice moves on to SB 4.
    QCOMPARE(distribution.waitingStatus(blocks).notice, busy + "\nWaiting on SB 4");
    setInfo(lane4, blockInfo());
    distribution.reviewBlocks(blocks, expected);
    // Lane 4 now reports the defaults of blockInfo(), so nobody is waited on.
    QVERIFY(distribution.waitingStatus(blocks).ready);

    // a lane that stops racing stays named until it is forgotten; the coordinator is "CU"
    unitExpected.headsetVolume = 12;
    distribution.reviewCoordinator(*unit, unitExpected);
    setInfo(lane2, blockInfo(7));
    distribution.reviewBlocks(blocks, expected);
    // The status is changed to DQ after the review, and lane 2 stays named in the notice that
    // follows.
    lane2->setParticipationStatus(ParticipationDq);
    setInfo(lane4, blockInfo(7));
    distribution.reviewBlocks(blocks, expected);
    QCOMPARE(distribution.waitingStatus(blocks).notice, busy + "\nWaiting on CU, SB 2, SB 4");
    // forgetLane drops lane 2, and clearConfirmations resets both confirmations. pendingDevices
    // names lanes by number alone, while the notice prefixes them with SB.
    distribution.forgetLane(2);
    distribution.clearConfirmations();
    QCOMPARE(distribution.pendingDevices(), (QStringList{"CU", "4"}));
    QVERIFY(!distribution.coordinatorConfirmed() && !distribution.blocksConfirmed());
}

// Both parts of the notice are translated, CU included, as ZE and CE. The built-in row runs with
// no translator.
void TstRaceParts::noticeIsInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("notice");
    QTest::newRow("built-in") << QString()
                              << "BUSY, wait until all settings are distributed.\nWaiting on CU, SB 2";
    QTest::newRow("German")
        << "de_Deutsch"
        << "BESCHÄFTIGT, bitte warten, bis alle Einstellungen verteilt sind.\nWarten auf ZE, SB 2";
    QTest::newRow("Dutch") << "nl_Nederlands"
                           << "BEZIG, wacht tot alle instellingen verstuurd zijn.\nWachten op CE, SB 2";
}

void TstRaceParts::noticeIsInTheLanguage()
{
    QFETCH(QString, language);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(QCoreApplication::applicationDirPath() + "/languages/quellor_" + language));
        QCoreApplication::installTranslator(&translator);
    }
    QObject owner;
    // A default coordinator reviewed against a headset volume of 12 stays unconfirmed, so CU is
    // named; lane 2's channel 5 names SB 2.
    CCoordinator unit;
    CoordinatorCommonSettings unitExpected;
    unitExpected.headsetVolume = 12;
    CStartBlock *lane2 = block(&owner, 2, blockInfo(5));
    SettingsDistribution distribution;
    distribution.reviewCoordinator(unit, unitExpected);
    distribution.reviewBlocks({lane2}, expectedBlock());
    QTEST(distribution.waitingStatus({lane2}).notice, "notice");
}

void TstRaceParts::waitsForSynchronisation_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<int>("participation");
    QTest::addColumn<bool>("ready");
    QTest::newRow("1000") << syncItem(1000) << int(ParticipationActive) << true;
    // quint32(-1000) is the two's complement pattern of -1000, accepted like 1000.
    QTest::newRow("-1000") << syncItem(quint32(-1000)) << int(ParticipationRup) << true;
    QTest::newRow("1001") << syncItem(1001) << int(ParticipationActive) << false;
    // 0xFFFF0000 is refused as not synchronised.
    QTest::newRow("not synchronised") << syncItem(0xFFFF0000) << int(ParticipationActive) << false;
    QTest::newRow("never reported") << QByteArray() << int(ParticipationActive) << false;
    // A DNS lane is ready even though it never reported.
    QTest::newRow("a DNS lane is not waited on") << QByteArray() << int(ParticipationDns) << true;
}

void TstRaceParts::waitsForSynchronisation()
{
    QFETCH(QByteArray, status);
    QFETCH(int, participation);
    QFETCH(bool, ready);
    QObject owner;
    CStartBlock *b = block(&owner, 1, blockInfo());
    report(b, status);
    b->setParticipationStatus(participation);
    SettingsDistribution distribution;
    QVERIFY(!distribution.waitingStatus({}).ready); // nobody is ready before the coordinator confirmed
    distribution.reviewBlocks({b}, expectedBlock());
    // A default coordinator against default settings is confirmed. The ready rows pass only
    // through this, since nobody is ready before that. The block's info matches expectedBlock(),
    // so the status alone decides.
    distribution.reviewCoordinator(CCoordinator(), CoordinatorCommonSettings());
    QCOMPARE(distribution.waitingStatus({b}).ready, ready);
    QCOMPARE(distribution.waitingStatus({b}).notice,
             ready ? QString() : QString("BUSY, wait until all systems are synchronized."));
}

// -5 is OK and -6 already FALSE. FALSE reaches down to -200 and up to 800, and beyond either end
// (-201, 801) the result is NONE.
void TstRaceParts::raceLogResults_data()
{
    QTest::addColumn<int>("difference");
    QTest::addColumn<QString>("result");
    for (const auto &[difference, result] : QList<std::pair<int, QString>>{
             {-5, "OK"}, {-6, "FALSE"}, {800, "FALSE"}, {-200, "FALSE"}, {801, "NONE"}, {-201, "NONE"}})
        QTest::addRow("%d", difference) << difference << result;
}

void TstRaceParts::raceLogResults()
{
    QFETCH(int, difference);
    QFETCH(QString, result);
    // Both times start 16 below the top of 32 bits, so a positive difference wraps. With 800 the
    // second time is 784, yet the line shows 800, because the difference is taken across the wrap.
    const RaceLogLane lane{7, true, 0xFFFFFFF0u, quint32(0xFFFFFFF0u + difference), -3, 40, 38};
    const QDateTime when(QDate(2025, 12, 9), QTime(14, 3, 7));
    // The expected line holds the date and time, race name, lane as L7, difference, result, then
    // -3, 40 and 38 as given, each followed by a tab, ending in CRLF.
    QCOMPARE(RaceLog::lines({lane}, when, "race_a_h1_s1"),
             QString("Tue Dec 9 2025\t14:03:07\trace_a_h1_s1\tL7\t%1\t%2\t-3\t40\t38\t\r\n")
                 .arg(difference)
                 .arg(result));
}

void TstRaceParts::listsRacingLanesAndKeepsFiles()
{
    QObject owner;
    QList<CStartBlock *> blocks;
    for (int status : {ParticipationDns, ParticipationRup, ParticipationDq, ParticipationInactive}) {
        blocks << block(&owner, quint8(blocks.size() + 1));
        blocks.last()->setParticipationStatus(status);
    }
    // the lanes that raced: RUP, and DQ, whose athlete started too
    QCOMPARE(RaceLog::listedLanes(blocks).size(), 2);
    // In the race text file below, the two raced lanes, 2 and 3, appear as SM2 and SM3 after CU.
    // With no coordinator (nullopt), the start, sound and difference rows are left empty.
    const QDateTime when(QDate(2025, 12, 9), QTime(14, 3, 7));
    // without a coordinator the start stays empty
    QCOMPARE(RaceLog::raceTextFile("r", when, std::nullopt, RaceLog::listedLanes(blocks)),
             QByteArray("# r\t09-12-2025 - "
                        "14:03:07\n\tCU\tSM2\tSM3\t\nStart:\t\t\t\t\nSound:\t\t\t\t\nDifference:\t\t\t\t\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath("r.vq1");
    QString error;
    // Writing without replace succeeds on a new path.
    QVERIFY(RaceFiles::write(path, "one", false, &error));
    QVERIFY(!RaceFiles::write(path, "two", false, &error)); // a name taken meanwhile keeps its file
    QVERIFY(RaceFiles::write(path, "three", true, &error)); // replacing is for the operator's own choice
    // freePath of a taken name adds _1 before the extension.
    QCOMPARE(RaceFiles::freePath(path), dir.filePath("r_1.vq1"));
    // A path below an existing file cannot be made, so write fails and fills error; append fails
    // the same way.
    QVERIFY(!RaceFiles::write(dir.filePath("r.vq1/x.vq1"), "four", false, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!RaceLog::append(dir.filePath("r.vq1/log"), {}, when, "x", &error));
}

void TstRaceParts::laneTakesBibOfItsParticipation()
{
    // A relay team with initial order 3 fills lane 3 with the bib of the runner whose seqno is 1,
    // which is 401, though that runner was appended second, along with the team name and info.
    ParticipationsModel model;
    Participation team;
    team.id = 9911;
    team.initialorder = 3;
    team.teamname = "Relay";
    team.info = "club";
    for (quint32 seqno : {2u, 1u}) {
        Participant runner;
        runner.seqno = seqno;
        runner.competitor.bib = QString::number(400 + seqno);
        team.appendParticipant(runner);
    }
    QVERIFY(model.addParticipation(team));
    QObject owner;
    CStartBlock *lane3 = block(&owner, 3);
    CStartBlock *lane4 = block(&owner, 4);
    // A lane-3 block that already has a name is left alone: its id stays empty and its name Kept.
    CStartBlock *named = block(&owner, 3);
    named->SetParticipantName("Kept");
    // The spy watches lane 3 alone, so the one signal counted is lane 3's.
    QSignalSpy ids(lane3, &CStartBlock::participant_id_set);
    for (CStartBlock *b : {lane3, lane4, named})
        MeetSelection::fillEmptyLane(*b, model);
    QCOMPARE(ids.count(), 1);
    QCOMPARE(QStringList({lane3->participantId(), lane3->participantName(), lane3->participantInfo()}),
             QStringList({"401", "Relay", "club"}));
    // Lane 4, with no team of order 4, gets neither name nor id.
    QCOMPARE(lane4->participantName() + named->participantId() + named->participantName(), QString("Kept"));
}

void TstRaceParts::tellsTheResultsTheServerMissed_data()
{
    // steps: "A:1=2,2=3,3" a race A posted with post 1 for lane 2, post 2 for lane 3 and post 3 its notice;
    // "+1" post 1 reached the server, "-1" it did not; "other" another server chosen
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("missing"); // per race "name lanes[ notice][ not posted]", joined by " | "
    QTest::newRow("all through") << QStringList{"A:1=2,2=3,3", "+2", "+1", "+3"} << "";
    // Posts 3 and 2, for lanes 4 and 3, failed, while post 1 and the notice, post 4, arrived. So A
    // lacks lanes 3 and 4.
    QTest::newRow("two lanes lost, out of order")
        << QStringList{"A:1=2,2=3,3=4,4", "-3", "+1", "-2", "+4"} << "A 3,4";
    QTest::newRow("the heat's notice lost") << QStringList{"A:1=2,2", "+1", "-2"} << "A  notice";
    // A stays listed after B's posts arrive; in these rows only another server, the other step,
    // forgets it.
    QTest::newRow("told until the next race gets through")
        << QStringList{"A:1=2,2=3,3", "-2", "+1", "+3", "B:4=2,5", "+4"} << "A 3";
    QTest::newRow("the next race through")
        << QStringList{"A:1=2,2=3,3", "-2", "+1", "+3", "B:4=2,5", "+4", "+5"} << "A 3";
    QTest::newRow("the next race loses too")
        << QStringList{"A:1=2,2", "-1", "+2", "B:3=2,4=5,5", "+3", "-4", "+5"} << "A 2 | B 5";
    // B arrived whole and is not listed. A lacks lane 2 and its notice, told in the order the
    // races were posted.
    QTest::newRow("a later race through first")
        << QStringList{"A:1=2,2", "B:3=2,4", "+3", "+4", "-1", "-2"} << "A 2 notice";
    QTest::newRow("another server") << QStringList{"A:1=2,2", "-1", "-2", "other"} << "";
    // A race with no posts is told as not posted. "+1" matches no post of A and changes nothing,
    // and the empty lane list leaves two spaces.
    QTest::newRow("nothing posted") << QStringList{"A:", "+1"} << "A  not posted";
}

void TstRaceParts::tellsTheResultsTheServerMissed()
{
    QFETCH(QStringList, steps);
    ResultPostWatch watch;
    for (const QString &step : steps) {
        if (step == "other") {
            watch.forget();
        } else if (step.startsWith('+') || step.startsWith('-')) {
            watch.postFinished(step.mid(1).toULongLong(), step.startsWith('+'));
        } else {
            RacePosts posts;
            // Empty parts are skipped, so "A:" gives a race with no posts at all.
            const QStringList items = step.section(':', 1).split(',', Qt::SkipEmptyParts);
            for (const QString &item : items) {
                if (item.contains('='))
                    posts.results.append(
                        {item.section('=', 0, 0).toULongLong(), quint8(item.section('=', 1).toUInt())});
                else
                    posts.notice = item.toULongLong();
            }
            // The race is named by the step's prefix, with heat 1 and start 1.
            watch.racePosted({step.section(':', 0, 0), 1, 1, {}, {}}, posts);
        }
    }
    QStringList missing;
    for (const ResultPostWatch::Missing &race : watch.missing()) {
        QStringList lanes;
        for (const quint8 lane : race.lanes)
            lanes << QString::number(lane);
        // Sorted as strings; the lanes here are single digits, so that equals number order.
        lanes.sort();
        missing << QStringLiteral("%1 %2%3%4")
                       .arg(race.race.name, lanes.join(','), race.notice ? " notice" : "",
                            race.notPosted ? " not posted" : "");
    }
    QTEST(missing.join(" | "), "missing");
}

// QTEST_MAIN supplies the main function that builds the application object and runs TstRaceParts.
// The slot definitions after it still belong to the class, and the translator paths rely on the
// application directory it provides.
QTEST_MAIN(TstRaceParts)
void TstRaceParts::namesWhatTheSavedRaceLacks_data()
{
    // each lane as "<status>:<held>", held of r a reaction, n "None" reported, g a reaction graph, s a sound
    // graph; lanes 1, 2, ... in that order
    QTest::addColumn<QStringList>("lanes");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QList<quint8>>("armed"); // the lanes armed at the gun; none: not known
    QTest::newRow("every racing lane whole") << QStringList{"ACTIVE:rgs", "RUP:rgs"} << ""
                                             << "" << QList<quint8>{};
    QTest::newRow("a lane that never reacted")
        << QStringList{"ACTIVE:rgs", "ACTIVE:"}
        << "R/%2, heat 2, start 3 is saved without: lane 2 (reaction time, reaction graph, sound graph)"
        << "R/%2, Lauf 2, Start 3 wurde gespeichert ohne: Bahn 2 (Reaktionszeit, Reaktionsgrafik, Tongrafik)"
        << QList<quint8>{};
    // Lane 1 has only a reaction and lacks both graphs. Lane 2, RUP, lacks only the sound graph.
    // Lane 3 has both graphs but no reaction, so it lacks the reaction time.
    QTest::newRow("graphs given up, a reaction that came late")
        << QStringList{"ACTIVE:r", "RUP:rg", "ACTIVE:gs"}
        << "R/%2, heat 2, start 3 is saved without: lane 1 (reaction graph, sound graph); lane 2 (sound "
           "graph); "
           "lane 3 (reaction time)"
        << "R/%2, Lauf 2, Start 3 wurde gespeichert ohne: Bahn 1 (Reaktionsgrafik, Tongrafik); Bahn 2 "
           "(Tongrafik); Bahn 3 (Reaktionszeit)"
        << QList<quint8>{};
    // Eight lanes lacking the same things are grouped once, as lanes 1–8.
    QTest::newRow("eight lanes that lack the same, named once")
        << QStringList(8, "ACTIVE:")
        << "R/%2, heat 2, start 3 is saved without: lanes 1\u20138 (reaction time, reaction graph, sound "
           "graph)"
        << "R/%2, Lauf 2, Start 3 wurde gespeichert ohne: Bahnen 1\u20138 (Reaktionszeit, Reaktionsgrafik, "
           "Tongrafik)"
        << QList<quint8>{};
    // Lanes 1 to 3 form a run named by its ends, while 5 and 6 are listed apart; lane 7 lacks
    // something else and gets its own group.
    QTest::newRow("a run of lanes by its ends, two lanes apart")
        << QStringList{"ACTIVE:r", "ACTIVE:r", "ACTIVE:r", "ACTIVE:rgs", "ACTIVE:r", "ACTIVE:r", "ACTIVE:rg"}
        << "R/%2, heat 2, start 3 is saved without: lanes 1\u20133, 5, 6 (reaction graph, sound graph); lane "
           "7 "
           "(sound graph)"
        << "R/%2, Lauf 2, Start 3 wurde gespeichert ohne: Bahnen 1\u20133, 5, 6 (Reaktionsgrafik, "
           "Tongrafik); "
           "Bahn 7 (Tongrafik)"
        << QList<quint8>{};
    // With no armed lanes given, the DNS, DQ and INACTIVE lanes are left out and only lane 4 is
    // named.
    QTest::newRow("lanes that did not race are not named")
        << QStringList{"DNS:", "DQ:", "INACTIVE:", "ACTIVE:rg"}
        << "R/%2, heat 2, start 3 is saved without: lane 4 (sound graph)"
        << "R/%2, Lauf 2, Start 3 wurde gespeichert ohne: Bahn 4 (Tongrafik)" << QList<quint8>{};
    // A reaction the block reported as None counts as measured, so nothing is lacking.
    QTest::newRow("None is what the block measured") << QStringList{"ACTIVE:ngs"} << ""
                                                     << "" << QList<quint8>{};
    // With lanes 1 and 2 armed, lane 2, DQ now, raced and is named. Lane 3, DNS and not armed, is
    // not.
    QTest::newRow("a lane set DQ after the gun raced")
        << QStringList{"ACTIVE:rgs", "DQ:", "DNS:"}
        << "R/%2, heat 2, start 3 is saved without: lane 2 (reaction time, reaction graph, sound graph)"
        << "R/%2, Lauf 2, Start 3 wurde gespeichert ohne: Bahn 2 (Reaktionszeit, Reaktionsgrafik, Tongrafik)"
        << QList<quint8>{1, 2};
}

void TstRaceParts::namesWhatTheSavedRaceLacks()
{
    QFETCH(QStringList, lanes);
    QFETCH(QString, english);
    QFETCH(QString, german);
    QFETCH(QList<quint8>, armed);
    const QHash<QString, int> statuses{{"ACTIVE", ParticipationActive},
                                       {"DNS", ParticipationDns},
                                       {"DQ", ParticipationDq},
                                       {"INACTIVE", ParticipationInactive},
                                       {"RUP", ParticipationRup}};
    QObject owner;
    QList<CStartBlock *> blocks;
    // The same bytes serve as both the reaction graph and the sound graph; only their presence
    // matters here.
    QByteArray graph = QByteArray::fromHex("01010103020004100410203040");
    for (const QString &lane : lanes) {
        CStartBlock *b = block(&owner, quint8(blocks.size() + 1));
        b->setParticipationStatus(statuses.value(lane.section(':', 0, 0)));
        const QString held = lane.section(':', 1);
        b->measurement()->resetReactionTime(); // as the Ready leaves it
        if (held.contains('r'))
            report(b, item(4, 150, 2));
        // The value the n lanes report for the reaction.
        if (held.contains('n'))
            report(b, item(4, 0x7FFF, 2));
        if (held.contains('g'))
            b->measurement()->SetGraph(quint16(graph.size()),
                                       reinterpret_cast<unsigned char *>(graph.data()));
        if (held.contains('s'))
            b->measurement()->SetSoundGraph(quint16(graph.size()),
                                            reinterpret_cast<unsigned char *>(graph.data()));
        blocks << b;
    }
    RaceGapsNote note;
    QCOMPARE(note.text(), QString());
    RaceIdentity race;
    // The info text keeps its %2 in both languages, showing that the race's name goes into the
    // note unchanged.
    race.raceInfoText = "R/%2";
    race.heat = 2;
    race.start = 3;
    // An empty armed list means not known, so the statuses decide which lanes raced.
    note.settle(race, RaceGapsNote::lacking(blocks, armed));
    QCOMPARE(note.text(), english);
    // the note follows the language; the race keeps its name
    QTranslator translator;
    QVERIFY(translator.load(QCoreApplication::applicationDirPath() + "/languages/quellor_de_Deutsch"));
    QCoreApplication::installTranslator(&translator);
    // The note was settled in English, yet text() answers in German while the translator is in, so
    // the text is built on each call.
    const QString inGerman = note.text();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(inGerman, german);
    // clear() empties the note.
    note.clear();
    QCOMPARE(note.text(), QString());
}

// Timing is measured from the press that held the command. At 500, 1499 still repeats and 1500 is
// the way out; in the Idle row, 1600 counts as the way out though only 700 ms passed since the
// press at 900.
void TstRaceParts::holdsAReadyUntilItsWayOut_data()
{
    // each step: "press <ms>" (a Ready), "idle <ms>" (the Idle button), "waits <reactions|start|link>",
    // "release" or "drop"; then whether a command waits and the note in English
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("presses"); // what each press was
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("note");
    const QString waits =
        "The Ready waits for the reactions of 100 m, heat 1. Press F5 again or \"Ready now\" to "
        "save it with what it has and ready the next race.";
    const QString dropped =
        "The Ready that waited for the reactions of 100 m, heat 1 was not carried out: the "
        "connection to the coordinator was lost.";
    QTest::newRow("nothing held") << QStringList{} << QStringList{} << false << QString();
    QTest::newRow("a Ready waits") << QStringList{"press 500"} << QStringList{"held"} << true << waits;
    QTest::newRow("pressed twice at once") << QStringList{"press 500", "press 900", "press 1499"}
                                           << QStringList{"held", "repeat", "repeat"} << true << waits;
    QTest::newRow("pressed again once the note was seen")
        << QStringList{"press 500", "press 1500"} << QStringList{"held", "way out"} << true << waits;
    QTest::newRow("the reactions came")
        << QStringList{"press 500", "release"} << QStringList{"held"} << false << QString();
    QTest::newRow("the link was lost")
        << QStringList{"press 500", "drop"} << QStringList{"held"} << false << dropped;
    // After a drop, a release clears the dropped note and leaves nothing held.
    QTest::newRow("the next Ready after a dropped one")
        << QStringList{"press 500", "drop", "release"} << QStringList{"held"} << false << QString();
    QTest::newRow("a loss with nothing held tells nothing")
        << QStringList{"drop"} << QStringList{} << false << QString();
    // A press after a drop holds anew instead of counting as a repeat.
    QTest::newRow("held anew after a drop")
        << QStringList{"press 500", "drop", "press 9000"} << QStringList{"held", "held"} << true << waits;
    QTest::newRow("a Ready waits for the start to be proven")
        << QStringList{"press 500", "waits start"} << QStringList{"held"} << true
        << "The Ready waits for the start blocks to confirm the start of 100 m, heat 1. Press F5 again or "
           "\"Ready now\" to drop that start unsaved and ready the race again.";
    // The reactions wait, set after the link wait, gives the reactions note.
    QTest::newRow("a Ready waits for the link, then for the reactions of a gun it hid")
        << QStringList{"press 500", "waits link", "waits reactions"} << QStringList{"held"} << true << waits;
    QTest::newRow("a Ready waits for the link")
        << QStringList{"press 500", "waits link"} << QStringList{"held"} << true
        << "The Ready waits for the coordinator to answer. Press F5 again or \"Ready now\" to send it at "
           "once.";
    QTest::newRow("a Ready waiting for the link is dropped")
        << QStringList{"press 500", "waits link", "drop"} << QStringList{"held"} << false
        << "The Ready that waited was not carried out: the connection to the coordinator was lost.";
    QTest::newRow("an Idle waits for the link")
        << QStringList{"idle 500", "waits link", "idle 900", "idle 1600"}
        << QStringList{"held", "repeat", "way out"} << true
        << "The Idle waits for the coordinator to answer. Press \"Idle now\" to send it at once.";
    // A Ready pressed while an Idle waits is held as a new command, not a repeat, and the note
    // follows the Ready.
    QTest::newRow("a Ready replaces the Idle that waits")
        << QStringList{"idle 500", "waits link", "press 900"} << QStringList{"held", "held"} << true
        << "The Ready waits for the coordinator to answer. Press F5 again or \"Ready now\" to send it at "
           "once.";
    QTest::newRow("an Idle waiting is dropped")
        << QStringList{"idle 500", "drop"} << QStringList{"held"} << false
        << "The Idle that waited was not carried out: the connection to the coordinator was lost.";
}

void TstRaceParts::holdsAReadyUntilItsWayOut()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, presses);
    QFETCH(bool, held);
    QFETCH(QString, note);
    const QHash<ReadyHold::Press, QString> names{{ReadyHold::Press::Held, "held"},
                                                 {ReadyHold::Press::Repeat, "repeat"},
                                                 {ReadyHold::Press::WayOut, "way out"}};
    ReadyHold hold;
    QStringList pressed;
    const QHash<QString, ReadyHold::Waits> waits{{"reactions", ReadyHold::Waits::Reactions},
                                                 {"start", ReadyHold::Waits::StartProof},
                                                 {"link", ReadyHold::Waits::Link}};
    for (const QString &step : steps) {
        // The second word is read as milliseconds. For waits steps it is not a number and gives 0,
        // which is unused.
        const qint64 ms = step.section(' ', 1).toLongLong();
        if (step.startsWith("press"))
            pressed << names.value(hold.press("100 m, heat 1", ms));
        else if (step.startsWith("idle"))
            pressed << names.value(hold.press("100 m, heat 1", ms, ReadyHold::Command::Idle));
        else if (step.startsWith("waits"))
            hold.setWaits(waits.value(step.section(' ', 1)));
        else if (step == "release")
            hold.release();
        else if (step == "drop")
            hold.drop();
    }
    QCOMPARE(pressed, presses);
    QCOMPARE(hold.isHeld(), held);
    QCOMPARE(hold.text(), note);
    // in the language shown
    QTranslator translator;
    QVERIFY(translator.load(QCoreApplication::applicationDirPath() + "/languages/quellor_de_Deutsch"));
    QCoreApplication::installTranslator(&translator);
    const QString inGerman = hold.text();
    const QString button = hold.wayOutText();
    QCoreApplication::removeTranslator(&translator);
    // The German note is empty exactly when the English one is, and it differs whenever it is not
    // empty.
    QCOMPARE(inGerman.isEmpty(), note.isEmpty());
    QVERIFY(inGerman.isEmpty() || inGerman != note);
    // a note that names the race names it in every language
    QCOMPARE(inGerman.contains("100 m, heat 1"), note.contains("100 m, heat 1"));
    // The way-out button text follows the held command: the Idle label for an Idle, the Ready
    // label otherwise, which includes when nothing is held.
    QCOMPARE(button, hold.command() == ReadyHold::Command::Idle ? QString("Jetzt Grundzustand")
                                                                : QString("Jetzt bereit"));
}

#include "tst_raceparts.moc"
