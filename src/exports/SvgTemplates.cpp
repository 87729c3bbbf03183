/*
 * Writes the SVG documents as lists of lines joined at the end. buildSVGTemplates turns the
 * screens into units, hands them to the overviews, which share one slot layout and differ in the
 * writer called per unit, and then adds unit and region files. Each document owns one DocumentIds,
 * and the order in which ids are claimed decides which element keeps its plain name. Helpers that
 * open a group leave closing it to their caller, and regions are drawn from their own origin, with
 * an enclosing translation moving them into place.
 */
#include "exports/SvgTemplates.h"

#include "exports/XmlText.h"
#include "model/Text.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <set>

namespace vm {

namespace {

using Lines = QStringList;

// The ids one document has given out. Illustrator shows each id as a layer name, and a reader
// finds an element by it: a repeat gets "_2", "_3"… so every id stays unique and still reads as
// the name it came from. A clip path is asked for by what it clips, so regions of one size share
// one.
class DocumentIds
{
public:
    // Returns the base itself the first time and then tries _2, _3 and so on. Each candidate is
    // checked as well, so if a screen is really named "Wall_2", a second "Wall" becomes "Wall_3".
    QString claim(const QString &base)
    {
        if (m_used.insert(base).second)
            return base;
        for (int k = 2;; ++k) {
            const QString candidate = base + QLatin1Char('_') + QString::number(k);
            if (m_used.insert(candidate).second)
                return candidate;
        }
    }

    // The id of the clip path named `name`, and whether it is new to the document (its
    // definition still to be written).
    std::pair<QString, bool> clip(const QString &name)
    {
        // Looked up by the requested name, not by the id given out, since the two differ when an
        // element already holds that name.
        const auto found = m_clips.find(name);
        if (found != m_clips.end())
            return {found->second, false};
        // Clip ids come from the same pool as element ids, so a screen named like a clip path
        // cannot end up with the same id.
        const QString id = claim(name);
        m_clips.emplace(name, id);
        return {id, true};
    }

private:
    std::set<QString> m_used;
    std::map<QString, QString> m_clips;
};

// Built once, on first use, and returned by reference.
const QString &font()
{
    static const QString declaration = QString::fromLatin1(kSvgFontDeclaration);
    return declaration;
}

QString num(int64_t value)
{
    return QString::number(value);
}

// Escapes nothing, so the text must already fit a double-quoted attribute. The callers here pass
// numbers, ids and fixed styles; the apostrophes in the font declaration do no harm inside double
// quotes.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A scale this far below 1 means the region was stretched to the strip's height.
bool isInterpolated(const Region &region)
{
    // The margin ignores a negligible stretch: 1079 rows in a strip of 1080 give about 0.9991 and
    // count as interpolated, 19999 in 20000 give 0.99995 and do not. A member without pixel rows
    // keeps scale 1 and does not count either.
    return region.scale < 0.9999;
}

// Built from the size alone, which is what lets regions of equal size share a definition. It is a
// requested name; the id in use is the one DocumentIds returns.
QString designClipID(const Region &region)
{
    return QStringLiteral("clip_") + num(region.designW) + QLatin1Char('x') + num(region.designH);
}

QString nativeClipID(const Region &region)
{
    return QStringLiteral("clip_") + num(region.nativeW) + QLatin1Char('x') + num(region.nativeH);
}

void appendSVGHead(Lines &lines, int64_t width, int64_t height, const QString &title)
{
    // The title is escaped first and split at double hyphens second. Escaping drops forbidden
    // characters, which can bring two hyphens together, and XML allows no double hyphen inside a
    // comment. The space before the closing mark keeps a title ending in a hyphen valid.
    lines << QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)")
          << QStringLiteral(u"<!-- Velmarind — ") + xmlCommentText(escapeSVGText(title)) + QStringLiteral(" -->")
          << QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1")")
          << QStringLiteral("     width=") + quoted(num(width)) + QStringLiteral(" height=") + quoted(num(height))
                 + QStringLiteral(" viewBox=") + quoted(QStringLiteral("0 0 ") + num(width) + QLatin1Char(' ') + num(height))
          << QStringLiteral(R"(     style="fill-rule:evenodd;clip-rule:evenodd;overflow:hidden;">)");
}

