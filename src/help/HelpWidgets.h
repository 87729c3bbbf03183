#pragma once
// Small pieces the help and legal windows are built from.

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace vm {

// A layout on the widget with these margins and spacing.
QVBoxLayout *columnLayout(QWidget *widget, const QMargins &margins, int spacing = 0);
QHBoxLayout *rowLayout(QWidget *widget, const QMargins &margins, int spacing = 0);

// A plain-text label in the font and colour.
QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent);

// The named symbol, size pixels square, in the colour.
QLabel *symbolLabel(const QString &name, const QColor &color, int size, QWidget *parent);

} // namespace vm
