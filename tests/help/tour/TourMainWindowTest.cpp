// The guided tour in the started main window: the overlay over the content, the clicks that go
// through its dimming, Escape, the dimensions step's Next, and a walk through every step and
// back with the tabs, the wiring mode, the scroll positions and the gear list's open cell.

#include "app/AppTestSupport.h"
#include "app/MainWindowView.h"
#include "app/WelcomeActionButton.h"
#include "app/WelcomeSetup.h"
#include "app/WiringModeSetting.h"
#include "editor/ScreenEditorView.h"
#include "editor/form/DimensionsSection.h"
#include "editor/form/SizeField.h"
#include "gear/GearListView.h"
#include "gear/GearOverridePopup.h"
#include "help/tour/TourFrameStore.h"
#include "help/tour/TourManager.h"
#include "help/tour/TourOverlay.h"
#include "store/ProjectStore.h"
#include "summary/ui/SummaryView.h"
#include "support/FocusRingPixels.h"
#include "support/ScreenshotFolder.h"
#include "wiring/ui/WiringView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <cmath>
#include <iostream>
#include <set>

namespace vm {
namespace {

using test::ScopedAppPalette;
using test::StartedApp;
using test::waitUntil;
using test::waitUntilIdle;

std::string describe(const QRectF &r)
{
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + ", "
           + std::to_string(r.height()) + ")";
}

bool onboardingSet()
{
    return QSettings().value(QLatin1String(kHasCompletedOnboardingKey), false).toBool();
}

class TourMainWindowTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        TourOverlay::timing() = {0, 0};
        app = std::make_unique<StartedApp>();
        AppController &controller = *app->controller;
        attachScreenEditor(controller);
        attachWiringTab(controller);
        attachGearListTab(controller);
        attachSummaryTab(controller);
        window = controller.mainWindow();
        window->resize(1400, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(waitUntilIdle());
    }
    void TearDown() override
    {
        app.reset();
        TourOverlay::timing() = {};
    }

    TourManager &tour() { return app->controller->tourManager(); }
    TourOverlay &overlay() { return *window->tourOverlay(); }
    MainWindowView &view() { return window->view(); }

    void startTour()
    {
        tour().start();
        ASSERT_TRUE(waitUntil([&] { return tour().isActive() && overlay().isShown(); }));
        ASSERT_TRUE(waitUntilIdle());
    }

    // A real click at the widget's centre, through the window's own hit testing.
    void clickThroughWindow(QWidget *widget)
    {
        const QPoint at = widget->mapTo(window, widget->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }

    // Presses a card button and waits for the step it leads to.
    void press(QPushButton *button, int expectedStep)
    {
        // The card stays inside the window, so its buttons are always in the mouse's reach.
        ASSERT_TRUE(window->rect().contains(button->mapTo(window, button->rect().center())));
        clickThroughWindow(button);
        ASSERT_TRUE(waitUntil([&] { return tour().currentStep() == expectedStep; })) << tour().currentStep();
        // The new page laid out, the anchors reported, the card placed.
        QTest::qWait(30);
        ASSERT_TRUE(waitUntilIdle());
    }

    ScreenEditorView *editor() const { return qobject_cast<ScreenEditorView *>(window->view().detailContent()); }

    void typeDimension(SizeField *field, const QString &text)
    {
        clickThroughWindow(field);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(waitUntilIdle());
    }

    // Every anchor of the step that the window shows: its frame as reported, inside the cut-out.
    void expectCutOutHoldsAnchors(int step, std::set<QString> &shown, std::set<QString> &missing)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        const TourStep &s = tour().steps()[size_t(step)];
        bool anyShown = false;
        for (const QString &id : s.anchorIDs) {
            auto *anchor = view().findChild<QWidget *>(id);
            if (!anchor || !anchor->isVisible() || anchor->width() <= 0 || anchor->height() <= 0) {
                missing.insert(id);
                continue;
            }
            anyShown = true;
            shown.insert(id);
            const QRectF frame(anchor->mapTo(&view(), QPoint(0, 0)), anchor->size());
            EXPECT_EQ(TourFrameStore::shared().frame(id), frame) << id.toStdString();
            ASSERT_TRUE(overlay().highlight()) << id.toStdString();
            // The cut-out stops 4 points above the bottom edge.
            const QRectF visible = frame.intersected(QRectF(0, 0, view().width(), view().height() - 4));
            // Back from a step that scrolled the form, a step without a scroll target leaves the form
            // where it is, so an anchor can lie wholly outside the window: nothing of it to hold.
            if (visible.isEmpty())
                continue;
            EXPECT_TRUE(overlay().highlight()->contains(visible))
                << id.toStdString() << " " << describe(visible) << " in " << describe(*overlay().highlight());
        }
        if (!anyShown) {
            EXPECT_FALSE(overlay().highlight().has_value());
        }
    }

