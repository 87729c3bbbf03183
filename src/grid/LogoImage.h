#pragma once
// The project's logo in pictures: decoded once from the project's bytes, then drawn smoothly
// scaled into its rectangle over a soft drop shadow. Every picture with a logo draws it here.

#include <QByteArray>
#include <QImage>
#include <QRectF>

#include <optional>

class QPainter;

namespace vm {

// The image the bytes hold, or none when they hold no image the reader can decode within its
// allocation limit (a file claiming a huge size is refused rather than allocated).
std::optional<QImage> decodeLogoImage(const QByteArray &bytes);

// Draws the whole image into `rect` (painter units) over its shadow: its own shape in black
// at 0.3 opacity, blurred by 6 view points and raised 2 view points. `scale` is view points
// per unit. A rectangle without a positive width and height draws nothing.
void drawLogoImage(QPainter &painter, const QImage &image, const QRectF &rect, double scale);

} // namespace vm
