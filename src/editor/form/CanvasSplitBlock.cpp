/*
 * Drives two like sets of controls, one per Direction, from the same code. A toggle, a step or a
 * gap entry writes to the edited wall through the context, and refresh() sets the controls from
 * the wall it is given. build() has to run for both directions before that, since
 * refreshControls() uses the widgets without checking them. Gap hints are not part of the wall:
 * they are noted in the context per wall and direction, so that they outlast the block.
 */
#include "editor/form/CanvasSplitBlock.h"

#include "app/FieldNotes.h"
#include "app/UiText.h"
#include "app/widgets/NumberField.h"
#include "editor/EditorContext.h"
#include "editor/form/CanvasRemapParts.h"
#include "editor/form/HintLabel.h"
#include "editor/form/LabeledField.h"
#include "editor/form/ToneLabel.h"
#include "model/BoundedNumberEntry.h"
#include "model/CanvasSplit.h"
#include "model/ModelLimits.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {
CanvasSplitBlock::CanvasSplitBlock(EditorContext &context, QWidget *parent)
    : FormCard(10, 6, 8, 0.4, parent), m_context(context)
{
    setObjectName(QStringLiteral("canvasSplitBlock"));
    m_header = new CanvasRemapHeader(QStringLiteral("Reset"), this);
    connect(m_header->button(), &QPushButton::clicked, this, [this] { m_context.commitEach(canvasSplitResetEdits()); });
    contentLayout()->addWidget(m_header);
    // The build order is the order on screen: the row controls above the column controls.
    build(m_rows, Direction::rows);
    build(m_columns, Direction::columns);
    if (const ScreenWall *wall = context.wall())
        refresh(*wall);
    // A refusal said before this block was built stands until the field is edited.
    for (const Direction direction : {Direction::rows, Direction::columns})
        setHintText((direction == Direction::rows ? m_rows : m_columns).gapHint, context.fieldNotes.note(context.wallID, gapNoteKey(direction)));
}

// Each direction has its own key, so a refused row gap does not replace the note of the column
// gap. Reading and writing a note both go through here and so agree on the key.
QString CanvasSplitBlock::gapNoteKey(Direction direction)
{
    return direction == Direction::rows ? QStringLiteral("split gap rows") : QStringLiteral("split gap columns");
}

// Shows the hint and notes it for the edited wall. The constructor sets the label directly
// instead, as it only shows what is already noted.
void CanvasSplitBlock::setGapHint(Direction direction, const QString &text)
{
    setHintText((direction == Direction::rows ? m_rows : m_columns).gapHint, text);
    m_context.fieldNotes.set(m_context.wallID, gapNoteKey(direction), text);
}

