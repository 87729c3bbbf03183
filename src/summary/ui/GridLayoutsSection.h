#pragma once
// The Summary tab's "Screen Grid Layouts": the project's seven overlay switches, "Export All
// Grids", and one grid card per grid entry, in one column for one entry and two otherwise.
// Cards are kept while the entries stay the same; a dragged pill, logo or SMPTE strip is
// written into its screen.

#include "grid/ui/DialogsExportPanels.h"
#include "grid/ui/GridPreviewCard.h"

#include <QPointF>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <vector>

class QGridLayout;
class QHBoxLayout;
class QPushButton;

namespace vm {

class Dialogs;
class ProjectStore;

// One of the project's overlay switches as the toggle row shows it.
struct OverlayToggle
{
    QString label;
    bool (ProjectStore::*isOn)() const;
    void (ProjectStore::*set)(bool);
};
// "Title", "Logo", "Zones", "Coords", "Labels", "Guides", "SMPTE rec.709", in this order.
const std::vector<OverlayToggle> &overlayToggles();

// The dragged element a card reports.
enum class OverlayElement { pill, logo, smpte };
// Two writes of the screen, x then y, each its own edit; nothing when the screen is gone.
void writeOverlayOffset(ProjectStore &store, OverlayElement element, QUuid wallId, QPointF fraction);

class GridLayoutsSection : public QWidget
{
    Q_OBJECT

public:
    GridLayoutsSection(ProjectStore &store, Dialogs &dialogs, QWidget *parent = nullptr);

    // Follows the store: the switches' looks, the entries' cards and their switches.
    void refresh();
    // The button's action.
    void exportAllGrids();

    const std::vector<GridPreviewCard *> &cards() const { return m_cards; }
    int columnCount() const { return m_columns; }

private:
    void rebuildCards(const std::vector<std::vector<QUuid>> &entries);

    ProjectStore &m_store;
    DialogsExportPanels m_panels;
    PanelsGridCardExporter m_exporter;
    std::vector<QPushButton *> m_chips;
    QGridLayout *m_grid;
    std::vector<GridPreviewCard *> m_cards;
    std::vector<std::vector<QUuid>> m_entries;
    int m_columns = 0;
};

} // namespace vm
