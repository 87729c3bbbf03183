/*
 * Lays out the header, the size and offset fields, the hint and the note, and keeps them in step
 * with the edited screen. A field parses its own text and calls one of the commit methods, which
 * hands the context a single model edit; the stored values come back through refresh(). Hints take
 * a separate path: they are shown in the card and noted in the context under the wall's id, so
 * that a card built later can show them again.
 */
#include "editor/form/CanvasOverrideCard.h"

#include "app/FieldNotes.h"
#include "editor/EditorContext.h"
#include "editor/form/CanvasOverrideField.h"
#include "editor/form/CanvasRemapParts.h"
#include "editor/form/HintLabel.h"
#include "editor/form/LabeledField.h"
#include "editor/form/ToneLabel.h"
#include "model/CanvasOverride.h"
#include "store/ProjectStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {
namespace {

// The equal stretch lets the two fields share the width. The row has no parent yet: the caller
// must pass it to setLayout(), which also makes the two fields children of the box.
QHBoxLayout *fieldRow(LabeledField *first, LabeledField *second)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(first, 1, Qt::AlignVCenter);
    row->addWidget(second, 1, Qt::AlignVCenter);
    return row;
}

} // namespace

CanvasOverrideCard::CanvasOverrideCard(EditorContext &context, std::optional<QUuid> groupID, QWidget *parent)
    : FormCard(10, 8, 8, 0.4, parent), m_context(context), m_groupID(groupID)
{
    setObjectName(QStringLiteral("canvasOverrideCard"));
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(new ToneLabel(QStringLiteral("CANVAS RESOLUTION"), 9, ToneLabel::Tone::tertiary, this), 0,
                      Qt::AlignVCenter);
    header->addStretch(1);
    m_reset = orangeResetButton(QStringLiteral("Reset to Auto"), this);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        // Each replaceValue() below also emits an empty hint, so a reset clears the refusal on
        // show and its note as well.
        m_context.commitEach(canvasOverrideResetEdits());
        // A focused field keeps its text through a refresh; the reset replaces it, or leaving the
        // field would commit the old entry again.
        for (CanvasOverrideField *f : {m_width, m_height, m_offsetX, m_offsetY})
            f->replaceValue(std::nullopt);
    });
    m_auto = new ToneLabel(QString(), 9, ToneLabel::Tone::tertiary, this);
    header->addWidget(m_reset, 0, Qt::AlignVCenter);
    header->addWidget(m_auto, 0, Qt::AlignVCenter);
    contentLayout()->addLayout(header);

    // The size fields start without a placeholder because refresh() sets it from the wall and its
    // group. The offsets have a fixed "0", which matches refresh() handing them a stored 0 as no
    // value.
    m_width = field(CanvasFieldKind::size, QString(), &CanvasOverrideCard::commitWidth);
    m_height = field(CanvasFieldKind::size, QString(), &CanvasOverrideCard::commitHeight);
    auto *sizes = new QWidget(this);
    sizes->setLayout(fieldRow(new LabeledField(QStringLiteral("Width (px)"), m_width),
                              new LabeledField(QStringLiteral("Height (px)"), m_height)));
    contentLayout()->addWidget(sizes);

    m_offsetX = field(CanvasFieldKind::offset, QStringLiteral("0"), &CanvasOverrideCard::commitOffsetX);
    m_offsetY = field(CanvasFieldKind::offset, QStringLiteral("0"), &CanvasOverrideCard::commitOffsetY);
    // Kept as a member, unlike the sizes box, because refresh() hides the whole row while no
    // override is active.
    m_offsetRow = new QWidget(this);
    m_offsetRow->setLayout(fieldRow(new LabeledField(QStringLiteral("Offset X (px)"), m_offsetX),
                                    new LabeledField(QStringLiteral("Offset Y (px)"), m_offsetY)));
    contentLayout()->addWidget(m_offsetRow);

    m_hint = hintLabel(10, this);
    contentLayout()->addWidget(m_hint);

    m_note = new ToneLabel(QString(), 9, ToneLabel::Tone::orange, this);
    m_note->setWordWrap(true);
    contentLayout()->addWidget(m_note);

    // Without a wall the fields stay empty until the first refresh().
    if (const ScreenWall *wall = context.wall())
        refresh(*wall);
    // A refusal said before this card was built stands until a field is edited.
    showHint(context.fieldNotes.note(context.wallID, QStringLiteral("canvas override")));
}

