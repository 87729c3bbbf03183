#pragma once
// Small helpers for showing text: user text as plain text, menu texts with "&" kept literal,
// and the system font at the sizes the views name.

#include <QFont>
#include <QString>

#include <QColor>

class QLabel;
class QLineEdit;
class QWidget;

namespace vm {

// The text for a place that shows one line (a row, a label, a menu item): every line break
// becomes a space; the text itself is kept as it is elsewhere.
QString oneLineText(const QString &text);

// One line, tabs as spaces, "&" doubled, so a menu shows it as it is (no shortcut column, no
// mnemonic).
QString menuSafeText(const QString &text);

// A label that never interprets its text as markup.
QLabel *plainLabel(const QString &text, QWidget *parent = nullptr);

// The widget's text (its window-text role) in the colour; a widget already in it is left as it is.
void setTextColour(QWidget *widget, const QColor &colour);

// Replaces a field's text only when it differs, so a refresh keeps the cursor and selection.
void setTextIfDifferent(QLineEdit *field, const QString &text);

// The application font at a size in device-independent pixels and a weight.
QFont uiFont(qreal size, QFont::Weight weight = QFont::Normal);

// Focus shows only after it moved by keyboard, as with the platform's plain buttons.
bool showsKeyboardFocusRing(const QWidget *widget);

} // namespace vm
