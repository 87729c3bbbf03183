/*
 * Builds the card from the store's current screens and keeps it in step with them. The constructor
 * lays out empty rows and a bare preview area, then refresh() fills them and runs again when a
 * settled change concerns the card. refresh() compares the new content with what was last shown
 * and rebuilds only the rows that differ, then passes the same screens to rebuildPreview(), which
 * creates or reuses the preview widget and has placePreview() size it. The card holds ids rather
 * than screens, so a button click also looks them up afresh before run() hands them to the
 * exporter.
 */
#include "grid/ui/GridPreviewCard.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/WrapRowLayout.h"
#include "grid/LogoImage.h"
#include "grid/ui/CombinedGroupGridWidget.h"
#include "grid/ui/GridOverlayWidget.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPalette.h"
#include "store/ProjectStore.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

namespace {

QFont sizedFont(const QWidget *widget, double pointSize, QFont::Weight weight)
{
    QFont font = widget->font();
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

QLabel *textLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &color)
{
    QLabel *label = plainLabel(text, parent);
    label->setFont(font);
    setTextColour(label, color);
    return label;
}

// An 8-point disc in the screen's colour.
QLabel *colourDot(QWidget *parent, const QColor &color)
{
    // 16 device pixels at ratio 2 make 8 points, so the painter works in points and the 8 by 8
    // ellipse fills the whole pixmap.
    QPixmap pixmap(16, 16);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, 8, 8));
    // Painting ends before the label gets the pixmap, since a pixmap should not be copied while a
    // painter is active on it.
    painter.end();
    auto *dot = new QLabel(parent);
    dot->setPixmap(pixmap);
    dot->setFixedSize(8, 8);
    return dot;
}

// A figure: its label small and upper case over its value.
QWidget *statItem(QWidget *parent, const GridStatFigure &figure)
{
    auto *item = new QWidget(parent);
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(textLabel(item, figure.label.toUpper(), sizedFont(item, 9, QFont::Normal),
                                tertiaryTextColor(parent)));
    QFont value = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    value.setPointSizeF(11);
    value.setWeight(QFont::Medium);
    column->addWidget(textLabel(item, figure.value, value, primaryTextColor(parent)));
    // Narrower than even the figures alone, a card clips them at its edge.
    item->setMinimumWidth(1);
    return item;
}

// Empties a row so that it can be refilled. takeAt(0) hands over the item and moves the rest up,
// so the loop ends at null once nothing is left. Deleting an item does not delete its widget,
// hence the separate delete; a stretch has no widget and loses only its item.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            delete widget;
        delete item;
    }
}

// The processor group whose route numbers the screen's units, as the store holds it (the
// Wiring tab routes these); none for a lone screen.
std::vector<const ScreenWall *> unitMembersOf(const ProjectStore &store, const ScreenWall &wall)
{
    if (!wall.processorGroupID)
        return {};
    // The group is found by membership rather than by the wall's group id, so a wall with an id
    // that appears in no listed group also gets an empty list. The result holds pointers to the
    // screens, not copies.
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        if (std::ranges::any_of(ref.walls, [&](const ScreenWall *member) { return member->id == wall.id; }))
            return ref.walls;
    }
    return {};
}

} // namespace

void PanelsGridCardExporter::exportGridPNG(const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags)
{
    // The vm:: is needed: inside the class the bare name would find this method, not the free
    // function that does the export.
    vm::exportGridPNG(m_panels, wall, logo, flags);
}

void PanelsGridCardExporter::exportGridPNGFromCard(const std::vector<ScreenWall> &walls, const QImage *logo,
                                                   const GridExportFlags &flags)
{
    vm::exportGridPNGFromCard(m_panels, walls, logo, flags);
}

void PanelsGridCardExporter::exportCombinedGridPNG(const std::vector<ScreenWall> &walls, const QImage *logo,
                                                   const GridExportFlags &flags)
{
    vm::exportCombinedGridPNG(m_panels, walls, logo, flags);
}

void PanelsGridCardExporter::exportProjectorPNGsToFolder(const ScreenWall &wall, const QImage *logo,
                                                         const GridExportFlags &flags)
{
    vm::exportProjectorPNGsToFolder(m_panels, wall, logo, flags);
}

