// The gear-list tab with an override, an addition and the unused inventory rows, in the light
// and the dark look. The images go to $VM_SCREENSHOT_DIR when it is set (for looking at them),
// else to a temporary folder; either way the marks must be drawn in their colours.

#include "GearTabFixture.h"

#include "app/AppColors.h"
#include "gear/AddInventoryItemsSheet.h"
#include "gear/GearListHeaderParts.h"
#include "grid/RenderColors.h"
#include "support/PixelCounts.h"
#include "support/ScopedAppPalette.h"

#include <QImage>
#include <QListView>

namespace vm {
namespace {

using test::pixelsNear;

// The images are checked by counting pixels close to an expected colour inside a rectangle, not by
// comparing whole pictures, so small shifts of a glyph or symbol do no harm. Rectangles come from
// the live widgets and are scaled by the image's device pixel ratio.
class GearListScreenshotTest : public test::GearTabFixture
{
};

TEST_F(GearListScreenshotTest, OverridesStockMarksAndUnusedRowsInLightAndDark)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    QTemporaryDir fallback;
    // One override yields three marks in the Power Cable row: the orange quantity, the orange
    // reset button, and a yellow stock figure, as 2 in stock cover just part of 9.
    store().setGearOverride(QStringLiteral("Power Cable"), 9, std::nullopt);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Declared before the tab is opened, so the widgets are built under this look, and it
        // outlives leaveTab() at the end of the pass.
        test::ScopedAppPalette palette(dark);
        GearListView *view = openTab();
        ASSERT_TRUE(view);
        // Without this the Truss row, expected last below, would not be listed.
        view->setShowUnused(true);
        test::waitUntilIdle();

        const QImage image = window()->grab().toImage();
        const QString path = (dir.isEmpty() ? fallback.path() : dir)
                             + (dark ? QStringLiteral("/velmarind-gear-dark.png")
                                     : QStringLiteral("/velmarind-gear-light.png"));
        ASSERT_TRUE(image.save(path));
        const qreal ratio = image.devicePixelRatio();
        // Turns a cell into a rectangle on the picture: from the table's viewport to the window,
        // then to image pixels. At a ratio of 2 a cell at (100, 40) sized 60 x 20 becomes (200,
        // 80) sized 120 x 40.
        const auto onImage = [&](int row, GearTableColumn column) {
            const QModelIndex index = view->model()->index(row, static_cast<int>(column));
            const QRect r(view->table()->viewport()->mapTo(window(), view->table()->visualRect(index).topLeft()),
                          view->table()->visualRect(index).size());
            return QRect(r.topLeft() * ratio, r.size() * ratio);
        };
        const int cable = rowOf(*view, QStringLiteral("Power Cable"));
        EXPECT_GT(pixelsNear(image, onImage(cable, GearTableColumn::qty), kOrangeColor), 10);
        // The row buttons are drawn translucent over the row's background.
        const auto onRow = [&](const QRect &area, const QColor &colour) {
            return composited(colour, image.pixelColor(area.topLeft() + QPoint(1, 1)));
        };
        const QRect cableActions = onImage(cable, GearTableColumn::actions);
        EXPECT_GT(pixelsNear(image, cableActions, onRow(cableActions, systemOrange(0.75))), 20);
        EXPECT_GT(pixelsNear(image, onImage(cable, GearTableColumn::inStock), kYellowColor), 20);
        // Panel needs 14 and has 20 in stock, hence the green mark.
        EXPECT_GT(pixelsNear(image, onImage(rowOf(*view, QStringLiteral("Panel")), GearTableColumn::inStock),
                             kGreenColor),
                  20);
        // The apple box is a manual addition, so its row carries the red remove button instead of
        // the reset button.
        const QRect boxActions = onImage(rowOf(*view, QStringLiteral("apple box")), GearTableColumn::actions);
        EXPECT_GT(pixelsNear(image, boxActions, onRow(boxActions, withOpacity(kRedColor, 0.7))), 20);
        EXPECT_EQ(displayedNames(*view).back(), QStringLiteral("Truss"));
        leaveTab();
    }
}

