#include "exports/ui/ExportCommands.h"

#include "exports/AfterEffectsScript.h"
#include "exports/ArenaOutput.h"
#include "exports/GearListCsv.h"
#include "inventory/InventoryStore.h"
#include "summary/SummaryFigures.h"
#include "exports/DesignExportHelpers.h"
#include "exports/SvgTemplates.h"
#include "model/ContentLayoutExportMode.h"
#include "store/ProjectStore.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include <functional>
#include <utility>

namespace vm {

namespace {

// Runs show on a later turn of the event loop, unless the store is gone by then.
void later(const ExportCommandContext &context, std::function<void(Dialogs &)> show)
{
    Dialogs *dialogs = &context.dialogs;
    QMetaObject::invokeMethod(
        &context.store, [dialogs, show = std::move(show)] { show(*dialogs); }, Qt::QueuedConnection);
}

} // namespace

void showAlertAsync(const ExportCommandContext &context, const QString &title, const QString &message)
{
    later(context, [title, message](Dialogs &dialogs) { dialogs.warn(title, message); });
}

void showFailedFilesAsync(const ExportCommandContext &context, const QString &title, std::vector<FailedFile> files)
{
    later(context, [title, files = std::move(files)](Dialogs &dialogs) {
        dialogs.warnFailedFiles(title, QString(), files);
    });
}

void exportSVGFiles(const ExportCommandContext &context)
{
    const std::vector<ScreenWall> walls = context.store.activeWalls();
    if (walls.empty())
        return;
    const QString folderName = designExportBase(context.store.projectName()) + QStringLiteral("_SVG");
    // The files show the project as it was when the command was chosen.
    const TextFileSet files = buildSVGTemplates(walls, context.store.projectName(), contentLayoutSetting());

    const std::optional<QString> chosen = context.dialogs.chooseFolder(
        {QStringLiteral("Export SVG Files"),
         QStringLiteral("A folder named \"") + folderName + QStringLiteral("\" will be created at the chosen location."),
         QStringLiteral("Export Here")});
    if (!chosen || chosen->isEmpty())
        return;

    QString reason;
    const std::optional<QString> folder = createExportFolder(*chosen, folderName, &reason);
    if (!folder) {
        showAlertAsync(context, QStringLiteral("SVG Export Failed"), QStringLiteral("Could not create folder:\n") + reason);
        return;
    }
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
    const QString script = buildAfterEffectsScript(walls, context.store.projectName());
    const std::optional<QString> path = context.dialogs.chooseSaveFile(
        {QStringLiteral("Export JSX for After Effects"),
         designExportBase(context.store.projectName()) + QStringLiteral("_AE.jsx"),
         QStringLiteral("After Effects Script (*.jsx)"), QStringLiteral("jsx")});
    if (!path || path->isEmpty())
        return;
    QString reason;
    if (!writeWholeFile(*path, script.toUtf8(), &reason))
        showAlertAsync(context, QStringLiteral("JSX Export Failed"), reason);
}

QString arenaPresetFolder()
{
    return QDir::home().filePath(QStringLiteral("Documents/Resolume Arena/Presets/Advanced Output"));
}

void exportArenaOutput(const ExportCommandContext &context)
{
    const std::vector<ScreenWall> walls = context.store.activeWalls();
    if (walls.empty())
        return;
    const QString preset = buildArenaOutputXML(walls, context.store.projectName());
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
        showAlertAsync(context, QStringLiteral("Arena Output Export Failed"), reason);
        return;
    }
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

} // namespace vm
