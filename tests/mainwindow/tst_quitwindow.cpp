// Quit, as the program ends for real: the event loop left and the window deleted, the way main() ends it.
// What the meet server simulator received is read afterwards: the posts in flight are waited for, what the
// server did not confirm is named before the end, the busy notice offers a way out, blocks armed for a
// start nobody would record are taken back to Idle, and nothing more comes from the devices once Quit is
// done. The real window against the device simulator and the meet server simulator, in the private network
// namespace.
#include <algorithm>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>

#include "../common/modalanswerer.h"
#include "devices/cstartblockmeasurement.h"
#include "meetracefixture.h"
#include "quitrun.h"
#include "testnetwork.h"

using namespace RaceRecords;

namespace
{

constexpr int kLanes = 3;
constexpr int kWaitMs = MeetRaceFixture::kWaitMs;
constexpr quint8 kStatusRequest = 0x04;
constexpr quint8 kSetStatus = 0x06;
constexpr int kStallMs = 120000; // longer than Quit waits for a race
constexpr quint8 kPowerDown = 0x0F;
const QString kHeat1 = QStringLiteral("100 m Men (Heats - heat 1)");
const QString kHeat1Ids = QStringLiteral("101;1011;10111");
const QStringList kHeat1Posts{"", "5001", "5002"}; // the participations in lanes 1 to 3
const QString kNothingConfirmed =
    QStringLiteral("Race 100 m Men (Heats - heat 1), heat 1, start 1: the meet server has not confirmed the "
                   "results of lanes 2, 3 or the heat's notice");
const QString kHeat2Ids = QStringLiteral("101;1011;10112");
const QStringList kHeat2Posts{"", "5007", "5008"};
const QStringList kHeat2Bibs{"", "107", "108"};
const QString kNothingConfirmedGerman = QStringLiteral(
    "Rennen 100 m Men (Heats - Lauf 1), Lauf 1, Start 1: Der Wettkampfserver hat die Ergebnisse "
    "der Bahnen 2, 3 und die Laufmeldung nicht bestätigt");

// The broadcast Idle to every block.
bool isIdleCommand(const SimRequest &request)
{
    if (request.frame.command != kSetStatus || request.frame.mac != QByteArray(6, char(0xFF)))
        return false;
    return std::any_of(request.items.cbegin(), request.items.cend(), [](const SimItem &item) {
        return item.id == 1 && !item.value.isEmpty() && quint8(item.value.back()) == DeviceIdle;
    });
}

} // namespace

class TstQuitWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void quitWaitsForThePostsInFlight_data();
    void quitWaitsForThePostsInFlight();
    void theBusyNoticeOffersAWayOut_data();
    void theBusyNoticeOffersAWayOut();
    void aReadyNotStartedIsTakenBackToIdle_data();
    void aReadyNotStartedIsTakenBackToIdle();
    void aGunWhileTheQuestionIsOpenIsRaced();
    void theFieldSaysNotConfirmedInTheLanguageShown();
    void thePowerDownQuestionComesRightAfterARace_data();
    void thePowerDownQuestionComesRightAfterARace();
    void quitInAStallNamesWhatTheRaceLacks_data();
    void quitInAStallNamesWhatTheRaceLacks();
    void endNowEndsWithNoPostOnItsWay();
    void aRaceNotConfirmedIsNamedAfterALaterRacePosts();
    void quitRightAfterTheGunEnds_data();
    void quitRightAfterTheGunEnds();

