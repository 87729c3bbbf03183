// A size typed and not finished is an open entry: whatever writes the project or puts it aside
// (Save, Save As, the autosave, closing, quitting, opening another file, another screen, another
// tab) ends it first as Return does. So no file holds a value the field refused, or one the user
// erased on the way to an empty field, and Escape takes an entry back. Driven by keys, through
// the started program's window and menus.

#include "app/AppTestSupport.h"
#include "app/MainWindowView.h"
#include "app/NavSelection.h"
#include "app/widgets/EntryField.h"
#include "editor/ScreenEditorView.h"
#include "editor/form/CanvasOverrideField.h"
#include "editor/form/DimensionsSection.h"
#include "editor/form/SizeField.h"
#include "store/ProjectDocument.h"
#include "store/ProjectStore.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

namespace vm {
namespace {

// A copy of a repro show at `path` that the program may save over.
bool writableCopy(const QString &name, const QString &path)
{
    return QFile::copy(test::reproPath(name), path)
           && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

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

    // expert: Expert Mode on, so the canvas window's fields show.
    explicit Program(bool expert = false)
    {
        test::clearSettings();
        controller = std::make_unique<AppController>(dialogs);
        controller->setMenuBarBuilder(&buildMenuBar);
        controller->setQuitFunction([this] { ++quits; });
        controller->expertMode().setOn(expert);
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
        ASSERT_TRUE(writableCopy(name, path));
        ASSERT_TRUE(writableCopy(name, other));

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
        // Escape ended the entry where it began; the others are open, their keys written.
        ASSERT_EQ(store.isDirty(), c.entry != Entry::escaped);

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
        case Action::autosave: {
            // The autosave's own timer, without its two minutes.
            const QString typed = program.width()->text();
            store.setAutoSaveInterval(std::chrono::milliseconds(20));
            store.scheduleAutoSave();
            ASSERT_TRUE(test::waitUntil([&] { return store.lastAutoSaveDate().has_value(); }));
            store.finishSaveInFlight();
            EXPECT_EQ(savedWidth(written), 4);
            // The user does not see the autosave: the entry stays theirs until they end it.
            EXPECT_EQ(program.width()->text(), typed);
            QTest::keyClick(program.width(), Qt::Key_Return);
            break;
        }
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
            EXPECT_TRUE(program.dialogs.saveQuestions.empty())
                << "the entry ended where it began, as the project was saved: nothing to ask";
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

// The show the field walk runs over: a screen of every kind the editor has fields for.
std::vector<ScreenWall> everyKindOfScreen()
{
    using test::makeScreen;
    const QUuid group = QUuid::createUuid();
    return {
        // A window of its own: the canvas size and offset fields.
        makeScreen(ProductType::graphite, 4, 3).named("Window").with([](ScreenWall &w) { w.manualCanvasWidth = 600; }),
        // A half row: the height field reads "1.5".
        makeScreen(ProductType::graphite, 8, 2).named("Half").with([](ScreenWall &w) { w.lastRowHalf = true; }),
        // Custom panels split into row sections: the gap field.
        makeScreen(8, 2).withCustomPanels(600, 200).named("Split").with([](ScreenWall &w) { w.canvasSplitRows = 2; }),
        // A tall one split into columns: the other gap field.
        makeScreen(2, 8).withCustomPanels(200, 600).named("Columns").with([](ScreenWall &w) { w.canvasSplitCols = 2; }),
        // Projectors: the blend fields.
        makeScreen(ProductType::projector, 2, 2).named("Beamers"),
        // A group of an LED screen, custom panels in row sections and projectors: the members'
        // size, position, spacing and blend fields.
        makeScreen(4, 2).named("Lead").inGroup(group),
        makeScreen(10, 1).withCustomPanels(500, 400).named("Wide").inGroup(group).with([](ScreenWall &w) {
            w.canvasSplitRows = 2;
        }),
        makeScreen(ProductType::projector, 2, 2).named("Beams").inGroup(group),
    };
}

// The screens a project file holds, as written.
QJsonArray savedScreens(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("walls")).toArray();
}

// Every field the user types into on the page shown, in the order the page holds them.
std::vector<QLineEdit *> typedFields(QWidget *page)
{
    std::vector<QLineEdit *> fields;
    if (!page)
        return fields;
    for (QLineEdit *f : page->findChildren<QLineEdit *>()) {
        if (f->isVisibleTo(page) && f->isEnabled() && !f->isReadOnly())
            fields.push_back(f);
    }
    return fields;
}

enum class Keys { good, refused, erased, escaped };
enum class Ending { save, saveAs, autosave, close, quit, openAnother, newProject, otherScreen, otherTab };

const char *keysName(Keys keys)
{
    switch (keys) {
    case Keys::good: return "12";
    case Keys::refused: return "99999999";
    case Keys::erased: return "erased";
    case Keys::escaped: return "12, Escape";
    }
    return "";
}

const char *endingName(Ending ending)
{
    switch (ending) {
    case Ending::save: return "Ctrl+S";
    case Ending::saveAs: return "Save As";
    case Ending::autosave: return "the autosave";
    case Ending::close: return "closing the window, Save";
    case Ending::quit: return "Ctrl+Q, Save";
    case Ending::openAnother: return "Ctrl+O, Save";
    case Ending::newProject: return "Ctrl+N, Save";
    case Ending::otherScreen: return "another screen, Ctrl+S";
    case Ending::otherTab: return "another tab, Ctrl+S";
    }
    return "";
}

// The entry, typed into the focused field and left open (Escape ends it).
void typeKeys(QLineEdit *field, Keys keys)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    switch (keys) {
    case Keys::good:
        QTest::keyClicks(field, QStringLiteral("12"));
        break;
    case Keys::refused:
        QTest::keyClicks(field, QStringLiteral("99999999"));
        break;
    case Keys::erased:
        QTest::keyClick(field, Qt::Key_Backspace);
        break;
    case Keys::escaped:
        QTest::keyClicks(field, QStringLiteral("12"));
        QTest::keyClick(field, Qt::Key_Escape);
        break;
    }
}

struct FieldWalk
{
    QTemporaryDir dir;
    QString start = dir.filePath(QStringLiteral("Start.ledproject"));
    QString path = dir.filePath(QStringLiteral("Show.ledproject"));

