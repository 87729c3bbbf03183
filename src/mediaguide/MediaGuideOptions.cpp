/*
 * Backs the options sheet: it reads and writes the per-user choices, supplies the wording for the
 * pickers and lists the screens that need a canvas-remap choice. The choices live in QSettings,
 * opened afresh for each access, so nothing is cached here and a later read sees the stored value.
 * The texts depend on the enum value alone, while the remap rows are worked out from the screens
 * on each call.
 */
#include "mediaguide/MediaGuideOptions.h"

#include "mediaguide/MediaGuideGeometry.h"
#include "mediaguide/MediaGuideLabels.h"

#include <QSet>
#include <QSettings>


namespace vm {

bool showGapNoteSetting()
{
    // The second argument answers for a key that was never written, which is what makes the note
    // start out switched on.
    return QSettings().value(QLatin1String(kShowGapNoteSettingKey), true).toBool();
}

void setShowGapNoteSetting(bool on)
{
    QSettings().setValue(QLatin1String(kShowGapNoteSettingKey), on);
}

void setContentLayoutSetting(ContentLayoutExportMode layout)
{
    QSettings().setValue(QLatin1String(kContentLayoutSettingKey), storedText(layout));
}

QString contentLayoutLabel(ContentLayoutExportMode layout)
{
    switch (layout) {
    case ContentLayoutExportMode::perScreen:
        return QStringLiteral("Per Screen / Group");
    case ContentLayoutExportMode::fullRaster:
        return QStringLiteral("Full Raster");
    case ContentLayoutExportMode::perScreenAndParts:
        return QStringLiteral("Per Screen + Individuals");
    }
    // Reached only for a value outside the three enumerators. With no default case, a compiler can
    // warn when a new layout lacks a label.
    return {};
}

QString contentLayoutDescription(ContentLayoutExportMode layout)
{
    switch (layout) {
    case ContentLayoutExportMode::perScreen:
        return QStringLiteral("One design comp per standalone screen and per combined group. Recommended for most "
                              "projects.");
    case ContentLayoutExportMode::fullRaster:
        return QStringLiteral("A single canvas spanning all screens at their physical layout positions. Content wraps "
                              "across every screen.");
    case ContentLayoutExportMode::perScreenAndParts:
        return QStringLiteral("Per screen / group, plus individual comps for each member screen within combined "
                              "groups.");
    }
    return {};
}

QString canvasRemapLabel(CanvasRemapContentMode mode)
{
    return mode == CanvasRemapContentMode::remappedCanvas ? QStringLiteral("Remapped Canvas")
                                                          : QStringLiteral("Physical Layout");
}

QString canvasRemapExplanation(CanvasRemapContentMode mode)
{
    // Any mode other than remappedCanvas gets the physical-layout text, as in canvasRemapLabel, so
    // a new mode would need its own branch in both.
    return mode == CanvasRemapContentMode::remappedCanvas
               ? QStringLiteral("Design directly to the remapped canvas output. Split segments are treated as one "
                                "continuous canvas.")
               : QStringLiteral("Design to the original physical layout. Your media server remaps output to feed the "
                                "processor canvas.");
}

std::vector<CanvasRemapRow> canvasRemapRows(std::span<const ScreenWall> walls)
{
    // Starts empty on every call, so groups met in an earlier call cannot suppress rows in this
    // one.
    QSet<QUuid> seen;
    std::vector<CanvasRemapRow> rows;
    // The row holds its own id and label, so it stays valid after the screens are gone.
    for (const ScreenWall &wall : canvasSplitScreens(walls, seen))
        rows.push_back({wall.id, remapRowScreenName(wall)});
    return rows;
}

bool hasCombinedGroups(std::span<const ScreenWall> walls)
{
    return hasProcessorGroups(walls);
}

} // namespace vm
