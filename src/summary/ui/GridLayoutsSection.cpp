/*
 * Shows the project's grids as preview cards under a row of overlay switches and an export button.
 * The store holds the state: a chip click or a drag on a card writes only there, and refresh
 * brings the store's state back into the chips and cards. Cards are rebuilt only when the screens
 * or their grouping change, otherwise they just receive new flags. The chips and the table of
 * switches are matched by index, so both must keep the same order.
 */
#include "summary/ui/GridLayoutsSection.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/BusyCursor.h"
#include "app/widgets/Divider.h"
#include "grid/LogoImage.h"
#include "store/ProjectStore.h"
#include "summary/AllGridsExport.h"
#include "summary/SummaryFigures.h"
#include "summary/ui/SummaryView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

namespace {

// The cards' preview height, in points.
constexpr double kCardGridHeight = 210;
constexpr int kCardRowSpacing = 16;
// The columns share the width evenly and may get this narrow: a card's content never widens
// the page past the window, it is clipped at the card's edge instead.
constexpr int kColumnMinimum = 10;

// An active chip gets a faint accent fill and the stronger text colour. The colours are written
// into the style sheet as fixed values, so they change only when refresh sets the style again.
QString chipStyle(const QWidget *widget, bool on)
{
    QColor outline = secondaryTextColor(widget);
    outline.setAlphaF(0.35f);
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 0.5px solid %3; border-radius: 4px;"
                          " padding: 3px 6px; }")
        .arg(on ? cssRgba(controlAccentColor(0.18)) : QStringLiteral("transparent"),
             cssRgba(on ? primaryTextColor(widget) : secondaryTextColor(widget)),
             cssRgba(outline));
}

// The ids grouped by entry are what refresh compares to decide on a rebuild. Adding, removing,
// reordering or regrouping screens changes them, as from {A}, {B, C} to {A, B}, {C}; an edit
// inside a screen does not.
std::vector<std::vector<QUuid>> entryIds(const ProjectStore &store)
{
    std::vector<std::vector<QUuid>> ids;
    for (const GridEntry &entry : gridEntries(store.activeWalls())) {
        std::vector<QUuid> &members = ids.emplace_back();
        for (const ScreenWall &wall : entry)
            members.push_back(wall.id);
    }
    return ids;
}

// Out of line rather than in the chip's closure: there, GCC's sanitizer build reads the
// closure's object as null around the calls through member pointers (the plain build is right).
void flipOverlay(ProjectStore &store, const OverlayToggle &toggle)
{
    (store.*toggle.set)(!(store.*toggle.isOn)());
}

} // namespace

// Built once and kept for the life of the program, so references and indexes into it stay valid.
// Each entry pairs the getter and setter of one store switch, which lets chips and refresh treat
// them alike.
const std::vector<OverlayToggle> &overlayToggles()
{
    static const std::vector<OverlayToggle> toggles{
        {QStringLiteral("Title"), &ProjectStore::overlayShowTitles, &ProjectStore::setOverlayShowTitles},
        {QStringLiteral("Logo"), &ProjectStore::overlayShowLogo, &ProjectStore::setOverlayShowLogo},
        {QStringLiteral("Zones"), &ProjectStore::overlayShowProcessorZones, &ProjectStore::setOverlayShowProcessorZones},
        {QStringLiteral("Coords"), &ProjectStore::overlayShowCoords, &ProjectStore::setOverlayShowCoords},
        {QStringLiteral("Labels"), &ProjectStore::overlayShowLabels, &ProjectStore::setOverlayShowLabels},
        {QStringLiteral("Guides"), &ProjectStore::overlayShowGuides, &ProjectStore::setOverlayShowGuides},
        {QStringLiteral("SMPTE rec.709"), &ProjectStore::overlayShowSmpte, &ProjectStore::setOverlayShowSmpte},
    };
    return toggles;
}

void writeOverlayOffset(ProjectStore &store, OverlayElement element, QUuid wallId, QPointF fraction)
{
    // Returns pointers into the screen it is given. It is called anew inside each edit, so no
    // pointer outlives the screen that edit works on.
    const auto fields = [element](ScreenWall &w) -> std::pair<double *, double *> {
        switch (element) {
        case OverlayElement::pill:
            return {&w.pillOffsetFX, &w.pillOffsetFY};
        case OverlayElement::logo:
            return {&w.logoOffsetFX, &w.logoOffsetFY};
        case OverlayElement::smpte:
            return {&w.smpteOffsetFX, &w.smpteOffsetFY};
        }
        // Reached only by a value outside the enum; the function still has to return something,
        // and the pill's fields serve.
        return {&w.pillOffsetFX, &w.pillOffsetFY};
    };
    // A failed first write ends the call, so the second is not tried for a screen that could not
    // be updated.
    if (!store.updateWall(wallId, [&](ScreenWall &w) { *fields(w).first = fraction.x(); }))
        return;
    store.updateWall(wallId, [&](ScreenWall &w) { *fields(w).second = fraction.y(); });
}

