/*
 * Builds the editing widgets for one member of a group and turns what the user does in them into
 * store writes. Model values flow in through refresh(wall), with signals blocked where text or a
 * check state is set, so that showing a value does not count as editing it. Input flows out
 * through commit or commitEach on the context, after the member has been looked up by id wherever
 * its current values are needed. Typed numbers pass through a LiveFieldEntry, which decides what
 * to write or take back, while MemberEntryField carries that out and shows the result. Hints are
 * also kept in the context's field notes, so a rebuilt widget can show them again.
 */
#include "editor/groups/MemberControls.h"

#include "app/FieldNotes.h"
#include "app/UiText.h"
#include "app/widgets/NumberField.h"
#include "editor/EditorContext.h"
#include "editor/form/CanvasRemapParts.h"
#include "editor/form/HintLabel.h"
#include "editor/form/LabeledField.h"
#include "editor/form/ProjectorSettingsBlock.h"
#include "editor/form/SearchableProductPicker.h"
#include "editor/form/SizeField.h"
#include "editor/form/ToneLabel.h"
#include "editor/groups/SpecialFixtureGrids.h"
#include "model/CanvasSplit.h"
#include "model/MemberFields.h"
#include "model/ModelLimits.h"
#include "model/SpecialFixturePruning.h"
#include "store/ProjectStore.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {
namespace {

// The field note of a member's section spacing.
const QString kSpacingNoteKey = QStringLiteral("section spacing");

// Installs a column without margins on the owner, so nested boxes add no inset of their own. Call
// it once per widget: Qt does not replace a layout that is already set.
QVBoxLayout *bareColumn(QWidget *owner, int spacing)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QHBoxLayout *bareRow(QWidget *owner, int spacing)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// QString::number writes plain digits without group separators, whatever the locale, so 12000
// shows as "12000".
QString positionText(int64_t value)
{
    return QString::number(value);
}

} // namespace

// Forwards each tap as tile edits for one member. The grids get their first content here if the
// member exists; otherwise they wait for a refresh.
MemberFixtureGrids::MemberFixtureGrids(EditorContext &context, const QUuid &memberID, QWidget *parent)
    : QWidget(parent), m_context(context), m_memberID(memberID)
{
    bareColumn(this, 0)->addWidget(m_grids = new SpecialFixtureGrids(kMemberTileCells, this));
    // The wall is looked up at tap time rather than captured, because the member can change or
    // disappear between building the grids and the tap. A tap on a missing member does nothing.
    connect(m_grids, &SpecialFixtureGrids::tileTapped, this,
            [this](FixtureKind kind, CornerPosition position, bool isOn) {
                // The tap acts on what the cell showed, read against the member as it is now.
                if (const ScreenWall *wall = m_context.wall(m_memberID))
                    m_context.commitEach(m_memberID, toggleTile(*wall, kind, position, isOn));
            });
    if (const ScreenWall *wall = context.wall(memberID))
        refresh(*wall);
}

void MemberFixtureGrids::refresh(const ScreenWall &wall)
{
    m_grids->refresh(wall);
}

// Both parts are created whatever the product is, so a change of product only has to show or hide
// the projector block, not build it.
MemberProductGroup::MemberProductGroup(EditorContext &context, const QUuid &memberID, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *layout = bareColumn(this, 8);
    layout->addWidget(m_picker = new SearchableProductPicker(context, memberID, this));
    layout->addWidget(m_projector = new ProjectorSettingsBlock(context, memberID, this));
    if (const ScreenWall *wall = context.wall(memberID))
        refresh(*wall);
}

void MemberProductGroup::refresh(const ScreenWall &wall)
{
    m_picker->refresh(wall);
    m_projector->setVisible(isProjector(wall));
    // The projector block is refreshed only while it applies. Hidden, it may hold old values, but
    // the refresh that shows it again also updates it.
    if (isProjector(wall))
        m_projector->refresh(wall);
}

