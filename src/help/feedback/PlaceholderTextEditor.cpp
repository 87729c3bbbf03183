/*
 * Puts a frameless, transparent plain text editor on a rounded panel that draws the field. The
 * editor's textChanged is passed on as textEdited with the whole text, whether the change was
 * typed or came from showText.
 */
#include "help/feedback/PlaceholderTextEditor.h"

#include "app/AppColors.h"
#include "help/feedback/FeedbackStyle.h"

#include <QTextDocument>
#include <QVBoxLayout>

namespace vm {

namespace {

constexpr int kInset = 6;
// With the inset, the hint and the text start 12 points in from the field's edge.
constexpr int kDocumentMargin = 6;
constexpr qreal kRadius = 6;

} // namespace

PlaceholderTextEditor::PlaceholderTextEditor(const QString &placeholder, int minimumHeight, QWidget *parent)
    : RoundedPanel(kRadius, &controlBackgroundColor, true, parent), m_editor(new QPlainTextEdit(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kInset, kInset, kInset, kInset);
    layout->addWidget(m_editor);
    setMinimumHeight(minimumHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(feedback::bodyFont());
    m_editor->document()->setDocumentMargin(kDocumentMargin);
    m_editor->setPlaceholderText(placeholder);
    // The field below shows through: the editor has no background of its own.
    QPalette pal = m_editor->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::PlaceholderText, tertiaryTextColor(this));
    m_editor->setPalette(pal);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setTabChangesFocus(true);

    // Since setPlainText also ends up here, a listener that writes to the editor hears its own
    // change and should compare before acting on it.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { emit textEdited(text()); });
}

void PlaceholderTextEditor::showText(const QString &text)
{
    if (m_editor->toPlainText() != text)
        m_editor->setPlainText(text);
}

QSize PlaceholderTextEditor::sizeHint() const
{
    // With the Fixed vertical policy this pins the height: an editor made with 64 stays 64 high
    // and longer text scrolls inside.
    return {QWidget::sizeHint().width(), minimumHeight()};
}

} // namespace vm