private:
    // Ctrl+Q where the system sends keys, now or when `quitWhen` is called; the program runs its event loop
    // until Quit leaves it, then the window is deleted, as main() ends. The boxes get these answers.
    void runUntilQuit(const QList<QDialogButtonBox::StandardButton> &answers,
                      const std::function<void(std::function<void()>)> &quitWhen = {},
                      const std::function<void()> &lastBoxShown = {});
    // The busy notice's way out pressed as soon as it shows; its texts land in `offered`.
    void pressWayOutWhenShown(QStringList &offered, const std::function<void()> &pressed = {});
    QStringList postsSoFar() const { return plainReactions(posts(fixture->postLog)); }
    // The failed-post field's text while it is shown.
    QString postsField() const
    {
        auto *field = fixture->window->statusBar()->findChild<QLabel *>("lblPostsMissing");
        return field && field->isVisible() ? field->text() : QString();
    }
    // The server takes each request at once and answers it only after this long.
    void stallServer(int replyDelayMs);
    // What the race's one sound file lacks, named in the status bar note's words.
    QString lackingInTheSavedRace(const GapWords &words) const;
    // The box at the end: what the race saved at Quit lacks, then what the server did not confirm.
    static QString closingBox(const QString &lacking, const QString &notConfirmed)
    {
        QStringList lines{lacking, notConfirmed};
        lines.removeAll(QString());
        return lines.join(u'\n');
    }

    QTemporaryDir folder;
    std::unique_ptr<MeetRaceFixture> fixture;
    QList<ModalAnswerer::Seen> boxes;
    QTimer wayOut; // the official's eye on the busy notice
    int exitCode = -1;
    qint64 quitMs = 0; // from Ctrl+Q to the end of the event loop
};

void TstQuitWindow::init()
{
    QUELLOR_REQUIRE_ISOLATED_NETWORK();
    fixture = std::make_unique<MeetRaceFixture>(MeetRaceFixture::scenario(kLanes, 300), folder.path(),
                                                QStringLiteral(QUELLOR_MEETSIM_DATA_DIR));
    QVERIFY2(fixture->start(), "the simulators, the folders or the window did not come up");
    // the question at Quit comes while a device is known to answer
    QTRY_VERIFY_WITH_TIMEOUT(fixture->window->chosenSet().anyDeviceReachable(), kWaitMs);
    boxes.clear();
    exitCode = -1;
}

void TstQuitWindow::cleanup()
{
    wayOut.stop();
    disconnect(&wayOut, nullptr, this, nullptr);
    fixture.reset();
}

void TstQuitWindow::pressWayOutWhenShown(QStringList &offered, const std::function<void()> &pressed)
{
    connect(&wayOut, &QTimer::timeout, this, [this, &offered, pressed] {
        BusyIndicatorDlg *notice = fixture->window ? fixture->window->busyIndicator() : nullptr;
        auto *button = notice ? notice->findChild<QPushButton *>("btnWayOut") : nullptr;
        if (!button || !button->isVisible())
            return;
        offered << button->text();
        wayOut.stop();
        if (pressed)
            pressed();
        button->click();
    });
    wayOut.start(10);
}

void TstQuitWindow::runUntilQuit(const QList<QDialogButtonBox::StandardButton> &answers,
                                 const std::function<void(std::function<void()>)> &quitWhen,
                                 const std::function<void()> &lastBoxShown)
{
    const QuitRun run = QuitRun::untilQuit(*fixture, answers, quitWhen, lastBoxShown);
    exitCode = run.exitCode;
    quitMs = run.quitMs;
    boxes = run.boxes;
}

void TstQuitWindow::stallServer(int replyDelayMs)
{
    MeetSimFaults faults;
    faults.delayMs = replyDelayMs;
    fixture->server->setFaults(faults);
}

QString TstQuitWindow::lackingInTheSavedRace(const GapWords &words) const
{
    const QStringList sounds = QDir(fixture->resultsDir).entryList({"*.vq2"}, QDir::Files);
    if (sounds.size() != 1)
        return QString("%1 sound files").arg(sounds.size());
    return lackingInFile(QDir(fixture->resultsDir).filePath(sounds.first()), words);
}

void TstQuitWindow::quitWaitsForThePostsInFlight_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QStringList>("posted");
    QTest::addColumn<QString>("box"); // what the server did not confirm; empty: nothing
    const QStringList silent = racePosts(kHeat1Posts, 1, kHeat1Ids, {{2, "-6"}, {3, "-6"}});
    const QStringList raced = racePosts(kHeat1Posts, 1, kHeat1Ids);
    // every lane silent: the race is saved, and its results posted, just before the program ends
    QTest::newRow("the server answers") << "answers" << silent << "";
    QTest::newRow("the server takes them and fails them") << "fails" << silent << kNothingConfirmed;
    QTest::newRow("the server answers after the bound") << "late" << raced << kNothingConfirmed;
    QTest::newRow("failures stand in the status bar") << "away" << QStringList() << kNothingConfirmed;
}

