/*
 * Shows the screen's width, height and half-row settings and turns input into store edits. The
 * constructor routes both size fields' signals, tagged with a Side, to shared handlers, and one
 * LiveFieldEntry per side decides what to write, take back or say. typed() stores while the user
 * types; commitField() and revertField() pass a LiveFieldFinish to apply(), and storeField()
 * carries out just its store part. After a direct write the entry is told the new walls and edit
 * count. In the other direction, refresh() brings stored values into the widgets with their
 * signals blocked.
 */
#include "editor/form/DimensionsSection.h"

#include "app/FieldNotes.h"
#include "app/UiText.h"
#include "editor/EditorContext.h"
#include "editor/form/LabeledField.h"
#include "editor/form/SizeField.h"
#include "grid/RenderColors.h"
#include "model/BoundedNumberEntry.h"
#include "model/ModelLimits.h"
#include "model/ScreenSizeEntry.h"
#include "store/ProjectStore.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vm {
namespace {

// A field with the refusal line under it.
QWidget *fieldWithMessage(SizeField *field, QLabel *message)
{
    // Adding both widgets to the box's layout makes the box their parent. A hidden message takes
    // no room in the layout, so the gap under the field appears only with a refusal.
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(field);
    layout->addWidget(message);
    message->setFont(uiFont(10));
    message->setWordWrap(true);
    setTextColour(message, kRedColor);
    message->hide();
    return box;
}

} // namespace

// Both entries share one rule set and differ in the functions handed over: live parser, commit
// parser, text of the stored value, getter, setter and the message for an empty field. The
// height's text comes from effectiveRowsText(), not straight from heightRows.
DimensionsSection::DimensionsSection(EditorContext &context, QWidget *parent)
    : FormSection(QStringLiteral("Dimensions"), parent),
      m_context(context),
      m_widthEntry(context.wallID, {liveWidthEntry, commitWidthText, widthFieldText,
                                    [](const ScreenWall &w) { return w.widthPanels; },
                                    [](ScreenWall &w, int64_t value) { w.widthPanels = value; },
                                    emptyEntryMessage(1, kMaxPanelsPerSide)}),
      m_heightEntry(context.wallID, {liveHeightEntry, commitHeightText, effectiveRowsText,
                                     [](const ScreenWall &w) { return w.heightRows; },
                                     [](ScreenWall &w, int64_t value) { w.heightRows = value; },
                                     emptyEntryMessage(1, kMaxPanelsPerSide)})
{
    setObjectName(QStringLiteral("tour-dimensions"));
    const ScreenWall *wall = context.wall();
    // Without a screen the labels fall back to those of graphite; the fields then stay empty.
    const SizeFieldLabels labels = sizeFieldLabels(wall ? wall->product : ProductType::graphite);

    m_width = new SizeField;
    m_width->setObjectName(QStringLiteral("widthField"));
    m_height = new SizeField;
    m_height->setObjectName(QStringLiteral("heightField"));
    m_widthMessage = plainLabel(QString());
    m_heightMessage = plainLabel(QString());
    m_widthLabeled = new LabeledField(labels.width, fieldWithMessage(m_width, m_widthMessage));
    m_heightLabeled = new LabeledField(labels.height, fieldWithMessage(m_height, m_heightMessage));
    auto *sizes = new QHBoxLayout;
    sizes->setSpacing(12);
    // Aligned to the top, so both fields stay level when only one of them has a message below it.
    sizes->addWidget(m_widthLabeled, 1, Qt::AlignTop);
    sizes->addWidget(m_heightLabeled, 1, Qt::AlignTop);
    contentLayout()->addLayout(sizes);

    // One container for both boxes, so refresh() shows or hides the pair with a single call.
    m_halfRows = new QWidget(this);
    auto *halves = new QHBoxLayout(m_halfRows);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(20);
    m_firstHalf = new QCheckBox(QStringLiteral("First Row Half"), m_halfRows);
    m_lastHalf = new QCheckBox(QStringLiteral("Last Row Half"), m_halfRows);
    halves->addWidget(m_firstHalf);
    halves->addWidget(m_lastHalf);
    halves->addStretch(1);
    contentLayout()->addWidget(m_halfRows);

    // The texts of the stored sizes; they read back as the stored values, so nothing is written.
    if (wall) {
        const QSignalBlocker blockWidth(m_width);
        const QSignalBlocker blockHeight(m_height);
        m_width->setText(widthFieldText(*wall));
        m_height->setText(effectiveRowsText(*wall));
        refresh(*wall);
    }
    // A refusal said before this editor was built stands until the field is edited.
    for (const Side side : {Side::width, Side::height})
        showMessage(side, context.fieldNotes.note(context.wallID, noteKey(side)));

    // Connected only now, so the starting texts set above cannot arrive in typed() as input.
    for (const Side side : {Side::width, Side::height}) {
        SizeField *f = field(side);
        // textChanged also fires for text set by code, textEdited only for the user's own edits.
        // So the text apply() puts in passes through typed(), but does not reach edited() and
        // cannot disturb the message.
        connect(f, &QLineEdit::textChanged, this, [this, side](const QString &text) { typed(side, text); });
        connect(f, &QLineEdit::textEdited, this, [this, side](const QString &text) { edited(side, text); });
        connect(f, &SizeField::commitRequested, this, [this, side] { commitField(side); });
        connect(f, &SizeField::revertRequested, this, [this, side] { revertField(side); });
        connect(f, &SizeField::storeRequested, this, [this, side] { storeField(side); });
    }
    // clicked, unlike toggled, is not emitted by setChecked(), so showing a stored value does not
    // write it back.
    connect(m_firstHalf, &QCheckBox::clicked, this,
            [this](bool on) { m_context.commit([on](ScreenWall &w) { w.firstRowHalf = on; }); });
    connect(m_lastHalf, &QCheckBox::clicked, this,
            [this](bool on) { m_context.commit([on](ScreenWall &w) { w.lastRowHalf = on; }); });
}