// Leaves the element open: the caller must append a style or fill and the closing "/>".
QString rectAt(int64_t x, int64_t y, int64_t width, int64_t height)
{
    return QStringLiteral("  <rect x=") + quoted(num(x)) + QStringLiteral(" y=") + quoted(num(y))
        + QStringLiteral(" width=") + quoted(num(width)) + QStringLiteral(" height=") + quoted(num(height));
}

void appendFilledRect(Lines &lines, int64_t width, int64_t height, const QString &fill)
{
    lines << rectAt(0, 0, width, height) + QStringLiteral(" style=\"fill:") + fill + QStringLiteral(";\"/>");
}

// Four bars, 2 units thick, that lie inside the given rectangle: with x 100 and width 200 the
// right bar covers 298 to 300. Nothing is drawn beyond the native size it marks.
void appendGuideBorder(Lines &lines, int64_t x, int64_t y, int64_t width, int64_t height)
{
    const QString style = QStringLiteral(R"( style="fill:#3a7bd5;fill-opacity:0.8;"/>)");
    lines << rectAt(x, y, width, 2) + style << rectAt(x, y + height - 2, width, 2) + style
          << rectAt(x, y, 2, height) + style << rectAt(x + width - 2, y, 2, height) + style;
}

// The rectangle starts at 0,0 because a clip path is measured in the coordinates of the element
// that uses it. One definition therefore serves regions at different places.
void appendClipPathDefs(Lines &lines, const QString &id, int64_t width, int64_t height)
{
    lines << QStringLiteral("  <defs><clipPath id=") + quoted(id) + QStringLiteral("><rect x=\"0\" y=\"0\" width=")
            + quoted(num(width)) + QStringLiteral(" height=") + quoted(num(height))
            + QStringLiteral("/></clipPath></defs>");
}

// Opens the group; the caller writes its closing tag. Each region claims the id anew, so the
// second region of a document gets "Template_Delete_to_design_2".
QString templateGroupStart(DocumentIds &ids, const QString &clipID)
{
    return QStringLiteral("  <g id=") + quoted(ids.claim(QStringLiteral("Template_Delete_to_design")))
        + QStringLiteral(" clip-path=\"url(#") + clipID + QStringLiteral(")\">");
}

// Position is a complete attribute, either an absolute y or a dy counted from the line before.
// Repeating x on each line restarts it at the centre. The text goes in as it is, so names must be
// escaped by the caller.
QString tspan(int64_t x, const QString &position, const QString &style, const QString &text)
{
    return QStringLiteral("    <tspan x=") + quoted(num(x)) + QLatin1Char(' ') + position + QStringLiteral(" style=")
        + quoted(font() + style) + QLatin1Char('>') + text + QStringLiteral("</tspan>");
}

// Both styles begin with a semicolon because they are appended to the font declaration, which ends
// without one.
const QString kNameStyle = QStringLiteral(";font-size:24px;font-weight:600;fill:white;");
const QString kSizeStyle = QStringLiteral(";font-size:18px;fill:#aaaaaa;");

QString fillFor(const Region &region)
{
    return isInterpolated(region) ? QStringLiteral("#0d0d0d") : QStringLiteral("#0a0a18");
}

// Draws from 0,0 in design size and relies on the caller for the offset. The guide flag is the
// unit's isMixed at each call, but the border also needs a region that was really stretched.
void appendDesignRegionGroup(Lines &lines, DocumentIds &ids, const Region &region, bool guide, const QString &clipID)
{
    const bool interpolated = isInterpolated(region);
    const int64_t cx = region.designW / 2;
    const int64_t cy = region.designH / 2;
    lines << templateGroupStart(ids, clipID);
    appendFilledRect(lines, region.designW, region.designH, fillFor(region));
    // The border shows the native size centred in the stretched region: 1000 x 540 inside 2000 x
    // 1080 puts its corner at 500,270.
    if (interpolated && guide)
        appendGuideBorder(lines, (region.designW - region.nativeW) / 2, (region.designH - region.nativeH) / 2,
                          region.nativeW, region.nativeH);
    // A stretched region has three lines of text instead of two, so its first line starts higher.
    // At a design height of 1080 the lines sit at 524, 556 and 584; without stretching they would
    // sit at 538 and 570.
    lines << QStringLiteral("  <text text-anchor=\"middle\">")
          << tspan(cx, QStringLiteral("y=") + quoted(num(cy - (interpolated ? 16 : 2))), kNameStyle,
                   escapeSVGText(regionLabel(region)))
          << tspan(cx, QStringLiteral("dy=\"32\""), kSizeStyle, pixelSizeText(region.nativeW, region.nativeH));
    // Scale times 100 is the native height as a share of the design height, so 540 rows shown at
    // 1080 give 50.
    if (interpolated)
        lines << tspan(cx, QStringLiteral("dy=\"28\""), QStringLiteral(";font-size:15px;fill:#5599ff;"),
                       pixelSizeText(region.designW, region.designH) + QStringLiteral(u" interpolated · ")
                           + formatFixed(region.scale * 100.0, 0) + QLatin1Char('%'));
    lines << QStringLiteral("  </text>") << QStringLiteral("  </g>");
}

// The counterpart of appendDesignRegionGroup at native size: two lines of text and no border, as
// nothing is stretched here. The fill still follows the scale, so a region keeps the same colour
// in both pictures.
void appendNativeRegionGroup(Lines &lines, DocumentIds &ids, const Region &region, const QString &clipID)
{
    const int64_t nx = region.nativeW / 2;
    lines << templateGroupStart(ids, clipID);
    appendFilledRect(lines, region.nativeW, region.nativeH, fillFor(region));
    lines << QStringLiteral("  <text text-anchor=\"middle\">")
          << tspan(nx, QStringLiteral("y=") + quoted(num(region.nativeH / 2 - 2)), kNameStyle,
                   escapeSVGText(regionLabel(region)))
          << tspan(nx, QStringLiteral("dy=\"32\""), kSizeStyle, pixelSizeText(region.nativeW, region.nativeH))
          << QStringLiteral("  </text>") << QStringLiteral("  </g>");
}

QString groupStart(const QString &id)
{
    return QStringLiteral("<g id=") + quoted(id) + QLatin1Char('>');
}

// Children of this group draw from 0,0, and the translation puts them in place. The closing tag is
// the caller's.
QString translatedGroupStart(const QString &indent, const QString &id, int64_t x, int64_t y)
{
    return indent + QStringLiteral("<g id=") + quoted(id) + QStringLiteral(" transform=\"translate(") + num(x)
        + QLatin1Char(',') + num(y) + QStringLiteral(")\">");
}

using ClipName = std::function<QString(const Region &)>;

// Defines the clip paths of the unit's regions that the document does not hold yet, in region
// order; the clip path of each region.
std::vector<QString> appendUnitClipPaths(Lines &lines, DocumentIds &ids, const DisplayUnit &unit,
                                         const ClipName &clipName, bool native)
{
    // Holds one entry per region even when several share a clip path, because callers pair
    // clipIDs[i] with regions[i].
    std::vector<QString> clipIDs;
    for (const Region &region : unit.regions) {
        // The native flag must match the size that clipName puts into the name. Otherwise a
        // definition would be stored under the wrong size and reused by later regions.
        const auto [id, isNew] = ids.clip(clipName(region));
        if (isNew)
            appendClipPathDefs(lines, id, native ? region.nativeW : region.designW,
                               native ? region.nativeH : region.designH);
        clipIDs.push_back(id);
    }
    return clipIDs;
}

// Claims a new id on each call, so call it once per region and write the result at once.
QString regionGroupID(DocumentIds &ids, const DisplayUnit &unit, std::size_t index)
{
    return ids.claim(svgIdentifier(regionLabelInUnit(unit, index)));
}

// The unit's regions at their design corners on a dark artboard, inside the open unit group.
void appendDesignRegions(Lines &lines, DocumentIds &ids, const DisplayUnit &unit, const std::vector<QString> &clipIDs)
{
    // SVG paints in document order, so the background has to come before the regions.
    appendFilledRect(lines, unit.artboardW, unit.artboardH, QStringLiteral("#080814"));
    // Each region sits in a named, translated group around its template group. Deleting the
    // template group leaves the named one in place for the artwork.
    for (std::size_t i = 0; i < unit.regions.size(); ++i) {
        const Region &region = unit.regions[i];
        lines << translatedGroupStart(QStringLiteral("  "), regionGroupID(ids, unit, i), region.designOffX,
                                      region.designOffY);
        appendDesignRegionGroup(lines, ids, region, unit.isMixed, clipIDs[i]);
        lines << QStringLiteral("  </g>");
    }
}

QString joined(const Lines &lines)
{
    return lines.join(QLatin1Char('\n'));
}

// An overview: every unit in a slot of its own, left to right, as wide as the unit's extent
// (artboard or raster); the document as wide as all slots and as tall as the tallest.
using UnitWriter = std::function<void(Lines &, DocumentIds &, const DisplayUnit &, int64_t slotX)>;
// The two member pointers choose the extent that sizes the slots. They must name the picture the
// writer draws, artboard or raster, or neighbouring units would overlap or drift apart.
QString overview(const std::vector<DisplayUnit> &units, const QString &title, int64_t DisplayUnit::*width,
                 int64_t DisplayUnit::*height, const UnitWriter &appendUnit)
{
    // A first pass is needed because the head states the full size before any unit is written.
    // Units 1920 and 3840 wide give a document 5760 wide with slots at 0 and 1920. No units give 0
    // x 0.
    int64_t totalWidth = 0;
    int64_t maxHeight = 0;
    for (const DisplayUnit &unit : units) {
        totalWidth += unit.*width;
        maxHeight = std::max(maxHeight, unit.*height);
    }
    Lines lines;
    // One set of ids for the whole document, so units with equal names still get different ids.
    DocumentIds ids;
    appendSVGHead(lines, totalWidth, maxHeight, title);
    int64_t x = 0;
    for (const DisplayUnit &unit : units) {
        appendUnit(lines, ids, unit, x);
        x += unit.*width;
    }
    lines << QStringLiteral("</svg>");
    return joined(lines);
}

QString canvasOverview(const std::vector<DisplayUnit> &units)
{
    return overview(units, QStringLiteral("ALL SCREENS Canvas"), &DisplayUnit::artboardW, &DisplayUnit::artboardH,
                    [](Lines &lines, DocumentIds &ids, const DisplayUnit &unit, int64_t x) {
                        // The unit claims its id before its regions do, so when a region has the
                        // same name the unit keeps the plain one and the region gets the suffix.
                        const QString uid = ids.claim(svgIdentifier(unit.serifName));
                        // The unit's id is part of the clip name, so equal sizes share a clip path
                        // within a unit but not across units, as in clip_1920x1080_Main. The
                        // definitions are written before the unit's group opens.
                        const std::vector<QString> clipIDs = appendUnitClipPaths(
                            lines, ids, unit,
                            [&uid](const Region &region) { return designClipID(region) + QLatin1Char('_') + uid; },
                            false);
                        lines << translatedGroupStart(QString(), uid, x, 0);
                        // A lone region sits at the slot's origin, whatever its design corner.
                        if (unit.regions.size() == 1)
                            appendDesignRegionGroup(lines, ids, unit.regions.front(), unit.isMixed, clipIDs.front());
                        else
                            appendDesignRegions(lines, ids, unit, clipIDs);
                        lines << QStringLiteral("</g>");
                    });
}

// Uses plain rectangles without text, clip paths or translation, so the slot's x is added to each
// coordinate. Region groups follow the unit's group as siblings and are painted over it.
QString surfacesOverview(const std::vector<DisplayUnit> &units)
{
    return overview(units, QStringLiteral("ALL SCREENS Surfaces"), &DisplayUnit::artboardW, &DisplayUnit::artboardH,
                    [](Lines &lines, DocumentIds &ids, const DisplayUnit &unit, int64_t x) {
                        lines << groupStart(ids.claim(svgIdentifier(unit.serifName)))
                              << rectAt(x, 0, unit.artboardW, unit.artboardH) + QStringLiteral(" fill=\"#111111\"/>")
                              << QStringLiteral("</g>");
                        // A single region would only repeat the unit's rectangle. The return
                        // leaves the writer for this unit, and the overview goes on with the next
                        // one.
                        if (unit.regions.size() < 2)
                            return;
                        for (std::size_t i = 0; i < unit.regions.size(); ++i) {
                            const Region &region = unit.regions[i];
                            lines << groupStart(regionGroupID(ids, unit, i))
                                  << rectAt(x + region.designOffX, region.designOffY, region.designW, region.designH)
                                         + QStringLiteral(" fill=\"#1a1a1a\"/>")
                                  << QStringLiteral("</g>");
                        }
                    });
}

// Slots follow the raster size here, and regions use their native size and offsets, so a stretched
// screen appears at its real pixel count.
QString nativePixelsOverview(const std::vector<DisplayUnit> &units)
{
    return overview(units, QStringLiteral("ALL SCREENS Native Pixels"), &DisplayUnit::rasterW, &DisplayUnit::rasterH,
                    [](Lines &lines, DocumentIds &ids, const DisplayUnit &unit, int64_t x) {
                        const QString uid = ids.claim(svgIdentifier(unit.serifName));
                        // Regions of one native size share a clip path across the units.
                        const std::vector<QString> clipIDs = appendUnitClipPaths(lines, ids, unit, nativeClipID, true);
                        lines << translatedGroupStart(QString(), uid, x, 0);
                        // A lone region is drawn at the slot's origin without the background or a
                        // named group of its own.
                        if (unit.regions.size() == 1) {
                            appendNativeRegionGroup(lines, ids, unit.regions.front(), clipIDs.front());
                        } else {
                            appendFilledRect(lines, unit.rasterW, unit.rasterH, QStringLiteral("#080814"));
                            for (std::size_t i = 0; i < unit.regions.size(); ++i) {
                                const Region &region = unit.regions[i];
                                lines << translatedGroupStart(QStringLiteral("  "), regionGroupID(ids, unit, i),
                                                              region.nativeOffX, region.nativeOffY);
                                appendNativeRegionGroup(lines, ids, region, clipIDs[i]);
                                lines << QStringLiteral("  </g>");
                            }
                        }
                        lines << QStringLiteral("</g>");
                    });
}

// A unit's or a region's file: its sanitised title, "screen" when nothing of it is left.
QString designFileName(const QString &title)
{
    const QString name = sanitizeDesignFileName(title);
    return (name.isEmpty() ? QStringLiteral("screen") : name) + QStringLiteral(".svg");
}

} // namespace

