#pragma once
// The feedback window's text sizes and its way of making a label: the platform's text styles
// as pixel sizes of the application font, and plain text in a colour.

#include "help/HelpWidgets.h"

#include <QFont>

namespace vm::feedback {

QFont title2Font();
QFont bodyFont(QFont::Weight weight = QFont::Normal);
QFont calloutFont(QFont::Weight weight = QFont::Normal);
QFont captionFont();
QFont caption2Font();

// Symbols beside body and caption text.
inline constexpr int kBodySymbolSize = 16;
inline constexpr int kCaptionSymbolSize = 13;

// Coloured labels and symbols, shared with the other help windows.
using vm::setTextColor;
using vm::symbolLabel;
using vm::textLabel;

} // namespace vm::feedback
