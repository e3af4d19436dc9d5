/*
 * Tests a start block device object against payloads and request logs built by hand. It decodes
 * info payloads made of type, length and value items into fields and signals, checks MAC text, and
 * judges its link state from a log of polling requests. It also passes replies to an attached
 * measurement object. Before each test, init builds a fresh block and a measurement made with the
 * block and attached to it. After each test, cleanup deletes only the block. Data-driven tests
 * pair the hex text given to payload() with the stored value expected.
 */
#include <QSignalSpy>
#include <QTest>

#include "devices/cstartblock.h"
#include "devices/cstartblockmeasurement.h"
#include "testbytes.h"

class TstStartBlock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void infoItemsAreStoredInHostOrder_data();
    void infoItemsAreStoredInHostOrder();
    void everyInfoItemIsSignalled();
    void emptyInfoPayloadOnlyEndsTheSet();
    void itemOfWrongWidthIsSignalledButNotStored();
    void itemRunningPastPayloadEndsTheWalk();
    void identifierReplyIsTakenAsInfo();

    void macTextIsCheckedAndLowerCase_data();
    void macTextIsCheckedAndLowerCase();

    void linkStateFollowsNewestRequests_data();
    void linkStateFollowsNewestRequests();
    void linkWindowShrinksWithTheSet_data();
    void linkWindowShrinksWithTheSet();
    void replyTimeStampsOnlyTheNewestRequest();
    void packetStatisticsCountAnsweredRequests();

    void participantSettersSignalTheText();
    void repliesReachTheMeasurement();
    void powerDownAckOnlyWritesDebugLine();

private:
    // Rebuilt by init before every test and deleted by cleanup, so no test sees another's log,
    // fields or link state.
    CStartBlock *m_block = nullptr;
    // Never deleted here directly; cleanup deletes only the block it was made with.
    CStartBlockMeasurement *m_measurement = nullptr;
};

void TstStartBlock::init()
{
    m_block = new CStartBlock;
    m_measurement = new CStartBlockMeasurement(m_block);
    m_block->setMeasurement(m_measurement);
}

void TstStartBlock::cleanup()
{
    delete m_block;
}

void TstStartBlock::infoItemsAreStoredInHostOrder_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QString>("field");
    QTest::addColumn<qint64>("value");
    // Each item is a type, a length and that many value bytes: here type 02, one byte, value 07,
    // so lane reads 7.
    QTest::newRow("lane") << payload("020107") << "lane" << qint64(7);
    // Two value bytes 01 f4 are read with the first byte highest: 0x01f4 is 500.
    QTest::newRow("false-start limit") << payload("030201f4") << "falseStartLimit" << qint64(500);
    // Four bytes 00 00 01 02 give 0x0102, that is 258.
    QTest::newRow("hardware version") << payload("060400000102") << "hardwareVersion" << qint64(258);
    // A one-byte value is stored into a wider field and still reads 2.
    QTest::newRow("operation mode widened") << payload("070102") << "operationMode" << qint64(2);
    QTest::newRow("start sensitivity") << payload("08020123") << "startSensitivity" << qint64(0x123);
    // The single byte f6 is read as signed 8-bit, so it gives -10, not 246.
    QTest::newRow("transmit power is signed") << payload("0f01f6") << "transmitPower" << qint64(-10);
    QTest::newRow("recall beeps mode") << payload("150104") << "recallBeepsMode" << qint64(4);
    QTest::newRow("PAN id") << payload("1702beef") << "panId" << qint64(0xBEEF);
    // 0x0421 is 1057.
    QTest::newRow("product version") << payload("1b020421") << "productVersion" << qint64(1057);
}

void TstStartBlock::infoItemsAreStoredInHostOrder()
{
    QFETCH(QByteArray, items);
    QFETCH(QString, field);
    QFETCH(qint64, value);
    // Command 0x02 carries an info payload, so it must reach the same item walk as SetInfoFields.
    m_block->HandlePacket(0x02, quint16(items.size()), data(items));
    const QHash<QString, qint64> fields = {
        {"lane", m_block->lane()},
        {"falseStartLimit", m_block->falseStartLimit()},
        {"hardwareVersion", m_block->hardwareVersion()},
        {"operationMode", m_block->operationMode()},
        {"startSensitivity", m_block->startSensitivity()},
        {"transmitPower", m_block->transmitPower()},
        {"recallBeepsMode", m_block->recallBeepsMode()},
        {"panId", m_block->panId()},
        {"productVersion", m_block->productVersion()},
    };
    // A field name missing from the hash would read as 0, so the key in every data row must match
    // one of these.
    QCOMPARE(fields.value(field), value);
}

