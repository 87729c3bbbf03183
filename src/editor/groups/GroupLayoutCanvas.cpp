/*
 * Shows the group's screens as a scaled layout in which they can be dragged, and writes their new
 * places to the store. The layout is computed afresh from the store, the container, the zoom and
 * the drag state whenever it is needed. refresh sets the minimum size and lets trackMotions start
 * glides, and painting and hit testing both use displayedLayout. A drag runs from press through
 * dragChanged to dragEnded, and the store is written only at its end. m_lockedPW is set for as
 * long as a drag is under way and serves as the mark for it.
 */
#include "editor/groups/GroupLayoutCanvas.h"

#include "app/ViewContext.h"
#include "app/widgets/CoveringSize.h"
#include "grid/GroupLayoutDrag.h"
#include "grid/GroupLayoutPainter.h"
#include "store/ProjectStore.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vm {

namespace {

// A drag starts once the pointer has moved this far from the press, in points.
constexpr double kMinimumDragDistance = 2;
// Members moved by a write glide to their new place, slowing down at the end.
constexpr qint64 kMotionMs = 150;

// The curve is built once and shared. Its first control point lies on the start, the second at
// 0.58 and 1, so the motion sets off at once and flattens towards the end.
const QEasingCurve &easeOut()
{
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curve;
}

// Many window managers keep Alt-drags for moving windows, so Ctrl moves a member alone too.
bool movesAlone(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::AltModifier | Qt::ControlModifier);
}

} // namespace

GroupLayoutCanvas::GroupLayoutCanvas(const ViewContext &context, QWidget *parent)
    : GroupLayoutCanvas(context.store, &context.undoStack, parent)
{
}

GroupLayoutCanvas::GroupLayoutCanvas(ProjectStore &store, QUndoStack *undoStack, QWidget *parent)
    : QWidget(parent), m_store(store), m_undoStack(undoStack)
{
    // The clock has to run before the first refresh, since motions are timed by it.
    m_clock.start();
    m_motionTick.setInterval(16);
    connect(&m_motionTick, &QTimer::timeout, this, [this] {
        const qint64 now = m_clock.elapsed();
        // Finished motions are removed before the repaint, so the last one shows the members at
        // their laid-out places. With none left the timer stops and an idle canvas does not
        // repaint.
        std::erase_if(m_motions, [now](const auto &entry) { return now - entry.second.startMs >= kMotionMs; });
        if (m_motions.empty())
            m_motionTick.stop();
        update();
    });
    connect(&store, &ProjectStore::changesSettled, this, [this](const ProjectStore::Changes &changes) {
        if (changes.contains(&ProjectStore::wallsChanged))
            refresh();
    });
    refresh();
}

void GroupLayoutCanvas::setWalls(std::vector<QUuid> wallIds)
{
    if (wallIds.size() != m_wallIds.size())
        resetPanelWidthFloor();
    m_wallIds = std::move(wallIds);
    // Set before refresh, because trackMotions uses up the flag there; setting it afterwards would
    // make the next ordinary move jump.
    m_placesJump = true;
    refresh();
}

void GroupLayoutCanvas::setContainerSize(double width, double height)
{
    // Only a real change resets the floor, so an embedder may repeat the same size without
    // disturbing it.
    if (width != m_containerWidth || height != m_containerHeight)
        resetPanelWidthFloor();
    m_containerWidth = width;
    m_containerHeight = height;
    m_placesJump = true;
    refresh();
}

void GroupLayoutCanvas::setZoomLevel(double zoomLevel)
{
    if (zoomLevel != m_zoomLevel)
        resetPanelWidthFloor();
    m_zoomLevel = zoomLevel;
    m_placesJump = true;
    refresh();
}

void GroupLayoutCanvas::setOptions(const GroupLayoutOptions &options)
{
    m_options = options;
    m_placesJump = true;
    refresh();
}

std::vector<const ScreenWall *> GroupLayoutCanvas::memberWalls() const
{
    std::vector<const ScreenWall *> walls;
    walls.reserve(m_wallIds.size());
    // Ids the store no longer knows are skipped, so the result can be shorter than m_wallIds, in
    // the same order.
    for (const QUuid &id : m_wallIds)
        if (const ScreenWall *wall = m_store.findWall(id))
            walls.push_back(wall);
    return walls;
}

GroupLayoutInput GroupLayoutCanvas::layoutInput(const std::vector<const ScreenWall *> &walls) const
{
    GroupLayoutInput input;
    input.walls = walls;
    input.storeWalls = m_store.walls();
    input.containerWidth = m_containerWidth;
    input.containerHeight = m_containerHeight;
    input.zoomLevel = m_zoomLevel;
    input.options = m_options;
    input.drag = m_drag;
    input.lockedPW = m_lockedPW;
    input.panelWFloor = m_panelWFloor;
    return input;
}

