#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>

class CStartBlock;

// A list of start blocks that the GUI thread and the test dialogs' threads read and change alike.
class LockedBlockList
{
public:
    void append(CStartBlock *block);
    void remove(CStartBlock *block);
    void clear();
    bool contains(CStartBlock *block) const;
    bool containsMac(const QByteArray &mac) const;
    CStartBlock *at(int index) const; // nullptr outside the list
    int size() const;
    QList<CStartBlock *> blocks() const;

private:
    mutable QMutex m_lock;
    QList<CStartBlock *> m_blocks;
};
