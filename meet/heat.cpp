/*
 * Builds a heat's display name from its round's event name, the round's name and the heat's seqno,
 * with a shorter translated form for an unnamed round.
 */
#include "meet/heat.h"

#include "meet/event.h"
#include "meet/round.h"

Heat::Heat(QObject *parent) : QObject(parent) {}

QString Heat::displayText() const
{
    // round and event are plain pointers, so if either is unset the name is empty rather than a
    // guess.
    if (!round || !round->event)
        return QString();
    return displayText(round->event->name, round->name, seqno);
}

QString Heat::displayText(const QString &eventName, const QString &roundName, quint32 number)
{
    const QString heatNumber = QString::number(number);
    // Example: event "100m", round "Final" and heat 2 give "100m (Final - heat 2)"; a round named
    // Round::kUnnamed gives "100m (heat 2)".
    if (roundName == Round::kUnnamed)
        return tr("%1 (heat %2)").arg(eventName, heatNumber);
    return tr("%1 (%2 - heat %3)").arg(eventName, roundName, heatNumber);
}
