#pragma once

#include <optional>

#include <QCoreApplication>
#include <QString>

#include "mainwindow/meetselection.h"

// The Race list's copy of the meet server's lists as the official refreshes them: shown as the server last
// gave them, refilling while a refresh waits for its replies, or refill failed once one did not come, which
// is told until a later reply from the server succeeds. The first fill, once a server is chosen, is such a
// refresh; it lasts until the athletes of a heat came, so a server that never answered is told too. Only a
// good reply replaces a list (MeetSelection keeps the rest aside), and the heat chosen is found again by its
// ids; one no longer on the server is told until it is found again, another heat is picked or the next Ready.
// The row just changed tells the official's choice of a row from the program's. No widget header: the window
// shows what it says.
class MeetListRefill
{
    Q_DECLARE_TR_FUNCTIONS(MeetListRefill)

public:
    enum class State { Shown, Refilling, RefillFailed };

    State state() const { return m_state; }
    // The lists on their way fill the Race list as the official's refresh does: he asked for them, or the
    // first fill failed before them, so that the race a starter ran meanwhile leaves the lanes to the heat.
    bool fillsAsRefresh() const { return m_state == State::Refilling && (m_officialAsked || m_fillFailed); }

    // A server chosen (the first one found at start among them): its lists are asked for the first time.
    void fillAsked();
    // A refresh button: the lists are asked anew and kept until a good reply replaces them.
    void refreshAsked();
    // A reply of the lists came. The refill ends with the events list; a failed reply ends it at once.
    void competitionsReplied(bool ok);
    void eventsReplied(bool ok);
    // A later good reply from the server (its athletes) ends what a failed refresh told.
    void replySucceeded();
    // A refresh's athletes did not come again: the lanes keep the ones that came.
    void athletesRefreshFailed();
    // The reply of the heat's athletes came; cameBefore: they had come once, and a refresh asked them again.
    void athletesReplied(bool ok, bool cameBefore);

    // The heat chosen was not found again in the events list replied; found again, it is no longer told.
    void heatGone(const HeatLabel &label, const MeetHeat &heat);
    // The events list replied holds the heat told gone: it is not gone any more.
    bool foundAgain(const std::optional<MeetHeat> &listed);
    const std::optional<MeetHeat> &goneHeat() const { return m_goneHeat; }
    // Another heat picked by hand, or the next Ready: the heat gone is no longer told.
    void forgetGoneHeat();

    // The notes of the status bar, in the language at hand; empty when there is nothing to tell.
    QString refreshNote() const;
    QString heatGoneNote() const;

    // The list's row changed in this event (by the program or the official); an activation of the row that
    // changed in the same event is the official's pick of it.
    void rowChanged(int row) { m_rowJustChanged = row; }
    void rowSettled() { m_rowJustChanged = -1; }
    bool isPick(int activatedRow) const { return activatedRow >= 0 && activatedRow == m_rowJustChanged; }

private:
    void ask(bool byOfficial);
    void refillFailed();

    State m_state = State::Shown;
    bool m_awaitingEvents = false;
    bool m_filling = false;       // since the server was chosen, no heat's athletes came
    bool m_fillFailed = false;    // and a reply of that fill failed
    bool m_officialAsked = false; // the lists on their way come from a refresh button
    std::optional<MeetHeat> m_goneHeat;
    HeatLabel m_goneLabel;
    int m_rowJustChanged = -1;
};