// Ctrl+Q once the gun is in, answered No: the race is saved, its posts are waited for, and what the race
// lacks and the server did not confirm is named in a box before the program ends. Each post reaches the
// server once.
void TstQuitWindow::quitWaitsForThePostsInFlight()
{
    QFETCH(QString, server);
    QFETCH(QStringList, posted);
    QFETCH(QString, box);
    MainWindow *window = fixture->window;
    if (server != "late") {
        for (int lane = 0; lane < kLanes; ++lane)
            fixture->sim->setLaneReaction(lane, std::nullopt);
    }
    if (server == "fails") {
        stallServer(60000);
        window->meetConnection().setTransferTimeout(3000);
    } else if (server == "late") {
        stallServer(50000); // after Quit's bound of 30 s
        window->meetConnection().setTransferTimeout(60000);
    }
    if (server == "away") {
        fixture->server.reset();
        QVERIFY(fixture->raceByF5());
        QTRY_COMPARE_WITH_TIMEOUT(postsField(), kNothingConfirmed, kWaitMs);
        runUntilQuit({QDialogButtonBox::No, QDialogButtonBox::Ok});
    } else {
        QVERIFY(fixture->readyByF5());
        runUntilQuit({QDialogButtonBox::No, QDialogButtonBox::Ok}, [&](std::function<void()> quit) {
            QTimer *gun = new QTimer(window);
            connect(gun, &QTimer::timeout, window, [window, gun, quit] {
                if (window->lastRaceRun() && window->lastRaceRun()->hasStarted()) {
                    gun->stop();
                    quit();
                }
            });
            gun->start(10);
        });
    }
    QCOMPARE(exitCode, 0);
    QVERIFY2(quitMs < 45000, qPrintable(QString::number(quitMs)));
    QStringList texts;
    for (const ModalAnswerer::Seen &seen : std::as_const(boxes))
        texts << seen.text;
    // a race saved at Quit is named with what it lacks; one saved before, in the status bar only
    const QString lacking = server == "away" ? QString() : lackingInTheSavedRace(kEnglishGaps);
    QStringList expected{"Do you want to shutdown all devices?"};
    if (!box.isEmpty() || !lacking.isEmpty())
        expected << closingBox(lacking, box);
    QCOMPARE(texts, expected);
    if (expected.size() > 1)
        QVERIFY(boxes.last().title.endsWith(lacking.isEmpty() ? ": Results not confirmed"
                                                              : ": Results incomplete"));

    // what left before the end reaches the server, once
    if (server == "away")
        return;
    QTRY_COMPARE_WITH_TIMEOUT(postsSoFar(), posted, kWaitMs);
    QCOMPARE(savedNames(fixture->resultsDir).size(), 2);
}

void TstQuitWindow::theBusyNoticeOffersAWayOut_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("infoReplies"); // the notice is read while the devices answer this many times
    QTest::newRow("while the race is saved") << "graphs"
                                             << "Save and end now" << 0;
    QTest::newRow("while the posts are waited for") << "sound file"
                                                    << "End now" << 2;
}