GroupLayout GroupLayoutCanvas::currentLayout() const
{
    // The layout keeps pointers into the store's screens, which outlive this pass, not into `walls`.
    return groupLayout(layoutInput(memberWalls()));
}

// The processor zones are left out here, so the canvas size and the start and end of glides do not
// depend on whether zones are shown.
GroupLayout GroupLayoutCanvas::placesLayout() const
{
    const std::vector<const ScreenWall *> walls = memberWalls();
    GroupLayoutInput input = layoutInput(walls);
    input.options.showProcessorZones = false;
    return groupLayout(input);
}

GroupLayout GroupLayoutCanvas::displayedLayout() const
{
    // The press handler tests against this same layout, so a member caught in the middle of a
    // glide is hit where it is seen.
    GroupLayout layout = currentLayout();
    for (LayoutMember &member : layout.members)
        if (const std::optional<QPointF> origin = glidingOrigin(member.id))
            member.rect.moveTopLeft(*origin);
    return layout;
}

std::optional<QPointF> GroupLayoutCanvas::glidingOrigin(const QUuid &id) const
{
    const auto it = m_motions.find(id);
    if (it == m_motions.end())
        return std::nullopt;
    const Motion &motion = it->second;
    // After 75 of the 150 ms the progress is 0.5 before easing. The clamp holds a motion at its
    // target if the paint comes later than its end but before the timer removes it.
    const double t = std::clamp(double(m_clock.elapsed() - motion.startMs) / double(kMotionMs), 0.0, 1.0);
    const double eased = easeOut().valueForProgress(t);
    return motion.from + (motion.to - motion.from) * eased;
}

void GroupLayoutCanvas::trackMotions()
{
    // Compares each member's place with the one from the previous pass and starts a glide where
    // they differ. Calling this without a change is harmless to running glides.
    const GroupLayout layout = placesLayout();
    // The embedder's new walls, container, zoom or switches move members without a glide.
    const bool glide = !std::exchange(m_placesJump, false) && !layout.remap;
    std::map<QUuid, QPointF> origins;
    for (const LayoutMember &member : layout.members) {
        const QPointF to = member.rect.topLeft();
        origins[member.id] = to;
        const auto last = m_lastOrigins.find(member.id);
        // A dragged member has to stay under the pointer, and a new member has no earlier place to
        // come from. These, and any member during a jump, appear at their place directly.
        if (member.isDragged || !glide || last == m_lastOrigins.end()) {
            m_motions.erase(member.id);
            continue;
        }
        if (last->second == to)
            continue;
        // A member redirected during a glide starts from where it is now. If it is at 60 on its
        // way from 0 to 100 and the new target is 200, it runs from 60 and not from 100.
        const QPointF from = glidingOrigin(member.id).value_or(last->second);
        m_motions[member.id] = {from, to, m_clock.elapsed()};
    }
    // Motions of members no longer in the layout would otherwise linger until the timer removes
    // them.
    std::erase_if(m_motions, [&origins](const auto &entry) { return !origins.contains(entry.first); });
    m_lastOrigins = std::move(origins);
    if (!m_motions.empty() && !m_motionTick.isActive())
        m_motionTick.start();
}

QPointF GroupLayoutCanvas::frameOrigin(const GroupLayout &layout) const
{
    // Centres the frame in a larger widget and pins it to the edge in a smaller one: with a width
    // of 500, a frame of 300 starts at 100 and a frame of 600 at 0.
    return {std::max((width() - layout.frame.width()) / 2, 0.0), std::max((height() - layout.frame.height()) / 2, 0.0)};
}

QSize GroupLayoutCanvas::sizeHint() const
{
    return coveringSize(placesLayout().frame);
}

void GroupLayoutCanvas::refresh()
{
    const QSize frame = coveringSize(placesLayout().frame);
    // The check avoids a new round of layout in the parent when a refresh leaves the frame as it
    // was.
    if (minimumSize() != frame) {
        setMinimumSize(frame);
        updateGeometry();
    }
    trackMotions();
    update();
}

// ---- Dragging -------------------------------------------------------------------------------

void GroupLayoutCanvas::dragChanged(const QUuid &wallID, QPointF translation, bool alone)
{
    const std::vector<const ScreenWall *> walls = memberWalls();
    // The panel width is fixed at the first move, so the scale between pointer and canvas stays
    // the same until the drop. The fallback of 20 keeps it positive when nothing can be fitted.
    if (!m_lockedPW) {
        const double fitted = fittedPanelWidth(layoutInput(walls));
        m_lockedPW = fitted > 0 ? fitted : 20;
    }
    const ScreenWall *wall = m_store.findWall(wallID);
    m_drag.draggingID = wallID;
    m_drag.offset = translation;
    // The whole subgroup moves along unless the member is dragged alone. This is decided anew on
    // each move, so the modifier can be pressed or released during the drag.
    m_drag.draggingSubgroupID = alone || !wall ? std::nullopt : wall->subgroupID;
    trackMotions();
    update();
}

