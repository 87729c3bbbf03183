/*
 * Drives the welcome screen against a real project store, with the file panels and the
 * unsaved-changes question scripted. The screen's callbacks and the store's alerts all append to
 * one event list, so a test can check what happened and in which order. Tests usually prepare the
 * store, build the view, click, then read the store, the settings and that list. Plain table tests
 * cover the row texts, and the last part checks layout, contrast and keyboard use on the drawn
 * view.
 */
#include "AppTestSupport.h"

#include "app/AppColors.h"
#include "app/RecentProjectRow.h"
#include "app/UnitOptionCard.h"
#include "app/WelcomeActionButton.h"
#include "app/WelcomeView.h"
#include "model/PowerStandard.h"
#include "store/ProjectFilePanels.h"
#include "store/ProjectStore.h"
#include "store/RecentProjects.h"
#include "support/FocusRingPixels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace vm {
namespace {

// Takes the place of the file dialogs so that no test blocks on one. Asking for a save location
// always acts as a cancel.
class ScriptedPanels : public ProjectFilePanels
{
public:
    // Left empty, it acts as a user who cancels the open panel.
    std::optional<QString> openLocation;
    int openAsked = 0;

    std::optional<QString> chooseSaveLocation(const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> chooseOpenLocation(const QString &) override
    {
        ++openAsked;
        return openLocation;
    }
};

// Removes just the keys these tests write. It runs before the store is built, so no value from an
// earlier test can reach it, and again after the store is gone.
void clearWelcomeSettings()
{
    QSettings settings;
    settings.remove(QLatin1String(RecentProjects::kSettingsKey));
    settings.remove(QLatin1String(kUseMetricKey));
    settings.remove(QLatin1String(kPowerStandardKey));
}

class WelcomeViewTest : public ::testing::Test
{
protected:
    WelcomeViewTest()
    {
        clearWelcomeSettings();
        store = std::make_unique<ProjectStore>();
        store->setFilePanels(&panels);
        // The store is also the context object, so the connection ends with it. Only the title is
        // recorded; the alert's message text is not checked here.
        QObject::connect(store.get(), &ProjectStore::alertRequested, store.get(),
                         [this](const QString &title, const QString &) { events << QStringLiteral("alert ") + title; });
    }
    ~WelcomeViewTest() override
    {
        // The view refers to the store, so it goes first. Both are reset by hand because members
        // are destroyed in reverse order of declaration: events would otherwise die before the
        // view and store whose callbacks append to it.
        view.reset();
        store.reset();
        clearWelcomeSettings();
    }

    // Builds and shows a fresh view on the same store, replacing any earlier one. The callbacks
    // capture the fixture, so confirmAnswer is read at the moment of the question and not when the
    // view is built.
    WelcomeView &makeView()
    {
        view = std::make_unique<WelcomeView>(
            *store, [this] { events << QStringLiteral("dismiss"); },
            [this](UnsavedChangesAction action) {
                // Opening through the button and opening a recent project both arrive as the same
                // action, so both log "confirm open".
                events << (action == UnsavedChangesAction::newProject ? QStringLiteral("confirm new")
                                                                      : QStringLiteral("confirm open"));
                return confirmAnswer;
            });
        view->resize(1100, 700);
        view->show();
        return *view;
    }

    // Finds a descendant by object name. A missing one is reported by name as a non-fatal failure
    // and returned as null, since a fatal assertion cannot be used in a function that returns a
    // value.
    template <class T>
    T *child(const QString &name) const
    {
        T *found = view->findChild<T *>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }

    QString recentPage() const
    {
        // A null name matches any object name, so this reads the first stacked widget found in the
        // view. A second stack added to the screen could change which page is reported.
        return child<QStackedWidget>(QString())->currentWidget()->objectName();
    }

    // Gives a path inside the temporary folder; it does not create the file.
    QString path(const QString &name) const { return dir.filePath(name); }