    // A field of the editor that lies under the dimming, clear of the cut-out and of the card: where
    // the card stands depends on the font's measures, so the test does not assume one field.
    QLineEdit *fieldUnderTheDimming()
    {
        const QRectF viewArea(QPointF(0, 0), QSizeF(view().size()));
        for (QLineEdit *field : editor()->findChildren<QLineEdit *>()) {
            if (field->isReadOnly())
                continue;
            if (!field->isVisible() || !field->isEnabled())
                continue;
            const QRectF frame(field->mapTo(&view(), QPoint(0, 0)), field->size());
            if (!viewArea.contains(frame))
                continue;
            if (overlay().highlight() && overlay().highlight()->intersects(frame))
                continue;
            if (overlay().cardGeometry().intersects(frame.toRect()))
                continue;
            return field;
        }
        return nullptr;
    }

    std::unique_ptr<StartedApp> app;
    MainWindow *window = nullptr;
};

TEST_F(TourMainWindowTest, clicksOnTheDimmingReachTheFieldBelow)
{
    startTour();
    press(overlay().rightButton(), 1);
    // Step 1 cuts out the sidebar: the editor's width field lies under the dimming.
    ASSERT_TRUE(overlay().highlight());
    QLineEdit *width = fieldUnderTheDimming();
    ASSERT_NE(width, nullptr);
    clickThroughWindow(width);
    EXPECT_TRUE(width->hasFocus());
    // The card took no focus from it.
    clickThroughWindow(overlay().titleLabel());
    EXPECT_TRUE(width->hasFocus());
}

TEST_F(TourMainWindowTest, escapeEndsTheTourBackAndNextDoNot)
{
    startTour();
    press(overlay().rightButton(), 1);
    press(overlay().rightButton(), 2);
    press(overlay().leftButton(), 1);
    EXPECT_FALSE(onboardingSet());
    EXPECT_TRUE(view().isTourActive());

    // Typing in a field under the dimming does not keep Escape from the tour.
    QLineEdit *width = fieldUnderTheDimming();
    ASSERT_NE(width, nullptr);
    clickThroughWindow(width);
    ASSERT_TRUE(width->hasFocus());
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !tour().isActive(); }));
    EXPECT_TRUE(onboardingSet());
    EXPECT_TRUE(waitUntil([&] { return !overlay().isShown(); }));
    EXPECT_FALSE(view().isTourActive());

    // Escape with no tour running does nothing more.
    QSettings().remove(QLatin1String(kHasCompletedOnboardingKey));
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(onboardingSet());
}

TEST_F(TourMainWindowTest, skipAndCloseWriteTheSetting)
{
    for (const bool viaClose : {false, true}) {
        SCOPED_TRACE(viaClose ? "close button" : "Skip Tour");
        QSettings().remove(QLatin1String(kHasCompletedOnboardingKey));
        startTour();
        EXPECT_EQ(overlay().leftButton()->text(), QStringLiteral("Skip Tour"));
        if (viaClose)
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                              overlay().closeButton()->mapTo(window, overlay().closeButton()->rect().center()));
        else
            clickThroughWindow(overlay().leftButton());
        EXPECT_TRUE(waitUntil([&] { return !tour().isActive(); }));
        EXPECT_TRUE(onboardingSet());
    }
}

