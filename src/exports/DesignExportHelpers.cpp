/*
 * Turns project and screen names into file names, keeps the names of one export apart, creates its
 * folder and writes its files. An export needs these in order: makeFileNamesUnique on the set,
 * createExportFolder, then writeTextFiles with the path that returned. Failures come back as
 * values, either an empty optional with a message or a list of failed files.
 */
#include "exports/DesignExportHelpers.h"

#include "store/FileNameSanitizer.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace vm {

// The byte limit is lowered by the suffix room, so callers can append their endings afterwards
// without exceeding the file name limit.
QString sanitizeDesignFileName(const QString &name)
{
    return sanitizeFileName(name, QString(), kMaxFileNameBytes - kDesignNameSuffixRoom,
                            FileNameRule::keepLettersAndDigits);
}

QString designExportBase(const QString &projectName)
{
    const QString base = sanitizeDesignFileName(projectName);
    return base.isEmpty() ? QStringLiteral("project") : base;
}

// The pointer leads into the caller's storage and is valid only while that stays unchanged.
const ScreenWall *firstGroupedWall(std::span<const ScreenWall> walls)
{
    const auto found = std::find_if(walls.begin(), walls.end(), [](const ScreenWall &w) { return !w.groupName.isEmpty(); });
    return found == walls.end() ? nullptr : &*found;
}

const ScreenWall *firstNamedWall(std::span<const ScreenWall> walls)
{
    const auto found = std::find_if(walls.begin(), walls.end(), [](const ScreenWall &w) { return !w.name.isEmpty(); });
    return found == walls.end() ? nullptr : &*found;
}

// Given "Main.svg", "Main.svg" and "Main_2.svg", the second entry tries "Main_2.svg", finds it
// taken and becomes "Main_3.svg"; the third keeps its name.
void makeFileNamesUnique(std::vector<QString> &names)
{
    // A file whose own name looks like a renamed one ("Main_2.svg") keeps it: the renamed
    // file steps around every name the list holds.
    const std::set<QString> taken(names.begin(), names.end());
    std::set<QString> assigned;
    for (QString &name : names) {
        if (assigned.insert(name).second)
            continue;
        // A dot at the very start does not begin an extension: a second ".svg" becomes ".svg_2".
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString stem = dot > 0 ? name.left(dot) : name;
        const QString extension = dot > 0 ? name.mid(dot) : QString();
        for (int number = 2;; ++number) {
            const QString candidate = stem + QLatin1Char('_') + QString::number(number) + extension;
            if (!taken.contains(candidate) && !assigned.contains(candidate)) {
                name = candidate;
                assigned.insert(candidate);
                break;
            }
        }
    }
}

void makeFileNamesUnique(TextFileSet &files)
{
    std::vector<QString> names;
    for (const TextFile &file : files)
        names.push_back(file.name);
    makeFileNamesUnique(names);
    // Names are matched back by index, so the list must keep its order and length.
    for (size_t i = 0; i < files.size(); ++i)
        files[i].name = names[i];
}

std::optional<QString> createExportFolder(const QString &parent, const QString &folderName, QString *error)
{
    // A name that fileInFolder rejects ends here, before anything is created on disk.
    const std::optional<QString> folder = fileInFolder(parent, folderName);
    if (!folder) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a folder name.").arg(folderName);
        return std::nullopt;
    }
    // The error_code overloads report a failure through code instead of throwing.
    std::error_code code;
    const std::filesystem::path path(QFile::encodeName(*folder).toStdString());
    std::filesystem::create_directories(path, code);
    // Something that is not a folder may already stand under that name.
    if (!code && !std::filesystem::is_directory(path, code) && !code)
        code = std::make_error_code(std::errc::not_a_directory);
    if (code) {
        if (error)
            *error = QString::fromLocal8Bit(code.message());
        return std::nullopt;
    }
    return folder;
}

// Does not check for duplicate names itself. An empty result means that every file was written.
std::vector<FailedFile> writeTextFiles(const TextFileSet &files, const QString &folder)
{
    std::vector<FailedFile> failed;
    for (const TextFile &file : files) {
        const std::optional<QString> path = fileInFolder(folder, file.name);
        if (!path) {
            failed.push_back({file.name, QStringLiteral("Not a file name inside the export folder.")});
            continue;
        }
        QString reason;
        if (!writeWholeFile(*path, file.text.toUtf8(), &reason))
            failed.push_back({file.name, reason});
    }
    return failed;
}

} // namespace vm
