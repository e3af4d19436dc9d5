#pragma once

#include <functional>

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QList>
#include <QTest>
#include <QTimer>

#include "../common/modalanswerer.h"
#include "meetracefixture.h"

// Quit as the program ends for real: Ctrl+Q where the system sends keys, the event loop run until Quit
// leaves it, then the window deleted, the way main() ends it.
struct QuitRun {
    static constexpr int kProgramHungMs = 120000;
    static constexpr int kExitCodeHung = 99;

    int exitCode = -1;
    qint64 quitMs = -1; // from Ctrl+Q to the end of the event loop
    QList<ModalAnswerer::Seen> boxes;

    // Ctrl+Q now, or when `quitWhen` calls the function it is given; the boxes get these answers, and
    // `lastBoxShown` runs while the last of them waits.
    static QuitRun untilQuit(MeetRaceFixture &fixture, const QList<QDialogButtonBox::StandardButton> &answers,
                             const std::function<void(std::function<void()>)> &quitWhen = {},
                             const std::function<void()> &lastBoxShown = {})
    {
        MainWindow *window = fixture.window;
        ModalAnswerer answerer;
        QElapsedTimer clock;
        bool pressed = false;
        const auto pressCtrlQ = [&] {
            if (pressed)
                return;
            pressed = true;
            QTimer::singleShot(0, window, [&] {
                for (int i = 0; i < answers.size(); ++i)
                    answerer.answer(answers[i], QString(), i + 1 == answers.size() ? lastBoxShown : nullptr);
                clock.start();
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : window, Qt::Key_Q, Qt::ControlModifier);
            });
        };
        if (quitWhen)
            quitWhen(pressCtrlQ);
        else
            pressCtrlQ();
        QTimer hung;
        hung.setSingleShot(true);
        QObject::connect(&hung, &QTimer::timeout, qApp, [] { QCoreApplication::exit(kExitCodeHung); });
        hung.start(kProgramHungMs);
        QuitRun run;
        run.exitCode = QApplication::exec();
        run.quitMs = clock.isValid() ? clock.elapsed() : -1;
        run.boxes = answerer.seen;
        delete fixture.window;
        fixture.window = nullptr;
        return run;
    }
};
