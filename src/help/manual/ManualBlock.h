#pragma once
// One display block of a manual chapter. Texts keep their inline markup as written; the help
// window styles it when it draws them.

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace vm {

struct ManualHeading3
{
    QString text;
    bool operator==(const ManualHeading3 &) const = default;
};

struct ManualHeading4
{
    QString text;
    bool operator==(const ManualHeading4 &) const = default;
};

struct ManualParagraph
{
    QString text;
    bool operator==(const ManualParagraph &) const = default;
};

// Items as written; a nested item keeps the two spaces it starts with.
struct ManualBulletList
{
    QStringList items;
    bool operator==(const ManualBulletList &) const = default;
};

// The numbers written in the text are not kept: a list counts from 1 when drawn.
struct ManualNumberedList
{
    QStringList items;
    bool operator==(const ManualNumberedList &) const = default;
};

// Rows may be shorter or longer than the header; the window fills or cuts them to its width.
struct ManualTable
{
    QStringList headers;
    std::vector<QStringList> rows;
    bool operator==(const ManualTable &) const = default;
};

struct ManualDivider
{
    bool operator==(const ManualDivider &) const = default;
};

using ManualBlock = std::variant<ManualHeading3, ManualHeading4, ManualParagraph, ManualBulletList,
                                 ManualNumberedList, ManualTable, ManualDivider>;

} // namespace vm
