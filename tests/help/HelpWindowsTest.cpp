// The Help menu's three windows on the started program: opened by their commands (the help
// window also by Ctrl+/), one of each, brought to the front again, at their sizes; the legal
// texts selectable and copied exactly; the manual's shortcut table against the menus.

#include "app/AppController.h"
#include "app/AppTestSupport.h"
#include "app/MainWindow.h"
#include "app/MenuBar.h"
#include "app/WindowRegistry.h"
#include "help/legal/LegalDocumentView.h"
#include "help/legal/LegalTexts.h"
#include "help/manual/BuiltInManual.h"
#include "help/manual/ManualParser.h"
#include "help/manual/UserManualView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <map>
#include <memory>

namespace vm {
namespace {

// Starts the whole program anew for each test and works it as a user would, by triggering menu
// actions and sending keys, then reads the result from the window registry and the widgets. The
// fixture owns the program through app; controller is a plain pointer into it, valid only between
// SetUp and TearDown. openFromHelpMenu joins the two sides: it triggers a command and returns the
// window registered under an ID. menuShortcuts gathers the menu side of the comparison with the
// manual's table.
class HelpWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = std::make_unique<test::StartedApp>();
        controller = app->controller.get();
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown.
        ASSERT_NE(controller->mainWindow(), nullptr);
    }
    void TearDown() override { app.reset(); }

    QAction *command(const QString &menuTitle, const QString &text) const { return app->command(menuTitle, text); }
    QWidget *openFromHelpMenu(const QString &text, const char *windowID)
    {
        QAction *action = command(QStringLiteral("Help"), text);
        EXPECT_NE(action, nullptr) << text.toStdString();
        // A missing action is reported but does not stop the caller, which still gets what the
        // registry holds for the ID and so checks the pointer itself.
        if (action)
            action->trigger();
        return controller->windows().window(QString::fromLatin1(windowID));
    }
    // Every command of the menu bar that has a shortcut: shortcut text to command text.
    std::map<QString, QString> menuShortcuts() const
    {
        // Keyed by the portable form, such as Ctrl+/, which does not depend on the language or
        // platform. If two commands share a shortcut, the one collected later replaces the
        // earlier.
        std::map<QString, QString> shortcuts;
        // A std::function, because the lambda calls itself for submenus and needs a name it can
        // capture. An entry that opens a submenu is not recorded itself.
        const std::function<void(const QMenu *)> collect = [&](const QMenu *menu) {
            for (const QAction *action : menu->actions()) {
                if (action->menu())
                    collect(action->menu());
                else if (!action->shortcut().isEmpty())
                    shortcuts[action->shortcut().toString(QKeySequence::PortableText)] = action->text();
            }
        };
        for (const QAction *menu : controller->mainWindow()->menuBar()->actions())
            collect(menu->menu());
        return shortcuts;
    }

    std::unique_ptr<test::StartedApp> app;
    AppController *controller = nullptr;
};

TEST_F(HelpWindowsTest, EachCommandOpensOneWindowAtItsSizeAndBringsItBack)
{
    const struct
    {
        const char *command;
        const char *id;
        const char *title;
        QSize size;
        QSize minimum;
    } cases[] = {
        {"Velmarind Help", kManualWindowID, "Velmarind Help", {960, 680}, {840, 580}},
        {"Terms of Service", kTermsWindowID, "Terms of Service", {640, 520}, {560, 460}},
        {"Privacy Policy", kPrivacyWindowID, "Privacy Policy", {640, 520}, {560, 460}},
    };
    // Filled in the order of the cases, so opened[i] belongs to cases[i] in the second loop.
    std::vector<QWidget *> opened;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        QWidget *window = openFromHelpMenu(QString::fromUtf8(c.command), c.id);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(window->size(), c.size);
        EXPECT_EQ(window->minimumSize(), c.minimum);
        // Both sides are below the minimum, so Qt raises them: the help window, asked for 300 by
        // 200, ends at 840 by 580.
        window->resize(300, 200);
        EXPECT_EQ(window->size(), c.minimum) << "never smaller than its content allows";
        window->resize(c.size);
        opened.push_back(window);
    }
    // Asked again, each comes to the front as the same window.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].command);
        // On the first round the help window is no longer the active one, as the two legal windows
        // were opened after it. The equal pointer shows that the first window was used again.
        EXPECT_EQ(openFromHelpMenu(QString::fromUtf8(cases[i].command), cases[i].id), opened[i]);
        EXPECT_TRUE(QTest::qWaitForWindowActive(opened[i]));
        EXPECT_EQ(QApplication::activeWindow(), opened[i]);
    }
    // The help window starts on the first chapter.
    EXPECT_EQ(static_cast<UserManualView *>(opened[0])->selectedID(), QStringLiteral("section1"));
}

TEST_F(HelpWindowsTest, CtrlSlashOpensTheHelpWindowFromTheMainWindow)
{
    MainWindow *main = controller->mainWindow();
    // A window's shortcuts fire only while it is active, so the key must not be sent earlier.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main, Qt::Key_Slash, Qt::ControlModifier);
    // keyClick delivers the key before it returns, so the window can be looked up without waiting.
    QWidget *manual = controller->windows().window(QString::fromLatin1(kManualWindowID));
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
}

