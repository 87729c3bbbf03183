// The products window on real stores: opened from the Products menu, its pane following the
// adding flag and the selection, the custom product form writing only what is typed, saves
// reaching the store and the inventory files, and pictures of its three panes.

#include "app/AppController.h"
#include "app/Dialogs.h"
#include "app/AppTestSupport.h"
#include "app/MainWindow.h"
#include "app/MenuBar.h"
#include "app/WindowRegistry.h"
#include "editor/form/DropdownLabel.h"
#include "inventory/InventoryCsv.h"
#include "inventory/InventoryStore.h"
#include "inventory/InventoryTestSupport.h"
#include "inventory/ui/BuiltInProductDetailView.h"
#include "inventory/ui/ProductEditForm.h"
#include "inventory/ui/ProductsWindowView.h"
#include "store/ProjectStore.h"
#include "support/ScreenshotFolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace vm {
namespace {

using namespace Qt::Literals::StringLiterals;

// The index-th line edit of the widget with that placeholder, in the form's order.
QLineEdit *field(QWidget *form, const QString &placeholder, int index = 0)
{
    // Counts just the fields whose placeholder matches, because the increment is reached after
    // that test. So index 1 of "500" is the second such field, the panel height, whatever other
    // fields lie between.
    int seen = 0;
    for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
        if (edit->placeholderText() == placeholder && seen++ == index)
            return edit;
    }
    // The failure is recorded here with the placeholder's name, as the null returned to the caller
    // would not say which field was sought.
    ADD_FAILURE() << "no field " << placeholder.toStdString();
    return nullptr;
}

