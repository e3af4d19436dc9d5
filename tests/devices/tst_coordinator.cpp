/*
 * Tests CCoordinator, one fresh object per test, by feeding it item lists that the coordinator's
 * replies and unsolicited frames carry. Each item is an id byte, a length byte and that many value
 * bytes, written below as spaced hex. The tests then read the stored fields, count the signals
 * with QSignalSpy, or count debug lines. Data-driven tests pair a _data row table with the test
 * that fetches its columns.
 */
#include <QSignalSpy>
#include <QTest>

#include "devices/ccoordinator.h"
#include "testbytes.h"

namespace
{
// start id word, seconds, microseconds
const char *const kStart = "0104 07000000 0204 00015180 0304 000001f4";
} // namespace

class TstCoordinator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void infoItemsAreStored();
    void infoField26TakesUpToFourBytes_data();
    void infoField26TakesUpToFourBytes();
    void statusItemsAreStoredAndSignalled();
    void clockKeepsPreviousValue();
    void photoFinishFlagLogsOnlyChanges();
    void errorCodeLogsOnlyChanges();
    void timeWindowComparesCounterWithLimit_data();
    void timeWindowComparesCounterWithLimit();

    void sameStartIsStoredOnce();
    void startWithoutThirdItemIsIgnored();
    void timeOfDayOverflowAboveOneDay_data();
    void timeOfDayOverflowAboveOneDay();

    void spectrumFillsChannelsInArrivalOrder();
    void spectrumNeverExceedsSixteenBytes();
    void unsolicitedFramesAreSignalled();
    void linkStateUsesOwnLog_data();
    void linkStateUsesOwnLog();

private:
    // Passes the items to HandlePacket with their byte count, the same path a decoded frame takes.
    void feed(unsigned char command, const char *hexItems);
    CCoordinator *m_coordinator = nullptr;
};

void TstCoordinator::init()
{
    // A new object per test, so default fields such as battery 203 and empty start lists are seen
    // fresh.
    m_coordinator = new CCoordinator;
}

void TstCoordinator::cleanup()
{
    delete m_coordinator;
}

void TstCoordinator::feed(unsigned char command, const char *hexItems)
{
    QByteArray items = payload(hexItems);
    m_coordinator->HandlePacket(command, quint16(items.size()), data(items));
}

void TstCoordinator::infoItemsAreStored()
{
    QSignalSpy infoField(m_coordinator, &CCoordinator::new_info_field);
    QSignalSpy done(m_coordinator, &CCoordinator::new_info_fields_set);
    // The items are MAC a1:b2:c3:d4:e5:f6, version 0x012e = 302, mode 2, power 0xf8 = -8 as
    // signed, module 1, volume 0x0c = 12, two pan-id items (three bytes, then two) leaving 0xAB12,
    // device 2 and product 0x0421 = 1057.
    feed(0x02, "0106a1b2c3d4e5f6 0502012e 070102 0e0101 0f01f8 14010c 1703ab1200 1702ab12 190102 1b020421");
    QCOMPARE(m_coordinator->GetMacAddress(), QString("a1:b2:c3:d4:e5:f6"));
    QCOMPARE(m_coordinator->softwareVersion(), quint16(302));
    QCOMPARE(m_coordinator->operationMode(), 2u);
    QCOMPARE(m_coordinator->transmitPower(), qint8(-8));
    QCOMPARE(m_coordinator->module(), quint8(1));
    QCOMPARE(m_coordinator->headsetVolume(), quint8(12));
    QCOMPARE(m_coordinator->panId(), quint16(0xAB12));
    QCOMPARE(m_coordinator->photoFinishDevice(), 2u);
    QCOMPARE(m_coordinator->productVersion(), quint16(1057));
    // A reply packet is expected to raise no per-field signal, only the one set-done signal after
    // all of its items.
    QCOMPARE(infoField.count(), 0);
    QCOMPARE(done.count(), 1);
}