    // Declared first so that it is destroyed last, after everything that may use files in it.
    QTemporaryDir dir;
    ScriptedPanels panels;
    std::unique_ptr<ProjectStore> store;
    std::unique_ptr<WelcomeView> view;
    // Confirmations, alerts and dismissals in the order they happened.
    QStringList events;
    // The scripted answer to the unsaved-changes question; false means the user cancelled.
    bool confirmAnswer = true;
};

TEST_F(WelcomeViewTest, TheBrandIconArrivesJustAfterTheFirstPaintInItsLaidOutPlace)
{
    makeView();
    const auto *icon = child<QLabel>(QStringLiteral("welcomeAppIcon"));
    // The view has been shown but no events have been processed, so the label already has its
    // laid-out size and still no image.
    EXPECT_TRUE(icon->pixmap().isNull()) << "nothing decoded before the first frame";
    EXPECT_EQ(icon->size(), QSize(66, 68));
    // Grabbing paints the view at once, and processing events then runs whatever that first paint
    // queued.
    view->grab();
    QApplication::processEvents();
    const QPixmap pixmap = icon->pixmap();
    ASSERT_FALSE(pixmap.isNull());
    const qreal ratio = view->devicePixelRatioF();
    // A pixmap's width and height count device pixels, so the longer side is 66 at a ratio of 1
    // and 132 at a ratio of 2.
    EXPECT_EQ(std::max(pixmap.width(), pixmap.height()), qRound(66 * ratio));
    // The image is seen, not only sized: its middle is not the background.
    const QImage image = pixmap.toImage();
    EXPECT_GT(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 0);
}

// ---- Recent projects ------------------------------------------------------------------------------

TEST_F(WelcomeViewTest, WithoutRecentProjectsTheColumnShowsTheEmptyStateAndNoClearButton)
{
    makeView();
    EXPECT_EQ(recentPage(), QStringLiteral("recentEmptyState"));
    EXPECT_TRUE(view->recentRows().empty());
    // The list's page, with its button, is built only once there is something to list.
    const auto *clear = view->findChild<QPushButton *>(QStringLiteral("clearRecentsButton"));
    // Either state is accepted: the button does not exist yet, or it exists on a page that is not
    // showing.
    EXPECT_TRUE(!clear || !clear->isVisibleTo(view.get()));
}

TEST_F(WelcomeViewTest, TenRecentProjectsAreAllListedNewestFirst)
{
    // Show 0 is added first and Show 9 last, so row 0 must be Show 9 and row 9 Show 0. None of
    // these files exist, so listing must not depend on finding them.
    for (int i = 0; i < 10; ++i)
        store->recentProjects().add(path(QStringLiteral("Show %1.ledproject").arg(i)));
    makeView();
    EXPECT_EQ(recentPage(), QStringLiteral("recentList"));
    const auto rows = view->recentRows();
    // Fatal, because the loop below indexes ten rows.
    ASSERT_EQ(rows.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rows[i]->url(), path(QStringLiteral("Show %1.ledproject").arg(9 - i)));
        EXPECT_EQ(rows[i]->text(), QStringLiteral("Show %1").arg(9 - i));
        EXPECT_TRUE(rows[i]->isVisibleTo(view.get()));
    }
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("clearRecentsButton"))->isVisibleTo(view.get()));
}

TEST_F(WelcomeViewTest, AProjectAddedWhileTheEmptyStateShowsIsListedAtOnce)
{
    makeView();
    ASSERT_EQ(recentPage(), QStringLiteral("recentEmptyState"));
    // No events are processed between this and the checks, so the view has to switch pages and
    // build the row within the call.
    store->recentProjects().add(path(QStringLiteral("Late.ledproject")));
    EXPECT_EQ(recentPage(), QStringLiteral("recentList"));
    ASSERT_EQ(view->recentRows().size(), 1u);
    EXPECT_TRUE(view->recentRows().front()->isVisibleTo(view.get()));
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("clearRecentsButton"))->isVisibleTo(view.get()));
}

TEST_F(WelcomeViewTest, ClearRecentsEmptiesTheListForGoodAndKeepsTheWelcomeScreen)
{
    store->recentProjects().add(path(QStringLiteral("A.ledproject")));
    store->recentProjects().add(path(QStringLiteral("B.ledproject")));
    makeView();
    QTest::mouseClick(child<QPushButton>(QStringLiteral("clearRecentsButton")), Qt::LeftButton);
    EXPECT_TRUE(view->recentRows().empty());
    EXPECT_EQ(recentPage(), QStringLiteral("recentEmptyState"));
    // The key itself must be gone, not merely hold an empty list.
    EXPECT_FALSE(QSettings().contains(QLatin1String(RecentProjects::kSettingsKey)));
    EXPECT_TRUE(events.isEmpty()) << events.join(u',').toStdString();

    // As after a restart.
    RecentProjects reloaded;
    // A new object shares nothing in memory with the store's list, so what it loads can come only
    // from the settings.
    reloaded.load();
    EXPECT_TRUE(reloaded.urls().isEmpty());
}