void PanelsGridCardExporter::exportPerProcessorPNGsToFolder(const ScreenWall &wall, GroupMembers members,
                                                            const QImage *logo, const GridExportFlags &flags)
{
    // The free function takes the members last, after the flags, unlike this method.
    vm::exportPerProcessorPNGsToFolder(m_panels, wall, logo, flags, members);
}

GridPreviewCard::GridPreviewCard(const ProjectStore &store, std::vector<QUuid> wallIds, GridCardExporter &exporter,
                                 double fixedGridHeight, QWidget *parent)
    : QWidget(parent), m_store(store), m_wallIds(std::move(wallIds)), m_exporter(exporter),
      m_fixedGridHeight(fixedGridHeight), m_callbackID(QUuid::createUuid())
{
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(14, 14, 14, 14);
    stack->setSpacing(10);

    auto *header = new QHBoxLayout;
    m_chips = new QHBoxLayout;
    m_chips->setSpacing(10);
    header->addLayout(m_chips);
    header->addStretch(1);
    m_product = textLabel(this, QString(), sizedFont(this, 11, QFont::Normal), secondaryTextColor(this));
    header->addWidget(m_product);
    stack->addLayout(header);

    // The area has no layout: placePreview() sets the preview's geometry inside it by hand.
    m_previewArea = new QWidget(this);
    m_previewArea->setFixedHeight(gridCardWholePoints(m_fixedGridHeight));
    stack->addWidget(m_previewArea);

    // The buttons go below the figures when a narrow card has no room for both on one line.
    auto *footer = new WrapRowLayout;
    m_figures = new QHBoxLayout;
    m_figures->setSpacing(14);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(6);
    footer->setParts(m_figures, m_buttons);
    stack->addLayout(footer);

    reloadLogo();
    // Only a change of the card's own screens or of the units changes what it shows; a card
    // out of sight (its page hidden) catches up when it shows again.
    connect(&store, &ProjectStore::changesSettled, this, [this](const ProjectStore::Changes &changes) {
        const bool mine = std::any_of(m_wallIds.begin(), m_wallIds.end(),
                                      [&](const QUuid &id) { return changes.walls.count(id) > 0; });
        if (!mine && !changes.contains(&ProjectStore::useMetricChanged))
            return;
        // isVisible() is also false while an ancestor is hidden, so several changes on a hidden
        // page cost a single refresh, made by showEvent().
        if (isVisible())
            refresh();
        else
            m_stale = true;
    });
    connect(&store, &ProjectStore::logosChanged, this, &GridPreviewCard::reloadLogo);
    connect(&store, &ProjectStore::selectedLogoIDChanged, this, &GridPreviewCard::reloadLogo);
    // Comes last because refresh() fills the rows, the label and the preview area created above.
    refresh();
}

GridPreviewCard::~GridPreviewCard() = default;

// Decodes the selected logo for the exports, which get a pointer to it in run(). Without logo data
// m_logo becomes empty and the exports get null.
void GridPreviewCard::reloadLogo()
{
    const std::optional<QByteArray> bytes = m_store.selectedLogoImageData();
    m_logo = bytes ? decodeLogoImage(*bytes) : std::nullopt;
}

std::vector<ScreenWall> GridPreviewCard::currentWalls() const
{
    return wallsWithIds(m_store, m_wallIds);
}

// Only the preview depends on the switches. The chips, figures and buttons are computed without
// them, so no full refresh is needed, and run() reads m_flags at the click.
void GridPreviewCard::setFlags(const GridExportFlags &flags)
{
    m_flags = flags;
    rebuildPreview(currentWalls());
}

void GridPreviewCard::setCallbacks(ScreenOffsetChange onPill, ScreenOffsetChange onLogo, ScreenOffsetChange onSmpte)
{
    m_onPill = std::move(onPill);
    m_onLogo = std::move(onLogo);
    m_onSmpte = std::move(onSmpte);
    applyCallbacks();
}

