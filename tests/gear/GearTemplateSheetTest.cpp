// The template sheets on a real store: the edit form's title, Save and Fixed field; the list's
// move, removal by button and by Delete, the empty state; the library marking names in place;
// and pictures of the three sheets in the light and the dark look.

#include "app/AppColors.h"
#include "app/widgets/NumberField.h"
#include "gear/GearTemplateEditSheet.h"
#include "gear/GearTemplateLibrarySheet.h"
#include "gear/GearTemplateListModel.h"
#include "gear/GearTemplateRowDelegate.h"
#include "gear/GearTemplateSheet.h"
#include "grid/RenderColors.h"
#include "model/GearTemplateLibrary.h"
#include "store/ProjectStore.h"
#include "support/PixelCounts.h"
#include "support/ScopedAppPalette.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace vm {
namespace {

// The category is the same for all of them, so tests tell these templates apart by name, mode,
// rate and spare.
GearTemplate named(const char *name, QuantityMode mode, double rate, int64_t spare = 0, const char *notes = "")
{
    GearTemplate t;
    t.name = QString::fromUtf8(name);
    t.category = GearCategory::signal;
    t.quantityMode = mode;
    t.rate = rate;
    t.spare = spare;
    t.notes = QString::fromUtf8(notes);
    return t;
}

// Gives each test a store with four templates, already saved, and a visible parent window for the
// sheets. The sheets are locals of the test bodies, so they are destroyed before the store and the
// window they refer to.
class GearTemplateSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::clearSettings();
        store.newProject();
        store.setGearTemplates({named("Data Cable", QuantityMode::perSignalPort, 1, 2, "Cat6, 30 m"),
                                named("Truss", QuantityMode::perScreenWidth, 2),
                                named("", QuantityMode::fixed, 3.9),
                                named("Power Cable", QuantityMode::perKilowatt, 2.5)});
        // Saving clears the dirty flag, so a later isDirty() shows that the sheet itself wrote to
        // the store.
        ASSERT_TRUE(store.saveProject(dir.filePath(QStringLiteral("t.ledproject"))));
        window.resize(800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Reads the store and not the list model, so it shows a change at once, without waiting for
    // the view to catch up.
    QStringList names() const
    {
        QStringList list;
        for (const GearTemplate &t : store.gearTemplates())
            list << t.name;
        return list;
    }

    // Works from the delegate's own geometry within the row, in viewport coordinates. The row must
    // be laid out and scrolled into view for a click there to hit.
    QPoint buttonCentre(QListView *list, int row, GearTemplateRowDelegate::RowAction action)
    {
        return GearTemplateRowDelegate::buttonRect(list->visualRect(list->model()->index(row, 0)), action).center();
    }

    // Selecting everything first makes the typed text replace the old value, and Return commits
    // it. Without Return the field would still be in the middle of an edit.
    static void typeInto(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    QTemporaryDir dir;
    ProjectStore store;
    QWidget window;
};

TEST_F(GearTemplateSheetTest, EditFormTitleSaveAndFixedQuantity)
{
    // Stays empty until the sheet calls back, so it also tells whether Save went through at all.
    std::optional<GearTemplate> saved;
    GearTemplate start;
    start.quantityMode = QuantityMode::perRow;
    start.rate = 2.5;
    start.category = GearCategory::additions;
    GearTemplateEditSheet sheet(start, [&](const GearTemplate &t) { saved = t; }, &window);
    sheet.show();
    EXPECT_EQ(sheet.size(), QSize(440, 380));
    EXPECT_EQ(sheet.titleLabel()->text(), QStringLiteral("New Template"));
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    EXPECT_EQ(sheet.categoryPicker()->count(), 9);
    // The additions category has no entry among the nine, so nothing is selected. The form must
    // still keep the category, which is checked after Save.
    EXPECT_EQ(sheet.categoryPicker()->currentIndex(), -1);
    EXPECT_EQ(sheet.modePicker()->count(), 41);

    // One space is enough to change the title, as the name is no longer empty, but Save needs a
    // character that is not blank. The name is not trimmed when saved: the spaces typed here and
    // below come back as " T ".
    QTest::keyClicks(sheet.nameField(), QStringLiteral(" "));
    EXPECT_EQ(sheet.titleLabel()->text(), QStringLiteral("Edit Template"));
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    QTest::keyClicks(sheet.nameField(), QStringLiteral("T "));
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
    EXPECT_EQ(sheet.rateLabel()->text(), QStringLiteral("Rate"));
    EXPECT_EQ(sheet.unitLabel()->text(), QStringLiteral("/ row"));

    // Switching to Fixed shows the rate truncated and changes nothing by itself.
    sheet.modePicker()->setCurrentIndex(static_cast<int>(QuantityMode::fixed));
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it by hand. The picker's indexes follow the values of QuantityMode.
    emit sheet.modePicker()->activated(static_cast<int>(QuantityMode::fixed));
    EXPECT_EQ(sheet.rateLabel()->text(), QStringLiteral("Quantity"));
    EXPECT_TRUE(sheet.quantityField()->isVisible());
    EXPECT_FALSE(sheet.rateField()->isVisible());
    EXPECT_EQ(sheet.quantityField()->text(), QStringLiteral("2"));
    // Return on the untouched field takes nothing.
    sheet.quantityField()->setFocus();
    // The field shows 2 for a rate of 2.5. If Return committed text that nobody edited, the
    // fraction would be lost and the rate would become 2.
    QTest::keyClick(sheet.quantityField(), Qt::Key_Return);
    EXPECT_EQ(sheet.editedTemplate().rate, 2.5);
    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, QStringLiteral(" T "));
    EXPECT_EQ(saved->rate, 2.5);
    EXPECT_EQ(saved->category, GearCategory::additions);
    // The id has to survive the edit, because the store uses it to find the template to replace.
    EXPECT_EQ(saved->id, start.id);
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(GearTemplateSheetTest, NumberFieldsTakeOnlyWhatParses)
{
    GearTemplate start;
    start.name = QStringLiteral("X");
    start.quantityMode = QuantityMode::fixed;
    start.rate = 2.5;
    std::optional<GearTemplate> saved;
    GearTemplateEditSheet sheet(start, [&](const GearTemplate &t) { saved = t; }, &window);
    sheet.show();
    typeInto(sheet.quantityField(), QStringLiteral("3"));
    EXPECT_EQ(sheet.editedTemplate().rate, 3.0);
    // Text that does not parse leaves the rate alone, and the field goes back to the last accepted
    // value.
    typeInto(sheet.quantityField(), QStringLiteral("abc"));
    EXPECT_EQ(sheet.editedTemplate().rate, 3.0);
    EXPECT_EQ(sheet.quantityField()->text(), QStringLiteral("3"));

    // Only the signal is sent here and the picker's index is not set, so the form has to take the
    // mode from the signal's argument. The rate of 3 carries over from the Fixed field.
    emit sheet.modePicker()->activated(static_cast<int>(QuantityMode::perKilowatt));
    EXPECT_EQ(sheet.unitLabel()->text(), QStringLiteral("/ kW"));
    EXPECT_EQ(sheet.rateField()->text(), QStringLiteral("3"));
    const struct
    {
        // The cases run in order on one field, so a rejected entry is expected to leave the rate
        // of the case before it. "inf", "nan" and "1e400", which overflows a double, all keep
        // -0.25; "1,500.5" is taken with its grouping comma as 1500.5.
        const char *typed;
        double rate;
    } cases[] = {{"-0.25", -0.25}, {"inf", -0.25}, {"nan", -0.25}, {"1e400", -0.25}, {"1,500.5", 1500.5}, {"0", 0}};
    for (const auto &c : cases) {
        typeInto(sheet.rateField(), QString::fromUtf8(c.typed));
        EXPECT_EQ(sheet.editedTemplate().rate, c.rate) << c.typed;
    }
    // Spare may be negative, and the sign must reach the saved template.
    typeInto(sheet.spareField(), QStringLiteral("-2"));
    EXPECT_EQ(sheet.editedTemplate().spare, -2);
    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->spare, -2);
}

TEST_F(GearTemplateSheetTest, ListMovesRemovesAndEmpties)
{
    GearTemplateSheet sheet(store, &window);
    sheet.show();
    test::waitUntilIdle();
    EXPECT_EQ(sheet.size(), QSize(580, 460));
    QListView *list = sheet.list();
    ASSERT_EQ(sheet.model()->rowCount(), 4);
    // The placeholder belongs to the display only; the stored name stays empty, as the lists of
    // names below show.
    EXPECT_EQ(sheet.model()->index(2).data().toString(), QStringLiteral("(unnamed)"));

    // The selected row moves with its template.
    list->setCurrentIndex(sheet.model()->index(3));
    // Takes row 3 out and puts it at position 1, so "Truss" and the unnamed template each move
    // down by one.
    sheet.moveTemplates({3}, 1);
    EXPECT_EQ(names(), (QStringList{"Data Cable", "Power Cable", "Truss", ""}));
    EXPECT_TRUE(store.isDirty());
    // The store is already changed, but the model and the selection are read only after the
    // pending events have run.
    test::waitUntilIdle();
    EXPECT_EQ(sheet.model()->index(1).data().toString(), QStringLiteral("Power Cable"));
    EXPECT_TRUE(list->selectionModel()->isRowSelected(1));

    // Delete removes the selected rows.
    list->setFocus();
    // Relies on the selection having followed the move: row 1 is now "Power Cable", and that is
    // the one that must go.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(names(), (QStringList{"Data Cable", "Truss", ""}));
    test::waitUntilIdle();

    // The minus button removes its row's template only, a twin of the same name stays.
    GearTemplate twin = store.gearTemplates()[0];
    // With a new id the store finds nothing to replace and appends the copy, so the twin lands in
    // the last row. The click on row 0 must then remove by id, since removal by name would take
    // both.
    twin.id = QUuid::createUuid();
    store.saveGearTemplate(twin);
    test::waitUntilIdle();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      buttonCentre(list, 0, GearTemplateRowDelegate::RowAction::remove));
    EXPECT_EQ(names(), (QStringList{"Truss", "", "Data Cable"}));
    EXPECT_EQ(store.gearTemplates()[2].id, twin.id);

