// The live page after a race and at a Ready: the race just run stays in the lanes, with its times and graphs
// behind F7 and F8, until the next Ready lays the next race's athletes with no times; an official's pick
// lays them at once. Every Ready takes the athletes at hand: a Ready called off while they were missing,
// and readied again once they came, races and posts them. The real window against the device simulator
// behind a link and the meet server simulator, in the private network namespace.
#include <functional>
#include <memory>

#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "meetracefixture.h"
#include "samplemeet.h"
#include "testnetwork.h"
#include "views/graphdisplay.h"
#include "views/measurementgraphdlg.h"
#include "views/startblockmeasurementwidget.h"
#include "views/startblockslayoutwidget.h"

using namespace RaceRecords;
using namespace SampleMeet;

namespace
{

constexpr int kLanes = 3;
constexpr int kWaitMs = MeetRaceFixture::kWaitMs;
constexpr quint32 kHeat2Id = 10112;

// What a lane row shows: "bib name-shown? reaction", the reaction as the row prints it ("" for none).
QString laneRowText(const StartBlockMeasurementWidget *row)
{
    const auto text = [row](const char *name) { return row->findChild<QLabel *>(name)->text(); };
    return QStringLiteral("%1 %2").arg(text("lblAthleteID"), text("lblReactionTime")).trimmed();
}

// The scenario's reactions: 150, 170, 190 ms in lanes 1 to 3.
QString reactionOfLane(int lane)
{
    return QStringLiteral("%1ms").arg(150 + 20 * (lane - 1));
}

} // namespace

class TstLivePageWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theRaceJustRunStaysUntilTheNextReady_data();
    void theRaceJustRunStaysUntilTheNextReady();
    void aReadyCalledOffTakesTheAthletesComeMeanwhile_data();
    void aReadyCalledOffTakesTheAthletesComeMeanwhile();

private:
    MainWindow *window() const { return fixture->window; }
    QStringList laneRows() const;
    // The curves loaded in the graph dialog that F7 or All graphs (F8) opens; -1 when it opens none.
    int curvesBehind(const std::function<void()> &open);
    bool athletesReplied(const QSignalSpy &replies, quint32 heat) const;

    QTemporaryDir folder;
    std::unique_ptr<MeetRaceFixture> fixture;
};

void TstLivePageWindow::init()
{
    QUELLOR_REQUIRE_ISOLATED_NETWORK();
    fixture = std::make_unique<MeetRaceFixture>(MeetRaceFixture::scenario(kLanes, 300), folder.path(),
                                                QStringLiteral(QUELLOR_MEETSIM_DATA_DIR));
    QVERIFY2(fixture->start(), "the simulators, the folders or the window did not come up");
    QCOMPARE(fixture->blockBibs(), kHeat1Bibs.join(u','));
}

void TstLivePageWindow::cleanup()
{
    fixture.reset();
}

QStringList TstLivePageWindow::laneRows() const
{
    QStringList rows;
    for (const StartBlockMeasurementWidget *row : window()->laneRows())
        rows << laneRowText(row);
    return rows;
}

int TstLivePageWindow::curvesBehind(const std::function<void()> &open)
{
    int curves = -1;
    {
        QObject watch; // stops looking for the dialog once the key is handled
        whenModal<MeasurementGraphDlg>(&watch, [&curves](MeasurementGraphDlg *dialog) {
            curves = 0;
            for (const GraphDisplay *display : dialog->findChildren<GraphDisplay *>())
                curves += display->curve().loaded ? 1 : 0;
            dialog->reject();
        });
        open();
    }
    return curves;
}

bool TstLivePageWindow::athletesReplied(const QSignalSpy &replies, quint32 heat) const
{
    return std::any_of(replies.cbegin(), replies.cend(), [heat](const QList<QVariant> &reply) {
        return reply[0].toUInt() == heat && reply[1].toBool();
    });
}

void TstLivePageWindow::theRaceJustRunStaysUntilTheNextReady_data()
{
    QTest::addColumn<bool>("pick"); // the Final picked by hand right after the race
    QTest::newRow("until the next Ready") << false;
    QTest::newRow("a pick right after the race") << true;
}

