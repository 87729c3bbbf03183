#include "app/SymbolIcons.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <map>
#include <tuple>
#include <numbers>

namespace vm {

namespace {

// Every drawing works in a 16 × 16 box, one function per symbol name.
using Drawing = void (*)(QPainter &, const QColor &);

void stroke(QPainter &p, const QColor &c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// Cuts the mark out of the fill drawn before, so it reads on any background.
void cutOut(QPainter &p, qreal width)
{
    stroke(p, Qt::white, width);
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
}

void fillShape(QPainter &p, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

void disc(QPainter &p, const QColor &c)
{
    fillShape(p, c);
    p.drawEllipse(QRectF(1, 1, 14, 14));
}

void ring(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawEllipse(QRectF(1.65, 1.65, 12.7, 12.7));
}

void plusMark(QPainter &p, QPointF centre, qreal half)
{
    p.drawLine(centre - QPointF(0, half), centre + QPointF(0, half));
    p.drawLine(centre - QPointF(half, 0), centre + QPointF(half, 0));
}

void minusMark(QPainter &p, QPointF centre, qreal half)
{
    p.drawLine(centre - QPointF(half, 0), centre + QPointF(half, 0));
}

void chevron(QPainter &p, const QColor &c, QPointF from, QPointF tip, QPointF to, qreal width = 1.8)
{
    stroke(p, c, width);
    p.drawPolyline(QPolygonF({from, tip, to}));
}

// Two chain links, each a capsule 62 % of the length, overlapping at the centre, at 45°.
void linkMark(QPainter &p, QPointF centre, qreal length, qreal thickness)
{
    p.save();
    p.translate(centre);
    p.rotate(-45);
    const qreal link = length * 0.62;
    const qreal r = thickness / 2;
    p.drawRoundedRect(QRectF(-length / 2, -r, link, thickness), r, r);
    p.drawRoundedRect(QRectF(length / 2 - link, -r, link, thickness), r, r);
    p.restore();
}

void sunRays(QPainter &p, qreal inner, qreal outer)
{
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * std::numbers::pi / 4;
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(QPointF(8, 8) + dir * inner, QPointF(8, 8) + dir * outer);
    }
}

QPainterPath warningTriangle()
{
    QPainterPath path;
    path.moveTo(8, 1.2);
    path.lineTo(15.2, 14.2);
    path.lineTo(0.8, 14.2);
    path.closeSubpath();
    return path;
}

void exclamation(QPainter &p)
{
    p.drawLine(QPointF(8, 5.5), QPointF(8, 9.4));
    p.drawPoint(QPointF(8, 11.9));
}

// Lens at the upper left, handle to the lower right; returns the lens centre.
QPointF magnifier(QPainter &p, const QColor &c)
{
    const QPointF centre(6.6, 6.6);
    stroke(p, c, 1.5);
    p.drawEllipse(centre, 4.9, 4.9);
    stroke(p, c, 2.2);
    p.drawLine(QPointF(10.3, 10.3), QPointF(14.2, 14.2));
    return centre;
}

// Three list rows: a dot and a line each.
void bulletLines(QPainter &p)
{
    for (const qreal y : {5.5, 8.0, 10.5}) {
        p.drawPoint(QPointF(4.5, y));
        p.drawLine(QPointF(6.5, y), QPointF(12, y));
    }
}

// perSide × perSide rounded squares from the upper left corner, pitch apart.
void squareGrid(QPainter &p, int perSide, qreal pitch, qreal side, qreal radius)
{
    for (int row = 0; row < perSide; ++row) {
        for (int col = 0; col < perSide; ++col)
            p.drawRoundedRect(QRectF(1.3 + col * pitch, 1.3 + row * pitch, side, side), radius, radius);
    }
}

// ---- Chevrons ------------------------------------------------------------------------------

void drawChevronRight(QPainter &p, const QColor &c)
{
    chevron(p, c, {6, 3}, {11, 8}, {6, 13});
}

void drawChevronLeft(QPainter &p, const QColor &c)
{
    chevron(p, c, {10, 3}, {5, 8}, {10, 13});
}

void drawChevronUp(QPainter &p, const QColor &c)
{
    chevron(p, c, {3, 10.5}, {8, 5.5}, {13, 10.5});
}

void drawChevronDown(QPainter &p, const QColor &c)
{
    chevron(p, c, {3, 5.5}, {8, 10.5}, {13, 5.5});
}

void drawChevronUpChevronDown(QPainter &p, const QColor &c)
{
    chevron(p, c, {4.5, 6}, {8, 2.5}, {11.5, 6}, 1.6);
    chevron(p, c, {4.5, 10}, {8, 13.5}, {11.5, 10}, 1.6);
}

// ---- Plus, minus, close ------------------------------------------------------------------------

void drawPlus(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.8);
    plusMark(p, {8, 8}, 5.5);
}

void drawPlusCircle(QPainter &p, const QColor &c)
{
    ring(p, c);
    stroke(p, c, 1.5);
    plusMark(p, {8, 8}, 3.4);
}

void drawPlusCircleFill(QPainter &p, const QColor &c)
{
    disc(p, c);
    cutOut(p, 1.8);
    plusMark(p, {8, 8}, 3.5);
}

void drawPlusSquareFill(QPainter &p, const QColor &c)
{
    fillShape(p, c);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    cutOut(p, 1.8);
    plusMark(p, {8, 8}, 3.5);
}

void drawMinusCircle(QPainter &p, const QColor &c)
{
    ring(p, c);
    stroke(p, c, 1.5);
    minusMark(p, {8, 8}, 3.4);
}

void drawMinusCircleFill(QPainter &p, const QColor &c)
{
    disc(p, c);
    cutOut(p, 1.8);
    minusMark(p, {8, 8}, 3.5);
}

void drawXmark(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.8);
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void drawXmarkCircleFill(QPainter &p, const QColor &c)
{
    disc(p, c);
    cutOut(p, 1.7);
    p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
}

// ---- Trash, checkmark, info, warning -------------------------------------------------------------

void drawTrash(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawLine(QPointF(2, 4), QPointF(14, 4));
    QPainterPath handle;
    handle.moveTo(6, 4);
    handle.lineTo(6, 2.8);
    handle.quadTo(6, 2, 6.8, 2);
    handle.lineTo(9.2, 2);
    handle.quadTo(10, 2, 10, 2.8);
    handle.lineTo(10, 4);
    p.drawPath(handle);
    QPainterPath can;
    can.moveTo(3.6, 4);
    can.lineTo(4.4, 13.2);
    can.quadTo(4.5, 14.3, 5.6, 14.3);
    can.lineTo(10.4, 14.3);
    can.quadTo(11.5, 14.3, 11.6, 13.2);
    can.lineTo(12.4, 4);
    p.drawPath(can);
    stroke(p, c, 1.0);
    for (const qreal x : {6.4, 8.0, 9.6})
        p.drawLine(QPointF(x, 6.5), QPointF(x, 12));
}

void drawCheckmark(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.9);
    p.drawPolyline(QPolygonF({QPointF(2.8, 8.6), QPointF(6.3, 12.1), QPointF(13.3, 3.9)}));
}

void drawCheckmarkCircleFill(QPainter &p, const QColor &c)
{
    disc(p, c);
    cutOut(p, 1.8);
    p.drawPolyline(QPolygonF({QPointF(4.6, 8.3), QPointF(7, 10.6), QPointF(11.4, 5.6)}));
}

void drawInfoCircle(QPainter &p, const QColor &c)
{
    ring(p, c);
    stroke(p, c, 1.9);
    p.drawPoint(QPointF(8, 4.9));
    stroke(p, c, 1.5);
    p.drawLine(QPointF(8, 7.3), QPointF(8, 11.4));
    p.drawLine(QPointF(6.6, 7.3), QPointF(8, 7.3));
}

void drawExclamationmarkTriangle(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    p.drawPath(warningTriangle());
    stroke(p, c, 1.6);
    exclamation(p);
}

void drawExclamationmarkTriangleFill(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawPath(warningTriangle());
    cutOut(p, 1.7);
    exclamation(p);
}

// ---- Magnifier, sun, link, processor ---------------------------------------------------------------

void drawMagnifyingglass(QPainter &p, const QColor &c)
{
    magnifier(p, c);
}

void drawPlusMagnifyingglass(QPainter &p, const QColor &c)
{
    const QPointF lens = magnifier(p, c);
    stroke(p, c, 1.3);
    plusMark(p, lens, 2.3);
}

void drawMinusMagnifyingglass(QPainter &p, const QColor &c)
{
    const QPointF lens = magnifier(p, c);
    stroke(p, c, 1.3);
    minusMark(p, lens, 2.3);
}

void drawSunMax(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawEllipse(QPointF(8, 8), 3, 3);
    sunRays(p, 5.2, 7.2);
}

void drawSunMaxFill(QPainter &p, const QColor &c)
{
    fillShape(p, c);
    p.drawEllipse(QPointF(8, 8), 3.6, 3.6);
    stroke(p, c, 1.3);
    sunRays(p, 5.2, 7.2);
}

void drawSunMin(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
    stroke(p, c, 1.5);
    sunRays(p, 4.9, 5.2);
}

void drawLinkCircleFill(QPainter &p, const QColor &c)
{
    disc(p, c);
    cutOut(p, 1.3);
    linkMark(p, {8, 8}, 8.6, 3.3);
}

void drawLinkBadgePlus(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    linkMark(p, {6.5, 6.5}, 10, 3.8);
    stroke(p, c, 1.5);
    plusMark(p, {12.4, 12.4}, 2.6);
}

void drawLinkBadgeMinus(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    linkMark(p, {6.5, 6.5}, 10, 3.8);
    stroke(p, c, 1.5);
    minusMark(p, {12.4, 12.4}, 2.6);
}

void drawCpu(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    p.drawRoundedRect(QRectF(3.6, 3.6, 8.8, 8.8), 1.5, 1.5);
    fillShape(p, c);
    p.drawRoundedRect(QRectF(6, 6, 4, 4), 0.6, 0.6);
    stroke(p, c, 1.0);
    for (const qreal at : {5.7, 8.0, 10.3}) {
        p.drawLine(QPointF(at, 1.2), QPointF(at, 3.6));
        p.drawLine(QPointF(at, 12.4), QPointF(at, 14.8));
        p.drawLine(QPointF(1.2, at), QPointF(3.6, at));
        p.drawLine(QPointF(12.4, at), QPointF(14.8, at));
    }
}

// ---- Files, tabs, welcome screen -----------------------------------------------------------------

void drawFolderFill(QPainter &p, const QColor &c)
{
    QPainterPath path;
    path.moveTo(1, 4);
    path.quadTo(1, 2.5, 2.5, 2.5);
    path.lineTo(6, 2.5);
    path.lineTo(7.5, 4);
    path.lineTo(13.5, 4);
    path.quadTo(15, 4, 15, 5.5);
    path.lineTo(15, 12.5);
    path.quadTo(15, 14, 13.5, 14);
    path.lineTo(2.5, 14);
    path.quadTo(1, 14, 1, 12.5);
    path.closeSubpath();
    fillShape(p, c);
    p.drawPath(path);
}

void drawDocFill(QPainter &p, const QColor &c)
{
    QPainterPath path;
    path.moveTo(3, 2);
    path.lineTo(9.5, 2);
    path.lineTo(13, 5.5);
    path.lineTo(13, 14);
    path.lineTo(3, 14);
    path.closeSubpath();
    fillShape(p, c);
    p.drawPath(path);
}

void drawArrowDownCircleFill(QPainter &p, const QColor &c)
{
    disc(p, c);
    cutOut(p, 1.7);
    p.drawLine(QPointF(8, 4.2), QPointF(8, 11.5));
    p.drawPolyline(QPolygonF({QPointF(5, 8.6), QPointF(8, 11.6), QPointF(11, 8.6)}));
}

void drawClockArrowCirclepath(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    // The circle's arc, open at the upper left where the arrow turns.
    p.drawArc(QRectF(2, 2, 12, 12), 135 * 16, -300 * 16);
    p.drawPolyline(QPolygonF({QPointF(1.5, 3.2), QPointF(2.9, 5.6), QPointF(5.4, 4.6)}));
    p.drawPolyline(QPolygonF({QPointF(8, 5), QPointF(8, 8.2), QPointF(10.3, 9.6)}));
}

void drawRectangle3Group(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawRoundedRect(QRectF(1, 2, 14, 6), 1.5, 1.5);
    p.drawRoundedRect(QRectF(1, 9.5, 6.2, 5), 1.5, 1.5);
    p.drawRoundedRect(QRectF(8.8, 9.5, 6.2, 5), 1.5, 1.5);
}

// A rounded rectangle drawn in dashes: nothing there yet.
void drawRectangleDashed(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    QPen pen = p.pen();
    pen.setDashPattern({2.0, 1.5});
    p.setPen(pen);
    p.drawRoundedRect(QRectF(1, 3, 14, 10), 2, 2);
}

// A window with its sidebar drawn as a divider and two short lines; the leading form fills the
// sidebar instead.
void drawSidebarLeft(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    p.drawRoundedRect(QRectF(1, 2.5, 14, 11), 2, 2);
    p.drawLine(QPointF(6, 2.5), QPointF(6, 13.5));
    p.drawLine(QPointF(2.8, 5.5), QPointF(4.4, 5.5));
    p.drawLine(QPointF(2.8, 7.5), QPointF(4.4, 7.5));
}

void drawSidebarLeading(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    p.drawRoundedRect(QRectF(1, 2.5, 14, 11), 2, 2);
    fillShape(p, c);
    p.drawRect(QRectF(2, 3.5, 4, 9));
}

// ---- Wiring modes ------------------------------------------------------------------------------

// A mast with two radio waves on each side.
void drawAntennaRadiowavesLeftAndRight(QPainter &p, const QColor &c)
{
    fillShape(p, c);
    p.drawEllipse(QPointF(8, 6.5), 1.6, 1.6);
    stroke(p, c, 1.4);
    p.drawLine(QPointF(8, 8.2), QPointF(8, 14.5));
    for (const qreal r : {3.4, 6.2}) {
        const QRectF box(8 - r, 6.5 - r, 2 * r, 2 * r);
        p.drawArc(box, 140 * 16, 80 * 16);
        p.drawArc(box, -40 * 16, 80 * 16);
    }
}

// A stem that forks up into two arrows, the right one bending off to the side.
void drawArrowTriangleBranch(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.4);
    p.drawLine(QPointF(6, 14.5), QPointF(6, 3));
    QPainterPath branch;
    branch.moveTo(6, 10);
    branch.cubicTo(6, 7, 12, 8, 12, 4);
    branch.lineTo(12, 3);
    p.drawPath(branch);
    for (const qreal x : {6.0, 12.0}) {
        p.drawLine(QPointF(x, 2), QPointF(x - 2.3, 4.6));
        p.drawLine(QPointF(x, 2), QPointF(x + 2.3, 4.6));
    }
}

