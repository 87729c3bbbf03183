#pragma once
// The order of the combine-screens list: by name, compared as Unicode scalar values after
// canonical composition (case-sensitive, not locale-aware), stable for equal names.

#include <QString>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vm {

// The name's sort key: its code points in composed (NFC) form. Comparing UTF-16 units instead
// would put characters above U+FFFF before U+E000–U+FFFF.
std::u32string displayNameSortKey(const QString &name);

// Sorts in place by each candidate's displayName; candidates with equal names keep their order.
template <class Candidate>
void sortCombineCandidates(std::vector<Candidate> &candidates)
{
    std::vector<std::pair<std::u32string, std::size_t>> keys;
    keys.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i)
        keys.emplace_back(displayNameSortKey(candidates[i].displayName), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<Candidate> sorted;
    sorted.reserve(candidates.size());
    for (const auto &key : keys)
        sorted.push_back(std::move(candidates[key.second]));
    candidates = std::move(sorted);
}

} // namespace vm
