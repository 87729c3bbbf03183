#pragma once
// Shared machinery for the enumerations whose cases carry a stored text.
//
// Each enumeration specialises EnumCases<E> with the array of its cases in
// declaration order and declares `QString storedText(E)` next to itself; the
// lookup below then finds a case by its exact stored text.

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace vm {

template <class E>
struct EnumCases; // specialised per enumeration: static constexpr std::array<E, N> values

// All cases in declaration order (the order of every menu and list).
template <class E>
constexpr const auto &allCases()
{
    return EnumCases<E>::values;
}

// Position of a case in declaration order; the constant tables are indexed by it.
template <class E>
constexpr std::size_t caseIndex(E value)
{
    return static_cast<std::size_t>(value);
}

// The case whose stored text equals `text` exactly (case-sensitive, no trimming).
template <class E>
std::optional<E> fromStoredText(const QString &text)
{
    // The texts are made once: storedText builds a new string per call, and opening a large
    // project reads one for every port and circuit.
    static const auto texts = [] {
        std::array<QString, EnumCases<E>::values.size()> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = storedText(EnumCases<E>::values[i]);
        return made;
    }();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == text)
            return EnumCases<E>::values[i];
    }
    return std::nullopt;
}

} // namespace vm
