/*
 * Runs the editing form for one custom product without holding the product: values are read
 * through the binding and changes go back through it. Typed text passes from a field's signal
 * through a parser to edit(), which writes a changed copy and calls refresh() to bring the other
 * widgets, the preview and the save button in line. The size and weight texts stand apart: they
 * are refilled only for another product or another unit, since they show converted values that the
 * user may be in the middle of typing.
 */
#include "inventory/ui/ProductEditForm.h"

#include "app/AppColors.h"
#include "app/Dialogs.h"
#include "app/UiText.h"
#include "app/widgets/NumberField.h"
#include "editor/form/DropdownLabel.h"
#include "inventory/InventoryStore.h"
#include "inventory/ProductSheetText.h"
#include "inventory/ui/ProductPage.h"
#include "model/Text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

namespace {

// Shared by addRow() and the target inventory row, which is put together by hand, so that the
// label column is equally wide in each group.
constexpr int kLabelWidth = 140;

QLabel *secondaryCaption(const QString &text, QWidget *parent)
{
    return tintedLabel(text, secondaryTextColor(parent), parent, true);
}

// A row of the form: the label in its fixed column, then the controls.
QHBoxLayout *addRow(QVBoxLayout *column, const QString &label, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    QLabel *name = plainLabel(label, parent);
    name->setFixedWidth(kLabelWidth);
    row->addWidget(name);
    column->addLayout(row);
    return row;
}

// Returns the box and hands its layout back through column, which must not be null. The box owns
// the layout.
QGroupBox *groupBox(const QString &title, QWidget *parent, QVBoxLayout **column)
{
    auto *box = new QGroupBox(title, parent);
    *column = new QVBoxLayout(box);
    (*column)->setSpacing(12);
    (*column)->setContentsMargins(4 + 8, 4 + 8, 4 + 8, 4 + 8);
    return box;
}

// A width of 0 leaves the field free to stretch with its row, as the name and manufacturer fields
// do; a positive one fixes it.
QLineEdit *textField(const QString &placeholder, int width, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    if (width > 0)
        field->setFixedWidth(width);
    return field;
}

// Writes the text to a field unless the user is typing in it.
void showText(QLineEdit *field, const QString &text)
{
    // setText() moves the cursor to the end and drops the selection and undo history, so an
    // unchanged text is not set again either.
    if (!field->hasFocus() && field->text() != text)
        field->setText(text);
}

} // namespace

// The binding's read is called before the constructor ends, by the refresh() in its last line, so
// it must work by then. The dialogs are kept by reference and must outlive the form. onCancel is
// used only when isNew is set.
ProductEditForm::ProductEditForm(Binding binding, bool isNew, bool useMetric, Dialogs &dialogs,
                                 std::function<void()> onSave, std::function<void()> onCancel, QWidget *parent)
    : QScrollArea(parent), m_binding(std::move(binding)), m_isNew(isNew), m_useMetric(useMetric), m_dialogs(dialogs),
      m_onSave(std::move(onSave)), m_onCancel(std::move(onCancel))
{
    QVBoxLayout *column = setUpProductPage(this);
    // The content widget is made by setUpProductPage(), so widget() has nothing to return before
    // that call.
    QWidget *content = widget();
    column->addWidget(
        productPageTitle(isNew ? QStringLiteral("New Custom Product") : QStringLiteral("Edit Product"), content));
    // The groups are created with the form as their parent; adding them to the column moves them
    // under the content widget, and so they scroll with it.
    column->addWidget(buildRequired());
    column->addWidget(buildOptional());
    column->addWidget(buildInventory());

    QVBoxLayout *previewColumn = nullptr;
    m_preview = groupBox(QStringLiteral("Preview"), content, &previewColumn);
    m_previewLines = secondaryCaption(QString(), m_preview);
    m_previewLines->setObjectName(QStringLiteral("previewLines"));
    previewColumn->addWidget(m_previewLines);
    column->addWidget(m_preview);

    auto *buttons = new QHBoxLayout;
    // Edits of a stored product are written back while they are typed, so only a new product has
    // something to cancel.
    if (isNew) {
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), content);
        cancel->setFlat(true);
        connect(cancel, &QPushButton::clicked, this, [this] { m_onCancel(); });
        buttons->addWidget(cancel);
    }
    buttons->addStretch(1);
    m_save = new QPushButton(isNew ? QStringLiteral("Add Product") : QStringLiteral("Save Changes"), content);
    m_save->setStyleSheet(prominentButtonStyle(this));
    connect(m_save, &QPushButton::clicked, this, &ProductEditForm::validateAndSave);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    column->addStretch(1);
    // Must come last, because refresh() reaches the fields, the preview and the save button.
    // m_shownID is still the null id here, so a product with any other id gets its size and weight
    // texts filled by this call.
    refresh();
}

