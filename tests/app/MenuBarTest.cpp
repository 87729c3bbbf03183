/*
 * Drives the program's menus by triggering their actions or pressing their shortcuts, then checks
 * the stores, the settings, the undo stack and the questions asked. The fixture builds an
 * AppController on scripted dialogs and, in makeBar(), a MenuBar on that controller; helpers turn
 * menus into lines of text or find an action by its text. Settings and the inventories folder
 * outlive a test, so SetUp clears both, and tests that loop over cases run TearDown and SetUp for
 * each case. Saves, inventory reads and the tour's start finish later, so tests wait for them
 * before checking results.
 */
#include "app/AboutWindow.h"
#include "app/AppController.h"
#include "app/Dialogs.h"
#include "app/ExpertModeSetting.h"
#include "app/MainWindow.h"
#include "app/MenuBar.h"
#include "help/feedback/FeedbackView.h"
#include "inventory/InventoryStore.h"
#include "model/PowerStandard.h"
#include "store/ProjectStore.h"
#include "support/OpenedUrls.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

// Answers every modal question from a script and counts what was asked.
class ScriptedDialogs : public Dialogs
{
public:
    // Left alone, the script declines: Cancel for the save question, false for a confirmation and
    // no path from a panel. A test has to set the answer that lets a command go on, and do so
    // before it triggers the command.
    SaveChangesAnswer saveChangesAnswer = SaveChangesAnswer::cancel;
    std::vector<UnsavedChangesAction> saveChangesActions;
    bool confirmAnswer = false;
    std::optional<QString> saveLocation;
    std::optional<QString> openLocation;
    std::optional<QString> openFile;
    std::vector<OpenPanelRequest> openFilePanels;

    int saveChangesAsked = 0;
    int confirmAsked = 0;
    int saveLocationAsked = 0;
    int openLocationAsked = 0;
    QStringList warnings;
    QStringList revealed;
    QStringList warningTexts;
    QStringList warningDetails;

    SaveChangesAnswer askSaveChanges(const QString &, UnsavedChangesAction action) override
    {
        ++saveChangesAsked;
        saveChangesActions.push_back(action);
        return saveChangesAnswer;
    }
    bool confirm(const QString &, const QString &, const QString &) override
    {
        ++confirmAsked;
        return confirmAnswer;
    }
    void warn(const QString &title, const QString &text, const QString &details = QString()) override
    {
        warnings << title;
        warningTexts << text;
        warningDetails << details;
    }
    // Records the title alone, so after this call warnings is longer than warningTexts and
    // warningDetails, and equal indexes no longer belong to the same message.
    void warnFailedFiles(const QString &title, const QString &, const std::vector<FailedFile> &) override
    {
        warnings << title;
    }
    // Leaves no trace, so a test cannot tell from this class whether an information message was
    // shown.
    void inform(const QString &, const QString &) override {}
    std::optional<QString> askName(const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> runSavePanel(const SavePanelRequest &) override
    {
        ++saveLocationAsked;
        return saveLocation;
    }
    std::optional<QString> runFolderPanel(const FolderPanelRequest &) override { return std::nullopt; }
    void revealInFileBrowser(const QString &path) override { revealed << path; }
    std::optional<QString> runOpenPanel(const OpenPanelRequest &request) override
    {
        // Panels for a project file are only counted. Any other request is kept whole, so that a
        // test can check its title, and gets its answer from openFile instead of openLocation.
        if (request.purpose == PanelPurpose::projectFile) {
            ++openLocationAsked;
            return openLocation;
        }
        openFilePanels.push_back(request);
        return openFile;
    }
};

// One line per item: "-" a divider, "> " a submenu (its items indented), "[x] "/"[ ] " a
// choice, "(off) " a disabled item, then the text and, after a tab, the shortcut.
void describeMenu(QMenu *menu, const std::string &indent, std::vector<std::string> &lines)
{
    // As the menu opens: some items are brought up to date only then.
    emit menu->aboutToShow();
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            lines.push_back(indent + "-");
            continue;
        }
        std::string line = indent;
        if (action->menu())
            line += "> ";
        // The marks are added in a fixed order, submenu, check mark, disabled, so a disabled and
        // checked item would read "[x] (off) Name". Expected lines have to use the same order.
        if (action->isCheckable())
            line += action->isChecked() ? "[x] " : "[ ] ";
        if (!action->isEnabled())
            line += "(off) ";
        // The raw text is used, so an "&" doubled for display stays doubled in the line, as in
        // "Rock && Roll". Only the titles on the bar are cleaned of their mnemonic marks.
        line += action->text().toStdString();
        // PortableText gives "Ctrl+Shift+N" whatever the platform or language, so the expected
        // lines hold everywhere.
        if (!action->shortcut().isEmpty())
            line += "\t" + action->shortcut().toString(QKeySequence::PortableText).toStdString();
        // Added before the recursion, so a submenu's title comes first and its items follow two
        // spaces deeper: below "  > Open Recent" they start with four spaces.
        lines.push_back(line);
        if (action->menu())
            describeMenu(action->menu(), indent + "  ", lines);
    }
}


// Gives the whole bar as one flat list, with titles unindented and items indented by two spaces.
// It needs a menu behind each entry of the bar, since describeMenu() uses the pointer unchecked.
std::vector<std::string> describeBar(const QMenuBar &bar)
{
    std::vector<std::string> lines;
    for (const QAction *action : bar.actions()) {
        lines.push_back(test::shownMenuTitle(action->text()).toStdString());
        describeMenu(action->menu(), "  ", lines);
    }
    return lines;
}

// Compares titles as the user sees them, so the mnemonic marks in the action texts do not matter
// to callers. Returns null when no title matches.
QMenu *findMenu(const QMenuBar &bar, const QString &title)
{
    for (QAction *action : bar.actions())
        if (test::shownMenuTitle(action->text()) == title)
            return action->menu();
    return nullptr;
}

// Searches depth first and returns the first match: an item is compared, then its submenu is
// searched, then the next item follows. The text must match exactly, with "&" doubled where the
// menu doubles it. A null menu is not allowed.
QAction *findAction(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu())
            if (QAction *inner = findAction(action->menu(), text))
                return inner;
    }
    return nullptr;
}

