/*
 * Shows the combined picture of several screens and turns mouse events on it into drags of the
 * overlay elements. Painting and hit testing build their spec through specOf from freshly read
 * screens, the widget's size, the stored options and the decoded logo, so both work on the same
 * geometry. Mouse positions are made relative to canvasOrigin before they reach the drag state,
 * whose deltas feed back into both the painting and the handles. Changes to the screens, options,
 * logo or palettes pass through redraw, which drops the kept picture.
 */
#include "grid/ui/CombinedGroupGridWidget.h"

#include "grid/LogoImage.h"
#include "model/CustomPaletteStore.h"
#include "store/ProjectStore.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vm {

CombinedGroupGridWidget::CombinedGroupGridWidget(const ProjectStore &store, std::vector<QUuid> wallIds,
                                                 QWidget *parent)
    : QWidget(parent), m_store(store), m_wallIds(std::move(wallIds))
{
    // Without tracking, move events come only while a button is held, and the open hand would not
    // show on hover.
    setMouseTracking(true);
    reloadLogo();
    connect(&store, &ProjectStore::changesSettled, this, [this](const ProjectStore::Changes &changes) {
        // The store reports changes to any screen; the kept picture is dropped only when a member
        // is among them.
        if (std::any_of(m_wallIds.begin(), m_wallIds.end(), [&](const QUuid &id) { return changes.walls.count(id); }))
            redraw();
    });
    connect(&store, &ProjectStore::logosChanged, this, &CombinedGroupGridWidget::reloadLogo);
    connect(&store, &ProjectStore::selectedLogoIDChanged, this, &CombinedGroupGridWidget::reloadLogo);
    // The screens' colours.
    connect(&CustomPaletteStore::shared(), &CustomPaletteStore::palettesChanged, this,
            &CombinedGroupGridWidget::redraw);
}

void CombinedGroupGridWidget::setOptions(const CombinedGroupOptions &options)
{
    m_options = options;
    redraw();
}

void CombinedGroupGridWidget::redraw()
{
    m_picture.invalidate();
    update();
}

void CombinedGroupGridWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        redraw();
    QWidget::changeEvent(event);
}

void CombinedGroupGridWidget::setCallbacks(OverlayCallbacks callbacks)
{
    // A hand cursor set under the old callbacks may no longer fit; the next mouse move sets it
    // again if a handle is still there.
    m_callbacks = std::move(callbacks);
    unsetCursor();
}

void CombinedGroupGridWidget::reloadLogo()
{
    // No selected image and one that fails to decode both leave the logo empty, and the picture is
    // drawn without it.
    const std::optional<QByteArray> bytes = m_store.selectedLogoImageData();
    m_logo = bytes ? decodeLogoImage(*bytes) : std::nullopt;
    redraw();
}

std::vector<ScreenWall> wallsWithIds(const ProjectStore &store, const std::vector<QUuid> &ids)
{
    std::vector<ScreenWall> walls;
    // Copies are returned, so the result stays usable when the store changes; it may be shorter
    // than the list of ids, or empty.
    for (const QUuid &id : ids)
        if (const std::optional<ScreenWall> wall = store.wall(id))
            walls.push_back(*wall);
    return walls;
}

std::vector<ScreenWall> CombinedGroupGridWidget::members() const
{
    return wallsWithIds(m_store, m_wallIds);
}

CombinedGroupSpec CombinedGroupGridWidget::specOf(const std::vector<ScreenWall> &walls) const
{
    // The overlay settings come from the first screen found, which is the second id's if the first
    // is unknown. The logo is passed as a pointer into m_logo, so a spec must not be kept past the
    // next reloadLogo.
    CombinedGroupSpec spec{walls, double(width()), double(height()), m_options, std::nullopt};
    if (!walls.empty())
        spec.options = withGroupOverlayFrom(spec.options, walls.front());
    spec.options.logoImage = m_logo ? &*m_logo : nullptr;
    return spec;
}

QPointF CombinedGroupGridWidget::canvasOrigin() const
{
    const std::vector<ScreenWall> walls = members();
    const QSizeF canvas = combinedGroupGeometry(specOf(walls)).canvasSize();
    // Half of the spare room goes on each side: an 800 × 400 canvas in a 1000 × 400 widget starts
    // at (100, 0).
    return QPointF((width() - canvas.width()) / 2, (height() - canvas.height()) / 2);
}

DragHandles CombinedGroupGridWidget::handles(const std::vector<ScreenWall> &walls) const
{
    const CombinedGroupSpec spec = specOf(walls);
    // The current drag deltas are included, so the handles lie where the elements are painted
    // during a drag.
    return overlayDragHandles(combinedOverlaySpec(spec, combinedGroupGeometry(spec), m_drag.deltas()), m_callbacks);
}

void CombinedGroupGridWidget::paintEvent(QPaintEvent *)
{
    const auto draw = [this](QPainter &painter) {
        const std::vector<ScreenWall> walls = members();
        painter.translate(canvasOrigin());
        paintCombinedGroupGrid(painter, specOf(walls), m_drag.deltas());
    };
    QPainter painter(this);
    // An element being dragged is drawn live; the kept picture waits for the drop.
    if (m_drag.grabbed()) {
        m_picture.invalidate();
        draw(painter);
        return;
    }
    m_picture.paint(painter, *this, draw);
}

void CombinedGroupGridWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_callbacks.any())
        return QWidget::mousePressEvent(event);
    m_drag.press(event->position() - canvasOrigin());
}

void CombinedGroupGridWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_callbacks.any())
        return;
    const std::vector<ScreenWall> walls = members();
    const QPointF at = event->position() - canvasOrigin();
    const DragHandles targets = handles(walls);
    if (handleAt(targets, at) || m_drag.grabbed())
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
    // The canvas is laid out at the widget's own size, so one canvas unit is one widget unit and
    // the scale is 1.0. A plain update is enough, as painting bypasses the kept picture while an
    // element is grabbed.
    if ((event->buttons() & Qt::LeftButton) && m_drag.move(targets, 1.0, at))
        update();
}

void CombinedGroupGridWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_callbacks.any())
        return QWidget::mouseReleaseEvent(event);
    if (m_drag.release(handles(members()), event->position() - canvasOrigin()))
        redraw();
}

void CombinedGroupGridWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_callbacks.any())
        return QWidget::mouseDoubleClickEvent(event);
    if (m_drag.doubleClick(handles(members()), event->position() - canvasOrigin()))
        redraw();
}

void CombinedGroupGridWidget::leaveEvent(QEvent *event)
{
    unsetCursor();
    QWidget::leaveEvent(event);
}

} // namespace vm
