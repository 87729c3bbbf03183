#include "model/ScreenWall.h"

#include "model/Json.h"

#include <QJsonArray>

namespace vm {

double effectiveRows(const ScreenWall &wall)
{
    if (wall.heightRows < 1)
        return 0.0;
    double rows = static_cast<double>(wall.heightRows);
    if (wall.firstRowHalf)
        rows -= 0.5;
    if (wall.lastRowHalf)
        rows -= 0.5;
    return rows;
}

namespace {

template <class E>
QJsonArray tileArray(const std::set<E> &tiles)
{
    QJsonArray array;
    for (const E tile : tiles)
        array.append(storedText(tile));
    return array;
}

QJsonArray stringArray(const std::vector<QString> &texts)
{
    QJsonArray array;
    for (const QString &text : texts)
        array.append(text);
    return array;
}

} // namespace

QJsonObject toJson(const ScreenWall &wall)
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), json::fromUuid(wall.id));
    o.insert(QStringLiteral("name"), wall.name);
    o.insert(QStringLiteral("groupName"), wall.groupName);
    o.insert(QStringLiteral("widthPanels"), qint64(wall.widthPanels));
    o.insert(QStringLiteral("heightRows"), qint64(wall.heightRows));
    o.insert(QStringLiteral("firstRowHalf"), wall.firstRowHalf);
    o.insert(QStringLiteral("lastRowHalf"), wall.lastRowHalf);
    o.insert(QStringLiteral("product"), storedText(wall.product));
    o.insert(QStringLiteral("processorType"), storedText(wall.processorType));
    if (wall.processorGroupID)
        o.insert(QStringLiteral("processorGroupID"), json::fromUuid(*wall.processorGroupID));
    if (wall.subgroupID)
        o.insert(QStringLiteral("subgroupID"), json::fromUuid(*wall.subgroupID));
    if (wall.processorPoolID)
        o.insert(QStringLiteral("processorPoolID"), json::fromUuid(*wall.processorPoolID));
    o.insert(QStringLiteral("frequency"), storedText(wall.frequency));
    o.insert(QStringLiteral("bitDepth"), storedText(wall.bitDepth));
    o.insert(QStringLiteral("portFormula"), storedText(wall.portFormula));
    o.insert(QStringLiteral("heliosSwitchMode"), storedText(wall.heliosSwitchMode));
    o.insert(QStringLiteral("heliosRedundancyMode"), storedText(wall.heliosRedundancyMode));
    o.insert(QStringLiteral("wiringRoutingMode"), toJson(wall.wiringRoutingMode));
    o.insert(QStringLiteral("powerWattFormula"), storedText(wall.powerWattFormula));
    o.insert(QStringLiteral("roundedCorners"), wall.roundedCorners);
    o.insert(QStringLiteral("selectedSpecialFixtures"), stringArray(wall.selectedSpecialFixtures));
    o.insert(QStringLiteral("cornerTiles"), tileArray(wall.cornerTiles));
    o.insert(QStringLiteral("triangleTiles"), tileArray(wall.triangleTiles));
    o.insert(QStringLiteral("bigTriangleTiles"), tileArray(wall.bigTriangleTiles));
    if (wall.customSpec)
        o.insert(QStringLiteral("customSpec"), toJson(*wall.customSpec));
    if (wall.projectorSpec)
        o.insert(QStringLiteral("projectorSpec"), toJson(*wall.projectorSpec));
    o.insert(QStringLiteral("redundancy"), wall.redundancy);
    o.insert(QStringLiteral("processorRedundancy"), wall.processorRedundancy);
    o.insert(QStringLiteral("brightnessPercent"), wall.brightnessPercent);
    o.insert(QStringLiteral("extraProcessors"), qint64(wall.extraProcessors));
    if (wall.screenPowerStandard)
        o.insert(QStringLiteral("screenPowerStandard"), storedText(*wall.screenPowerStandard));
    o.insert(QStringLiteral("rigging"), storedText(wall.rigging));
    o.insert(QStringLiteral("colorIndex"), qint64(wall.colorIndex));
    o.insert(QStringLiteral("groupMirrorMode"), wall.groupMirrorMode);
    o.insert(QStringLiteral("groupUnifiedMode"), wall.groupUnifiedMode);
    o.insert(QStringLiteral("groupPanelCol"), qint64(wall.groupPanelCol));
    o.insert(QStringLiteral("groupPanelRow"), qint64(wall.groupPanelRow));
    o.insert(QStringLiteral("groupCanvasY"), qint64(wall.groupCanvasY));
    if (wall.canvasSplitCol)
        o.insert(QStringLiteral("canvasSplitCol"), qint64(*wall.canvasSplitCol));
    o.insert(QStringLiteral("canvasSplitOffsetX"), qint64(wall.canvasSplitOffsetX));
    o.insert(QStringLiteral("canvasSplitOffsetY"), qint64(wall.canvasSplitOffsetY));
    o.insert(QStringLiteral("canvasSplitRows"), qint64(wall.canvasSplitRows));
    o.insert(QStringLiteral("canvasRowSpacingY"), qint64(wall.canvasRowSpacingY));
    o.insert(QStringLiteral("canvasRemapContentMode"), storedText(wall.canvasRemapContentMode));
    o.insert(QStringLiteral("canvasSplitCols"), qint64(wall.canvasSplitCols));
    o.insert(QStringLiteral("canvasColSpacingX"), qint64(wall.canvasColSpacingX));
    if (wall.manualCanvasWidth)
        o.insert(QStringLiteral("manualCanvasWidth"), qint64(*wall.manualCanvasWidth));
    if (wall.manualCanvasHeight)
        o.insert(QStringLiteral("manualCanvasHeight"), qint64(*wall.manualCanvasHeight));
    o.insert(QStringLiteral("manualCanvasOffsetX"), qint64(wall.manualCanvasOffsetX));
    o.insert(QStringLiteral("manualCanvasOffsetY"), qint64(wall.manualCanvasOffsetY));
    if (wall.signalWiring)
        o.insert(QStringLiteral("signalWiring"), toJson(*wall.signalWiring));
    if (wall.powerWiring)
        o.insert(QStringLiteral("powerWiring"), toJson(*wall.powerWiring));
    o.insert(QStringLiteral("pillOffsetFX"), wall.pillOffsetFX);
    o.insert(QStringLiteral("pillOffsetFY"), wall.pillOffsetFY);
    o.insert(QStringLiteral("logoOffsetFX"), wall.logoOffsetFX);
    o.insert(QStringLiteral("logoOffsetFY"), wall.logoOffsetFY);
    o.insert(QStringLiteral("smpteOffsetFX"), wall.smpteOffsetFX);
    o.insert(QStringLiteral("smpteOffsetFY"), wall.smpteOffsetFY);
    return o;
}

