#pragma once
// A combined group's picture fitted into the widget and centred, whose group pill, logo and
// SMPTE strip the user drags, drops or double-clicks home when the owner gives callbacks. The
// members are read from the store by id at every paint and event; the logo decoded once per
// change of it. The picture is drawn when it first shows and kept until a member, the
// switches, the logo or the size change.

#include "grid/CombinedGroupGrid.h"
#include "grid/OverlayDrag.h"
#include "grid/ui/PictureCache.h"

#include <QImage>
#include <QUuid>
#include <QWidget>

#include <optional>
#include <vector>

namespace vm {

class ProjectStore;

// The screens with these ids as the store holds them now, in the ids' order; unknown ids are left out.
std::vector<ScreenWall> wallsWithIds(const ProjectStore &store, const std::vector<QUuid> &ids);

class CombinedGroupGridWidget : public QWidget
{
    Q_OBJECT

public:
    CombinedGroupGridWidget(const ProjectStore &store, std::vector<QUuid> wallIds, QWidget *parent = nullptr);

    // The switches; the logo comes from the store, the offsets and group mode from the first member.
    void setOptions(const CombinedGroupOptions &options);
    void setCallbacks(OverlayCallbacks callbacks);

    // The members as the store holds them now, in the given order; unknown ids are left out.
    std::vector<ScreenWall> members() const;
    // The canvas's top-left in the widget.
    QPointF canvasOrigin() const;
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
    void reloadLogo();
    void redraw();
    CombinedGroupSpec specOf(const std::vector<ScreenWall> &walls) const;
    DragHandles handles(const std::vector<ScreenWall> &walls) const;

    const ProjectStore &m_store;
    std::vector<QUuid> m_wallIds;
    CombinedGroupOptions m_options;
    OverlayCallbacks m_callbacks;
    std::optional<QImage> m_logo;
    OverlayDrag m_drag;
    PictureCache m_picture;
};

} // namespace vm