void drawBoltFill(QPainter &p, const QColor &c)
{
    fillShape(p, c);
    p.drawPolygon(QPolygonF({QPointF(9.8, 0.8), QPointF(2.8, 9.2), QPointF(7.4, 9.2), QPointF(6.2, 15.2),
                             QPointF(13.2, 6.8), QPointF(8.6, 6.8)}));
}

// Four-pointed sparkle around a centre.
QPolygonF sparkle(QPointF centre, qreal radius)
{
    const qreal waist = radius * 0.28;
    return QPolygonF({centre + QPointF(0, -radius), centre + QPointF(waist, -waist), centre + QPointF(radius, 0),
                      centre + QPointF(waist, waist), centre + QPointF(0, radius), centre + QPointF(-waist, waist),
                      centre + QPointF(-radius, 0), centre + QPointF(-waist, -waist)});
}

// A wand from the lower left with its tip solid, among sparkles.
void drawWandAndStarsInverse(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.6);
    p.drawLine(QPointF(2.2, 14.2), QPointF(8.4, 8.0));
    stroke(p, c, 2.8);
    p.drawLine(QPointF(8.6, 7.8), QPointF(10.6, 5.8));
    fillShape(p, c);
    p.drawPolygon(sparkle(QPointF(12.6, 2.6), 2.4));
    p.drawPolygon(sparkle(QPointF(5.0, 3.6), 1.8));
    p.drawPolygon(sparkle(QPointF(13.2, 10.4), 1.8));
}

