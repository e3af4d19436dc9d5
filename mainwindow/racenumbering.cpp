/*
 * Keeps the next race's number, custom name, heat and start, and steps them on each input: a race
 * closed, a heat shown, landed on or picked, a start or name typed, a counter reset. The
 * hand-pick, start-by-hand and landed flags record choices made since the last Ready. closeRace()
 * reads them so that a choice outlives the race under way, and raceReadied() clears them. With a
 * heat shown, starts come from RacedHeats. With no heat shown, a valid race steps the race number,
 * or the heat when a custom name is in use. Increments stop at kMaxCount and kMaxRaceNumber.
 */
#include "mainwindow/racenumbering.h"

#include <QDebug>
#include <QRegularExpression>

RaceNumbering::RaceNumbering(quint32 raceNumber, const RacedHeats &raced)
    : m_raceNumber(qBound(1u, raceNumber, kMaxRaceNumber)), m_racedHeats(raced)
{
}

RaceNumbering::Step RaceNumbering::closeRace(Closed closed, const std::optional<ShownHeat> &shown)
{
    const bool chosen = m_pickedByHand || m_startByHand || m_landed;
    // After a counter reset during the race, a false start is closed as a valid one.
    const bool falseStart = closed == Closed::FalseStart && !m_counterReset;
    // Recorded before the branches, so that a later resetCounter() can take back this close's
    // false start when nothing was chosen.
    m_lastClose = LastClose{falseStart ? Closed::FalseStart : Closed::Valid, chosen};
    m_counterReset = false;
    // With a heat shown, the meet path decides; the numbering below applies only when no heat is
    // in use.
    if (shown)
        return closeMeetRace(falseStart ? Closed::FalseStart : Closed::Valid, *shown);
    if (m_startByHand) {
        qDebug() << "Start chosen by hand";
    } else if (falseStart) {
        qDebug() << "VQ: Only increment start nr";
        // A false start repeats the race at the next start: start 2 becomes 3, and it stays at
        // 65535.
        m_start = quint16(qMin<int>(m_start + 1, kMaxCount));
    } else if (m_customNameInUse) {
        qDebug() << "Working with custom race name";
        m_start = 1;
        // A heat typed by hand is kept; otherwise the custom-named race moves on to its next heat.
        if (!m_heatTyped)
            m_heat = quint16(qMin<int>(m_heat + 1, kMaxCount));
    } else {
        qDebug() << "Working with incremental racenr";
        m_start = 1;
        m_raceNumber = qMin(m_raceNumber + 1, kMaxRaceNumber);
        m_heat = 1;
    }
    return Step::Stay;
}

RaceNumbering::Step RaceNumbering::closeMeetRace(Closed closed, const ShownHeat &shown)
{
    qDebug() << "Working with ZX";
    const bool chosen = m_pickedByHand || m_startByHand || m_landed;
    if (chosen || closed == Closed::FalseStart) {
        if (!chosen)
            qDebug() << "VQ: Only increment start nr";
        // the heat's next start: no start of a heat is raced twice, unless the official says so
        if (!m_startByHand) {
            // When the name comes from the meet event, RacedHeats gives the shown heat's next
            // start; otherwise the start is counted up.
            m_start = m_nameFromMeetEvent ? m_racedHeats.nextStart(shown.heat)
                                          : quint16(qMin<int>(m_start + 1, kMaxCount));
        }
        return Step::Stay;
    }
    // A valid close in a shown heat ends that heat; on NextHeat the window moves the list, and the
    // new heat's start is set when it is shown.
    m_start = 1;
    if (shown.last) {
        qDebug() << "End of ZX events";
        numberPastTheLastHeat();
        return Step::PastLastHeat;
    }
    qDebug() << "Next ZX event";
    return Step::NextHeat;
}

void RaceNumbering::numberPastTheLastHeat()
{
    // Past the last heat, races are named by their number again: the meet name is dropped and the
    // number steps on.
    m_raceNumber = qMin(m_raceNumber + 1, kMaxRaceNumber);
    m_heat = 1;
    m_start = 1;
    m_customName.clear();
    m_customNameInUse = false;
    m_nameFromMeetEvent = false;
    m_pastLastHeat = true;
}

void RaceNumbering::raceReadied()
{
    // A Ready uses up the choices made for it, so the next close follows the rule again unless a
    // new choice comes.
    clearChoices();
    m_heatTyped = false;
    m_counterReset = false;
    m_lastClose.reset();
}

void RaceNumbering::clearChoices()
{
    m_pickedByHand = false;
    m_startByHand = false;
    m_landed = false;
}

