#include "editor/stats/SignalInfrastructureSection.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "editor/form/ToneLabel.h"
#include "editor/stats/BigStat.h"
#include "editor/stats/ProcessorPoolSection.h"
#include "editor/stats/StatsStyle.h"
#include "model/SignalInfrastructure.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vm {

SignalInfrastructureSection::SignalInfrastructureSection(EditorContext &context, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("signalInfrastructureCard"));
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    stack->addWidget(
        new ToneLabel(QStringLiteral("Signal & Infrastructure").toUpper(), 10, ToneLabel::Tone::secondary, this));

    m_header = new AccentWashBox(0.08, 6, this);
    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(8, 8, 8, 8);
    headerRow->setSpacing(8);
    m_link = new QLabel(m_header);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(1);
    m_headerLine = new ToneLabel(QString(), 10, ToneLabel::Tone::primary, m_header, QFont::Medium);
    m_canvasLine = new ToneLabel(QString(), 9, ToneLabel::Tone::secondary, m_header);
    lines->addWidget(m_headerLine);
    lines->addWidget(m_canvasLine);
    headerRow->addWidget(m_link, 0, Qt::AlignVCenter);
    headerRow->addLayout(lines, 1);
    stack->addWidget(m_header);

    auto *grid = new QWidget(this);
    m_gridLayout = new QGridLayout(grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setHorizontalSpacing(8);
    m_gridLayout->setVerticalSpacing(14);
    for (size_t i = 0; i < m_cells.size(); ++i) {
        m_cells[i] = new BigStat(grid);
        m_gridLayout->addWidget(m_cells[i], 0, int(i));
        m_gridLayout->setColumnMinimumWidth(int(i), 10);
    }
    stack->addWidget(grid);

    m_pool = new ProcessorPoolSection(context, this);
    stack->addWidget(m_pool);
    applyColours();
}

void SignalInfrastructureSection::refresh(const ScreenWall &wall, const std::vector<ScreenWall> &walls)
{
    const SignalInfrastructureCard card = signalInfrastructureCard(wall, walls);
    m_header->setVisible(card.headerLine.has_value());
    m_headerLine->setText(card.headerLine.value_or(QString()));
    m_canvasLine->setText(card.canvasLine.value_or(QString()));
    m_cellCount = int(std::min(card.cells.size(), m_cells.size()));
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (int(i) < m_cellCount)
            m_cells[i]->setCell(card.cells[i]);
        m_cells[i]->setVisible(int(i) < m_cellCount);
        // Two or three equal columns.
        m_gridLayout->setColumnStretch(int(i), int(i) < card.columns ? 1 : 0);
    }
    m_pool->setVisible(card.showsPoolSection());
    if (card.showsPoolSection())
        m_pool->refresh();
}

std::vector<BigStat *> SignalInfrastructureSection::cells() const
{
    return {m_cells.begin(), m_cells.begin() + m_cellCount};
}

void SignalInfrastructureSection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void SignalInfrastructureSection::applyColours()
{
    m_link->setPixmap(symbolPixmap(QStringLiteral("link.circle.fill"), accentColor(), 16, devicePixelRatioF()));
}

} // namespace vm
