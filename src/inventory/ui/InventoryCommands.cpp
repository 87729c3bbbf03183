/*
 * Carries out the inventory commands that need a dialog or another program: import, open and
 * reveal. InventoryStore does the file work or supplies the path, and the outcome goes to Dialogs
 * or the desktop.
 */
#include "inventory/ui/InventoryCommands.h"

#include "app/Dialogs.h"
#include "inventory/InventoryStore.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace vm {

void presentImportPanel(InventoryStore &store, Dialogs &dialogs)
{
    const std::optional<QString> source = dialogs.chooseOpenFile(
        {QStringLiteral("Import Client Inventory"),
         QStringLiteral("Select a CSV file. The filename (without .csv) becomes the client name."),
         QStringLiteral("CSV File (*.csv *.CSV)")});
    if (!source || source->isEmpty())
        return;
    QString reason;
    // Success needs no further step: importCSV has already reloaded the folder and made the
    // inventory active.
    if (!store.importCSV(*source, &reason))
        dialogs.warn(kImportInventoryFailedTitle,
                     QString::fromUtf8("\u201C") + QFileInfo(*source).fileName()
                         + QString::fromUtf8("\u201D could not be imported."),
                     reason);
}

void openInventoryFile(const InventoryStore &store, const QString &id)
{
    // An id that cannot name a file of the folder has no path, and the command does nothing.
    if (const std::optional<QString> path = store.inventoryFilePath(id))
        QDesktopServices::openUrl(QUrl::fromLocalFile(*path));
}

void revealInventoryFile(const InventoryStore &store, Dialogs &dialogs, const QString &id)
{
    if (const std::optional<QString> path = store.inventoryFilePath(id))
        dialogs.revealInFileBrowser(*path);
}

} // namespace vm
