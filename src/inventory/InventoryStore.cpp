#include "inventory/InventoryStore.h"

#include "inventory/GenericInventory.h"
#include "inventory/InventoryCsv.h"
#include "model/Text.h"
#include "store/FileNameSanitizer.h"
#include "store/WholeFileWriter.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrentRun>

#include <algorithm>
#include <array>
#include <set>

namespace vm {

namespace {

const QString kCsvSuffix = QStringLiteral("csv");

bool cannotBeInAFileName(QChar c)
{
    return c.category() == QChar::Other_Control || isLineBreak(c) || c == QLatin1Char('/')
        || c == QLatin1Char('\\');
}

// The client's name of an inventory file, cleaned as file names built from user text are: a
// direction override or another invisible character of the name would make it read as
// something else in every list of clients ("gnp.exe" as "exe.png"). Empty when nothing is left.
QString clientNameOfFile(const QFileInfo &file)
{
    return sanitizeFileName(file.completeBaseName(), QString(), kMaxFileNameBytes - int(kCsvSuffix.size()) - 1);
}

// The reader drops a leading byte-order mark; a file written with one keeps it.
bool startsWithByteOrderMark(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(3) == QByteArrayLiteral("\xEF\xBB\xBF");
}

QString itemName(const QString &line)
{
    return trimSpacesAndTabs(parseCSVLine(line, 1).constFirst());
}

// Touches nothing but the folder, so it may run on any thread.
bool writeGenericInventoryFile(const QString &folder, QString *error)
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + kGenericInventoryID + QStringLiteral(".csv");
    QString text = genericInventoryCSV();

    // Items added to GENERIC since the last start follow the generated lines; a line of a
    // generated item gives way to the generated one.
    if (const std::optional<QString> previous = readUtf8Text(path)) {
        std::set<QString> generated;
        for (const auto &[itemKey, entry] : parseInventoryText(text))
            generated.insert(itemKey);
        const QStringList lines = splitInventoryLines(*previous);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList fields = parseCSVLine(lines.at(i), 2);
            const QString item = trimSpacesAndTabs(fields.constFirst());
            if (fields.size() >= 2 && !item.isEmpty() && !generated.count(item))
                text += lines.at(i) + QLatin1Char('\n');
        }
    }
    return writeWholeFile(path, text.toUtf8(), error);
}

// Drops the value on a pool thread: freeing a whole inventory list is not the window's work.
template <class T>
void freeOnAnotherThread(T value)
{
    QThreadPool::globalInstance()->start([held = std::make_shared<T>(std::move(value))]() mutable { held.reset(); });
}

} // namespace

QString inventoryListText(const ClientInventory &inventory)
{
    if (inventory.unreadableReason.isEmpty())
        return inventory.displayName;
    return inventory.displayName + QString::fromUtf8(" \u2014 not read: ") + inventory.unreadableReason;
}

QString InventoryStore::defaultInventoriesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Velmarind/Inventories");
}

InventoryStore::InventoryStore(QObject *parent) : InventoryStore(defaultInventoriesFolder(), parent) {}

InventoryStore::InventoryStore(const QString &folder, QObject *parent)
    : InventoryStore(folder, StartUp::now, parent)
{
}

InventoryStore::InventoryStore(const QString &folder, StartUp startUp, QObject *parent)
    : QObject(parent), m_folder(folder)
{
    if (startUp == StartUp::now) {
        m_started = true;
        // Nothing listens yet.
        const QSignalBlocker quiet(this);
        start();
    }
}

InventoryStore::~InventoryStore()
{
    // The read touches the folder: it ends before the store does.
    m_pendingRead.waitForFinished();
}

void InventoryStore::startNow()
{
    if (m_started)
        return;
    m_started = true;
    {
        const QSignalBlocker quiet(this);
        start();
    }
    // Whoever looked before the start-up saw nothing, and learns it all now.
    emit inventoriesChanged();
    emit activeClientIDChanged();
}

