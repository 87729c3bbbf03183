#pragma once
// The thin separating line of the wiring tab's parts, in the palette's divider colour.

#include <Qt>

class QFrame;
class QWidget;

namespace vm {

QFrame *dividerLine(Qt::Orientation orientation, QWidget *parent);

} // namespace vm