void TstStartBlock::everyInfoItemIsSignalled()
{
    QSignalSpy fields(m_block, &CStartBlock::new_info_field);
    QSignalSpy done(m_block, &CStartBlock::new_info_fields_set);
    QList<QByteArray> values;
    connect(m_block, &CStartBlock::new_info_field, this,
            [&values](unsigned char, unsigned char length, unsigned char *value) {
                values << QByteArray(reinterpret_cast<const char *>(value), length);
            });
    // Two items: type 0x14 with one byte 05, and type 01 with six bytes that end up as the MAC
    // address.
    QByteArray items = payload("140105 0106a1b2c3d4e5f6");
    m_block->SetInfoFields(quint16(items.size()), data(items));
    QCOMPARE(fields.count(), 2);
    QCOMPARE(fields.at(0).at(0).value<unsigned char>(), 20);
    QCOMPARE(values, QList<QByteArray>({payload("05"), payload("a1b2c3d4e5f6")}));
    // The six MAC bytes are shown as lower-case hex pairs joined by colons.
    QCOMPARE(m_block->GetMacAddress(), QString("a1:b2:c3:d4:e5:f6"));
    QCOMPARE(done.count(), 1);
    // The set-done signal carries the block itself, so a receiver can tell which block finished.
    QCOMPARE(done.at(0).at(0).value<CStartBlock *>(), m_block);
}

void TstStartBlock::emptyInfoPayloadOnlyEndsTheSet()
{
    QSignalSpy fields(m_block, &CStartBlock::new_info_field);
    QSignalSpy done(m_block, &CStartBlock::new_info_fields_set);
    // With a zero length the walk reads no bytes, so a null pointer is accepted and only the end
    // of the set is signalled.
    m_block->SetInfoFields(0, nullptr);
    QCOMPARE(fields.count(), 0);
    QCOMPARE(done.count(), 1);
}

void TstStartBlock::itemOfWrongWidthIsSignalledButNotStored()
{
    QSignalSpy fields(m_block, &CStartBlock::new_info_field);
    // The first item stores lane 9. The next three use the wrong width for their type: lane with
    // two bytes, MAC with three and hardware version with eight.
    QByteArray items = payload("020109 02020007 0103aabbcc 0608000000000000ffff");
    m_block->SetInfoFields(quint16(items.size()), data(items));
    // All four items are signalled, whatever their width.
    QCOMPARE(fields.count(), 4);
    // The two-byte lane item 0007 is not stored, so lane keeps the 9 from the first item.
    QCOMPARE(m_block->lane(), quint8(9));
    // The MAC keeps its all-zero starting value because the three-byte item is not stored.
    QCOMPARE(m_block->GetMacAddress(), QString("00:00:00:00:00:00"));
    QCOMPARE(m_block->hardwareVersion(), quint32(0));
}

void TstStartBlock::itemRunningPastPayloadEndsTheWalk()
{
    QSignalSpy fields(m_block, &CStartBlock::new_info_field);
    // the second item claims 255 bytes; the payload is cut just after its length byte
    QByteArray items = payload("020107 03ff01");
    m_block->SetInfoFields(quint16(items.size()), data(items));
    // Only the lane item is signalled; the item claiming 255 bytes has just one byte after its
    // length, so the walk stops there.
    QCOMPARE(fields.count(), 1);
    QCOMPARE(m_block->lane(), quint8(7));
    QCOMPARE(m_block->falseStartLimit(), quint16(0));
    QByteArray lone = payload("02");
    // A type byte with no length byte after it also yields no item.
    m_block->SetInfoFields(1, data(lone));
    QCOMPARE(fields.count(), 1);
}

void TstStartBlock::identifierReplyIsTakenAsInfo()
{
    QByteArray items = payload("020104");
    // Command 0xEC is decoded with the same info walk as 0x02.
    m_block->HandlePacket(0xEC, quint16(items.size()), data(items));
    QCOMPARE(m_block->lane(), quint8(4));
}

void TstStartBlock::macTextIsCheckedAndLowerCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("upper case accepted") << "0A:1B:2C:3D:4E:5F"
                                         << "0a:1b:2c:3d:4e:5f";
    QTest::newRow("leading zero kept") << "00:01:02:03:04:05"
                                       << "00:01:02:03:04:05";
    QTest::newRow("five groups refused") << "0a:1b:2c:3d:4e"
                                         << "11:22:33:44:55:66";
    QTest::newRow("dashes refused") << "0a-1b-2c-3d-4e-5f"
                                    << "11:22:33:44:55:66";
    QTest::newRow("trailing text refused") << "0a:1b:2c:3d:4e:5f:"
                                           << "11:22:33:44:55:66";
    QTest::newRow("not hexadecimal refused") << "0g:1b:2c:3d:4e:5f"
                                             << "11:22:33:44:55:66";
    QTest::newRow("line feed after it refused") << "0a:1b:2c:3d:4e:5f\n"
                                                << "11:22:33:44:55:66";
}