// Returns the first button with exactly this text, or null without a failure. The sidebar and the
// new-product form both have an "Add Product" button, so the parent passed in decides which one is
// found.
QPushButton *button(QWidget *parent, const QString &text)
{
    for (QPushButton *b : parent->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Replaces the field's text the way a user does, key by key; then Return.
void retype(QLineEdit *edit, const QString &text, bool submit = false)
{
    // Real key events are used because the form must see user edits. Each key is an edit of its
    // own: typing 600 passes through 6 and 60, and a field that writes at once stores those on the
    // way.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    if (submit)
        QTest::keyClick(edit, Qt::Key_Return);
}

// Replaces the field's whole text in one edit, as pasting does; then Return.
void paste(QLineEdit *edit, const QString &text, bool submit)
{
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // The field takes the text whole, even "nan" or "1,5". So when such a text leaves the product
    // unchanged, its value was refused, not its characters.
    EXPECT_EQ(edit->text(), text);
    if (submit)
        QTest::keyClick(edit, Qt::Key_Return);
}

// A file that cannot be opened gives an empty list. Empty parts are skipped, so a final line break
// does not count as a line.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The fixture runs the real view on real stores and replaces just the dialogs. A test acts through
// the widgets, lets pending work finish with waitUntilIdle, and then reads the view, the stores
// and the files. The view is shown because focus and keys matter to the form.
class ProductsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::clearSettings();
        ASSERT_TRUE(dir.isValid());
        // The stores are made before the view, which is given references to them. The member order
        // below matches, so the view would also be destroyed first.
        inventory = std::make_unique<InventoryStore>(dir.filePath(u"Inventories"_s));
        store = std::make_unique<ProjectStore>();
        view = std::make_unique<ProductsWindowView>(*store, *inventory, dialogs);
        view->resize(700, 500);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override
    {
        // The view goes while the stores still exist, because taking it down can write a focused
        // field's text to the project store.
        view.reset();
        test::clearSettings();
    }
    // Null when the pane is no form. Ask again after an action that can replace the pane, instead
    // of keeping the pointer.
    ProductEditForm *form() const { return qobject_cast<ProductEditForm *>(view->pane()); }
    void chooseRow(int row) { view->list()->setCurrentRow(row); }
    // The list holds the built-in header, 24 built-in products, the custom header and then the
    // custom products, so the first custom product is at row 26. The custom header exists only
    // while there are custom products.
    int customRow(int index) const { return 1 + 24 + 1 + index; }
    QString genericCsv() const { return dir.filePath(u"Inventories/GENERIC.csv"_s); }
    // Makes a product with a name and default figures; it does not store it. A test passes it to
    // setCustomProducts itself.
    CustomProduct stored(const QString &name)
    {
        CustomProduct product;
        product.name = name;
        return product;
    }

    QTemporaryDir dir;
    test::FakeDialogs dialogs;
    std::unique_ptr<InventoryStore> inventory;
    std::unique_ptr<ProjectStore> store;
    std::unique_ptr<ProductsWindowView> view;
};

TEST_F(ProductsWindowTest, ThePaneFollowsAddingThenTheSelection)
{
    const CustomProduct kept = stored(u"Kept"_s);
    const CustomProduct other = stored(u"Other"_s);
    store->setCustomProducts({kept, other});
    view->refresh();
    QPushButton *add = button(view.get(), u"Add Product"_s);
    ASSERT_NE(add, nullptr);

    enum class Pane { placeholder, builtIn, newForm, editForm };
    // Tells the panes apart by their widget class, and the two forms by isNew. Whatever is neither
    // a form nor a built-in sheet counts as the placeholder.
    const auto pane = [&] {
        if (auto *f = form())
            return f->isNew() ? Pane::newForm : Pane::editForm;
        if (qobject_cast<BuiltInProductDetailView *>(view->pane()))
            return Pane::builtIn;
        return Pane::placeholder;
    };
    // The steps form one sequence on the same window, each starting from the state the last one
    // left, so they cannot be reordered on their own. The adding flag decides the pane before the
    // selection does: a row chosen while adding changes the selection and shows Delete, but the
    // form stays until it is cancelled.
    const struct
    {
        const char *event;
        std::function<void()> act;
        bool adding;
        std::optional<ProductSel> selection;
        Pane pane;
        bool deleteShown;
    } steps[] = {
        {"created", [] {}, false, std::nullopt, Pane::placeholder, false},
        {"choose a built-in row", [&] { chooseRow(1); }, false, ProductType::graphite, Pane::builtIn, false},
        {"choose a custom row", [&] { chooseRow(customRow(0)); }, false, kept.id, Pane::editForm, true},
        {"Add Product hides Delete", [&] { add->click(); }, true, std::nullopt, Pane::newForm, false},
        {"choosing while adding keeps the form", [&] { chooseRow(customRow(1)); }, true, other.id, Pane::newForm, true},
        {"cancel", [&] { button(form(), u"Cancel"_s)->click(); }, false, other.id, Pane::editForm, true},
        {"Add Product again", [&] { add->click(); }, true, std::nullopt, Pane::newForm, false},
        {"cancel with nothing chosen", [&] { button(form(), u"Cancel"_s)->click(); }, false, std::nullopt,
         Pane::placeholder, false},
        {"choose a custom row again", [&] { chooseRow(customRow(0)); }, false, kept.id, Pane::editForm, true},
        {"list delete keeps the selection", [&] {
             // The list needs the focus for its own delete key. This way of deleting leaves the
             // selection on the id that is gone, so the pane is empty while Delete is still shown.
             // Pressing Delete in the next step then clears the selection without removing the
             // other product.
             view->list()->setFocus();
             QTest::keyClick(view->list(), Qt::Key_Delete);
         },
         false, kept.id, Pane::placeholder, true},
        {"Delete then deletes nothing", [&] { view->deleteButton()->click(); }, false, std::nullopt,
         Pane::placeholder, false},
        {"choose the last one", [&] { chooseRow(customRow(0)); }, false, other.id, Pane::editForm, true},
        {"Delete button", [&] { view->deleteButton()->click(); }, false, std::nullopt, Pane::placeholder, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.event);
        step.act();
        // The pane is checked after pending events have run, so that a rebuild queued by the step
        // is seen.
        test::waitUntilIdle();
        EXPECT_EQ(view->isAdding(), step.adding);
        EXPECT_EQ(view->selection(), step.selection);
        EXPECT_EQ(pane(), step.pane);
        // isVisibleTo asks for the button's own state within the view, independent of whether the
        // window itself is on screen.
        EXPECT_EQ(view->deleteButton()->isVisibleTo(view.get()), step.deleteShown);
    }
    EXPECT_TRUE(store->customProducts().empty());
    // The last product gone, the custom section goes too.
    EXPECT_EQ(view->list()->count(), 25);
}

TEST_F(ProductsWindowTest, SavingANewProductAddsItAndAppendsItToGenericOnce)
{
    button(view.get(), u"Add Product"_s)->click();
    // Taken before the save, to show that the stored product keeps the draft's id and that the
    // selection moves to that same id.
    const QUuid draftID = view->draft().id;
    ProductEditForm *f = form();
    ASSERT_NE(f, nullptr);
    // With cleared settings the units are imperial, so the default width of 500 mm reads 19.7, and
    // a weight of 0 is an empty field.
    EXPECT_EQ(field(f, u"500"_s, 0)->text(), "19.7");
    EXPECT_EQ(field(f, u"0"_s, 0)->text(), "");
    retype(field(f, u"e.g. A4s"_s), u"Panel X"_s);
    retype(field(f, u"e.g. Absen"_s), u"Acme"_s);
    f->findChild<QCheckBox *>()->click();
    ASSERT_TRUE(view->draft().addToInventory);
    // The note and the menu labelled with GENERIC's own name.
    ASSERT_NE(f->findChild<DropdownLabel *>(), nullptr);
    // The label shows the inventory's display name, not its id. GENERIC is the one inventory in
    // this folder, so it is the front entry.
    EXPECT_EQ(f->findChild<DropdownLabel *>()->text(), inventory->inventories().front().displayName);
    EXPECT_TRUE(store->customProducts().empty()) << "nothing stored before the save";

    // Sought inside the form, since the sidebar has a button with the same text that would start a
    // new draft.
    button(f, u"Add Product"_s)->click();
    test::waitUntilIdle();
    ASSERT_EQ(store->customProducts().size(), 1u);
    EXPECT_EQ(store->customProducts().front().id, draftID);
    EXPECT_EQ(view->selection(), ProductSel(draftID));
    EXPECT_FALSE(view->isAdding());
    // The pane is fetched again, because the new-product form has been replaced by the edit form
    // of the stored product.
    ASSERT_NE(form(), nullptr);
    EXPECT_FALSE(form()->isNew());
    // The line appended is the full name, a quantity of 0, the category Fixtures and two empty
    // columns.
    const QStringList once = fileLines(genericCsv());
    EXPECT_EQ(once.count(u"Acme Panel X,0,Fixtures,,"_s), 1) << once.join(u'\n').toStdString();

    // The option to add to the inventory is still set on the stored product, so this second save
    // could append again. The line already present must prevent it.
    button(form(), u"Save Changes"_s)->click();
    test::waitUntilIdle();
    EXPECT_EQ(fileLines(genericCsv()), once) << "a second save adds no line";
    EXPECT_TRUE(dialogs.warnings.empty());
    // One built-in header, 24 products, one custom header and the new product make 27 rows.
    EXPECT_EQ(view->list()->count(), 27);
}

TEST_F(ProductsWindowTest, ABlankTargetGoesToGenericAndAFailedAppendIsShown)
{
    // An inventory file that is not UTF-8 cannot take the line.
    QFile bad(dir.filePath(u"Inventories/Broken.csv"_s));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The bytes ff and fe cannot occur in UTF-8, so the store lists this inventory but cannot read
    // it as text.
    bad.write("Name,Qty\n\xff\xfe,1\n");
    bad.close();
    inventory->reload();

    // Stored products with those targets, saved from their edit forms.
    const struct
    {
        const char *target;
        bool warned;
    } cases[] = {{"", false}, {"Broken", true}};
    // The names are built from the targets: "Blank" for the empty one and "BrokenBlank" for the
    // other. The message and the CSV line below are checked with these names.
    std::vector<CustomProduct> products;
    for (const auto &c : cases) {
        CustomProduct product = stored(QString::fromUtf8(c.target) + u"Blank"_s);
        product.addToInventory = true;
        product.targetInventoryID = QString::fromUtf8(c.target);
        products.push_back(product);
    }
    store->setCustomProducts(products);
    view->refresh();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].target);
        dialogs.warnings.clear();
        dialogs.warningDetails.clear();
        chooseRow(customRow(static_cast<int>(i)));
        test::waitUntilIdle();
        button(form(), u"Save Changes"_s)->click();
        test::waitUntilIdle();
        // A failed append does not undo the save: the project's products and the inventory file
        // are separate results of the same button.
        EXPECT_EQ(store->customProducts(), products) << "the products stay saved";
        ASSERT_EQ(dialogs.warnings.size(), cases[i].warned ? 1u : 0u);
        if (cases[i].warned) {
            EXPECT_EQ(dialogs.warnings.front().first, kAddToInventoryFailedTitle);
            EXPECT_EQ(dialogs.warnings.front().second,
                      u"\u201CBrokenBlank\u201D could not be added to the \u201CBroken\u201D inventory."_s);
            EXPECT_FALSE(dialogs.warningDetails.front().isEmpty());
        }
    }
    // The product with the empty target has gone to GENERIC, and exactly once.
    EXPECT_EQ(fileLines(genericCsv()).count(u"Blank,0,Fixtures,,"_s), 1);
}