QString escapeSVGText(const QString &text)
{
    return escapeXmlText(text, XmlApostrophe::keep);
}

// For example "Wall 2 (L)" becomes "Wall_2_L" and "3D" becomes "_3D". Different names can give the
// same result, so callers pass it through DocumentIds::claim.
QString svgIdentifier(const QString &name)
{
    QString id;
    // Goes by code points, so a letter stored as a surrogate pair is tested whole. Both tests are
    // needed: the first drops ":" and ".", which XML would accept, and the second drops letters
    // such as U+00AA, which XML does not accept in a name.
    for (const char32_t c : QStringView(name).toUcs4()) {
        if (c == U' ' || c == U'_')
            id += QLatin1Char('_');
        else if ((c == U'-' || QChar::isLetterOrNumber(c) || QChar::isMark(c)) && isXmlNameChar(c))
            id += QStringView(QChar::fromUcs4(c));
    }
    // Has to come before the start character is checked, since that reads the first code point.
    if (id.isEmpty())
        return QStringLiteral("Group");
    // A name may not start with a digit, a dash or a mark: Illustrator puts "_" before such ids.
    if (!isXmlNameStartChar(QStringView(id).toUcs4().front()))
        id.prepend(QLatin1Char('_'));
    return id;
}

// The unit must hold at least one region, because the first one is read without a check.
QString buildUnitSVG(const DisplayUnit &unit, const QString &title)
{
    Lines lines;
    DocumentIds ids;
    appendSVGHead(lines, unit.artboardW, unit.artboardH, title);
    const QString uid = ids.claim(svgIdentifier(unit.serifName));
    const std::vector<QString> clipIDs = appendUnitClipPaths(lines, ids, unit, designClipID, false);
    lines << groupStart(uid);
    // The lone region is drawn at the origin, whatever its design corner; a band or section of
    // a split screen stays where the processor takes it, even when the window shows no other.
    const bool splitScreen = !unit.groupID && (unit.regions.front().wall.canvasSplitCols >= 2
                                               || unit.regions.front().wall.canvasSplitRows >= 2);
    // The short form leaves out the artboard fill and the region's own named group as well as the
    // offset.
    if (unit.regions.size() == 1 && !splitScreen)
        appendDesignRegionGroup(lines, ids, unit.regions.front(), unit.isMixed, clipIDs.front());
    else
        appendDesignRegions(lines, ids, unit, clipIDs);
    lines << QStringLiteral("</g>") << QStringLiteral("</svg>");
    return joined(lines);
}