// The server takes the posts and stays silent: the busy notice's button ends the program at once, long
// before Quit's bound, with the race saved and its posts sent; the box names them as not confirmed.
void TstQuitWindow::theBusyNoticeOffersAWayOut()
{
    QFETCH(QString, when);
    QFETCH(QString, button);
    QFETCH(int, infoReplies);
    MainWindow *window = fixture->window;
    stallServer(60000);
    window->meetConnection().setTransferTimeout(60000);
    int answeredMeanwhile = -1; // from the moment the button shows
    for (CStartBlock *block : window->startBlocks()) {
        connect(block, &CStartBlock::new_info_fields_set, this, [&] {
            if (answeredMeanwhile >= 0)
                ++answeredMeanwhile;
        });
    }
    QStringList offered;
    QTimer wayOut; // the official's eye on the notice
    connect(&wayOut, &QTimer::timeout, this, [&] {
        BusyIndicatorDlg *notice = fixture->window ? fixture->window->busyIndicator() : nullptr;
        auto *end = notice ? notice->findChild<QPushButton *>("btnWayOut") : nullptr;
        if (!end || !end->isVisible())
            return;
        answeredMeanwhile = qMax(answeredMeanwhile, 0);
        if (answeredMeanwhile < infoReplies)
            return;
        offered << end->text();
        wayOut.stop();
        end->click();
    });
    wayOut.start(10);
    QVERIFY(fixture->readyByF5());
    runUntilQuit({QDialogButtonBox::No, QDialogButtonBox::Ok}, [&](std::function<void()> quit) {
        if (when == "graphs") {
            connect(window->startBlocks().at(0)->measurement(), &CStartBlockMeasurement::new_graph, this,
                    [quit] { quit(); });
        } else {
            connect(window->serialComThread(), &CSerialComThread::save_results_file, this,
                    [quit](ResultsDataType type) {
                        if (type == ResultsSoundGraphs)
                            quit();
                    });
        }
    });
    QCOMPARE(exitCode, 0);
    QCOMPARE(offered, QStringList{button});
    // well within the bound of the wait for the answers
    QVERIFY2(quitMs < 15000, qPrintable(QString::number(quitMs)));
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1].text, closingBox(when == "graphs" ? lackingInTheSavedRace(kEnglishGaps) : QString(),
                                       kNothingConfirmed));
    QCOMPARE(savedNames(fixture->resultsDir).size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(postsSoFar(), racePosts(kHeat1Posts, 1, kHeat1Ids), kWaitMs);
}

void TstQuitWindow::aReadyNotStartedIsTakenBackToIdle_data()
{
    QTest::addColumn<QDialogButtonBox::StandardButton>("answer");
    QTest::newRow("No") << QDialogButtonBox::No;
    QTest::newRow("Yes") << QDialogButtonBox::Yes;
}

