/*
 * Converts a screen to and from its JSON record and derives its effective height. For writing,
 * toJsonWithoutWiring lists the plain fields and toJson adds the two wiring records on top. For
 * reading, fromJson and fromJsonChecked share decodeScreenWall and differ only in whether figures
 * are held to their limits. The reader carries errors along, and they are looked at once, after
 * the last field and the range checks. Written and read keys must match letter for letter, so a
 * new field needs an insert, a read and, for a number, a range check.
 */
#include "model/ScreenWall.h"

#include "model/Json.h"
#include "model/ModelLimits.h"

#include <QJsonArray>

#include <cmath>

namespace vm {

double effectiveRows(const ScreenWall &wall)
{
    // Returning early for no rows keeps the half rows from taking the result below 0. From one row
    // up the lowest result is 1 − 0.5 − 0.5 = 0; five rows with one half row give 4.5.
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
    // A std::set is walked in sorted order, so the same tiles give the same array whatever order
    // they were picked in.
    QJsonArray array;
    for (const E tile : tiles)
        array.append(storedText(tile));
    return array;
}

QJsonArray stringArray(const std::vector<QString> &texts)
{
    // Unlike the tile sets, this list keeps its order and any repeated text.
    QJsonArray array;
    for (const QString &text : texts)
        array.append(text);
    return array;
}

} // namespace

QJsonObject toJson(const ScreenWall &wall)
{
    // Building on the record without wiring keeps one list of fields for both forms. The wiring
    // keys appear only when the screen has such wiring.
    QJsonObject o = toJsonWithoutWiring(wall);
    if (wall.signalWiring)
        o.insert(QStringLiteral("signalWiring"), toJson(*wall.signalWiring));
    if (wall.powerWiring)
        o.insert(QStringLiteral("powerWiring"), toJson(*wall.powerWiring));
    return o;
}

// Writes the screen's fields apart from signalWiring and powerWiring. Plain fields are written
// even at their default value, while an optional one without a value leaves its key out instead of
// writing null. The reading side takes those same keys with r.optional, so the two lists have to
// agree on which fields are optional.
QJsonObject toJsonWithoutWiring(const ScreenWall &wall)
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), json::fromUuid(wall.id));
    o.insert(QStringLiteral("name"), wall.name);
    o.insert(QStringLiteral("groupName"), wall.groupName);
    // The casts pick the integer constructor of QJsonValue. Where int64_t is a long, the bare
    // value would be ambiguous between the bool, int, qint64 and double constructors.
    o.insert(QStringLiteral("widthPanels"), qint64(wall.widthPanels));
    o.insert(QStringLiteral("heightRows"), qint64(wall.heightRows));
    o.insert(QStringLiteral("firstRowHalf"), wall.firstRowHalf);
    o.insert(QStringLiteral("lastRowHalf"), wall.lastRowHalf);
    // Enums are saved as text, not as their number, so reordering an enum leaves saved records
    // readable. Changing a stored text does not: fromStoredText has to know every text ever
    // written.
    o.insert(QStringLiteral("product"), storedText(wall.product));
    o.insert(QStringLiteral("processorType"), storedText(wall.processorType));
    // The three ids are independent of each other; each key is written only when its own id is
    // set.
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
    // The routing mode goes through its own toJson rather than storedText, and is read back with
    // wiringRoutingModeFromJson.
    o.insert(QStringLiteral("wiringRoutingMode"), toJson(wall.wiringRoutingMode));
    o.insert(QStringLiteral("powerWattFormula"), storedText(wall.powerWattFormula));
    o.insert(QStringLiteral("roundedCorners"), wall.roundedCorners);
    o.insert(QStringLiteral("selectedSpecialFixtures"), stringArray(wall.selectedSpecialFixtures));
    o.insert(QStringLiteral("cornerTiles"), tileArray(wall.cornerTiles));
    o.insert(QStringLiteral("triangleTiles"), tileArray(wall.triangleTiles));
    o.insert(QStringLiteral("bigTriangleTiles"), tileArray(wall.bigTriangleTiles));
    // The nested records write themselves, so a field added to one of them needs no change here.
    if (wall.customSpec)
        o.insert(QStringLiteral("customSpec"), toJson(*wall.customSpec));
    if (wall.projectorSpec)
        o.insert(QStringLiteral("projectorSpec"), toJson(*wall.projectorSpec));
    o.insert(QStringLiteral("redundancy"), wall.redundancy);
    o.insert(QStringLiteral("processorRedundancy"), wall.processorRedundancy);
    if (wall.redundancyBeforeHelios)
        o.insert(QStringLiteral("redundancyBeforeHelios"), toJson(*wall.redundancyBeforeHelios));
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
    // Not to be confused with canvasSplitCols below: this one is optional and has its own limits,
    // while canvasSplitCols is a section count that is written in any case.
    if (wall.canvasSplitCol)
        o.insert(QStringLiteral("canvasSplitCol"), qint64(*wall.canvasSplitCol));
    o.insert(QStringLiteral("canvasSplitOffsetX"), qint64(wall.canvasSplitOffsetX));
    o.insert(QStringLiteral("canvasSplitOffsetY"), qint64(wall.canvasSplitOffsetY));
    o.insert(QStringLiteral("canvasSplitRows"), qint64(wall.canvasSplitRows));
    o.insert(QStringLiteral("canvasRowSpacingY"), qint64(wall.canvasRowSpacingY));
    o.insert(QStringLiteral("canvasRemapContentMode"), storedText(wall.canvasRemapContentMode));
    o.insert(QStringLiteral("canvasSplitCols"), qint64(wall.canvasSplitCols));
    o.insert(QStringLiteral("canvasColSpacingX"), qint64(wall.canvasColSpacingX));
    // A missing key means no manual size on that axis, and the two axes are independent. The
    // offsets that follow are written with or without a manual size.
    if (wall.manualCanvasWidth)
        o.insert(QStringLiteral("manualCanvasWidth"), qint64(*wall.manualCanvasWidth));
    if (wall.manualCanvasHeight)
        o.insert(QStringLiteral("manualCanvasHeight"), qint64(*wall.manualCanvasHeight));
    o.insert(QStringLiteral("manualCanvasOffsetX"), qint64(wall.manualCanvasOffsetX));
    o.insert(QStringLiteral("manualCanvasOffsetY"), qint64(wall.manualCanvasOffsetY));
    // These six are fractions kept as doubles, unlike the canvas offsets above, which are whole
    // numbers.
    o.insert(QStringLiteral("pillOffsetFX"), wall.pillOffsetFX);
    o.insert(QStringLiteral("pillOffsetFY"), wall.pillOffsetFY);
    o.insert(QStringLiteral("logoOffsetFX"), wall.logoOffsetFX);
    o.insert(QStringLiteral("logoOffsetFY"), wall.logoOffsetFY);
    o.insert(QStringLiteral("smpteOffsetFX"), wall.smpteOffsetFX);
    o.insert(QStringLiteral("smpteOffsetFY"), wall.smpteOffsetFY);
    return o;
}

