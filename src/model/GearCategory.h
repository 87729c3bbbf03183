#pragma once
// Category of a gear-list line. The stored text is also the title shown in the gear list,
// the CSV and the PDF; lines sort by the declaration order of the cases.

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class GearCategory {
    fixtures,
    specialFixtures,
    riggingHanging,
    riggingFloor,
    riggingHardware,
    signal,
    power,
    control,
    additions,
    accessories,
    inventoryOnly,
};

template <>
struct EnumCases<GearCategory>
{
    static constexpr std::array<GearCategory, 11> values = {
        GearCategory::fixtures,      GearCategory::specialFixtures, GearCategory::riggingHanging,
        GearCategory::riggingFloor,  GearCategory::riggingHardware, GearCategory::signal,
        GearCategory::power,         GearCategory::control,         GearCategory::additions,
        GearCategory::accessories,   GearCategory::inventoryOnly,
    };
};

// The text written to files; fromStoredText<GearCategory>() reads it back.
QString storedText(GearCategory category);
// The text shown to users (the stored text itself).
QString displayText(GearCategory category);

// The category of a text typed by people (inventory files): spaces and tabs trimmed, any
// letter case, a few spellings of the rigging titles; anything unknown is Additions.
// Never gives inventoryOnly.
GearCategory lenientInit(const QString &text);

} // namespace vm
