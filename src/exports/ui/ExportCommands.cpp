/*
 * Turns the open project into files on disk, one function per menu command, sharing no state
 * except the project's bundle counter. Control runs the same way in them: take a copy of the walls
 * or gear lines, stop if it is empty, ask for a destination, stop if the answer is empty, write,
 * then report. The single-format commands build their text before the dialog opens, while the
 * bundle asks first and builds afterwards. Failures go through a queued alert, so a command has
 * returned before its alert appears.
 */
#include "exports/ui/ExportCommands.h"

#include "exports/AfterEffectsScript.h"
#include "exports/ArenaOutput.h"
#include "exports/GearListCsv.h"
#include "inventory/InventoryStore.h"
#include "summary/SummaryFigures.h"
#include "exports/DesignExportHelpers.h"
#include "exports/SvgTemplates.h"
#include "model/ContentLayoutExportMode.h"
#include "mediaguide/AppIconImage.h"
#include "mediaguide/MediaGuidePDF.h"
#include "model/Numeric.h"
#include "store/ProjectStore.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QStringList>

#include <functional>
#include <utility>

namespace vm {

namespace {

// Runs show on a later turn of the event loop, unless the store is gone by then.
void later(const ExportCommandContext &context, std::function<void(Dialogs &)> show)
{
    // The closure takes the address of the dialogs, not the context: the context is the caller's
    // object and may be gone when the queued call runs.
    Dialogs *dialogs = &context.dialogs;
    // With the store as receiver, Qt discards the queued call if the store is destroyed first. The
    // queued connection makes this return at once even on the store's own thread.
    QMetaObject::invokeMethod(
        &context.store, [dialogs, show = std::move(show)] { show(*dialogs); }, Qt::QueuedConnection);
}

} // namespace

void showAlertAsync(const ExportCommandContext &context, const QString &title, const QString &message)
{
    // Both texts are captured by value, so callers may pass temporaries, as createFolderOrAlert()
    // does with its joined message.
    later(context, [title, message](Dialogs &dialogs) { dialogs.warn(title, message); });
}

void showFailedFilesAsync(const ExportCommandContext &context, const QString &title, std::vector<FailedFile> files)
{
    later(context, [title, files = std::move(files)](Dialogs &dialogs) {
        dialogs.warnFailedFiles(title, QString(), files);
    });
}

namespace {

// The export's folder inside the chosen one; when it cannot be made, the alert with the title
// and the system's reason is queued and there is none.
std::optional<QString> createFolderOrAlert(const ExportCommandContext &context, const QString &parent,
                                           const QString &folderName, const QString &failureTitle)
{
    // Holds a text worth reading only after a failure, which is why it is used inside the branch
    // below.
    QString reason;
    std::optional<QString> folder = createExportFolder(parent, folderName, &reason);
    if (!folder)
        showAlertAsync(context, failureTitle, QStringLiteral("Could not create folder:\n") + reason);
    // An empty result means the alert is already queued, so callers just return and do not report
    // the failure again.
    return folder;
}

} // namespace

void exportSVGFiles(const ExportCommandContext &context)
{
    const std::vector<ScreenWall> walls = context.store.activeWalls();
    if (walls.empty())
        return;
    // Worked out before the dialog because its prompt quotes the name; a base of "Tour" gives
    // "Tour_SVG".
    const QString folderName = designExportBase(context.store.projectName()) + QStringLiteral("_SVG");
    // The files show the project as it was when the command was chosen.
    const TextFileSet files = buildSVGTemplates(walls, context.store.projectName(), contentLayoutSetting());

    const std::optional<QString> chosen = context.dialogs.chooseFolder(
        {QStringLiteral("Export SVG Files"),
         QStringLiteral("A folder named \"") + folderName + QStringLiteral("\" will be created at the chosen location."),
         QStringLiteral("Export Here")});
    // A cancelled dialog and an empty path are treated alike: nothing has been written yet, so
    // there is nothing to undo or report.
    if (!chosen || chosen->isEmpty())
        return;

    const std::optional<QString> folder =
        createFolderOrAlert(context, *chosen, folderName, QStringLiteral("SVG Export Failed"));
    if (!folder)
        return;
    // Failures come back as a list instead of ending the run. Their alert waits for a later turn,
    // so the folder is revealed before it shows.
    std::vector<FailedFile> failed = writeTextFiles(files, *folder);
    if (!failed.empty())
        showFailedFilesAsync(context, QStringLiteral(u"SVG Export — some files failed"), std::move(failed));
    // The folder opens whether or not some files failed.
    context.dialogs.revealInFileBrowser(*folder);
}

void exportAfterEffectsJSX(const ExportCommandContext &context)
{
    const std::vector<ScreenWall> walls = context.store.activeWalls();
    if (walls.empty())
        return;
    // A composition After Effects refuses would stop the script halfway, after it has cleared
    // the previous run's folders: no script at all, and the user learns which one and why.
    if (const std::optional<AfterEffectsComposition> outside = compositionOutsideAfterEffectsLimits(walls)) {
        // Checked ahead of the save dialog, so the user is not asked to place a file that will not
        // be written.
        showAlertAsync(context, QStringLiteral("JSX Export Failed"), compositionLimitMessage(*outside));
        return;
    }
    const QString script = buildAfterEffectsScript(walls, context.store.projectName());
    const std::optional<QString> path = context.dialogs.chooseSaveFile(
        {QStringLiteral("Export JSX for After Effects"),
         designExportBase(context.store.projectName()) + QStringLiteral("_AE.jsx"),
         QStringLiteral("After Effects Script (*.jsx)"), QStringLiteral("jsx")});
    if (!path || path->isEmpty())
        return;
    QString reason;
    // Success is silent here; the reason is read only when the write reports failure.
    if (!writeWholeFile(*path, script.toUtf8(), &reason))
        showAlertAsync(context, QStringLiteral("JSX Export Failed"), reason);
}

QString arenaPresetFolder()
{
    // Only joins the path and does not look at the disk, so a caller has to test that the folder
    // exists.
    return QDir::home().filePath(QStringLiteral("Documents/Resolume Arena/Presets/Advanced Output"));
}

void exportArenaOutput(const ExportCommandContext &context)
{
    const std::vector<ScreenWall> walls = context.store.activeWalls();
    if (walls.empty())
        return;
    const QString preset = buildArenaOutputXML(walls, context.store.projectName());
    // Counted from the same copy of the walls as the preset, so the closing message matches the
    // file even if the project changes while the dialog is open.
    const std::size_t screens = arenaOutputLayout(walls).screens.size();
    const QString presets = arenaPresetFolder();
    const std::optional<QString> path = context.dialogs.chooseSaveFile(
        {QStringLiteral("Export Resolume Arena Advanced Output"),
         designExportBase(context.store.projectName()) + QStringLiteral("_ArenaOutput.xml"),
         QStringLiteral("XML File (*.xml)"), QStringLiteral("xml"), QFileInfo::exists(presets) ? presets : QString()});
    if (!path || path->isEmpty())
        return;
    QString reason;
    if (!writeWholeFile(*path, preset.toUtf8(), &reason)) {
        // Returning here keeps the success message below from following a failed write.
        showAlertAsync(context, QStringLiteral("Arena Output Export Failed"), reason);
        return;
    }
    // Both values go into one arg() call, which fills the places in a single pass. Chained calls
    // would take a "%1" inside the chosen path for a placeholder.
    context.dialogs.inform(QStringLiteral("Arena Output Exported"),
                           QStringLiteral("Saved %1 screen(s) to:\n%2\n\nIn Resolume Arena: Advanced Output > Presets "
                                          "(top-left) > Load Preset")
                               .arg(QString::number(screens), *path));
}

void exportGearListCSV(const ExportCommandContext &context, const InventoryStore &inventory)
{
    const std::vector<GearItem> items = printableGearItems(context.store.gearListItems());
    if (items.empty())
        return;
    const QString text = buildGearListCSV(items);
    // May be null when no client is active; the file name helper is then handed a null pointer in
    // place of a name.
    const ClientInventory *client = inventory.activeInventory();
    const std::optional<QString> path = context.dialogs.chooseSaveFile(
        {QString(), gearListCsvFileName(client ? &client->displayName : nullptr), QStringLiteral("CSV File (*.csv)"),
         QStringLiteral("csv")});
    if (!path || path->isEmpty())
        return;
    QString reason;
    if (!writeWholeFile(*path, text.toUtf8(), &reason))
        showAlertAsync(context, QStringLiteral("CSV Export Failed"), reason);
}

QString mediaBundleFolderName(const QString &base, int64_t version)
{
    // Version 1 and anything lower give the plain base: "Tour" for 1, "Tour_v2" for 2.
    return version >= 2 ? base + QStringLiteral("_v") + QString::number(version) : base;
}

void exportMediaGuidePackage(const ExportCommandContext &context, bool showGapNote,
                             ContentLayoutExportMode contentLayout)
{
    ProjectStore &store = context.store;
    const std::vector<ScreenWall> walls = store.activeWalls();
    if (walls.empty())
        return;
    // A name with nothing left of it after sanitising falls back to "project": an empty base
    // would make the chosen folder itself the bundle and overwrite what it holds.
    const QString base = designExportBase(store.projectName());
    // With a counter of 0 this is bundle 1 in folder "Tour"; with 1 it is bundle 2 in "Tour_v2". A
    // plain + 1 would overflow at the largest counter.
    const int64_t version = addSaturating(store.mediaGuideVersion(), 1);
    const QString folderName = mediaBundleFolderName(base, version);

    const std::optional<QString> chosen = context.dialogs.chooseFolder(
        {QStringLiteral("Choose Export Destination"),
         QStringLiteral("A folder named \"") + folderName + QStringLiteral("\" will be created at the chosen location."),
         QStringLiteral("Export Here")});
    if (!chosen || chosen->isEmpty())
        return;
    // Stands after the cancel check, so backing out leaves the counter alone, and before the first
    // write, so a retry after a failure gets a new folder name.
    store.setMediaGuideVersion(version);

    const std::optional<QString> folder = createFolderOrAlert(context, *chosen, folderName, QStringLiteral("Export Failed"));
    if (!folder)
        return;
    const QDir bundle(*folder);
    QStringList failures;
    // Shared by the steps below; each failing step copies it into the list before the next one can
    // overwrite it.
    QString reason;
    if (!createExportFolder(*folder, QStringLiteral("SVG"), &reason))
        failures << QStringLiteral("SVG folder: ") + reason;
    // Without the folder every template fails on its own line.
    const TextFileSet templates = buildSVGTemplates(walls, store.projectName(), contentLayout);
    // A file "A.svg" that fails is listed as "SVG/A.svg: " followed by its reason, which tells it
    // apart from the files at the bundle's top level.
    for (const FailedFile &failed : writeTextFiles(templates, bundle.filePath(QStringLiteral("SVG"))))
        failures << QStringLiteral("SVG/") + failed.name + QStringLiteral(": ") + failed.reason;

    // The other files are still worth having without the script.
    if (const std::optional<AfterEffectsComposition> outside = compositionOutsideAfterEffectsLimits(walls)) {
        failures << QStringLiteral("JSX: ") + compositionLimitMessage(*outside);
    } else {
        const QString script = buildAfterEffectsScript(walls, store.projectName());
        if (!writeWholeFile(bundle.filePath(base + QStringLiteral("_AE.jsx")), script.toUtf8(), &reason))
            failures << QStringLiteral("JSX: ") + reason;
    }

    // Takes the same version number as the folder name, so the guide and its folder agree.
    const MediaGuideInput guide{walls, store.projectName(), showGapNote, contentLayout, version,
                                applicationIconImage()};
    const MediaGuideTheme theme = mediaGuideTheme(store.selectedLogoImageData());
    // The file is committed only once the painter has finished the document.
    if (!writeWholeFile(
            bundle.filePath(base + QStringLiteral("_media_guide.pdf")),
            [&](QIODevice &device) { return writeMediaGuidePDF(device, guide, theme); }, &reason))
        failures << QStringLiteral("PDF: ") + reason;

    if (!failures.isEmpty()) {
        // One alert with a line per failure, gathered over all the steps, rather than a queue of
        // separate alerts.
        showAlertAsync(context, QStringLiteral("Some exports failed"), failures.join(QLatin1Char('\n')));
        return;
    }
    context.dialogs.revealInFileBrowser(*folder);
}

} // namespace vm
