#pragma once
// The application's icon as the windows show it.

#include <QPixmap>

namespace vm {

// The window icon when one is set, else the built-in application icon, size pixels square at the
// device pixel ratio; a null pixmap when neither is there.
QPixmap applicationIcon(int size, qreal devicePixelRatio);

} // namespace vm
