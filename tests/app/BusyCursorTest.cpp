// The busy cursor: held for the length of long work on the window's thread, nested freely, the
// ordinary pointer over a question asked in the middle of it; opening a project holds it.

#include "CursorNotingDialogs.h"

#include "app/AppController.h"
#include "app/Dialogs.h"
#include "app/widgets/BusyCursor.h"
#include "store/ProjectStore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <optional>

namespace vm {
namespace {

// The application's cursor now: none when no override is set.
std::optional<Qt::CursorShape> overrideShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
}

TEST(BusyCursor, HeldForItsScopeNestedAndSteppingAsideForAQuestion)
{
    ASSERT_EQ(overrideShape(), std::nullopt);
    {
        // Nothing to step aside for.
        const BusyCursorPause pause;
        EXPECT_EQ(overrideShape(), std::nullopt);
    }
    {
        const BusyCursor busy;
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        EXPECT_TRUE(BusyCursor::isActive());
        {
            const BusyCursor inner;
            EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        }
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        {
            const BusyCursorPause pause;
            EXPECT_EQ(overrideShape(), Qt::ArrowCursor);
        }
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(overrideShape(), std::nullopt);
    EXPECT_FALSE(BusyCursor::isActive());
}

TEST(BusyCursor, TheRealDialogsShowTheOrdinaryPointer)
{
    WidgetDialogs dialogs;
    std::optional<Qt::CursorShape> during;
    test::whenNextShown<QMessageBox>([&](QMessageBox &box) {
        during = overrideShape();
        box.accept();
    });
    {
        const BusyCursor busy;
        dialogs.warn(QStringLiteral("Could not open project"), QStringLiteral("The file is damaged."));
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(during, Qt::ArrowCursor);
    EXPECT_EQ(overrideShape(), std::nullopt);
}

TEST(BusyCursor, OpeningAProjectIsBusyUntilItIsDone)
{
    test::clearSettings();
    test::CursorNotingDialogs dialogs;
    AppController controller(dialogs);
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("Broken.ledproject"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not json");
    file.close();

    // The alert comes at the end of the open, while it still runs.
    EXPECT_FALSE(controller.openRecentAction(broken));
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.cursorWhenAsked, Qt::WaitCursor);
    EXPECT_EQ(overrideShape(), std::nullopt);

    dialogs.cursorWhenAsked.reset();
    dialogs.openLocation = broken;
    EXPECT_TRUE(controller.openProjectAction());
    ASSERT_EQ(dialogs.warnings.size(), 2u);
    EXPECT_EQ(dialogs.cursorWhenAsked, Qt::WaitCursor);
    EXPECT_EQ(overrideShape(), std::nullopt);
}

} // namespace
} // namespace vm
