// The inline markup of manual strings, read on the document Qt's Markdown reader produces:
// what is styled, what stays text as written, and the block layout the labels get.

#include "help/manual/ManualInlineText.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <functional>
#include <vector>

namespace vm {
namespace {

// The two colours differ in all three channels, so a link drawn in the text colour fails the
// colour check in the link row.
const QColor kText(20, 30, 40);
const QColor kLink(127, 71, 221);

// The default spacing of 3 reaches the block format as its line height, which
// TextTakesTheStyleWithoutBlockMargins reads back.
ManualTextStyle testStyle(qreal lineSpacing = 3)
{
    QFont font;
    font.setPixelSize(13);
    return ManualTextStyle{font, lineSpacing, kText, kLink};
}

// The character format at the first character of `part` in the document's text.
QTextCharFormat formatAt(const QTextDocument &document, const QString &part)
{
    // The first match is taken, so `part` must first occur where the style is expected: in
    // "<b>x</b> stays" the "x" is found at index 3. A missing part gives -1 and fails the
    // expectation, but the function goes on and reads at position 0.
    const qsizetype at = document.toPlainText().indexOf(part);
    EXPECT_GE(at, 0) << part.toStdString();
    // QTextCursor takes only a non-const document. The cursor is moved and read, and the document
    // is left unchanged.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(int(at) + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

using Check = std::function<bool(const QTextCharFormat &)>;
const Check bold = [](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; };
const Check italic = [](const QTextCharFormat &f) { return f.fontItalic(); };
const Check struck = [](const QTextCharFormat &f) { return f.fontStrikeOut(); };
// Fixed pitch counts whether it is set on the character format itself or comes through the font
// that the format resolves to.
const Check code = [](const QTextCharFormat &f) { return f.fontFixedPitch() || f.font().fixedPitch(); };
// Fixed pitch and colour are not looked at here, so a match rules out bold, italic, strikeout and
// links, but not code.
const Check plain = [](const QTextCharFormat &f) {
    return f.fontWeight() < QFont::Bold && !f.fontItalic() && !f.fontStrikeOut() && !f.isAnchor();
};

// `part` is looked up in the shown text, not in the source, and `check` sees the format of its
// first character only.
struct Styled
{
    const char16_t *part;
    Check check;
};

// Each row gives the source, the plain text expected after reading, and the runs whose style
// matters. An empty style list still checks the text and the block count.
TEST(ManualInlineText, InlineMarkupIsStyledAndBlockSyntaxStaysText)
{
    const struct
    {
        const char16_t *source;
        const char16_t *shown;
        std::vector<Styled> styles;
    } cases[] = {
        {u"**Bold** lead-in — then *italic* text", u"Bold lead-in — then italic text",
         {{u"Bold", bold}, {u"lead-in", plain}, {u"italic", italic}}},
        {u"a ~~gone~~ word", u"a gone word", {{u"gone", struck}, {u"word", plain}}},
        {u"type `8*3` here", u"type 8*3 here", {{u"8*3", code}, {u"here", plain}}},
        {u"see [chapter 8](#8) now", u"see chapter 8 now", {{u"chapter", [](const QTextCharFormat &f) {
                                                                 // The target keeps its number sign, and the link
                                                                 // colour is expected in the character format itself,
                                                                 // not left to a palette.
                                                                 return f.isAnchor() && f.anchorHref() == u"#8"
                                                                        && f.foreground().color() == kLink;
                                                             }}}},
        // Angle brackets and ampersands are text; raw HTML is shown as written.
        {u"a < b & c", u"a < b & c", {{u"a", plain}}},
        {u"<b>x</b> stays", u"<b>x</b> stays", {{u"x", plain}}},
        // Markup that does not close is shown as written.
        {u"**x", u"**x", {}},
        {u"*half", u"*half", {}},
        // What would open a block stays text.
        {u"1. x", u"1. x", {}},
        {u"12) y", u"12) y", {}},
        {u"- x", u"- x", {}},
        {u"+ x", u"+ x", {}},
        {u"* x", u"* x", {}},
        {u"# x", u"# x", {}},
        {u"###### deep", u"###### deep", {}},
        {u"> quoted", u"> quoted", {}},
        {u"---", u"---", {}},
        {u"***", u"***", {}},
        {u"_ _ _", u"_ _ _", {}},
        {u"```fence", u"```fence", {}},
        {u"[ref]: /somewhere", u"[ref]: /somewhere", {}},
        // Leading blanks are kept, and what follows them is still read.
        {u"  two spaces", u"  two spaces", {}},
        {u"    four spaces", u"    four spaces", {}},
        {u"\tatab", u"\tatab", {}},
        {u"  **x** after", u"  x after", {{u"x", bold}, {u"after", plain}}},
        {u"  - nested", u"  - nested", {}},
    };
    for (const auto &c : cases) {
        const QString source = QString::fromUtf16(c.source);
        SCOPED_TRACE(source.toStdString());
        QTextDocument document;
        fillManualInlineDocument(document, source, testStyle());
        // Together with the text this shows that no block was opened: read as a list item or a
        // heading, "- x" or "# x" would lose its marker and give the plain text "x".
        EXPECT_EQ(document.blockCount(), 1);
        EXPECT_EQ(document.toPlainText(), QString::fromUtf16(c.shown));
        for (const Styled &s : c.styles) {
            SCOPED_TRACE(QString::fromUtf16(s.part).toStdString());
            EXPECT_TRUE(s.check(formatAt(document, QString::fromUtf16(s.part))));
        }
    }
}

TEST(ManualInlineText, TextTakesTheStyleWithoutBlockMargins)
{
    QTextDocument document;
    fillManualInlineDocument(document, QStringLiteral("Plain and **bold**"), testStyle(3));
    EXPECT_EQ(document.defaultFont().pixelSize(), 13);
    // Qt gives a new document a margin of 4, so zero shows that the fill function has reset it.
    EXPECT_EQ(document.documentMargin(), 0);
    const QTextBlockFormat block = document.begin().blockFormat();
    EXPECT_EQ(block.topMargin(), 0);
    EXPECT_EQ(block.bottomMargin(), 0);
    // With LineDistanceHeight the value is extra space added between lines, not a total line
    // height. The getter returns an int, hence the cast.
    EXPECT_EQ(block.lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
    EXPECT_EQ(block.lineHeight(), 3);
    EXPECT_EQ(formatAt(document, QStringLiteral("Plain")).foreground().color(), kText);
    // Bold changes the weight only, so the run keeps the text colour.
    EXPECT_EQ(formatAt(document, QStringLiteral("bold")).foreground().color(), kText);
}

TEST(ManualInlineText, TheLabelHandsLinksOnAndOpensNothingItself)
{
    // Declared before the label because the handler holds a reference to it: locals are destroyed
    // in reverse order, so the label goes first.
    std::vector<QUrl> links;
    std::unique_ptr<QLabel> label(manualInlineText(QStringLiteral("Go to [Expert Mode](#3-expert-mode)."), testStyle(),
                                                   [&links](const QUrl &url) { links.push_back(url); }));
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    EXPECT_TRUE(label->wordWrap());
    // With external links off, QLabel emits linkActivated instead of opening the target, and the
    // handler decides what to do with it.
    EXPECT_FALSE(label->openExternalLinks());
    EXPECT_TRUE(label->textInteractionFlags() & Qt::LinksAccessibleByMouse);
    // Emitting the signal stands for a click, so the label need not be shown or laid out.
    emit label->linkActivated(QStringLiteral("#3-expert-mode"));
    // An assertion, because the next line indexes the vector and must not run when it is empty.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], QUrl(QStringLiteral("#3-expert-mode")));
}

} // namespace
} // namespace vm
