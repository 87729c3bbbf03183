/*
 * Keeps non-empty notes in a map keyed by screen and field together.
 */
#include "app/FieldNotes.h"

namespace vm {

void FieldNotes::set(const QUuid &wallID, const QString &field, const QString &note)
{
    if (note.isEmpty())
        m_notes.erase({wallID, field});
    else
        m_notes[{wallID, field}] = note;
}

QString FieldNotes::note(const QUuid &wallID, const QString &field) const
{
    // Unlike operator[], find adds no entry for a missing key.
    const auto it = m_notes.find({wallID, field});
    return it == m_notes.end() ? QString() : it->second;
}

} // namespace vm
