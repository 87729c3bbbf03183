/*
 * Turns a list of screens into the text of an After Effects script, and reports which compositions
 * that script makes. buildScript walks the screens once and appends one block per standalone
 * screen or group. Each block makes a design composition first, then the export compositions that
 * show it at native size; a group's block ends with a combined composition. The blocks share the
 * output lines, the list of made compositions and the CompositionNames that keeps names apart.
 * Text and composition lists come out of the same pass, so they agree with each other.
 */
#include "exports/AfterEffectsScript.h"

#include "exports/DesignExportHelpers.h"
#include "exports/DisplayUnits.h"
#include "grid/ScreenGridGeometry.h"
#include "model/Frequency.h"
#include "model/GroupMembership.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/Text.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <set>

namespace vm {

namespace {

// The header's fixed lines, as After Effects users read them at the top of the file.
const char *const kSettingsLines[] = {
    "// Run via: File > Scripts > Run Script File...",
    "//",
    "// ==================================================================",
    "//  EXPORT SETTINGS - Optimised for Millumin on Mac",
    "// ------------------------------------------------------------------",
    "//  PROJECT SETTINGS  (After Effects)",
    "//    Color Depth:      32-bit float  <- set BEFORE compositing",
    "//                      File > Project Settings > Color > Depth: 32 bits per channel",
    "//                      Ensures all blending, effects, and gradients use full precision.",
    "//",
    "//  RENDER QUEUE  (After Effects)",
    "//    Render Settings:  Best Settings  |  Frame Rate: match screen Hz",
    "//    Output Module:    QuickTime > Format Options",
    "//      Codec:          Apple ProRes 422 HQ   <- standard (no alpha needed)",
    "//                      Apple ProRes 4444     <- only if content has alpha/transparency",
    "//      Color Depth:    Millions of Colors+   (32-bit internal -> 10-bit ProRes output)",
    "//      Spatial Quality: Best",
    "//    Color Space:      sRGB IEC61966-2.1",
    "//    File Name:        [CompName]_[W]x[H].mov",
    "//",
    "//  MILLUMIN PLAYBACK",
    "//    ProRes 422 HQ - standard; real-time playback on Apple Silicon",
    "//    ProRes 4444   - only when alpha channel is required",
    "//    HAP Q         - GPU path for complex multi-layer scenes",
    "//    10-bit output - Millumin > Preferences > Display",
    "//    Comp size     - match canvas resolution from Velmarind",
    "// ==================================================================",
    "//",
    "// +- \"Content Layout for Export\" folder ---------------------------------------+",
    "// |  Native-resolution compositions ready for LED output.                      |",
    "// |  * One comp per screen (with panel grid guides)                             |",
    "// |  * One combined master per group (screens at their pixel-space positions)  |",
    "// +-----------------------------------------------------------------------------+",
};
// Written after the settings lines only when at least one group is mixed; otherwise buildScript
// puts a single empty comment line in its place.
const char *const kMixedFolderBox[] = {
    "// +- \"Design Content Here\" folder ---------------------------------------------+",
    "// |  Reference-resolution master comps for mixed pixel-pitch screen groups.    |",
    "// |  Design artwork here - export comps scale each region back to native res.  |",
    "// |  Workflow:                                                                  |",
    "// |    1. Place your content in the [group]_design comp                        |",
    "// |    2. Each screen's export comp shows its region at native resolution       |",
    "// |    3. Render the per-screen export comps for LED playback                  |",
    "// +-----------------------------------------------------------------------------+",
};
// Opens the function and the undo group that the last lines of buildScript close, so both ends
// have to change together. The blocks call scriptComp and addGuide and use designFolder,
// exportFolder and scriptLayerComment by these exact names. scriptComp compares parent folders, so
// both folders are made before any block runs. It walks the layers from the last to the first
// because removing one shifts the indexes after it.
const char *const kBodyOpening[] = {
    "(function() {",
    "    // One undo group: Edit > Undo takes the whole run back",
    "    app.beginUndoGroup(\"Velmarind\");",
    "    var proj = app.project;",
    "    // Set project to 32-bit float for full-precision compositing and gradient quality",
    "    proj.bitsPerChannel = 32;",
    "    // Running the script again keeps what designers made: its folders and compositions are",
    "    // reused, and only the layers it made itself (marked in their comments) are replaced.",
    "    var scriptComment = \"Made by the Velmarind script\";",
    "    var scriptLayerComment = \"Velmarind: replaced when the script runs again\";",
    "    function scriptFolder(name) {",
    "        for (var i = 1; i <= proj.items.length; i++) {",
    "            if (proj.items[i] instanceof FolderItem && proj.items[i].name === name) return proj.items[i];",
    "        }",
    "        return proj.items.addFolder(name);",
    "    }",
    "    var exportFolder = scriptFolder(\"Content Layout for Export\");",
    "    var designFolder = scriptFolder(\"Design Content Here\");",
    "    // The composition of this name that an earlier run made (marked, or filed in the script's",
    "    // folders), fitted to the new canvas, with the designer's layers and timeline kept and the",
    "    // script's own layers taken out; a new one when there is none. Another composition of the",
    "    // name is the user's own and stays as it is.",
    "    function scriptComp(name, width, height, pixelAspect, duration, frameRate) {",
    "        for (var i = 1; i <= proj.items.length; i++) {",
    "            var it = proj.items[i];",
    "            if (it instanceof CompItem && it.name === name && (it.comment === scriptComment ||",
    "                it.parentFolder === exportFolder || it.parentFolder === designFolder)) {",
    "                it.width = width;",
    "                it.height = height;",
    "                it.pixelAspect = pixelAspect;",
    "                it.frameRate = frameRate;",
    "                for (var j = it.numLayers; j >= 1; j--) {",
    "                    var layer = it.layer(j);",
    "                    if (layer.comment === scriptLayerComment) {",
    "                        layer.locked = false;",
    "                        layer.remove();",
    "                    }",
    "                }",
    "                return it;",
    "            }",
    "        }",
    "        var comp = proj.items.addComp(name, width, height, pixelAspect, duration, frameRate);",
    "        comp.comment = scriptComment;",
    "        return comp;",
    "    }",
    "    // A guide the composition does not have yet, so that runs do not pile them up.",
    "    function addGuide(comp, orientation, position) {",
    "        for (var i = 0; i < comp.guides.length; i++) {",
    "            if (comp.guides[i].orientationType == orientation && comp.guides[i].position == position) return;",
    "        }",
    "        comp.addGuide(orientation, position);",
    "    }",
};

// QString::number writes plain digits without group separators, so the result can stand as a
// number in the script: 1920 gives "1920", not "1,920".
QString num(int64_t value)
{
    return QString::number(value);
}

// The rate as the shortest text that reads back, always with a point ("60.0").
QString frameRateText(Frequency frequency)
{
    // The shortest form of a double takes at most 24 characters, so 32 leave room. Should the
    // conversion fail all the same, "60" is used and becomes "60.0" below.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, double(hz(frequency)));
    QString text = error == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QStringLiteral("60");
    // Text with an exponent already reads as a number in the script, and a ".0" after the exponent
    // would break it.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

// An unnamed screen goes by its resolution text, so several unnamed screens of one size come out
// with the same name here. The callers pass the result through CompositionNames::claim, which
// tells them apart.
QString displayName(const ScreenWall &wall)
{
    return wall.name.isEmpty() ? resolutionText(wall) : wall.name;
}

QString rule()
{
    return QStringLiteral(" ") + QString(38, QLatin1Char('-'));
}

// A text layer's size from the composition's side; After Effects takes no size below 1.
QString fontSizeLine(const QString &indent, const QString &side, int divisor, const QString &rest)
{
    // The division is left to the script. A side of 1920 with divisor 40 gives size 48; a side of
    // 16 gives 0.4, which rounds to 0 and is lifted to 1.
    return indent + QStringLiteral("td.fontSize = Math.max(1, Math.round(%1 / %2));").arg(side, QString::number(divisor))
        + rest;
}

// Composition names already made by this script. A name taken by an earlier block gets " 2",
// " 3"…: a block reuses the composition of its name that the script made, so two blocks of one
// name would build into one composition.
class CompositionNames
{
public:
    // Finds the first free form of `base` and reserves it with all its suffixes at once. Two
    // standalone screens "Main" become "Main" and "Main 2", with "Main_design" and "Main 2_design"
    // beside them. A numbered form is taken only if every suffixed name is free, so a block's
    // compositions share one stem.
    QString claim(const QString &base, std::initializer_list<const char *> suffixes)
    {
        for (int k = 1;; ++k) {
            const QString candidate = k == 1 ? base : base + QLatin1Char(' ') + QString::number(k);
            // Full names are compared, not stems. After a group "Stage" has reserved
            // "Stage_design", a standalone screen that is itself called "Stage_design" finds its
            // plain name taken and becomes "Stage_design 2".
            const bool free = std::none_of(suffixes.begin(), suffixes.end(), [&](const char *suffix) {
                return m_used.count(candidate + QLatin1String(suffix)) > 0;
            });
            if (free) {
                for (const char *suffix : suffixes)
                    m_used.insert(candidate + QLatin1String(suffix));
                return candidate;
            }
        }
    }

private:
    // Holds names with their suffixes and before escaping. One object serves the whole script; a
    // fresh one per block would let two blocks claim the same name.
    std::set<QString> m_used;
};

// Appends a script function that adds one black-filled shape layer to the composition held in the
// script variable `v`. The points are in that composition's pixels. `name` is raw text and is
// escaped here, so callers must not escape it first.
void appendShapeLayer(const QString &name, const std::vector<QPointF> &points, bool closed, const QString &v,
                      QStringList &out)
{
    // One zero tangent for each point, in and out alike, makes every segment straight; curves such
    // as cornerArc arrive already cut into short pieces.
    QStringList tangents;
    for (std::size_t i = 0; i < points.size(); ++i)
        tangents << QStringLiteral("[0,0]");
    const QString tan = tangents.join(QLatin1Char(','));
    // The function around the lines keeps sl, grp and the other variables local, so many shapes
    // can follow each other in one block. Anchor point and position are both set to zero because a
    // new shape layer starts at the composition's centre; at zero, the vertices count from the top
    // left corner. The comment mark lets the next run remove the layer.
    out << QStringLiteral("        (function() {")
        << QStringLiteral("            var sl = %1.layers.addShape(); sl.name = \"%2\"; sl.label = 3;").arg(v, escapeScriptText(name))
               + QStringLiteral(" sl.comment = scriptLayerComment;")
        << QStringLiteral("            var grp = sl.property(\"ADBE Root Vectors Group\").addProperty(\"ADBE Vector Group\");")
        << QStringLiteral("            var vecs = grp.property(\"ADBE Vectors Group\");")
        << QStringLiteral("            var ps = vecs.addProperty(\"ADBE Vector Shape - Group\");")
        << QStringLiteral("            var sh = new Shape(); sh.vertices = [") + formatShapeVertices(points)
               + QStringLiteral("]; sh.inTangents = [") + tan + QStringLiteral("]; sh.outTangents = [") + tan
               + QStringLiteral("]; sh.closed = ") + (closed ? QStringLiteral("true") : QStringLiteral("false"))
               + QLatin1Char(';')
        << QStringLiteral("            ps.property(\"ADBE Vector Shape\").setValue(sh);")
        << QStringLiteral("            var fill = vecs.addProperty(\"ADBE Vector Graphic - Fill\");")
        << QStringLiteral("            fill.property(\"ADBE Vector Fill Color\").setValue([0,0,0,1]);")
        << QStringLiteral("            sl.property(\"ADBE Transform Group\").property(\"ADBE Anchor Point\").setValue([0,0]);")
        << QStringLiteral("            sl.property(\"ADBE Transform Group\").property(\"ADBE Position\").setValue([0,0]);")
        << QStringLiteral("        })();");
}

QString cornerLabel(CornerPosition corner)
{
    switch (corner) {
    case CornerPosition::tl: return QStringLiteral("TL");
    case CornerPosition::tr: return QStringLiteral("TR");
    case CornerPosition::bl: return QStringLiteral("BL");
    case CornerPosition::br: return QStringLiteral("BR");
    }
    return QString();
}

// The quarter circle of a rounded corner tile: 17 points from the square's corner on one side
// of the outer corner to the one on the other, bulging towards it.
std::vector<QPointF> cornerArc(const TileSquare &cell, CornerPosition corner)
{
    // `y` is the top of the cell and `top` the top of the square, which the bottom corners use
    // instead.
    const double x = cell.x, y = cell.y, w = cell.w, top = cell.sy;
    QPointF centre;
    double from = 0, to = 0;
    switch (corner) {
    // The y axis points down, so 270 degrees is up and 90 is down. For the top left corner the
    // centre is the square's lower right: the arc starts at (x + w, y), passes nearest the outer
    // corner at 225 degrees and ends at (x, y + w).
    case CornerPosition::tl: centre = {x + w, y + w}; from = 270; to = 180; break;
    case CornerPosition::tr: centre = {x, y + w}; from = 270; to = 360; break;
    case CornerPosition::bl: centre = {x + w, top}; from = 180; to = 90; break;
    case CornerPosition::br: centre = {x, top}; from = 0; to = 90; break;
    }
    std::vector<QPointF> points;
    for (int k = 0; k <= 16; ++k) {
        // 0.0625 is one sixteenth and exact in binary, so k = 16 lands on `to` itself. Each step
        // turns 5.625 degrees.
        const double angle = (from + k * (to - from) * 0.0625) * (std::numbers::pi / 180.0);
        points.emplace_back(centre.x() + w * std::cos(angle), centre.y() + w * std::sin(angle));
    }
    return points;
}

// The corner of the whole cell, not of the square: the bottom corners are measured with the cell
// height `ch`. buildSpecialTileLayers joins this point to the arc to close the area outside the
// curve.
QPointF outerCorner(const TileSquare &cell, CornerPosition corner)
{
    const double right = cell.x + cell.w, bottom = cell.y + cell.ch;
    switch (corner) {
    case CornerPosition::tl: return {cell.x, cell.y};
    case CornerPosition::tr: return {right, cell.y};
    case CornerPosition::bl: return {cell.x, bottom};
    case CornerPosition::br: return {right, bottom};
    }
    return {};
}

// Where the square of a corner or triangle tile starts: the cell's top for the top corners,
// the square's top for the bottom ones.
double squareTop(const TileSquare &cell, CornerPosition corner)
{
    return isTop(corner) ? cell.y : cell.sy;
}

// The line closing the square off from a cell more than one pixel taller than it.
void appendDivider(const QString &kind, const TileSquare &cell, CornerPosition corner, const QPointF &offset,
                   const QString &v, QStringList &out)
{
    // With a width of 128, a cell 129 high gets no divider and one 130 high does; the one pixel of
    // slack lets nearly square cells count as square.
    if (!(cell.w + 1 < cell.ch))
        return;
    // The square sits at the outer end of the cell, so its inner edge is its lower side for a top
    // corner and its upper side for a bottom one. A top cell at y = 0 that is 128 wide and 256
    // high is divided at 128.
    const double d = isTop(corner) ? cell.y + cell.w : cell.sy;
    appendShapeLayer(kind + cornerLabel(corner), {QPointF(cell.x, d) - offset, QPointF(cell.x + cell.w, d) - offset},
                     false, v, out);
}

// The three corners of a triangle at `corner` inside a w wide and `height` high box at (x, t):
// the two along the outer edge and the one down (or up) the outer side.
std::vector<QPointF> triangle(CornerPosition corner, double x, double t, double w, double height)
{
    // The right angle lies at the outer corner. For the top right corner at (0, 0) with both sides
    // 128, the points are (0, 0), (128, 0) and (128, 128).
    switch (corner) {
    case CornerPosition::tl: return {{x, t}, {x + w, t}, {x, t + height}};
    case CornerPosition::tr: return {{x, t}, {x + w, t}, {x + w, t + height}};
    case CornerPosition::bl: return {{x, t}, {x, t + height}, {x + w, t + height}};
    case CornerPosition::br: return {{x + w, t}, {x, t + height}, {x + w, t + height}};
    }
    return {};
}

// Moves points from the screen's coordinates to those of a canvas that starts at `offset`: with an
// offset of (100, 0), a point at x = 130 lands at 30. The list is taken by value, so the caller's
// points stay as they were.
std::vector<QPointF> shifted(std::vector<QPointF> points, const QPointF &offset)
{
    for (QPointF &point : points)
        point -= offset;
    return points;
}

// The export composition of one screen, then its special-tile masks.
void appendExportComp(const ScreenWall &wall, const QString &name, const QString &v, int64_t width, int64_t height,
                      QStringList &out, std::vector<AfterEffectsComposition> &made)
{
    // Recorded with the raw name, while the script lines below get the escaped one. The list is
    // read by C++ callers, and its length is the count in the closing message.
    made.push_back({name, width, height});
    const QString n = escapeScriptText(name);
    const QString product = escapeScriptText(productDisplayName(wall));
    const QString w = num(width), h = num(height);
    // `v` is the name of the script variable that will hold the composition, and the lines added
    // after this call refer to it. It must be unique within its block: the standalone block passes
    // "comp", a group passes "wallComp0", "wallComp1" and so on. The arg call with several
    // arguments replaces all markers in one pass, so a "%1" inside a screen's name stays as it is.
    out << QStringLiteral("        var %1Name = \"%2\";").arg(v, n)
        << QStringLiteral("        var %1 = scriptComp(%1Name, %2, %3, 1.0, 10, %4);").arg(v, w, h, frameRateText(wall.frequency))
        << QStringLiteral("        %1.bgColor = [0.05, 0.05, 0.05];").arg(v)
        << QStringLiteral("        addGuide(%1, 1, %2 / 2);").arg(v, w)
        << QStringLiteral("        addGuide(%1, 0, %2 / 2);").arg(v, h)
        << QStringLiteral("        (function() {")
        << QStringLiteral("            var tl = %1.layers.addText(\"").arg(v) + n + QStringLiteral("\\n") + product
               + QStringLiteral("\\n") + w + QLatin1Char('x') + h + QStringLiteral("px\");")
        << QStringLiteral("            tl.comment = scriptLayerComment;")
        << QStringLiteral("            var tp = tl.property(\"Source Text\"); var td = tp.value;")
        << fontSizeLine(QStringLiteral("            "), w, 40, QStringLiteral(" td.fillColor = [1,1,1];"))
        << QStringLiteral("            td.justification = ParagraphJustification.CENTER_JUSTIFY;")
        << QStringLiteral("            tp.setValue(td); tl.property(\"Opacity\").setValue(40);")
        << QStringLiteral("            tl.property(\"Position\").setValue([%1/2, %2/2]);").arg(w, h)
        << QStringLiteral("            // Seen while designing, never rendered into the playback files")
        << QStringLiteral("            tl.guideLayer = true;")
        << QStringLiteral("        })();");
    // Special tiles are measured on the whole screen, while a manual canvas may start elsewhere,
    // so its offset is taken off. An empty result is not appended, as it would leave a blank line
    // in the script.
    const QString tiles = buildSpecialTileLayers(wall, wall.manualCanvasOffsetX, wall.manualCanvasOffsetY, v);
    if (!tiles.isEmpty())
        out << tiles;
}

// Writes a screen that stands alone: a design composition and an export composition of the same
// canvas size, the first placed in the second. `name` must already be claimed both plain and with
// "_design", because both compositions are named from it.
void appendStandaloneBlock(const ScreenWall &wall, const QString &name, QStringList &out,
                           std::vector<AfterEffectsComposition> &made)
{
    const QString n = escapeScriptText(name);
    const QString w = num(canvasWidth(wall)), h = num(canvasHeight(wall));
    // The design composition has to be the first entry a block adds, since buildScript takes the
    // entry at the block's start as its design.
    made.push_back({name + QStringLiteral("_design"), canvasWidth(wall), canvasHeight(wall)});
    // Each block is a script function of its own, so designName, designComp and comp can appear
    // again in the next block without clashing.
    out << QStringLiteral("    // -- Screen: ") + n + rule()
        << QStringLiteral("    (function() {")
        << QStringLiteral("        // Design Content Here - work in this comp")
        << QStringLiteral("        var designName = \"") + n + QStringLiteral("_design\";")
        << QStringLiteral("        var designComp = scriptComp(designName, %1, %2, 1.0, 10, %3);").arg(w, h, frameRateText(wall.frequency))
        << QStringLiteral("        designComp.bgColor = [0.04, 0.02, 0.08];")
        << QStringLiteral("        addGuide(designComp, 1, %1 / 2);").arg(w)
        << QStringLiteral("        addGuide(designComp, 0, %1 / 2);").arg(h)
        << QStringLiteral("        (function() {")
        << QStringLiteral("            var tl = designComp.layers.addText(\"") + n + QStringLiteral("\\n") + w + QLatin1Char('x') + h
               + QStringLiteral("px\");")
        << QStringLiteral("            tl.comment = scriptLayerComment;")
        << QStringLiteral("            var tp = tl.property(\"Source Text\"); var td = tp.value;")
        << fontSizeLine(QStringLiteral("            "), w, 40, QStringLiteral(" td.fillColor = [1,1,1];"))
        << QStringLiteral("            td.justification = ParagraphJustification.CENTER_JUSTIFY;")
        << QStringLiteral("            tp.setValue(td); tl.property(\"Opacity\").setValue(35);")
        << QStringLiteral("            tl.property(\"Position\").setValue([%1/2, %2/2]);").arg(w, h)
        << QStringLiteral("            tl.guideLayer = true;")
        << QStringLiteral("        })();")
        << QStringLiteral("        designComp.parentFolder = designFolder;");
    // Comes after the design composition and before the link lines, which use both `comp` and
    // `designComp`.
    appendExportComp(wall, name, QStringLiteral("comp"), canvasWidth(wall), canvasHeight(wall), out, made);
    // A layer that is added lands on top of the others, so moveToEnd sends the design below the
    // label and the tile masks; without it the artwork would cover them. The sizes are equal, so
    // 100 percent at the centre shows the design pixel for pixel.
    out << QStringLiteral("            // Link design comp -> export comp (1:1, same resolution)")
        << QStringLiteral("            (function() {")
        << QStringLiteral("                var lyr = comp.layers.add(designComp);")
        << QStringLiteral("                lyr.comment = scriptLayerComment;")
        << QStringLiteral("                lyr.moveToEnd();")
        << QStringLiteral("                lyr.property(\"Scale\").setValue([100, 100]);")
        << QStringLiteral("                lyr.property(\"Position\").setValue([%1/2, %2/2]);").arg(w, h)
        << QStringLiteral("            })();")
        << QStringLiteral("            comp.parentFolder = exportFolder;")
        << QStringLiteral("    })();");
}

// The placement of one member, or of one part of a member the group's canvas cuts it into, in
// its group's design composition: its native size, and where it stands.
struct WallMaster
{
    // Not owned. stripLayout points into the list of members it is given, so that list has to
    // outlive the layout.
    const ScreenWall *wall = nullptr;
    // " Section 2" or " Part 2" after the member's name for a part; empty for a whole member.
    QString partSuffix;
    // The size of the export composition, in the pixels of the screen itself.
    int64_t nativeW = 0;
    int64_t nativeH = 0;
    // The top left corner of the region in the design composition.
    int64_t masterX = 0;
    int64_t masterY = 0;
    // The width of the region in the design composition. There is no height beside it: in a strip
    // each region is as high as the whole design, and in a placed layout it keeps nativeH.
    int64_t masterW = 0;
    // Native size over design size, so it shrinks the design back for the export. A member 1080
    // high in a design 2160 high has 0.5.
    double scale = 1.0;
};

// Width and height are the canvas of both the group's design composition and its combined one. The
// masters keep the order in which regions, export compositions and colours are dealt out.
struct GroupLayout
{
    std::vector<WallMaster> masters;
    int64_t width = 0;
    int64_t height = 0;
};

// As the group's canvas holds the members, each part at its place as far as the member's window
// shows it; a member's manual canvas is its room, its corner at the member's place.
GroupLayout placedLayout(const std::vector<ScreenWall> &members)
{
    GroupLayout layout;
    const GroupCanvasLayout canvas = groupDesignLayout(GroupMembers(addressesOf(members)));
    for (const GroupMemberPlace &place : canvas.places) {
        const PixelRect &r = place.shown;
        // One member can give several entries, one for each place. The design holds the parts at
        // native size, so the region width equals the native width and the scale is 1. The braces
        // fill WallMaster in the order of its fields; moving a field there would mix these values
        // up.
        layout.masters.push_back({place.member, place.nameSuffix(), r.width, r.height, r.x, r.y, r.width, 1.0});
    }
    layout.width = canvas.width;
    layout.height = canvas.height;
    return layout;
}

// Side by side on the tallest member's height, each scaled to it; a member without pixel rows
// cannot be scaled and keeps its native size.
GroupLayout stripLayout(const std::vector<ScreenWall> &members)
{
    GroupLayout layout;
    // The greatest height has to be known before the first member is placed, because every width
    // in the next loop depends on it.
    for (const ScreenWall &member : members)
        layout.height = std::max(layout.height, pixelHeight(member));
    int64_t x = 0;
    for (const ScreenWall &member : members) {
        WallMaster master{&member, QString(), pixelWidth(member), pixelHeight(member), x, 0, pixelWidth(member), 1.0};
        const int64_t ph = pixelHeight(member);
        if (ph > 0) {
            // Take 1920 x 1080 beside 1920 x 2160. The strip is 2160 high, so the first member
            // becomes 3840 wide with scale 0.5; the second starts at x = 3840, keeps 1920 with
            // scale 1, and the strip is 5760 wide. The height divided by below cannot be zero
            // here, as it is at least this member's own.
            master.masterW = roundOr(double(pixelWidth(member)) * double(layout.height) / double(ph));
            master.scale = double(ph) / double(layout.height);
        }
        // Moves on by the whole-number width just stored, so neighbouring regions meet without gap
        // or overlap and the last one ends at the layout's width.
        x += master.masterW;
        layout.masters.push_back(master);
    }
    layout.width = x;
    return layout;
}

// Tries the first member's group name, then the name of a named member, then "Combined_" with six
// characters of the group's id. Only the first member is asked for the group name, and the list
// must not be empty.
QString groupLabel(const std::vector<ScreenWall> &members, const QUuid &groupID)
{
    if (!members.front().groupName.isEmpty())
        return members.front().groupName;
    if (const ScreenWall *named = firstNamedWall(members))
        return named->name;
    return QStringLiteral("Combined_") + uuidText(groupID).left(6);
}

struct RegionColour
{
    const char *r, *g, *b;
};
// Kept as text so that the script shows the digits exactly as written here. appendGroupBlock picks
// with i % 6, so that number has to change with the length of this table; the seventh region has
// the first colour again.
constexpr RegionColour kRegionColours[] = {{"0.20", "0.78", "1.00"}, {"1.00", "0.58", "0.08"},
                                           {"0.38", "1.00", "0.46"}, {"1.00", "0.28", "0.52"},
                                           {"0.72", "0.38", "1.00"}, {"1.00", "0.85", "0.18"}};

// Writes a two-element script array such as "[960, 540]" from values already in text form.
QString pair(const QString &a, const QString &b)
{
    return QLatin1Char('[') + a + QStringLiteral(", ") + b + QLatin1Char(']');
}

// Writes a group in four steps: the design composition, a framed and labelled region for each
// member or part, an export composition for each that shows its region at native size, and the
// combined composition. Later steps use script variables of earlier ones, so their order matters.
// `members` must not be empty.
void appendGroupBlock(const std::vector<ScreenWall> &members, const QUuid &groupID, CompositionNames &names,
                      QStringList &out, std::vector<AfterEffectsComposition> &made)
{
    const bool mixed = isMixedGroup(members);
    // Mixed groups stand side by side on a common height; other groups keep their members where
    // the group's canvas has them.
    const GroupLayout layout = mixed ? stripLayout(members) : placedLayout(members);
    const int64_t W = layout.width, H = layout.height;
    // The group reserves its name before its members do. It does not take the plain name, so a
    // group "Main" and its member "Main" can both keep theirs.
    const QString groupName = names.claim(groupLabel(members, groupID), {"_design", "_combined"});
    const QString group = escapeScriptText(groupName);
    made.push_back({groupName + QStringLiteral("_design"), W, H});
    // Claimed once and kept, because the regions and the export compositions both need the names.
    // A second claim for the same member would return a numbered one.
    QStringList memberNames;
    for (const WallMaster &m : layout.masters)
        memberNames << names.claim(displayName(*m.wall) + m.partSuffix, {""});
    // The design and combined compositions run at the first member's rate, whereas each export
    // composition takes the rate of its own screen.
    const QString fps = frameRateText(members.front().frequency);
    // The outline grows with the shorter side and is never thinner than 4: a side of 1080 gives 6,
    // 800 gives 5, and everything below that gives 4.
    int64_t stroke = std::min(W, H) / 160;
    if (stroke < 5)
        stroke = 4;

    out << QStringLiteral("    // -- Combined Group: ") + group + rule()
        << QStringLiteral("    (function() {")
        << QStringLiteral("        // Design Content Here - %1 (%2x%3px canvas)").arg(group, num(W), num(H))
        << QStringLiteral("        var designName = \"") + group + QStringLiteral("_design\";")
        << QStringLiteral("        var designComp = scriptComp(designName, %1, %2, 1.0, 10, %3);").arg(num(W), num(H), fps)
        << QStringLiteral("        designComp.bgColor = [0.04, 0.02, 0.08];")
        << QStringLiteral("        addGuide(designComp, 1, %1 / 2);").arg(num(W))
        << QStringLiteral("        addGuide(designComp, 0, %1 / 2);").arg(num(H))
        << QStringLiteral("        designComp.parentFolder = designFolder;");

    for (std::size_t i = 0; i < layout.masters.size(); ++i) {
        const WallMaster &m = layout.masters[i];
        const QString n = escapeScriptText(memberNames[int(i)]);
        const int64_t pw = m.nativeW, ph = m.nativeH;
        const int64_t rw = mixed ? m.masterW : pw, rh = mixed ? H : ph;
        // The rectangle is drawn in a shape layer that stays at the composition's centre, so its
        // position counts from there. In a design 3840 wide, a region from 1920 that is 1920 wide
        // gets 1920 + 960 - 1920 = 960.
        const int64_t px = m.masterX + rw / 2 - W / 2, py = m.masterY + rh / 2 - H / 2;
        const RegionColour &c = kRegionColours[i % 6];
        const QString r = QLatin1String(c.r), g = QLatin1String(c.g), b = QLatin1String(c.b);
        const QString pct = formatFixed(m.scale * 100.0, 2);
        const QString native = num(pw) + QLatin1Char('x') + num(ph);
        // `n` is already escaped, so the label goes into the script as it is. The doubled
        // backslashes reach the script as line breaks and as the escape for the arrow.
        const QString label = mixed ? n + QStringLiteral("\\n") + native + QStringLiteral("px native  \\u2192  ") + num(m.masterW)
                                          + QLatin1Char('x') + num(H) + QStringLiteral("px here\\nExport scale: ") + pct
                                          + QLatin1Char('%')
                                    : n + QStringLiteral("\\n") + native + QStringLiteral("px");
        // Text layers are placed from the top left corner, so here the half canvas is not taken
        // off: the region from 1920 that is 1920 wide has its label at 2880.
        const int64_t lx = m.masterX + m.masterW / 2, ly = mixed ? H / 2 : m.masterY + ph / 2;
        // Guides mark all four edges of the region. Neighbours share an edge, and the script's
        // addGuide skips a guide that exists already, so it is drawn once. The rectangle is moved
        // to the bottom so that its tint lies under the artwork, while the label stays above. Both
        // are guide layers and are left out of the render.
        out << QStringLiteral("        // Region for ") + n + QStringLiteral(" in design comp")
            << QStringLiteral("        addGuide(designComp, 1, %1);").arg(num(m.masterX))
            << QStringLiteral("        addGuide(designComp, 1, %1);").arg(num(m.masterX + m.masterW))
            << QStringLiteral("        addGuide(designComp, 0, %1);").arg(num(m.masterY))
            << QStringLiteral("        addGuide(designComp, 0, %1);").arg(num(m.masterY + rh))
            << QStringLiteral("        (function() {")
            << QStringLiteral("            // Visible screen region rectangle")
            << QStringLiteral("            var sl = designComp.layers.addShape();")
            << QStringLiteral("            sl.comment = scriptLayerComment;")
            << QStringLiteral("            sl.name = \"SCREEN: ") + n + QStringLiteral("\";")
            << QStringLiteral("            var rv = sl.property(\"ADBE Root Vectors Group\");")
            << QStringLiteral("            var grp = rv.addProperty(\"ADBE Vector Group\");")
            << QStringLiteral("            grp.name = \"Region\";")
            << QStringLiteral("            var cts = grp.property(\"ADBE Vectors Group\");")
            << QStringLiteral("            var rect = cts.addProperty(\"ADBE Vector Shape - Rect\");")
            << QStringLiteral("            rect.property(\"ADBE Vector Rect Size\").setValue(%1);").arg(pair(num(rw), num(rh)))
            << QStringLiteral("            rect.property(\"ADBE Vector Rect Position\").setValue(%1);").arg(pair(num(px), num(py)))
            << QStringLiteral("            var stroke = cts.addProperty(\"ADBE Vector Graphic - Stroke\");")
            << QStringLiteral("            stroke.property(\"ADBE Vector Stroke Color\").setValue([%1, %2, %3, 1.0]);").arg(r, g, b)
            << QStringLiteral("            stroke.property(\"ADBE Vector Stroke Width\").setValue(%1);").arg(num(stroke))
            << QStringLiteral("            var fill = cts.addProperty(\"ADBE Vector Graphic - Fill\");")
            << QStringLiteral("            fill.property(\"ADBE Vector Fill Color\").setValue([%1, %2, %3, 0.07]);").arg(r, g, b)
            << QStringLiteral("            sl.moveToEnd();")
            << QStringLiteral("            sl.property(\"Opacity\").setValue(80);")
            << QStringLiteral("            sl.guideLayer = true;")
            << QStringLiteral("        })();")
            << QStringLiteral("        (function() {")
            << QStringLiteral("            var tl = designComp.layers.addText(\"") + label + QStringLiteral("\");")
            << QStringLiteral("            tl.comment = scriptLayerComment;")
            << QStringLiteral("            var tp = tl.property(\"Source Text\"); var td = tp.value;")
            << fontSizeLine(QStringLiteral("            "), num(H), 18, QString())
            << QStringLiteral("            td.fillColor = [%1, %2, %3];").arg(r, g, b)
            << QStringLiteral("            td.justification = ParagraphJustification.CENTER_JUSTIFY;")
            << QStringLiteral("            tp.setValue(td); tl.property(\"Opacity\").setValue(65);")
            << QStringLiteral("            tl.property(\"Position\").setValue(%1);").arg(pair(num(lx), num(ly)))
            << QStringLiteral("            tl.guideLayer = true;")
            << QStringLiteral("        })();");
    }

    for (std::size_t i = 0; i < layout.masters.size(); ++i) {
        const WallMaster &m = layout.masters[i];
        // Numbered by position in the layout. The combined composition below rebuilds these names
        // from the same index, so both places have to agree.
        const QString v = QStringLiteral("wallComp") + QString::number(i);
        const QString n = escapeScriptText(memberNames[int(i)]);
        const int64_t pw = m.nativeW, ph = m.nativeH;
        appendExportComp(*m.wall, memberNames[int(i)], v, pw, ph, out, made);
        const QString pct = formatFixed(m.scale * 100.0, 2);
        const QString native = num(pw) + QLatin1Char('x') + num(ph);
        const QString comment = mixed ? QStringLiteral("// native %1  |  design region x=%2 w=%3  |  scale %4%")
                                            .arg(native, num(m.masterX), num(m.masterW), pct)
                                      : QStringLiteral("// native %1  |  group position x=%2 y=%3  |  scale 100%")
                                            .arg(native, num(m.masterX), num(m.masterY));
        // Four decimals go into the layer's scale, while the comment and the label show two. On a
        // design thousands of pixels wide, a coarser scale would shift the far edge visibly.
        const QString s4 = formatFixed(m.scale * 100.0, 4);
        // A layer is placed by its centre, so this brings the region's left edge to x = 0 of the
        // export. In the strip 5760 wide, the member at x = 0 with scale 0.5 gets (2880 - 0) * 0.5
        // = 1440, and the one at x = 3840 with scale 1 gets 2880 - 3840 = -960.
        const QString qx = formatFixed((double(W) * 0.5 - double(m.masterX)) * m.scale, 2);
        const QString qy = formatFixed((double(H) * 0.5 - double(m.masterY)) * m.scale, 2);
        out << QStringLiteral("        // Link design comp -> ") + n + QStringLiteral(" export comp")
            << QStringLiteral("        ") + comment
            << QStringLiteral("        (function() {")
            << QStringLiteral("            var lyr = %1.layers.add(designComp);").arg(v)
            << QStringLiteral("            lyr.comment = scriptLayerComment;")
            << QStringLiteral("            lyr.moveToEnd();")
            << QStringLiteral("            lyr.property(\"Scale\").setValue(%1);").arg(pair(s4, s4))
            << QStringLiteral("            lyr.property(\"Position\").setValue(%1);").arg(pair(qx, qy))
            << QStringLiteral("        })();")
            << QStringLiteral("                %1.parentFolder = exportFolder;").arg(v);
    }

    // Recorded after the export compositions, in the order the script makes them. The combined
    // composition is filled from the wallComp variables, so it cannot come earlier in the block.
    made.push_back({groupName + QStringLiteral("_combined"), W, H});
    out << QStringLiteral("        var masterName = \"") + group + QStringLiteral("_combined\";")
        << QStringLiteral("        var master = scriptComp(masterName, %1, %2, 1.0, 10, %3);").arg(num(W), num(H), fps)
        << QStringLiteral("        master.bgColor = [0.05, 0.05, 0.05];")
        << QStringLiteral("        addGuide(master, 1, %1 / 2);").arg(num(W))
        << QStringLiteral("        addGuide(master, 0, %1 / 2);").arg(num(H));
    for (std::size_t i = 0; i < layout.masters.size(); ++i) {
        const WallMaster &m = layout.masters[i];
        // The centre of the region, because the export composition is placed by its own centre. A
        // part 1920 wide that starts at 1920 gets x = 2880.
        const int64_t mx = mixed ? m.masterX + m.masterW / 2 : m.masterX + m.nativeW / 2;
        const int64_t my = mixed ? H / 2 : m.masterY + m.nativeH / 2;
        out << QStringLiteral("        (function() {")
            << QStringLiteral("            var lyr = master.layers.add(wallComp%1);").arg(i)
            << QStringLiteral("            lyr.comment = scriptLayerComment;")
            << QStringLiteral("            lyr.property(\"Position\").setValue(%1);").arg(pair(num(mx), num(my)))
            << QStringLiteral("        })();");
    }
    out << QStringLiteral("        master.parentFolder = exportFolder;") << QStringLiteral("    })();");
}

} // namespace

// Makes text fit between double quotes in the script and keeps the file to ASCII. An escaped line
// break also keeps a name from ending the comment lines it appears in. It must run once only: a
// second pass would double the backslashes of the first.
QString escapeScriptText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (u == u'"')
            escaped += QStringLiteral("\\\"");
        else if (u == u'\n')
            escaped += QStringLiteral("\\n");
        else if (u == u'\r')
            escaped += QStringLiteral("\\r");
        else if ((u < 0x20 && u != u'\t') || u >= 0x7f)
            escaped += QStringLiteral("\\u") + QString::number(int(u), 16).rightJustified(4, QLatin1Char('0')).toUpper();
        else
            escaped += c;
    }
    return escaped;
}

