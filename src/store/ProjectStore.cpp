#include "store/ProjectStore.h"

#include "model/GearTemplateLibrary.h"
#include "model/ProductHalfRows.h"
#include "model/ProductType.h"
#include "model/SignalSectionTexts.h"
#include "model/plan/PlanTwins.h"
#include "store/DefaultLogo.h"
#include "store/SignalChainFit.h"

#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>
#include <QEvent>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace vm {

namespace {

// Each store's places by screen id, for copies of its screens; on the store's thread, built
// when first needed and again after the list was written whole or a screen is not where it
// was.
struct CopyIndex
{
    QHash<QUuid, size_t> placeById;
    bool built = false;
};

std::unordered_map<const void *, CopyIndex> &copyIndexes()
{
    thread_local std::unordered_map<const void *, CopyIndex> indexes;
    return indexes;
}

// Only a copy equal to the screen in every field reads what is kept for it; a wiring not shared
// with it is taken for a different one rather than compared panel by panel.
bool isUnchangedCopy(const ScreenWall &copy, const ScreenWall &own)
{
    const auto sameWiring = [](const auto &a, const auto &b) { return a.has_value() ? a.sharesWith(b) : !b.has_value(); };
    return sameWiring(copy.signalWiring, own.signalWiring) && sameWiring(copy.powerWiring, own.powerWiring)
           && copy == own;
}

} // namespace

ProjectStore::ProjectStore(QObject *parent)
    : QObject(parent)
{
    registerWallStamps(&m_stamps);
    if (auto logo = makeDefaultLogoEntry())
        m_logos.push_back(*logo);

    QSettings settings;
    m_useMetric = settings.value(QLatin1String(kUseMetricKey), false).toBool();
    m_powerStandard = fromStoredText<PowerStandard>(settings.value(QLatin1String(kPowerStandardKey)).toString())
                          .value_or(PowerStandard::usa);
    const double brightness = settings.value(QLatin1String(kGlobalBrightnessKey)).toDouble();
    // 0 is also what an absent or unreadable value gives; a non-finite one is unreadable too.
    m_globalBrightness = (brightness == 0 || !std::isfinite(brightness)) ? 100.0 : brightness;

    m_autoSaveTimer.setSingleShot(true);
    m_autoSaveTimer.setInterval(kAutoSaveInterval);
    connect(&m_autoSaveTimer, &QTimer::timeout, this, &ProjectStore::runAutoSave);

    m_recentProjects.load();
    loadCustomProducts();
    connect(&m_recentProjects, &RecentProjects::urlsChanged, this, [this] { announce(&ProjectStore::recentProjectsChanged); });
    // Quitting never cuts a write short.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ProjectStore::finishSaveInFlight);
}

ProjectStore::~ProjectStore()
{
    if (m_saveInFlight.valid())
        m_saveInFlight.wait();
    unregisterWallStamps(&m_stamps);
    copyIndexes().erase(&m_stamps);
}

std::optional<WallStamps::Place> ProjectStore::Stamps::placeOf(const ScreenWall *wall) const
{
    const std::vector<ScreenWall> &walls = m_store.m_walls;
    if (walls.empty())
        return std::nullopt;
    const std::less<const ScreenWall *> before;
    const bool held = !before(wall, walls.data()) && before(wall, walls.data() + walls.size());
    std::vector<PlaceRecord> &places = m_store.m_places;
    if (m_store.m_placesStale || places.size() != walls.size()) {
        m_store.realignPlaces();
        m_store.m_restampedIds.clear();
        m_store.m_placesStale = false;
        copyIndexes().erase(this);
    }
    size_t index = 0;
    if (held) {
        index = size_t(wall - walls.data());
    } else {
        CopyIndex &copies = copyIndexes()[this];
        const auto find = [&]() -> std::optional<size_t> {
            const auto found = copies.placeById.constFind(wall->id);
            if (found == copies.placeById.constEnd() || *found >= walls.size() || walls[*found].id != wall->id)
                return std::nullopt;
            return *found;
        };
        std::optional<size_t> found = find();
        if (!found && (!copies.built || copies.placeById.contains(wall->id))) {
            copies.placeById.clear();
            for (size_t i = 0; i < walls.size(); ++i)
                copies.placeById.insert(walls[i].id, i);
            copies.built = true;
            found = find();
        }
        if (!found || !isUnchangedCopy(*wall, walls[*found]))
            return std::nullopt;
        index = *found;
    }
    const ScreenWall &own = walls[index];
    PlaceRecord &place = places[index];
    // Another screen at this place, or this one stamped since: read its stamp again.
    if (place.id != own.id || (!m_store.m_restampedIds.isEmpty() && m_store.m_restampedIds.contains(own.id)))
        m_store.syncPlace(place, own);
    if (!place.stamp)
        return std::nullopt;
    return Place{*place.stamp, &place.kept, &own};
}

