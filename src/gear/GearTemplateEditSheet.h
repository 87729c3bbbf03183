#pragma once
// The form that creates or changes one gear template: name, category, quantity mode, rate (or,
// for "Fixed", a whole quantity), spare and notes. It edits its own copy; Save hands the copy to
// the callback and closes, Cancel closes without a call.

#include "model/GearTemplate.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vm {

class NumberField;

class GearTemplateEditSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 440;
    static constexpr int kHeight = 380;

    GearTemplateEditSheet(const GearTemplate &start, std::function<void(const GearTemplate &)> onSave,
                          QWidget *parent = nullptr);

    // The copy as edited so far.
    const GearTemplate &editedTemplate() const { return m_template; }
    void saveAndDismiss();

    // ---- Parts, for tests ------------------------------------------------------------------
    QLabel *titleLabel() const { return m_title; }
    QLineEdit *nameField() const { return m_name; }
    QComboBox *categoryPicker() const { return m_category; }
    QComboBox *modePicker() const { return m_mode; }
    QLabel *rateLabel() const { return m_rateLabel; }
    NumberField *rateField() const { return m_rate; }
    NumberField *quantityField() const { return m_quantity; }
    QLabel *unitLabel() const { return m_unit; }
    NumberField *spareField() const { return m_spare; }
    QLineEdit *notesField() const { return m_notes; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QWidget *buildForm();
    // Title, Save and the rate row's form follow the name and the mode.
    void refresh();

    GearTemplate m_template;
    std::function<void(const GearTemplate &)> m_onSave;

    QLabel *m_title = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_category = nullptr;
    QComboBox *m_mode = nullptr;
    QLabel *m_rateLabel = nullptr;
    NumberField *m_rate = nullptr;
    NumberField *m_quantity = nullptr;
    QLabel *m_unit = nullptr;
    NumberField *m_spare = nullptr;
    QLineEdit *m_notes = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace vm
