// The Race bar is a promise: what it shows before F5 is the race the Ready runs, files, logs and posts,
// whatever the meet server and the official did since the last race. One function per way it was broken: a
// refresh while the server is down, a start list changed on the server, a start set with F11/F12, the race
// counter reset, a heat gone from the server, lanes that mixed two races, notes that kept their language and
// athletes that stalled on their way. The real window against the device simulator behind a link and the
// meet server simulator (on a copy of the sample meet the rows may change), in the private network
// namespace; each row reads the Race bar before F5, then the files by name, the race log and the posts, all
// expected from the sample meet.
#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>

#include "../common/modalanswerer.h"
#include "devices/cstartblockmeasurement.h"
#include "meetracefixture.h"
#include "quitrun.h"
#include "samplemeet.h"
#include "testnetwork.h"
#include "views/startblockmeasurementwidget.h"

using namespace RaceRecords;
using namespace SampleMeet;

namespace
{

constexpr int kLanes = 3;
constexpr int kWaitMs = MeetRaceFixture::kWaitMs;
constexpr int kAutoStartMs = 300;
constexpr int kFalseStartMs = 72;
constexpr int kShortTransferMs = 2000;
constexpr int kStallMs = 60000;     // longer than any transfer the rows let the window wait for
constexpr quint8 kReactionItem = 4; // the status item that carries a block's reaction
constexpr int kPollRounds = 3;
constexpr int kHeat1Row = MeetRaceFixture::kHeat1Row;
constexpr int kHeat2Row = MeetRaceFixture::kHeat2Row;
constexpr int kFinalRow = MeetRaceFixture::kFinalRow;
constexpr int kRelayRow = MeetRaceFixture::kRelayRow;
const QString kHeat2Id = QStringLiteral("10112");
const QString kHeat2NewId = QStringLiteral("10120"); // heat 2 taken off the server and put back as another
const QString kFalseStartPosted = QStringLiteral("0.072 false");

// The server gave that heat's athletes since the spy on participations_received began.
bool athletesCame(const QSignalSpy &replies, const QString &heatId)
{
    return std::any_of(replies.cbegin(), replies.cend(), [&heatId](const QList<QVariant> &reply) {
        return reply[0].toUInt() == heatId.toUInt() && reply[1].toBool();
    });
}
const QString kRefreshFailed =
    QStringLiteral("The meet server did not answer the refresh: the lists stay as it last gave them");
const QString kFillFailed =
    QStringLiteral("The meet server did not answer: its lists stay incomplete until it does");

// A race as the official counts it: its name, heat and start, and the heat row it is posted to (-1: none)
// with the lanes whose post is no plain reaction and the participations of its start list when they are
// not the sample meet's.
struct Counted {
    QString label;
    int heat = 1;
    int start = 1;
    int postedTo = -1;
    QMap<int, QString> odd = {};
    QStringList participations = {};
};

// A race of a heat of the list, posted to it.
Counted heatRace(int row, int start, const QMap<int, QString> &odd = {})
{
    return {heats()[row].name, heats()[row].number, start, row, odd};
}

// The Race bar as it should show the next race: name, heat, start and the Race list's row.
QStringList barOf(const QString &label, int heat, int start, int row)
{
    return {label, QString::number(heat), QString::number(start), QString::number(row)};
}

QStringList barOf(int row, int start)
{
    return barOf(heats()[row].name, heats()[row].number, start, row);
}

// The sample meet in a folder of the run's own, so that a row may change what the server has.
bool copySampleMeet(const QString &meet)
{
    QDir(meet).removeRecursively();
    for (const char *file :
         {"competitions.xml", "events/1.xml", "participations/10111.xml", "participations/10112.xml",
          "participations/10121.xml", "participations/10211.xml"}) {
        const QString to = QDir(meet).filePath(file);
        if (!QDir().mkpath(QFileInfo(to).path()) ||
            !QFile::copy(QDir(QUELLOR_MEETSIM_DATA_DIR).filePath(file), to))
            return false;
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

bool rewrite(const QString &path, const std::function<void(QByteArray &)> &change)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray xml = file.readAll();
    file.close();
    change(xml);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(xml) == xml.size();
}

} // namespace

class TstRaceBarWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aRefreshWhileTheServerIsDownKeepsTheLists_data();
    void aRefreshWhileTheServerIsDownKeepsTheLists();
    void aFillAfterAFailedOneLaysTheHeat_data();
    void aFillAfterAFailedOneLaysTheHeat();
    void aRefreshBringsTheStartListAnew_data();
    void aRefreshBringsTheStartListAnew();
    void aStartSetByHandIsRacedAsThatStart_data();
    void aStartSetByHandIsRacedAsThatStart();
    void theResetRacesTheHeatShown_data();
    void theResetRacesTheHeatShown();
    void theRowLandedOnIsRacedAsShown_data();
    void theRowLandedOnIsRacedAsShown();
    void aLaneShowsOneRace_data();
    void aLaneShowsOneRace();
    void notesNameTheirHeatInTheLanguageShown();
    void aRaceWhoseAthletesStalledIsToldNotPosted_data();
    void aRaceWhoseAthletesStalledIsToldNotPosted();

private:
    QString meetFile(const QString &name) const { return QDir(folder.filePath("meet")).filePath(name); }
    QStringList bar() const;
    QString field(const QString &name) const;
    // A status bar field's text while it is shown; empty otherwise.
    QString note(const QString &name) const;
    QStringList postsSoFar() const { return plainReactions(posts(fixture->postLog)); }
    // Keys where the system sends them.
    void press(const QList<Qt::Key> &keys, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // F5 with the devices' own gun held back, until every device is armed.
    bool readyWithoutGun() const;
    bool gunUntilSaved() const;
    // Ctrl+R, answered Yes.
    bool resetCounter() const;
    // The official gives the lane a status: Escape and Down select it, F6 opens its list, the arrows and
    // Return take the status.
    bool chooseLaneStatus(int lane, const QString &status) const;
    // The heat's id on the server changes: it is gone, and another heat is in its place.
    bool takeHeat2Away() const;
    bool bringHeat2Back() const;
    // Lanes 2 and 3 of heat 2 change places on the server; or the athlete of lane 3 is scratched.
    bool swapHeat2Lanes() const;
    bool scratchHeat2Lane3() const;
    // A lane row's reaction as shown and whether its graph can be opened: "72ms" or "" and "graph".
    QString laneShows(int lane) const;
    // Lanes 2 and 3 as shown once every block has told its reaction a few more times.
    QStringList lanesShowAfterPolls() const;
    // The files by name, one race-log block per race and the posts of the races posted, in order.
    void checkRecords(const QList<Counted> &races);
    // The rows of aLaneShowsOneRace.
    void newAthletesAfterAPick();
    void athletesLateForARaceWithoutThem();
    void noAthletesPastTheLastHeat();

    QTemporaryDir folder;
    std::unique_ptr<MeetRaceFixture> fixture;
};

void TstRaceBarWindow::init()
{
    QUELLOR_REQUIRE_ISOLATED_NETWORK();
    QVERIFY(copySampleMeet(folder.filePath("meet")));
    fixture = std::make_unique<MeetRaceFixture>(MeetRaceFixture::scenario(kLanes, kAutoStartMs),
                                                folder.path(), folder.filePath("meet"));
    QVERIFY2(fixture->start(), "the simulators, the folders or the window did not come up");
    QCOMPARE(fixture->blockBibs(), kHeat1Bibs.join(u','));
}

void TstRaceBarWindow::cleanup()
{
    if (fixture && fixture->window)
        fixture->window->LoadLanguage("en_English");
    fixture.reset();
}

QString TstRaceBarWindow::field(const QString &name) const
{
    return fixture->window->findChild<QLineEdit *>(name)->text();
}

QStringList TstRaceBarWindow::bar() const
{
    return {field("txtRaceInfo"), field("txtHeatInfo"), field("txtStartInfo"),
            QString::number(fixture->events()->currentIndex())};
}

QString TstRaceBarWindow::note(const QString &name) const
{
    auto *label = fixture->window->statusBar()->findChild<QLabel *>(name);
    return label && label->isVisible() ? label->text() : QString();
}

void TstRaceBarWindow::press(const QList<Qt::Key> &keys, Qt::KeyboardModifiers modifiers) const
{
    // a closed list may leave its popup the active window offscreen: the keys go back to the window
    MainWindow *window = fixture->window;
    if (QApplication::activeWindow() != window) {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, kWaitMs));
    }
    for (const Qt::Key key : keys) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window, key, modifiers);
    }
}

