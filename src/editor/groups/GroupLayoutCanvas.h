#pragma once
// The picture of one processor group on its shared canvas, as the editor's preview embeds it
// for a group of two or more screens: fitted into the container at the zoom, centred, never
// shorter than 240 points. The members are read from the store by id at every paint, the
// lead wall with them; the view keeps the drag state a gesture on the canvas works with.

#include "grid/GroupLayoutGeometry.h"

#include <QUuid>
#include <QWidget>

#include <optional>
#include <vector>

namespace vm {

class ProjectStore;

class GroupLayoutCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit GroupLayoutCanvas(const ProjectStore &store, QWidget *parent = nullptr);

    // The group's members in the embedder's order; ids the store no longer has are skipped.
    void setWalls(std::vector<QUuid> wallIds);
    // The measured area the canvas is fitted into; a height of 0 or less fits to the width only.
    void setContainerSize(double width, double height);
    void setZoomLevel(double zoomLevel);
    void setOptions(const GroupLayoutOptions &options);

    const std::vector<QUuid> &wallIds() const { return m_wallIds; }
    double panelWFloor() const { return m_panelWFloor; }

    // This pass's picture, from the store as it is now.
    GroupLayout currentLayout() const;
    // Where the canvas frame's top-left corner sits in the widget: the frame is centred.
    QPointF frameOrigin(const GroupLayout &layout) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The frame's size may change with any write of the screens.
    void refresh();
    // A new set of walls, container or zoom drops the width-only lower bound.
    void resetPanelWidthFloor() { m_panelWFloor = 0; }

    const ProjectStore &m_store;
    std::vector<QUuid> m_wallIds;
    double m_containerWidth = 0;
    double m_containerHeight = 0;
    double m_zoomLevel = 1;
    GroupLayoutOptions m_options;
    // The drag in progress, the panel width frozen for it and the lower bound of width-only fitting.
    GroupLayoutDrag m_drag;
    std::optional<double> m_lockedPW;
    double m_panelWFloor = 0;
};

} // namespace vm
