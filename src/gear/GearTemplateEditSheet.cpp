/*
 * Builds a fixed-size dialog around a private copy of a template and writes each edit straight
 * into that copy. The constructor lays out the title, the form from buildForm and the buttons,
 * then calls refresh to bring the name- and mode-dependent parts into line. Later edits of the
 * name or the mode call refresh again, while the other fields just store their value. Saving hands
 * the copy to the callback; rejecting the dialog leaves the caller's template as it was.
 */
#include "gear/GearTemplateEditSheet.h"

#include "app/AppColors.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "app/widgets/NumberField.h"
#include "model/GearTemplateTexts.h"
#include "model/Numeric.h"
#include "model/Text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vm {

namespace {

constexpr int kNumberWidth = 80;

} // namespace

GearTemplateEditSheet::GearTemplateEditSheet(const GearTemplate &start,
                                             std::function<void(const GearTemplate &)> onSave, QWidget *parent)
    : QDialog(parent), m_template(start), m_onSave(std::move(onSave))
{
    // With a parent the sheet blocks just that window and its ancestors; without one there is no
    // window to attach to, so it blocks the whole application.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);

    m_title = plainLabel(QString(), this);
    m_title->setFont(uiFont(15, QFont::DemiBold));
    m_title->setAlignment(Qt::AlignHCenter);
    auto *titleRow = new QVBoxLayout;
    titleRow->setContentsMargins(20, 20, 20, 20);
    titleRow->addWidget(m_title);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setStyleSheet(prominentButtonStyle(this));
    // Return commits a field; it does not close the form.
    for (QPushButton *button : {m_cancel, m_save}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &GearTemplateEditSheet::saveAndDismiss);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 16, 16, 16);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(titleRow);
    layout->addWidget(new Divider(0, this));
    layout->addWidget(buildForm());
    layout->addStretch(1);
    layout->addWidget(new Divider(0, this));
    layout->addLayout(buttons);

    // Has to come last: refresh writes to the title, the Save button and the rate row, and the
    // last of these exists only once buildForm has run.
    refresh();
}

