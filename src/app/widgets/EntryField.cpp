#include "app/widgets/EntryField.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace vm {

EntryField::EntryField(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { m_editing = true; });
}

void EntryField::endEntry()
{
    if (m_editing)
        requestCommit();
}

void EntryField::storeEntry()
{
    if (m_editing)
        emit storeRequested();
}

void EntryField::endEntriesIn(QWidget *root, bool keepOpen)
{
    if (!root)
        return;
    // Ending one entry may rebuild the form the others stand in.
    std::vector<QPointer<EntryField>> fields;
    for (EntryField *f : root->findChildren<EntryField *>())
        fields.emplace_back(f);
    for (const QPointer<EntryField> &f : fields) {
        if (!f)
            continue;
        if (keepOpen)
            f->storeEntry();
        else
            f->endEntry();
    }
}

void EntryField::requestCommit()
{
    m_editing = false;
    emit commitRequested();
}

void EntryField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        requestCommit();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_editing = false;
        emit revertRequested();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EntryField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving a field the user did not edit ends nothing: no entry was open.
    if (!m_editing)
        return;
    // The window losing activation may be a window on its way out, whose views must not be
    // rebuilt from inside its hiding: that commit waits one turn and is dropped with the field.
    if (event->reason() == Qt::ActiveWindowFocusReason)
        QTimer::singleShot(0, this, &EntryField::requestCommit);
    else
        requestCommit();
}

} // namespace vm
