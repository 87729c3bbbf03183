/*
 * Converts numbers, UUIDs and user text to strings and back, in two families: one whose spelling
 * does not depend on the user's locale, and one that goes through the QLocale passed in.
 * Fixed-decimal output rests on formatFixed, and doubleFromString calls isTooLarge only for
 * numbers that from_chars reports as out of range. The functions keep no state between calls. Text
 * that cannot be read comes back as an empty optional, so a caller can tell it from a zero.
 */
#include "model/Text.h"

#include "model/Numeric.h"

#include <QTextBoundaryFinder>

#include <cctype>
#include <charconv>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace vm {

QString formatFixed1(double value)
{
    // Not QString::asprintf: it rounds exact halves away from zero and drops the sign of -0.
    return formatFixed(value, 1);
}

QString formatFixed(double value, int decimals)
{
    // Room for the largest double written in full (309 digits) and the decimals.
    std::string buffer(330 + static_cast<std::size_t>(std::max(0, decimals)), '\0');
    // to_chars writes no terminating zero, so the length comes from the end pointer it returns. A
    // negative count of decimals is taken as 0 here and in the buffer's size alike.
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, std::max(0, decimals));
    if (error != std::errc())
        return QString();
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

QString formatFixedTrimmed(double value, int decimals)
{
    QString text = formatFixed(value, decimals);
    // Without a point the zeros belong to the whole part: "100" would shrink to "1". With one, the
    // loop stops at the point at the latest, so "192.000" becomes "192." and then "192".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString pixelSizeText(int64_t width, int64_t height)
{
    return QString::number(width) + QChar(0x00D7) + QString::number(height);
}

QString shortestDecimalText(double value)
{
    // Infinity and NaN leave here because the step at the end would add ".0" to them.
    if (!std::isfinite(value))
        return QString::number(value);
    // Shortest round-trip digits, never in exponent form.
    char buffer[400];
    // 400 characters hold any finite double in this form: the largest has 309 digits, and the
    // tiniest need fewer than 350 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString formatOneDecimal(double value)
{
    // 2.96 becomes 29.6, rounds to 30 and ends as 3.0, which passes the whole-number test and is
    // written "3". formatQuantity tests before rounding and writes "3.0" for it.
    const double rounded = std::round(value * 10.0) / 10.0;
    if (std::isfinite(rounded) && rounded == std::trunc(rounded)) {
        // When checkedTrunc gives no value, the whole number falls through to formatFixed1 and is
        // written with ".0".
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

bool isSpaceOrTab(QChar c)
{
    // Unicode classes the tab as a control character, not a space separator, so it needs its own
    // test.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimSpacesAndTabs(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text.at(begin)))
        ++begin;
    while (end > begin && isSpaceOrTab(text.at(end - 1)))
        --end;
    // For text made only of blanks, begin has reached end and the result is empty.
    return text.mid(begin, end - begin);
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

QString lineBreaksAsSpaces(const QString &text)
{
    QString line = text;
    // The pair must go first: taken character by character, "a\r\nb" would get two spaces.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : line) {
        if (isLineBreak(c))
            c = QLatin1Char(' ');
    }
    return line;
}

namespace {

// For a number beyond a double's range: whether it is too large rather than too small. The
// sign of its order of magnitude tells: where its first non-zero digit stands, plus its exponent.
bool isTooLarge(std::string_view number, bool hex)
{
    // In hex, e is a digit, so the exponent mark is p. The caller has already removed the sign and
    // the 0x prefix.
    const std::size_t exponentAt = number.find_first_of(hex ? "pP" : "eE");
    const std::string_view mantissa = number.substr(0, exponentAt);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    // A hex exponent counts powers of two and one hex digit is worth four of them, so digit
    // positions are scaled by 4 before the two are added.
    const int64_t digitOrder = hex ? 4 : 1;
    int64_t order = 0;
    if (const std::size_t firstWhole = whole.find_first_not_of('0'); firstWhole != std::string_view::npos) {
        order = static_cast<int64_t>(whole.size() - firstWhole) * digitOrder;
    } else {
        // For a fraction that is empty or all zeros the search gives npos, which min cuts down to
        // the fraction's length.
        const std::size_t zeros = std::min(fraction.find_first_not_of('0'), fraction.size());
        order = -static_cast<int64_t>(zeros) * digitOrder;
    }
    if (exponentAt == std::string_view::npos)
        return order > 0;
    std::string_view exponentText = number.substr(exponentAt + 1);
    bool negativeExponent = false;
    // from_chars takes no plus sign, so the sign is removed by hand. The exponent read is then
    // zero or more, and negating it cannot overflow.
    if (!exponentText.empty() && (exponentText.front() == '+' || exponentText.front() == '-')) {
        negativeExponent = exponentText.front() == '-';
        exponentText.remove_prefix(1);
    }
    int64_t exponent = 0;
    const auto read = std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // An exponent too long for int64_t outweighs the digits, so its sign alone decides.
    if (read.ec == std::errc::result_out_of_range)
        return !negativeExponent;
    // "123e400" gives 3 + 400, too large; "0.001e-400" gives -2 - 400, too small. A plain sum
    // could overflow with an exponent near the int64_t limit.
    return addSaturating(order, negativeExponent ? -exponent : exponent) > 0;
}

} // namespace

std::optional<double> doubleFromString(const QString &text)
{
    // Only ASCII characters can belong to a number.
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    std::string_view rest(ascii);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // One sign at most; from_chars skips no white space, so a leading blank is refused below.
    if (rest.empty() || rest.front() == '+' || rest.front() == '-')
        return std::nullopt;

    bool hex = false;
    // The hex format of from_chars expects no prefix: given "0x1p4" it would read the 0 and stop
    // at the x.
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        rest.remove_prefix(2);
        // Hex digits or a point must follow the prefix ("0xinf" is no number).
        if (rest.empty() || !(std::isxdigit(static_cast<unsigned char>(rest.front())) || rest.front() == '.'))
            return std::nullopt;
        hex = true;
    }
    double value = 0;
    const char *end = rest.data() + rest.size();
    const auto read = std::from_chars(rest.data(), end, value, hex ? std::chars_format::hex : std::chars_format::general);
    // Checked before the range, because an out-of-range number also sets ptr to where its text
    // ends: "1e999mm" is refused here rather than read as infinity.
    if (read.ptr != end)
        return std::nullopt;
    // from_chars leaves value untouched when out of range, so the result is chosen here: infinity
    // for "1e999", zero for "1e-999".
    if (read.ec == std::errc::result_out_of_range)
        value = isTooLarge(rest, hex) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (read.ec != std::errc())
        return std::nullopt;
    // Applied last, so "-0" and "-1e-999" both give a negative zero.
    return negative ? -value : value;
}

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

namespace {

// Each ASCII character's value as a hexadecimal digit, or -1.
constexpr std::array<int8_t, 128> kHexDigitValues = [] {
    std::array<int8_t, 128> values{};
    for (int c = 0; c < 128; ++c)
        values[size_t(c)] = int8_t(c >= '0' && c <= '9'   ? c - '0'
                                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                          : -1);
    return values;
}();

int hexDigitValue(char16_t c)
{
    // The bound is tested before the lookup, since a UTF-16 unit can be far above the table's last
    // index, 127.
    return c < kHexDigitValues.size() ? kHexDigitValues[c] : -1;
}

} // namespace

std::optional<QUuid> parseUuid(const QString &text)
{
    // Only the plain 36-character form; braces or other shapes do not parse. Read here rather
    // than by QUuid::fromString: a large project holds one per chained panel.
    if (text.size() != 36)
        return std::nullopt;
    const QChar *chars = text.constData();
    const QChar hyphen = QLatin1Char('-');
    // These four indexes are the ones byteStarts steps over: after 6 comes 9, past the hyphen at
    // 8.
    if (chars[8] != hyphen || chars[13] != hyphen || chars[18] != hyphen || chars[23] != hyphen)
        return std::nullopt;
    // Where each of the sixteen bytes' two digits start.
    static constexpr int byteStarts[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    char bytes[16];
    for (int i = 0; i < 16; ++i) {
        const int high = hexDigitValue(chars[byteStarts[i]].unicode());
        const int low = hexDigitValue(chars[byteStarts[i] + 1].unicode());
        if (high < 0 || low < 0)
            return std::nullopt;
        // For "A7", high is 10 and low is 7, so the byte is 10 * 16 + 7 = 167.
        bytes[i] = char(high << 4 | low);
    }
    return QUuid::fromRfc4122(QByteArrayView(bytes, sizeof bytes));
}

QUuid newUuid()
{
    return QUuid::createUuid();
}

int64_t graphemeCount(const QString &text)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    int64_t count = 0;
    // Each successful move ends one cluster, the last at the end of the text, so the moves are the
    // count.
    while (clusters.toNextBoundary() != -1)
        ++count;
    return count;
}

QString firstGraphemes(const QString &text, int64_t count)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int64_t kept = 0; kept < count; ++kept) {
        const qsizetype next = clusters.toNextBoundary();
        // end keeps the last real boundary. Passing -1 on to left() would return the whole text,
        // and a count of zero or less leaves end at 0, giving an empty string.
        if (next == -1)
            break;
        end = next;
    }
    return text.left(end);
}

QString localeNumberText(int64_t value, const QLocale &locale)
{
    return locale.toString(static_cast<qlonglong>(value));
}

QString localeNumberText(double value, const QLocale &locale)
{
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

std::optional<int64_t> wholeNumberFromLocaleText(const QString &text, const QLocale &locale)
{
    bool ok = false;
    // A failed parse also returns 0, so only ok tells unreadable text from a typed "0".
    const qlonglong value = locale.toLongLong(text, &ok);
    return ok ? std::optional<int64_t>(value) : std::nullopt;
}

std::optional<double> decimalFromLocaleText(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool precedesByCodePoints(const QString &a, const QString &b)
{
    // Each UCS-4 element is a whole character with its surrogate pair joined. U+1F600 thus sorts
    // after U+FF01, although its first UTF-16 unit, 0xD83D, is the smaller.
    return a.toUcs4() < b.toUcs4();
}

} // namespace vm