// The date in UTC, not at the user's place: at 01:30 in a zone two hours ahead of UTC it still
// gives the day before.
QDate scriptDate()
{
    return QDateTime::currentDateTimeUtc().date();
}

QString formatShapeNumber(double value)
{
    return formatFixedTrimmed(value, 4);
}

// Gives the inside of a script array, "[x,y],[x,y]", without the outer brackets; appendShapeLayer
// adds those.
QString formatShapeVertices(const std::vector<QPointF> &points)
{
    QStringList texts;
    for (const QPointF &point : points)
        texts << QLatin1Char('[') + formatShapeNumber(point.x()) + QLatin1Char(',') + formatShapeNumber(point.y()) + QLatin1Char(']');
    return texts.join(QLatin1Char(','));
}

// Returns the script lines for a screen's corner, triangle and big triangle tiles, or an empty
// string when it has none. `variable` names a script variable that must already hold the
// composition. The offset is the canvas's start on the screen and is taken off every point.
QString buildSpecialTileLayers(const ScreenWall &wall, int64_t offX, int64_t offY, const QString &variable)
{
    const auto corners = activeCornerTiles(wall);
    const auto triangles = activeTriangleTiles(wall);
    const auto bigTriangles = activeBigTriangleTiles(wall);
    if (corners.empty() && triangles.empty() && bigTriangles.empty())
        return QString();
    const QPointF offset{double(offX), double(offY)};
    QStringList out;
    for (const CornerPosition corner : corners) {
        const TileSquare cell = specialTileSquare(wall, corner);
        const std::vector<QPointF> arc = shifted(cornerArc(cell, corner), offset);
        // The area between the outer corner and the curve: the corner point first, then the arc,
        // and the closed path leads back. The arc is already shifted, so only the corner point has
        // the offset taken off here.
        std::vector<QPointF> area{outerCorner(cell, corner) - offset};
        area.insert(area.end(), arc.begin(), arc.end());
        appendShapeLayer(QStringLiteral("Corner Arc: ") + cornerLabel(corner), area, true, variable, out);
        appendShapeLayer(QStringLiteral("Corner Arc Border: ") + cornerLabel(corner), {arc.front(), arc.back()}, false,
                         variable, out);
        appendDivider(QStringLiteral("Corner Divider: "), cell, corner, offset, variable, out);
    }
    for (const TrianglePosition position : triangles) {
        const CornerPosition corner = cornerOf(position);
        const TileSquare cell = specialTileSquare(wall, corner);
        // A triangle fills only the square, so the width serves as its height too, and a taller
        // cell gets a divider as well.
        appendShapeLayer(QStringLiteral("Triangle: ") + cornerLabel(corner),
                         shifted(triangle(corner, cell.x, squareTop(cell, corner), cell.w, cell.w), offset), true,
                         variable, out);
        appendDivider(QStringLiteral("Triangle Divider: "), cell, corner, offset, variable, out);
    }
    for (const BigTrianglePosition position : bigTriangles) {
        const CornerPosition corner = cornerOf(position);
        const TileSquare cell = specialTileSquare(wall, corner);
        // A big triangle spans the full cell height, so it starts at the cell's top for every
        // corner and needs no divider.
        appendShapeLayer(QStringLiteral("Big Triangle: ") + cornerLabel(corner),
                         shifted(triangle(corner, cell.x, cell.y, cell.w, cell.ch), offset), true, variable, out);
    }
    return out.join(QLatin1Char('\n'));
}

