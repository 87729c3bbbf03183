// The "Special Fixtures" and "Display Color" sections driven through their boxes, cells,
// swatches, picker and menu: the commits each makes, the group-wide colour beside another
// group, the renumbering after a removal, and screenshots of both in the light and dark look.

#include "EditorFixture.h"

#include "app/AppColors.h"
#include "editor/form/DisplayColorSection.h"
#include "editor/form/SpecialFixturesSection.h"
#include "editor/groups/SpecialFixtureGrids.h"
#include "model/CustomPaletteStore.h"
#include "support/ScopedAppPalette.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

namespace vm {
namespace {

using C = CornerPosition;

// The custom palettes live in one shared store that outlasts a single test, so this fixture
// reloads it before and after each one. The tests count on starting without custom colours: one
// expects an empty swatch row, and others rely on the first added palette getting index 8.
class FixturesAndColorTest : public test::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        palettes().load();
    }
    // The order matters: the base fixture is torn down first, then the settings are cleared, and
    // only then is the shared store loaded again, so that it does not carry this test's palettes
    // into the next one.
    void TearDown() override
    {
        EditorFixture::TearDown();
        test::clearSettings();
        palettes().load();
    }

    // Counts the commits of screens; the wiring refresh that may follow one is not a commit.
    class Commits
    {
    public:
        explicit Commits(ProjectStore &store)
        {
            // The lambda holds both this counter and the store by reference. The counter must
            // therefore die before the store, and its destructor cuts the connection so that a
            // later signal cannot reach a dead object.
            m_connection = QObject::connect(&store, &ProjectStore::wallsChanged, [this, &store] {
                if (!store.isRefreshingWiring())
                    ++m_count;
            });
        }
        ~Commits() { QObject::disconnect(m_connection); }
        int count() const { return m_count; }
        void clear() { m_count = 0; }

    private:
        QMetaObject::Connection m_connection;
        int m_count = 0;
    };

    static CustomPaletteStore &palettes() { return CustomPaletteStore::shared(); }
    static SpecialFixturesSection *fixtures(ScreenEditorView *editor) { return editor->specialFixturesSection(); }
    static DisplayColorSection *colours(ScreenEditorView *editor) { return editor->displayColorSection(); }
    // Looks the section up afresh on every call, because a product change can take it away and
    // bring it back. The section must exist, as nothing here checks for null.
    static TileToggleCell *cell(ScreenEditorView *editor, FixtureKind kind, C position)
    {
        return fixtures(editor)->grids()->cell(kind, position);
    }
    static void click(QAbstractButton *button)
    {
        // Qt ignores click() on a disabled button, so a locked cell would do nothing here and only
        // the expectations after it would tell. Waiting for idle lets a caller check the result
        // straight away.
        button->click();
        test::waitUntilIdle();
    }

    // The screens' colours in store order.
    std::vector<int64_t> colourIndices()
    {
        std::vector<int64_t> indices;
        for (const ScreenWall &w : store().walls())
            indices.push_back(w.colorIndex);
        return indices;
    }

    // The "Remove Color" entry of the custom swatch's menu, chosen.
    void removeThroughMenu(ColorSwatch *swatch)
    {
        // Emits the signal directly instead of simulating a right click, so it works only for
        // swatches whose menu hangs on this signal. The position merely has to be some point for
        // the menu.
        emit swatch->customContextMenuRequested(QPoint(4, 4));
        QMenu *menu = nullptr;
        // The menu is found among the application's top-level widgets, as the swatch is not asked
        // for it. A failed ASSERT leaves only this helper; the calling test carries on and fails
        // at its own checks.
        ASSERT_TRUE(test::waitUntil([&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
                    menu = m;
            }
            return menu != nullptr;
        }));
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().front()->text(), "Remove Color");
        menu->actions().front()->trigger();
        // Triggering an action from code does not close its menu. Left open, it could be picked up
        // by the search when the helper is called a second time in the same test.
        menu->close();
        test::waitUntilIdle();
    }
};

