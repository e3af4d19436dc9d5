/*
 * Turns a JSON scenario into a SimScenario. loadSimScenario reads at most one MiB from a path and
 * passes it to parseSimScenario. That function rejects unknown top-level keys, builds the standard
 * installation from "blocks", and lets the top-level settings override its fields. A given "lanes"
 * list then replaces the blocks, and validate runs last. FieldReader carries each JSON object
 * through the type and range checks and keeps only the first error, prefixed by a context such as
 * "lanes[2]: ". standardMac and the two reaction constants are shared by standard() and readLane,
 * so a lane entry that sets nothing matches the standard block at its position. Every failure
 * gives std::nullopt plus a message.
 */
#include "sim/simscenario.h"

#include <cmath>
#include <limits>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "sim/simdefaults.h"
#include "sim/simframe.h"

namespace
{

// Standard block i (counted from 0) reacts at 120 + 10·i ms: lane 1 at 120 ms, lane 4 at 150 ms.
constexpr int kStandardFirstReactionMs = 120;
constexpr int kStandardReactionStepMs = 10;
// 1 << 20 is 1048576 bytes. loadSimScenario reads one byte beyond this to tell a file of exactly
// this size from a longer one.
constexpr qint64 kMaxScenarioFileBytes = 1 << 20;
constexpr int kMaxDelayMs = 60000;
constexpr int kMaxIgnoredReadies = 1000;
constexpr int kMaxReactionMs = 30000; // the reaction item is a signed 16-bit value
constexpr int kMaxSyncOffsetMs = 1000000;
constexpr int kMaxByte = 255;
constexpr char kMacPrefix[] = "\x15\x8d\x00"; // the maker's address block, checked by identification
constexpr int kMacPrefixLength = 3;
// The fourth MAC byte of the coordinator. Blocks put 0 there, so no standard block MAC can equal
// the coordinator's.
constexpr quint8 kCoordinatorMarker = 0x01;

// Builds a six-byte MAC: the three prefix bytes, the marker, a zero byte and the lane. For
// example, marker 0 and lane 5 give the prefix followed by 00 00 05.
QByteArray standardMac(quint8 marker, quint8 lane)
{
    QByteArray mac(kMacPrefix, kMacPrefixLength);
    mac.append(char(marker)).append(char(0)).append(char(lane));
    return mac;
}

const QStringList &topLevelKeys()
{
    // Every key that parseSimScenario or readSettings reads must be listed here, or checkKeys
    // reports it as unknown.
    static const QStringList keys = {"seed",
                                     "wired",
                                     "coordinator",
                                     "blocks",
                                     "lanes",
                                     "replyLoss",
                                     "corruptCrc",
                                     "splitReplies",
                                     "autoStartMs",
                                     "speedModel",
                                     "baud",
                                     "replyDelayMs",
                                     "readyWindowSeconds",
                                     "gpsFix",
                                     "identifyLane",
                                     "indicationStartWords",
                                     "startsHeld"};
    return keys;
}

const QStringList &laneKeys()
{
    // The same rule holds for the keys that readLane and its helpers read inside each lane entry.
    static const QStringList keys = {"lane",        "mac",          "reaction",   "modeAnswer",
                                     "ignoreReady", "synchronised", "syncOffset", "linkQuality"};
    return keys;
}

// Reads JSON fields with type and range checks; the first problem wins.
class FieldReader
{
public:
    // The context is prefixed to every error text: empty for the top level, "lanes[i]: " for a
    // lane entry.
    FieldReader(const QJsonObject &object, QString context) : m_object(object), m_context(std::move(context))
    {
    }

    // Stays empty while every check passes. Later checks still run after a failure, but fail()
    // never overwrites the first message.
    QString error;

