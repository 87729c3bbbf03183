#pragma once
// The header row the template sheets share: a title with a caption below it and, at the right,
// the round close button that dismisses the sheet.

#include <QString>

class QColor;
class QDialog;
class QToolButton;
class QWidget;

namespace vm {

QWidget *buildGearSheetHeader(QDialog *sheet, const QString &title, const QString &caption);

// A borderless button showing only a symbol, in the colour, with a tooltip when given.
QToolButton *symbolButton(const QString &symbol, const QColor &color, int size, const QString &toolTip,
                          QWidget *parent);

} // namespace vm
