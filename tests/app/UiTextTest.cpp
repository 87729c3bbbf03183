// Texts for one-line places and menus.

#include "app/UiText.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(UiText, OneLinePlacesShowLineBreaksAsSpaces)
{
    struct Case
    {
        QString text;
        QString oneLine;
        QString menu;
    };
    // Each row holds the input, the one-line form and the menu form. CRLF becomes one space, not
    // two, and the Unicode separators U+2028 and U+2029 count as breaks too. A trailing break
    // stays as a trailing space. Only the menu form doubles "&", which a Qt menu would otherwise
    // take as a mnemonic marker.
    const Case cases[] = {
        {QStringLiteral("Main\nStage"), QStringLiteral("Main Stage"), QStringLiteral("Main Stage")},
        {QStringLiteral("Main\r\nStage"), QStringLiteral("Main Stage"), QStringLiteral("Main Stage")},
        {QStringLiteral("A") + QChar(0x2028) + QStringLiteral("B") + QChar(0x2029) + QStringLiteral("C"),
         QStringLiteral("A B C"), QStringLiteral("A B C")},
        {QStringLiteral("Rock & Roll\n"), QStringLiteral("Rock & Roll "), QStringLiteral("Rock && Roll ")},
        // In a menu a tab would start the shortcut's column.
        {QStringLiteral("Tab\tkept"), QStringLiteral("Tab\tkept"), QStringLiteral("Tab kept")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(oneLineText(c.text), c.oneLine) << c.text.toStdString();
        EXPECT_EQ(menuSafeText(c.text), c.menu) << c.text.toStdString();
    }
}

} // namespace
} // namespace vm