bool TstRaceBarWindow::readyWithoutGun() const
{
    fixture->sim->setAutoStartDelayMs(-1);
    const RaceRunPointer before = fixture->window->lastRaceRun();
    return fixture->readyByF5() && QTest::qWaitFor(
                                       [&] {
                                           const RaceRunPointer run = fixture->window->lastRaceRun();
                                           return run && run != before &&
                                                  fixture->window->serialComThread()->allReady;
                                       },
                                       kWaitMs);
}

bool TstRaceBarWindow::gunUntilSaved() const
{
    QSignalSpy saved(fixture->window->serialComThread(), &CSerialComThread::save_results_file);
    fixture->sim->startRace();
    const bool done = QTest::qWaitFor([&] { return saved.count() >= 2; }, kWaitMs);
    fixture->sim->setAutoStartDelayMs(kAutoStartMs);
    return done;
}

bool TstRaceBarWindow::resetCounter() const
{
    ModalAnswerer answerer;
    answerer.answer(QDialogButtonBox::Yes);
    press({Qt::Key_R}, Qt::ControlModifier);
    return answerer.seen.size() == 1 && answerer.seen[0].text == "Do you want to reset the race counter?";
}

bool TstRaceBarWindow::chooseLaneStatus(int lane, const QString &status) const
{
    MainWindow *window = fixture->window;
    press({Qt::Key_Escape});
    for (int i = 0; i < lane; ++i)
        press({Qt::Key_Down});
    if (window->selectedLane() != lane - 1)
        return false;
    QComboBox *list = window->laneRows().at(lane - 1)->participationStatusCombo();
    press({Qt::Key_F6});
    QAbstractItemView *view = list->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, kWaitMs))
        return false;
    const int wanted = list->findData(status);
    for (int at = view->currentIndex().row(); at != wanted; at += at < wanted ? 1 : -1)
        QTest::keyClick(view, at < wanted ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
    if (!QTest::qWaitFor([view] { return !view->isVisible(); }, kWaitMs))
        return false;
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window) && list->currentData().toString() == status;
}

