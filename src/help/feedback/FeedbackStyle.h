#pragma once
// The feedback window's text sizes and its way of making a label: the platform's text styles
// as pixel sizes of the application font, and plain text in a colour.

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace vm::feedback {

QFont title2Font();
QFont bodyFont(QFont::Weight weight = QFont::Normal);
QFont calloutFont(QFont::Weight weight = QFont::Normal);
QFont captionFont();
QFont caption2Font();

// Symbols beside body and caption text.
inline constexpr int kBodySymbolSize = 16;
inline constexpr int kCaptionSymbolSize = 13;

// Gives the widget's text the colour.
void setTextColor(QWidget *widget, const QColor &color);
// A plain-text label in the font and colour.
QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent);
// A label holding the symbol at the size.
QLabel *symbolLabel(const QString &name, const QColor &color, int size, QWidget *parent);

} // namespace vm::feedback