RaceNumbering::Step RaceNumbering::resetCounter(const std::optional<ShownHeat> &shown, bool raceUnderWay)
{
    // Read before the reset clears m_startByHand, so that a start chosen since the last close
    // still keeps the list where it is.
    const bool chosenSince = m_pickedByHand || m_startByHand || m_landed;
    m_racedHeats.clear();
    m_raceNumber = 1;
    m_customName.clear();
    m_customNameInUse = false;
    m_startByHand = false;
    nameAfter(shown);
    m_heat = shown ? m_heat : quint16(1);
    m_start = 1;
    // During a race, the reset only marks that the race's close must count as a valid one.
    if (raceUnderWay) {
        m_counterReset = true;
        return Step::Stay;
    }
    // the race closed before the reset counts as a valid one; a heat chosen since stays the next race's
    const bool takenBack =
        m_lastClose && m_lastClose->closed == Closed::FalseStart && !m_lastClose->chosen && !chosenSince;
    if (!takenBack || !shown)
        return Step::Stay;
    m_lastClose->closed = Closed::Valid;
    if (shown->last) {
        numberPastTheLastHeat();
        // numberPastTheLastHeat() stepped the number, so it is set back to 1 to keep the reset's
        // race 1.
        m_raceNumber = 1;
        return Step::PastLastHeat;
    }
    return Step::NextHeat;
}

void RaceNumbering::nameAfter(const std::optional<ShownHeat> &shown)
{
    if (!shown) {
        // no heat shown: the race is named by its number, or by the name typed
        if (m_nameFromMeetEvent)
            m_customName.clear();
        m_nameFromMeetEvent = false;
        m_heat = 1;
        m_start = 1;
        m_heatTyped = false;
        return;
    }
    // The shown heat's name becomes the custom name, but not as a typed one; an empty name leaves
    // the race named by its number.
    m_customName = shown->name;
    m_customNameInUse = false;
    m_nameFromMeetEvent = !m_customName.isEmpty();
    m_pastLastHeat = false;
    // A heat number of 0 is raced as heat 1.
    m_heat = qMax<quint16>(shown->number, 1);
    m_start = m_racedHeats.nextStart(shown->heat);
    m_heatTyped = false;
}

void RaceNumbering::showHeat(const std::optional<ShownHeat> &shown)
{
    nameAfter(shown);
    clearChoices();
}

void RaceNumbering::landOnHeat(const std::optional<ShownHeat> &shown)
{
    nameAfter(shown);
    clearChoices();
    m_landed = true;
}

void RaceNumbering::pickHeat(const std::optional<ShownHeat> &shown)
{
    nameAfter(shown);
    clearChoices();
    m_pickedByHand = true;
}

bool RaceNumbering::heatRaced(const MeetHeat &heat, quint16 start)
{
    return m_racedHeats.raced(heat, start);
}

void RaceNumbering::previousStart()
{
    if (m_start > 1)
        --m_start;
    m_startByHand = true;
}

void RaceNumbering::nextStart()
{
    // Stays at 65535. The flag is set even when the start did not change, so the choice still
    // holds over the close.
    if (m_start < kMaxCount)
        ++m_start;
    m_startByHand = true;
}

void RaceNumbering::renameMeetEvent(const QString &name)
{
    // Only a name taken from the meet event is replaced; a name typed since stays.
    if (m_nameFromMeetEvent)
        m_customName = name;
}

void RaceNumbering::typeRaceLabel(const QString &text)
{
    // Typing ends naming after the shown heat. An empty text goes back to numbering but leaves the
    // heat and start as they are.
    m_nameFromMeetEvent = false;
    if (text.isEmpty()) {
        qDebug() << "Clear custom race name";
        m_customName.clear();
        m_customNameInUse = false;
        return;
    }
    qDebug() << " Text changed to custom name " << text;
    m_customName = text;
    m_customNameInUse = true;
    // A typed name starts at heat 1 and marks the heat as typed, so closeRace() keeps that heat
    // instead of counting it up.
    m_heat = 1;
    m_heatTyped = true;
}

bool RaceNumbering::parseCount(const QString &text, quint16 &target)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    // Anything that is not a whole number from 1 to 65535 returns false and leaves target
    // unchanged.
    if (!ok || value < 1 || value > kMaxCount)
        return false;
    target = quint16(value);
    return true;
}

bool RaceNumbering::typeHeat(const QString &text)
{
    return parseCount(text, m_heat);
}

bool RaceNumbering::typeStart(const QString &text)
{
    if (!parseCount(text, m_start))
        return false;
    m_startByHand = true;
    return true;
}

QString RaceNumbering::raceInfoText(bool meetEventInUse) const
{
    // A meet event or a typed name shows alone; otherwise the number follows the name, so race 12
    // with no name gives "12".
    if (meetEventInUse || m_customNameInUse)
        return m_customName;
    return m_customName + QString::number(m_raceNumber);
}

QString RaceNumbering::raceLabel() const
{
    return m_customName.isEmpty() ? QString::number(m_raceNumber) : m_customName;
}

QString RaceNumbering::fileBaseName() const
{
    static const QRegularExpression forbidden(QStringLiteral(R"(\\|/|:|\*|\?|"|<|>|\|)"));
    return QStringLiteral("race_%1_h%2_s%3").arg(raceLabel()).arg(m_heat).arg(m_start).remove(forbidden);
}

QString RaceNumbering::raceLogLabel(const QString &raceInfoText, quint16 heat, quint16 start)
{
    // The field text is lower-cased: "Final", heat 2, start 1 give "race_final_h2_s1". Unlike
    // fileBaseName(), no characters are removed.
    return QStringLiteral("race_%1_h%2_s%3").arg(raceInfoText.toLower()).arg(heat).arg(start);
}