TEST_F(FixturesAndColorTest, BoxOpensTheGridsAndUncheckingRemovesTheTiles)
{
    ScreenEditorView *editor = open(loneID);
    ASSERT_NE(fixtures(editor), nullptr);
    EXPECT_EQ(fixtures(editor)->objectName(), "tour-special-fixtures");
    QCheckBox *box = fixtures(editor)->enableBox();
    EXPECT_EQ(box->text(), "Enable Special Fixtures");
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(fixtures(editor)->grids()->isVisible());

    // Created after the editor is open, so only what the clicks below cause is counted. Ticking
    // the box merely shows the grids and commits nothing.
    Commits writes(store());
    click(box);
    EXPECT_TRUE(fixtures(editor)->grids()->isVisible());
    EXPECT_EQ(writes.count(), 0);

    // Switching a tile on commits its own set and the other two.
    TileToggleCell *corner = cell(editor, FixtureKind::roundCorner, C::tl);
    EXPECT_EQ(corner->toolTip(), "ROE GP 2.6mm LED Round Corner Tile (TL)");
    click(corner);
    click(cell(editor, FixtureKind::bigTriangle, C::br));
    // Two tiles switched on at three commits each. They sit at different corners, so the second
    // leaves the first in place.
    EXPECT_EQ(writes.count(), 6);
    EXPECT_EQ(wall(loneID).cornerTiles, std::set<C>{C::tl});
    EXPECT_EQ(wall(loneID).bigTriangleTiles, std::set<BigTrianglePosition>{BigTrianglePosition::br});
    EXPECT_TRUE(corner->isOn());
    // Switching it off commits once.
    click(corner);
    EXPECT_EQ(writes.count(), 7);
    EXPECT_TRUE(wall(loneID).cornerTiles.empty());

    writes.clear();
    click(box);
    // Three commits although only the big triangle set still holds a tile: the corner set was
    // emptied above and the triangle set was never filled.
    EXPECT_EQ(writes.count(), 3);
    EXPECT_TRUE(wall(loneID).bigTriangleTiles.empty());
    EXPECT_FALSE(fixtures(editor)->grids()->isVisible());
    // Ticking the box again adds no commit, and the loop below shows that the removed tiles do not
    // come back.
    click(box);
    EXPECT_EQ(writes.count(), 3);
    for (const FixtureKind kind : kFixtureKinds) {
        for (const C position : allCases<C>())
            EXPECT_FALSE(cell(editor, kind, position)->isOn());
    }
}

TEST_F(FixturesAndColorTest, ScreenWithTilesOpensCheckedAndKeepsThemThroughAnotherProduct)
{
    edit(loneID, [](ScreenWall &w) { w.triangleTiles = {TrianglePosition::tr}; });
    // Counting starts before the editor opens, after the tile has been stored, so that a write
    // made by merely opening the screen would show up.
    Commits writes(store());
    ScreenEditorView *editor = open(loneID);
    EXPECT_EQ(writes.count(), 0);
    EXPECT_TRUE(fixtures(editor)->enableBox()->isChecked());
    EXPECT_TRUE(fixtures(editor)->grids()->isVisible());
    EXPECT_TRUE(cell(editor, FixtureKind::triangle, C::tr)->isOn());

    // This product has no fixtures section, but the stored tiles stay on the screen. That is why
    // the box is ticked again once the product is switched back.
    edit(loneID, [](ScreenWall &w) { w.product = ProductType::absenPL25; });
    EXPECT_EQ(fixtures(editor), nullptr);
    EXPECT_EQ(wall(loneID).triangleTiles.size(), 1u);
    edit(loneID, [](ScreenWall &w) { w.product = ProductType::graphite; });
    ASSERT_NE(fixtures(editor), nullptr);
    EXPECT_TRUE(fixtures(editor)->enableBox()->isChecked());
    EXPECT_TRUE(cell(editor, FixtureKind::triangle, C::tr)->isOn());

    // Grouped screens and projectors have no such section.
    EXPECT_EQ(fixtures(open(leadA)), nullptr);
    EXPECT_EQ(fixtures(open(projectorID)), nullptr);
}

TEST_F(FixturesAndColorTest, SingleHalfCellLocksThePartnersOfItsOwnKind)
{
    edit(loneID, [](ScreenWall &w) {
        w.widthPanels = 1;
        w.heightRows = 1;
        w.firstRowHalf = true;
        w.cornerTiles = {C::tr};
    });
    ScreenEditorView *editor = open(loneID);
    for (const C position : allCases<C>()) {
        // The tile at tr locks the two corners that share a side with it, tl and br. The opposite
        // corner bl stays free, and tr itself stays enabled so that it can be switched off.
        const bool locked = position == C::tl || position == C::br;
        EXPECT_EQ(cell(editor, FixtureKind::roundCorner, position)->isEnabled(), !locked) << int(position);
        EXPECT_TRUE(cell(editor, FixtureKind::triangle, position)->isEnabled());
        EXPECT_TRUE(cell(editor, FixtureKind::bigTriangle, position)->isEnabled());
    }
    // A triangle at tl clears the corner tile beside it: 3 + 3 + 3 commits.
    Commits writes(store());
    click(cell(editor, FixtureKind::triangle, C::tl));
    EXPECT_EQ(writes.count(), 9);
    EXPECT_TRUE(wall(loneID).cornerTiles.empty());
    EXPECT_EQ(wall(loneID).triangleTiles, std::set<TrianglePosition>{TrianglePosition::tl});
    // The lock follows the new tile: the triangle at tl now locks bl among the triangles, while
    // the corner tile at tr is gone and no longer locks tl in its own grid.
    EXPECT_FALSE(cell(editor, FixtureKind::triangle, C::bl)->isEnabled());
    EXPECT_TRUE(cell(editor, FixtureKind::roundCorner, C::tl)->isEnabled());
}