bool TstRaceBarWindow::takeHeat2Away() const
{
    return rewrite(meetFile("events/1.xml"),
                   [](QByteArray &xml) {
                       xml.replace("<id>" + kHeat2Id.toLatin1(), "<id>" + kHeat2NewId.toLatin1());
                   }) &&
           QFile::copy(meetFile("participations/" + kHeat2Id + ".xml"),
                       meetFile("participations/" + kHeat2NewId + ".xml"));
}

bool TstRaceBarWindow::bringHeat2Back() const
{
    return rewrite(meetFile("events/1.xml"), [](QByteArray &xml) {
        xml.replace("<id>" + kHeat2NewId.toLatin1(), "<id>" + kHeat2Id.toLatin1());
    });
}

bool TstRaceBarWindow::swapHeat2Lanes() const
{
    return rewrite(meetFile("participations/" + kHeat2Id + ".xml"), [](QByteArray &xml) {
        xml.replace("<initialorder>2</initialorder>", "<initialorder>x</initialorder>")
            .replace("<initialorder>3</initialorder>", "<initialorder>2</initialorder>")
            .replace("<initialorder>x</initialorder>", "<initialorder>3</initialorder>");
    });
}

bool TstRaceBarWindow::scratchHeat2Lane3() const
{
    return rewrite(meetFile("participations/" + kHeat2Id + ".xml"), [](QByteArray &xml) {
        static const QRegularExpression lane3(
            QStringLiteral("<participation>\\s*<id>5008</id>.*?</participation>"),
            QRegularExpression::DotMatchesEverythingOption);
        xml = QString::fromUtf8(xml).remove(lane3).toUtf8();
    });
}

QString TstRaceBarWindow::laneShows(int lane) const
{
    const StartBlockMeasurementWidget *row = fixture->window->laneRows().at(lane - 1);
    const QString reaction = row->findChild<QLabel *>("lblReactionTime")->text();
    return row->graphButton()->isEnabled() ? reaction + " graph" : reaction;
}

QStringList TstRaceBarWindow::lanesShowAfterPolls() const
{
    std::vector<std::unique_ptr<QSignalSpy>> told;
    for (CStartBlock *block : fixture->window->startBlocks())
        told.push_back(
            std::make_unique<QSignalSpy>(block->measurement(), &CStartBlockMeasurement::new_status_field));
    const auto polled = [&told] {
        return std::all_of(told.cbegin(), told.cend(), [](const auto &spy) {
            return std::count_if(spy->cbegin(), spy->cend(), [](const QList<QVariant> &item) {
                       return item[0].toUInt() == kReactionItem;
                   }) >= kPollRounds;
        });
    };
    if (!QTest::qWaitFor(polled, kWaitMs))
        return {QStringLiteral("the blocks were not polled")};
    return {laneShows(2), laneShows(3)};
}

void TstRaceBarWindow::checkRecords(const QList<Counted> &races)
{
    QStringList files;
    QStringList log;
    QStringList posted;
    for (const Counted &race : races) {
        const QString base = fileOf(race.label, race.heat, race.start);
        files << filePair(base);
        log << raceLogBlock(base.toLower(), kLanes);
        if (race.postedTo < 0)
            continue;
        const HeatRow &heat = heats()[race.postedTo];
        posted << racePosts(race.participations.isEmpty() ? heat.posts : race.participations, race.start,
                            heat.ids, race.odd);
    }
    // the order of the races is the race log's and the posts'; two races of one name share their files' names
    QStringList saved = savedNames(fixture->resultsDir);
    saved.sort();
    files.sort();
    QCOMPARE(saved, files);
    QCOMPARE(raceLogLines(), log);
    QTRY_COMPARE_WITH_TIMEOUT(postsSoFar().size(), posted.size(), kWaitMs);
    QCOMPARE(postsSoFar(), posted);
}

// ---------------------------------------------------------------------------------------------------
// a refresh while the meet server is down

void TstRaceBarWindow::aRefreshWhileTheServerIsDownKeepsTheLists_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("failure");
    QTest::newRow("the Race list, the server hangs up") << "btnEventsRefresh"
                                                        << "hang-up";
    QTest::newRow("the Race list, the server's XML cut short") << "btnEventsRefresh"
                                                               << "cut";
    QTest::newRow("the competitions, the server answers 500") << "btnCompetitionsRefresh"
                                                              << "500";
    QTest::newRow("the competitions, the server stalls") << "btnCompetitionsRefresh"
                                                         << "stall";
}

