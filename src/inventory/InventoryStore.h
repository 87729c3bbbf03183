#pragma once
// The one owner of the client inventories: the CSV files of the inventories folder, read as
// ClientInventory values, one of them active (remembered in the settings); imports, appended
// items and the GENERIC inventory rewritten at every start. Nothing else writes these files.

#include "model/ClientInventory.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vm {

inline constexpr const char *kActiveInventoryClientIDKey = "activeInventoryClientID";

class InventoryStore : public QObject
{
    Q_OBJECT

public:
    enum class AddItemResult {
        added,
        // A line of the same name (any letter case) is there already: nothing written.
        alreadyListed,
        // The name is empty once trimmed: nothing written.
        emptyName,
        // The file could not be read as UTF-8 or could not be written: it is left as it was.
        failed,
        // One more line would take the file past kMaxInventoryItems or kMaxInventoryFileBytes,
        // so that it could no longer be read: nothing written.
        full,
    };

    // "Velmarind/Inventories" in the user's data folder (~/.local/share).
    static QString defaultInventoriesFolder();

    // When the start-up runs: at construction, or later (the program's window shows first).
    enum class StartUp { now, deferred };

    // The start-up: the active id from the settings, GENERIC.csv written, the folder read, and
    // an active id that names no inventory replaced by the first one's.
    explicit InventoryStore(QObject *parent = nullptr);
    explicit InventoryStore(const QString &folder, QObject *parent = nullptr);
    // A deferred start-up runs at startNow() or at the first use of the store, whichever
    // comes first.
    InventoryStore(const QString &folder, StartUp startUp, QObject *parent = nullptr);

    ~InventoryStore() override;

    // Runs a deferred start-up, announced as a change of the inventories and of the active
    // id; nothing once it has run.
    void startNow();
    // The same with GENERIC.csv written and the folder read on another thread, so that the
    // window goes on drawing: the remembered id at once, the inventories when they are read
    // (announced as startNow announces them). Until then the list is empty.
    void startInBackground();
    bool hasStarted() const { return m_started; }
    // A folder read on another thread has not been taken in yet.
    bool isReading() const { return m_pendingRead.isValid(); }

    // Every inventory of the folder, by file name in code-point order, named by the file's base
    // name cleaned as an import cleans it (a file whose name cleans to nothing is not listed).
    // An inventory whose file could not be read is listed without items, with the reason.
    const std::vector<ClientInventory> &inventories() const;
    // The active inventory's id; empty when none is active.
    const QString &activeClientID() const;
    // Stores the id and writes it to the settings at once.
    void setActiveClientID(const QString &id);
    // The listed inventory of the active id; nullptr when none has it.
    const ClientInventory *activeInventory() const;

    // The inventories folder, created when missing (a failure shows later, as empty listings
    // and failed writes).
    QString inventoriesDirectory() const;
    // The file of an inventory: the listed file of that id (whatever the letter case of its
    // extension), else the folder's "<id>.csv". None for an id that cannot name a file of the
    // folder: empty, "." or "..", a leading dot, a slash or backslash, a control character.
    std::optional<QString> inventoryFilePath(const QString &id) const;

    // Reads the folder again; the active id stays as it is.
    void reload();
    // The same on another thread; the inventories are announced when they are read. A read
    // still running when another one (or an import or an added item) needs the folder is
    // waited for, so the changes come in the order they were made.
    void reloadInBackground();
    // Copies a CSV file into the folder, then reloads and makes it active. Its name is the
    // file's base name cleaned as file names built from user text are (no control or format
    // characters). The copy replaces an earlier file of that name only once it is complete; a
    // file of the folder itself is only reloaded and activated. A failure (unreadable source,
    // a name that cannot be a client's, GENERIC, a file beyond kMaxInventoryFileBytes or
    // kMaxInventoryItems, or not UTF-8) prints one console line, changes nothing and returns
    // false with the reason in *error.
    bool importCSV(const QString &sourcePath, QString *error = nullptr);
    // Appends an item with stock 0 to an inventory unless a line names it already, then
    // reloads. An id that cannot name a file sends the item to GENERIC. A missing file starts
    // with the header; a file that cannot be read as UTF-8 is not touched, nor one the item
    // would take past the limits the readers keep (the reason in *error).
    AddItemResult addItem(const QString &name, const QString &inventoryID, const QString &category,
                          const QString &notes, QString *error = nullptr);
    // Writes GENERIC.csv: the generated lines, then the lines of items added to it since (any
    // not generated), so that they survive the start.
    bool writeGenericInventory(QString *error = nullptr);
    void persistActiveClientID() const;

signals:
    void inventoriesChanged();
    void activeClientIDChanged();

private:
    // What a read of the folder finds: the inventories and the file each was read from.
    using InventoryList = std::vector<ClientInventory>;
    struct FolderRead
    {
        InventoryList inventories;
        std::map<QString, QString> filePaths;
        // Whether it differs from the list it began from (compared on the read's thread; an
        // unchanged list is dropped there).
        bool changed = true;
    };
    static FolderRead readFolder(const QString &folder);

    void start();
    // Runs readFolder (after writing GENERIC.csv for the start-up) on another thread.
    void readInBackground(bool writeGeneric);
    // Takes in the read in flight, waiting for it if need be.
    void finishPendingRead();
    void takeRead(FolderRead read);
    // The start-up's last step: a remembered inventory that is gone gives way to the first one.
    void replaceVanishedActiveID();
    // Reads are const; the first of them may still have to run the start-up.
    void ensureStarted() const { const_cast<InventoryStore *>(this)->startNow(); }
    // The folder's "<id>.csv" when the id can name a file of it.
    std::optional<QString> checkedFilePath(const QString &id) const;
    void failImport(const QString &fileName, const QString &reason, QString *error) const;

    QString m_folder;
    // Never changed in place, only replaced: a read on another thread compares with it, and
    // the list it replaces is freed there too (100,000 items take the window's time).
    std::shared_ptr<const InventoryList> m_inventories = std::make_shared<const InventoryList>();
    // The file each listed inventory was read from.
    std::map<QString, QString> m_filePaths;
    QString m_activeClientID;
    bool m_started = false;
    // The latest folder read on another thread, until it is taken in.
    QFuture<FolderRead> m_pendingRead;
    int m_readCount = 0;
    // A start-up in the background still has its last step to run when its read comes in.
    bool m_startUpPending = false;
};

// The inventory's entry in a list of clients: its name, and when its file could not be read,
// why.
QString inventoryListText(const ClientInventory &inventory);

} // namespace vm
