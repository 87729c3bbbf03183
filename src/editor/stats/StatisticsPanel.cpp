#include "editor/stats/StatisticsPanel.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "editor/stats/BigStat.h"
#include "editor/stats/CanvasRemapSection.h"
#include "editor/stats/SignalInfrastructureSection.h"
#include "grid/GridPngExport.h"
#include "model/CanvasRemap.h"
#include "model/GroupMembership.h"
#include "model/ScreenStatistics.h"
#include "model/SignalInfrastructure.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {

StatisticsPanel::StatisticsPanel(EditorContext &context, QWidget *parent) : QWidget(parent)
{
    // The guided tour finds the statistics by this name.
    setObjectName(QStringLiteral("tour-stats-panel"));
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(24, 24, 24, 24);
    stack->setSpacing(20);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    m_toggle = new QToolButton(this);
    m_toggle->setAutoRaise(true);
    m_toggle->setIconSize(QSize(16, 16));
    connect(m_toggle, &QToolButton::clicked, this, &StatisticsPanel::toggleRequested);
    header->addWidget(m_toggle, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    QLabel *title = plainLabel(QStringLiteral("Screen Statistics"), this);
    title->setFont(uiFont(15, QFont::DemiBold));
    QLabel *caption = plainLabel(QStringLiteral("Calculated live from your configuration"), this);
    caption->setFont(uiFont(10));
    m_caption = caption;
    titles->addWidget(title);
    titles->addWidget(caption);
    header->addLayout(titles);
    header->addStretch(1);
    stack->addLayout(header);

    m_grid = new QWidget(this);
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setVerticalSpacing(14);
    m_gridLayout->setHorizontalSpacing(8);
    for (size_t i = 0; i < m_cells.size(); ++i) {
        m_cells[i] = new BigStat(m_grid);
        m_gridLayout->addWidget(m_cells[i], int(i / 3), int(i % 3));
    }
    for (int column = 0; column < 3; ++column) {
        m_gridLayout->setColumnStretch(column, 1);
        m_gridLayout->setColumnMinimumWidth(column, 10);
    }
    stack->addWidget(m_grid);
    m_signalDivider = new Divider(0, this);
    stack->addWidget(m_signalDivider);
    m_signal = new SignalInfrastructureSection(context, this);
    stack->addWidget(m_signal);
    m_remap = new CanvasRemapSection(this);
    stack->addWidget(m_remap);
    m_divider = new Divider(0, this);
    stack->addWidget(m_divider);
    setLeftPanelVisible(true);
    applyColours();
}

void StatisticsPanel::refresh(const ScreenWall &wall, const std::vector<ScreenWall> &walls, bool useMetric)
{
    const bool configured = hasPanels(wall);
    m_grid->setVisible(configured);
    m_divider->setVisible(configured);
    const bool signalCard = configured && showsSignalInfrastructureCard(wall);
    m_signalDivider->setVisible(signalCard);
    m_signal->setVisible(signalCard);
    if (signalCard)
        m_signal->refresh(wall, walls);
    const std::optional<RemappedCanvas> remapped =
        configured ? remappedCanvasSize(wall, walls) : std::optional<RemappedCanvas>();
    const bool remapCard = remapped && isGroupCanvasRemapped(wall, walls);
    m_remap->setVisible(remapCard);
    if (remapCard)
        m_remap->setCanvas(*remapped);
    if (!configured)
        return;
    // A lone screen's outputs each carry their own unit's region, as its per-processor files.
    const std::optional<UnitRegion> busiest =
        isInProcessorGroup(wall.id, walls) ? std::nullopt : busiestProcessorRegion(wall);
    const std::vector<StatCell> cells = screenStatistics(wall, walls, useMetric, busiest);
    m_cellCount = int(std::min(cells.size(), m_cells.size()));
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (int(i) < m_cellCount)
            m_cells[i]->setCell(cells[i]);
        m_cells[i]->setVisible(int(i) < m_cellCount);
    }
}

void StatisticsPanel::setLeftPanelVisible(bool visible)
{
    m_leftPanelVisible = visible;
    m_toggle->setToolTip(visible ? QStringLiteral("Collapse configuration panel")
                                 : QStringLiteral("Expand configuration panel"));
    m_toggle->setIcon(symbolIcon(visible ? QStringLiteral("sidebar.left") : QStringLiteral("sidebar.leading"),
                                 secondaryTextColor(this), 16));
}

std::vector<BigStat *> StatisticsPanel::visibleCells() const
{
    if (m_grid->isHidden())
        return {};
    return {m_cells.begin(), m_cells.begin() + m_cellCount};
}

void StatisticsPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void StatisticsPanel::applyColours()
{
    setTextColour(m_caption, tertiaryTextColor(this));
    setLeftPanelVisible(m_leftPanelVisible);
}

} // namespace vm
