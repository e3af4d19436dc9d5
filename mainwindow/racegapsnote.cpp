#include "mainwindow/racegapsnote.h"

#include <QStringList>

#include "devices/cstartblock.h"
#include "devices/cstartblockmeasurement.h"
#include "outputs/raceresults.h"

QList<RaceGapsNote::Lane> RaceGapsNote::lacking(const QList<CStartBlock *> &blocks,
                                                const QList<quint8> &armedLanes)
{
    QList<Lane> lanes;
    for (const CStartBlock *block : blocks) {
        const bool raced =
            armedLanes.isEmpty() ? RaceResults::isRacing(block) : armedLanes.contains(block->lane());
        if (!raced)
            continue;
        const CStartBlockMeasurement *measurement = block->measurement();
        Lane lane;
        lane.lane = block->lane();
        // "None" is what the block measured; only a reaction that never came is missing
        lane.reaction = !measurement || measurement->reactionIsNoValue();
        lane.reactionGraph = !measurement || !measurement->hasGraph();
        lane.soundGraph = !measurement || !measurement->hasSoundGraph();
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

void RaceGapsNote::clear()
{
    *this = RaceGapsNote();
}

QString RaceGapsNote::text() const
{
    if (m_lanes.isEmpty())
        return QString();
    QStringList lanes;
    for (const Lane &lane : m_lanes) {
        QStringList parts;
        if (lane.reaction)
            parts << tr("reaction time");
        if (lane.reactionGraph)
            parts << tr("reaction graph");
        if (lane.soundGraph)
            parts << tr("sound graph");
        lanes << tr("lane %1 (%2)").arg(QString::number(lane.lane), parts.join(QStringLiteral(", ")));
    }
    const QString name = m_heatLabel.isEmpty() ? m_raceInfoText : m_heatLabel.text();
    const QString race =
        tr("%1, heat %2, start %3").arg(name, QString::number(m_heat), QString::number(m_start));
    return tr("%1 is saved without: %2").arg(race, lanes.join(QStringLiteral("; ")));
}