// Ctrl+Q between Ready and the gun: the blocks are sent back to Idle before the program ends, whatever the
// answer; for No they stay on and nothing is saved.
void TstQuitWindow::aReadyNotStartedIsTakenBackToIdle()
{
    QFETCH(QDialogButtonBox::StandardButton, answer);
    fixture->sim->setAutoStartDelayMs(-1); // no gun
    QVERIFY(fixture->readyByF5());
    QTRY_VERIFY_WITH_TIMEOUT(fixture->window->serialComThread()->allReady, kWaitMs);
    for (int i = 0; i < kLanes; ++i)
        QCOMPARE(fixture->sim->block(i).state(), quint8(DeviceReady));
    QList<quint8> commands; // Idle as 1, power-down as 15
    connect(fixture->sim.get(), &DeviceSimulator::requestReceived, this, [&](const SimRequest &request) {
        if (isIdleCommand(request))
            commands << quint8(DeviceIdle);
        else if (request.frame.command == kPowerDown && commands.value(commands.size() - 1) != kPowerDown)
            commands << kPowerDown;
    });
    runUntilQuit({answer});
    QCOMPARE(exitCode, 0);
    QCOMPARE(boxes.size(), 1);
    const auto stopListening =
        qScopeGuard([this] { disconnect(fixture->sim.get(), nullptr, this, nullptr); });
    if (answer == QDialogButtonBox::No) {
        for (int i = 0; i < kLanes; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(fixture->sim->block(i).state(), quint8(DeviceIdle), kWaitMs);
        QCOMPARE(commands, QList<quint8>{quint8(DeviceIdle)});
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(commands.value(1), kPowerDown, kWaitMs);
        QCOMPARE(commands.first(), quint8(DeviceIdle));
    }
    QCOMPARE(savedNames(fixture->resultsDir), QStringList());
}

// Ctrl+Q between Ready and the gun, and the gun comes while the shutdown question is open: the race is
// raced, saved and posted as any other before the program ends.
void TstQuitWindow::aGunWhileTheQuestionIsOpenIsRaced()
{
    fixture->sim->setAutoStartDelayMs(-1);
    QVERIFY(fixture->readyByF5());
    QTRY_VERIFY_WITH_TIMEOUT(fixture->window->serialComThread()->allReady, kWaitMs);
    MainWindow *window = fixture->window;
    bool started = false;
    const auto gunMeanwhile = [&] {
        fixture->sim->startRace();
        started = QTest::qWaitFor([window] { return window->lastRaceRun()->hasStarted(); }, kWaitMs);
    };
    ModalAnswerer answerer;
    answerer.answer(QDialogButtonBox::No, QString(), gunMeanwhile);
    runUntilQuit({});
    QVERIFY(started);
    QCOMPARE(exitCode, 0);
    const QString race = "race_" + kHeat1 + "_h1_s1";
    QCOMPARE(savedNames(fixture->resultsDir), QStringList({race + ".vq1", race + ".vq2"}));
    QTRY_COMPARE_WITH_TIMEOUT(postsSoFar(), racePosts(kHeat1Posts, 1, kHeat1Ids), kWaitMs);
}

// The failed-post field says what the program knows, with the heat named plainly in the language shown and
// following a switch; the box at Quit says the same.
void TstQuitWindow::theFieldSaysNotConfirmedInTheLanguageShown()
{
    MainWindow *window = fixture->window;
    fixture->server.reset();
    QVERIFY(fixture->raceByF5());
    QTRY_COMPARE_WITH_TIMEOUT(postsField(), kNothingConfirmed, kWaitMs);

    const QString german = "Rennen 100 m Men (Heats - Lauf 1), Lauf 1, Start 1: Der Wettkampfserver hat die "
                           "Ergebnisse der Bahnen 2, 3 und die Laufmeldung nicht bestätigt";
    const QString dutch = "Race 100 m Men (Heats - serie 1), serie 1, start 1: de wedstrijdserver heeft de "
                          "resultaten van de banen 2, 3 en de seriemelding niet bevestigd";
    window->LoadLanguage("de_Deutsch");
    QTRY_COMPARE_WITH_TIMEOUT(postsField(), german, kWaitMs);
    window->LoadLanguage("nl_Nederlands");
    QTRY_COMPARE_WITH_TIMEOUT(postsField(), dutch, kWaitMs);

    runUntilQuit({QDialogButtonBox::No, QDialogButtonBox::Ok});
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1].text, dutch);
    QVERIFY(boxes[1].title.endsWith(": Resultaten niet bevestigd"));
}

void TstQuitWindow::thePowerDownQuestionComesRightAfterARace_data()
{
    QTest::addColumn<int>("answered"); // status requests each device answered since the race's last save
    // three blocks look at their newest 20 requests
    QTest::newRow("at the last save") << 0;
    QTest::newRow("a few answers after it") << 3;
    QTest::newRow("more answers than the link looks at") << 24;
}