    // The pencil opens the form on that template.
    test::waitUntilIdle();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      buttonCentre(list, 0, GearTemplateRowDelegate::RowAction::edit));
    ASSERT_TRUE(sheet.editSheet());
    EXPECT_EQ(sheet.editingTemplate()->id, store.gearTemplates()[0].id);
    sheet.editSheet()->nameField()->setText(QStringLiteral("Truss 2"));
    sheet.editSheet()->saveAndDismiss();
    EXPECT_FALSE(sheet.editingTemplate());
    // Saving under a known id replaces the template where it stands, so "Truss 2" keeps the first
    // position.
    EXPECT_EQ(names(), (QStringList{"Truss 2", "", "Data Cable"}));

    sheet.deleteTemplates({0, 1, 2});
    test::waitUntilIdle();
    EXPECT_TRUE(sheet.isShowingEmptyState());
    QTest::mouseClick(sheet.newTemplateButton(), Qt::LeftButton);
    ASSERT_TRUE(sheet.editSheet());
    EXPECT_EQ(sheet.editSheet()->titleLabel()->text(), QStringLiteral("New Template"));
    // These are the starting values of a new template. The draft lives in the sheet until it is
    // saved, so Cancel leaves the store empty.
    EXPECT_EQ(sheet.editingTemplate()->category, GearCategory::riggingHanging);
    EXPECT_EQ(sheet.editingTemplate()->quantityMode, QuantityMode::perScreen);
    EXPECT_EQ(sheet.editingTemplate()->rate, 1.0);
    QTest::mouseClick(sheet.editSheet()->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet.editingTemplate());
    EXPECT_TRUE(store.gearTemplates().empty());
}