void InventoryStore::startInBackground()
{
    if (m_started)
        return;
    m_started = true;
    m_activeClientID = QSettings().value(QLatin1String(kActiveInventoryClientIDKey)).toString();
    m_startUpPending = true;
    readInBackground(true);
}

void InventoryStore::reloadInBackground()
{
    ensureStarted();
    readInBackground(false);
}

void InventoryStore::readInBackground(bool writeGeneric)
{
    // The list only changes once the pending read is taken in (every change of the folder
    // here waits for it first), so the read compares with the list as it is now.
    m_pendingRead = QtConcurrent::run(
        [folder = m_folder, writeGeneric, previous = m_inventories, previousPaths = m_filePaths] {
            if (writeGeneric)
                writeGenericInventoryFile(folder, nullptr);
            FolderRead read = readFolder(folder);
            read.changed = read.inventories != *previous || read.filePaths != previousPaths;
            if (!read.changed)
                read.inventories.clear();
            return read;
        });
    // Only the latest read is taken in; an earlier one it overtook is dropped.
    const int count = ++m_readCount;
    auto *watcher = new QFutureWatcher<FolderRead>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, count] {
        watcher->deleteLater();
        if (count == m_readCount)
            finishPendingRead();
        else
            freeOnAnotherThread(watcher->future().takeResult());
    });
    watcher->setFuture(m_pendingRead);
}

void InventoryStore::finishPendingRead()
{
    if (!m_pendingRead.isValid())
        return;
    FolderRead read = std::exchange(m_pendingRead, QFuture<FolderRead>()).takeResult();
    if (!std::exchange(m_startUpPending, false)) {
        takeRead(std::move(read));
        return;
    }
    {
        const QSignalBlocker quiet(this);
        takeRead(std::move(read));
        replaceVanishedActiveID();
    }
    // As startNow announces the start-up.
    emit inventoriesChanged();
    emit activeClientIDChanged();
}

const std::vector<ClientInventory> &InventoryStore::inventories() const
{
    ensureStarted();
    return *m_inventories;
}

const QString &InventoryStore::activeClientID() const
{
    ensureStarted();
    return m_activeClientID;
}

void InventoryStore::start()
{
    m_inventories = std::make_shared<const InventoryList>();
    m_activeClientID = QSettings().value(QLatin1String(kActiveInventoryClientIDKey)).toString();
    writeGenericInventory();
    reload();
    replaceVanishedActiveID();
}

void InventoryStore::replaceVanishedActiveID()
{
    // None is chosen by itself.
    if (m_activeClientID.isEmpty() || activeInventory())
        return;
    m_activeClientID = m_inventories->empty() ? QString() : m_inventories->front().id;
    persistActiveClientID();
}

void InventoryStore::setActiveClientID(const QString &id)
{
    ensureStarted();
    const bool changed = id != m_activeClientID;
    m_activeClientID = id;
    persistActiveClientID();
    if (changed)
        emit activeClientIDChanged();
}

const ClientInventory *InventoryStore::activeInventory() const
{
    ensureStarted();
    if (m_activeClientID.isEmpty())
        return nullptr;
    const auto found = std::find_if(m_inventories->begin(), m_inventories->end(),
                                    [this](const ClientInventory &inventory) { return inventory.id == m_activeClientID; });
    return found == m_inventories->end() ? nullptr : &*found;
}

void InventoryStore::persistActiveClientID() const
{
    ensureStarted();
    QSettings().setValue(QLatin1String(kActiveInventoryClientIDKey), m_activeClientID);
}

QString InventoryStore::inventoriesDirectory() const
{
    QDir().mkpath(m_folder);
    return m_folder;
}

std::optional<QString> InventoryStore::checkedFilePath(const QString &id) const
{
    // A leading dot also refuses "." and "..", and would make a hidden file that is never listed.
    if (id.isEmpty() || id.startsWith(QLatin1Char('.')) || std::any_of(id.begin(), id.end(), cannotBeInAFileName))
        return std::nullopt;
    return fileInFolder(inventoriesDirectory(), id + QLatin1Char('.') + kCsvSuffix);
}