std::optional<uint64_t> ProjectStore::wallStamp(const QUuid &id) const
{
    const auto found = m_wallStamps.constFind(id);
    return found == m_wallStamps.constEnd() ? std::nullopt : std::optional<uint64_t>(*found);
}

// Every place brought up to date. A screen that moved to another place (one inserted or removed
// before it) takes what was kept for it along, so a duplicate or a delete does not work out the
// figures of every screen after it again.
void ProjectStore::realignPlaces() const
{
    std::vector<PlaceRecord> old = std::move(m_places);
    m_places.clear();
    m_places.resize(m_walls.size());
    // Where each id stands; an id held twice (a damaged file) tells no place apart, and its
    // screens start afresh.
    const auto placesById = [](size_t count, const auto &idAt) {
        QHash<QUuid, qsizetype> places;
        for (size_t i = 0; i < count; ++i) {
            if (const std::optional<QUuid> id = idAt(i)) {
                const auto it = places.find(*id);
                if (it == places.end())
                    places.insert(*id, qsizetype(i));
                else
                    *it = -1;
            }
        }
        return places;
    };
    const QHash<QUuid, qsizetype> oldPlace = placesById(old.size(), [&](size_t i) {
        return old[i].at ? std::optional<QUuid>(old[i].id) : std::nullopt;
    });
    const QHash<QUuid, qsizetype> newPlace =
        oldPlace.isEmpty() ? QHash<QUuid, qsizetype>()
                           : placesById(m_walls.size(), [&](size_t i) { return std::optional<QUuid>(m_walls[i].id); });
    std::unordered_map<const ScreenWall *, const ScreenWall *> movedTo;
    for (auto it = newPlace.cbegin(); it != newPlace.cend(); ++it) {
        const qsizetype from = oldPlace.value(it.key(), -1);
        if (it.value() < 0 || from < 0)
            continue;
        PlaceRecord &place = m_places[size_t(it.value())];
        place = std::move(old[size_t(from)]);
        movedTo.emplace(place.at, &m_walls[size_t(it.value())]);
    }
    for (size_t i = 0; i < m_walls.size(); ++i) {
        PlaceRecord &place = m_places[i];
        syncPlace(place, m_walls[i]);
        place.at = &m_walls[i];
    }
    if (movedTo.empty())
        return;
    const auto moved = [&](const ScreenWall *wall) -> const ScreenWall * {
        const auto found = movedTo.find(wall);
        return found == movedTo.end() ? nullptr : found->second;
    };
    for (PlaceRecord &place : m_places)
        rebaseKept(place.kept, moved);
}

void ProjectStore::syncPlace(PlaceRecord &place, const ScreenWall &wall) const
{
    const std::optional<uint64_t> stamp = wallStamp(wall.id);
    if (place.id == wall.id && place.stamp == stamp)
        return;
    place.id = wall.id;
    place.stamp = stamp;
    place.kept.reset();
}

void ProjectStore::setWallStamp(const QUuid &id, std::optional<uint64_t> stamp)
{
    if (stamp)
        m_wallStamps.insert(id, *stamp);
    else
        m_wallStamps.remove(id);
    if (m_placesStale)
        return;
    // A few stamps are read again where their screens are next read; a list written whole is
    // read again at once.
    constexpr qsizetype kMaxRestamped = 64;
    m_restampedIds.insert(id);
    if (m_restampedIds.size() > kMaxRestamped) {
        m_restampedIds.clear();
        m_placesStale = true;
    }
}

void ProjectStore::announce(void (ProjectStore::*signal)())
{
    noteChange(signal);
    emit(this->*signal)();
    emit changed();
}

// ---- Announcing a turn's changes ---------------------------------------------------------------