    // The show at its start, under the project's file, opened in the program.
    void openStart(Program &program) const
    {
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(start, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(program.controller->openRecentAction(path));
        ASSERT_TRUE(test::waitUntilIdle());
    }
    // Every kind of screen, its group laid out in a row, saved as the start and opened.
    void saveAndOpenEveryKind(Program &program) const
    {
        std::vector<ScreenWall> walls = everyKindOfScreen();
        const QUuid group = *walls[5].processorGroupID;
        program.store().setWalls(std::move(walls));
        program.store().arrangeGroupInRow(group);
        ASSERT_TRUE(program.store().saveProject(start));
        openStart(program);
    }
    static QUuid screenNamed(const Program &program, const QString &name)
    {
        for (const ScreenWall &w : program.store().walls()) {
            if (w.name == name)
                return w.id;
        }
        return {};
    }
    // The screen's page, every folded block on it opened, so its fields are in view.
    static void show(Program &program, const QString &name)
    {
        program.view().selection().set(NavSelection::wall(screenNamed(program, name)));
        ASSERT_TRUE(test::waitUntilIdle());
        for (bool opened = true; opened;) {
            opened = false;
            QWidget *page = program.view().detailContent();
            for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
                if (button->toolTip() == QStringLiteral("Expand") && button->isVisibleTo(page)) {
                    button->click();
                    ASSERT_TRUE(test::waitUntilIdle());
                    opened = true;
                    break;
                }
            }
        }
    }
    // The field at that place on the screen's page, focused.
    static QLineEdit *focusField(Program &program, size_t index)
    {
        const std::vector<QLineEdit *> fields = typedFields(program.view().detailContent());
        if (index >= fields.size())
            return nullptr;
        QLineEdit *field = fields[index];
        program.window()->activateWindow();
        if (!QTest::qWaitForWindowActive(program.window()))
            return nullptr;
        field->setFocus(Qt::MouseFocusReason);
        return test::waitUntil([field] { return field->hasFocus(); }) ? field : nullptr;
    }
};

// Every field found on the pages of every kind of screen, an entry of every kind, ended by every
// way the project is written or put aside: the file holds what Return, then Ctrl+S, wrote from
// the same keys, and a changed project is asked about once before it goes.
TEST(OpenEntryBeforeWrites, EveryFieldOnEveryKindOfScreenIsEndedAsReturnEndsIt)
{
    FieldWalk walk;
    const QStringList pages{QStringLiteral("Window"),  QStringLiteral("Half"),    QStringLiteral("Split"),
                            QStringLiteral("Columns"), QStringLiteral("Beamers"), QStringLiteral("Lead")};
    const Keys allKeys[] = {Keys::good, Keys::refused, Keys::erased, Keys::escaped};
    const Ending allEndings[] = {Ending::save,     Ending::saveAs,     Ending::autosave,
                                 Ending::close,    Ending::quit,       Ending::openAnother,
                                 Ending::newProject, Ending::otherScreen, Ending::otherTab};
    struct Field
    {
        QString page;
        size_t index;
        QString text; // what it showed: where a failure points
    };
    std::vector<Field> fields;
    QSet<QString> kinds;
    {
        Program program(true);
        walk.saveAndOpenEveryKind(program);
        for (const QString &page : pages) {
            FieldWalk::show(program, page);
            const std::vector<QLineEdit *> found = typedFields(program.view().detailContent());
            ASSERT_FALSE(found.empty()) << page.toStdString();
            for (size_t i = 0; i < found.size(); ++i) {
                fields.push_back({page, i, QString::fromLatin1(found[i]->metaObject()->className()) + u' ' + found[i]->text()});
                kinds.insert(QString::fromLatin1(found[i]->metaObject()->className()));
            }
        }
    }
    // The walk reaches the names, the sizes, the canvas window and the number fields.
    for (const char *kind : {"QLineEdit", "vm::SizeField", "vm::CanvasOverrideField", "vm::NumberField"})
        EXPECT_TRUE(kinds.contains(QString::fromLatin1(kind))) << kind;

    for (size_t n = 0; n < fields.size(); ++n) {
        const Field &f = fields[n];
        // Every kind of entry meets every ending along the walk.
        const Keys keys = allKeys[n % std::size(allKeys)];
        const Ending ending = allEndings[n % std::size(allEndings)];
        SCOPED_TRACE(QStringLiteral("%1, field %2 (\"%3\"), %4, %5")
                         .arg(f.page)
                         .arg(f.index)
                         .arg(f.text, QString::fromLatin1(keysName(keys)), QString::fromLatin1(endingName(ending)))
                         .toStdString());
        Program program(true);
        ProjectStore &store = program.store();

        // What Return stores: the same keys, Return, Ctrl+S.
        walk.openStart(program);
        FieldWalk::show(program, f.page);
        QLineEdit *field = FieldWalk::focusField(program, f.index);
        ASSERT_NE(field, nullptr);
        typeKeys(field, keys);
        if (keys != Keys::escaped)
            QTest::keyClick(field, Qt::Key_Return);
        program.press(QKeyCombination(Qt::CTRL, Qt::Key_S));
        store.finishSaveInFlight();
        ASSERT_TRUE(test::waitUntilIdle());
        const QJsonArray returned = savedScreens(walk.path);
        const bool changed = returned != savedScreens(walk.start);

        // The same keys, the entry left open, then the ending.
        walk.openStart(program);
        FieldWalk::show(program, f.page);
        field = FieldWalk::focusField(program, f.index);
        ASSERT_NE(field, nullptr);
        typeKeys(field, keys);
        QString written = walk.path;
        switch (ending) {
        case Ending::save:
            program.press(QKeyCombination(Qt::CTRL, Qt::Key_S));
            break;
        case Ending::saveAs:
            written = walk.dir.filePath(QStringLiteral("Saved As.ledproject"));
            program.dialogs.saveLocation = written;
            program.press(QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_S));
            break;
        case Ending::autosave:
            store.setAutoSaveInterval(std::chrono::milliseconds(20));
            store.scheduleAutoSave();
            ASSERT_TRUE(test::waitUntil([&] { return store.lastAutoSaveDate().has_value(); }));
            break;
        case Ending::close:
            program.dialogs.saveAnswer = SaveChangesAnswer::save;
            program.window()->close();
            break;
        case Ending::quit:
            program.dialogs.saveAnswer = SaveChangesAnswer::save;
            program.press(QKeyCombination(Qt::CTRL, Qt::Key_Q));
            break;
        case Ending::openAnother:
            program.dialogs.saveAnswer = SaveChangesAnswer::save;
            program.dialogs.openLocation = walk.start;
            program.press(QKeyCombination(Qt::CTRL, Qt::Key_O));
            break;
        case Ending::newProject:
            program.dialogs.saveAnswer = SaveChangesAnswer::save;
            program.press(QKeyCombination(Qt::CTRL, Qt::Key_N));
            break;
        case Ending::otherScreen:
            program.view().selection().set(
                NavSelection::wall(FieldWalk::screenNamed(program, f.page == pages.front() ? pages[1] : pages.front())));
            ASSERT_TRUE(test::waitUntilIdle());
            program.press(QKeyCombination(Qt::CTRL, Qt::Key_S));
            break;
        case Ending::otherTab:
            program.view().clickTab(1);
            ASSERT_TRUE(test::waitUntilIdle());
            program.press(QKeyCombination(Qt::CTRL, Qt::Key_S));
            break;
        }
        store.finishSaveInFlight();
        ASSERT_TRUE(test::waitUntilIdle());
        EXPECT_EQ(savedScreens(written), returned) << "the file holds what Return would have stored";
        if (ending == Ending::close || ending == Ending::quit || ending == Ending::openAnother
            || ending == Ending::newProject) {
            EXPECT_EQ(program.dialogs.saveQuestions.size(), changed ? 1u : 0u)
                << "a changed project is asked about once, an unchanged one not at all";
        }
    }
}

// The "Too large" messages the page shows.
QStringList refusalsShown(QWidget *page)
{
    QStringList shown;
    if (!page)
        return shown;
    for (const QLabel *label : page->findChildren<QLabel *>()) {
        if (label->isVisibleTo(page) && label->text().startsWith(QStringLiteral("Too large")))
            shown << label->text();
    }
    return shown;
}

// Every number field found on the pages of every kind of screen: a refused entry's message stands
// on the page built anew after another tab, until the field is edited again.
TEST(OpenEntryBeforeWrites, ARefusalStandsOnThePageBuiltAnewUntilTheFieldIsEdited)
{
    FieldWalk walk;
    Program program(true);
    walk.saveAndOpenEveryKind(program);
    const auto entryFields = [&] { return program.view().detailContent()->findChildren<EntryField *>(); };
    for (const QString &page : {QStringLiteral("Window"), QStringLiteral("Split"), QStringLiteral("Columns"),
                                QStringLiteral("Beamers"), QStringLiteral("Lead")}) {
        FieldWalk::show(program, page);
        const qsizetype count = entryFields().size();
        for (qsizetype i = 0; i < count; ++i) {
            FieldWalk::show(program, page);
            EntryField *field = entryFields().value(i);
            ASSERT_NE(field, nullptr);
            if (!field->isVisibleTo(program.view().detailContent()))
                continue;
            SCOPED_TRACE(QStringLiteral("%1, %2 \"%3\"").arg(page).arg(i).arg(field->text()).toStdString());
            ASSERT_TRUE(refusalsShown(program.view().detailContent()).isEmpty());
            field->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QStringLiteral("99999999"));
            QTest::keyClick(field, Qt::Key_Return);
            ASSERT_TRUE(test::waitUntilIdle());
            const QStringList said = refusalsShown(program.view().detailContent());
            ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();

            program.view().clickTab(1);
            ASSERT_TRUE(test::waitUntilIdle());
            program.view().clickTab(0);
            FieldWalk::show(program, page);
            EXPECT_EQ(refusalsShown(program.view().detailContent()), said) << "the page built anew says it again";

            field = entryFields().value(i);
            ASSERT_NE(field, nullptr);
            field->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_1);
            EXPECT_TRUE(refusalsShown(program.view().detailContent()).isEmpty()) << "an edit takes it away";
            QTest::keyClick(field, Qt::Key_Escape);
            ASSERT_TRUE(test::waitUntilIdle());
        }
    }
}

