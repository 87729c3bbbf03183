/*
 * Runs the preview area: it chooses between a single-screen canvas and a group canvas, sizes the
 * one shown and handles zoom and export. The shared state is the editor's view state, where the
 * viewport's resize events write the visible size and the buttons write the zoom. Both paths end
 * in updateCanvas(), which passes the values on to the canvas that exists. The scroll area owns
 * the canvas, and at most one of the two pointers is set at a time. The single-screen canvas keeps
 * just a screen's id and looks the screen up in the store when it sizes or paints itself.
 */
#include "editor/stats/GridPreviewPanel.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/CoveringSize.h"
#include "editor/EditorContext.h"
#include "editor/groups/GroupLayoutCanvas.h"
#include "grid/GridPreviewActions.h"
#include "grid/WallPreview.h"
#include "grid/ui/DialogsExportPanels.h"
#include "store/ProjectStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {
namespace {

constexpr int kMinimumAreaHeight = 240;

// The zoom buttons' rounded, lightly filled backing.
class ZoomBacking : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = primaryTextColor(this);
        // The quaternary fill at 60 %.
        fill.setAlphaF(0.1f * 0.6f);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(path, fill);
    }
};

QToolButton *zoomButton(QWidget *parent, int width, const QString &help)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    // The fixed width keeps the header still while the percentage on the middle button changes
    // length.
    button->setFixedSize(width, 22);
    button->setToolTip(help);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

// ---- The single screen's view ----------------------------------------------------------------

WallPreviewCanvas::WallPreviewCanvas(const EditorContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    // Qt does not clear the background for such a widget, so paintEvent() must fill the whole
    // exposed area itself, even when there is no screen to draw.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Looked up by id each time rather than kept as a pointer, so a screen that has left the store
// yields null instead of a dangling pointer.
const ScreenWall *WallPreviewCanvas::shownWall() const
{
    return m_context.store.findWall(m_wallID);
}

void WallPreviewCanvas::refresh()
{
    // With no screen to show, the widget falls back to a minimum of 1 × 1.
    QSize content(1, 1);
    if (const ScreenWall *wall = shownWall()) {
        const QSizeF area(m_context.viewState.canvasContainerW, m_context.viewState.canvasContainerH);
        content = coveringSize(wallPreviewGeometry(*wall, area, m_context.viewState.zoomLevel).contentSize);
    }
    // The minimum size carries the content size: the resizable scroll area stretches the widget to
    // fill the viewport but never below this, which is what makes a zoomed preview scroll.
    // contentOrigin() reads it back, so nothing else should set it.
    if (minimumSize() != content) {
        setMinimumSize(content);
        updateGeometry();
    }
    update();
}

// Centres the content on each axis by itself. Content 500 wide in a widget 800 wide starts at (800
// - 500) / 2 = 150; content as wide as the widget starts at 0.
QPointF WallPreviewCanvas::contentOrigin() const
{
    const QSize content = minimumSize();
    return {std::max((width() - content.width()) / 2.0, 0.0), std::max((height() - content.height()) / 2.0, 0.0)};
}

void WallPreviewCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    const ScreenWall *wall = shownWall();
    if (!wall)
        return;
    // Only the exposed part is visited: the largest screens are thousands of points wide.
    painter.setClipRect(event->rect());
    const QSizeF area(m_context.viewState.canvasContainerW, m_context.viewState.canvasContainerH);
    // Uses the same inputs as refresh(). A change to the area or zoom must therefore be followed
    // by refresh(), or the drawing no longer matches the widget's size.
    const WallPreviewGeometry geometry = wallPreviewGeometry(*wall, area, m_context.viewState.zoomLevel);
    painter.translate(contentOrigin());
    paintWallPreview(painter, *wall, geometry);
}

// ---- The panel -------------------------------------------------------------------------------

GridPreviewPanel::GridPreviewPanel(EditorContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("gridPreviewPanel"));
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(24, 0, 24, 24);
    stack->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    m_title = plainLabel(QStringLiteral("Grid Preview").toUpper(), this);
    m_title->setFont(uiFont(10, QFont::Medium));
    header->addWidget(m_title, 0, Qt::AlignVCenter);
    header->addStretch(1);

    m_zoomControls = new ZoomBacking(this);
    auto *zoomRow = new QHBoxLayout(m_zoomControls);
    zoomRow->setContentsMargins(0, 0, 0, 0);
    zoomRow->setSpacing(0);
    m_zoomOut = zoomButton(m_zoomControls, 26, QStringLiteral("Zoom out"));
    m_zoomReset = zoomButton(m_zoomControls, 38, QStringLiteral("Reset to fit"));
    m_zoomIn = zoomButton(m_zoomControls, 26, QStringLiteral("Zoom in"));
    // The interface font's digits are of one width already.
    m_zoomReset->setFont(uiFont(10));
    zoomRow->addWidget(m_zoomOut);
    zoomRow->addWidget(m_zoomReset);
    zoomRow->addWidget(m_zoomIn);
    // The zoom is read from the view state at the moment of the click, so each step starts from
    // the current level, whoever set it.
    connect(m_zoomOut, &QToolButton::clicked, this, [this] { setZoom(zoomedOut(m_context.viewState.zoomLevel)); });
    connect(m_zoomReset, &QToolButton::clicked, this, [this] { setZoom(1.0); });
    connect(m_zoomIn, &QToolButton::clicked, this, [this] { setZoom(zoomedIn(m_context.viewState.zoomLevel)); });
    header->addWidget(m_zoomControls, 0, Qt::AlignVCenter);

    m_export = new QPushButton(this);
    m_export->setFont(uiFont(11));
    m_export->setIconSize(QSize(11, 11));
    connect(m_export, &QPushButton::clicked, this, &GridPreviewPanel::exportPNG);
    header->addWidget(m_export, 0, Qt::AlignVCenter);
    stack->addLayout(header);

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("gridPreviewArea"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the canvas fill a viewport larger than its minimum size, so the preview can be centred
    // there.
    m_area->setWidgetResizable(true);
    // The zoom buttons move the view; the area itself would be a Tab stop that shows nothing.
    m_area->setFocusPolicy(Qt::NoFocus);
    m_area->setMinimumHeight(kMinimumAreaHeight);
    QPalette black = m_area->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_area->setPalette(black);
    m_area->viewport()->setPalette(black);
    m_area->viewport()->setAutoFillBackground(true);
    // The visible area's size, not the content's, is what the preview fits into.
    m_area->viewport()->installEventFilter(this);
    stack->addWidget(m_area, 1);
    applyColours();
}

