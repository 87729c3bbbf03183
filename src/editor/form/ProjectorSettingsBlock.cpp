/*
 * Edits the resolution and the two edge blends of one wall, found by its id in the context at each
 * use. Slider moves and accepted field text both end in writeBlend, which commits a changed copy
 * of the wall's projector spec; refresh brings stored values back into the widgets without
 * committing. Text that is turned down leaves a hint, which is shown under the field and also kept
 * in the context's field notes, so it outlives this widget.
 */
#include "editor/form/ProjectorSettingsBlock.h"

#include "app/FieldNotes.h"
#include "app/widgets/NumberField.h"
#include "editor/EditorContext.h"
#include "editor/form/DropdownButton.h"
#include "editor/form/HintLabel.h"
#include "editor/form/ToneLabel.h"
#include "model/NumberEntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSlider>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {
namespace {

// Only digits can be typed into a blend field.
class DigitsValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Invalid makes the line edit refuse the keystroke. Unfinished text counts as Acceptable
    // rather than Intermediate, so Return and loss of focus still report it and the commit step
    // decides what to do with it.
    State validate(QString &input, int &) const override
    {
        return acceptsPartialWholeNumber(input) ? Acceptable : Invalid;
    }
};

} // namespace

ProjectorSettingsBlock::ProjectorSettingsBlock(EditorContext &context, QWidget *parent)
    : ProjectorSettingsBlock(context, context.wallID, parent)
{
}

