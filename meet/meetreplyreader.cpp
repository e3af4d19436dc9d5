/*
 * Parses the meet server's XML reply bodies into competitions, events with their rounds and heats,
 * and participations with their participants, and hands each finished object to MeetReplyReader's
 * signals. readReply picks one of three readers from the URL path. Each reader builds a
 * ReplyParser over the body, whose forEachList scans for every list element of the wanted name and
 * passes it to a list reader. List readers walk the child start elements and call nested readers,
 * which fill a local object field by field through the read helpers and then emit it or attach it
 * to its parent once their loop ends. wellFormed then reports whether the stream ended without
 * error.
 */
#include "meet/meetreplyreader.h"

#include <QDate>
#include <QDebug>
#include <QTime>
#include <QXmlStreamReader>

#include "meet/competitor.h"
#include "meet/heat.h"
#include "meet/participant.h"
#include "meet/round.h"

namespace
{

// Format of round and heat scheduled times; text in another form gives an invalid QTime.
const QString kTimeFormat = QStringLiteral("hh:mm:ss");
// Format of athlete birth dates; text in another form gives a null QDate.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
// Stored as the gender when the gender element is present but empty.
constexpr QChar kGenderWhenEmpty(u'W');

// where an element that its parent does not list was met, for the debug lines
struct Context {
    const char *name;
};
constexpr Context kInCompetition{"competitions"};
constexpr Context kInEvent{"events"};
constexpr Context kInEventType{"eventtype"};
constexpr Context kInRound{"round"};
constexpr Context kInHeat{"heat"};
constexpr Context kInParticipations{"participations"};
constexpr Context kInParticipation{"participation"};
constexpr Context kInParticipants{"participants"};
constexpr Context kInParticipant{"participant"};
constexpr Context kInCompetitor{"competitor"};
constexpr Context kInClub{"club"};
constexpr Context kInTeam{"team"};
constexpr Context kInAthlete{"athlete"};

// Wraps text in double quotes for the debug lines, so empty or blank names stay visible.
QString quoted(QStringView text)
{
    return QLatin1Char('"') + text.toString() + QLatin1Char('"');
}

// One pass over one reply body. Every read loop ends at its element's end tag or at the first fault;
// the caller then finishes its object, so a fault finishes the open objects innermost first.
class ReplyParser
{
public:
    // m_out is held by reference, so the reader must outlive the parser; each parser lives only
    // inside one read call.
    ReplyParser(const QByteArray &body, MeetReplyReader &out) : m_xml(body), m_out(out) {}

    // Read to its end without a fault; an empty body is an empty list.
    bool wellFormed() const
    {
        // QXmlStreamReader reports an empty body as a premature end at character offset 0; only
        // that error is accepted as an empty list, while a premature end after any character is a
        // fault.
        return !m_xml.hasError() || (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError &&
                                     m_xml.characterOffset() == 0);
    }

    // every list element of that name, wherever it stands
    template<typename ReadList>
    void forEachList(QStringView listName, ReadList readList)
    {
        // atEnd also turns true after an error, so a fault inside readList ends the scan too;
        // after a list returns at its end tag, the scan goes on looking for another list of that
        // name.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement() && m_xml.name() == listName)
                readList();
        }
    }

    void readCompetitionList()
    {
        // Unknown children of the competitions list are skipped silently with their whole subtree;
        // the participation list logs them instead.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"competition")
                readCompetition();
            else
                m_xml.skipCurrentElement();
        }
    }

    void readEventList()
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"event")
                readEvent();
            else
                m_xml.skipCurrentElement();
        }
    }

    void readParticipationList()
    {
        // Anything other than a participation is logged through unlisted, which reads past its
        // children.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"participation")
                readParticipation();
            else
                unlisted(kInParticipations);
        }
    }

