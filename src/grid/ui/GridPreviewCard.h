#pragma once
// A card showing one screen, or the screens of one combined group, as a scaled preview with
// chips, key figures and its PNG export buttons. The screens are read from the store by id;
// the card never changes one itself. Its sizes follow the card's measured width and the
// metric setting live.

#include "grid/GridPngExport.h"
#include "grid/GridPreviewCardContent.h"

#include <QImage>
#include <QPointF>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace vm {

class ProjectStore;

// What the card's buttons do; the application's exports, or a stand-in in tests.
class GridCardExporter
{
public:
    virtual ~GridCardExporter() = default;
    virtual void exportGridPNG(const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags) = 0;
    virtual void exportGridPNGFromCard(const std::vector<ScreenWall> &walls, const QImage *logo,
                                       const GridExportFlags &flags) = 0;
    virtual void exportCombinedGridPNG(const std::vector<ScreenWall> &walls, const QImage *logo,
                                       const GridExportFlags &flags) = 0;
    virtual void exportProjectorPNGsToFolder(const ScreenWall &wall, const QImage *logo,
                                             const GridExportFlags &flags) = 0;
    // `members`: the group whose route numbers the screen's units; empty for a lone screen.
    virtual void exportPerProcessorPNGsToFolder(const ScreenWall &wall, GroupMembers members, const QImage *logo,
                                                const GridExportFlags &flags) = 0;
};

// The exports of GridPngExport.h with their panels and alerts.
class PanelsGridCardExporter : public GridCardExporter
{
public:
    explicit PanelsGridCardExporter(ExportPanels &panels) : m_panels(panels) {}
    void exportGridPNG(const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags) override;
    void exportGridPNGFromCard(const std::vector<ScreenWall> &walls, const QImage *logo,
                               const GridExportFlags &flags) override;
    void exportCombinedGridPNG(const std::vector<ScreenWall> &walls, const QImage *logo,
                               const GridExportFlags &flags) override;
    void exportProjectorPNGsToFolder(const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags) override;
    void exportPerProcessorPNGsToFolder(const ScreenWall &wall, GroupMembers members, const QImage *logo,
                                        const GridExportFlags &flags) override;

private:
    ExportPanels &m_panels;
};

// A dropped element's new offset fraction, with the screen it belongs to.
using ScreenOffsetChange = std::function<void(QUuid, QPointF)>;

class GridPreviewCard : public QWidget
{
    Q_OBJECT

public:
    GridPreviewCard(const ProjectStore &store, std::vector<QUuid> wallIds, GridCardExporter &exporter,
                    double fixedGridHeight, QWidget *parent = nullptr);
    ~GridPreviewCard() override;

    // showPill is the card's titles switch.
    void setFlags(const GridExportFlags &flags);
    // Absent callbacks stay absent: the element is drawn but cannot be moved.
    void setCallbacks(ScreenOffsetChange onPill, ScreenOffsetChange onLogo, ScreenOffsetChange onSmpte);

    double cardWidth() const { return m_cardWidth; }
    // The switches the buttons pass.
    const GridExportFlags &exportFlags() const { return m_flags; }
    // The preview widget: the single screen's or the group's.
    QWidget *preview() const { return m_preview; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::vector<ScreenWall> currentWalls() const;
    void refresh();
    void rebuildPreview(const std::vector<ScreenWall> &walls);
    void placePreview(const std::vector<ScreenWall> &walls);
    void applyCallbacks();
    void run(GridCardAction action);
    void reloadLogo();

    const ProjectStore &m_store;
    std::vector<QUuid> m_wallIds;
    GridCardExporter &m_exporter;
    double m_fixedGridHeight = 210;
    double m_cardWidth = 500;
    GridExportFlags m_flags;
    ScreenOffsetChange m_onPill, m_onLogo, m_onSmpte;
    QUuid m_callbackID;
    std::optional<QImage> m_logo;

    QHBoxLayout *m_chips = nullptr;
    QLabel *m_product = nullptr;
    QWidget *m_previewArea = nullptr;
    QWidget *m_preview = nullptr;
    bool m_previewIsGroup = false;
    QHBoxLayout *m_figures = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    std::vector<QString> m_chipTexts;
    std::vector<GridStatFigure> m_shownFigures;
    std::vector<GridCardButton> m_shownButtons;
    // A change came while the card was hidden.
    bool m_stale = false;
};

} // namespace vm