    void checkKeys(const QStringList &known)
    {
        // Only the first unknown key is reported, since fail keeps the first error.
        // QJsonObject::keys() is sorted, so that is the alphabetically first unknown key.
        for (const QString &key : m_object.keys()) {
            if (!known.contains(key))
                fail(QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }

    void readInt(const char *key, int &target, int minimum, int maximum)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        // An absent key leaves target at its default; only keys that are present are checked.
        if (value.isUndefined())
            return;
        const double number = value.toDouble();
        // range first: converting a huge number to an integer is undefined
        if (!value.isDouble() || number < minimum || number > maximum || number != std::floor(number))
            return fail(QStringLiteral("\"%1\" must be a whole number from %2 to %3")
                            .arg(key)
                            .arg(minimum)
                            .arg(maximum));
        // Reached only for whole numbers within range: 2.0 becomes 2, while 2.5, "2" or true fail
        // and leave target untouched.
        target = int(number);
    }

    void readRate(const char *key, double &target)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined())
            return;
        // Both ends of the range are accepted, so 0 and 1 themselves are valid rates.
        if (!value.isDouble() || value.toDouble() < 0.0 || value.toDouble() > 1.0)
            return fail(QStringLiteral("\"%1\" must be a number from 0 to 1").arg(key));
        target = value.toDouble();
    }

    void readBool(const char *key, bool &target)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined())
            return;
        if (!value.isBool())
            return fail(QStringLiteral("\"%1\" must be true or false").arg(key));
        target = value.toBool();
    }

    void readMac(const char *key, QByteArray &target)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined())
            return;
        // A non-string value gives an empty text here. Anything simMacFromText returns empty for
        // is refused, and target keeps its earlier MAC.
        const QByteArray mac = simMacFromText(value.toString());
        if (mac.isEmpty())
            return fail(QStringLiteral("\"%1\" must be a MAC like \"15:8d:00:00:00:01\"").arg(key));
        target = mac;
    }

    void fail(const QString &text)
    {
        if (error.isEmpty())
            error = m_context + text;
    }

    // Gives the helpers below the raw JSON values they inspect before choosing a reader.
    const QJsonObject &object() const { return m_object; }

private:
    QJsonObject m_object;
    QString m_context;
};

void readReaction(FieldReader &reader, SimLaneScenario &lane)
{
    const QJsonValue value = reader.object().value(QLatin1String("reaction"));
    if (value.isUndefined())
        return;
    // Null or the string "none" clears the reaction, so the block never reacts. toString of a
    // number is empty, so numbers go on to readInt.
    if (value.isNull() || value.toString() == QLatin1String("none")) {
        lane.reactionMs.reset();
        return;
    }
    int reaction = 0;
    // If readInt fails, 0 is stored, but the recorded error makes readLane discard the whole lane.
    // The ±30000 bound keeps the value within signed 16 bits.
    reader.readInt("reaction", reaction, -kMaxReactionMs, kMaxReactionMs);
    lane.reactionMs = reaction;
}

void readModeAnswer(FieldReader &reader, SimLaneScenario &lane)
{
    // An absent key leaves modeAnswer unset. Any other value, including a non-string whose text is
    // empty, fails.
    const QJsonValue value = reader.object().value(QLatin1String("modeAnswer"));
    if (value.isUndefined())
        return;
    const QString text = value.toString();
    if (text == QLatin1String("wireless"))
        lane.modeAnswer = SimModeAnswer::Wireless;
    else if (text == QLatin1String("wired"))
        lane.modeAnswer = SimModeAnswer::Wired;
    else if (text == QLatin1String("none"))
        lane.modeAnswer = SimModeAnswer::None;
    else
        reader.fail(QStringLiteral("\"modeAnswer\" must be \"wireless\", \"wired\" or \"none\""));
}