TEST_F(GearListScreenshotTest, HeaderBadgeSidebarAndTheAddItemsSheetInLightAndDark)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    QTemporaryDir fallback;
    const QString folder = dir.isEmpty() ? fallback.path() : dir;
    // Set once for both passes: the fixture is not rebuilt between the light and the dark look, so
    // what a pass changes has to be undone or be harmless to repeat.
    store().setGearOverride(QStringLiteral("Power Cable"), 9, std::nullopt);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        test::ScopedAppPalette palette(dark);
        GearListView *view = openTab();
        ASSERT_TRUE(view);
        view->setSelectedCategory(GearCategory::riggingHardware);
        test::waitUntilIdle();
        const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");

        // The header is grabbed by itself, so the picture's origin is the header's corner and not
        // the window's. The badge's geometry is relative to its parent and fits this picture while
        // that parent is the header.
        const QImage header = view->header()->grab().toImage();
        ASSERT_TRUE(header.save(folder + QStringLiteral("/velmarind-gear-header") + suffix));
        const qreal ratio = header.devicePixelRatio();
        const QRect badge = view->inventoryBadge()->geometry();
        // Worked out from the background of the current look, so it has to be computed after the
        // palette is set and the tab opened.
        const QColor green = readableTextColor(systemGreen(), windowBackgroundColor(view), 3.0);
        EXPECT_GT(pixelsNear(header, QRect(badge.topLeft() * ratio, badge.size() * ratio), green), 10);

        // A long client name, whole in the badge.
        {
            // The dark pass writes the same file again; WriteOnly truncates it, so the content
            // stays the same.
            QFile csv(QDir(inventory().inventoriesDirectory()).filePath(QStringLiteral("North Hollywood Rentals.csv")));
            ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
            csv.write("Canonical Name,In Stock\nPanel,4\n");
            csv.close();
            inventory().reload();
            inventory().setActiveClientID(QStringLiteral("North Hollywood Rentals"));
            test::waitUntilIdle();
            ASSERT_TRUE(view->header()->grab().toImage().save(folder + QStringLiteral("/velmarind-gear-header-long-client")
                                                              + suffix));
            EXPECT_EQ(view->inventoryBadge()->shownText(), QStringLiteral("North Hollywood Rentals"));
            // Back to the fixture's client, so that the sidebar and the sheet below show its stock
            // and the next pass starts alike.
            inventory().setActiveClientID(QStringLiteral("ACME"));
            test::waitUntilIdle();
        }

        const QImage sidebar = view->sidebar()->grab().toImage();
        ASSERT_TRUE(sidebar.save(folder + QStringLiteral("/velmarind-gear-sidebar") + suffix));
        // The + 1 skips the row for all categories at index 0.
        QWidget *chosen = view->categoryRows()[static_cast<size_t>(GearCategory::riggingHardware) + 1];
        const QRect row(chosen->mapTo(view->sidebar(), QPoint(0, 0)) * ratio, chosen->size() * ratio);
        // The selected row's tint is translucent, so the colour to look for is the accent laid
        // over the window's background.
        EXPECT_GT(pixelsNear(sidebar, row, composited(controlAccentColor(0.15), windowBackgroundColor(view))), 10);

        AddInventoryItemsSheet *sheet = view->openAddItemsSheet();
        test::waitUntilIdle();
        // The list is filled before the grab, as the symbols counted below are drawn in its rows.
        sheet->addPendingItem(QStringLiteral("Truss"), 4);
        sheet->addPendingItem(QStringLiteral("apple box"), 2);
        test::waitUntilIdle();
        const QImage picture = sheet->grab().toImage();
        ASSERT_TRUE(picture.save(folder + QStringLiteral("/velmarind-add-items") + suffix));
        const QRect list(sheet->itemsList()->viewport()->mapTo(sheet, QPoint(0, 0)) * ratio,
                         sheet->itemsList()->viewport()->size() * ratio);
        // The rows' plus symbols in the brand accent.
        EXPECT_GT(pixelsNear(picture, list, accentColor()), 20);
        // Rejected rather than accepted, and before the tab is left, so the dark pass opens a
        // sheet of its own.
        sheet->reject();
        test::waitUntilIdle();
        leaveTab();
    }
}

} // namespace
} // namespace vm