// Creates the fields with their starting values from m_template and connects each back to it. The
// field pointers are members because refresh and the accessors use them after this returns.
QWidget *GearTemplateEditSheet::buildForm()
{
    auto *form = new QWidget(this);
    auto *rows = new QFormLayout(form);
    rows->setContentsMargins(20, 12, 20, 12);
    rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The text is set in the constructor, before the connection, so filling the field does not
    // call refresh while the rate row's widgets are still null.
    m_name = new QLineEdit(m_template.name, form);
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_template.name = text;
        refresh();
    });
    rows->addRow(QStringLiteral("Item Name"), m_name);

    // A template filed under a category it cannot be given shows none, and keeps it until one
    // is picked.
    m_category = new QComboBox(form);
    for (const GearCategory category : gearTemplateCategories()) {
        m_category->addItem(displayText(category), static_cast<int>(category));
        if (category == m_template.category)
            m_category->setCurrentIndex(m_category->count() - 1);
    }
    // Adding the first item to an empty combo box makes it current, so an unlisted category would
    // look like the first one. Index -1 clears that false choice without touching
    // m_template.category.
    if (m_category->findData(static_cast<int>(m_template.category)) < 0)
        m_category->setCurrentIndex(-1);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so the
    // preselection above cannot overwrite the stored category.
    connect(m_category, &QComboBox::activated, this, [this](int index) {
        m_template.category = static_cast<GearCategory>(m_category->itemData(index).toInt());
    });
    rows->addRow(QStringLiteral("Category"), m_category);

    m_mode = new QComboBox(form);
    for (const QuantityMode mode : EnumCases<QuantityMode>::values)
        m_mode->addItem(displayText(mode), static_cast<int>(mode));
    // Uses the mode's numeric value as its row, which is right only while EnumCases lists the
    // modes in value order starting at 0. The category picker compares values instead, since its
    // list may leave some out.
    m_mode->setCurrentIndex(static_cast<int>(m_template.quantityMode));
    // This handler uses m_rate and m_quantity, which are created further down. That works because
    // activated waits for the user, by which time the form is complete.
    connect(m_mode, &QComboBox::activated, this, [this](int index) {
        m_template.quantityMode = static_cast<QuantityMode>(m_mode->itemData(index).toInt());
        refresh();
        // Both forms show the rate as it is: switching between them changes nothing by itself.
        m_rate->showValue();
        m_quantity->showValue();
    });
    rows->addRow(QStringLiteral("Quantity Mode"), m_mode);

    // The rate in the locale's decimals; a text that does not parse, or gives no finite number,
    // leaves it as it was, so templates keep rates the gear list can count with.
    m_rate = new NumberField(
        [this](const QString &text) {
            const std::optional<double> value = decimalFromLocaleText(text, QLocale());
            if (value && std::isfinite(*value))
                m_template.rate = *value;
        },
        [this] { return localeNumberText(m_template.rate, QLocale()); }, form);
    // "Fixed" shows the rate as a whole count and stores an entered count as the rate.
    m_quantity = new NumberField(
        [this](const QString &text) {
            if (const std::optional<int64_t> value = wholeNumberFromLocaleText(text, QLocale()))
                m_template.rate = static_cast<double>(*value);
        },
        [this] { return localeNumberText(clampedTrunc(m_template.rate), QLocale()); }, form);
    m_unit = plainLabel(QString(), form);
    m_unit->setFixedWidth(kNumberWidth);
    m_unit->setAlignment(Qt::AlignCenter);
    // The longer units take two lines rather than leave the frame.
    m_unit->setWordWrap(true);
    m_unit->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(secondaryTextColor(this))));
    for (NumberField *field : {m_rate, m_quantity}) {
        field->setFixedWidth(kNumberWidth);
        field->setAlignment(Qt::AlignRight);
        field->showValue();
    }
    m_rateLabel = plainLabel(QString(), form);
    auto *rateRow = new QHBoxLayout;
    rateRow->addStretch(1);
    rateRow->addWidget(m_rate);
    rateRow->addWidget(m_quantity);
    rateRow->addWidget(m_unit);
    rows->addRow(m_rateLabel, rateRow);

    // Spare is a whole count in every mode, so it has one field, and like the rate it keeps its
    // old value when the text does not parse.
    m_spare = new NumberField(
        [this](const QString &text) {
            if (const std::optional<int64_t> value = wholeNumberFromLocaleText(text, QLocale()))
                m_template.spare = *value;
        },
        [this] { return localeNumberText(m_template.spare, QLocale()); }, form);
    m_spare->setFixedWidth(kNumberWidth);
    m_spare->setAlignment(Qt::AlignRight);
    m_spare->showValue();
    auto *spareRow = new QHBoxLayout;
    spareRow->addStretch(1);
    spareRow->addWidget(m_spare);
    rows->addRow(QStringLiteral("Spare"), spareRow);

    m_notes = new QLineEdit(m_template.notes, form);
    connect(m_notes, &QLineEdit::textChanged, this, [this](const QString &text) { m_template.notes = text; });
    rows->addRow(QStringLiteral("Notes (optional)"), m_notes);
    return form;
}

// Derives everything that depends on the name or the mode from m_template, so it can be called at
// any time after construction, and repeatedly, with the same result. In fixed mode the row reads
// "Quantity" with the whole-number field; in the other modes it reads "Rate" with the decimal
// field and its unit.
void GearTemplateEditSheet::refresh()
{
    const QString title = gearTemplateEditTitle(m_template.name);
    m_title->setText(title);
    setWindowTitle(title);
    m_save->setEnabled(isSavableGearTemplateName(m_template.name));

    const bool fixed = m_template.quantityMode == QuantityMode::fixed;
    m_rateLabel->setText(fixed ? QStringLiteral("Quantity") : QStringLiteral("Rate"));
    m_quantity->setVisible(fixed);
    m_rate->setVisible(!fixed);
    m_unit->setVisible(!fixed);
    m_unit->setText(quantityUnitSuffix(m_template.quantityMode));
}

void GearTemplateEditSheet::saveAndDismiss()
{
    // The disabled Save button already blocks such a name, but this method is public and can be
    // called without the button. The dialog then stays open and the callback is not called.
    if (!isSavableGearTemplateName(m_template.name))
        return;
    // The callback runs before the dialog closes and must not be empty, as calling an empty
    // std::function throws.
    m_onSave(m_template);
    accept();
}

} // namespace vm
