#pragma once
// What the design exports share: their file names, the screens that name a group, the export
// folder, and writing a set of text files into it with one line per file that failed.

#include "model/ScreenWall.h"
#include "store/WholeFileWriter.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace vm {

// Room kept in a file name for what follows a sanitised name ("_ALL_SCREENS_Native_Pixels.svg",
// "_ArenaOutput.xml", a "_v12" version, a "_2" that tells two files apart).
inline constexpr int kDesignNameSuffixRoom = 40;

// Letters, marks and digits of any script, spaces, "_" and "-" kept, everything else dropped,
// trimmed; empty when nothing is left (the callers choose their own fallback).
QString sanitizeDesignFileName(const QString &name);

// The base every design export names its files and folders from: the project name sanitised,
// "project" when nothing of it is left.
QString designExportBase(const QString &projectName);

// The first screen with a group name, resp. a name; null when there is none.
const ScreenWall *firstGroupedWall(std::span<const ScreenWall> walls);
const ScreenWall *firstNamedWall(std::span<const ScreenWall> walls);

// One file of an export: a bare file name and its whole text.
struct TextFile
{
    QString name;
    QString text;

    friend bool operator==(const TextFile &, const TextFile &) = default;
};
using TextFileSet = std::vector<TextFile>;

// A name taken by an earlier file of the list gets "_2", "_3"... before its extension, so no
// file of the set replaces another when they are written.
void makeFileNamesUnique(TextFileSet &files);
void makeFileNamesUnique(std::vector<QString> &names);

// Creates folderName inside parent with any missing parents; an existing folder is reused.
// The folder's path, or none with *error set to the system's reason.
std::optional<QString> createExportFolder(const QString &parent, const QString &folderName, QString *error);

// Writes each file into the folder in list order, as UTF-8 without a byte-order mark, whole or
// not at all; a file that fails does not stop the others. The files that failed, each with why.
std::vector<FailedFile> writeTextFiles(const TextFileSet &files, const QString &folder);

} // namespace vm
