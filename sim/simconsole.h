/*
 * Declares the console that reads simulator commands from standard input; m_pending carries the
 * bytes of an unfinished line from one read to the next.
 */
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTextStream>

class DeviceSimulator;

// Reads commands for the simulated installation from standard input, one a line.
class SimConsole : public QObject
{
    Q_OBJECT

public:
    // The pointers are stored as given; out receives help and status text.
    SimConsole(DeviceSimulator *simulator, QTextStream *out, QObject *parent = nullptr);

    static QString helpText();

signals:
    // Emitted for "quit"; the console itself stops nothing.
    void quitRequested();

private:
    void readInput();
    void runCommand(const QString &line);
    bool runPlainCommand(const QString &line);
    bool runTimedCommand(const QString &command, const QString &ms);
    bool runOffCommand(const QString &command);
    bool runNoiseCommand(const QString &command, const QString &bytes, const QString &ms);
    void printStatus();

    DeviceSimulator *m_simulator;
    QTextStream *m_out;
    // The notifier watches STDIN_FILENO from construction on.
    QSocketNotifier m_notifier;
    QByteArray m_pending;
};
