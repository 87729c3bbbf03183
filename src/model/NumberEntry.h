#pragma once
// Reading the numbers users type into the editor's fields: arithmetic on submit, plain
// whole numbers while typing, and digits-only fields.

#include <QString>

#include <cstdint>
#include <optional>

namespace vm {

// Longest text the arithmetic reader takes; the numeric fields accept no more either.
inline constexpr qsizetype kMaxExpressionLength = 256;
// Deepest nesting it takes: each parenthesis, sign and exponent operand is one level.
inline constexpr int kMaxExpressionNesting = 64;

// Arithmetic as JavaScript reads it (decimals, unary + and -, + - * /, right-associative **,
// parentheses), truncated toward zero. The text is trimmed of spaces and tabs; anything else
// than digits, "+-*/() ." gives no value, as do syntax errors, comments, results that are
// infinite, not a number or outside 64 bits, and texts beyond the length and nesting caps.
// Leading zeros are decimal ("010" is 10).
std::optional<int64_t> evaluateIntExpression(const QString &text);

// The same reading before it is made whole: infinities and results beyond 64 bits are given as
// they are, not a number (0/0) as none. What tells a refused entry's "too large" from "not a number".
std::optional<double> evaluateExpression(const QString &text);

// An optional "+" or "-" followed by ASCII digits, nothing else, within 64 bits.
std::optional<int64_t> parseDecimalInteger(QStringView text);
// Such a text whose number lies above 64 bits: far too large rather than no number.
bool isDecimalIntegerAboveRange(QStringView text);

// Digits-only fields: while typing, a text is acceptable when empty or made of numeric
// characters only; the finished text is 0 when empty, else a whole number of 0 or more.
bool acceptsPartialWholeNumber(const QString &text);
std::optional<int64_t> wholeNumberFieldValue(const QString &text);

} // namespace vm
