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

// The logo's drop shadow: its own shape in black at an opacity, blurred by 6 view points and
// moved down by `offsetY` view points (up when negative).
struct LogoShadow
{
    double opacity = 0.3;
    double offsetY = -2.0;
    // The logo and its shadow are prepared at least this many pixels per view point: a vector
    // device (a PDF page in points) keeps the logo sharp when zoomed in. Per view point, not
    // per painter unit: a picture shown far smaller than its units (a screen of LED pixels in
    // a card) prepares the logo at the size it is shown.
    double minPixelsPerPoint = 1.0;
};
// The screen pictures' shadow: 0.3 opacity, raised 2 view points.
inline constexpr LogoShadow kGridLogoShadow{};

// Draws the whole image into `rect` (painter units) over its shadow. `scale` is view points
// per unit. A rectangle without a positive width and height draws nothing.
void drawLogoImage(QPainter &painter, const QImage &image, const QRectF &rect, double scale,
                   const LogoShadow &shadow = kGridLogoShadow);

} // namespace vm