// The handlers keep the direction, not a wall: the edited wall is asked for at each event, since
// it can be another one, or none, by then.
void CanvasSplitBlock::build(Controls &c, Direction direction)
{
    const bool rows = direction == Direction::rows;
    c.toggle = new QCheckBox(rows ? QStringLiteral("Split into Rows  —  column groups stacked vertically")
                                  : QStringLiteral("Split into Columns  —  row groups displaced horizontally"),
                             this);
    c.toggle->setFont(uiFont(10));
    c.toggle->setToolTip(
        rows ? QStringLiteral("Wide screen: split column groups and stack them vertically. Canvas becomes narrower "
                              "and taller.")
             : QStringLiteral("Tall screen: split row groups and place them side by side. Canvas becomes wider and "
                              "shorter."));
    // clicked comes from the user's action and not from setChecked(), so a refresh that sets the
    // box does not commit anything.
    connect(c.toggle, &QCheckBox::clicked, this, [this, rows](bool on) {
        const ScreenWall *wall = m_context.wall();
        if (!wall)
            return;
        m_context.commitEach(rows ? rowSplitToggleEdits(*wall, on) : columnSplitToggleEdits(*wall, on));
    });
    contentLayout()->addWidget(c.toggle);

    // Holds what only makes sense for a split of two or more sections, so refreshControls() can
    // hide it as a whole.
    c.card = new FormCard(8, 6, 6, 0.5, this);
    QVBoxLayout *inner = c.card->contentLayout();
    auto *stepperRow = new QHBoxLayout;
    stepperRow->setSpacing(8);
    stepperRow->addWidget(new ToneLabel(QStringLiteral("Sections"), 10, ToneLabel::Tone::secondary, c.card), 0,
                          Qt::AlignVCenter);
    stepperRow->addStretch(1);
    c.count = new ToneLabel(QString(), 10, ToneLabel::Tone::primary, c.card);
    c.decrement = sectionStepButton(QStringLiteral("−"), c.card);
    c.increment = sectionStepButton(QStringLiteral("+"), c.card);
    connect(c.decrement, &QToolButton::clicked, this, [this, direction] { step(direction, -1); });
    connect(c.increment, &QToolButton::clicked, this, [this, direction] { step(direction, +1); });
    stepperRow->addWidget(c.count, 0, Qt::AlignVCenter);
    stepperRow->addWidget(c.decrement, 0, Qt::AlignVCenter);
    stepperRow->addWidget(c.increment, 0, Qt::AlignVCenter);
    inner->addLayout(stepperRow);

    // The first callback takes the typed text, the second supplies the stored gap as text. Stacked
    // sections are spaced vertically and so use canvasRowSpacingY; sections side by side use
    // canvasColSpacingX.
    c.gap = new NumberField([this, direction](const QString &text) { takeGap(direction, text); },
                            [this, rows] {
                                const ScreenWall *wall = m_context.wall();
                                return wall ? QString::number(rows ? wall->canvasRowSpacingY : wall->canvasColSpacingX)
                                            : QString();
                            });
    c.gap->setPlaceholderText(QStringLiteral("0"));
    c.gapHint = hintLabel(10, c.card);
    // textEdited follows the user's typing only; text set by code leaves a refusal standing.
    connect(c.gap, &QLineEdit::textEdited, this, [this, direction] { setGapHint(direction, QString()); });
    // The field and its hint share one box so that they go into the LabeledField as a single
    // widget, with the hint right below the field.
    auto *gapBox = new QWidget;
    auto *gapLayout = new QVBoxLayout(gapBox);
    gapLayout->setContentsMargins(0, 0, 0, 0);
    gapLayout->setSpacing(2);
    gapLayout->addWidget(c.gap);
    gapLayout->addWidget(c.gapHint);
    inner->addWidget(new LabeledField(rows ? QStringLiteral("Gap Y (px)") : QStringLiteral("Gap X (px)"), gapBox, c.card));

    auto *linesCard = new FormCard(6, 2, 6, 0.5, c.card);
    c.linesBox = linesCard;
    inner->addWidget(linesCard);
    c.output = new CanvasOutputBadge(c.card);
    inner->addWidget(c.output);
    c.warning = hintLabel(9, c.card);
    inner->addWidget(c.warning);
    c.range = new ToneLabel(QString(), 9, ToneLabel::Tone::tertiary, c.card);
    inner->addWidget(c.range);
    contentLayout()->addWidget(c.card);
}

void CanvasSplitBlock::refresh(const ScreenWall &wall)
{
    // A count of 1 means uncut, so the reset button appears as soon as either direction has 2 or
    // more sections.
    m_header->setActive(wall.canvasSplitRows > 1 || wall.canvasSplitCols > 1);
    refreshControls(m_rows, Direction::rows, wall);
    refreshControls(m_columns, Direction::columns, wall);
}

