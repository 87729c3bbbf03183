#include "model/KeptFigures.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vm {

namespace {

std::atomic<uint64_t> g_lastStamp{0};

// A screen as the figures know it: its stamp, and where it stands (two screens sharing an id
// in a damaged file still differ by address).
struct Stamped
{
    uint64_t stamp;
    const ScreenWall *wall;
    bool operator==(const Stamped &) const = default;
};

// The screens of a key in order; a lone screen or a pair, the usual keys, without the heap.
class Key
{
public:
    void push_back(const Stamped &s)
    {
        if (m_size < m_inline.size())
            m_inline[m_size] = s;
        else {
            if (m_heap.empty())
                m_heap.assign(m_inline.begin(), m_inline.end());
            m_heap.push_back(s);
        }
        ++m_size;
    }
    std::span<const Stamped> items() const
    {
        return m_heap.empty() ? std::span<const Stamped>(m_inline.data(), m_size) : std::span<const Stamped>(m_heap);
    }
    size_t size() const { return m_size; }
    bool operator==(const Key &other) const
    {
        const std::span<const Stamped> a = items();
        const std::span<const Stamped> b = other.items();
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::array<Stamped, 2> m_inline{};
    std::vector<Stamped> m_heap;
    size_t m_size = 0;
};

struct KeyHash
{
    // Stamps count up and addresses step by a screen's size: both are mixed well, or the
    // buckets fill in runs.
    static uint64_t mix(uint64_t z)
    {
        z += 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    size_t operator()(const Key &key) const
    {
        uint64_t h = key.size();
        for (const Stamped &s : key.items())
            h = mix(h ^ mix(s.stamp) ^ (mix(uint64_t(reinterpret_cast<uintptr_t>(s.wall))) >> 1));
        return size_t(h);
    }
};

struct Entry
{
    std::map<int, RunPlan> groupPlans; // by routing mode
    std::map<int, RunPlan> screenPlans;
    std::map<int, CanvasZones> zones;
    std::map<int, bool> flags;
    std::map<int, std::optional<double>> counts;
    std::map<const void *, std::shared_ptr<const void>> objects;
};

// Past this many lists of screens the kept figures start again: edits leave old ones behind.
constexpr size_t kMaxEntries = 200000;

struct Kept
{
    std::vector<const WallStamps *> owners;
    std::unordered_map<Key, Entry, KeyHash> entries;
};

Kept &kept()
{
    thread_local Kept k;
    return k;
}

std::optional<Key> keyOf(std::span<const ScreenWall *const> walls)
{
    const Kept &k = kept();
    if (k.owners.empty() || walls.empty())
        return std::nullopt;
    Key key;
    for (const ScreenWall *wall : walls) {
        std::optional<uint64_t> stamp;
        for (const WallStamps *owner : k.owners) {
            if ((stamp = owner->stampOf(wall)))
                break;
        }
        if (!stamp)
            return std::nullopt;
        key.push_back({*stamp, wall});
    }
    return key;
}

// The kept value of `slot` in the entry of `walls`, else work() kept there. The entry is looked
// up again after the work, which may itself keep figures (and start the kept ones again).
template <class T, class Index, class Slot>
T keptValue(std::span<const ScreenWall *const> walls, Index index, Slot slot, const std::function<T()> &work)
{
    const std::optional<Key> key = keyOf(walls);
    if (!key)
        return work();
    Kept &k = kept();
    if (const auto found = k.entries.find(*key); found != k.entries.end()) {
        const auto &values = slot(found->second);
        if (const auto value = values.find(index); value != values.end())
            return value->second;
    }
    T value = work();
    if (k.entries.size() >= kMaxEntries)
        k.entries.clear();
    slot(k.entries[*key])[index] = value;
    return value;
}

} // namespace

uint64_t nextWallStamp()
{
    return ++g_lastStamp;
}

void registerWallStamps(const WallStamps *owner)
{
    kept().owners.push_back(owner);
}

void unregisterWallStamps(const WallStamps *owner)
{
    Kept &k = kept();
    std::erase(k.owners, owner);
    // Addresses of its screens may be reused by screens nobody stamps the same way.
    k.entries.clear();
}

RunPlan keptGroupPlan(std::span<const ScreenWall *const> walls, WiringRoutingMode mode,
                      const std::function<RunPlan()> &work)
{
    return keptValue<RunPlan>(walls, int(mode), [](Entry &e) -> auto & { return e.groupPlans; }, work);
}

RunPlan keptScreenPlan(const ScreenWall &wall, WiringRoutingMode mode, const std::function<RunPlan()> &work)
{
    const ScreenWall *const alone[] = {&wall};
    return keptValue<RunPlan>(alone, int(mode), [](Entry &e) -> auto & { return e.screenPlans; }, work);
}

CanvasZones keptZones(std::span<const ScreenWall *const> walls, WiringRoutingMode mode,
                      const std::function<CanvasZones()> &work)
{
    return keptValue<CanvasZones>(walls, int(mode), [](Entry &e) -> auto & { return e.zones; }, work);
}

bool keptFlag(std::span<const ScreenWall *const> walls, KeptFlag flag, const std::function<bool()> &work)
{
    return keptValue<bool>(walls, int(flag), [](Entry &e) -> auto & { return e.flags; }, work);
}

std::optional<double> keptCount(std::span<const ScreenWall *const> walls, KeptCount count,
                                 const std::function<std::optional<double>()> &work)
{
    return keptValue<std::optional<double>>(walls, int(count), [](Entry &e) -> auto & { return e.counts; }, work);
}

std::shared_ptr<const void> keptObject(std::span<const ScreenWall *const> walls, const void *tag,
                                       const std::function<std::shared_ptr<const void>()> &work)
{
    return keptValue<std::shared_ptr<const void>>(walls, tag, [](Entry &e) -> auto & { return e.objects; }, work);
}

} // namespace vm