void TstCoordinator::infoField26TakesUpToFourBytes_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<quint32>("value");
    QTest::newRow("one byte") << payload("1a0105") << 5u;
    QTest::newRow("four bytes") << payload("1a043f800000") << 0x3F800000u;
    // A value longer than four bytes is refused, so the field keeps its default of 0.
    QTest::newRow("five bytes refused") << payload("1a050102030405") << 0u;
}

void TstCoordinator::infoField26TakesUpToFourBytes()
{
    QFETCH(QByteArray, items);
    QFETCH(quint32, value);
    m_coordinator->SetInfoFields(quint16(items.size()), data(items));
    QCOMPARE(m_coordinator->infoField26(), value);
    // 0x3F800000 is 1.0 as an IEEE 754 single, the value calibration() is expected to give.
    if (value == 0x3F800000u)
        QCOMPARE(m_coordinator->calibration(), 1.0f);
}

void TstCoordinator::statusItemsAreStoredAndSignalled()
{
    QSignalSpy fields(m_coordinator, &CCoordinator::new_status_field);
    QCOMPARE(m_coordinator->battery(), quint8(203));
    // Seven items: state 2, battery 0x50, item 12 = 3, item 21 twice (two bytes 0a0b, then one
    // byte 0x41), item 27 = 0xFFEE and item 32 = 1. Every item raises a signal, so there are
    // seven, and item 21 ends as 0x41.
    feed(0x05, "010102 020150 0c0103 1502 0a0b 150141 1b02ffee 2001 01");
    QCOMPARE(m_coordinator->state(), quint8(2));
    QCOMPARE(m_coordinator->battery(), quint8(0x50));
    QCOMPARE(m_coordinator->statusField12(), quint8(3));
    QCOMPARE(m_coordinator->statusField21(), quint8(0x41));
    QCOMPARE(m_coordinator->statusField27(), quint16(0xFFEE));
    QCOMPARE(fields.count(), 7);
    QCOMPARE(fields.at(6).at(0).value<unsigned char>(), 0x20);
}

void TstCoordinator::clockKeepsPreviousValue()
{
    // 0x64 = 100, then 0x65 = 101; the earlier value moves to the previous field.
    feed(0x05, "0d0400000064");
    feed(0x05, "0d0400000065");
    QCOMPARE(m_coordinator->statusField13(), 101u);
    QCOMPARE(m_coordinator->previousStatusField13(), 100u);
}

void TstCoordinator::photoFinishFlagLogsOnlyChanges()
{
    DebugCapture capture;
    feed(0x05, "0a0100");
    feed(0x05, "0a0101");
    feed(0x05, "0a0101");
    // The values 0,1,1,2,0 log one switch to true and one back to false; the repeated 1 and the 2
    // add no line.
    feed(0x05, "0a0102");
    feed(0x05, "0a0100");
    QCOMPARE(capture.count("set OVR true"), 1);
    QCOMPARE(capture.count("set OVR false"), 1);
    QCOMPARE(m_coordinator->statusField10(), quint8(0));
}

void TstCoordinator::errorCodeLogsOnlyChanges()
{
    DebugCapture capture;
    feed(0x05, "10020009");
    feed(0x05, "10020009");
    // Item 16 carries code 9 twice; only the first time it appears is logged.
    QCOMPARE(capture.count("ERROR CU , Code 9"), 1);
}

void TstCoordinator::timeWindowComparesCounterWithLimit_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<bool>("open");
    // Item 17 is a 10 s limit and item 18 the counter in ms: 0x270f = 9999 is inside the window,
    // 0x2710 = 10000 is not, and without a limit the window stays shut.
    QTest::newRow("9.999 s of 10 s") << payload("11040000000a 1208000000000000270f") << true;
    QTest::newRow("10 s of 10 s") << payload("11040000000a 12080000000000002710") << false;
    QTest::newRow("no limit") << payload("12080000000000000000") << false;
}

void TstCoordinator::timeWindowComparesCounterWithLimit()
{
    QFETCH(QByteArray, items);
    QFETCH(bool, open);
    m_coordinator->SetStatusFields(quint16(items.size()), data(items));
    QCOMPARE(m_coordinator->isTimeWindowOpen(), open);
}

