#pragma once
// What the media bundle's options sheet asks and says: the two per-user choices it keeps, the
// texts of its pickers, and the screens that get a canvas-remap row.

#include "model/CanvasRemapContentMode.h"
#include "model/ContentLayoutExportMode.h"
#include "model/ScreenWall.h"

#include <QString>
#include <QUuid>

#include <span>
#include <vector>

namespace vm {

// Whether the guide explains the black gaps in combined canvases; on until the user turns it off.
inline constexpr const char *kShowGapNoteSettingKey = "mediaGuideShowGapNote";
bool showGapNoteSetting();
void setShowGapNoteSetting(bool on);
// Stores the layout's own text, replacing whatever the setting held.
void setContentLayoutSetting(ContentLayoutExportMode layout);

QString contentLayoutLabel(ContentLayoutExportMode layout);
QString contentLayoutDescription(ContentLayoutExportMode layout);
QString canvasRemapLabel(CanvasRemapContentMode mode);
QString canvasRemapExplanation(CanvasRemapContentMode mode);

// One canvas-remap choice of the sheet: the screen that holds it, and its name when shown.
struct CanvasRemapRow
{
    QUuid id;
    QString label;

    friend bool operator==(const CanvasRemapRow &, const CanvasRemapRow &) = default;
};

// One row per split screen, one per processor group (its first split member), in list order.
std::vector<CanvasRemapRow> canvasRemapRows(std::span<const ScreenWall> walls);
// A name tells the rows apart only when there are two or more of them.
inline bool canvasRemapRowsNamed(const std::vector<CanvasRemapRow> &rows) { return rows.size() >= 2; }

// Some screen belongs to a processor group.
bool hasCombinedGroups(std::span<const ScreenWall> walls);

} // namespace vm
