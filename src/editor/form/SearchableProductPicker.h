#pragma once
// The product of a screen: a dropdown face with the current product that opens the searchable
// pop-up. A pick writes the product and its custom or projector spec, one commit per field.

#include <QUuid>
#include <QWidget>

namespace vm {

class DropdownLabel;
class EditorContext;
class ProductPickerPopup;
struct ProductPickerItem;
struct ScreenWall;

class SearchableProductPicker : public QWidget
{
    Q_OBJECT

public:
    SearchableProductPicker(EditorContext &context, QWidget *parent = nullptr);
    // On another screen than the edited one: a group member's.
    SearchableProductPicker(EditorContext &context, const QUuid &wallID, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);

    DropdownLabel *face() const { return m_face; }
    // Opens the pop-up with the list as it is now and an empty, focused search.
    void openPopover();
    bool isPopoverShown() const;
    ProductPickerPopup *popup() const { return m_popup; }
    // The writes of choosing the entry, then the pop-up closes.
    void pickItem(const ProductPickerItem &item);

private:
    EditorContext &m_context;
    QUuid m_wallID;
    DropdownLabel *m_face = nullptr;
    ProductPickerPopup *m_popup = nullptr;
};

} // namespace vm