// Saving a product whose target inventory is at one of its limits: the line is refused with
// the reason, the product stays saved, and the inventory file stays as it was and is still
// read in full.
TEST_F(ProductsWindowTest, AnInventoryAtItsLimitsRefusesTheProductAndStaysReadable)
{
    // Two separate limits are tried. Full holds the greatest number of items, Heavy has just 1000
    // items but is filled up to the greatest file size, so each must be refused with its own
    // reason.
    const struct
    {
        const char *target;
        qsizetype items;
        qsizetype bytes;
        QString reason;
    } cases[] = {
        {"Full", kMaxInventoryItems, 0, inventoryFullReason()},
        {"Heavy", 1000, kMaxInventoryFileBytes, inventoryFileWouldBeTooLargeReason()},
    };
    std::vector<CustomProduct> products;
    std::vector<QByteArray> files;
    for (const auto &c : cases) {
        // The bytes are kept, because the file is later compared with them to show that the
        // refused append wrote nothing.
        files.push_back(test::inventoryFileOf(c.items, c.bytes));
        ASSERT_TRUE(test::writeBytes(dir.filePath(u"Inventories/"_s + QString::fromUtf8(c.target) + u".csv"_s),
                                     files.back()));
        CustomProduct product = stored(u"Panel for "_s + QString::fromUtf8(c.target));
        product.addToInventory = true;
        product.targetInventoryID = QString::fromUtf8(c.target);
        products.push_back(product);
    }
    // The files were written behind the store's back, so it must read the folder again before the
    // form can name them as targets.
    inventory->reload();
    store->setCustomProducts(products);
    view->refresh();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString target = QString::fromUtf8(cases[i].target);
        SCOPED_TRACE(cases[i].target);
        dialogs.warnings.clear();
        dialogs.warningDetails.clear();
        chooseRow(customRow(static_cast<int>(i)));
        test::waitUntilIdle();
        button(form(), u"Save Changes"_s)->click();
        test::waitUntilIdle();
        EXPECT_EQ(store->customProducts(), products) << "the product stays saved";
        ASSERT_EQ(dialogs.warnings.size(), 1u);
        EXPECT_EQ(dialogs.warnings.front().first, kAddToInventoryFailedTitle);
        EXPECT_EQ(dialogs.warnings.front().second, u"\u201CPanel for "_s + target
                                                       + u"\u201D could not be added to the \u201C"_s + target
                                                       + u"\u201D inventory."_s);
        EXPECT_EQ(dialogs.warningDetails.front(), cases[i].reason);
        // Compared byte for byte: the refusal must come before anything is written, not after a
        // partial append.
        EXPECT_EQ(test::readFile(dir.filePath(u"Inventories/"_s + target + u".csv"_s)), files[i]);

        // Read again from the folder: listed with every item, not as unreadable.
        inventory->reload();
        // Points into the store's own list, so it is taken after the reload and used before the
        // next one.
        const ClientInventory *listed = nullptr;
        for (const ClientInventory &client : inventory->inventories()) {
            if (client.id == target)
                listed = &client;
        }
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->unreadableReason, QString());
        // The item count proves that a file exactly at a limit is still accepted for reading; the
        // limit refuses what lies beyond it.
        EXPECT_EQ(listed->items.size(), size_t(cases[i].items));
    }
}