// The refresh fails: the lists, the heat shown and its athletes stay and the status bar says so; a race
// meanwhile is the one the bar shows. The server back, a refresh brings the lists as they were, the note
// goes and the next race is posted to the heat the bar shows.
void TstRaceBarWindow::aRefreshWhileTheServerIsDownKeepsTheLists()
{
    QFETCH(QString, button);
    QFETCH(QString, failure);
    MainWindow *window = fixture->window;
    MeetSimFaults faults;
    faults.onlyTarget = button == "btnEventsRefresh" ? "/events/" : "/competitions";
    faults.hangUp = failure == "hang-up";
    faults.cutXmlAt = failure == "cut" ? 200 : -1;
    faults.httpStatus = failure == "500" ? 500 : 0;
    faults.delayMs = failure == "stall" ? kStallMs : 0;
    window->meetConnection().setTransferTimeout(kShortTransferMs);
    fixture->server->setFaults(faults);
    window->findChild<QPushButton *>(button)->click();
    QTRY_COMPARE_WITH_TIMEOUT(note("lblRefreshFailed"), kRefreshFailed, kWaitMs);
    QCOMPARE(fixture->events()->count(), 4);
    QCOMPARE(fixture->blockBibs(), kHeat1Bibs.join(u','));
    QCOMPARE(bar(), barOf(kHeat1Row, 1));
    QVERIFY(fixture->raceByF5());

    fixture->server->setFaults({});
    window->meetConnection().setTransferTimeout(ZXConnection::kTransferTimeoutMs);
    QVERIFY(fixture->refresh(button));
    QTRY_COMPARE_WITH_TIMEOUT(fixture->blockBibs(), kHeat2Bibs.join(u','), kWaitMs);
    QCOMPARE(fixture->events()->count(), 4);
    QCOMPARE(note("lblRefreshFailed"), QString());
    QCOMPARE(bar(), barOf(kHeat2Row, 1));
    QVERIFY(fixture->raceByF5());

    checkRecords({heatRace(kHeat1Row, 1), heatRace(kHeat2Row, 1)});
}

// ---------------------------------------------------------------------------------------------------
// the lists filled after a failed first fill

void TstRaceBarWindow::aFillAfterAFailedOneLaysTheHeat_data()
{
    QTest::addColumn<QByteArray>("target"); // the requests that fail; empty: all of them
    QTest::addColumn<int>("status");        // their reply's status; 0: the server hangs up
    QTest::addColumn<QString>("button");
    QTest::newRow("the competitions answer 500, refreshed")
        << QByteArray("/competitions") << 500 << "btnCompetitionsRefresh";
    QTest::newRow("the server hangs up, the competitions refreshed")
        << QByteArray() << 0 << "btnCompetitionsRefresh";
    QTest::newRow("the Race list answers 500, refreshed")
        << QByteArray("/events/") << 500 << "btnEventsRefresh";
}

// The program starts while the meet server it finds does not answer its lists, and a numbered race is run.
// The server back, the official's refresh fills the lists: the lanes take heat 1's athletes at once, with
// no time of the numbered race beside them, and the next race is heat 1's.
void TstRaceBarWindow::aFillAfterAFailedOneLaysTheHeat()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QString, button);
    MeetSimFaults faults;
    faults.onlyTarget = target;
    faults.httpStatus = status;
    faults.hangUp = status == 0;
    fixture->server->setFaults(faults);
    QVERIFY(fixture->openWindow(1, false));
    QTRY_COMPARE_WITH_TIMEOUT(note("lblRefreshFailed"), kFillFailed, kWaitMs);
    QCOMPARE(fixture->events()->count(), 0);
    QCOMPARE(bar(), barOf("1", 1, 1, -1));
    QVERIFY(fixture->raceByF5());
    QCOMPARE(fixture->blockBibs(), QString(",,"));
    QCOMPARE(QStringList({laneShows(2), laneShows(3)}), QStringList({"170ms graph", "190ms graph"}));

    fixture->server->setFaults({});
    QVERIFY(fixture->refresh(button));
    QTRY_COMPARE_WITH_TIMEOUT(fixture->blockBibs(), kHeat1Bibs.join(u','), kWaitMs);
    QCOMPARE(lanesShowAfterPolls(), QStringList({"", ""}));
    QCOMPARE(note("lblRefreshFailed"), QString());
    QCOMPARE(bar(), barOf(kHeat1Row, 1));
    QVERIFY(fixture->raceByF5());
    QCOMPARE(bar(), barOf(kHeat2Row, 1));
    checkRecords({{"1", 1, 1}, heatRace(kHeat1Row, 1)});
}

// ---------------------------------------------------------------------------------------------------
// a start list changed on the server

void TstRaceBarWindow::aRefreshBringsTheStartListAnew_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("dqLane");        // chosen DQ before the refresh; 0: none
    QTest::addColumn<QStringList>("bibs");  // lanes 1 to 3 after the refresh
    QTest::addColumn<QStringList>("posts"); // the participations the race is posted to
    QTest::addColumn<int>("dqAfter");       // the lane that races DQ; 0: none
    QTest::newRow("lanes 2 and 3 swapped, lane 2 DQ")
        << "swap" << 2 << QStringList{"", "108", "107"} << QStringList{"", "5008", "5007"} << 3;
    QTest::newRow("the athlete of lane 3 scratched, lane 3 DQ")
        << "scratch" << 3 << QStringList{"", "107", ""} << QStringList{"", "5007", ""} << 0;
    QTest::newRow("lanes 2 and 3 swapped, the athletes' request fails once")
        << "swap, failing" << 0 << QStringList{"", "108", "107"} << QStringList{"", "5008", "5007"} << 0;
}

