/*
 * Keeps the four list models and the connection's session for the main window. Choosing a server,
 * competition or heat asks the connection for the next list under a session ensured for that
 * server's address. Replies arrive object by object into the incoming models and replace the shown
 * models only when the matching reply call reports success. A heat's participations either fill
 * the start blocks at once or wait in m_nextRace until nextRaceIntoLanes takes them. After a race,
 * postResults sends one result per lane that has a participation, then one what-is-happening post.
 */
#include "mainwindow/meetselection.h"

#include <algorithm>

#include <QDebug>
#include <QTime>
#include <QUuid>

#include "core/sharedtypes.h"
#include "core/utilities.h"
#include "devices/cstartblock.h"
#include "devices/cstartblockmeasurement.h"
#include "meet/competition.h"
#include "meet/event.h"
#include "meet/heat.h"
#include "meet/participation.h"
#include "meet/resultpost.h"
#include "meet/round.h"
#include "meet/zxconnection.h"
#include "meet/zxserver.h"

namespace
{

// what the meet servers expect in the session id
const QString kSessionToken = QStringLiteral("QlRv");
const QString kSessionProduct = QStringLiteral("quellor");
const QString kWhatIsHappeningType = QStringLiteral("Quellor reaction times");
const QString kWhatIsHappeningFormat = QStringLiteral("xml");
// Only the low eight bits of the start number go into a result post, so start 257 posts as 1.
constexpr int kSeqnoMask = 0xFF;

// Adds the decimal digits in the text and skips every other character. For "a1-b2-9" the sum is
// 1+2+9 = 12.
quint32 digitSum(const QString &text)
{
    quint32 sum = 0;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            sum += quint32(c.unicode() - '0');
    }
    return sum;
}

// A block without a measurement posts kReactionNoValue as its reaction time.
quint16 reactionOf(const CStartBlock &block)
{
    const CStartBlockMeasurement *measurement = block.measurement();
    return measurement ? measurement->reactionTimeRaw() : CStartBlockMeasurement::kReactionNoValue;
}

} // namespace

QString HeatLabel::text() const
{
    return Heat::displayText(eventName, roundName, number);
}

MeetSelection::MeetSelection(ZXConnection &connection) : m_connection(connection)
{
    // the lists replied are read as the lists shown are
    m_incomingEvents.filterKind = EventsModel::FilterSprint;
    m_incomingEvents.showRoundsWithoutHeats = false;
}

std::optional<QString> MeetSelection::serverAddress(int row) const
{
    // A null entry in the server list counts as no server, the same as a row out of range.
    if (row < 0 || row >= m_servers.servers().size() || !m_servers.servers().at(row))
        return std::nullopt;
    return ZXServerModel::addressText(m_servers.servers().at(row)->address);
}

void MeetSelection::chooseServer(int row, bool refresh)
{
    const std::optional<QString> ip = serverAddress(row);
    if (!ip)
        return;
    // A session belongs to one address. Switching servers blanks the id so that ensureSession
    // below makes a new one.
    if (*ip != m_sessionServer) {
        m_connection.setSessionId(QString());
        refresh = false; // another server's lists are not this one's
    }
    // Without a refresh the shown lists empty at once. With one they stay until
    // competitionsReplied replaces them.
    if (!refresh) {
        m_competitions.clear();
        m_events.clear();
    }
    // ensureSession runs before each ask in this file, so m_sessionServer always names the address
    // last asked.
    ensureSession(*ip);
    m_connection.askCompetitions(*ip);
}

// A failed reply ends the session: the next request makes a new one.
void MeetSelection::ensureSession(const QString &ip)
{
    // An empty id, whether from the start or from a server switch, gets a new one built from a
    // fresh UUID. An id that is still set is kept.
    if (m_connection.sessionId().isEmpty())
        m_connection.setSessionId(sessionIdFor(ip, QUuid::createUuid().toString()));
    // This is recorded even when the id was kept, so chooseServer's comparison sees this address
    // next time.
    m_sessionServer = ip;
}

void MeetSelection::chooseCompetition(int serverRow, int competitionRow, bool refresh)
{
    // The list is emptied before the row checks, so a non-refresh choice with a bad row still
    // leaves the events list empty.
    if (!refresh)
        m_events.clear();
    const std::optional<QString> ip = serverAddress(serverRow);
    if (!ip || competitionRow < 0 || competitionRow >= m_competitions.competitions().size())
        return;
    ensureSession(*ip);
    m_connection.askEvents(*ip, m_competitions.competitions().at(competitionRow)->id);
}

