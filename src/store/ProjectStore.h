#pragma once
// The one store of the open project. Every view reads it and edits it through its writers;
// each write of the project runs the edit cycle: dirty flag, the autosave timer restarted
// and, for the screens, a signal re-route when the signal layout changed.

#include "model/CustomProduct.h"
#include "model/GearOverride.h"
#include "model/GearTemplate.h"
#include "model/GearItem.h"
#include "model/InventoryEntry.h"
#include "model/KeptFigures.h"
#include "model/LogoEntry.h"
#include "model/ManualAddition.h"
#include "model/PanelCoord.h"
#include "model/PowerPhase.h"
#include "model/PowerStandard.h"
#include "model/ProcessorGroup.h"
#include "wiring/router/WiringAutoRouter.h"
#include "model/ProcessorPool.h"
#include "model/ScreenWall.h"
#include "model/SignalPortAssignment.h"
#include "store/ProjectDocument.h"
#include "store/RecentProjects.h"
#include "store/WallLayout.h"
#include "model/WiringRoutingMode.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QSettings;
class QUndoStack;

namespace vm {

class ProjectFilePanels;
struct PlannedPowerRoute;
struct PowerFigureRoutes;

// Settings keys the store reads and writes.
inline constexpr const char *kUseMetricKey = "useMetric";
inline constexpr const char *kPowerStandardKey = "powerStandard";
inline constexpr const char *kGlobalBrightnessKey = "globalBrightness";
inline constexpr const char *kCustomProductsKey = "customProducts_v1";

// Posted (as ProjectStore::projectDidLoad) after a project file was opened and applied.
inline constexpr const char *kProjectDidLoadNotification = "VelmarindProjectDidLoad";

class ProjectStore : public QObject
{
    Q_OBJECT

public:
    // Routes one screen or the screens of one processor group: (screens, mode, ignoreBudget).
    using SignalRouter =
        std::function<std::vector<SignalPortAssignment>(const std::vector<ScreenWall> &, WiringRoutingMode, bool)>;
    // Routes the power of one screen or the screens of one processor group: (screens, how each
    // screen's circuits are sized).
    using PowerRouter =
        std::function<std::vector<PowerDistro>(const std::vector<ScreenWall> &, const WiringAutoRouter::CircuitSizingOf &)>;
    using GearOverrides = std::map<QString, GearOverride>;

