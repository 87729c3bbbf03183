#pragma once
// Figures worked out from screens whose owner stamps every write of them (the store's own
// screens) are kept until one of those screens changes: a group's plan is worked out once per
// change of its layout instead of on every read of every figure that needs it. An unchanged
// copy of such a screen (a view's, an export's) reads what is kept for the screen it copies.
// Screens nobody stamps (changed copies, screens being written, other threads) are worked out
// afresh every time.

#include "model/ProcessorGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace vm {

// A stamp no write has had before, process-wide: each write of a screen takes a new one.
uint64_t nextWallStamp();

// What is kept for the lists of screens that start with one screen of an owner.
struct KeptPlace;
struct KeptPlaceDeleter
{
    void operator()(KeptPlace *place) const;
};
using KeptPlaceHolder = std::unique_ptr<KeptPlace, KeptPlaceDeleter>;

// The owner of stamped screens.
class WallStamps
{
public:
    virtual ~WallStamps() = default;
    struct Place
    {
        uint64_t stamp = 0;
        // Where the owner holds what is kept for lists that start with the screen.
        KeptPlaceHolder *kept = nullptr;
        // The owner's screen the figures are kept under: the screen itself, or the one it is an
        // unchanged copy of.
        const ScreenWall *held = nullptr;
    };
    // The screen's stamp, when this owner holds it at that address, or holds a screen it is an
    // unchanged copy of, and that screen is not being written.
    virtual std::optional<Place> placeOf(const ScreenWall *wall) const = 0;
};

// While registered, what is worked out on the calling thread from the owner's screens is kept
// by the owner at their places. Registered for the life of the owner, on the thread it lives on;
// other threads work everything out afresh.
void registerWallStamps(const WallStamps *owner);
// Screens of an owner's list moved to other addresses (a screen inserted or removed before
// them): what is kept at a place names its screens by address. `movedTo` gives a screen's new
// address, or null for one gone; lists naming a screen gone are let go.
void rebaseKept(KeptPlaceHolder &holder, const std::function<const ScreenWall *(const ScreenWall *)> &movedTo);
void unregisterWallStamps(const WallStamps *owner);

// What the figures keep, each for the screens given in order (one screen: a lone screen's own).
enum class KeptFlag { wiringOverrunsUnits, wiringStands, wiringLeavesPanelsUnrouted };
RunPlanRef keptGroupPlan(std::span<const ScreenWall *const> walls, WiringRoutingMode mode,
                         const std::function<RunPlanRef()> &work);
RunPlanRef keptScreenPlan(const ScreenWall &wall, WiringRoutingMode mode, const std::function<RunPlanRef()> &work);
// The plan as this thread holds it: equal plans are held once.
RunPlanRef heldPlan(RunPlan &&plan);
CanvasZones keptZones(std::span<const ScreenWall *const> walls, WiringRoutingMode mode,
                      const std::function<CanvasZones()> &work);
bool keptFlag(std::span<const ScreenWall *const> walls, KeptFlag flag, const std::function<bool()> &work);
enum class KeptCount { wiredProcessorUnits, wiredDistributionUnits, wiredPortDemand };
std::optional<double> keptCount(std::span<const ScreenWall *const> walls, KeptCount count,
                                 const std::function<std::optional<double>()> &work);
// Anything else worked out from the screens alone, kept under the address of a tag of the
// caller's own.
std::shared_ptr<const void> keptObject(std::span<const ScreenWall *const> walls, const void *tag,
                                       const std::function<std::shared_ptr<const void>()> &work);

} // namespace vm
