#pragma once
// What of a screen the signal router reads: its id, its group and the screen as its plan reads
// it. The store compares the screens' layouts on every write of them and re-routes only when one
// differs. The power router reads the named values below (its other inputs are the store's
// concern); the signal's route, like a kept plan, reads everything in the plan's inputs, so no
// field a plan reads can be left out of the decision.

#include "model/ScreenWall.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <set>

namespace vm {

// The named values of a layout.
struct WallFields
{
    QUuid id;
    int64_t widthPanels = 0;
    int64_t heightRows = 0;
    bool firstRowHalf = false;
    bool lastRowHalf = false;
    ProductType product = ProductType::graphite;
    Frequency frequency = Frequency::hz60;
    BitDepth bitDepth = BitDepth::bit10;
    PortFormula portFormula = PortFormula::simplest;
    bool redundancy = false;
    bool processorRedundancy = false;
    ProcessorType processorType = ProcessorType::bromptonSX40;
    WiringRoutingMode wiringRoutingMode{};
    bool groupUnifiedMode = false;
    bool groupMirrorMode = false;
    std::optional<QUuid> processorGroupID;
    int64_t groupPanelCol = 0;
    int64_t groupPanelRow = 0;
    bool empty = false;
    HeliosSwitchMode heliosSwitchMode = HeliosSwitchMode::twoPointFiveGbE;
    HeliosRedundancyMode heliosRedundancyMode = HeliosRedundancyMode::seamlessSwitch;
    std::set<CornerPosition> cornerTiles;
    std::set<TrianglePosition> triangleTiles;
    std::set<BigTrianglePosition> bigTriangleTiles;
    std::optional<int64_t> manualCanvasWidth;
    std::optional<int64_t> manualCanvasHeight;
    int64_t manualCanvasOffsetX = 0;
    int64_t manualCanvasOffsetY = 0;
    int64_t canvasSplitRows = 1;
    int64_t canvasRowSpacingY = 0;
    int64_t canvasSplitCols = 1;
    int64_t canvasColSpacingX = 0;
    // A group member's split column and canvas place; none for a lone screen.
    struct GroupCanvas
    {
        std::optional<int64_t> splitCol;
        int64_t splitOffsetX = 0;
        int64_t splitOffsetY = 0;
        int64_t canvasY = 0;
        bool operator==(const GroupCanvas &) const = default;
    };
    std::optional<GroupCanvas> groupCanvas;
    // A custom panel's pixels; none for other products.
    struct CustomPixels
    {
        int64_t wide = 0;
        int64_t tall = 0;
        bool operator==(const CustomPixels &) const = default;
    };
    std::optional<CustomPixels> customPixels;
    // A projector's resolution and blends; none for other products.
    struct Projector
    {
        ProjectorResolution resolution{};
        int64_t blendOverlapPx = 0;
        int64_t blendOverlapVerticalPx = 0;
        bool operator==(const Projector &) const = default;
    };
    std::optional<Projector> projector;

    bool operator==(const WallFields &) const = default;
};

struct WallLayout : WallFields
{
    // The screen as its plan reads it (planInputs); a lone screen planned alone.
    ScreenWall planned;

    bool operator==(const WallLayout &) const = default;
};

WallLayout wallLayoutOf(const ScreenWall &wall);

// Whether the two layouts' named values differ only in what the power router does not read (the
// signal's port, processor and direction settings).
bool samePowerLayout(const WallLayout &a, const WallLayout &b);

// The layout as text, appended to `key`: its named values joined by ':', the enumerations by
// their stored texts, a value a screen does not have as an empty field, then the plan's inputs
// as compact JSON.
void appendWallLayoutKey(QString &key, const WallLayout &layout);

} // namespace vm