// Binds the card's callbacks to a screen id and gives them to whichever kind of preview exists.
// The id is fixed when the callbacks are wrapped, so rebuildPreview() calls this again for each
// preview it creates.
void GridPreviewCard::applyCallbacks()
{
    const std::vector<ScreenWall> walls = currentWalls();
    // A group reports its moves under its first screen's id, or under the card's own generated id
    // when none of its screens is found. The last branch reads walls.front() and so needs at least
    // one screen.
    const QUuid id = gridCardShowsGroup(walls) ? (walls.empty() ? m_callbackID : walls.front().id) : walls.front().id;
    // An empty change must stay empty: wrapped in a lambda it would test as present, and a drop
    // would then call an empty function.
    const auto wrap = [id](const ScreenOffsetChange &change) -> OverlayOffsetChange {
        if (!change)
            return {};
        return [change, id](QPointF fraction) { change(id, fraction); };
    };
    const OverlayCallbacks callbacks{wrap(m_onPill), wrap(m_onLogo), wrap(m_onSmpte)};
    if (auto *group = qobject_cast<CombinedGroupGridWidget *>(m_preview))
        group->setCallbacks(callbacks);
    else if (auto *single = qobject_cast<GridOverlayWidget *>(m_preview))
        single->setCallbacks(callbacks);
}

void GridPreviewCard::rebuildPreview(const std::vector<ScreenWall> &walls)
{
    const bool group = gridCardShowsGroup(walls);
    const QUuid singleId = group ? QUuid() : walls.front().id;
    // The preview is replaced when the card switches between group and single form, or when a
    // single card's first screen is another one. A preview made for screen A is deleted once
    // walls.front() is B, while a group preview stays whichever screens it has.
    if (m_preview && (group != m_previewIsGroup || (!group && m_preview->property("wallId").toUuid() != singleId))) {
        delete m_preview;
        m_preview = nullptr;
    }
    if (!m_preview) {
        if (group) {
            m_preview = new CombinedGroupGridWidget(m_store, m_wallIds, m_previewArea);
        } else {
            m_preview = new GridOverlayWidget(m_store, singleId, GridOverlayWidget::Form::composite, m_previewArea);
            m_preview->setProperty("wallId", singleId);
        }
        m_previewIsGroup = group;
        // A child created after its parent is already on screen stays hidden until it is shown
        // explicitly.
        m_preview->show();
        applyCallbacks();
    }
    if (auto *groupWidget = qobject_cast<CombinedGroupGridWidget *>(m_preview)) {
        groupWidget->setOptions(gridCardGroupOptions(walls, m_flags));
    } else if (auto *single = qobject_cast<GridOverlayWidget *>(m_preview)) {
        // The export's switches and logo size, drawn as a view draws: zone strokes at 1, bands padded.
        CompositeOptions options = gridPngOptions(walls.front(), nullptr, m_flags);
        options.processorOverlayScale = 1.0;
        options.padProcessorBands = true;
        single->setOptions(options);
    }
    // Runs for a kept preview too, because its size is worked out from the screen, which may have
    // changed.
    placePreview(walls);
}

// Works from m_cardWidth, which starts at 500, so the preview can be placed before the first
// resize arrives.
void GridPreviewCard::placePreview(const std::vector<ScreenWall> &walls)
{
    if (!m_preview)
        return;
    const double inner = gridCardInnerWidth(m_cardWidth);
    if (gridCardShowsGroup(walls)) {
        m_preview->setGeometry(0, 0, gridCardWholePoints(inner), gridCardWholePoints(m_fixedGridHeight));
        return;
    }
    const QSizeF size = gridCardSinglePreviewSize(walls.front(), inner, m_fixedGridHeight);
    const int w = gridCardWholePoints(size.width());
    // With an inner width of 472 and a preview 301 wide, the left edge is floor(171 / 2) = 85,
    // which leaves the odd point on the right.
    m_preview->setGeometry(int(std::floor((inner - w) / 2)), 0, w, gridCardWholePoints(size.height()));
}

void GridPreviewCard::showEvent(QShowEvent *event)
{
    // refresh() clears m_stale, so showing the card again without a change in between rebuilds
    // nothing.
    if (m_stale)
        refresh();
    QWidget::showEvent(event);
}