QWidget *ProductEditForm::buildRequired()
{
    QVBoxLayout *column = nullptr;
    QGroupBox *box = groupBox(QStringLiteral("Required"), this, &column);

    m_name = textField(QStringLiteral("e.g. A4s"), 0, box);
    // textEdited stays silent when refresh() sets the text, which keeps edit() and refresh() from
    // calling each other in a loop. An emptied name is written like any other; the save button
    // reacts to the result.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) { edit([&](CustomProduct &p) { p.name = text; }); });
    addRow(column, QStringLiteral("Product Name"), box)->addWidget(m_name);

    // Pixel counts in the user's locale; one outside the accepted range is not taken.
    const auto pixelField = [this, box](int64_t CustomProduct::*member) {
        // The first callback takes the typed text, the second supplies the text to show. The
        // member pointer is captured by value, since both callbacks outlive this function, and
        // lets one lambda serve both pixel fields.
        auto *field = new NumberField(
            [this, member](const QString &text) {
                const std::optional<int64_t> value = wholeNumberFromLocaleText(text, QLocale());
                if (value && isAcceptedPanelPixels(*value))
                    edit([&](CustomProduct &p) { p.*member = *value; });
            },
            [this, member] {
                // The product can be gone while its field still stands; the field then shows an
                // empty text.
                const CustomProduct *p = m_binding.read();
                return p ? localeNumberText(p->*member, QLocale()) : QString();
            },
            box);
        field->setPlaceholderText(QStringLiteral("192"));
        field->setFixedWidth(70);
        return field;
    };
    m_pixelsWide = pixelField(&CustomProduct::pixelsWide);
    m_pixelsTall = pixelField(&CustomProduct::pixelsTall);
    QHBoxLayout *pixels = addRow(column, QStringLiteral("Pixels (W x H)"), box);
    pixels->addWidget(m_pixelsWide);
    pixels->addWidget(plainLabel(QStringLiteral("x"), box));
    pixels->addWidget(m_pixelsTall);
    pixels->addWidget(secondaryCaption(QStringLiteral("px"), box));
    pixels->addStretch(1);

    m_width = textField(QStringLiteral("500"), 70, box);
    m_height = textField(QStringLiteral("500"), 70, box);
    // The flag is set even when the text does not parse yet, so that validateAndSave() tries it
    // once more. It stays set until syncInputsFromProduct() refills the fields.
    connect(m_width, &QLineEdit::textEdited, this, [this] {
        m_widthEdited = true;
        commitWidthInput();
    });
    connect(m_height, &QLineEdit::textEdited, this, [this] {
        m_heightEdited = true;
        commitHeightInput();
    });
    connect(m_width, &QLineEdit::returnPressed, this, &ProductEditForm::commitWidthInput);
    connect(m_height, &QLineEdit::returnPressed, this, &ProductEditForm::commitHeightInput);
    m_sizeUnit = secondaryCaption(QString(), box);
    QHBoxLayout *size = addRow(column, QStringLiteral("Physical Size (W x H)"), box);
    size->addWidget(m_width);
    size->addWidget(plainLabel(QStringLiteral("x"), box));
    size->addWidget(m_height);
    size->addWidget(m_sizeUnit);
    size->addStretch(1);
    return box;
}