// Between races the start list of the heat shown changes on the server: a refresh puts it into the lanes, a
// DQ chosen goes with its athlete, and the race is saved and posted as the new list has it. A refresh whose
// athletes do not come keeps the lanes and says so.
void TstRaceBarWindow::aRefreshBringsTheStartListAnew()
{
    QFETCH(QString, change);
    QFETCH(int, dqLane);
    QFETCH(QStringList, bibs);
    QFETCH(QStringList, posts);
    QFETCH(int, dqAfter);
    QSignalSpy athletes(&fixture->window->meetConnection(), &ZXConnection::participations_received);
    QVERIFY(fixture->raceByF5());
    // the lanes keep heat 1's race once heat 2's athletes came; the official's refresh lays them at once
    QTRY_VERIFY_WITH_TIMEOUT(athletesCame(athletes, kHeat2Id), kWaitMs);
    QCOMPARE(fixture->blockBibs(), kHeat1Bibs.join(u','));
    QVERIFY(fixture->refresh("btnEventsRefresh"));
    QTRY_COMPARE_WITH_TIMEOUT(fixture->blockBibs(), kHeat2Bibs.join(u','), kWaitMs);
    if (dqLane > 0)
        QVERIFY(chooseLaneStatus(dqLane, "DQ"));
    QVERIFY(change == "scratch" ? scratchHeat2Lane3() : swapHeat2Lanes());
    if (change.endsWith("failing")) {
        fixture->server->setFaults({0, 500, -1, "/participations/"});
        QVERIFY(fixture->refresh("btnEventsRefresh"));
        QTRY_COMPARE_WITH_TIMEOUT(note("lblRefreshFailed"), kRefreshFailed, kWaitMs);
        QCOMPARE(note("lblAthletesMissing"), QString());
        QCOMPARE(fixture->blockBibs(), kHeat2Bibs.join(u','));
        fixture->server->setFaults({});
    }
    QVERIFY(fixture->refresh("btnEventsRefresh"));
    QTRY_COMPARE_WITH_TIMEOUT(fixture->blockBibs(), bibs.join(u','), kWaitMs);
    QCOMPARE(note("lblRefreshFailed"), QString());
    QCOMPARE(bar(), barOf(kHeat2Row, 1));
    QVERIFY(fixture->raceByF5());

    const QString second = fileOf(kHeat2, 2, 1);
    QMap<int, int> statuses;
    QMap<int, QString> odd;
    if (dqAfter > 0) {
        statuses[dqAfter] = ParticipationDq;
        odd[dqAfter] = "-4";
    }
    QCOMPARE(savedRace(fixture->resultsDir, second + "*.vq2"),
             expectedRace(kHeat2 + " h2 s1", bibs, statuses));
    Counted raced = heatRace(kHeat2Row, 1, odd);
    raced.participations = posts;
    checkRecords({heatRace(kHeat1Row, 1), raced});
}

// ---------------------------------------------------------------------------------------------------
// a start set with F11/F12

void TstRaceBarWindow::aStartSetByHandIsRacedAsThatStart_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("before Ready") << "before Ready";
    QTest::newRow("after Ready, before the gun") << "before the gun";
    QTest::newRow("after the gun: the next race's") << "after the gun";
}

// F11 at start 1, then F12 three times: start 4 in the Race bar is start 4 in the files and the posts, for
// the race readied next or the race readied and not started yet. After the gun it is the next race's, in its
// heat.
void TstRaceBarWindow::aStartSetByHandIsRacedAsThatStart()
{
    QFETCH(QString, when);
    const QList<Qt::Key> toStart4{Qt::Key_F11, Qt::Key_F12, Qt::Key_F12, Qt::Key_F12};
    if (when == "before Ready") {
        QVERIFY(fixture->raceByF5());
        QCOMPARE(bar(), barOf(kHeat2Row, 1));
        press(toStart4);
        QCOMPARE(bar(), barOf(kHeat2Row, 4));
        QVERIFY(fixture->raceByF5());
        QCOMPARE(bar(), barOf(kFinalRow, 1));
        checkRecords({heatRace(kHeat1Row, 1), heatRace(kHeat2Row, 4)});
    } else if (when == "before the gun") {
        QVERIFY(readyWithoutGun());
        press(toStart4);
        QCOMPARE(bar(), barOf(kHeat1Row, 4));
        QVERIFY(gunUntilSaved());
        QCOMPARE(bar(), barOf(kHeat2Row, 1));
        checkRecords({heatRace(kHeat1Row, 4)});
    } else {
        QVERIFY(readyWithoutGun());
        QSignalSpy saved(fixture->window->serialComThread(), &CSerialComThread::save_results_file);
        fixture->sim->startRace();
        fixture->sim->setAutoStartDelayMs(kAutoStartMs);
        QTRY_VERIFY_WITH_TIMEOUT(fixture->window->lastRaceRun()->hasStarted(), kWaitMs);
        press(toStart4);
        QCOMPARE(bar(), barOf(kHeat1Row, 4));
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, kWaitMs);
        QCOMPARE(bar(), barOf(kHeat1Row, 4));
        QVERIFY(fixture->raceByF5());
        checkRecords({heatRace(kHeat1Row, 1), heatRace(kHeat1Row, 4)});
    }
}

// ---------------------------------------------------------------------------------------------------
// the race counter reset

void TstRaceBarWindow::theResetRacesTheHeatShown_data()
{
    QTest::addColumn<bool>("falseStart"); // the race before the reset
    QTest::addColumn<bool>("picked");     // heat 1 picked after it
    QTest::newRow("a valid race, heat 1 picked") << false << true;
    QTest::newRow("a false start, heat 1 picked") << true << true;
    QTest::newRow("a false start, no pick: the list steps on") << true << false;
}