std::optional<SimLaneScenario> readLane(const QJsonValue &value, int index, QString *error)
{
    // A non-object entry reads as an empty object, so "must be an object" is the only error
    // reported for it.
    FieldReader reader(value.toObject(), QStringLiteral("lanes[%1]: ").arg(index));
    if (!value.isObject())
        reader.fail(QStringLiteral("must be an object"));
    reader.checkKeys(laneKeys());
    SimLaneScenario lane;
    // The lane number defaults to the position + 1, so the third entry is lane 3 unless it says
    // otherwise.
    int laneNumber = index + 1;
    reader.readInt("lane", laneNumber, 1, 255);
    lane.lane = quint8(laneNumber);
    // The default MAC follows the lane number read just above, so { "lane": 7 } gets the standard
    // MAC of lane 7.
    lane.mac = standardMac(0, lane.lane);
    reader.readMac("mac", lane.mac);
    // The default reaction follows the position, not the lane number: index 2 gets 140 ms even
    // when its lane is 7.
    lane.reactionMs = kStandardFirstReactionMs + kStandardReactionStepMs * index;
    readReaction(reader, lane);
    readModeAnswer(reader, lane);
    reader.readInt("ignoreReady", lane.ignoreReady, 0, kMaxIgnoredReadies);
    reader.readBool("synchronised", lane.synchronised);
    // syncOffsetMs is a qint32, so it passes through an int for readInt.
    int offset = lane.syncOffsetMs;
    reader.readInt("syncOffset", offset, -kMaxSyncOffsetMs, kMaxSyncOffsetMs);
    lane.syncOffsetMs = offset;
    // Only a present key sets linkQuality. When the key is left out, the field stays unset rather
    // than becoming 0.
    if (reader.object().contains(QLatin1String("linkQuality"))) {
        int quality = 0;
        reader.readInt("linkQuality", quality, 0, kMaxByte);
        lane.linkQuality = quality;
    }
    // All fields are read before this check; the message returned is the one from the first
    // failure.
    if (!reader.error.isEmpty()) {
        *error = reader.error;
        return std::nullopt;
    }
    return lane;
}

bool readLanes(const QJsonObject &root, SimScenario &scenario, QString *error)
{
    const QJsonValue lanes = root.value(QLatin1String("lanes"));
    // Without "lanes", the standard blocks built from "blocks" stay as they are.
    if (lanes.isUndefined())
        return true;
    if (!lanes.isArray()) {
        *error = QStringLiteral("\"lanes\" must be a list");
        return false;
    }
    // A given list replaces the standard blocks entirely; an empty list leaves no blocks.
    scenario.lanes.clear();
    const QJsonArray array = lanes.toArray();
    // More than kMaxBlocks (10) entries are refused before any entry is read.
    if (array.size() > SimScenario::kMaxBlocks) {
        *error = QStringLiteral("at most %1 lanes").arg(SimScenario::kMaxBlocks);
        return false;
    }
    for (int i = 0; i < array.size(); ++i) {
        // On failure, readLane has already written its message into error.
        const std::optional<SimLaneScenario> lane = readLane(array.at(i), i, error);
        if (!lane)
            return false;
        scenario.lanes.append(*lane);
    }
    return true;
}

void readSettings(FieldReader &reader, SimScenario &scenario)
{
    // seed is a quint32 but is read as an int, so JSON seeds run from 0 to INT_MAX. The default 1
    // passes through both casts unchanged.
    int seed = int(scenario.seed);
    reader.readInt("seed", seed, 0, std::numeric_limits<int>::max());
    scenario.seed = quint32(seed);
    reader.readBool("wired", scenario.wired);
    reader.readMac("coordinator", scenario.coordinatorMac);
    reader.readRate("replyLoss", scenario.replyLossRate);
    reader.readRate("corruptCrc", scenario.corruptCrcRate);
    reader.readBool("splitReplies", scenario.splitReplies);
    // -1 is the lowest value allowed and means the race starts only on command.
    reader.readInt("autoStartMs", scenario.autoStartDelayMs, -1, kMaxDelayMs);
    reader.readBool("speedModel", scenario.speedModel);
    // The range only bounds baud between the two speeds; the next test narrows it to exactly one
    // of them, so any value in between fails there.
    reader.readInt("baud", scenario.initialBaud, SimDefaults::kBaudWired, SimDefaults::kBaudWireless);
    if (scenario.initialBaud != SimDefaults::kBaudWired && scenario.initialBaud != SimDefaults::kBaudWireless)
        reader.fail(QStringLiteral("\"baud\" must be 9600 or 38400"));
    reader.readInt("replyDelayMs", scenario.replyDelayMs, 0, kMaxDelayMs);
    reader.readInt("readyWindowSeconds", scenario.readyWindowSeconds, 0, 1 << 30);
    reader.readBool("gpsFix", scenario.gpsFix);
    // 0 means the coordinator answers the broadcast identifier request; 1..255 names a lane.
    reader.readInt("identifyLane", scenario.identifyResponderLane, 0, 255);
    reader.readBool("indicationStartWords", scenario.indicationStartWords);
    // The coordinator must hold at least one start time.
    reader.readInt("startsHeld", scenario.startsHeld, 1, SimDefaults::kMaxStartsHeld);
}

} // namespace

