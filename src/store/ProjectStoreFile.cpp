// ProjectStore: saving, autosaving and opening ".ledproject" files.

#include "store/ProjectStore.h"

#include "model/GearTemplateLibrary.h"
#include "store/DefaultLogo.h"
#include "store/ProjectFilePanels.h"
#include "store/WholeFileWriter.h"

#include <QFile>
#include <QFileInfo>

namespace vm {

namespace {

const QString kSaveFailedTitle = QStringLiteral("Could not save project");
const QString kOpenFailedTitle = QStringLiteral("Could not open project");
const QString kOpenFailedText = QStringLiteral("The file could not be read or is not a valid LED project.");

// The file's name on one line, the reason below it.
QString openFailureDetails(const QString &path, const QString &reason)
{
    return QFileInfo(path).fileName() + QLatin1Char('\n') + reason;
}

} // namespace

ProjectData ProjectStore::projectData() const
{
    ProjectData d;
    d.projectName = m_projectName;
    d.walls = m_walls;
    if (!m_logos.empty())
        d.logos = m_logos;
    d.selectedLogoID = m_selectedLogoID;
    d.summaryPDFVersion = m_summaryPDFVersion;
    d.mediaGuideVersion = m_mediaGuideVersion;
    d.manualAdditions = m_manualAdditions;
    d.gearOverrides = m_gearOverrides;
    if (!m_gearTemplates.empty())
        d.gearTemplates = m_gearTemplates;
    d.overlayShowTitles = m_overlayShowTitles;
    d.overlayShowLogo = m_overlayShowLogo;
    d.overlayShowSX40 = m_overlayShowProcessorZones;
    d.overlayShowCoords = m_overlayShowCoords;
    d.overlayShowLabels = m_overlayShowLabels;
    d.overlayShowGuides = m_overlayShowGuides;
    d.overlayShowSmpte = m_overlayShowSmpte;
    return d;
}

bool ProjectStore::writeProjectData(const QString &path, const ProjectData &data, QString *error) const
{
    QString reason;
    QString encodingFault;
    // Streamed to the file as it is encoded, written whole or not at all: an older file at
    // the location survives a failure.
    if (writeWholeFile(
            path, [&](QIODevice &device) { return writeProjectJson(device, data, &encodingFault); }, &reason))
        return true;
    if (error)
        *error = encodingFault.isEmpty() ? reason : encodingFault;
    return false;
}

bool ProjectStore::writeProjectFile(const QString &path, QString *error)
{
    if (!writeProjectData(path, projectData(), error))
        return false;
    m_currentProjectURL = path;
    setDirty(false);
    return true;
}

void ProjectStore::alertSaveFailed(const QString &path, const QString &reason)
{
    emit alertRequested(kSaveFailedTitle,
                        QStringLiteral("The project could not be saved to \"%1\".\n\n%2").arg(path, reason), QString());
}

bool ProjectStore::saveProject(const QString &path)
{
    finishSaveInFlight(); // one writer of the file at a time
    QString reason;
    if (writeProjectFile(path, &reason))
        return true;
    alertSaveFailed(path, reason);
    return false;
}

bool ProjectStore::saveProjectAs()
{
    finishSaveInFlight();
    if (!m_filePanels)
        return false;
    const QString extension = QLatin1String(kProjectFileExtension);
    const auto location = m_filePanels->chooseSaveLocation(
        QStringLiteral("Save Project"),
        sanitizeFileName(m_projectName, QStringLiteral("LED Project"), kMaxFileNameBytes - int(extension.size()))
            + extension);
    if (!location || location->isEmpty())
        return false;
    // The file is written under its new name first: a failed write renames nothing, and the
    // project's file, dirty flag and recent projects stay as they were.
    const QString name = projectNameFromPath(*location);
    ProjectData data = projectData();
    data.projectName = name;
    QString reason;
    if (!writeProjectData(*location, data, &reason)) {
        alertSaveFailed(*location, reason);
        return false;
    }
    // Renaming runs the dirty step, so the autosave timer runs after a Save As.
    setProjectName(name);
    m_currentProjectURL = *location;
    setDirty(false);
    m_recentProjects.add(*location);
    return true;
}

void ProjectStore::openProjectPanel()
{
    if (!m_filePanels)
        return;
    const auto location = m_filePanels->chooseOpenLocation(QStringLiteral("Open Project"));
    if (location && !location->isEmpty())
        openProject(*location);
}

bool ProjectStore::openProject(const QString &path)
{
    finishSaveInFlight();
    QString reason;
    std::optional<ProjectData> data;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else
        data = decodeProjectFile(file.readAll(), &reason);
    // A decoded file is still refused when a screen would stall or break the calculations.
    if (data) {
        if (auto fault = firstInvalidScreen(data->walls)) {
            reason = *fault;
            data.reset();
        }
    }
    if (!data) {
        // The alert keeps its fixed texts; its details say which file and why.
        emit alertRequested(kOpenFailedTitle, kOpenFailedText, openFailureDetails(path, reason));
        return false;
    }
    applyProjectData(*data, path);
    return true;
}

void ProjectStore::applyProjectData(const ProjectData &data, const QString &path)
{
    m_isLoadingProject = true;
    // The file's name names the project; the stored name is not used.
    setProjectName(projectNameFromPath(path));

    std::vector<ScreenWall> walls = data.walls;
    // Older files kept one brightness for the project; screens left at 100 take it.
    if (data.brightnessPercent && *data.brightnessPercent != 100.0) {
        for (ScreenWall &w : walls) {
            if (w.brightnessPercent == 100.0)
                w.brightnessPercent = *data.brightnessPercent;
        }
    }
    writeWalls(std::move(walls));

    if (data.logos && !data.logos->empty()) {
        setLogos(*data.logos);
        setSelectedLogoID(data.selectedLogoID ? data.selectedLogoID : std::optional<QUuid>(m_logos.front().id));
    } else if (data.logoImageData) {
        LogoEntry entry;
        entry.id = newUuid();
        entry.name = QStringLiteral("Logo");
        entry.imageData = *data.logoImageData;
        setLogos({entry});
        setSelectedLogoID(entry.id);
    } else if (auto logo = makeDefaultLogoEntry()) {
        setLogos({*logo});
        setSelectedLogoID(logo->id);
    }

    setSummaryPDFVersion(data.summaryPDFVersion.value_or(0));
    setMediaGuideVersion(data.mediaGuideVersion.value_or(0));
    setManualAdditions(data.manualAdditions.value_or(std::vector<ManualAddition>{}));
    setGearOverrides(data.gearOverrides.value_or(GearOverrides{}));
    setGearTemplates(mergeGearTemplates(data.gearTemplates, builtInGearTemplates()));

    setOverlayShowTitles(data.overlayShowTitles.value_or(true));
    setOverlayShowLogo(data.overlayShowLogo.value_or(true));
    setOverlayShowProcessorZones(data.overlayShowSX40.value_or(true));
    setOverlayShowCoords(data.overlayShowCoords.value_or(true));
    setOverlayShowLabels(data.overlayShowLabels.value_or(true));
    setOverlayShowGuides(data.overlayShowGuides.value_or(true));
    setOverlayShowSmpte(data.overlayShowSmpte.value_or(true));
    m_isLoadingProject = false;

    // The wiring saved in the file stays until an edit changes the layout.
    m_lastSignalLayoutSnapshot = signalLayoutSnapshot();
    m_currentProjectURL = path;
    setDirty(false);
    m_autoSaveTimer.stop();
    m_recentProjects.add(path);
    emit projectReplaced();
    emit projectDidLoad();
}

} // namespace vm
