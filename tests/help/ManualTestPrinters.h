/*
 * Turns parsed blocks and chapters into one-line text for gtest. A chapter prints its own fields
 * and then passes each block to the block printer, which writes string lists through the stream
 * operator.
 */
#pragma once
// Readable failure messages for manual blocks and chapters.

#include "help/manual/ManualSection.h"

#include <ostream>

namespace vm {

// The quotes make empty strings and blanks at either end visible: "a " and "" print as ["a ", ""].
inline std::ostream &operator<<(std::ostream &os, const QStringList &list)
{
    os << '[';
    for (qsizetype i = 0; i < list.size(); ++i)
        os << (i ? ", " : "") << '"' << list.at(i).toStdString() << '"';
    return os << ']';
}

inline void PrintTo(const ManualBlock &block, std::ostream *os)
{
    std::visit(
        [os](const auto &b) {
            using T = std::decay_t<decltype(b)>;
            // The type is chosen at compile time. The last branch serves the divider, which has no
            // text, and would also take a block type added later without its own branch.
            if constexpr (std::is_same_v<T, ManualHeading3>)
                *os << "h3(\"" << b.text.toStdString() << "\")";
            else if constexpr (std::is_same_v<T, ManualHeading4>)
                *os << "h4(\"" << b.text.toStdString() << "\")";
            else if constexpr (std::is_same_v<T, ManualParagraph>)
                *os << "p(\"" << b.text.toStdString() << "\")";
            else if constexpr (std::is_same_v<T, ManualBulletList>)
                *os << "bullets" << b.items;
            else if constexpr (std::is_same_v<T, ManualNumberedList>)
                *os << "numbered" << b.items;
            else if constexpr (std::is_same_v<T, ManualTable>) {
                *os << "table" << b.headers;
                for (const QStringList &row : b.rows)
                    *os << ' ' << row;
            } else
                *os << "divider";
        },
        block);
}

inline void PrintTo(const ManualSection &s, std::ostream *os)
{
    *os << s.id.toStdString() << " #" << s.number << " \"" << s.title.toStdString() << "\" " << s.icon.toStdString()
        << " {";
    for (const ManualBlock &b : s.blocks) {
        *os << ' ';
        PrintTo(b, os);
    }
    *os << " }";
}

} // namespace vm