// Ctrl+Q once the race's last file is written and each device has answered this many status requests
// since: the devices answer, so the question comes, and Yes powers them down.
void TstQuitWindow::thePowerDownQuestionComesRightAfterARace()
{
    QFETCH(int, answered);
    QMap<QByteArray, int> asked; // status requests per device since the save
    bool saved = false;
    connect(fixture->window->serialComThread(), &CSerialComThread::save_results_file, this,
            [&](ResultsDataType type) {
                if (type != ResultsSoundGraphs)
                    return;
                saved = true;
                asked.insert(fixture->sim->coordinator().mac(), 0);
                for (int i = 0; i < kLanes; ++i)
                    asked.insert(fixture->sim->block(i).mac(), 0);
            });
    QVERIFY(fixture->raceByF5());
    QVERIFY(saved);
    runUntilQuit({QDialogButtonBox::Yes}, [&](std::function<void()> quit) {
        if (answered == 0) {
            quit();
            return;
        }
        // the request after the last one counted is sent once that one is answered
        connect(fixture->sim.get(), &DeviceSimulator::requestReceived, this,
                [&asked, answered, quit](const SimRequest &request) {
                    if (request.frame.command == kStatusRequest && asked.contains(request.frame.mac))
                        ++asked[request.frame.mac];
                    if (std::all_of(asked.cbegin(), asked.cend(), [answered](int n) { return n > answered; }))
                        quit();
                });
    });
    disconnect(fixture->sim.get(), nullptr, this, nullptr); // its quit is gone with the program
    QCOMPARE(exitCode, 0);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QString("Do you want to shutdown all devices?"));
    QTRY_VERIFY_WITH_TIMEOUT(fixture->sim->coordinator().isPoweredDown(), kWaitMs);
    for (int i = 0; i < kLanes; ++i)
        QVERIFY(fixture->sim->block(i).isPoweredDown());
}

void TstQuitWindow::quitInAStallNamesWhatTheRaceLacks_data()
{
    QTest::addColumn<QDialogButtonBox::StandardButton>("answer");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("notConfirmed");
    QTest::newRow("No, English") << QDialogButtonBox::No << "en_English"
                                 << ": Results incomplete" << kNothingConfirmed;
    QTest::newRow("Yes, German") << QDialogButtonBox::Yes << "de_Deutsch"
                                 << ": Ergebnisse unvollständig" << kNothingConfirmedGerman;
}

// The link stalls right after the gun, and Quit comes: "Save and end now" saves the race with what has
// arrived, and the closing box names what the saved race lacks in the status bar note's words, then what
// the meet server did not confirm.
void TstQuitWindow::quitInAStallNamesWhatTheRaceLacks()
{
    QFETCH(QDialogButtonBox::StandardButton, answer);
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, notConfirmed);
    MainWindow *window = fixture->window;
    stallServer(60000); // no post is confirmed before the end
    window->meetConnection().setTransferTimeout(60000);
    window->LoadLanguage(language);
    QStringList offered;
    pressWayOutWhenShown(offered);
    QVERIFY(fixture->readyByF5());
    runUntilQuit({answer, QDialogButtonBox::Ok}, [&](std::function<void()> quit) {
        QTimer *gun = new QTimer(window);
        connect(gun, &QTimer::timeout, window, [this, window, gun, quit] {
            if (window->lastRaceRun() && window->lastRaceRun()->hasStarted()) {
                gun->stop();
                fixture->sim->stallFor(kStallMs);
                quit();
            }
        });
        gun->start(10);
    });
    QCOMPARE(exitCode, 0);
    QCOMPARE(offered.size(), 1); // "Save and end now"
    QCOMPARE(savedNames(fixture->resultsDir).size(), 2);
    const GapWords &words = language == "de_Deutsch" ? kGermanGaps : kEnglishGaps;
    const QString lacking = lackingInTheSavedRace(words);
    QVERIFY2(lacking.contains(words.reaction), qPrintable(lacking)); // nothing came through the stall
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes[1].title.endsWith(title), qPrintable(boxes[1].title));
    QCOMPARE(boxes[1].text, closingBox(lacking, notConfirmed));
}

