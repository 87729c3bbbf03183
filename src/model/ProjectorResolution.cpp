#include "model/ProjectorResolution.h"

#include <QStringView>

namespace vm {

namespace {

struct ResolutionRow
{
    QStringView stored;
    int width;
    int height;
};

constexpr std::array<ResolutionRow, 7> kRows{{
    {u"HD 720p (1280×720)", 1280, 720},
    {u"WXGA (1280×800)", 1280, 800},
    {u"HD 1080p (1920×1080)", 1920, 1080},
    {u"WUXGA (1920×1200)", 1920, 1200},
    {u"WQHD (2560×1440)", 2560, 1440},
    {u"4K UHD (3840×2160)", 3840, 2160},
    {u"DCI 4K (4096×2160)", 4096, 2160},
}};

} // namespace

QString storedText(ProjectorResolution value)
{
    return kRows[caseIndex(value)].stored.toString();
}

QString displayText(ProjectorResolution value)
{
    return storedText(value);
}

int resolutionWidth(ProjectorResolution value)
{
    return kRows[caseIndex(value)].width;
}

int resolutionHeight(ProjectorResolution value)
{
    return kRows[caseIndex(value)].height;
}

bool isFourK(ProjectorResolution value)
{
    return value == ProjectorResolution::fourK || value == ProjectorResolution::dci4K;
}

std::optional<ProjectorResolution> projectorResolutionFromJson(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    // Older files wrote "HD (1920×1080)"; it and any other unknown text fall back to
    // 1080p so that a resolution never costs the user a screen.
    return fromStoredText<ProjectorResolution>(value.toString()).value_or(ProjectorResolution::hd1080p);
}

QJsonValue toJson(ProjectorResolution value)
{
    return storedText(value);
}

} // namespace vm