// Ctrl+R and Yes after a race: the next race is the heat shown at start 1, posted to it, never a numbered
// race posted nowhere. A false start before the reset counts as valid: without a pick the list steps on.
void TstRaceBarWindow::theResetRacesTheHeatShown()
{
    QFETCH(bool, falseStart);
    QFETCH(bool, picked);
    QList<Counted> races;
    const int racedRow = picked && falseStart ? kHeat2Row : kHeat1Row;
    if (racedRow == kHeat2Row) {
        QVERIFY(fixture->raceByF5());
        races << heatRace(kHeat1Row, 1);
    }
    if (falseStart)
        fixture->sim->setLaneReaction(1, kFalseStartMs);
    QSignalSpy athletes(&fixture->window->meetConnection(), &ZXConnection::participations_received);
    QVERIFY(fixture->raceByF5());
    fixture->sim->setLaneReaction(1, 170);
    races << heatRace(racedRow, 1,
                      falseStart ? QMap<int, QString>{{2, kFalseStartPosted}} : QMap<int, QString>{});
    if (picked) {
        QVERIFY(fixture->chooseEvent(kHeat1Row, kHeat1Bibs));
        QCOMPARE(bar(), barOf(kHeat1Row, 2));
    }
    QVERIFY(resetCounter());
    const int next = picked ? kHeat1Row : kHeat2Row;
    // the list's step leaves the race just run in the lanes until the Ready, which lays heat 2's athletes
    if (!picked)
        QTRY_VERIFY_WITH_TIMEOUT(athletesCame(athletes, kHeat2Id), kWaitMs);
    QCOMPARE(fixture->blockBibs(), heats()[picked ? next : racedRow].bibs.join(u','));
    QCOMPARE(bar(), barOf(next, 1));
    QVERIFY(readyWithoutGun());
    QCOMPARE(fixture->blockBibs(), heats()[next].bibs.join(u','));
    QVERIFY(gunUntilSaved());
    checkRecords(races << heatRace(next, 1));
}

// ---------------------------------------------------------------------------------------------------
// a heat gone from the server

void TstRaceBarWindow::theRowLandedOnIsRacedAsShown_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("between races, the note gone at the next Ready") << "between races";
    QTest::newRow("in its race's graphs") << "in the graphs";
    QTest::newRow("found again") << "found again";
}

// Heat 2 goes from the server and a refresh lands the Race list on heat 1: the bar shows heat 1 at its next
// start, and F5 races exactly that. The status bar names heat 2 until the next Ready, or until it is found
// again.
void TstRaceBarWindow::theRowLandedOnIsRacedAsShown()
{
    QFETCH(QString, when);
    const QString gone = QString("The heat chosen, %1, is no longer on the meet server").arg(kHeat2);
    QVERIFY(fixture->raceByF5());
    QList<Counted> races{heatRace(kHeat1Row, 1)};
    if (when == "in the graphs") {
        CSerialComThread *serial = fixture->window->serialComThread();
        bool refreshed = false;
        connect(serial, &CSerialComThread::save_results_file, this, [&, this](ResultsDataType type) {
            if (type == ResultsReactionGraphs && !refreshed)
                refreshed = takeHeat2Away() && fixture->refresh("btnEventsRefresh");
        });
        QVERIFY(fixture->raceByF5());
        disconnect(serial, nullptr, this, nullptr);
        QVERIFY(refreshed);
        races << heatRace(kHeat2Row, 1);
    } else {
        QVERIFY(takeHeat2Away());
        QVERIFY(fixture->refresh("btnEventsRefresh"));
    }
    QCOMPARE(note("lblHeatGone"), gone);
    // landed on by the official's refresh between races, heat 1's athletes are laid at once; landed on while
    // heat 2 ran, they wait for the Ready, and the lanes keep heat 2's race until then
    QTRY_COMPARE_WITH_TIMEOUT(fixture->blockBibs(),
                              (when == "in the graphs" ? kHeat2Bibs : kHeat1Bibs).join(u','), kWaitMs);
    if (when == "found again") {
        QVERIFY(bringHeat2Back());
        QVERIFY(fixture->refresh("btnEventsRefresh"));
        QCOMPARE(note("lblHeatGone"), QString());
    }
    QCOMPARE(bar(), barOf(kHeat1Row, 2));
    // the note is gone once the Ready has readied the race, before anything else of it
    const RaceRunPointer before = fixture->window->lastRaceRun();
    QVERIFY(fixture->readyByF5());
    QTRY_VERIFY_WITH_TIMEOUT(fixture->window->lastRaceRun() != before, kWaitMs);
    QCOMPARE(note("lblHeatGone"), QString());
    QCOMPARE(fixture->blockBibs(), kHeat1Bibs.join(u','));
    QTRY_VERIFY_WITH_TIMEOUT(fixture->window->lastRaceRun()->isSaved(), kWaitMs);
    checkRecords(races << heatRace(kHeat1Row, 2));
}

// ---------------------------------------------------------------------------------------------------
// a lane shows one race

void TstRaceBarWindow::aLaneShowsOneRace_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("after a false start another heat picked") << "heat picked";
    QTest::newRow("athletes late for a race readied without them") << "athletes late";
    QTest::newRow("after the last heat, a numbered race") << "past the last heat";
}

// The lanes show the race just run until their athletes change: a new athlete shows no time or graph of a
// race he did not run, the files keep them; past the last heat no athlete is named in the lanes or the file.
void TstRaceBarWindow::aLaneShowsOneRace()
{
    QFETCH(QString, then);
    if (then == "heat picked")
        newAthletesAfterAPick();
    else if (then == "athletes late")
        athletesLateForARaceWithoutThem();
    else
        noAthletesPastTheLastHeat();
}