// The same wand, drawn in outline.
void drawWandAndStars(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.4);
    p.drawLine(QPointF(2.2, 14.2), QPointF(10.6, 5.8));
    stroke(p, c, 1.0);
    p.drawPolygon(sparkle(QPointF(12.6, 2.6), 2.4));
    p.drawPolygon(sparkle(QPointF(5.0, 3.6), 1.8));
    p.drawPolygon(sparkle(QPointF(13.2, 10.4), 1.8));
}

void drawPlusSquareDashed(QPainter &p, const QColor &c)
{
    QPen dashed(c, 1.3, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    dashed.setDashPattern({2.6, 2.0});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
    stroke(p, c, 1.4);
    plusMark(p, {8, 8}, 3.5);
}

// A primary and its backup: an arrow to the left above one to the right.
void drawArrowLeftArrowRight(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.4);
    p.drawLine(QPointF(2, 5), QPointF(14, 5));
    p.drawPolyline(QPolygonF({QPointF(5, 2), QPointF(2, 5), QPointF(5, 8)}));
    p.drawLine(QPointF(2, 11), QPointF(14, 11));
    p.drawPolyline(QPolygonF({QPointF(11, 8), QPointF(14, 11), QPointF(11, 14)}));
}

void drawCableConnectorHorizontal(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawRoundedRect(QRectF(5, 4, 7, 8), 1.5, 1.5);
    p.drawLine(QPointF(12, 6), QPointF(15, 6));
    p.drawLine(QPointF(12, 10), QPointF(15, 10));
    p.drawLine(QPointF(1, 8), QPointF(5, 8));
}

void drawListBulletRectangleFill(QPainter &p, const QColor &c)
{
    fillShape(p, c);
    p.drawRoundedRect(QRectF(1, 2, 14, 12), 2.5, 2.5);
    cutOut(p, 1.4);
    bulletLines(p);
}

void drawChartBarDocHorizontalFill(QPainter &p, const QColor &c)
{
    fillShape(p, c);
    p.drawRoundedRect(QRectF(2.5, 1, 11, 14), 2, 2);
    cutOut(p, 1.6);
    p.drawLine(QPointF(5, 5), QPointF(11, 5));
    p.drawLine(QPointF(5, 8), QPointF(9, 8));
    p.drawLine(QPointF(5, 11), QPointF(10, 11));
}

void drawSquare3Layers3d(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    for (const qreal dy : {0.0, 3.0, 6.0}) {
        p.drawPolygon(
            QPolygonF({QPointF(8, 2 + dy), QPointF(14.5, 5 + dy), QPointF(8, 8 + dy), QPointF(1.5, 5 + dy)}));
    }
}

// ---- Feedback -------------------------------------------------------------------------------

void drawCircle(QPainter &p, const QColor &c)
{
    ring(p, c);
}

void drawExclamationmarkCircle(QPainter &p, const QColor &c)
{
    ring(p, c);
    stroke(p, c, 1.6);
    p.drawLine(QPointF(8, 4.4), QPointF(8, 8.8));
    p.drawPoint(QPointF(8, 11.4));
}

void drawExclamationmarkCircleFill(QPainter &p, const QColor &c)
{
    disc(p, c);
    cutOut(p, 1.8);
    p.drawLine(QPointF(8, 4.2), QPointF(8, 8.8));
    p.drawPoint(QPointF(8, 11.6));
}

