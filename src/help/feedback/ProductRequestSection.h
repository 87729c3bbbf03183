#pragma once
// The product request form that stands in for the message editor: banner, source picker, the
// custom-product list or the typed specs, the datasheet address and the notes. It edits the
// window's FeedbackForm and announces every edit; it never writes the store.

#include "help/feedback/FeedbackForm.h"
#include "model/CustomProduct.h"

#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;

namespace vm {

class CustomProductChooser;
class NumberField;
class PlaceholderTextEditor;
class SegmentedControl;

class ProductRequestSection : public QWidget
{
    Q_OBJECT

public:
    ProductRequestSection(FeedbackForm &form, QWidget *parent = nullptr);

    // Brings what is shown up to the form, the products and the units, in place: fields being
    // typed in keep their text.
    void refresh(const std::vector<CustomProduct> &products, bool useMetric);

    SegmentedControl *sourcePicker() const { return m_source; }
    CustomProductChooser *chooser() const { return m_chooser; }
    QWidget *specsForm() const { return m_specs; }
    PlaceholderTextEditor *notesEditor() const { return m_notes; }

signals:
    void edited();

private:
    // Every field of the typed specs shows the draft (after a change of source).
    void showDraft();
    void changeSource(ProductRequestMode mode);
    QWidget *buildBanner();
    QWidget *buildSpecificationForm();
    QWidget *buildDatasheetBox();
    QWidget *buildNotes();

    FeedbackForm &m_form;
    SegmentedControl *m_source = nullptr;
    CustomProductChooser *m_chooser = nullptr;
    QWidget *m_specs = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_manufacturer = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QLabel *m_sizeUnit = nullptr;
    std::vector<NumberField *> m_numbers;
    QLineEdit *m_datasheet = nullptr;
    PlaceholderTextEditor *m_notes = nullptr;
};

} // namespace vm
