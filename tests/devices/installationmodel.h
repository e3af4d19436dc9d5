#pragma once

#include <algorithm>
#include <optional>

#include <QList>
#include <QtEndian>

#include "serialtestkit.h"

// The coordinator and start blocks as these tests model them, answering what the program wrote on the
// fixture's port: the blocks follow a Ready, react at the gun after their reaction times (each gun's a few
// ms apart from the last, so that a reaction tells its gun), report the reaction and turn IDLE some time
// later; the coordinator follows the Ready too and holds one start more after each gun it was ready for.
// Nothing is answered while the link stalls; what the devices send meanwhile comes when it ends. The
// coordinator may restart, be replaced, lose its replies for a while, lose its indications or show a start
// late.
class InstallationModel
{
public:
    InstallationModel(SerialFixture &f, QList<int> reactionsMs) : m_f(f), m_reactions(std::move(reactionsMs))
    {
        m_f.coordinatorAnswers = false;
    }

    qint64 now() const { return m_f.manualClock->steadyMs(); }
    bool isStalled() const { return now() < m_stallUntil; }
    void stallFor(qint64 ms) { m_stallUntil = now() + ms; }
    int gunCount() const { return m_guns; }

    // The gun: the blocks armed start; the coordinator, when ready, records the start and tells of it.
    void fire(bool startWords)
    {
        ++m_guns;
        if (m_armed) {
            m_gunAt = now();
            m_raced << m_guns;
        }
        if (!m_coordinatorArmed || m_coordinatorGunAt >= 0)
            return;
        m_coordinatorGunAt = now();
        m_countedGuns << now();
        m_lastIndication = indication(startWords);
        if (m_indicationsLost)
            return;
        if (m_indicationLateMs > 0)
            m_lateIndications << Late{now() + m_indicationLateMs, m_lastIndication};
        else
            send(m_lastIndication);
    }
    // The guns the blocks were armed for, by number from 1: each a race.
    const QList<int> &racedGuns() const { return m_raced; }
    // The coordinator restarts: IDLE, its list of starts empty, no longer ready; the blocks stay as they are.
    void restartCoordinator() { replaceCoordinator(0); }
    // Another coordinator in its place, as at a replug: IDLE, holding that many starts of its own.
    void replaceCoordinator(quint8 startsHeld)
    {
        m_coordinatorArmed = false;
        m_readyWindowOpen = false; // until it is readied again
        m_coordinatorGunAt = -1;
        m_startsBase = startsHeld;
        m_countedGuns.clear();
    }
    // The coordinator's replies are lost for this long; the blocks go on answering.
    void loseCoordinatorRepliesFor(qint64 ms) { m_coordinatorSilentUntil = now() + ms; }
    // The start indications are lost on the way; the blocks and the count still move at the gun.
    void loseIndications() { m_indicationsLost = true; }
    // The coordinator's status shows a start (STARTED, its count) this much after the gun.
    void showStartsLateBy(qint64 ms) { m_showLateMs = ms; }
    // The start indication leaves this much after the gun; the blocks and the count move at the gun.
    void indicationLateBy(qint64 ms) { m_indicationLateMs = ms; }
    // The last indication told once more, as a coordinator that repeats one.
    void repeatIndication() { send(m_lastIndication); }
    // The coordinator's list is full: its count stays as it is while its guns go on.
    void fillStartList() { m_fullList = true; }
    // Bytes on the line that make no frame.
    void noise(const QByteArray &bytes) { m_f.port->feed(bytes); }
    // Each answer says what the device was when asked, and comes this much later: a slow link or a loaded
    // machine, on which a reply may come after later requests and after the start indication.
    void answerLateBy(qint64 ms) { m_lateMs = ms; }

    // Answers what the program wrote since the last call.
    void answer()
    {
        for (; m_read < m_f.written.size(); ++m_read)
            take(SerialTest::decode(m_f.written[m_read]));
        while (!m_late.isEmpty() && m_late.constFirst().dueMs <= now())
            m_f.port->feed(m_late.takeFirst().bytes);
        while (!m_lateIndications.isEmpty() && m_lateIndications.constFirst().dueMs <= now())
            send(m_lateIndications.takeFirst().bytes);
        if (!isStalled()) {
            const QList<QByteArray> held = std::exchange(m_held, {});
            for (const QByteArray &bytes : held)
                m_f.port->feed(bytes);
        }
    }

    // What each block measured at the last gun, or at gun number `gun`, as the status field carries it.
    quint16 measured(int index) const { return measuredAt(m_guns, index); }
    quint16 measuredAt(int gun, int index) const
    {
        return quint16(m_reactions.at(index) + kGunStepMs * (gun - 1));
    }

private:
    enum State : quint8 { Idle = 1, Ready = 2, Started = 3 };
    static constexpr int kGunStepMs = 2;

    // status 17 and 18: 100 s into a window of 200 s in which a Ready may be repeated; a coordinator that
    // restarted has none until it is readied again
    QByteArray readyWindow() const
    {
        return SerialTest::item(17, QByteArray::fromHex(m_readyWindowOpen ? "000000c8" : "00000000")) +
               SerialTest::item(18, QByteArray::fromHex("00000000000186a0"));
    }

    int reactionMs(int i) const { return measuredAt(m_raced.isEmpty() ? 1 : m_raced.constLast(), i); }

