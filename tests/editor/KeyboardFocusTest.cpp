// The editor by keyboard alone: Tab reaches the pickers, the colour swatches and the tab
// buttons, each shows the focus ring only while it has focus, and a picker opens and picks
// with keys. The screenshots (light and dark, the focus on a picker, a tab button and a swatch)
// go to $VM_SCREENSHOT_DIR when it is set; the test runs again on a 1280 × 720 screen and on a
// 1920 × 1200 screen at scale 2.

#include "EditorFixture.h"

#include "app/MainWindowTabBar.h"
#include "app/UiText.h"
#include "editor/form/DisplayColorSection.h"
#include "editor/form/DropdownButton.h"
#include "editor/form/EditorHeader.h"
#include "editor/form/SignalProcessorSection.h"
#include "editor/form/SignalSettingsSection.h"
#include "model/SignalSectionTexts.h"
#include "support/FocusRingPixels.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenshotFolder.h"

#include <QLineEdit>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <set>

namespace vm {
namespace {

using namespace Qt::Literals::StringLiterals;

class KeyboardFocusTest : public test::EditorFixture
{
protected:
    // The control's picture unfocused, focused by Tab, and unfocused again (focus moved on).
    void expectRingOnlyWhileFocused(QWidget *control, const char *name)
    {
        SCOPED_TRACE(name);
        control->clearFocus();
        test::waitUntilIdle();
        const QImage before = test::picture(control);
        ASSERT_TRUE(test::tabTo(control));
        test::waitUntilIdle();
        const QImage focused = test::picture(control);
        EXPECT_GT(test::ringPixels(before, focused, focusRingColor(control)), 40);
        QTest::keyClick(control, Qt::Key_Tab);
        test::waitUntilIdle();
        ASSERT_FALSE(control->hasFocus());
        EXPECT_EQ(test::picture(control), before);
    }
};

TEST_F(KeyboardFocusTest, PickersSwatchesAndTabButtonsShowTheRingOnlyWhileFocused)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        test::ScopedAppPalette palette(dark);
        ScreenEditorView *editor = open(loneID);
        ASSERT_NE(editor, nullptr);
        expectRingOnlyWhileFocused(editor->signalProcessorSection()->processorMenu(), "processor picker");
        expectRingOnlyWhileFocused(editor->signalSettingsSection()->frequencyMenu(), "frequency picker");
        expectRingOnlyWhileFocused(editor->displayColorSection()->builtInSwatches().at(2), "colour swatch");
        // The screen's own colour wears the white ring; the focus ring goes around it.
        expectRingOnlyWhileFocused(editor->displayColorSection()->builtInSwatches().at(size_t(wall(loneID).colorIndex)),
                                   "chosen swatch");
        expectRingOnlyWhileFocused(window()->view().tabBar()->buttons().at(1), "tab button");
        window()->view().selection().clear();
        test::waitUntilIdle();
    }
}

TEST_F(KeyboardFocusTest, TabWalksTheEditorAndAPickerOpensAndPicksByKeyboard)
{
    ScreenEditorView *editor = open(loneID);
    ASSERT_NE(editor, nullptr);
    DropdownButton *processor = editor->signalProcessorSection()->processorMenu();
    const std::vector<ColorSwatch *> &swatches = editor->displayColorSection()->builtInSwatches();
    const std::vector<TabButton *> &tabs = window()->view().tabBar()->buttons();

    // One full round of Tab presses through the window.
    std::set<QWidget *> reached;
    test::tabTo(processor);
    for (int i = 0; i < 400; ++i) {
        QWidget *at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        if (!reached.insert(at).second)
            break;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    EXPECT_TRUE(reached.count(processor));
    EXPECT_TRUE(reached.count(editor->signalSettingsSection()->frequencyMenu()));
    EXPECT_TRUE(reached.count(editor->signalSettingsSection()->bitDepthMenu()));
    for (ColorSwatch *swatch : swatches)
        EXPECT_TRUE(reached.count(swatch)) << swatch->index();
    for (TabButton *tab : tabs)
        EXPECT_TRUE(reached.count(tab)) << tab->text().toStdString();

    // Return on a swatch chooses its colour.
    ColorSwatch *swatch = swatches.at(3);
    ASSERT_TRUE(test::tabTo(swatch));
    QTest::keyClick(swatch, Qt::Key_Return);
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).colorIndex, swatch->index());

    // Return on a tab button shows its tab.
    TabButton *wiring = tabs.at(1);
    ASSERT_TRUE(test::tabTo(wiring));
    QTest::keyClick(wiring, Qt::Key_Return);
    test::waitUntilIdle();
    EXPECT_TRUE(wiring->isSelected());
    // Back to the editor, freshly built.
    window()->view().clickTab(0);
    editor = open(loneID);
    ASSERT_NE(editor, nullptr);
    processor = editor->signalProcessorSection()->processorMenu();

    // Return opens the processor picker (as Space does); arrows move to another processor,
    // Return picks it.
    const ProcessorType target = ProcessorType::novaVX4S;
    ASSERT_NE(wall(loneID).processorType, target);
    ASSERT_TRUE(test::tabTo(processor));
    QTest::keyClick(processor, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([processor] { return processor->menu()->isVisible(); }));
    const QString wanted = menuSafeText(processorMenuEntryText(target));
    for (int i = 0; i < 40 && (!processor->menu()->activeAction() || processor->menu()->activeAction()->text() != wanted); ++i)
        QTest::keyClick(processor->menu(), Qt::Key_Down);
    ASSERT_TRUE(processor->menu()->activeAction());
    ASSERT_EQ(processor->menu()->activeAction()->text(), wanted);
    QTest::keyClick(processor->menu(), Qt::Key_Return);
    test::waitUntilIdle();
    EXPECT_FALSE(processor->menu()->isVisible());
    EXPECT_EQ(wall(loneID).processorType, target);
}