template <>
std::optional<ScreenWall> fromJson<ScreenWall>(const QJsonObject &object, QString *error)
{
    using namespace json;
    ScreenWall w;
    JsonReader r(object, QStringLiteral("ScreenWall"));
    r.withDefault("id", w.id, toUuid);
    r.withDefault("name", w.name, toString);
    r.withDefault("groupName", w.groupName, toString);
    r.withDefault("widthPanels", w.widthPanels, toInt64);
    r.withDefault("heightRows", w.heightRows, toInt64);
    r.withDefault("firstRowHalf", w.firstRowHalf, toBool);
    r.withDefault("lastRowHalf", w.lastRowHalf, toBool);
    r.withDefault("product", w.product, enumByText(fromStoredText<ProductType>));
    r.withDefault("processorType", w.processorType, enumByText(fromStoredText<ProcessorType>));
    r.optional("processorGroupID", w.processorGroupID, toUuid);
    r.optional("subgroupID", w.subgroupID, toUuid);
    r.optional("processorPoolID", w.processorPoolID, toUuid);
    r.withDefault("frequency", w.frequency, enumByText(fromStoredText<Frequency>));
    r.withDefault("bitDepth", w.bitDepth, enumByText(fromStoredText<BitDepth>));
    r.withDefault("portFormula", w.portFormula, enumByText(fromStoredText<PortFormula>));
    r.withDefault("heliosSwitchMode", w.heliosSwitchMode, enumByText(fromStoredText<HeliosSwitchMode>));
    r.withDefault("heliosRedundancyMode", w.heliosRedundancyMode, enumByText(fromStoredText<HeliosRedundancyMode>));
    r.withDefault("wiringRoutingMode", w.wiringRoutingMode, wiringRoutingModeFromJson);
    r.withDefault("powerWattFormula", w.powerWattFormula, enumByText(fromStoredText<PowerWattFormula>));
    r.withDefault("roundedCorners", w.roundedCorners, toBool);
    r.withDefault("selectedSpecialFixtures", w.selectedSpecialFixtures, listOf<QString>(toString));
    r.withDefault("cornerTiles", w.cornerTiles, setOf<CornerPosition>(enumByText(fromStoredText<CornerPosition>)));
    r.withDefault("triangleTiles", w.triangleTiles, setOf<TrianglePosition>(enumByText(fromStoredText<TrianglePosition>)));
    r.withDefault("bigTriangleTiles", w.bigTriangleTiles,
                  setOf<BigTrianglePosition>(enumByText(fromStoredText<BigTrianglePosition>)));
    r.optional("customSpec", w.customSpec, objectOf(fromJson<CustomProduct>));
    r.optional("projectorSpec", w.projectorSpec, objectOf(fromJson<ProjectorSpec>));
    r.withDefault("redundancy", w.redundancy, toBool);
    r.withDefault("processorRedundancy", w.processorRedundancy, toBool);
    r.withDefault("brightnessPercent", w.brightnessPercent, toDouble);
    r.withDefault("extraProcessors", w.extraProcessors, toInt64);
    r.optional("screenPowerStandard", w.screenPowerStandard, enumByText(fromStoredText<PowerStandard>));
    r.withDefault("rigging", w.rigging, enumByText(fromStoredText<RiggingMethod>));
    r.withDefault("colorIndex", w.colorIndex, toInt64);
    r.withDefault("groupMirrorMode", w.groupMirrorMode, toBool);
    r.withDefault("groupUnifiedMode", w.groupUnifiedMode, toBool);
    r.withDefault("groupPanelCol", w.groupPanelCol, toInt64);
    r.withDefault("groupPanelRow", w.groupPanelRow, toInt64);
    r.withDefault("groupCanvasY", w.groupCanvasY, toInt64);
    r.optional("canvasSplitCol", w.canvasSplitCol, toInt64);
    r.withDefault("canvasSplitOffsetX", w.canvasSplitOffsetX, toInt64);
    r.withDefault("canvasSplitOffsetY", w.canvasSplitOffsetY, toInt64);
    r.withDefault("canvasSplitRows", w.canvasSplitRows, toInt64);
    r.withDefault("canvasRowSpacingY", w.canvasRowSpacingY, toInt64);
    r.withDefault("canvasSplitCols", w.canvasSplitCols, toInt64);
    r.withDefault("canvasColSpacingX", w.canvasColSpacingX, toInt64);
    r.withDefault("canvasRemapContentMode", w.canvasRemapContentMode, enumByText(fromStoredText<CanvasRemapContentMode>));
    r.optional("manualCanvasWidth", w.manualCanvasWidth, toInt64);
    r.optional("manualCanvasHeight", w.manualCanvasHeight, toInt64);
    r.withDefault("manualCanvasOffsetX", w.manualCanvasOffsetX, toInt64);
    r.withDefault("manualCanvasOffsetY", w.manualCanvasOffsetY, toInt64);
    r.optional("signalWiring", w.signalWiring, objectOf(fromJson<SignalWiringData>));
    r.optional("powerWiring", w.powerWiring, objectOf(fromJson<PowerWiringData>));
    r.withDefault("pillOffsetFX", w.pillOffsetFX, toDouble);
    r.withDefault("pillOffsetFY", w.pillOffsetFY, toDouble);
    r.withDefault("logoOffsetFX", w.logoOffsetFX, toDouble);
    r.withDefault("logoOffsetFY", w.logoOffsetFY, toDouble);
    r.withDefault("smpteOffsetFX", w.smpteOffsetFX, toDouble);
    r.withDefault("smpteOffsetFY", w.smpteOffsetFY, toDouble);
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return w;
}

} // namespace vm
