#pragma once
// One screen of a project: its panel grid, processor and signal settings, group and pool
// membership, special tiles, canvas override and splits, stored wiring and overlay positions.
// The field names are also the keys of the screen's JSON form.

#include "model/BitDepth.h"
#include "model/CanvasRemapContentMode.h"
#include "model/CustomProduct.h"
#include "model/Frequency.h"
#include "model/HeliosRedundancyMode.h"
#include "model/HeliosSwitchMode.h"
#include "model/PortFormula.h"
#include "model/PowerStandard.h"
#include "model/PowerWattFormula.h"
#include "model/PowerWiringData.h"
#include "model/ProcessorType.h"
#include "model/ProductType.h"
#include "model/ProjectorSpec.h"
#include "model/RedundancyBeforeHelios.h"
#include "model/RiggingMethod.h"
#include "model/SharedOptional.h"
#include "model/SignalWiringData.h"
#include "model/Text.h"
#include "model/TilePositions.h"
#include "model/WiringRoutingMode.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace vm {

struct ScreenWall
{
    QUuid id = newUuid();
    QString name;
    QString groupName;
    int64_t widthPanels = 0;
    int64_t heightRows = 0;
    bool firstRowHalf = false;
    bool lastRowHalf = false;
    ProductType product = ProductType::graphite;
    ProcessorType processorType = ProcessorType::bromptonSX40;
    std::optional<QUuid> processorGroupID;
    std::optional<QUuid> subgroupID;
    std::optional<QUuid> processorPoolID;
    Frequency frequency = Frequency::hz60;
    BitDepth bitDepth = BitDepth::bit10;
    PortFormula portFormula = PortFormula::simplest;
    HeliosSwitchMode heliosSwitchMode = HeliosSwitchMode::twoPointFiveGbE;
    HeliosRedundancyMode heliosRedundancyMode = HeliosRedundancyMode::seamlessSwitch;
    WiringRoutingMode wiringRoutingMode = WiringRoutingMode::brColMajor;
    PowerWattFormula powerWattFormula = PowerWattFormula::fullWhite;
    bool roundedCorners = false;
    std::vector<QString> selectedSpecialFixtures;
    std::set<CornerPosition> cornerTiles;
    std::set<TrianglePosition> triangleTiles;
    std::set<BigTrianglePosition> bigTriangleTiles;
    std::optional<CustomProduct> customSpec;
    std::optional<ProjectorSpec> projectorSpec;
    bool redundancy = true;
    bool processorRedundancy = false;
    // Set while the processor is a Helios that the screen came to from another processor.
    std::optional<RedundancyBeforeHelios> redundancyBeforeHelios;
    double brightnessPercent = 100.0;
    int64_t extraProcessors = 0;
    std::optional<PowerStandard> screenPowerStandard;
    RiggingMethod rigging = RiggingMethod::hanging;
    int64_t colorIndex = 0;
    bool groupMirrorMode = false;
    bool groupUnifiedMode = false;
    int64_t groupPanelCol = 0;
    int64_t groupPanelRow = 0;
    int64_t groupCanvasY = 0;
    std::optional<int64_t> canvasSplitCol;
    int64_t canvasSplitOffsetX = 0;
    int64_t canvasSplitOffsetY = 0;
    int64_t canvasSplitRows = 1;
    int64_t canvasRowSpacingY = 0;
    int64_t canvasSplitCols = 1;
    int64_t canvasColSpacingX = 0;
    CanvasRemapContentMode canvasRemapContentMode = CanvasRemapContentMode::physicalLayout;
    std::optional<int64_t> manualCanvasWidth;
    std::optional<int64_t> manualCanvasHeight;
    int64_t manualCanvasOffsetX = 0;
    int64_t manualCanvasOffsetY = 0;
    // Shared with copies of the screen until either is written to.
    SharedOptional<SignalWiringData> signalWiring;
    SharedOptional<PowerWiringData> powerWiring;
    double pillOffsetFX = 0;
    double pillOffsetFY = 0;
    double logoOffsetFX = 0;
    double logoOffsetFY = 0;
    double smpteOffsetFX = 0;
    double smpteOffsetFY = 0;

    // Field-for-field comparison, identity included.
    bool operator==(const ScreenWall &other) const = default;
};

// Height in rows with each half row counted as half; 0 below one row. Looks only at the
// two flags, not at whether the product has half panels.
double effectiveRows(const ScreenWall &wall);

// A projector screen: its "panels" are projectors.
inline bool isProjector(const ScreenWall &wall) { return wall.product == ProductType::projector; }

// A screen with panels (an "active" screen): at least one column and one row. A screen 0 wide
// or 0 high is not configured yet; a negative size, which no file may hold, has no panels either.
inline bool hasPanels(const ScreenWall &wall) { return wall.widthPanels > 0 && wall.heightRows > 0; }

// The 47 always-present fields, plus each optional field that holds a value (never a null).
// Reals are written as they are: whoever writes the text must refuse NaN and infinities
// (json::firstNonFiniteNumber), which JSON cannot carry.
QJsonObject toJson(const ScreenWall &wall);
// The same without "signalWiring" and "powerWiring", for a writer that streams the wiring: a
// routed screen of the largest size holds millions of panel positions.
QJsonObject toJsonWithoutWiring(const ScreenWall &wall);

// Every key is optional: absent or null takes the default (a fresh id when "id" is missing).
// One present value that does not decode fails the whole screen; *error then says which.
// Call as fromJson<ScreenWall>(object, &error).
template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);
template <>
std::optional<ScreenWall> fromJson<ScreenWall>(const QJsonObject &object, QString *error);
// The same, refusing a figure outside the range the program itself can write (a project file
// being opened); *error then names the figure and its range.
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);
template <>
std::optional<ScreenWall> fromJsonChecked<ScreenWall>(const QJsonObject &object, QString *error);

// The same decoder without the template argument (the screen is the one record read this way).
inline std::optional<ScreenWall> fromJson(const QJsonObject &object, QString *error)
{
    return fromJson<ScreenWall>(object, error);
}

} // namespace vm
