/*
 * Ties a check box to the fixture tile grids and turns taps on tiles into commits. Whether the
 * grids show is kept in the context's view state, which the constructor and refresh() read and the
 * box's handler writes; the tiles come from the wall.
 */
#include "editor/form/SpecialFixturesSection.h"

#include "app/UiText.h"
#include "editor/EditorContext.h"
#include "editor/groups/SpecialFixtureGrids.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vm {

SpecialFixturesSection::SpecialFixturesSection(EditorContext &context, QWidget *parent)
    : FormSection(QStringLiteral("Special Fixtures"), parent), m_context(context)
{
    setObjectName(QStringLiteral("tour-special-fixtures"));
    m_enable = new QCheckBox(QStringLiteral("Enable Special Fixtures"), this);
    m_enable->setFont(uiFont(10));
    m_enable->setChecked(m_context.viewState.showSpecialFixtures);
    contentLayout()->addWidget(m_enable);
    m_grids = new SpecialFixtureGrids(kEditorTileCells, this);
    m_grids->setVisible(m_context.viewState.showSpecialFixtures);
    contentLayout()->addWidget(m_grids);

    // Only the person's changes: the refresh sets the box with its signals blocked.
    connect(m_enable, &QCheckBox::toggled, this, &SpecialFixturesSection::showSpecialFixturesDidChange);
    // The wall is looked up at the moment of the tap, so the toggle works on its current state;
    // without a wall the tap does nothing.
    connect(m_grids, &SpecialFixtureGrids::tileTapped, this,
            [this](FixtureKind kind, CornerPosition position, bool isOn) {
                if (const ScreenWall *wall = m_context.wall())
                    m_context.commitEach(toggleTile(*wall, kind, position, isOn));
            });
}

void SpecialFixturesSection::refresh(const ScreenWall &wall)
{
    const bool shown = m_context.viewState.showSpecialFixtures;
    {
        // Unblocked, a changed check state would emit toggled() and turn a mere refresh into a
        // commit.
        const QSignalBlocker quiet(m_enable);
        m_enable->setChecked(shown);
    }
    m_grids->setVisible(shown);
    m_grids->refresh(wall);
}

void SpecialFixturesSection::showSpecialFixturesDidChange(bool shown)
{
    // Stored before the commit, so that a refresh following it reads the new value instead of
    // setting the box back.
    m_context.viewState.showSpecialFixtures = shown;
    m_grids->setVisible(shown);
    m_context.commitEach(clearSpecialFixtureTiles(shown));
}

} // namespace vm
