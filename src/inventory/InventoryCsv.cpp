#include "inventory/InventoryCsv.h"

#include "model/NumberEntry.h"
#include "model/Text.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <utility>

namespace vm {

namespace {

// Where a field ends, for the writer and the reader alike: at a comma or a double quote, each
// one UTF-16 unit, whatever characters stand around it. A mark or joiner next to one does
// not hide it, so every text the writer quotes reads back as it was.
constexpr QChar kSeparator = u',';
constexpr QChar kQuote = u'"';

// A whole number after trimming; anything else (decimals, inner spaces, overflow) is 0.
int64_t wholeNumberOrZero(const QString &field)
{
    return parseDecimalInteger(trimSpacesAndTabs(field)).value_or(0);
}

// The fields of a line, the first `limit` of them at most: the rest of the line is not looked
// at. Plain text is copied in runs, never a character at a time.
QStringList csvFields(QStringView line, qsizetype limit)
{
    QStringList fields;
    QString field;
    bool inQuotes = false;
    const qsizetype n = line.size();
    qsizetype run = 0; // where the plain text not yet copied begins
    for (qsizetype i = 0; i < n;) {
        const QChar c = line[i];
        if (c == kQuote) {
            field += line.sliced(run, i - run);
            if (!inQuotes) {
                inQuotes = true;
                ++i;
            } else if (i + 1 < n && line[i + 1] == kQuote) {
                field += kQuote;
                i += 2;
            } else {
                inQuotes = false;
                ++i;
            }
            run = i;
        } else if (c == kSeparator && !inQuotes) {
            field += line.sliced(run, i - run);
            fields.append(std::exchange(field, QString()));
            if (fields.size() >= limit)
                return fields;
            run = ++i;
        } else {
            ++i;
        }
    }
    field += line.sliced(run);
    fields.append(field);
    return fields;
}

// Calls f with each line of text, as splitInventoryLines cuts them, without copying them.
template <class F>
void forEachLine(QStringView text, F f)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text[i])) {
            f(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    f(text.sliced(start));
}

// The items of an inventory file's text; none once more than maxItems lines are items (the
// rest is not read).
std::optional<std::map<QString, InventoryEntry>> itemsOfText(QStringView text, qsizetype maxItems)
{
    std::map<QString, InventoryEntry> items;
    qsizetype itemLines = 0;
    bool header = true;
    forEachLine(text, [&](QStringView line) {
        if (std::exchange(header, false) || itemLines > maxItems)
            return;
        // Fields after the fifth are never read.
        const QStringList fields = csvFields(line, 5);
        if (fields.size() < 2)
            return;
        const QString name = trimSpacesAndTabs(fields.at(0));
        if (name.isEmpty() || ++itemLines > maxItems)
            return;
        InventoryEntry entry;
        entry.inStock = wholeNumberOrZero(fields.at(1));
        entry.category = fields.size() > 2 ? trimSpacesAndTabs(fields.at(2)) : QString();
        entry.notes = fields.size() > 3 ? trimSpacesAndTabs(fields.at(3)) : QString();
        entry.cases = fields.size() > 4 ? wholeNumberOrZero(fields.at(4)) : 0;
        items.insert_or_assign(name, std::move(entry));
    });
    if (itemLines > maxItems)
        return std::nullopt;
    return items;
}

} // namespace

QString inventoryFileTooLargeReason()
{
    return QStringLiteral("The file is larger than %1 MB, more than an inventory file may hold.")
        .arg(kMaxInventoryFileBytes / (1024 * 1024));
}

QString inventoryHasTooManyItemsReason()
{
    return QStringLiteral("The file lists more than %1 items, more than an inventory may hold.")
        .arg(QLocale(QLocale::English).toString(qlonglong(kMaxInventoryItems)));
}

QString inventoryFullReason()
{
    return QStringLiteral("The inventory already lists %1 items, as many as an inventory may hold.")
        .arg(QLocale(QLocale::English).toString(qlonglong(kMaxInventoryItems)));
}

