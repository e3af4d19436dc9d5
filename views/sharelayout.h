#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

// Lays notes out in rows across its width, as a text lays out its words: side by side while they fit on
// one line each, a note that does not fit beside the others starts the next row, and one wider than a row
// has a row of its own and wraps there on as many lines as it needs (height for width). So a note takes the
// room the others leave, and every note is shown whole while the rows have the height they ask for. A
// widget placed beside another (a note's button) keeps to that one's row, at its right. Rows lie one
// spacing apart, as the notes of a row do.
class ShareLayout : public QLayout
{
    Q_OBJECT

public:
    explicit ShareLayout(QWidget *parent = nullptr);
    ~ShareLayout() override;

    // The widget goes right after `before` and stays on its row; at the end when `before` is not here.
    void addWidgetBeside(QWidget *widget, QWidget *before);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void invalidate() override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry {
        QLayoutItem *item = nullptr;
        bool beside = false; // keeps to the row of the entry before it
    };
    struct Placed {
        QLayoutItem *item = nullptr;
        QRect rect;
    };

    int gap() const;
    // The shown items in groups that share a row: an item and those placed beside it.
    QList<QList<QLayoutItem *>> groups() const;
    static int need(const QLayoutItem *item);
    int groupNeed(const QList<QLayoutItem *> &group) const;
    // Where the shown items go in that width, from (0, 0); and the height of all rows.
    QList<Placed> arrange(int width, int *height) const;
    QList<Placed> arrangeRow(const QList<QList<QLayoutItem *>> &row, int width, int top, int *height) const;

    QList<Entry> m_entries;
    mutable int m_heightWidth = -1; // the width the height below was found for
    mutable int m_height = 0;
};
