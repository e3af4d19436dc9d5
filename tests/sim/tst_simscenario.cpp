/*
 * Tests how simulator scenarios are built, parsed and loaded. SimScenario::standard makes a lane
 * list capped at kMaxBlocks. parseSimScenario turns JSON text into an optional scenario: keys that
 * are left out take defaults, and a failure returns nothing with non-empty error text.
 * loadSimScenario reads a file and refuses empty or oversized input, naming the path in its error.
 * Each slot stands alone, and the data-driven slots take their rows from the matching _data
 * function.
 */
#include <QTemporaryDir>
#include <QTest>

#include "sim/simframe.h"
#include "sim/simscenario.h"

class TstSimScenario : public QObject
{
    Q_OBJECT

private slots:
    void standardScenarioHasLanesAndMakerMacs();
    void emptyFileGivesStandardScenario();
    void readsEveryField();
    void rejectsBadScenarios_data();
    void rejectsBadScenarios();
    void loadsFromFile();
    void refusesEmptyAndEndlessInput_data();
    void refusesEmptyAndEndlessInput();
};

void TstSimScenario::standardScenarioHasLanesAndMakerMacs()
{
    // Lanes are numbered from 1, so index 2 is lane 3. Its MAC shares the coordinator's first
    // three bytes and ends with the lane number.
    const SimScenario scenario = SimScenario::standard(3);
    QCOMPARE(scenario.lanes.size(), 3);
    QCOMPARE(scenario.coordinatorMac.left(3), QByteArray::fromHex("158d00"));
    QCOMPARE(scenario.lanes.at(2).lane, quint8(3));
    QCOMPARE(scenario.lanes.at(2).mac, QByteArray::fromHex("158d00000003"));
    QVERIFY(scenario.validate().isEmpty());
    // A request for 20 lanes is clamped to kMaxBlocks instead of failing.
    QCOMPARE(SimScenario::standard(20).lanes.size(), SimScenario::kMaxBlocks);
}

void TstSimScenario::emptyFileGivesStandardScenario()
{
    QString error;
    // An empty object is accepted, so every field here comes from the defaults.
    const std::optional<SimScenario> scenario = parseSimScenario("{}", &error);
    QVERIFY2(scenario, qPrintable(error));
    QCOMPARE(scenario->lanes.size(), 8);
    QCOMPARE(scenario->wired, false);
    QCOMPARE(scenario->initialBaud, 9600);
    QCOMPARE(scenario->indicationStartWords, false); // the start indication carries its runs only
    QCOMPARE(scenario->startsHeld, 255);             // status 12 is one byte
}

void TstSimScenario::readsEveryField()
{
    // The coordinator MAC is given in upper case and must be read back in lower case by
    // simMacText. The second lane has no mac, so one is derived that ends in its lane number 4.
    // Its "reaction": null counts as absent, the same as leaving the key out.
    const QByteArray json = R"({
        "seed": 42, "wired": true, "coordinator": "15:8D:00:AA:00:01",
        "lanes": [
            {"lane": 3, "mac": "15:8d:00:00:00:33", "reaction": 87, "modeAnswer": "none",
             "ignoreReady": 2, "synchronised": false, "syncOffset": -30, "linkQuality": 0},
            {"lane": 4, "reaction": null}
        ],
        "replyLoss": 0.25, "corruptCrc": 0.5, "splitReplies": true, "autoStartMs": -1,
        "speedModel": false, "baud": 38400, "replyDelayMs": 7, "readyWindowSeconds": 60,
        "gpsFix": false, "identifyLane": 4, "indicationStartWords": true, "startsHeld": 3
    })";
    QString error;
    const std::optional<SimScenario> scenario = parseSimScenario(json, &error);
    QVERIFY2(scenario, qPrintable(error));
    QCOMPARE(scenario->seed, 42u);
    QCOMPARE(scenario->wired, true);
    QCOMPARE(simMacText(scenario->coordinatorMac), QStringLiteral("15:8d:00:aa:00:01"));
    QCOMPARE(scenario->lanes.size(), 2);
    const SimLaneScenario &lane = scenario->lanes.at(0);
    QCOMPARE(lane.lane, quint8(3));
    QCOMPARE(lane.mac, QByteArray::fromHex("158d00000033"));
    QCOMPARE(lane.reactionMs, std::optional<int>(87));
    QCOMPARE(lane.modeAnswer, std::optional(SimModeAnswer::None));
    QCOMPARE(lane.ignoreReady, 2);
    QCOMPARE(lane.synchronised, false);
    QCOMPARE(lane.syncOffsetMs, -30);
    QCOMPARE(lane.linkQuality, std::optional<int>(0));
    // An omitted linkQuality stays empty, which is kept apart from the explicit 0 in the first
    // lane.
    QVERIFY(!scenario->lanes.at(1).linkQuality);
    QCOMPARE(scenario->lanes.at(1).mac, QByteArray::fromHex("158d00000004"));
    QVERIFY(!scenario->lanes.at(1).reactionMs);
    QCOMPARE(scenario->replyLossRate, 0.25);
    QCOMPARE(scenario->corruptCrcRate, 0.5);
    QCOMPARE(scenario->splitReplies, true);
    QCOMPARE(scenario->autoStartDelayMs, -1);
    QCOMPARE(scenario->speedModel, false);
    QCOMPARE(scenario->initialBaud, 38400);
    QCOMPARE(scenario->replyDelayMs, 7);
    QCOMPARE(scenario->readyWindowSeconds, 60);
    QCOMPARE(scenario->gpsFix, false);
    QCOMPARE(scenario->identifyResponderLane, 4);
    QCOMPARE(scenario->indicationStartWords, true);
    QCOMPARE(scenario->startsHeld, 3);
}

