#include "app/widgets/NumberField.h"

namespace vm {

NumberField::NumberField(std::function<void(const QString &)> take, std::function<QString()> shown, QWidget *parent)
    : QLineEdit(parent), m_take(std::move(take)), m_shown(std::move(shown))
{
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // Return on an untouched field takes nothing: the shown text may round the value.
        if (text() != m_shown())
            m_take(text());
        showValue();
    });
}

} // namespace vm
