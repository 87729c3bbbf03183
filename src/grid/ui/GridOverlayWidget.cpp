/*
 * Draws one screen's picture, as a composite or as a canvas-aware grid depending on the form,
 * scaled to fit and centred, and lets its overlay elements be dragged. Painting and mouse handling
 * both start from placement, which gives the scale and origin; targetsAt uses them to turn a
 * widget point into picture coordinates and pairs it with the handles to test against. The drag
 * state supplies the deltas for painting and for the handles. The screen is looked up by id for
 * each use, so a deleted one simply paints nothing and offers no targets.
 */
#include "grid/ui/GridOverlayWidget.h"

#include "grid/LogoImage.h"
#include "model/CustomPaletteStore.h"
#include "store/ProjectStore.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vm {

GridOverlayWidget::GridOverlayWidget(const ProjectStore &store, const QUuid &wallId, Form form, QWidget *parent)
    : QWidget(parent), m_store(store), m_wallId(wallId), m_form(form)
{
    // The cursor has to react to hovering, and move events without a held button come only with
    // tracking on.
    setMouseTracking(true);
    reloadLogo();
    connect(&store, &ProjectStore::changesSettled, this, [this](const ProjectStore::Changes &changes) {
        if (changes.walls.count(m_wallId))
            redraw();
    });
    connect(&store, &ProjectStore::logosChanged, this, &GridOverlayWidget::reloadLogo);
    connect(&store, &ProjectStore::selectedLogoIDChanged, this, &GridOverlayWidget::reloadLogo);
    // The screens' colours.
    connect(&CustomPaletteStore::shared(), &CustomPaletteStore::palettesChanged, this, &GridOverlayWidget::redraw);
}

void GridOverlayWidget::setOptions(const CompositeOptions &options)
{
    // The screen's own overlay offsets and the logo are not kept here; currentOptions adds them at
    // each use, so a moved element needs no new call.
    m_options = options;
    redraw();
}

void GridOverlayWidget::redraw()
{
    m_picture.invalidate();
    update();
}

void GridOverlayWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        redraw();
    QWidget::changeEvent(event);
}

void GridOverlayWidget::setCallbacks(OverlayCallbacks callbacks)
{
    m_callbacks = std::move(callbacks);
    unsetCursor();
}

const ScreenWall *GridOverlayWidget::findWall() const
{
    // The result is meant for use within the current event and must not be kept, since a change to
    // the store can move or remove the screen. Null means the id is no longer there.
    const std::vector<ScreenWall> &walls = m_store.walls();
    const auto it = std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.id == m_wallId; });
    return it == walls.end() ? nullptr : &*it;
}

void GridOverlayWidget::reloadLogo()
{
    const std::optional<QByteArray> bytes = m_store.selectedLogoImageData();
    m_logo = bytes ? decodeLogoImage(*bytes) : std::nullopt;
    redraw();
}

CompositeOptions GridOverlayWidget::currentOptions(const ScreenWall &wall) const
{
    CompositeOptions options = withWallOverlayOffsets(m_options, wall);
    // The options carry a pointer into m_logo, valid only until reloadLogo replaces the image;
    // callers build them anew instead of storing them.
    options.logoImage = m_logo ? &*m_logo : nullptr;
    return options;
}

std::optional<PlacedOverlay> GridOverlayWidget::overlayOf(const CompositeSpec &spec) const
{
    // The form chosen here must match the one used for the picture's size, painting and handles,
    // or the frame would not lie over what is drawn.
    if (m_form == Form::composite)
        return compositeOverlay(spec);
    return canvasAwareOverlay(spec);
}

std::optional<GridOverlayWidget::Placement> GridOverlayWidget::placement() const
{
    const ScreenWall *wall = findWall();
    if (!wall)
        return std::nullopt;
    const QSizeF picture = m_form == Form::composite
                               ? QSizeF(double(compositeWidth(*wall)),
                                        double(compositeContentHeight(*wall, m_options)))
                               : canvasAwareSize(*wall);
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes,
    // before the divisions below.
    if (!(picture.width() > 0) || !(picture.height() > 0))
        return std::nullopt;
    Placement place;
    // The tighter side decides, so the whole picture fits: 2000 × 1000 in a 1000 × 800 widget
    // gives min(0.5, 0.8) = 0.5, and the origin below becomes (0, 150).
    place.scale = std::min(width() / picture.width(), height() / picture.height());
    // A widget without width or height gives a scale of zero, which targetsAt could not divide by.
    if (!(place.scale > 0))
        return std::nullopt;
    place.origin = QPointF((width() - picture.width() * place.scale) / 2, (height() - picture.height() * place.scale) / 2);
    // Empty deltas: the overlay frame is taken where the overlay rests, not where a drag in
    // progress has carried it.
    const CompositeSpec spec{*wall, place.scale, currentOptions(*wall), {}};
    if (const std::optional<PlacedOverlay> overlay = overlayOf(spec))
        place.overlayFrame = overlay->frame;
    return place;
}