// Graphite 8 x 1 with the last row half shows "0.5": "1" (1.5 rows live), Backspace, "0.5" and
// any ending put the half row back, 8 panels, and the file holds it.
TEST(OpenEntryBeforeWrites, TheHalfRowTypedBackAsZeroPointFiveIsTheRowAgain)
{
    const QString name = QStringLiteral("height-0.5-retyped-graphite-8x1-last-row-half-sx40-empties.ledproject");
    enum class End { returnKey, tab, save, autosave, otherTab };
    for (const End end : {End::returnKey, End::tab, End::save, End::autosave, End::otherTab}) {
        SCOPED_TRACE(int(end));
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        ASSERT_TRUE(writableCopy(name, path));
        Program program;
        ProjectStore &store = program.store();
        ASSERT_TRUE(program.controller->openRecentAction(path));
        ASSERT_TRUE(test::waitUntilIdle());
        ASSERT_EQ(store.totalPanelCount(), 8);
        SizeField *height = program.dimensions()->heightField();
        ASSERT_EQ(height->text(), QStringLiteral("0.5"));
        program.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(program.window()));
        height->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(test::waitUntil([&] { return height->hasFocus(); }));
        QTest::keyClick(height, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(height, QStringLiteral("1"));
        ASSERT_EQ(program.first().heightRows, 2) << "1.5 rows while typing";
        QTest::keyClick(height, Qt::Key_Backspace);
        QTest::keyClicks(height, QStringLiteral("0.5"));
        switch (end) {
        case End::returnKey:
            QTest::keyClick(height, Qt::Key_Return);
            break;
        case End::tab:
            QTest::keyClick(height, Qt::Key_Tab);
            break;
        case End::save:
            program.press(QKeyCombination(Qt::CTRL, Qt::Key_S));
            break;
        case End::autosave:
            store.setAutoSaveInterval(std::chrono::milliseconds(20));
            store.scheduleAutoSave();
            ASSERT_TRUE(test::waitUntil([&] { return store.lastAutoSaveDate().has_value(); }));
            break;
        case End::otherTab:
            program.view().clickTab(1);
            ASSERT_TRUE(test::waitUntilIdle());
            program.view().clickTab(0);
            break;
        }
        store.finishSaveInFlight();
        ASSERT_TRUE(test::waitUntilIdle());
        EXPECT_EQ(program.first().heightRows, 1);
        EXPECT_TRUE(program.first().lastRowHalf);
        EXPECT_EQ(store.totalPanelCount(), 8);
        ASSERT_NE(program.dimensions(), nullptr);
        EXPECT_EQ(program.dimensions()->heightField()->text(), QStringLiteral("0.5"));
        QLabel *message = program.dimensions()->heightMessage();
        EXPECT_FALSE(message && message->isVisibleTo(program.dimensions())) << message->text().toStdString();
        if (end == End::save || end == End::autosave) {
            ProjectStore fresh;
            ASSERT_TRUE(fresh.openProject(path));
            EXPECT_EQ(fresh.walls().front().heightRows, 1);
        }
    }
}

