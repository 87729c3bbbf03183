#include "model/KeptFigures.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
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

// Values by index (a routing mode, a flag, a tag): an entry holds a few of each at most.
template <class Index, class Value>
struct Slots
{
    std::vector<std::pair<Index, Value>> items;

    const Value *find(Index index) const
    {
        for (const auto &[at, value] : items) {
            if (at == index)
                return &value;
        }
        return nullptr;
    }
    void put(Index index, Value value)
    {
        for (auto &[at, held] : items) {
            if (at == index) {
                held = std::move(value);
                return;
            }
        }
        items.emplace_back(index, std::move(value));
    }
};

struct Entry
{
    Slots<int, RunPlan> groupPlans; // by routing mode
    Slots<int, RunPlan> screenPlans;
    Slots<int, CanvasZones> zones;
    Slots<int, bool> flags;
    Slots<int, std::optional<double>> counts;
    Slots<const void *, std::shared_ptr<const void>> objects;
};

struct Kept
{
    std::vector<const WallStamps *> owners;
};

Kept &kept()
{
    thread_local Kept k;
    return k;
}

// The key of the screens, and the owner's place of the first one.
struct Keyed
{
    Key key;
    const WallStamps *owner = nullptr;
    KeptPlaceHolder *kept = nullptr;
};

std::optional<Keyed> keyOf(std::span<const ScreenWall *const> walls)
{
    const Kept &k = kept();
    if (k.owners.empty() || walls.empty())
        return std::nullopt;
    Keyed keyed;
    for (const ScreenWall *wall : walls) {
        std::optional<WallStamps::Place> place;
        for (const WallStamps *owner : k.owners) {
            if ((place = owner->placeOf(wall))) {
                if (!keyed.owner) {
                    keyed.owner = owner;
                    keyed.kept = place->kept;
                }
                break;
            }
        }
        if (!place)
            return std::nullopt;
        keyed.key.push_back({place->stamp, wall});
    }
    return keyed;
}

} // namespace

// The lists of screens that start at one place, newest last; a place starts a lone screen's
// list and a group's or two, so only a few are held and the oldest make way.
struct KeptPlace
{
    static constexpr size_t kMaxLists = 8;
    std::vector<std::pair<Key, Entry>> lists;

    Entry *find(const Key &key)
    {
        for (auto &[held, entry] : lists) {
            if (held == key)
                return &entry;
        }
        return nullptr;
    }
    Entry &entryFor(const Key &key)
    {
        if (Entry *found = find(key))
            return *found;
        if (lists.size() >= kMaxLists) {
            // Lists of an earlier write of this screen go first: they can never be read again.
            const uint64_t current = key.items().front().stamp;
            const auto stale = std::find_if(lists.begin(), lists.end(), [&](const auto &list) {
                return list.first.items().front().stamp != current;
            });
            lists.erase(stale != lists.end() ? stale : lists.begin());
        }
        lists.emplace_back(key, Entry{});
        return lists.back().second;
    }
};

void KeptPlaceDeleter::operator()(KeptPlace *place) const
{
    delete place;
}

namespace {

// The kept value of `slot` in the entry of `walls`, else work() kept there. The place is looked
// up again after the work, which may itself keep figures.
template <class T, class Index, class Slot>
T keptValue(std::span<const ScreenWall *const> walls, Index index, Slot slot, const std::function<T()> &work)
{
    const std::optional<Keyed> keyed = keyOf(walls);
    if (!keyed)
        return work();
    if (KeptPlace *place = keyed->kept->get()) {
        if (Entry *entry = place->find(keyed->key)) {
            if (const T *value = slot(*entry).find(index))
                return *value;
        }
    }
    T value = work();
    const std::optional<WallStamps::Place> again = keyed->owner->placeOf(walls.front());
    if (!again || again->stamp != keyed->key.items().front().stamp)
        return value;
    KeptPlaceHolder &holder = *again->kept;
    if (!holder) {
        holder.reset(new KeptPlace);
        holder->lists.reserve(2); // a lone screen's list and its group's
    }
    slot(holder->entryFor(keyed->key)).put(index, value);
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
    std::erase(kept().owners, owner);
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