TEST_F(TourMainWindowTest, walkThroughEveryStepAndBack)
{
    // Short enough that the form scrolls; a fresh project, as "Start App Tour…" makes.
    window->resize(1400, 720);
    app->controller->store().newProject();
    ASSERT_TRUE(waitUntilIdle());
    startTour();
    std::set<QString> shown, missing;
    const auto &steps = tour().steps();
    const QRectF area(QPointF(0, 0), QSizeF(view().size()));

    // Step 0: the invitation, centred, nothing dimmed.
    EXPECT_EQ(view().selectedTab(), 0);
    EXPECT_FALSE(overlay().highlight());
    EXPECT_FALSE(overlay().counterLabel()->isVisible());
    EXPECT_EQ(overlay().rightButton()->text(), QString::fromUtf8("Start Tour \u2192"));
    // Centred to the pixel: a card of odd size sits half a pixel off the exact centre.
    const QPointF offCentre = QRectF(overlay().cardGeometry()).center() - area.center();
    EXPECT_LE(std::abs(offCentre.x()), 0.5);
    EXPECT_LE(std::abs(offCentre.y()), 0.5);
    EXPECT_LE(overlay().cardGeometry().width(), 430);
    EXPECT_EQ(view().selection().value(), NavSelection::wall(app->controller->store().walls().front().id));

    int tab = 0;
    for (int step = 1; step < int(steps.size()); ++step) {
        SCOPED_TRACE("next to step " + std::to_string(step));
        if (step == 4) {
            // Step 3: Next stays off until both sizes are typed.
            EXPECT_FALSE(overlay().rightButton()->isEnabled());
            clickThroughWindow(overlay().rightButton());
            QTest::qWait(50);
            EXPECT_EQ(tour().currentStep(), 3);
            DimensionsSection *dims = editor()->dimensionsSection();
            typeDimension(dims->widthField(), QStringLiteral("12"));
            EXPECT_FALSE(overlay().rightButton()->isEnabled());
            typeDimension(dims->heightField(), QStringLiteral("6"));
            EXPECT_TRUE(overlay().rightButton()->isEnabled());
        }
        press(overlay().rightButton(), step);
        tab = steps[size_t(step)].navigateTab.value_or(tab);
        EXPECT_EQ(view().selectedTab(), tab);
        EXPECT_EQ(overlay().counterLabel()->text(), QStringLiteral("Step %1 of 13").arg(step));
        expectCutOutHoldsAnchors(step, shown, missing);
        if (step == 7 || step == 8) {
            const QString mode = step == 7 ? QStringLiteral("Signal") : QStringLiteral("Power");
            EXPECT_EQ(app->controller->wiringMode().text(), mode);
            auto *wiring = qobject_cast<WiringView *>(view().currentPage());
            ASSERT_TRUE(wiring);
            EXPECT_EQ(wiring->mode(), step == 7 ? WiringMode::signal : WiringMode::power);
        }
        if (step == 4) {
            // The processor section at the top of the form.
            QScrollBar *bar = editor()->formScroll()->verticalScrollBar();
            auto *section = editor()->findChild<QWidget *>(QStringLiteral("tour-processor"));
            const int top = section->mapTo(editor()->formScroll()->widget(), QPoint(0, 0)).y();
            EXPECT_EQ(bar->value(), std::min(top, bar->maximum()));
            EXPECT_GT(bar->value(), 0);
        }
        if (step == 9) {
            auto *gear = qobject_cast<GearListView *>(view().currentPage());
            ASSERT_TRUE(gear);
            EXPECT_TRUE(waitUntil([&] { return gear->popup()->isVisible(); }));
            ASSERT_TRUE(overlay().highlight());
            // No room above the table's first rows: the card stands below them, 18 points off.
            EXPECT_FALSE(QRectF(overlay().cardGeometry()).intersects(*overlay().highlight()));
        }
        if (step == 11 || step == 12) {
            auto *summary = qobject_cast<SummaryView *>(view().currentPage());
            ASSERT_TRUE(summary);
            QScrollBar *bar = summary->scrollArea()->verticalScrollBar();
            auto *section = summary->pageContent()->findChild<QWidget *>(*steps[size_t(step)].scrollTarget);
            ASSERT_TRUE(section);
            const int top = section->mapTo(summary->pageContent(), QPoint(0, 0)).y();
            const int wanted = step == 11 ? top + section->height() / 2 - summary->scrollArea()->viewport()->height() / 2
                                          : top;
            EXPECT_TRUE(waitUntil([&] { return bar->value() == std::clamp(wanted, 0, bar->maximum()); }))
                << bar->value();
        }
        if (!overlay().highlight() || steps[size_t(step)].calloutPosition == CalloutPosition::center) {
            EXPECT_EQ(QRectF(overlay().cardGeometry()).center(), area.center());
        }
        EXPECT_TRUE(area.contains(QRectF(overlay().cardGeometry()))) << describe(QRectF(overlay().cardGeometry()));
    }
    EXPECT_EQ(overlay().rightButton()->text(), QStringLiteral("End Tour"));
    // Clicking a tab does nothing while the tour runs.
    view().clickTab(0);
    EXPECT_EQ(view().selectedTab(), 3);

    for (int step = int(steps.size()) - 2; step >= 0; --step) {
        SCOPED_TRACE("back to step " + std::to_string(step));
        press(overlay().leftButton(), step);
        tab = steps[size_t(step)].navigateTab.value_or(tab);
        EXPECT_EQ(view().selectedTab(), tab);
        expectCutOutHoldsAnchors(step, shown, missing);
        if (step == 7 || step == 8) {
            EXPECT_EQ(app->controller->wiringMode().text(),
                      step == 7 ? QStringLiteral("Signal") : QStringLiteral("Power"));
        }
    }
    EXPECT_FALSE(onboardingSet());

    std::string list;
    for (const QString &id : missing) {
        if (!shown.count(id))
            list += " " + id.toStdString();
    }
    std::cout << "Anchors not in the window:" << (list.empty() ? " none" : list) << "\n";
}

