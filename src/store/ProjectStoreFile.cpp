// ProjectStore: saving, autosaving and opening ".ledproject" files.

#include "store/ProjectStore.h"

#include "model/GearTemplateLibrary.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/SignalSectionTexts.h"
#include "model/plan/PlanTwins.h"
#include "store/DefaultLogo.h"
#include "store/ProjectFilePanels.h"
#include "store/SignalChainFit.h"
#include "store/WiringHolders.h"
#include "store/WholeFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <utility>
#include <malloc.h>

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

// Panels from which putting a project in place (its plans, power routes and first pictures,
// worked out on the window's thread) may take a good part of a second: a one-picture group of
// ten members of 4 × 1,000 low panels (40,000) took 0.8 s, a hundred members of 4 × 60 (24,000)
// some 0.3 s. A show of ordinary screens holds a few thousand.
constexpr int64_t kPanelsTakingLongToPutInPlace = 20'000;

bool takesLongToPutInPlace(const std::vector<ScreenWall> &walls)
{
    int64_t panels = 0;
    for (const ScreenWall &wall : walls) {
        panels = addSaturating(panels, ledPanelCount(wall));
        if (panels >= kPanelsTakingLongToPutInPlace)
            return true;
    }
    return false;
}

} // namespace

ProjectData ProjectStore::projectData() const
{
    ProjectData d;
    d.projectName = m_projectName;
    d.walls = m_walls;
    // A group of one the file held is written back while its screen still stands alone.
    if (!m_groupsOfOneSetAside.isEmpty()) {
        for (ScreenWall &w : d.walls) {
            const auto aside = m_groupsOfOneSetAside.constFind(w.id);
            if (aside == m_groupsOfOneSetAside.cend() || w.processorGroupID || w.subgroupID)
                continue;
            w.processorGroupID = aside->group;
            w.subgroupID = aside->subgroup;
        }
    }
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

void ProjectStore::alertSaveFailed(const QString &path, const QString &reason)
{
    emit alertRequested(kSaveFailedTitle,
                        QStringLiteral("The project could not be saved to \"%1\".\n\n%2").arg(path, reason), QString());
}

void ProjectStore::startWrite(BackgroundSave save, ProjectData snapshot)
{
    // One writer at a time, and no outcome dropped: an autosave may have started meanwhile
    // (behind the Save As panel's event loop).
    finishSaveInFlight();
    const QString path = save.path;
    m_saveInFlightInfo = std::move(save);
    const uint64_t write = ++m_writesStarted;
    m_saveInFlight = std::async(std::launch::async, [this, path, write, data = std::move(snapshot)] {
        SaveOutcome outcome;
        outcome.written = writeProjectData(path, data, &outcome.reason);
        // Delivered on the window's thread; dropped when the store is gone. A write taken
        // earlier (a save waits for the one before it) leaves the next one alone: taking
        // that one here would block the window until it is written.
        QMetaObject::invokeMethod(
            this,
            [this, write] {
                if (write == m_writesStarted)
                    finishSaveInFlight();
            },
            Qt::QueuedConnection);
        return outcome;
    });
}

void ProjectStore::finishSaveInFlight()
{
    takeSaveInFlight();
}

bool ProjectStore::takeSaveInFlight()
{
    if (!m_saveInFlight.valid())
        return false;
    SaveOutcome outcome;
    try {
        outcome = m_saveInFlight.get();
    } catch (...) {
        // The writer reports its failures; anything else that threw on the worker is one too.
        outcome = {false, QStringLiteral("The file could not be written.")};
    }
    const BackgroundSave save = std::move(m_saveInFlightInfo);
    // Edits made while the file was written are not in it: the project stays dirty for them.
    const bool editedMeanwhile = m_editCount != save.editCount;
    switch (save.kind) {
    case BackgroundSave::Kind::autosave:
        // Silent: a failed autosave leaves the project dirty and the time of the last one as it
        // was. A file replaced meanwhile is no longer this project's.
        if (!outcome.written || m_currentProjectURL != save.path)
            return false;
        if (!editedMeanwhile)
            setDirty(false);
        setLastAutoSaveDate(QDateTime::currentDateTime());
        return true;
    case BackgroundSave::Kind::save:
        if (!outcome.written) {
            alertSaveFailed(save.path, outcome.reason);
            return false;
        }
        m_currentProjectURL = save.path;
        if (!editedMeanwhile)
            setDirty(false);
        return true;
    case BackgroundSave::Kind::saveAs:
        // A failed write renames nothing: the project's file, dirty flag and recents stay.
        if (!outcome.written) {
            alertSaveFailed(save.path, outcome.reason);
            return false;
        }
        // Renaming runs the dirty step, so the autosave timer runs after a Save As. A name
        // typed while the file was written is an edit, and it stays.
        if (m_projectName == save.projectName)
            setProjectName(save.fileName);
        m_currentProjectURL = save.path;
        if (!editedMeanwhile)
            setDirty(false);
        m_recentProjects.add(save.path);
        return true;
    }
    return false;
}

void ProjectStore::startSaveProject(const QString &path)
{
    finishSaveInFlight(); // one writer of the file at a time
    endOpenEntries();
    startWrite({BackgroundSave::Kind::save, path, m_editCount, m_projectName, {}}, projectData());
}

bool ProjectStore::saveProject(const QString &path)
{
    startSaveProject(path);
    return takeSaveInFlight();
}

bool ProjectStore::startSaveProjectAs()
{
    finishSaveInFlight();
    if (!m_filePanels)
        return false;
    // Before the panel: it takes the focus, and the entry would end after the snapshot.
    endOpenEntries();
    const QString extension = QLatin1String(kProjectFileExtension);
    const auto location = m_filePanels->chooseSaveLocation(
        QStringLiteral("Save Project"),
        sanitizeFileName(m_projectName, QStringLiteral("LED Project"), kMaxFileNameBytes - int(extension.size()))
            + extension);
    if (!location || location->isEmpty())
        return false;
    // The file is written under its new name; the project takes that name once it is written.
    const QString name = projectNameFromPath(*location);
    ProjectData data = projectData();
    data.projectName = name;
    startWrite({BackgroundSave::Kind::saveAs, *location, m_editCount, m_projectName, name}, std::move(data));
    return true;
}

bool ProjectStore::saveProjectAs()
{
    return startSaveProjectAs() && takeSaveInFlight();
}

bool ProjectStore::openProjectPanel()
{
    if (!m_filePanels)
        return false;
    endOpenEntries();
    const auto location = m_filePanels->chooseOpenLocation(QStringLiteral("Open Project"));
    return location && !location->isEmpty() && openProject(*location);
}

bool ProjectStore::openProject(const QString &path)
{
    // An entry left open would end in the opened project, which may hold the same screens.
    endOpenEntries();
    finishSaveInFlight();
    QString reason;
    std::optional<ProjectData> data;
    bool opened = false;
    // Reading and decoding touch nothing of the store: the window may show its progress meanwhile.
    const auto read = [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            reason = file.errorString();
        else
            data = decodeProjectFile(file.readAll(), &reason);
        return data && takesLongToPutInPlace(data->walls);
    };
    const auto apply = [&] {
        // An autosave may have started while the file was read: it belongs to the project before.
        finishSaveInFlight();
        if (!data)
            return;
        applyProjectData(*data, path);
        opened = true;
        data.reset();
        // The project before may have held far more than this one (a plan of the largest screens
        // is tens of megabytes): what it freed goes back to the system rather than stay with the
        // process.
        malloc_trim(0);
    };
    if (m_filePanels) {
        m_filePanels->runOpening(QFileInfo(path).fileName(), read, apply);
    } else {
        (void)read();
        apply();
    }
    if (!opened) {
        // The alert keeps its fixed texts; its details say which file and why.
        emit alertRequested(kOpenFailedTitle, kOpenFailedText, openFailureDetails(path, reason));
        return false;
    }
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
    // Older files may hold a Helios whose redundancy flags disagree with its mode: it opens as
    // the processor picker leaves it. A wiring the router made for other flags, or for another
    // loop, is routed anew; without signal redundancy the mode alone changes no route. A route
    // made by hand is the user's: it stays whole, flagged where it breaks the settled flags.
    for (ScreenWall &w : walls) {
        const RedundancyFlags saved{w.redundancy, w.processorRedundancy};
        if (!settleHeliosRedundancy(w))
            continue;
        const bool byHand = w.signalWiring && std::as_const(w).signalWiring->handMade;
        if (!byHand && (w.redundancy || saved != RedundancyFlags{w.redundancy, w.processorRedundancy}))
            w.signalWiring.reset();
    }
    // A screen whose group id no other screen holds (a group of one, as an earlier version may
    // have saved what was left of a group) stands alone, as taking the last but one member out
    // of a group leaves it: every page reads it as the screen alone. The file keeps the ids.
    m_groupsOfOneSetAside.clear();
    {
        QHash<QUuid, int> holders;
        for (const ScreenWall &w : walls) {
            if (w.processorGroupID)
                ++holders[*w.processorGroupID];
        }
        for (ScreenWall &w : walls) {
            if (!w.processorGroupID || holders.value(*w.processorGroupID) != 1)
                continue;
            m_groupsOfOneSetAside.insert(w.id, GroupOfOne{*w.processorGroupID, w.subgroupID});
            w.processorGroupID.reset();
            w.subgroupID.reset();
        }
    }
    {
        // The checks below work out the plans of the screens as they open, and the pages read
        // the same plans once the screens are in place: the write that puts them there belongs
        // to the same cycle, so those plans are held for the pages rather than let go and
        // worked out again (a good part of a second for the largest groups). The plans of the
        // project before are let go.
        letGoOfPlans();
        startPlanCycle();
        ++m_wallsWrittenDepth;
        const auto cycleDone = qScopeGuard([this] { --m_wallsWrittenDepth; });
        // A chain an earlier version routed through a cell the grid does not have drives nothing,
        // and one over panels outside its screen and its group, left by an earlier version's undo
        // or ungrouping, drives panels another wiring drives: routed again, or taken out.
        // A route made by hand on a screen that does not wire its panels (an earlier version
        // left a group's with the member that stood first), or a second copy of a group's route,
        // is settled as a change of the groups settles it: one route, read by every page.
        settleWiringHolders(walls);
        fitSignalChains(walls, m_signalRouter);
        // The power standard is the program's, not the file's: a wiring the router made under
        // another one, or another brightness or panel watts, is routed for what it opens under.
        rerouteStaleRoutedPower(walls);
        writeWalls(std::move(walls));
    }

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
    startLayoutFromScreensInPlace();
    m_currentProjectURL = path;
    setDirty(false);
    m_autoSaveTimer.stop();
    m_recentProjects.add(path);
    emit projectReplaced();
    emit projectDidLoad();
}

} // namespace vm