// Holds one controller with its scripted dialogs, its temporary folder and, once makeBar() has
// run, its bar. The bar is built on the controller and the controller on the dialogs, so they are
// made in that order and torn down in reverse.
class MenuBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loops over cases call TearDown and SetUp again: every case starts from nothing.
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        // Assigned in place rather than replaced, because the controller is given this very
        // object. Answers and counters of an earlier case are wiped with it.
        dialogs = ScriptedDialogs();
        test::clearSettings();
        QDir(InventoryStore::defaultInventoriesFolder()).removeRecursively();
        // Comes after the settings and the inventories folder are cleared, so the new controller
        // finds nothing left over by an earlier case.
        controller = std::make_unique<AppController>(dialogs);
    }
    void TearDown() override
    {
        // The bar goes first because it was built on the controller. The settings are cleared
        // last, so a value written while the two close does not reach the next test either.
        bar.reset();
        controller.reset();
        test::clearSettings();
    }

    // The bar of a running program, whose inventories were read after its first frame.
    MenuBar &makeBar(MenuBar::Services services = {})
    {
        // The inventories are read before the bar exists, so the Edit menu has its inventory rows
        // from the start. A test that wants the bar before that reading has to construct MenuBar
        // itself.
        controller->inventoryStore().startNow();
        bar = std::make_unique<MenuBar>(*controller, std::move(services));
        return *bar;
    }
    // Looks the action up afresh in the fixture's bar, so makeBar() must have run. Callers should
    // not keep the pointer of an entry in a menu that gets rebuilt, such as the recent files: the
    // old action may be deleted.
    QAction *action(const QString &menuTitle, const QString &text) const
    {
        QMenu *menu = findMenu(*bar, menuTitle);
        return menu ? findAction(menu, text) : nullptr;
    }
    // Triggers a command the way a click does; fails the test when it is missing.
    void trigger(const QString &menuTitle, const QString &text)
    {
        QAction *a = action(menuTitle, text);
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but goes
        // on with its next line.
        ASSERT_NE(a, nullptr) << menuTitle.toStdString() << " / " << text.toStdString();
        a->trigger();
    }
public:
    QString path(const QString &name) const { return dir->filePath(name); }
    // A project file on disk named after its file.
    QString writeProject(const QString &name)
    {
        // A separate store writes the file, so the controller's own store keeps its current file,
        // its name and its unsaved state.
        ProjectStore other;
        const QString file = path(name);
        // completeBaseName() cuts just the last suffix, so "Arena.final.ledproject" holds a
        // project named "Arena.final". The recent files menu shows the same file as "Arena".
        other.setProjectName(QFileInfo(file).completeBaseName());
        EXPECT_TRUE(other.saveProject(file));
        return file;
    }
    ProjectStore &store() { return controller->store(); }
    InventoryStore &inventories() { return controller->inventoryStore(); }
    // A client inventory file in the program's inventories folder.
    QString writeInventory(const QString &name, const QByteArray &bytes = "Canonical Name,In Stock\nBolt,1\n")
    {
        // The store makes the folder at its start-up, which may not have run yet.
        QDir().mkpath(InventoryStore::defaultInventoriesFolder());
        const QString file = InventoryStore::defaultInventoriesFolder() + u'/' + name;
        QFile out(file);
        // Counts as written only when all bytes were taken; write() returns -1 on failure. The
        // file is closed when "out" goes out of scope, so the content is on disk when the caller
        // continues.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        return file;
    }
    std::vector<std::string> editMenu() const
    {
        std::vector<std::string> lines;
        describeMenu(findMenu(*bar, QStringLiteral("Edit")), "", lines);
        return lines;
    }

protected:

    std::unique_ptr<QTemporaryDir> dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<AppController> controller;
    std::unique_ptr<MenuBar> bar;
};

// ---- Titles, order, shortcuts, check marks and enabled states ------------------------------------

struct BarCase
{
    const char *name;
    // The fixture arrives as a plain MenuBarTest reference, through which the test bodies cannot
    // reach protected members. That is why writeProject() and its neighbours are public.
    std::function<void(MenuBarTest &, AppController &)> arrange;
    bool withTour;
    std::vector<std::string> expected;
};

TEST_F(MenuBarTest, TitlesOrderShortcutsAndStatesFollowTheStores)
{
    const std::vector<std::string> fileHead = {
        "File",
        "  New Project\tCtrl+N",
        "  Add Screen\tCtrl+Shift+N",
        "  -",
        "  Save\tCtrl+S",
        "  Save As…\tCtrl+Shift+S",
        "  Open…\tCtrl+O",
        "  -",
        "  > Open Recent",
    };
    const auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto &part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<std::string> noRecents = {"    (off) No Recent Projects"};
    const std::vector<std::string> quit = {"  -", "  Quit Velmarind\tCtrl+Q"};
    const std::vector<std::string> edit = {"Edit",
                                           "  (off) Undo\tCtrl+Z",
                                           "  (off) Redo\tCtrl+Shift+Z",
                                           "  -",
                                           "  (off) Inventory",
                                           "  [x] None",
                                           "  [ ] GENERIC",
                                           "  -",
                                           "  Import Inventory CSV…",
                                           "  Reload Inventories"};
    const auto view = [](bool expert) {
        return std::vector<std::string>{"View", std::string("  ") + (expert ? "[x]" : "[ ]") + " Expert Mode\tCtrl+Shift+E"};
    };
    const auto units = [](bool metric, PowerStandard current) {
        // Compares each row with the current standard, so exactly one of the six power rows is
        // expected with a check mark.
        const auto mark = [&](PowerStandard s) { return std::string(s == current ? "[x] " : "[ ] "); };
        const auto row = [&](PowerStandard s) { return "  " + mark(s) + powerStandardMenuLabel(s).toStdString(); };
        return std::vector<std::string>{
            "Units",
            "  (off) Measurement Units",
            std::string("  ") + (metric ? "[ ]" : "[x]") + " Imperial (ft, lbs, in)",
            std::string("  ") + (metric ? "[x]" : "[ ]") + " Metric (m, kg, mm)",
            "  -",
            "  (off) Power Standard",
            "  (off) — 3-Phase —",
            row(PowerStandard::usa),
            row(PowerStandard::euroLight),
            row(PowerStandard::euroHeavy),
            "  -",
            "  (off) — Single-Phase —",
            row(PowerStandard::usa1P),
            row(PowerStandard::euroLight1P),
            row(PowerStandard::euroHeavy1P),
        };
    };
    const auto exportMenu = [](bool screens) {
        // The three export commands for screens share one state. False gives "  (off) " in front
        // of each, true gives just the indent.
        const std::string state = std::string("  ") + (screens ? "" : "(off) ");
        // The gear list of these projects is empty: no gear templates here.
        return std::vector<std::string>{"Export",
                                        "  (off) Export Gear List CSV…",
                                        "  -",
                                        state + "Export SVG for Illustrator…",
                                        state + "Export JSX for After Effects…",
                                        state + "Export Resolume Arena Output…"};
    };
    const std::vector<std::string> products = {"Products", "  Manage Products…"};
    const std::vector<std::string> help = {"Help", "  Velmarind Help	Ctrl+/", "  -", "  Send Feedback…", "  -",
                                           "  Terms of Service", "  Privacy Policy", "  -", "  About Velmarind"};
    const std::vector<std::string> helpWithTour = {"Help", "  Velmarind Help	Ctrl+/", "  -", "  Start App Tour…", "  -",
                                                   "  Send Feedback…", "  -", "  Terms of Service", "  Privacy Policy",
                                                   "  -", "  About Velmarind"};

    const std::vector<BarCase> cases = {
        {"fresh start", [](MenuBarTest &, AppController &) {}, false,
         join({fileHead, noRecents, quit, edit, view(false), units(false, PowerStandard::usa), products, exportMenu(false), help})},
        {"metric, single-phase 32A, expert mode, two recent files",
         [](MenuBarTest &t, AppController &c) {
             c.store().setUseMetric(true);
             c.store().setPowerStandard(PowerStandard::euroHeavy1P);
             c.expertMode().setOn(true);
             // The file added last is listed first, so "Arena" stands above "Rock && Roll" in the
             // expected lines although it is added second.
             c.store().recentProjects().add(t.writeProject(QStringLiteral("Rock & Roll.ledproject")));
             c.store().recentProjects().add(t.writeProject(QStringLiteral("Arena.final.ledproject")));
         },
         false,
         join({fileHead, {"    Arena", "    Rock && Roll", "    -", "    Clear Recents"}, quit, edit, view(true),
               units(true, PowerStandard::euroHeavy1P), products, exportMenu(false), help})},
        {"three-phase 16A, tour available, a dirty project",
         [](MenuBarTest &, AppController &c) {
             // The unsaved change made next to this shows up nowhere in the expected lines: the
             // menus must not differ for a dirty project.
             c.store().setPowerStandard(PowerStandard::euroLight);
             c.store().setProjectName(QStringLiteral("Edited"));
         },
         true,
         join({fileHead, noRecents, quit, edit, view(false), units(false, PowerStandard::euroLight), products, exportMenu(false),
               helpWithTour})},
        {"a screen with panels to export",
         [](MenuBarTest &, AppController &c) {
             // The screen of a fresh project leaves the screen exports disabled, as the first case
             // shows. With 8 by 4 panels on it the three commands have to become available.
             c.store().updateWall(c.store().walls().front().id, [](ScreenWall &w) {
                 w.widthPanels = 8;
                 w.heightRows = 4;
             });
         },
         false, join({fileHead, noRecents, quit, edit, view(false), units(false, PowerStandard::usa), products, exportMenu(true), help})},
    };

    for (const BarCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once for this test, so the first round throws away
        // that unused state. Each later round throws away the case before it.
        TearDown();
        SetUp();
        MenuBar::Services services;
        // Without a tour control the Help menu is expected to leave out "Start App Tour…" together
        // with its divider, not to show it disabled.
        if (c.withTour)
            services.tour = TourControl{[] { return false; }, [] {}, [] {}};
        // Built first, arranged after: what is shown has to follow the stores' signals.
        makeBar(services);
        c.arrange(*this, *controller);
        EXPECT_EQ(describeBar(*bar), c.expected);
    }
}

