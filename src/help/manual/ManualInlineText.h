#pragma once
// The inline markup of one manual string (strong, emphasis, strike-through, code spans and
// links), read by Qt's Markdown support. Only the inline markup is read: what would open a
// Markdown block ("1. ", "- ", "# ", "> ", "---", leading spaces) stays text as written.

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

class QLabel;
class QTextDocument;
class QUrl;
class QWidget;

namespace vm {

// The text with its leading block marker escaped, so the Markdown reader keeps it as text.
// Leading blanks are not passed to the reader at all (see fillManualInlineDocument).
QString escapeMarkdownBlockStart(const QString &text);

struct ManualTextStyle
{
    QFont font;
    // Extra space between the lines of a wrapped text.
    qreal lineSpacing = 0;
    QColor color;
    QColor linkColor;
};

// The styled text of one string: its leading spaces and tabs as plain text, the rest read as
// inline Markdown, in the style's font, without block margins, with the style's line spacing.
void fillManualInlineDocument(QTextDocument &document, const QString &text, const ManualTextStyle &style);

// A wrapping label showing the styled text. A clicked link goes to onLink; the label opens
// nothing by itself.
QLabel *manualInlineText(const QString &text, const ManualTextStyle &style, std::function<void(const QUrl &)> onLink,
                         QWidget *parent = nullptr);

} // namespace vm
