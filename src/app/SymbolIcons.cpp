#include "app/SymbolIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace vm {

namespace {

using Drawing = std::function<void(QPainter &, const QColor &)>;

// Every drawing works in a 16 × 16 box.
void whiteStroke(QPainter &p, qreal width)
{
    QPen pen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Cut the mark out of the fill so it reads on any background.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
}

const std::map<QString, Drawing> &drawings()
{
    static const std::map<QString, Drawing> table{
        {QStringLiteral("plus.circle.fill"),
         [](QPainter &p, const QColor &c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QRectF(1, 1, 14, 14));
             whiteStroke(p, 1.8);
             p.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
             p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
         }},
        {QStringLiteral("checkmark.circle.fill"),
         [](QPainter &p, const QColor &c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QRectF(1, 1, 14, 14));
             whiteStroke(p, 1.8);
             p.drawPolyline(QPolygonF({QPointF(4.6, 8.3), QPointF(7, 10.6), QPointF(11.4, 5.6)}));
         }},
        {QStringLiteral("exclamationmark.triangle.fill"),
         [](QPainter &p, const QColor &c) {
             QPainterPath path;
             path.moveTo(8, 1.2);
             path.lineTo(15.2, 14.2);
             path.lineTo(0.8, 14.2);
             path.closeSubpath();
             p.setPen(QPen(c, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.setBrush(c);
             p.drawPath(path);
             whiteStroke(p, 1.7);
             p.drawLine(QPointF(8, 5.5), QPointF(8, 9.4));
             p.drawPoint(QPointF(8, 11.9));
         }},
        {QStringLiteral("plus.square.fill"),
         [](QPainter &p, const QColor &c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
             whiteStroke(p, 1.8);
             p.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
             p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
         }},
        {QStringLiteral("folder.fill"),
         [](QPainter &p, const QColor &c) {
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
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawPath(path);
         }},
        {QStringLiteral("doc.fill"),
         [](QPainter &p, const QColor &c) {
             QPainterPath path;
             path.moveTo(3, 2);
             path.lineTo(9.5, 2);
             path.lineTo(13, 5.5);
             path.lineTo(13, 14);
             path.lineTo(3, 14);
             path.closeSubpath();
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawPath(path);
         }},
        {QStringLiteral("chevron.right"),
         [](QPainter &p, const QColor &c) {
             p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawPolyline(QPolygonF({QPointF(6, 3), QPointF(11, 8), QPointF(6, 13)}));
         }},
        {QStringLiteral("xmark"),
         [](QPainter &p, const QColor &c) {
             p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(4, 4), QPointF(12, 12));
             p.drawLine(QPointF(12, 4), QPointF(4, 12));
         }},
        {QStringLiteral("arrow.down.circle.fill"),
         [](QPainter &p, const QColor &c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QRectF(1, 1, 14, 14));
             whiteStroke(p, 1.7);
             p.drawLine(QPointF(8, 4.2), QPointF(8, 11.5));
             p.drawPolyline(QPolygonF({QPointF(5, 8.6), QPointF(8, 11.6), QPointF(11, 8.6)}));
         }},
        {QStringLiteral("clock.arrow.circlepath"),
         [](QPainter &p, const QColor &c) {
             p.setPen(QPen(c, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.setBrush(Qt::NoBrush);
             // The circle's arc, open at the upper left where the arrow turns.
             p.drawArc(QRectF(2, 2, 12, 12), 135 * 16, -300 * 16);
             p.drawPolyline(QPolygonF({QPointF(1.5, 3.2), QPointF(2.9, 5.6), QPointF(5.4, 4.6)}));
             p.drawPolyline(QPolygonF({QPointF(8, 5), QPointF(8, 8.2), QPointF(10.3, 9.6)}));
         }},
        {QStringLiteral("rectangle.3.group"),
         [](QPainter &p, const QColor &c) {
             p.setPen(QPen(c, 1.3));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(1, 2, 14, 6), 1.5, 1.5);
             p.drawRoundedRect(QRectF(1, 9.5, 6.2, 5), 1.5, 1.5);
             p.drawRoundedRect(QRectF(8.8, 9.5, 6.2, 5), 1.5, 1.5);
         }},
        {QStringLiteral("cable.connector.horizontal"),
         [](QPainter &p, const QColor &c) {
             p.setPen(QPen(c, 1.3, Qt::SolidLine, Qt::RoundCap));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(5, 4, 7, 8), 1.5, 1.5);
             p.drawLine(QPointF(12, 6), QPointF(15, 6));
             p.drawLine(QPointF(12, 10), QPointF(15, 10));
             p.drawLine(QPointF(1, 8), QPointF(5, 8));
         }},
        {QStringLiteral("list.bullet.rectangle.fill"),
         [](QPainter &p, const QColor &c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawRoundedRect(QRectF(1, 2, 14, 12), 2.5, 2.5);
             whiteStroke(p, 1.4);
             for (qreal y : {5.5, 8.0, 10.5}) {
                 p.drawPoint(QPointF(4.5, y));
                 p.drawLine(QPointF(6.5, y), QPointF(12, y));
             }
         }},
        {QStringLiteral("chart.bar.doc.horizontal.fill"),
         [](QPainter &p, const QColor &c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawRoundedRect(QRectF(2.5, 1, 11, 14), 2, 2);
             whiteStroke(p, 1.6);
             p.drawLine(QPointF(5, 5), QPointF(11, 5));
             p.drawLine(QPointF(5, 8), QPointF(9, 8));
             p.drawLine(QPointF(5, 11), QPointF(10, 11));
         }},
        {QStringLiteral("square.3.layers.3d"),
         [](QPainter &p, const QColor &c) {
             p.setPen(QPen(c, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.setBrush(Qt::NoBrush);
             for (qreal dy : {0.0, 3.0, 6.0}) {
                 p.drawPolygon(QPolygonF({QPointF(8, 2 + dy), QPointF(14.5, 5 + dy), QPointF(8, 8 + dy),
                                          QPointF(1.5, 5 + dy)}));
             }
         }},
    };
    return table;
}

void drawFallback(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2, 2, 12, 12), 2.5, 2.5);
}

} // namespace

bool hasSymbol(const QString &name)
{
    return drawings().count(name) != 0;
}

QPixmap symbolPixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio)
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

QIcon symbolIcon(const QString &name, const QColor &color, int size)
{
    QIcon icon;
    icon.addPixmap(symbolPixmap(name, color, size, 1.0));
    icon.addPixmap(symbolPixmap(name, color, size, 2.0));
    return icon;
}

} // namespace vm