void GridPreviewPanel::refresh(const ScreenWall &wall, const std::vector<ScreenWall> &walls)
{
    // The texts are set before the early return below, so the zoom and export labels are current
    // even when there is nothing to preview.
    m_zoomReset->setText(zoomPercentLabel(m_context.viewState.zoomLevel));
    m_export->setText(previewExportLabel(wall, walls));
    const std::vector<ScreenWall> shown = previewWalls(wall, walls);
    m_area->setVisible(!shown.empty());
    if (shown.empty())
        return;
    if (previewShowsGroupCanvas(wall, walls)) {
        if (!m_groupCanvas) {
            // QScrollArea::setWidget() deletes the widget it held before, so the pointer to the
            // other canvas is cleared along with the swap. A stale one would be used by
            // updateCanvas(). The branch below does the same in reverse.
            m_wallCanvas = nullptr;
            m_groupCanvas = new GroupLayoutCanvas(static_cast<const ViewContext &>(m_context));
            GroupLayoutOptions options;
            options.showTitles = true;
            options.showProcessorZones = true;
            options.showCoords = true;
            options.showPanelLabels = true;
            options.showCanvasRemap = true;
            m_groupCanvas->setOptions(options);
            m_area->setWidget(m_groupCanvas);
        }
        std::vector<QUuid> ids;
        for (const ScreenWall &member : shown)
            ids.push_back(member.id);
        // The list is handed over only when the members or their order differ, so an ordinary
        // refresh does not reset the canvas's screens.
        if (ids != m_groupCanvas->wallIds())
            m_groupCanvas->setWalls(std::move(ids));
    } else {
        if (!m_wallCanvas) {
            m_groupCanvas = nullptr;
            m_wallCanvas = new WallPreviewCanvas(m_context);
            m_area->setWidget(m_wallCanvas);
        }
        m_wallCanvas->setWallID(shown.front().id);
    }
    // Needed on every refresh: a canvas created above has not yet been given the size and zoom,
    // and a new wall id only takes effect once the canvas refreshes.
    updateCanvas();
}

// Records the viewport's size as the area the preview fits into. With the scroll bars off, the
// content's size does not alter the viewport, so resizing the canvas from here does not set off
// another round.
bool GridPreviewPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area->viewport() && event->type() == QEvent::Resize) {
        const QSize size = m_area->viewport()->size();
        EditorViewState &state = m_context.viewState;
        // Keeps both sides at 1 or more, so a collapsed viewport never passes a zero size to the
        // geometry.
        const double width = std::max(double(size.width()), 1.0);
        const double height = std::max(double(size.height()), 1.0);
        if (width != state.canvasContainerW || height != state.canvasContainerH) {
            state.canvasContainerW = width;
            state.canvasContainerH = height;
            updateCanvas();
        }
    }
    // The event is passed on, not consumed, so the scroll area still lays out its content.
    return QWidget::eventFilter(watched, event);
}

void GridPreviewPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void GridPreviewPanel::setZoom(double zoomLevel)
{
    m_context.viewState.zoomLevel = zoomLevel;
    // The label is set here because changing the zoom does not go through refresh().
    m_zoomReset->setText(zoomPercentLabel(zoomLevel));
    updateCanvas();
}

// Safe to call before any canvas exists, as a resize can arrive before the first refresh(); the
// values then wait in the view state.
void GridPreviewPanel::updateCanvas()
{
    const EditorViewState &state = m_context.viewState;
    if (m_groupCanvas) {
        m_groupCanvas->setContainerSize(state.canvasContainerW, state.canvasContainerH);
        m_groupCanvas->setZoomLevel(state.zoomLevel);
    }
    if (m_wallCanvas)
        m_wallCanvas->refresh();
}

void GridPreviewPanel::exportPNG()
{
    // Exports the editor's current screen, asked for at the click, and does nothing if there is
    // none.
    const ScreenWall *wall = m_context.wall();
    if (!wall)
        return;
    // A copy: the panels run an event loop in which the store may change.
    const ScreenWall edited = *wall;
    const std::vector<ScreenWall> walls = m_context.store.walls();
    DialogsExportPanels panels(m_context.dialogs);
    exportPreviewPNGs(panels, edited, walls);
}

void GridPreviewPanel::applyColours()
{
    setTextColour(m_title, secondaryTextColor(this));
    const QColor symbol = primaryTextColor(this);
    // The symbols are drawn in a fixed colour, so they have to be made again when the palette
    // changes. The constructor calls this last because it needs the title and the buttons to
    // exist.
    m_zoomOut->setIcon(symbolIcon(QStringLiteral("minus.magnifyingglass"), symbol, 13));
    m_zoomIn->setIcon(symbolIcon(QStringLiteral("plus.magnifyingglass"), symbol, 13));
    m_export->setIcon(symbolIcon(QStringLiteral("arrow.down.to.line"), symbol, 11));
}

} // namespace vm