TEST_F(FixturesAndColorTest, ColourReachesTheWholeGroupAndNoOtherScreen)
{
    ScreenEditorView *editor = open(leadA);
    DisplayColorSection *section = colours(editor);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->objectName(), "tour-color");
    ASSERT_EQ(section->builtInSwatches().size(), 8u);
    EXPECT_TRUE(section->builtInSwatches()[0]->isRinged());
    click(section->builtInSwatches()[3]);
    EXPECT_EQ(wall(leadA).colorIndex, 3);
    EXPECT_EQ(wall(memberA).colorIndex, 3);
    // The other group and the single screens keep index 0, so the colour spreads by group and not
    // through the project.
    for (const QUuid &id : {loneID, leadB, memberB, projectorID})
        EXPECT_EQ(wall(id).colorIndex, 0);
    EXPECT_TRUE(section->builtInSwatches()[3]->isRinged());
    EXPECT_FALSE(section->builtInSwatches()[0]->isRinged());
    // Only custom swatches carry a menu.
    for (ColorSwatch *swatch : section->builtInSwatches())
        EXPECT_NE(swatch->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(FixturesAndColorTest, PickerCancelKeepsTheColourSaveAddsAndTheEighthRemovesThePlus)
{
    ScreenEditorView *editor = open(loneID);
    DisplayColorSection *section = colours(editor);
    EXPECT_TRUE(section->customSwatches().empty());
    ASSERT_NE(section->addButton(), nullptr);

    click(section->addButton());
    ASSERT_NE(section->colorPicker(), nullptr);
    EXPECT_TRUE(section->colorPicker()->isVisible());
    EXPECT_TRUE(editor->context().viewState.showColorPickerPopover);
    EXPECT_EQ(section->colorPicker()->picker()->currentColor(), QColor(Qt::white));
    EXPECT_FALSE(section->colorPicker()->picker()->testOption(QColorDialog::ShowAlphaChannel));
    const QColor picked(200, 40, 90);
    section->colorPicker()->picker()->setCurrentColor(picked);
    click(section->colorPicker()->cancelButton());
    EXPECT_FALSE(editor->context().viewState.showColorPickerPopover);
    EXPECT_TRUE(palettes().palettes().empty());

    click(section->addButton());
    // Cancelling stored no palette, yet the picker opens again with the colour chosen last and not
    // with white.
    EXPECT_EQ(section->colorPicker()->picker()->currentColor(), picked);
    const std::vector<int64_t> before = colourIndices();
    click(section->colorPicker()->saveButton());
    ASSERT_EQ(palettes().palettes().size(), 1u);
    EXPECT_EQ(palettes().palettes()[0].light, picked);
    // Saving only adds the palette to the list; no screen takes the new colour by itself.
    EXPECT_EQ(colourIndices(), before);
    ASSERT_EQ(section->customSwatches().size(), 1u);
    // Built-in colours use indices 0 to 7, so custom palette n has index 8 + n and the first one
    // is 8.
    EXPECT_EQ(section->customSwatches()[0]->index(), 8);
    EXPECT_EQ(section->customSwatches()[0]->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_TRUE(section->addButton()->isVisible());

    // Seven more palettes join the saved one and make eight. They go straight into the store, so
    // the wait below gives the section time to rebuild its swatches.
    for (int i = 1; i < 8; ++i)
        palettes().addPalette(QColor(20 * i, 100, 100));
    test::waitUntilIdle();
    EXPECT_EQ(section->customSwatches().size(), 8u);
    // At eight palettes the button is gone, not just hidden, so the accessor returns null. It has
    // to be asked again after each change instead of keeping the pointer.
    EXPECT_EQ(section->addButton(), nullptr);
    removeThroughMenu(section->customSwatches()[7]);
    EXPECT_EQ(palettes().palettes().size(), 7u);
    EXPECT_NE(section->addButton(), nullptr);
}

TEST_F(FixturesAndColorTest, RemovingACustomColourRenumbersEveryScreenOfTheProject)
{
    for (const QColor &c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::yellow)})
        palettes().addPalette(c);
    // Store order: lone, leadA, memberA, leadB, memberB, projector, blank.
    const std::vector<int64_t> start{8, 9, 10, 2, 11, 0, 12};
    // Writes each screen by its position in the store, which lets members of one group hold
    // different colours. Four palettes cover indices 8 to 11, so the last screen's 12 points just
    // past the list.
    for (size_t i = 0; i < start.size(); ++i)
        store().updateWallAt(i, [v = start[i]](ScreenWall &w) { w.colorIndex = v; });
    test::waitUntilIdle();
    ScreenEditorView *editor = open(leadB);
    DisplayColorSection *section = colours(editor);
    ASSERT_EQ(section->customSwatches().size(), 4u);
    // Past the custom list: no ring anywhere.
    edit(leadB, [](ScreenWall &w) { w.colorIndex = 12; });
    for (const auto *row : {&section->builtInSwatches(), &section->customSwatches()}) {
        for (ColorSwatch *swatch : *row)
            EXPECT_FALSE(swatch->isRinged()) << swatch->index();
    }
    // Puts the index back so that the removal below starts from the values in the start list.
    edit(leadB, [](ScreenWall &w) { w.colorIndex = 2; });

    Commits writes(store());
    removeThroughMenu(section->customSwatches()[1]);
    // Custom swatch 1 has index 9. The screen using it falls back to 0, the higher indices 10, 11
    // and 12 each drop by one, and 8, 2 and 0 stay. Four screens change, hence four commits.
    EXPECT_EQ(colourIndices(), (std::vector<int64_t>{8, 0, 9, 2, 10, 0, 11}));
    EXPECT_EQ(writes.count(), 4);

    // A palette no screen uses: the later ones still move down.
    edit(memberA, [](ScreenWall &w) { w.colorIndex = 1; });
    // Cleared after the edit, which is a commit itself. The indices are now 8, 0, 1, 2, 10, 0, 11,
    // so removing index 9 moves only 10 to 9 and 11 to 10: two commits.
    writes.clear();
    removeThroughMenu(section->customSwatches()[1]);
    EXPECT_EQ(colourIndices(), (std::vector<int64_t>{8, 0, 1, 2, 9, 0, 10}));
    EXPECT_EQ(writes.count(), 2);
    EXPECT_EQ(palettes().palettes().size(), 2u);
}

