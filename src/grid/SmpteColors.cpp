/*
 * Converts Rec.709 colour values to the sRGB values of pictures and paints the bar and ramp test
 * pattern with them. Fills come first and the two frames last, so the faint lines lie on top of
 * the colours.
 */
#include "grid/SmpteColors.h"

#include "grid/ScreenGrid.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// In view points.
constexpr double kFrameWidth = 0.5;

// Rec.709: code value to linear light (the inverse of its camera curve).
double rec709ToLinear(double v)
{
    // The straight piece and the power piece meet at about 0.018 of light (0.081 ÷ 4.5), so there
    // is no visible jump between them.
    return v < 0.081 ? v / 4.5 : std::pow((v + 0.099) / 1.099, 1.0 / 0.45);
}

// sRGB: linear light to code value.
double linearToSrgb(double light)
{
    return light <= 0.0031308 ? 12.92 * light : 1.055 * std::pow(light, 1.0 / 2.4) - 0.055;
}

} // namespace

double rec709ToSrgb(double component)
{
    // The inner clamp keeps out-of-range input away from the power curves; the outer one trims
    // rounding at the ends.
    return std::clamp(linearToSrgb(rec709ToLinear(std::clamp(component, 0.0, 1.0))), 0.0, 1.0);
}

QColor rec709Color(const Rec709Components &c)
{
    return QColor::fromRgbF(float(rec709ToSrgb(c.red)), float(rec709ToSrgb(c.green)), float(rec709ToSrgb(c.blue)));
}

double smpteRampLevel(int step)
{
    // Step 0 gives 0, step 1 about 0.077 and step 13 gives 1.
    return double(step) * (1023.0 / 13.0) / 1023.0;
}

void drawSmptePattern(QPainter &painter, const QRectF &rect, double scale)
{
    const double bar = rect.width() / kSmpteBarCount;
    const double rampHeight = bar / 4;
    for (int i = 0; i < kSmpteBarCount; ++i)
        painter.fillRect(QRectF(rect.left() + i * bar, rect.top(), bar, bar), rec709Color(kSmpteBarComponents[i]));
    // Half a bar: on a width of 700 a bar is 100, a ramp step 50 and the ramp 25 tall.
    const double step = rect.width() / kSmpteRampSteps;
    for (int j = 0; j < kSmpteRampSteps; ++j) {
        const double level = smpteRampLevel(j);
        painter.fillRect(QRectF(rect.left() + j * step, rect.top() + bar, step, rampHeight),
                         rec709Color({level, level, level}));
    }
    const double lineWidth = kFrameWidth / usableScale(scale);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withOpacity(kWhiteColor, 0.25), lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawRect(QRectF(rect.left(), rect.top(), rect.width(), bar));
    painter.setPen(QPen(withOpacity(kWhiteColor, 0.18), lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawRect(QRectF(rect.left(), rect.top() + bar, rect.width(), rampHeight));
}

} // namespace vm
