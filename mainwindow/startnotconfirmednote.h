#pragma once

#include <QCoreApplication>
#include <QString>

// A start told for a race that the start blocks never confirmed: the race was not saved or posted, and the
// Race bar stays on it. Named in the status bar, and in Quit's box, until the next race is saved or the
// official readies again. No widget header.
class StartNotConfirmedNote
{
    Q_DECLARE_TR_FUNCTIONS(StartNotConfirmedNote)

public:
    // raceName as a note names a race.
    void notConfirmed(const QString &raceName) { m_race = raceName; }
    void clear() { m_race.clear(); }
    // In the language at hand; empty when nothing is to be told.
    QString text() const;

private:
    QString m_race;
};
