#pragma once

#include <optional>

#include <QtGlobal>

// The coordinator's count of the start times it holds (status field 12), as the reference a gun is proven
// against. A count that moved past one reported since the last proven gun (or since the link came up)
// tells of a gun since; a count that falls tells of a coordinator that restarted, never of a gun. A full
// list keeps its count, so a count that stays proves nothing either way.
class StartCountWatch
{
public:
    enum class Change {
        Unknown, // no count reported since the reference was dropped, or older news than the reference
        Same,
        Moved,
        Fell,
    };

    // A count the coordinator reported, with the link event its status request was sent at.
    Change report(quint8 count, quint64 askedAt);
    // Counts asked at or before the link event `at` serve no more: the link was lost, the coordinator
    // replaced, or a gun proven then that an earlier count may not hold yet.
    void dropBefore(quint64 at);
    // The last count reported, whatever it serves for.
    std::optional<quint8> last() const { return m_last; }

private:
    std::optional<quint8> m_reference;
    quint64 m_referenceAt = 0; // the reference, and anything asked before it, is older news
    std::optional<quint8> m_last;
};
