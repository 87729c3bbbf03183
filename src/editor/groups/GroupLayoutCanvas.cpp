#include "editor/groups/GroupLayoutCanvas.h"

#include "grid/GroupLayoutPainter.h"
#include "store/ProjectStore.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace vm {

namespace {

QSize coveringSize(QSizeF size)
{
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

} // namespace

GroupLayoutCanvas::GroupLayoutCanvas(const ProjectStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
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
    refresh();
}

void GroupLayoutCanvas::setContainerSize(double width, double height)
{
    if (width != m_containerWidth || height != m_containerHeight)
        resetPanelWidthFloor();
    m_containerWidth = width;
    m_containerHeight = height;
    refresh();
}

void GroupLayoutCanvas::setZoomLevel(double zoomLevel)
{
    if (zoomLevel != m_zoomLevel)
        resetPanelWidthFloor();
    m_zoomLevel = zoomLevel;
    refresh();
}

void GroupLayoutCanvas::setOptions(const GroupLayoutOptions &options)
{
    m_options = options;
    refresh();
}

GroupLayout GroupLayoutCanvas::currentLayout() const
{
    std::vector<const ScreenWall *> walls;
    walls.reserve(m_wallIds.size());
    for (const QUuid &id : m_wallIds)
        if (const ScreenWall *wall = m_store.findWall(id))
            walls.push_back(wall);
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
    // The layout keeps pointers into the store's screens, which outlive this pass, not into `walls`.
    return groupLayout(input);
}

QPointF GroupLayoutCanvas::frameOrigin(const GroupLayout &layout) const
{
    return {std::max((width() - layout.frame.width()) / 2, 0.0), std::max((height() - layout.frame.height()) / 2, 0.0)};
}

QSize GroupLayoutCanvas::sizeHint() const
{
    return coveringSize(currentLayout().frame);
}

void GroupLayoutCanvas::refresh()
{
    const QSize frame = coveringSize(currentLayout().frame);
    if (minimumSize() != frame) {
        setMinimumSize(frame);
        updateGeometry();
    }
    update();
}

void GroupLayoutCanvas::paintEvent(QPaintEvent *event)
{
    const GroupLayout layout = currentLayout();
    QPainter painter(this);
    // Only the exposed part is visited: a large canvas in a scroll area paints its visible corner.
    painter.setClipRect(event->rect());
    painter.translate(frameOrigin(layout));
    paintGroupLayout(painter, layout);
}

} // namespace vm
