#pragma once
// One screen's composite or canvas-aware picture, scaled to fit the widget and centred, whose
// title pill, logo and SMPTE element (the overlay's or the grid's own) the user drags to a
// new place, drops, or double-clicks home, when the owner gives callbacks; the open hand
// shows over the overlay and over the grid's handles then. The screen
// is read from the store by id at every paint and event; the project's logo is decoded once
// per change of it. The picture is drawn when it first shows and kept until the screen, the
// switches, the logo or the size change.

#include "grid/CompositeGrid.h"
#include "grid/OverlayDrag.h"
#include "grid/ui/PictureCache.h"

#include <QImage>
#include <QUuid>
#include <QWidget>

#include <optional>

namespace vm {

class ProjectStore;

class GridOverlayWidget : public QWidget
{
    Q_OBJECT

public:
    enum class Form { composite, canvasAware };

    GridOverlayWidget(const ProjectStore &store, const QUuid &wallId, Form form, QWidget *parent = nullptr);

    // The switches; the logo and the offset fractions come from the store.
    void setOptions(const CompositeOptions &options);
    // Without a callback an element is drawn but stays put.
    void setCallbacks(OverlayCallbacks callbacks);

    // Where the picture and its overlay sit in the widget: widget = origin + unit × scale.
    struct Placement
    {
        double scale = 0;
        QPointF origin;
        QRectF overlayFrame; // in units; empty without an overlay
    };
    std::optional<Placement> placement() const;

    // How many times the picture was drawn (not copied from the kept one).
    int pictureDraws() const { return m_picture.draws(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    const ScreenWall *findWall() const;
    void redraw();
    void reloadLogo();
    CompositeOptions currentOptions(const ScreenWall &wall) const;
    std::optional<PlacedOverlay> overlayOf(const CompositeSpec &spec) const;
    // What the pointer can take, in the picture's units; none without callbacks.
    struct Targets
    {
        DragHandles handles;
        double scale = 1;
        QPointF at; // the pointer in the picture's units
        QRectF overlayFrame;
    };
    std::optional<Targets> targetsAt(QPointF widgetPoint) const;
    void updateCursor(QPointF widgetPoint);

    const ProjectStore &m_store;
    QUuid m_wallId;
    Form m_form;
    CompositeOptions m_options;
    OverlayCallbacks m_callbacks;
    std::optional<QImage> m_logo;
    OverlayDrag m_drag;
    PictureCache m_picture;
};

// Callbacks that store a screen's new pill, logo and SMPTE offsets, one screen write each.
OverlayCallbacks overlayOffsetWriters(ProjectStore &store, const QUuid &wallId);

} // namespace vm