std::optional<QString> InventoryStore::inventoryFilePath(const QString &id) const
{
    ensureStarted();
    std::optional<QString> path = checkedFilePath(id);
    if (!path)
        return std::nullopt;
    if (const auto listed = m_filePaths.find(id); listed != m_filePaths.end())
        return listed->second;
    return path;
}

void InventoryStore::reload()
{
    ensureStarted();
    finishPendingRead();
    FolderRead read = readFolder(m_folder);
    read.changed = read.inventories != *m_inventories || read.filePaths != m_filePaths;
    takeRead(std::move(read));
}

void InventoryStore::takeRead(FolderRead read)
{
    if (!read.changed)
        return;
    std::shared_ptr<const InventoryList> old =
        std::exchange(m_inventories, std::make_shared<const InventoryList>(std::move(read.inventories)));
    m_filePaths = std::move(read.filePaths);
    freeOnAnotherThread(std::move(old));
    emit inventoriesChanged();
}

InventoryStore::FolderRead InventoryStore::readFolder(const QString &folder)
{
    QDir().mkpath(folder);
    QFileInfoList files;
    // Hidden files are left out unless asked for.
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files, QDir::NoSort)) {
        if (file.suffix().toLower() == kCsvSuffix)
            files.append(file);
    }
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return precedesByCodePoints(a.fileName(), b.fileName());
    });

    // Files whose names clean to one client's name are one inventory ("Acme.csv", "Acme.CSV",
    // "Acme<format character>.csv"): the file named so exactly stands for it, then the one with
    // the lower-case extension, then the first. A name with nothing left is no client's.
    const auto rank = [](const QFileInfo &file, const QString &id) {
        return (file.completeBaseName() == id ? 0 : 2) + (file.suffix() == kCsvSuffix ? 0 : 1);
    };
    std::map<QString, QString> chosen;
    std::map<QString, int> chosenRank;
    for (const QFileInfo &file : files) {
        const QString id = clientNameOfFile(file);
        if (id.isEmpty())
            continue;
        const int r = rank(file, id);
        const auto [it, inserted] = chosenRank.try_emplace(id, r);
        if (inserted || r < it->second) {
            it->second = r;
            chosen[id] = file.filePath();
        }
    }
    FolderRead read;
    for (const QFileInfo &file : files) {
        const QString id = clientNameOfFile(file);
        if (id.isEmpty() || chosen.at(id) != file.filePath())
            continue;
        QString reason;
        std::optional<std::map<QString, InventoryEntry>> items = readInventoryFile(file.filePath(), &reason);
        read.inventories.push_back(ClientInventory{id, id, items ? std::move(*items) : std::map<QString, InventoryEntry>{},
                                                   items ? QString() : reason});
    }
    read.filePaths = std::move(chosen);
    return read;
}

void InventoryStore::failImport(const QString &fileName, const QString &reason, QString *error) const
{
    qWarning().noquote() << QStringLiteral("InventoryStore: failed to import ") + fileName + QStringLiteral(" — ")
            + reason;
    if (error)
        *error = reason;
}