bool ProjectStore::Changes::contains(Signal signal) const
{
    return std::find(emitted.begin(), emitted.end(), signal) != emitted.end();
}

bool ProjectStore::Changes::containsAny(std::initializer_list<Signal> wanted) const
{
    return std::any_of(wanted.begin(), wanted.end(), [this](Signal signal) { return contains(signal); });
}

void ProjectStore::noteChange(Changes::Signal signal)
{
    if (!m_pendingChanges.contains(signal))
        m_pendingChanges.emitted.push_back(signal);
    if (m_settlePosted)
        return;
    m_settlePosted = true;
    // Queued: it runs once the operation, and whatever else this turn of the loop does, is done.
    QMetaObject::invokeMethod(this, &ProjectStore::settleChanges, Qt::QueuedConnection);
}

void ProjectStore::settleChanges()
{
    m_settlePosted = false;
    // Taken out first: a listener's own writes belong to the next announcement.
    const Changes changes = std::exchange(m_pendingChanges, Changes{});
    emit changesSettled(changes);
}

// ---- Writers -----------------------------------------------------------------------------------

void ProjectStore::dirtyStep()
{
    if (m_isLoadingProject)
        return;
    ++m_editCount;
    setDirty(true);
    scheduleAutoSave();
}

void ProjectStore::setProjectName(const QString &name)
{
    m_projectName = name;
    announce(&ProjectStore::projectNameChanged);
    dirtyStep();
}

std::optional<ScreenWall> ProjectStore::wall(QUuid id) const
{
    const ScreenWall *found = findWall(id);
    return found ? std::optional<ScreenWall>(*found) : std::nullopt;
}

const ScreenWall *ProjectStore::findWall(QUuid id) const
{
    const auto it = std::find_if(m_walls.begin(), m_walls.end(), [&](const ScreenWall &w) { return w.id == id; });
    return it == m_walls.end() ? nullptr : &*it;
}

void ProjectStore::writeWalls(std::vector<ScreenWall> walls)
{
    // Which screens differ from the ones they replace (by id), and whether the order did.
    std::map<QUuid, const ScreenWall *> before;
    for (const ScreenWall &w : m_walls)
        before.emplace(w.id, &w);
    bool sameOrder = walls.size() == m_walls.size();
    for (size_t i = 0; i < walls.size(); ++i) {
        const ScreenWall &w = walls[i];
        sameOrder = sameOrder && m_walls[i].id == w.id;
        const auto old = before.find(w.id);
        if (old == before.end()) {
            noteWallWritten(w.id);
        } else {
            if (!(*old->second == w))
                noteWallWritten(w.id);
            before.erase(old);
        }
    }
    for (const auto &[id, removed] : before)
        noteWallWritten(id);
    if (!sameOrder)
        noteWallOrderChanged();

    m_walls = std::move(walls);
    wallsWritten();
}

void ProjectStore::wallsWritten()
{
    // A write begins an edit cycle: the route, the figures and the pages that follow share the
    // plans it works out. The store's own writes within it (a route put in place, a listener's
    // write) belong to the same cycle.
    if (m_wallsWrittenDepth++ == 0)
        startPlanCycle();
    const auto cycleDone = qScopeGuard([this] { --m_wallsWrittenDepth; });
    announce(&ProjectStore::wallsChanged);
    dirtyStep();
    refreshSignalWiringIfLayoutChanged();
    reroutePowerForChangedInputs();
}

void ProjectStore::setWalls(std::vector<ScreenWall> walls)
{
    writeWalls(std::move(walls));
}

namespace {

// A product without half rows takes none along from the one before: its form has no half-row
// box, so a flag left set would change the figures where nobody can see or clear it.
void settleProductChange(ProductType before, ScreenWall &wall)
{
    if (wall.product == before || productKeepsHalfRows(wall.product))
        return;
    wall.firstRowHalf = false;
    wall.lastRowHalf = false;
}

} // namespace

// The writers below edit the list in place: copying every screen with its wiring on each
// keystroke is the cost that dominates large projects.

bool ProjectStore::updateWall(QUuid id, const std::function<void(ScreenWall &)> &edit)
{
    const auto it = std::find_if(m_walls.begin(), m_walls.end(), [&](const ScreenWall &w) { return w.id == id; });
    if (it == m_walls.end())
        return false;
    return updateWallAt(static_cast<size_t>(it - m_walls.begin()), edit);
}

