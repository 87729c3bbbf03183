/*
 * Checks the shared number, text and JSON helpers at the borders where plain C++ would overflow,
 * lose precision or follow the user's locale. Most tests run a local table of inputs and expected
 * results through one helper or a small family of them. Helpers that can refuse an input answer an
 * optional, so the tests look at whether a value exists before they look at the value. Two text
 * tests also run the C library in the C locale over the same rows, which checks the expected
 * values themselves.
 */
#include <gtest/gtest.h>

#include "model/Json.h"
#include "model/Numeric.h"
#include "model/Text.h"

#include <QJsonDocument>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <optional>

using namespace vm;

// The checked conversions refuse what the clamped ones would pull to a limit, so a caller has to
// decide what an unusable number means.
TEST(CheckedConversion, AnswersNoValueOutsideTheIntegers)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The last value is 2^63, one more than the largest int64_t. That maximum has no exact double
    // and rounds up to this value, so an upper bound has to exclude it.
    for (double bad : {nan, inf, -inf, 1e19, -1e19, 9223372036854775808.0}) {
        EXPECT_FALSE(checkedCeil(bad)) << bad;
        EXPECT_FALSE(checkedFloor(bad)) << bad;
        EXPECT_FALSE(checkedTrunc(bad)) << bad;
        EXPECT_FALSE(checkedRound(bad)) << bad;
    }
    // The lower end is not symmetric: -2^63 is an exact double and also the minimum, so it
    // converts.
    EXPECT_EQ(checkedFloor(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
    // NaN has no ceiling, so the second argument comes back unchanged.
    EXPECT_EQ(ceilOr(nan, 7), 7);
}

TEST(CheckedConversion, RoundsEachWay)
{
    struct Row { double in; int64_t ceil, floor, trunc, round; };
    // Negative rows tell the directions apart: -2.5 gives -2 for ceil and trunc but -3 for floor
    // and round. Round takes halves away from zero.
    const Row rows[] = {
        {2.5, 3, 2, 2, 3},
        {-2.5, -2, -3, -2, -3},
        {2.0000001, 3, 2, 2, 2},
        {0.0, 0, 0, 0, 0},
        {-0.4, 0, -1, 0, 0},
    };
    for (const Row &r : rows) {
        // The optional is dereferenced directly, so rows added here have to stay inside the 64-bit
        // range.
        EXPECT_EQ(*checkedCeil(r.in), r.ceil) << r.in;
        EXPECT_EQ(*checkedFloor(r.in), r.floor) << r.in;
        EXPECT_EQ(*checkedTrunc(r.in), r.trunc) << r.in;
        EXPECT_EQ(*checkedRound(r.in), r.round) << r.in;
    }
}

// The third argument is the answer when the division gives nothing usable.
TEST(SafeDivide, GuardsZeroAndNonFiniteDivisors)
{
    EXPECT_DOUBLE_EQ(safeDivide(10, 4), 2.5);
    EXPECT_DOUBLE_EQ(safeDivide(10, 0, -1), -1);
    // Dividing by infinity would give 0 in floating point; the fallback is wanted instead.
    EXPECT_DOUBLE_EQ(safeDivide(10, std::numeric_limits<double>::infinity(), 3), 3);
    // Both operands are finite and the divisor is not zero, but the quotient overflows to
    // infinity, so the result is checked too.
    EXPECT_DOUBLE_EQ(safeDivide(1e308, 1e-308, 5), 5);
}

// Up means toward positive infinity, whatever the signs: 11 / -5 is -2.2 and gives -2, while -11 /
// -5 is 2.2 and gives 3.
TEST(CeilDivide, RoundsTheQuotientUpWithoutWrapping)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case
    {
        int64_t a, b, expected;
    };
    // The common form (a + b - 1) / b would overflow for the largest value divided by 2, which is
    // why the limits are listed. The minimum divided by -1 is 2^63, one too many for int64_t, and
    // stops at the maximum.
    const Case cases[] = {
        {0, 5, 0},          {10, 5, 2},       {11, 5, 3},          {1, 5, 1},          {4, 5, 1},
        {-11, 5, -2},       {-10, 5, -2},     {11, -5, -2},        {-11, -5, 3},       {kMax, 1, kMax},
        {kMax, 2, kMax / 2 + 1}, {kMax - 1, kMax, 1}, {kMax, kMax, 1}, {kMin, 2, kMin / 2}, {kMin, -1, kMax},
        {kMin + 1, -1, kMax},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ceilDivide(c.a, c.b), c.expected) << c.a << " / " << c.b;
    // A zero divisor answers the optional third argument, which is 0 when left out.
    EXPECT_EQ(ceilDivide(7, 0), 0);
    EXPECT_EQ(ceilDivide(7, 0, 1), 1);
}