void TstCoordinator::sameStartIsStoredOnce()
{
    QSignalSpy starts(m_coordinator, &CCoordinator::new_start_time);
    feed(0x12, kStart);
    feed(0x12, kStart);
    QCOMPARE(m_coordinator->startTimes().size(), 1);
    QCOMPARE(starts.count(), 1);
    const auto start = starts.at(0).at(0).value<HX_GPS_TIME>();
    QCOMPARE(start.startId(), quint8(7));
    QCOMPARE(start.seconds(), 86400u);
    QCOMPARE(start.microseconds(), 500u);
    // Only the microseconds differ (0x1f5 = 501), which is enough to make it a new start.
    feed(0x12, "0104 07000000 0204 00015180 0304 000001f5");
    QCOMPARE(m_coordinator->startTimes().size(), 2);
}

void TstCoordinator::startWithoutThirdItemIsIgnored()
{
    QSignalSpy starts(m_coordinator, &CCoordinator::new_start_time);
    // Item 1 without item 3 completes no record, and the next packet, without item 1, cannot
    // finish it.
    feed(0x12, "0104 07000000 0204 00015180");
    feed(0x12, "0204 00015180 0304 000001f4"); // no record was begun
    QVERIFY(m_coordinator->startTimes().isEmpty());
    QCOMPARE(starts.count(), 0);
}

void TstCoordinator::timeOfDayOverflowAboveOneDay_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<bool>("overflow");
    QTest::newRow("86400") << payload("0104 01000000 0204 00015180 0304 00000000") << false;
    QTest::newRow("86401") << payload("0104 01000000 0204 00015181 0304 00000000") << true;
    // 0x80000000 is above 86400 unsigned but negative signed; no overflow shows the seconds are
    // compared as signed.
    QTest::newRow("negative when signed") << payload("0104 01000000 0204 80000000 0304 00000000") << false;
}

void TstCoordinator::timeOfDayOverflowAboveOneDay()
{
    QFETCH(QByteArray, items);
    QFETCH(bool, overflow);
    QVERIFY(!m_coordinator->HasTimeOfDayOverflow());
    m_coordinator->SetNewStart(quint16(items.size()), data(items));
    QCOMPARE(m_coordinator->HasTimeOfDayOverflow(), overflow);
}

void TstCoordinator::spectrumFillsChannelsInArrivalOrder()
{
    QSignalSpy spectrum(m_coordinator, &CCoordinator::new_spectrum);
    QVERIFY(!m_coordinator->hasSpectrum());
    QByteArray items;
    // Channels arrive 16 down to 1, each with value 0x40 + channel.
    for (int channel = 16; channel >= 1; --channel)
        items.append(char(channel)).append(char(1)).append(char(0x40 + channel));
    items.append(payload("11010f 000105 120101"));
    m_coordinator->HandlePacket(0x0E, quint16(items.size()), data(items));
    // The bytes follow arrival order, not channel number: channel 16 (0x50) comes first and
    // channel 1 (0x41) last. Item 17 gives current channel 15.
    QCOMPARE(m_coordinator->spectrum(), payload("504f4e4d4c4b4a494847464544434241"));
    QCOMPARE(m_coordinator->spectrumCurrentChannel(), quint8(15));
    QCOMPARE(spectrum.count(), 1);
}

void TstCoordinator::spectrumNeverExceedsSixteenBytes()
{
    // Two ten-byte items make 20 bytes; only the first 16 are kept.
    feed(0x0E, "010a00010203040506070809 020a0a0b0c0d0e0f10111213");
    QCOMPARE(m_coordinator->spectrum(), payload("000102030405060708090a0b0c0d0e0f"));
    feed(0x0E, "0101aa");
    // A new packet starts again at byte 0 and zero-fills the rest.
    QCOMPARE(m_coordinator->spectrum(), payload("aa000000000000000000000000000000"));
}