TEST_F(WelcomeViewTest, ARecentProjectThatOpensReplacesTheProjectAndEndsTheWelcomeScreen)
{
    store->setProjectName(QStringLiteral("Main Stage"));
    ASSERT_TRUE(store->saveProject(path(QStringLiteral("Main Stage.ledproject"))));
    store->recentProjects().add(path(QStringLiteral("Main Stage.ledproject")));
    // Puts a blank project in place of the saved one, so the name checked below can come only from
    // loading the file.
    store->newProject();
    makeView();
    ASSERT_EQ(view->recentRows().size(), 1u);
    QTest::mouseClick(view->recentRows().front(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(store->projectName(), QStringLiteral("Main Stage"));
    // An exact list: one question, one dismissal and no alert between them.
    EXPECT_EQ(events, QStringList({QStringLiteral("confirm open"), QStringLiteral("dismiss")}));
    // The list was rebuilt under the click without losing the entry.
    ASSERT_EQ(view->recentRows().size(), 1u);
    EXPECT_EQ(view->recentRows().front()->url(), path(QStringLiteral("Main Stage.ledproject")));
}

// The alert must come before the dismissal, and a failed load must leave the current project
// alone.
TEST_F(WelcomeViewTest, ARecentProjectThatFailsShowsTheAlertFirstAndStillEndsTheWelcomeScreen)
{
    QFile broken(path(QStringLiteral("Broken.ledproject")));
    // The file has to exist with unreadable content, so that the failure comes from loading it and
    // not from a missing path.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a project");
    broken.close();
    store->recentProjects().add(broken.fileName());
    store->setProjectName(QStringLiteral("Before"));
    makeView();
    QTest::mouseClick(view->recentRows().front(), Qt::LeftButton);
    EXPECT_EQ(events, QStringList({QStringLiteral("confirm open"), QStringLiteral("alert Could not open project"),
                                   QStringLiteral("dismiss")}));
    EXPECT_EQ(store->projectName(), QStringLiteral("Before"));
}

// ---- New and open ---------------------------------------------------------------------------------

TEST_F(WelcomeViewTest, NewProjectResetsTheStoreThenEndsTheWelcomeScreen)
{
    // Renaming also marks the project as edited, so the clean state checked below shows that the
    // reset cleared that too.
    store->setProjectName(QStringLiteral("Old Show"));
    makeView();
    auto *button = child<WelcomeActionButton>(QStringLiteral("newProjectButton"));
    EXPECT_EQ(button->title(), QStringLiteral("New Project"));
    EXPECT_EQ(button->subtitle(), QStringLiteral("Start with a blank configuration"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(store->projectName(), QStringLiteral("New LED Project"));
    EXPECT_FALSE(store->isDirty());
    EXPECT_EQ(events, QStringList({QStringLiteral("confirm new"), QStringLiteral("dismiss")}));
}

// All three ways out of the screen are tried with the answer "cancel". Each asks once and then
// stops: no "dismiss" is logged, the name stays, and the list keeps its row.
TEST_F(WelcomeViewTest, ACancelledUnsavedChangesQuestionLeavesEverythingAsItWas)
{
    store->setProjectName(QStringLiteral("Old Show"));
    store->recentProjects().add(path(QStringLiteral("A.ledproject")));
    confirmAnswer = false;
    makeView();
    QTest::mouseClick(child<WelcomeActionButton>(QStringLiteral("newProjectButton")), Qt::LeftButton);
    QTest::mouseClick(child<WelcomeActionButton>(QStringLiteral("openProjectButton")), Qt::LeftButton);
    QTest::mouseClick(view->recentRows().front(), Qt::LeftButton);
    EXPECT_EQ(store->projectName(), QStringLiteral("Old Show"));
    // Zero shows that the question comes before the file panel.
    EXPECT_EQ(panels.openAsked, 0);
    EXPECT_EQ(events, QStringList({QStringLiteral("confirm new"), QStringLiteral("confirm open"), QStringLiteral("confirm open")}));
}

// Unlike cancelling the unsaved-changes question, which keeps the screen, cancelling the file
// panel afterwards still dismisses it, with the project untouched.
TEST_F(WelcomeViewTest, CancellingTheOpenPanelStillEndsTheWelcomeScreen)
{
    makeView();
    auto *button = child<WelcomeActionButton>(QStringLiteral("openProjectButton"));
    EXPECT_EQ(button->title(), QString::fromUtf8("Open Project\u2026"));
    EXPECT_EQ(button->subtitle(), QStringLiteral("Load a saved .ledproject file"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(panels.openAsked, 1);
    EXPECT_EQ(store->projectName(), QStringLiteral("New LED Project"));
    EXPECT_EQ(events, QStringList({QStringLiteral("confirm open"), QStringLiteral("dismiss")}));
}

// ---- Units and power standard --------------------------------------------------------------------

TEST_F(WelcomeViewTest, UnitCardsSetTheUnitsAtOnceWithoutEndingTheWelcomeScreen)
{
    makeView();
    auto *imperial = child<UnitOptionCard>(QStringLiteral("unitCard.imperial"));
    auto *metric = child<UnitOptionCard>(QStringLiteral("unitCard.metric"));
    EXPECT_EQ(imperial->label(), QStringLiteral("Imperial"));
    EXPECT_EQ(imperial->detail(), QString::fromUtf8("ft \u00b7 in \u00b7 lbs"));
    EXPECT_EQ(metric->label(), QStringLiteral("Metric"));
    EXPECT_EQ(metric->detail(), QString::fromUtf8("m \u00b7 mm \u00b7 kg"));
    // With the settings cleared, imperial is the starting choice.
    EXPECT_TRUE(imperial->isSelected());
    EXPECT_FALSE(metric->isSelected());

    // Twice: the second click writes the same value and changes nothing.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(metric, Qt::LeftButton);
        EXPECT_TRUE(store->useMetric());
        EXPECT_EQ(QSettings().value(QLatin1String(kUseMetricKey)).toBool(), true);
        EXPECT_TRUE(metric->isSelected());
        EXPECT_FALSE(imperial->isSelected());
    }
    QTest::mouseClick(imperial, Qt::LeftButton);
    EXPECT_FALSE(store->useMetric());
    EXPECT_EQ(QSettings().value(QLatin1String(kUseMetricKey)).toBool(), false);
    EXPECT_TRUE(imperial->isSelected());
    // Choosing units neither asks about unsaved changes nor dismisses the screen.
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(WelcomeViewTest, EachPowerCardSelectsItsStandardAndOnlyItself)
{
    const struct
    {
        PowerStandard standard;
        // Serves twice: as the value written to the settings and as the end of the card's object
        // name, so "EU16" belongs to "powerCard.EU16". Changing one of these codes affects both.
        const char *stored;
        const char *label;
        // Labels repeat between the 3φ and 1φ variants, so this text is what tells two such cards
        // apart. It holds non-ASCII characters and must be read as UTF-8.
        const char *detail;
    } cards[] = {
        {PowerStandard::usa, "USA", "USA / Canada", "120V · 20A · 208V 3φ"},
        {PowerStandard::euroLight, "EU16", "Europe 16A", "230V · 16A · 400V 3φ"},
        {PowerStandard::euroHeavy, "EU32", "Europe 32A", "230V · 32A · 400V 3φ"},
        {PowerStandard::usa1P, "USA1P", "USA / Canada", "120V · 20A · 1φ"},
        {PowerStandard::euroLight1P, "EU16_1P", "Europe 16A", "230V · 16A · 1φ"},
        {PowerStandard::euroHeavy1P, "EU32_1P", "Europe 32A", "230V · 32A · 1φ"},
    };
    makeView();
    for (const auto &card : cards) {
        auto *button = child<UnitOptionCard>(QStringLiteral("powerCard.") + QLatin1String(card.stored));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->label(), QString::fromUtf8(card.label));
        EXPECT_EQ(button->detail(), QString::fromUtf8(card.detail));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(store->powerStandard(), card.standard);
        EXPECT_EQ(QSettings().value(QLatin1String(kPowerStandardKey)).toString(), QLatin1String(card.stored));
        // After each click all six cards are compared with the clicked one, so a card that stays
        // selected from the previous round is caught.
        int selected = 0;
        for (const auto &other : cards) {
            auto *o = view->findChild<UnitOptionCard *>(QStringLiteral("powerCard.") + QLatin1String(other.stored));
            selected += o->isSelected();
            EXPECT_EQ(o->isSelected(), other.standard == card.standard) << other.stored;
        }
        EXPECT_EQ(selected, 1);
    }
    EXPECT_TRUE(events.isEmpty());
}

// Changes go straight to the store without a click, so the cards can only learn of them from it.
// One card that must be off is checked along with the two that must be on.
TEST_F(WelcomeViewTest, TheCardsFollowTheStoreWhenItChangesElsewhere)
{
    makeView();
    store->setUseMetric(true);
    store->setPowerStandard(PowerStandard::euroHeavy1P);
    EXPECT_TRUE(child<UnitOptionCard>(QStringLiteral("unitCard.metric"))->isSelected());
    EXPECT_TRUE(child<UnitOptionCard>(QStringLiteral("powerCard.EU32_1P"))->isSelected());
    EXPECT_FALSE(child<UnitOptionCard>(QStringLiteral("powerCard.USA"))->isSelected());
}

TEST_F(WelcomeViewTest, HoveringChangesTheHoverStateOfEachKindOfButton)
{
    store->recentProjects().add(path(QStringLiteral("A.ledproject")));
    makeView();
    // Sends the enter and leave events directly, so the result does not depend on where the real
    // pointer is. Delivery is synchronous, and the state can be read right after.
    auto hover = [](QWidget *w, bool in) {
        if (in) {
            // The three points are the local, window and global positions.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(w, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(w, &leave);
        }
    };
    auto *action = child<WelcomeActionButton>(QStringLiteral("newProjectButton"));
    auto *card = child<UnitOptionCard>(QStringLiteral("unitCard.metric"));
    auto *row = view->recentRows().front();
    hover(action, true);
    hover(card, true);
    hover(row, true);
    // All three are hovered at once, which a real mouse could not do; it shows that each widget
    // keeps its own state.
    EXPECT_TRUE(action->isHovered());
    EXPECT_TRUE(card->isHovered());
    EXPECT_TRUE(row->isHovered());
    hover(action, false);
    hover(card, false);
    hover(row, false);
    EXPECT_FALSE(action->isHovered());
    EXPECT_FALSE(card->isHovered());
    EXPECT_FALSE(row->isHovered());
}

// ---- Row texts ----------------------------------------------------------------------------------------

TEST(RecentProjectRowTest, TheTitleIsTheFileNameWithoutOneExtension)
{
    // Only the last extension goes: "Show.final.ledproject" gives "Show.final". A name that is
    // nothing but ".ledproject" stays whole instead of becoming an empty title, and '&' and '<'
    // come back unescaped.
    const struct
    {
        const char *path;
        const char *title;
    } cases[] = {
        {"/home/ana/Shows/Main Stage.ledproject", "Main Stage"},
        {"/home/ana/Show.final.ledproject", "Show.final"},
        {"/tmp/NoExtension", "NoExtension"},
        {"/tmp/.ledproject", ".ledproject"},
        {"/tmp/A & B <1>.ledproject", "A & B <1>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecentProjectRow::fileTitle(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
}

TEST(RecentProjectRowTest, TheFolderShowsTheHomeFolderAsTildeOnlyForWholeFolderNames)
{
    // The home folder matches with or without a trailing slash. A home of "/" or an empty one
    // shortens nothing, so "/srv" stays "/srv" although every absolute path begins with "/".
    const struct
    {
        const char *home;
        const char *path;
        const char *folder;
    } cases[] = {
        {"/home/ana", "/home/ana/Shows/Arena/Main.ledproject", "~/Shows/Arena"},
        {"/home/ana", "/home/ana/Main.ledproject", "~"},
        {"/home/ana/", "/home/ana/Shows/Main.ledproject", "~/Shows"},
        // A sibling whose name merely begins like the home folder keeps its full path.
        {"/home/ana", "/home/anabel/Main.ledproject", "/home/anabel"},
        {"/home/ana", "/home/anabel/Shows/Main.ledproject", "/home/anabel/Shows"},
        {"/home/ana", "/srv/shows/Main.ledproject", "/srv/shows"},
        {"/home/ana", "/home/Main.ledproject", "/home"},
        {"/", "/srv/Main.ledproject", "/srv"},
        {"", "/srv/Main.ledproject", "/srv"},
    };
    for (const auto &c : cases) {
        // The home folder is passed in, so these rows give the same result for any user.
        EXPECT_EQ(RecentProjectRow::folderDisplayPath(QString::fromUtf8(c.path), QString::fromUtf8(c.home)),
                  QString::fromUtf8(c.folder))
            << c.home << " " << c.path;
    }
    // The one-argument form uses this user's home folder.
    EXPECT_EQ(RecentProjectRow::folderDisplayPath(QDir::homePath() + QStringLiteral("/Shows/A.ledproject")),
              QStringLiteral("~/Shows"));
}

// ---- A picture to look at -------------------------------------------------------------------------

// Set VM_SCREENSHOT_DIR to write the welcome screen with recent projects there as a PNG.
// The welcome screen's content fits the window under the menu bar (1100 × 700) and taller
// ones: nothing is cut, and the footer keeps clear of the last power card.
TEST_F(WelcomeViewTest, ContentFitsWithoutTouchingTheFooter)
{
    makeView();
    for (const int height : {700, 760, 900}) {
        SCOPED_TRACE(height);
        view->resize(1100, height);
        // The second pass handles events posted during the first, so nested layouts have settled
        // before any geometry is read.
        QApplication::processEvents();
        QApplication::processEvents();
        const QWidget *footer = child<QLabel>(QStringLiteral("welcomeFooter"));
        const QRect footerRect(footer->mapTo(view.get(), QPoint()), footer->size());
        // At a height of 700 the footer's bottom may be at 688 at most.
        EXPECT_LE(footerRect.bottom(), height - 12) << "the footer keeps off the bottom edge";

        // Starts at the top edge and moves down to the bottom of the lowest visible block.
        int lowest = 0;
        int highest = height;
        std::vector<const QWidget *> blocks;
        for (const QWidget *w : view->findChildren<WelcomeActionButton *>())
            blocks.push_back(w);
        for (const QWidget *w : view->findChildren<UnitOptionCard *>())
            blocks.push_back(w);
        for (const QLabel *label : view->findChildren<QLabel *>()) {
            // The footer is left out because it would otherwise count as its own neighbour. Labels
            // that start at x = 700 or further right do not take part in the measurement.
            if (label != footer && label->mapTo(view.get(), QPoint()).x() < 700)
                blocks.push_back(label);
        }
        for (const QWidget *w : blocks) {
            if (!w->isVisible())
                continue;
            // Blocks sit in different parents, so all are mapped into the view's coordinates
            // before they are compared.
            const QRect r(w->mapTo(view.get(), QPoint()), w->size());
            EXPECT_GE(r.top(), 12) << w->objectName().toStdString();
            lowest = std::max(lowest, r.bottom());
            highest = std::min(highest, r.top());
        }
        // If the lowest block ends at 640, the footer has to start at 652 or below.
        EXPECT_GE(footerRect.top() - lowest, 12) << "gap between the last card and the footer";
        // The power cards keep their natural height.
        for (const UnitOptionCard *card : view->findChildren<UnitOptionCard *>())
            EXPECT_EQ(card->height(), card->sizeHint().height());
    }
}

// The recent-projects panel belongs to the dark welcome screen in either appearance, and each
// of its texts reads at 4.5:1 at least, as drawn.
TEST_F(WelcomeViewTest, RecentPanelTextsAreReadableInBothAppearances)
{
    using Text = WelcomeView::RecentText;
    // These colours are static, so they are checked before any view exists; the drawn pixels
    // follow further down.
    const QColor panel = WelcomeView::recentPanelColor();
    for (const Text text : {Text::primary, Text::secondary, Text::tertiary})
        EXPECT_GE(contrastRatio(WelcomeView::recentTextColor(text), panel), 4.5);
    // A ratio of 1 means equal luminance, so this keeps the panel close to the background.
    EXPECT_LT(contrastRatio(panel, WelcomeView::backgroundColor()), 1.3) << "a shade of the same dark";

    store->recentProjects().add(path(QStringLiteral("Festival Main Stage.ledproject")));
    // A project under the home folder, so that a folder text shortened with a tilde is measured as
    // well.
    store->recentProjects().add(QDir::homePath() + QStringLiteral("/Shows/Arena Tour.ledproject"));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Set before the view is built, so the view is created under this appearance from the
        // start.
        test::ScopedAppPalette palette(dark);
        makeView();
        QApplication::processEvents();
        const QImage image = view->grab().toImage();
        // The panel's own colour, below the list.
        EXPECT_EQ(image.pixelColor(image.width() - 20, image.height() - 20).rgb(), panel.rgb());

        // The brightest pixel of each text against the panel.
        const auto brightest = [&](const QWidget *w, int fromY, int toY) {
            // Widget coordinates are used directly as image pixels, which needs a device pixel
            // ratio of 1.
            const QPoint origin = w->mapTo(view.get(), QPoint());
            // 1 is the lowest possible contrast ratio, so an area with no text fails the 4.5
            // check.
            double best = 1;
            for (int y = origin.y() + fromY; y < origin.y() + toY; ++y)
                for (int x = origin.x(); x < origin.x() + w->width(); ++x)
                    best = std::max(best, contrastRatio(image.pixelColor(x, y), panel));
            // The best pixel stands for the text colour, because smoothed glyph edges blend into
            // the panel and score lower.
            return best;
        };
        const QWidget *clear = child<QPushButton>(QStringLiteral("clearRecentsButton"));
        EXPECT_GE(brightest(clear, 0, clear->height()), 4.5) << "Clear Recents";
        for (const RecentProjectRow *row : view->recentRows()) {
            // The row is measured in halves, file name above and folder below, so a bright name
            // cannot hide a folder text that is too dim.
            EXPECT_GE(brightest(row, 0, row->height() / 2), 4.5) << "file name";
            EXPECT_GE(brightest(row, row->height() / 2, row->height()), 4.5) << "folder";
        }
        // Removed before the palette object goes out of scope, so the view does not live through
        // the palette being restored.
        view.reset();
    }
}

TEST_F(WelcomeViewTest, Screenshot)
{
    const QString out = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    // A normal run skips here and writes nothing. The folder must already exist, as saving a
    // pixmap does not create it.
    if (out.isEmpty())
        GTEST_SKIP() << "VM_SCREENSHOT_DIR not set";
    // One path of each kind: outside the home folder, below it with a second dot in the name, in a
    // sibling with a similar name, and directly in it. The last one added is listed first.
    for (const QString &p : {QStringLiteral("/srv/shows/2024/Festival Main Stage.ledproject"),
                             QDir::homePath() + QStringLiteral("/Shows/Arena Tour.final.ledproject"),
                             QStringLiteral("/home/anabel/Corporate Gala.ledproject"),
                             QDir::homePath() + QStringLiteral("/Main Stage.ledproject")})
        store->recentProjects().add(p);
    store->setUseMetric(true);
    store->setPowerStandard(PowerStandard::euroLight);
    makeView();
    QApplication::processEvents();
    EXPECT_TRUE(view->grab().save(out + QStringLiteral("/welcome-recents.png")));
    // The same view is pictured again, now showing its empty state.
    store->recentProjects().clear();
    QApplication::processEvents();
    EXPECT_TRUE(view->grab().save(out + QStringLiteral("/welcome-empty.png")));
}

// By keyboard alone: Tab reaches the cards, which then wear the focus ring, and Return or Enter
// does what Space does.
TEST_F(WelcomeViewTest, ReturnEnterAndSpaceActivateTheFocusedCard)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        // The fixture lives through all three keys, so without this the exact list at the end
        // would fail on the second one.
        events.clear();
        makeView();
        view->activateWindow();
        // Keyboard focus needs an active window, so nothing below can work without it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        auto *metric = child<UnitOptionCard>(QStringLiteral("unitCard.metric"));
        // Taken before the card has focus, as the baseline against which the ring is counted.
        const QImage before = test::picture(metric);
        ASSERT_TRUE(test::tabTo(metric));
        EXPECT_GT(test::ringPixels(before, test::picture(metric), focusRingColor(metric)), 40);
        QTest::keyClick(metric, key);
        EXPECT_TRUE(store->useMetric());
        // Back to imperial, so the next key has to switch the units itself instead of finding them
        // already metric.
        store->setUseMetric(false);

        auto *newProject = child<WelcomeActionButton>(QStringLiteral("newProjectButton"));
        ASSERT_TRUE(test::tabTo(newProject));
        QTest::keyClick(newProject, key);
        // Exactly one question and one dismissal: a key press must activate the button once, not
        // twice.
        EXPECT_EQ(events, QStringList({QStringLiteral("confirm new"), QStringLiteral("dismiss")}));
    }
}

} // namespace
} // namespace vm
