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
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>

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

QString itemName(const QString &line)
{
    return trimSpacesAndTabs(parseCSVLine(line, 1).constFirst());
}

} // namespace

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

const std::vector<ClientInventory> &InventoryStore::inventories() const
{
    ensureStarted();
    return m_inventories;
}

const QString &InventoryStore::activeClientID() const
{
    ensureStarted();
    return m_activeClientID;
}

void InventoryStore::start()
{
    m_inventories.clear();
    m_activeClientID = QSettings().value(QLatin1String(kActiveInventoryClientIDKey)).toString();
    writeGenericInventory();
    reload();
    // A remembered inventory that is gone gives way to the first one; none is chosen by itself.
    if (m_activeClientID.isEmpty() || activeInventory())
        return;
    m_activeClientID = m_inventories.empty() ? QString() : m_inventories.front().id;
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
    const auto found = std::find_if(m_inventories.begin(), m_inventories.end(),
                                    [this](const ClientInventory &inventory) { return inventory.id == m_activeClientID; });
    return found == m_inventories.end() ? nullptr : &*found;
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
    QFileInfoList files;
    // Hidden files are left out unless asked for.
    for (const QFileInfo &file : QDir(inventoriesDirectory()).entryInfoList(QDir::Files, QDir::NoSort)) {
        if (file.suffix().toLower() == kCsvSuffix)
            files.append(file);
    }
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return precedesByCodePoints(a.fileName(), b.fileName());
    });

    // "Acme.csv" and "Acme.CSV" are one inventory: the lower-case extension's file stands for it.
    std::map<QString, QString> chosen;
    for (const QFileInfo &file : files) {
        const auto [it, inserted] = chosen.try_emplace(file.completeBaseName(), file.filePath());
        if (!inserted && QFileInfo(it->second).suffix() != kCsvSuffix && file.suffix() == kCsvSuffix)
            it->second = file.filePath();
    }
    std::vector<ClientInventory> inventories;
    for (const QFileInfo &file : files) {
        const QString id = file.completeBaseName();
        if (chosen.at(id) == file.filePath())
            inventories.push_back(ClientInventory{id, id, parseInventoryFile(file.filePath())});
    }

    const bool changed = inventories != m_inventories || chosen != m_filePaths;
    m_inventories = std::move(inventories);
    m_filePaths = std::move(chosen);
    if (changed)
        emit inventoriesChanged();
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
    const QFileInfo source(sourcePath);
    const QString name = source.completeBaseName();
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
    const QString trimmed = trimSpacesAndTabs(lineBreaksAsSpaces(name));
    if (trimmed.isEmpty())
        return AddItemResult::emptyName;
    std::optional<QString> path = inventoryFilePath(inventoryID);
    if (!path)
        path = inventoryFilePath(kGenericInventoryID);
    if (!path)
        return AddItemResult::failed;

    // Only a missing file starts afresh; one that cannot be read is left alone.
    QString text = kInventoryHeader + QLatin1Char('\n');
    if (QFileInfo::exists(*path)) {
        const std::optional<QString> read = readUtf8Text(*path, error);
        if (!read)
            return AddItemResult::failed;
        text = *read;
    }

    QStringList lines = splitInventoryLines(text);
    const QString key = trimmed.toLower();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (itemName(lines.at(i)).toLower() == key)
            return AddItemResult::alreadyListed;
    }
    while (!lines.isEmpty() && trimSpacesAndTabs(lines.constLast()).isEmpty())
        lines.removeLast();
    // An empty or blank file gets its header, or the item would be the line readers skip.
    if (lines.isEmpty())
        lines.append(kInventoryHeader);
    lines.append(newItemLine(trimmed, category, notes));

    const bool written = writeWholeFile(*path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), error);
    reload();
    return written ? AddItemResult::added : AddItemResult::failed;
}

bool InventoryStore::writeGenericInventory(QString *error)
{
    const QString path = inventoriesDirectory() + QLatin1Char('/') + kGenericInventoryID + QStringLiteral(".csv");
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

} // namespace vm
