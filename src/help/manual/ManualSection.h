#pragma once
// One numbered chapter of the manual with its blocks.

#include "help/manual/ManualBlock.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vm {

struct ManualSection
{
    QString id; // "section" + number, e.g. "section3"
    int64_t number = 0;
    QString title;
    QString icon; // symbol name
    std::vector<ManualBlock> blocks;
    bool operator==(const ManualSection &) const = default;
};

// The symbol of chapters 1 to 9; "doc.text" for any other number.
QString manualSectionIcon(int64_t number);

} // namespace vm
