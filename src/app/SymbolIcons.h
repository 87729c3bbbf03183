#pragma once
// Our own drawings for the symbol names the views use ("plus.circle.fill", ...). A name
// without a drawing gets a plain rounded square, never nothing.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace vm {

// The symbol in the colour, size pixels square, at the device pixel ratio.
QPixmap symbolPixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio = 1.0);
QIcon symbolIcon(const QString &name, const QColor &color, int size);
// Whether the name has a drawing of its own.
bool hasSymbol(const QString &name);
// The symbol as a label of its size, at the parent's device pixel ratio.
QLabel *symbolLabel(const QString &name, const QColor &color, int size, QWidget *parent);

} // namespace vm
