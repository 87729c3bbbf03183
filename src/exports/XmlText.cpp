#include "exports/XmlText.h"

#include <QList>

namespace vm {

namespace {

bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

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
            if (allowedInXml(c))
                escaped += QStringView(QChar::fromUcs4(c));
        }
    }
    return escaped;
}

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