// Every step's card lies wholly inside the window, at the smallest window and at the usual
// one, and beside its cut-out rather than over it wherever the window leaves room.
TEST_F(TourMainWindowTest, everyCardStaysInsideTheWindow)
{
    for (const QSize content : {MainWindow::kMinimumContentSize, QSize(1400, 860)}) {
        SCOPED_TRACE(std::to_string(content.width()) + " x " + std::to_string(content.height()));
        window->resize(window->windowSizeForContent(content));
        app->controller->store().newProject();
        ASSERT_TRUE(waitUntilIdle());
        startTour();
        ASSERT_EQ(view().size(), content);
        const QRect area(QPoint(0, 0), view().size());
        const auto &steps = tour().steps();
        for (int step = 0; step < int(steps.size()); ++step) {
            SCOPED_TRACE("step " + std::to_string(step) + " " + steps[size_t(step)].title.toStdString());
            if (step == 4) {
                DimensionsSection *dims = editor()->dimensionsSection();
                typeDimension(dims->widthField(), QStringLiteral("12"));
                typeDimension(dims->heightField(), QStringLiteral("6"));
            }
            if (step > 0)
                press(overlay().rightButton(), step);
            const QRect card = overlay().cardGeometry();
            EXPECT_TRUE(area.contains(card)) << describe(QRectF(card));
            // A card above or below its cut-out keeps off it while the window has a card's
            // height free on one of the two sides.
            const CalloutPosition side = steps[size_t(step)].calloutPosition;
            if (const auto &cut = overlay().highlight(); cut && (side == CalloutPosition::below
                                                                 || side == CalloutPosition::above)) {
                const double room = std::max(cut->top(), area.height() - cut->bottom()) - 18;
                if (room >= card.height()) {
                    EXPECT_FALSE(QRectF(card).intersects(*cut)) << describe(QRectF(card)) << " over " << describe(*cut);
                }
            }
            for (QPushButton *button : {overlay().leftButton(), overlay().rightButton()}) {
                const QRect shown(button->mapTo(overlay().card(), QPoint(0, 0)) + card.topLeft(), button->size());
                EXPECT_TRUE(area.contains(shown)) << button->text().toStdString();
            }
        }
        tour().end();
        ASSERT_TRUE(waitUntil([&] { return !overlay().isShown(); }));
    }
}

