/*
 * Guards a list of start-block pointers with one mutex, held for the whole of each operation;
 * nothing here deletes a block. blocks() returns a copy, so callers can walk it without the lock,
 * but the copy does not follow later changes.
 */
#include "devices/lockedblocklist.h"

#include <algorithm>

#include <QMutexLocker>

#include "devices/cstartblock.h"

void LockedBlockList::append(CStartBlock *block)
{
    QMutexLocker lock(&m_lock);
    m_blocks.append(block);
}

void LockedBlockList::remove(CStartBlock *block)
{
    QMutexLocker lock(&m_lock);
    // Drops every occurrence of the pointer, so a block appended twice is fully removed.
    m_blocks.removeAll(block);
}

void LockedBlockList::clear()
{
    QMutexLocker lock(&m_lock);
    m_blocks.clear();
}

bool LockedBlockList::contains(CStartBlock *block) const
{
    QMutexLocker lock(&m_lock);
    return m_blocks.contains(block);
}

bool LockedBlockList::containsMac(const QByteArray &mac) const
{
    QMutexLocker lock(&m_lock);
    // Each block's macBytes() is called while the lock is held.
    return std::any_of(m_blocks.cbegin(), m_blocks.cend(),
                       [&mac](const CStartBlock *block) { return block->macBytes() == mac; });
}

CStartBlock *LockedBlockList::at(int index) const
{
    QMutexLocker lock(&m_lock);
    // Any negative or too-large index yields nullptr.
    return m_blocks.value(index, nullptr);
}

int LockedBlockList::size() const
{
    QMutexLocker lock(&m_lock);
    return int(m_blocks.size());
}

QList<CStartBlock *> LockedBlockList::blocks() const
{
    QMutexLocker lock(&m_lock);
    return m_blocks;
}