TEST_F(ProductsWindowTest, ShowingAndSavingAnUntouchedProductKeepsItsFigures)
{
    // The figures are chosen so that the display rounds them: 333.3 mm is 13.122 inches, shown as
    // 13.1. Writing that text back would give 332.74 mm, so an untouched field must not be read on
    // saving.
    CustomProduct product = stored(u"Odd Sizes"_s);
    product.panelWidthMM = 333.3;
    product.panelHeightMM = 250.0;
    product.weightLbs = 12.345;
    store->setCustomProducts({product});
    view->refresh();
    // The units go to metric and back, so a loss on either conversion would show in a later pass.
    for (const bool metric : {false, true, false}) {
        SCOPED_TRACE(metric ? "metric" : "imperial");
        store->setUseMetric(metric);
        chooseRow(customRow(0));
        test::waitUntilIdle();
        ASSERT_NE(form(), nullptr);
        EXPECT_EQ(field(form(), u"500"_s, 0)->text(), metric ? "333.3" : "13.1");
        EXPECT_EQ(field(form(), u"0"_s, 0)->text(), metric ? "5.60" : "12.35");
        button(form(), u"Save Changes"_s)->click();
        test::waitUntilIdle();
        // The whole product is compared, not just the three odd figures, so a save without edits
        // must change no field at all.
        EXPECT_EQ(store->customProducts().front(), product);
    }
    // A change of units while shown refills the fields; typing then reads the new unit.
    store->setUseMetric(true);
    test::waitUntilIdle();
    // The refilled text comes from the stored millimetres, not from converting the 13.1 shown
    // before.
    EXPECT_EQ(field(form(), u"500"_s, 0)->text(), "333.3");
    EXPECT_EQ(store->customProducts().front(), product);
    retype(field(form(), u"500"_s, 0), u"600"_s);
    EXPECT_DOUBLE_EQ(store->customProducts().front().panelWidthMM, 600.0) << "written at once, before Save";
    retype(field(form(), u"0"_s, 0), u"10"_s);
    // The typed number is now in kilograms: 10 times 2.2046 is stored as 22.046 lbs.
    EXPECT_DOUBLE_EQ(store->customProducts().front().weightLbs, 22.046);
    store->setUseMetric(false);
    test::waitUntilIdle();
    // Index 1 is the height. After the change of units the same field reads inches: 20 times 25.4
    // is 508 mm.
    retype(field(form(), u"500"_s, 1), u"20"_s);
    EXPECT_DOUBLE_EQ(store->customProducts().front().panelHeightMM, 508.0);
    // Deleting the text keeps the last number it formed.
    QLineEdit *height = field(form(), u"500"_s, 1);
    // The field holds "20" with the cursor at its end, so the first Backspace leaves "2", which is
    // a valid number and is stored as 50.8 mm.
    QTest::keyClick(height, Qt::Key_Backspace);
    EXPECT_DOUBLE_EQ(store->customProducts().front().panelHeightMM, 2 * 25.4);
    // The second Backspace empties the field. An empty text forms no number, so the 50.8 mm stay.
    QTest::keyClick(height, Qt::Key_Backspace);
    EXPECT_DOUBLE_EQ(store->customProducts().front().panelHeightMM, 2 * 25.4);
}

TEST_F(ProductsWindowTest, RefusedNumbersLeaveTheProductUnchanged)
{
    store->setCustomProducts({stored(u"Steady"_s)});
    view->refresh();
    chooseRow(customRow(0));
    test::waitUntilIdle();
    const CustomProduct before = store->customProducts().front();
    // The entries cover the sizes, the weight, the pixel counts and the other two fields with the
    // placeholder "0". Some are refused as they are entered, others when Return submits them. The
    // pixel entries are submitted, as those fields hand over their text when they are left or
    // confirmed.
    const struct
    {
        const char *placeholder;
        int index;
        bool submit;
        const char *text;
    } inputs[] = {
        {"500", 0, false, "inf"},  {"500", 0, true, "nan"},    {"500", 1, false, "1e400"}, {"500", 1, false, "-5"},
        {"500", 0, false, "0"},    {"500", 0, false, "1,5"},   {"0", 0, false, "nan"},     {"0", 0, false, "-1"},
        {"0", 0, true, "1e300"},   {"192", 0, true, "0"},      {"192", 1, true, "5000"},   {"192", 0, true, "-2"},
        {"0", 1, true, "-1"},      {"0", 1, true, "inf"},      {"0", 2, true, "-3"},       {"0", 2, true, "2000000"},
    };
    for (const auto &c : inputs) {
        SCOPED_TRACE(std::string(c.placeholder) + " #" + std::to_string(c.index) + ": " + c.text);
        // Pasted in one edit, not typed: key by key, "1e400" would pass through the valid 1 and
        // "1,5" likewise, and those numbers would be stored on the way.
        paste(field(form(), QString::fromUtf8(c.placeholder), c.index), QString::fromUtf8(c.text), c.submit);
        EXPECT_EQ(store->customProducts().front(), before);
    }
    // Saving afterwards must not pick up the refused texts either.
    button(form(), u"Save Changes"_s)->click();
    EXPECT_EQ(store->customProducts().front(), before);
}

// The window closed while a field holds typed text: the text is taken as leaving the field
// takes it, while the view is still whole (a field reaching back into a view half torn down
// shows in a sanitizer run).
TEST_F(ProductsWindowTest, ClosingWithTextTypedInAFieldTakesItAsLeavingTheFieldDoes)
{
    store->setCustomProducts({stored(u"Typed"_s)});
    view->refresh();
    chooseRow(customRow(0));
    test::waitUntilIdle();
    // No Return here, so 256 stands in the field without having been submitted.
    paste(field(form(), u"192"_s, 0), u"256"_s, false);
    // The focus is the precondition of this test: a field without it would have nothing left to
    // hand over when the view closes.
    ASSERT_TRUE(field(form(), u"192"_s, 0)->hasFocus());
    // Destroys the view with the field still focused. The store outlives it, so the value it
    // received can be read afterwards.
    view.reset();
    ASSERT_EQ(store->customProducts().size(), 1u);
    EXPECT_EQ(store->customProducts().front().pixelsWide, 256);
}

