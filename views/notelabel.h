#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>

class QEvent;
class QPaintEvent;

// A note, such as a status bar field: text() stays the whole note as set, and the label draws it on as many
// lines as its width needs, broken between words. Its height for a width is what the whole note needs
// there; given less, it draws the lines that fit, the last ending in "…", and its tooltip shows the whole
// note.
class NoteLabel : public QLabel
{
    Q_OBJECT

public:
    explicit NoteLabel(QWidget *parent = nullptr);

    // What the label draws, line by line: the whole note, or its start and "…".
    QStringList shownLines() const;
    QString shownText() const { return shownLines().join(QString()); }
    // The note on one line.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The note's lines at this text width; each keeps the spaces it ends with, so that they join to the note.
    QStringList wrapped(int textWidth) const;
    int linesHeight(int lines) const;
    QMargins textMargins() const;
};