namespace {

struct ScriptBuild
{
    QString text;
    std::vector<AfterEffectsComposition> compositions;
    // One entry per block, in block order: the design composition of each standalone screen or
    // group, also present in `compositions`.
    std::vector<AfterEffectsComposition> designs;
};

// The one place where the script is put together. Callers that want only the lists run it too and
// drop the text, so a change here reaches the script and the lists alike.
ScriptBuild buildScript(const std::vector<ScreenWall> &given, const QString &projectName, const QDate &date)
{
    const std::vector<ScreenWall> walls = withGroupsOfOneAlone(given);
    // Settled before any line is written, since the header already depends on it. `seen` has each
    // group checked once, and the first mixed one ends the search.
    bool anyMixed = false;
    {
        std::set<QUuid> seen;
        for (const ScreenWall &wall : walls) {
            if (!wall.processorGroupID || !seen.insert(*wall.processorGroupID).second)
                continue;
            if (isMixedGroup(wallsInGroup(walls, *wall.processorGroupID))) {
                anyMixed = true;
                break;
            }
        }
    }
    // Escaped once here, for both the heading comment and the closing message.
    const QString project = escapeScriptText(projectName);

    QStringList out;
    out << QStringLiteral("// Velmarind - After Effects Composition Generator")
        << QStringLiteral("// Project: ") + project
        << QStringLiteral("// Generated: ") + date.toString(Qt::ISODate);
    for (const char *line : kSettingsLines)
        out << QString::fromLatin1(line);
    if (anyMixed) {
        for (const char *line : kMixedFolderBox)
            out << QString::fromLatin1(line);
    } else {
        out << QStringLiteral("//");
    }
    for (const char *line : kBodyOpening)
        out << QString::fromLatin1(line);

    ScriptBuild build;
    CompositionNames names;
    std::set<QUuid> emitted;
    for (const ScreenWall &wall : walls) {
        // Each block makes its design composition first.
        const size_t first = build.compositions.size();
        if (wall.processorGroupID) {
            // A group is written where its first member stands, and its later members are passed
            // over. Screens A and C in one group with B alone between them give the group's block,
            // then B's. The skip comes before the design is recorded, so a passed screen adds no
            // entry.
            if (!emitted.insert(*wall.processorGroupID).second)
                continue;
            const std::vector<ScreenWall> members = wallsInGroup(walls, *wall.processorGroupID);
            appendGroupBlock(members, *wall.processorGroupID, names, out, build.compositions);
        } else {
            // Reserves the plain name as well as "_design", because the export composition carries
            // the screen's name without a suffix.
            appendStandaloneBlock(wall, names.claim(displayName(wall), {"_design", ""}), out, build.compositions);
        }
        build.designs.push_back(build.compositions.at(first));
    }

    // The dashes are escaped: the file holds ASCII only, whatever code page reads it.
    QString message = QStringLiteral("Velmarind: Created ") + num(int64_t(build.compositions.size()))
                      + QStringLiteral(" composition(s) for '") + project + QStringLiteral("'.")
                      + QStringLiteral("\\n\\nDesign Content Here  \\u2014  create your content in these comps.")
                      + QStringLiteral("\\nContent Layout for Export  \\u2014  render these comps for LED playback.");
    if (anyMixed)
        message += QStringLiteral("\\n\\nMixed pixel-pitch detected: export comps scale each region to native resolution automatically.");
    // The undo group is closed before the message appears, and the last line ends the function
    // that kBodyOpening began.
    out << QStringLiteral("    app.endUndoGroup();") << QStringLiteral("        alert(\"") + message + QStringLiteral("\");")
        << QStringLiteral("})();");
    build.text = out.join(QLatin1Char('\n'));
    return build;
}

} // namespace