TEST_F(ProductsWindowTest, AnOddResolutionIsRefusedWithItsAlert)
{
    button(view.get(), u"Add Product"_s)->click();
    retype(field(form(), u"e.g. A4s"_s), u"Odd"_s);
    // Return submits the field, so the draft holds 191 before the save button is pressed.
    retype(field(form(), u"192"_s, 0), u"191"_s, true);
    ASSERT_EQ(view->draft().pixelsWide, 191);
    QPushButton *save = button(form(), u"Add Product"_s);
    // An odd count does not disable the button. It is refused on the click, with an alert that
    // says what to correct, unlike a missing name, which disables the button beforehand.
    EXPECT_TRUE(save->isEnabled());
    save->click();
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.warnings.front().first, "Resolution Must Be Even");
    EXPECT_EQ(dialogs.warnings.front().second,
              "Pixel resolution must be an even number. The horizontal (191px) resolution is odd — please correct it "
              "before saving.");
    EXPECT_TRUE(store->customProducts().empty());
    // The refusal keeps the draft and its form, which is why the same save pointer is still used
    // below.
    EXPECT_TRUE(view->isAdding());
    EXPECT_EQ(view->draft().pixelsWide, 191);

    // Blanks disable saving, but the preview stays because the name is not empty. The save test
    // and the preview test use different rules for the name.
    retype(field(form(), u"e.g. A4s"_s), u" \t"_s);
    EXPECT_FALSE(save->isEnabled()) << "a name of spaces only";
    EXPECT_TRUE(form()->findChild<QLabel *>(u"previewLines"_s)->isVisibleTo(form()));
}

TEST_F(ProductsWindowTest, DeletingAProductScreensUseAsksFirstAndCancelChangesNothing)
{
    CustomProduct panel = stored(u"Test Panel"_s);
    panel.pixelsWide = 194;
    panel.pixelsTall = 96;
    const CustomProduct unused = stored(u"Spare"_s);
    store->setCustomProducts({panel, unused});
    // Each screen holds a copy of the product with its id, and 8 by 4 panels, so that the size can
    // be checked after the switch to Graphite.
    const auto screenOf = [&](const QString &name) {
        ScreenWall w;
        w.name = name;
        w.product = ProductType::custom;
        w.customSpec = panel;
        w.widthPanels = 8;
        w.heightRows = 4;
        return w;
    };
    // A default screen between the two users. It must not appear in the question.
    ScreenWall other;
    other.name = u"Other"_s;
    store->setWalls({screenOf(u"Left"_s), other, screenOf(u"Right"_s)});
    const std::vector<ScreenWall> before = store->walls();
    view->refresh();

    // The button and the list's key must both lead to the same question, so each is tried with the
    // answer Cancel first.
    const struct
    {
        const char *how;
        std::function<void()> remove;
    } ways[] = {
        {"Delete button", [&] {
             chooseRow(customRow(0));
             test::waitUntilIdle();
             view->deleteButton()->click();
         }},
        {"the list's delete key", [&] {
             chooseRow(customRow(0));
             view->list()->setFocus();
             QTest::keyClick(view->list(), Qt::Key_Delete);
         }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        dialogs.confirmations.clear();
        // False stands for Cancel. The recorded questions are cleared too, so exactly one must
        // come from each way of deleting.
        dialogs.confirmAnswer = false;
        way.remove();
        test::waitUntilIdle();
        ASSERT_EQ(dialogs.confirmations.size(), 1u);
        EXPECT_EQ(dialogs.confirmations.front().title, "Delete Test Panel?");
        EXPECT_EQ(dialogs.confirmations.front().text,
                  "2 screens use Test Panel: Left, Right. Delete it and switch them to ROE Graphite?");
        EXPECT_EQ(dialogs.confirmations.front().confirmLabel, "Delete");
        // After a Cancel the products, the screens and the selection are as before. The second way
        // depends on this, and so does the confirmed deletion after the loop.
        EXPECT_EQ(store->customProducts(), (std::vector<CustomProduct>{panel, unused}));
        EXPECT_EQ(store->walls(), before);
        EXPECT_EQ(view->selection(), ProductSel(panel.id));
    }

    // Confirmed: the product goes and its screens become Graphite screens of the same size.
    dialogs.confirmAnswer = true;
    // No row is chosen again: the cancelled attempts have left the product selected.
    view->deleteButton()->click();
    test::waitUntilIdle();
    EXPECT_EQ(store->customProducts(), std::vector<CustomProduct>{unused});
    // Indexes 0 and 2 are Left and Right; index 1 is the screen that did not use the product.
    for (const size_t i : {0u, 2u}) {
        EXPECT_EQ(store->walls()[i].product, ProductType::graphite);
        // The screen's copy must go as well as its type, or the screen would still carry the
        // figures of a deleted product.
        EXPECT_FALSE(store->walls()[i].customSpec.has_value());
        EXPECT_EQ(store->walls()[i].widthPanels, 8);
    }

    // A product no screen uses goes without a question.
    dialogs.confirmations.clear();
    // With the first product gone, the unused one has moved up to the first custom row.
    chooseRow(customRow(0));
    test::waitUntilIdle();
    view->deleteButton()->click();
    test::waitUntilIdle();
    EXPECT_TRUE(dialogs.confirmations.empty());
    EXPECT_TRUE(store->customProducts().empty());
}

// Uses real message boxes, made with another window as their parent, to show that the products
// window puts its alerts over itself. Without the fixture, the test clears the settings at its
// start and its end.
TEST(ProductsWindowAlerts, AnAlertOfTheProductsWindowIsItsOwn)
{
    test::clearSettings();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    InventoryStore inventory(dir.filePath(u"Inventories"_s));
    ProjectStore store;
    QWidget main;
    main.resize(900, 600);
    main.show();
    WidgetDialogs dialogs(&main);
    ProductsWindowView products(store, inventory, dialogs);
    products.resize(700, 500);
    products.show();
    products.activateWindow();
    // The window must really be active before keys are sent and a box is opened over it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&products));

    button(&products, u"Add Product"_s)->click();
    auto *form = qobject_cast<ProductEditForm *>(products.pane());
    ASSERT_NE(form, nullptr);
    retype(field(form, u"e.g. A4s"_s), u"Odd"_s);
    retype(field(form, u"192"_s, 0), u"191"_s, true);
    QWidget *parent = nullptr;
    QString title;
    // Set up before the click, because a message box runs its own event loop: the click returns
    // after the box is closed, and this callback is what closes it.
    test::whenNextShown<QMessageBox>([&](QMessageBox &box) {
        parent = box.parentWidget();
        title = box.text();
        box.accept();
    });
    button(form, u"Add Product"_s)->click();
    EXPECT_EQ(title, "Resolution Must Be Even");
    EXPECT_EQ(parent, &products);

    // The deletion question too, over the products window; its Cancel keeps the product and
    // the screen.
    CustomProduct panel;
    panel.name = u"Test Panel"_s;
    store.setCustomProducts({panel});
    ScreenWall left;
    left.name = u"Left"_s;
    left.product = ProductType::custom;
    left.customSpec = panel;
    store.setWalls({left});
    // The refused save has left the form open. Cancelling it ends the adding, so that the row
    // chosen next shows the stored product.
    button(form, u"Cancel"_s)->click();
    test::waitUntilIdle();
    products.list()->setCurrentRow(1 + 24 + 1);
    test::waitUntilIdle();
    products.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&products));
    const test::ScreenshotFolder shots;
    QStringList buttons;
    // The question stands in the informative text of the box, whereas the alert above was read
    // from its main text. The same variables are used for both.
    test::whenNextShown<QMessageBox>([&](QMessageBox &box) {
        parent = box.parentWidget();
        title = box.informativeText();
        for (QAbstractButton *b : box.buttons())
            buttons << b->text();
        EXPECT_TRUE(box.grab().save(shots.file(u"products-delete-question.png"_s)));
        // Clicked in a second pass, after the picture is saved, since Cancel ends the box.
        for (QAbstractButton *b : box.buttons()) {
            if (b->text() == u"Cancel"_s)
                b->click();
        }
    });
    products.deleteButton()->click();
    EXPECT_EQ(parent, &products);
    EXPECT_EQ(title, "1 screen uses Test Panel: Left. Delete it and switch it to ROE Graphite?");
    // The order of the buttons depends on the platform's style, so they are sorted before the
    // comparison.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{u"Cancel"_s, u"Delete"_s}));
    EXPECT_EQ(store.customProducts(), std::vector<CustomProduct>{panel});
    EXPECT_EQ(store.walls().front().product, ProductType::custom);
    test::clearSettings();
}

