#pragma once
// The picture of one processor group on its shared canvas, as the editor's preview embeds it
// for a group of two or more screens: fitted into the container at the zoom, centred, never
// shorter than 240 points. The members are read from the store by id at every paint, the
// lead wall with them. A member is dragged with the left button, together with its subgroup
// or alone while Alt or Ctrl is held; the end of the drag writes the snapped, normalised
// positions through the store and leaves one undo step on the window's stack.

#include "grid/GroupLayoutGeometry.h"
#include "model/ScreenWall.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class QUndoStack;

namespace vm {

class ProjectStore;
struct ViewContext;

class GroupLayoutCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit GroupLayoutCanvas(const ViewContext &context, QWidget *parent = nullptr);
    // Without an undo stack the drag works and leaves no undo step.
    GroupLayoutCanvas(ProjectStore &store, QUndoStack *undoStack, QWidget *parent = nullptr);

    // The group's members in the embedder's order; ids the store no longer has are skipped.
    void setWalls(std::vector<QUuid> wallIds);
    // The measured area the canvas is fitted into; a height of 0 or less fits to the width only.
    void setContainerSize(double width, double height);
    void setZoomLevel(double zoomLevel);
    void setOptions(const GroupLayoutOptions &options);

    const std::vector<QUuid> &wallIds() const { return m_wallIds; }
    double panelWFloor() const { return m_panelWFloor; }
    const GroupLayoutDrag &drag() const { return m_drag; }
    std::optional<double> lockedPW() const { return m_lockedPW; }

    // This pass's picture, from the store as it is now.
    GroupLayout currentLayout() const;
    // The picture as painted and hit: members still gliding to new places drawn on the way.
    GroupLayout displayedLayout() const;
    // Where the canvas frame's top-left corner sits in the widget: the frame is centred.
    QPointF frameOrigin(const GroupLayout &layout) const;

    // The steps of a drag of a member, the translation in points since the press. The first
    // change holds the scale; the end writes the positions, as one undo step once under way.
    void dragChanged(const QUuid &wallID, QPointF translation, bool alone);
    void dragEnded(const QUuid &wallID, QPointF translation, bool alone);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The pass without the processor zones, for the members' places and the frame: the zones
    // route the group when it has no wiring, which only a paint needs.
    GroupLayout placesLayout() const;
    // A member gliding from where it was shown to its new place.
    struct Motion
    {
        QPointF from;
        QPointF to;
        qint64 startMs = 0;
    };

    std::vector<const ScreenWall *> memberWalls() const;
    GroupLayoutInput layoutInput(const std::vector<const ScreenWall *> &walls) const;
    // The frame's size may change with any write of the screens.
    void refresh();
    // A new set of walls, container or zoom drops the width-only lower bound.
    void resetPanelWidthFloor() { m_panelWFloor = 0; }
    // Starts a glide for every member whose place a write or a drag moved, except the dragged
    // one, which follows the pointer.
    void trackMotions();
    std::optional<QPointF> glidingOrigin(const QUuid &id) const;

    ProjectStore &m_store;
    QUndoStack *m_undoStack = nullptr;
    std::vector<QUuid> m_wallIds;
    double m_containerWidth = 0;
    double m_containerHeight = 0;
    double m_zoomLevel = 1;
    GroupLayoutOptions m_options;
    // The drag in progress, the panel width frozen for it and the lower bound of width-only fitting.
    GroupLayoutDrag m_drag;
    std::optional<double> m_lockedPW;
    double m_panelWFloor = 0;
    // The member under the pressed button and where the press was, in widget points.
    std::optional<QUuid> m_pressedID;
    QPointF m_pressPoint;
    // The members' last places and their glides.
    std::map<QUuid, QPointF> m_lastOrigins;
    bool m_placesJump = true;
    std::map<QUuid, Motion> m_motions;
    QElapsedTimer m_clock;
    QTimer m_motionTick;
};

} // namespace vm