// The shown rule is copied before the rules are moved into the entry. Members are initialised in
// declaration order, so m_shown must stay declared ahead of m_entry in the class; the other way
// round it would copy from a moved-from function.
MemberEntryField::MemberEntryField(EditorContext &context, const QUuid &memberID, const QString &label,
                                   LiveFieldRules rules, bool followsStore, QWidget *parent)
    : QWidget(parent),
      m_context(context),
      m_memberID(memberID),
      m_shown(rules.shown),
      m_entry(memberID, std::move(rules)),
      m_followsStore(followsStore),
      m_noteKey(QStringLiteral("member ") + label)
{
    auto *box = new QWidget;
    QVBoxLayout *boxLayout = bareColumn(box, 2);
    m_field = new SizeField(box);
    m_field->setPlaceholderText(QStringLiteral("0"));
    boxLayout->addWidget(m_field);
    m_hint = hintLabel(10, box);
    boxLayout->addWidget(m_hint);
    bareColumn(this, 0)->addWidget(m_labeled = new LabeledField(label, box, this));

    if (const ScreenWall *wall = context.wall(memberID)) {
        m_lastShown = m_shown(*wall);
        const QSignalBlocker block(m_field);
        m_field->setText(m_lastShown);
    }
    // A refusal said before this block was built stands until the field is edited.
    showHint(context.fieldNotes.note(memberID, m_noteKey));
    // Connected only after the first text is in place, so filling the field is not taken for
    // typing. textChanged also fires for text set by code, which is why later setText calls sit
    // behind a signal blocker; textEdited fires only for the user's own edits, so only those touch
    // the hint.
    connect(m_field, &QLineEdit::textChanged, this, &MemberEntryField::typed);
    connect(m_field, &QLineEdit::textEdited, this, &MemberEntryField::edited);
    connect(m_field, &SizeField::commitRequested, this, &MemberEntryField::submit);
    connect(m_field, &SizeField::revertRequested, this, &MemberEntryField::revert);
    connect(m_field, &SizeField::storeRequested, this, &MemberEntryField::store);
}

void MemberEntryField::refresh(const ScreenWall &wall)
{
    // A size text keeps what was typed or shown last, whoever changes the value elsewhere.
    if (!m_followsStore)
        return;
    const QString shown = m_shown(wall);
    // Compares shown texts, not raw numbers. With "120" shown last and "12x" in the focused field,
    // a refresh that still gives "120" leaves the typing alone, while one that gives "128"
    // replaces it.
    const bool storeChanged = shown != m_lastShown;
    m_lastShown = shown;
    // A focused field belongs to the user, except where the stored value itself is shown back.
    if (!m_field->hasFocus() || storeChanged)
        showStored(wall);
}

// Overwrites the text regardless of focus or of followsStore. The last shown text is updated with
// it, so the next refresh does not report the same value as a change.
void MemberEntryField::showStored(const ScreenWall &wall)
{
    m_lastShown = m_shown(wall);
    const QSignalBlocker block(m_field);
    setTextIfDifferent(m_field, m_lastShown);
}

// Runs on every unblocked text change. The entry gets the text, the current walls, the focus state
// and the store's edit count, and returns a write only when this text should be stored at once.
void MemberEntryField::typed(const QString &text)
{
    ProjectStore &store = m_context.store;
    const std::optional<WallEdit> write = m_entry.typed(text, store.walls(), m_field->hasFocus(), store.editCount());
    if (!write)
        return;
    m_context.commit(m_memberID, *write);
    // Must follow the commit, so that the entry is given the walls and the edit count as they
    // stand after this write, not before it.
    m_entry.written(store.walls(), store.editCount());
    // A position shows what was stored at once ("+5" turns "5"); a size keeps its text till Return.
    const ScreenWall *after = m_context.wall(m_memberID);
    if (!m_followsStore || !after)
        return;
    // Recording the text of the field's own write keeps a later refresh from treating it as a
    // change made elsewhere.
    m_lastShown = m_shown(*after);
    // Without the blocker, replacing the text would emit textChanged and enter typed() again from
    // within itself.
    const QSignalBlocker block(m_field);
    setTextIfDifferent(m_field, m_lastShown);
}

// Every edit replaces the hint with the message for the new text; an empty message hides it and
// clears the kept note.
void MemberEntryField::edited(const QString &text)
{
    setHint(m_entry.typingMessage(text, m_context.store.walls()));
}

// Finishes the entry from the full text in the field. The entry only works out the outcome;
// apply() changes the store and the widgets.
void MemberEntryField::submit()
{
    if (!m_context.wall(m_memberID))
        return;
    apply(m_entry.finish(m_field->text(), m_context.store.walls(), m_context.store.editCount()));
}

