#pragma once
// A small fixed-seed generator (splitmix64), so every run and platform sees the same generated
// shows.

#include "model/EnumCases.h"
#include "model/ProductType.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vm::test {

class SeededGenerator
{
public:
    explicit SeededGenerator(uint64_t seed) : m_state(seed) {}

    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int64_t between(int64_t low, int64_t high) { return low + int64_t(next() % uint64_t(high - low + 1)); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <class E>
    E anyCase()
    {
        const auto &cases = allCases<E>();
        return cases[size_t(between(0, int64_t(cases.size()) - 1))];
    }
    template <class T>
    const T &anyOf(const std::vector<T> &items)
    {
        return items[size_t(between(0, int64_t(items.size()) - 1))];
    }

private:
    uint64_t m_state;
};

// A stock LED product: no projector, no custom panel.
inline ProductType anyStockLedProduct(SeededGenerator &gen)
{
    ProductType product = gen.anyCase<ProductType>();
    while (product == ProductType::projector || product == ProductType::custom)
        product = gen.anyCase<ProductType>();
    return product;
}

// How many shows a generated test runs: its own count, or more for a sweep on this machine
// (VELMARIND_SWEEP_SHOWS).
inline uint64_t showCount(uint64_t usual)
{
    const QByteArray sweep = qgetenv("VELMARIND_SWEEP_SHOWS");
    bool ok = false;
    const uint64_t asked = sweep.toULongLong(&ok);
    return ok && asked > 0 ? asked : usual;
}

// The seeds of a sweep whose show n takes seed n * step: those of showCount(usual) shows, or
// the one seed VELMARIND_SWEEP_SEED names, to run a show that failed on its own (with a filter
// naming its sweep).
inline std::vector<uint64_t> sweepSeeds(uint64_t usual, uint64_t step)
{
    bool ok = false;
    const uint64_t one = qgetenv("VELMARIND_SWEEP_SEED").toULongLong(&ok);
    if (ok)
        return {one};
    std::vector<uint64_t> seeds;
    for (uint64_t n = 1, shows = showCount(usual); n <= shows; ++n)
        seeds.push_back(n * step);
    return seeds;
}

} // namespace vm::test