// Members side by side, over one another or apart: the canvas they cover, each pixel once.
TEST(CoveredLength, CountsWhatTheSpansCoverOnce)
{
    using Spans = std::vector<std::pair<int64_t, int64_t>>;
    // Each pair is a start and an end, with the end not counted. {0, 10} and {5, 15} share five
    // units, so they cover 15 and not 20. Order does not matter, a gap adds nothing, and an empty
    // or reversed span such as {7, 3} counts zero.
    const std::pair<Spans, int64_t> cases[] = {
        {{}, 0},
        {{{0, 10}}, 10},
        {{{10, 20}, {0, 10}}, 20},
        {{{0, 10}, {5, 15}}, 15},
        {{{0, 30}, {10, 20}}, 30},
        {{{0, 10}, {0, 10}}, 10},
        {{{0, 10}, {20, 25}}, 15},
        {{{5, 5}, {7, 3}}, 0},
        {{{-10, 0}, {0, 10}}, 20},
    };
    for (const auto &[spans, expected] : cases)
        EXPECT_EQ(coveredLength(spans), expected) << spans.size() << " spans";
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // The first span alone covers the maximum and the second lies inside it. The negative span
    // would push the sum past 64 bits, so the total has to stay at the limit.
    EXPECT_EQ(coveredLength({{0, kMax}, {kMax - 1, kMax}, {-kMax, -1}}), kMax);
}

// The two formatters differ in when they drop the decimal: one looks at the rounded number, the
// other at the original. So 2.96 is "3" in the first and "3.0" in the second, while 12.0 is "12"
// in both.
TEST(Formatting, OneDecimalAndQuantity)
{
    struct Row { double in; const char *oneDecimal; const char *quantity; };
    const Row rows[] = {
        {19.685, "19.7", "19.7"},
        {500, "500", "500"},
        {0.04, "0", "0.0"},
        {-0.05, "-0.1", "-0.1"},
        {12.0, "12", "12"},
        {2.5, "2.5", "2.5"},
        {2.96, "3", "3.0"},
        {0.0, "0", "0"},
        {1.25, "1.3", "1.2"}, // an exact half: rounded away from zero first, or written as C writes it
        {-1.25, "-1.3", "-1.2"},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(formatOneDecimal(r.in), QString::fromUtf8(r.oneDecimal)) << r.in;
        EXPECT_EQ(formatQuantity(r.in), QString::fromUtf8(r.quantity)) << r.in;
    }
}

