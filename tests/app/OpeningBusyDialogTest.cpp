// Opening a project in the started program behind the real busy dialog: clicks and keys made
// while the file is read, or queued while the project is put in place, are dropped, not carried
// out on the project that opened; input works again afterwards. A project of many panels is put
// in place with the dialog up, however soon its file was read.

#include "AppTestSupport.h"

#include "store/ProjectStore.h"
#include "support/TwoScreenProject.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace vm {
namespace {

bool busyDialogUp()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == kBusyDialogName && widget->isVisible())
            return true;
    }
    return false;
}

// A click and a Space key on the button, queued as the window system queues them.
void queueClickAndKey(QPushButton *button)
{
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
    QCoreApplication::postEvent(button,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
}

class OpeningBusyDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = app.controller->mainWindow();
        window->resize(1200, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // A button of the window standing for any of its commands: what reaches it is carried out.
        probe = new QPushButton(QStringLiteral("Probe"), window);
        probe->setGeometry(10, 10, 80, 30);
        probe->show();
        probe->raise();
        QObject::connect(probe, &QPushButton::clicked, [this] { ++clicks; });
        test::waitUntilIdle();
    }

    ProjectStore &store() { return app.controller->store(); }

    test::StartedApp app;
    QMainWindow *window = nullptr;
    QPushButton *probe = nullptr;
    int clicks = 0;
};

TEST_F(OpeningBusyDialogTest, InputMadeWhileAProjectOpensIsDroppedNotCarriedOutOnIt)
{
    QTemporaryDir dir;
    const QString show = test::twoScreenProject(dir);
    app.dialogs.busyDialogDelayMs = 0;
    app.dialogs.readingMs = 300;
    bool dialogWhileReading = false;
    bool dialogWhilePuttingInPlace = false;
    app.dialogs.whileReading = [&] {
        dialogWhileReading = busyDialogUp();
        queueClickAndKey(probe);
        // Delivered at once too, as a test's click is.
        QTest::mouseClick(probe, Qt::LeftButton);
    };
    app.dialogs.whilePuttingInPlace = [&] {
        dialogWhilePuttingInPlace = busyDialogUp();
        queueClickAndKey(probe);
    };
    ASSERT_TRUE(app.controller->openFileAction(show));
    test::waitUntilIdle();
    EXPECT_TRUE(dialogWhileReading);
    EXPECT_TRUE(dialogWhilePuttingInPlace);
    EXPECT_FALSE(busyDialogUp());
    EXPECT_EQ(clicks, 0) << "no click or key made while the project opened is carried out";
    EXPECT_EQ(store().projectName(), QStringLiteral("Two Screens"));
    EXPECT_EQ(store().walls().size(), 2u);
    EXPECT_FALSE(store().isDirty());

    // The window takes input again once the project is in place.
    QTest::mouseClick(probe, Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_EQ(clicks, 1);
    queueClickAndKey(probe);
    test::waitUntilIdle();
    EXPECT_EQ(clicks, 3);
}

// The window's own shortcut, pressed as the window system delivers a key to the window (its
// shortcut map first): while the project opens, whether the file is still being read or the
// project is being put in place, it adds no screen to the project that opens; pressed once the
// dialog is gone, it adds one.
TEST_F(OpeningBusyDialogTest, TheAddScreenShortcutPressedWhileAProjectOpensIsDroppedAndWorksAfterwards)
{
    QTemporaryDir dir;
    const QString show = test::twoScreenProject(dir);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const auto addScreen = [this] { QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier); };
    app.dialogs.busyDialogDelayMs = 0;
    app.dialogs.readingMs = 300;
    bool dialogWhilePressed = false;
    app.dialogs.whileReading = [&] {
        dialogWhilePressed = busyDialogUp();
        addScreen();
    };
    app.dialogs.whilePuttingInPlace = [&] {
        dialogWhilePressed = dialogWhilePressed && busyDialogUp();
        addScreen();
    };
    ASSERT_TRUE(app.controller->openFileAction(show));
    test::waitUntilIdle();
    EXPECT_TRUE(dialogWhilePressed);
    EXPECT_FALSE(busyDialogUp());
    EXPECT_EQ(store().walls().size(), 2u) << "no screen added while the project opened";
    EXPECT_FALSE(store().isDirty());

    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    addScreen();
    test::waitUntilIdle();
    EXPECT_EQ(store().walls().size(), 3u) << "the shortcut adds a screen once the dialog is gone";
}

// The file of a one-picture group of ten members of 4 × 1,000 panels is read in a moment; putting
// its 40,000 panels in place is not, and holds the window's thread, where no dialog shows once it
// has begun: the dialog is up before. A small project opened as soon shows none.
TEST_F(OpeningBusyDialogTest, AProjectOfManyPanelsIsPutInPlaceBehindTheDialog)
{
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("Ten Members.ledproject"));
    ASSERT_TRUE(QFile::copy(
        test::reproPath(QStringLiteral("one-picture-10-members-custom-4096x16-4x1000-X4-weight-and-gear-list-15s.ledproject")),
        large));
    QFile::setPermissions(large, QFile::ReadOwner | QFile::WriteOwner);
    const QString small = test::twoScreenProject(dir);
    // A moment longer than either read takes.
    app.dialogs.busyDialogDelayMs = 60'000;
    std::optional<bool> dialogWhilePuttingInPlace;
    app.dialogs.whilePuttingInPlace = [&] { dialogWhilePuttingInPlace = busyDialogUp(); };

    ASSERT_TRUE(app.controller->openFileAction(small));
    test::waitUntilIdle();
    ASSERT_TRUE(dialogWhilePuttingInPlace.has_value());
    EXPECT_FALSE(*dialogWhilePuttingInPlace);

    dialogWhilePuttingInPlace.reset();
    ASSERT_TRUE(app.controller->openFileAction(large));
    test::waitUntilIdle(10'000);
    ASSERT_TRUE(dialogWhilePuttingInPlace.has_value());
    EXPECT_TRUE(*dialogWhilePuttingInPlace);
    EXPECT_FALSE(busyDialogUp());
    EXPECT_EQ(store().walls().size(), 10u);
}

} // namespace
} // namespace vm