TEST_F(ProductsWindowTest, RowsFollowTheUnitsAndTheTargetMenuPicksAnInventory)
{
    // Reads the labels of the row's widget, as a product row's texts are in child labels and not
    // in the list item.
    const auto rowTexts = [&](int row) {
        QStringList texts;
        for (const QLabel *label : view->list()->itemWidget(view->list()->item(row))->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    };
    // Built-in rows use one decimal for inches: 1000 / 25.4 = 39.37 becomes 39.4.
    EXPECT_EQ(rowTexts(1), (QStringList{"ROE Graphite", "192×384px/panel", "19.7\" × 39.4\""}));
    store->setUseMetric(true);
    test::waitUntilIdle();
    EXPECT_EQ(rowTexts(1), (QStringList{"ROE Graphite", "192×384px/panel", "500mm × 1000mm"}));

    QFile acme(dir.filePath(u"Inventories/Acme.csv"_s));
    ASSERT_TRUE(acme.open(QIODevice::WriteOnly));
    acme.write("Name,Qty\nBolt,2\n");
    acme.close();
    inventory->reload();
    button(view.get(), u"Add Product"_s)->click();
    EXPECT_EQ(rowTexts(1).last(), "500mm × 1000mm") << "rows stay while adding";
    form()->findChild<QCheckBox *>()->click();
    auto *target = form()->findChild<DropdownLabel *>();
    ASSERT_NE(target, nullptr);
    QStringList offered;
    // Queued before the click, because the popup menu runs its own event loop and the click
    // returns once the menu has closed. The callback runs while the menu is the active popup.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *action : menu->actions())
            offered << action->text();
        // Triggering an action from code does not close the menu, so it is closed explicitly;
        // otherwise the click below would not return.
        menu->actions().front()->trigger();
        menu->close();
    });
    target->click();
    // The two inventories are Acme and GENERIC. Acme comes first, so triggering the first action
    // makes it the draft's target.
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(view->draft().targetInventoryID, "Acme");
    EXPECT_EQ(target->text(), inventory->inventories().front().displayName);

    // No inventories: the note instead of the menu.
    CustomProduct product;
    product.addToInventory = true;
    // The form works on its product through a pair of functions, one that reads it and one that
    // writes it. Here they are bound to a local variable, so the form runs without a window or a
    // store; the variable must outlive the form.
    ProductEditForm lone({[&] { return &product; }, [&](const CustomProduct &p) { product = p; }}, true, true, dialogs,
                         [] {}, [] {});
    lone.setInventories({});
    lone.show();
    test::waitUntilIdle();
    // Takes just the labels shown, since a hidden one is still a child of the form and would be
    // found too.
    const auto shownTexts = [&] {
        QStringList texts;
        for (const QLabel *label : lone.findChildren<QLabel *>())
            if (label->isVisibleTo(&lone))
                texts << label->text();
        return texts;
    };
    EXPECT_TRUE(shownTexts().contains(u"No inventories available. Import a CSV first."_s));
    EXPECT_FALSE(shownTexts().contains(u"Target Inventory"_s));
    // With nothing to choose from, the form leaves the default target as it was.
    EXPECT_EQ(product.targetInventoryID, "GENERIC");
}