    QByteArray indication(bool startWords) const
    {
        // the runs give the wired header thresholds; the start words are an option of some coordinators
        QByteArray items = SerialTest::item(4, QByteArray::fromHex("68686868"));
        if (startWords) {
            QByteArray words(12, '\0');
            qToBigEndian(quint32(m_guns), words.data());
            qToBigEndian(quint32(1000 + m_guns), words.data() + 4);
            items = SerialTest::item(1, words.left(4)) + SerialTest::item(2, words.mid(4, 4)) +
                    SerialTest::item(3, words.mid(8, 4)) + items;
        }
        return SerialTest::frame(m_f.coordinator->macBytes(), 0, 0x0B, items);
    }

    void send(const QByteArray &bytes)
    {
        if (isStalled())
            m_held << bytes;
        else
            m_f.port->feed(bytes);
    }

    void take(const SerialTest::Sent &request)
    {
        if (!request.valid)
            return;
        if (request.command == 0x06 && request.items.size() == 3 && quint8(request.items.at(0)) == 1)
            command(request.mac, quint8(request.items.at(2)));
        if (isStalled())
            return; // dropped, as a stalled link drops them
        if (request.mac == m_f.coordinator->macBytes()) {
            if (now() < m_coordinatorSilentUntil)
                return;
            if (request.command == 0x04)
                reply(request, 0x05,
                      SerialTest::item8(1, coordinatorState()) + SerialTest::item8(12, startsHeld()) +
                          readyWindow());
            else if (request.command == 0x01 || request.command == 0x0D)
                reply(request, quint8(request.command + 1), {});
            return;
        }
        for (int i = 0; i < m_f.blocks.size(); ++i) {
            if (m_f.blocks[i]->macBytes() != request.mac)
                continue;
            if (request.command == 0x04)
                reply(request, 0x05, blockStatus(i));
            else if (request.command == 0x01)
                reply(request, 0x02, {});
            else if ((request.command == 0x07 || request.command == 0x09) && hasReacted(i))
                reply(request, quint8(request.command + 1), SerialTest::graphItems());
        }
    }

    void command(const QByteArray &mac, quint8 state)
    {
        if (isStalled())
            return;
        const bool all = mac == SerialTest::broadcastMac();
        if (state == Ready && all) {
            m_armed = true;
            m_gunAt = -1;
            m_idled.clear();
            m_coordinatorArmed = true;
            m_readyWindowOpen = true;
            m_coordinatorGunAt = -1;
        } else if (state == Idle) {
            for (int i = 0; i < m_f.blocks.size(); ++i) {
                if (all || m_f.blocks[i]->macBytes() == mac)
                    m_idled << i;
            }
        }
    }

    void reply(const SerialTest::Sent &request, quint8 command, const QByteArray &items)
    {
        const QByteArray bytes = SerialTest::frame(request.mac, request.sequence, command, items);
        if (m_lateMs > 0)
            m_late << Late{now() + m_lateMs, bytes};
        else
            m_f.port->feed(bytes);
    }

    bool hasReacted(int i) const { return m_gunAt >= 0 && now() >= m_gunAt + reactionMs(i); }

    QByteArray blockStatus(int i) const
    {
        constexpr quint16 kNone = 0x6FFF;
        constexpr qint64 kIdleAfterReactionMs = 300;
        if (!m_armed || (m_gunAt < 0 && m_idled.contains(i)))
            return SerialTest::statusItems(Idle);
        if (m_gunAt < 0)
            return SerialTest::statusItems(Ready);
        if (!hasReacted(i))
            return SerialTest::statusItems(m_idled.contains(i) ? Idle : Started, kNone);
        const bool idle = m_idled.contains(i) || now() >= m_gunAt + reactionMs(i) + kIdleAfterReactionMs;
        return SerialTest::statusItems(idle ? Idle : Started, quint16(reactionMs(i)));
    }

    quint8 coordinatorState() const
    {
        constexpr qint64 kRaceMs = 1500;
        if (!m_coordinatorArmed)
            return Idle;
        const qint64 shownAt = m_coordinatorGunAt + m_showLateMs;
        if (m_coordinatorGunAt < 0 || now() < shownAt)
            return Ready;
        return now() < shownAt + kRaceMs ? Started : Idle;
    }

    quint8 startsHeld() const
    {
        if (m_fullList)
            return 255;
        const auto shown = std::count_if(m_countedGuns.cbegin(), m_countedGuns.cend(),
                                         [this](qint64 at) { return now() >= at + m_showLateMs; });
        return quint8(m_startsBase + shown);
    }

    SerialFixture &m_f;
    QList<int> m_reactions;
    qsizetype m_read = 0;
    bool m_armed = false;
    qint64 m_gunAt = -1;
    QList<int> m_idled;
    int m_guns = 0;
    QList<int> m_raced;
    bool m_coordinatorArmed = false;
    bool m_readyWindowOpen = true;
    qint64 m_coordinatorGunAt = -1;
    int m_startsBase = 0;
    QList<qint64> m_countedGuns;
    qint64 m_coordinatorSilentUntil = 0;
    bool m_indicationsLost = false;
    qint64 m_showLateMs = 0;
    bool m_fullList = false;
    qint64 m_stallUntil = 0;
    QByteArray m_lastIndication;
    QList<QByteArray> m_held;
    struct Late {
        qint64 dueMs = 0;
        QByteArray bytes;
    };
    qint64 m_lateMs = 0;
    QList<Late> m_late;
    qint64 m_indicationLateMs = 0;
    QList<Late> m_lateIndications;
};