TEST_F(TourMainWindowTest, dimensionsStepNextFollowsTheTypedSizesWhileTheFieldStillHasFocus)
{
    app->controller->store().newProject();
    ASSERT_TRUE(waitUntilIdle());
    startTour();
    for (int step = 1; step <= 3; ++step)
        press(overlay().rightButton(), step);
    ASSERT_FALSE(overlay().rightButton()->isEnabled());
    DimensionsSection *dims = editor()->dimensionsSection();

    // Typed, never committed by Return or Tab: each field keeps the focus while the tour looks.
    for (SizeField *field : {dims->widthField(), dims->heightField()}) {
        clickThroughWindow(field);
        field->selectAll();
        QTest::keyClicks(field, field == dims->widthField() ? QStringLiteral("12") : QStringLiteral("6"));
        ASSERT_TRUE(waitUntilIdle());
        ASSERT_TRUE(field->hasFocus());
        // Both sizes are needed.
        EXPECT_EQ(overlay().rightButton()->isEnabled(), field == dims->heightField());
    }
    const ScreenWall &wall = app->controller->store().walls().front();
    EXPECT_EQ(wall.widthPanels, 12);
    EXPECT_EQ(wall.heightRows, 6);
    press(overlay().rightButton(), 4);
}

TEST_F(TourMainWindowTest, stepNinesOpenCellDoesNotSwallowTheCardsClick)
{
    app->controller->store().newProject();
    ASSERT_TRUE(waitUntilIdle());
    startTour();
    for (int step = 1; step <= 3; ++step)
        press(overlay().rightButton(), step);
    DimensionsSection *dims = editor()->dimensionsSection();
    typeDimension(dims->widthField(), QStringLiteral("12"));
    typeDimension(dims->heightField(), QStringLiteral("6"));
    for (int step = 4; step <= 9; ++step)
        press(overlay().rightButton(), step);
    auto *gear = qobject_cast<GearListView *>(view().currentPage());
    ASSERT_TRUE(gear);
    ASSERT_TRUE(waitUntil([&] { return gear->popup()->isVisible(); }));
    // One click on Next closes the editor and moves on (and the page goes with its tab).
    QPointer<QWidget> popup = gear->popup();
    press(overlay().rightButton(), 10);
    EXPECT_TRUE(!popup || !popup->isVisible());
}

TEST_F(TourMainWindowTest, firstLaunchStartsTheTourOnlyWhileTheSettingIsUnset)
{
    for (const bool onboarded : {false, true}) {
        SCOPED_TRACE(onboarded ? "set" : "unset");
        test::clearSettings();
        if (onboarded)
            QSettings().setValue(QLatin1String(kHasCompletedOnboardingKey), true);
        test::FakeDialogs dialogs;
        AppController controller(dialogs);
        controller.setWelcomeViewFactory([](AppController &) { return new QWidget; });
        controller.start();
        controller.dismissWelcome();
        QTest::qWait(900);
        EXPECT_EQ(controller.tourManager().isActive(), !onboarded);
        EXPECT_EQ(controller.mainWindow()->tourOverlay()->isShown(), !onboarded);
    }
}