// Heat 1 raced: once its last file is saved and heat 2's athletes came, the Race list shows heat 2 while
// the lanes still show heat 1's athletes and times, F7 shows the lane's graph and F8 every lane's. At the
// next Ready the lanes show heat 2's athletes with no time; a pick shows the Final's at once, none of them
// beside a time, though the Final's first lane is an athlete who ran in heat 1.
void TstLivePageWindow::theRaceJustRunStaysUntilTheNextReady()
{
    QFETCH(bool, pick);
    QSignalSpy replies(&window()->meetConnection(), &ZXConnection::participations_received);
    QVERIFY(fixture->raceByF5());
    QTRY_VERIFY_WITH_TIMEOUT(athletesReplied(replies, kHeat2Id), kWaitMs);
    QCOMPARE(fixture->events()->currentIndex(), MeetRaceFixture::kHeat2Row);
    QCOMPARE(window()->windowTitle().endsWith(kHeat2), true);

    QStringList heat1Run;
    for (int lane = 1; lane <= kLanes; ++lane)
        heat1Run << QStringLiteral("%1 %2").arg(kHeat1Bibs[lane - 1], reactionOfLane(lane)).trimmed();
    QCOMPARE(laneRows(), heat1Run);
    QCOMPARE(fixture->blockBibs(), kHeat1Bibs.join(u','));
    window()->setSelectedLane(1);
    QCOMPARE(curvesBehind([this] {
                 QApplication::setActiveWindow(window());
                 QWidget *focus = QApplication::focusWidget();
                 QTest::keyClick(focus ? focus : window(), Qt::Key_F7);
             }),
             1);
    QPushButton *allGraphs = window()->laneLayoutWidget()->allGraphsButton();
    QVERIFY(allGraphs->isEnabled());
    QCOMPARE(curvesBehind([allGraphs] { allGraphs->click(); }), kLanes);

    if (pick) {
        QVERIFY(fixture->chooseEvent(MeetRaceFixture::kFinalRow, kFinalBibs));
        QCOMPARE(laneRows(), kFinalBibs);
        return;
    }
    // the next Ready, before its gun
    fixture->sim->setAutoStartDelayMs(-1);
    QVERIFY(fixture->readyByF5());
    QTRY_COMPARE_WITH_TIMEOUT(laneRows(), (QStringList{"", kHeat2Bibs[1], kHeat2Bibs[2]}), kWaitMs);
}

void TstLivePageWindow::aReadyCalledOffTakesTheAthletesComeMeanwhile_data()
{
    QTest::addColumn<QString>("callOff"); // "pull": the link pulled and Properties OK; "idle": Idle
    QTest::newRow("called off by a pull and Properties OK") << "pull";
    QTest::newRow("called off by Idle") << "idle";
}

// Heat 2 picked while the server does not give its athletes: they are told missing. Ready, and the server
// back: the retry brings them while the race is readied. The Ready is called off, then readied again and
// raced: its files hold heat 2's athletes and its results are posted.
void TstLivePageWindow::aReadyCalledOffTakesTheAthletesComeMeanwhile()
{
    QFETCH(QString, callOff);
    fixture->server->setFaults({0, 500, -1, "/participations/"});
    QVERIFY(fixture->pickEvent(MeetRaceFixture::kHeat2Row));
    auto *missing = window()->statusBar()->findChild<QLabel *>("lblAthletesMissing");
    QTRY_VERIFY_WITH_TIMEOUT(missing && missing->isVisible(), kWaitMs);
    QCOMPARE(fixture->blockBibs(), QString(",,"));

    fixture->sim->setAutoStartDelayMs(-1);
    CSerialComThread *serial = window()->serialComThread();
    QVERIFY(fixture->readyByF5());
    QTRY_VERIFY_WITH_TIMEOUT(serial->allReady, kWaitMs);
    if (callOff == "pull")
        QVERIFY(fixture->pull());
    QSignalSpy replies(&window()->meetConnection(), &ZXConnection::participations_received);
    fixture->server->setFaults({});
    QTRY_VERIFY_WITH_TIMEOUT(athletesReplied(replies, kHeat2Id), kWaitMs);
    QVERIFY(!missing->isVisible());
    if (callOff == "pull") {
        QVERIFY(fixture->reconnect());
    } else {
        auto *idle = window()->findChild<QPushButton *>("btnBroadcastIdle");
        QTRY_VERIFY_WITH_TIMEOUT(idle->isEnabled(), kWaitMs);
        idle->click();
    }
    // every device back at Idle, so that the next F5 readies
    QTRY_VERIFY_WITH_TIMEOUT(!serial->allReady, kWaitMs);
    QVERIFY(fixture->waitUntilReady());
    QCOMPARE(fixture->blockBibs(), kHeat2Bibs.join(u','));

    fixture->sim->setAutoStartDelayMs(300);
    QVERIFY(fixture->raceByF5());
    const QString race = fileOf(kHeat2, 2, 1);
    QCOMPARE(savedRace(fixture->resultsDir, race + "*.vq2"), expectedRace(kHeat2 + " h2 s1", kHeat2Bibs));
    QTRY_COMPARE_WITH_TIMEOUT(plainReactions(posts(fixture->postLog)), racePosts(kHeat2Posts, 1, kHeat2Ids),
                              kWaitMs);
    auto *notPosted = window()->statusBar()->findChild<QLabel *>("lblPostsMissing");
    QVERIFY(!notPosted || !notPosted->isVisible());
}

int main(int argc, char **argv)
{
    AppTestEnvironment environment;
    if (!environment.isValid())
        return 1;
    const std::unique_ptr<QuellorApp> application(QuellorApp::Create(argc, argv));
    TstLivePageWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_livepagewindow.moc"