TEST_F(HelpWindowsTest, LegalWindowsShowTitleAndWholeTextSelectableAndCopiedExactly)
{
    const struct
    {
        const char *command;
        const char *id;
        QString text;
        const char *firstLine;
    } cases[] = {
        {"Terms of Service", kTermsWindowID, termsOfServiceText(), "End User License Agreement / Terms of Service"},
        {"Privacy Policy", kPrivacyWindowID, privacyPolicyText(), "Privacy Policy"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        // The cast gives null both for no window and for one of another class.
        auto *view = qobject_cast<LegalDocumentView *>(openFromHelpMenu(QString::fromUtf8(c.command), c.id));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(view));

        // The header's title and the text's own title line both show; the header is not text to select.
        const QLabel *title = view->findChild<QLabel *>(QStringLiteral("legalTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QString::fromUtf8(c.command));
        EXPECT_EQ(title->textFormat(), Qt::PlainText);
        EXPECT_FALSE(title->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
        QTextEdit *text = view->textView();
        EXPECT_EQ(text->document()->firstBlock().text(), QString::fromUtf8(c.firstLine));
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->document()->defaultFont().pixelSize(), 13);
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
            ASSERT_EQ(block.blockFormat().lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
            ASSERT_EQ(block.blockFormat().lineHeight(), 4);
        }

        // Select all and copy, by keyboard, gives the text exactly as written.
        QApplication::clipboard()->clear();
        text->setFocus();
        QTest::keyClick(text->viewport(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text->viewport(), Qt::Key_C, Qt::ControlModifier);
        // The clipboard was cleared before the keys were sent, so text from an earlier case cannot
        // pass for this copy.
        EXPECT_EQ(QApplication::clipboard()->text(), c.text);
        // Typing changes nothing.
        QTest::keyClicks(text->viewport(), QStringLiteral("x"));
        EXPECT_EQ(text->toPlainText(), c.text);

        // Narrower, the text wraps into more lines.
        test::waitUntilIdle();
        // Taken once the layout has settled at the opening width of 640; at 560, the minimum
        // width, the same text must need more height.
        const qreal tallAt640 = text->document()->size().height();
        view->resize(560, 520);
        test::waitUntilIdle();
        EXPECT_GT(text->document()->size().height(), tallAt640);
        // The widest laid-out line has to fit the viewport, so that no text needs sideways
        // scrolling.
        EXPECT_LE(text->document()->idealWidth(), text->viewport()->width());
    }
}

// Table 8 of the manual lists the menus' shortcuts; both must agree.
TEST_F(HelpWindowsTest, TheManualsShortcutTableMatchesTheMenus)
{
    // Must outlive table, which points into a block of one of these sections.
    const std::vector<ManualSection> sections = parseManual(builtInManualText());
    const ManualTable *table = nullptr;
    for (const ManualSection &s : sections) {
        if (s.number != 6)
            continue;
        for (const ManualBlock &b : s.blocks) {
            // Only the first table of chapter 6 is taken; get_if gives null for other kinds of
            // block.
            if (const auto *t = std::get_if<ManualTable>(&b); t && !table)
                table = t;
        }
    }
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->headers, (QStringList{"Shortcut", "Action"}));
    // The columns are turned round: the action is the key and the shortcut the value, so a lookup
    // starts from the action's words.
    std::map<QString, QString> rows;
    for (const QStringList &row : table->rows)
        rows[row.value(1)] = row.value(0);

    // The table's words for each menu command.
    const std::map<QString, QString> actionOfCommand = {
        {"New Project", "New project"},
        {"Add Screen", "Add screen"},
        {"Open…", "Open project"},
        {"Save", "Save project"},
        {"Save As…", "Save As"},
        {"Expert Mode", "Toggle Expert Mode on/off"},
        {"Velmarind Help", "Open Velmarind Help"},
        {"Undo", "Undo (Wiring view)"},
        {"Redo", "Redo (Wiring view)"},
    };
    const std::map<QString, QString> shortcuts = menuShortcuts();
    // First from the menus to the manual. Ctrl+/ leads to Velmarind Help, that to the row Open
    // Velmarind Help, and the row must hold Ctrl+/ again. A new menu shortcut therefore needs an
    // entry in actionOfCommand and a row in the manual.
    for (const auto &[shortcut, commandText] : shortcuts) {
        SCOPED_TRACE(commandText.toStdString());
        // Quitting is the platform's own command, not one the manual lists.
        if (commandText == QLatin1String("Quit Velmarind"))
            continue;
        const auto action = actionOfCommand.find(commandText);
        ASSERT_NE(action, actionOfCommand.end()) << "a menu shortcut the manual does not list";
        // An action with no row gives an empty string here, which cannot equal a collected
        // shortcut.
        EXPECT_EQ(rows[action->second], shortcut);
    }
    // Then from the manual back to the menus. The row's presence is checked first, so rows[action]
    // does not add an empty one.
    for (const auto &[commandText, action] : actionOfCommand) {
        SCOPED_TRACE(commandText.toStdString());
        ASSERT_TRUE(rows.count(action));
        EXPECT_EQ(shortcuts.count(rows[action]), 1u) << "the manual lists a shortcut no menu has";
    }
}

} // namespace
} // namespace vm
