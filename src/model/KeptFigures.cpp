#include "model/KeptFigures.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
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
    // False when a screen has no new address.
    bool rebase(const std::function<const ScreenWall *(const ScreenWall *)> &movedTo)
    {
        for (Stamped &item : m_heap.empty() ? std::span<Stamped>(m_inline.data(), m_size) : std::span<Stamped>(m_heap)) {
            if (!(item.wall = movedTo(item.wall)))
                return false;
        }
        return true;
    }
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

// What an entry keeps: each value under its kind and an index (a routing mode, a flag, a
// count, a tag). An entry holds one or two values as a rule, side by side in one block.
enum class Kind : uint8_t { groupPlan, screenPlan, zones, flag, count, object };

// Plans and zones are held once for all screens and groups that have equal ones (a show of like
// screens): a show of 100,000 screens keeps a few of them, not 150,000 copies.
template <class T>
struct Held
{
    using Type = T;
};
template <>
struct Held<RunPlan>
{
    using Type = std::shared_ptr<const RunPlan>;
};
template <>
struct Held<CanvasZones>
{
    using Type = std::shared_ptr<const CanvasZones>;
};

using Value = std::variant<Held<RunPlan>::Type, Held<CanvasZones>::Type, bool, std::optional<double>,
                           std::shared_ptr<const void>>;

size_t mixed(size_t hash, int64_t value)
{
    return hash ^ (std::hash<int64_t>{}(value) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2));
}

size_t mixedAll(size_t hash, const std::vector<int64_t> &values)
{
    hash = mixed(hash, int64_t(values.size()));
    for (const int64_t value : values)
        hash = mixed(hash, value);
    return hash;
}

size_t hashOf(const RunPlan &plan)
{
    size_t hash = mixed(mixed(mixed(0, plan.units), plan.runs), plan.longestLineRuns);
    hash = mixed(mixed(hash, plan.longestLineCapacity), plan.numberedByColumns);
    for (const ZoneBands &zone : plan.zoneBands)
    {
        hash = mixedAll(mixedAll(mixed(mixed(hash, zone.zone), zone.units), zone.cuts), zone.edges);
        if (!zone.chainCuts.empty())
            hash = mixedAll(hash, zone.chainCuts);
        hash = mixed(hash, zone.takesNextLeftover);
    }
    hash = mixedAll(mixedAll(mixedAll(hash, plan.lineCuts), plan.cutEdges), plan.rowCuts);
    hash = mixedAll(mixedAll(mixedAll(hash, plan.columnCuts), plan.bandUnits), plan.memberUnits);
    hash = mixed(hash, plan.bandsTogether);
    for (const std::vector<int64_t> &cuts : plan.columnRowCuts)
        hash = mixedAll(hash, cuts);
    for (const UnitRuns &unit : plan.unitRuns)
        hash = mixed(mixed(hash, unit.runs), unit.blockSize);
    return hash;
}

size_t hashOf(const CanvasZones &zones)
{
    size_t hash = mixedAll(mixedAll(0, zones.columnCuts), zones.rowCuts);
    for (const std::vector<int64_t> &cuts : zones.columnRowCuts)
        hash = mixedAll(hash, cuts);
    hash = mixed(mixed(mixed(hash, zones.across), zones.down), zones.bandWidthLimit);
    hash = mixed(mixed(hash, zones.sectionColumns), zones.sectionStep);
    return mixed(mixed(hash, zones.splitCanvas), zones.alone);
}

// The values held on this thread, each once, for as long as an entry or a caller holds them: the
// pool only finds them, so a plan superseded by a write is freed with its last holder (on the
// largest screens a plan is tens of megabytes). Entries of freed values are swept as it grows.
template <class T>
class Pool
{
public:
    std::shared_ptr<const T> held(T &&value)
    {
        const size_t hash = hashOf(value);
        for (auto [it, end] = m_held.equal_range(hash); it != end; ++it) {
            if (std::shared_ptr<const T> found = it->second.lock(); found && *found == value)
                return found;
        }
        if (m_held.size() >= m_sweepAt) {
            std::erase_if(m_held, [](const auto &item) { return item.second.expired(); });
            m_sweepAt = std::max<size_t>(kFirstSweep, 2 * m_held.size());
        }
        // Not made with make_shared: the pool's weak reference would keep the value's block.
        std::shared_ptr<const T> made(new T(std::move(value)));
        m_held.emplace(hash, made);
        return made;
    }

private:
    static constexpr size_t kFirstSweep = 1024;
    std::unordered_multimap<size_t, std::weak_ptr<const T>> m_held;
    size_t m_sweepAt = kFirstSweep;
};

template <class T>
Pool<T> &pool()
{
    thread_local Pool<T> p;
    return p;
}

template <class T>
typename Held<T>::Type toHeld(T &&value)
{
    if constexpr (std::is_same_v<typename Held<T>::Type, T>)
        return std::move(value);
    else
        return pool<T>().held(std::move(value));
}

struct Slot
{
    Kind kind;
    uintptr_t index;
    Value value;
};

struct Entry
{
    std::vector<Slot> held;

    template <class H>
    const H *findHeld(Kind kind, uintptr_t index) const
    {
        for (const Slot &slot : held) {
            if (slot.kind == kind && slot.index == index)
                return std::get_if<H>(&slot.value);
        }
        return nullptr;
    }
    void put(Kind kind, uintptr_t index, Value value)
    {
        for (Slot &slot : held) {
            if (slot.kind == kind && slot.index == index) {
                slot.value = std::move(value);
                return;
            }
        }
        if (held.empty())
            held.reserve(kind == Kind::groupPlan || kind == Kind::zones ? 2 : 1); // a group's plan and zones
        held.push_back(Slot{kind, index, std::move(value)});
    }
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
        keyed.key.push_back({place->stamp, place->held ? place->held : wall});
    }
    return keyed;
}

} // namespace