// From the screen's name, Tab goes straight to the width and then the height: digits typed
// after one or two Tabs land in them. On a full round through the form, every stop shows that
// it has the focus: its picture changes when the focus leaves it.
TEST_F(KeyboardFocusTest, TabFromTheNameReachesTheSizesAndEveryStopShowsItsFocus)
{
    ScreenEditorView *editor = open(loneID);
    ASSERT_NE(editor, nullptr);
    QLineEdit *name = editor->header()->nameField();
    QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
    ASSERT_TRUE(name->hasFocus());
    const auto focusName = [] {
        const QWidget *at = QApplication::focusWidget();
        return at ? std::string(at->metaObject()->className()) + " " + at->objectName().toStdString()
                  : std::string("nothing");
    };

    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), editor->dimensionsSection()->widthField()) << focusName();
    QTest::keyClicks(QApplication::focusWidget(), u"12"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), editor->dimensionsSection()->heightField())
        << focusName();
    QTest::keyClicks(QApplication::focusWidget(), u"4"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).widthPanels, 12);
    EXPECT_EQ(wall(loneID).heightRows, 4);

    // One full round from the name: a stop of the form that looks the same with and without the
    // focus is a stop the user cannot see.
    editor = open(loneID);
    ASSERT_NE(editor, nullptr);
    name = editor->header()->nameField();
    QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
    std::set<QWidget *> reached;
    int formStops = 0;
    for (int i = 0; i < 400; ++i) {
        QWidget *at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        if (!reached.insert(at).second)
            break;
        const bool inForm = editor->isAncestorOf(at);
        const QImage focused = inForm ? test::picture(at) : QImage();
        QTest::keyClick(at, Qt::Key_Tab);
        test::waitUntilIdle();
        if (!inForm || at == name)
            continue;
        ++formStops;
        EXPECT_TRUE(at->isVisible()) << at->metaObject()->className();
        EXPECT_NE(test::picture(at), focused) << "no sign of focus on " << at->metaObject()->className() << " "
                                              << at->objectName().toStdString();
    }
    EXPECT_GT(formStops, 10);
}

// The stops of a group's editor in the window's chain, which Tab follows: the form's slots top to
// bottom, then the right panel. Built, the editor's chain is far from that order and most stops
// are moved into place.
TEST_F(KeyboardFocusTest, AGroupsStopsRunDownTheFormThenTheRightPanel)
{
    ScreenEditorView *editor = open(leadA);
    ASSERT_NE(editor, nullptr);
    const auto slotOf = [editor](const QWidget *w) {
        for (int i = 0; i < int(ScreenEditorView::FormSlot::count); ++i) {
            if (editor->slot(ScreenEditorView::FormSlot(i))->isAncestorOf(w))
                return i;
        }
        return int(ScreenEditorView::FormSlot::count);
    };
    std::vector<int> places;
    for (QWidget *w = editor->nextInFocusChain(); w && w != editor; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && editor->isAncestorOf(w))
            places.push_back(slotOf(w));
    }
    EXPECT_GT(places.size(), size_t(20));
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
    // The group's members and the right panel both have stops.
    EXPECT_GT(std::count(places.begin(), places.end(), int(ScreenEditorView::FormSlot::groupSection)), 2);
    EXPECT_GT(std::count(places.begin(), places.end(), int(ScreenEditorView::FormSlot::count)), 0);
}

// Filled to its screen as after the welcome screen, whatever that screen is.
TEST_F(KeyboardFocusTest, ScreenshotsWithTheFocusOnAPickerATabButtonAndASwatch)
{
    const test::ScreenshotFolder folder;
    window()->fillScreen();
    test::waitUntilIdle();
    const QRect area = window()->availableArea();
    EXPECT_TRUE(area.contains(window()->frameGeometry()));
    const qreal ratio = window()->devicePixelRatioF();
    const QString screen = QStringLiteral("%1x%2-scale%3")
                               .arg(qRound(area.width() * ratio))
                               .arg(qRound(area.height() * ratio))
                               .arg(ratio);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        test::ScopedAppPalette palette(dark);
        ScreenEditorView *editor = open(loneID);
        ASSERT_NE(editor, nullptr);
        const std::pair<QWidget *, const char *> targets[] = {
            {editor->signalProcessorSection()->processorMenu(), "picker"},
            {window()->view().tabBar()->buttons().at(2), "tab"},
            {editor->displayColorSection()->builtInSwatches().at(1), "swatch"},
        };
        for (const auto &[control, name] : targets) {
            ASSERT_TRUE(test::tabTo(control)) << name;
            // The form scrolls the focused control into view.
            test::waitUntilIdle();
            const QImage shot = window()->grab().toImage();
            ASSERT_TRUE(shot.save(folder.file(QStringLiteral("velmarind-focus-%1-%2-%3.png")
                                                  .arg(QString::fromLatin1(name), screen, dark ? "dark" : "light"))));
            EXPECT_TRUE(area.contains(window()->frameGeometry())) << name;
        }
        window()->view().selection().clear();
        test::waitUntilIdle();
    }
}

} // namespace
} // namespace vm
