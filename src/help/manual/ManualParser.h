#pragma once
// Reads the manual's own block dialect: "## N. Title" chapters holding "### " and "#### "
// headings, paragraphs, "- " bullet lists, numbered lists, "|" tables and "---" dividers.
// It is not Markdown: lines are never trimmed, a line such as "3 panels fit. Then" opens a
// numbered list, and only "| " ends a paragraph. Nothing fails; what does not fit is dropped
// or read as paragraph text.

#include "help/manual/ManualBlock.h"
#include "help/manual/ManualSection.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vm {

// The chapters of the whole text, in text order. Text before the first chapter line and a
// chapter with an empty title are dropped; duplicate numbers give duplicate chapters.
std::vector<ManualSection> parseManual(const QString &text);

// The blocks of one chapter's body lines.
std::vector<ManualBlock> parseManualBlocks(const QStringList &lines);

// A table from a run of "|" lines; separator rows are removed wherever they stand, and a run
// of separators only gives no table.
std::optional<ManualTable> parseManualTable(const QStringList &lines);

// The non-empty cells of one "|" line, blanks trimmed; an empty cell vanishes, so the cells
// after it move left.
QStringList splitManualTableRow(const QString &line);

} // namespace vm