// A false start in heat 1: its lanes show its reactions, until heat 2 is picked.
void TstRaceBarWindow::newAthletesAfterAPick()
{
    fixture->sim->setLaneReaction(1, kFalseStartMs);
    QVERIFY(fixture->raceByF5());
    fixture->sim->setLaneReaction(1, 170);
    QCOMPARE(QStringList({laneShows(2), laneShows(3)}), QStringList({"72ms graph", "190ms graph"}));
    QVERIFY(fixture->chooseEvent(kHeat2Row, kHeat2Bibs));
    QCOMPARE(lanesShowAfterPolls(), QStringList({"", ""}));
    QCOMPARE(bar(), barOf(kHeat2Row, 1));
    QVERIFY(fixture->raceByF5());
    QCOMPARE(savedRace(fixture->resultsDir, fileOf(kHeat1, 1, 1) + "*.vq2", true),
             QStringList({kHeat1 + " h1 s1", " 1 150", "101 1 72", "102 1 190"}));
    checkRecords({heatRace(kHeat1Row, 1, {{2, kFalseStartPosted}}), heatRace(kHeat2Row, 1)});
}

// Heat 2's athletes do not come: its false start is raced without them, and they come once it is saved.
void TstRaceBarWindow::athletesLateForARaceWithoutThem()
{
    fixture->server->setFaults({0, 500, -1, "/participations/" + kHeat2Id.toLatin1()});
    QVERIFY(fixture->raceByF5());
    QTRY_VERIFY_WITH_TIMEOUT(!note("lblAthletesMissing").isEmpty(), kWaitMs);
    fixture->sim->setLaneReaction(1, kFalseStartMs);
    QCOMPARE(bar(), barOf(kHeat2Row, 1));
    QVERIFY(fixture->raceByF5());
    fixture->sim->setLaneReaction(1, 170);
    QCOMPARE(fixture->blockBibs(), QString(",,"));
    QCOMPARE(QStringList({laneShows(2), laneShows(3)}), QStringList({"72ms graph", "190ms graph"}));
    // the server gives them again: they come by themselves, and the lanes keep the race just run until the
    // Ready lays them with no time of it
    QSignalSpy athletes(&fixture->window->meetConnection(), &ZXConnection::participations_received);
    fixture->server->setFaults({});
    QTRY_VERIFY_WITH_TIMEOUT(athletesCame(athletes, kHeat2Id), kWaitMs);
    QCOMPARE(fixture->blockBibs(), QString(",,"));
    QCOMPARE(QStringList({laneShows(2), laneShows(3)}), QStringList({"72ms graph", "190ms graph"}));
    QCOMPARE(note("lblPostsMissing"),
             "Race " + kHeat2 +
                 ", heat 2, start 1: not posted to the meet server, its athletes had not come");
    QCOMPARE(bar(), barOf(kHeat2Row, 2));
    QVERIFY(readyWithoutGun());
    QCOMPARE(fixture->blockBibs(), kHeat2Bibs.join(u','));
    QCOMPARE(lanesShowAfterPolls(), QStringList({"", ""}));
    QVERIFY(gunUntilSaved());
    QCOMPARE(savedRace(fixture->resultsDir, fileOf(kHeat2, 2, 1) + "*.vq2", true),
             QStringList({kHeat2 + " h2 s1", " 1 150", " 1 72", " 1 190"}));
    checkRecords({heatRace(kHeat1Row, 1), {kHeat2, 2, 1}, heatRace(kHeat2Row, 2)});
}

// The relay, the list's last heat, picked and raced: the next race is numbered, of no heat.
void TstRaceBarWindow::noAthletesPastTheLastHeat()
{
    QVERIFY(fixture->chooseEvent(kRelayRow, kRelayBibs));
    QVERIFY(fixture->raceByF5());
    QCOMPARE(bar(), barOf("2", 1, 1, -1));
    // the lanes keep the relay's race until the Ready, which names no athlete
    QCOMPARE(fixture->blockBibs(), kRelayBibs.join(u','));
    QVERIFY(readyWithoutGun());
    QCOMPARE(fixture->blockBibs(), QString(",,"));
    for (const CStartBlock *block : fixture->window->startBlocks())
        QCOMPARE(block->participantName(), QString());
    QCOMPARE(lanesShowAfterPolls(), QStringList({"", ""}));
    QVERIFY(gunUntilSaved());
    QCOMPARE(savedRace(fixture->resultsDir, "race_2_h1_s1*.vq2"), expectedRace("2 h1 s1", {"", "", ""}));
    checkRecords({heatRace(kRelayRow, 1), {"2", 1, 1}});
}

// ---------------------------------------------------------------------------------------------------
// notes in the language shown