// At the window's own size every row shows its texts whole: the sidebar takes the width its
// longest name needs (it may be up to 320 wide), in either unit.
TEST_F(ProductsWindowTest, EveryRowShowsItsTextsWhole)
{
    // Together with the manufacturer this makes a title well beyond the short names, to test the
    // width the sidebar gives itself.
    CustomProduct product = stored(u"Vanish V8S MKII Outdoor"_s);
    product.manufacturer = u"ROE"_s;
    store->setCustomProducts({product});
    for (const bool metric : {false, true}) {
        SCOPED_TRACE(metric ? "metric" : "imperial");
        store->setUseMetric(metric);
        test::waitUntilIdle();
        int rows = 0;
        for (int i = 0; i < view->list()->count(); ++i) {
            QWidget *row = view->list()->itemWidget(view->list()->item(i));
            // The section headers are plain items without a widget, so they are skipped and not
            // counted.
            if (!row)
                continue;
            ++rows;
            for (const QLabel *label : row->findChildren<QLabel *>()) {
                // A label narrower than its size hint would have its text cut off.
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
                // And the row lies in the list's visible width.
                EXPECT_LE(label->mapTo(view->list()->viewport(), QPoint(label->width(), 0)).x(),
                          view->list()->viewport()->width())
                    << label->text().toStdString();
            }
        }
        // The 24 built-in rows and the one custom row. The count also keeps the test from passing
        // when no row widget is found at all.
        EXPECT_EQ(rows, 25);
        EXPECT_LE(view->list()->width(), 320);
    }
}

// Runs the started application instead of a lone view, so the window is made, found and closed
// through the menu and the window registry as in use. The raw controller pointer is taken from the
// application object, so it must be declared after it.
class ProductsMenuTest : public ::testing::Test
{
protected:
    ProductsWindowView *openFromMenu()
    {
        QAction *manage = app.command(u"Products"_s, u"Manage Products…"_s);
        EXPECT_NE(manage, nullptr);
        if (manage)
            manage->trigger();
        // The window is looked up by its id after the command has run. The result is null when no
        // window is registered or when it is of another class, and the tests assert on that.
        return qobject_cast<ProductsWindowView *>(controller->windows().window(QString::fromLatin1(kProductsWindowID)));
    }

    test::StartedApp app;
    AppController *controller = app.controller.get();
};

TEST_F(ProductsMenuTest, ManageProductsOpensOneProductsWindow)
{
    ProductsWindowView *window = openFromMenu();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), "Products");
    EXPECT_EQ(window->size(), window->openingSize());
    EXPECT_EQ(window->width(), 700);
    EXPECT_GE(window->height(), 500);
    EXPECT_EQ(window->list()->count(), 25) << "the built-in section alone";
    EXPECT_EQ(window->list()->item(0)->text(), "Built-In Products");
    // Choosing the command again returns the window already open, so the same pointer comes back.
    EXPECT_EQ(openFromMenu(), window);
}

// The window opens tall enough that a new product's form shows whole: its "Add Product"
// button in sight without scrolling, also once a typed name brings in the preview, and the
// sidebar's own "Add Product" button too.
TEST_F(ProductsMenuTest, OpensTallEnoughToShowTheAddProductButtons)
{
    ProductsWindowView *window = openFromMenu();
    ASSERT_NE(window, nullptr);
    test::waitUntilIdle();
    // True when the widget's whole rectangle, moved to the area's coordinates, lies inside the
    // area; a partly covered button fails. A null widget gives false, so a button that is not
    // found fails the check instead of crashing.
    const auto inSight = [](QWidget *widget, QWidget *area) {
        return widget && widget->isVisibleTo(area)
               && area->rect().contains(QRect(widget->mapTo(area, QPoint(0, 0)), widget->size()));
    };
    // Found while no form is open, so this is certainly the sidebar's button.
    QPushButton *sidebarAdd = button(window, u"Add Product"_s);
    ASSERT_NE(sidebarAdd, nullptr);
    EXPECT_TRUE(inSight(sidebarAdd, window));
    sidebarAdd->click();
    test::waitUntilIdle();
    auto *form = qobject_cast<ProductEditForm *>(window->pane());
    ASSERT_NE(form, nullptr);
    // The blank form is checked first. Typing the name then adds the preview, which makes the form
    // longer and could push the button down.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "with the preview" : "blank");
        if (named) {
            retype(field(form, u"e.g. A4s"_s), u"X3.9"_s);
            test::waitUntilIdle();
        }
        // The form must still be at its top, otherwise the button could be in sight because
        // something had scrolled.
        EXPECT_EQ(form->verticalScrollBar()->value(), 0);
        // The button is sought in the form's content but measured against the viewport, which is
        // the part of the scroll area that can be seen.
        EXPECT_TRUE(inSight(button(form->widget(), u"Add Product"_s), form->viewport()));
    }
    const test::ScreenshotFolder shots;
    EXPECT_TRUE(window->grab().toImage().save(shots.file(u"products-opening-new.png"_s)));
}

