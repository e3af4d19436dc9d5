#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "mainwindow/meetselection.h"
#include "mainwindow/racedheats.h"

// The next race: its label, heat and start, as the Race bar shows it and the next Ready races it, and the one
// rule that gives it after every input: a race closed, a heat shown or picked, a start set by hand, a typed
// field, a reset, a restart. No widget header: the window shows what it keeps here.
class RaceNumbering
{
public:
    // What the race just closed was.
    enum class Closed { Valid, FalseStart };
    // What the Race list does once a race is closed: stay, step to its next heat, or show no heat (the races
    // after the list's last heat are named by their number).
    enum class Step { Stay, NextHeat, PastLastHeat };

    static constexpr quint32 kMaxRaceNumber = 2147483647; // the settings store keeps a signed number
    static constexpr quint16 kMaxCount = 65535;

    explicit RaceNumbering(quint32 raceNumber = 1, const RacedHeats &raced = {});

    quint32 raceNumber() const { return m_raceNumber; }
    QString customRaceName() const { return m_customName; }
    bool hasCustomName() const { return m_customNameInUse; }
    quint16 heat() const { return m_heat; }
    quint16 start() const { return m_start; }
    bool skipsFalseStartCheck() const { return m_counterReset; }
    // The race is named after the heat the Race list shows (not numbered or named by hand).
    bool namedAfterMeetEvent() const { return m_nameFromMeetEvent; }
    // Named by its number after the list's last heat: the list shows no heat for it.
    bool isPastLastHeat() const { return m_pastLastHeat; }
    bool pickedByHand() const { return m_pickedByHand; }
    bool startSetByHand() const { return m_startByHand; }
    const RacedHeats &racedHeats() const { return m_racedHeats; }

    // The race under way is closed (its last save): the next race by the rule, from what the race was and
    // the heat the list shows (none: no heat in use). A heat picked, a start set by hand or a heat the list
    // landed on since the race's gun: that heat, at that start or its next. Otherwise a false start stays in
    // its heat at the next start; a valid race steps to the list's next heat (the window moves the list and
    // shows it) or, after the last, is followed by races named by their number.
    Step closeRace(Closed closed, const std::optional<ShownHeat> &shown);
    // A Ready took the next race: what was chosen for it is used up.
    void raceReadied();
    // The race-counter reset: race 1, heat 1, start 1, no heat raced. A race closed since the last Ready is
    // closed again as a valid one (its false start no longer counts), which may step the list on; a race on
    // (from its gun to its close) will be closed so.
    Step resetCounter(const std::optional<ShownHeat> &shown, bool raceUnderWay);

    // The heat the list shows now by the program's doing (none: a row without a heat): the race is named
    // after it and goes on at its next start.
    void showHeat(const std::optional<ShownHeat> &shown);
    // The heat chosen is gone from the server and the list landed on another: it is raced as shown, as the
    // first race after a start is, also after a race that closes meanwhile.
    void landOnHeat(const std::optional<ShownHeat> &shown);
    // The official picked the heat: the next race is that heat at its next start, whatever the race under
    // way turns out to be.
    void pickHeat(const std::optional<ShownHeat> &shown);
    // A race had its gun in the heat at that start; true when the heats raced changed.
    bool heatRaced(const MeetHeat &heat, quint16 start);
    // The shown heat's name in another language; a name typed or numbered since stays.
    void renameMeetEvent(const QString &name);
    // The start number one down (not below 1) or one up (not above 65535): the official's choice, kept over
    // the close of the race under way as a pick of the heat shown is.
    void previousStart();
    void nextStart();

    // Typed by hand in the race fields; heat and start take whole numbers 1 to 65535 only.
    void typeRaceLabel(const QString &text);
    bool typeHeat(const QString &text);
    bool typeStart(const QString &text);

    // The race field's text: the custom name, followed by the race number when neither a meet event
    // nor a custom name is in use.
    QString raceInfoText(bool meetEventInUse) const;
    // The race as files name it: the custom name, or the race number.
    QString raceLabel() const;
    // "race_12_h1_s1", without the characters a file name cannot hold.
    QString fileBaseName() const;
    // The race log's label from the race field's text: "race_12_h1_s1".
    static QString raceLogLabel(const QString &raceInfoText, quint16 heat, quint16 start);

private:
    // A race closed since the last Ready, for a reset that takes its false start back.
    struct LastClose {
        Closed closed = Closed::Valid;
        bool chosen = false; // it stayed by the official's choice, not by its false start
    };

    static bool parseCount(const QString &text, quint16 &target);
    Step closeMeetRace(Closed closed, const ShownHeat &shown);
    void numberPastTheLastHeat();
    void nameAfter(const std::optional<ShownHeat> &shown);
    void clearChoices();

    quint32 m_raceNumber = 1;
    QString m_customName;
    bool m_customNameInUse = false;
    bool m_nameFromMeetEvent = false; // the custom name is the shown heat's
    bool m_pastLastHeat = false;
    quint16 m_heat = 1;
    quint16 m_start = 1;
    bool m_pickedByHand = false;
    bool m_startByHand = false;
    bool m_landed = false;
    bool m_heatTyped = false;
    bool m_counterReset = false;
    std::optional<LastClose> m_lastClose;
    RacedHeats m_racedHeats;
};
