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

// The setting that holds the choice (written by the media-guide options, read by the exports).
inline constexpr const char *kContentLayoutSettingKey = "mediaGuideContentLayout";
// The layout the setting holds; perScreen when it is absent or holds any other text.
ContentLayoutExportMode contentLayoutSetting();

} // namespace vm
