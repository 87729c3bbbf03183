/*
 * Builds the frequency and bit depth menus and the panels-per-port read-out, and fills them from
 * the wall handed to refresh(). A menu choice does not touch the widgets: it goes to the context's
 * commitGroupWide(), and the menu faces change when refresh() next runs. The read-out has two
 * forms, a single figure or a list of labelled rows, and refresh() shows one and hides the other.
 */
#include "editor/form/SignalSettingsSection.h"

#include "app/UiText.h"
#include "editor/EditorContext.h"
#include "editor/form/DropdownButton.h"
#include "editor/form/ToneLabel.h"
#include "model/SignalSectionTexts.h"
#include "store/ProjectStore.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace vm {
namespace {

// The column comes back without a parent layout; the caller adds it to one, which then owns it.
QVBoxLayout *captioned(const QString &caption, QWidget *menu, QWidget *parent)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(new ToneLabel(caption, 10, ToneLabel::Tone::secondary, parent));
    column->addWidget(menu);
    return column;
}

// Title-2 figures; the interface font's digits are of one width.
QFont figureFont()
{
    return uiFont(17, QFont::DemiBold);
}

} // namespace

SignalSettingsSection::SignalSettingsSection(EditorContext &context, QWidget *parent)
    : FormSection(QStringLiteral("Signal Settings"), parent), m_context(context)
{
    setObjectName(QStringLiteral("tour-signal-settings"));
    auto *menus = new QHBoxLayout;
    menus->setSpacing(20);
    m_frequency = new DropdownButton(this);
    m_frequency->setFixedWidth(180);
    // The frequencies do not depend on the wall, so this menu is filled once, while the bit depth
    // menu waits for refresh(), where the processor is known.
    for (const Frequency f : EnumCases<Frequency>::values) {
        connect(m_frequency->menu()->addAction(storedText(f)), &QAction::triggered, this,
                [this, f] { m_context.commitGroupWide([f](ScreenWall &w) { w.frequency = f; }); });
    }
    m_bitDepth = new DropdownButton(this);
    m_bitDepth->setFixedWidth(140);
    menus->addLayout(captioned(QStringLiteral("Frequency"), m_frequency, this));
    menus->addLayout(captioned(QStringLiteral("Bit Depth"), m_bitDepth, this));
    menus->addStretch(1);
    contentLayout()->addLayout(menus);

    auto *readout = new QVBoxLayout;
    readout->setSpacing(4);
    readout->addWidget(new ToneLabel(QStringLiteral("Max Panels/Port"), 9, ToneLabel::Tone::secondary, this));
    m_figure = new ToneLabel(QString(), 17, ToneLabel::Tone::primary, this);
    m_figure->setFont(figureFont());
    readout->addWidget(m_figure);
    m_rowsBox = new QWidget(this);
    auto *rows = new QVBoxLayout(m_rowsBox);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    readout->addWidget(m_rowsBox);
    contentLayout()->addLayout(readout);

    // Without a wall the faces and the figure stay empty until the first refresh().
    if (const ScreenWall *wall = context.wall())
        refresh(*wall);
}

void SignalSettingsSection::refresh(const ScreenWall &wall)
{
    m_frequency->setText(storedText(wall.frequency));
    // The face shows the stored depth, offered or not.
    m_bitDepth->setText(storedText(wall.bitDepth));
    // Rebuilt only when the processor differs from the one the menu was filled for. m_bitDepthsOf
    // starts empty, so the first refresh() fills the menu in any case. Clearing deletes the old
    // actions and their connections with them, so no choice is connected twice.
    if (m_bitDepthsOf != wall.processorType) {
        m_bitDepthsOf = wall.processorType;
        m_bitDepth->menu()->clear();
        for (const BitDepth depth : availableBitDepths(wall.processorType)) {
            connect(m_bitDepth->menu()->addAction(storedText(depth)), &QAction::triggered, this,
                    [this, depth] { m_context.commitGroupWide([depth](ScreenWall &w) { w.bitDepth = depth; }); });
        }
    }

    const PanelsPerPortReadout readout = maxPanelsPerPortReadout(wall, m_context.store.walls());
    m_figure->setVisible(readout.rows.empty());
    m_figure->setText(readout.single);
    m_rowsBox->setVisible(!readout.rows.empty());
    // The constructor gave the box a QVBoxLayout, which makes the cast valid. The box's layout
    // holds nothing but the rows, so layout item i is the row of m_rows[i]: with three rows and
    // two wanted, item 2 is taken.
    auto *rows = static_cast<QVBoxLayout *>(m_rowsBox->layout());
    // Rows kept in place; only their number follows the group's products.
    while (m_rows.size() > readout.rows.size()) {
        // The item taken is the layout's to give up: the row and the item both go.
        QLayoutItem *item = rows->takeAt(int(m_rows.size()) - 1);
        // Deleting the row deletes its label and figure as its children, so the last pair of
        // m_rows must be dropped before the texts are set below.
        delete item->widget();
        delete item;
        m_rows.pop_back();
    }
    while (m_rows.size() < readout.rows.size()) {
        auto *row = new QWidget(m_rowsBox);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        auto *label = new ToneLabel(QString(), 9, ToneLabel::Tone::secondary, row);
        // One width for all labels lines the figures up in a column.
        label->setFixedWidth(60);
        auto *figure = new ToneLabel(QString(), 17, ToneLabel::Tone::primary, row);
        figure->setFont(figureFont());
        layout->addWidget(label, 0, Qt::AlignVCenter);
        layout->addWidget(figure, 0, Qt::AlignVCenter);
        layout->addStretch(1);
        rows->addWidget(row);
        m_rows.emplace_back(label, figure);
    }
    // Both lists have the same length by now, so one index serves both, and kept rows take their
    // new texts here as well.
    for (size_t i = 0; i < readout.rows.size(); ++i) {
        m_rows[i].first->setText(readout.rows[i].label);
        m_rows[i].second->setText(readout.rows[i].value);
    }
}

} // namespace vm