TEST_F(MenuBarTest, NamesInMenuTextsAreEscapedAndPlain)
{
    makeBar();
    store().recentProjects().add(writeProject(QStringLiteral("R&D <b>Show.ledproject")));
    // The lookup is itself the check: the "&" of the file name must come out doubled and "<b>"
    // must stay as typed, or no action is found.
    QAction *entry = action(QStringLiteral("File"), QStringLiteral("R&&D <b>Show"));
    ASSERT_NE(entry, nullptr);
    // No mnemonic sneaks in: the "&" is shown as it is.
    EXPECT_TRUE(QKeySequence::mnemonic(entry->text()).isEmpty());
}

// ---- Units and power standard --------------------------------------------------------------------

TEST_F(MenuBarTest, MeasurementUnitsSetTheStoreAndTheSetting)
{
    makeBar();
    QAction *imperial = action(QStringLiteral("Units"), QStringLiteral("Imperial (ft, lbs, in)"));
    QAction *metric = action(QStringLiteral("Units"), QStringLiteral("Metric (m, kg, mm)"));
    ASSERT_TRUE(imperial && metric);

    // Fresh settings start with imperial units, so this first trigger is a real change and has to
    // move the check mark.
    metric->trigger();
    EXPECT_TRUE(store().useMetric());
    EXPECT_TRUE(QSettings().value(QStringLiteral("useMetric")).toBool());
    EXPECT_TRUE(metric->isChecked());
    EXPECT_FALSE(imperial->isChecked());

    // Choosing the current one again keeps it.
    metric->trigger();
    EXPECT_TRUE(store().useMetric());
    EXPECT_TRUE(metric->isChecked());

    // A change made elsewhere (the welcome screen) moves the check mark.
    store().setUseMetric(false);
    EXPECT_TRUE(imperial->isChecked());
    EXPECT_FALSE(metric->isChecked());
}

TEST_F(MenuBarTest, EachPowerStandardRowSetsItsStandard)
{
    makeBar();
    QMenu *units = findMenu(*bar, QStringLiteral("Units"));
    ASSERT_NE(units, nullptr);
    // The order is not that of the menu, and each standard differs from the one before it. The
    // first differs from the default, usa, so each trigger has to change something to pass.
    for (PowerStandard standard : {PowerStandard::euroHeavy1P, PowerStandard::usa, PowerStandard::euroLight1P,
                                   PowerStandard::euroHeavy, PowerStandard::usa1P, PowerStandard::euroLight}) {
        SCOPED_TRACE(storedText(standard).toStdString());
        QAction *row = findAction(units, powerStandardMenuLabel(standard));
        ASSERT_NE(row, nullptr);
        row->trigger();
        EXPECT_EQ(store().powerStandard(), standard);
        EXPECT_EQ(QSettings().value(QStringLiteral("powerStandard")).toString(), storedText(standard));
        // All rows are looked at after each choice, so a mark left behind on the previous row
        // fails as well as a missing one on the new row.
        for (PowerStandard other : EnumCases<PowerStandard>::values)
            EXPECT_EQ(findAction(units, powerStandardMenuLabel(other))->isChecked(), other == standard);
    }
}

TEST_F(MenuBarTest, PowerStandardHeaderRowsChangeNothing)
{
    makeBar();
    // Set to something other than the default, so that a header row which reset the standard would
    // be noticed.
    store().setPowerStandard(PowerStandard::euroLight1P);
    for (const QString &header : {QStringLiteral("— 3-Phase —"), QStringLiteral("— Single-Phase —")}) {
        QAction *row = action(QStringLiteral("Units"), header);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->isCheckable());
        // QAction ignores trigger() while it is disabled, so a header stays without effect even
        // when it is activated from code.
        row->trigger();
        EXPECT_EQ(store().powerStandard(), PowerStandard::euroLight1P);
    }
    EXPECT_TRUE(action(QStringLiteral("Units"), powerStandardMenuLabel(PowerStandard::euroLight1P))->isChecked());
}

// ---- Expert mode -----------------------------------------------------------------------------------

