#include "inventory/InventoryCsv.h"

#include "model/NumberEntry.h"
#include "model/Text.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

namespace vm {

namespace {

const QString kQuote = QStringLiteral("\"");

// A whole number after trimming; anything else (decimals, inner spaces, overflow) is 0.
int64_t wholeNumberOrZero(const QString &field)
{
    return parseDecimalInteger(trimSpacesAndTabs(field)).value_or(0);
}

} // namespace

QStringList splitInventoryLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text.at(i))) {
            lines.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    lines.append(text.mid(start));
    return lines;
}

QStringList parseCSVLine(const QString &line)
{
    // Whole user-perceived characters: a quote or comma carrying a combining mark is neither.
    QStringList clusters;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, line);
    qsizetype begin = 0;
    for (qsizetype next = boundaries.toNextBoundary(); next > 0; next = boundaries.toNextBoundary()) {
        clusters.append(line.mid(begin, next - begin));
        begin = next;
    }

    QStringList fields;
    QString field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < clusters.size(); ++i) {
        const QString &c = clusters.at(i);
        if (c == kQuote) {
            if (!inQuotes) {
                inQuotes = true;
            } else if (i + 1 < clusters.size() && clusters.at(i + 1) == kQuote) {
                field += kQuote;
                ++i;
            } else {
                inQuotes = false;
            }
        } else if (c == QLatin1String(",") && !inQuotes) {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.append(field);
    return fields;
}

std::map<QString, InventoryEntry> parseInventoryText(const QString &text)
{
    std::map<QString, InventoryEntry> items;
    const QStringList lines = splitInventoryLines(text);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = parseCSVLine(lines.at(i));
        if (fields.size() < 2)
            continue;
        const QString name = trimSpacesAndTabs(fields.at(0));
        if (name.isEmpty())
            continue;
        InventoryEntry entry;
        entry.inStock = wholeNumberOrZero(fields.at(1));
        entry.category = fields.size() > 2 ? trimSpacesAndTabs(fields.at(2)) : QString();
        entry.notes = fields.size() > 3 ? trimSpacesAndTabs(fields.at(3)) : QString();
        entry.cases = fields.size() > 4 ? wholeNumberOrZero(fields.at(4)) : 0;
        items[name] = entry;
    }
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
    const QByteArray bytes = file.readAll();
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

std::map<QString, InventoryEntry> parseInventoryFile(const QString &path)
{
    const std::optional<QString> text = readUtf8Text(path);
    return text ? parseInventoryText(*text) : std::map<QString, InventoryEntry>{};
}

QString csvField(const QString &text)
{
    QString field = lineBreaksAsSpaces(text);
    const bool quoted = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"'))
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

} // namespace vm