QWidget *ProductEditForm::buildOptional()
{
    QVBoxLayout *column = nullptr;
    QGroupBox *box = groupBox(QStringLiteral("Optional"), this, &column);

    m_manufacturer = textField(QStringLiteral("e.g. Absen"), 0, box);
    connect(m_manufacturer, &QLineEdit::textEdited, this,
            [this](const QString &text) { edit([&](CustomProduct &p) { p.manufacturer = text; }); });
    addRow(column, QStringLiteral("Manufacturer"), box)->addWidget(m_manufacturer);

    m_weight = textField(QStringLiteral("0"), 80, box);
    // The weight has no edited flag as the sizes have: a text that parses is stored at the
    // keystroke, and validateAndSave() does not commit it again.
    connect(m_weight, &QLineEdit::textEdited, this, &ProductEditForm::commitWeightInput);
    connect(m_weight, &QLineEdit::returnPressed, this, &ProductEditForm::commitWeightInput);
    m_weightUnit = secondaryCaption(QString(), box);
    QHBoxLayout *weight = addRow(column, QStringLiteral("Weight"), box);
    weight->addWidget(m_weight);
    weight->addWidget(m_weightUnit);
    weight->addStretch(1);

    m_watts = new NumberField(
        [this](const QString &text) {
            const std::optional<double> value = decimalFromLocaleText(text, QLocale());
            // A text that does not parse, or a figure outside the accepted range, leaves the
            // stored one as it is. Adding 0.0 changes nothing but a negative zero: -0.0 + 0.0 is
            // 0.0, so no minus sign is kept.
            if (value && isAcceptedPanelWatts(*value))
                edit([&](CustomProduct &p) { p.wattsPerPanel = *value + 0.0; });
        },
        [this] {
            const CustomProduct *p = m_binding.read();
            return p ? localeNumberText(p->wattsPerPanel, QLocale()) : QString();
        },
        box);
    m_watts->setPlaceholderText(QStringLiteral("0"));
    m_watts->setFixedWidth(80);
    QHBoxLayout *power = addRow(column, QStringLiteral("Power (W/panel)"), box);
    power->addWidget(m_watts);
    power->addWidget(secondaryCaption(QStringLiteral("W"), box));
    power->addStretch(1);

    m_nits = new NumberField(
        [this](const QString &text) {
            const std::optional<int64_t> value = wholeNumberFromLocaleText(text, QLocale());
            if (value && isAcceptedPanelNits(*value))
                edit([&](CustomProduct &p) { p.maxNits = *value; });
        },
        [this] {
            const CustomProduct *p = m_binding.read();
            return p ? localeNumberText(p->maxNits, QLocale()) : QString();
        },
        box);
    m_nits->setPlaceholderText(QStringLiteral("0"));
    m_nits->setFixedWidth(80);
    QHBoxLayout *brightness = addRow(column, QStringLiteral("Max Brightness"), box);
    brightness->addWidget(m_nits);
    brightness->addWidget(secondaryCaption(QStringLiteral("nits"), box));
    brightness->addStretch(1);
    return box;
}

QWidget *ProductEditForm::buildInventory()
{
    QVBoxLayout *column = nullptr;
    QGroupBox *box = groupBox(QStringLiteral("Inventory"), this, &column);
    m_addToInventory = new QCheckBox(QStringLiteral("Add to Inventory"), box);
    connect(m_addToInventory, &QCheckBox::toggled, this,
            [this](bool on) { edit([&](CustomProduct &p) { p.addToInventory = on; }); });
    column->addWidget(m_addToInventory);

    m_noInventories = secondaryCaption(QStringLiteral("No inventories available. Import a CSV first."), box);
    column->addWidget(m_noInventories);

    // The dropdown and its note share one widget, so that refresh() shows or hides both with a
    // single call.
    m_targetRow = new QWidget(box);
    auto *targetColumn = new QVBoxLayout(m_targetRow);
    targetColumn->setContentsMargins(0, 0, 0, 0);
    targetColumn->setSpacing(12);
    auto *row = new QHBoxLayout;
    QLabel *label = plainLabel(QStringLiteral("Target Inventory"), m_targetRow);
    label->setFixedWidth(kLabelWidth);
    row->addWidget(label);
    m_target = new DropdownLabel(6, m_targetRow);
    connect(m_target, &DropdownLabel::clicked, this, &ProductEditForm::chooseTarget);
    row->addWidget(m_target);
    targetColumn->addLayout(row);
    m_targetNote = secondaryCaption(QStringLiteral("Product will be added to the selected inventory with qty 0 on save."),
                                    m_targetRow);
    targetColumn->addWidget(m_targetNote);
    column->addWidget(m_targetRow);
    return box;
}

// exec() runs its own event loop until an action is chosen or the menu is dismissed, so a menu on
// the stack lives long enough for its connections. Dismissing it leaves the target unchanged.
void ProductEditForm::chooseTarget()
{
    QMenu menu(this);
    for (const ClientInventory &inventory : m_inventories) {
        // A copy, not a reference into m_inventories: setInventories() can replace that vector
        // while the menu is open.
        const QString id = inventory.id;
        connect(menu.addAction(menuSafeText(inventoryListText(inventory))), &QAction::triggered, this,
                [this, id] { edit([&](CustomProduct &p) { p.targetInventoryID = id; }); });
    }
    menu.exec(m_target->mapToGlobal(QPoint(0, m_target->height())));
}

// The owner calls this on each of its refreshes, so an unchanged unit must return at once;
// otherwise the size and weight texts would be refilled under the user's cursor. m_useMetric has
// to change before the sync, which formats by it.
void ProductEditForm::setUseMetric(bool useMetric)
{
    if (m_useMetric == useMetric)
        return;
    m_useMetric = useMetric;
    syncInputsFromProduct();
    refresh();
}

// The target row, its label and the notice about missing inventories depend on this list, hence
// the refresh.
void ProductEditForm::setInventories(std::vector<ClientInventory> inventories)
{
    m_inventories = std::move(inventories);
    refresh();
}