const Heat *MeetSelection::chooseHeat(int serverRow, int eventRow)
{
    const std::optional<QString> ip = serverAddress(serverRow);
    const Heat *heat = m_events.heatAtRow(eventRow);
    if (!ip || !heat)
        return nullptr;
    // Choosing another heat drops the athletes kept for the next race. A m_nextRaceHeat of 0 means
    // none are kept.
    if (heat->id != m_nextRaceHeat) {
        // kept for a heat no longer shown
        m_nextRace.clear();
        m_nextRaceHeat = 0;
    }
    ensureSession(*ip);
    m_connection.askParticipations(*ip, heat->id);
    return heat;
}

int MeetSelection::rowOfCompetition(quint32 id) const
{
    const QList<Competition *> &competitions = m_competitions.competitions();
    // Null entries are skipped, and the first matching row wins.
    for (int row = 0; row < competitions.size(); ++row) {
        if (competitions.at(row) && competitions.at(row)->id == id)
            return row;
    }
    return -1;
}

std::optional<quint32> MeetSelection::competitionIdAt(int row) const
{
    if (row < 0 || row >= m_competitions.competitions().size() || !m_competitions.competitions().at(row))
        return std::nullopt;
    return m_competitions.competitions().at(row)->id;
}

// Unlike chooseHeat, this leaves the list kept for the next race alone.
bool MeetSelection::askParticipationsAgain(int serverRow, int eventRow)
{
    const std::optional<QString> ip = serverAddress(serverRow);
    const Heat *heat = m_events.heatAtRow(eventRow);
    if (!ip || !heat)
        return false;
    ensureSession(*ip);
    m_connection.askParticipations(*ip, heat->id);
    return true;
}

void MeetSelection::takeCompetition(uint id, const QString &name, const QString &info)
{
    m_incomingCompetitions.addCompetition(id, name, info);
}

void MeetSelection::takeEvent(const Event &event)
{
    m_incomingEvents.addEvent(event);
}

void MeetSelection::takeParticipation(const Participation &participation, uint heatId)
{
    // A participation of another heat restarts the collection. If parts of heat 5 are followed by
    // heat 7's, only heat 7's are kept.
    if (heatId != m_incomingHeat) {
        m_incomingParticipations.clear();
        m_incomingHeat = heatId;
    }
    m_incomingParticipations.addParticipation(participation);
}

void MeetSelection::competitionsReplied(bool ok)
{
    // Only a good reply replaces the shown list. The aside copy is cleared either way, so the next
    // reply starts empty.
    if (ok) {
        m_competitions.clear();
        for (const Competition *competition : m_incomingCompetitions.competitions())
            m_competitions.addCompetition(competition->id, competition->name, competition->info);
    }
    m_incomingCompetitions.clear();
}

void MeetSelection::eventsReplied(bool ok)
{
    if (ok) {
        m_events.clear();
        for (const Event *event : m_incomingEvents.events())
            m_events.addEvent(*event);
    }
    m_incomingEvents.clear();
}

void MeetSelection::copyParticipations(const ParticipationsModel &from, ParticipationsModel &to)
{
    // The target is emptied first, so the copy never mixes with what it held.
    to.clear();
    for (const Participation *participation : from.participations())
        to.addParticipation(*participation);
}

void MeetSelection::participationsIntoLanes(uint heatId, const QList<CStartBlock *> &blocks)
{
    // A reply collected for another heat is not used; it is only dropped below.
    if (heatId == m_incomingHeat) {
        copyParticipations(m_incomingParticipations, m_participations);
        fillLanes(m_participations, blocks);
        // a list kept for the next race is older than the one the lanes take now
        if (heatId == m_nextRaceHeat) {
            m_nextRace.clear();
            m_nextRaceHeat = 0;
        }
    }
    // The collected reply goes whether used or not, so m_incomingHeat 0 means nothing is waiting.
    dropParticipationsReply();
}

void MeetSelection::keepParticipationsForNextRace(uint heatId)
{
    // This replaces any list kept earlier, even one of another heat, because the copy clears
    // m_nextRace first.
    if (heatId == m_incomingHeat) {
        copyParticipations(m_incomingParticipations, m_nextRace);
        m_nextRaceHeat = heatId;
    }
    dropParticipationsReply();
}

void MeetSelection::dropParticipationsReply()
{
    m_incomingParticipations.clear();
    m_incomingHeat = 0;
}

bool MeetSelection::nextRaceIntoLanes(quint32 heatId, const QList<CStartBlock *> &blocks)
{
    // When nothing is kept, or the list belongs to another heat, the lanes stay untouched and the
    // call returns false.
    if (!holdsNextRace(heatId))
        return false;
    copyParticipations(m_nextRace, m_participations);
    fillLanes(m_participations, blocks);
    // The kept list is used once. It goes after filling the lanes, so a second call returns false.
    m_nextRace.clear();
    m_nextRaceHeat = 0;
    return true;
}

