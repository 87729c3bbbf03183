/*
 * Shows a wall's product on a button and lets the user choose another from a pop-up. A click on
 * the face fills the pop-up and opens it below; its picked signal comes back to pickItem, which
 * turns the entry into edits, commits them and hides the pop-up. The wall is looked up by id at
 * each step, so a wall that is gone leads to no write.
 */
#include "editor/form/SearchableProductPicker.h"

#include "editor/EditorContext.h"
#include "editor/form/DropdownLabel.h"
#include "editor/form/ProductPickerPopup.h"
#include "model/ProductPicker.h"
#include "store/ProjectStore.h"

#include <QStyle>
#include <QVBoxLayout>

namespace vm {

SearchableProductPicker::SearchableProductPicker(EditorContext &context, QWidget *parent)
    : SearchableProductPicker(context, context.wallID, parent)
{
}

SearchableProductPicker::SearchableProductPicker(EditorContext &context, const QUuid &wallID, QWidget *parent)
    : QWidget(parent), m_context(context), m_wallID(wallID)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_face = new DropdownLabel(style()->layoutSpacing(QSizePolicy::Label, QSizePolicy::Label, Qt::Horizontal), this);
    m_face->setObjectName(QStringLiteral("productPickerFace"));
    layout->addWidget(m_face);
    m_popup = new ProductPickerPopup(this);
    connect(m_face, &QAbstractButton::clicked, this, &SearchableProductPicker::openPopover);
    connect(m_popup, &ProductPickerPopup::picked, this, &SearchableProductPicker::pickItem);
    if (const ScreenWall *wall = context.wall(m_wallID))
        refresh(*wall);
}

void SearchableProductPicker::refresh(const ScreenWall &wall)
{
    const QString face = productPickerFaceText(wall);
    if (m_face->text() != face) {
        // The layout is asked to measure the face again only when its text really changed.
        m_face->setText(face);
        m_face->updateGeometry();
    }
}

void SearchableProductPicker::openPopover()
{
    // The list is built afresh at each opening: custom products may have changed meanwhile.
    m_popup->setItems(productPickerItems(m_context.store.customProducts()), [this](const ProductPickerItem &item) {
        // Runs whenever the pop-up asks about an entry, so the mark follows the wall as it is
        // then; without a wall nothing is marked.
        const ScreenWall *wall = m_context.wall(m_wallID);
        return wall && isProductPickerItemSelected(item, *wall);
    });
    m_popup->openBelow(m_face);
}

bool SearchableProductPicker::isPopoverShown() const
{
    return m_popup->isVisible();
}

void SearchableProductPicker::pickItem(const ProductPickerItem &item)
{
    if (const ScreenWall *wall = m_context.wall(m_wallID))
        m_context.commitEach(m_wallID, productChoiceEdits(item, *wall, m_context.store.customProducts()));
    m_popup->hide();
}

} // namespace vm
