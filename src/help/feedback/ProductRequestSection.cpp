/*
 * Edits the product request part of the feedback form. Input goes from the widgets into the form,
 * and edited() is emitted once the form holds the change. The way back is split in two: showDraft
 * loads the spec fields when the section is built and when the source changes, while refresh
 * brings the source picker, the visible half, the units, the datasheet address and the notes up to
 * the form. The constructor does not call refresh, so the owner has to do so before those parts
 * match the form.
 */
#include "help/feedback/ProductRequestSection.h"

#include "app/AppColors.h"
#include "help/feedback/CustomProductChooser.h"
#include "help/feedback/FeedbackStyle.h"
#include "help/feedback/FeedbackTexts.h"
#include "help/feedback/FormGroupBox.h"
#include "app/widgets/NumberField.h"
#include "help/feedback/PlaceholderTextEditor.h"
#include "help/feedback/ProductRequestDraft.h"
#include "help/feedback/RoundedPanel.h"
#include "app/widgets/SegmentedControl.h"
#include "model/EnumCases.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace vm {

namespace {

constexpr int kPairFieldWidth = 64;
constexpr int kSingleFieldWidth = 72;

QLineEdit *textField(const QString &objectName, const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    return field;
}

QLabel *unitLabel(const QString &text, QWidget *parent)
{
    return feedback::textLabel(text, feedback::captionFont(), secondaryTextColor(parent), parent);
}

QLabel *timesLabel(QWidget *parent)
{
    return feedback::textLabel(QStringLiteral("×"), feedback::bodyFont(), secondaryTextColor(parent), parent);
}

} // namespace

ProductRequestSection::ProductRequestSection(FeedbackForm &form, QWidget *parent) : QWidget(parent), m_form(form)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    layout->addWidget(buildBanner());

    QStringList sources;
    // Segments follow the order of EnumCases values, so the index from a click looks up its mode
    // there, and refresh goes the other way with caseIndex. Adding segments in another order would
    // select the wrong source.
    for (ProductRequestMode mode : EnumCases<ProductRequestMode>::values)
        sources << storedText(mode);
    m_source = new SegmentedControl(sources, this);
    m_source->setFont(feedback::bodyFont());
    m_source->setObjectName(QStringLiteral("sourcePicker"));
    m_source->setAccessibleName(QStringLiteral("Source"));
    connect(m_source, &SegmentedControl::activated, this,
            [this](int index) { changeSource(EnumCases<ProductRequestMode>::values[static_cast<size_t>(index)]); });
    layout->addWidget(m_source);

    m_chooser = new CustomProductChooser(this);
    connect(m_chooser, &CustomProductChooser::productClicked, this, [this](const QUuid &id) {
        // A click on the chosen product lets it go; any other takes its place.
        if (m_form.selectedCustomID == id)
            m_form.selectedCustomID.reset();
        else
            m_form.selectedCustomID = id;
        emit edited();
    });
    layout->addWidget(m_chooser);
    layout->addWidget(buildSpecificationForm());
    layout->addWidget(buildDatasheetBox());
    layout->addWidget(buildNotes());
    // Last, because it writes to fields that buildSpecificationForm creates.
    showDraft();
}

QWidget *ProductRequestSection::buildBanner()
{
    auto *banner = new RoundedPanel(8, [](const QWidget *) { return controlAccentColor(0.07); }, false, this);
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(8);
    QLabel *icon = feedback::symbolLabel(QStringLiteral("shippingbox"), secondaryTextColor(this),
                                         feedback::kBodySymbolSize, banner);
    // One point lower, so the box sits level with the title's first line.
    icon->setContentsMargins(0, 1, 0, 0);
    // The extra point of height makes room for the top margin; without it the symbol would have
    // one point less than its own size.
    icon->setFixedSize(feedback::kBodySymbolSize, feedback::kBodySymbolSize + 1);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(feedback::textLabel(QStringLiteral("Request a Built-In Product"),
                                          feedback::calloutFont(QFont::Medium), primaryTextColor(this), banner));
    QLabel *line = feedback::textLabel(
        QStringLiteral("Submit panel specs and we'll consider adding it to Velmarind's built-in product library."),
        feedback::captionFont(), secondaryTextColor(this), banner);
    // An unwrapped label asks for the width of its whole text, which would set a minimum width for
    // the section.
    line->setWordWrap(true);
    column->addWidget(line);
    row->addLayout(column, 1);
    return banner;
}