void TstStartBlock::macTextIsCheckedAndLowerCase()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    // A known address is set first, so refused text shows up as this value being kept.
    m_block->SetMacAddress("11:22:33:44:55:66");
    m_block->SetMacAddress(text);
    QCOMPARE(m_block->GetMacAddress(), stored);
    // The stored bytes must agree with the text: hex with colons between bytes equals the
    // lower-case string.
    QCOMPARE(m_block->macBytes().toHex(':'), stored.toLatin1());
}

void TstStartBlock::linkStateFollowsNewestRequests_data()
{
    // linkState reads 0 for a lost link, 1 for a good one and 2 before any verdict, as these rows
    // use it.
    QTest::addColumn<int>("known"); // the verdict of a full window before the log was cleared; 2: none yet
    QTest::addColumn<int>("entries");
    QTest::addColumn<QList<int>>("answered"); // indices of the answered entries
    QTest::addColumn<int>("state");
    // four blocks look at the newest 15 requests
    QTest::newRow("15 entries: answer in window") << 2 << 15 << QList<int>{0} << 1;
    // With 16 entries the answered entry 0 is no longer among the newest 15, so the link reads
    // lost.
    QTest::newRow("16 entries: answer fell out") << 2 << 16 << QList<int>{0} << 0;
    QTest::newRow("first verdict: 15 entries, none answered") << 2 << 15 << QList<int>{} << 0;
    QTest::newRow("fewer than 15, one answered: good at once") << 2 << 14 << QList<int>{0} << 1;
    QTest::newRow("fewer than 15, none answered, no verdict yet") << 2 << 14 << QList<int>{} << 2;
    QTest::newRow("cleared after a good link, then an answer") << 1 << 2 << QList<int>{0} << 1;
    QTest::newRow("cleared after a good link, no answer yet") << 1 << 1 << QList<int>{} << 1;
    // Fourteen unanswered requests after clearing are fewer than a window, so the earlier good
    // verdict stands.
    QTest::newRow("cleared after a good link, 14 unanswered") << 1 << 14 << QList<int>{} << 1;
    // The fifteenth unanswered request fills the window, and the link turns lost.
    QTest::newRow("cleared after a good link, 15 unanswered") << 1 << 15 << QList<int>{} << 0;
    QTest::newRow("cleared after a lost link, no answer yet") << 0 << 3 << QList<int>{} << 0;
    QTest::newRow("cleared after a lost link, then an answer") << 0 << 3 << QList<int>{2} << 1;
}

// The log is emptied after every saved race: a few requests after that say no less than a full window.
void TstStartBlock::linkStateFollowsNewestRequests()
{
    QFETCH(int, known);
    QFETCH(int, entries);
    QFETCH(QList<int>, answered);
    QFETCH(int, state);
    constexpr int kBlocks = 4;
    constexpr int kWindow = 15;
    // To set an earlier verdict, a full window of 15 entries is logged, all answered (reply time
    // 5) or all unanswered (0). The verdict is checked and then the log is cleared.
    if (known != 2) {
        for (int i = 0; i < kWindow; ++i)
            m_block->appendRequestLog(PACKET_LOG{quint16(i), quint32(i), known == 1 ? 5u : 0u});
        m_block->CheckMeasurementsStatus(kBlocks);
        QCOMPARE(m_block->linkState(), known);
        m_block->ClearQuestionLog();
    }
    QSignalSpy checked(m_measurement, &CStartBlockMeasurement::check_measurements_status);
    for (int i = 0; i < entries; ++i)
        m_block->appendRequestLog(PACKET_LOG{quint16(i), quint32(100 * i), answered.contains(i) ? 50u : 0u});
    m_block->CheckMeasurementsStatus(kBlocks);
    QCOMPARE(m_block->linkState(), state);
    // The verdict is handed on to the measurement as well as kept by the block.
    QCOMPARE(m_measurement->linkState(), state);
    // Each status check emits exactly one check signal on the measurement.
    QCOMPARE(checked.count(), 1);
}

void TstStartBlock::linkWindowShrinksWithTheSet_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("window");
    QTest::newRow("1") << 1 << 40;
    QTest::newRow("2") << 2 << 25;
    QTest::newRow("3") << 3 << 20;
    QTest::newRow("4") << 4 << 15;
    QTest::newRow("5") << 5 << 10;
    // Both 5 and 7 blocks give a window of 10.
    QTest::newRow("7") << 7 << 10;
    QTest::newRow("8") << 8 << 5;
    QTest::newRow("15") << 15 << 5;
    // At 16 blocks the window is 0 requests.
    QTest::newRow("16") << 16 << 0;
    QTest::newRow("255 wraps without dividing by zero") << 255 << 0;
}

