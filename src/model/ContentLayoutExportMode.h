#pragma once
// The media guide's content layout choice, kept in a setting (never in project files).

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class ContentLayoutExportMode {
    perScreen,
    fullRaster,
    perScreenAndParts,
};

template <>
struct EnumCases<ContentLayoutExportMode>
{
    static constexpr std::array<ContentLayoutExportMode, 3> values{ContentLayoutExportMode::perScreen, ContentLayoutExportMode::fullRaster, ContentLayoutExportMode::perScreenAndParts};
};

// The text written to files and settings; fromStoredText<ContentLayoutExportMode>() reads it back.
QString storedText(ContentLayoutExportMode value);

} // namespace vm