void MeetSelection::clearLanes(const QList<CStartBlock *> &blocks)
{
    m_participations.clear();
    clearParticipants(blocks);
}

// Every lane shows the athlete of its initial order, or nobody.
void MeetSelection::fillLanes(const ParticipationsModel &athletes, const QList<CStartBlock *> &blocks)
{
    for (CStartBlock *block : blocks) {
        const Participation *participation = participationForLane(athletes, block->lane());
        // A lane whose order no participation has gets an empty id, name and info, which clears an
        // earlier athlete.
        block->SetParticipantId(participation ? participation->firstBib() : QString());
        block->SetParticipantName(participation ? participation->displayText() : QString());
        block->SetParticipantInfo(participation ? participation->info : QString());
    }
}

QList<LaneAthlete> MeetSelection::laneAthletes(const QList<CStartBlock *> &blocks) const
{
    QList<LaneAthlete> lanes;
    for (const CStartBlock *block : blocks) {
        const Participation *participation = participationForLane(m_participations, block->lane());
        // The athlete comes from the shown participations and the status from the block, and the
        // id is 0 when no participation has the lane's order.
        lanes << LaneAthlete{block->lane(), participation ? participation->id : 0u,
                             block->participationStatus()};
    }
    return lanes;
}

int MeetSelection::statusAfterNewAthletes(const LaneAthlete &now, const QList<LaneAthlete> &before)
{
    // An inactive lane stays inactive whatever its athlete.
    if (now.status == ParticipationInactive)
        return ParticipationInactive;
    // The same athlete found in any lane before keeps his earlier status unless it was inactive;
    // athlete 42 moving from lane 3 to lane 5 keeps lane 3's status. An empty lane (id 0) or a new
    // athlete falls through to ParticipationActive.
    for (const LaneAthlete &was : before) {
        if (now.participation != 0 && was.participation == now.participation &&
            was.status != ParticipationInactive)
            return was.status;
    }
    return ParticipationActive;
}

void MeetSelection::addParticipation(const Participation &participation, const QList<CStartBlock *> &blocks)
{
    // The participation is added to the model even when no block has its lane. Blocks of other
    // lanes keep their athletes.
    m_participations.addParticipation(participation);
    for (CStartBlock *block : blocks) {
        if (block->lane() != participation.initialorder)
            continue;
        block->SetParticipantId(participation.firstBib());
        block->SetParticipantName(participation.displayText());
        block->SetParticipantInfo(participation.info);
    }
}

void MeetSelection::clearParticipants(const QList<CStartBlock *> &blocks)
{
    for (CStartBlock *block : blocks) {
        block->SetParticipantId(QString());
        block->SetParticipantName(QString());
        block->SetParticipantInfo(QString());
    }
}

const Participation *MeetSelection::participationForLane(const ParticipationsModel &participations,
                                                         quint8 lane)
{
    // Null entries are skipped. With two participations of the same order, the earlier row wins.
    for (const Participation *participation : participations.participations()) {
        if (participation && participation->initialorder == lane)
            return participation;
    }
    return nullptr;
}

void MeetSelection::fillEmptyLane(CStartBlock &block, const ParticipationsModel &participations)
{
    // A lane already showing a name is left as it is, even when its participation differs.
    if (!block.participantName().isEmpty())
        return;
    const Participation *participation = participationForLane(participations, block.lane());
    if (!participation)
        return;
    // the lane shows the bib; the participation's id stays in the model for the result posts
    block.SetParticipantId(participation->firstBib());
    block.SetParticipantName(participation->displayText());
    block.SetParticipantInfo(participation->info);
}

std::optional<MeetHeat> MeetSelection::heatAt(int serverRow, int eventRow) const
{
    const std::optional<QString> ip = serverAddress(serverRow);
    const Event *event = m_events.eventAtRow(eventRow);
    const Round *round = m_events.roundAtRow(eventRow);
    const Heat *heat = m_events.heatAtRow(eventRow);
    // A valid server row is needed, and the events row must resolve to an event, a round and a
    // heat. If any is missing, the result is none.
    if (!ip || !event || !round || !heat)
        return std::nullopt;
    // serverAddress has already checked this row, so the at() call here is in range and non-null.
    return MeetHeat{*ip, m_servers.servers().at(serverRow)->name, event->id, round->id, heat->id};
}

std::optional<ShownHeat> MeetSelection::shownHeatAt(int serverRow, int eventRow, const QString &text) const
{
    const std::optional<MeetHeat> heat = heatAt(serverRow, eventRow);
    if (!heat)
        return std::nullopt;
    // heatAt succeeded, so the row resolves and these three pointers are non-null.
    const Heat *shown = m_events.heatAtRow(eventRow);
    const Round *round = m_events.roundAtRow(eventRow);
    const Event *event = m_events.eventAtRow(eventRow);
    // The number is clamped to 1..65535, so seqno 0 shows as 1 and 70000 as 65535, while the label
    // keeps the unclamped seqno. The last flag holds only for the list's final row.
    return ShownHeat{*heat, text, quint16(qBound<quint32>(1, shown->seqno, 65535)),
                     eventRow == m_events.rowCount() - 1, HeatLabel{event->name, round->name, shown->seqno}};
}