// Eight lanes, six athletes: the server holds its answers to the first six posts, so the seventh waits for
// a connection that only an answer frees. "End now" ends at once: the box comes before the devices are
// polled another round, and the post never left.
void TstQuitWindow::endNowEndsWithNoPostOnItsWay()
{
    constexpr int kEightLanes = 8;
    fixture = std::make_unique<MeetRaceFixture>(MeetRaceFixture::scenario(kEightLanes, 300), folder.path(),
                                                QStringLiteral(QUELLOR_MEETSIM_DATA_DIR));
    QVERIFY2(fixture->start(), "the simulators, the folders or the window did not come up");
    MainWindow *window = fixture->window;
    stallServer(60000);
    window->meetConnection().setTransferTimeout(60000);
    QStringList offered;
    std::optional<QSignalSpy> polled; // from "End now" on
    pressWayOutWhenShown(
        offered, [&] { polled.emplace(window->serialComThread(), &CSerialComThread::data_request_sent); });
    int polledAtTheBox = -1;
    QVERIFY(fixture->readyByF5());
    runUntilQuit(
        {QDialogButtonBox::No, QDialogButtonBox::Ok},
        [&](std::function<void()> quit) {
            connect(window->serialComThread(), &CSerialComThread::save_results_file, this,
                    [quit](ResultsDataType type) {
                        if (type == ResultsSoundGraphs)
                            quit();
                    });
        },
        [&] { polledAtTheBox = polled ? int(polled->count()) : -1; });
    QCOMPARE(exitCode, 0);
    QCOMPARE(offered.size(), 1); // "End now"
    QVERIFY2(polledAtTheBox >= 0 && polledAtTheBox < kEightLanes + 1,
             qPrintable(QString::number(polledAtTheBox)));
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes[1].text.endsWith("or the heat's notice"), qPrintable(boxes[1].text));
    // six results reached the server, the notice did not
    int posts = 0;
    for (const MeetSimRequest &request : fixture->server->requests())
        posts += request.method == "POST" ? 1 : 0;
    QCOMPARE(posts, 6);
}

// The meet server is down for heat 1 and back for heat 2, whose posts all get through: heat 1's results were
// sent once and never reached it, so heat 1 is still named in the status bar and in Quit's box.
void TstQuitWindow::aRaceNotConfirmedIsNamedAfterALaterRacePosts()
{
    MainWindow *window = fixture->window;
    fixture->server.reset();
    QVERIFY(fixture->raceByF5());
    QTRY_COMPARE_WITH_TIMEOUT(postsField(), kNothingConfirmed, kWaitMs);

    fixture->server = std::make_unique<MeetSimServer>(QStringLiteral(QUELLOR_MEETSIM_DATA_DIR));
    QVERIFY(fixture->server->listen());
    // heat 2's athletes, asked again until the server gives them; the lanes take them at the Ready
    QSignalSpy athletes(&window->meetConnection(), &ZXConnection::participations_received);
    fixture->server->setPostLog(fixture->postLog);
    const uint heat2 = kHeat2Ids.section(u';', -1).toUInt();
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(athletes.cbegin(), athletes.cend(),
                                         [heat2](const QList<QVariant> &reply) {
                                             return reply[0].toUInt() == heat2 && reply[1].toBool();
                                         }),
                             kWaitMs);
    QSignalSpy replies(&window->meetConnection(), &ZXConnection::post_finished);
    QVERIFY(fixture->raceByF5());
    // two results and the heat's notice, each confirmed
    QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 3, kWaitMs);
    for (const QList<QVariant> &reply : std::as_const(replies))
        QVERIFY(reply[1].toBool());
    QCOMPARE(postsSoFar(), racePosts(kHeat2Posts, 1, kHeat2Ids));
    QCOMPARE(postsField(), kNothingConfirmed);

    runUntilQuit({QDialogButtonBox::No, QDialogButtonBox::Ok});
    QCOMPARE(exitCode, 0);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1].text, kNothingConfirmed);
    QVERIFY(boxes[1].title.endsWith(": Results not confirmed"));
    // heat 1's results were not sent again
    QCOMPARE(postsSoFar(), racePosts(kHeat2Posts, 1, kHeat2Ids));
}

void TstQuitWindow::quitRightAfterTheGunEnds_data()
{
    QTest::addColumn<QDialogButtonBox::StandardButton>("answer");
    QTest::addColumn<bool>("eventLoop"); // false: Ctrl+Q where no event loop of the program's own goes on
    QTest::newRow("No, the program's event loop") << QDialogButtonBox::No << true;
    QTest::newRow("Yes, the program's event loop") << QDialogButtonBox::Yes << true;
    QTest::newRow("No, no event loop goes on") << QDialogButtonBox::No << false;
    QTest::newRow("Yes, no event loop goes on") << QDialogButtonBox::Yes << false;
}

