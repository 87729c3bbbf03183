#pragma once
// The Summary tab: one scrolling page with the project's name, the logo bar and, while the
// project has an active screen, the overview, the product mix and the gear table. Rebuilt from
// the store once per event-loop turn after a change, or when it shows again after changes made
// while it was hidden; it keeps no project data of its own.

#include "app/ViewContext.h"
#include "model/LogoEntry.h"

#include <QString>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;

namespace vm {

class AppController;
class GearTableSection;
class GridLayoutsSection;
class OverviewSection;
class ProductMixSection;

// An export the header offers once something plugs it in: its button shows only then, and
// only while the project has an active screen.
struct SummaryExportAction
{
    QString title;
    QString symbol;
    // The filled (prominent) look rather than the bordered one.
    bool prominent = false;
    std::function<void(QWidget *page)> run;
};

struct SummaryExportHooks
{
    std::optional<SummaryExportAction> mediaBundle;
    std::optional<SummaryExportAction> summaryPDF;
};

inline const QString kSummaryEmptyTitle = QStringLiteral("No screens configured");
inline const QString kSummaryEmptyMessage = QStringLiteral("Add screens in the sidebar to generate a summary.");
inline const QString kSelectLogoTitle = QStringLiteral("Select Logo Image");
inline const QString kLogoNameFilter =
    QStringLiteral("Images (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.tif *.TIF *.tiff *.TIFF *.gif *.GIF *.pdf *.PDF)");
inline const QString kSummaryExportsAnchor = QStringLiteral("tour-summary-exports");
inline const QString kSummaryGridsAnchor = QStringLiteral("tour-summary-grids");

class SummaryView : public QWidget
{
    Q_OBJECT

public:
    explicit SummaryView(const ViewContext &context, SummaryExportHooks hooks = {}, QWidget *parent = nullptr);

    // The tour's scroll target. Only changes count: a target that is absent, belongs to
    // another tab, names nothing on the page or repeats the last one scrolls nothing.
    void setTourScrollTarget(const std::optional<QString> &target);

    const ViewContext &context() const { return m_context; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *pageContent() const { return m_content; }
    // Rebuilds now rather than at the end of the turn.
    void rebuild();
    int rebuildCount() const { return m_rebuildCount; }
    GridLayoutsSection *gridLayouts() const { return m_grids; }

    // The logo bar's "Add Logo"/"Upload Logo" and "Remove Logo".
    void pickLogoFile();
    void removeLogoInEffect();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void scheduleRebuild();
    void rebuildHeader();
    void rebuildLogoBar();
    void rebuildSections();
    void scrollTo(int value);

    ViewContext m_context;
    SummaryExportHooks m_hooks;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_page;
    QLabel *m_name;
    QLabel *m_generated;
    QHBoxLayout *m_exports;
    QWidget *m_logoBar;
    // The sections, built once: the empty state, or the overview, the product mix, the grid
    // layouts (its cards stay while the grid entries do) and the gear table with their dividers.
    QWidget *m_sections = nullptr;
    QWidget *m_emptyState = nullptr;
    OverviewSection *m_overview = nullptr;
    ProductMixSection *m_mix = nullptr;
    GridLayoutsSection *m_grids = nullptr;
    GearTableSection *m_gear = nullptr;
    std::vector<QWidget *> m_filledParts;
    // What the header's buttons and the logo bar show, to leave them be when it stays.
    std::optional<bool> m_exportsShown;
    struct LogoBarState
    {
        std::vector<LogoEntry> logos;
        std::optional<QUuid> selected;
    };
    std::optional<LogoBarState> m_logoBarShows;
    QPropertyAnimation *m_scrollAnimation;
    std::optional<QString> m_tourTarget;
    bool m_rebuildPending = false;
    // Changes came while the page was hidden.
    bool m_stale = false;
    bool m_shownBefore = false;
    int m_rebuildCount = 0;
};

// The logo's name: the file's name without its folder and its last extension.
QString logoNameFromPath(const QString &path);

// Shows the Summary tab's page with these exports in the given controller's main window.
void attachSummaryTab(AppController &controller, SummaryExportHooks hooks = {});

} // namespace vm
