#include "editor/form/ProductSection.h"

#include "editor/form/SearchableProductPicker.h"

#include <QVBoxLayout>

namespace vm {

ProductSection::ProductSection(EditorContext &context, QWidget *parent)
    : FormSection(QStringLiteral("Product"), parent)
{
    setObjectName(QStringLiteral("tour-product"));
    m_picker = new SearchableProductPicker(context, this);
    contentLayout()->addWidget(m_picker);
}

void ProductSection::refresh(const ScreenWall &wall)
{
    m_picker->refresh(wall);
}

} // namespace vm
