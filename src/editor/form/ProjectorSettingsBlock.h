#pragma once
// The projector settings of the "Product" section: the resolution menu and the "H Blend" /
// "V Blend" rows, each a slider and a field on the same stored overlap.

#include "model/ProjectorSettings.h"

#include <QUuid>
#include <QWidget>

class QLabel;
class QSlider;

namespace vm {

class DropdownButton;
class EditorContext;
class NumberField;

class ProjectorSettingsBlock : public QWidget
{
    Q_OBJECT

public:
    ProjectorSettingsBlock(EditorContext &context, QWidget *parent = nullptr);
    // On another screen than the edited one: a group member's.
    ProjectorSettingsBlock(EditorContext &context, const QUuid &wallID, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);

    struct BlendRow
    {
        QWidget *row = nullptr;
        QSlider *slider = nullptr;
        NumberField *field = nullptr;
        QLabel *hint = nullptr;
        // The stored blend and resolution the hint was given for; once either changes, it goes.
        int64_t hintBlend = 0;
        ProjectorResolution hintResolution = ProjectorResolution::hd1080p;
    };
    DropdownButton *resolutionMenu() const { return m_resolution; }
    const BlendRow &horizontal() const { return m_horizontal; }
    const BlendRow &vertical() const { return m_vertical; }

private:
    void build(BlendRow &row, BlendAxis axis);
    // The hint under a blend field, kept for a block built later until the field is edited.
    void setHint(BlendAxis axis, const QString &text);
    static QString noteKey(BlendAxis axis);
    void writeBlend(BlendAxis axis, int64_t value);
    void takeBlendText(BlendAxis axis, const QString &text);
    BlendRow &row(BlendAxis axis) { return axis == BlendAxis::horizontal ? m_horizontal : m_vertical; }

    EditorContext &m_context;
    QUuid m_wallID;
    DropdownButton *m_resolution = nullptr;
    BlendRow m_horizontal;
    BlendRow m_vertical;
};

} // namespace vm
