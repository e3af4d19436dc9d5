/*
 * Tracks, per race, which result posts and which notice the meet server has not confirmed, and
 * turns them into translated sentences. racePosted and raceNotPosted add a Race that holds its
 * still pending posts and what is already known to be missing. postFinished and giveUpReplies move
 * posts out of pending, adding failed lanes or the notice to missing. A race leaves the list only
 * in postFinished, once nothing is pending or told, or all at once in forget. told and note both
 * read missing(), so they name the same races in the same order.
 */
#include "mainwindow/resultpostwatch.h"

#include <algorithm>

void ResultPostWatch::racePosted(const PostedRace &race, const RacePosts &posts)
{
    // no lane held one of the heat's athletes: nothing went out, and nothing ever will
    const bool nowhere = posts.results.isEmpty() && posts.notice == 0;
    // The posts start as pending with nothing missing yet; a race with no posts at all is kept as
    // notPosted, so isTold holds and isConfirmed never does, and it stays named until forget.
    keep({posts, Missing{race, {}, false, nowhere}});
}

void ResultPostWatch::raceNotPosted(const PostedRace &race)
{
    // An empty RacePosts leaves nothing for postFinished to match, so this race stays told until
    // forget.
    keep({RacePosts(), Missing{race, {}, false, true}});
}

void ResultPostWatch::keep(const Race &race)
{
    // Past kMaxRaces a race is only counted: postFinished never finds its posts and returns false
    // for them, and told gives all such races one shared sentence.
    if (m_races.size() < kMaxRaces)
        m_races.append(race);
    else
        ++m_notFollowed;
}

bool ResultPostWatch::Race::settle(quint64 post, bool reached)
{
    // The post != 0 test keeps a race without a notice, whose pending.notice is 0, from matching
    // post number 0; a reached notice clears missing.notice, a failed one sets it.
    if (pending.notice == post && post != 0) {
        pending.notice = 0;
        missing.notice = !reached;
        return true;
    }
    // Otherwise the post is looked for among the pending lane results; a failed one adds its lane
    // to missing, and either way it leaves pending, so a second reply with the same number finds
    // nothing here.
    const auto result = std::find_if(pending.results.begin(), pending.results.end(),
                                     [post](const RacePosts::Result &r) { return r.post == post; });
    if (result == pending.results.end())
        return false;
    if (!reached)
        missing.lanes.append(result->lane);
    pending.results.erase(result);
    return true;
}

bool ResultPostWatch::postFinished(quint64 post, bool reached)
{
    for (int index = 0; index < m_races.size(); ++index) {
        // Races are tried oldest first, and the search stops at the first race that owns the post.
        if (!m_races[index].settle(post, reached))
            continue;
        // only a race's own posts clear it: a later race getting through says nothing of it
        if (m_races[index].isConfirmed())
            m_races.removeAt(index);
        // A reached post only shrinks pending, which changes nothing told, so the result is false;
        // a failed one adds a lane or the notice, so it is true. Example: lane 4's post fails,
        // missing.lanes gains 4 and the call returns true.
        return !reached;
    }
    return false;
}

bool ResultPostWatch::forget()
{
    // told() is read before the clear because afterwards it is always empty; the result says
    // whether there was something shown to take back.
    const bool wasTold = !told().isEmpty();
    m_races.clear();
    m_notFollowed = 0;
    return wasTold;
}

QList<ResultPostWatch::Missing> ResultPostWatch::missing() const
{
    QList<Missing> missing;
    for (const Race &race : m_races) {
        // Races whose posts are still pending with nothing failed yet are left out, as are fully
        // confirmed ones.
        if (race.isTold())
            missing.append(race.missing);
    }
    return missing;
}

bool ResultPostWatch::awaitingReplies() const
{
    return std::any_of(m_races.cbegin(), m_races.cend(), [](const Race &race) {
        // Races past kMaxRaces are not in m_races, so their replies are never waited for.
        return !race.pending.results.isEmpty() || race.pending.notice != 0;
    });
}