void TstStartBlock::linkWindowShrinksWithTheSet()
{
    QFETCH(int, blocks);
    QFETCH(int, window);
    QCOMPARE(int(DeviceLinkData::linkWindow(blocks)), window);
    // One answered request is logged, so a lost verdict below can come only from the zero window.
    m_block->appendRequestLog(PACKET_LOG{1, 10, 20});
    m_block->CheckMeasurementsStatus(blocks);
    if (window == 0)
        QCOMPARE(m_block->linkState(), 0);
}

void TstStartBlock::replyTimeStampsOnlyTheNewestRequest()
{
    m_block->appendRequestLog(PACKET_LOG{7, 100, 0});
    m_block->appendRequestLog(PACKET_LOG{8, 200, 0});
    // Only the newest logged request can take a reply time; an older sequence number is refused
    // and its entry stays at 0.
    QVERIFY(!m_block->stampReplyTime(7, 250));
    QVERIFY(m_block->stampReplyTime(8, 260));
    QCOMPARE(m_block->requestLog().at(0).replyTime, 0u);
    QCOMPARE(m_block->requestLog().at(1).replyTime, 260u);
}

void TstStartBlock::packetStatisticsCountAnsweredRequests()
{
    m_block->appendRequestLog(PACKET_LOG{1, 100, 120});
    m_block->appendRequestLog(PACKET_LOG{2, 200, 0});
    m_block->appendRequestLog(PACKET_LOG{3, 300, 330});
    // Answered means a nonzero reply time: entries 1 and 3 here, so 2 of 3.
    m_block->CountAnsweredQuestions();
    QCOMPARE(m_block->requestsSent(), 3);
    QCOMPARE(m_block->requestsAnswered(), 2);
    m_block->ClearQuestionLog();
    QVERIFY(m_block->requestLog().isEmpty());
}

void TstStartBlock::participantSettersSignalTheText()
{
    QSignalSpy id(m_block, &CStartBlock::participant_id_set);
    QSignalSpy name(m_block, &CStartBlock::participant_name_set);
    QSignalSpy info(m_block, &CStartBlock::participant_info_set);
    m_block->SetParticipantId("112");
    // A name with a non-ASCII letter must be signalled with exactly the same text.
    m_block->SetParticipantName("Jürgen");
    m_block->SetParticipantInfo("GER");
    QCOMPARE(id.takeFirst().at(0).toString(), QString("112"));
    QCOMPARE(name.takeFirst().at(0).toString(), QString("Jürgen"));
    QCOMPARE(info.takeFirst().at(0).toString(), QString("GER"));
}

void TstStartBlock::repliesReachTheMeasurement()
{
    QSignalSpy status(m_measurement, &CStartBlockMeasurement::new_status_field);
    QSignalSpy alarm(m_measurement, &CStartBlockMeasurement::alarm);
    QSignalSpy graph(m_measurement, &CStartBlockMeasurement::new_graph);
    QSignalSpy sound(m_measurement, &CStartBlockMeasurement::new_sound_graph);
    QByteArray items = payload("020155");
    // A status reply: its item with value 0x55 becomes the measurement's battery reading.
    m_block->HandlePacket(0x05, quint16(items.size()), data(items));
    // 0xF0, 0x08 and 0x0A need no payload; each maps to one signal: alarm, graph and sound graph
    // in that order.
    m_block->HandlePacket(0xF0, 0, nullptr);
    m_block->HandlePacket(0x08, 0, nullptr);
    m_block->HandlePacket(0x0A, 0, nullptr);
    QByteArray mode = payload("010101");
    // The operation mode reply carries one item whose value, 1, the measurement keeps.
    m_block->HandlePacket(0xEA, quint16(mode.size()), data(mode));
    QCOMPARE(status.count(), 1);
    QCOMPARE(m_measurement->battery(), quint8(0x55));
    QCOMPARE(alarm.count(), 1);
    QCOMPARE(graph.count(), 1);
    QCOMPARE(sound.count(), 1);
    QCOMPARE(m_measurement->operationModeReply(), 1);

    m_block->setMeasurement(nullptr); // without a measurement these replies are dropped
    m_block->HandlePacket(0x05, quint16(items.size()), data(items));
    // The count stays at 1, which shows the status reply was dropped.
    QCOMPARE(status.count(), 1);
}

void TstStartBlock::powerDownAckOnlyWritesDebugLine()
{
    m_block->SetMacAddress("a1:b2:c3:d4:e5:f6");
    QSignalSpy info(m_block, &CStartBlock::new_info_fields_set);
    // The expected debug line quotes the block's MAC address, and the test fails if that line is
    // not written.
    QTest::ignoreMessage(QtDebugMsg, "\"a1:b2:c3:d4:e5:f6\" power down ack received");
    m_block->HandlePacket(0x10, 0, nullptr);
    // A power down ack must not be taken as an info set.
    QCOMPARE(info.count(), 0);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstStartBlock)
#include "tst_startblock.moc"