// A disc with an arrow that turns back against the clock.
void drawArrowCounterclockwiseCircleFill(QPainter &p, const QColor &c)
{
    disc(p, c);
    cutOut(p, 1.5);
    p.drawArc(QRectF(4.5, 4.5, 7, 7), 120 * 16, -290 * 16);
    p.drawPolyline(QPolygonF({QPointF(4.3, 4.2), QPointF(5.3, 6.6), QPointF(7.6, 5.6)}));
}

void drawAnt(QPainter &p, const QColor &c)
{
    // Antennae, then three pairs of legs from the middle of the body.
    stroke(p, c, 1.1);
    p.drawPolyline(QPolygonF({QPointF(7.2, 2.6), QPointF(6, 0.9), QPointF(4.8, 1.2)}));
    p.drawPolyline(QPolygonF({QPointF(8.8, 2.6), QPointF(10, 0.9), QPointF(11.2, 1.2)}));
    for (const qreal side : {-1.0, 1.0}) {
        p.drawPolyline(QPolygonF({QPointF(8 + side * 1.2, 6.2), QPointF(8 + side * 4.2, 4.6), QPointF(8 + side * 5.4, 5.4)}));
        p.drawLine(QPointF(8 + side * 1.3, 7.2), QPointF(8 + side * 5.4, 7.6));
        p.drawPolyline(QPolygonF({QPointF(8 + side * 1.2, 8.2), QPointF(8 + side * 4, 10.4), QPointF(8 + side * 4.6, 12.6)}));
    }
    fillShape(p, c);
    p.drawEllipse(QPointF(8, 3.6), 1.7, 1.5);
    p.drawEllipse(QPointF(8, 7.2), 1.5, 1.9);
    p.drawEllipse(QPointF(8, 11.7), 2.3, 3.0);
}

void drawLightbulb(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    QPainterPath bulb;
    bulb.moveTo(6.1, 10.8);
    bulb.arcTo(QRectF(3.2, 1.4, 9.6, 9.6), 225, -270);
    bulb.lineTo(9.9, 10.8);
    bulb.closeSubpath();
    p.drawPath(bulb);
    p.drawLine(QPointF(6.3, 12.6), QPointF(9.7, 12.6));
    p.drawLine(QPointF(6.9, 14.4), QPointF(9.1, 14.4));
}

void drawShippingbox(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawPolyline(QPolygonF({QPointF(1.8, 5.6), QPointF(3.8, 2.2), QPointF(12.2, 2.2), QPointF(14.2, 5.6)}));
    p.drawRoundedRect(QRectF(1.8, 5.6, 12.4, 8.6), 1.2, 1.2);
    p.drawLine(QPointF(8, 2.2), QPointF(8, 5.6));
    p.drawLine(QPointF(4.2, 11.6), QPointF(6.6, 11.6));
}

void drawBubbleLeft(QPainter &p, const QColor &c)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.4, 2, 13.2, 9.6), 4.2, 4.2);
    QPainterPath tail;
    tail.moveTo(3.6, 10.4);
    tail.lineTo(2.6, 14.4);
    tail.lineTo(7.4, 11);
    tail.closeSubpath();
    stroke(p, c, 1.3);
    p.drawPath(bubble.united(tail));
}

void drawPaperclip(QPainter &p, const QColor &c)
{
    // Drawn upright about the centre, then leaned 45° to the right.
    p.translate(8, 8);
    p.rotate(45);
    QPainterPath clip;
    clip.moveTo(0.4, -3.2);
    clip.lineTo(0.4, 3.6);
    clip.arcTo(QRectF(-2.4, 2.2, 2.8, 2.8), 0, -180);
    clip.lineTo(-2.4, -4.0);
    clip.arcTo(QRectF(-2.4, -6.8, 5.6, 5.6), 180, -180);
    clip.lineTo(3.2, 2.6);
    stroke(p, c, 1.3);
    p.drawPath(clip);
}

// ---- Help: chapters, shortcuts and documents -----------------------------------------------

void drawScope(QPainter &p, const QColor &c)
{
    ring(p, c);
    stroke(p, c, 1.3);
    for (const auto &[from, to] : {std::pair{QPointF(8, 0.6), QPointF(8, 5)}, std::pair{QPointF(8, 11), QPointF(8, 15.4)},
                                   std::pair{QPointF(0.6, 8), QPointF(5, 8)}, std::pair{QPointF(11, 8), QPointF(15.4, 8)}})
        p.drawLine(from, to);
    fillShape(p, c);
    p.drawEllipse(QPointF(8, 8), 1.3, 1.3);
}

void drawPlayCircle(QPainter &p, const QColor &c)
{
    ring(p, c);
    fillShape(p, c);
    p.drawPolygon(QPolygonF({QPointF(6.4, 4.9), QPointF(11.4, 8), QPointF(6.4, 11.1)}));
}

void drawFolder(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    QPainterPath path;
    path.moveTo(1.5, 4);
    path.quadTo(1.5, 2.8, 2.7, 2.8);
    path.lineTo(6, 2.8);
    path.lineTo(7.5, 4.5);
    path.lineTo(13.3, 4.5);
    path.quadTo(14.5, 4.5, 14.5, 5.7);
    path.lineTo(14.5, 12.3);
    path.quadTo(14.5, 13.5, 13.3, 13.5);
    path.lineTo(2.7, 13.5);
    path.quadTo(1.5, 13.5, 1.5, 12.3);
    path.closeSubpath();
    p.drawPath(path);
    p.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
}

// A smaller folder with a plus badge at its lower right, the folder cut away around the badge.
void drawFolderBadgePlus(QPainter &p, const QColor &c)
{
    p.save();
    p.translate(0, 1);
    p.scale(0.8, 0.8);
    drawFolder(p, c);
    p.restore();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(12.2, 12.2), 4.2, 4.2);
    p.restore();
    stroke(p, c, 1.5);
    plusMark(p, {12.2, 12.2}, 2.8);
}

void drawArchivebox(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawRoundedRect(QRectF(1.2, 2.2, 13.6, 3.6), 1, 1);
    p.drawRoundedRect(QRectF(2.3, 5.8, 11.4, 8.2), 1.2, 1.2);
    p.drawLine(QPointF(6.2, 8.5), QPointF(9.8, 8.5));
}

void drawKeyboard(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    p.drawRoundedRect(QRectF(0.8, 3.3, 14.4, 9.4), 1.8, 1.8);
    stroke(p, c, 1.5);
    for (const qreal y : {6.0, 8.4}) {
        for (qreal x = 3.4; x < 13; x += 2.3)
            p.drawPoint(QPointF(x, y));
    }
    p.drawLine(QPointF(5.3, 10.7), QPointF(10.7, 10.7));
}

void drawSquareGrid3x3(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.0);
    squareGrid(p, 3, 5, 3.4, 0.7);
}

