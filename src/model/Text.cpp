#include "model/Text.h"

#include "model/Numeric.h"

#include <cmath>

namespace vm {

QString formatFixed1(double value)
{
    return QString::asprintf("%.1f", value);
}

QString formatOneDecimal(double value)
{
    const double rounded = std::round(value * 10.0) / 10.0;
    if (std::isfinite(rounded) && rounded == std::trunc(rounded)) {
        if (const auto whole = checkedTrunc(rounded))
            return QString::number(*whole);
    }
    return formatFixed1(rounded);
}

QString formatQuantity(double value)
{
    if (std::isfinite(value) && value == std::trunc(value)) {
        if (const auto whole = checkedTrunc(value))
            return QString::number(*whole);
    }
    return formatFixed1(value);
}

QString trimSpacesAndTabs(const QString &text)
{
    // Any space separator (U+0020, no-break space, the typographic spaces) and the tab; line
    // breaks stay.
    auto isBlank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(const QString &text)
{
    // Only the plain 36-character form; braces or other shapes do not parse.
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool hyphenSlot = (i == 8 || i == 13 || i == 18 || i == 23);
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                         || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (hyphenSlot ? c != QLatin1Char('-') : !hex)
            return std::nullopt;
    }
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

QUuid newUuid()
{
    return QUuid::createUuid();
}

} // namespace vm
