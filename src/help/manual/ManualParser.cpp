/*
 * Turns the manual's text into chapters and each chapter's lines into typed blocks. parseManual
 * splits the text at line feeds, gathers body lines until the next valid chapter line, and then
 * hands them to parseManualBlocks. That function walks the lines with one index, and the first
 * characters at the index choose the block that takes one or more lines. A run of table lines goes
 * on to parseManualTable, which cuts each row with splitManualTableRow. The functions share no
 * state, so each can be called alone.
 */
#include "help/manual/ManualParser.h"

#include "model/NumberEntry.h"
#include "model/Text.h"

namespace vm {

namespace {

bool startsWith(const QString &line, const char *prefix)
{
    return line.startsWith(QLatin1String(prefix));
}

// The first character is numeric in Unicode's sense ("7", "٣", "½"), read by code point so
// that digits outside the basic plane count too.
bool startsWithNumber(const QString &line)
{
    if (line.isEmpty())
        return false;
    const QChar first = line.front();
    if (first.isHighSurrogate() && line.size() > 1 && line.at(1).isLowSurrogate())
        return QChar::isNumber(QChar::surrogateToUcs4(first, line.at(1)));
    return first.isNumber();
}

// The ". " may stand anywhere in the line, not just after the number.
bool opensNumberedList(const QString &line)
{
    return startsWithNumber(line) && line.contains(QLatin1String(". "));
}

bool opensBulletList(const QString &line)
{
    return startsWith(line, "- ") || startsWith(line, "* ");
}

// These starts mirror the branches of parseManualBlocks. A start that has a branch there but is
// not listed here, such as "|:", is swallowed when it follows paragraph text.
bool endsParagraph(const QString &line)
{
    return line.isEmpty() || startsWith(line, "### ") || startsWith(line, "#### ") || opensBulletList(line)
           || startsWith(line, "| ") || line == QLatin1String("---") || opensNumberedList(line);
}

// "|---", "|:---" and their shorter forms.
bool isSeparatorRow(const QString &line)
{
    // Only the first three characters decide, so the rest of the row is not looked at.
    return startsWith(line, "|--") || startsWith(line, "|:-");
}

} // namespace

std::vector<ManualSection> parseManual(const QString &text)
{
    std::vector<ManualSection> sections;
    QStringList pending;
    QString title;
    int64_t number = 0;

    // Stores the chapter collected so far. An empty title means that no chapter is open yet, which
    // is the state before the first chapter line.
    const auto close = [&] {
        if (title.isEmpty())
            return;
        sections.push_back({QStringLiteral("section") + QString::number(number), number, title,
                            manualSectionIcon(number), parseManualBlocks(pending)});
    };

    // Only line feeds split; a carriage return stays part of its line.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!startsWith(line, "## ")) {
            pending.append(line);
            continue;
        }
        // The first ". " parts number and title: "## 12. Export. Basics" gives 12 and "Export.
        // Basics".
        const QStringView rest = QStringView(line).mid(3);
        const qsizetype stop = rest.indexOf(QLatin1String(". "));
        // A "## " line without ". " or without a readable number is left out, and the lines after
        // it still go to the chapter already open.
        if (stop < 0)
            continue;
        const std::optional<int64_t> parsed = parseDecimalInteger(rest.left(stop));
        if (!parsed)
            continue;
        // close() reads number, title and pending of the previous chapter, so it has to run before
        // they are replaced.
        close();
        pending.clear();
        number = *parsed;
        title = rest.mid(stop + 2).toString();
    }
    // No chapter line follows the last chapter, so it is stored here.
    close();
    return sections;
}

std::vector<ManualBlock> parseManualBlocks(const QStringList &lines)
{
    std::vector<ManualBlock> blocks;
    const qsizetype count = lines.size();
    qsizetype i = 0;
    // Each branch moves i forward by at least one line, which is what ends the loop. A new branch
    // must do the same.
    while (i < count) {
        const QString &line = lines.at(i);
        if (line.isEmpty()) {
            ++i;
        } else if (startsWith(line, "### ")) {
            blocks.push_back(ManualHeading3{line.mid(4)});
            ++i;
        } else if (startsWith(line, "#### ")) {
            blocks.push_back(ManualHeading4{line.mid(5)});
            ++i;
        } else if (line == QLatin1String("---")) {
            blocks.push_back(ManualDivider{});
            ++i;
        } else if (startsWith(line, "| ") || startsWith(line, "|---") || startsWith(line, "|:")) {
            // After the opening line, a leading "|" alone is enough to stay in the table.
            const qsizetype begin = i;
            for (++i; i < count && lines.at(i).startsWith(QLatin1Char('|')); ++i) {
            }
            if (auto table = parseManualTable(lines.mid(begin, i - begin)))
                blocks.push_back(std::move(*table));
        } else if (opensBulletList(line)) {
            QStringList items;
            // "- a" gives "a", while "  - b" gives "  b". Those two leading spaces are the only
            // mark of nesting, and the chapter view reads them.
            for (; i < count; ++i) {
                const QString &item = lines.at(i);
                if (opensBulletList(item))
                    items.append(item.mid(2));
                else if (startsWith(item, "  - "))
                    items.append(QStringLiteral("  ") + item.mid(4));
                else
                    break;
            }
            blocks.push_back(ManualBulletList{items});
        } else if (opensNumberedList(line)) {
            // Later lines continue the list on a leading number character and any ".";
            // "3.5 mm pitch" gives the item "5 mm pitch".
            QStringList items;
            for (; i < count; ++i) {
                const QString &item = lines.at(i);
                const qsizetype dot = item.indexOf(QLatin1Char('.'));
                if (!startsWithNumber(item) || dot < 0)
                    break;
                // A line that ends at its first dot, such as "7.", adds no item but does not end
                // the list. The written number is not kept either; the view counts from 1.
                if (dot != item.size() - 1)
                    items.append(trimSpacesAndTabs(item.mid(dot + 1)));
            }
            if (!items.isEmpty())
                blocks.push_back(ManualNumberedList{items});
        } else {
            QStringList taken{line};
            for (++i; i < count && !endsParagraph(lines.at(i)); ++i)
                taken.append(lines.at(i));
            blocks.push_back(ManualParagraph{taken.join(QLatin1Char(' '))});
        }
    }
    return blocks;
}

std::optional<ManualTable> parseManualTable(const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines) {
        if (!isSeparatorRow(line))
            kept.append(line);
    }
    if (kept.isEmpty())
        return std::nullopt;
    // The first row that is not a separator becomes the header. Rows keep their own cell counts
    // here; the table view fits them to the header.
    ManualTable table{splitManualTableRow(kept.front()), {}};
    for (qsizetype r = 1; r < kept.size(); ++r)
        table.rows.push_back(splitManualTableRow(kept.at(r)));
    return table;
}

QStringList splitManualTableRow(const QString &line)
{
    QStringList cells;
    // "| a | b |" splits into four pieces, of which the outer two are empty and fall away.
    for (const QString &piece : line.split(QLatin1Char('|'))) {
        const QString cell = trimSpacesAndTabs(piece);
        if (!cell.isEmpty())
            cells.append(cell);
    }
    return cells;
}

} // namespace vm