bool ResultPostWatch::giveUpReplies()
{
    bool changed = false;
    for (Race &race : m_races) {
        // Every lane still pending counts as unconfirmed; pending is emptied below, so later
        // replies for these posts match nothing.
        for (const RacePosts::Result &result : std::as_const(race.pending.results))
            race.missing.lanes.append(result.lane);
        // Measured before pending is reset; a race with nothing pending leaves changed as it was.
        changed = changed || !race.pending.results.isEmpty() || race.pending.notice != 0;
        // A pending notice sets missing.notice, and a notice that already failed stays set.
        race.missing.notice = race.missing.notice || race.pending.notice != 0;
        race.pending = RacePosts();
    }
    return changed;
}

QStringList ResultPostWatch::told() const
{
    QStringList sentences;
    for (const Missing &race : missing())
        sentences << describe(race, raceName(race.race));
    // One sentence covers every race past kMaxRaces, however many there are.
    if (m_notFollowed > 0)
        sentences << describeNotFollowed(m_notFollowed);
    return sentences;
}

QString ResultPostWatch::note() const
{
    const QList<Missing> races = missing();
    // With no race told, the note is the not-followed sentence alone, or empty when that count is
    // 0.
    if (races.isEmpty())
        return m_notFollowed > 0 ? describeNotFollowed(m_notFollowed) : QString();
    const Missing &first = races.first();
    // Example: three races told and two not followed give the first race's sentence with "and 4
    // more races" (3 - 1 + 2).
    return moreRaces(describe(first, raceName(first.race)), int(races.size()) - 1 + m_notFollowed);
}

QString ResultPostWatch::raceName(const PostedRace &race)
{
    // A heat label with text wins; the race field's name is used only when the label is empty.
    return race.label.isEmpty() ? race.name : race.label.text();
}

QString ResultPostWatch::moreRaces(const QString &first, int more)
{
    // Zero or fewer extra races: the first sentence alone.
    if (more <= 0)
        return first;
    // one race apart: English takes its plural from the source text
    const QString sentence =
        more == 1 ? tr("%1 (and one more race)") : tr("%1 (and %n more races)", nullptr, more);
    return sentence.arg(first);
}

QString ResultPostWatch::describeNotFollowed(int races)
{
    return races == 1 ? tr("One later race was not followed: check its results on the meet server")
                      : tr("%n later races were not followed: check their results on the meet server",
                           nullptr, races);
}

QString ResultPostWatch::describe(const Missing &missing, const QString &raceName)
{
    // Lanes are sorted on a copy, so the sentence lists them in ascending order whatever order the
    // replies failed in; example: lanes 6 and 2 give "2, 6".
    QList<quint8> sorted = missing.lanes;
    std::sort(sorted.begin(), sorted.end());
    QStringList numbers;
    for (const quint8 lane : std::as_const(sorted))
        numbers << QString::number(lane);
    const QString lanes = numbers.join(QStringLiteral(", "));
    // whole sentences: the languages order and inflect them each their own way
    QString sentence;
    // notPosted is checked first, so it wins over any lanes or notice; for a race from missing()
    // that is not notPosted, no lanes means the notice failed.
    if (missing.notPosted)
        sentence = tr("Race %1, heat %2, start %3: not posted to the meet server, its athletes had not come");
    else if (numbers.isEmpty())
        sentence = tr("Race %1, heat %2, start %3: the meet server has not confirmed the heat's notice");
    else if (numbers.size() == 1 && missing.notice)
        sentence =
            tr("Race %1, heat %2, start %3: the meet server has not confirmed the result of lane %4 or "
               "the heat's notice");
    else if (numbers.size() == 1)
        sentence = tr("Race %1, heat %2, start %3: the meet server has not confirmed the result of lane %4");
    else if (missing.notice)
        sentence = tr("Race %1, heat %2, start %3: the meet server has not confirmed the results of lanes %4 "
                      "or the heat's notice");
    else
        sentence =
            tr("Race %1, heat %2, start %3: the meet server has not confirmed the results of lanes %4");
    const QString heat = QString::number(missing.race.heat);
    const QString start = QString::number(missing.race.start);
    // one pass: a race name that holds a "%" is taken as it is
    return numbers.isEmpty() ? sentence.arg(raceName, heat, start)
                             : sentence.arg(raceName, heat, start, lanes);
}
