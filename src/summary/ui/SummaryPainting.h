#pragma once
// What the summary's painted cards share: the text styles at their sizes, the card frame of
// both appearances, and figures that shrink rather than clip.

#include <QFont>
#include <QRectF>
#include <QString>

class QColor;
class QLabel;
class QPainter;
class QWidget;

namespace vm {

inline constexpr qreal kCaptionSize = 10;
inline constexpr qreal kCaption2Size = 10;
inline constexpr qreal kHeadlineSize = 13;
// The quaternary text style, as an opacity of the primary text colour.
inline constexpr qreal kQuaternaryOpacity = 0.1;

QFont captionFont();
QFont caption2Font();
QFont headlineFont();
// Bold monospaced figures at a pixel size.
QFont figureFont(qreal size);

qreal lineHeight(qreal uiFontSize);
qreal figureLineHeight(qreal size);
qreal textWidth(const QString &text, const QFont &font);

struct CardFrameLook
{
    qreal accentBarWidth = 3;
    qreal padding = 14;
    qreal radius = 12;
};

// The content box inside a card's accent bar (light appearance only) and padding.
QRectF cardContentRect(const QRectF &card, bool light, qreal accentBarWidth, qreal padding);

// Light: a tinted fill, the tint's bar down the leading edge and a tinted 1 pt border. Dark:
// the window background and a 0.5 pt separator border. Returns the content box.
QRectF paintCardFrame(QPainter &painter, const QRectF &card, const QColor &tint, bool light, const QWidget *widget,
                      const CardFrameLook &look);

// One line of bold monospaced figures with its top at y, shrunk down to 0.6 of `size` when it
// does not fit the width (and elided only below that). Returns the line's full-size height.
qreal paintShrinkingLine(QPainter &painter, const QString &text, qreal size, qreal x, qreal y, qreal width,
                         const QColor &color);

// One line of plain text, left-aligned and centred in the box, elided at its right.
void paintElidedLine(QPainter &painter, const QString &text, const QFont &font, const QColor &color,
                     const QRectF &box);

// A section's title ("Product Mix", "Gear List") in the headline font, as plain text.
QLabel *headlineLabel(const QString &text, QWidget *parent);

// Plain text wrapped at word boundaries into the box, from its top.
void paintWrappedText(QPainter &painter, const QString &text, const QFont &font, const QColor &color,
                      const QRectF &box);

} // namespace vm
