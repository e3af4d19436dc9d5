// Notes that share the status bar lie in rows, as words in a text: side by side while they fit, a note that
// does not fit beside the others on the next row, one wider than a row on rows of its own, wrapped between
// words, and a note's button on its note's row. Every note is whole while the rows get the height they ask
// for; given less, the last line shows the note's start and "…", with the whole note in its tooltip.
#include <algorithm>

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>

#include "views/notelabel.h"
#include "views/sharelayout.h"

namespace
{

const QChar kEllipsis(0x2026);
constexpr int kGap = 6;

// Words up to about that width on one line.
QString textOfWidth(const QFont &font, int width, int first)
{
    const QFontMetricsF metrics(font);
    QString text;
    for (int word = first; metrics.horizontalAdvance(text) < width - 40; ++word)
        text += QStringLiteral("note%1 ").arg(word);
    return text.trimmed();
}

// How many lines the text takes at that width when broken between words only; -1 when a word is wider.
int wrappedLines(const QFont &font, const QString &text, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    int lines = 0;
    bool fits = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        fits = fits && line.naturalTextWidth() <= width;
        ++lines;
    }
    layout.endLayout();
    return fits ? lines : -1;
}

bool overlapsVertically(const QWidget *a, const QWidget *b)
{
    return a->geometry().top() <= b->geometry().bottom() && b->geometry().top() <= a->geometry().bottom();
}

} // namespace

class TstStatusNotes : public QObject
{
    Q_OBJECT

private slots:
    void notesLieInRows_data();
    void notesLieInRows();
    void aNoteGivenLessRoomShowsItsStart();
};

void TstStatusNotes::notesLieInRows_data()
{
    // each widget as "note <one-line width>", "hidden <width>" or "button <text width>" (beside the widget
    // before it), the row's width, and the shown widgets by index on each row, rows apart by " | "
    QTest::addColumn<QStringList>("widgets");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("rows");
    QTest::newRow("all on one row") << QStringList{"note 150", "note 200", "note 100"} << 600 << "0 1 2";
    QTest::newRow("one that does not fit beside starts the next row")
        << QStringList{"note 300", "note 400", "note 150"} << 600 << "0 | 1 2";
    QTest::newRow("one wider than the row has rows of its own")
        << QStringList{"note 100", "note 1500", "note 100"} << 600 << "0 | 1 | 2";
    QTest::newRow("a button keeps to its note's row")
        << QStringList{"note 450", "note 150", "button 80"} << 600 << "0 | 1 2";
    QTest::newRow("a button beside a note wider than the row")
        << QStringList{"note 1500", "button 80", "note 100"} << 600 << "0 1 | 2";
    QTest::newRow("a hidden note leaves no room behind")
        << QStringList{"note 250", "hidden 250", "note 250"} << 600 << "0 1";
}

