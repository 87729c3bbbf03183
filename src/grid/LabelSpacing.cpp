/*
 * Both functions walk the labels by ascending index and remember just the right edge of the last
 * one kept. The middle is tested first, since the span callback may have to measure text; the
 * second function bisects over the middles instead of testing them in turn.
 */
#include "grid/LabelSpacing.h"

#include <optional>

namespace vm {

std::vector<size_t> labelsKeptApart(size_t count, const std::function<double(size_t)> &middleOf,
                                    const std::function<LabelSpan(size_t)> &spanOf, double gap,
                                    double leastHalfWidth)
{
    std::vector<size_t> kept;
    std::optional<double> lastRight;
    for (size_t i = 0; i < count; ++i) {
        if (lastRight && middleOf(i) - leastHalfWidth < *lastRight + gap)
            continue;
        const LabelSpan span = spanOf(i);
        if (lastRight && span.left < *lastRight + gap)
            continue;
        kept.push_back(i);
        lastRight = span.right;
    }
    return kept;
}

std::vector<size_t> labelsKeptApartInOrder(size_t count, const std::function<double(size_t)> &middleOf,
                                           const std::function<std::optional<LabelSpan>(size_t)> &spanOf,
                                           double gap, double leastHalfWidth)
{
    std::vector<size_t> kept;
    std::optional<double> lastRight;
    for (size_t i = 0; i < count; ++i) {
        if (lastRight) {
            // The first label whose middle lies far enough past the last one kept to fit at all.
            size_t end = count;
            // Labels before i are too close and end is the count or an index that fits: from i =
            // 4, end = 9 the probe is 6, and a miss there moves i to 7.
            while (i < end) {
                const size_t middle = i + (end - i) / 2;
                if (middleOf(middle) - leastHalfWidth < *lastRight + gap)
                    i = middle + 1;
                else
                    end = middle;
            }
            if (i == count)
                break;
        }
        const std::optional<LabelSpan> span = spanOf(i);
        // A label passed over leaves lastRight alone, so the next is still measured against the
        // last one kept.
        if (!span || (lastRight && span->left < *lastRight + gap))
            continue;
        kept.push_back(i);
        lastRight = span->right;
    }
    return kept;
}

} // namespace vm
