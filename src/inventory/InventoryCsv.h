#pragma once
// The inventory CSV format: lines, fields, the items of a file, and the fields this program
// writes so that they read back as they were.

#include "model/InventoryEntry.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace vm {

// The first line of every inventory file written here; readers skip line 1 whatever it holds.
inline const QString kInventoryHeader = QStringLiteral("Canonical Name,In Stock,Category,Notes,Cases");

// The largest inventory file read or imported; beyond it a file is refused, not read.
inline constexpr qint64 kMaxInventoryFileBytes = qint64(64) * 1024 * 1024;
// Why such a file is refused, as the import's alert and the readers give it.
QString inventoryFileTooLargeReason();

// The most item lines an inventory file may have: more than any rental stock holds, and few
// enough to read in a moment. A file with more is refused, not read.
inline constexpr qsizetype kMaxInventoryItems = 100'000;
// Why such a file is refused, as the import's alert and the readers give it.
QString inventoryHasTooManyItemsReason();

// Why an item cannot be added to an inventory that already lists kMaxInventoryItems items, or
// whose file would then pass kMaxInventoryFileBytes: the file would no longer be read.
QString inventoryFullReason();
QString inventoryFileWouldBeTooLargeReason();

// Whether a line (after the header) is read as an item: two fields or more, a name.
bool isInventoryItemLine(const QString &line);

// Splits at every line break (isLineBreak), one by one: a CR LF pair leaves an empty line.
QStringList splitInventoryLines(const QString &text);

// The fields of one line: a double quote starts or ends quoting anywhere in a field, two in
// quotes stand for one, commas outside quotes end a field; an unclosed quote runs to the end.
// Quotes and commas are found as single UTF-16 units, with whatever marks or joiners stand
// beside them (the rule csvField writes by). Never empty.
QStringList parseCSVLine(const QString &line);
// The first maxFields of those fields (at least one), without splitting the rest of the line.
QStringList parseCSVLine(const QString &line, qsizetype maxFields);

// The items of an inventory file's text: line 1 skipped, then one item per line of at least two
// fields with a name (the later of two lines of one name wins).
std::map<QString, InventoryEntry> parseInventoryText(const QString &text);
// The same, or none as soon as more than kMaxInventoryItems lines are read as items, with the
// reason in *error.
std::optional<std::map<QString, InventoryEntry>> parseInventoryText(const QString &text, QString *error);

// The file's text when it reads as UTF-8 (a leading byte-order mark dropped); none when it
// cannot be read, is larger than kMaxInventoryFileBytes or is not UTF-8, with the reason in
// *error.
std::optional<QString> readUtf8Text(const QString &path, QString *error = nullptr);

// The items of one file; none, with the reason in *error, when it cannot be read as UTF-8 or
// lists more than kMaxInventoryItems items.
std::optional<std::map<QString, InventoryEntry>> readInventoryFile(const QString &path, QString *error = nullptr);
// The items of one file; none when readInventoryFile has none.
std::map<QString, InventoryEntry> parseInventoryFile(const QString &path);

// One field as written: line breaks as spaces; enclosed in double quotes, inner ones doubled,
// when it holds a comma or a double quote or starts or ends with white space.
QString csvField(const QString &text);

// An item line with stock 0 and no cases: name, "0", category, notes, "".
QString newItemLine(const QString &name, const QString &category, const QString &notes);

// The line end a file's text uses: that of its first line break, a CR LF pair as one; a line
// feed when it has none or breaks lines otherwise than with CR and LF.
QString inventoryLineEnd(const QString &text);
// The text with one line added after its last line that is not blank (trailing blank lines
// dropped), ended as the file ends its lines; everything before stays as it was. A text without
// such a line gets the header first.
QString withInventoryLineAdded(const QString &text, const QString &line);

} // namespace vm
