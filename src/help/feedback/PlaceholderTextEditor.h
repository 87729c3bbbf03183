#pragma once
// A multi-line text field on a rounded field, showing a hint while it holds no text at all.

#include "help/feedback/RoundedPanel.h"

#include <QPlainTextEdit>
#include <QString>

namespace vm {

class PlaceholderTextEditor : public RoundedPanel
{
    Q_OBJECT

public:
    // The field and its inset together are at least minimumHeight high.
    PlaceholderTextEditor(const QString &placeholder, int minimumHeight, QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return m_editor; }
    QString text() const { return m_editor->toPlainText(); }
    // Shows the text unless it is shown already, so the cursor stays where it is.
    void showText(const QString &text);
    void setPlaceholder(const QString &placeholder) { m_editor->setPlaceholderText(placeholder); }

    QSize sizeHint() const override;

signals:
    void textEdited(const QString &text);

private:
    QPlainTextEdit *m_editor;
};

} // namespace vm