QWidget *ProductRequestSection::buildSpecificationForm()
{
    // One container holds both spec boxes, so refresh can show or hide them with a single call.
    m_specs = new QWidget(this);
    m_specs->setObjectName(QStringLiteral("specsForm"));
    auto *column = new QVBoxLayout(m_specs);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // Fields that take their value when committed, shown in the user's locale.
    const auto wholeField = [this](int64_t ProductRequestDraft::*member, const QString &name, const QString &placeholder,
                                   int width, QWidget *parent) {
        // The first callback stores a committed text, the second supplies the text to show, and
        // both work on the draft member they were given. They copy the member pointer because they
        // outlive this helper's call. A text that is no whole number in the user's locale leaves
        // the draft as it was and emits nothing.
        auto *field = new NumberField(
            [this, member](const QString &text) {
                if (const auto value = wholeNumberFromLocaleText(text, QLocale())) {
                    m_form.productDraft.*member = *value;
                    emit edited();
                }
            },
            [this, member] { return localeNumberText(m_form.productDraft.*member, QLocale()); }, parent);
        field->setObjectName(name);
        field->setPlaceholderText(placeholder);
        field->setFixedWidth(width);
        // showDraft reloads the number fields through this list; one left out would go on showing
        // its old value after a change of source.
        m_numbers.push_back(field);
        return field;
    };
    const auto decimalField = [this](double ProductRequestDraft::*member, const QString &name, QWidget *parent) {
        auto *field = new NumberField(
            [this, member](const QString &text) {
                const auto value = decimalFromLocaleText(text, QLocale());
                // The parse is tested before the value is read. A weight of 18.5 is stored, while
                // 2,000,000,000 is over the limit and leaves the draft unchanged.
                if (value && takesPowerOrWeight(*value)) {
                    m_form.productDraft.*member = *value;
                    emit edited();
                }
            },
            [this, member] { return localeNumberText(m_form.productDraft.*member, QLocale()); }, parent);
        field->setObjectName(name);
        field->setPlaceholderText(QStringLiteral("0"));
        field->setFixedWidth(kSingleFieldWidth);
        m_numbers.push_back(field);
        return field;
    };
    // Text fields write every keystroke into the draft as typed.
    const auto typedInto = [this](QLineEdit *field, QString ProductRequestDraft::*member) {
        // QLineEdit emits textEdited for the user's edits but not for setText, so showDraft can
        // fill these fields without writing back to the draft or emitting edited().
        connect(field, &QLineEdit::textEdited, this, [this, member](const QString &text) {
            m_form.productDraft.*member = text;
            emit edited();
        });
    };

    auto *required = new FormGroupBox(QStringLiteral("Required"), feedback::bodyFont(), QString(), m_specs);
    QHBoxLayout *row = required->addLabelledRow(QStringLiteral("Product Name"));
    // The parent given here holds only until the row takes the field: a layout moves its widgets
    // under the widget it is installed on, here the box's inner panel.
    m_name = textField(QStringLiteral("productName"), QStringLiteral("e.g. Absen A4s"), required);
    typedInto(m_name, &ProductRequestDraft::name);
    row->addWidget(m_name, 1);

    row = required->addLabelledRow(QStringLiteral("Pixels (W × H)"));
    row->addWidget(wholeField(&ProductRequestDraft::pixelsWide, QStringLiteral("pixelsWide"), QStringLiteral("192"),
                              kPairFieldWidth, required));
    row->addWidget(timesLabel(required));
    row->addWidget(wholeField(&ProductRequestDraft::pixelsTall, QStringLiteral("pixelsTall"), QStringLiteral("192"),
                              kPairFieldWidth, required));
    row->addWidget(unitLabel(QStringLiteral("px"), required));
    row->addStretch(1);

    row = required->addLabelledRow(QStringLiteral("Size (W × H)"));
    // The size boxes are plain text fields rather than number fields because the draft keeps their
    // text as typed. They start with the inch hint and unit, and refresh puts in those of the
    // current setting.
    m_width = textField(QStringLiteral("widthInput"), sizePlaceholderText(false), required);
    m_height = textField(QStringLiteral("heightInput"), sizePlaceholderText(false), required);
    typedInto(m_width, &ProductRequestDraft::widthInput);
    typedInto(m_height, &ProductRequestDraft::heightInput);
    m_width->setFixedWidth(kPairFieldWidth);
    m_height->setFixedWidth(kPairFieldWidth);
    row->addWidget(m_width);
    row->addWidget(timesLabel(required));
    row->addWidget(m_height);
    m_sizeUnit = unitLabel(sizeUnitText(false), required);
    m_sizeUnit->setObjectName(QStringLiteral("sizeUnit"));
    row->addWidget(m_sizeUnit);
    row->addStretch(1);
    column->addWidget(required);

    auto *optional = new FormGroupBox(QStringLiteral("Optional"), feedback::bodyFont(), QString(), m_specs);
    row = optional->addLabelledRow(QStringLiteral("Manufacturer"));
    m_manufacturer = textField(QStringLiteral("manufacturer"), QStringLiteral("e.g. Absen"), optional);
    typedInto(m_manufacturer, &ProductRequestDraft::manufacturer);
    row->addWidget(m_manufacturer, 1);

    // The number fields are created while this table is filled, and the loop below then gives each
    // one a labelled row with its unit.
    const struct
    {
        const char *label;
        QWidget *field;
        const char *unit;
    } amounts[] = {
        {"Power (W/panel)", decimalField(&ProductRequestDraft::wattsPerPanel, QStringLiteral("wattsPerPanel"), optional),
         "W"},
        // Always pounds, whatever the units setting.
        {"Weight (/panel)", decimalField(&ProductRequestDraft::weightLbs, QStringLiteral("weightLbs"), optional), "lbs"},
        {"Max Brightness",
         wholeField(&ProductRequestDraft::maxNits, QStringLiteral("maxNits"), QStringLiteral("0"), kSingleFieldWidth,
                    optional),
         "nits"},
    };
    for (const auto &amount : amounts) {
        row = optional->addLabelledRow(QString::fromUtf8(amount.label));
        row->addWidget(amount.field);
        row->addWidget(unitLabel(QString::fromUtf8(amount.unit), optional));
        row->addStretch(1);
    }
    column->addWidget(optional);
    return m_specs;
}

