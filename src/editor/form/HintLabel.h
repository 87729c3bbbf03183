#pragma once
// The red line under a field or block that says why an entry was refused or a count is invalid;
// hidden until there is something to say.

#include <QtGlobal>

class QLabel;
class QString;
class QWidget;

namespace vm {

QLabel *hintLabel(qreal size, QWidget *parent = nullptr);
// Says `text` on the hint, hidden while there is nothing to say.
void setHintText(QLabel *hint, const QString &text);

} // namespace vm