// S3, Graphite 3 x 10: "12" typed into its width, the autosave, then "00" more: 1200 is refused,
// and the width goes back to 3, where the entry began, not to the 12 the autosave stored.
TEST(OpenEntryBeforeWrites, AnAutosaveInsideAnEntryLeavesItOneEntry)
{
    const QString name = QStringLiteral("autosave-pause-mid-entry-s3-graphite-3x10-mctrl660.ledproject");
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    ASSERT_TRUE(writableCopy(name, path));
    Program program;
    ProjectStore &store = program.store();
    ASSERT_TRUE(program.controller->openRecentAction(path));
    ASSERT_TRUE(test::waitUntilIdle());
    const QUuid s3 = FieldWalk::screenNamed(program, QStringLiteral("S3"));
    program.view().selection().set(NavSelection::wall(s3));
    ASSERT_TRUE(test::waitUntilIdle());
    const auto width = [&] { return store.findWall(s3)->widthPanels; };
    ASSERT_EQ(width(), 3);
    const ScreenWall began = *store.findWall(s3);

    program.focusWidth();
    QTest::keyClick(program.width(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(program.width(), QStringLiteral("12"));
    store.setAutoSaveInterval(std::chrono::milliseconds(20));
    store.scheduleAutoSave();
    ASSERT_TRUE(test::waitUntil([&] { return store.lastAutoSaveDate().has_value(); }));
    store.finishSaveInFlight();
    store.setAutoSaveInterval(std::chrono::minutes(2)); // one autosave in the entry, not one per key
    {
        ProjectStore saved;
        ASSERT_TRUE(saved.openProject(path));
        EXPECT_EQ(saved.findWall(s3)->widthPanels, 12) << "the autosave wrote what Return would have";
    }
    EXPECT_EQ(program.width()->text(), QStringLiteral("12")) << "the typing goes on undisturbed";
    EXPECT_TRUE(program.width()->hasFocus());

    QTest::keyClicks(program.width(), QStringLiteral("00"));
    EXPECT_EQ(program.widthMessage(), QString::fromUtf8(kTooLarge));
    QTest::keyClick(program.width(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntilIdle());
    EXPECT_EQ(width(), 3) << "back where the entry began";
    EXPECT_EQ(*store.findWall(s3), began);
    EXPECT_EQ(program.width()->text(), QStringLiteral("3"));
    EXPECT_EQ(program.widthMessage(), QString::fromUtf8(kTooLarge));
    EXPECT_TRUE(store.isDirty()) << "the file holds 12";
    program.press(QKeyCombination(Qt::CTRL, Qt::Key_S));
    store.finishSaveInFlight();
    ProjectStore saved;
    ASSERT_TRUE(saved.openProject(path));
    EXPECT_EQ(saved.findWall(s3)->widthPanels, 3);
}

// An entry that ends where it began (refused, erased, Escape, or a refused canvas size that never
// wrote) leaves the project as saved: clean, so opening another file asks nothing.
TEST(OpenEntryBeforeWrites, AnEntryThatChangedNothingLeavesTheProjectSaved)
{
    const QString name = QStringLiteral(
        "typed-size-hand-route-graphite-4x3-sx40-A1-onto-0-0-type-width-10-keeps-3-of-12.ledproject");
    struct Run
    {
        const char *name;
        bool canvas; // the canvas window's width instead of the screen's
        const char *keys;
        bool backspaces, escape;
    };
    const Run runs[] = {
        {"width refused", false, "99999999", false, false},
        {"width erased", false, "12", true, false},
        {"width escaped", false, "12", false, true},
        {"canvas width refused", true, "abc", false, false},
        {"canvas width escaped", true, "3900", false, true},
    };
    for (const Run &r : runs) {
        SCOPED_TRACE(r.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        ASSERT_TRUE(writableCopy(name, path));
        Program program(true);
        ProjectStore &store = program.store();
        ASSERT_TRUE(program.controller->openRecentAction(path));
        ASSERT_TRUE(test::waitUntilIdle());
        ASSERT_FALSE(store.isDirty());
        const std::vector<ScreenWall> before = store.walls();
        program.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(program.window()));
        QLineEdit *field = r.canvas ? static_cast<QLineEdit *>(program.editor()->findChild<CanvasOverrideField *>())
                                    : program.width();
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(test::waitUntil([&] { return field->hasFocus(); }));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(r.keys));
        if (r.backspaces) {
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        QTest::keyClick(field, r.escape ? Qt::Key_Escape : Qt::Key_Return);
        ASSERT_TRUE(test::waitUntilIdle());
        EXPECT_EQ(store.walls(), before);
        EXPECT_FALSE(store.isDirty());
        EXPECT_FALSE(store.isAutoSaveScheduled());
        program.dialogs.openLocation = path;
        program.press(QKeyCombination(Qt::CTRL, Qt::Key_O));
        ASSERT_TRUE(test::waitUntilIdle());
        EXPECT_TRUE(program.dialogs.saveQuestions.empty());
    }
}

// The run: an entry left refused, the autosave, then closing: the project is clean and
// saved at the width the entry began from, so closing asks nothing and the file opens at 4 x 3.
TEST(OpenEntryBeforeWrites, AfterTheAutosaveClosingAsksNothingAndTheFileOpensAtTheStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(kRefusedFile));
    ASSERT_TRUE(writableCopy(QString::fromLatin1(kRefusedFile), path));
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
