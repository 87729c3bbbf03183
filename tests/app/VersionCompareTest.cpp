/*
 * Runs two tables of examples through version ordering and version text filtering. Each ordering
 * row is checked in both directions and against both the three-way compare and the newer-than
 * predicate, so one row settles four results and the two functions cannot drift apart. The filter
 * table covers length limits, markup, whitespace and non-ASCII characters.
 */
#include "app/VersionCompare.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vm {
namespace {

struct OrderCase
{
    const char *a;
    const char *b;
    // Exactly -1, 0 or 1, because the test compares with equality and negates it for the swapped
    // call.
    int order; // compare(a, b)
};

// "1.10" beats "1.9" because the digit runs compare as 10 against 9; a plain character compare
// would stop at '1' < '9' and give -1.
const OrderCase kOrderCases[] = {
    {"1.10", "1.9", 1},
    {"2.0", "2.0", 0},
    {"2.0.1", "2.0", 1},
    {"2.0.0", "2.0", 1},
    {"1.2.0", "1.2", 1},
    {"", "1.0", -1},
    {"", "", 0},
    {"1.0", "", 1},
    {"10.0", "9.9.9", 1},
    {"1.0.10", "1.0.9", 1},
    // Leading zeros do not change a number's value.
    {"1.01", "1.1", 0},
    {"1.010", "1.9", 1},
    // Runs longer than any machine integer compare by value, not by overflowed bits.
    {"1.99999999999999999999", "1.9999999999999999999", 1},
    {"1.00000000000000000000000001", "1.1", 0},
    // Other characters compare one by one.
    {"1.0b", "1.0a", 1},
    {"1.0a", "1.0", 1},
    {"1.0-beta", "1.0", 1},
    {"1.0-beta", "1.0.1", -1},
    {"2.0", "10", -1},
    {"1a", "1b", -1},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OrderCase; otherwise a failing parameter prints as raw bytes.
void PrintTo(const OrderCase &row, std::ostream *os)
{
    *os << '"' << row.a << "\" vs \"" << row.b << '"';
}

class VersionOrderTest : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(VersionOrderTest, OrdersLikeANumericStringCompare)
{
    const OrderCase &row = GetParam();
    const QString a = QString::fromLatin1(row.a);
    const QString b = QString::fromLatin1(row.b);
    EXPECT_EQ(compareVersionsNumerically(a, b), row.order) << row.a << " vs " << row.b;
    EXPECT_EQ(compareVersionsNumerically(b, a), -row.order) << row.b << " vs " << row.a;
    EXPECT_EQ(isNewerVersion(a, b), row.order > 0);
    EXPECT_EQ(isNewerVersion(b, a), row.order < 0);
}

INSTANTIATE_TEST_SUITE_P(Table, VersionOrderTest, ::testing::ValuesIn(kOrderCases));

TEST(VersionTextTest, AcceptsOnlyShortTextsOfDigitsLettersDotPlusAndMinus)
{
    // The length limit is pinned from both sides: 32 nines pass, 33 do not.
    const struct
    {
        QString text;
        bool acceptable;
    } cases[] = {
        {QStringLiteral("1.4"), true},
        {QStringLiteral("2.0.0-beta+build.7"), true},
        {QStringLiteral("10"), true},
        {QString(32, QLatin1Char('9')), true},
        {QString(33, QLatin1Char('9')), false},
        {QString(), false},
        {QStringLiteral("1.4 "), false},
        {QStringLiteral("<b>1</b>"), false},
        {QStringLiteral("1.4\n"), false},
        {QStringLiteral("1/2"), false},
        {QStringLiteral("1.4&x"), false},
        {QString::fromUtf8("1.\u0664"), false}, // an Arabic-Indic digit
        {QString::fromUtf8("v\u00e9"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isAcceptableVersionText(c.text), c.acceptable) << c.text.toStdString();
}

} // namespace
} // namespace vm
