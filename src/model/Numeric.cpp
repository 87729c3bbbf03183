#include "model/Numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vm {

namespace {

// Every double in [-2^63, 2^63) converts to int64_t exactly once it is whole.
std::optional<int64_t> toInt64(double whole)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!std::isfinite(whole) || whole < -limit || whole >= limit)
        return std::nullopt;
    return static_cast<int64_t>(whole);
}

} // namespace

std::optional<int64_t> checkedCeil(double value) { return toInt64(std::ceil(value)); }
std::optional<int64_t> checkedFloor(double value) { return toInt64(std::floor(value)); }
std::optional<int64_t> checkedTrunc(double value) { return toInt64(std::trunc(value)); }
std::optional<int64_t> checkedRound(double value) { return toInt64(std::round(value)); }

namespace {

int64_t clamped(double value, std::optional<int64_t> converted)
{
    if (converted)
        return *converted;
    if (std::isnan(value))
        return 0;
    return value > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

} // namespace

int64_t clampedTrunc(double value) { return clamped(value, checkedTrunc(value)); }
int64_t clampedRound(double value) { return clamped(value, checkedRound(value)); }

int64_t addSaturating(int64_t a, int64_t b)
{
    int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return result;
}

int64_t multiplySaturating(int64_t a, int64_t b)
{
    int64_t result = 0;
    if (__builtin_mul_overflow(a, b, &result))
        return (a < 0) == (b < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return result;
}

int64_t ceilDivide(int64_t a, int64_t b, int64_t fallback)
{
    if (b == 0)
        return fallback;
    if (b == -1)
        return a == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -a;
    // Division truncates toward zero, which is the ceiling unless the exact quotient is positive.
    const int64_t q = a / b;
    const int64_t r = a % b;
    return (r != 0 && (r > 0) == (b > 0)) ? q + 1 : q;
}

double safeDivide(double numerator, double denominator, double fallback)
{
    if (denominator == 0.0 || !std::isfinite(denominator))
        return fallback;
    const double result = numerator / denominator;
    return std::isfinite(result) ? result : fallback;
}

int64_t coveredLength(std::vector<std::pair<int64_t, int64_t>> spans)
{
    std::sort(spans.begin(), spans.end());
    int64_t covered = 0;
    int64_t reach = std::numeric_limits<int64_t>::min();
    for (const auto &[from, to] : spans) {
        const int64_t start = std::max(from, reach);
        if (to > start)
            covered = addSaturating(covered, to - start);
        reach = std::max(reach, to);
    }
    return covered;
}

} // namespace vm
