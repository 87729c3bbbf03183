/*
 * Holds the character rules behind the XML output. escapeXmlText replaces markup characters and
 * drops what XML forbids, the two name tests decide which characters an id may hold, and
 * xmlCommentText makes text fit a comment. Escaped text can still contain double hyphens, so
 * comment text needs both steps, escaping first.
 */
#include "exports/XmlText.h"

#include <QList>

namespace vm {

namespace {

// Tab, line feed and carriage return are the only control characters below 0x20 that pass.
bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

bool isXmlNameStartChar(char32_t c)
{
    return c == U':' || c == U'_' || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// A digit, dash, dot or combining mark passes here but not as a first character.
bool isXmlNameChar(char32_t c)
{
    return isXmlNameStartChar(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

QString escapeXmlText(const QString &text, XmlApostrophe apostrophe)
{
    QString escaped;
    escaped.reserve(text.size());
    // Code points, so a lone half of a surrogate pair cannot slip through as a character.
    for (const char32_t c : QStringView(text).toUcs4()) {
        switch (c) {
        case U'&':
            escaped += QLatin1String("&amp;");
            break;
        case U'<':
            escaped += QLatin1String("&lt;");
            break;
        case U'>':
            escaped += QLatin1String("&gt;");
            break;
        case U'"':
            escaped += QLatin1String("&quot;");
            break;
        case U'\'':
            escaped += apostrophe == XmlApostrophe::escape ? QStringLiteral("&apos;") : QStringLiteral("'");
            break;
        default:
            // A forbidden character disappears without a replacement, so its neighbours become
            // adjacent.
            if (allowedInXml(c))
                escaped += QStringView(QChar::fromUcs4(c));
        }
    }
    return escaped;
}

// Puts a space between adjacent hyphens: "a--b" becomes "a- -b" and "---" becomes "- - -". The
// test looks at the output, so longer runs are split throughout.
QString xmlCommentText(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('-') && safe.endsWith(QLatin1Char('-')))
            safe += QLatin1Char(' ');
        safe += c;
    }
    return safe;
}

} // namespace vm