bool ProjectStore::updateWallAt(size_t index, const std::function<void(ScreenWall &)> &edit)
{
    if (index >= m_walls.size())
        return false;
    unstampWall(m_walls[index].id);
    const ProductType before = m_walls[index].product;
    edit(m_walls[index]);
    settleProductChange(before, m_walls[index]);
    noteWallWritten(m_walls[index].id);
    wallsWritten();
    return true;
}

size_t ProjectStore::updateWallsWhere(const std::function<bool(const ScreenWall &)> &which,
                                      const std::function<void(ScreenWall &)> &edit)
{
    size_t edited = 0;
    for (ScreenWall &w : m_walls) {
        if (!which(w))
            continue;
        unstampWall(w.id);
        const ProductType before = w.product;
        edit(w);
        settleProductChange(before, w);
        noteWallWritten(w.id);
        ++edited;
    }
    if (edited > 0)
        wallsWritten();
    return edited;
}

size_t ProjectStore::updateWalls(const std::set<QUuid> &ids, const std::function<void(ScreenWall &)> &edit)
{
    return updateWallsWhere([&](const ScreenWall &w) { return ids.contains(w.id); }, edit);
}

size_t ProjectStore::updateGroupWalls(QUuid groupID, const std::function<void(ScreenWall &)> &edit)
{
    // A group-wide redundancy written by a member of another processor reaches a Helios member
    // as flags its mode does not set: settled with the mode, as opening a file settles it.
    return updateWallsWhere([groupID](const ScreenWall &w) { return wallInGroup(w, groupID); },
                            [&edit](ScreenWall &w) {
                                edit(w);
                                settleHeliosRedundancy(w);
                            });
}

void ProjectStore::updateAllWalls(const std::function<void(ScreenWall &)> &edit)
{
    for (ScreenWall &w : m_walls)
        unstampWall(w.id);
    for (ScreenWall &w : m_walls) {
        const ProductType before = w.product;
        edit(w);
        settleProductChange(before, w);
        noteWallWritten(w.id);
    }
    wallsWritten();
}

bool ProjectStore::fillMissingPowerWiring(QUuid id, PowerWiringData wiring)
{
    const auto it = std::find_if(m_walls.begin(), m_walls.end(), [&](const ScreenWall &w) { return w.id == id; });
    if (it == m_walls.end() || it->powerWiring)
        return false;
    it->powerWiring = std::move(wiring);
    // It was routed under the inputs last seen for its screens (every write notes them), so a
    // later change of them re-routes it like any other.
    // The screen keeps its stamp: what is kept for it was worked out from the same layout this
    // route follows, and the totals shown beside the tab read it again rather than walk every
    // panel once more. Copies taken before, without the wiring, are no copies of it any more.
    m_pendingChanges.walls.insert(id);
    // Announced for the views; power is no part of the signal layout, so nothing re-routes.
    announce(&ProjectStore::wallsChanged);
    return true;
}

bool ProjectStore::reorderWalls(const std::vector<size_t> &order)
{
    if (order.size() != m_walls.size())
        return false;
    std::vector<bool> taken(order.size(), false);
    for (const size_t position : order) {
        if (position >= taken.size() || taken[position])
            return false;
        taken[position] = true;
    }
    std::vector<ScreenWall> walls;
    walls.reserve(order.size());
    for (const size_t position : order)
        walls.push_back(std::move(m_walls[position]));
    m_walls = std::move(walls);
    noteWallOrderChanged();
    wallsWritten();
    return true;
}

void ProjectStore::insertWall(size_t at, ScreenWall wall)
{
    noteWallWritten(wall.id);
    noteWallOrderChanged();
    m_walls.insert(m_walls.begin() + static_cast<std::ptrdiff_t>(std::min(at, m_walls.size())), std::move(wall));
    wallsWritten();
}

void ProjectStore::eraseWalls(const std::function<bool(const ScreenWall &)> &which)
{
    for (const ScreenWall &w : m_walls) {
        if (which(w)) {
            noteWallWritten(w.id);
            noteWallOrderChanged();
        }
    }
    std::erase_if(m_walls, which);
    wallsWritten();
}