TEST_F(MenuBarTest, ExpertModeCheckMarkFollowsTheConfirmation)
{
    struct Case
    {
        const char *name;
        bool confirm;
        bool expectedOn;
    };
    for (const Case &c : {Case{"cancelled", false, false}, Case{"confirmed", true, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        makeBar();
        dialogs.confirmAnswer = c.confirm;
        QAction *expert = action(QStringLiteral("View"), QStringLiteral("Expert Mode"));
        ASSERT_NE(expert, nullptr);
        // A checkable action flips its own mark when triggered, before the question is answered.
        // After a cancelled confirmation the mark has to be put back, which is what the first case
        // checks.
        expert->trigger();
        EXPECT_EQ(dialogs.confirmAsked, 1);
        EXPECT_EQ(controller->expertMode().isOn(), c.expectedOn);
        EXPECT_EQ(expert->isChecked(), c.expectedOn);
        EXPECT_EQ(QSettings().value(QStringLiteral("expertMode"), false).toBool(), c.expectedOn);
    }
}

TEST_F(MenuBarTest, ExpertModeTurnsOffWithoutAQuestion)
{
    // Switched on before the bar is built, so the mark has to come from the current state at
    // construction, not from a change signal.
    controller->expertMode().setOn(true);
    makeBar();
    QAction *expert = action(QStringLiteral("View"), QStringLiteral("Expert Mode"));
    ASSERT_TRUE(expert && expert->isChecked());
    expert->trigger();
    EXPECT_EQ(dialogs.confirmAsked, 0);
    EXPECT_FALSE(controller->expertMode().isOn());
    EXPECT_FALSE(expert->isChecked());

    // Switched on elsewhere: the check mark follows.
    controller->expertMode().setOn(true);
    EXPECT_TRUE(expert->isChecked());
}

// ---- Project commands ------------------------------------------------------------------------------

TEST_F(MenuBarTest, SaveWithoutAFileAsksForOneAndWrites)
{
    makeBar();
    // Renaming marks the project as changed while it still has no file. Save must then go through
    // the panel, which answers with the path set on the next line.
    store().setProjectName(QStringLiteral("Tour"));
    dialogs.saveLocation = path(QStringLiteral("Festival.ledproject"));
    trigger(QStringLiteral("File"), QStringLiteral("Save"));
    // Written on a worker; the window takes the result when it is done.
    ASSERT_TRUE(test::waitUntil([&] { return !store().isSaveInFlight(); }));
    EXPECT_EQ(dialogs.saveLocationAsked, 1);
    EXPECT_TRUE(QFileInfo(*dialogs.saveLocation).isFile());
    EXPECT_EQ(store().currentProjectURL(), dialogs.saveLocation);
    EXPECT_FALSE(store().isDirty());
    // The recent list picked the file up and the menu shows it.
    EXPECT_NE(action(QStringLiteral("File"), QStringLiteral("Festival")), nullptr);
}

TEST_F(MenuBarTest, SaveOnACleanProjectWithAFileWritesItAgain)
{
    makeBar();
    const QString file = path(QStringLiteral("Clean.ledproject"));
    ASSERT_TRUE(store().saveProject(file));
    ASSERT_FALSE(store().isDirty());
    // The file is deleted after a successful save, so its return shows that Save really wrote. Had
    // Save skipped the unchanged project, the file would stay missing.
    ASSERT_TRUE(QFile::remove(file));
    trigger(QStringLiteral("File"), QStringLiteral("Save"));
    ASSERT_TRUE(test::waitUntil([&] { return !store().isSaveInFlight(); }));
    EXPECT_EQ(dialogs.saveLocationAsked, 0);
    EXPECT_TRUE(QFileInfo(file).isFile());
}

TEST_F(MenuBarTest, SavePanelCancelledWritesNothing)
{
    makeBar();
    store().setProjectName(QStringLiteral("Unsaved"));
    dialogs.saveLocation.reset();
    trigger(QStringLiteral("File"), QStringLiteral("Save"));
    EXPECT_EQ(dialogs.saveLocationAsked, 1);
    EXPECT_TRUE(store().isDirty());
    EXPECT_FALSE(store().currentProjectURL());
    // Looks at the whole folder rather than one path, so a file written under an unexpected name
    // fails too.
    EXPECT_TRUE(QDir(dir->path()).entryList(QDir::Files).isEmpty());
}

TEST_F(MenuBarTest, SaveAsAlwaysAsksAndMovesToTheNewFile)
{
    makeBar();
    ASSERT_TRUE(store().saveProject(path(QStringLiteral("First.ledproject"))));
    dialogs.saveLocation = path(QStringLiteral("Second.ledproject"));
    trigger(QStringLiteral("File"), QStringLiteral("Save As…"));
    ASSERT_TRUE(test::waitUntil([&] { return !store().isSaveInFlight(); }));
    EXPECT_EQ(dialogs.saveLocationAsked, 1);
    EXPECT_TRUE(QFileInfo(*dialogs.saveLocation).isFile());
    EXPECT_EQ(store().currentProjectURL(), dialogs.saveLocation);
    // Save As takes the project name from the chosen file: "Second.ledproject" turns the project
    // into "Second". The project is not left with its earlier name.
    EXPECT_EQ(store().projectName(), QStringLiteral("Second"));
}

// One row of the unsaved-changes rule shared by New Project, Open and Open Recent: the question
// appears only for a dirty project, and a Cancel there must keep the work.
struct ReplaceCase
{
    const char *name;
    bool dirty;
    SaveChangesAnswer answer;
    bool expectAsked;
    bool expectReplaced;
};

// The clean row is given Cancel as its answer. If the question came up all the same, the project
// would be kept and the row would fail on both expectations.
const ReplaceCase kReplaceCases[] = {
    {"clean: no question", false, SaveChangesAnswer::cancel, false, true},
    {"dirty, Cancel: kept", true, SaveChangesAnswer::cancel, true, false},
    {"dirty, Don't Save: replaced", true, SaveChangesAnswer::dontSave, true, true},
};

TEST_F(MenuBarTest, NewProjectAsksAboutUnsavedChangesFirst)
{
    for (const ReplaceCase &c : kReplaceCases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        makeBar();
        // Two screens tell the old project from a new one, which has a single screen. The two
        // edits also leave the project dirty unless the save below clears that.
        store().setWalls({ScreenWall{}, ScreenWall{}});
        store().setProjectName(QStringLiteral("Work"));
        if (!c.dirty) {
            ASSERT_TRUE(store().saveProject(path(QStringLiteral("Work.ledproject"))));
        }
        dialogs.saveChangesAnswer = c.answer;
        trigger(QStringLiteral("File"), QStringLiteral("New Project"));
        EXPECT_EQ(dialogs.saveChangesAsked, c.expectAsked ? 1 : 0);
        EXPECT_EQ(store().projectName() == QStringLiteral("New LED Project"), c.expectReplaced);
        EXPECT_EQ(store().walls().size(), c.expectReplaced ? 1u : 2u);
        // Unsaved changes remain only where the project was kept. After a replacement the project
        // is clean, whether it was clean before or its changes were dropped.
        EXPECT_EQ(store().isDirty(), !c.expectReplaced);
    }
}

TEST_F(MenuBarTest, OpenAsksAboutUnsavedChangesThenShowsThePanel)
{
    for (const ReplaceCase &c : kReplaceCases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        makeBar();
        dialogs.openLocation = writeProject(QStringLiteral("Opened.ledproject"));
        store().setProjectName(QStringLiteral("Work"));
        if (!c.dirty) {
            ASSERT_TRUE(store().saveProject(path(QStringLiteral("Work.ledproject"))));
        }
        dialogs.saveChangesAnswer = c.answer;
        trigger(QStringLiteral("File"), QStringLiteral("Open…"));
        EXPECT_EQ(dialogs.saveChangesAsked, c.expectAsked ? 1 : 0);
        // The panel comes after the question, so a cancelled question must leave this count at 0.
        EXPECT_EQ(dialogs.openLocationAsked, c.expectReplaced ? 1 : 0);
        EXPECT_EQ(store().projectName(), c.expectReplaced ? QStringLiteral("Opened") : QStringLiteral("Work"));
        if (c.expectReplaced) {
            EXPECT_EQ(store().currentProjectURL(), dialogs.openLocation);
        }
    }
}

TEST_F(MenuBarTest, OpenRecentAsksFirstThenOpensTheFile)
{
    for (const ReplaceCase &c : kReplaceCases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        makeBar();
        const QString file = writeProject(QStringLiteral("Recent Show.ledproject"));
        store().recentProjects().add(file);
        store().setProjectName(QStringLiteral("Work"));
        if (!c.dirty) {
            ASSERT_TRUE(store().saveProject(path(QStringLiteral("Work.ledproject"))));
        }
        dialogs.saveChangesAnswer = c.answer;
        trigger(QStringLiteral("File"), QStringLiteral("Recent Show"));
        EXPECT_EQ(dialogs.saveChangesAsked, c.expectAsked ? 1 : 0);
        EXPECT_EQ(store().projectName(), c.expectReplaced ? QStringLiteral("Recent Show") : QStringLiteral("Work"));
        // The opened file moved to the front of the list; the menu was rebuilt under the action.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The entry is looked up again after the deferred deletions ran, so a match is a live
        // action of the rebuilt submenu and not the one that was triggered.
        EXPECT_NE(action(QStringLiteral("File"), QStringLiteral("Recent Show")), nullptr);
    }
}

TEST_F(MenuBarTest, ClearRecentsEmptiesTheSubmenu)
{
    makeBar();
    store().recentProjects().add(writeProject(QStringLiteral("A.ledproject")));
    trigger(QStringLiteral("File"), QStringLiteral("Clear Recents"));
    // The submenu is rebuilt while one of its own actions is running, so old actions may only be
    // marked for deletion. Delivering those deletions now removes them before the lookups below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(store().recentProjects().urls().isEmpty());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("recentProjectURLs")));
    QAction *none = action(QStringLiteral("File"), QStringLiteral("No Recent Projects"));
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->isEnabled());
    EXPECT_EQ(action(QStringLiteral("File"), QStringLiteral("A")), nullptr);
}

TEST_F(MenuBarTest, AddScreenAppendsADefaultScreenAndMarksDirty)
{
    makeBar();
    const std::size_t before = store().walls().size();
    trigger(QStringLiteral("File"), QStringLiteral("Add Screen"));
    ASSERT_EQ(store().walls().size(), before + 1);
    EXPECT_TRUE(store().isDirty());
    // A fresh project already has one screen, so front and back are two different entries here,
    // and the added one must have an id of its own.
    EXPECT_NE(store().walls().back().id, store().walls().front().id);
}

TEST_F(MenuBarTest, ShortcutsWorkWithoutOpeningAMenu)
{
    QMainWindow window;
    // The window takes ownership of the bar, so the fixture's pointer stays empty. The window is a
    // local and goes before TearDown destroys the controller the bar was built on.
    window.setMenuBar(new MenuBar(*controller));
    window.show();
    window.activateWindow();
    // Shortcuts are handled for the active window only, so the key presses have to wait until the
    // window system has activated it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const std::size_t before = store().walls().size();
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(store().walls().size(), before + 1);

    // Turning expert mode on asks for a confirmation even when it comes from the shortcut, and the
    // script would decline it by default.
    dialogs.confirmAnswer = true;
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(controller->expertMode().isOn());
}

// ---- Undo and redo ----------------------------------------------------------------------------------

TEST_F(MenuBarTest, UndoAndRedoNameTheStepAndSwapTheScreens)
{
    QMainWindow window;
    auto *menuBar = new MenuBar(*controller);
    window.setMenuBar(menuBar);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QMenu *editMenu = findMenu(*menuBar, QStringLiteral("Edit"));
    ASSERT_NE(editMenu, nullptr);
    // Both actions are looked up once, under their plain texts, and then kept. Their texts change
    // with the step on the stack, so a later search for "Undo" could find nothing.
    QAction *undo = findAction(editMenu, QStringLiteral("Undo"));
    QAction *redo = findAction(editMenu, QStringLiteral("Redo"));
    ASSERT_TRUE(undo && redo);

    // A change of the screens registered the way the views do it: the store's own step.
    const std::vector<ScreenWall> before = store().walls();
    // Starting with n screens, the recorded step makes n + 1, undo returns to n, the redo shortcut
    // gives n + 1 and the undo shortcut n again. The step carries no name, so the menu texts stay
    // plain.
    store().recordWallsStep(controller->undoStack(), {}, [this] { store().addWall(); });
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    undo->trigger();
    EXPECT_EQ(store().walls().size(), before.size());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("Redo"));
    ASSERT_TRUE(redo->isEnabled());
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(store().walls().size(), before.size() + 1);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store().walls().size(), before.size());

    // A step with a name shows it.
    controller->undoStack().push(new QUndoCommand(QStringLiteral("Move Screen")));
    // Pushing a command discards the steps that could still be redone, so after the next undo the
    // only one left to redo is "Move Screen".
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Move Screen"));
    undo->trigger();
    EXPECT_EQ(redo->text(), QStringLiteral("Redo Move Screen"));
}

