#pragma once
// The ".ledproject" file: the record written to and read from it, its JSON form, the
// checks an opened file must pass and the merge of its gear templates with the library.

#include "model/GearOverride.h"
#include "model/GearTemplate.h"
#include "model/LogoEntry.h"
#include "model/ManualAddition.h"
#include "model/ScreenWall.h"
#include "store/FileNameSanitizer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class QIODevice;

namespace vm {

// Document type of project files, and what the file panels offer and accept.
inline constexpr const char *projectDocumentType = "com.velmarind.project";
inline constexpr const char *kProjectFileExtension = ".ledproject";
inline constexpr const char *kProjectFileFilter = "LED Project (*.ledproject)";

// The project file's contents. Optional fields are omitted from the file when absent;
// brightnessPercent and logoImageData are only ever read (older files).
struct ProjectData
{
    QString projectName;
    std::vector<ScreenWall> walls;
    std::optional<double> brightnessPercent;
    std::optional<QByteArray> logoImageData;
    std::optional<std::vector<LogoEntry>> logos;
    std::optional<QUuid> selectedLogoID;
    std::optional<int64_t> summaryPDFVersion;
    std::optional<int64_t> mediaGuideVersion;
    std::optional<std::vector<ManualAddition>> manualAdditions;
    std::optional<std::map<QString, GearOverride>> gearOverrides;
    std::optional<std::vector<GearTemplate>> gearTemplates;
    std::optional<bool> overlayShowTitles;
    std::optional<bool> overlayShowLogo;
    std::optional<bool> overlayShowSX40; // the processor-zone overlay
    std::optional<bool> overlayShowCoords;
    std::optional<bool> overlayShowLabels;
    std::optional<bool> overlayShowGuides;
    std::optional<bool> overlayShowSmpte;

    bool operator==(const ProjectData &other) const = default;
};

// "projectName" and "walls" are required; every other key may be absent or null. A value of
// the wrong type, or one screen or record that does not decode, fails the whole file.
template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);
template <>
std::optional<ProjectData> fromJson<ProjectData>(const QJsonObject &object, QString *error);

// Absent optionals are left out, never written as null.
QJsonObject toJson(const ProjectData &data);

// Writes the file's bytes to the device as they are made, the same as encodeProjectFile
// gives, without ever holding the whole document as a tree. False, with *error, on a
// non-finite real; what was written so far is then to be thrown away.
bool writeProjectJson(QIODevice &out, const ProjectData &data, QString *error);

// The file's bytes: compact JSON, the same as json::compact(toJson(data)). No value when a real is NaN or infinite (JSON cannot hold
// it); *error then names the field.
std::optional<QByteArray> encodeProjectFile(const ProjectData &data, QString *error);
// Parses and decodes the bytes; no value when they are not a valid project. Screens whose
// figures would stall or break the calculations (see model/ModelLimits.h) and repeated screen
// ids are refused as they are read; *error names the screen and the field.
std::optional<ProjectData> decodeProjectFile(const QByteArray &bytes, QString *error);

// What opening these screens, saved, would refuse: no value when every screen passes, else the
// first fault.
std::optional<QString> firstInvalidScreen(const std::vector<ScreenWall> &walls);

// The project's templates after opening: the library when nothing is stored, else the stored
// templates whole, in their order, followed by each library template whose name is missing.
std::vector<GearTemplate> mergeGearTemplates(const std::optional<std::vector<GearTemplate>> &stored,
                                             const std::vector<GearTemplate> &library);

// The file's last path component without its last extension ("Show 2.ledproject" -> "Show 2").
QString projectNameFromPath(const QString &path);

} // namespace vm
