/*
 * Draws the guide's recurring shapes and handles page breaks. The bar, heading and box functions
 * paint at the canvas's pen and then advance it by a height computed from the same numbers they
 * draw with, so callers can stack them without measuring. The rectangle helpers restore the
 * painter's state, which lets them be mixed freely with other drawing.
 */
#include "mediaguide/MediaGuidePrimitives.h"

#include "grid/RenderColors.h"

#include <QPainter>

#include <cmath>

namespace vm {

namespace {

constexpr double kBoxLeft = 68;

} // namespace

void drawSectionBar(PDFCanvas &canvas, const QString &title, const MediaGuideTheme &theme)
{
    fillRect(canvas.ctx, QRectF(kPDFMargin, canvas.pen, canvas.pageW - 2 * kPDFMargin, 30), theme.accentCG);
    canvas.pointText(title, {11, QFont::Bold}, mediaGuideWhite, 52, canvas.pen + 8);
    canvas.pen += 30;
}

void drawStepHeading(PDFCanvas &canvas, int64_t number, const QString &title, const MediaGuideTheme &theme)
{
    // Keeps the missing outline and the accent brush from leaking into whatever is drawn next.
    canvas.ctx.save();
    canvas.ctx.setPen(Qt::NoPen);
    canvas.ctx.setBrush(theme.accentCG);
    canvas.ctx.drawEllipse(QRectF(kPDFMargin, canvas.pen, 18, 18));
    canvas.ctx.restore();
    // Centred on the circle by counting 6 points a digit.
    const QString digits = QString::number(number);
    // One digit is placed (18 - 6) / 2 = 6 points inside the circle's left edge, two digits 3
    // points.
    canvas.pointText(digits, {9, QFont::Bold}, mediaGuideWhite, kPDFMargin + (18 - 6.0 * double(digits.size())) / 2,
                     canvas.pen + 2);
    canvas.pointText(title, {11, QFont::DemiBold}, kBlackColor, 66, canvas.pen + 1);
    canvas.pen += 22;
}

namespace {

const PDFFont kNoteBodyFont{9};

// The body's measured height rounded up + 4: measured 8 points narrower than it is drawn, so
// the box never comes up short.
double noteBodyHeight(const PDFCanvas &canvas, const QString &body)
{
    return std::ceil(canvas.wrappedTextHeight(body, kNoteBodyFont, canvas.pageW - 112, false)) + 4;
}

} // namespace

double noteBoxHeight(const PDFCanvas &canvas, const QString &body)
{
    // Must equal the pen steps in drawNoteBox, 22 + 12 = 34 around the body; a change to either
    // belongs in both.
    return noteBodyHeight(canvas, body) + 34;
}

void drawNoteBox(PDFCanvas &canvas, const QString &title, const QString &body, const MediaGuideTheme &theme)
{
    const PDFFont &bodyFont = kNoteBodyFont;
    const double b = noteBodyHeight(canvas, body);
    // For a body measured at 30.2 points, b is 31 + 4 = 35: the box is 73 tall, while the pen
    // moves 22 + 35 + 12 = 69.
    const QRectF box(kPDFMargin, canvas.pen, canvas.pageW - 2 * kPDFMargin, b + 38);
    fillRect(canvas.ctx, box, theme.noteLightCG);
    strokeRect(canvas.ctx, box, theme.accentCG, 1);
    canvas.pointText(title, {8, QFont::Bold}, theme.accent, 52, canvas.pen + 5);
    canvas.pen += 22;
    canvas.drawWrappedText(body, bodyFont, kBlackColor, QRectF(52, canvas.pen, canvas.pageW - 104, b + 8), false);
    canvas.pen += b + 12;
}

void drawSettingsBox(PDFCanvas &canvas, std::span<const SettingsRow> rows)
{
    // Five rows give 18 × 5 + 14 = 104 points, the same as the pen's 7 + 90 + 7. The panel is
    // painted before the rows because its fill would cover them.
    const QRectF box(kBoxLeft, canvas.pen, canvas.pageW - kBoxLeft - kPDFMargin, 18.0 * double(rows.size()) + 14);
    drawPanel(canvas, box);
    canvas.pen += 7;
    for (const SettingsRow &row : rows) {
        canvas.pointText(row.label, {8.5, QFont::DemiBold}, kBlackColor, 80, canvas.pen);
        canvas.pointText(row.value, {8.5, QFont::Normal, true}, pdfDarkGray(), 240, canvas.pen);
        canvas.pen += 18;
    }
    canvas.pen += 7;
}

void fillRect(QPainter &painter, const QRectF &rect, const QColor &color)
{
    painter.save();
    painter.fillRect(rect, color);
    painter.restore();
}

void strokeRect(QPainter &painter, const QRectF &rect, const QColor &color, double width)
{
    painter.save();
    QPen outline(color, width);
    // Qt's default join is bevelled and would cut the corners off.
    outline.setJoinStyle(Qt::MiterJoin);
    painter.setPen(outline);
    // Without this, a brush left on the painter would fill the rectangle as well.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.restore();
}

void drawPanel(PDFCanvas &canvas, const QRectF &rect)
{
    fillRect(canvas.ctx, rect, mediaGuidePanelFill);
    strokeRect(canvas.ctx, rect, whiteLevel(0.82), 0.5);
}

bool hasRoomFor(const PDFCanvas &canvas, double height)
{
    // An exact fit counts as room.
    return canvas.pageH - kPDFMargin - canvas.pen >= height;
}

void keepRoomFor(PDFCanvas &canvas, double height)
{
    if (!hasRoomFor(canvas, height))
        canvas.newPage(kPortraitPage.width(), kPortraitPage.height());
}

void textOnPage(PDFCanvas &canvas, const QString &text, double size, QFont::Weight weight, const QColor &color,
                double x, bool mono)
{
    // At the top margin a new page would gain nothing, and a text taller than a page would leave a
    // blank one behind.
    if (canvas.pen > kPDFMargin)
        keepRoomFor(canvas, canvas.textHeight(text, size, weight, x, std::nullopt, mono));
    canvas.text(text, size, weight, color, x, std::nullopt, mono);
}

} // namespace vm
