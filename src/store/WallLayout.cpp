/*
 * Copies the fields of a screen that routing and power layout depend on into a plain WallLayout,
 * so that later steps can work without the screen itself. That value is then used in two ways:
 * samePowerLayout compares two of them with the signal settings blanked out, and
 * appendWallLayoutKey writes one as text with its parts in a fixed order. A new layout field
 * therefore has to be considered in the copy, in the power comparison and in the key.
 */
#include "store/WallLayout.h"

#include "model/Text.h"
#include "model/plan/PlanTwins.h"

#include <QJsonDocument>
#include <QStringList>

namespace vm {

namespace {

QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

template <class E>
QString tileText(const std::set<E> &tiles)
{
    // A std::set iterates in sorted order, so the same tiles give the same text whatever order
    // they were added in. An empty set gives empty text.
    QStringList parts;
    for (const E tile : tiles)
        parts.append(storedText(tile));
    return parts.join(QLatin1Char(','));
}

QString optionalNumber(const std::optional<int64_t> &value)
{
    // No value gives empty text, which keeps it apart from a stored 0, written as "0".
    return value ? QString::number(*value) : QString();
}

} // namespace

WallLayout wallLayoutOf(const ScreenWall &w)
{
    // The empty braces are for the WallFields part, filled in line by line below; the plan inputs
    // are set at once. The flag passed to planInputs is true for a screen that belongs to no
    // processor group.
    WallLayout l{{}, planInputs(w, !w.processorGroupID)};
    l.id = w.id;
    l.widthPanels = w.widthPanels;
    l.heightRows = w.heightRows;
    l.firstRowHalf = w.firstRowHalf;
    l.lastRowHalf = w.lastRowHalf;
    l.product = w.product;
    l.frequency = w.frequency;
    l.bitDepth = w.bitDepth;
    l.portFormula = w.portFormula;
    l.redundancy = w.redundancy;
    l.processorRedundancy = w.processorRedundancy;
    l.processorType = w.processorType;
    l.wiringRoutingMode = w.wiringRoutingMode;
    l.groupUnifiedMode = w.groupUnifiedMode;
    l.groupMirrorMode = w.groupMirrorMode;
    l.processorGroupID = w.processorGroupID;
    l.groupPanelCol = w.groupPanelCol;
    l.groupPanelRow = w.groupPanelRow;
    l.empty = !hasPanels(w);
    // Further inputs of the router: the per-port budget (Helios modes), the panel grid (special
    // tiles, canvas window), the panel pixel sizes (custom panels) and projector grids.
    l.heliosSwitchMode = w.heliosSwitchMode;
    l.heliosRedundancyMode = w.heliosRedundancyMode;
    l.cornerTiles = w.cornerTiles;
    l.triangleTiles = w.triangleTiles;
    l.bigTriangleTiles = w.bigTriangleTiles;
    l.manualCanvasWidth = w.manualCanvasWidth;
    l.manualCanvasHeight = w.manualCanvasHeight;
    l.manualCanvasOffsetX = w.manualCanvasOffsetX;
    l.manualCanvasOffsetY = w.manualCanvasOffsetY;
    // The canvas splits set the canvas size, and so the units the panels are spread over; a
    // group's canvas also takes its members' split columns and canvas places.
    l.canvasSplitRows = w.canvasSplitRows;
    l.canvasRowSpacingY = w.canvasRowSpacingY;
    l.canvasSplitCols = w.canvasSplitCols;
    l.canvasColSpacingX = w.canvasColSpacingX;
    // Outside a group this stays without a value, and the four group canvas parts of the key are
    // then empty.
    if (w.processorGroupID)
        l.groupCanvas = WallLayout::GroupCanvas{w.canvasSplitCol, w.canvasSplitOffsetX, w.canvasSplitOffsetY,
                                                w.groupCanvasY};
    // The router reads a custom panel's size and a projector's settings only for those products.
    if (w.product == ProductType::custom && w.customSpec)
        l.customPixels = WallLayout::CustomPixels{w.customSpec->pixelsWide, w.customSpec->pixelsTall};
    // A projector spec still held by a screen of another product is not copied, so its projector
    // parts in the key stay empty.
    if (w.product == ProductType::projector && w.projectorSpec)
        l.projector = WallLayout::Projector{w.projectorSpec->resolution, w.projectorSpec->blendOverlapPx,
                                            w.projectorSpec->blendOverlapVerticalPx};
    return l;
}

bool samePowerLayout(const WallLayout &a, const WallLayout &b)
{
    // Takes its argument by value as WallFields: the resets touch only a copy, and what WallLayout
    // holds beyond WallFields, such as the plan inputs, drops out of the comparison. Both sides
    // get the same defaults, so two layouts that differ only in bitDepth compare equal. A
    // WallFields member that is not reset here stays in the compared copies.
    const auto powerOnly = [](WallFields l) {
        l.frequency = {};
        l.bitDepth = {};
        l.portFormula = {};
        l.redundancy = false;
        l.processorRedundancy = false;
        l.processorType = {};
        l.wiringRoutingMode = {};
        l.heliosSwitchMode = {};
        l.heliosRedundancyMode = {};
        return l;
    };
    return powerOnly(a) == powerOnly(b);
}

void appendWallLayoutKey(QString &key, const WallLayout &l)
{
    // Tracks the first part of this call, not whether the key is empty: text already in the key is
    // followed directly by the id, without a colon. A caller that joins several layouts has to put
    // its own separator between them.
    bool first = true;
    const auto add = [&](const QString &value) {
        if (!first)
            key += QLatin1Char(':');
        first = false;
        key += value;
    };
    add(uuidText(l.id));
    add(QString::number(l.widthPanels));
    add(QString::number(l.heightRows));
    add(flagText(l.firstRowHalf));
    add(flagText(l.lastRowHalf));
    add(storedText(l.product));
    add(storedText(l.frequency));
    add(storedText(l.bitDepth));
    add(storedText(l.portFormula));
    add(flagText(l.redundancy));
    add(flagText(l.processorRedundancy));
    add(storedText(l.processorType));
    add(caseName(l.wiringRoutingMode));
    add(flagText(l.groupUnifiedMode));
    add(flagText(l.groupMirrorMode));
    // An absent value still adds its empty part, so the later parts keep their positions. With
    // mirror mode off, no group and both panel offsets 0, this stretch reads "false::0:0".
    add(l.processorGroupID ? uuidText(*l.processorGroupID) : QString());
    add(QString::number(l.groupPanelCol));
    add(QString::number(l.groupPanelRow));
    add(flagText(l.empty));
    add(storedText(l.heliosSwitchMode));
    add(storedText(l.heliosRedundancyMode));
    add(tileText(l.cornerTiles));
    add(tileText(l.triangleTiles));
    add(tileText(l.bigTriangleTiles));
    add(optionalNumber(l.manualCanvasWidth));
    add(optionalNumber(l.manualCanvasHeight));
    add(QString::number(l.manualCanvasOffsetX));
    add(QString::number(l.manualCanvasOffsetY));
    add(QString::number(l.canvasSplitRows));
    add(QString::number(l.canvasRowSpacingY));
    add(QString::number(l.canvasSplitCols));
    add(QString::number(l.canvasColSpacingX));
    // The defaults only make the members readable; whether a part is written is decided by
    // l.groupCanvas. A grouped screen without a split column has an empty first part too, but its
    // next three parts are numbers, which tells it from a screen outside a group.
    const WallLayout::GroupCanvas group = l.groupCanvas.value_or(WallLayout::GroupCanvas{});
    add(l.groupCanvas ? optionalNumber(group.splitCol) : QString());
    add(l.groupCanvas ? QString::number(group.splitOffsetX) : QString());
    add(l.groupCanvas ? QString::number(group.splitOffsetY) : QString());
    add(l.groupCanvas ? QString::number(group.canvasY) : QString());
    add(l.customPixels ? QString::number(l.customPixels->wide) : QString());
    add(l.customPixels ? QString::number(l.customPixels->tall) : QString());
    add(l.projector ? storedText(l.projector->resolution) : QString());
    add(l.projector ? QString::number(l.projector->blendOverlapPx) : QString());
    add(l.projector ? QString::number(l.projector->blendOverlapVerticalPx) : QString());
    // The JSON has colons and commas of its own, so it stands last, after the parts that are told
    // apart by position. The compact form adds no line breaks or indentation to the key.
    add(QString::fromUtf8(QJsonDocument(toJsonWithoutWiring(l.planned)).toJson(QJsonDocument::Compact)));
}

} // namespace vm