void DimensionsSection::refresh(const ScreenWall &wall)
{
    const SizeFieldLabels labels = sizeFieldLabels(wall.product);
    m_widthLabeled->setLabelText(labels.width);
    m_heightLabeled->setLabelText(labels.height);
    // A focused field belongs to the user until Return or focus loss.
    if (!m_width->hasFocus()) {
        // Without the blocker the new text would reach typed() as if it had been entered.
        const QSignalBlocker block(m_width);
        setTextIfDifferent(m_width, widthFieldText(wall));
    }
    if (!m_height->hasFocus()) {
        const QSignalBlocker block(m_height);
        setTextIfDifferent(m_height, effectiveRowsText(wall));
    }
    m_halfRows->setVisible(showsHalfRowToggles(wall));
    const QSignalBlocker blockFirst(m_firstHalf);
    const QSignalBlocker blockLast(m_lastHalf);
    m_firstHalf->setChecked(wall.firstRowHalf);
    m_lastHalf->setChecked(wall.lastRowHalf);
    // Enabling is separate from the check mark: a disabled box still shows its stored value.
    m_firstHalf->setEnabled(firstRowHalfEnabled(wall));
    m_lastHalf->setEnabled(lastRowHalfEnabled(wall));
}

// Runs on each text change. The entry weighs the text against the walls, the focus and the edit
// count, and returns nothing when there is nothing to store.
void DimensionsSection::typed(Side side, const QString &text)
{
    LiveFieldEntry &e = entry(side);
    ProjectStore &store = m_context.store;
    const std::optional<WallEdit> write = e.typed(text, store.walls(), field(side)->hasFocus(), store.editCount());
    if (!write)
        return;
    // Commit first, then written(): the entry must get the walls and the edit count as they stand
    // after its own write.
    m_context.commit(*write);
    e.written(store.walls(), store.editCount());
    // A typed size counts as soon as it is stored: the tour's dimensions step need not wait for
    // Return or Tab.
    m_context.noteDimensionsChanged();
}

void DimensionsSection::edited(Side side, const QString &text)
{
    // The user's own edit: a refusal stays until it, and a size above the bound is refused at once.
    setMessage(side, entry(side).typingMessage(text, m_context.store.walls()));
}

// The entry judges the complete text and apply() carries out its answer. Without a screen there is
// nothing to write to, so the call does nothing.
void DimensionsSection::commitField(Side side)
{
    if (!m_context.wall())
        return;
    apply(side, entry(side).finish(field(side)->text(), m_context.store.walls(), m_context.store.editCount()));
}

void DimensionsSection::storeField(Side side)
{
    if (!m_context.wall())
        return;
    // Stored as Return would store it; the text, the message and the entry stay the user's.
    ProjectStore &store = m_context.store;
    const LiveFieldFinish result = entry(side).store(field(side)->text(), store.walls(), store.editCount());
    // Earlier writes are taken back before the final one is made; the other way round, the undo
    // would run over the new value.
    if (result.undo)
        store.takeBackWrites(result.undo->ids, result.undo->edit, result.backTo);
    if (result.write)
        m_context.commit(*result.write);
    entry(side).written(store.walls(), store.editCount());
}

// The message is cleared after apply(), so a message in the result does not survive a revert. The
// empty text also replaces the kept note.
void DimensionsSection::revertField(Side side)
{
    if (!m_context.wall())
        return;
    apply(side, entry(side).revert(m_context.store.walls(), m_context.store.editCount()));
    setMessage(side, QString());
}

// Carries out a finished entry in a fixed order: undo, write, text, message, tour. An empty
// message leaves the one on show in place, which is why revertField() clears it itself.
void DimensionsSection::apply(Side side, const LiveFieldFinish &result)
{
    if (result.undo)
        m_context.store.takeBackWrites(result.undo->ids, result.undo->edit, result.backTo);
    if (result.write)
        m_context.commit(*result.write);
    // The stored value first, then the text: its live parse reads back what was stored.
    setTextIfDifferent(field(side), result.text);
    if (!result.message.isEmpty())
        setMessage(side, result.message);
    if (result.notifyTour)
        m_context.noteDimensionsChanged();
}

void DimensionsSection::setMessage(Side side, const QString &text)
{
    // The constructor calls showMessage() alone, because its text already comes from the notes.
    showMessage(side, text);
    m_context.fieldNotes.set(m_context.wallID, noteKey(side), text);
}

void DimensionsSection::showMessage(Side side, const QString &text)
{
    QLabel *label = message(side);
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

QString DimensionsSection::noteKey(Side side)
{
    // The constructor reads the notes under these keys and setMessage() writes them, so both must
    // go through here.
    return side == Side::width ? QStringLiteral("width") : QStringLiteral("height");
}

} // namespace vm