// Touches only the label, not the field notes, so the constructor can show a noted hint without
// writing it back. An empty hint hides the label, and the layout then gives it no room.
void CanvasOverrideCard::showHint(const QString &hint)
{
    m_hint->setText(hint);
    m_hint->setVisible(!hint.isEmpty());
}

// The four fields differ only in kind, placeholder and the member function their value goes to.
// They share one hint label and one note, so typing in any of them clears a refusal left by
// another.
CanvasOverrideField *CanvasOverrideCard::field(CanvasFieldKind kind, const QString &placeholder,
                                               void (CanvasOverrideCard::*commit)(std::optional<int64_t>))
{
    auto *f = new CanvasOverrideField(kind, placeholder, [this, commit](std::optional<int64_t> v) { (this->*commit)(v); });
    connect(f, &CanvasOverrideField::hintChanged, this, [this](const QString &hint) {
        showHint(hint);
        // The wall id is read when the hint arrives, not when the field is built, so the note goes
        // to the screen edited at that moment.
        m_context.fieldNotes.set(m_context.wallID, QStringLiteral("canvas override"), hint);
    });
    return f;
}

// Can run while the user is typing: setValue() leaves the text of a focused field alone and only
// updates its stored value and colour.
void CanvasOverrideCard::refresh(const ScreenWall &wall)
{
    const bool active = canvasOverrideActive(wall);
    const std::vector<ScreenWall> &walls = m_context.store.walls();
    // In a group the screen's manual canvas is the window of its own panels, and the group's
    // canvas stays the members' layout: the card keeps saying what that canvas is.
    const CanvasOutput automatic = autoCanvasSize(wall, m_groupID, walls);
    m_reset->setVisible(active);
    // Outside a group either the reset button or the automatic size is in view, not both. In a
    // group the size stays, next to the button while an override is active.
    m_auto->setVisible(!active || m_groupID);
    m_auto->setText(autoCanvasText(automatic));
    const CanvasFieldHints hints = canvasFieldHints(wall, m_groupID, walls);
    m_width->setPlaceholderText(hints.width);
    m_height->setPlaceholderText(hints.height);
    m_width->setValue(wall.manualCanvasWidth);
    m_height->setValue(wall.manualCanvasHeight);
    // An offset of 0 shows as the placeholder.
    m_offsetX->setValue(wall.manualCanvasOffsetX == 0 ? std::nullopt : std::optional(wall.manualCanvasOffsetX));
    // A stored 12 arrives as 12 and turns the field orange; a stored 0 arrives as no value and
    // keeps the normal text colour.
    m_offsetY->setValue(wall.manualCanvasOffsetY == 0 ? std::nullopt : std::optional(wall.manualCanvasOffsetY));
    m_offsetRow->setVisible(active);
    m_note->setVisible(active);
    m_note->setText(canvasOverrideNote(wall));
}

// Clearing the field is a write too: it arrives here as std::nullopt and is passed on to the edit
// as it is.
void CanvasOverrideCard::commitWidth(std::optional<int64_t> value)
{
    m_context.commit(manualCanvasWidthEdit(value));
}

void CanvasOverrideCard::commitHeight(std::optional<int64_t> value)
{
    m_context.commit(manualCanvasHeightEdit(value));
}

// The field treats an empty offset and 0 as the same value, so clearing an offset that is already
// 0 does not get this far.
void CanvasOverrideCard::commitOffsetX(std::optional<int64_t> value)
{
    m_context.commit(canvasOffsetXEdit(value));
}

void CanvasOverrideCard::commitOffsetY(std::optional<int64_t> value)
{
    m_context.commit(canvasOffsetYEdit(value));
}

} // namespace vm
