// The editor's size fields write on every key, so "10" typed into a width writes one column
// first: a route made by hand comes through it whole, every panel on its port, as the show saved
// with the route opens with the width typed.

#include "EditorFixture.h"

#include "editor/form/CanvasOverrideCard.h"
#include "editor/form/CanvasOverrideField.h"

#include "model/UnwiredPanels.h"
#include "support/ChainsText.h"
#include "wiring/router/WiringScope.h"

#include <QFile>
#include <QTemporaryDir>

#include <set>

namespace vm {
namespace {

// Adds nothing to the shared fixture; the name groups the tests. Both of them open a copy of the
// same saved show, change the size fields with real key events, and compare the wiring chains as
// text from before and after. They also load the saved file again, so the route is checked on disk
// as well as in memory.
class TypedSizeHandRouteTest : public test::EditorFixture
{
};

// Counts distinct panels: the set folds a panel that sits in more than one chain into one. The
// wiring is dereferenced without a check, so the wall passed in must have some.
size_t panelsOnPorts(const ScreenWall &wall)
{
    std::set<PanelCoord> panels;
    for (const SignalPortAssignment &a : wall.signalWiring->assignments)
        panels.insert(a.panelChain.begin(), a.panelChain.end());
    return panels.size();
}

TEST_F(TypedSizeHandRouteTest, TypingTenIntoTheWidthKeepsEveryPanelOfTheHandRouteOnItsPort)
{
    // Graphite 4 x 3 on SX40, A1 clicked onto (0, 0) and saved: 12 panels on A1-A4 and B1-B4.
    const QString name = QStringLiteral(
        "typed-size-hand-route-graphite-4x3-sx40-A1-onto-0-0-type-width-10-keeps-3-of-12.ledproject");
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    ASSERT_TRUE(QFile::copy(test::reproPath(name), path));
    // QFile::copy carries the source's permissions over, so a read-only fixture file would give a
    // copy that the save further down could not write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(store().openProject(path));
    test::waitUntilIdle();
    const QUuid id = store().walls().front().id;
    // Taken before the first key, this text is the reference for both later comparisons: after the
    // typing, and after saving and reopening.
    const std::string chains = test::chainsText(wall(id).signalWiring);
    ASSERT_TRUE(wall(id).signalWiring->handMade);
    ASSERT_EQ(panelsOnPorts(wall(id)), 12u);

    ScreenEditorView *editor = open(id);
    ASSERT_NE(editor, nullptr);
    SizeField *width = editor->dimensionsSection()->widthField();
    focus(width);
    // With the old digits selected, the 1 replaces them; otherwise it would be added to the number
    // already there and the wall would not pass through one column.
    width->selectAll();
    QTest::keyClick(width, Qt::Key_1);
    test::waitUntilIdle();
    ASSERT_EQ(wall(id).widthPanels, 1) << "the first key writes one column";
    // One column of 3 rows leaves 3 panels on ports. The other 9 of the route are outside the wall
    // now and must come back with the second key.
    EXPECT_EQ(panelsOnPorts(wall(id)), 3u);
    QTest::keyClick(width, Qt::Key_0);
    test::waitUntilIdle();
    ASSERT_EQ(wall(id).widthPanels, 10);

    EXPECT_EQ(test::chainsText(wall(id).signalWiring), chains) << "every panel on the port it was made on";
    // 10 x 3 is 30 panels; the route covers its 12, so the new columns leave 18 without a port.
    EXPECT_EQ(unroutedPanelsText(int64_t(unwiredPanels(wall(id)).size())), QStringLiteral("18 panels on no signal port"));

    QTest::keyClick(width, Qt::Key_Return);
    test::waitUntilIdle();
    ASSERT_TRUE(store().saveProject(path));
    // Opening the path again replaces the walls in the store with those of the file, so the last
    // comparison is about what was written. The id still finds the screen because it is saved with
    // it.
    ASSERT_TRUE(store().openProject(path));
    test::waitUntilIdle();
    EXPECT_EQ(test::chainsText(wall(id).signalWiring), chains) << "saved and opened again";
}

// In Expert Mode: width 5 and Return, then 3900 typed into the canvas window's width and left
// open. Ctrl+S, the autosave or Ctrl+N (Save) writes the window with the width, and the route
// made by hand stays on its panels.
TEST_F(TypedSizeHandRouteTest, AWindowWidthLeftOpenIsWrittenWithTheSizeByEveryWrite)
{
    const QString name = QStringLiteral(
        "typed-size-hand-route-graphite-4x3-sx40-A1-onto-0-0-type-width-10-keeps-3-of-12.ledproject");
    enum class Write { save, autosave, newProject };
    for (const Write write : {Write::save, Write::autosave, Write::newProject}) {
        SCOPED_TRACE(int(write));
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        ASSERT_TRUE(QFile::copy(test::reproPath(name), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        controller->expertMode().setOn(true);
        // Set before the open, which may ask about the unsaved walls in the store.
        dialogs.saveAnswer = SaveChangesAnswer::dontSave; // the fixture's own screens
        ASSERT_TRUE(controller->openRecentAction(path));
        // Drops a question asked by the open, so that the count after Ctrl+N covers that key
        // alone.
        dialogs.saveQuestions.clear();
        test::waitUntilIdle();
        const QUuid id = store().walls().front().id;
        ScreenEditorView *editor = open(id);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(wall(id).signalWiring->handMade) << "opened";
        SizeField *width = editor->dimensionsSection()->widthField();
        focus(width);
        width->selectAll();
        QTest::keyClick(width, Qt::Key_5);
        ASSERT_TRUE(wall(id).signalWiring->handMade) << "typed";
        QTest::keyClick(width, Qt::Key_Return);
        test::waitUntilIdle();
        ASSERT_EQ(wall(id).widthPanels, 5);
        // The reference is taken after the width of 5 is entered, since the test is about what the
        // later write does to the route.
        const std::string chains = test::chainsText(wall(id).signalWiring);
        ASSERT_TRUE(wall(id).signalWiring->handMade);

        ASSERT_NE(editor->canvasOverrideCard(), nullptr);
        CanvasOverrideField *window = editor->canvasOverrideCard()->widthField();
        focus(window);
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(window, QStringLiteral("3900"));
        // The precondition of the whole test: 3900 is still just text in the field. No Return or
        // change of focus follows, so the write itself has to end the entry.
        ASSERT_FALSE(wall(id).manualCanvasWidth.has_value()) << "the window is written when the entry ends";
        switch (write) {
        case Write::save:
            QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
            break;
        case Write::autosave:
            store().setAutoSaveInterval(std::chrono::milliseconds(20));
            store().scheduleAutoSave();
            ASSERT_TRUE(test::waitUntil([&] { return store().lastAutoSaveDate().has_value(); }));
            break;
        case Write::newProject:
            // The answer has to change here: with the earlier dontSave, the new project would drop
            // the typed window and leave the file as it was.
            dialogs.saveAnswer = SaveChangesAnswer::save;
            QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
            EXPECT_EQ(dialogs.saveQuestions.size(), 1u);
            break;
        }
        // The save has to be through before the file is read below.
        store().finishSaveInFlight();
        test::waitUntilIdle();

        // A second store reads the file, because after Ctrl+N the application's own store no
        // longer stands for this project.
        ProjectStore saved;
        ASSERT_TRUE(saved.openProject(path));
        const ScreenWall &written = saved.walls().front();
        EXPECT_EQ(written.widthPanels, 5);
        EXPECT_EQ(written.manualCanvasWidth, std::optional<int64_t>(3900));
        EXPECT_EQ(test::chainsText(written.signalWiring), chains) << "the hand route on its panels";
    }
}

} // namespace
} // namespace vm
