#pragma once
// The "Special Fixtures" section of an ROE Graphite screen without a group: the "Enable Special
// Fixtures" box and, while it is checked, the tile grids. Unchecking the box removes the
// screen's tiles.

#include "editor/form/FormSection.h"

class QCheckBox;

namespace vm {

class EditorContext;
class SpecialFixtureGrids;
struct ScreenWall;

class SpecialFixturesSection : public FormSection
{
    Q_OBJECT

public:
    // Building writes nothing.
    SpecialFixturesSection(EditorContext &context, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);

    QCheckBox *enableBox() const { return m_enable; }
    SpecialFixtureGrids *grids() const { return m_grids; }

private:
    void showSpecialFixturesDidChange(bool shown);

    EditorContext &m_context;
    QCheckBox *m_enable = nullptr;
    SpecialFixtureGrids *m_grids = nullptr;
};

} // namespace vm