// blocks is clamped by qBound, so -3 gives no blocks and 12 gives 10. Block i gets lane i + 1,
// that lane's standard MAC and a reaction of 120 + 10·i ms.
SimScenario SimScenario::standard(int blocks)
{
    SimScenario scenario;
    scenario.coordinatorMac = standardMac(kCoordinatorMarker, 0);
    for (int i = 0; i < qBound(0, blocks, kMaxBlocks); ++i) {
        SimLaneScenario lane;
        lane.lane = quint8(i + 1);
        lane.mac = standardMac(0, lane.lane);
        lane.reactionMs = kStandardFirstReactionMs + kStandardReactionStepMs * i;
        scenario.lanes.append(lane);
    }
    return scenario;
}

QString SimScenario::validate() const
{
    // A coordinator MAC of the wrong length, or equal to the broadcast MAC, is refused.
    if (coordinatorMac.size() != SimFrame::kMacLength || coordinatorMac == simBroadcastMac())
        return QStringLiteral("the coordinator needs a MAC");
    if (lanes.size() > kMaxBlocks)
        return QStringLiteral("at most %1 start blocks").arg(kMaxBlocks);
    if (startsHeld < 1 || startsHeld > SimDefaults::kMaxStartsHeld)
        return QStringLiteral("the coordinator holds 1 to %1 start times").arg(SimDefaults::kMaxStartsHeld);
    // The set is seeded with the coordinator's MAC, so a block reusing it counts as a duplicate.
    // The first repeat in list order is the one reported.
    QSet<QByteArray> macs{coordinatorMac};
    for (const SimLaneScenario &lane : lanes) {
        if (lane.mac.size() != SimFrame::kMacLength || lane.mac == simBroadcastMac())
            return QStringLiteral("lane %1 needs a MAC").arg(lane.lane);
        if (macs.contains(lane.mac))
            return QStringLiteral("MAC %1 is used twice").arg(simMacText(lane.mac));
        macs.insert(lane.mac);
    }
    // An empty text means the scenario can run.
    return {};
}