// The text uses as few digits as still identify the double, keeps ".0" on whole numbers and stays
// out of exponent form for these values.
TEST(Formatting, ShortestDecimalTextReadsBackTheSameNumber)
{
    struct Case
    {
        double value;
        const char *text;
    };
    for (const Case &c : {Case{0.0, "0.0"}, Case{75.0, "75.0"}, Case{62.5, "62.5"}, Case{12.34, "12.34"},
                          Case{100000.0, "100000.0"}, Case{0.1 + 0.2, "0.30000000000000004"},
                          Case{1234567.89, "1234567.89"}, Case{0.01, "0.01"}}) {
        SCOPED_TRACE(c.text);
        const QString text = shortestDecimalText(c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        // Exact equality is intended, since reading the text back must give the identical double.
        // 0.1 + 0.2 needs all 17 digits for that, because "0.3" names a different double.
        EXPECT_EQ(text.toDouble(), c.value);
    }
}

TEST(Text, TrimsOnlySpacesAndTabs)
{
    EXPECT_EQ(trimSpacesAndTabs(QStringLiteral(" \tLED Panel\t ")), QStringLiteral("LED Panel"));
    // Line breaks stay, so a text of nothing but line breaks is not reduced to an empty one.
    EXPECT_EQ(trimSpacesAndTabs(QStringLiteral("\nLED\n")), QStringLiteral("\nLED\n"));
    EXPECT_EQ(trimSpacesAndTabs(QStringLiteral(" \t ")), QString());
    // Space separators beyond U+0020 (no-break, em and ideographic spaces) are spaces too.
    EXPECT_EQ(trimSpacesAndTabs(QStringLiteral(u"\u00A0\u2003LED\u3000")), QStringLiteral("LED"));
    // U+2028 is a line separator, not a space separator, and stays just like the carriage return.
    EXPECT_EQ(trimSpacesAndTabs(QStringLiteral(u"\u2028LED\r")), QStringLiteral(u"\u2028LED\r"));
}

// The whole text has to be a number, with a point as decimal sign and no space around it. Values
// too large become infinity and values too small become 0; neither counts as a failure.
TEST(Text, ReadsTheWholeTextAsACLocaleNumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An empty optional means that the text must be refused.
    struct Row { const char16_t *text; std::optional<double> value; };
    const Row rows[] = {
        {u"19.7", 19.7}, {u"-3", -3}, {u"5.", 5}, {u"1e3", 1000}, {u".5", 0.5}, {u"+2.5E-1", 0.25},
        {u"0x1p4", 16}, {u"0X.8", 0.5}, {u"inf", inf}, {u"-Infinity", -inf}, {u"nan", nan}, {u"NaN(1)", nan},
        {u"1e999", inf}, {u"-1e999", -inf}, {u"1e-999", 0}, {u"0.0000001e-400", 0}, {u"1e99999999999999999999", inf},
        {u"0x1p99999", inf}, {u"1e-310", 1e-310},
        {u"", std::nullopt}, {u" 500", std::nullopt}, {u"500 ", std::nullopt}, {u"\t5", std::nullopt},
        {u"500mm", std::nullopt}, {u"1,5", std::nullopt}, {u"1e", std::nullopt}, {u"+-5", std::nullopt},
        {u"-", std::nullopt}, {u".", std::nullopt}, {u"0x", std::nullopt}, {u"0xinf", std::nullopt},
        {u"0x-1", std::nullopt}, {u"infinit", std::nullopt}, {u"\u0665", std::nullopt}, {u"5\u00A0", std::nullopt},
    };
    // The C library read in the C locale is the reference for every row.
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    ASSERT_NE(cLocale, static_cast<locale_t>(nullptr));
    for (const Row &r : rows) {
        const QString text = QString::fromUtf16(r.text);
        const std::optional<double> got = doubleFromString(text);
        const QByteArray bytes = text.toUtf8();
        char *end = nullptr;
        // Sets end to the first byte it did not use, which shows whether the whole text was a
        // number.
        const double reference = strtod_l(bytes.constData(), &end, cLocale);
        // strtod skips leading spaces and leaves end at the start of an empty text, so both cases
        // are excluded by hand before end is compared. The cast is needed because isspace is
        // undefined for negative char values, which UTF-8 bytes can be.
        const bool referenceTakes = !bytes.isEmpty() && !std::isspace(static_cast<unsigned char>(bytes.front()))
                                    && end == bytes.constData() + bytes.size();
        // Fatal, because the comparisons below dereference both optionals.
        ASSERT_EQ(got.has_value(), r.value.has_value()) << text.toStdString();
        EXPECT_EQ(referenceTakes, r.value.has_value()) << text.toStdString();
        if (!got)
            continue;
        // NaN is unequal to itself, so an equality check would fail even on the right answer.
        if (std::isnan(*r.value)) {
            EXPECT_TRUE(std::isnan(*got)) << text.toStdString();
        } else {
            EXPECT_EQ(*got, *r.value) << text.toStdString();
            EXPECT_EQ(*got, reference) << text.toStdString();
        }
    }
    freelocale(cLocale);
}

// Exact halves go to the even digit, so 12.5 gives "12" and 13.5 gives "14". 0.35 gives "0.3" for
// another reason: its double lies slightly below the half. A negative value that rounds to zero
// keeps its sign.
TEST(Text, FixedDecimalsAreWrittenAsCWritesThemInItsOwnLocale)
{
    struct Row { double value; int decimals; const char *text; };
    const Row rows[] = {
        {63.63636, 0, "64"}, {12.5, 0, "12"}, {13.5, 0, "14"}, {0.125, 2, "0.12"}, {-0.4, 0, "-0"},
        {1234567.25, 1, "1234567.2"}, {100.0, 0, "100"}, {1e21, 0, "1000000000000000000000"},
        {0.25, 1, "0.2"}, {-0.0, 1, "-0.0"}, {0.35, 1, "0.3"},
    };
    // The C library in the C locale is the reference for every row.
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    ASSERT_NE(cLocale, static_cast<locale_t>(nullptr));
    // snprintf has no locale argument and reads the calling thread's locale, so that is switched
    // for the loop and the old one kept for restoring.
    const locale_t previous = uselocale(cLocale);
    for (const Row &r : rows) {
        char reference[64];
        std::snprintf(reference, sizeof reference, "%.*f", r.decimals, r.value);
        EXPECT_EQ(formatFixed(r.value, r.decimals).toStdString(), r.text);
        // formatFixed1 takes no digit count, so it can be compared only on rows with one decimal.
        if (r.decimals == 1) {
            EXPECT_EQ(formatFixed1(r.value).toStdString(), r.text);
        }
        EXPECT_STREQ(reference, r.text);
    }
    // Goes before freelocale, because a locale object must not be freed while the thread still
    // uses it.
    uselocale(previous);
    freelocale(cLocale);
}

// Zeros are dropped only behind the point: 1e6 with no decimals keeps all its zeros. -0.00001 at
// four decimals is -0.0000, which shortens to "-0" and keeps the sign.
TEST(Text, FixedTrimmedDropsTrailingZerosAndABarePoint)
{
    const struct
    {
        double value;
        int decimals;
        const char *text;
    } rows[] = {{192, 4, "192"},      {12.5, 4, "12.5"},        {200.0 / 3, 3, "66.667"}, {-0.00001, 4, "-0"},
                {100.0004, 3, "100"}, {1e6, 0, "1000000"},       {0.1250, 3, "0.125"},     {-2.50, 2, "-2.5"}};
    for (const auto &r : rows)
        EXPECT_EQ(formatFixedTrimmed(r.value, r.decimals).toStdString(), r.text) << r.value;
}

TEST(Text, UuidsAreUpperCaseAndParsedStrictly)
{
    // The id is new on each run, so the checks use its shape and the round trip instead of a fixed
    // text.
    const QUuid id = newUuid();
    const QString text = uuidText(id);
    EXPECT_EQ(text.size(), 36);
    EXPECT_EQ(text, text.toUpper());
    EXPECT_EQ(parseUuid(text), id);
    EXPECT_EQ(parseUuid(text.toLower()), id);
    EXPECT_EQ(parseUuid(QStringLiteral("00000000-0000-0000-0000-000000000000")), QUuid());
    EXPECT_EQ(parseUuid(QStringLiteral("0123abcd-EF45-6789-aBcD-ef0123456789")),
              QUuid(0x0123abcd, 0xef45, 0x6789, 0xab, 0xcd, 0xef, 0x01, 0x23, 0x45, 0x67, 0x89));
    // Several of these are 36 characters long, so length alone does not reject them: one lacks its
    // first hyphen, one ends in a space and others hold a character that is no hex digit. Braces
    // are refused although QUuid's own parser takes them.
    for (const char *bad : {"", "not-a-uuid", "{12345678-1234-1234-1234-123456789ABC}",
                            "12345678-1234-1234-1234-123456789ABG", "123456781234-1234-1234-123456789ABCD",
                            "12345678-1234-1234-1234-123456789AB\xbc", "G2345678-1234-1234-1234-123456789ABC",
                            "12345678-1234-1234-1234-123456789AB "})
        EXPECT_FALSE(parseUuid(QString::fromLatin1(bad))) << bad;
}

TEST(JsonPrimitives, IntegersRejectFractionsAndOtherTypes)
{
    const QJsonObject o = QJsonDocument::fromJson(
        R"({"i": 5, "f": 5.5, "w": 5.0, "s": "5", "big": 9007199254740993, "b": true, "n": null})").object();
    EXPECT_EQ(json::toInt64(o.value(QStringLiteral("i"))), 5);
    EXPECT_FALSE(json::toInt64(o.value(QStringLiteral("f"))));
    EXPECT_EQ(json::toInt64(o.value(QStringLiteral("w"))), 5);
    EXPECT_FALSE(json::toInt64(o.value(QStringLiteral("s"))));
    // 2^53 + 1 has no exact double, so this passes only if the integer is read without going
    // through one.
    EXPECT_EQ(json::toInt64(o.value(QStringLiteral("big"))), 9007199254740993LL);
    // The same number is whole but too large for int, and it is refused rather than cut down.
    EXPECT_FALSE(json::toInt(o.value(QStringLiteral("big"))));
    EXPECT_FALSE(json::toBool(o.value(QStringLiteral("i"))));
    EXPECT_EQ(json::toBool(o.value(QStringLiteral("b"))), true);
    EXPECT_FALSE(json::toString(o.value(QStringLiteral("n"))));
}

// The same digits can behave differently with and without a fraction. "-9223372036854775807.0" is
// read as a double, which rounds to -2^63, and gives the minimum; its positive twin rounds to 2^63
// and is out of range.
TEST(JsonPrimitives, IntegersAtTheEdgesOf64Bits)
{
    // Parsed integers keep their exact value, whole reals are read within range only.
    const struct
    {
        const char *text;
        std::optional<int64_t> value;
    } rows[] = {
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"-9223372036854775807", std::numeric_limits<int64_t>::min() + 1},
        {"-9223372036854775807.0", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"9223372036854775807.0", std::nullopt},
        {"1e18", int64_t(1'000'000'000'000'000'000)},
        {"1e19", std::nullopt},
        {"-0.0", 0},
        {"4.9e-324", std::nullopt},
    };
    for (const auto &row : rows) {
        // The number is wrapped in an array because QJsonDocument holds an array or an object at
        // the top.
        const QJsonArray array = QJsonDocument::fromJson(QByteArray("[") + row.text + "]").array();
        // A parse error would leave an empty array; stopping here keeps that apart from a number
        // that was read and refused.
        ASSERT_EQ(array.size(), 1) << row.text;
        EXPECT_EQ(json::toInt64(array.at(0)), row.value) << row.text;
    }
}