void drawVideoprojector(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawRoundedRect(QRectF(0.9, 4.2, 14.2, 7.4), 2, 2);
    p.drawEllipse(QPointF(10.8, 7.9), 2.1, 2.1);
    p.drawLine(QPointF(3.3, 6.6), QPointF(6.3, 6.6));
    p.drawLine(QPointF(3.3, 11.6), QPointF(3.3, 13.2));
    p.drawLine(QPointF(12.7, 11.6), QPointF(12.7, 13.2));
}

// ---- Summary cards -----------------------------------------------------------------------------

void drawRectangle3GroupFill(QPainter &p, const QColor &c)
{
    fillShape(p, c);
    p.drawRoundedRect(QRectF(1, 2, 14, 6.5), 1.5, 1.5);
    p.drawRoundedRect(QRectF(1, 9.5, 6.5, 5), 1.5, 1.5);
    p.drawRoundedRect(QRectF(8.5, 9.5, 6.5, 5), 1.5, 1.5);
}

void drawSquareGrid3x3Fill(QPainter &p, const QColor &c)
{
    fillShape(p, c);
    squareGrid(p, 3, 4.8, 3.8, 0.8);
}

// Vertical strokes of varied height about the middle line.
void drawWaveform(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    const qreal heights[] = {3, 7, 12, 6, 9, 4, 2};
    for (int i = 0; i < 7; ++i) {
        const qreal x = 2 + i * 2;
        p.drawLine(QPointF(x, 8 - heights[i] / 2), QPointF(x, 8 + heights[i] / 2));
    }
}

// A plug seen side on: the body, two pins up, the cable down.
void drawCableConnector(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawRoundedRect(QRectF(4, 5, 8, 7), 1.5, 1.5);
    p.drawLine(QPointF(6.5, 5), QPointF(6.5, 1.5));
    p.drawLine(QPointF(9.5, 5), QPointF(9.5, 1.5));
    p.drawLine(QPointF(8, 12), QPointF(8, 15));
}

// A horizontal arrow with a head at each end: a width.
void drawArrowLeftAndRight(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.4);
    p.drawLine(QPointF(2, 8), QPointF(14, 8));
    p.drawPolyline(QPolygonF({QPointF(5, 5), QPointF(2, 8), QPointF(5, 11)}));
    p.drawPolyline(QPolygonF({QPointF(11, 5), QPointF(14, 8), QPointF(11, 11)}));
}

// A square split down the middle into two halves.
void drawSquareSplit2x1(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
    p.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
}

// A scale's weight: a trapezoid with a ring on top.
void drawScalemassFill(QPainter &p, const QColor &c)
{
    fillShape(p, c);
    p.drawPolygon(QPolygonF({QPointF(4, 5.5), QPointF(12, 5.5), QPointF(15, 15), QPointF(1, 15)}));
    stroke(p, c, 1.3);
    p.drawEllipse(QPointF(8, 3.2), 2, 2);
}

void drawTv(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawRoundedRect(QRectF(1, 2, 14, 9.5), 1.5, 1.5);
    p.drawLine(QPointF(5, 14.3), QPointF(11, 14.3));
}

// A page with its upper right corner folded.
void pageOutline(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    QPainterPath path;
    path.moveTo(9.8, 1);
    path.lineTo(3.6, 1);
    path.quadTo(2.4, 1, 2.4, 2.2);
    path.lineTo(2.4, 13.8);
    path.quadTo(2.4, 15, 3.6, 15);
    path.lineTo(12.4, 15);
    path.quadTo(13.6, 15, 13.6, 13.8);
    path.lineTo(13.6, 4.8);
    path.closeSubpath();
    p.drawPath(path);
    p.drawPolyline(QPolygonF({QPointF(9.8, 1), QPointF(9.8, 4.8), QPointF(13.6, 4.8)}));
}

void drawDocText(QPainter &p, const QColor &c)
{
    pageOutline(p, c);
    stroke(p, c, 1.1);
    for (const qreal y : {7.5, 9.8, 12.1})
        p.drawLine(QPointF(5, y), QPointF(11, y));
}

void drawChartBarDocHorizontal(QPainter &p, const QColor &c)
{
    pageOutline(p, c);
    stroke(p, c, 1.5);
    p.drawLine(QPointF(5, 7.3), QPointF(10.8, 7.3));
    p.drawLine(QPointF(5, 9.8), QPointF(8.5, 9.8));
    p.drawLine(QPointF(5, 12.3), QPointF(9.8, 12.3));
}

void drawSquareshapeSplit2x2(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    squareGrid(p, 2, 7.2, 6.2, 1.3);
}

void drawListBulletRectangle(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    p.drawRoundedRect(QRectF(1, 2, 14, 12), 2.5, 2.5);
    bulletLines(p);
}

// A closed book seen from the front, its pages showing along the bottom.
void drawBookPages(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    QPainterPath cover;
    cover.moveTo(3.4, 12);
    cover.lineTo(3.4, 2.6);
    cover.quadTo(3.4, 1, 5, 1);
    cover.lineTo(13.4, 1);
    cover.lineTo(13.4, 12);
    cover.lineTo(5, 12);
    cover.quadTo(3.4, 12, 3.4, 13.5);
    cover.quadTo(3.4, 15, 5, 15);
    cover.lineTo(13.4, 15);
    p.drawPath(cover);
    p.drawLine(QPointF(5.4, 13.5), QPointF(13.4, 13.5));
    p.drawLine(QPointF(6.5, 4.5), QPointF(10.8, 4.5));
}

// Two pages open from the spine.
void drawBook(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    QPainterPath pages;
    pages.moveTo(8, 4);
    pages.cubicTo(6.2, 2.6, 3.6, 2.4, 1.2, 3);
    pages.lineTo(1.2, 13);
    pages.cubicTo(3.6, 12.4, 6.2, 12.6, 8, 14);
    pages.cubicTo(9.8, 12.6, 12.4, 12.4, 14.8, 13);
    pages.lineTo(14.8, 3);
    pages.cubicTo(12.4, 2.4, 9.8, 2.6, 8, 4);
    p.drawPath(pages);
    p.drawLine(QPointF(8, 4), QPointF(8, 14));
}

void drawArrowDownCircle(QPainter &p, const QColor &c)
{
    ring(p, c);
    p.drawLine(QPointF(8, 4.2), QPointF(8, 11.5));
    p.drawPolyline(QPolygonF({QPointF(5, 8.6), QPointF(8, 11.6), QPointF(11, 8.6)}));
}

void drawArchiveboxFill(QPainter &p, const QColor &c)
{
    fillShape(p, c);
    p.drawRoundedRect(QRectF(1, 2, 14, 3.8), 1, 1);
    p.drawRoundedRect(QRectF(2.2, 6.6, 11.6, 7.6), 1.2, 1.2);
    cutOut(p, 1.4);
    p.drawLine(QPointF(6.2, 9), QPointF(9.8, 9));
}