void GridOverlayWidget::paintEvent(QPaintEvent *)
{
    const ScreenWall *wall = findWall();
    const std::optional<Placement> place = placement();
    if (!wall || !place)
        return;
    const auto draw = [&](QPainter &painter) {
        // Translate before scaling: the origin is in widget units and would otherwise be
        // multiplied by the scale too.
        painter.translate(place->origin);
        painter.scale(place->scale, place->scale);
        const CompositeSpec spec{*wall, place->scale, currentOptions(*wall), m_drag.deltas()};
        if (m_form == Form::composite)
            paintComposite(painter, spec);
        else
            paintCanvasAwareGrid(painter, spec);
    };
    QPainter painter(this);
    // An element being dragged is drawn live; the kept picture waits for the drop.
    if (m_drag.grabbed()) {
        // The picture kept from before the drag shows the element at its old place, so it is
        // dropped and has to be drawn again once nothing is grabbed.
        m_picture.invalidate();
        draw(painter);
        return;
    }
    m_picture.paint(painter, *this, draw);
}

std::optional<GridOverlayWidget::Targets> GridOverlayWidget::targetsAt(QPointF widgetPoint) const
{
    // Without callbacks there is nothing to drag, so the press, move, release and cursor code all
    // get no targets and do nothing.
    if (!m_callbacks.any())
        return std::nullopt;
    const ScreenWall *wall = findWall();
    const std::optional<Placement> place = placement();
    if (!wall || !place)
        return std::nullopt;
    const CompositeSpec spec{*wall, place->scale, currentOptions(*wall), m_drag.deltas()};
    // The point is mapped back into picture units, the reverse of the painter's transform: at
    // scale 0.5 and origin (0, 150), widget point (100, 200) becomes (200, 100). The scale goes
    // along because the drag state works in those units.
    return Targets{m_form == Form::composite ? compositeDragHandles(spec, m_callbacks)
                                             : canvasAwareDragHandles(spec, m_callbacks),
                   place->scale, (widgetPoint - place->origin) / place->scale, place->overlayFrame};
}

void GridOverlayWidget::updateCursor(QPointF widgetPoint)
{
    const std::optional<Targets> targets = targetsAt(widgetPoint);
    if (targets && (targets->overlayFrame.contains(targets->at) || handleAt(targets->handles, targets->at)))
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

void GridOverlayWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (const std::optional<Targets> targets = targetsAt(event->position()))
        m_drag.press(targets->at);
}

void GridOverlayWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Done before the button test, so the cursor also follows plain hovering.
    updateCursor(event->position());
    // A move event has no button of its own, so the held buttons are tested here, unlike in the
    // press and release handlers.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (const std::optional<Targets> targets = targetsAt(event->position());
        targets && m_drag.move(targets->handles, targets->scale, targets->at))
        update();
}

void GridOverlayWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    if (const std::optional<Targets> targets = targetsAt(event->position());
        targets && m_drag.release(targets->handles, targets->at))
        redraw();
}

void GridOverlayWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    if (const std::optional<Targets> targets = targetsAt(event->position());
        targets && m_drag.doubleClick(targets->handles, targets->at))
        redraw();
}

void GridOverlayWidget::leaveEvent(QEvent *event)
{
    unsetCursor();
    QWidget::leaveEvent(event);
}

OverlayCallbacks overlayOffsetWriters(ProjectStore &store, const QUuid &wallId)
{
    OverlayCallbacks callbacks;
    // The store is captured by reference and must outlive the callbacks; the id is copied, so the
    // caller's may go. The inner function refers to `f` and is only valid during the updateWall
    // call. The point's x and y are stored as the element's two offsets, and the other elements'
    // offsets stay untouched.
    callbacks.onPill = [&store, wallId](QPointF f) {
        store.updateWall(wallId, [&](ScreenWall &w) {
            w.pillOffsetFX = f.x();
            w.pillOffsetFY = f.y();
        });
    };
    callbacks.onLogo = [&store, wallId](QPointF f) {
        store.updateWall(wallId, [&](ScreenWall &w) {
            w.logoOffsetFX = f.x();
            w.logoOffsetFY = f.y();
        });
    };
    callbacks.onSmpte = [&store, wallId](QPointF f) {
        store.updateWall(wallId, [&](ScreenWall &w) {
            w.smpteOffsetFX = f.x();
            w.smpteOffsetFY = f.y();
        });
    };
    return callbacks;
}

} // namespace vm