int MeetSelection::rowOfHeat(const MeetHeat &heat) const
{
    // Rows match by event, round and heat ids only. Unlike MeetHeat's ==, ip and server name are
    // not compared.
    for (int row = 0; row < m_events.rowCount(); ++row) {
        const Event *event = m_events.eventAtRow(row);
        const Round *round = m_events.roundAtRow(row);
        const Heat *shown = m_events.heatAtRow(row);
        if (event && round && shown && event->id == heat.eventId && round->id == heat.roundId &&
            shown->id == heat.heatId)
            return row;
    }
    return -1;
}

QList<LaneParticipation> MeetSelection::laneParticipations() const
{
    QList<LaneParticipation> lanes;
    for (const Participation *participation : m_participations.participations()) {
        // An initial order above 255 cannot name a lane and is skipped.
        if (!participation || participation->initialorder > 0xFF)
            continue;
        const quint8 lane = quint8(participation->initialorder);
        // Only the first participation per lane is kept; later ones of the same lane are ignored.
        if (std::none_of(lanes.cbegin(), lanes.cend(),
                         [lane](const auto &held) { return held.lane == lane; }))
            lanes.append({lane, participation->id});
    }
    return lanes;
}

RacePosts MeetSelection::postResults(int serverRow, int eventRow, const QList<CStartBlock *> &blocks,
                                     quint16 start)
{
    const std::optional<MeetHeat> heat = heatAt(serverRow, eventRow);
    // The lane participations are taken at call time. A missing heat gives an empty RacePosts
    // whose notice is 0.
    return heat ? postResults(*heat, laneParticipations(), blocks, start) : RacePosts();
}

RacePosts MeetSelection::postResults(const MeetHeat &heat, const QList<LaneParticipation> &participations,
                                     const QList<CStartBlock *> &blocks, quint16 start)
{
    RacePosts posted;
    for (const CStartBlock *block : blocks) {
        const auto participation =
            std::find_if(participations.cbegin(), participations.cend(),
                         [block](const LaneParticipation &lane) { return lane.lane == block->lane(); });
        // A block whose lane has no participation posts nothing.
        if (participation == participations.cend())
            continue;
        const ResultPost result =
            resultPostFor(block->participationStatus(), reactionOf(*block), block->falseStartLimit());
        // Each result carries the start masked to its low byte and the time of posting.
        const quint64 post = m_connection.postResult(heat.ip, participation->id, uchar(start & kSeqnoMask),
                                                     result.value, result.info, QTime::currentTime());
        qDebug().noquote() << QStringLiteral("Post results of participant %1").arg(participation->id);
        posted.results.append({post, block->lane()});
    }
    // The what-is-happening post goes out only when at least one result did; otherwise notice
    // stays 0.
    if (!posted.results.isEmpty())
        posted.notice = postWhatIsHappening(heat, start);
    return posted;
}

quint64 MeetSelection::postWhatIsHappening(const MeetHeat &heat, quint16 start)
{
    // raised before and after each post, so that successive posts carry 1, 3, 5, ...
    m_connection.setPostCounter(m_connection.postCounter() + 1);
    // The data is event;round;heat;start with the start in full, for example "12;3;7;2" for event
    // 12, round 3, heat 7 and start 2.
    const QString data = QStringLiteral("%1;%2;%3;%4")
                             .arg(QString::number(heat.eventId), QString::number(heat.roundId),
                                  QString::number(heat.heatId), QString::number(start));
    const quint64 post =
        m_connection.postWhatIsHappening(heat.ip, QString::number(m_connection.postCounter()),
                                         kWhatIsHappeningType, data, kWhatIsHappeningFormat);
    m_connection.setPostCounter(m_connection.postCounter() + 1);
    qDebug() << "Post whats happening";
    qDebug() << "Event:" << heat.eventId;
    qDebug() << "Round:" << heat.roundId;
    qDebug() << "Heat:" << heat.heatId;
    return post;
}

QString MeetSelection::sessionIdFor(const QString &ip, const QString &uuidText)
{
    // encryptText gets the fixed token, with the UUID text's digit sum as the key and 0 as its
    // third argument, so the token depends on the UUID.
    const QString token = encryptText(kSessionToken, digitSum(uuidText), 0);
    return QStringLiteral("SID:ZX:%1:%2:%3:%4").arg(ip, kSessionProduct, token, uuidText);
}