QString buildAfterEffectsScript(const std::vector<ScreenWall> &walls, const QString &projectName, const QDate &date)
{
    return buildScript(walls, projectName, date).text;
}

// Every composition in the order the script makes it, with unescaped names. The empty project name
// and date only change the text, which is dropped.
std::vector<AfterEffectsComposition> afterEffectsCompositions(const std::vector<ScreenWall> &walls)
{
    return buildScript(walls, QString(), QDate()).compositions;
}

std::vector<AfterEffectsComposition> afterEffectsDesignCompositions(const std::vector<ScreenWall> &walls)
{
    return buildScript(walls, QString(), QDate()).designs;
}

// Returns the first composition, in script order, with a side outside the limits, or nothing when
// all fit or there are no screens. Both limits are allowed sizes: 4 and 30000 fit, 3 and 30001 do
// not. A layout without width or height is reported as well, since 0 is below the minimum.
std::optional<AfterEffectsComposition> compositionOutsideAfterEffectsLimits(const std::vector<ScreenWall> &walls)
{
    const auto fits = [](int64_t side) {
        return side >= kAfterEffectsMinCompositionSide && side <= kAfterEffectsMaxCompositionSide;
    };
    for (const AfterEffectsComposition &composition : afterEffectsCompositions(walls)) {
        if (!fits(composition.width) || !fits(composition.height))
            return composition;
    }
    return std::nullopt;
}

QString compositionLimitMessage(const AfterEffectsComposition &composition)
{
    // The message spells the limits out as words, so changing either constant stops the build
    // until the text is changed too.
    static_assert(kAfterEffectsMinCompositionSide == 4 && kAfterEffectsMaxCompositionSide == 30000);
    return QStringLiteral(u"The composition \"%1\" would be %2 × %3 px, but After Effects makes compositions from 4 "
                          u"to 30,000 px wide and high. No script was written.")
        .arg(composition.name, QString::number(composition.width), QString::number(composition.height));
}

} // namespace vm