void TstCoordinator::unsolicitedFramesAreSignalled()
{
    QSignalSpy setStatus(m_coordinator, &CCoordinator::new_set_status_field);
    QSignalSpy started(m_coordinator, &CCoordinator::new_start_indication);
    QSignalSpy powerDown(m_coordinator, &CCoordinator::set_all_devices_power_down);
    QSignalSpy status(m_coordinator, &CCoordinator::new_status_field);
    // Command 0x06 carries set-status items 1 and 28. Each raises new_set_status_field, but
    // neither changes the stored state.
    feed(0x06, "010102 1c0101");
    feed(0x0B, "0201ff");
    feed(0x14, "");
    QCOMPARE(setStatus.count(), 2);
    QCOMPARE(setStatus.at(1).at(0).value<unsigned char>(), 28);
    QCOMPARE(m_coordinator->state(), quint8(0)); // set-status items store nothing
    QCOMPARE(started.count(), 1);
    QCOMPARE(powerDown.count(), 1);
    QCOMPARE(status.count(), 0);

    m_coordinator->SetMacAddress("01:02:03:04:05:06");
    QTest::ignoreMessage(QtDebugMsg, "01:02:03:04:05:06: power down ack received");
    // The ack log line begins with the MAC set just before, which QTest::ignoreMessage must match
    // exactly.
    feed(0x10, "");
    QVERIFY(m_coordinator->isPowerDownAcknowledged());
}

void TstCoordinator::linkStateUsesOwnLog_data()
{
    QTest::addColumn<QList<int>>("before"); // replies (1) or none (0) of a full window, then cleared
    QTest::addColumn<QList<int>>("after");  // the requests since
    QTest::addColumn<int>("state");
    // PACKET_LOG's third value is 7 for an answered request and 0 for none. A full window is 40
    // entries.
    const QList<int> window(40, 0); // one block: the newest 40 requests
    QList<int> lastAnswered = window;
    lastAnswered.last() = 1;
    QTest::newRow("first verdict: none answered") << QList<int>{} << window << 0;
    // Verdicts: 0 for a full window with no answer, 1 for any answer, 2 for fewer than 40 requests
    // with none answered. After ClearQuestionLog, a short unanswered log keeps the verdict reached
    // before the clear.
    QTest::newRow("the newest answered") << QList<int>{} << lastAnswered << 1;
    QTest::newRow("fewer than the window, none answered") << QList<int>{} << QList<int>{0, 0} << 2;
    QTest::newRow("fewer than the window, one answered") << QList<int>{} << QList<int>{1, 0} << 1;
    QTest::newRow("cleared after a good link, no answer yet") << lastAnswered << QList<int>{0} << 1;
    QTest::newRow("cleared after a good link, replies") << lastAnswered << QList<int>{1, 1, 0} << 1;
    QTest::newRow("cleared after a lost link, no answer yet") << window << QList<int>{0, 0} << 0;
    QTest::newRow("cleared after a lost link, a reply") << window << QList<int>{0, 1, 0} << 1;
}

void TstCoordinator::linkStateUsesOwnLog()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(int, state);
    const auto check = [this](const QList<int> &replies) {
        for (int i = 0; i < replies.size(); ++i)
            m_coordinator->appendRequestLog(PACKET_LOG{quint16(i), quint32(i), replies[i] ? 7u : 0u});
        m_coordinator->CheckMeasurementsStatus(1);
    };
    if (!before.isEmpty()) {
        check(before);
        // The log is cleared but the earlier verdict stays, as the "cleared after" rows expect.
        m_coordinator->ClearQuestionLog();
    }
    // The spy starts after the earlier check, so it counts only the check on the requests since
    // the clear.
    QSignalSpy checked(m_coordinator, &CCoordinator::check_measurements_status);
    check(after);
    QCOMPARE(m_coordinator->linkState(), state);
    QCOMPARE(checked.count(), 1);
}

QTEST_GUILESS_MAIN(TstCoordinator)
#include "tst_coordinator.moc"