TEST(TourFirstLaunchKeysTest, ReturnAfterNewProjectByKeyboardKeepsTheSelectedScreen)
{
    // First launch: the welcome screen's New Project by keyboard, then the tour over the editor.
    test::clearSettings();
    TourOverlay::timing() = {0, 0};
    {
        test::FakeDialogs dialogs;
        AppController controller(dialogs);
        attachWelcomeScreenAndUpdateCheck(controller, UpdateCheckConfig{});
        controller.start();
        attachScreenEditor(controller);
        MainWindow *window = controller.mainWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));

        auto *newProject = window->findChild<WelcomeActionButton *>(QStringLiteral("newProjectButton"));
        ASSERT_NE(newProject, nullptr);
        ASSERT_TRUE(test::tabTo(newProject));
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        ASSERT_FALSE(controller.isWelcomeShown());
        TourManager &tour = controller.tourManager();
        ASSERT_TRUE(waitUntil([&] { return tour.isActive(); }, 3000));
        ASSERT_TRUE(waitUntilIdle());
        const QUuid screen = controller.store().walls().front().id;
        ASSERT_EQ(window->view().selection().value(), NavSelection::wall(screen));
        ASSERT_FALSE(window->view().isShowingPlaceholder());

        // The next Return goes where the focus is, as the platform delivers it: it starts no
        // second project and keeps the screen the tour points at.
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(window->windowHandle(), Qt::Key_Return);
            ASSERT_TRUE(waitUntilIdle());
            EXPECT_EQ(controller.store().walls().size(), 1u);
            EXPECT_EQ(controller.store().walls().front().id, screen);
            EXPECT_EQ(window->view().selection().value(), NavSelection::wall(screen));
            EXPECT_FALSE(window->view().isShowingPlaceholder());
            EXPECT_TRUE(tour.isActive());
        }
        // The keyboard still reaches the window's controls from there.
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused->isVisible());
        EXPECT_FALSE(newProject->isVisible());
    }
    TourOverlay::timing() = {};
    test::clearSettings();
}

// Steps 0, 2, 7, 9 and 11 pictured in both looks, for looking at; the gear list's step also
// at the smallest window.
TEST_F(TourMainWindowTest, screenshots)
{
    const test::ScreenshotFolder folder;
    for (const bool dark : {false, true}) {
        ScopedAppPalette palette(dark);
        app->controller->store().newProject();
        ASSERT_TRUE(waitUntilIdle());
        startTour();
        const auto shoot = [&](int step) {
            QTest::qWait(50);
            ASSERT_TRUE(waitUntilIdle());
            const QImage image = window->grab().toImage();
            EXPECT_TRUE(image.save(folder.file(QStringLiteral("tour-step%1-%2.png").arg(step).arg(dark ? "dark" : "light"))));
        };
        shoot(0);
        for (int step = 1; step <= 11; ++step) {
            if (step == 4) {
                DimensionsSection *dims = editor()->dimensionsSection();
                typeDimension(dims->widthField(), QStringLiteral("12"));
                typeDimension(dims->heightField(), QStringLiteral("6"));
            }
            press(overlay().rightButton(), step);
            if (step == 2 || step == 7 || step == 9 || step == 11)
                shoot(step);
        }
        window->resize(window->windowSizeForContent(MainWindow::kMinimumContentSize));
        QTest::qWait(50);
        ASSERT_TRUE(waitUntilIdle());
        press(overlay().leftButton(), 10);
        press(overlay().leftButton(), 9);
        EXPECT_TRUE(QRect(QPoint(), view().size()).contains(overlay().cardGeometry()));
        EXPECT_TRUE(window->grab().toImage().save(
            folder.file(QStringLiteral("tour-step9-small-%1.png").arg(dark ? "dark" : "light"))));
        window->resize(1400, 900);
        tour().end();
        ASSERT_TRUE(waitUntil([&] { return !overlay().isShown(); }));
    }
}

} // namespace
} // namespace vm