private:
    void readCompetition()
    {
        quint32 id = 0;
        QString name;
        QString info;
        while (m_xml.readNextStartElement()) {
            const QStringView tag = m_xml.name();
            if (tag == u"id")
                readUInt(id);
            else if (tag == u"name")
                readText(name);
            else if (tag == u"info")
                readText(info);
            else
                unlisted(kInCompetition);
        }
        // A competition without a nonzero id or a name, whether absent, not a number or cut off by
        // a fault, is dropped without a signal.
        if (id == 0 || name.isEmpty())
            return;
        emit m_out.new_competition(id, name, info);
        qDebug().noquote()
            << QStringLiteral("New competition %1 (%2)").arg(quoted(name), QString::number(id));
    }

    void readEvent()
    {
        Event event;
        while (m_xml.readNextStartElement()) {
            const QStringView tag = m_xml.name();
            if (tag == u"id")
                readUInt(event.id);
            else if (tag == u"name")
                readText(event.name);
            else if (tag == u"abbreviation")
                readText(event.abbreviation);
            else if (tag == u"info")
                readText(event.info);
            else if (tag == u"seqno")
                readUInt(event.seqno);
            else if (tag == u"status")
                readUInt(event.status);
            else if (tag == u"eventtype")
                readEventTypeOf(event);
            else if (tag == u"rounds")
                readRounds(event);
            else
                unlisted(kInEvent);
        }
        // Unlike a competition, the event is emitted even when its id or name is missing or a
        // fault cut it short, with whatever fields were read.
        emit m_out.new_event(event);
        qDebug().noquote()
            << QStringLiteral("New event: %1 (%2)").arg(quoted(event.name), QString::number(event.id));
    }

    void readRounds(Event &event)
    {
        while (m_xml.readNextStartElement()) {
            // Elements other than round are skipped silently with their subtree.
            if (m_xml.name() != u"round") {
                m_xml.skipCurrentElement();
                continue;
            }
            // Each round, heats included, is read in full before addRound receives it; after a
            // fault it receives what was read up to then.
            Round round;
            readRound(round);
            event.addRound(round);
        }
    }

    void readRound(Round &round)
    {
        while (m_xml.readNextStartElement()) {
            const QStringView tag = m_xml.name();
            if (tag == u"id")
                readUInt(round.id);
            else if (tag == u"name")
                readText(round.name);
            else if (tag == u"abbreviation")
                readText(round.abbreviation);
            else if (tag == u"info")
                readText(round.info);
            else if (tag == u"seqno")
                readUInt(round.seqno);
            else if (tag == u"scheduled")
                readTime(round.scheduled);
            else if (tag == u"status")
                readUInt(round.status);
            else if (tag == u"eventtype")
                readEventTypeOf(round);
            else if (tag == u"heats")
                readHeats(round);
            else
                unlisted(kInRound);
        }
    }

    void readHeats(Round &round)
    {
        while (m_xml.readNextStartElement()) {
            // Elements other than heat are skipped silently.
            if (m_xml.name() != u"heat") {
                m_xml.skipCurrentElement();
                continue;
            }
            // The heat is filled from its element before addHeat receives it.
            Heat heat;
            readHeat(heat);
            round.addHeat(heat);
        }
    }

    void readHeat(Heat &heat)
    {
        while (m_xml.readNextStartElement()) {
            const QStringView tag = m_xml.name();
            if (tag == u"id")
                readUInt(heat.id);
            else if (tag == u"seqno")
                readUInt(heat.seqno);
            else if (tag == u"info")
                readText(heat.info);
            else if (tag == u"timescheduled")
                readTime(heat.timescheduled);
            else if (tag == u"status")
                readUInt(heat.status);
            else
                unlisted(kInHeat);
        }
    }

    void readEventTypeOf(Event &event)
    {
        EventType type;
        // false: an event's type may carry combinedeventsquantity, and its unknown tags are logged
        // as eventtype.
        readEventType(type, false);
        event.eventtype = type;
    }

    void readEventTypeOf(Round &round)
    {
        EventType type;
        // true: under a round, combinedeventsquantity falls to unlisted and is logged as a round
        // tag.
        readEventType(type, true);
        round.setEventType(type);
    }

    // a round's event type has no "combinedeventsquantity" and reports unknown tags as the round's
    void readEventType(EventType &type, bool underRound)
    {
        while (m_xml.readNextStartElement()) {
            const QStringView tag = m_xml.name();
            if (tag == u"id")
                readUInt(type.id);
            else if (tag == u"code")
                readText(type.code);
            else if (tag == u"shortcode")
                readText(type.shortcode);
            else if (tag == u"distance")
                readUInt(type.distance);
            else if (tag == u"fieldtype")
                readChar(type.fieldtype);
            else if (tag == u"venue")
                readChar(type.venue);
            else if (tag == u"windmode")
                readChar(type.windmode);
            else if (tag == u"windtime")
                readText(type.windtime);
            else if (tag == u"precision")
                readUInt(type.precision);
            else if (tag == u"athletesquantity")
                readUInt(type.athletesquantity);
            else if (tag == u"combinedeventsquantity" && !underRound)
                readUInt(type.combinedeventsquantity);
            else if (tag == u"implement")
                readDouble(type.implement);
            else
                unlisted(underRound ? kInRound : kInEventType);
        }
    }

    void readParticipation()
    {
        Participation participation;
        while (m_xml.readNextStartElement()) {
            const QStringView tag = m_xml.name();
            if (tag == u"id")
                readUInt(participation.id);
            else if (tag == u"teamname")
                readText(participation.teamname);
            else if (tag == u"info")
                readText(participation.info);
            else if (tag == u"category")
                readText(participation.category);
            else if (tag == u"initialorder")
                readUInt(participation.initialorder);
            else if (tag == u"currentorder")
                readUInt(participation.currentorder);
            else if (tag == u"currentorder_round")
                readUInt(participation.currentorder_round);
            else if (tag == u"currentorder_combinedevent")
                readUInt(participation.currentorder_combinedevent);
            else if (tag == u"outofcompetition_combinedevent")
                readFlag(participation.outofcompetition_combinedevent);
            else if (tag == u"qualified")
                readFlag(participation.qualified);
            else if (tag == u"points")
                readDouble(participation.points);
            else if (tag == u"teampoints")
                readDouble(participation.teampoints);
            else if (tag == u"transponder")
                readText(participation.transponder);
            else if (tag == u"participants")
                readParticipants(participation);
            else
                unlisted(kInParticipation);
        }
        // Emitted at the participation's end tag with its participants; nothing checks that an id
        // was read.
        emit m_out.new_participation(participation);
    }

    void readParticipants(Participation &participation)
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"participant") {
                // Unlike rounds and heats, a stray child of participants is logged, not skipped
                // silently.
                unlisted(kInParticipants);
                continue;
            }
            // Each participant is read into a fresh local and appended only after its element
            // closes.
            Participant local;
            readParticipant(local);
            participation.appendParticipant(local);
        }
    }

    void readParticipant(Participant &participant)
    {
        while (m_xml.readNextStartElement()) {
            const QStringView tag = m_xml.name();
            if (tag == u"seqno") {
                readUInt(participant.seqno);
            } else if (tag == u"competitor") {
                // The competitor, with its club, team and athlete, is read in full before
                // setCompetitor receives it.
                Competitor competitor;
                readCompetitor(competitor);
                participant.setCompetitor(competitor);
            } else {
                unlisted(kInParticipant);
            }
        }
    }

    void readCompetitor(Competitor &competitor)
    {
        while (m_xml.readNextStartElement()) {
            const QStringView tag = m_xml.name();
            if (tag == u"bib") {
                readText(competitor.bib);
            } else if (tag == u"displayname") {
                readText(competitor.displayname);
            } else if (tag == u"club") {
                Club club;
                readClub(club);
                competitor.club = club;
            } else if (tag == u"team") {
                Team team;
                readTeam(team);
                competitor.team = team;
            } else if (tag == u"athlete") {
                Athlete athlete;
                readAthlete(athlete);
                competitor.setAthlete(athlete);
            } else {
                unlisted(kInCompetitor);
            }
        }
    }

    void readClub(Club &club)
    {
        while (m_xml.readNextStartElement()) {
            const QStringView tag = m_xml.name();
            if (tag == u"id")
                readUInt(club.id);
            else if (tag == u"name")
                readText(club.name);
            else if (tag == u"abbreviation")
                readText(club.abbreviation);
            else
                unlisted(kInClub);
        }
    }

    void readTeam(Team &team)
    {
        while (m_xml.readNextStartElement()) {
            const QStringView tag = m_xml.name();
            if (tag == u"id")
                readUInt(team.id);
            else if (tag == u"group")
                readText(team.group);
            else if (tag == u"name")
                readText(team.name);
            else if (tag == u"abbreviation")
                readText(team.abbreviation);
            else
                unlisted(kInTeam);
        }
    }

    void readAthlete(Athlete &athlete)
    {
        while (m_xml.readNextStartElement()) {
            const QStringView tag = m_xml.name();
            if (tag == u"firstname") {
                readText(athlete.firstname);
            } else if (tag == u"lastname") {
                readText(athlete.lastname);
            } else if (tag == u"middlename") {
                readText(athlete.middlename);
            } else if (tag == u"gender") {
                QString text;
                // Gender changes only when the element read without a fault, and only its first
                // character is kept; example: "F" or "Female" both give 'F'.
                if (readText(text))
                    athlete.gender = text.isEmpty() ? kGenderWhenEmpty : text.at(0);
            } else if (tag == u"birthdate") {
                QString text;
                // An unparsable date still replaces the field with a null QDate; only a read fault
                // keeps the old value.
                if (readText(text))
                    athlete.birthdate = QDate::fromString(text, kDateFormat);
            } else if (tag == u"nationality") {
                readText(athlete.nationality);
            } else {
                unlisted(kInAthlete);
            }
        }
    }

    // An element that its parent does not list: one line for it, one for each child with the child's
    // text; reading goes on after it.
    void unlisted(Context context)
    {
        // Logs the element's own tag, then each direct child with its text; the loop runs up to
        // the element's end tag, so the caller's loop resumes after it without skipping.
        qDebug().noquote()
            << QStringLiteral("UNKNOWN TAG in %1: %2").arg(QLatin1String(context.name), quoted(m_xml.name()));
        while (m_xml.readNextStartElement()) {
            const QString child = m_xml.name().toString();
            // readElementText fails on a child that has elements of its own; that error stops this
            // loop and, because every read loop stops on an error, the whole parse.
            const QString text = m_xml.readElementText();
            if (m_xml.hasError())
                return;
            qDebug().noquote() << QStringLiteral("UNKNOWN CHILD TAG in %1: %2: %3")
                                      .arg(QLatin1String(context.name), quoted(child), quoted(text));
        }
    }

    // The field readers keep the field as it was when its element is malformed.
    bool readText(QString &field)
    {
        // On a fault the text read so far is discarded and the field is kept; the caller's loop
        // then ends, since readNextStartElement returns false once an error is set.
        const QString text = m_xml.readElementText();
        if (m_xml.hasError())
            return false;
        field = text;
        return true;
    }

    void readUInt(quint32 &field)
    {
        QString text;
        if (readText(text))
            field = text.toUInt(); // 0 when not a number
    }

    void readFlag(bool &field)
    {
        QString text;
        // Any nonzero number is true; a text that is not a number, such as "true", reads as 0 and
        // so as false.
        if (readText(text))
            field = text.toUInt() != 0;
    }

    void readDouble(double &field)
    {
        QString text;
        if (readText(text))
            field = text.toDouble(); // 0 when not a number
    }

    void readChar(QChar &field)
    {
        QString text;
        // Only the first character is kept; an empty element gives a null QChar.
        if (readText(text))
            field = text.isEmpty() ? QChar() : text.at(0);
    }

    void readTime(QTime &field)
    {
        QString text;
        if (readText(text))
            field = QTime::fromString(text, kTimeFormat);
    }

    // One stream reader per body; every helper advances this same reader, so the read calls follow
    // document order.
    QXmlStreamReader m_xml;
    MeetReplyReader &m_out;
};

} // namespace