void drawLockShield(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    QPainterPath shield;
    shield.moveTo(8, 0.9);
    shield.cubicTo(10, 2.2, 12.2, 2.6, 14, 2.6);
    shield.cubicTo(14, 9, 12, 12.8, 8, 15.1);
    shield.cubicTo(4, 12.8, 2, 9, 2, 2.6);
    shield.cubicTo(3.8, 2.6, 6, 2.2, 8, 0.9);
    p.drawPath(shield);
    fillShape(p, c);
    p.drawRoundedRect(QRectF(5.6, 7.3, 4.8, 3.8), 0.8, 0.8);
    stroke(p, c, 1.1);
    p.drawArc(QRectF(6.4, 4.8, 3.2, 4.6), 0, 180 * 16);
    p.drawLine(QPointF(6.4, 7.1), QPointF(6.4, 7.5));
    p.drawLine(QPointF(9.6, 7.1), QPointF(9.6, 7.5));
}

// ---- Gear templates --------------------------------------------------------------------------

// A pencil at 45°, point to the lower left.
void drawPencil(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    QPainterPath body;
    body.moveTo(11.2, 1.8);
    body.lineTo(14.2, 4.8);
    body.lineTo(5.4, 13.6);
    body.lineTo(1.6, 14.4);
    body.lineTo(2.4, 10.6);
    body.closeSubpath();
    p.drawPath(body);
    p.drawLine(QPointF(9.6, 3.4), QPointF(12.6, 6.4));
}

// Two upright books and a third leaning against them.
void drawBooksVertical(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    p.drawRoundedRect(QRectF(1.6, 2, 3.4, 12.4), 0.6, 0.6);
    p.drawRoundedRect(QRectF(5.6, 3.4, 3.4, 11), 0.6, 0.6);
    p.drawLine(QPointF(1.6, 4.6), QPointF(5, 4.6));
    p.drawLine(QPointF(5.6, 6), QPointF(9, 6));
    p.save();
    p.translate(10.2, 14.4);
    p.rotate(-16);
    p.drawRoundedRect(QRectF(0, -11.6, 3.2, 11.6), 0.6, 0.6);
    p.restore();
}

// Three stacked squares seen from above, the top one whole.
void drawSquareStack3dUp(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    const auto layer = [](qreal dy) {
        return QPolygonF({QPointF(8, 1.5 + dy), QPointF(14.5, 4.5 + dy), QPointF(8, 7.5 + dy), QPointF(1.5, 4.5 + dy)});
    };
    p.drawPolygon(layer(0));
    // The lower layers show only their front edges below the one above.
    for (const qreal dy : {3.5, 7.0})
        p.drawPolyline(QPolygonF({QPointF(1.5, 4.5 + dy), QPointF(8, 7.5 + dy), QPointF(14.5, 4.5 + dy)}));
}

// ---- Grid cards and grid exports -----------------------------------------------------------

// A projector's beam: the lens at the left widening to a screen at the right.
void drawProjective(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawRoundedRect(QRectF(1, 6, 3.4, 4), 0.8, 0.8);
    p.drawPolygon(QPolygonF({QPointF(4.4, 6.5), QPointF(14.5, 2), QPointF(14.5, 14), QPointF(4.4, 9.5)}));
}

// Two squares, the front one whole over the back one's corner.
void drawSquareStack(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawRoundedRect(QRectF(1.5, 5, 9.5, 9.5), 1.8, 1.8);
    p.drawPolyline(QPolygonF({QPointF(5, 3.2), QPointF(5, 2.8), QPointF(5.5, 1.5), QPointF(13, 1.5),
                              QPointF(14.5, 3), QPointF(14.5, 10.5), QPointF(13.2, 11)}));
}

// Two overlapping rectangles, the back one showing only its top and right edges.
void drawRectangleOnRectangle(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawRoundedRect(QRectF(1, 5.5, 10.5, 8), 1.5, 1.5);
    p.drawPolyline(QPolygonF({QPointF(4.5, 5.5), QPointF(4.5, 2.5), QPointF(15, 2.5), QPointF(15, 10.5),
                              QPointF(11.5, 10.5)}));
}

// A photo (a sun over a hill) with a second frame behind it.
void drawPhotoStack(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawRoundedRect(QRectF(1, 4.5, 11.5, 10), 1.5, 1.5);
    p.drawPolyline(QPolygonF({QPointF(3.5, 2), QPointF(14.5, 2), QPointF(14.5, 12)}));
    p.drawPolyline(QPolygonF({QPointF(1.8, 13), QPointF(5.5, 9.2), QPointF(8, 11.5), QPointF(9.5, 10.2),
                              QPointF(11.8, 12.6)}));
    fillShape(p, c);
    p.drawEllipse(QPointF(9, 7.3), 1.2, 1.2);
}

// ---- Gear list header and sidebar ------------------------------------------------------------

// An in-tray: the outline with the slot a letter drops into.
QPainterPath trayShape(qreal top, qreal bottom)
{
    QPainterPath path;
    path.moveTo(1.5, top + 4.5);
    path.lineTo(3.6, top);
    path.lineTo(12.4, top);
    path.lineTo(14.5, top + 4.5);
    path.lineTo(14.5, bottom);
    path.lineTo(1.5, bottom);
    path.closeSubpath();
    return path;
}

void trayOpening(QPainter &p, qreal y)
{
    p.drawPolyline(QPolygonF({QPointF(1.5, y), QPointF(5.4, y), QPointF(6.4, y + 1.6), QPointF(9.6, y + 1.6),
                              QPointF(10.6, y), QPointF(14.5, y)}));
}

void drawTrayFill(QPainter &p, const QColor &c)
{
    fillShape(p, c);
    p.drawPath(trayShape(3, 13.5));
    cutOut(p, 1.2);
    trayOpening(p, 7.5);
}

void drawTray2Fill(QPainter &p, const QColor &c)
{
    fillShape(p, c);
    p.drawRoundedRect(QRectF(3, 1, 10, 4.5), 1, 1);
    p.drawPath(trayShape(6.5, 15));
    cutOut(p, 1.2);
    trayOpening(p, 10.5);
}

void drawCheckmarkSealFill(QPainter &p, const QColor &c)
{
    // A rosette of twelve bumps round a disc, the tick cut out.
    QPainterPath seal;
    for (int i = 0; i < 24; ++i) {
        const qreal a = i * std::numbers::pi / 12;
        const qreal r = i % 2 == 0 ? 7.2 : 6.0;
        const QPointF point(8 + r * std::cos(a), 8 + r * std::sin(a));
        if (i == 0)
            seal.moveTo(point);
        else
            seal.lineTo(point);
    }
    seal.closeSubpath();
    fillShape(p, c);
    p.drawPath(seal);
    cutOut(p, 1.7);
    p.drawPolyline(QPolygonF({QPointF(4.9, 8.2), QPointF(7.1, 10.4), QPointF(11.1, 5.8)}));
}