// The lists of screens that start at one place, oldest first; a place starts a lone screen's
// list and a group's or two, so only a few are held and the oldest make way. The first is held
// in place: most places start one list only.
struct KeptPlace
{
    static constexpr size_t kMaxLists = 8;
    using List = std::pair<Key, Entry>;
    std::optional<List> first;
    std::vector<List> more;

    Entry *find(const Key &key)
    {
        if (first && first->first == key)
            return &first->second;
        for (auto &[held, entry] : more) {
            if (held == key)
                return &entry;
        }
        return nullptr;
    }
    Entry &entryFor(const Key &key)
    {
        if (Entry *found = find(key))
            return *found;
        if (!first) {
            first.emplace(key, Entry{});
            return first->second;
        }
        if (more.size() + 1 >= kMaxLists) {
            // Lists of an earlier write of this screen go first: they can never be read again.
            const uint64_t current = key.items().front().stamp;
            const auto stale = std::find_if(more.begin(), more.end(), [&](const List &list) {
                return list.first.items().front().stamp != current;
            });
            more.erase(stale != more.end() ? stale : more.begin());
        }
        more.emplace_back(key, Entry{});
        return more.back().second;
    }
};

void KeptPlaceDeleter::operator()(KeptPlace *place) const
{
    delete place;
}

void rebaseKept(KeptPlaceHolder &holder, const std::function<const ScreenWall *(const ScreenWall *)> &movedTo)
{
    KeptPlace *place = holder.get();
    if (!place)
        return;
    if (place->first && !place->first->first.rebase(movedTo))
        place->first.reset();
    std::erase_if(place->more, [&](KeptPlace::List &list) { return !list.first.rebase(movedTo); });
    if (!place->first && place->more.empty())
        holder.reset();
}

namespace {

// A value worked out and not kept, as it is handed out.
template <class T>
typename Held<T>::Type unkept(T &&value)
{
    if constexpr (std::is_same_v<typename Held<T>::Type, T>)
        return std::move(value);
    else
        return std::make_shared<const T>(std::move(value));
}

// The kept value of a kind and index in the entry of `walls`, else work() kept there, as it is
// held: plans and zones are handed out shared, not copied. `work` gives the value or the value
// already held. The place is looked up again after the work, which may itself keep figures.
template <class T, class Work>
typename Held<T>::Type keptHeld(std::span<const ScreenWall *const> walls, Kind kind, uintptr_t index,
                                const Work &work)
{
    using H = typename Held<T>::Type;
    constexpr bool givesHeld = std::is_same_v<std::invoke_result_t<Work>, H>;
    const auto asHeld = [](auto &&value, bool kept) -> H {
        if constexpr (givesHeld)
            return std::move(value);
        else
            return kept ? toHeld(std::move(value)) : unkept(std::move(value));
    };
    const std::optional<Keyed> keyed = keyOf(walls);
    if (!keyed)
        return asHeld(work(), false);
    if (KeptPlace *place = keyed->kept->get()) {
        if (const Entry *entry = place->find(keyed->key)) {
            if (const H *value = entry->template findHeld<H>(kind, index))
                return *value;
        }
    }
    auto value = work();
    const std::optional<WallStamps::Place> again = keyed->owner->placeOf(walls.front());
    if (!again || again->stamp != keyed->key.items().front().stamp)
        return asHeld(std::move(value), false);
    KeptPlaceHolder &holder = *again->kept;
    if (!holder)
        holder.reset(new KeptPlace);
    H held = asHeld(std::move(value), true);
    holder->entryFor(keyed->key).put(kind, index, Value(std::in_place_type<H>, held));
    return held;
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

RunPlanRef keptGroupPlan(std::span<const ScreenWall *const> walls, WiringRoutingMode mode,
                         const std::function<RunPlanRef()> &work)
{
    return keptHeld<RunPlan>(walls, Kind::groupPlan, uintptr_t(mode), work);
}

RunPlanRef keptScreenPlan(const ScreenWall &wall, WiringRoutingMode mode, const std::function<RunPlanRef()> &work)
{
    const ScreenWall *const alone[] = {&wall};
    return keptHeld<RunPlan>(alone, Kind::screenPlan, uintptr_t(mode), work);
}

RunPlanRef heldPlan(RunPlan &&plan)
{
    return pool<RunPlan>().held(std::move(plan));
}

CanvasZones keptZones(std::span<const ScreenWall *const> walls, WiringRoutingMode mode,
                      const std::function<CanvasZones()> &work)
{
    return *keptHeld<CanvasZones>(walls, Kind::zones, uintptr_t(mode), work);
}

bool keptFlag(std::span<const ScreenWall *const> walls, KeptFlag flag, const std::function<bool()> &work)
{
    return keptHeld<bool>(walls, Kind::flag, uintptr_t(flag), work);
}

std::optional<double> keptCount(std::span<const ScreenWall *const> walls, KeptCount count,
                                 const std::function<std::optional<double>()> &work)
{
    return keptHeld<std::optional<double>>(walls, Kind::count, uintptr_t(count), work);
}

std::shared_ptr<const void> keptObject(std::span<const ScreenWall *const> walls, const void *tag,
                                       const std::function<std::shared_ptr<const void>()> &work)
{
    return keptHeld<std::shared_ptr<const void>>(walls, Kind::object, reinterpret_cast<uintptr_t>(tag), work);
}

} // namespace vm
