/*
 * Places widgets in rows the way words are placed in text, with each row's height taken from its
 * notes' heights at their widths. Entries keep insertion order, each with a flag that ties it to
 * the entry before it. groups() turns the shown entries into groups that must share a row,
 * arrange() fills rows greedily with those groups, and arrangeRow() gives one row its widths,
 * heights and positions. heightForWidth() and setGeometry() both run arrange(); heightForWidth()
 * caches the total height for each width until invalidate() clears it.
 */
#include "views/sharelayout.h"

#include <algorithm>

#include <QWidget>

ShareLayout::ShareLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

ShareLayout::~ShareLayout()
{
    // The layout owns the items it holds; takeAt() hands an item back to the caller instead.
    for (const Entry &entry : std::as_const(m_entries))
        delete entry.item;
}

void ShareLayout::addWidgetBeside(QWidget *widget, QWidget *before)
{
    // addChildWidget() makes the widget a child of the layout's parent widget before its item is
    // stored.
    addChildWidget(widget);
    const int at = indexOf(before);
    if (at < 0)
        m_entries.append({new QWidgetItem(widget), false});
    else
        m_entries.insert(at + 1, {new QWidgetItem(widget), true});
    // invalidate() drops the cached height so the new entry is counted.
    invalidate();
}

void ShareLayout::addItem(QLayoutItem *item)
{
    m_entries.append({item, false});
    invalidate();
}

int ShareLayout::count() const
{
    return int(m_entries.size());
}

QLayoutItem *ShareLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *ShareLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    QLayoutItem *item = m_entries.takeAt(index).item;
    invalidate();
    return item;
}

int ShareLayout::gap() const
{
    return std::max(spacing(), 0); // a plain layout has no spacing until it is given one
}

QList<QList<QLayoutItem *>> ShareLayout::groups() const
{
    QList<QList<QLayoutItem *>> groups;
    bool previousShown = false;
    for (const Entry &entry : m_entries) {
        // A hidden widget's item is empty, so it is skipped and takes neither room nor a gap.
        const bool shown = !entry.item->isEmpty();
        if (shown) {
            // beside a note that is hidden, a widget stands on its own
            if (entry.beside && previousShown && !groups.isEmpty())
                groups.last().append(entry.item);
            else
                groups.append({entry.item});
        }
        // Tracked for every entry, hidden ones included, so a beside entry never joins a group
        // across a hidden entry.
        previousShown = shown;
    }
    return groups;
}

int ShareLayout::need(const QLayoutItem *item)
{
    // The one-line width, but never less than the minimum width.
    return std::max(item->sizeHint().width(), item->minimumSize().width());
}

int ShareLayout::groupNeed(const QList<QLayoutItem *> &group) const
{
    // Gaps lie only between members: a note of 150 with its button of 80 and a gap of 6 needs 236.
    int width = gap() * int(group.size() - 1);
    for (const QLayoutItem *item : group)
        width += need(item);
    return width;
}

QList<ShareLayout::Placed> ShareLayout::arrange(int width, int *height) const
{
    QList<Placed> placed;
    int top = 0;
    QList<QList<QLayoutItem *>> row;
    int used = 0;
    // Lays out the gathered row at `top`, moves `top` down by the row's height plus one gap, and
    // starts an empty row.
    const auto closeRow = [&] {
        int rowHeight = 0;
        placed << arrangeRow(row, width, top, &rowHeight);
        top += rowHeight + gap();
        row.clear();
        used = 0;
    };
    for (const QList<QLayoutItem *> &group : groups()) {
        const int groupWidth = groupNeed(group);
        // A group that would overflow starts the next row unless the row is empty, so a group
        // wider than the width is still placed, alone. At width 600 and gap 6, groups of 300, 400
        // and 150 give rows of 300 and of 400 + 6 + 150 = 556.
        if (!row.isEmpty() && used + gap() + groupWidth > width)
            closeRow();
        used += (row.isEmpty() ? 0 : gap()) + groupWidth;
        row.append(group);
    }
    // After the last row, top holds one gap too many, and the height drops it; with no rows the
    // height is 0.
    if (!row.isEmpty())
        closeRow();
    *height = std::max(top - gap(), 0);
    return placed;
}

