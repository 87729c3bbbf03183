#pragma once
// A number field that takes its text when the user commits it (Return, or leaving the field)
// and then shows the value it holds: a text that was not taken gives way to the old value, and
// a text left as shown is not taken at all. Escape shows the value held again.

#include "app/widgets/EntryField.h"

#include <functional>

namespace vm {

class NumberField : public EntryField
{
    Q_OBJECT

public:
    // take: reads the committed text into the value when it can; shown: the value as text.
    NumberField(std::function<void(const QString &)> take, std::function<QString()> shown, QWidget *parent = nullptr);

    // Shows the value held now.
    void showValue() { setText(m_shown()); }

private:
    void takeText();

    std::function<void(const QString &)> m_take;
    std::function<QString()> m_shown;
};

} // namespace vm