// Steps of one project never write its screens into the next one; a failed open keeps them.
TEST_F(MenuBarTest, NewProjectAndOpenEmptyTheUndoStack)
{
    struct Case
    {
        const char *name;
        // The ways to replace a project are plain functions, so commands from the menu and direct
        // calls to the store run through the same checks. They read the fixture's members when
        // called, after SetUp has renewed them.
        std::function<void()> replace;
        bool emptied;
    };
    const std::vector<Case> cases = {
        {"New Project", [this] { trigger(QStringLiteral("File"), QStringLiteral("New Project")); }, true},
        {"Open…",
         [this] {
             dialogs.openLocation = writeProject(QStringLiteral("Other.ledproject"));
             trigger(QStringLiteral("File"), QStringLiteral("Open…"));
         },
         true},
        {"Open Recent (and the welcome screen's open)",
         [this] { store().openProject(writeProject(QStringLiteral("Recent.ledproject"))); }, true},
        {"the welcome screen's new project", [this] { store().newProject(); }, true},
        {"a file that cannot be read", [this] { store().openProject(path(QStringLiteral("missing.ledproject"))); },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        makeBar();
        // The recorded step leaves unsaved changes, so New Project and Open ask first. With the
        // script's default answer, Cancel, they would keep the project and its undo stack.
        dialogs.saveChangesAnswer = SaveChangesAnswer::dontSave;
        store().recordWallsStep(controller->undoStack(), {}, [this] { store().addWall(); });
        c.replace();
        // Exactly one step was recorded, so a count of 1 means the stack was left alone. That is
        // right only for the file that cannot be read, because the old project stays open then.
        EXPECT_EQ(controller->undoStack().count(), c.emptied ? 0 : 1);
        EXPECT_EQ(action(QStringLiteral("Edit"), QStringLiteral("Undo"))->isEnabled(), !c.emptied);
    }
}

// ---- About and the tour ------------------------------------------------------------------------------

TEST_F(MenuBarTest, AboutOpensOneWindowWithNameVersionAndDescription)
{
    // The version belongs to the application object and outlives this test, so it is remembered
    // here and put back on the last line.
    const QString savedVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    makeBar();
    trigger(QStringLiteral("Help"), QStringLiteral("About Velmarind"));
    QWidget *about = controller->windows().window(QString::fromLatin1(kAboutWindowID));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Velmarind"));

    QStringList texts;
    for (const QLabel *label : about->findChildren<QLabel *>()) {
        // Plain text is required of each label, so that nothing in the texts is taken for markup.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Velmarind")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Version 9.8.7")));
    EXPECT_TRUE(texts.contains(aboutDescription()));

    // Asking again brings the same window forward.
    trigger(QStringLiteral("Help"), QStringLiteral("About Velmarind"));
    EXPECT_EQ(controller->windows().window(QString::fromLatin1(kAboutWindowID)), about);
    QCoreApplication::setApplicationVersion(savedVersion);
}

TEST_F(MenuBarTest, SendFeedbackOpensTheFeedbackWindow)
{
    makeBar();
    trigger(QStringLiteral("Help"), QStringLiteral("Send Feedback…"));
    // The cast gives null both when no window is registered under the id and when it is of another
    // type, so the one assertion below covers both.
    auto *window = qobject_cast<FeedbackView *>(controller->windows().window(QString::fromLatin1(kFeedbackWindowID)));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Send Feedback"));
    EXPECT_EQ(window->width(), FeedbackView::kWidth);
}

TEST_F(MenuBarTest, StartAppTourFromTheMenuStartsAFreshTour)
{
    int starts = 0;
    makeBar({TourControl{[] { return false; }, [] {}, [&starts] { ++starts; }}});
    // Two screens and a save set up a clean project with a file. The tour then needs no question,
    // and its fresh project shows by having one screen and no file.
    store().setWalls({ScreenWall{}, ScreenWall{}});
    ASSERT_TRUE(store().saveProject(path(QStringLiteral("Kept.ledproject"))));
    trigger(QStringLiteral("Help"), QStringLiteral("Start App Tour…"));
    EXPECT_EQ(store().walls().size(), 1u);
    EXPECT_FALSE(store().currentProjectURL());
    EXPECT_TRUE(test::waitUntil([&] { return starts == 1; }));
}

// ---- "Start App Tour…" ------------------------------------------------------------------------------

struct TourCase
{
    // "none" is a project never saved. The other two have a file path but no file on disk; for
    // "gone" the folder is missing too, so a save to that path must fail.
    enum class File { none, writable, gone };

    const char *name;
    bool dirty;
    File file;
    // The answer to the save question (asked only with unsaved changes).
    SaveChangesAnswer answer;
    bool panelGivesFile;
    bool tourRunning;
    // What should happen.
    bool proceeds;
    int savePanels;
    bool warned;
};

using Answer = SaveChangesAnswer;
// The panel is expected only where a dirty project without a file is answered with Save. The clean
// rows also hold Answer::save, but no question is asked there, so the value plays no part.
const TourCase kTourCases[] = {
    {"clean project, no tour running", false, TourCase::File::none, Answer::save, false, false, true, 0, false},
    {"dirty never-saved project, save panel cancelled: work kept, no tour", true, TourCase::File::none, Answer::save,
     false, false, false, 1, false},
    {"dirty never-saved project, saved through the panel", true, TourCase::File::none, Answer::save, true, false, true,
     1, false},
    {"dirty project whose file cannot be written: work kept, no tour", true, TourCase::File::gone, Answer::save, false,
     false, false, 0, true},
    {"dirty project with a file, written", true, TourCase::File::writable, Answer::save, false, false, true, 0, false},
    {"dirty project, Don't Save: changes dropped, tour starts", true, TourCase::File::none, Answer::dontSave, false,
     false, true, 0, false},
    {"dirty project, Cancel: everything kept, no tour", true, TourCase::File::writable, Answer::cancel, false, false,
     false, 0, false},
    {"tour running: ended, onboarding done, started again", false, TourCase::File::none, Answer::save, false, true,
     true, 0, false},
};

TEST_F(MenuBarTest, StartTourRightAfterASaveAsStartedTakesThatSaveInsteadOfAskingAgain)
{
    store().setWalls(std::vector<ScreenWall>(40));
    dialogs.saveLocation = path(QStringLiteral("Panel.ledproject"));
    controller->startSaveAsAction();
    // Without a save still running the rest would test nothing, so this is an assertion. No event
    // loop runs between here and the tour's start.
    ASSERT_TRUE(store().isSaveInFlight());
    dialogs.saveLocation.reset(); // a second panel would be cancelled

    int starts = 0;
    const TourControl tour{[] { return false; }, [] {}, [&starts] { ++starts; }};
    // The file is checked right after this call with no waiting, so the call itself has to see the
    // running save through before it replaces the project. A second panel would raise the count to
    // 2.
    EXPECT_TRUE(startTourAction(*controller, tour));
    EXPECT_EQ(dialogs.saveLocationAsked, 1);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Panel.ledproject"))).isFile());
    EXPECT_EQ(store().walls().size(), 1u);
    EXPECT_TRUE(test::waitUntil([&] { return starts == 1; }));
}

TEST_F(MenuBarTest, StartTourAsksAboutUnsavedWorkAndStopsOnCancelOrWhenTheSaveDidNotHappen)
{
    for (const TourCase &c : kTourCases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();

        int starts = 0;
        int ends = 0;
        // The three callbacks are, in order, whether a tour is running, how to end it and how to
        // start it. The counters record the last two.
        const TourControl tour{[&c] { return c.tourRunning; }, [&ends] { ++ends; }, [&starts] { ++starts; }};

        store().setWalls({ScreenWall{}, ScreenWall{}});
        std::optional<QString> file;
        // Saving gives the project its path, then the file is deleted, so finding it again later
        // proves that a save took place. For "gone" the folder is deleted as well.
        if (c.file != TourCase::File::none) {
            ASSERT_TRUE(QDir(dir->path()).mkdir(QStringLiteral("shows")));
            file = path(QStringLiteral("shows/Work.ledproject"));
            ASSERT_TRUE(store().saveProject(*file));
            ASSERT_TRUE(QFile::remove(*file));
            if (c.file == TourCase::File::gone) {
                ASSERT_TRUE(QDir(path(QStringLiteral("shows"))).removeRecursively());
            }
        }
        // This rename makes the project dirty. Rows that want a clean one save it right after, and
        // the others keep the change as the unsaved work at stake.
        store().setProjectName(QStringLiteral("Work"));
        if (!c.dirty) {
            ASSERT_TRUE(store().saveProject(path(QStringLiteral("Clean.ledproject"))));
        }
        // The expected file becomes the one from the panel, so the check for written work further
        // down looks in the right place.
        if (c.panelGivesFile) {
            dialogs.saveLocation = path(QStringLiteral("Panel.ledproject"));
            file = dialogs.saveLocation;
        }
        dialogs.saveChangesAnswer = c.answer;

        EXPECT_EQ(startTourAction(*controller, tour), c.proceeds);
        // Asked as Open asks, naming the tour's new project, and only about unsaved changes.
        EXPECT_EQ(dialogs.saveChangesActions,
                  c.dirty ? std::vector{UnsavedChangesAction::startTour} : std::vector<UnsavedChangesAction>{});
        EXPECT_EQ(dialogs.saveLocationAsked, c.savePanels);
        EXPECT_EQ(dialogs.warnings, c.warned ? QStringList{QStringLiteral("Could not save project")} : QStringList{});
        // The tour starts a moment later, never at once.
        EXPECT_EQ(starts, 0);

        if (c.proceeds) {
            if (c.dirty && c.answer == SaveChangesAnswer::save) {
                ASSERT_TRUE(file);
                EXPECT_TRUE(QFileInfo(*file).isFile()) << "unsaved work was written first";
            }
            if (c.answer == SaveChangesAnswer::dontSave) {
                EXPECT_FALSE(file && QFileInfo(*file).exists()) << "nothing written";
            }
            EXPECT_EQ(store().projectName(), QStringLiteral("New LED Project"));
            EXPECT_EQ(store().walls().size(), 1u);
            EXPECT_FALSE(store().isDirty());
            EXPECT_TRUE(test::waitUntil([&] { return starts == 1; }));
        } else {
            if (c.answer == SaveChangesAnswer::cancel) {
                EXPECT_FALSE(file && QFileInfo(*file).exists()) << "Cancel writes nothing";
            }
            EXPECT_EQ(store().projectName(), QStringLiteral("Work"));
            EXPECT_EQ(store().walls().size(), 2u);
            EXPECT_TRUE(store().isDirty());
            // Waits twice the start delay, so a tour that was wrongly scheduled would have started
            // by now and be counted.
            QTest::qWait(kTourStartDelayMs * 2);
            EXPECT_EQ(starts, 0);
        }
        // Only a tour that was running is ended, exactly once, and only then is the onboarding
        // marked as completed.
        EXPECT_EQ(ends, c.tourRunning ? 1 : 0);
        EXPECT_EQ(QSettings().value(QString::fromLatin1(kHasCompletedOnboardingKey), false).toBool(), c.tourRunning);
    }
}

// ---- Inventory commands ----------------------------------------------------------------------------

TEST_F(MenuBarTest, InventoryPickerChoosesAndRemembersTheActiveInventory)
{
    writeInventory(QStringLiteral("Acme.csv"));
    makeBar();
    // Files added later show after a reload, read on a worker thread.
    writeInventory(QStringLiteral("R&D\tLab.csv"));
    trigger(QStringLiteral("Edit"), QStringLiteral("Reload Inventories"));
    // Read directly after the command, before any event is processed: the reload must count as
    // running from the moment it is triggered.
    EXPECT_TRUE(inventories().isReading());
    ASSERT_TRUE(test::waitUntil([this] { return !inventories().isReading(); }, 60'000));

    const std::vector<std::string> head = {"(off) Undo\tCtrl+Z", "(off) Redo\tCtrl+Shift+Z", "-", "(off) Inventory"};
    const auto withHead = [&head](std::vector<std::string> rest) {
        std::vector<std::string> all = head;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    EXPECT_EQ(editMenu(), withHead({"[x] None", "[ ] Acme", "[ ] GENERIC", "[ ] R&&DLab", "-",
                                    "Import Inventory CSV…", "Reload Inventories"}));

    // The name is the file's, cleaned as an import cleans it (the tab dropped); "&" is no
    // mnemonic.
    trigger(QStringLiteral("Edit"), QStringLiteral("R&&DLab"));
    // The command is found by its menu text with "&&", while the stored id has a single "&". The
    // doubling must not reach the store or the settings.
    EXPECT_EQ(inventories().activeClientID(), QStringLiteral("R&DLab"));
    EXPECT_EQ(QSettings().value(QLatin1String(kActiveInventoryClientIDKey)).toString(), QStringLiteral("R&DLab"));
    EXPECT_EQ(editMenu(), withHead({"[ ] None", "[ ] Acme", "[ ] GENERIC", "[x] R&&DLab", "-",
                                    "Import Inventory CSV…", "Edit “R&&DLab” Inventory…", "Show in File Manager",
                                    "Reload Inventories"}));
    for (QAction *item : findMenu(*bar, QStringLiteral("Edit"))->actions())
        EXPECT_TRUE(QKeySequence::mnemonic(item->text()).isEmpty()) << item->text().toStdString();

    // Choosing the chosen one again keeps it checked.
    trigger(QStringLiteral("Edit"), QStringLiteral("R&&DLab"));
    EXPECT_TRUE(action(QStringLiteral("Edit"), QStringLiteral("R&&DLab"))->isChecked());

    trigger(QStringLiteral("Edit"), QStringLiteral("Acme"));
    // The next start begins with the remembered inventory.
    bar.reset();
    // The bar is dropped first because it belongs to the old controller. The settings are not
    // cleared in between, so the new controller can pick up the choice of Acme, as a restart
    // would.
    controller = std::make_unique<AppController>(dialogs);
    makeBar();
    EXPECT_EQ(inventories().activeClientID(), QStringLiteral("Acme"));
    EXPECT_EQ(editMenu(), withHead({"[ ] None", "[x] Acme", "[ ] GENERIC", "[ ] R&&DLab", "-",
                                    "Import Inventory CSV…", "Edit “Acme” Inventory…", "Show in File Manager",
                                    "Reload Inventories"}));

    trigger(QStringLiteral("Edit"), QStringLiteral("None"));
    EXPECT_EQ(inventories().activeClientID(), QString());
    EXPECT_EQ(QSettings().value(QLatin1String(kActiveInventoryClientIDKey)).toString(), QString());
    // The commands for the active inventory disappear again once None is chosen, instead of
    // staying behind disabled.
    EXPECT_EQ(action(QStringLiteral("Edit"), QStringLiteral("Show in File Manager")), nullptr);
}

TEST_F(MenuBarTest, InventoryCommandsFollowOnceTheInventoriesAreRead)
{
    // Built at start, before the inventories are read: the Edit menu has its undo commands,
    // and the inventory commands come with the store's start-up. A file that could not be
    // read says why.
    writeInventory(QStringLiteral("Acme.csv"));
    // The byte \xe4 opens a three-byte sequence in UTF-8, but the "n" after it cannot continue
    // one. The file is therefore not valid UTF-8 and has to be refused.
    writeInventory(QStringLiteral("Latin1.csv"), "Canonical Name,In Stock\nSt\xe4nder,1\n");
    ASSERT_FALSE(inventories().hasStarted());
    // Built directly and not through makeBar(), which would read the inventories first and hide
    // the state this test is about.
    bar = std::make_unique<MenuBar>(*controller);
    EXPECT_FALSE(inventories().hasStarted()) << "building the bar reads no inventory";
    EXPECT_EQ(editMenu(), (std::vector<std::string>{"(off) Undo\tCtrl+Z", "(off) Redo\tCtrl+Shift+Z"}));

    inventories().startInBackground();
    ASSERT_TRUE(test::waitUntil([this] { return !inventories().isReading(); }, 60'000));
    // The refused file keeps a row that gives the reason, and the readable ones are listed as
    // usual: one bad file must not hide the others.
    EXPECT_EQ(editMenu(), (std::vector<std::string>{"(off) Undo\tCtrl+Z", "(off) Redo\tCtrl+Shift+Z", "-",
                                                    "(off) Inventory", "[x] None", "[ ] Acme", "[ ] GENERIC",
                                                    "[ ] Latin1 — not read: The file is not UTF-8 text.", "-",
                                                    "Import Inventory CSV…", "Reload Inventories"}));
}

TEST_F(MenuBarTest, InventoryCommandsOpenTheFileItsFolderAndTheImportPanel)
{
    // The suffix is in capitals on purpose of the check: the file must still be found, and its
    // inventory must be called "Zed".
    const QString zed = writeInventory(QStringLiteral("Zed.CSV"));
    inventories().reload();
    makeBar();
    trigger(QStringLiteral("Edit"), QStringLiteral("Zed"));

    test::OpenedUrls opened;
    trigger(QStringLiteral("Edit"), QStringLiteral("Edit “Zed” Inventory…"));
    trigger(QStringLiteral("Edit"), QStringLiteral("Show in File Manager"));
    // One URL for two commands: only the edit command opens the file, while the file manager
    // command goes through the dialogs and is checked below.
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(zed)});
    // The file browser shows the folder that holds it.
    EXPECT_EQ(dialogs.revealed, QStringList{zed});

    const QString source = path(QStringLiteral("Beta Hire.csv"));
    QFile out(source);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("Canonical Name,In Stock\nNut,3\n");
    // QFile buffers what is written, so the file is closed before the import reads it by its path.
    out.close();
    dialogs.openFile = source;
    trigger(QStringLiteral("Edit"), QStringLiteral("Import Inventory CSV…"));
    ASSERT_EQ(dialogs.openFilePanels.size(), 1u);
    EXPECT_EQ(dialogs.openFilePanels.front().title, QStringLiteral("Import Client Inventory"));
    // An import also makes the new inventory the active one, named after the source file. No
    // further choice is needed for its check mark and its edit command to appear.
    EXPECT_EQ(inventories().activeClientID(), QStringLiteral("Beta Hire"));
    EXPECT_TRUE(action(QStringLiteral("Edit"), QStringLiteral("Beta Hire"))->isChecked());
    EXPECT_NE(action(QStringLiteral("Edit"), QStringLiteral("Edit “Beta Hire” Inventory…")), nullptr);
    EXPECT_TRUE(dialogs.warnings.isEmpty());
}

} // namespace
} // namespace vm

namespace vm {
namespace {

// Each menu of the bar has its own Alt+letter, and the letter opens it in the running window;
// the titles read as before.
TEST_F(MenuBarTest, EveryMenuOpensWithItsOwnAltLetter)
{
    // The real window with its menu bar.
    controller->setMenuBarBuilder(&buildMenuBar);
    // The builder is set by now, so the main window fetched below comes with its menu bar.
    controller->start();
    MainWindow *window = controller->mainWindow();
    ASSERT_NE(window, nullptr);
    // Hides the fixture's member of the same name, which stays empty in this test. This bar is the
    // one of the controller's window, so it must not be used after the controller is gone.
    QMenuBar *bar = window->menuBar();
    ASSERT_NE(bar, nullptr);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    std::vector<std::string> titles;
    std::set<QKeySequence> letters;
    for (QAction *action : bar->actions()) {
        const QString title = action->text();
        titles.push_back(test::shownMenuTitle(title).toStdString());
        // Gives Alt plus the marked letter, or an empty sequence when the title marks none. The
        // empty case is asserted because letter[0] is read below.
        const QKeySequence letter = QKeySequence::mnemonic(title);
        SCOPED_TRACE(title.toStdString());
        ASSERT_FALSE(letter.isEmpty());
        // insert() reports false when the set already holds the sequence, so two menus with the
        // same letter fail at the second one.
        EXPECT_TRUE(letters.insert(letter).second) << "shared with another menu";

        QTest::keyClick(window, letter[0].key(), letter[0].keyboardModifiers());

        // The popup may open only after further events, so it is waited for. It must be this
        // entry's own menu, not just any popup.
        EXPECT_TRUE(test::waitUntil([action] { return QApplication::activePopupWidget() == action->menu(); }));
        // Escape closes the menu and leaves the bar; the window is active again.
        if (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        // The second Escape goes to the window itself, in case the bar still holds the keyboard
        // after its menu closed. The next letter would otherwise not start from a plain window.
        QTest::keyClick(window, Qt::Key_Escape);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"File", "Edit", "View", "Units", "Products", "Export", "Help"}));
    // Index 3 is "Units" in the list above, so its letter is pinned to U and not merely required
    // to be unique.
    EXPECT_EQ(QKeySequence::mnemonic(bar->actions().at(3)->text()), QKeySequence(Qt::ALT | Qt::Key_U));
}

} // namespace
} // namespace vm