TEST_F(FixturesAndColorTest, ScreenshotsOfTheGridsAndTheSwatches)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    // This folder is deleted with the object at the end of the test, so the images outlast the run
    // only when the environment variable names a folder.
    QTemporaryDir fallback;
    const QString folder = dir.isEmpty() ? fallback.path() : dir;
    palettes().addPalette(QColor(230, 120, 30));
    palettes().addPalette(QColor(40, 200, 160));
    edit(loneID, [](ScreenWall &w) {
        w.widthPanels = 1;
        w.heightRows = 1;
        w.firstRowHalf = true;
        w.cornerTiles = {C::tr};
        w.triangleTiles = {TrianglePosition::bl};
        // The two palettes added above have indices 8 and 9, so this selects the second and the
        // picture shows a ringed custom swatch.
        w.colorIndex = 9;
    });
    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        ScreenEditorView *editor = open(loneID);
        ASSERT_NE(editor, nullptr);
        window()->resize(1200, 1400);
        test::waitUntilIdle();
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        // The panel's image holds only what is scrolled into view, so the colour section at the
        // foot is brought up first and the layout left to settle.
        editor->formScroll()->ensureWidgetVisible(colours(editor), 0, 0);
        test::waitUntilIdle();
        const QImage form = editor->leftPanel()->grab().toImage();
        ASSERT_TRUE(form.save(QStringLiteral("%1/velmarind-form-foot-%2.png").arg(folder, look)));
        const QImage grids = fixtures(editor)->grab().toImage();
        ASSERT_TRUE(grids.save(QStringLiteral("%1/velmarind-fixtures-%2.png").arg(folder, look)));
        const QImage swatches = colours(editor)->grab().toImage();
        ASSERT_TRUE(swatches.save(QStringLiteral("%1/velmarind-colors-%2.png").arg(folder, look)));
        // The placed corner tile is filled with the accent colour.
        TileToggleCell *on = cell(editor, FixtureKind::roundCorner, C::tr);
        const QImage cellShot = on->grab().toImage();
        // Sampled near the left edge at half height. Both sides go through rgb(), which leaves
        // transparency out of the comparison.
        EXPECT_EQ(cellShot.pixelColor(4, cellShot.height() / 2).rgb(), accentColor().rgb());
        click(colours(editor)->addButton());
        const QImage picker = colours(editor)->colorPicker()->grab().toImage();
        ASSERT_TRUE(picker.save(QStringLiteral("%1/velmarind-colorpicker-%2.png").arg(folder, look)));
        // Cancelling keeps the palette list at two, so the dark pass shows the same swatches as
        // the light one.
        click(colours(editor)->colorPicker()->cancelButton());
        window()->view().selection().clear();
        test::waitUntilIdle();
    }
}

} // namespace
} // namespace vm
