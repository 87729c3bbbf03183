/*
 * Draws the shared pieces of the summary's cards straight onto a caller's painter: the frame,
 * shrinking figures, and elided or wrapped text. The font functions feed the measuring functions,
 * so text is measured in the same font it is drawn in. A card is painted frame first; the
 * rectangle handed back by paintCardFrame is where its text then goes. Nothing is kept between
 * calls except what stays set on the painter.
 */
#include "summary/ui/SummaryPainting.h"

#include "app/AppColors.h"
#include "app/UiText.h"
#include "grid/AnchoredText.h"
#include "grid/RenderColors.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace vm {

QFont captionFont() { return uiFont(kCaptionSize); }
QFont caption2Font() { return uiFont(kCaption2Size); }
QFont headlineFont() { return uiFont(kHeadlineSize, QFont::Bold); }

QFont figureFont(qreal size)
{
    QFont font = monospacedFont(QFont::Bold);
    // Qt takes pixel sizes as whole numbers above zero, so 7.8 becomes 8 and 0.2 is raised to 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    return font;
}

qreal lineHeight(qreal uiFontSize) { return QFontMetricsF(uiFont(uiFontSize)).height(); }
qreal figureLineHeight(qreal size) { return QFontMetricsF(figureFont(size)).height(); }
qreal textWidth(const QString &text, const QFont &font) { return QFontMetricsF(font).horizontalAdvance(text); }

QRectF cardContentRect(const QRectF &card, bool light, qreal accentBarWidth, qreal padding)
{
    // With a bar of 3 and padding of 14, a light card's content starts 17 in from the left and a
    // dark card's 14; the other three sides are 14 in both.
    const qreal leading = light ? accentBarWidth : 0;
    return card.adjusted(leading + padding, padding, -padding, -padding);
}

QRectF paintCardFrame(QPainter &painter, const QRectF &card, const QColor &tint, bool light, const QWidget *widget,
                      const CardFrameLook &look)
{
    QPainterPath shape;
    shape.addRoundedRect(card, look.radius, look.radius);
    painter.save();
    // The clip cuts the fill and the square-cornered accent bar to the rounded shape. It is
    // dropped again before the border, which would otherwise lose part of its smoothed edge.
    painter.setClipPath(shape);
    painter.fillRect(card, light ? withOpacity(tint, 0.05) : windowBackgroundColor(widget));
    if (light)
        painter.fillRect(QRectF(card.topLeft(), QSizeF(look.accentBarWidth, card.height())), tint);
    painter.restore();

    const qreal border = light ? 1.0 : 0.5;
    painter.setPen(QPen(light ? withOpacity(tint, 0.25) : separatorColor(widget), border));
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path, so moving it in by half its width keeps it inside the card:
    // a 1 wide border is inset by 0.5 and its radius goes from 12 to 11.5.
    const qreal inset = border / 2;
    painter.drawRoundedRect(card.adjusted(inset, inset, -inset, -inset), look.radius - inset, look.radius - inset);
    return cardContentRect(card, light, look.accentBarWidth, look.padding);
}

qreal paintShrinkingLine(QPainter &painter, const QString &text, qreal size, qreal x, qreal y, qreal width,
                         const QColor &color)
{
    const qreal fullWidth = textWidth(text, figureFont(size));
    qreal drawnSize = size;
    // At size 20, text 200 wide in a width of 150 is drawn at 15. In a width of 100 it would need
    // 10, so it stops at 12 and the elision below cuts the rest. The elision also catches a small
    // overrun from rounding the font size.
    if (fullWidth > width && fullWidth > 0)
        drawnSize = std::max(size * 0.6, size * width / fullWidth);
    const QFont font = figureFont(drawnSize);
    const qreal slot = figureLineHeight(size);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(color);
    // Smaller figures keep the full-size baseline so the lines below stay put.
    const qreal baseline = y + QFontMetricsF(figureFont(size)).ascent();
    painter.drawText(QPointF(x, baseline), metrics.elidedText(text, Qt::ElideRight, width));
    return slot;
}

void paintElidedLine(QPainter &painter, const QString &text, const QFont &font, const QColor &color,
                     const QRectF &box)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width()));
}

QLabel *headlineLabel(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    label->setFont(headlineFont());
    return label;
}

void paintWrappedText(QPainter &painter, const QString &text, const QFont &font, const QColor &color,
                      const QRectF &box)
{
    painter.setFont(font);
    painter.setPen(color);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    // A word wider than the box is broken inside the word instead of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(box, text, option);
}

} // namespace vm
