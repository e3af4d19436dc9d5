/*
 * Tracks the refill of the meet server's lists as a small state machine. fillAsked or refreshAsked
 * puts it into Refilling, the events reply ends the refill as Shown or RefillFailed, and a failed
 * competitions reply ends it early. Athletes replies clear the first-fill flags on success and, on
 * failure, mark the refill failed in cases the events reply cannot see. The gone-heat members hold
 * a vanished heat until it is found again or forgotten, and the two note methods turn all this
 * into status-bar text.
 */
#include "mainwindow/meetlistrefill.h"

void MeetListRefill::fillAsked()
{
    m_filling = true;
    ask(false);
}

void MeetListRefill::refreshAsked()
{
    ask(true);
}

void MeetListRefill::ask(bool byOfficial)
{
    m_state = State::Refilling;
    m_awaitingEvents = true;
    m_officialAsked = byOfficial;
}

void MeetListRefill::refillFailed()
{
    m_state = State::RefillFailed;
    // A failure during the first fill stays set until some heat's athletes arrive, so a later
    // refresh still fills as a refresh.
    m_fillFailed = m_fillFailed || m_filling;
}

void MeetListRefill::competitionsReplied(bool ok)
{
    if (!ok && m_state == State::Refilling)
        refillFailed();
}

void MeetListRefill::eventsReplied(bool ok)
{
    // A reply outside a refill changes nothing, for example an events reply after a failed
    // competitions reply already ended it.
    if (m_state != State::Refilling)
        return;
    m_awaitingEvents = false;
    if (ok)
        m_state = State::Shown;
    else
        refillFailed();
}

void MeetListRefill::replySucceeded()
{
    if (m_state == State::RefillFailed)
        m_state = State::Shown;
}

void MeetListRefill::athletesRefreshFailed()
{
    // While the lists still refill, the refill's own outcome decides the state.
    if (m_state != State::Refilling)
        m_state = State::RefillFailed;
}

void MeetListRefill::athletesReplied(bool ok, bool cameBefore)
{
    if (ok) {
        m_filling = false;
        m_fillFailed = false;
        replySucceeded();
    } else if (cameBefore) {
        athletesRefreshFailed();
    } else if (m_filling && m_state != State::Refilling) {
        // the lists came, the athletes of the fill did not
        refillFailed();
    }
}

void MeetListRefill::heatGone(const HeatLabel &label, const MeetHeat &heat)
{
    m_goneHeat = heat;
    m_goneLabel = label;
}

bool MeetListRefill::foundAgain(const std::optional<MeetHeat> &listed)
{
    // Only a heat equal in all five fields clears the gone heat. With no heat told or none listed,
    // the answer is false.
    if (!m_goneHeat || !listed || !(*listed == *m_goneHeat))
        return false;
    forgetGoneHeat();
    return true;
}

void MeetListRefill::forgetGoneHeat()
{
    m_goneHeat.reset();
    m_goneLabel = HeatLabel();
}

QString MeetListRefill::refreshNote() const
{
    if (m_state != State::RefillFailed)
        return QString();
    if (m_filling)
        return tr("The meet server did not answer: its lists stay incomplete until it does");
    return tr("The meet server did not answer the refresh: the lists stay as it last gave them");
}

QString MeetListRefill::heatGoneNote() const
{
    if (!m_goneHeat)
        return QString();
    return tr("The heat chosen, %1, is no longer on the meet server").arg(m_goneLabel.text());
}
