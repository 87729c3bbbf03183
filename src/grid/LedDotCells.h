#pragma once
// Cells of the white-LED product drawn as one round dot per LED pixel, black between them.
//
// Qt's rasteriser slows down steeply on one path holding thousands of dots (a 112 × 112-dot
// panel takes a tenth of a second at one device pixel per LED pixel and seconds when zoomed),
// so the dots of a cell are drawn once into an image at the device's resolution and that
// image is stamped onto every cell of the same height and colour, at whole device pixels.
// A cell too large for an image (a deep zoom) draws only its visible dots, one by one.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <map>
#include <utility>

class QPainter;

namespace vm {

class LedDotCells
{
public:
    // Dots sit `pitchX` × `pitchY` units apart with radius `radius`, from a cell's top-left.
    LedDotCells(QPainter &painter, double pitchX, double pitchY, double radius);

    // Draws the dots of `cell` that fit whole rows and columns in it; `visible` bounds the work.
    void fill(const QRectF &cell, const QColor &color, const QRectF &visible);

private:
    void fillDotByDot(const QRectF &cell, const QColor &color, const QRectF &visible);
    const QImage &stamp(const QSizeF &cellSize, const QColor &color);
    QImage dotMask(const QSizeF &cellSize) const;
    void drawDots(QPainter &painter, QPointF origin, std::pair<int64_t, int64_t> columns,
                  std::pair<int64_t, int64_t> rows) const;

    QPainter &m_painter;
    double m_pitchX;
    double m_pitchY;
    double m_radius;
    QTransform m_toDevice;
    bool m_canStamp = false;
    std::map<std::pair<double, double>, QImage> m_masks;
    std::map<std::pair<std::pair<double, double>, QRgb>, QImage> m_stamps;
};

} // namespace vm