TEST(JsonReader, TellsAbsentNullAndWrongTypeApart)
{
    const QJsonObject o = QJsonDocument::fromJson(R"({"a": 3, "n": null, "s": "x"})").object();

    json::JsonReader defaults(o, QStringLiteral("Thing"));
    // The values set here are the defaults: the reader overwrites a variable only when the key
    // holds a usable value, so null and a missing key leave 2 and 4 in place.
    int a = 1, n = 2, missing = 4;
    defaults.withDefault("a", a, json::toInt);
    defaults.withDefault("n", n, json::toInt);
    defaults.withDefault("missing", missing, json::toInt);
    EXPECT_TRUE(defaults.ok());
    EXPECT_EQ(a, 3);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(missing, 4);

    json::JsonReader wrongType(o, QStringLiteral("Thing"));
    int s = 0;
    wrongType.withDefault("s", s, json::toInt);
    // A default does not excuse a wrong type; text under a number's key is an error.
    EXPECT_FALSE(wrongType.ok());

    for (const char *key : {"n", "missing"}) {
        // A new reader for each key, so the failure of the first cannot make the second look
        // failed.
        json::JsonReader required(o, QStringLiteral("Thing"));
        int v = 0;
        required.required(key, v, json::toInt);
        EXPECT_FALSE(required.ok()) << key;
    }
}

