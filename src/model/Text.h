#pragma once
// Small text helpers shared by the records and the calculations.

#include <QLocale>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

namespace vm {

// Rounds to one decimal (halves away from zero); whole results are written without a point.
QString formatOneDecimal(double value);

// Whole values as integers ("12"); others with one decimal, without rounding to a whole first ("3.0" for 2.96).
QString formatQuantity(double value);

// Characters as the user sees them (grapheme clusters): a letter with its combining marks, or
// an emoji sequence, counts once.
int64_t graphemeCount(const QString &text);
// The first `count` of those characters (the whole text when it has fewer).
QString firstGraphemes(const QString &text, int64_t count);

// formatFixed with one decimal: C's "%.1f", so an exact half goes to even ("1.2" for 1.25).
QString formatFixed1(double value);
// The C format "%.<decimals>f" as the C locale writes it (halves to even on the exact binary
// value, as C does), whatever the user's locale; "nan" and "inf" as C writes them.
QString formatFixed(double value, int decimals);

// formatFixed with its trailing zeros and a bare point dropped ("192", "12.5", "66.667", "-0").
QString formatFixedTrimmed(double value, int decimals);

// A size in whole pixels: "1920×1080".
QString pixelSizeText(int64_t width, int64_t height);

// The shortest decimal text that reads back as the same number, never in exponent form, with
// ".0" when whole ("75.0", "62.5", "0.30000000000000004").
QString shortestDecimalText(double value);

// A space (every space separator, the no-break space included) or a tab; not a line break.
bool isSpaceOrTab(QChar c);
// Removes spaces and tabs (isSpaceOrTab) from both ends; line breaks are kept.
QString trimSpacesAndTabs(const QString &text);

// Line feed, vertical tab, form feed, carriage return, next line, line and paragraph separator.
bool isLineBreak(QChar c);
// Every line break becomes a space (a carriage return and line feed pair one space).
QString lineBreaksAsSpaces(const QString &text);

// The whole text read as a number the way the C library reads one in the C locale, or no value:
// no leading white space, and every character must belong to the number ("19.7", "-3", "5.",
// "+1e3", "0x1p4", "inf" and "nan" are read; "", " 5", "5 ", "5mm" and "1,5" are not). Beyond a
// double's range the result is an infinity (too large) or zero (too small), as there.
std::optional<double> doubleFromString(const QString &text);

// Numeric fields show their value in the user's locale ("1,920", "12.25" in English) and take
// what parses in it, group separators included; anything else gives no value.
QString localeNumberText(int64_t value, const QLocale &locale);
// The shortest text that reads back as the same number, never in exponent form, so a field
// shows what was typed ("0.5", "1,500"); "nan" and "inf" for the reals that have no digits.
QString localeNumberText(double value, const QLocale &locale);
std::optional<int64_t> wholeNumberFromLocaleText(const QString &text, const QLocale &locale);
std::optional<double> decimalFromLocaleText(const QString &text, const QLocale &locale);

// Plain order by Unicode code points: case-sensitive, not the locale's, and not UTF-16 units
// (which put characters above U+FFFF before U+E000–U+FFFF).
bool precedesByCodePoints(const QString &a, const QString &b);

// UUIDs travel as 36-character upper-case text with hyphens, no braces.
QString uuidText(const QUuid &id);
std::optional<QUuid> parseUuid(const QString &text);
QUuid newUuid();

} // namespace vm