void ProjectStore::setLogos(std::vector<LogoEntry> logos)
{
    m_logos = std::move(logos);
    announce(&ProjectStore::logosChanged);
    dirtyStep();
}

void ProjectStore::setSelectedLogoID(const std::optional<QUuid> &id)
{
    m_selectedLogoID = id;
    announce(&ProjectStore::selectedLogoIDChanged);
    dirtyStep();
}

void ProjectStore::setSummaryPDFVersion(int64_t version)
{
    m_summaryPDFVersion = version;
    announce(&ProjectStore::versionsChanged);
    dirtyStep();
}

void ProjectStore::setMediaGuideVersion(int64_t version)
{
    m_mediaGuideVersion = version;
    announce(&ProjectStore::versionsChanged);
    dirtyStep();
}

std::optional<QByteArray> ProjectStore::selectedLogoImageData() const
{
    if (m_logos.empty())
        return std::nullopt;
    if (m_selectedLogoID) {
        for (const LogoEntry &logo : m_logos) {
            if (logo.id == *m_selectedLogoID)
                return logo.imageData;
        }
    }
    return m_logos.front().imageData;
}

void ProjectStore::addLogo(const QString &name, const QByteArray &imageData)
{
    LogoEntry entry;
    entry.id = newUuid();
    entry.name = name;
    entry.imageData = imageData;
    std::vector<LogoEntry> logos = m_logos;
    logos.push_back(entry);
    setLogos(std::move(logos));
    setSelectedLogoID(entry.id);
}

void ProjectStore::removeSelectedLogo()
{
    if (!m_selectedLogoID)
        return;
    const QUuid removed = *m_selectedLogoID;
    std::vector<LogoEntry> logos = m_logos;
    std::erase_if(logos, [&](const LogoEntry &logo) { return logo.id == removed; });
    setLogos(std::move(logos));
    setSelectedLogoID(m_logos.empty() ? std::nullopt : std::optional<QUuid>(m_logos.front().id));
}

void ProjectStore::setUseMetric(bool useMetric)
{
    m_useMetric = useMetric;
    QSettings().setValue(QLatin1String(kUseMetricKey), useMetric);
    announce(&ProjectStore::useMetricChanged);
}

void ProjectStore::setPowerStandard(PowerStandard standard)
{
    m_powerStandard = standard;
    QSettings().setValue(QLatin1String(kPowerStandardKey), storedText(standard));
    announce(&ProjectStore::powerStandardChanged);
    reroutePowerForChangedInputs();
}

void ProjectStore::setGlobalBrightness(double percent)
{
    m_globalBrightness = percent;
    if (!m_brightnessSetting) {
        m_brightnessSetting = std::make_unique<QSettings>();
        // Its own write on the next turn would rewrite the file on every step.
        m_brightnessSetting->installEventFilter(this);
        m_brightnessSync.setSingleShot(true);
        m_brightnessSync.setInterval(1000);
        connect(&m_brightnessSync, &QTimer::timeout, this, [this] { m_brightnessSetting->sync(); });
    }
    m_brightnessSetting->setValue(QLatin1String(kGlobalBrightnessKey), percent);
    if (!m_brightnessSync.isActive())
        m_brightnessSync.start();
    announce(&ProjectStore::globalBrightnessChanged);
}

bool ProjectStore::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_brightnessSetting.get() && event->type() == QEvent::UpdateRequest)
        return true;
    return QObject::eventFilter(watched, event);
}

void ProjectStore::setProjectBrightness(double percent)
{
    setGlobalBrightness(percent);
    updateAllWalls([percent](ScreenWall &w) { w.brightnessPercent = percent; });
}

void ProjectStore::setManualAdditions(std::vector<ManualAddition> additions)
{
    m_manualAdditions = std::move(additions);
    announce(&ProjectStore::manualAdditionsChanged);
    dirtyStep();
}

void ProjectStore::setGearOverrides(GearOverrides overrides)
{
    m_gearOverrides = std::move(overrides);
    announce(&ProjectStore::gearOverridesChanged);
    dirtyStep();
}

void ProjectStore::setGearTemplates(std::vector<GearTemplate> templates)
{
    m_gearTemplates = std::move(templates);
    announce(&ProjectStore::gearTemplatesChanged);
    dirtyStep();
}

void ProjectStore::setOverlay(bool &field, bool on)
{
    field = on;
    announce(&ProjectStore::overlaysChanged);
    dirtyStep();
}