void TstStatusNotes::notesLieInRows()
{
    QFETCH(QStringList, widgets);
    QFETCH(int, room);
    QFETCH(QString, rows);
    QWidget bar;
    auto *layout = new ShareLayout(&bar);
    layout->setSpacing(kGap);
    QList<QWidget *> shown;
    for (const QString &widget : widgets) {
        const int width = widget.section(' ', 1).toInt();
        if (widget.startsWith("button")) {
            auto *button = new QPushButton(textOfWidth(bar.font(), width, int(shown.size()) * 100), &bar);
            layout->addWidgetBeside(button, shown.constLast());
            shown << button;
            continue;
        }
        auto *note = new NoteLabel(&bar);
        note->setText(textOfWidth(note->font(), width, int(shown.size()) * 100));
        layout->addWidget(note);
        if (widget.startsWith("hidden"))
            note->hide();
        else
            shown << note;
    }
    bar.resize(room, bar.heightForWidth(room));
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    // row by row, each below the one before, its widgets side by side from the left inside the room
    int previousBottom = -1;
    for (const QString &row : rows.split(" | ")) {
        QList<QWidget *> inRow;
        for (const QString &index : row.split(' '))
            inRow << shown.at(index.toInt());
        int x = 0;
        for (const QWidget *widget : std::as_const(inRow)) {
            const QString where = QStringLiteral("widget %1 at %2")
                                      .arg(shown.indexOf(widget))
                                      .arg(QString::number(widget->x()) + ',' + QString::number(widget->y()));
            QVERIFY2(widget->isVisible(), qPrintable(where));
            QVERIFY2(widget->y() > previousBottom, qPrintable(where));
            QVERIFY2(widget->x() >= x && widget->geometry().right() < room, qPrintable(where));
            QVERIFY2(overlapsVertically(widget, inRow.first()), qPrintable(where));
            x = widget->geometry().right() + 1 + kGap;
        }
        for (const QWidget *widget : std::as_const(inRow))
            previousBottom = std::max(previousBottom, widget->geometry().bottom());
    }
    QVERIFY2(previousBottom < bar.height(), qPrintable(QString::number(bar.height())));

    // each note whole: its lines, broken between words, within its room
    for (const QWidget *widget : std::as_const(shown)) {
        const auto *note = qobject_cast<const NoteLabel *>(widget);
        if (!note)
            continue;
        QCOMPARE(note->shownText(), note->text());
        const QRect text = note->contentsRect();
        const int lines = wrappedLines(note->font(), note->text(), text.width());
        QVERIFY2(lines > 0, qPrintable(note->text()));
        const QFontMetrics metrics(note->font());
        QVERIFY2(text.height() >= metrics.height() + (lines - 1) * metrics.lineSpacing(),
                 qPrintable(QStringLiteral("%1 lines in %2 px").arg(lines).arg(text.height())));
        if (note->text().size() > 200)
            QVERIFY(lines > 1);
    }
}

// A note wider than its row in a bar one line high: its start and "…", the whole note in its tooltip.
void TstStatusNotes::aNoteGivenLessRoomShowsItsStart()
{
    QWidget bar;
    auto *layout = new ShareLayout(&bar);
    layout->setSpacing(kGap);
    auto *longNote = new NoteLabel(&bar);
    layout->addWidget(longNote);
    const QString longText = textOfWidth(longNote->font(), 2000, 0);
    longNote->setText(longText);
    NoteLabel shortNote;
    const QString shortText("Lane 3");
    shortNote.setText(shortText);
    const int oneLineHigh = longNote->sizeHint().height();
    bar.resize(500, oneLineHigh);
    bar.show();
    shortNote.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar) && QTest::qWaitForWindowExposed(&shortNote));
    QVERIFY(bar.heightForWidth(500) > oneLineHigh);
    QTRY_COMPARE(longNote->size(), QSize(500, oneLineHigh));

    QCOMPARE(shortNote.shownText(), shortText);
    const QString shown = longNote->shownText();
    QVERIFY2(shown.endsWith(kEllipsis) && longText.startsWith(shown.chopped(1)) && shown.size() > 10,
             qPrintable(shown));
    QCOMPARE(longNote->shownLines().size(), 1);
    QCOMPARE(longNote->text(), longText); // the caller's text stays whole

    // the pointer over the cut note shows all of it; over the whole one, nothing
    QHelpEvent overLong(QEvent::ToolTip, QPoint(5, 5), longNote->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(longNote, &overLong);
    QTRY_COMPARE(QToolTip::text(), longText);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QHelpEvent overShort(QEvent::ToolTip, QPoint(5, 5), shortNote.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&shortNote, &overShort);
    QVERIFY(!QToolTip::isVisible());

    // given the height it asks for, it is whole
    bar.resize(500, bar.heightForWidth(500));
    QTRY_COMPARE(longNote->shownText(), longText);
    QVERIFY(longNote->shownLines().size() > 2);
}

QTEST_MAIN(TstStatusNotes)
#include "tst_statusnotes.moc"
