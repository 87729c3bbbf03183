#pragma once
// One line of text placed by a point of its box, at an exact size in the painter's units.
//
// Fonts go by pixel size: a point size is converted with the device's resolution, which
// draws text 4/3 too large on images. The size is exact at any painter scale, fractions
// included, since the font is set at whole device pixels and scaled by the remainder.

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

// Draws `text` in the painter's pen colour, `size` units tall (the font's pixel size), with
// the anchor point of its box (advance width × ascent + descent) at `at`. `scale` is the
// painter's device pixels per unit, used only to pick a crisp font size.
void drawAnchoredText(QPainter &painter, const QString &text, QFont font, double size, double scale, QPointF at,
                      TextAnchor anchor);
// The box drawAnchoredText places by its anchor, in the painter's units.
QSizeF anchoredTextSize(const QString &text, QFont font, double size, double scale);

} // namespace vm