// Eight lanes of a heat whose results are posted: Ctrl+Q 0.14 s after the gun, before the devices have shown
// it, and the link pulled 0.7 s after Ctrl+Q. Once the last box is answered the program ends within a few
// seconds: its event loop ends, and where events are still run after Quit (Ctrl+Q pressed where the program
// runs no event loop of its own, as the sequence test presses it) nothing more is asked of the devices, read
// from them, saved or posted.
void TstQuitWindow::quitRightAfterTheGunEnds()
{
    QFETCH(QDialogButtonBox::StandardButton, answer);
    QFETCH(bool, eventLoop);
    constexpr int kEightLanes = 8;
    constexpr int kQuitAfterGunMs = 140;
    constexpr int kPullAfterQuitMs = 700;
    constexpr int kFewSecondsMs = 15000; // the power-down takes 2.4 s and its frames up to 1 s
    constexpr int kQuietMs = 3000;
    fixture = std::make_unique<MeetRaceFixture>(MeetRaceFixture::scenario(kEightLanes, 300), folder.path(),
                                                QStringLiteral(QUELLOR_MEETSIM_DATA_DIR));
    QVERIFY2(fixture->start(), "the simulators, the folders or the window did not come up");
    MainWindow *window = fixture->window;
    const auto pulled = std::make_shared<bool>(false); // the pull may come after the program ended
    const auto pullLater = [this, pulled] {
        QTimer::singleShot(kPullAfterQuitMs, fixture->sim.get(), [this, pulled] {
            fixture->sim->stop();
            *pulled = true;
        });
    };
    const auto afterTheGun = [this, window](std::function<void()> then) {
        connect(fixture->sim.get(), &DeviceSimulator::raceStarted, window,
                [window, then] { QTimer::singleShot(kQuitAfterGunMs, window, then); });
    };
    if (eventLoop) {
        QVERIFY(fixture->readyByF5());
        runUntilQuit({answer, QDialogButtonBox::Ok}, [&](std::function<void()> quit) {
            afterTheGun([quit, pullLater] {
                quit();
                pullLater();
            });
        });
        QCOMPARE(exitCode, 0);
        QVERIFY2(quitMs >= 0 && quitMs < kFewSecondsMs, qPrintable(QString::number(quitMs)));
        QVERIFY(!boxes.isEmpty());
        QCOMPARE(boxes.first().text, QString("Do you want to shutdown all devices?"));
        return;
    }
    CSerialComThread *serial = window->serialComThread();
    ModalAnswerer answerer;
    answerer.answer(answer);
    answerer.answer(QDialogButtonBox::Ok); // what the race lacks, when it was saved
    std::optional<QSignalSpy> saves;
    std::optional<QSignalSpy> asked;
    bool quitDone = false;
    afterTheGun([&] {
        pullLater();
        QElapsedTimer clock;
        clock.start();
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window, Qt::Key_Q, Qt::ControlModifier);
        quitMs = clock.elapsed();
        saves.emplace(serial, &CSerialComThread::save_results_file);
        asked.emplace(serial, &CSerialComThread::data_request_sent);
        quitDone = true;
    });
    QVERIFY(fixture->readyByF5());
    QTRY_VERIFY_WITH_TIMEOUT(quitDone, kWaitMs);
    QVERIFY2(quitMs < kFewSecondsMs, qPrintable(QString::number(quitMs)));
    QVERIFY(!answerer.seen.isEmpty());
    QCOMPARE(answerer.seen.first().text, QString("Do you want to shutdown all devices?"));
    QTRY_VERIFY_WITH_TIMEOUT(*pulled, kWaitMs);
    QVERIFY2(!saves->wait(kQuietMs), "a race was saved after Quit");
    QCOMPARE(saves->count(), 0);
    QCOMPARE(asked->count(), 0);
}

int main(int argc, char **argv)
{
    AppTestEnvironment environment;
    if (!environment.isValid())
        return 1;
    const std::unique_ptr<QuellorApp> application(QuellorApp::Create(argc, argv));
    TstQuitWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quitwindow.moc"
