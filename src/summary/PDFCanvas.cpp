/*
 * Measures and places text, lines and boxes on PDF pages, and runs a whole document from starting
 * the writer to ending it. writePDFDocument begins the painter, lends a canvas to the caller's
 * draw function and ends the painter when that returns. Measuring and drawing share one path:
 * layoutOn makes a layout, layOut breaks it into lines and adds up their heights, and drawLayout
 * paints it. text and warningBox start at the shared pen and move it down, while pointText and
 * drawWrappedText take their own positions and leave it alone. Drawing does not start a page by
 * itself, so callers ask newPageUnlessRoom first.
 */
#include "summary/PDFCanvas.h"

#include "grid/RenderColors.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vm {

namespace {

constexpr QColor kWarningStroke = detail::srgbColor(0.72, 0.18, 0.18);
constexpr QColor kWarningText = detail::srgbColor(0.88, 0.32, 0.32);

// Lays the text out in the font as the painter's device measures it, so what is measured is
// what is drawn; wrapped to width when given, else one line. Answers the lines' total height.
double layOut(QTextLayout &layout, std::optional<double> wrapWidth, bool withLeading)
{
    QTextOption option;
    option.setWrapMode(wrapWidth ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The leading must be chosen before the height is read, and setLineWidth is the call that
        // breaks the line, so height() means nothing before it. A negative wrap width counts as 0;
        // unwrapped text gets a line far wider than any page here.
        line.setLeadingIncluded(withLeading);
        line.setLineWidth(wrapWidth ? std::max(0.0, *wrapWidth) : 1e7);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// Returned through a pointer because QTextLayout can be neither copied nor moved. The painter must
// be active, since its device supplies the resolution the font is measured at.
std::unique_ptr<QTextLayout> layoutOn(const QPainter &painter, const QString &string, const PDFFont &font)
{
    return std::make_unique<QTextLayout>(string, pdfFont(font), painter.device());
}

void drawLayout(QPainter &painter, QTextLayout &layout, const QColor &color, QPointF topLeft)
{
    // The saved state keeps the text colour from leaking into whatever the caller draws next.
    painter.save();
    painter.setPen(color);
    layout.draw(&painter, topLeft);
    painter.restore();
}

} // namespace

QFont pdfFont(const PDFFont &font)
{
    QFont result(font.mono ? kPDFMonoFamily : kPDFSansFamily);
    result.setPointSizeF(font.size);
    result.setWeight(font.weight);
    // Outline metrics, unrounded by hinting: widths scale exactly with the size.
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(true);
    if (font.letterSpacing != 0)
        result.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing);
    return result;
}

QColor pdfGray()
{
    return whiteLevel(0.5);
}

QColor pdfDarkGray()
{
    return whiteLevel(1.0 / 3.0);
}

QColor pdfWarningRed()
{
    return QColor::fromRgbF(0.8f, 0.1f, 0.1f);
}

PDFCanvas::PDFCanvas(QPainter &painter, PageStarter startPage, QSizeF firstPage)
    : ctx(painter), pageW(firstPage.width()), pageH(firstPage.height()), m_startPage(std::move(startPage))
{
}

void PDFCanvas::newPage(double width, double height)
{
    // The starter runs first, so the new page exists before the canvas takes on its size. Without
    // a starter only the size and the pen change.
    if (m_startPage)
        m_startPage(QSizeF(width, height));
    pageW = width;
    pageH = height;
    pen = kPDFMargin;
}

void PDFCanvas::rule(double gray)
{
    ctx.save();
    QPen line(whiteLevel(gray), 0.5);
    // A flat cap ends the line exactly at the margins; Qt's default square cap would add a quarter
    // point at each end.
    line.setCapStyle(Qt::FlatCap);
    ctx.setPen(line);
    ctx.drawLine(QPointF(kPDFMargin, pen), QPointF(pageW - kPDFMargin, pen));
    ctx.restore();
}

void PDFCanvas::warningBox(const QString &message)
{
    ctx.save();
    QPen outline(kWarningStroke, 0.75);
    outline.setJoinStyle(Qt::MiterJoin);
    ctx.setPen(outline);
    ctx.setBrush(Qt::NoBrush);
    ctx.drawRect(QRectF(kPDFMargin, pen, pageW - 2 * kPDFMargin, 22));
    ctx.restore();
    // Both x positions are fixed on the page: the sign sits 7 points inside the strip's left edge
    // at 40, the message 20 points inside. The message is neither wrapped nor shortened.
    pointText(QStringLiteral(u"⚠"), {9, QFont::Bold}, kWarningText, 47, pen + 5);
    pointText(message.toUpper(), {6, QFont::DemiBold}, kWarningText, 60, pen + 6);
    // 22 points of strip and 4 points of space below it.
    pen += 26;
}

void PDFCanvas::text(const QString &string, double size, QFont::Weight weight, const QColor &color,
                     std::optional<double> x, std::optional<double> width, bool mono)
{
    const double left = x.value_or(kPDFMargin);
    // The default width ends at the right margin wherever the text starts: on a 612-point page
    // with x = 100 it is 612 - 80 - 60 = 472, and 100 + 472 = 572. textHeight repeats this
    // formula, and the two must stay the same or measured blocks would not match drawn ones.
    const double columnWidth = width.value_or(pageW - 2 * kPDFMargin - (left - kPDFMargin));
    const double height = textHeight(string, size, weight, left, columnWidth, mono);
    if (!string.isEmpty())
        drawWrappedText(string, {size, weight, mono}, color, QRectF(left, pen, columnWidth, height));
    pen += height;
}

double PDFCanvas::textHeight(const QString &string, double size, QFont::Weight weight, std::optional<double> x,
                             std::optional<double> width, bool mono) const
{
    const double left = x.value_or(kPDFMargin);
    const double columnWidth = width.value_or(pageW - 2 * kPDFMargin - (left - kPDFMargin));
    // An empty text has no lines: only the floor below holds.
    const double measured = string.isEmpty() ? 0.0 : wrappedTextHeight(string, {size, weight, mono}, columnWidth);
    // At size 10, a block measuring 23.3 points gives 24 + 2 = 26, and an empty text gives 12.
    return std::max(std::ceil(measured) + 2, size + 2);
}

// A fresh portrait page offers 792 - 40 - 40 = 712 points, so needed should not exceed that. The
// new page is portrait even when the current one is landscape.
bool PDFCanvas::newPageUnlessRoom(double needed)
{
    if (roomLeft() >= needed)
        return false;
    newPage(kPortraitPage.width(), kPortraitPage.height());
    return true;
}

QSizeF PDFCanvas::pointTextSize(const QString &string, const PDFFont &font) const
{
    const auto layout = layoutOn(ctx, string, font);
    const double height = layOut(*layout, std::nullopt, true);
    return QSizeF(layout->lineCount() > 0 ? layout->lineAt(0).naturalTextWidth() : 0.0, height);
}

double PDFCanvas::pointText(const QString &string, const PDFFont &font, const QColor &color, double x, double top)
{
    const auto layout = layoutOn(ctx, string, font);
    const double height = layOut(*layout, std::nullopt, true);
    const double box = std::ceil(height);
    drawLayout(ctx, *layout, color, QPointF(x, top + box - height));
    return box;
}

double PDFCanvas::wrappedTextHeight(const QString &string, const PDFFont &font, double width, bool withLeading) const
{
    const auto layout = layoutOn(ctx, string, font);
    return layOut(*layout, width, withLeading);
}

void PDFCanvas::drawWrappedText(const QString &string, const PDFFont &font, const QColor &color, const QRectF &rect,
                                bool withLeading)
{
    const auto layout = layoutOn(ctx, string, font);
    layOut(*layout, rect.width(), withLeading);
    drawLayout(ctx, *layout, color, rect.topLeft());
}

QString fittedLine(const PDFCanvas &canvas, const QString &text, const PDFFont &font, double width)
{
    if (canvas.pointTextSize(text, font).width() <= width)
        return text;
    // Trimming keeps a space from standing before the ellipsis: "Left wall" cut to 5 characters
    // becomes "Left…".
    const auto cut = [&text](qsizetype length) {
        // Never half of a surrogate pair.
        if (length > 0 && text.at(length - 1).isHighSurrogate())
            --length;
        return text.left(length).trimmed() + QChar(0x2026);
    };
    // Halves the range between a length taken to fit and one known to be too long. With 8
    // characters and room for 5 it tries 4 (fits), 6 (too long) and 5 (fits), then stops. Length 0
    // is never measured, so a width too small even for the ellipsis still yields the ellipsis.
    qsizetype fits = 0;
    qsizetype over = text.size();
    while (over - fits > 1) {
        const qsizetype middle = (fits + over) / 2;
        (canvas.pointTextSize(cut(middle), font).width() <= width ? fits : over) = middle;
    }
    return cut(fits);
}

void fillAndOutline(QPainter &painter, const QRectF &rect, double fillGray, double outlineGray, double lineWidth)
{
    painter.save();
    painter.fillRect(rect, whiteLevel(fillGray));
    QPen pen(whiteLevel(outlineGray), lineWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.restore();
}

bool writePDFDocument(QIODevice &device, const std::function<void(PDFCanvas &canvas)> &draw, const QString &title)
{
    QPdfWriter writer(&device);
    writer.setResolution(72);
    writer.setCreator(QStringLiteral("Velmarind"));
    if (!title.isEmpty())
        writer.setTitle(title);
    // ExactMatch keeps the given size instead of snapping to a nearby standard one. The
    // orientation stays portrait for wide pages too, because the size already holds the wider side
    // as its width.
    const auto layoutOf = [](const QSizeF &size) {
        return QPageLayout(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    };
    // Must come before the painter begins, since that opens the first page with the layout then
    // set.
    if (!writer.setPageLayout(layoutOf(kPortraitPage)))
        return false;
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // The canvas refers to the painter and the writer of this call, so draw must not keep it after
    // returning.
    PDFCanvas canvas(painter, [&](const QSizeF &size) {
        // The next page's size is set before it begins, so each page has its own media box.
        writer.setPageLayout(layoutOf(size));
        writer.newPage();
    });
    if (draw)
        draw(canvas);
    // Ending the painter completes the document, so its result decides whether the whole write
    // succeeded.
    return painter.end();
}

} // namespace vm
