// The help window and the two legal windows as the Help menu opens them, in the light and the
// dark appearance. The images go to $VM_SCREENSHOT_DIR when it is set (for looking at them),
// else to a temporary folder; either way they must be real pictures of the windows.

#include "app/AppColors.h"
#include "app/AppController.h"
#include "app/AppTestSupport.h"
#include "app/MainWindow.h"
#include "app/MenuBar.h"
#include "app/WindowRegistry.h"
#include "help/HelpWidgets.h"
#include "help/manual/ManualSectionView.h"
#include "help/manual/UserManualView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTemporaryDir>

namespace vm {
namespace {

// Opens the help window and the two legal windows through the Help menu's own commands and saves a
// picture of each state worth looking at. There is one pass for the light palette and one for the
// dark, each with a newly started controller, so no window carries over. Within a pass the manual
// is moved from section to section, so the order of the selections decides what each picture
// shows. Beside the pictures, the text colours are measured against the backgrounds they stand on.
QString screenshotPath(const QTemporaryDir &fallback, const QString &name)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    return (dir.isEmpty() ? fallback.path() : dir) + QLatin1Char('/') + name;
}

// Finds the command by the exact text of its action, so the texts passed in must follow the menu.
// A command that is not found records a failure without ending the test.
void triggerHelpCommand(MainWindow &window, const QString &text)
{
    for (QAction *menu : window.menuBar()->actions()) {
        if (test::shownMenuTitle(menu->text()) != QLatin1String("Help"))
            continue;
        for (QAction *action : menu->menu()->actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
    }
    ADD_FAILURE() << "no Help command " << text.toStdString();
}

// A picture that is more than one flat colour.
int distinctColours(const QImage &image)
{
    // Every seventh pixel in both directions is enough: 960 by 680 pixels give 138 by 98 samples.
    // An empty image gives 0 colours and so fails the check in save.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

TEST(HelpWindowsScreenshotTest, ManualAndLegalWindowsInBothAppearances)
{
    QTemporaryDir dir;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        test::clearSettings();
        // The palette and the dialogs are declared before the controller, so they are destroyed
        // after it.
        test::ScopedAppPalette palette(dark);
        test::FakeDialogs dialogs;
        AppController controller(dialogs);
        controller.setMenuBarBuilder(&buildMenuBar);
        controller.start();
        MainWindow *main = controller.mainWindow();
        ASSERT_NE(main, nullptr);

        // The look becomes part of the file name, as in help-overview-dark.png, or the second pass
        // would overwrite the first. Qt takes the image format from the .png ending, and saving
        // fails if the folder does not exist.
        const auto save = [&](QWidget *window, const QString &name) {
            test::waitUntilIdle();
            const QImage image = window->grab().toImage();
            EXPECT_TRUE(image.save(screenshotPath(dir, name + QLatin1Char('-') + look + QStringLiteral(".png"))));
            EXPECT_GT(distinctColours(image), 8) << name.toStdString();
        };

        triggerHelpCommand(*main, QStringLiteral("Velmarind Help"));
        auto *manual = qobject_cast<UserManualView *>(controller.windows().window(QString::fromLatin1(kManualWindowID)));
        ASSERT_NE(manual, nullptr);
        save(manual, QStringLiteral("help-overview"));

        // Accent and secondary texts read at 4.5:1 or more where they stand.
        const QColor base = manual->palette().color(QPalette::Base);
        const QColor window = manual->palette().color(QPalette::Window);
        // The tint is blended over the base first, because contrast has to be measured against the
        // colour that is finally seen.
        const QColor band = composited(controlAccentColor(0.09), base);
        EXPECT_GE(contrastRatio(accentInk(base), base), 4.5) << "links";
        EXPECT_GE(contrastRatio(accentInk(band), band), 4.5) << "band headings";
        EXPECT_GE(contrastRatio(secondaryTextColor(manual), base), 4.5) << "section number, list labels";
        EXPECT_GE(contrastRatio(secondaryTextColor(manual), window), 4.5) << "\"User Manual\"";
        EXPECT_GE(contrastRatio(primaryTextColor(manual), composited(controlAccentColor(0.16), window)), 4.5)
            << "selected row";
        // The band's heading is drawn in that colour.
        manual->setSelectedID(QStringLiteral("section3-wiring"));
        test::waitUntilIdle();
        QWidget *bandRow = manual->sectionView()->findChild<QWidget *>(QStringLiteral("manualBand"));
        ASSERT_NE(bandRow, nullptr);
        const QImage bandPicture = bandRow->grab().toImage();
        // One pixel of exactly the ink colour is enough. Smoothed glyph edges mix ink and
        // background, so a fully covered pixel is needed for a match.
        bool inkFound = false;
        for (int y = 0; y < bandPicture.height() && !inkFound; ++y)
            for (int x = 0; x < bandPicture.width() && !inkFound; ++x)
                inkFound = bandPicture.pixel(x, y) == accentInk(band).rgb();
        EXPECT_TRUE(inkFound);
        manual->setSelectedID(QStringLiteral("section3-wiring"));
        save(manual, QStringLiteral("help-wiring-band"));
        manual->setSelectedID(QStringLiteral("section3-gear-list"));
        // Scrolled there in its 0.25 s animation, 0.05 s later.
        const int before = manual->sectionView()->verticalScrollBar()->value();
        // An animation that has not started is also Stopped, so waiting for that state alone could
        // end before any scrolling. The value has to move first.
        EXPECT_TRUE(test::waitUntil([&] { return manual->sectionView()->verticalScrollBar()->value() != before; }));
        EXPECT_TRUE(test::waitUntil(
            [&] { return manual->sectionView()->scrollAnimation()->state() == QAbstractAnimation::Stopped; }));
        save(manual, QStringLiteral("help-gear-tables"));
        // Numbered steps: the first numbered list of chapter 4 at the top.
        manual->setSelectedID(QStringLiteral("section4"));
        test::waitUntilIdle();
        for (qsizetype i = 0; i < manual->sectionView()->blockCount(); ++i) {
            QWidget *block = manual->sectionView()->blockWidget(i);
            // value(0) gives null for a block without labels, which is then passed over.
            if (block->findChildren<QLabel *>().value(0) && block->findChildren<QLabel *>().value(0)->text() == u"1.") {
                // The block's top in the coordinates of the scrolled widget is the scroll value
                // that brings it to the top of the view, as far as the scroll range allows.
                manual->sectionView()->verticalScrollBar()->setValue(block->mapTo(manual->sectionView()->widget(), QPoint()).y());
                break;
            }
        }
        save(manual, QStringLiteral("help-steps"));
        manual->setSelectedID(QStringLiteral("section6"));
        save(manual, QStringLiteral("help-shortcuts"));
        manual->setSelectedID(QStringLiteral("section3-wiring-extra"));
        save(manual, QStringLiteral("help-placeholder"));

        triggerHelpCommand(*main, QStringLiteral("Terms of Service"));
        save(controller.windows().window(QString::fromLatin1(kTermsWindowID)), QStringLiteral("terms"));
        triggerHelpCommand(*main, QStringLiteral("Privacy Policy"));
        save(controller.windows().window(QString::fromLatin1(kPrivacyWindowID)), QStringLiteral("privacy"));
    }
}

} // namespace
} // namespace vm
