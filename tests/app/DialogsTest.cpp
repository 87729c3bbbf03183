// The real dialogs: exact texts and buttons, user text never taken as markup; the rename
// sheet; the window registry.

#include "AppTestSupport.h"

#include "app/AboutWindow.h"
#include "app/Dialogs.h"
#include "app/RenameSheet.h"
#include "app/WindowRegistry.h"
#include "support/OpenedUrls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

namespace vm {
namespace {

using test::whenNextShown;

// Runs inspect on the next modal message box once it shows, then presses the button with
// that text.
void answerNextMessageBox(const QString &button, std::function<void(QMessageBox &)> inspect)
{
    // The handler runs only once a box shows, after this function has returned, so button and
    // inspect are copied into it. Call this before the dialog method, because that call blocks
    // until the box is answered. Buttons match on their exact displayed text.
    whenNextShown<QMessageBox>([button, inspect](QMessageBox &box) {
        inspect(box);
        for (QAbstractButton *b : box.buttons()) {
            if (b->text() == button) {
                b->click();
                return;
            }
        }
        // No button carries the text: closing the box lets the blocked dialog call return, so the
        // test goes on to its expectations instead of waiting forever.
        box.reject();
    });
}

// Sorted so that the comparison does not depend on the order in which the box lists its buttons.
// Expected lists must therefore be alphabetical, such as Cancel, Don't Save, Save.
QStringList buttonTexts(QMessageBox &box)
{
    QStringList texts;
    for (QAbstractButton *b : box.buttons())
        texts << b->text();
    texts.sort();
    return texts;
}

TEST(DialogsTest, SaveChangesMessageQuotesTheNameAsIsAndSaysWhatHappens)
{
    struct Case
    {
        const char *name;
        UnsavedChangesAction action;
        const char *expected;
    };
    // The second row puts quotes and tags into the name and expects them back unescaped inside the
    // message's own quotes. The other rows keep the name fixed, so only the action changes the
    // ending.
    const Case cases[] = {
        {"Main Stage", UnsavedChangesAction::close, "Save \"Main Stage\" before closing?"},
        {"The \"Big\" <b>Show</b>", UnsavedChangesAction::close, "Save \"The \"Big\" <b>Show</b>\" before closing?"},
        {"Main Stage", UnsavedChangesAction::newProject, "Save \"Main Stage\" before starting a new project?"},
        {"Main Stage", UnsavedChangesAction::openProject, "Save \"Main Stage\" before opening another project?"},
        {"Main Stage", UnsavedChangesAction::startTour, "Save \"Main Stage\" before the tour starts a new project?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(saveChangesMessage(QString::fromUtf8(c.name), c.action), QString::fromUtf8(c.expected));
}

TEST(DialogsTest, SaveQuestionHasItsThreeAnswersAndPlainTexts)
{
    WidgetDialogs dialogs;
    // Tags and an ampersand are characters that rich text or a button-style label would interpret,
    // so they show up any place where the name is not treated as plain text.
    const QString name = QStringLiteral("<b>Arena</b> & Co");
    struct Case
    {
        const char *button;
        SaveChangesAnswer answer;
    };
    for (const Case &c : {Case{"Save", SaveChangesAnswer::save}, Case{"Don't Save", SaveChangesAnswer::dontSave},
                          Case{"Cancel", SaveChangesAnswer::cancel}}) {
        SCOPED_TRACE(c.button);
        // Expectations inside the handler prove nothing if no box ever appears. The flag is
        // checked after the call returns to make sure they ran.
        bool inspected = false;
        answerNextMessageBox(QString::fromLatin1(c.button), [&](QMessageBox &box) {
            inspected = true;
            EXPECT_EQ(box.icon(), QMessageBox::Warning);
            EXPECT_EQ(box.text(), saveChangesMessage(name, UnsavedChangesAction::openProject));
            EXPECT_EQ(box.informativeText(), QStringLiteral("Your changes will be lost if you don't save them."));
            EXPECT_EQ(buttonTexts(box), (QStringList{"Cancel", "Don't Save", "Save"}));
            EXPECT_EQ(box.defaultButton()->text(), QStringLiteral("Save"));
            // A label's text() returns the raw string however it is drawn, so comparing texts
            // cannot reveal markup being rendered. The format has to be checked too, since Qt's
            // default guesses rich text from tags. Labels without text, such as the one holding
            // the icon, do not matter here.
            for (QLabel *label : box.findChildren<QLabel *>()) {
                if (!label->text().isEmpty()) {
                    EXPECT_EQ(label->textFormat(), Qt::PlainText);
                }
            }
        });
        EXPECT_EQ(dialogs.askSaveChanges(name, UnsavedChangesAction::openProject), c.answer);
        EXPECT_TRUE(inspected);
    }
}

TEST(DialogsTest, ConfirmAndWarnShowTheirTextsPlainly)
{
    WidgetDialogs dialogs;
    // The third argument of confirm names the accepting button, which stands beside Cancel.
    // Pressing it must give true, and the second round below shows that Cancel gives false.
    answerNextMessageBox(QStringLiteral("Enable Expert Mode"), [](QMessageBox &box) {
        EXPECT_EQ(box.text(), QStringLiteral("Enable Expert Mode?"));
        EXPECT_EQ(buttonTexts(box), (QStringList{"Cancel", "Enable Expert Mode"}));
    });
    EXPECT_TRUE(dialogs.confirm(QStringLiteral("Enable Expert Mode?"), QStringLiteral("<i>careful</i>"),
                                QStringLiteral("Enable Expert Mode")));
    // Each handler answers one box only, so a new one is set up before the second question.
    answerNextMessageBox(QStringLiteral("Cancel"), [](QMessageBox &) {});
    EXPECT_FALSE(dialogs.confirm(QStringLiteral("Enable Expert Mode?"), QStringLiteral("text"),
                                 QStringLiteral("Enable Expert Mode")));

    bool inspected = false;
    // The first argument of warn becomes the main text and the second the informative text. The
    // link markup in the second must come through character for character.
    answerNextMessageBox(QStringLiteral("OK"), [&](QMessageBox &box) {
        inspected = true;
        EXPECT_EQ(box.text(), QStringLiteral("Could not save project"));
        EXPECT_EQ(box.informativeText(), QStringLiteral("<a href=\"x\">/tmp/Show.ledproject</a>"));
        for (QLabel *label : box.findChildren<QLabel *>()) {
            if (!label->text().isEmpty()) {
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
            }
        }
    });
    dialogs.warn(QStringLiteral("Could not save project"), QStringLiteral("<a href=\"x\">/tmp/Show.ledproject</a>"));
    EXPECT_TRUE(inspected);
}

// Alerts with details show them at once, below the fixed texts, and are wide enough for the
// whole title and for reasons to read on a few lines.
TEST(DialogsTest, AlertDetailsAreShownAtOnceAndTheTitleIsNeverCut)
{
    WidgetDialogs dialogs;
    const QString title = QStringLiteral("Could not open project");
    const QString details = QStringLiteral("Main Stage.ledproject\nNot valid JSON: illegal value at byte 1.");
    // Each failed file becomes one line of name, dash and reason, so these two files give two
    // lines with a single line break between them. The tag in the second name must survive as
    // typed.
    const std::vector<FailedFile> files = {{QStringLiteral("Main.svg"), QStringLiteral("No space left on device")},
                                           {QStringLiteral("Side <b>.svg"), QStringLiteral("Permission denied")}};
    // Holding the call in a function lets warn with details, warnFailedFiles and warn without
    // details go through the same expectations. An empty expectedDetails means that no details
    // area may be visible.
    struct Case
    {
        const char *name;
        std::function<void()> show;
        QString expectedDetails;
    };
    const Case cases[] = {
        {"details", [&] { dialogs.warn(title, QStringLiteral("The file could not be read."), details); }, details},
        {"failed files",
         [&] { dialogs.warnFailedFiles(QStringLiteral("SVG Export Failed"), QStringLiteral("Some files failed."), files); },
         QString::fromUtf8("Main.svg — No space left on device\nSide <b>.svg — Permission denied")},
        {"no details", [&] { dialogs.warn(title, QStringLiteral("Plain.")); }, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool inspected = false;
        answerNextMessageBox(QStringLiteral("OK"), [&](QMessageBox &box) {
            inspected = true;
            EXPECT_EQ(box.detailedText(), c.expectedDetails);
            // The message box keeps its details in a text edit that is normally hidden until a
            // button is pressed. Looking for a visible one therefore tells open details from
            // details that are merely present.
            QTextEdit *shown = nullptr;
            for (QTextEdit *edit : box.findChildren<QTextEdit *>()) {
                if (edit->isVisible())
                    shown = edit;
            }
            EXPECT_EQ(shown != nullptr, !c.expectedDetails.isEmpty()) << "details open without a click";
            if (shown) {
                EXPECT_EQ(shown->toPlainText(), c.expectedDetails);
                EXPECT_GE(box.width(), 460);
            }
            // The title bar gets the box's width; the title fits with room for the buttons.
            QFont bold = QApplication::font();
            // Bold usually runs wider than the regular font, which makes this a cautious measure
            // of the title. A title 150 px wide needs a box of at least 310 px.
            bold.setBold(true);
            EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 160);
        });
        // Blocks until the handler above has pressed OK, so the flag is settled by the next line.
        c.show();
        EXPECT_TRUE(inspected);
    }
}

TEST(DialogsTest, SaveAndFolderPanelsAskForWhatTheCallerNames)
{
    QTemporaryDir dir;
    WidgetDialogs dialogs;

    // The handler plays the user: it checks how the panel was set up, then picks a file and
    // accepts. It must be in place before chooseSaveFile, which does not return while the panel is
    // open.
    whenNextShown<QFileDialog>([&](QFileDialog &panel) {
        EXPECT_EQ(panel.windowTitle(), QStringLiteral("Export Grid PNG"));
        EXPECT_EQ(panel.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(panel.nameFilters(), QStringList{QStringLiteral("PNG Image (*.png)")});
        EXPECT_EQ(panel.defaultSuffix(), QStringLiteral("png"));
        // Only the last path component is compared, because the folder in front of it depends on
        // where the panel opens.
        EXPECT_EQ(panel.selectedFiles().value(0).section(QLatin1Char('/'), -1), QStringLiteral("Main Stage.png"));
        panel.setDirectory(dir.path());
        // Typed without an ending on purpose: the default suffix must turn "Chosen" into
        // "Chosen.png", the path expected below.
        panel.selectFile(QStringLiteral("Chosen"));
        // QDialog declares accept() public and virtual, so the call through the base class still
        // runs the file dialog's own version with its checks and suffix handling.
        static_cast<QDialog &>(panel).accept(); // accept() is protected in QFileDialog
    });
    const auto saved = dialogs.chooseSaveFile(
        {QStringLiteral("Export Grid PNG"), QStringLiteral("Main Stage.png"), QStringLiteral("PNG Image (*.png)"),
         QStringLiteral("png")});
    EXPECT_EQ(saved, dir.filePath(QStringLiteral("Chosen.png")));

    // The project's panel is the same panel for project files.
    whenNextShown<QFileDialog>([](QFileDialog &panel) {
        EXPECT_EQ(panel.nameFilters(), QStringList{QStringLiteral("LED Project (*.ledproject)")});
        EXPECT_EQ(panel.defaultSuffix(), QStringLiteral("ledproject"));
        panel.reject();
    });
    // The caller passes no filter or suffix here; chooseSaveLocation supplies those for project
    // files itself. A rejected panel gives no path.
    EXPECT_EQ(dialogs.chooseSaveLocation(QStringLiteral("Save Project"), QStringLiteral("Show.ledproject")),
              std::nullopt);

    const QString folder = dir.filePath(QStringLiteral("Bundle"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString message = QStringLiteral("A folder named \"<b>Show</b>_SVG\" will be created at the chosen location.");
    whenNextShown<QFileDialog>([&](QFileDialog &panel) {
        EXPECT_EQ(panel.windowTitle(), QStringLiteral("Export SVG Files"));
        EXPECT_EQ(panel.fileMode(), QFileDialog::Directory);
        EXPECT_EQ(panel.labelText(QFileDialog::Accept), QStringLiteral("Export Here"));
        // The message stands above the folders, as plain text.
        auto *shown = panel.findChild<QLabel *>(QStringLiteral("panelMessage"));
        // An ASSERT here would leave the handler before accept() and keep chooseFolder blocked on
        // an open panel. Hence the EXPECT followed by a plain null check.
        EXPECT_TRUE(shown && shown->isVisible());
        if (shown) {
            EXPECT_EQ(shown->text(), message);
            EXPECT_EQ(shown->textFormat(), Qt::PlainText);
            for (QWidget *other : panel.findChildren<QWidget *>()) {
                // geometry() is relative to the parent, so only direct children of the panel can
                // be compared with the label. QRect's bottom() is the last row inside: a label 20
                // px tall at 0 ends at 19, and a neighbour starting at 20 passes.
                if (other != shown && other->isVisible() && other->parentWidget() == &panel) {
                    EXPECT_LE(shown->geometry().bottom(), other->geometry().top()) << other->metaObject()->className();
                }
            }
        }
        // No entry is selected, so accepting a directory panel yields the folder it currently
        // shows.
        panel.setDirectory(folder);
        static_cast<QDialog &>(panel).accept(); // accept() is protected in QFileDialog
    });
    EXPECT_EQ(dialogs.chooseFolder({QStringLiteral("Export SVG Files"), message, QStringLiteral("Export Here")}), folder);

    // Cancelled: no folder.
    whenNextShown<QFileDialog>([](QFileDialog &panel) { panel.reject(); });
    EXPECT_EQ(dialogs.chooseFolder({QStringLiteral("Choose a Folder"), QString(), QString()}), std::nullopt);
}

// The real panels open where Dialogs says: beside the project, then where the last export went.
TEST(DialogsTest, PanelsOpenInTheirStartFolder)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("Project"));
    const QString exports = dir.filePath(QStringLiteral("Exports"));
    ASSERT_TRUE(QDir().mkpath(project) && QDir().mkpath(exports));
    WidgetDialogs dialogs;
    dialogs.setProjectFolderSource([&] { return project; });
    // Sets up the next panel: it must open in expected, then it either picks the file chosen or,
    // when chosen is empty, is cancelled. The captures are copies because the handler runs after
    // this lambda has returned, when references to its parameters would dangle.
    const auto openedIn = [](const QString &expected, const QString &chosen) {
        whenNextShown<QFileDialog>([=](QFileDialog &panel) {
            // Canonical paths on both sides, since the temporary folder may be reached through a
            // symbolic link and the same folder could then be spelled in two ways.
            EXPECT_EQ(QDir(panel.directory()).canonicalPath(), QDir(expected).canonicalPath());
            if (chosen.isEmpty()) {
                panel.reject();
                return;
            }
            panel.setDirectory(QFileInfo(chosen).absolutePath());
            panel.selectFile(QFileInfo(chosen).fileName());
            static_cast<QDialog &>(panel).accept(); // accept() is protected in QFileDialog
        });
    };
    // The order of the four panels matters. No export has been made yet, so this one starts beside
    // the project; accepting Grid.png in Exports is what moves the start folder for the folder
    // panel that follows.
    openedIn(project, QDir(exports).filePath(QStringLiteral("Grid.png")));
    EXPECT_EQ(dialogs.chooseSaveFile({QStringLiteral("Export Grid PNG"), QStringLiteral("Grid.png"),
                                      QStringLiteral("PNG Image (*.png)"), QStringLiteral("png")}),
              QDir(exports).filePath(QStringLiteral("Grid.png")));
    openedIn(exports, QString());
    EXPECT_EQ(dialogs.chooseFolder({QStringLiteral("Export SVG Files"), QString(), QString()}), std::nullopt);
    // Picking a file to open and saving the project are not exports, so both still start beside
    // the project although the last export went to Exports.
    openedIn(project, QString());
    EXPECT_EQ(dialogs.chooseOpenFile({QStringLiteral("Select Logo Image"), QString(), QString()}), std::nullopt);
    openedIn(project, QString());
    EXPECT_EQ(dialogs.chooseSaveLocation(QStringLiteral("Save Project"), QStringLiteral("Show.ledproject")),
              std::nullopt);
}

TEST(DialogsTest, RevealingOpensTheFolderOrTheFolderThatHoldsTheFile)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Show_SVG"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A real file inside the folder, so that one path names a directory on disk and the other a
    // file.
    QFile file(QDir(folder).filePath(QStringLiteral("Main.svg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    test::OpenedUrls opened;
    WidgetDialogs dialogs;
    dialogs.revealInFileBrowser(folder);
    dialogs.revealInFileBrowser(file.fileName());
    // Two calls, the same address twice: the folder opens itself, and Main.svg opens Show_SVG,
    // which holds it.
    EXPECT_EQ(opened.urls, (QList<QUrl>{QUrl::fromLocalFile(folder), QUrl::fromLocalFile(folder)}));
}

TEST(DialogsTest, OpenPanelShowsItsMessageAndTakesOneFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Acme.csv"));
    // The panel accepts only an existing file, so an empty one is created first. The temporary
    // QFile closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    WidgetDialogs dialogs;

    whenNextShown<QFileDialog>([&](QFileDialog &panel) {
        EXPECT_EQ(panel.windowTitle(), QStringLiteral("Import Client Inventory"));
        EXPECT_EQ(panel.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(panel.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(panel.nameFilters(), QStringList{QStringLiteral("CSV File (*.csv *.CSV)")});
        auto *message = panel.findChild<QLabel *>(QStringLiteral("panelMessage"));
        EXPECT_TRUE(message && message->text() == QStringLiteral("Pick <b>one</b> file.")
                    && message->textFormat() == Qt::PlainText);
        panel.setDirectory(dir.path());
        panel.selectFile(QStringLiteral("Acme.csv"));
        static_cast<QDialog &>(panel).accept(); // accept() is protected in QFileDialog
    });
    EXPECT_EQ(dialogs.chooseOpenFile({QStringLiteral("Import Client Inventory"), QStringLiteral("Pick <b>one</b> file."),
                                      QStringLiteral("CSV File (*.csv *.CSV)")}),
              file);

    // The project's open panel is the same panel for project files.
    whenNextShown<QFileDialog>([](QFileDialog &panel) {
        EXPECT_EQ(panel.windowTitle(), QStringLiteral("Open Project"));
        EXPECT_EQ(panel.nameFilters(), QStringList{QStringLiteral("LED Project (*.ledproject)")});
        // Without a message the panel has no such label at all, rather than an empty one taking up
        // room.
        EXPECT_EQ(panel.findChild<QLabel *>(QStringLiteral("panelMessage")), nullptr);
        panel.reject();
    });
    EXPECT_EQ(dialogs.chooseOpenLocation(QStringLiteral("Open Project")), std::nullopt);
}

TEST(DialogsTest, RenameSheetAppliesWhatTheFieldHolds)
{
    struct Case
    {
        const char *name;
        std::function<void(RenameSheet &)> act;
        int result;
    };
    // Both keys are sent to the text field, where the user's focus is while typing, so the field
    // must not swallow them before the sheet reacts.
    const Case cases[] = {
        {"OK", [](RenameSheet &s) { QTest::mouseClick(s.okButton(), Qt::LeftButton); }, QDialog::Accepted},
        {"Return in the field", [](RenameSheet &s) { QTest::keyClick(s.field(), Qt::Key_Return); }, QDialog::Accepted},
        {"Cancel", [](RenameSheet &s) { QTest::mouseClick(s.cancelButton(), Qt::LeftButton); }, QDialog::Rejected},
        {"Escape", [](RenameSheet &s) { QTest::keyClick(s.field(), Qt::Key_Escape); }, QDialog::Rejected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RenameSheet sheet(QStringLiteral("Rename Screen"), QStringLiteral("Left"));
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Rename Screen"));
        EXPECT_EQ(sheet.field()->placeholderText(), QStringLiteral("Name"));
        EXPECT_EQ(sheet.width(), 320);
        // show() does not block as exec() would, so the test can act on the sheet directly and
        // read its result afterwards.
        sheet.show();
        sheet.field()->clear(); // an empty name is an answer too
        c.act(sheet);
        EXPECT_EQ(sheet.result(), c.result);
        // The value follows the field, not the initial "Left", and does so even after Cancel or
        // Escape. A caller has to look at the result before using the value.
        EXPECT_EQ(sheet.value(), QString());
    }
}

TEST(DialogsTest, WindowsOpenOncePerIdentifier)
{
    WindowRegistry registry;
    int builds = 0;
    // The factory returns a bare widget, so the title and size checked below can only come from
    // this registration. The counter shows how often the factory runs.
    registry.registerWindow({QString::fromLatin1(kTermsWindowID), QStringLiteral("Terms of Service"), QSize(640, 520),
                             [&] {
                                 ++builds;
                                 return new QWidget;
                             }});
    EXPECT_EQ(registry.open(QStringLiteral("about")), nullptr) << "no window has that identifier";

    QWidget *first = registry.open(QStringLiteral("terms"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Terms of Service"));
    EXPECT_EQ(first->size(), QSize(640, 520));
    EXPECT_TRUE(first->isWindow());
    // A second request while the window is open returns the same widget and leaves the factory
    // alone, so the count stays at 1.
    EXPECT_EQ(registry.open(QStringLiteral("terms")), first);
    EXPECT_EQ(builds, 1);

    // Closed, it is built afresh on the next request.
    first->close();
    // The event loop gets a turn before the registry is asked again. From here on, first may point
    // to a destroyed widget and is not used.
    test::waitUntilIdle();
    EXPECT_EQ(registry.window(QStringLiteral("terms")), nullptr);
    EXPECT_NE(registry.open(QStringLiteral("terms")), nullptr);
    EXPECT_EQ(builds, 2);
}

// The About window opens centred over the main window and closes with Escape, Return or its
// button.
TEST(DialogsTest, AboutOpensOverTheMainWindowAndClosesLikeADialog)
{
    // Declared before the registry, so it is destroyed after it and the anchor pointer stays valid
    // for as long as the registry lives.
    QWidget mainWindow;
    mainWindow.setGeometry(300, 200, 1100, 700);
    mainWindow.show();
    WindowRegistry registry;
    registry.setAnchorWindow(&mainWindow);
    registerAboutWindow(registry);
    const QString id = QString::fromLatin1(kAboutWindowID);

    struct Case
    {
        const char *name;
        std::function<void(QWidget &)> close;
    };
    const Case cases[] = {
        {"Escape", [](QWidget &about) { QTest::keyClick(&about, Qt::Key_Escape); }},
        {"Return", [](QWidget &about) { QTest::keyClick(&about, Qt::Key_Return); }},
        {"Close button",
         [](QWidget &about) {
             auto *button = about.findChild<QPushButton *>(QStringLiteral("aboutClose"));
             // This ASSERT leaves only the lambda, not the test. The window would then stay open,
             // and the registry check at the end of the loop would fail as well.
             ASSERT_NE(button, nullptr);
             EXPECT_EQ(button->text(), QStringLiteral("Close"));
             QTest::mouseClick(button, Qt::LeftButton);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *about = registry.open(id);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About Velmarind"));
        // Frame centres are compared, so title bars and borders count on both windows. Without
        // frames the main window's centre lies at about (850, 550).
        const QPoint offset = about->frameGeometry().center() - mainWindow.frameGeometry().center();
        // The length is the sum of both distances, leaving a little slack for rounding and frames:
        // an offset of (5, -3) gives 8 and passes, while (6, 3) gives 9 and fails.
        EXPECT_LE(offset.manhattanLength(), 8) << "centred over the main window";
        // Keys handled as shortcuts work only in the active window, so the window is activated and
        // waited for before the case tries to close it.
        about->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(about));
        c.close(*about);
        test::waitUntilIdle();
        // The registry is asked instead of the about pointer, which may no longer be valid once
        // the window has closed. An empty entry also means that the next case gets a newly built
        // window.
        EXPECT_EQ(registry.window(id), nullptr) << "closed";
    }
}

} // namespace
} // namespace vm
