// What the program tells of the result posts the meet server did not confirm, and which posts Quit still
// waits for: the watch on its own, without the window.
#include <QTest>
#include <QTranslator>

#include "mainwindow/resultpostwatch.h"

namespace
{

// A race whose results of the given lanes went out as posts 1, 2, ... and its notice as the next post.
RacePosts postsOf(const QList<quint8> &lanes, bool notice, quint64 first = 1)
{
    RacePosts posts;
    quint64 number = first;
    for (const quint8 lane : lanes)
        posts.results.append({number++, lane});
    posts.notice = notice ? number : 0;
    return posts;
}

QString shown(const ResultPostWatch &watch)
{
    QStringList races;
    for (const ResultPostWatch::Missing &missing : watch.missing())
        races << ResultPostWatch::describe(missing, missing.race.name);
    return races.join(" | ");
}

// What the meet server says of a race, in the words the status bar and Quit use.
QString notConfirmed(const QString &name, int heat, const QString &what)
{
    return QString("Race %1, heat %2, start 1: the meet server has not confirmed %3")
        .arg(name)
        .arg(heat)
        .arg(what);
}

QString notPosted(const QString &name, int heat)
{
    return QString("Race %1, heat %2, start 1: not posted to the meet server, its athletes had not come")
        .arg(name)
        .arg(heat);
}

// Races and replies, one step each; the n-th race is heat n and its posts are numbered on from the last:
//   "posted <name> <lanes, comma separated or -> [notice]"   its results, and the heat's notice
//   "athletes missing <name>"                                 posted nowhere, its athletes had not come
//   "no participation <name>"                                 posted, but no lane held one of its athletes
//   "reached <post>", "failed <post>"                         the server's reply to that post
//   "awaiting", "settled"                                     some post has no reply yet, or none
void play(ResultPostWatch &watch, const QStringList &steps)
{
    quint64 nextPost = 1;
    quint16 heat = 0;
    for (const QString &step : steps) {
        const QStringList words = step.split(' ');
        const auto race = [&heat](const QString &name) {
            return ResultPostWatch::PostedRace{
                name, ++heat, 1, MeetHeat{"10.0.0.1", "Stadium", 101, 1012, heat}, {}};
        };
        if (words[0] == "posted") {
            QList<quint8> lanes;
            if (words[2] != "-") {
                for (const QString &lane : words[2].split(','))
                    lanes << quint8(lane.toUInt());
            }
            const RacePosts posts = postsOf(lanes, words.size() > 3, nextPost);
            nextPost += lanes.size() + (posts.notice ? 1 : 0);
            watch.racePosted(race(words[1]), posts);
        } else if (step.startsWith("athletes missing")) {
            watch.raceNotPosted(race(words[2]));
        } else if (step.startsWith("no participation")) {
            watch.racePosted(race(words[2]), RacePosts());
        } else if (words[0] == "reached" || words[0] == "failed") {
            watch.postFinished(words[1].toULongLong(), words[0] == "reached");
        } else if (words[0] == "awaiting" || words[0] == "settled") {
            QVERIFY2(watch.awaitingReplies() == (words[0] == "awaiting"), qPrintable(step));
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

} // namespace

class TstResultPostWatch : public QObject
{
    Q_OBJECT

private slots:
    void namesTheHeatAndWhatWasNotConfirmed_data();
    void namesTheHeatAndWhatWasNotConfirmed();
    void postsWithoutAnAnswerAreNotConfirmedOnceTheWaitEnds();
    void aRaceIsToldUntilItsOwnPostsAreConfirmed_data();
    void aRaceIsToldUntilItsOwnPostsAreConfirmed();
    void theNoteCountsTheRacesInTheLanguageShown_data();
    void theNoteCountsTheRacesInTheLanguageShown();
    void pastTheBoundTheOldestStayNamed();
};

void TstResultPostWatch::namesTheHeatAndWhatWasNotConfirmed_data()
{
    QTest::addColumn<QList<quint8>>("lanes");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sentence");
    const QString heat =
        "Race 100 m Men (Final - heat 1), heat 1, start 2: the meet server has not confirmed ";
    QTest::newRow("one lane") << QList<quint8>{4} << false << "100 m Men (Final - heat 1)"
                              << heat + "the result of lane 4";
    QTest::newRow("one lane and the notice") << QList<quint8>{4} << true << "100 m Men (Final - heat 1)"
                                             << heat + "the result of lane 4 or the heat's notice";
    QTest::newRow("lanes in any order") << QList<quint8>{7, 2, 5} << false << "100 m Men (Final - heat 1)"
                                        << heat + "the results of lanes 2, 5, 7";
    QTest::newRow("lanes and the notice") << QList<quint8>{3, 2} << true << "100 m Men (Final - heat 1)"
                                          << heat + "the results of lanes 2, 3 or the heat's notice";
    QTest::newRow("the notice only") << QList<quint8>{} << true << "100 m Men (Final - heat 1)"
                                     << heat + "the heat's notice";
    QTest::newRow("a name with a percent sign")
        << QList<quint8>{1} << false << "Relay %2"
        << "Race Relay %2, heat 1, start 2: the meet server has not confirmed the result of lane 1";
}

void TstResultPostWatch::namesTheHeatAndWhatWasNotConfirmed()
{
    QFETCH(QList<quint8>, lanes);
    QFETCH(bool, notice);
    QFETCH(QString, name);
    ResultPostWatch watch;
    watch.racePosted({name, 1, 2, MeetHeat{"10.0.0.1", "Stadium", 101, 1012, 10121}, {}},
                     postsOf(lanes, notice));
    for (quint64 post = 1; post <= quint64(lanes.size()) + 1; ++post)
        watch.postFinished(post, false);
    QTEST(shown(watch), "sentence");
}

// Quit waits for the posts without an answer; when it stops waiting they count as not confirmed, beside the
// failures that stood before. A reply that comes after changes nothing.
void TstResultPostWatch::postsWithoutAnAnswerAreNotConfirmedOnceTheWaitEnds()
{
    ResultPostWatch watch;
    QVERIFY(!watch.awaitingReplies());
    QVERIFY(!watch.giveUpReplies());

    watch.racePosted({"Heat A", 1, 1, {}, {}}, postsOf({2, 3}, true, 1)); // posts 1, 2, notice 3
    QVERIFY(watch.postFinished(2, false));
    QVERIFY(watch.awaitingReplies());
    watch.racePosted({"Heat B", 2, 1, {}, {}}, postsOf({1, 2}, true, 4)); // posts 4, 5, notice 6
    QVERIFY(!watch.postFinished(4, true));
    QVERIFY(!watch.postFinished(5, true));
    QVERIFY(!watch.postFinished(1, true));
    QVERIFY(watch.awaitingReplies()); // the notices of both

    QVERIFY(watch.giveUpReplies());
    QVERIFY(!watch.awaitingReplies());
    const QString expected =
        "Race Heat A, heat 1, start 1: the meet server has not confirmed the result of lane 3 or the heat's "
        "notice | Race Heat B, heat 2, start 1: the meet server has not confirmed the heat's notice";
    QCOMPARE(shown(watch), expected);
    QVERIFY(!watch.postFinished(6, true));
    QVERIFY(!watch.giveUpReplies());
    QCOMPARE(shown(watch), expected);
}

void TstResultPostWatch::aRaceIsToldUntilItsOwnPostsAreConfirmed_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("told"); // at Quit, one line per race, oldest first
    QTest::addColumn<QString>("note");     // the status bar's

    const QString heat1Lanes = notConfirmed("Heat1", 1, "the results of lanes 2, 3 or the heat's notice");
    QTest::newRow("a race not confirmed, then a later race confirmed")
        << QStringList{"posted Heat1 2,3 notice",
                       "failed 1",
                       "failed 2",
                       "failed 3",
                       "posted Heat2 1,2 notice",
                       "reached 4",
                       "reached 5",
                       "reached 6",
                       "settled"}
        << QStringList{heat1Lanes} << heat1Lanes;
    QTest::newRow("a race not posted for missing athletes, then a later race confirmed")
        << QStringList{"athletes missing Final", "posted Heat2 1,2 notice", "reached 1", "reached 2",
                       "reached 3"}
        << QStringList{notPosted("Final", 1)} << notPosted("Final", 1);
    QTest::newRow("a heat race whose lanes give no participation")
        << QStringList{"no participation Heat1",
                       "posted Heat2 1,2 notice",
                       "reached 1",
                       "reached 2",
                       "reached 3",
                       "settled"}
        << QStringList{notPosted("Heat1", 1)} << notPosted("Heat1", 1);
    const QStringList three{notPosted("Final", 1), notConfirmed("Heat2", 2, "the result of lane 2"),
                            notConfirmed("Relay", 3, "the heat's notice")};
    QTest::newRow("three races waiting, a later one confirmed")
        << QStringList{"athletes missing Final",
                       "posted Heat2 2,3 notice",
                       "failed 1",
                       "reached 2",
                       "reached 3",
                       "posted Relay 1 notice",
                       "reached 4",
                       "failed 5",
                       "posted Heat4 1,2",
                       "reached 6",
                       "reached 7",
                       "settled"}
        << three << three.first() + " (and 2 more races)";
    QTest::newRow("one more race") << QStringList{"posted Heat1 2", "failed 1", "athletes missing Heat2"}
                                   << QStringList{notConfirmed("Heat1", 1, "the result of lane 2"),
                                                  notPosted("Heat2", 2)}
                                   << notConfirmed("Heat1", 1, "the result of lane 2") +
                                          " (and one more race)";
    // heat 1's replies are slow to come: heat 2 getting through says nothing of them
    QTest::newRow("the server fails a waiting race's own posts late")
        << QStringList{"posted Heat1 2,3 notice",
                       "posted Heat2 1,2 notice",
                       "reached 4",
                       "reached 5",
                       "reached 6",
                       "awaiting",
                       "failed 2",
                       "reached 1",
                       "reached 3",
                       "settled"}
        << QStringList{notConfirmed("Heat1", 1, "the result of lane 3")}
        << notConfirmed("Heat1", 1, "the result of lane 3");
    QTest::newRow("the server confirms a waiting race's own posts late")
        << QStringList{"posted Heat1 2,3 notice",
                       "failed 1",
                       "posted Heat2 1,2 notice",
                       "reached 4",
                       "reached 5",
                       "reached 6",
                       "awaiting",
                       "reached 2",
                       "reached 3",
                       "settled"}
        << QStringList{notConfirmed("Heat1", 1, "the result of lane 2")}
        << notConfirmed("Heat1", 1, "the result of lane 2");
    QTest::newRow("a waiting race's own posts all confirmed late") << QStringList{"posted Heat1 2,3 notice",
                                                                                  "posted Heat2 1,2 notice",
                                                                                  "reached 4",
                                                                                  "reached 5",
                                                                                  "reached 6",
                                                                                  "awaiting",
                                                                                  "reached 1",
                                                                                  "reached 2",
                                                                                  "reached 3",
                                                                                  "settled"}
                                                                   << QStringList() << QString();
}

// Each race keeps its place until its own posts are confirmed, whatever later races do; a race posted
// nowhere keeps it until another server is chosen. The note names the first and how many more.
void TstResultPostWatch::aRaceIsToldUntilItsOwnPostsAreConfirmed()
{
    QFETCH(QStringList, steps);
    ResultPostWatch watch;
    play(watch, steps);
    if (QTest::currentTestFailed())
        return;
    QTEST(watch.told(), "told");
    QTEST(watch.note(), "note");
    // another server: none of it is that one's to tell
    const bool told = !watch.told().isEmpty();
    QCOMPARE(watch.forget(), told);
    QCOMPARE(watch.told(), QStringList());
    QCOMPARE(watch.note(), QString());
}

void TstResultPostWatch::theNoteCountsTheRacesInTheLanguageShown_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("races");
    QTest::addColumn<QString>("more"); // after the first race's sentence
    QTest::newRow("de, 2 races") << "de_Deutsch" << 2 << " (und ein weiteres Rennen)";
    QTest::newRow("de, 3 races") << "de_Deutsch" << 3 << " (und 2 weitere Rennen)";
    QTest::newRow("nl, 2 races") << "nl_Nederlands" << 2 << " (en nog één race)";
    QTest::newRow("nl, 4 races") << "nl_Nederlands" << 4 << " (en nog 3 races)";
}

void TstResultPostWatch::theNoteCountsTheRacesInTheLanguageShown()
{
    QFETCH(QString, language);
    QFETCH(int, races);
    QTranslator translator;
    QVERIFY(translator.load(QCoreApplication::applicationDirPath() + "/languages/quellor_" + language));
    QCoreApplication::installTranslator(&translator);
    ResultPostWatch watch;
    for (int race = 1; race <= races; ++race)
        watch.raceNotPosted({QString("Heat%1").arg(race), quint16(race), 1, {}, {}});
    const QString first = ResultPostWatch::describe(watch.missing().first(), "Heat1");
    const QString note = watch.note();
    QCoreApplication::removeTranslator(&translator);
    QVERIFY2(first.startsWith(language == "de_Deutsch" ? "Rennen Heat1, Lauf 1" : "Race Heat1, serie 1"),
             qPrintable(first));
    QFETCH(QString, more);
    QCOMPARE(note, first + more);
}

// A server that never answers all day: the oldest races stay named, and those past the bound are counted,
// to be checked on the server. Another server forgets them all.
void TstResultPostWatch::pastTheBoundTheOldestStayNamed()
{
    ResultPostWatch watch;
    QStringList steps;
    for (int race = 1; race <= ResultPostWatch::kMaxRaces + 2; ++race)
        steps << QString("athletes missing Heat%1").arg(race);
    steps << "posted Late 1"
          << "reached 1";
    play(watch, steps);
    if (QTest::currentTestFailed())
        return;
    const QStringList told = watch.told();
    QCOMPARE(told.size(), ResultPostWatch::kMaxRaces + 1);
    QCOMPARE(told.first(), notPosted("Heat1", 1));
    QCOMPARE(told[ResultPostWatch::kMaxRaces - 1],
             notPosted(QString("Heat%1").arg(ResultPostWatch::kMaxRaces), ResultPostWatch::kMaxRaces));
    QCOMPARE(told.last(), QString("3 later races were not followed: check their results on the meet server"));
    QCOMPARE(watch.note(),
             notPosted("Heat1", 1) + QString(" (and %1 more races)").arg(ResultPostWatch::kMaxRaces + 2));
    QVERIFY(watch.forget());
    QCOMPARE(watch.told(), QStringList());
    QVERIFY(!watch.forget());
}

QTEST_GUILESS_MAIN(TstResultPostWatch)
#include "tst_resultpostwatch.moc"