TEST_F(GearTemplateSheetTest, LibraryMarksAddedNamesWhileOpen)
{
    GearTemplateSheet sheet(store, &window);
    sheet.show();
    QTest::mouseClick(sheet.browseLibraryButton(), Qt::LeftButton);
    GearTemplateLibrarySheet *library = sheet.librarySheet();
    ASSERT_TRUE(library);
    EXPECT_EQ(library->size(), QSize(520, 440));
    ASSERT_EQ(library->rowCount(), 65);
    const std::vector<GearTemplate> &items = builtInGearTemplates();
    EXPECT_FALSE(library->isMarkedAdded(5));

    // The second click follows without a wait, so the refusal of a duplicate cannot count on the
    // row having been marked in the meantime. Row numbers in the library match the indexes of
    // builtInGearTemplates().
    QTest::mouseClick(library->addButton(5), Qt::LeftButton);
    QTest::mouseClick(library->addButton(5), Qt::LeftButton);
    EXPECT_EQ(names().count(items[5].name), 1);
    test::waitUntilIdle();
    EXPECT_TRUE(library->isMarkedAdded(5));
    EXPECT_FALSE(library->isMarkedAdded(6));
    // The added template is a copy at the end of the project's list, and it no longer counts as
    // built in.
    EXPECT_FALSE(store.gearTemplates().back().isBuiltIn);

    // A project template renamed to a library name marks that row.
    GearTemplate renamed = store.gearTemplates()[0];
    renamed.name = items[7].name;
    sheet.saveEditedTemplate(renamed);
    test::waitUntilIdle();
    EXPECT_TRUE(library->isMarkedAdded(7));
    const int before = static_cast<int>(store.gearTemplates().size());
    // The name is already taken by the renamed template, so nothing is added even though the ids
    // differ.
    sheet.addLibraryTemplate(items[7]);
    EXPECT_EQ(static_cast<int>(store.gearTemplates().size()), before);
}