void MemberEntryField::store()
{
    if (!m_context.wall(m_memberID))
        return;
    // Stored as Return would store it; the text, the hint and the entry stay the user's.
    ProjectStore &store = m_context.store;
    const LiveFieldFinish result = m_entry.store(m_field->text(), store.walls(), store.editCount());
    // Writes made while typing are taken back before the final value is committed. In the opposite
    // order the take-back would run after the value that is meant to stay.
    if (result.undo)
        store.takeBackWrites(result.undo->ids, result.undo->edit, result.backTo);
    if (result.write)
        m_context.commit(m_memberID, *result.write);
    // Called whether or not anything was undone or written, so the entry continues from the
    // store's present state while the user's text remains in the field.
    m_entry.written(store.walls(), store.editCount());
}

// Takes the same path as submit(), but with the entry's revert result. The hint is cleared last,
// so a message set by apply() does not survive either.
void MemberEntryField::revert()
{
    if (!m_context.wall(m_memberID))
        return;
    apply(m_entry.revert(m_context.store.walls(), m_context.store.editCount()));
    setHint(QString());
}

// Carries out a finished entry in a fixed order: take back the writes made while typing, commit
// the final value if there is one, then show the resulting text.
void MemberEntryField::apply(const LiveFieldFinish &result)
{
    if (result.undo)
        m_context.store.takeBackWrites(result.undo->ids, result.undo->edit, result.backTo);
    if (result.write)
        m_context.commit(m_memberID, *result.write);
    {
        // The text after a submit is the stored value's own; reading it again changes nothing.
        const QSignalBlocker block(m_field);
        setTextIfDifferent(m_field, result.text);
    }
    // Read after the writes, so the next refresh compares against what is stored now. If the
    // member is gone, the old text is kept.
    if (const ScreenWall *after = m_context.wall(m_memberID))
        m_lastShown = m_shown(*after);
    // An empty message leaves the present hint standing; only revert() and a new edit clear it.
    if (!result.message.isEmpty())
        setHint(result.message);
}

void MemberEntryField::setHint(const QString &text)
{
    showHint(text);
    // The key contains the label, for example "member Width (panels)", so the fields of one member
    // keep separate notes. The constructor uses showHint() instead, since it only reads a note
    // back.
    m_context.fieldNotes.set(m_memberID, m_noteKey, text);
}

void MemberEntryField::showHint(const QString &text)
{
    m_hint->setText(text);
    m_hint->setVisible(!text.isEmpty());
}

MemberSizeFields::MemberSizeFields(EditorContext &context, const QUuid &memberID, QWidget *parent)
    : QWidget(parent)
{
    QHBoxLayout *layout = bareRow(this, 12);
    // The rules are positional: entry while typing, entry on commit, shown text, getter, setter
    // and the message for an empty field. The false after them keeps refresh() from replacing the
    // text.
    m_width = new MemberEntryField(context, memberID, QStringLiteral("Width (panels)"),
                                   {liveWidthEntry, memberWidthCommit, widthFieldText,
                                    [](const ScreenWall &w) { return w.widthPanels; },
                                    [](ScreenWall &w, int64_t value) { w.widthPanels = value; },
                                    emptyEntryMessage(1, kMaxPanelsPerSide)},
                                   false, this);
    // The shown text comes from effectiveRowsText, whereas the getter and setter work on
    // heightRows itself, so the two need not be the same number.
    m_height = new MemberEntryField(context, memberID, QStringLiteral("Height (rows)"),
                                    {liveHeightEntry, memberHeightCommit, effectiveRowsText,
                                     [](const ScreenWall &w) { return w.heightRows; },
                                     [](ScreenWall &w, int64_t value) { w.heightRows = value; },
                                     emptyEntryMessage(1, kMaxPanelsPerSide)},
                                    false, this);
    layout->addWidget(m_width, 1, Qt::AlignTop);
    layout->addWidget(m_height, 1, Qt::AlignTop);
}

void MemberSizeFields::refresh(const ScreenWall &wall)
{
    m_width->refresh(wall);
    m_height->refresh(wall);
}

namespace {

// A member's corner on the group canvas, on one axis.
LiveFieldRules positionRules(int64_t ScreenWall::*axis)
{
    // The member pointer is captured by value, so one set of rules serves either axis. Both
    // parsing rules also receive the stored coordinate, which lets an entry be read relative to
    // it.
    return {[axis](const QString &text, const ScreenWall &w) { return livePositionEntry(text, w.*axis); },
            [axis](const QString &text, const ScreenWall &w) { return positionCommit(text, w.*axis); },
            [axis](const ScreenWall &w) { return positionText(w.*axis); },
            [axis](const ScreenWall &w) { return w.*axis; },
            [axis](ScreenWall &w, int64_t value) { w.*axis = value; },
            emptyEntryMessage(0, kMaxCanvasPixelMagnitude)};
}

} // namespace

