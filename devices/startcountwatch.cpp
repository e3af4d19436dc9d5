#include "devices/startcountwatch.h"

StartCountWatch::Change StartCountWatch::report(quint8 count, quint64 askedAt)
{
    m_last = count;
    // a late reply to an older request says nothing of what came since the reference
    if (askedAt <= m_referenceAt)
        return Change::Unknown;
    const std::optional<quint8> before = m_reference;
    m_reference = count;
    m_referenceAt = askedAt;
    if (!before)
        return Change::Unknown;
    if (count > *before)
        return Change::Moved;
    return count < *before ? Change::Fell : Change::Same;
}

void StartCountWatch::dropBefore(quint64 at)
{
    m_reference.reset();
    m_referenceAt = at;
}