QWidget *ProductRequestSection::buildDatasheetBox()
{
    auto *box = new FormGroupBox(QStringLiteral("Datasheet Reference (optional)"), feedback::calloutFont(QFont::Medium),
                                 QStringLiteral("paperclip"), this);
    QHBoxLayout *row = box->addLabelledRow(QStringLiteral("Datasheet URL"));
    // A made-up address on a domain reserved for examples.
    m_datasheet = textField(QStringLiteral("datasheetURL"), QStringLiteral("https://example.com/datasheets/panel-spec.pdf"),
                            box);
    // These are hints for the input method, such as an on-screen keyboard, and do not check the
    // text; whatever is typed goes into the form as it stands.
    m_datasheet->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    connect(m_datasheet, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_form.datasheetURL = text;
        emit edited();
    });
    row->addWidget(m_datasheet, 1);
    return box;
}

QWidget *ProductRequestSection::buildNotes()
{
    auto *notes = new QWidget(this);
    auto *column = new QVBoxLayout(notes);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(feedback::textLabel(QStringLiteral("Additional Notes (optional)"),
                                          feedback::calloutFont(QFont::Medium), primaryTextColor(this), notes));
    m_notes = new PlaceholderTextEditor(QStringLiteral("Use case, urgency, or any other context…"), 64, notes);
    m_notes->setObjectName(QStringLiteral("notesEditor"));
    // The notes are the window's message: the same text the other categories send.
    connect(m_notes, &PlaceholderTextEditor::textEdited, this, [this](const QString &text) {
        // showText also lands here when refresh loads the message into the editor. The two texts
        // are then equal, and returning early keeps a refresh from emitting edited() and setting
        // off another.
        if (m_form.message == text)
            return;
        m_form.message = text;
        emit edited();
    });
    column->addWidget(m_notes);
    return notes;
}

// Loads the whole draft into the spec fields. setText moves the cursor to the end, so this suits a
// draft that has just been replaced and not the refresh after every keystroke.
void ProductRequestSection::showDraft()
{
    const ProductRequestDraft &draft = m_form.productDraft;
    m_name->setText(draft.name);
    m_manufacturer->setText(draft.manufacturer);
    m_width->setText(draft.widthInput);
    m_height->setText(draft.heightInput);
    for (NumberField *field : m_numbers)
        field->showValue();
}

void ProductRequestSection::changeSource(ProductRequestMode mode)
{
    // Picking the source that is already chosen must not reach the reset below, or a stray click
    // would wipe the typed specs.
    if (m_form.productMode == mode)
        return;
    // Only a change of source resets: the choice and the typed specs go, the datasheet
    // address and the notes stay.
    m_form.productMode = mode;
    m_form.selectedCustomID.reset();
    // The draft is replaced before showDraft because the number fields read their values from it.
    // edited() comes last, so listeners find the form and the fields already in step.
    m_form.productDraft = ProductRequestDraft{};
    showDraft();
    emit edited();
}

// Leaves the typed specs alone: text fields have already written each keystroke to the draft, and
// a number still being typed is not in the draft until it is committed.
void ProductRequestSection::refresh(const std::vector<CustomProduct> &products, bool useMetric)
{
    const bool fromCustom = m_form.productMode == ProductRequestMode::fromCustom;
    m_source->setCurrentIndex(static_cast<int>(caseIndex(m_form.productMode)));
    m_chooser->setVisible(fromCustom);
    m_specs->setVisible(!fromCustom);
    // Products are handed over only while the chooser is in use, so changes made under the other
    // source reach it at the first refresh after switching back.
    if (fromCustom)
        m_chooser->showProducts(products, m_form.selectedCustomID, useMetric);
    // A change of units alters the label and the hints but not the typed text, so "500" stands for
    // 500 mm in metric and 12,700 mm in inches.
    m_sizeUnit->setText(sizeUnitText(useMetric));
    m_width->setPlaceholderText(sizePlaceholderText(useMetric));
    m_height->setPlaceholderText(sizePlaceholderText(useMetric));
    // Setting the same text again would throw the cursor to the end while the user edits the
    // middle of the address.
    if (m_datasheet->text() != m_form.datasheetURL)
        m_datasheet->setText(m_form.datasheetURL);
    // The message is shared with the other categories, so text typed there shows up here as the
    // notes.
    m_notes->showText(m_form.message);
}

} // namespace vm