// The exporter is built from m_panels, so that member has to stay declared before it. The closing
// refresh fills in chip styles and cards and therefore needs the chips and the grid layout in
// place.
GridLayoutsSection::GridLayoutsSection(ProjectStore &store, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_store(store), m_panels(dialogs), m_exporter(m_panels)
{
    setObjectName(kSummaryGridsAnchor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *header = new QHBoxLayout;
    auto *title = plainLabel(QStringLiteral("Screen Grid Layouts"), this);
    title->setFont(uiFont(13, QFont::DemiBold));
    header->addWidget(title);
    header->addStretch(1);
    auto *toggles = new QHBoxLayout;
    toggles->setSpacing(4);
    auto *show = plainLabel(QStringLiteral("Show:"), this);
    show->setFont(uiFont(10));
    show->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(tertiaryTextColor(this))));
    toggles->addWidget(show);
    for (size_t i = 0; i < overlayToggles().size(); ++i) {
        const OverlayToggle &toggle = overlayToggles()[i];
        auto *chip = new QPushButton(toggle.label, this);
        chip->setObjectName(toggle.label);
        chip->setFont(uiFont(10));
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [this, i] { flipOverlay(m_store, overlayToggles()[i]); });
        toggles->addWidget(chip);
        // Pushed in table order, because refresh styles chip i from switch i.
        m_chips.push_back(chip);
    }
    header->addLayout(toggles);
    auto *divider = new Divider(Qt::Vertical, this);
    divider->setFixedHeight(16);
    header->addWidget(divider);
    auto *exportAll = new QPushButton(QStringLiteral("Export All Grids"), this);
    exportAll->setObjectName(QStringLiteral("Export All Grids"));
    exportAll->setIcon(symbolIcon(QStringLiteral("photo.stack"), Qt::white, 16));
    exportAll->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border-radius: 5px; padding: 4px 10px; }")
            .arg(cssRgba(accentColor())));
    connect(exportAll, &QPushButton::clicked, this, &GridLayoutsSection::exportAllGrids);
    header->addWidget(exportAll);
    column->addLayout(header);

    m_grid = new QGridLayout;
    m_grid->setVerticalSpacing(kCardRowSpacing);
    column->addLayout(m_grid);
    refresh();
}

// May be called as often as the store changes, since unchanged cards are left alone. An empty
// project on the first call equals the empty m_entries, so nothing is built and the column count
// stays 0.
void GridLayoutsSection::refresh()
{
    const std::vector<OverlayToggle> &toggles = overlayToggles();
    for (size_t i = 0; i < toggles.size(); ++i)
        m_chips[i]->setStyleSheet(chipStyle(this, (m_store.*toggles[i].isOn)()));
    const std::vector<std::vector<QUuid>> entries = entryIds(m_store);
    if (entries != m_entries)
        rebuildCards(entries);
    const GridExportFlags flags = projectOverlayFlags(m_store);
    for (GridPreviewCard *card : m_cards) {
        // Cards just rebuilt already carry these flags and are skipped, as is any card whose flags
        // did not change.
        if (card->exportFlags() != flags)
            card->setFlags(flags);
    }
}

void GridLayoutsSection::rebuildCards(const std::vector<std::vector<QUuid>> &entries)
{
    // Deleting a card also takes it out of the grid layout, so the same layout can be filled
    // again.
    for (GridPreviewCard *card : m_cards)
        delete card;
    m_cards.clear();
    m_entries = entries;
    m_columns = entries.size() == 1 ? 1 : 2;
    // Both columns are set each time because the layout is reused: going from two entries to one
    // must take the second column's stretch away, or the single card would get only half the
    // width.
    for (int c = 0; c < 2; ++c)
        m_grid->setColumnStretch(c, c < m_columns ? 1 : 0);
    const GridExportFlags flags = projectOverlayFlags(m_store);
    // Makes the callback for one kind of element; the card supplies the screen's id and the new
    // offset when it is dragged.
    const auto write = [this](OverlayElement element) {
        return [this, element](QUuid id, QPointF fraction) { writeOverlayOffset(m_store, element, id, fraction); };
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        auto *card = new GridPreviewCard(m_store, entries[i], m_exporter, kCardGridHeight, this);
        card->setMinimumWidth(kColumnMinimum);
        card->setFlags(flags);
        card->setCallbacks(write(OverlayElement::pill), write(OverlayElement::logo), write(OverlayElement::smpte));
        // Fills row by row: with two columns, card 3 lands in row 1, column 1 and card 4 in row 2,
        // column 0.
        m_grid->addWidget(card, int(i) / m_columns, int(i) % m_columns);
        m_cards.push_back(card);
    }
}

void GridLayoutsSection::exportAllGrids()
{
    // Every grid at full size: long on a large project.
    const BusyCursor busy;
    const std::optional<QByteArray> bytes = m_store.selectedLogoImageData();
    // With no logo selected, or one that does not decode, the export gets a null pointer. The
    // decoded image is a local that lives until the export returns.
    const std::optional<QImage> logo = bytes ? decodeLogoImage(*bytes) : std::nullopt;
    // The vm:: is needed: inside the class the plain name finds this member function, which takes
    // no arguments, and hides the free one.
    vm::exportAllGrids(m_panels, m_store.projectName(), gridEntries(m_store.activeWalls()), logo ? &*logo : nullptr,
                       projectOverlayFlags(m_store));
}

} // namespace vm
