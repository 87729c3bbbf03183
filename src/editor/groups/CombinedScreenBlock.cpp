/*
 * Builds the card for one screen of a group and keeps its controls in step with the stored screen.
 * Edits go out through the context's commit, keyed by the member's id. Stored state comes back
 * through refresh, which first answers a changed split or product with further writes and only
 * then hands the re-read screen to refreshControls. The split, product and half rows last seen are
 * kept in members, so a change is answered once and not on every refresh.
 */
#include "editor/groups/CombinedScreenBlock.h"

#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "app/widgets/Swatch.h"
#include "app/widgets/SymbolButton.h"
#include "editor/EditorContext.h"
#include "editor/form/ToneLabel.h"
#include "editor/groups/MemberControls.h"
#include "model/CanvasSplit.h"
#include "model/PanelSpecs.h"
#include "model/ScreenEditorForm.h"
#include "model/ScreenPalette.h"
#include "store/ProjectStore.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace vm {

namespace {

// For other products updateVisibility hides the divider, the checkbox and the grids, whatever the
// checkbox holds.
bool showsFixtures(const ScreenWall &wall)
{
    return wall.product == ProductType::graphite || wall.product == ProductType::graphiteHalf;
}

} // namespace

CombinedScreenBlock::CombinedScreenBlock(EditorContext &context, const QUuid &memberID, QWidget *parent)
    : FormCard(10, 8, 8, 0.4, parent), m_context(context), m_memberID(memberID)
{
    QVBoxLayout *column = contentLayout();

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    m_bar = new Swatch(QColor(), QSize(4, 28), 3, this);
    header->addWidget(m_bar);
    m_name = new QLineEdit(this);
    m_name->setPlaceholderText(QStringLiteral("Screen Name"));
    m_name->setFont(uiFont(13, QFont::Medium));
    header->addWidget(m_name, 1);
    m_collapse = new SymbolButton(QStringLiteral("chevron.right"), 10, QColor(), QSize(20, 20), this);
    header->addWidget(m_collapse);
    column->addLayout(header);
    // textEdited fires for typing but not for setText, so refreshControls can write the field
    // without committing the name back.
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_context.commit(m_memberID, [text](ScreenWall &w) { w.name = text; }); });
    connect(m_collapse, &QToolButton::clicked, this, &CombinedScreenBlock::toggleCollapsed);

    m_size = new MemberSizeFields(context, memberID, this);
    column->addWidget(m_size);
    m_position = new MemberPositionFields(context, memberID, this);
    column->addWidget(m_position);
    m_rowSplit = new MemberRowSplitCard(context, memberID, this);
    column->addWidget(m_rowSplit);

    m_halfRows = new QWidget(this);
    auto *halves = new QHBoxLayout(m_halfRows);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(16);
    m_firstHalf = new QCheckBox(QStringLiteral("First Row Half"), m_halfRows);
    m_lastHalf = new QCheckBox(QStringLiteral("Last Row Half"), m_halfRows);
    m_firstHalf->setFont(uiFont(10));
    m_lastHalf->setFont(uiFont(10));
    halves->addWidget(m_firstHalf);
    halves->addWidget(m_lastHalf);
    halves->addStretch(1);
    column->addWidget(m_halfRows);
    // clicked is not emitted by setChecked, so a refresh that sets these boxes does not write to
    // the store.
    connect(m_firstHalf, &QCheckBox::clicked, this, [this](bool on) { halfRowToggled(true, on); });
    connect(m_lastHalf, &QCheckBox::clicked, this, [this](bool on) { halfRowToggled(false, on); });

    m_product = new MemberProductGroup(context, memberID, this);
    column->addWidget(m_product);
    m_summary = new ToneLabel(QString(), 9, ToneLabel::Tone::tertiary, this);
    column->addWidget(m_summary);

    m_fixturesDivider = new Divider(0, this);
    column->addWidget(m_fixturesDivider);
    m_fixturesToggle = new QCheckBox(QStringLiteral("Special Fixtures"), this);
    m_fixturesToggle->setFont(uiFont(10));
    column->addWidget(m_fixturesToggle);
    connect(m_fixturesToggle, &QCheckBox::clicked, this, &CombinedScreenBlock::fixturesToggled);
    m_fixtures = new MemberFixtureGrids(context, memberID, this);
    column->addWidget(m_fixtures);

    // The seen values must be seeded before the first refresh. With the default of graphite, a
    // screen of another product would count as changed and opening its card would commit product
    // edits.
    if (const ScreenWall *wall = context.wall(memberID)) {
        m_splitEnd = ProjectStore::splitPartEnd(*wall);
        m_seenSplit = {wall->canvasSplitRows, wall->canvasSplitOffsetX, wall->canvasSplitCol};
        m_seenProduct = wall->product;
        m_seenHalves = {wall->firstRowHalf, wall->lastRowHalf};
        // Only this line ticks the box by code; refreshes leave it alone, so it can stay ticked,
        // with the grids open, while no tile is placed.
        m_fixturesToggle->setChecked(!wall->cornerTiles.empty() || !wall->triangleTiles.empty()
                                     || !wall->bigTriangleTiles.empty());
        refresh(*wall);
    }
}

void CombinedScreenBlock::toggleCollapsed()
{
    // Collapsing belongs to this card and is not stored. The screen is read because visibility
    // also depends on its product, size and row sections.
    m_collapsed = !m_collapsed;
    if (const ScreenWall *wall = m_context.wall(m_memberID))
        updateVisibility(*wall);
}