    static constexpr std::chrono::milliseconds kAutoSaveInterval{120'000};

    // What changed during one turn of the event loop: announced once, by changesSettled, when
    // the turn's writes are done, however many writes an operation or a loop of them made.
    struct Changes
    {
        using Signal = void (ProjectStore::*)();
        // The change signals emitted, each once, in order of first emission.
        std::vector<Signal> emitted;
        // Screens written, added or removed, by id. A whole-list write names only the screens
        // that differ from the ones they replace.
        std::set<QUuid> walls;
        // Screens were added, removed or reordered.
        bool wallOrder = false;

        bool contains(Signal signal) const;
        bool containsAny(std::initializer_list<Signal> wanted) const;
    };

    // One empty default screen, the built-in logo (not selected), the three settings, the
    // recent projects and the custom products. No gear templates until newProject or an open.
    explicit ProjectStore(QObject *parent = nullptr);
    ~ProjectStore() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- Project state and its writers ----------------------------------------------------
    const QString &projectName() const { return m_projectName; }
    void setProjectName(const QString &name);

    // Views get the screens read-only; every change goes through the writers below. Each call
    // of a writer is one write: it runs the full cycle once.
    // Operations take identifiers by value, so a reference into the store's own list, which a
    // write may move or change, is safe to pass.
    const std::vector<ScreenWall> &walls() const { return m_walls; }
    std::optional<ScreenWall> wall(QUuid id) const;
    // The first screen with the id, read in place; valid until the next write of the screens.
    const ScreenWall *findWall(QUuid id) const;
    // Replaces the whole list.
    void setWalls(std::vector<ScreenWall> walls);
    // Edits the first screen with that id. Nothing happens, and false is returned, when no
    // screen has the id.
    bool updateWall(QUuid id, const std::function<void(ScreenWall &)> &edit);
    // Edits the screen at that position; false, and no write, when there is none.
    bool updateWallAt(size_t index, const std::function<void(ScreenWall &)> &edit);
    // Edits every screen whose id is among ids, in list order, as one write; returns how many
    // were edited (no write when none).
    size_t updateWalls(const std::set<QUuid> &ids, const std::function<void(ScreenWall &)> &edit);
    // A group-wide setting: edits every screen of the group, as one write; returns how many.
    size_t updateGroupWalls(QUuid groupID, const std::function<void(ScreenWall &)> &edit);
    // Edits every screen of the project, as one write.
    void updateAllWalls(const std::function<void(ScreenWall &)> &edit);
    // Stores the auto-router's power wiring on the screen with that id when it has none (an
    // empty one counts as present); false, and no write, otherwise. Not an edit: it fills in
    // what the screens already decide and replaces nothing, so it marks nothing dirty, restarts
    // no autosave and asks nobody to save it.
    bool fillMissingPowerWiring(QUuid id, PowerWiringData wiring);
    // Puts the screens in the order of the given positions (each position once); anything else
    // is refused and nothing is written.
    bool reorderWalls(const std::vector<size_t> &order);

    bool isRefreshingWiring() const { return m_isRefreshingWiring; }
    // The layout key the screens were last routed for (or opened with).
    QString lastSignalLayoutSnapshot() const;

    const std::vector<LogoEntry> &logos() const { return m_logos; }
    void setLogos(std::vector<LogoEntry> logos);
    const std::optional<QUuid> &selectedLogoID() const { return m_selectedLogoID; }
    void setSelectedLogoID(const std::optional<QUuid> &id);
    int64_t summaryPDFVersion() const { return m_summaryPDFVersion; }
    void setSummaryPDFVersion(int64_t version);
    int64_t mediaGuideVersion() const { return m_mediaGuideVersion; }
    void setMediaGuideVersion(int64_t version);

    // The selected logo's image; the first logo's when none (or an unknown one) is selected.
    std::optional<QByteArray> selectedLogoImageData() const;
    // Appends a logo and selects it.
    void addLogo(const QString &name, const QByteArray &imageData);
    // Removes the selected logo and selects the first remaining one.
    void removeSelectedLogo();

    // User settings beside the project: written to the settings, never dirty.
    bool useMetric() const { return m_useMetric; }
    void setUseMetric(bool useMetric);
    PowerStandard powerStandard() const { return m_powerStandard; }
    void setPowerStandard(PowerStandard standard);
    double globalBrightness() const { return m_globalBrightness; }
    void setGlobalBrightness(double percent);
    // One brightness for the whole project: the setting above and every screen's
    // brightnessPercent, the screens in one write.
    void setProjectBrightness(double percent);

    const std::vector<ManualAddition> &manualAdditions() const { return m_manualAdditions; }
    void setManualAdditions(std::vector<ManualAddition> additions);
    const GearOverrides &gearOverrides() const { return m_gearOverrides; }
    void setGearOverrides(GearOverrides overrides);
    const std::vector<GearTemplate> &gearTemplates() const { return m_gearTemplates; }
    void setGearTemplates(std::vector<GearTemplate> templates);

    bool overlayShowTitles() const { return m_overlayShowTitles; }
    void setOverlayShowTitles(bool on);
    bool overlayShowLogo() const { return m_overlayShowLogo; }
    void setOverlayShowLogo(bool on);
    bool overlayShowProcessorZones() const { return m_overlayShowProcessorZones; }
    void setOverlayShowProcessorZones(bool on);
    bool overlayShowCoords() const { return m_overlayShowCoords; }
    void setOverlayShowCoords(bool on);
    bool overlayShowLabels() const { return m_overlayShowLabels; }
    void setOverlayShowLabels(bool on);
    bool overlayShowGuides() const { return m_overlayShowGuides; }
    void setOverlayShowGuides(bool on);
    bool overlayShowSmpte() const { return m_overlayShowSmpte; }
    void setOverlayShowSmpte(bool on);

    // The user's products; not project data, so writing the list marks nothing dirty.
    // Whoever writes it calls saveCustomProducts.
    const std::vector<CustomProduct> &customProducts() const { return m_customProducts; }
    void setCustomProducts(std::vector<CustomProduct> products);

    bool isDirty() const { return m_isDirty; }
    const std::optional<QDateTime> &lastAutoSaveDate() const { return m_lastAutoSaveDate; }
    bool isLoadingProject() const { return m_isLoadingProject; }
    bool isAutoSaveScheduled() const { return m_autoSaveTimer.isActive(); }
    // A project the user chose not to save must not be written behind their back.
    void stopAutoSave() { m_autoSaveTimer.stop(); }
    RecentProjects &recentProjects() { return m_recentProjects; }
    const RecentProjects &recentProjects() const { return m_recentProjects; }
    // Where the project's file is: set by a successful save or open, cleared by newProject.
    const std::optional<QString> &currentProjectURL() const { return m_currentProjectURL; }

    // ---- Edit cycle -----------------------------------------------------------------------
    // The key of every signal-relevant value of the screens; a change of it re-routes.
    QString signalLayoutSnapshot() const;
    // When the key changed, re-routes each processor group and lone LED screen whose own part
    // of the key changed, unless its route was made by hand: that one stands, fitted to the
    // screens as they now stand as on opening a file; every other screen keeps its wiring.
    void refreshSignalWiringIfLayoutChanged();
    // Resets the project to one default screen, the default logo and the built-in templates.
    void newProject();
    // Restarts the one-shot autosave timer.
    void scheduleAutoSave();
    // The timer's action: takes a snapshot of the project and writes it to its file on a worker
    // thread, silently, so the window never waits for the disk. After a successful write,
    // lastAutoSaveDate is stamped and the project is clean unless it was edited meanwhile;
    // a failed write leaves it dirty. While one write is in flight no other starts.
    void runAutoSave();
    bool isSaveInFlight() const { return m_saveInFlight.valid(); }
    // Waits for a write in flight (an autosave, Save or Save As) and takes its result, as the
    // window's thread does by itself once the write is done; quitting, opening, a new project
    // and every other save call it first.
    void finishSaveInFlight();

    // ---- Open field entries -------------------------------------------------------------------
    // A view's number field that writes whole numbers while they are typed holds an entry open
    // until Return or focus loss, and what it wrote on the way may be a value it then refuses.
    // Before the project is written to a file or put aside, each open entry ends as Return ends
    // it: entriesEnding asks the views, which end theirs through the store's writers. Every save,
    // opening a file and a new project call it first. The autosave, which the user does not see,
    // calls it with keepOpen: what Return would store is stored, and the entries stay open, so
    // one typed across an autosave is still one entry.
    void endOpenEntries(bool keepOpen = false);
    // The number of edits so far: a view that wrote on its own tells by it whether anything else
    // wrote since.
    uint64_t editCount() const { return m_editCount; }
    // An entry's writes taken back: the edit is written when it changes anything, as one write.
    // backTo, when given, is the edit count the entry began at, with nothing but the entry
    // written since: the project is then as it was, and clean again if it was clean then.
    void takeBackWrites(const std::set<QUuid> &ids, const std::function<void(ScreenWall &)> &edit,
                        std::optional<uint64_t> backTo);

    // ---- Project file -------------------------------------------------------------------------
    // The record the file holds, built from the store.
    ProjectData projectData() const;
    // Save: takes a snapshot of the project here and encodes and writes it to the file on a
    // worker thread; the window goes on meanwhile. When the write is taken (finishSaveInFlight)
    // the file is the project's and the project clean, unless it was edited meanwhile (it then
    // stays dirty). A failure moves nothing, leaves the project dirty and emits
    // alertRequested("Could not save project", the file and the system's reason).
    void startSaveProject(const QString &path);
    // The same, waiting for the write: true when the file was written.
    bool saveProject(const QString &path);
    // Save As: asks for a location here, then writes as startSaveProject does, under the file's
    // name. When the write is taken the project is named after the file (unless it was renamed
    // meanwhile), the file is its own and remembered among the recent projects. A cancelled
    // panel (false) or a failed write changes nothing (name, file, dirty flag, recents).
    bool startSaveProjectAs();
    // The same, waiting for the write: true when the file was written.
    bool saveProjectAs();
    // Asks for a project file and opens it: true when one was chosen and opened.
    bool openProjectPanel();
    // Reads, checks and applies the file. A file that cannot be read, decoded or checked
    // leaves the project untouched and emits alertRequested("Could not open project", ...)
    // with the file's name and the reason as details.
    bool openProject(const QString &path);

    // ---- Project totals, groups and pools, power, gear list ------------------------------
    // All computed afresh from the screens on every read; nothing is cached.

    // Screens with both a width and a height (projectors included), in project order.
    std::vector<ScreenWall> activeWalls() const;
    // The same read in place; valid until the next write of the screens.
    std::vector<const ScreenWall *> activeWallRefs() const;
    bool hasActiveWalls() const;
    // One per lone screen and per group; a mirrored group one per member.
    int64_t totalProcessorCount() const;
    // The LED panels of the active screens; projectors are no panels.
    int64_t totalPanelCount() const;
    // Each screen's weight raised to the next hundredth of a pound before adding.
    double totalWeightLbs() const;
    // Whole pounds or kilograms as every page writes a weight: "1234lbs", "559kg".
    QString totalWeightText() const;
    // Per group: its wired ports while its wiring covers every panel, else the members' calculated ports.
    int64_t totalSignalPorts() const;

    // One group per processorGroupID (a lone screen keyed by its id) and one pool per
    // processorPoolID of a group's first screen, each in order of first appearance.
    std::vector<ProcessorGroup> processorGroups() const;
    std::vector<ProcessorPool> processorPools() const;
    // The same read in place (the store's own screens by address); valid until the next write
    // of the screens. What the totals and the gear list use.
    std::vector<ProcessorGroupRef> processorGroupRefs() const;
    std::vector<ProcessorPoolRef> processorPoolRefs() const;
    // Processor units of the project, units of a pool shared by its groups.
    int64_t pooledProcessorCount() const;

    using PhaseValues = std::map<PowerPhase, double>; // always holds X, Y and Z
    using WallsByID = WiringAutoRouter::WallsById;
    double totalWattsFullWhite() const;
    // Amperes on the project's power standard, raised to the next 0.01 A.
    double totalAmpsFullWhite() const;
    double totalWattsAtBrightness() const;
    double totalAmpsAtBrightness() const;
    // The power of a screen or group not routed yet stands on the route the wiring tab will give
    // it (plannedPowerRoutes), so these read the same before and after it is routed.
    // Socapex outputs with panels on their circuits, or added by hand.
    int64_t usedSocapexOutputCount() const;
    // Watts per phase at brightness: the power wiring's circuits, each cell at its CellWatts figure,
    // plus the load of every active screen that no power wiring covers (a projector's), spread
    // evenly (all on X for single-phase standards).
    PhaseValues phaseLoads() const;
    // Amperes per phase, raised to the next 0.1 A; single-phase standards put the whole current on X.
    PhaseValues phaseAmps() const;
    // The same at full white: what distros and circuits must carry whatever the brightness.
    PhaseValues phaseLoadsFullWhite() const;
    PhaseValues phaseAmpsFullWhite() const;
    // sum + the panel's CellWatts figure on its screen (`owner` when its id is not among the screens).
    static double addPanelLoadForCoord(double sum, const PanelCoord &panel, const WallsByID &wallsByID,
                                       const ScreenWall &owner);

    // The engine's lines for the active screens.
    std::vector<GearItem> computedGearItems() const;
    // The engine's lines, then one line per manual addition, with the overrides applied by name.
    std::vector<GearItem> gearListItems() const;
    // Merges into the entry under `name`: an absent figure keeps the one already stored.
    void setGearOverride(const QString &name, std::optional<int64_t> calculated, std::optional<int64_t> spare);
    void addManualAdditions(const std::vector<ManualAddition> &additions);
    // Removes every addition with the id (dirty step even when none matched).
    void removeManualAddition(QUuid id);
    // Re-files the "Additions" entries by the category the inventory gives their items.
    void recategorizeManualAdditions(const std::map<QString, InventoryEntry> &items);

    // The template sheet's edits, each one write of the whole template list. Templates are
    // known by id; only the library compares names (exact text).
    // Replaces the first template with the id in its place, else appends.
    void saveGearTemplate(const GearTemplate &edited);
    void removeGearTemplate(QUuid id);
    // The templates at the offsets, in their order, go before the one that stood at the
    // destination (at the end when it is the count). Offsets beyond the list are ignored.
    void moveGearTemplates(const std::set<size_t> &offsets, size_t destination);
    void deleteGearTemplates(const std::set<size_t> &offsets);
    // Appends a copy under a new id, no longer built in, unless a template has the name already;
    // answers whether it did.
    bool addLibraryGearTemplate(const GearTemplate &libraryTemplate);

    // ---- Custom products -------------------------------------------------------------------
    void loadCustomProducts();
    void saveCustomProducts();
    void addCustomProduct(const CustomProduct &product);
    // Replaces the definition with the same id and updates the screens that use it.
    void updateCustomProduct(CustomProduct product);
    // Removes the definition; its screens become "ROE Graphite" screens without customSpec.
    void deleteCustomProduct(QUuid id);

    // ---- Pool, group and screen operations ----------------------------------------------
    // A screen is found as the first of walls() with the id; an unknown id does nothing unless
    // noted. Each field of each screen is written by itself through the screens' writer, so
    // every write runs the full edit cycle, even when it stores the value already held.
    static bool wallInGroup(const ScreenWall &wall, const QUuid &groupID);
    static bool wallHasSubgroup(const ScreenWall &wall, const QUuid &subgroupID);
    // The group's first screen holds the pool; a group without screens is in none.
    static bool wallInPool(const ProcessorGroup &group, const QUuid &poolID);

    // Pools the screen's whole group, or the screen alone when it is standalone.
    void setProcessorPool(QUuid wallID, std::optional<QUuid> poolID);
    // Puts both screens' groups into A's pool, else B's, else a new one.
    void linkProcessorPool(QUuid wallA, QUuid wallB);
    // Takes the screen's group out of its pool; a pool left with one group dissolves.
    void unlinkProcessorPool(QUuid wallID);

    // Writes groupPanelCol = x, then groupPanelRow = y.
    void setGroupPanelPosition(QUuid wallID, int64_t x, int64_t y);
    // Lays the group's screens side by side in list order from x = 0, all at y = 0.
    void arrangeGroupInRow(QUuid groupID);
    // Mirror and unified flags on every member; switching mirroring on stacks them at (0, 0).
    void setGroupModes(QUuid groupID, bool mirror, bool unified);
    // Takes the screen out of its group; a group or subgroup left with one screen dissolves.
    void removeFromProcessorGroup(QUuid wallID);
    // Clears the subgroup on every screen of the project that holds it.
    void dissolveSubgroup(QUuid subgroupID);
    // Appends a new member right of the group's rightmost one (at 0 when the group is empty),
    // with only the signal settings, product and colour of the group's first screen, or of
    // fallback when the group has none; returns its id. One write.
    QUuid addScreenToGroup(QUuid groupID, const ScreenWall &fallback);
    // Swaps the member with its neighbour in the group (direction -1 up, +1 down) as one write;
    // screens of other groups keep their places. Returns the group's first screen after the
    // swap, or nothing when nothing moved.
    std::optional<QUuid> moveGroupMember(QUuid memberID, QUuid groupID, int direction);
    // Every member leaves the group and both signal modes: three writes per screen, in list
    // order; subgroups, positions and everything else stay.
    void ungroupAll(QUuid groupID);
    // Writes the name into every other screen of that screen's group, one write each.
    void propagateGroupName(QUuid wallID, const QString &name);
    // Where the screen's split part ends on the group canvas: the split offset plus the width
    // of the columns past the split column; nothing without a group or a split column.
    static std::optional<int64_t> splitPartEnd(const ScreenWall &wall);
    // After the screen's split changed: the other members of its group at or right of the end
    // the caller remembers move by (new end - remembered end), one write each. Before any end
    // was applied (none), the screen's right edge as it stands now is that end. Returns the end
    // to remember next (the remembered one when the screen has no split part).
    std::optional<int64_t> shiftMembersPastSplitPart(QUuid wallID, std::optional<int64_t> appliedEnd);

    // Forms one new processor group of the primary and the chosen screens, keeping screens
    // that came from one earlier group together as a subgroup; an empty choice sets the
    // primary standalone.
    void combineScreens(QUuid primaryID, const std::set<QUuid> &chosenIDs);

    // Appends a default screen coloured by its position; returns its id.
    QUuid addWall();
    // Leaves the screen's group, then removes it; writes once even for an unknown id.
    void removeWall(QUuid wallID);
    // Inserts a standalone copy ("<name> Copy") after the screen, or appends it.
    void duplicateWall(const ScreenWall &wall);
    // Inserts copies of the group's screens as a new group after its last screen, one write per copy.
    void duplicateGroup(QUuid groupID);
    // Every screen of the group takes the group name, as one write; their own names stay.
    void renameGroup(QUuid groupID, const QString &name);
    // Removes every screen of the group as one write. What is left holds no group or subgroup
    // of one screen: a subgroup the removed screens shared with a single other screen dissolves.
    void removeGroup(QUuid groupID);
    // Runs change, the caller's own writes of the screens through the store, and pushes one step
    // named text ("Delete Screen") onto the stack; the push does not run it again. A change that
    // leaves nothing for the step to put back pushes no step. The step keeps only what the change did, by screen id: the screens it removed
    // or added, with their places, and on the screens it kept the group, subgroup, pool,
    // group-canvas place, routing direction and wiring fields it changed. Its undo puts back just
    // that, in one write: a kept screen's field only while it holds what the change left there
    // (and, past the group fields, while the screen stands in the group it stood in), the removed
    // screens as they were when last removed; redo does the same the other way. A screen gone
    // since is left gone. Every other screen and field stays as it is.
    void recordWallsStep(QUndoStack &undoStack, const QString &text, const std::function<void()> &change);
    // ---- end of pool, group and screen operations --------------------------------------

    // ---- Services ------------------------------------------------------------------------------
    // When the layout changes, the re-route calls this for each group and lone screen whose
    // layout changed; without one, nothing is routed.
    void setSignalRouter(SignalRouter router) { m_signalRouter = std::move(router); }
    // The same for the power wiring of those whose panels changed; without one, nothing is
    // routed on a layout change.
    void setPowerRouter(PowerRouter router) { m_powerRouter = std::move(router); }
    // Not owned; without panels Save As and the open panel do nothing.
    void setFilePanels(ProjectFilePanels *panels) { m_filePanels = panels; }
    void setAutoSaveInterval(std::chrono::milliseconds interval);

signals:
    void projectNameChanged();
    void wallsChanged();
    void logosChanged();
    void selectedLogoIDChanged();
    void versionsChanged();
    void useMetricChanged();
    void powerStandardChanged();
    void globalBrightnessChanged();
    void manualAdditionsChanged();
    void gearOverridesChanged();
    void gearTemplatesChanged();
    void overlaysChanged();
    void customProductsChanged();
    void dirtyChanged();
    void lastAutoSaveDateChanged();
    void recentProjectsChanged();
    // Any of the above.
    void changed();
    // Once per event-loop turn in which any of the above was emitted, after the turn's writes:
    // what views refresh on, so each refreshes once per user action.
    void changesSettled(const vm::ProjectStore::Changes &changes);
    // A project file was opened and applied.
    void projectDidLoad();
    // The open project was replaced by a new one or by an opened file; steps that restore
    // the old one's screens no longer apply.
    void projectReplaced();
    // Views end their open field entries now (endOpenEntries).
    void entriesEnding(bool keepOpen);
    // A failure the user must see, as a modal warning alert; details (may be empty) say
    // which file and why.
    void alertRequested(const QString &title, const QString &text, const QString &details);

private:
    // The step recordWallsStep pushes; it writes through the members below.
    class WallsStepCommand;

    // Marks the project dirty and restarts the autosave timer, unless a project is loading.
    void dirtyStep();
    // The one writer of the screens: store, announce, dirty step, re-route check.
    void writeWalls(std::vector<ScreenWall> walls);
    // The steps every write of the screens runs after the list changed in place; the screens
    // written are noted for changesSettled first.
    void wallsWritten();
    void noteWallWritten(const QUuid &id)
    {
        m_pendingChanges.walls.insert(id);
        setWallStamp(id, nextWallStamp());
    }
    // A screen about to be edited in place has no stamp until the write is noted.
    void unstampWall(const QUuid &id) { setWallStamp(id, std::nullopt); }
    void setWallStamp(const QUuid &id, std::optional<uint64_t> stamp);
    std::optional<uint64_t> wallStamp(const QUuid &id) const;
    void noteWallOrderChanged() { m_pendingChanges.wallOrder = true; }
    // Edits each screen for which `which` holds; one write when any did. Returns how many.
    size_t updateWallsWhere(const std::function<bool(const ScreenWall &)> &which,
                            const std::function<void(ScreenWall &)> &edit);
    // Inserts at the position (the end when past it), as one write.
    void insertWall(size_t at, ScreenWall wall);
    // Removes every screen for which the test holds, as one write (also when none did).
    void eraseWalls(const std::function<bool(const ScreenWall &)> &which);
    // Posts the announcement of the pending changes, once per turn.
    void noteChange(Changes::Signal signal);
    void settleChanges();
    void setDirty(bool dirty);
    void setLastAutoSaveDate(const std::optional<QDateTime> &date);
    void setOverlay(bool &field, bool on);
    void announce(void (ProjectStore::*signal)());
    // Encodes and writes the file atomically (on any thread: it reads only its arguments).
    bool writeProjectData(const QString &path, const ProjectData &data, QString *error) const;
    void alertSaveFailed(const QString &path, const QString &reason);
    void applyProjectData(const ProjectData &data, const QString &path);
    // What a write in flight was started for, and what the project was when its snapshot was taken.
    struct BackgroundSave
    {
        enum class Kind { autosave, save, saveAs };
        Kind kind = Kind::autosave;
        QString path;
        uint64_t editCount = 0; // m_editCount when the snapshot was taken
        QString projectName;    // the project's name then
        QString fileName;       // Save As: the name after the file
    };
    struct SaveOutcome
    {
        bool written = false;
        QString reason;
    };
    // Writes the snapshot on a worker thread; the window's thread takes the outcome.
    void startWrite(BackgroundSave save, ProjectData snapshot);
    // A new or opened project: its screens' layout is the one its wiring stands for.
    void startLayoutFromScreensInPlace();
    // Every screen's layout, in list order.
    std::vector<WallLayout> wallLayouts() const;
    // Re-routes the power of every wired group and lone screen whose route reads other inputs
    // than when its screens were last seen (powerRouteInputs), as a change of the power standard
    // or of the Wiring tab's power settings does: no routed circuit is left sized for a standard,
    // brightness or panel watts that no longer apply. A wiring made by hand stands, flagged
    // where it no longer fits. Screens the change does not reach are not written. While a
    // project loads it only notes what it finds.
    void reroutePowerForChangedInputs();
    // Re-routes the power of the groups and lone screens named by their group id or own id
    // whose panels or their layout changed: a wiring left with panels on no circuit, or with
    // panels the screen lacks, would stand for figures no route gives. A wiring made by hand
    // stands, read fitted to its screens as they stand; a group's goes with the group's first
    // screen with panels. Members that no longer hold their unit's wiring drop what they held.
    void reroutePowerForChangedLayouts(const std::set<QUuid> &units);
    // What made the store route a unit's power again.
    enum class PowerRerouteCause
    {
        inputs, // what its routes read besides the layout
        layout, // its panels or their layout: its later screens drop any wiring of their own
    };
    // Routes, with `router`, the power of the units named (group id or own id) whose first screen
    // with panels holds power wiring, and writes each route that comes out otherwise, or made
    // under other settings than the stored one.
    void reroutePowerOfUnits(const std::set<QUuid> &units, const PowerRouter &router, PowerRerouteCause cause);
    // In the screens of a project being opened, each power wiring the router made under other
    // inputs than the ones it opens under (the standard is the program's, not the file's) is
    // routed for these; a wiring made by hand stands (powerWiringsReadNow). An undo step names
    // the `units` it brought back. Returns the screens whose wiring changed.
    std::vector<QUuid> rerouteStaleRoutedPower(std::vector<ScreenWall> &walls,
                                               const std::set<QUuid> *units = nullptr) const;
    // What a power route reads of one screen besides its layout: as the screen holding the
    // wiring, its circuit limit, the most it loads one chain with and its watt factor; as any
    // screen of the route, its panels' watts (a custom product's can change). The product is
    // noted too: a new product is a change of layout, routed as one.
    struct PowerRouteInputs
    {
        double circuitWatts = 0;
        double chainLimit = 0;
        double factor = 1;
        double panelWatts = 0;
        ProductType product = ProductType::graphite;
        bool operator==(const PowerRouteInputs &) const = default;
    };
    // What a screen's circuits are routed under in the wiring `holder` holds (itself, or its
    // group's first screen with panels).
    PowerRouteInputs powerRouteInputs(const ScreenWall &wall, const ScreenWall &holder) const;
    // The phase loads with each wired circuit weighed at its screen's brightness, or at full white.
    PhaseValues phaseLoadsWeighed(bool atBrightness) const;
    // The Socapex outputs in use once the planned routes are stored.
    int64_t usedSocapexOutputCount(const std::vector<PlannedPowerRoute> &planned) const;
    // The groups as processorGroupRefs gives them, kept while every place in the list holds a
    // screen of the same group and with or without panels as when they were made: each total
    // reads them without grouping the whole list again.
    const std::vector<ProcessorGroupRef> &keptGroupRefs() const;
    struct KeptGroups
    {
        const ScreenWall *first = nullptr;
        std::vector<std::optional<QUuid>> keys; // none for a screen without panels
        std::vector<ProcessorGroupRef> groups;
    };
    mutable KeptGroups m_keptGroups;
    // Waits for the write in flight and applies its outcome; false when none was in flight
    // or it failed.
    bool takeSaveInFlight();

    QString m_projectName = QStringLiteral("New LED Project");
    std::vector<ScreenWall> m_walls{ScreenWall{}};
    Changes m_pendingChanges;
    // Each screen's stamp, new with every write of it: figures worked out from the screens are
    // kept until one of them is written again.
    class Stamps : public WallStamps
    {
    public:
        explicit Stamps(const ProjectStore &store)
            : m_store(store)
        {
        }
        std::optional<Place> placeOf(const ScreenWall *wall) const override;

    private:
        const ProjectStore &m_store;
    };
    QHash<QUuid, uint64_t> m_wallStamps;
    // Each place in the list as the figures last saw it: its screen's id and stamp, and what is
    // kept for lists of screens that start there. Read by place, so a figure finds its screens'
    // stamps without hashing ids.
    struct PlaceRecord
    {
        QUuid id;
        std::optional<uint64_t> stamp;
        KeptPlaceHolder kept;
        const ScreenWall *at = nullptr; // the screen's address when last seen
    };
    mutable std::vector<PlaceRecord> m_places;
    // Ids stamped since the places were last brought up to date; past a few, every place is.
    mutable QSet<QUuid> m_restampedIds;
    mutable bool m_placesStale = true;
    void syncPlace(PlaceRecord &place, const ScreenWall &wall) const;
    void realignPlaces() const;
    Stamps m_stamps{*this};
    bool m_settlePosted = false;
    bool m_isRefreshingWiring = false;
    bool m_endingEntries = false;
    // Operations whose writes pass a screen through groups it does not end up in hold the signal
    // re-route until their last write: a route made by hand is fitted to where its screens end up.
    int m_routesHeld = 0;
    int m_wallsWrittenDepth = 0; // writes within a write (routes put in place, listeners)
    // The screens' layouts at the last re-route (or open): only the groups and lone screens
    // whose own layouts differ from them are routed again.
    std::vector<WallLayout> m_lastLayouts;
    // Groups (by group id) and lone screens (by id) the next re-route routes again whether or not
    // their layouts changed: an undo put a route back that was made for another layout.
    QSet<QUuid> m_routeAgain;
    // Per screen with panels, by id: what a power route read of it when it was last seen.
    QHash<QUuid, PowerRouteInputs> m_powerInputsSeen;
    std::vector<LogoEntry> m_logos;
    std::optional<QUuid> m_selectedLogoID;
    int64_t m_summaryPDFVersion = 0;
    int64_t m_mediaGuideVersion = 0;
    bool m_useMetric = false;
    PowerStandard m_powerStandard = PowerStandard::usa;
    double m_globalBrightness = 100.0;
    std::vector<ManualAddition> m_manualAdditions;
    GearOverrides m_gearOverrides;
    std::vector<GearTemplate> m_gearTemplates;
    bool m_overlayShowTitles = true;
    bool m_overlayShowLogo = true;
    bool m_overlayShowProcessorZones = true;
    bool m_overlayShowCoords = true;
    bool m_overlayShowLabels = true;
    bool m_overlayShowGuides = true;
    bool m_overlayShowSmpte = true;
    std::vector<CustomProduct> m_customProducts;
    bool m_isDirty = false;
    // Counts the edits (dirty steps), so a save knows whether the project moved on meanwhile.
    uint64_t m_editCount = 0;
    uint64_t m_cleanEditCount = 0; // m_editCount when the project was last clean
    std::future<SaveOutcome> m_saveInFlight;
    BackgroundSave m_saveInFlightInfo;
    // Counts the writes started; the window's thread only, like m_saveInFlight.
    uint64_t m_writesStarted = 0;
    std::optional<QDateTime> m_lastAutoSaveDate;
    bool m_isLoadingProject = false;
    // The group (and subgroup) ids of the screens an opened file held as groups of one, by
    // screen: they stand alone here, and the file keeps the ids while they do.
    struct GroupOfOne
    {
        QUuid group;
        std::optional<QUuid> subgroup;
    };
    QHash<QUuid, GroupOfOne> m_groupsOfOneSetAside;
    QTimer m_autoSaveTimer;
    // The brightness setting changes on every step of a slider: it is held in the settings at
    // once (every settings object of the process sees it) and reaches the disk at most once per
    // interval, and when the store goes.
    std::unique_ptr<QSettings> m_brightnessSetting;
    QTimer m_brightnessSync;
    RecentProjects m_recentProjects;
    std::optional<QString> m_currentProjectURL;

    SignalRouter m_signalRouter;
    PowerRouter m_powerRouter;
    ProjectFilePanels *m_filePanels = nullptr;
};

} // namespace vm