// The artboard is the region's design size and the region is drawn at 0,0, so its offsets play no
// part. The unit only tells whether a guide border may appear.
QString buildRegionSVG(const Region &region, const DisplayUnit &unit, const QString &title)
{
    Lines lines;
    DocumentIds ids;
    appendSVGHead(lines, region.designW, region.designH, title);
    const QString gid = ids.claim(svgIdentifier(title));
    // The document is new, so the clip path cannot be defined yet. That is why the second value is
    // ignored and the definition always written.
    const QString clipID = ids.clip(designClipID(region)).first;
    appendClipPathDefs(lines, clipID, region.designW, region.designH);
    lines << groupStart(gid);
    appendDesignRegionGroup(lines, ids, region, unit.isMixed, clipID);
    lines << QStringLiteral("</g>") << QStringLiteral("</svg>");
    return joined(lines);
}

// The overviews come first and do not depend on the mode, which only decides the files per unit
// and region.
TextFileSet buildSVGTemplates(const std::vector<ScreenWall> &walls, const QString &projectName,
                              ContentLayoutExportMode mode)
{
    const std::vector<DisplayUnit> units = buildDisplayUnits(walls);
    if (units.empty())
        return {};
    const QString base = designExportBase(projectName);
    TextFileSet files;
    files.push_back({base + QStringLiteral("_ALL_SCREENS_Canvas.svg"), canvasOverview(units)});
    files.push_back({base + QStringLiteral("_Surfaces.svg"), surfacesOverview(units)});
    // One mixed unit is enough, and the overview then shows all units, not just the mixed ones.
    if (std::any_of(units.begin(), units.end(), [](const DisplayUnit &unit) { return unit.isMixed; }))
        files.push_back({base + QStringLiteral("_ALL_SCREENS_Native_Pixels.svg"), nativePixelsOverview(units)});

    if (mode != ContentLayoutExportMode::fullRaster) {
        for (const DisplayUnit &unit : units) {
            const bool oneRegion = unit.regions.size() == 1;
            // A unit with three regions gives four files with perScreenAndParts, its own and one
            // per region, and three files in the other mode that gets here. A unit with one region
            // gives a single file either way, as its region file would repeat it.
            if (oneRegion || mode == ContentLayoutExportMode::perScreenAndParts)
                files.push_back({designFileName(unit.serifName), buildUnitSVG(unit, unit.serifName)});
            if (oneRegion)
                continue;
            for (std::size_t i = 0; i < unit.regions.size(); ++i) {
                const QString title = regionTitle(unit, i);
                files.push_back({designFileName(title), buildRegionSVG(unit.regions[i], unit, title)});
            }
        }
    }
    // Must run after the last file is added, since two units or regions can share a title and a
    // name can clash with any file before it.
    makeFileNamesUnique(files);
    return files;
}

} // namespace vm
