#pragma once
// The lower block of the screen editor's right column: "Grid Preview" with its zoom controls
// and export button over a dark area that scrolls both ways. The area shows the group layout
// canvas for a group of two or more configured screens, else the edited screen's grid. The
// area's visible size and the zoom live in the editor's view state; the screens are read from
// the store at every refresh and paint.

#include "model/ScreenWall.h"

#include <QUuid>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace vm {

class EditorContext;
class GroupLayoutCanvas;
class WallPreviewCanvas;

class GridPreviewPanel : public QWidget
{
    Q_OBJECT

public:
    explicit GridPreviewPanel(EditorContext &context, QWidget *parent = nullptr);

    // Texts, the shown view and its size from the edited screen and the project's screens.
    void refresh(const ScreenWall &wall, const std::vector<ScreenWall> &walls);

    QToolButton *zoomOutButton() const { return m_zoomOut; }
    QToolButton *zoomResetButton() const { return m_zoomReset; }
    QToolButton *zoomInButton() const { return m_zoomIn; }
    QPushButton *exportButton() const { return m_export; }
    QScrollArea *previewArea() const { return m_area; }
    // The view in the area now; null while it shows the other one or nothing.
    WallPreviewCanvas *wallCanvas() const { return m_wallCanvas; }
    GroupLayoutCanvas *groupCanvas() const { return m_groupCanvas; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setZoom(double zoomLevel);
    // Passes the measured size and the zoom to the view shown.
    void updateCanvas();
    void exportPNG();
    void applyColours();

    EditorContext &m_context;
    QLabel *m_title = nullptr;
    QWidget *m_zoomControls = nullptr;
    QToolButton *m_zoomOut = nullptr;
    QToolButton *m_zoomReset = nullptr;
    QToolButton *m_zoomIn = nullptr;
    QPushButton *m_export = nullptr;
    QScrollArea *m_area = nullptr;
    WallPreviewCanvas *m_wallCanvas = nullptr;
    GroupLayoutCanvas *m_groupCanvas = nullptr;
};

// One screen's preview, sized to its content and centred in whatever is larger.
class WallPreviewCanvas : public QWidget
{
    Q_OBJECT

public:
    WallPreviewCanvas(const EditorContext &context, QWidget *parent = nullptr);

    // The screen shown: the first of the previewed screens.
    void setWallID(const QUuid &wallID) { m_wallID = wallID; }
    const QUuid &wallID() const { return m_wallID; }
    // Re-reads the screen and sizes itself to the preview's content.
    void refresh();
    // Where the content's top-left sits in the widget.
    QPointF contentOrigin() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ScreenWall *shownWall() const;

    const EditorContext &m_context;
    QUuid m_wallID;
};

} // namespace vm