MemberPositionFields::MemberPositionFields(EditorContext &context, const QUuid &memberID, QWidget *parent)
    : QWidget(parent)
{
    QHBoxLayout *layout = bareRow(this, 12);
    // X is held in groupPanelCol and Y in groupPanelRow; despite those names the fields are
    // labelled and bounded in pixels. Passing true makes the text follow the store, as when a
    // member is moved elsewhere.
    m_x = new MemberEntryField(context, memberID, QStringLiteral("Position X (px)"),
                               positionRules(&ScreenWall::groupPanelCol), true, this);
    m_y = new MemberEntryField(context, memberID, QStringLiteral("Position Y (px)"),
                               positionRules(&ScreenWall::groupPanelRow), true, this);
    layout->addWidget(m_x, 1, Qt::AlignTop);
    layout->addWidget(m_y, 1, Qt::AlignTop);
}

void MemberPositionFields::refresh(const ScreenWall &wall)
{
    m_x->refresh(wall);
    m_y->refresh(wall);
}

// Builds all the widgets first and calls refresh() last, because refresh() uses nearly every one
// of them without a null check.
MemberRowSplitCard::MemberRowSplitCard(EditorContext &context, const QUuid &memberID, QWidget *parent)
    : FormCard(10, 6, 8, 0.4, parent), m_context(context), m_memberID(memberID)
{
    setObjectName(QStringLiteral("memberRowSplit"));
    m_header = new CanvasRemapHeader(QStringLiteral("Reset"), this);
    connect(m_header->button(), &QPushButton::clicked, this,
            [this] { m_context.commitEach(m_memberID, memberRowSplitResetEdits()); });
    contentLayout()->addWidget(m_header);

    m_toggle = new QCheckBox(QStringLiteral("Split into Rows"), this);
    m_toggle->setFont(uiFont(10));
    m_toggle->setToolTip(QStringLiteral(
        "Reflow this screen's columns into stacked sections to fit within the processor canvas limits."));
    // Uses clicked, which setChecked() does not emit, so only the user's own click writes the
    // split. The edits are computed from the member as it is at that moment.
    connect(m_toggle, &QCheckBox::clicked, this, [this](bool on) {
        if (const ScreenWall *wall = m_context.wall(m_memberID))
            m_context.commitEach(m_memberID, memberRowSplitEdits(*wall, on));
    });
    contentLayout()->addWidget(m_toggle);

    m_inner = new FormCard(8, 8, 6, 0.5, this);
    QVBoxLayout *inner = m_inner->contentLayout();
    auto *stepper = new QHBoxLayout;
    stepper->setSpacing(8);
    stepper->addWidget(new ToneLabel(QStringLiteral("Sections"), 10, ToneLabel::Tone::secondary, m_inner), 0,
                       Qt::AlignVCenter);
    stepper->addStretch(1);
    m_count = new ToneLabel(QString(), 10, ToneLabel::Tone::primary, m_inner);
    m_decrement = sectionStepButton(QStringLiteral("−"), m_inner);
    m_increment = sectionStepButton(QStringLiteral("+"), m_inner);
    connect(m_decrement, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_increment, &QToolButton::clicked, this, [this] { step(+1); });
    stepper->addWidget(m_count, 0, Qt::AlignVCenter);
    stepper->addWidget(m_decrement, 0, Qt::AlignVCenter);
    stepper->addWidget(m_increment, 0, Qt::AlignVCenter);
    inner->addLayout(stepper);

    // The first callback takes entered text; the second supplies the stored gap whenever the field
    // shows its value, or an empty text once the member is gone.
    m_spacing = new NumberField([this](const QString &text) { takeSpacing(text); },
                                [this] {
                                    const ScreenWall *wall = m_context.wall(m_memberID);
                                    return wall ? QString::number(wall->canvasRowSpacingY) : QString();
                                });
    m_spacing->setPlaceholderText(QStringLiteral("0"));
    auto *spacingBox = new QWidget;
    QVBoxLayout *spacingLayout = bareColumn(spacingBox, 2);
    spacingLayout->addWidget(m_spacing);
    m_spacingHint = hintLabel(10, spacingBox);
    connect(m_spacing, &QLineEdit::textEdited, this, [this] { setSpacingHint(QString()); });
    spacingLayout->addWidget(m_spacingHint);
    inner->addWidget(new LabeledField(QStringLiteral("Section Spacing Y (px)"), spacingBox, m_inner));

    m_linesBox = new FormCard(6, 3, 6, 0.5, m_inner);
    inner->addWidget(m_linesBox);
    m_output = new CanvasOutputBadge(m_inner);
    inner->addWidget(m_output);
    m_warning = hintLabel(9, m_inner);
    inner->addWidget(m_warning);
    m_range = new ToneLabel(QString(), 9, ToneLabel::Tone::tertiary, m_inner);
    inner->addWidget(m_range);
    contentLayout()->addWidget(m_inner);

    if (const ScreenWall *wall = context.wall(memberID))
        refresh(*wall);
    // A refusal said before this card was built stands until the field is edited.
    setHintText(m_spacingHint, context.fieldNotes.note(memberID, kSpacingNoteKey));
}

