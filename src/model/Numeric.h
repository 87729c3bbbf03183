#pragma once
// Checked conversions from reals to 64-bit integers: NaN, infinities and
// out-of-range reals answer "no value" instead of undefined behaviour.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vm {

std::optional<int64_t> checkedCeil(double value);
std::optional<int64_t> checkedFloor(double value);
std::optional<int64_t> checkedTrunc(double value);
// Nearest whole number, halves away from zero.
std::optional<int64_t> checkedRound(double value);

// The same conversions with a fallback for reals that have no integer value.
inline int64_t ceilOr(double value, int64_t fallback = 0) { return checkedCeil(value).value_or(fallback); }
inline int64_t floorOr(double value, int64_t fallback = 0) { return checkedFloor(value).value_or(fallback); }
inline int64_t truncOr(double value, int64_t fallback = 0) { return checkedTrunc(value).value_or(fallback); }
inline int64_t roundOr(double value, int64_t fallback = 0) { return checkedRound(value).value_or(fallback); }

// Whole numbers for display, which must show something for any real: NaN gives 0, and reals
// beyond the 64-bit range (infinities included) the nearest limit.
int64_t clampedTrunc(double value);
// Halves away from zero, clamped the same way.
int64_t clampedRound(double value);

// Sums and products of counts that stop at the 64-bit limits instead of wrapping:
// counts come from files a user can edit.
int64_t addSaturating(int64_t a, int64_t b);
int64_t multiplySaturating(int64_t a, int64_t b);

// Whole-number ceiling of a ÷ b, exact for every 64-bit pair (no a + b − 1 that can wrap);
// a zero divisor gives the fallback, and the one quotient past the range, minimum ÷ −1, the maximum.
int64_t ceilDivide(int64_t a, int64_t b, int64_t fallback = 0);

// The length that spans [from, to) cover together, a place two spans share counted once.
int64_t coveredLength(std::vector<std::pair<int64_t, int64_t>> spans);

// Divides in real arithmetic; a zero, NaN or infinite divisor gives the fallback.
double safeDivide(double numerator, double denominator, double fallback = 0.0);

} // namespace vm