// Made in German: heat 2 saved without lane 3's reaction and graphs, its posts not confirmed and heat 2
// gone from the server. Each note names heat 2 in the language shown after switching to Dutch and to
// English, as the Race bar names the heat it landed on.
void TstRaceBarWindow::notesNameTheirHeatInTheLanguageShown()
{
    MainWindow *window = fixture->window;
    window->LoadLanguage("de_Deutsch");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const QString germanHeat2 = "100 m Men (Heats - Lauf 2)";
    QVERIFY(fixture->chooseEvent(kHeat2Row, kHeat2Bibs));
    fixture->sim->setLaneReaction(1, kFalseStartMs);
    fixture->sim->setLaneReaction(2, std::nullopt);
    fixture->server->setFaults({0, 500, -1, "/new_"});
    QCOMPARE(bar(), barOf(germanHeat2, 2, 1, kHeat2Row));
    QVERIFY(fixture->raceByF5());
    fixture->server->setFaults({});
    QVERIFY(takeHeat2Away());
    QVERIFY(fixture->refresh("btnEventsRefresh"));

    const QMap<QString, QStringList> notes{
        {"de_Deutsch",
         {germanHeat2 +
              ", Lauf 2, Start 1 wurde gespeichert ohne: Bahn 3 (Reaktionszeit, Reaktionsgrafik, Tongrafik)",
          "Der gewählte Lauf, " + germanHeat2 + ", ist nicht mehr auf dem Wettkampfserver",
          "Rennen " + germanHeat2 +
              ", Lauf 2, Start 1: Der Wettkampfserver hat die Ergebnisse der Bahnen 2, 3 und die Laufmeldung "
              "nicht "
              "bestätigt",
          "100 m Men (Heats - Lauf 1)"}},
        {"nl_Nederlands",
         {"100 m Men (Heats - serie 2), serie 2, start 1 is opgeslagen zonder: baan 3 (reactietijd, "
          "reactiegrafiek, "
          "geluidsgrafiek)",
          "De gekozen serie, 100 m Men (Heats - serie 2), staat niet meer op de wedstrijdserver",
          "Race 100 m Men (Heats - serie 2), serie 2, start 1: de wedstrijdserver heeft de resultaten van de "
          "banen 2, "
          "3 en de seriemelding niet bevestigd",
          "100 m Men (Heats - serie 1)"}},
        {"en_English",
         {kHeat2 + ", heat 2, start 1 is saved without: lane 3 (reaction time, reaction graph, sound graph)",
          "The heat chosen, " + kHeat2 + ", is no longer on the meet server",
          "Race " + kHeat2 +
              ", heat 2, start 1: the meet server has not confirmed the results of lanes 2, 3 or the "
              "heat's notice",
          kHeat1}}};
    for (const QString language : {"de_Deutsch", "nl_Nederlands", "en_English"}) {
        window->LoadLanguage(language);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QTRY_COMPARE_WITH_TIMEOUT(QStringList({note("lblGivenUpGraphs"), note("lblHeatGone"),
                                               note("lblPostsMissing"), field("txtRaceInfo")}),
                                  notes[language], kWaitMs);
    }
    QCOMPARE(bar(), barOf(kHeat1Row, 1));
    Counted raced{germanHeat2, 2, 1, kHeat2Row, {{2, kFalseStartPosted}, {3, "-6"}}};
    checkRecords({raced});
}

// ---------------------------------------------------------------------------------------------------
// athletes stalled on their way

void TstRaceBarWindow::aRaceWhoseAthletesStalledIsToldNotPosted_data()
{
    QTest::addColumn<bool>("readiedWhileOnTheirWay"); // else once they did not come
    QTest::newRow("readied while they are on their way") << true;
    QTest::newRow("readied once they did not come") << false;
}

// Heat 2's athletes are asked when the list steps to it, and the server stalls: the race readied then, and
// started once the request failed, is raced without them, told as not posted and named in Quit's box.
void TstRaceBarWindow::aRaceWhoseAthletesStalledIsToldNotPosted()
{
    QFETCH(bool, readiedWhileOnTheirWay);
    fixture->window->meetConnection().setTransferTimeout(4 * kShortTransferMs);
    fixture->server->setFaults({kStallMs, 0, -1, "/participations/" + kHeat2Id.toLatin1()});
    QVERIFY(fixture->raceByF5());
    QCOMPARE(bar(), barOf(kHeat2Row, 1));
    if (!readiedWhileOnTheirWay)
        QTRY_VERIFY_WITH_TIMEOUT(!note("lblAthletesMissing").isEmpty(), kWaitMs);
    else
        QCOMPARE(note("lblAthletesMissing"), QString());
    QVERIFY(readyWithoutGun());
    QTRY_VERIFY_WITH_TIMEOUT(!note("lblAthletesMissing").isEmpty(), kWaitMs);
    QVERIFY(gunUntilSaved());
    const QString notPosted =
        "Race " + kHeat2 + ", heat 2, start 1: not posted to the meet server, its athletes had not come";
    QTRY_COMPARE_WITH_TIMEOUT(note("lblPostsMissing"), notPosted, kWaitMs);
    QCOMPARE(savedRace(fixture->resultsDir, fileOf(kHeat2, 2, 1) + "*.vq2"),
             expectedRace(kHeat2 + " h2 s1", {"", "", ""}));

    const QuitRun quit = QuitRun::untilQuit(*fixture, {QDialogButtonBox::No, QDialogButtonBox::Ok});
    QCOMPARE(quit.exitCode, 0);
    QCOMPARE(quit.boxes.size(), 2);
    QCOMPARE(quit.boxes[1].text, notPosted);
    QVERIFY(quit.boxes[1].title.endsWith(": Results not confirmed"));
    checkRecords({heatRace(kHeat1Row, 1), {kHeat2, 2, 1}});
}

int main(int argc, char **argv)
{
    AppTestEnvironment environment;
    if (!environment.isValid())
        return 1;
    const std::unique_ptr<QuellorApp> application(QuellorApp::Create(argc, argv));
    TstRaceBarWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_racebarwindow.moc"
