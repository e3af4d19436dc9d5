/*
 * Formats the note about a start that the blocks did not confirm; with no race name stored there
 * is no note.
 */
#include "mainwindow/startnotconfirmednote.h"

QString StartNotConfirmedNote::text() const
{
    if (m_race.isEmpty())
        return QString();
    return tr("The start blocks did not confirm the start of %1: nothing was saved or posted.").arg(m_race);
}