bool InventoryStore::importCSV(const QString &sourcePath, QString *error)
{
    ensureStarted();
    finishPendingRead();
    const QFileInfo source(sourcePath);
    const QString name = clientNameOfFile(source);
    if (name.compare(kGenericInventoryID, Qt::CaseInsensitive) == 0) {
        failImport(source.fileName(), QStringLiteral("GENERIC is the name of the generated inventory; rename the file to import it."), error);
        return false;
    }
    const std::optional<QString> destination = checkedFilePath(name);
    if (!destination) {
        failImport(source.fileName(), QStringLiteral("The file's name cannot name a client inventory."), error);
        return false;
    }

    // A file beyond the size an inventory may have is not taken in (a special file that never
    // ends is caught while copying).
    if (source.isFile() && source.size() > kMaxInventoryFileBytes) {
        failImport(source.fileName(), inventoryFileTooLargeReason(), error);
        return false;
    }

    // Only a file the inventories can be read from is taken in: the reader's reason is the
    // import's.
    if (QString reason; !readInventoryFile(sourcePath, &reason)) {
        failImport(source.fileName(), reason, error);
        return false;
    }

    // A file of the folder itself is the inventory already.
    const QFileInfo target(*destination);
    const bool sameFile = source.exists() && target.exists() && source.canonicalFilePath() == target.canonicalFilePath();
    if (!sameFile) {
        QFile in(sourcePath);
        if (!in.open(QIODevice::ReadOnly)) {
            failImport(source.fileName(), in.errorString(), error);
            return false;
        }
        QString readError;
        QString writeError;
        // The earlier file is replaced only once the whole copy is written.
        const bool copied = writeWholeFile(
            *destination,
            [&in, &readError](QIODevice &out) {
                std::array<char, 64 * 1024> buffer{};
                qint64 copied = 0;
                for (;;) {
                    const qint64 n = in.read(buffer.data(), qint64(buffer.size()));
                    if (n < 0) {
                        readError = in.errorString();
                        return false;
                    }
                    if (n == 0)
                        return true;
                    copied += n;
                    if (copied > kMaxInventoryFileBytes) {
                        readError = inventoryFileTooLargeReason();
                        return false;
                    }
                    if (out.write(buffer.data(), n) != n)
                        return false;
                }
            },
            &writeError);
        if (!copied) {
            failImport(source.fileName(), readError.isEmpty() ? writeError : readError, error);
            return false;
        }
    }
    reload();
    setActiveClientID(name);
    return true;
}

InventoryStore::AddItemResult InventoryStore::addItem(const QString &name, const QString &inventoryID,
                                                      const QString &category, const QString &notes, QString *error)
{
    ensureStarted();
    finishPendingRead();
    const QString trimmed = trimSpacesAndTabs(lineBreaksAsSpaces(name));
    if (trimmed.isEmpty())
        return AddItemResult::emptyName;
    std::optional<QString> path = inventoryFilePath(inventoryID);
    if (!path)
        path = inventoryFilePath(kGenericInventoryID);
    if (!path)
        return AddItemResult::failed;

    // Only a missing file starts afresh; one that cannot be read is left alone.
    QString text;
    bool byteOrderMark = false;
    if (QFileInfo::exists(*path)) {
        const std::optional<QString> read = readUtf8Text(*path, error);
        if (!read)
            return AddItemResult::failed;
        text = *read;
        byteOrderMark = startsWithByteOrderMark(*path);
    }

    const QStringList lines = splitInventoryLines(text);
    const QString key = trimmed.toLower();
    qsizetype itemLines = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (itemName(lines.at(i)).toLower() == key)
            return AddItemResult::alreadyListed;
        if (isInventoryItemLine(lines.at(i)))
            ++itemLines;
    }
    // The file must stay one the readers take: no more items, no more bytes than they read.
    if (itemLines >= kMaxInventoryItems) {
        if (error)
            *error = inventoryFullReason();
        return AddItemResult::full;
    }
    // The client's file keeps its lines and line ends; an empty or blank one gets its header,
    // or the item would be the line readers skip.
    const QByteArray bytes = (byteOrderMark ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray())
                             + withInventoryLineAdded(text, newItemLine(trimmed, category, notes)).toUtf8();
    if (bytes.size() > kMaxInventoryFileBytes) {
        if (error)
            *error = inventoryFileWouldBeTooLargeReason();
        return AddItemResult::full;
    }
    const bool written = writeWholeFile(*path, bytes, error);
    reload();
    return written ? AddItemResult::added : AddItemResult::failed;
}

bool InventoryStore::writeGenericInventory(QString *error)
{
    return writeGenericInventoryFile(m_folder, error);
}

} // namespace vm