// Updates the label and the kept note together. An empty text clears both, so a card built later
// does not bring back an answered hint.
void MemberRowSplitCard::setSpacingHint(const QString &text)
{
    setHintText(m_spacingHint, text);
    m_context.fieldNotes.set(m_memberID, kSpacingNoteKey, text);
}

void MemberRowSplitCard::refresh(const ScreenWall &wall)
{
    // Counts of 0 and 1 both mean unsplit; the stepper and its details appear from 2 sections up.
    const bool split = wall.canvasSplitRows >= 2;
    m_header->setActive(split);
    {
        const QSignalBlocker block(m_toggle);
        m_toggle->setChecked(split);
    }
    if (!split) {
        // A gap typed but not committed must not be taken when the hidden field loses focus.
        m_spacing->showValue();
        m_inner->setVisible(false);
        return;
    }
    m_inner->setVisible(true);
    const SectionRange range = rowSectionRange(wall);
    m_count->setText(QString::number(wall.canvasSplitRows));
    // Each button stops at its own end of the range. With a range of 2 to 6, a count of 6 disables
    // only the plus; a stored 8, outside the range, still leaves the minus enabled as a way back.
    m_decrement->setEnabled(wall.canvasSplitRows > range.lowest);
    m_increment->setEnabled(wall.canvasSplitRows < range.highest);
    // While the user is in the field its text is left alone, so a refresh caused by another edit
    // does not wipe a half-typed gap.
    if (!m_spacing->hasFocus())
        m_spacing->showValue();
    showSectionLines(m_linesBox, m_lines, memberSectionLines(wall));
    // The badge and the warning below it take the same validity flag, so they cannot disagree
    // about the current count.
    m_output->set(range.currentValid, rowSplitCanvasOutput(wall));
    m_warning->setText(memberSectionsWarning(range));
    m_warning->setVisible(!range.currentValid);
    m_range->setText(memberSplitRangeText(wall.processorType, range));
}

QStringList MemberRowSplitCard::lineTexts() const
{
    QStringList texts;
    for (const ToneLabel *line : m_lines)
        texts << line->text();
    return texts;
}

// Recomputes the range from the member as it is now instead of relying on the button states of the
// last refresh. The edit stores the resulting count itself, not an increment.
void MemberRowSplitCard::step(int64_t by)
{
    const ScreenWall *wall = m_context.wall(m_memberID);
    if (!wall)
        return;
    // Every count between the ends, dividing or not; the card marks the ones that do not fit.
    const int64_t count = clampedSectionCount(wall->canvasSplitRows + by, rowSectionRange(*wall));
    m_context.commit(m_memberID, [count](ScreenWall &w) { w.canvasSplitRows = count; });
}

void MemberRowSplitCard::takeSpacing(const QString &text)
{
    const BoundedCommit result = sectionSpacingCommit(text);
    // Set on every entry, so an accepted gap with no message also clears an earlier refusal.
    // Without a write in the result the stored gap stays as it was.
    setSpacingHint(result.message);
    if (result.write)
        m_context.commit(m_memberID, [gap = *result.write](ScreenWall &w) { w.canvasRowSpacingY = gap; });
}

} // namespace vm
