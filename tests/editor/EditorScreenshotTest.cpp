// The editor in the light and the dark look: an unsized screen with the placeholder and a
// refusal under the width field, and the product pop-up. The images go to $VM_SCREENSHOT_DIR
// when it is set (for looking at them), else to a temporary folder.

#include "EditorFixture.h"

#include "editor/EmptyPreviewPlaceholder.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenshotFolder.h"

#include <QImage>
#include <QLabel>

namespace vm {
namespace {

class EditorScreenshotTest : public test::EditorFixture
{
};

TEST_F(EditorScreenshotTest, FormPlaceholderAndPickerInLightAndDark)
{
    const test::ScreenshotFolder folder;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        test::ScopedAppPalette palette(dark);
        ScreenEditorView *editor = open(blankID);
        ASSERT_NE(editor, nullptr);
        DimensionsSection *dims = editor->dimensionsSection();
        focus(dims->widthField());
        dims->widthField()->selectAll();
        QTest::keyClicks(dims->widthField(), QStringLiteral("1200"));
        test::waitUntilIdle();

        const QImage shot = this->window()->grab().toImage();
        ASSERT_TRUE(shot.save(folder.file(dark ? "velmarind-editor-dark.png" : "velmarind-editor-light.png")));
        // The placeholder's text is drawn in the column that starts after the form.
        const QRect textArea(editor->emptyPreviewPlaceholder()->textLabel()->mapTo(this->window(), QPoint()),
                             editor->emptyPreviewPlaceholder()->textLabel()->size());
        const qreal ratio = shot.devicePixelRatio();
        const QColor background = shot.pixelColor((textArea.topLeft() * ratio) + QPoint(1, 1));
        int inked = 0;
        for (int y = int(textArea.top() * ratio); y < int(textArea.bottom() * ratio); ++y) {
            for (int x = int(textArea.left() * ratio); x < int(textArea.right() * ratio); ++x)
                inked += shot.pixelColor(x, y) != background;
        }
        EXPECT_GT(inked, 100);
        EXPECT_TRUE(dims->widthMessage()->isVisible());

        SearchableProductPicker *picker = editor->productSection()->picker();
        picker->openPopover();
        test::waitUntilIdle();
        const QImage popup = picker->popup()->grab().toImage();
        ASSERT_TRUE(popup.save(folder.file(dark ? "velmarind-picker-dark.png" : "velmarind-picker-light.png")));
        EXPECT_EQ(popup.width(), int(ProductPickerPopup::kWidth * popup.devicePixelRatio()));
        // While filtering: the results keep their rows' height.
        QTest::keyClicks(picker->popup()->searchField(), QStringLiteral("carbon"));
        QTest::keyClick(picker->popup()->searchField(), Qt::Key_Down);
        test::waitUntilIdle();
        const QImage filtered = picker->popup()->grab().toImage();
        ASSERT_TRUE(filtered.save(
            folder.file(dark ? "velmarind-picker-filtered-dark.png" : "velmarind-picker-filtered-light.png")));
        EXPECT_GE(filtered.height(), int(3 * 40 * filtered.devicePixelRatio()));
        picker->popup()->hide();
        window()->view().selection().clear();
        test::waitUntilIdle();
    }
}

} // namespace
} // namespace vm
