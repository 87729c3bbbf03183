// A size typed and not finished is an open entry: whatever writes the project or puts it aside
// (Save, Save As, the autosave, closing, quitting, opening another file, another screen, another
// tab) ends it first as Return does. So no file holds a value the field refused, or one the user
// erased on the way to an empty field, and Escape takes an entry back. Driven by keys, through
// the started program's window and menus.

#include "app/AppTestSupport.h"
#include "app/MainWindowView.h"
#include "app/NavSelection.h"
#include "editor/ScreenEditorView.h"
#include "editor/form/DimensionsSection.h"
#include "editor/form/SizeField.h"
#include "store/ProjectDocument.h"
#include "store/ProjectStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

namespace vm {
namespace {

// The Graphite 4 x 3 on SX40 the two files were saved from, once at 999 x 3, once at 1 x 3.
const char *const kRefusedFile = "typed-size-4x3-width-99999999-not-ended-autosaved-999x3.ledproject";
const char *const kErasedFile = "typed-size-4x3-width-12-erased-return-saved-1x3.ledproject";

const char *const kTooLarge = "Too large — at most 1000";
const char *const kEmpty = "Empty — a whole number from 1 to 1000";

// The width of the first screen in a project file.
int64_t savedWidth(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QString error;
    const std::optional<ProjectData> data = decodeProjectFile(file.readAll(), &error);
    return data && !data->walls.empty() ? data->walls.front().widthPanels : -1;
}

// The program as it starts, with the screen editor, quitting recorded instead of done.
struct Program
{
    test::FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
    int quits = 0;

    Program()
    {
        test::clearSettings();
        controller = std::make_unique<AppController>(dialogs);
        controller->setMenuBarBuilder(&buildMenuBar);
        controller->setQuitFunction([this] { ++quits; });
        controller->start();
        attachScreenEditor(*controller);
        window()->resize(1200, 800);
    }
    ~Program()
    {
        controller.reset();
        test::clearSettings();
    }

    MainWindow *window() const { return controller->mainWindow(); }
    MainWindowView &view() const { return window()->view(); }
    ProjectStore &store() const { return controller->store(); }
    ScreenEditorView *editor() const { return qobject_cast<ScreenEditorView *>(view().detailContent()); }
    DimensionsSection *dimensions() const { return editor() ? editor()->dimensionsSection() : nullptr; }
    SizeField *width() const { return dimensions() ? dimensions()->widthField() : nullptr; }
    // The message under the width field; empty while none shows.
    QString widthMessage() const
    {
        QLabel *label = dimensions() ? dimensions()->widthMessage() : nullptr;
        return label && label->isVisibleTo(dimensions()) ? label->text() : QString();
    }
    const ScreenWall &first() const { return store().walls().front(); }

