#pragma once
// The red line under a field or block that says why an entry was refused or a count is invalid;
// hidden until there is something to say.

#include <QtGlobal>

class QLabel;
class QWidget;

namespace vm {

QLabel *hintLabel(qreal size, QWidget *parent = nullptr);

} // namespace vm