void GridPreviewCard::refresh()
{
    m_stale = false;
    const std::vector<ScreenWall> walls = currentWalls();

    // Each text joins the name and the colour index, so a new colour alone also rebuilds the
    // chips: the name Left with index 2 gives Left, a line break and 2.
    std::vector<QString> chipTexts;
    for (const ScreenWall &wall : walls)
        chipTexts.push_back(gridCardChipName(wall) + QLatin1Char('\n') + QString::number(wall.colorIndex));
    if (chipTexts != m_chipTexts) {
        clearLayout(m_chips);
        for (const ScreenWall &wall : walls) {
            auto *chip = new QHBoxLayout;
            chip->setSpacing(4);
            chip->addWidget(colourDot(this, paletteForColorIndex(wall.colorIndex).light));
            chip->addWidget(textLabel(this, gridCardChipName(wall), sizedFont(this, 13, QFont::DemiBold),
                                      primaryTextColor(this)));
            // The holder owns the chip's layout and becomes the parent of its dot and label, so
            // clearLayout() removes all of them by deleting the one widget in the row.
            auto *holder = new QWidget(this);
            holder->setLayout(chip);
            chip->setContentsMargins(0, 0, 0, 0);
            m_chips->addWidget(holder);
        }
        m_chipTexts = chipTexts;
    }
    m_product->setText(gridCardProductText(walls));

    const std::vector<GridStatFigure> figures = gridCardFigures(walls, m_store.useMetric());
    if (figures != m_shownFigures) {
        clearLayout(m_figures);
        for (const GridStatFigure &figure : figures)
            m_figures->addWidget(statItem(this, figure));
        // clearLayout() took the old stretch away with the figures, so it is added again to keep
        // them to the left.
        m_figures->addStretch(1);
        m_shownFigures = figures;
    }

    // The group is looked up only for a card with exactly one screen; otherwise the members are
    // passed as empty.
    const std::vector<GridCardButton> buttons =
        gridCardButtons(walls, walls.size() == 1 ? unitMembersOf(m_store, walls.front()) : GroupMembers());
    if (buttons != m_shownButtons) {
        clearLayout(m_buttons);
        for (const GridCardButton &button : buttons) {
            auto *push = new QPushButton(symbolIcon(button.symbol, primaryTextColor(this), 11), button.title, this);
            push->setFont(sizedFont(this, 11, QFont::Medium));
            push->setIconSize(QSize(11, 11));
            push->setObjectName(button.title);
            // The lambda keeps its own copy of the action, because button refers into a local list
            // that is gone when the click comes.
            const GridCardAction action = button.action;
            connect(push, &QPushButton::clicked, this, [this, action] { run(action); });
            m_buttons->addWidget(push);
        }
        m_shownButtons = buttons;
    }
    rebuildPreview(walls);
}

// Acts on the screens as they are at the click, not as they were when the button was made. The
// exports of one screen take the first and do nothing when none is left; the others pass on the
// whole list, even an empty one.
void GridPreviewCard::run(GridCardAction action)
{
    const std::vector<ScreenWall> walls = currentWalls();
    // Points into m_logo, so it holds only until reloadLogo() replaces the image.
    const QImage *logo = m_logo ? &*m_logo : nullptr;
    const GridExportFlags &flags = m_flags;
    switch (action) {
    case GridCardAction::exportRaster:
        if (!walls.empty())
            m_exporter.exportGridPNG(walls.front(), logo, flags);
        return;
    case GridCardAction::exportProjectors:
        if (!walls.empty())
            m_exporter.exportProjectorPNGsToFolder(walls.front(), logo, flags);
        return;
    case GridCardAction::perProcessor:
        if (!walls.empty())
            m_exporter.exportPerProcessorPNGsToFolder(walls.front(), unitMembersOf(m_store, walls.front()), logo,
                                                      flags);
        return;
    case GridCardAction::exportPng:
    case GridCardAction::individual:
        m_exporter.exportGridPNGFromCard(walls, logo, flags);
        return;
    case GridCardAction::combined:
        m_exporter.exportCombinedGridPNG(walls, logo, flags);
        return;
    }
}

void GridPreviewCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A change of height alone moves nothing, as placePreview() reads only the card's width and
    // the fixed grid height. A first resize to exactly 500 is skipped too, since the preview was
    // already placed for that width.
    if (double(width()) != m_cardWidth) {
        m_cardWidth = width();
        placePreview(currentWalls());
    }
}

void GridPreviewCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The outline is 0.5 wide and centred on its path, so an inset of 0.25 makes it cover 0 to 0.5
    // from the edge instead of being half clipped.
    card.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 10, 10);
    painter.fillPath(card, windowBackgroundColor(this));
    painter.setPen(QPen(separatorColor(this), 0.5));
    painter.drawPath(card);
}

} // namespace vm