void CanvasSplitBlock::refreshControls(Controls &c, Direction direction, const ScreenWall &wall)
{
    const bool rows = direction == Direction::rows;
    const bool validCounts = rows ? !validRowSectionCounts(wall).empty() : !validColumnSectionCounts(wall).empty();
    const int64_t count = rows ? wall.canvasSplitRows : wall.canvasSplitCols;
    // A split no count fits any more still cuts the canvas: it stays in view, saying so.
    const bool offered = validCounts || count >= 2;
    // When no count is valid, a stored count of 1 hides both the toggle and the card, while a
    // stored 3 keeps both in view.
    c.toggle->setVisible(offered);
    {
        const QSignalBlocker block(c.toggle);
        c.toggle->setChecked(count > 1);
    }
    c.card->setVisible(offered && count >= 2);
    // The controls of a hidden card keep their old contents. That does no harm to the display, as
    // the code below sets them again in the same pass that shows the card.
    if (!offered || count < 2)
        return;

    const SectionRange range = rows ? rowSectionRange(wall) : columnSectionRange(wall);
    c.count->setText(QString::number(count));
    // With a range of 2 to 4, a count of 2 disables "−" and a count of 4 disables "+". A stored 5
    // leaves only "−" enabled, which leads back towards the range.
    c.decrement->setEnabled(count > range.lowest);
    c.increment->setEnabled(count < range.highest);
    // A focused field may hold a half-typed entry, which a refresh must not replace.
    if (!c.gap->hasFocus())
        c.gap->showValue();

    showSectionLines(c.linesBox, c.lines, rows ? rowSectionLines(wall) : columnBandLines(wall));

    // One flag decides the badge's colour and whether the warning shows, so the two cannot
    // disagree.
    c.output->set(range.currentValid, rows ? rowSplitCanvasOutput(wall) : columnSplitCanvasOutput(wall));
    c.warning->setVisible(!range.currentValid);
    // The warning has two causes: other counts would fit but not this one, or none fits at all. In
    // the second case there is no range to name, and the range line is hidden too.
    if (validCounts)
        c.warning->setText(rows ? rowSectionsWarning(range) : columnSectionsWarning(range));
    else
        c.warning->setText(rows ? rowSplitWithoutValidCountText(wall) : columnSplitWithoutValidCountText(wall));
    c.range->setVisible(validCounts);
    c.range->setText(sectionRangeText(wall.processorType, range));
}

// The range is worked out again from the current wall, because the enabled state of the buttons
// dates from the last refresh.
void CanvasSplitBlock::step(Direction direction, int64_t by)
{
    const ScreenWall *wall = m_context.wall();
    if (!wall)
        return;
    const bool rows = direction == Direction::rows;
    const SectionRange range = rows ? rowSectionRange(*wall) : columnSectionRange(*wall);
    const int64_t count = clampedSectionCount((rows ? wall->canvasSplitRows : wall->canvasSplitCols) + by, range);
    // The count is captured by value and written to the wall that commit() passes in, not through
    // the read-only pointer above.
    if (rows)
        m_context.commit([count](ScreenWall &w) { w.canvasSplitRows = count; });
    else
        m_context.commit([count](ScreenWall &w) { w.canvasSplitCols = count; });
}

void CanvasSplitBlock::takeGap(Direction direction, const QString &text)
{
    // Gaps are whole pixels from 0: a negative gap would let sections overlap.
    const BoundedCommit result = boundedCommit(text, integerNumberFormatter(text), 0, kMaxCanvasPixelMagnitude);
    // Set before the early return, so that an entry which writes nothing still gets its message.
    setGapHint(direction, result.message);
    if (!result.write)
        return;
    const int64_t gap = *result.write;
    if (direction == Direction::rows)
        m_context.commit([gap](ScreenWall &w) { w.canvasRowSpacingY = gap; });
    else
        m_context.commit([gap](ScreenWall &w) { w.canvasColSpacingX = gap; });
}

// The list is empty if no line was ever made. After a split is switched off it still gives the
// last lines, since refreshControls() returns before updating them.
QStringList CanvasSplitBlock::lineTexts(const Controls &controls)
{
    QStringList texts;
    for (const ToneLabel *line : controls.lines)
        texts << line->text();
    return texts;
}

} // namespace vm