void ProjectStore::setOverlayShowTitles(bool on) { setOverlay(m_overlayShowTitles, on); }
void ProjectStore::setOverlayShowLogo(bool on) { setOverlay(m_overlayShowLogo, on); }
void ProjectStore::setOverlayShowProcessorZones(bool on) { setOverlay(m_overlayShowProcessorZones, on); }
void ProjectStore::setOverlayShowCoords(bool on) { setOverlay(m_overlayShowCoords, on); }
void ProjectStore::setOverlayShowLabels(bool on) { setOverlay(m_overlayShowLabels, on); }
void ProjectStore::setOverlayShowGuides(bool on) { setOverlay(m_overlayShowGuides, on); }
void ProjectStore::setOverlayShowSmpte(bool on) { setOverlay(m_overlayShowSmpte, on); }

void ProjectStore::setCustomProducts(std::vector<CustomProduct> products)
{
    m_customProducts = std::move(products);
    announce(&ProjectStore::customProductsChanged);
}

void ProjectStore::setDirty(bool dirty)
{
    if (!dirty)
        m_cleanEditCount = m_editCount;
    if (m_isDirty == dirty)
        return;
    m_isDirty = dirty;
    announce(&ProjectStore::dirtyChanged);
}

void ProjectStore::setLastAutoSaveDate(const std::optional<QDateTime> &date)
{
    m_lastAutoSaveDate = date;
    announce(&ProjectStore::lastAutoSaveDateChanged);
}

// ---- Edit cycle ----------------------------------------------------------------------------

void ProjectStore::scheduleAutoSave()
{
    m_autoSaveTimer.start();
}

void ProjectStore::setAutoSaveInterval(std::chrono::milliseconds interval)
{
    m_autoSaveTimer.setInterval(interval);
}

void ProjectStore::endOpenEntries(bool keepOpen)
{
    // What ending an entry does may ask again (a view that saves or switches): once is enough.
    if (m_endingEntries)
        return;
    m_endingEntries = true;
    emit entriesEnding(keepOpen);
    m_endingEntries = false;
}

void ProjectStore::takeBackWrites(const std::set<QUuid> &ids, const std::function<void(ScreenWall &)> &edit,
                                  std::optional<uint64_t> backTo)
{
    const bool changes = std::any_of(m_walls.begin(), m_walls.end(), [&](const ScreenWall &w) {
        if (!ids.contains(w.id))
            return false;
        ScreenWall after = w;
        edit(after);
        return !(after == w);
    });
    if (!changes)
        return;
    const bool cleanAgain = backTo && *backTo == m_cleanEditCount && !m_isLoadingProject;
    updateWalls(ids, edit);
    if (cleanAgain) {
        setDirty(false);
        m_autoSaveTimer.stop();
    }
}

void ProjectStore::runAutoSave()
{
    m_autoSaveTimer.stop();
    if (!m_currentProjectURL)
        return;
    if (m_saveInFlight.valid()) {
        scheduleAutoSave(); // the next one writes what this one would have
        return;
    }
    // The file holds what the fields hold once their entries end; what ending one writes is in
    // this snapshot, so it needs no autosave of its own. The user's typing goes on undisturbed.
    endOpenEntries(true);
    m_autoSaveTimer.stop();
    // The snapshot is the only work on this thread; encoding and writing happen on the worker.
    startWrite({BackgroundSave::Kind::autosave, *m_currentProjectURL, m_editCount, m_projectName, {}}, projectData());
}

std::vector<WallLayout> ProjectStore::wallLayouts() const
{
    std::vector<WallLayout> layouts;
    layouts.reserve(m_walls.size());
    for (const ScreenWall &w : m_walls)
        layouts.push_back(wallLayoutOf(w));
    return layouts;
}

namespace {

QString layoutKeyText(const std::vector<WallLayout> &layouts)
{
    QString key;
    key.reserve(static_cast<qsizetype>(layouts.size()) * 200);
    for (size_t i = 0; i < layouts.size(); ++i) {
        if (i > 0)
            key += QLatin1Char('|');
        appendWallLayoutKey(key, layouts[i]);
    }
    return key;
}

// Each group's (by group id) and lone screen's (by its id) screens: their places in the list,
// in list order, empty screens and projectors included.
QHash<QUuid, std::vector<size_t>> routeUnitPlaces(const std::vector<WallLayout> &layouts)
{
    QHash<QUuid, std::vector<size_t>> units;
    units.reserve(static_cast<qsizetype>(layouts.size()));
    for (size_t i = 0; i < layouts.size(); ++i)
        units[layouts[i].processorGroupID.value_or(layouts[i].id)].push_back(i);
    return units;
}

} // namespace

