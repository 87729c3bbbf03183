#include "help/manual/ManualInlineText.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <utility>
#include <vector>

namespace vm {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// A wrapping text that remembers its height for each width it was measured at. Its text never
// changes, and the nested layouts of a chapter ask every label for its height many times over
// while a scroll area settles (with and without its scroll bar), each time laying it out anew.
class InlineTextLabel : public QLabel
{
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override
    {
        const auto known = m_heights.constFind(width);
        if (known != m_heights.cend())
            return *known;
        return *m_heights.insert(width, QLabel::heightForWidth(width));
    }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_heights.clear();
        QLabel::changeEvent(event);
    }

private:
    mutable QHash<int, int> m_heights;
};

} // namespace

QString escapeMarkdownBlockStart(const QString &text)
{
    if (text.isEmpty())
        return text;
    static const QRegularExpression orderedItem(QStringLiteral("^[0-9]+([.)])(?:[ \\t]|$)"));
    static const QRegularExpression thematicBreak(QStringLiteral("^([*_])(?:[ \\t]*\\1){2,}[ \\t]*$"));
    static const QRegularExpression fence(QStringLiteral("^(?:```|~~~)"));
    static const QRegularExpression referenceDefinition(QStringLiteral("^\\[[^\\]]*\\]:"));

    const QString backslash = QStringLiteral("\\");
    if (const auto item = orderedItem.match(text); item.hasMatch())
        return text.left(item.capturedStart(1)) + backslash + text.mid(item.capturedStart(1));

    const QChar first = text.front();
    const bool markerFollowedByBlank = text.size() == 1 || isBlank(text.at(1));
    // "#", ">", "-" and "+" are escaped whatever follows: the escape of a punctuation mark
    // shows the mark itself. "*" and "_" only where they open a list or a rule, so that
    // "**bold**" at the start stays bold.
    const bool opensBlock = first == QLatin1Char('#') || first == QLatin1Char('>') || first == QLatin1Char('-')
                            || first == QLatin1Char('+')
                            || ((first == QLatin1Char('*') || first == QLatin1Char('_'))
                                && (markerFollowedByBlank || thematicBreak.match(text).hasMatch()))
                            || fence.match(text).hasMatch() || referenceDefinition.match(text).hasMatch();
    return opensBlock ? backslash + text : text;
}

void fillManualInlineDocument(QTextDocument &document, const QString &text, const ManualTextStyle &style)
{
    qsizetype blanks = 0;
    while (blanks < text.size() && isBlank(text.at(blanks)))
        ++blanks;

    document.setDefaultFont(style.font);
    document.setDocumentMargin(0);
    document.setMarkdown(escapeMarkdownBlockStart(text.mid(blanks)),
                         QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub
                                                         | QTextDocument::MarkdownNoHTML));
    if (blanks > 0) {
        QTextCursor start(&document);
        start.insertText(text.left(blanks), QTextCharFormat());
    }

    std::vector<std::pair<int, int>> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(0);
        format.setBottomMargin(0);
        format.setLineHeight(style.lineSpacing, QTextBlockFormat::LineDistanceHeight);
        QTextCursor(block).setBlockFormat(format);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                links.emplace_back(it.fragment().position(), it.fragment().position() + it.fragment().length());
        }
    }

    // The colours go into the text itself, so whatever shows the document shows them.
    const auto paint = [&document](int from, int to, const QColor &color) {
        QTextCursor cursor(&document);
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(color);
        cursor.mergeCharFormat(format);
    };
    if (style.color.isValid())
        paint(0, document.characterCount() - 1, style.color);
    // Links in the window's link colour rather than the reader's fixed blue.
    if (style.linkColor.isValid()) {
        for (const auto &[from, to] : links)
            paint(from, to, style.linkColor);
    }
}

QLabel *manualInlineText(const QString &text, const ManualTextStyle &style, std::function<void(const QUrl &)> onLink,
                         QWidget *parent)
{
    QTextDocument document;
    fillManualInlineDocument(document, text, style);

    auto *label = new InlineTextLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setFont(style.font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setOpenExternalLinks(false);
    const QString html = document.toHtml();
    // Only a text with links takes the pointer: a label that does lays its text out once more.
    label->setTextInteractionFlags(html.contains(QLatin1String("<a href=")) ? Qt::LinksAccessibleByMouse
                                                                             : Qt::NoTextInteraction);
    label->setText(html);
    if (onLink)
        QObject::connect(label, &QLabel::linkActivated, label,
                         [onLink = std::move(onLink)](const QString &link) { onLink(QUrl(link)); });
    return label;
}

} // namespace vm