MeetReplyReader::MeetReplyReader(QObject *parent) : QObject(parent) {}

bool MeetReplyReader::readReply(const QString &path, const QByteArray &body)
{
    // Example: "/events/12" splits into "", "events" and "12", so last is "12" and beforeLast is
    // "events"; "/competitions" has "competitions" as last.
    const QStringList parts = path.split(QLatin1Char('/'));
    const QString last = parts.constLast();
    const QString beforeLast = parts.size() >= 2 ? parts.at(parts.size() - 2) : QString();
    // Only prefixes are compared: "competitions" in the last part, and "events" or
    // "participations" in the part before it.
    if (last.startsWith(QLatin1String("competitions")))
        return readCompetitions(body);
    if (beforeLast.startsWith(QLatin1String("events")))
        return readEvents(body);
    if (beforeLast.startsWith(QLatin1String("participations")))
        return readParticipations(body);
    // the reply to a result post carries the server's number for it, which nothing uses
    return true;
}

bool MeetReplyReader::readCompetitions(const QByteArray &body)
{
    ReplyParser parser(body, *this);
    // The lambda holds the parser by reference; forEachList calls it once for each competitions
    // element found anywhere in the body.
    parser.forEachList(u"competitions", [&parser] { parser.readCompetitionList(); });
    return parser.wellFormed();
}

bool MeetReplyReader::readEvents(const QByteArray &body)
{
    ReplyParser parser(body, *this);
    parser.forEachList(u"events", [&parser] { parser.readEventList(); });
    return parser.wellFormed();
}

bool MeetReplyReader::readParticipations(const QByteArray &body)
{
    ReplyParser parser(body, *this);
    parser.forEachList(u"participations", [&parser] { parser.readParticipationList(); });
    return parser.wellFormed();
}