ProjectorSettingsBlock::ProjectorSettingsBlock(EditorContext &context, const QUuid &wallID, QWidget *parent)
    : QWidget(parent), m_context(context), m_wallID(wallID)
{
    setObjectName(QStringLiteral("projectorSettings"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_resolution = new DropdownButton(this);
    for (const ProjectorResolution resolution : EnumCases<ProjectorResolution>::values) {
        connect(m_resolution->menu()->addAction(storedText(resolution)), &QAction::triggered, this, [this, resolution] {
            m_context.commit(m_wallID, [resolution](ScreenWall &w) { w.projectorSpec = withResolution(projectorSpecOrDefault(w), resolution); });
        });
    }
    layout->addWidget(m_resolution);
    build(m_horizontal, BlendAxis::horizontal);
    build(m_vertical, BlendAxis::vertical);
    if (const ScreenWall *wall = context.wall(m_wallID)) {
        refresh(*wall);
        // A refusal said before this block was built stands until the field is edited.
        const ProjectorSpec spec = projectorSpecOrDefault(*wall);
        // The present blend and resolution are recorded with the restored hint, so the next
        // refresh finds no difference and keeps it. Left at their defaults, a stored blend of 200
        // would differ from 0 and wipe the hint at once.
        for (const BlendAxis axis : {BlendAxis::horizontal, BlendAxis::vertical}) {
            BlendRow &r = row(axis);
            setHintText(r.hint, context.fieldNotes.note(m_wallID, noteKey(axis)));
            r.hintBlend = blendOf(spec, axis);
            r.hintResolution = spec.resolution;
        }
    }
}

QString ProjectorSettingsBlock::noteKey(BlendAxis axis)
{
    return axis == BlendAxis::horizontal ? QStringLiteral("blend horizontal") : QStringLiteral("blend vertical");
}

// Label and note change together; an empty text clears both. The constructor sets the label alone,
// because its text comes from the note.
void ProjectorSettingsBlock::setHint(BlendAxis axis, const QString &text)
{
    setHintText(row(axis).hint, text);
    m_context.fieldNotes.set(m_wallID, noteKey(axis), text);
}

void ProjectorSettingsBlock::build(BlendRow &r, BlendAxis axis)
{
    const bool horizontal = axis == BlendAxis::horizontal;
    r.row = new QWidget(this);
    auto *column = new QVBoxLayout(r.row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new ToneLabel(horizontal ? QStringLiteral("H Blend") : QStringLiteral("V Blend"), 10,
                                 ToneLabel::Tone::secondary, r.row),
                   0, Qt::AlignVCenter);
    r.slider = new QSlider(Qt::Horizontal, r.row);
    r.slider->setObjectName(horizontal ? QStringLiteral("hBlendSlider") : QStringLiteral("vBlendSlider"));
    r.slider->setMinimum(0);
    // This fires for keys and the wheel as well as for drags. Moves made by refresh are blocked
    // there and so commit nothing.
    connect(r.slider, &QSlider::valueChanged, this,
            [this, axis](int position) { writeBlend(axis, blendFromSlider(position)); });
    row->addWidget(r.slider, 1, Qt::AlignVCenter);
    // The first callback takes entered text, the second supplies the stored value as text. The
    // second looks the wall up at each call, so no wall pointer is held, and gives an empty text
    // once the wall is gone.
    r.field = new NumberField([this, axis](const QString &text) { takeBlendText(axis, text); },
                              [this, axis] {
                                  const ScreenWall *wall = m_context.wall(m_wallID);
                                  return wall ? QString::number(blendOf(projectorSpecOrDefault(*wall), axis)) : QString();
                              },
                              r.row);
    r.field->setPlaceholderText(QStringLiteral("px"));
    r.field->setFixedWidth(60);
    r.field->setValidator(new DigitsValidator(r.field));
    row->addWidget(r.field, 0, Qt::AlignVCenter);
    row->addWidget(new ToneLabel(QStringLiteral("px"), 10, ToneLabel::Tone::secondary, r.row), 0, Qt::AlignVCenter);
    column->addLayout(row);
    // The hint takes the row's whole width, so its height follows its wrapped text.
    r.hint = hintLabel(10, r.row);
    r.hint->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Only the user's typing emits textEdited; text set by code does not, so the hint survives it.
    connect(r.field, &QLineEdit::textEdited, this, [this, axis] { setHint(axis, QString()); });
    column->addWidget(r.hint);
    layout()->addWidget(r.row);
}

void ProjectorSettingsBlock::refresh(const ScreenWall &wall)
{
    const ProjectorSpec spec = projectorSpecOrDefault(wall);
    m_resolution->setText(storedText(spec.resolution));
    for (const BlendAxis axis : {BlendAxis::horizontal, BlendAxis::vertical}) {
        BlendRow &r = row(axis);
        const int64_t maximum = blendSliderMaximum(spec.resolution, axis);
        // The slider follows the stored value without writing it back; above its end it stands there.
        const QSignalBlocker block(r.slider);
        // The signal must be blocked before this line, since lowering the maximum can already move
        // the slider. With a maximum of 500 and a stored blend of 800 the slider stands at 500,
        // and the stored 800 stays.
        r.slider->setMaximum(int(maximum));
        r.slider->setValue(int(std::clamp<int64_t>(blendOf(spec, axis), 0, maximum)));
        if (!r.field->hasFocus())
            r.field->showValue();
        // A refused entry's hint stands only while the value it was refused against does.
        if (r.hint->isVisibleTo(r.row) && (blendOf(spec, axis) != r.hintBlend || spec.resolution != r.hintResolution))
            setHint(axis, QString());
    }
    // A wall with one row hides the vertical blend, one with two rows shows it. Its stored value
    // is left as it is.
    m_vertical.row->setVisible(wall.heightRows >= 2);
}

// The spec is read inside the commit from the wall being changed, so the other axis and the
// resolution keep their values. A wall without a spec gets the default one with this blend set.
void ProjectorSettingsBlock::writeBlend(BlendAxis axis, int64_t value)
{
    setHint(axis, QString());
    m_context.commit(m_wallID, [axis, value](ScreenWall &w) {
        ProjectorSpec spec = projectorSpecOrDefault(w);
        setBlend(spec, axis, value);
        w.projectorSpec = spec;
    });
}

void ProjectorSettingsBlock::takeBlendText(BlendAxis axis, const QString &text)
{
    const ScreenWall *wall = m_context.wall(m_wallID);
    if (!wall)
        return;
    BlendRow &r = row(axis);
    const ProjectorSpec spec = projectorSpecOrDefault(*wall);
    const BoundedCommit result = blendFieldCommit(text, spec.resolution, axis);
    if (result.write) {
        writeBlend(axis, *result.write);
        return;
    }
    // Nothing is written on this path. The hint is tied to the value it was given against: if 100
    // is stored now and becomes 120 elsewhere, refresh removes the hint.
    setHint(axis, result.message);
    r.hintBlend = blendOf(spec, axis);
    r.hintResolution = spec.resolution;
}

} // namespace vm
