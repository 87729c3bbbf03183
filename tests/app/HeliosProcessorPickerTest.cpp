// The processor picker of the started program's editor: an SX40 screen with signal and
// processor redundancy turned into a Helios shows the redundancy it runs, and runs no other.

#include "app/AppTestSupport.h"

#include "app/MainWindowView.h"
#include "app/NavSelection.h"
#include "editor/ScreenEditorView.h"
#include "editor/form/DropdownButton.h"
#include "editor/form/SignalProcessorSection.h"
#include "editor/form/ToneLabel.h"
#include "editor/stats/BigStat.h"
#include "editor/stats/SignalInfrastructureSection.h"
#include "editor/stats/StatisticsPanel.h"
#include "store/ProjectStore.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <map>

namespace vm::test {
namespace {

using namespace Qt::StringLiterals;

class HeliosProcessorPickerTest : public ::testing::Test
{
protected:
    StartedApp app;
    QTemporaryDir dir;

    void SetUp() override
    {
        attachScreenEditor(*app.controller);
        app.controller->mainWindow()->resize(1200, 800);
        app.controller->mainWindow()->show();
        waitUntilIdle();
    }

    ProjectStore &store() { return app.controller->store(); }
    MainWindowView &view() { return app.controller->mainWindow()->view(); }

    ScreenEditorView *editor()
    {
        return qobject_cast<ScreenEditorView *>(view().detailContent());
    }

    // Opens a copy of a repro file, saved as `as` in the temporary folder (saving writes to it),
    // and shows its first screen in the editor; answers the copy's path and the screen's id.
    void openInEditor(const QString &repro, const QString &as, QString &path, QUuid &id)
    {
        path = dir.filePath(as);
        ASSERT_TRUE(QFile::copy(reproPath(repro), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(store().openProject(path));
        waitUntilIdle();
        id = store().walls().front().id;
        view().selection().set(NavSelection::wall(id));
        waitUntilIdle();
        ASSERT_NE(editor(), nullptr);
    }

    // Triggers the entry of one of the section's menus.
    static void choose(DropdownButton *menu, const QString &text)
    {
        QAction *found = nullptr;
        for (QAction *action : menu->menu()->actions()) {
            if (action->text() == text)
                found = action;
        }
        ASSERT_NE(found, nullptr) << text.toStdString();
        found->trigger();
        waitUntilIdle();
    }

    // The Signal & Infrastructure card's figures by label.
    std::map<QString, QString> card()
    {
        std::map<QString, QString> figures;
        for (BigStat *cell : editor()->statisticsPanel()->signalCard()->cells())
            figures[cell->labelText()->text()] = cell->valueText()->text();
        return figures;
    }
};

TEST_F(HeliosProcessorPickerTest, ChoosingTheHeliosLeavesNoHiddenProcessorRedundancy)
{
    QString path;
    QUuid id;
    ASSERT_NO_FATAL_FAILURE(
        openInEditor(u"sx40-both-redundancies-then-choose-helios.ledproject"_s, u"sx40.ledproject"_s, path, id));
    SignalProcessorSection *section = editor()->signalProcessorSection();
    ASSERT_TRUE(section->signalRedundancyBox()->isChecked());
    ASSERT_TRUE(section->processorRedundancyBox()->isChecked());

    ASSERT_NO_FATAL_FAILURE(choose(section->processorMenu(), u"Megapixel VR Helios"_s));

    // What the editor shows is what the screen runs: one Helios looping its six chains
    // through a second switch.
    section = editor()->signalProcessorSection();
    EXPECT_TRUE(section->redundancyModeRow()->isVisibleTo(editor()));
    EXPECT_FALSE(section->redundancyBoxes()->isVisibleTo(editor()));
    EXPECT_EQ(section->redundancyModeMenu()->text(), u"Seamless Loop – Switch"_s);
    const ScreenWall wall = *store().wall(id);
    EXPECT_EQ(wall.heliosRedundancyMode, HeliosRedundancyMode::seamlessSwitch);
    EXPECT_TRUE(wall.redundancy);
    EXPECT_FALSE(wall.processorRedundancy);
    EXPECT_FALSE(section->requirementText()->text().contains(u"Requires 2"_s)) << section->requirementText()->text().toStdString();
    const std::map<QString, QString> figures = card();
    EXPECT_EQ(figures.at(u"NETWORK SWITCHES"_s), u"2"_s);
    EXPECT_EQ(store().totalProcessorCount(), 1);
    EXPECT_EQ(store().totalSignalPorts(), 12);

    // Saved and opened again, it reads the same.
    ASSERT_TRUE(store().saveProject(path));
    ASSERT_TRUE(store().openProject(path));
    waitUntilIdle();
    const ScreenWall reopened = *store().wall(id);
    EXPECT_EQ(reopened.heliosRedundancyMode, HeliosRedundancyMode::seamlessSwitch);
    EXPECT_TRUE(reopened.redundancy);
    EXPECT_FALSE(reopened.processorRedundancy);
}

// The file: the SX40 screen tried on the Helios and changed back has both redundancies
// and its 4 SX40 again. A mode chosen while on the Helios is what the check boxes show after it.
TEST_F(HeliosProcessorPickerTest, AProcessorTriedAndChangedBackKeepsBothRedundancies)
{
    QString path;
    QUuid id;
    ASSERT_NO_FATAL_FAILURE(openInEditor(u"sx40-helios-sx40-round-trip-drops-processor-redundancy.ledproject"_s,
                                         u"round-trip.ledproject"_s, path, id));
    ASSERT_EQ(store().pooledProcessorCount(), 4);

    choose(editor()->signalProcessorSection()->processorMenu(), u"Megapixel VR Helios"_s);
    EXPECT_EQ(editor()->signalProcessorSection()->redundancyModeMenu()->text(), u"Seamless Loop – Switch"_s);
    EXPECT_EQ(store().pooledProcessorCount(), 1);
    choose(editor()->signalProcessorSection()->processorMenu(), u"Brompton SX40"_s);
    SignalProcessorSection *section = editor()->signalProcessorSection();
    EXPECT_TRUE(section->signalRedundancyBox()->isChecked());
    EXPECT_TRUE(section->processorRedundancyBox()->isChecked());
    EXPECT_EQ(section->requirementText()->text(), u"Requires 4 × SX40"_s);
    EXPECT_EQ(store().pooledProcessorCount(), 4);

    choose(section->processorMenu(), u"Megapixel VR Helios"_s);
    choose(editor()->signalProcessorSection()->redundancyModeMenu(), u"Seamless"_s);
    choose(editor()->signalProcessorSection()->processorMenu(), u"Brompton SX40"_s);
    section = editor()->signalProcessorSection();
    EXPECT_FALSE(section->signalRedundancyBox()->isChecked());
    EXPECT_TRUE(section->processorRedundancyBox()->isChecked());
    const ScreenWall wall = *store().wall(id);
    EXPECT_EQ(wall.heliosRedundancyMode, HeliosRedundancyMode::dualHelios);
    EXPECT_FALSE(wall.redundancyBeforeHelios);
}

} // namespace
} // namespace vm::test
