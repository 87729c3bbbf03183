#pragma once
// One line of text placed by a point of its box, at a size in the painter's units.
//
// Fonts go by pixel size: a point size is converted with the device's resolution, which
// draws text 4/3 too large on images. The font is set at whole device pixels, the size
// rounded to them, and the box that places the text is measured with that same font.
//
// A picture and a file cut from it at whole pixels draw the same text: under a painter that
// only shifts and scales, the text is drawn from a whole device pixel.

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace vm {

enum class TextAnchor { center, topLeading, topCenter, bottomLeading, bottomCenter, bottomTrailing };

// The system's monospaced font at a weight; its size is set when drawn.
QFont monospacedFont(QFont::Weight weight);
// The system's interface font at a weight; its size is set when drawn.
QFont systemFont(QFont::Weight weight);

// Draws `text` in the painter's pen colour, `size` units tall (the font's pixel size, rounded
// to whole device pixels), with the anchor point of its box (advance width × ascent + descent)
// at `at`. `scale` is the painter's device pixels per unit.
void drawAnchoredText(QPainter &painter, const QString &text, QFont font, double size, double scale, QPointF at,
                      TextAnchor anchor);
// The box drawAnchoredText places by its anchor, in the painter's units.
QSizeF anchoredTextSize(const QString &text, QFont font, double size, double scale);
// The size, at most `size`, at which the text's box is at most `room` wide, measured at whole
// device pixels as it is drawn; never below a third of `size`, so a text wider than the room
// even then stays wider.
double fittedTextSize(const QString &text, const QFont &font, double size, double scale, double room);

} // namespace vm
