#pragma once
// The upper block of the screen editor's right column: the header with the configuration
// panel's toggle and the title, then, for a screen with panels, the grid of statistics cells,
// the Signal & Infrastructure card (not for projectors) and a rearranged group's Canvas Remap card.

#include "model/ScreenWall.h"

#include <QWidget>

#include <array>
#include <vector>

class QToolButton;
class QGridLayout;

namespace vm {

class BigStat;
class CanvasRemapSection;
class Divider;
class EditorContext;
class SignalInfrastructureSection;

class StatisticsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit StatisticsPanel(EditorContext &context, QWidget *parent = nullptr);

    // Fills the cells in place from the edited screen and the project's screens.
    void refresh(const ScreenWall &wall, const std::vector<ScreenWall> &walls, bool useMetric);
    // The toggle's symbol and help text follow the configuration panel.
    void setLeftPanelVisible(bool visible);

    QToolButton *toggleButton() const { return m_toggle; }
    QWidget *grid() const { return m_grid; }
    SignalInfrastructureSection *signalCard() const { return m_signal; }
    CanvasRemapSection *remapCard() const { return m_remap; }
    // The cells shown now, in display order.
    std::vector<BigStat *> visibleCells() const;

signals:
    void toggleRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    QToolButton *m_toggle = nullptr;
    QWidget *m_grid = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    Divider *m_divider = nullptr;
    Divider *m_signalDivider = nullptr;
    SignalInfrastructureSection *m_signal = nullptr;
    CanvasRemapSection *m_remap = nullptr;
    std::array<BigStat *, 6> m_cells{};
    int m_cellCount = 0;
    bool m_leftPanelVisible = true;
    QWidget *m_caption = nullptr;
};

} // namespace vm