std::optional<SimScenario> parseSimScenario(const QByteArray &json, QString *error)
{
    QString ignored;
    // A null error pointer is redirected to a local string, so every *error below can be written
    // without a check.
    error = error ? error : &ignored;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Text that parses but is not an object, such as [] or 3, reports NoError and gets the object
    // message instead.
    if (document.isNull() || !document.isObject()) {
        *error = parseError.error != QJsonParseError::NoError
                     ? parseError.errorString()
                     : QStringLiteral("the scenario must be a JSON object");
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    FieldReader reader(root, QString());
    reader.checkKeys(topLevelKeys());
    // blocks is read first because standard() builds the lanes and MACs that the other settings
    // and "lanes" then adjust.
    int blocks = 8;
    reader.readInt("blocks", blocks, 0, SimScenario::kMaxBlocks);
    SimScenario scenario = SimScenario::standard(blocks);
    readSettings(reader, scenario);
    // Setting errors stop the parse before the lanes are read, so the message comes from the first
    // stage that failed.
    if (!reader.error.isEmpty()) {
        *error = reader.error;
        return std::nullopt;
    }
    if (!readLanes(root, scenario, error))
        return std::nullopt;
    *error = scenario.validate();
    // Assigning validate's result above also leaves *error empty on success.
    if (!error->isEmpty())
        return std::nullopt;
    return scenario;
}

std::optional<SimScenario> loadSimScenario(const QString &path, QString *error)
{
    QFile file(path);
    // Here error may be null, so each write to it is checked.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // a pipe or a device reports no size: read one byte past the limit to see whether it ends in time
    QByteArray json;
    while (json.size() <= kMaxScenarioFileBytes) {
        // Asks only for what is still missing up to the limit + 1 bytes; with 1048000 bytes
        // already read, it asks for 577. A longer file stops once the size reaches 1048577.
        const QByteArray piece = file.read(kMaxScenarioFileBytes + 1 - json.size());
        // An empty read ends the loop, both at the end of the data and on a read error.
        if (piece.isEmpty())
            break;
        json += piece;
    }
    QString problem;
    // Only a size above the limit means the data did not end in time; exactly 1048576 bytes is
    // accepted.
    if (json.size() > kMaxScenarioFileBytes)
        problem = QStringLiteral("%1 is larger than %2 bytes, too large for a scenario")
                      .arg(path)
                      .arg(kMaxScenarioFileBytes);
    else if (json.trimmed().isEmpty())
        problem = QStringLiteral("%1 is empty; a scenario is a JSON object such as {}").arg(path);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    return parseSimScenario(json, error);
}

QString simScenarioFormatHelp()
{
    // The key names, defaults and ranges here repeat those in topLevelKeys, laneKeys and the
    // readers, so changing one means changing this text too.
    return QStringLiteral(
        "Scenario file (JSON object; every key is optional):\n"
        "  \"seed\": 1                 seed of every random choice (loss, corruption, splitting)\n"
        "  \"wired\": false            wired installation (raw start and alarm headers after the gun)\n"
        "  \"coordinator\": \"15:8d:00:01:00:00\"  the coordinator's MAC\n"
        "  \"blocks\": 8               standard blocks in lanes 1..n (MAC 15:8d:00:00:00:<lane>,\n"
        "                            reactions 120 ms + 10 ms per lane); replaced by \"lanes\"\n"
        "  \"lanes\": [ {              up to 10 blocks\n"
        "      \"lane\": 1, \"mac\": \"15:8d:00:00:00:01\",\n"
        "      \"reaction\": 135         ms after the gun; below the false-start limit (100) is a false\n"
        "                            start; null or \"none\": the block never reacts\n"
        "      \"modeAnswer\": \"wired\"   answer to the operation-mode question: wired, wireless, none\n"
        "      \"ignoreReady\": 0        Ready commands the block lets pass before it follows\n"
        "      \"synchronised\": true, \"syncOffset\": 4   clock difference in ms once synchronised\n"
        "      \"linkQuality\": 240      radio link quality as sent (status 6, 0..255; the program shows\n"
        "                            51 and below as 0); unset: about 240, wandering a little\n"
        "  } ]\n"
        "  \"replyLoss\": 0.0          share of replies that never leave (0..1)\n"
        "  \"corruptCrc\": 0.0         share of replies sent with a wrong CRC (0..1)\n"
        "  \"splitReplies\": false     write every reply in several pieces\n"
        "  \"autoStartMs\": 3000       gun this long after \"everybody ready\"; -1: only on command\n"
        "  \"speedModel\": true        bytes at a link speed other than the coordinator's are lost\n"
        "  \"baud\": 9600              the coordinator's speed at power-on (9600 or 38400)\n"
        "  \"replyDelayMs\": 3         device turnaround\n"
        "  \"readyWindowSeconds\": 300 how long after Ready the program may repeat it\n"
        "  \"gpsFix\": true            GPS state 'A' (else 'V')\n"
        "  \"identifyLane\": 0         who answers a broadcast identifier request: 0 the coordinator\n"
        "  \"indicationStartWords\": false  the start indication (0x0B) also carries the start record\n"
        "                            (items 1 to 3) before its header runs\n"
        "  \"startsHeld\": 255         start times the coordinator holds (1..255); when full the oldest\n"
        "                            goes and status 12 stays at this number\n");
}