// Closing the window keeps a new product's typed draft as it keeps the edits of a stored one:
// the window opens on it again, with the field that held focus taken too. Adding it, or
// cancelling, ends it.
TEST_F(ProductsMenuTest, ClosingTheWindowKeepsANewProductsDraft)
{
    ProductsWindowView *window = openFromMenu();
    ASSERT_NE(window, nullptr);
    button(window, u"Add Product"_s)->click();
    test::waitUntilIdle();
    auto *form = qobject_cast<ProductEditForm *>(window->pane());
    ASSERT_NE(form, nullptr);
    retype(field(form, u"e.g. A4s"_s), u"X3.9"_s);
    // No Return, so the 128 is still unsubmitted when the window closes, as the focus check below
    // makes sure.
    retype(field(form, u"192"_s, 0), u"128"_s);
    ASSERT_TRUE(field(form, u"192"_s, 0)->hasFocus());
    // Becomes null when the window is destroyed. After that the raw pointer must not be used, so
    // it is assigned again from the menu.
    const QPointer<ProductsWindowView> closed(window);
    ASSERT_TRUE(window->close());
    test::waitUntilIdle();
    ASSERT_TRUE(closed.isNull()) << "a closed window is gone";
    // The draft is kept apart from the products: closing the window must not store it.
    EXPECT_TRUE(controller->store().customProducts().empty());

    window = openFromMenu();
    ASSERT_NE(window, nullptr);
    test::waitUntilIdle();
    // The new window resumes the adding state without a click on "Add Product", and its fields are
    // filled from the kept draft.
    EXPECT_TRUE(window->isAdding());
    form = qobject_cast<ProductEditForm *>(window->pane());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(field(form, u"e.g. A4s"_s)->text(), u"X3.9"_s);
    EXPECT_EQ(field(form, u"192"_s, 0)->text(), u"128"_s);

    // Added, the draft is a product and the next opening shows no form.
    retype(field(form, u"192"_s, 1), u"128"_s);
    button(form->widget(), u"Add Product"_s)->click();
    test::waitUntilIdle();
    ASSERT_EQ(controller->store().customProducts().size(), 1u);
    EXPECT_EQ(controller->store().customProducts().front().name, u"X3.9"_s);
    EXPECT_EQ(controller->store().customProducts().front().pixelsWide, 128);
    ASSERT_TRUE(window->close());
    test::waitUntilIdle();
    window = openFromMenu();
    ASSERT_NE(window, nullptr);
    test::waitUntilIdle();
    // Adding has consumed the draft, so the reopened window starts without a form.
    EXPECT_FALSE(window->isAdding());
    EXPECT_EQ(qobject_cast<ProductEditForm *>(window->pane()), nullptr);

    // Cancelled, likewise.
    button(window, u"Add Product"_s)->click();
    test::waitUntilIdle();
    form = qobject_cast<ProductEditForm *>(window->pane());
    ASSERT_NE(form, nullptr);
    retype(field(form, u"e.g. A4s"_s), u"Dropped"_s);
    // Cancel discards the typed name. The window is then closed and opened again to show that
    // nothing of the draft was kept.
    button(form->widget(), u"Cancel"_s)->click();
    ASSERT_TRUE(window->close());
    test::waitUntilIdle();
    window = openFromMenu();
    ASSERT_NE(window, nullptr);
    test::waitUntilIdle();
    EXPECT_FALSE(window->isAdding());
    // The one product is still the one added earlier; the cancelled draft has left no second one.
    EXPECT_EQ(controller->store().customProducts().size(), 1u);
}

TEST_F(ProductsMenuTest, PicturesOfTheThreePanes)
{
    test::ScreenshotFolder shots;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Lives for one pass of the loop, so each look has its own palette while its window is
        // made and drawn.
        test::ScopedAppPalette palette(dark);
        const QString look = dark ? u"dark"_s : u"light"_s;
        controller->store().setCustomProducts({});
        CustomProduct product;
        product.name = u"A4s"_s;
        product.manufacturer = u"Absen"_s;
        product.wattsPerPanel = 62.5;
        product.weightLbs = 20;
        product.addToInventory = true;
        controller->store().setCustomProducts({product});
        // A window left from the first pass would be returned by the menu again, with its old
        // selection. It is deleted so that each look starts at the placeholder.
        if (QWidget *old = controller->windows().window(QString::fromLatin1(kProductsWindowID)))
            delete old;
        ProductsWindowView *window = openFromMenu();
        ASSERT_NE(window, nullptr);
        // Waits before grabbing, so that the pane chosen just before is built and laid out in the
        // picture.
        const auto save = [&](const QString &name) {
            test::waitUntilIdle();
            const QImage image = window->grab().toImage();
            EXPECT_TRUE(image.save(shots.file(u"products-"_s + name + u'-' + look + u".png"_s)));
        };
        save(u"placeholder"_s);
        window->list()->setCurrentRow(1);
        save(u"builtin"_s);
        // Row 26 is the first custom product: one header, 24 built-in rows and the custom header
        // come before it.
        window->list()->setCurrentRow(26);
        save(u"edit"_s);
        // The whole form, below the window's fold too.
        auto *form = qobject_cast<ProductEditForm *>(window->pane());
        ASSERT_NE(form, nullptr);
        // Grabs the form's content widget instead of the window, so the part scrolled out of view
        // is in the picture too.
        EXPECT_TRUE(form->widget()->grab().toImage().save(shots.file(u"products-edit-form-"_s + look + u".png"_s)));
        // Comes last, because the new-product form replaces the edit form that the pointer above
        // refers to.
        button(window, u"Add Product"_s)->click();
        save(u"new"_s);
    }
}

} // namespace
} // namespace vm