// Fills the fields without regard to focus, unlike showText(), so it may run only when the product
// or the unit has changed.
void ProductEditForm::syncInputsFromProduct()
{
    const CustomProduct *p = m_binding.read();
    if (!p)
        return;
    // setText is no typing: nothing is written back.
    m_width->setText(sizeInputText(p->panelWidthMM, m_useMetric));
    m_height->setText(sizeInputText(p->panelHeightMM, m_useMetric));
    m_weight->setText(weightInputText(p->weightLbs, m_useMetric));
    // The texts now come from the stored values, so saving must not commit them: 500 mm is
    // 19.685039... inches, and a shortened text of that does not convert back to exactly 500.
    m_widthEdited = false;
    m_heightEdited = false;
}

// Reads the product once and uses the pointer to the end, so nothing in here may write through the
// binding.
void ProductEditForm::refresh()
{
    const CustomProduct *p = m_binding.read();
    if (!p)
        return;
    if (p->id != m_shownID) {
        m_shownID = p->id;
        syncInputsFromProduct();
    }
    showText(m_name, p->name);
    showText(m_manufacturer, p->manufacturer);
    for (NumberField *field : {m_pixelsWide, m_pixelsTall, m_watts, m_nits}) {
        // A focused field may hold text that was not accepted yet; showValue() would replace it
        // with the stored number.
        if (!field->hasFocus())
            field->showValue();
    }
    m_sizeUnit->setText(m_useMetric ? QStringLiteral("mm") : QStringLiteral("in"));
    m_weightUnit->setText(m_useMetric ? QStringLiteral("kg") : QStringLiteral("lbs"));
    {
        // setChecked() emits toggled, whose handler calls edit() and through it refresh() again.
        // The inner scope turns the signals back on right after the call.
        const QSignalBlocker blocker(m_addToInventory);
        m_addToInventory->setChecked(p->addToInventory);
    }
    // At most one of the two shows: the notice for a ticked box and an empty list, the target row
    // for a ticked box and a filled list. Unticked, both are hidden.
    m_noInventories->setVisible(p->addToInventory && m_inventories.empty());
    m_targetRow->setVisible(p->addToInventory && !m_inventories.empty());
    m_target->setText(targetInventoryLabel(m_inventories, p->targetInventoryID));
    m_preview->setVisible(showsProductPreview(*p));
    m_previewLines->setText(productPreviewLines(*p, m_useMetric).join(QLatin1Char('\n')));
    // validateAndSave() repeats this test, since it is public and can be called without the
    // button.
    m_save->setEnabled(!isProductSaveDisabled(*p));
}

// The way each widget change takes to the product. The change runs on a copy, which is written
// only if it differs, so typing a value that is already stored causes no write. With no product
// bound, the edit is dropped.
void ProductEditForm::edit(const std::function<void(CustomProduct &)> &change)
{
    const CustomProduct *current = m_binding.read();
    if (!current)
        return;
    CustomProduct product = *current;
    change(product);
    // write() may replace the data that current points into, so current must not be used after it;
    // refresh() reads the product anew.
    if (product != *current)
        m_binding.write(product);
    refresh();
}

// A text without a usable length leaves the last good width stored and stays in the field. With
// inches shown, 20 is stored as 508 mm.
void ProductEditForm::commitWidthInput()
{
    if (const std::optional<double> mm = panelLengthMMFromInput(m_width->text(), m_useMetric))
        edit([&](CustomProduct &p) { p.panelWidthMM = *mm; });
}

void ProductEditForm::commitHeightInput()
{
    if (const std::optional<double> mm = panelLengthMMFromInput(m_height->text(), m_useMetric))
        edit([&](CustomProduct &p) { p.panelHeightMM = *mm; });
}

void ProductEditForm::commitWeightInput()
{
    if (const std::optional<double> lbs = weightLbsFromInput(m_weight->text(), m_useMetric))
        edit([&](CustomProduct &p) { p.weightLbs = *lbs; });
}

// Three gates in order: the typed sizes are committed, the rule behind the save button is checked,
// then the resolution. The owner's save runs only when all of them pass.
void ProductEditForm::validateAndSave()
{
    // Only typed sizes: a shown, rounded one would rewrite the stored millimetres.
    if (m_widthEdited)
        commitWidthInput();
    if (m_heightEdited)
        commitHeightInput();
    // Read only now, since the commits above may have replaced the product that an earlier pointer
    // led to.
    const CustomProduct *p = m_binding.read();
    if (!p || isProductSaveDisabled(*p))
        return;
    if (const std::optional<QString> message = oddResolutionMessage(*p)) {
        m_dialogs.warn(kOddResolutionTitle, *message);
        return;
    }
    // Stays the last statement: the owner's save can swap this form for another one and queue it
    // for deletion.
    m_onSave();
}

} // namespace vm