QString inventoryFileWouldBeTooLargeReason()
{
    return QStringLiteral("The inventory's file would grow beyond %1 MB, more than an inventory file may hold.")
        .arg(kMaxInventoryFileBytes / (1024 * 1024));
}

bool isInventoryItemLine(const QString &line)
{
    const QStringList fields = csvFields(line, 2);
    return fields.size() >= 2 && !trimSpacesAndTabs(fields.at(0)).isEmpty();
}

QStringList splitInventoryLines(const QString &text)
{
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QStringList parseCSVLine(const QString &line)
{
    return csvFields(line, std::numeric_limits<qsizetype>::max());
}

QStringList parseCSVLine(const QString &line, qsizetype maxFields)
{
    return csvFields(line, std::max<qsizetype>(maxFields, 1));
}

std::map<QString, InventoryEntry> parseInventoryText(const QString &text)
{
    return itemsOfText(text, std::numeric_limits<qsizetype>::max()).value_or(std::map<QString, InventoryEntry>{});
}

std::optional<std::map<QString, InventoryEntry>> parseInventoryText(const QString &text, QString *error)
{
    std::optional<std::map<QString, InventoryEntry>> items = itemsOfText(text, kMaxInventoryItems);
    if (!items && error)
        *error = inventoryHasTooManyItemsReason();
    return items;
}

std::optional<QString> readUtf8Text(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    // Read up to the limit: a file that claims to be smaller may still grow, or never end.
    QByteArray bytes;
    bool tooLarge = !file.isSequential() && file.size() > kMaxInventoryFileBytes;
    if (!tooLarge) {
        if (!file.isSequential())
            bytes.reserve(qsizetype(file.size()));
        for (;;) {
            const QByteArray chunk = file.read(1 << 20);
            if (chunk.isEmpty())
                break;
            bytes += chunk;
            if (bytes.size() > kMaxInventoryFileBytes) {
                tooLarge = true;
                break;
            }
        }
    }
    if (tooLarge) {
        if (error)
            *error = inventoryFileTooLargeReason();
        return std::nullopt;
    }
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        if (error)
            *error = QStringLiteral("The file is not UTF-8 text.");
        return std::nullopt;
    }
    return text;
}

std::optional<std::map<QString, InventoryEntry>> readInventoryFile(const QString &path, QString *error)
{
    const std::optional<QString> text = readUtf8Text(path, error);
    if (!text)
        return std::nullopt;
    return parseInventoryText(*text, error);
}

std::map<QString, InventoryEntry> parseInventoryFile(const QString &path)
{
    return readInventoryFile(path).value_or(std::map<QString, InventoryEntry>{});
}

QString csvField(const QString &text)
{
    QString field = lineBreaksAsSpaces(text);
    const bool quoted = field.contains(kSeparator) || field.contains(kQuote)
        || (!field.isEmpty() && (isSpaceOrTab(field.front()) || isSpaceOrTab(field.back())));
    if (!quoted)
        return field;
    field.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + field + kQuote;
}

QString newItemLine(const QString &name, const QString &category, const QString &notes)
{
    return csvField(name) + QStringLiteral(",0,") + csvField(category) + QLatin1Char(',') + csvField(notes)
        + QLatin1Char(',');
}

QString inventoryLineEnd(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
        if (isLineBreak(text[i]))
            break;
    }
    return QStringLiteral("\n");
}

QString withInventoryLineAdded(const QString &text, const QString &line)
{
    const QString end = inventoryLineEnd(text);
    // Where the last line that is not blank ends, its own line break included.
    qsizetype kept = 0;
    qsizetype start = 0;
    forEachLine(text, [&](QStringView piece) {
        const qsizetype after = start + piece.size();
        if (!trimSpacesAndTabs(piece.toString()).isEmpty()) {
            kept = after;
            if (after < text.size())
                kept += text[after] == u'\r' && after + 1 < text.size() && text[after + 1] == u'\n' ? 2 : 1;
        }
        start = after + 1;
    });
    QString result = text.left(kept);
    if (result.isEmpty())
        result = kInventoryHeader + end;
    else if (!isLineBreak(result.back()))
        result += end;
    return result + line + end;
}

} // namespace vm