void GroupLayoutCanvas::dragEnded(const QUuid &wallID, QPointF translation, bool alone)
{
    // The members as the canvas shows them, copied: every write replaces the store's screens.
    std::vector<ScreenWall> shown;
    for (const ScreenWall *wall : memberWalls())
        shown.push_back(*wall);
    // The pointers are taken only after all copies are in, because a growing vector would move its
    // elements and leave them dangling.
    std::vector<const ScreenWall *> walls;
    for (const ScreenWall &wall : shown)
        walls.push_back(&wall);
    const GroupLayoutInput input = layoutInput(walls);
    const double pw = m_lockedPW ? *m_lockedPW : fittedPanelWidth(input);
    const int64_t r = referencePanelPixelWidth(walls);
    // The framing wall is copied as well, so it outlasts the writes. Without one, the pointer
    // stays null and is passed on as such.
    std::optional<ScreenWall> framing;
    if (const ScreenWall *stored = canvasFrameWall(walls))
        framing = *stored;
    const ScreenWall *framingWall = framing ? &*framing : nullptr;

    // Works in two passes: the dragged positions are computed from the copies and written, then
    // all positions are normalised. If the dragged screen is gone, only the second pass runs.
    const auto write = [&] {
        const auto dragged =
            std::find_if(shown.begin(), shown.end(), [&](const ScreenWall &w) { return w.id == wallID; });
        if (dragged != shown.end()) {
            const int64_t dx = dragPixelDelta(translation.x(), pw, r);
            const int64_t dy = dragPixelDelta(translation.y(), pw, r);
            for (const PanelPosition &p : draggedPositions(walls, framingWall, *dragged, dx, dy, alone))
                m_store.setGroupPanelPosition(p.id, p.x, p.y);
        }
        // Read back from the store and not from the copies, since the first pass has just changed
        // some of these positions.
        std::vector<PanelPosition> stored;
        for (const ScreenWall &wall : shown)
            if (const ScreenWall *now = m_store.findWall(wall.id))
                stored.push_back({now->id, now->groupPanelCol, now->groupPanelRow});
        for (const PanelPosition &p : normalisedPositions(stored, hasManualCanvasSize(framingWall)))
            m_store.setGroupPanelPosition(p.id, p.x, p.y);
    };
    // A drag that got under way is one step, which keeps the places it moved.
    if (m_lockedPW && m_undoStack)
        m_store.recordWallsStep(*m_undoStack, QStringLiteral("Move Screen"), write);
    else
        write();
    // The drag state is cleared after the writes and before refresh, which then lays the members
    // out from their stored places with a newly fitted width.
    m_panelWFloor = 0;
    m_drag = {};
    m_lockedPW.reset();
    refresh();
}

void GroupLayoutCanvas::mousePressEvent(QMouseEvent *event)
{
    // While a member is held, a further left press is passed on and does not replace it.
    if (event->button() != Qt::LeftButton || m_pressedID) {
        QWidget::mousePressEvent(event);
        return;
    }
    const GroupLayout layout = displayedLayout();
    // Painting shifts the layout by the frame origin, so the same amount is subtracted to bring
    // the pointer into layout coordinates.
    m_pressedID = draggableMemberAt(layout, event->position() - frameOrigin(layout));
    m_pressPoint = event->position();
    if (!m_pressedID)
        QWidget::mousePressEvent(event);
}

void GroupLayoutCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressedID || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF translation = event->position() - m_pressPoint;
    // The threshold counts only until the drag starts. A move by 1 and 1 is about 1.4 and ignored,
    // one by 2 and 0 starts it; after that the member also follows back to its starting point.
    if (!m_lockedPW && std::hypot(translation.x(), translation.y()) < kMinimumDragDistance)
        return;
    dragChanged(*m_pressedID, translation, movesAlone(event->modifiers()));
}

void GroupLayoutCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressedID) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The held id is cleared first, so the canvas is ready for a new press whether or not a drag
    // follows.
    const QUuid id = *std::exchange(m_pressedID, std::nullopt);
    // A press that never moved far enough is no drag: nothing is written or recorded.
    if (m_lockedPW)
        dragEnded(id, event->position() - m_pressPoint, movesAlone(event->modifiers()));
}

void GroupLayoutCanvas::paintEvent(QPaintEvent *event)
{
    const GroupLayout layout = displayedLayout();
    QPainter painter(this);
    // Only the exposed part is visited: a large canvas in a scroll area paints its visible corner.
    painter.setClipRect(event->rect());
    // The shift comes after the clip, because the exposed rectangle is given in widget
    // coordinates.
    painter.translate(frameOrigin(layout));
    paintGroupLayout(painter, layout);
}

} // namespace vm
