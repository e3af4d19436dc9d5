#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "mainwindow/meetselection.h"

// The result posts of the races whose posts the meet server has not all confirmed, and which of them it did
// not confirm. A post is sent once, so a race is told until its own posts are confirmed or another server is
// chosen, whatever later races do; a race posted nowhere is told until then too. No widget header: the
// window shows what it says.
class ResultPostWatch
{
    Q_DECLARE_TR_FUNCTIONS(ResultPostWatch)

public:
    // The races kept in full, a bound on memory for a server that never answers all day. Past it the oldest
    // stay named, as the ones a starter has lost track of, and a later race is only counted: its posts are
    // no longer watched, and it is told to be checked on the server.
    static constexpr int kMaxRaces = 50;

    // The race whose results were posted, by what names it.
    struct PostedRace {
        QString name; // the race field at Ready, in the language of that moment
        quint16 heat = 1;
        quint16 start = 1;
        MeetHeat meetHeat;
        HeatLabel label; // the heat's name in the language at hand
    };

    struct Missing {
        PostedRace race;
        QList<quint8> lanes;    // whose results the server did not confirm
        bool notice = false;    // nor the heat's what-is-happening post
        bool notPosted = false; // nothing of the race was sent: its heat's athletes were not in the lanes
    };

    // The race's posts went out; a heat race whose lanes gave no participation went nowhere and is told so.
    void racePosted(const PostedRace &race, const RacePosts &posts);
    // A race of a heat was posted nowhere: its athletes had not come from the server.
    void raceNotPosted(const PostedRace &race);
    // A post's reply came; true when what is missing changed.
    bool postFinished(quint64 post, bool reached);
    // Another server: what the last one missed is no longer told.
    bool forget();
    // Per race kept, oldest first; empty when every post got through.
    QList<Missing> missing() const;
    // Races past kMaxRaces: counted only.
    int racesNotFollowed() const { return m_notFollowed; }

    // Some post has no reply yet.
    bool awaitingReplies() const;
    // No more replies are waited for: the posts still without one are not confirmed. True when that changed
    // what is missing.
    bool giveUpReplies();

    // Every race told, one sentence each in the language at hand, oldest first; then the races not followed.
    QStringList told() const;
    // The status bar's note: the first race told and how many more; empty when nothing is told.
    QString note() const;

    // One whole sentence per race in the language at hand: the race by the given name, its heat and start,
    // and what the server did not confirm.
    static QString describe(const Missing &missing, const QString &raceName);
    // The race's name in the language at hand: its heat's, or the race field's for a race of no heat.
    static QString raceName(const PostedRace &race);

private:
    struct Race {
        RacePosts pending;
        Missing missing;

        bool isTold() const { return !missing.lanes.isEmpty() || missing.notice || missing.notPosted; }
        bool isConfirmed() const { return pending.results.isEmpty() && pending.notice == 0 && !isTold(); }
        // True when the post is one of this race's.
        bool settle(quint64 post, bool reached);
    };

    void keep(const Race &race);
    static QString moreRaces(const QString &first, int more);
    static QString describeNotFollowed(int races);

    QList<Race> m_races;
    int m_notFollowed = 0;
};
