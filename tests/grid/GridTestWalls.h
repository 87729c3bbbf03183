#pragma once
// Screens for the grid tests: a product, its panels across and rows down, and any other edit;
// a plain image and a rectangle comparison.

#include "model/TilePositions.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QRectF>

#include <cmath>
#include <functional>
#include <string>

namespace vm::test {

inline ScreenWall gridWall(ProductType product, int64_t columns, int64_t rows,
                           const std::function<void(ScreenWall &)> &edit = {})
{
    ScreenWall wall = makeScreen(product, columns, rows);
    if (edit)
        edit(wall);
    return wall;
}

// The one processor group the group tests place their members in.
inline const QUuid kTestGroup = QUuid::createUuid();

// A Graphite member (192 × 384 px panels) of that group at a pixel position on its canvas.
inline ScreenBuilder groupMember(int64_t columns, int64_t rows, int64_t x, int64_t y, const QString &name = {})
{
    return makeScreen(columns, rows).named(name).inGroup(kTestGroup).with([&](ScreenWall &w) {
        w.groupPanelCol = x;
        w.groupPanelRow = y;
    });
}

// ROE Black Pearl 2 V2 (176 px panels) in three members of 1, 41 and 37 columns by 10 rows side
// by side from the origin, one picture on MCTRL660 Pro (8192 × 1152 raster, three chains a unit
// with redundancy) routed row by row: the panels of one 79 × 10 screen, which stands in four
// bands of 19 columns (3,344 px) each cut into units of 2 rows (352 px), and a band of the last 3
// columns cut once, 6 rows down (1,056 px): 22 units.
inline std::vector<ScreenWall> blackPearlPictureOf79Columns()
{
    std::vector<ScreenWall> walls;
    int64_t x = 0;
    for (const int64_t columns : {1, 41, 37}) {
        walls.push_back(gridWall(ProductType::roeBlackPearl2V2, columns, 10, [&](ScreenWall &w) {
            w.processorGroupID = kTestGroup;
            w.groupUnifiedMode = true;
            w.groupPanelCol = x;
            w.processorType = ProcessorType::novaMCTRL660Pro;
            w.redundancy = true;
            w.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
        }));
        x += columns * 176;
    }
    return walls;
}

// The screen with an edit applied.
inline ScreenWall edited(ScreenWall wall, const std::function<void(ScreenWall &)> &edit)
{
    edit(wall);
    return wall;
}

// A custom product of 100 × 100 pixels on a 500 × 1000 mm panel: its pixel shape is square,
// its millimetre shape twice as tall.
inline ScreenWall tallMillimetreCustomWall(int64_t columns, int64_t rows)
{
    return makeScreen(columns, rows).withCustomPanels(100, 100).with([](ScreenWall &w) {
        w.customSpec->panelWidthMM = 500;
        w.customSpec->panelHeightMM = 1000;
    });
}

// An image of one colour, e.g. a logo.
inline QImage solidImage(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// Whether a picture shows a tile's black cut at a corner of a box (image pixels): a tenth of a
// panel width in from the corner, where a round-corner or a triangle tile is black and a panel
// shows its colour.
inline bool showsTileAt(const QImage &image, const QRect &box, CornerPosition corner, double panelWidth)
{
    const int in = int(std::lround(panelWidth / 10));
    const bool left = corner == CornerPosition::tl || corner == CornerPosition::bl;
    const bool top = corner == CornerPosition::tl || corner == CornerPosition::tr;
    const QRgb pixel = image.pixel(left ? box.left() + in : box.right() - in, top ? box.top() + in : box.bottom() - in);
    return qRed(pixel) < 25 && qGreen(pixel) < 25 && qBlue(pixel) < 25;
}

inline void expectRect(const QRectF &actual, const QRectF &expected, const std::string &where)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6) << where;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6) << where;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6) << where;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6) << where;
}

} // namespace vm::test
