#pragma once
// The one cleaner of file names built from user text (project, screen and client names), and
// the check that such a name, joined to a folder, stays directly inside it.

#include <QString>

#include <optional>

namespace vm {

// A file name's limit on Linux file systems (NAME_MAX), in bytes of UTF-8.
inline constexpr int kMaxFileNameBytes = 255;

// Which characters of a name survive.
enum class FileNameRule {
    // / : \ * ? " < > | become "-"; control characters (line breaks, tabs, NUL...), line and
    // paragraph separators and format characters (direction marks and overrides...) are left out.
    replaceForbidden,
    // Letters, marks and digits of any script, spaces, "_" and "-" stay; everything else goes
    // (the design exports' names: nothing a designer's tools might stumble on).
    keepLettersAndDigits,
};

// Applies the rule's characters, walking code points; trims white space; drops leading dots
// (no hidden files, no "." or ".."); appends "-" to a name that Windows reserves for a device
// (CON, NUL, COM1...: files travel); cuts the name to maxBytes of UTF-8 between two
// characters. Returns fallback when nothing is left. Leave room in maxBytes for the extension
// the caller appends.
QString sanitizeFileName(const QString &name, const QString &fallback, int maxBytes = kMaxFileNameBytes,
                         FileNameRule rule = FileNameRule::replaceForbidden);
// The project's proposed file name: fallback "LED Project".
QString sanitizeFileName(const QString &name);

// folder/name when that path is a direct child of folder; none when name is empty, ".",
// "..", or holds a path separator or NUL, so the joined path would land elsewhere.
std::optional<QString> fileInFolder(const QString &folder, const QString &name);

} // namespace vm
