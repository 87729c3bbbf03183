#include "model/NumberEntry.h"

#include "model/Numeric.h"
#include "model/Text.h"

#include <QList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vm {

namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// A recursive-descent reader of the arithmetic subset of JavaScript expressions, over
// doubles, so that a typed expression means what it would mean in a browser console.
// Texts JavaScript would reject are rejected here too: "--" and "++" are update operators
// there, and a signed operand on the left of ** is a syntax error ("-2**2").
class ExpressionReader
{
public:
    explicit ExpressionReader(std::string text) : m_text(std::move(text)) {}

    std::optional<double> read()
    {
        const std::optional<double> value = additive();
        skipSpaces();
        if (!value || m_pos != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    std::optional<double> additive()
    {
        std::optional<double> left = multiplicative();
        while (left) {
            const char op = peekOperator();
            if (op != '+' && op != '-')
                break;
            ++m_pos;
            const std::optional<double> right = multiplicative();
            if (!right)
                return std::nullopt;
            left = op == '+' ? *left + *right : *left - *right;
        }
        return left;
    }

    std::optional<double> multiplicative()
    {
        std::optional<double> left = exponent();
        while (left) {
            const char op = peekOperator();
            if (op != '*' && op != '/')
                break;
            ++m_pos;
            const std::optional<double> right = exponent();
            if (!right)
                return std::nullopt;
            left = op == '*' ? *left * *right : *left / *right;
        }
        return left;
    }

    std::optional<double> exponent()
    {
        if (const char op = peekOperator(); op == '+' || op == '-') {
            const std::optional<double> value = unary();
            if (peekPower())
                return std::nullopt;
            return value;
        }
        const std::optional<double> base = primary();
        if (!base || !peekPower())
            return base;
        m_pos += 2;
        if (!enter())
            return std::nullopt;
        const std::optional<double> power = exponent();
        leave();
        if (!power)
            return std::nullopt;
        return jsPower(*base, *power);
    }

    std::optional<double> unary()
    {
        const char sign = m_text[m_pos++];
        if (!enter())
            return std::nullopt;
        const char next = peekOperator();
        const std::optional<double> operand = (next == '+' || next == '-') ? unary() : primary();
        leave();
        if (!operand)
            return std::nullopt;
        return sign == '-' ? -*operand : *operand;
    }

    std::optional<double> primary()
    {
        skipSpaces();
        if (m_pos >= m_text.size())
            return std::nullopt;
        if (m_text[m_pos] == '(') {
            ++m_pos;
            if (!enter())
                return std::nullopt;
            const std::optional<double> inner = additive();
            leave();
            skipSpaces();
            if (!inner || m_pos >= m_text.size() || m_text[m_pos] != ')')
                return std::nullopt;
            ++m_pos;
            return inner;
        }
        return number();
    }

    // digits [. digits*] or . digits, read as the nearest double.
    std::optional<double> number()
    {
        const size_t begin = m_pos;
        size_t digits = 0;
        while (m_pos < m_text.size() && isAsciiDigit(m_text[m_pos])) {
            ++m_pos;
            ++digits;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            while (m_pos < m_text.size() && isAsciiDigit(m_text[m_pos])) {
                ++m_pos;
                ++digits;
            }
        }
        if (digits == 0)
            return std::nullopt;
        double value = 0;
        const char *first = m_text.data() + begin;
        const char *last = m_text.data() + m_pos;
        const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
        if (error != std::errc() || end != last)
            return std::nullopt;
        return value;
    }

    // JavaScript's ** differs from pow() where the exponent is NaN and where a base of
    // magnitude 1 meets an infinite exponent: both give NaN.
    static double jsPower(double base, double power)
    {
        if (std::isnan(power) || (std::fabs(base) == 1.0 && std::isinf(power)))
            return std::numeric_limits<double>::quiet_NaN();
        return std::pow(base, power);
    }

    // The next operator character, or 0; "++", "--" and "/" opening a comment read as none,
    // which stops the expression there and so fails it.
    char peekOperator()
    {
        skipSpaces();
        if (m_pos >= m_text.size())
            return 0;
        const char c = m_text[m_pos];
        const char next = m_pos + 1 < m_text.size() ? m_text[m_pos + 1] : 0;
        if ((c == '+' || c == '-') && next == c)
            return 0;
        if (c == '/' && (next == '/' || next == '*'))
            return 0;
        if (c == '*' && next == '*')
            return 0;
        return c;
    }

    bool peekPower()
    {
        skipSpaces();
        return m_pos + 1 < m_text.size() && m_text[m_pos] == '*' && m_text[m_pos + 1] == '*';
    }

    void skipSpaces()
    {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ')
            ++m_pos;
    }

    bool enter() { return ++m_depth <= kMaxExpressionNesting; }
    void leave() { --m_depth; }

    std::string m_text;
    size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace

std::optional<double> evaluateExpression(const QString &text)
{
    if (text.size() > kMaxExpressionLength)
        return std::nullopt;
    const QString trimmed = trimSpacesAndTabs(text);
    std::string ascii;
    ascii.reserve(static_cast<size_t>(trimmed.size()));
    for (const QChar c : trimmed) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= '0' && u <= '9') || u == '+' || u == '-' || u == '*' || u == '/' || u == '('
                             || u == ')' || u == '.' || u == ' ';
        // Other numeric characters (fractions, superscripts, other scripts' digits) are no
        // JavaScript numbers either.
        if (!allowed)
            return std::nullopt;
        ascii.push_back(static_cast<char>(u));
    }
    if (ascii.empty())
        return std::nullopt;
    const std::optional<double> value = ExpressionReader(std::move(ascii)).read();
    if (!value || std::isnan(*value))
        return std::nullopt;
    return value;
}

std::optional<int64_t> evaluateIntExpression(const QString &text)
{
    const std::optional<double> value = evaluateExpression(text);
    if (!value)
        return std::nullopt;
    return checkedTrunc(*value);
}

std::optional<int64_t> parseDecimalInteger(QStringView text)
{
    std::string ascii;
    ascii.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const bool sign = i == 0 && (u == '+' || u == '-');
        if (!sign && !(u >= '0' && u <= '9'))
            return std::nullopt;
        ascii.push_back(static_cast<char>(u));
    }
    // from_chars takes a "-" but no "+".
    size_t begin = !ascii.empty() && ascii.front() == '+' ? 1 : 0;
    if (begin == ascii.size() || (ascii.size() == 1 && ascii.front() == '-'))
        return std::nullopt;
    int64_t value = 0;
    const char *first = ascii.data() + begin;
    const char *last = ascii.data() + ascii.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

bool isDecimalIntegerAboveRange(QStringView text)
{
    const QStringView digits = text.startsWith(u'+') ? text.mid(1) : text;
    if (digits.isEmpty() || parseDecimalInteger(text))
        return false;
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool acceptsPartialWholeNumber(const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        if (!QChar::isNumber(c))
            return false;
    }
    return true;
}

std::optional<int64_t> wholeNumberFieldValue(const QString &text)
{
    if (text.isEmpty())
        return 0;
    if (const char16_t first = text.front().unicode(); first < '0' || first > '9')
        return std::nullopt;
    // Digits only, so no sign gets through to the parse.
    return parseDecimalInteger(text);
}

} // namespace vm