// A group wider than the row is alone on it: its widgets that wrap share what the others leave. A row with
// room to spare gives it to its last note.
QList<ShareLayout::Placed> ShareLayout::arrangeRow(const QList<QList<QLayoutItem *>> &row, int width, int top,
                                                   int *height) const
{
    QList<Placed> placed;
    for (const QList<QLayoutItem *> &group : row) {
        const int wrapping = int(std::count_if(
            group.cbegin(), group.cend(), [](const QLayoutItem *item) { return item->hasHeightForWidth(); }));
        // Only a group wider than the row has an overflow, and arrange() always leaves such a
        // group alone on its row.
        const int over = std::max(groupNeed(group) - width, 0);
        int taken = 0;
        for (QLayoutItem *item : group) {
            int itemWidth = need(item);
            if (over > 0 && item->hasHeightForWidth()) {
                // The overflow is split evenly over the wrapping items, the first ones taking one
                // extra pixel for the remainder, and no item goes below its minimum width: 905
                // over two notes gives 453 and 452. A note of 1500 with an 80 button in 600 at gap
                // 6 is over by 986 and narrows to 514.
                const int share = over / wrapping + (taken++ < over % wrapping ? 1 : 0);
                itemWidth = std::max(itemWidth - share, item->minimumSize().width());
            }
            placed.append({item, QRect(0, top, itemWidth, 0)});
        }
    }
    // the row's last note takes what the row leaves
    int used = gap() * int(placed.size() - 1);
    for (const Placed &one : std::as_const(placed))
        used += one.rect.width();
    const auto last = std::find_if(placed.rbegin(), placed.rend(),
                                   [](const Placed &one) { return one.item->hasHeightForWidth(); });
    // The last wrapping item widens by the unused width, up to its maximum width; a row without
    // one keeps its spare room.
    if (used < width && last != placed.rend())
        last->rect.setWidth(std::min(last->rect.width() + width - used, last->item->maximumSize().width()));
    int rowHeight = 0;
    for (Placed &one : placed) {
        // Wrapping items get the height their width needs, others their hinted height, both
        // clamped to their limits; the tallest sets the row's height.
        const int wanted = one.item->hasHeightForWidth() ? one.item->heightForWidth(one.rect.width())
                                                         : one.item->sizeHint().height();
        one.rect.setHeight(
            std::clamp(wanted, one.item->minimumSize().height(), one.item->maximumSize().height()));
        rowHeight = std::max(rowHeight, one.rect.height());
    }
    // side by side, each in the middle of the row's height
    int x = 0;
    for (Placed &one : placed) {
        one.rect.moveTo(x, top + (rowHeight - one.rect.height()) / 2);
        x += one.rect.width() + gap();
    }
    *height = rowHeight;
    return placed;
}

QSize ShareLayout::sizeHint() const
{
    // every note on one line, side by side
    QSize row(0, 0);
    for (const QList<QLayoutItem *> &group : groups()) {
        // Gaps are added only between groups; the height is the tallest one-line hint.
        row.rwidth() += (row.width() > 0 ? gap() : 0) + groupNeed(group);
        for (const QLayoutItem *item : group)
            row.setHeight(std::max(row.height(), item->sizeHint().height()));
    }
    return row.grownBy(contentsMargins());
}

QSize ShareLayout::minimumSize() const
{
    // the widest group with its notes at their narrowest, one line high: the height comes with the width
    QSize least(0, 0);
    for (const QList<QLayoutItem *> &group : groups()) {
        int width = gap() * int(group.size() - 1);
        for (const QLayoutItem *item : group) {
            // Wrapping items count at their minimum width, since they can wrap; others count at
            // their full need.
            width += item->hasHeightForWidth() ? item->minimumSize().width() : need(item);
            least.setHeight(std::max(least.height(), item->minimumSize().height()));
        }
        least.setWidth(std::max(least.width(), width));
    }
    return least.grownBy(contentsMargins());
}

int ShareLayout::heightForWidth(int width) const
{
    // The height is cached per width, so repeated asks for the same width skip the layout pass
    // until invalidate() sets m_heightWidth back to -1.
    if (width != m_heightWidth) {
        const QMargins margins = contentsMargins();
        arrange(width - margins.left() - margins.right(), &m_height);
        m_height += margins.top() + margins.bottom();
        m_heightWidth = width;
    }
    return m_height;
}

void ShareLayout::invalidate()
{
    m_heightWidth = -1;
    QLayout::invalidate();
}

void ShareLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect room = contentsRect();
    int height = 0;
    // Rows are laid out from (0, 0) and then moved into the contents rect.
    for (const Placed &one : arrange(room.width(), &height)) {
        QRect place = one.rect.translated(room.topLeft());
        // rows past the room's end get what is left: a note then shows its start and "…"
        place.setBottom(std::min(place.bottom(), std::max(room.bottom(), place.top() - 1)));
        // For a room ending at y 20, a note spanning 10 to 50 now ends at 20, and one starting at
        // 30 gets bottom 29, a height of 0.
        one.item->setGeometry(place);
    }
}