TEST_F(GearTemplateSheetTest, PicturesOfTheThreeSheets)
{
    // With the variable unset or empty, the pictures go to a temporary directory that disappears
    // at the end of the test. A folder given here has to exist already, since QImage::save() does
    // not create it.
    const QString folder = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    QTemporaryDir fallback;
    const QString out = folder.isEmpty() ? fallback.path() : folder;
    // A copy and not a reference, because each pass empties the store and needs the original four
    // to put back.
    const std::vector<GearTemplate> templates = store.gearTemplates();
    for (const bool dark : {false, true}) {
        // Declared before the sheets, so they are built under this palette and are gone before it
        // ends.
        test::ScopedAppPalette palette(dark);
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        GearTemplateSheet sheet(store, &window);
        sheet.show();
        test::waitUntilIdle();
        const QImage list = sheet.grab().toImage();
        EXPECT_TRUE(list.save(out + QStringLiteral("/velmarind-gear-templates-%1.png").arg(look)));
        // The minus buttons in their red, over the list's background.
        const QRect minus = GearTemplateRowDelegate::buttonRect(
            sheet.list()->visualRect(sheet.model()->index(0)), GearTemplateRowDelegate::RowAction::remove);
        // The button's rectangle is in viewport coordinates, while the grabbed image covers the
        // whole sheet in device pixels. It is therefore mapped to the sheet and then scaled: at a
        // ratio of 2, the point (10, 20) becomes (20, 40).
        const QRect onImage(sheet.list()->viewport()->mapTo(&sheet, minus.topLeft()) * list.devicePixelRatio(),
                            minus.size() * list.devicePixelRatio());
        // The corner of the button's rectangle serves as the background sample, so the expected
        // red at 70 percent is worked out over the real colour of each look. This needs the corner
        // to stay clear of the drawn symbol.
        const QColor behind = list.pixelColor(onImage.topLeft());
        EXPECT_GT(test::pixelsNear(list, onImage, composited(withOpacity(kRedColor, 0.7), behind)), 20);

        GearTemplate edited = store.gearTemplates()[1];
        // The callback does nothing, so this form cannot change the templates that the later steps
        // count on.
        GearTemplateEditSheet form(edited, [](const GearTemplate &) {}, &window);
        form.show();
        test::waitUntilIdle();
        EXPECT_TRUE(form.grab().save(out + QStringLiteral("/velmarind-gear-template-edit-%1.png").arg(look)));

        sheet.showLibrary();
        sheet.addLibraryTemplate(builtInGearTemplates()[1]);
        test::waitUntilIdle();
        ASSERT_TRUE(sheet.librarySheet()->isMarkedAdded(1));
        ASSERT_TRUE(sheet.librarySheet());
        const QImage library = sheet.librarySheet()->grab().toImage();
        EXPECT_TRUE(library.save(out + QStringLiteral("/velmarind-gear-library-%1.png").arg(look)));
        sheet.librarySheet()->close();

        // Covers the four templates from SetUp and the one added from the library, so that the
        // empty state can be pictured.
        sheet.deleteTemplates({0, 1, 2, 3, 4});
        test::waitUntilIdle();
        ASSERT_TRUE(sheet.isShowingEmptyState());
        EXPECT_TRUE(sheet.grab().save(out + QStringLiteral("/velmarind-gear-templates-empty-%1.png").arg(look)));
        // Puts the four templates back, so the dark pass starts from the same list as the light
        // one.
        store.setGearTemplates(templates);
    }
}

} // namespace
} // namespace vm