void TstSimScenario::rejectsBadScenarios_data()
{
    // Each row must make parsing fail and fill the error text. The rows cover syntax, unknown keys
    // at both levels, ranges, wrong JSON types, duplicates and counts.
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("not JSON") << QByteArray("{seed: 1");
    QTest::newRow("not an object") << QByteArray("[1, 2]");
    QTest::newRow("unknown key") << QByteArray(R"({"sead": 1})");
    QTest::newRow("unknown lane key") << QByteArray(R"({"lanes": [{"reacton": 100}]})");
    QTest::newRow("bad MAC") << QByteArray(R"({"coordinator": "15:8d:00:00:01"})");
    QTest::newRow("broadcast MAC") << QByteArray(R"({"coordinator": "ff:ff:ff:ff:ff:ff"})");
    QTest::newRow("rate above 1") << QByteArray(R"({"replyLoss": 1.5})");
    QTest::newRow("fractional seed") << QByteArray(R"({"seed": 1.5})");
    // 5e34 is far beyond int range, so it must be refused rather than truncated.
    QTest::newRow("huge number") << QByteArray(R"({"replyDelayMs": 5e34})");
    // 19200 fails while 9600 and 38400 pass elsewhere in this file, so not every common rate is
    // allowed.
    QTest::newRow("odd baud") << QByteArray(R"({"baud": 19200})");
    // Eleven blocks fail, and so do eleven lane objects below, while two blocks load in
    // loadsFromFile.
    QTest::newRow("too many blocks") << QByteArray(R"({"blocks": 11})");
    QTest::newRow("reaction out of range") << QByteArray(R"({"lanes": [{"reaction": 40000}]})");
    QTest::newRow("link quality above a byte") << QByteArray(R"({"lanes": [{"linkQuality": 256}]})");
    QTest::newRow("negative link quality") << QByteArray(R"({"lanes": [{"linkQuality": -1}]})");
    QTest::newRow("fractional link quality") << QByteArray(R"({"lanes": [{"linkQuality": 240.5}]})");
    QTest::newRow("link quality as text") << QByteArray(R"({"lanes": [{"linkQuality": "good"}]})");
    QTest::newRow("bad mode answer") << QByteArray(R"({"lanes": [{"modeAnswer": "radio"}]})");
    QTest::newRow("same MAC twice") << QByteArray(
        R"({"lanes": [{"mac": "15:8d:00:00:00:01"}, {"mac": "15:8d:00:00:00:01"}]})");
    QTest::newRow("eleven lanes") << QByteArray(R"({"lanes": [{},{},{},{},{},{},{},{},{},{},{}]})");
    QTest::newRow("flag as text") << QByteArray(R"({"wired": "yes"})");
    QTest::newRow("start words as a number") << QByteArray(R"({"indicationStartWords": 1})");
    // startsHeld must lie in 1..255: 0 and 256 fail, while 3 and the default 255 pass.
    QTest::newRow("room for no start") << QByteArray(R"({"startsHeld": 0})");
    QTest::newRow("more starts than a byte counts") << QByteArray(R"({"startsHeld": 256})");
}

void TstSimScenario::rejectsBadScenarios()
{
    QFETCH(QByteArray, json);
    QString error;
    QVERIFY(!parseSimScenario(json, &error));
    QVERIFY(!error.isEmpty());
}

void TstSimScenario::loadsFromFile()
{
    // The directory and its file are removed when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"blocks": 2, "wired": true})");
    file.close();
    QString error;
    const std::optional<SimScenario> scenario = loadSimScenario(path, &error);
    QVERIFY2(scenario, qPrintable(error));
    QCOMPARE(scenario->lanes.size(), 2);
    QVERIFY(scenario->wired);
    // For a file that does not exist, the error must carry the file name.
    QVERIFY(!loadSimScenario(dir.filePath(QStringLiteral("missing.json")), &error));
    QVERIFY(error.contains(QStringLiteral("missing.json")));
}

void TstSimScenario::refusesEmptyAndEndlessInput_data()
{
    // QByteArray("") is empty but not null, so it is written as a zero-byte file. Only the
    // default-constructed QByteArray() selects /dev/zero.
    QTest::addColumn<QByteArray>("content"); // written to a file; null: the endless /dev/zero
    QTest::addColumn<QString>("message");
    QTest::newRow("empty file") << QByteArray("") << QStringLiteral("is empty");
    // That is 1048577 spaces, one byte past the 1 MiB limit.
    QTest::newRow("one byte past 1 MiB") << QByteArray((1 << 20) + 1, ' ') << QStringLiteral("too large");
    // /dev/zero has no size to report, yet the expected message is "too large" rather than "is
    // empty". So the loader must notice that reading runs past the limit.
    QTest::newRow("device without a size") << QByteArray() << QStringLiteral("too large");
}

void TstSimScenario::refusesEmptyAndEndlessInput()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString path = QStringLiteral("/dev/zero");
    // isNull, not isEmpty, is checked here so that the empty row still gets a real file.
    if (!content.isNull()) {
        path = dir.filePath(QStringLiteral("scenario.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Comparing the written count keeps a short write from making the test pass for the wrong
        // reason.
        QCOMPARE(file.write(content), content.size());
    }
    QString error;
    QVERIFY(!loadSimScenario(path, &error));
    // The error must name both the reason and the path that was refused.
    QVERIFY2(error.contains(message) && error.contains(path), qPrintable(error));
}

// The tests need no GUI application object, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TstSimScenario)
#include "tst_simscenario.moc"