void CombinedScreenBlock::refresh(const ScreenWall &wall)
{
    // A split changed by anyone moves the members past the split part by how far its end moved.
    const auto split = std::make_tuple(wall.canvasSplitRows, wall.canvasSplitOffsetX, wall.canvasSplitCol);
    if (split != m_seenSplit) {
        // The split is marked as seen before the store is called, so a refresh that arrives during
        // the write does not shift the members again. The returned end is the base for the next
        // shift: after a move from 10 to 12, the next one is measured from 12.
        m_seenSplit = split;
        m_splitEnd = m_context.store.shiftMembersPastSplitPart(m_memberID, m_splitEnd);
    }
    // The reflow may have written: read the member again.
    const ScreenWall *current = m_context.wall(m_memberID);
    // A product turned "ROE Graphite Half", here or anywhere, drops the tiles one row forbids.
    if (current && current->product != m_seenProduct) {
        // Marked as seen before the commit for the same reason. The edits are worked out from the
        // screen as it stood, and the pointer is fetched anew afterwards because a write can
        // replace the stored screens.
        m_seenProduct = current->product;
        m_context.commitEach(m_memberID, memberProductChangeEdits(*current));
        current = m_context.wall(m_memberID);
    }
    // The member may be gone after the writes above; the controls then keep what they last showed.
    if (!current)
        return;
    refreshControls(*current);
}

void CombinedScreenBlock::refreshControls(const ScreenWall &wall)
{
    // The height text follows the half rows, however they changed; sizes changed elsewhere do not.
    const std::pair<bool, bool> halves{wall.firstRowHalf, wall.lastRowHalf};
    // Rewriting the height text only when a half row flag changed leaves a half-typed height alone
    // during other refreshes.
    if (halves != m_seenHalves) {
        m_seenHalves = halves;
        m_size->height()->showStored(wall);
    }

    m_bar->setColor(paletteForColorIndex(wall.colorIndex).light);
    // setText moves the cursor to the end, so it is skipped when the text already matches, as it
    // does right after the user's own keystroke was committed.
    if (m_name->text() != wall.name)
        m_name->setText(wall.name);
    m_size->refresh(wall);
    m_position->refresh(wall);
    m_rowSplit->refresh(wall);
    m_firstHalf->setChecked(wall.firstRowHalf);
    m_lastHalf->setChecked(wall.lastRowHalf);
    // Without any rows there is none to halve. The boxes are disabled but still show the stored
    // flags.
    m_firstHalf->setEnabled(wall.heightRows != 0);
    m_lastHalf->setEnabled(wall.heightRows != 0);
    m_product->refresh(wall);
    m_summary->setText(QStringLiteral("%1×%2px · %3")
                           .arg(pixelWidth(wall))
                           .arg(pixelHeight(wall))
                           .arg(physicalSizeText(wall, m_context.store.useMetric())));
    m_fixtures->refresh(wall);
    updateVisibility(wall);
}

void CombinedScreenBlock::updateVisibility(const ScreenWall &wall)
{
    // The name and the size fields are not touched here, so they stay visible on a collapsed card.
    // The summary depends on the size alone: with zero panels or zero rows it is hidden, collapsed
    // or not.
    const bool expanded = !m_collapsed;
    m_collapse->setSymbol(m_collapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down"));
    m_collapse->setToolTip(m_collapsed ? QStringLiteral("Expand") : QStringLiteral("Collapse"));
    m_position->setVisible(expanded);
    // An expanded card still hides the row split when the screen has no valid section count to
    // offer.
    m_rowSplit->setVisible(expanded && !validRowSectionCounts(wall).empty());
    m_halfRows->setVisible(expanded);
    m_product->setVisible(expanded);
    m_summary->setVisible(wall.widthPanels != 0 && wall.heightRows != 0);
    const bool fixtures = expanded && showsFixtures(wall);
    m_fixturesDivider->setVisible(fixtures);
    m_fixturesToggle->setVisible(fixtures);
    m_fixtures->setVisible(fixtures && m_fixturesToggle->isChecked());
}

void CombinedScreenBlock::halfRowToggled(bool first, bool on)
{
    // The conditional picks the field itself, so the assignment writes the first or the last flag.
    // The screen is then read again and shown at once, which also brings the height text up to
    // date through refreshControls.
    m_context.commit(m_memberID, [first, on](ScreenWall &w) { (first ? w.firstRowHalf : w.lastRowHalf) = on; });
    if (const ScreenWall *wall = m_context.wall(m_memberID))
        refreshControls(*wall);
}

void CombinedScreenBlock::fixturesToggled(bool on)
{
    // Unticking discards the tiles of all three kinds, so ticking again opens empty grids. Ticking
    // writes nothing and only reveals the grids.
    if (!on) {
        m_context.commit(m_memberID, [](ScreenWall &w) { w.cornerTiles.clear(); });
        m_context.commit(m_memberID, [](ScreenWall &w) { w.triangleTiles.clear(); });
        m_context.commit(m_memberID, [](ScreenWall &w) { w.bigTriangleTiles.clear(); });
    }
    if (const ScreenWall *wall = m_context.wall(m_memberID))
        updateVisibility(*wall);
}

} // namespace vm
