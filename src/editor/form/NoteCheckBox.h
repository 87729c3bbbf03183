#pragma once
// A check box of the form whose label is a title (caption, medium) over a note lined up with
// the title's text.

#include <QString>

class QCheckBox;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace vm {

// The box and its note go into the layout, spacing points apart; the box is answered.
QCheckBox *noteCheckBox(const QString &title, QLabel *note, int spacing, QVBoxLayout *into, QWidget *parent);

} // namespace vm
