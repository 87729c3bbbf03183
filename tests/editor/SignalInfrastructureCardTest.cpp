// The Signal & Infrastructure card, its pool section and the Canvas Remap card in the started
// window: linking through the picker, "Remove" and "Leave pool", the warning of wiring that
// leaves panels on no port, and screenshots of a group's first screen.

#include "EditorFixture.h"

#include "editor/stats/BigStat.h"
#include "editor/stats/CanvasRemapSection.h"
#include "editor/stats/PoolPicker.h"
#include "editor/stats/ProcessorPoolSection.h"
#include "editor/stats/SignalInfrastructureSection.h"
#include "editor/stats/StatisticsPanel.h"
#include "app/HoverButton.h"
#include "app/SidebarRows.h"
#include "editor/form/DropdownButton.h"
#include "editor/form/SignalProcessorSection.h"
#include "model/GearTemplateLibrary.h"
#include "model/PanelSpecs.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenshotFolder.h"

#include <QImage>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

namespace vm {
namespace {

class SignalInfrastructureCardTest : public test::EditorFixture
{
protected:
    static ProcessorPoolSection *pool(ScreenEditorView *editor)
    {
        return editor->statisticsPanel()->signalCard()->poolSection();
    }
    std::optional<QUuid> poolOf(const QUuid &id) { return wall(id).processorPoolID; }
    static QStringList names(ProcessorPoolSection *section)
    {
        QStringList out;
        for (QLabel *name : section->memberNames())
            out << name->text();
        return out;
    }
};

TEST_F(SignalInfrastructureCardTest, ChoosingACandidateLinksAndClosesThePicker)
{
    ScreenEditorView *editor = open(leadA);
    ASSERT_NE(editor, nullptr);
    ProcessorPoolSection *section = pool(editor);
    ASSERT_TRUE(section->isVisibleTo(editor));
    EXPECT_TRUE(section->shareButton()->isVisibleTo(editor));
    EXPECT_FALSE(section->poolBox()->isVisibleTo(editor));

    QTest::mouseClick(section->shareButton(), Qt::LeftButton);
    PoolPicker *picker = section->picker();
    ASSERT_TRUE(picker->isVisible());
    EXPECT_TRUE(editor->context().viewState.showPoolPicker);
    EXPECT_EQ(picker->title()->text(), QStringLiteral("Share Processor"));
    // The lone screen and the other group, in the project's order; not the own group, nor the
    // screen without a size, nor the projector screen, which takes no processor unit.
    ASSERT_EQ(picker->rows().size(), 2u);
    EXPECT_EQ(picker->rows()[0]->text(), QStringLiteral("Main"));
    // The unnamed group by the name the sidebar gives it, not by its first screen's.
    EXPECT_EQ(picker->rows()[1]->text(), QStringLiteral("Unnamed Group"));
    EXPECT_EQ(picker->rows()[1]->text(), sidebarRowTitle(wall(leadB), true));

    QTest::mouseClick(picker->rows()[1], Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_FALSE(editor->context().viewState.showPoolPicker);
    const std::optional<QUuid> linked = poolOf(leadA);
    ASSERT_TRUE(linked);
    for (const QUuid &id : {memberA, leadB, memberB})
        EXPECT_EQ(poolOf(id), linked);
    EXPECT_FALSE(poolOf(loneID));

    // The pool box lists the other group; the lone screen may still be added.
    EXPECT_TRUE(section->poolBox()->isVisibleTo(editor));
    EXPECT_FALSE(section->shareButton()->isVisibleTo(editor));
    EXPECT_EQ(names(section), QStringList{QStringLiteral("Unnamed Group")});
    EXPECT_TRUE(section->addButton()->isVisibleTo(editor));
    EXPECT_TRUE(section->capacityText()->text().startsWith(QStringLiteral("Combined: ")));
    EXPECT_FALSE(section->overCapacity()->isVisibleTo(editor));

    // A click outside closes the picker without a change.
    QTest::mouseClick(section->addButton(), Qt::LeftButton);
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->title()->text(), QStringLiteral("Add to Pool"));
    ASSERT_EQ(picker->rows().size(), 1u);
    picker->close();
    EXPECT_FALSE(editor->context().viewState.showPoolPicker);
    EXPECT_FALSE(poolOf(loneID));
}

TEST_F(SignalInfrastructureCardTest, RemoveAndLeavePool)
{
    edit(projectorID, [](ScreenWall &w) { w.processorType = ProcessorType::colorlightX16; });
    store().linkProcessorPool(leadA, leadB);
    store().linkProcessorPool(leadA, loneID);
    test::waitUntilIdle();
    ScreenEditorView *editor = open(leadA);
    ASSERT_NE(editor, nullptr);
    ProcessorPoolSection *section = pool(editor);
    EXPECT_EQ(names(section), (QStringList{QStringLiteral("Main"), QStringLiteral("Unnamed Group")}));
    // Every compatible group is pooled: nothing left to add.
    EXPECT_FALSE(section->addButton()->isVisibleTo(editor));

    QTest::mouseClick(section->removeButtons().at(1), Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_FALSE(poolOf(leadB));
    EXPECT_FALSE(poolOf(memberB));
    EXPECT_TRUE(poolOf(leadA));
    EXPECT_EQ(poolOf(loneID), poolOf(leadA));
    EXPECT_EQ(names(section), QStringList{QStringLiteral("Main")});
    EXPECT_TRUE(section->addButton()->isVisibleTo(editor));

    // Leaving a pool of two dissolves it.
    QTest::mouseClick(section->leaveButton(), Qt::LeftButton);
    test::waitUntilIdle();
    for (const QUuid &id : {leadA, memberA, loneID})
        EXPECT_FALSE(poolOf(id));
    EXPECT_FALSE(section->poolBox()->isVisibleTo(editor));
    EXPECT_TRUE(section->shareButton()->isVisibleTo(editor));
}

TEST_F(SignalInfrastructureCardTest, UnnamedScreensGoByTheSidebarsNameInThePickerAndThePoolBox)
{
    edit(loneID, [](ScreenWall &w) { w.name.clear(); });
    edit(leadB, [](ScreenWall &w) { w.name.clear(); });
    ScreenEditorView *editor = open(leadA);
    ProcessorPoolSection *section = pool(editor);
    QTest::mouseClick(section->shareButton(), Qt::LeftButton);
    PoolPicker *picker = section->picker();
    ASSERT_TRUE(picker->isVisible());
    ASSERT_EQ(picker->rows().size(), 2u);
    EXPECT_EQ(picker->rows()[0]->text(), sidebarRowTitle(wall(loneID), false));
    EXPECT_EQ(picker->rows()[0]->text(), QStringLiteral("Unnamed Screen"));
    EXPECT_EQ(picker->rows()[1]->text(), QStringLiteral("Unnamed Group"));

    QTest::mouseClick(picker->rows()[0], Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_EQ(names(section), QStringList{QStringLiteral("Unnamed Screen")});
    const test::ScreenshotFolder shots;
    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        test::waitUntilIdle();
        EXPECT_TRUE(section->grab().save(shots.file(QStringLiteral("pool-unnamed-%1.png").arg(dark ? "dark" : "light"))));
    }
}

TEST_F(SignalInfrastructureCardTest, AProcessorChosenForAPooledGroupMovesItsWholePool)
{
    store().setGearTemplates(builtInGearTemplates());
    // Group A shares a unit with the lone screen, then the group switches to Helios.
    store().linkProcessorPool(leadA, loneID);
    test::waitUntilIdle();
    ScreenEditorView *editor = open(leadA);
    QAction *helios = nullptr;
    for (QAction *action : editor->signalProcessorSection()->processorMenu()->menu()->actions()) {
        if (action->text() == QStringLiteral("Megapixel VR Helios"))
            helios = action;
    }
    ASSERT_NE(helios, nullptr);
    helios->trigger();
    test::waitUntilIdle();
    for (const QUuid &id : {leadA, memberA, loneID})
        EXPECT_EQ(wall(id).processorType, ProcessorType::megapixelHelios);
    EXPECT_EQ(wall(leadB).processorType, ProcessorType::bromptonSX40);
    EXPECT_TRUE(pool(editor)->capacityText()->text().endsWith(QStringLiteral(" 1 Helios")))
        << pool(editor)->capacityText()->text().toStdString();
    EXPECT_EQ(names(pool(editor)), QStringList{QStringLiteral("Main")});

    // The Helios units the gear list orders are the units the totals count for the pool.
    int64_t heliosUnits = 0;
    for (const GearItem &item : store().gearListItems()) {
        if (item.name == QStringLiteral("Megapixel VR Helios Processor"))
            heliosUnits = item.calculated;
    }
    EXPECT_EQ(heliosUnits, 1);
}

TEST_F(SignalInfrastructureCardTest, NoCompatibleGroupAndTheCardsPlaces)
{
    edit(leadA, [](ScreenWall &w) { w.processorType = ProcessorType::colorlightX16; });
    edit(memberA, [](ScreenWall &w) { w.processorType = ProcessorType::colorlightX16; });
    ScreenEditorView *editor = open(leadA);
    ASSERT_NE(editor, nullptr);
    ProcessorPoolSection *section = pool(editor);
    EXPECT_TRUE(section->noCandidatesText()->isVisibleTo(editor));
    EXPECT_FALSE(section->shareButton()->isVisibleTo(editor));
    SignalInfrastructureSection *card = editor->statisticsPanel()->signalCard();
    EXPECT_TRUE(card->groupHeader()->isVisibleTo(editor));
    EXPECT_EQ(card->cells().size(), 2u);

    // A lone screen: cells only; a projector: no card.
    editor = open(loneID);
    card = editor->statisticsPanel()->signalCard();
    EXPECT_FALSE(card->groupHeader()->isVisibleTo(editor));
    EXPECT_FALSE(card->poolSection()->isVisibleTo(editor));
    EXPECT_EQ(card->cells().at(0)->labelText()->text(), QStringLiteral("SIGNAL PORTS"));
    editor = open(projectorID);
    EXPECT_FALSE(editor->statisticsPanel()->signalCard()->isVisibleTo(editor));
}

TEST_F(SignalInfrastructureCardTest, WarningForPanelsOnNoPortGoesAfterRouting)
{
    ASSERT_TRUE(wall(loneID).signalWiring);
    ScreenEditorView *editor = open(loneID);
    ASSERT_NE(editor, nullptr);
    const auto ports = [&] { return editor->statisticsPanel()->signalCard()->cells().at(0); };
    EXPECT_FALSE(ports()->noteText()->isVisibleTo(editor));

    // Two panels taken off their port by hand: the wiring is no part of the layout, so it stands.
    edit(loneID, [](ScreenWall &w) {
        w.signalWiring->removePanel(PanelCoord{0, 0, w.id});
        w.signalWiring->removePanel(PanelCoord{1, 0, w.id});
    });
    EXPECT_TRUE(ports()->noteText()->isVisibleTo(editor));
    EXPECT_EQ(ports()->noteText()->text(), QStringLiteral("2 panels on no signal port"));

    // A change of the signal layout routes the screen again.
    edit(loneID, [](ScreenWall &w) { w.portFormula = PortFormula::simplest; });
    EXPECT_FALSE(ports()->noteText()->isVisibleTo(editor));

    // A group's first screen counts the group's panels. Its members stand side by side: at one
    // place they would overlap on the canvas, which the card names too.
    const int64_t besideLead = pixelWidth(wall(leadA));
    edit(memberA, [&](ScreenWall &w) { w.groupPanelCol = besideLead; });
    edit(leadA, [&](ScreenWall &w) { w.signalWiring->removePanel(PanelCoord{0, 0, memberA}); });
    editor = open(leadA);
    EXPECT_EQ(ports()->noteText()->text(), QStringLiteral("1 panel on no signal port"));
}

TEST_F(SignalInfrastructureCardTest, ScreenshotsOfAGroupWithAPoolAndARemap)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    QTemporaryDir fallback;
    const QString folder = dir.isEmpty() ? fallback.path() : dir;
    // Tall enough for the whole column above the preview.
    window()->resize(1200, 1100);
    // The lone screen stays out, the one group left to add (a projector screen is none).
    store().linkProcessorPool(leadA, leadB);
    edit(memberA, [](ScreenWall &w) { w.groupCanvasY = 2000; });
    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        ScreenEditorView *editor = open(leadA);
        ASSERT_NE(editor, nullptr);
        CanvasRemapSection *remap = editor->statisticsPanel()->remapCard();
        ASSERT_TRUE(remap->isVisibleTo(editor));
        EXPECT_TRUE(remap->limitLine()->text().startsWith(QStringLiteral("Exceeds ")));
        const QImage shot = editor->rightPanel()->grab().toImage();
        ASSERT_TRUE(shot.save(folder + QStringLiteral("/velmarind-stats-pool-remap-%1.png").arg(dark ? "dark" : "light")));
        // The verdict's red cross is drawn.
        QLabel *symbol = remap->verdictSymbol();
        const QRect area(symbol->mapTo(editor->rightPanel(), QPoint()), symbol->size());
        const qreal ratio = shot.devicePixelRatio();
        int red = 0;
        for (int y = int(area.top() * ratio); y < int(area.bottom() * ratio); ++y) {
            for (int x = int(area.left() * ratio); x < int(area.right() * ratio); ++x) {
                const QColor c = shot.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 120 && c.blue() < 120;
            }
        }
        EXPECT_GT(red, 40) << dark;

        // The picker with the one group left to add.
        ProcessorPoolSection *section = pool(editor);
        QTest::mouseClick(section->addButton(), Qt::LeftButton);
        ASSERT_TRUE(section->picker()->isVisible());
        ASSERT_TRUE(section->picker()->grab().toImage().save(
            folder + QStringLiteral("/velmarind-pool-picker-%1.png").arg(dark ? "dark" : "light")));
        section->picker()->close();
    }
}

} // namespace
} // namespace vm
