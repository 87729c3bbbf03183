#pragma once
// What a refused entry said under its field, kept by the window until the user edits that field
// again: an editor built anew for the same screen (another tab and back, another screen and
// back) shows it again. A new or opened project starts with none.

#include <QString>
#include <QUuid>

#include <map>
#include <utility>

namespace vm {

class FieldNotes
{
public:
    // The note under the field `field` of the screen `wallID`; an empty one removes it.
    void set(const QUuid &wallID, const QString &field, const QString &note);
    QString note(const QUuid &wallID, const QString &field) const;
    void clear() { m_notes.clear(); }

private:
    std::map<std::pair<QUuid, QString>, QString> m_notes;
};

} // namespace vm
