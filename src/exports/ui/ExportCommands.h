#pragma once
// The Export menu's commands: each asks where, writes its files and reports what failed. The
// texts come from the builders; a command only places them.

#include "app/Dialogs.h"
#include "model/ContentLayoutExportMode.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vm {

class InventoryStore;
class ProjectStore;

// What an export command works with: the open project, and the panels, alerts and file
// browser (which outlive the store they serve).
struct ExportCommandContext
{
    ProjectStore &store;
    Dialogs &dialogs;
};

// The alert, shown once the current event has been handled: the command finishes first and is
// never held up by it. Dropped if the project's store is gone by then.
void showAlertAsync(const ExportCommandContext &context, const QString &title, const QString &message);
// The same for a list of files that could not be written.
void showFailedFilesAsync(const ExportCommandContext &context, const QString &title,
                          std::vector<FailedFile> files);

// "Export SVG for Illustrator…": the design templates of the active screens, in the layout the
// media-guide setting names, written into "<base>_SVG" in a folder the user chooses, which is
// then opened. Nothing without active screens.
void exportSVGFiles(const ExportCommandContext &context);

// "Export JSX for After Effects…": the script of the active screens saved where the user says,
// "<base>_AE.jsx" proposed. Nothing without active screens.
void exportAfterEffectsJSX(const ExportCommandContext &context);

// Where Arena keeps its Advanced Output presets: "Documents/Resolume Arena/Presets/Advanced
// Output" in the user's home folder.
QString arenaPresetFolder();

// "Export Resolume Arena Output…": the preset of the active screens saved where the user says,
// "<base>_ArenaOutput.xml" proposed in Arena's preset folder when there is one; on success an
// alert says how many screens went where and how to load them. Nothing without active screens.
void exportArenaOutput(const ExportCommandContext &context);

// "Export Gear List CSV…": the gear lines worth ordering (no inventory rows, a total above 0)
// saved where the user says, "<client>_gear_list.csv" proposed after the active client.
// Nothing when no line is left.
void exportGearListCSV(const ExportCommandContext &context, const InventoryStore &inventory);

// The media bundle folder's name: the base, then "_v<version>" from the second bundle on.
QString mediaBundleFolderName(const QString &base, int64_t version);

// "Export Media Bundle": the SVG templates in the layout given, the After Effects script and
// the media-guide PDF, written into "<base>" (from the second bundle on "<base>_v<n>") in a
// folder the user chooses. A confirmed location raises the project's bundle counter before
// anything is written, and it stays raised whatever fails. The folder opens when everything
// was written; otherwise one alert lists every folder and file that failed. Nothing without
// active screens.
void exportMediaGuidePackage(const ExportCommandContext &context, bool showGapNote,
                             ContentLayoutExportMode contentLayout);

} // namespace vm