namespace {

// The figures of a screen that its own fields hold (its custom panel, projector and wiring check
// theirs), each against what the editor, the store and the router can give it.
void checkScreenRanges(json::JsonReader &r, const ScreenWall &w)
{
    // A reader that does not check ranges leaves here, so a plain read keeps figures outside the
    // limits.
    if (!r.checksRanges())
        return;
    // Limits and values are compared as doubles, which hold whole numbers exactly up to 2^53.
    const auto i = [](int64_t value) { return double(value); };
    // Zero is allowed because a screen may be without a width or height; the size fields store 0
    // for that.
    const json::Range panels{0, i(kMaxPanelsPerSide)};
    const double pixel = i(kMaxCanvasPixelMagnitude);
    // Positions may lie on either side of the origin, while a gap between sections cannot be
    // negative.
    const json::Range position{-pixel, pixel};
    const json::Range gap{0, pixel};
    const json::Range offset{-kMaxOverlayOffsetFraction, kMaxOverlayOffsetFraction};
    // The checks read the finished struct, not the JSON, so values left at their default are
    // tested too. The defaults of ScreenWall therefore have to lie inside these ranges.
    r.check("widthPanels", i(w.widthPanels), panels);
    r.check("heightRows", i(w.heightRows), panels);
    r.check("brightnessPercent", w.brightnessPercent, {kMinBrightnessPercent, kMaxBrightnessPercent});
    r.check("extraProcessors", i(w.extraProcessors), {i(kMinExtraProcessors), i(kMaxExtraProcessors)});
    // New screens take the number of screens before them: no count of screens is too many.
    r.check("colorIndex", i(w.colorIndex), {0, HUGE_VAL});
    // Canvas extents are sums and products of these; unbounded, they overflow or stall.
    r.check("groupPanelCol", i(w.groupPanelCol), {-i(kMaxGroupColumnPx), i(kMaxGroupColumnPx)});
    r.check("groupPanelRow", i(w.groupPanelRow), position);
    r.check("groupCanvasY", i(w.groupCanvasY), position);
    // An optional without a value has nothing to test. A missing key is valid whatever the limits
    // are.
    if (w.canvasSplitCol)
        r.check("canvasSplitCol", i(*w.canvasSplitCol), {i(kMinCanvasSplitColumn), i(kMaxCanvasSplitColumn)});
    r.check("canvasSplitOffsetX", i(w.canvasSplitOffsetX), position);
    r.check("canvasSplitOffsetY", i(w.canvasSplitOffsetY), position);
    // One range serves both axes, as both count sections of the split canvas.
    const json::Range sections{i(kMinCanvasSplitCount), i(kMaxCanvasSplitCount)};
    r.check("canvasSplitRows", i(w.canvasSplitRows), sections);
    r.check("canvasRowSpacingY", i(w.canvasRowSpacingY), gap);
    r.check("canvasSplitCols", i(w.canvasSplitCols), sections);
    r.check("canvasColSpacingX", i(w.canvasColSpacingX), gap);
    // A manual size has a lower bound of its own; "no manual size" is expressed by the missing
    // value, not by 0.
    const json::Range manualSize{i(kMinManualCanvasPx), pixel};
    if (w.manualCanvasWidth)
        r.check("manualCanvasWidth", i(*w.manualCanvasWidth), manualSize);
    if (w.manualCanvasHeight)
        r.check("manualCanvasHeight", i(*w.manualCanvasHeight), manualSize);
    r.check("manualCanvasOffsetX", i(w.manualCanvasOffsetX), position);
    r.check("manualCanvasOffsetY", i(w.manualCanvasOffsetY), position);
    // The six overlay offsets share one range that reaches equally far in both directions.
    r.check("pillOffsetFX", w.pillOffsetFX, offset);
    r.check("pillOffsetFY", w.pillOffsetFY, offset);
    r.check("logoOffsetFX", w.logoOffsetFX, offset);
    r.check("logoOffsetFY", w.logoOffsetFY, offset);
    r.check("smpteOffsetFX", w.smpteOffsetFX, offset);
    r.check("smpteOffsetFY", w.smpteOffsetFY, offset);
}

std::optional<ScreenWall> decodeScreenWall(const QJsonObject &object, QString *error, json::Ranges ranges)
{
    using namespace json;
    // The screen starts with the defaults of its own type. No fallback values are passed below, so
    // a default is changed in ScreenWall and not here.
    ScreenWall w;
    JsonReader r(object, QStringLiteral("ScreenWall"), ranges);
    // Fields are looked up by key, so the order of these reads need not follow the order of
    // writing; canvasRemapContentMode, for one, stands in a different place.
    r.withDefault("id", w.id, toUuid);
    r.withDefault("name", w.name, toString);
    r.withDefault("groupName", w.groupName, toString);
    r.withDefault("widthPanels", w.widthPanels, toInt64);
    r.withDefault("heightRows", w.heightRows, toInt64);
    r.withDefault("firstRowHalf", w.firstRowHalf, toBool);
    r.withDefault("lastRowHalf", w.lastRowHalf, toBool);
    // enumByText makes a field converter out of fromStoredText, the counterpart of the storedText
    // call on the writing side.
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
    // The three tile fields end up in sets, so a position is held once and the order in the array
    // does not matter.
    r.withDefault("cornerTiles", w.cornerTiles, setOf<CornerPosition>(enumByText(fromStoredText<CornerPosition>)));
    r.withDefault("triangleTiles", w.triangleTiles, setOf<TrianglePosition>(enumByText(fromStoredText<TrianglePosition>)));
    r.withDefault("bigTriangleTiles", w.bigTriangleTiles,
                  setOf<BigTrianglePosition>(enumByText(fromStoredText<BigTrianglePosition>)));
    // The nested records get the same ranges mode as the screen. checkScreenRanges does not look
    // inside them, so without it a checked read would let their figures through untested.
    r.optional("customSpec", w.customSpec, recordOf<CustomProduct>(ranges));
    r.optional("projectorSpec", w.projectorSpec, recordOf<ProjectorSpec>(ranges));
    r.withDefault("redundancy", w.redundancy, toBool);
    r.withDefault("processorRedundancy", w.processorRedundancy, toBool);
    r.optional("redundancyBeforeHelios", w.redundancyBeforeHelios, recordOf<RedundancyBeforeHelios>(ranges));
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
    // Optional because toJsonWithoutWiring leaves both keys out; a record written that way decodes
    // to a screen without wiring.
    r.optional("signalWiring", w.signalWiring, recordOf<SignalWiringData>(ranges));
    r.optional("powerWiring", w.powerWiring, recordOf<PowerWiringData>(ranges));
    r.withDefault("pillOffsetFX", w.pillOffsetFX, toDouble);
    r.withDefault("pillOffsetFY", w.pillOffsetFY, toDouble);
    r.withDefault("logoOffsetFX", w.logoOffsetFX, toDouble);
    r.withDefault("logoOffsetFY", w.logoOffsetFY, toDouble);
    r.withDefault("smpteOffsetFX", w.smpteOffsetFX, toDouble);
    r.withDefault("smpteOffsetFY", w.smpteOffsetFY, toDouble);
    // Has to stand after the last read, since it tests the values in w, and before r.ok(), since a
    // figure out of range is reported through the same reader.
    checkScreenRanges(r, w);
    if (!r.ok()) {
        // The caller may pass null when it does not want the text. On failure the partly filled
        // screen is dropped, so the caller gets a whole screen or none.
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return w;
}

} // namespace

template <>
std::optional<ScreenWall> fromJson<ScreenWall>(const QJsonObject &object, QString *error)
{
    // Takes figures as they stand, without holding them to the limits; a failed read still gives
    // no screen.
    return decodeScreenWall(object, error, json::Ranges::taken);
}

template <>
std::optional<ScreenWall> fromJsonChecked<ScreenWall>(const QJsonObject &object, QString *error)
{
    // Reads the same fields as fromJson, but also refuses a record with a figure outside its
    // limits, in the screen itself or handed down to its nested records.
    return decodeScreenWall(object, error, json::Ranges::checked);
}

} // namespace vm
