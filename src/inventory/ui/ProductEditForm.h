#pragma once
// The form of one custom product, new or stored: it reads the product through its owner and
// writes each edit back at once. Sizes and weight are typed in the display unit and stored in
// millimetres and pounds; only typing writes them, so showing a product never changes it.

#include "model/ClientInventory.h"
#include "model/CustomProduct.h"

#include <QScrollArea>

#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vm {

class Dialogs;
class DropdownLabel;
class NumberField;

inline const QString kOddResolutionTitle = QStringLiteral("Resolution Must Be Even");

class ProductEditForm : public QScrollArea
{
    Q_OBJECT

public:
    struct Binding
    {
        // The product shown; nullptr once it is gone.
        std::function<const CustomProduct *()> read;
        std::function<void(const CustomProduct &)> write;
    };

    ProductEditForm(Binding binding, bool isNew, bool useMetric, Dialogs &dialogs, std::function<void()> onSave,
                    std::function<void()> onCancel, QWidget *parent = nullptr);

    bool isNew() const { return m_isNew; }
    // Refills the size and weight texts in the new unit; the product is not written.
    void setUseMetric(bool useMetric);
    void setInventories(std::vector<ClientInventory> inventories);
    // Shows the product's values in every field not being edited; refills the size and weight
    // texts when another product (another id) is bound.
    void refresh();

    // Commits the size texts typed since the last fill, refuses an odd resolution with an
    // alert, else calls the owner's save.
    void validateAndSave();

private:
    void syncInputsFromProduct();
    void edit(const std::function<void(CustomProduct &)> &change);
    void commitWidthInput();
    void commitHeightInput();
    void commitWeightInput();
    void chooseTarget();
    QWidget *buildRequired();
    QWidget *buildOptional();
    QWidget *buildInventory();

    Binding m_binding;
    bool m_isNew;
    bool m_useMetric;
    Dialogs &m_dialogs;
    std::function<void()> m_onSave;
    std::function<void()> m_onCancel;
    std::vector<ClientInventory> m_inventories;
    QUuid m_shownID;
    // Typed since the last fill: only these are committed at save.
    bool m_widthEdited = false;
    bool m_heightEdited = false;

    QLineEdit *m_name = nullptr;
    NumberField *m_pixelsWide = nullptr;
    NumberField *m_pixelsTall = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QLabel *m_sizeUnit = nullptr;
    QLineEdit *m_manufacturer = nullptr;
    QLineEdit *m_weight = nullptr;
    QLabel *m_weightUnit = nullptr;
    NumberField *m_watts = nullptr;
    NumberField *m_nits = nullptr;
    QCheckBox *m_addToInventory = nullptr;
    QLabel *m_noInventories = nullptr;
    QWidget *m_targetRow = nullptr;
    DropdownLabel *m_target = nullptr;
    QLabel *m_targetNote = nullptr;
    QGroupBox *m_preview = nullptr;
    QLabel *m_previewLines = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace vm
