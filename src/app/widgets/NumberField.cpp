#include "app/widgets/NumberField.h"

namespace vm {

NumberField::NumberField(std::function<void(const QString &)> take, std::function<QString()> shown, QWidget *parent)
    : EntryField(parent), m_take(std::move(take)), m_shown(std::move(shown))
{
    connect(this, &EntryField::commitRequested, this, [this] {
        takeText();
        showValue();
    });
    // Stored in the middle of the entry: the text stays as typed.
    connect(this, &EntryField::storeRequested, this, &NumberField::takeText);
    connect(this, &EntryField::revertRequested, this, &NumberField::showValue);
}

void NumberField::takeText()
{
    // Return on an untouched field takes nothing: the shown text may round the value.
    if (text() != m_shown())
        m_take(text());
}

} // namespace vm