void eyeShape(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    QPainterPath lids;
    lids.moveTo(1, 8);
    lids.quadTo(8, 0.5, 15, 8);
    lids.quadTo(8, 15.5, 1, 8);
    p.drawPath(lids);
    fillShape(p, c);
    p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
}

void drawEye(QPainter &p, const QColor &c)
{
    eyeShape(p, c);
}

void drawEyeSlash(QPainter &p, const QColor &c)
{
    eyeShape(p, c);
    cutOut(p, 3.2);
    p.drawLine(QPointF(2.5, 1.5), QPointF(13.5, 14.5));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    stroke(p, c, 1.3);
    p.drawLine(QPointF(2.5, 1.5), QPointF(13.5, 14.5));
}

void drawArrowCounterclockwise(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.4);
    p.drawArc(QRectF(2, 2, 12, 12), 120 * 16, -300 * 16);
    p.drawPolyline(QPolygonF({QPointF(1.8, 1.8), QPointF(4.6, 3.5), QPointF(2.8, 6.2)}));
}

void drawSquareOnSquareFill(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawRoundedRect(QRectF(1.5, 1.5, 9, 9), 1.8, 1.8);
    fillShape(p, c);
    p.drawRoundedRect(QRectF(5.5, 5.5, 9.5, 9.5), 1.8, 1.8);
}

void arrowToLine(QPainter &p, const QColor &c, bool up)
{
    stroke(p, c, 1.4);
    const qreal line = up ? 2 : 14;
    const qreal tip = up ? 4.5 : 11.5;
    const qreal tail = up ? 14 : 2;
    const qreal wing = up ? 4 : -4;
    p.drawLine(QPointF(2.5, line), QPointF(13.5, line));
    p.drawLine(QPointF(8, tip), QPointF(8, tail));
    p.drawPolyline(QPolygonF({QPointF(4, tip + wing), QPointF(8, tip), QPointF(12, tip + wing)}));
}

void drawArrowUpToLine(QPainter &p, const QColor &c)
{
    arrowToLine(p, c, true);
}

void drawArrowDownToLine(QPainter &p, const QColor &c)
{
    arrowToLine(p, c, false);
}

void drawWrenchAndScrewdriver(QPainter &p, const QColor &c)
{
    // The wrench from the upper left, the screwdriver from the upper right, crossing.
    stroke(p, c, 1.8);
    p.drawLine(QPointF(4.4, 4.4), QPointF(13, 13));
    stroke(p, c, 1.3);
    p.drawArc(QRectF(1, 1, 6, 6), 0, 270 * 16);
    stroke(p, c, 1.1);
    p.drawLine(QPointF(13.5, 2.5), QPointF(7.5, 8.5));
    fillShape(p, c);
    p.save();
    p.translate(5.2, 10.8);
    p.rotate(45);
    p.drawRoundedRect(QRectF(-1.6, -4, 3.2, 8), 1.2, 1.2);
    p.restore();
}

void drawNetwork(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.2);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.drawEllipse(QPointF(8, 8), 2.8, 6.5);
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(2.6, 4.6), QPointF(13.4, 4.6));
    p.drawLine(QPointF(2.6, 11.4), QPointF(13.4, 11.4));
}

void drawPuzzlepieceFill(QPainter &p, const QColor &c)
{
    // A square with a knob on its top and on its right side.
    QPainterPath piece;
    piece.addRoundedRect(QRectF(1.5, 4.5, 10, 10), 1.2, 1.2);
    piece.addEllipse(QPointF(6.5, 3.6), 2.3, 2.3);
    piece.addEllipse(QPointF(12.4, 9.5), 2.3, 2.3);
    fillShape(p, c);
    p.drawPath(piece.simplified());
}

