#pragma once
// A dropdown of the form: the DropdownLabel face, which opens its menu below itself. The face
// shows whatever text it is given, also a stored value the menu does not offer.

#include "editor/form/DropdownLabel.h"

class QMenu;

namespace vm {

class DropdownButton : public DropdownLabel
{
    Q_OBJECT

public:
    explicit DropdownButton(QWidget *parent = nullptr);

    QMenu *menu() const { return m_menu; }

private:
    QMenu *m_menu = nullptr;
};

} // namespace vm