TEST(JsonLists, OneBadElementFailsTheList)
{
    // listOf wraps an element reader and returns a reader for the whole array, which fails as a
    // whole instead of skipping the bad element.
    const auto ints = json::listOf<int>(json::toInt);
    EXPECT_EQ(ints(QJsonDocument::fromJson("[1,2,3]").array()), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(ints(QJsonDocument::fromJson("[1,\"2\",3]").array()));
    EXPECT_FALSE(ints(QJsonValue(QStringLiteral("1"))));
    const auto intSet = json::setOf<int>(json::toInt);
    // The repeated 3 is merged and not treated as an error, leaving two elements.
    EXPECT_EQ(intSet(QJsonDocument::fromJson("[3,1,3]").array())->size(), 2u);
}

TEST(JsonNonFinite, FindsTheFirstNonFiniteNumber)
{
    QJsonObject inner;
    // JSON text cannot express NaN, but a QJsonObject built in memory can hold one.
    inner.insert(QStringLiteral("x"), std::numeric_limits<double>::quiet_NaN());
    QJsonObject outer;
    outer.insert(QStringLiteral("ok"), 1.5);
    outer.insert(QStringLiteral("list"), QJsonArray{1, inner});
    // The path names each step down from the root: the key, the zero-based index in the list, then
    // the inner key.
    EXPECT_EQ(json::firstNonFiniteNumber(outer), QStringLiteral(".list[1].x"));
    outer.remove(QStringLiteral("list"));
    EXPECT_FALSE(json::firstNonFiniteNumber(outer));
}

// A result beyond 64 bits stops at the limit on its own side, so the largest value times -2 gives
// the minimum. The minimum times -1 would be 2^63 and gives the maximum.
TEST(SaturatingArithmetic, StopsAtTheLimits)
{
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(addSaturating(2, 3), 5);
    EXPECT_EQ(addSaturating(max, 1), max);
    EXPECT_EQ(addSaturating(min, -1), min);
    EXPECT_EQ(multiplySaturating(-4, 5), -20);
    EXPECT_EQ(multiplySaturating(max, 2), max);
    EXPECT_EQ(multiplySaturating(max, -2), min);
    EXPECT_EQ(multiplySaturating(min, -1), max);
}