QString ProjectStore::signalLayoutSnapshot() const
{
    return layoutKeyText(wallLayouts());
}

QString ProjectStore::lastSignalLayoutSnapshot() const
{
    return layoutKeyText(m_lastLayouts);
}

void ProjectStore::refreshSignalWiringIfLayoutChanged()
{
    if (m_isLoadingProject || m_isRefreshingWiring || m_routesHeld > 0)
        return;
    // Compared on every write of the screens, each screen as its plan reads it, so a route is
    // fitted after a write as the open fits it; the layouts are taken before the first write,
    // so a listener's change during the routes is found by the next one.
    std::vector<WallLayout> layouts = wallLayouts();
    const QSet<QUuid> routeAgain = std::exchange(m_routeAgain, {});
    if (layouts == m_lastLayouts && routeAgain.isEmpty())
        return;
    const std::vector<WallLayout> before = std::exchange(m_lastLayouts, std::move(layouts));
    const QHash<QUuid, std::vector<size_t>> unitsBefore = routeUnitPlaces(before);
    const QHash<QUuid, std::vector<size_t>> unitsNow = routeUnitPlaces(m_lastLayouts);
    // Whether a group's or lone screen's own screens stand in the layout they had, as far as
    // `same` compares them.
    const auto standsAs = [&](const QUuid &unit, auto same) {
        const auto was = unitsBefore.constFind(unit);
        const auto now = unitsNow.constFind(unit);
        if (was == unitsBefore.constEnd() || now == unitsNow.constEnd() || was->size() != now->size())
            return false;
        for (size_t k = 0; k < was->size(); ++k) {
            if (!same(before[(*was)[k]], m_lastLayouts[(*now)[k]]))
                return false;
        }
        return true;
    };
    const auto unitStands = [&](const QUuid &unit) {
        return !routeAgain.contains(unit)
               && standsAs(unit, [](const WallLayout &a, const WallLayout &b) { return a == b; });
    };
    // The power follows its screens' panels as the signal does; a change of the signal's own
    // settings leaves it alone.
    std::set<QUuid> powerUnits;
    for (auto unit = unitsNow.constBegin(); unit != unitsNow.constEnd(); ++unit) {
        if (!standsAs(unit.key(), samePowerLayout))
            powerUnits.insert(unit.key());
    }
    reroutePowerForChangedLayouts(powerUnits);
    // The groups and lone screens whose screens or layout changed: a chain one of their screens
    // held for a group it has left, or that a screen has left, drives nothing it may name.
    QSet<QUuid> moved;
    for (auto unit = unitsNow.constBegin(); unit != unitsNow.constEnd(); ++unit) {
        if (!unitStands(unit.key()))
            moved.insert(unit.key());
    }
    const auto fitMovedChains = [&](const QSet<QUuid> &routed) {
        if (moved.isEmpty())
            return;
        const std::vector<QUuid> fitted = fitSignalChains(m_walls, m_signalRouter, [&](const ScreenWall &w) {
            return moved.contains(w.processorGroupID.value_or(w.id)) && !routed.contains(w.id);
        });
        for (const QUuid &id : fitted)
            noteWallWritten(id);
        if (!fitted.empty())
            wallsWritten();
    };
    if (!m_signalRouter) {
        m_isRefreshingWiring = true;
        fitMovedChains({});
        m_isRefreshingWiring = false;
        return;
    }
    m_isRefreshingWiring = true;
    // The screens a route was just stored on hold nothing but their own screens' panels.
    QSet<QUuid> routed;

    // What the loop decides on is taken before the first write; listeners may react to each write.
    struct Target
    {
        QUuid id;
        std::optional<QUuid> groupID;
        bool routable = false;
    };
    std::vector<Target> snapshot;
    snapshot.reserve(m_walls.size());
    for (const ScreenWall &w : m_walls)
        snapshot.push_back({w.id, w.processorGroupID, hasPanels(w) && w.product != ProductType::projector});

    // Every group's screens with panels, projectors too, in list order: one pass, so the
    // check stays linear however many groups there are.
    QHash<QUuid, std::vector<size_t>> groupMembers;
    for (size_t j = 0; j < m_walls.size(); ++j) {
        if (m_walls[j].processorGroupID && hasPanels(m_walls[j]))
            groupMembers[*m_walls[j].processorGroupID].push_back(j);
    }

    std::set<QUuid> handled;
    for (size_t i = 0; i < snapshot.size() && i < m_walls.size(); ++i) {
        const Target &screen = snapshot[i];
        if (!screen.routable)
            continue;
        const QUuid routeKey = screen.groupID ? *screen.groupID : screen.id;
        if (!handled.insert(routeKey).second)
            continue;
        // A group or lone screen whose own layout stands as before keeps its wiring: the
        // user's hand wiring is not the auto route, and another screen's edit is not theirs.
        if (unitStands(routeKey))
            continue;
        std::vector<size_t> members;
        if (screen.groupID) {
            // A listener may have changed the list since: only members still in place count.
            for (const size_t j : groupMembers.value(*screen.groupID)) {
                if (j < m_walls.size() && m_walls[j].processorGroupID == screen.groupID && hasPanels(m_walls[j]))
                    members.push_back(j);
            }
            if (members.empty())
                continue;
        } else {
            members.push_back(i);
        }
        // A route made by hand stands, as it stands when the file opens: the fit below drops
        // what it no longer reaches, and every page flags what it leaves unfit, until the user
        // routes again.
        if (const auto &held = std::as_const(m_walls[members.front()]).signalWiring; held && held->handMade)
            continue;

        // They are lent to the router and put back, rather than copied with all their wiring.
        // While lent, the emptied places have no stamp: nothing worked out from them is kept.
        std::vector<ScreenWall> memberWalls;
        std::vector<std::optional<uint64_t>> stamps;
        memberWalls.reserve(members.size());
        for (const size_t j : members) {
            stamps.push_back(wallStamp(m_walls[j].id));
            unstampWall(m_walls[j].id);
            memberWalls.push_back(std::move(m_walls[j]));
        }
        std::vector<SignalPortAssignment> assignments;
        {
            const auto putBack = qScopeGuard([&] {
                for (size_t k = 0; k < members.size(); ++k) {
                    m_walls[members[k]] = std::move(memberWalls[k]);
                    setWallStamp(m_walls[members[k]].id, stamps[k]);
                }
            });
            assignments = m_signalRouter(memberWalls, groupLead(memberWalls).wiringRoutingMode, false);
        }

        // A route equal to the one in place is not written.
        ScreenWall &first = m_walls[members.front()];
        routed.insert(first.id);
        const auto &held = std::as_const(first).signalWiring;
        if (held && held->assignments == assignments)
            continue;
        first.signalWiring = SignalWiringData{std::move(assignments)};
        // One write per changed group, without copying the whole list each time.
        noteWallWritten(first.id);
        wallsWritten();
    }
    fitMovedChains(routed);
    m_isRefreshingWiring = false;
}

void ProjectStore::startLayoutFromScreensInPlace()
{
    m_lastLayouts = wallLayouts();
}

void ProjectStore::newProject()
{
    endOpenEntries();
    finishSaveInFlight();
    letGoOfPlans();
    m_isLoadingProject = true;
    m_groupsOfOneSetAside.clear();
    setProjectName(QStringLiteral("New LED Project"));
    writeWalls({ScreenWall{}});
    std::vector<LogoEntry> logos;
    if (auto logo = makeDefaultLogoEntry())
        logos.push_back(*logo);
    setLogos(std::move(logos));
    setSelectedLogoID(m_logos.empty() ? std::nullopt : std::optional<QUuid>(m_logos.front().id));
    setSummaryPDFVersion(0);
    setMediaGuideVersion(0);
    setManualAdditions({});
    setGearOverrides({});
    setGearTemplates(builtInGearTemplates());
    m_isLoadingProject = false;

    startLayoutFromScreensInPlace();
    m_currentProjectURL.reset();
    setDirty(false);
    m_autoSaveTimer.stop();
    emit projectReplaced();
}

} // namespace vm