    void focusWidth() const
    {
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        ASSERT_NE(width(), nullptr);
        width()->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(test::waitUntil([this] { return width()->hasFocus(); }));
    }
    // A shortcut pressed where the focus is.
    void press(QKeyCombination keys) const
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
        QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
    }
};

enum class Entry { refused, erased, escaped };
enum class Action { save, saveAs, autosave, close, quit, openAnother, otherScreen, otherTab };

struct Case
{
    const char *name;
    Entry entry;
    Action action;
};

TEST(OpenEntryBeforeWrites, EveryWriteOfTheFileFindsTheEntryEndedAsReturnEndsIt)
{
    const Case cases[] = {
        {"refused, Ctrl+S", Entry::refused, Action::save},
        {"refused, Save As", Entry::refused, Action::saveAs},
        {"refused, the autosave", Entry::refused, Action::autosave},
        {"refused, closing the window, Save", Entry::refused, Action::close},
        {"refused, Ctrl+Q, Save", Entry::refused, Action::quit},
        {"refused, opening another file, Save", Entry::refused, Action::openAnother},
        {"refused, another screen, then Ctrl+S", Entry::refused, Action::otherScreen},
        {"refused, another tab, then Ctrl+S", Entry::refused, Action::otherTab},
        {"erased, Ctrl+S", Entry::erased, Action::save},
        {"erased, Save As", Entry::erased, Action::saveAs},
        {"erased, the autosave", Entry::erased, Action::autosave},
        {"erased, closing the window, Save", Entry::erased, Action::close},
        {"erased, Ctrl+Q, Save", Entry::erased, Action::quit},
        {"erased, opening another file, Save", Entry::erased, Action::openAnother},
        {"erased, another screen, then Ctrl+S", Entry::erased, Action::otherScreen},
        {"erased, another tab, then Ctrl+S", Entry::erased, Action::otherTab},
        {"Escape, Ctrl+S", Entry::escaped, Action::save},
        {"Escape, the autosave", Entry::escaped, Action::autosave},
        {"Escape, Ctrl+Q, Save", Entry::escaped, Action::quit},
        {"Escape, another tab, then Ctrl+S", Entry::escaped, Action::otherTab},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString name = QString::fromLatin1(c.entry == Entry::refused ? kRefusedFile : kErasedFile);
        const QString path = dir.filePath(name);
        const QString other = dir.filePath(QStringLiteral("Other.ledproject"));
        ASSERT_TRUE(QFile::copy(test::reproPath(name), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(QFile::copy(test::reproPath(name), other));
        QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);

        Program program;
        ProjectStore &store = program.store();
        ASSERT_TRUE(program.controller->openRecentAction(path));
        ASSERT_TRUE(test::waitUntilIdle());
        // The show as it was before the entry: 4 x 3, saved, beside a second screen.
        program.focusWidth();
        program.width()->selectAll();
        QTest::keyClicks(program.width(), QStringLiteral("4"));
        QTest::keyClick(program.width(), Qt::Key_Return);
        store.addWall();
        const QUuid firstID = program.first().id;
        const QUuid secondID = store.walls().back().id;
        program.press(QKeyCombination(Qt::CTRL, Qt::Key_S));
        store.finishSaveInFlight();
        ASSERT_TRUE(test::waitUntilIdle());
        ASSERT_EQ(savedWidth(path), 4);
        ASSERT_FALSE(store.isDirty());
        ASSERT_EQ(program.editor()->context().wallID, firstID);
        const int undoSteps = program.controller->undoStack().count();

        // The entry, left open.
        program.focusWidth();
        QTest::keyClick(program.width(), Qt::Key_A, Qt::ControlModifier);
        QString message;
        switch (c.entry) {
        case Entry::refused:
            QTest::keyClicks(program.width(), QStringLiteral("99999999"));
            ASSERT_EQ(program.first().widthPanels, 999) << "9, 99 and 999 were written while typing";
            EXPECT_EQ(program.widthMessage(), QString::fromUtf8(kTooLarge));
            message = QString::fromUtf8(kTooLarge);
            break;
        case Entry::erased:
            QTest::keyClicks(program.width(), QStringLiteral("12"));
            QTest::keyClick(program.width(), Qt::Key_Backspace);
            QTest::keyClick(program.width(), Qt::Key_Backspace);
            ASSERT_EQ(program.first().widthPanels, 1) << "the Backspace from 12 wrote 1";
            message = QString::fromUtf8(kEmpty);
            break;
        case Entry::escaped:
            QTest::keyClicks(program.width(), QStringLiteral("12"));
            ASSERT_EQ(program.first().widthPanels, 12);
            QTest::keyClick(program.width(), Qt::Key_Escape);
            EXPECT_EQ(program.first().widthPanels, 4) << "Escape takes the entry back";
            EXPECT_EQ(program.width()->text(), QStringLiteral("4"));
            break;
        }
        ASSERT_TRUE(store.isDirty());

        QString written = path;
        bool editorStays = true;
        switch (c.action) {
        case Action::save:
            program.press(QKeyCombination(Qt::CTRL, Qt::Key_S));
            break;
        case Action::saveAs:
            written = dir.filePath(QStringLiteral("Saved As.ledproject"));
            program.dialogs.saveLocation = written;
            program.press(QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_S));
            break;
        case Action::autosave:
            // The autosave's own timer, without its two minutes.
            store.setAutoSaveInterval(std::chrono::milliseconds(20));
            store.scheduleAutoSave();
            ASSERT_TRUE(test::waitUntil([&] { return store.lastAutoSaveDate().has_value(); }));
            break;
        case Action::close:
            program.dialogs.saveAnswer = SaveChangesAnswer::save;
            program.window()->close();
            EXPECT_EQ(program.quits, 1);
            break;
        case Action::quit:
            program.dialogs.saveAnswer = SaveChangesAnswer::save;
            program.press(QKeyCombination(Qt::CTRL, Qt::Key_Q));
            EXPECT_EQ(program.quits, 1);
            break;
        case Action::openAnother:
            program.dialogs.saveAnswer = SaveChangesAnswer::save;
            program.dialogs.openLocation = other;
            program.press(QKeyCombination(Qt::CTRL, Qt::Key_O));
            editorStays = false;
            break;
        case Action::otherScreen:
            program.view().selection().set(NavSelection::wall(secondID));
            ASSERT_TRUE(test::waitUntilIdle());
            EXPECT_EQ(program.first().widthPanels, 4);
            program.press(QKeyCombination(Qt::CTRL, Qt::Key_S));
            store.finishSaveInFlight();
            program.view().selection().set(NavSelection::wall(firstID));
            break;
        case Action::otherTab:
            program.view().clickTab(1);
            ASSERT_TRUE(test::waitUntilIdle());
            EXPECT_EQ(program.first().widthPanels, 4);
            program.press(QKeyCombination(Qt::CTRL, Qt::Key_S));
            store.finishSaveInFlight();
            program.view().clickTab(0);
            break;
        }
        store.finishSaveInFlight();
        ASSERT_TRUE(test::waitUntilIdle());

        EXPECT_EQ(savedWidth(written), 4) << "the file holds the width the entry began from";
        if (c.action == Action::close || c.action == Action::quit || c.action == Action::openAnother) {
            EXPECT_EQ(program.dialogs.saveQuestions.size(), 1u) << "the project had changed: asked once";
        }
        if (!editorStays)
            continue;
        EXPECT_EQ(program.first().widthPanels, 4);
        EXPECT_FALSE(store.isDirty());
        EXPECT_EQ(program.controller->undoStack().count(), undoSteps) << "a put-back is no step";
        ASSERT_NE(program.width(), nullptr);
        EXPECT_EQ(program.width()->text(), QStringLiteral("4"));
        // The message stands, on an editor built anew too, until the field is edited.
        EXPECT_EQ(program.widthMessage(), message);
        if (!message.isEmpty() && program.window()->isVisible()) {
            program.focusWidth();
            QTest::keyClick(program.width(), Qt::Key_End);
            QTest::keyClick(program.width(), Qt::Key_Backspace);
            EXPECT_EQ(program.widthMessage(), QString());
        }
    }
}

// The run: an entry left refused, the autosave, then closing: the project is clean and
// saved at the width the entry began from, so closing asks nothing and the file opens at 4 x 3.
TEST(OpenEntryBeforeWrites, AfterTheAutosaveClosingAsksNothingAndTheFileOpensAtTheStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(kRefusedFile));
    ASSERT_TRUE(QFile::copy(test::reproPath(QString::fromLatin1(kRefusedFile)), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Program program;
    ProjectStore &store = program.store();
    ASSERT_TRUE(program.controller->openRecentAction(path));
    ASSERT_TRUE(test::waitUntilIdle());
    EXPECT_EQ(program.first().widthPanels, 999) << "the file as the fault left it";
    program.focusWidth();
    program.width()->selectAll();
    QTest::keyClicks(program.width(), QStringLiteral("4"));
    QTest::keyClick(program.width(), Qt::Key_Return);
    program.press(QKeyCombination(Qt::CTRL, Qt::Key_S));
    store.finishSaveInFlight();
    ASSERT_EQ(savedWidth(path), 4);

    QTest::keyClick(program.width(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(program.width(), QStringLiteral("99999999"));
    ASSERT_EQ(store.totalPanelCount(), 2997);
    store.setAutoSaveInterval(std::chrono::milliseconds(20));
    store.scheduleAutoSave();
    ASSERT_TRUE(test::waitUntil([&] { return store.lastAutoSaveDate().has_value(); }));
    store.finishSaveInFlight();
    EXPECT_EQ(savedWidth(path), 4);
    EXPECT_EQ(store.totalPanelCount(), 12);
    EXPECT_FALSE(store.isDirty());
    EXPECT_FALSE(store.isAutoSaveScheduled()) << "the entry's put-back was in that autosave";

    program.window()->close();
    EXPECT_TRUE(program.dialogs.saveQuestions.empty());
    EXPECT_EQ(program.quits, 1);
    ASSERT_TRUE(test::waitUntilIdle());
    EXPECT_EQ(savedWidth(path), 4);

    ProjectStore fresh;
    ASSERT_TRUE(fresh.openProject(path));
    EXPECT_EQ(fresh.walls().front().widthPanels, 4);
    EXPECT_EQ(fresh.walls().front().heightRows, 3);
}

} // namespace
} // namespace vm
