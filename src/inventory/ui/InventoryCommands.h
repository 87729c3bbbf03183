#pragma once
// The inventory commands that reach outside the store: the import panel, and the desktop's
// default application and file manager for an inventory's file.

#include <QString>

namespace vm {

class Dialogs;
class InventoryStore;

inline const QString kImportInventoryFailedTitle = QStringLiteral("Could not import inventory");

// Asks for one CSV file ("Import Client Inventory") and imports it; a failed import is shown
// in a warning as well as on the console. Cancelling does nothing.
void presentImportPanel(InventoryStore &store, Dialogs &dialogs);

// Opens the inventory's file with the desktop's default application; the outcome is not
// checked. Nothing happens for an id that cannot name a file of the folder.
void openInventoryFile(const InventoryStore &store, const QString &id);

// Shows the folder that holds the inventory's file in the desktop's file manager.
void revealInventoryFile(const InventoryStore &store, Dialogs &dialogs, const QString &id);

} // namespace vm