const std::map<QString, Drawing> &drawings()
{
    static const std::map<QString, Drawing> table{
        {QStringLiteral("chevron.right"), drawChevronRight},
        {QStringLiteral("chevron.left"), drawChevronLeft},
        {QStringLiteral("chevron.up"), drawChevronUp},
        {QStringLiteral("chevron.down"), drawChevronDown},
        {QStringLiteral("chevron.up.chevron.down"), drawChevronUpChevronDown},
        {QStringLiteral("plus"), drawPlus},
        {QStringLiteral("plus.circle"), drawPlusCircle},
        {QStringLiteral("plus.circle.fill"), drawPlusCircleFill},
        {QStringLiteral("plus.square.fill"), drawPlusSquareFill},
        {QStringLiteral("minus.circle"), drawMinusCircle},
        {QStringLiteral("minus.circle.fill"), drawMinusCircleFill},
        {QStringLiteral("xmark"), drawXmark},
        {QStringLiteral("xmark.circle.fill"), drawXmarkCircleFill},
        {QStringLiteral("trash"), drawTrash},
        {QStringLiteral("checkmark"), drawCheckmark},
        {QStringLiteral("checkmark.circle.fill"), drawCheckmarkCircleFill},
        {QStringLiteral("info.circle"), drawInfoCircle},
        {QStringLiteral("exclamationmark.triangle"), drawExclamationmarkTriangle},
        {QStringLiteral("exclamationmark.triangle.fill"), drawExclamationmarkTriangleFill},
        {QStringLiteral("magnifyingglass"), drawMagnifyingglass},
        {QStringLiteral("plus.magnifyingglass"), drawPlusMagnifyingglass},
        {QStringLiteral("minus.magnifyingglass"), drawMinusMagnifyingglass},
        {QStringLiteral("sun.max"), drawSunMax},
        {QStringLiteral("sun.max.fill"), drawSunMaxFill},
        {QStringLiteral("sun.min"), drawSunMin},
        {QStringLiteral("link.circle.fill"), drawLinkCircleFill},
        {QStringLiteral("link.badge.plus"), drawLinkBadgePlus},
        {QStringLiteral("link.badge.minus"), drawLinkBadgeMinus},
        {QStringLiteral("cpu"), drawCpu},
        {QStringLiteral("folder.fill"), drawFolderFill},
        {QStringLiteral("doc.fill"), drawDocFill},
        {QStringLiteral("arrow.down.circle.fill"), drawArrowDownCircleFill},
        {QStringLiteral("clock.arrow.circlepath"), drawClockArrowCirclepath},
        {QStringLiteral("rectangle.3.group"), drawRectangle3Group},
        {QStringLiteral("rectangle.dashed"), drawRectangleDashed},
        {QStringLiteral("sidebar.left"), drawSidebarLeft},
        {QStringLiteral("sidebar.leading"), drawSidebarLeading},
        {QStringLiteral("cable.connector.horizontal"), drawCableConnectorHorizontal},
        {QStringLiteral("antenna.radiowaves.left.and.right"), drawAntennaRadiowavesLeftAndRight},
        {QStringLiteral("bolt.fill"), drawBoltFill},
        {QStringLiteral("arrow.triangle.branch"), drawArrowTriangleBranch},
        {QStringLiteral("wand.and.stars.inverse"), drawWandAndStarsInverse},
        {QStringLiteral("wand.and.stars"), drawWandAndStars},
        {QStringLiteral("plus.square.dashed"), drawPlusSquareDashed},
        {QStringLiteral("arrow.left.arrow.right"), drawArrowLeftArrowRight},
        {QStringLiteral("list.bullet.rectangle.fill"), drawListBulletRectangleFill},
        {QStringLiteral("chart.bar.doc.horizontal.fill"), drawChartBarDocHorizontalFill},
        {QStringLiteral("square.3.layers.3d"), drawSquare3Layers3d},
        {QStringLiteral("circle"), drawCircle},
        {QStringLiteral("exclamationmark.circle"), drawExclamationmarkCircle},
        {QStringLiteral("exclamationmark.circle.fill"), drawExclamationmarkCircleFill},
        {QStringLiteral("arrow.counterclockwise.circle.fill"), drawArrowCounterclockwiseCircleFill},
        {QStringLiteral("ant"), drawAnt},
        {QStringLiteral("lightbulb"), drawLightbulb},
        {QStringLiteral("shippingbox"), drawShippingbox},
        {QStringLiteral("bubble.left"), drawBubbleLeft},
        {QStringLiteral("paperclip"), drawPaperclip},
        {QStringLiteral("scope"), drawScope},
        {QStringLiteral("play.circle"), drawPlayCircle},
        {QStringLiteral("folder"), drawFolder},
        {QStringLiteral("folder.badge.plus"), drawFolderBadgePlus},
        {QStringLiteral("archivebox"), drawArchivebox},
        {QStringLiteral("keyboard"), drawKeyboard},
        {QStringLiteral("square.grid.3x3"), drawSquareGrid3x3},
        {QStringLiteral("videoprojector"), drawVideoprojector},
        {QStringLiteral("doc.text"), drawDocText},
        {QStringLiteral("squareshape.split.2x2"), drawSquareshapeSplit2x2},
        {QStringLiteral("list.bullet.rectangle"), drawListBulletRectangle},
        {QStringLiteral("chart.bar.doc.horizontal"), drawChartBarDocHorizontal},
        {QStringLiteral("book.pages"), drawBookPages},
        {QStringLiteral("book"), drawBook},
        {QStringLiteral("arrow.down.circle"), drawArrowDownCircle},
        {QStringLiteral("archivebox.fill"), drawArchiveboxFill},
        {QStringLiteral("lock.shield"), drawLockShield},
        {QStringLiteral("rectangle.3.group.fill"), drawRectangle3GroupFill},
        {QStringLiteral("square.grid.3x3.fill"), drawSquareGrid3x3Fill},
        {QStringLiteral("waveform"), drawWaveform},
        {QStringLiteral("cable.connector"), drawCableConnector},
        {QStringLiteral("arrow.left.and.right"), drawArrowLeftAndRight},
        {QStringLiteral("square.split.2x1"), drawSquareSplit2x1},
        {QStringLiteral("scalemass.fill"), drawScalemassFill},
        {QStringLiteral("tv"), drawTv},
        {QStringLiteral("pencil"), drawPencil},
        {QStringLiteral("books.vertical"), drawBooksVertical},
        {QStringLiteral("square.stack.3d.up"), drawSquareStack3dUp},
        {QStringLiteral("projective"), drawProjective},
        {QStringLiteral("square.stack"), drawSquareStack},
        {QStringLiteral("rectangle.on.rectangle"), drawRectangleOnRectangle},
        {QStringLiteral("photo.stack"), drawPhotoStack},
        {QStringLiteral("tray.fill"), drawTrayFill},
        {QStringLiteral("tray.2.fill"), drawTray2Fill},
        {QStringLiteral("checkmark.seal.fill"), drawCheckmarkSealFill},
        {QStringLiteral("eye"), drawEye},
        {QStringLiteral("eye.slash"), drawEyeSlash},
        {QStringLiteral("arrow.counterclockwise"), drawArrowCounterclockwise},
        {QStringLiteral("square.on.square.fill"), drawSquareOnSquareFill},
        {QStringLiteral("arrow.up.to.line"), drawArrowUpToLine},
        {QStringLiteral("arrow.down.to.line"), drawArrowDownToLine},
        {QStringLiteral("wrench.and.screwdriver"), drawWrenchAndScrewdriver},
        {QStringLiteral("network"), drawNetwork},
        {QStringLiteral("puzzlepiece.fill"), drawPuzzlepieceFill},
    };
    return table;
}

void drawFallback(QPainter &p, const QColor &c)
{
    stroke(p, c, 1.3);
    p.drawRoundedRect(QRectF(2, 2, 12, 12), 2.5, 2.5);
}

QPixmap drawSymbolPixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio);

} // namespace

bool hasSymbol(const QString &name)
{
    return drawings().count(name) != 0;
}

QPixmap symbolPixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio)
{
    // A page builds the same few symbols many times over (a card's buttons, a list's rows): each
    // is drawn once per colour and size and then shared.
    using Key = std::tuple<QString, QRgb, int, qreal>;
    // Never destroyed: no pixmap outlives the application's end in a static's destructor.
    static auto *drawn = new std::map<Key, QPixmap>;
    const Key key{name, color.rgba(), size, devicePixelRatio};
    if (const auto found = drawn->find(key); found != drawn->end())
        return found->second;
    const QPixmap pixmap = drawSymbolPixmap(name, color, size, devicePixelRatio);
    drawn->emplace(key, pixmap);
    return pixmap;
}

namespace {

QPixmap drawSymbolPixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio)
{
    const int pixels = std::max(1, qRound(size * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(pixels / 16.0, pixels / 16.0);
        const auto it = drawings().find(name);
        if (it != drawings().end())
            it->second(p, color);
        else
            drawFallback(p, color);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace

QIcon symbolIcon(const QString &name, const QColor &color, int size)
{
    QIcon icon;
    icon.addPixmap(symbolPixmap(name, color, size, 1.0));
    icon.addPixmap(symbolPixmap(name, color, size, 2.0));
    return icon;
}

QLabel *symbolLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setPixmap(symbolPixmap(name, color, size, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

} // namespace vm
