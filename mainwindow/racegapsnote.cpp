/*
 * Finds the lanes of a race whose measurements lack a reaction time, a reaction graph or a sound
 * graph, keeps that list with the race's name, heat and start, and turns it into the status bar
 * note. lacking() reads the blocks and returns only the lanes with something missing. settle()
 * stores such a list with the race's identity. text() groups the stored lanes by what they lack
 * and names each group once, folding runs of lane numbers with laneList().
 */
#include "mainwindow/racegapsnote.h"

#include <algorithm>

#include <QStringList>

#include "devices/cstartblock.h"
#include "devices/cstartblockmeasurement.h"
#include "outputs/raceresults.h"

QList<RaceGapsNote::Lane> RaceGapsNote::lacking(const QList<CStartBlock *> &blocks,
                                                const QList<quint8> &armedLanes)
{
    QList<Lane> lanes;
    for (const CStartBlock *block : blocks) {
        // With armed lanes given, being armed at the gun is what counts as having raced, whatever
        // status the block has now; with none given, RaceResults::isRacing decides from the block.
        const bool raced =
            armedLanes.isEmpty() ? RaceResults::isRacing(block) : armedLanes.contains(block->lane());
        if (!raced)
            continue;
        // A null measurement marks all three parts missing below, so a block that measured nothing
        // is listed as lacking everything.
        const CStartBlockMeasurement *measurement = block->measurement();
        Lane lane;
        lane.lane = block->lane();
        // "None" is what the block measured; only a reaction that never came is missing
        lane.reaction = !measurement || measurement->reactionIsNoValue();
        lane.reactionGraph = !measurement || !measurement->hasGraph();
        lane.soundGraph = !measurement || !measurement->hasSoundGraph();
        // Lanes that lack nothing are left out, so an empty result means the save holds every part
        // of every lane that raced.
        if (lane.reaction || lane.reactionGraph || lane.soundGraph)
            lanes << lane;
    }
    return lanes;
}

void RaceGapsNote::settle(const RaceIdentity &race, const QList<Lane> &lanes)
{
    m_raceInfoText = race.raceInfoText;
    m_heatLabel = race.heatLabel;
    m_heat = race.heat;
    m_start = race.start;
    m_lanes = lanes;
}

// Assigns a default-constructed note, so the name, heat, start and lanes are all reset and text()
// returns empty.
void RaceGapsNote::clear()
{
    *this = RaceGapsNote();
}

// "1–8", "2, 3" or "1, 3–5": a run of three lanes or more by its ends.
QString RaceGapsNote::laneList(QList<quint8> lanes)
{
    // Sorting lets runs be found between neighbours; duplicates break a run, since equal numbers
    // are not one apart: {3, 3, 4} gives "3, 3, 4".
    std::sort(lanes.begin(), lanes.end());
    QStringList parts;
    for (qsizetype first = 0; first < lanes.size();) {
        qsizetype last = first;
        while (last + 1 < lanes.size() && lanes.at(last + 1) == lanes.at(last) + 1)
            ++last;
        // Two consecutive lanes stay listed apart: {1, 2, 5, 6, 7} gives "1, 2, 5–7".
        if (last - first >= 2) {
            parts << QStringLiteral("%1\u2013%2").arg(lanes.at(first)).arg(lanes.at(last));
        } else {
            for (qsizetype i = first; i <= last; ++i)
                parts << QString::number(lanes.at(i));
        }
        first = last + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString RaceGapsNote::partsText(const Lane &lane)
{
    QStringList parts;
    if (lane.reaction)
        parts << tr("reaction time");
    if (lane.reactionGraph)
        parts << tr("reaction graph");
    if (lane.soundGraph)
        parts << tr("sound graph");
    return parts.join(QStringLiteral(", "));
}

QString RaceGapsNote::text() const
{
    if (m_lanes.isEmpty())
        return QString();
    // lanes that lack the same are named once, so that eight lanes fit the status bar
    QStringList kinds;
    QList<QList<quint8>> lanesOfKind;
    for (const Lane &lane : m_lanes) {
        const QString parts = partsText(lane);
        // Lanes with the same parts text share a kind, and kinds keep the order of their first
        // lane in m_lanes.
        const qsizetype kind = kinds.indexOf(parts);
        if (kind < 0) {
            kinds << parts;
            lanesOfKind.append(QList<quint8>{lane.lane});
        } else {
            lanesOfKind[kind].append(lane.lane);
        }
    }
    QStringList lanes;
    for (qsizetype kind = 0; kind < kinds.size(); ++kind) {
        const QList<quint8> &numbers = lanesOfKind.at(kind);
        // Lanes 1, 2 and 3 lacking the sound graph and lane 5 lacking the reaction time give
        // "lanes 1–3 (sound graph); lane 5 (reaction time)".
        lanes << (numbers.size() == 1
                      ? tr("lane %1 (%2)").arg(QString::number(numbers.first()), kinds.at(kind))
                      : tr("lanes %1 (%2)").arg(laneList(numbers), kinds.at(kind)));
    }
    // The heat label names the race when it has one, else the race field's text, as
    // RaceIdentity::name() does.
    const QString name = m_heatLabel.isEmpty() ? m_raceInfoText : m_heatLabel.text();
    const QString race =
        tr("%1, heat %2, start %3").arg(name, QString::number(m_heat), QString::number(m_start));
    return tr("%1 is saved without: %2").arg(race, lanes.join(QStringLiteral("; ")));
}
