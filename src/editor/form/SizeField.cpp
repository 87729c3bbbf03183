#include "editor/form/SizeField.h"

#include "model/NumberEntry.h"

#include <QKeyEvent>
#include <QTimer>

namespace vm {

SizeField::SizeField(QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("0"));
    setMaxLength(int(kMaxExpressionLength));
    connect(this, &QLineEdit::textEdited, this, [this] { m_editing = true; });
}

void SizeField::endEntry()
{
    if (m_editing)
        requestCommit();
}

void SizeField::requestCommit()
{
    m_editing = false;
    emit commitRequested();
}

void SizeField::keyPressEvent(QKeyEvent *event)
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

void SizeField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The window losing activation may be a window on its way out, whose views must not be
    // rebuilt from inside its hiding: that commit waits one turn and is dropped with the field.
    if (event->reason() == Qt::ActiveWindowFocusReason)
        QTimer::singleShot(0, this, &SizeField::requestCommit);
    else
        requestCommit();
}

} // namespace vm
