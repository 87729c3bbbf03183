#pragma once
// The "Product" section: the product picker across the full width.

#include "editor/form/FormSection.h"

namespace vm {

class EditorContext;
class SearchableProductPicker;
struct ScreenWall;

class ProductSection : public FormSection
{
    Q_OBJECT

public:
    ProductSection(EditorContext &context, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);
    SearchableProductPicker *picker() const { return m_picker; }

private:
    SearchableProductPicker *m_picker = nullptr;
};

} // namespace vm
