/*
 * Draws a label's plain text wrapped to its width and, when the height is short, keeps only the
 * lines that fit, with the last one ending in an ellipsis. wrapped() breaks the text into lines
 * that are slices of it, and shownLines() trims them to the height. Joining the shown lines gives
 * text() only when nothing was cut: event() uses that to decide on a tooltip, and paintEvent()
 * draws the same lines. sizeHint() asks for one unwrapped line, minimumSizeHint() for the ellipsis
 * alone, and heightForWidth() for every wrapped line.
 */
#include "views/notelabel.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <QToolTip>

namespace
{

const QString kEllipsis = QStringLiteral("\u2026");
constexpr qreal kUnbounded = 1e6; // wider than any note on one line

} // namespace

NoteLabel::NoteLabel(QWidget *parent) : QLabel(parent)
{
    // Plain text, so lines can be cut from text() by character offset; the height-for-width flag
    // lets parent layouts ask heightForWidth().
    setTextFormat(Qt::PlainText);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QMargins NoteLabel::textMargins() const
{
    // Both the contents margins and QLabel's own margin() lie around the text, so every measure
    // here takes off both.
    return contentsMargins() + QMargins(margin(), margin(), margin(), margin());
}

QStringList NoteLabel::wrapped(int textWidth) const
{
    const QString note = text();
    if (note.isEmpty())
        return {};
    QTextLayout layout(note, font());
    QTextOption option;
    // a word wider than the room is broken rather than cut
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Clamped to 1, so a zero or negative width still gives each line a positive width.
        line.setLineWidth(std::max(textWidth, 1));
        lines << note.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

int NoteLabel::linesHeight(int lines) const
{
    const QFontMetrics metrics = fontMetrics();
    // With a height of 16 and a line spacing of 18, three lines need 16 + 2 × 18 = 52 pixels; zero
    // lines need none.
    return lines > 0 ? metrics.height() + (lines - 1) * metrics.lineSpacing() : 0;
}

QStringList NoteLabel::shownLines() const
{
    const QRect room = rect() - textMargins();
    if (room.width() <= 0)
        return text().isEmpty() ? QStringList()
                                : QStringList{fontMetrics().elidedText(text(), Qt::ElideRight, 0)};
    QStringList lines = wrapped(room.width());
    // One line is kept even when the room is shorter than a line; another is added while its
    // height still fits.
    int fitting = 1;
    while (fitting < lines.size() && linesHeight(fitting + 1) <= room.height())
        ++fitting;
    if (lines.size() <= fitting)
        return lines;
    // the last line that fits takes the rest of the note, cut where the room ends
    qsizetype drawn = 0;
    for (int i = 0; i < fitting - 1; ++i)
        drawn += lines.at(i).size();
    lines.resize(fitting);
    lines.last() = fontMetrics().elidedText(text().mid(drawn), Qt::ElideRight, room.width());
    return lines;
}

QSize NoteLabel::sizeHint() const
{
    // measured as it is laid out, so that this width holds it on one line
    QTextLayout layout(text(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(kUnbounded);
    // With no text there is no valid line and the width is 0.
    const qreal natural = line.isValid() ? line.naturalTextWidth() : 0;
    layout.endLayout();
    const QMargins around = textMargins();
    return {int(std::ceil(natural)) + around.left() + around.right(),
            linesHeight(1) + around.top() + around.bottom()};
}

QSize NoteLabel::minimumSizeHint() const
{
    // as narrow as "…": a long note never widens the window
    const QMargins around = textMargins();
    return {fontMetrics().horizontalAdvance(kEllipsis) + around.left() + around.right(),
            linesHeight(1) + around.top() + around.bottom()};
}

int NoteLabel::heightForWidth(int width) const
{
    const QMargins around = textMargins();
    // At least one line, so an empty note still asks for one line's height.
    const int lines = std::max(int(wrapped(width - around.left() - around.right()).size()), 1);
    return linesHeight(lines) + around.top() + around.bottom();
}

bool NoteLabel::event(QEvent *event)
{
    // A tooltip set on the label is left to QLabel; only the automatic tooltip for a cut note is
    // handled here.
    if (event->type() != QEvent::ToolTip || !toolTip().isEmpty())
        return QLabel::event(event);
    // the note as it stands now: callers set the text alone
    if (shownText() == text()) {
        QToolTip::hideText();
        // A whole note shows no tooltip: any earlier tooltip is hidden and the event is marked
        // ignored.
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
    }
    return true;
}

void NoteLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = rect() - textMargins();
    const QStringList lines = shownLines();
    const QFontMetrics metrics = fontMetrics();
    const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), alignment());
    int top = room.top();
    // VCenter centres the block of lines and AlignBottom puts it at the bottom, but in both cases
    // never above the room's top.
    if (aligned & Qt::AlignVCenter)
        top += std::max((room.height() - linesHeight(int(lines.size()))) / 2, 0);
    else if (aligned & Qt::AlignBottom)
        top = std::max(room.bottom() + 1 - linesHeight(int(lines.size())), room.top());
    const int horizontal = int(aligned & Qt::AlignHorizontal_Mask);
    for (const QString &line : lines) {
        // Each line gets a rect one font height tall and moves down by the line spacing, matching
        // linesHeight().
        style()->drawItemText(&painter, QRect(room.left(), top, room.width(), metrics.height()),
                              horizontal | Qt::AlignTop, palette(), isEnabled(), line, foregroundRole());
        top += metrics.lineSpacing();
    }
}
