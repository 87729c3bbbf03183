#include "mediaguide/MediaGuideCover.h"

#include "grid/RenderColors.h"
#include "mediaguide/CoverCanvasPreview.h"
#include "mediaguide/MediaGuidePrimitives.h"

#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

constexpr double kBandHeight = 72;
constexpr double kCoverLogoHeight = 52;
constexpr double kCoverLogoMaxWidth = 180;
constexpr double kIntroPanelHeight = 66;
// The contents panel sits this far above the page's bottom edge, whatever the preview needs.
constexpr double kContentsFromBottom = 80;
constexpr double kContentsHeight = 38;
constexpr double kMinPreviewHeight = 80;

constexpr double kFooterRuleFromBottom = 28;
constexpr double kFooterRowFromBottom = 24;
constexpr double kFooterRowHeight = 16;
constexpr double kFooterLogoMaxWidth = 72;

// The panel under it is a fixed 66 points: four lines of it fit.
const QString kIntroduction = QStringLiteral(
    "This guide provides step-by-step instructions for designing pixel-accurate content for your LED screens, "
    "optimized for ProRes playback in Millumin on Mac. Resolutions, frame rates and codecs here follow the "
    "project's LED screens as they are set up. Other media servers can use it too, if not always optimally: consult "
    "the documentation for your software's recommendations.");
const QString kContentsLine = QStringLiteral(
    u"SVG files (one per screen / group)  •  JSX script for After Effects  •  This Media Guide PDF");

// Width over height, a logo without height counting as one pixel high.
double aspectOf(const QImage &image)
{
    return double(image.width()) / double(std::max(image.height(), 1));
}

const QImage *usable(const std::optional<QImage> &image)
{
    return image && !image->isNull() ? &*image : nullptr;
}

// One image, scaled to fill the rectangle.
void drawImage(QPainter &painter, const QImage &image, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, image);
    painter.restore();
}

// Text wrapped to the width from (x, top) in a box at least `minimum` high; returns the box's
// height.
double drawTextBox(PDFCanvas &canvas, const QString &text, const PDFFont &font, const QColor &color, double x,
                   double top, double width, double minimum)
{
    const double height = std::max(minimum, std::ceil(canvas.wrappedTextHeight(text, font, width)) + 2);
    canvas.drawWrappedText(text, font, color, QRectF(x, top, width, height));
    return height;
}

// Draws the band's image; returns its left edge, or the page's right margin without one.
double drawBandImage(PDFCanvas &canvas, const std::optional<QImage> &appIcon, const MediaGuideTheme &theme)
{
    if (const QImage *logo = usable(theme.clientLogo)) {
        const double aspect = aspectOf(*logo);
        const double natural = kCoverLogoHeight * aspect;
        const QSizeF size = natural > kCoverLogoMaxWidth ? QSizeF(kCoverLogoMaxWidth, kCoverLogoMaxWidth / aspect)
                                                         : QSizeF(natural, kCoverLogoHeight);
        const QRectF rect(QPointF(canvas.pageW - kPDFMargin - size.width(), (kBandHeight - size.height()) / 2), size);
        drawImage(canvas.ctx, *logo, rect);
        return rect.left();
    }
    if (const QImage *icon = usable(appIcon)) {
        const QRectF rect(canvas.pageW - 92, 10, 52, 52);
        drawImage(canvas.ctx, *icon, rect);
        return rect.left();
    }
    return canvas.pageW - kPDFMargin;
}

// The title at 36 points; smaller, about the same middle, only where a version of two or more
// digits beside a wide logo would run into it.
void drawTitle(PDFCanvas &canvas, const QString &title, double imageLeft)
{
    constexpr double kTitleTop = 18;
    constexpr double kGap = 4;
    PDFFont font{36, QFont::Bold};
    const QSizeF full = canvas.pointTextSize(title, font);
    const double room = imageLeft - kGap - kPDFMargin;
    double top = kTitleTop;
    if (full.width() > room && room > 0) {
        font.size = std::floor(font.size * room / full.width() * 2) / 2;
        top += (std::ceil(full.height()) - std::ceil(canvas.pointTextSize(title, font).height())) / 2;
    }
    canvas.pointText(title, font, mediaGuideWhite, kPDFMargin, top);
}

void drawContentsPanel(PDFCanvas &canvas, const MediaGuideTheme &theme)
{
    const double top = canvas.pageH - kContentsFromBottom;
    const QRectF panel(kPDFMargin, top, canvas.pageW - 2 * kPDFMargin, kContentsHeight);
    fillRect(canvas.ctx, panel, theme.coverNoteBgCG);
    strokeRect(canvas.ctx, panel, theme.accentCG, 0.75);
    canvas.pointText(QStringLiteral("INCLUDED WITH THIS PROJECT:"), {7, QFont::DemiBold}, theme.accent, 50, top + 6);
    canvas.pointText(kContentsLine, {8.5}, mediaGuideMutedText, 50, top + 18);
}

} // namespace

QString coverDateLine(const QDate &date, const QLocale &locale)
{
    // The locale's long date without its weekday and with short month names: the abbreviated
    // style, which Qt does not name.
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.replace(QRegularExpression(QStringLiteral("[\\s,]*dddd[\\s,]*")), QStringLiteral(" "));
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return QStringLiteral("Generated ") + locale.toString(date, format.trimmed());
}

void drawMediaGuideCover(PDFCanvas &canvas, std::span<const ScreenWall> walls, const QString &projectName,
                         const std::optional<QImage> &appIcon, const MediaGuideTheme &theme, int version)
{
    const double textW = canvas.pageW - 2 * kPDFMargin;
    fillRect(canvas.ctx, QRectF(0, 0, canvas.pageW, canvas.pageH), theme.darkBgCG);
    canvas.pen = 0;
    fillRect(canvas.ctx, QRectF(0, 0, canvas.pageW, kBandHeight), theme.accentCG);
    const double imageLeft = drawBandImage(canvas, appIcon, theme);

    QString title = QStringLiteral("MEDIA GUIDE");
    if (version >= 1)
        title += QStringLiteral("  v") + QString::number(version);
    drawTitle(canvas, title, imageLeft);

    canvas.pen = 90;
    canvas.pen += drawTextBox(canvas, projectName, {18, QFont::DemiBold}, mediaGuideWhite, kPDFMargin, canvas.pen,
                              textW, 20) + 6;
    canvas.pen += drawTextBox(canvas, coverDateLine(QDate::currentDate()), {10}, mediaGuideMutedText, kPDFMargin,
                              canvas.pen, textW, 12) + 20;

    // The panel keeps its height; a longer introduction runs past its lower edge.
    fillRect(canvas.ctx, QRectF(kPDFMargin, canvas.pen, textW, kIntroPanelHeight), theme.coverIntroBgCG);
    canvas.pen += 8;
    canvas.pen += drawTextBox(canvas, kIntroduction, {10}, mediaGuideMutedText, 52, canvas.pen,
                              canvas.pageW - 104, 12) + 36;

    // The preview keeps a least height even where it then reaches into the contents panel,
    // which is drawn over it.
    const double contentsTop = canvas.pageH - kContentsFromBottom;
    drawCoverCanvasPreview(canvas, walls, theme, std::max(kMinPreviewHeight, contentsTop - canvas.pen - 14));
    canvas.pen = contentsTop;
    drawContentsPanel(canvas, theme);
}

void drawMediaGuideFooter(PDFCanvas &canvas, const QString &projectName, const std::optional<QImage> &appIcon,
                          const MediaGuideTheme &theme)
{
    QPainter &painter = canvas.ctx;
    const double ruleY = canvas.pageH - kFooterRuleFromBottom;
    painter.save();
    painter.setPen(QPen(theme.accentDimCG, 0.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawLine(QPointF(kPDFMargin, ruleY), QPointF(canvas.pageW - kPDFMargin, ruleY));
    painter.restore();

    const double rowTop = canvas.pageH - kFooterRowFromBottom;
    double logoWidth = 0;
    if (const QImage *logo = usable(theme.clientLogo)) {
        logoWidth = std::min(kFooterRowHeight * aspectOf(*logo), kFooterLogoMaxWidth);
        drawImage(painter, *logo, QRectF(kPDFMargin, rowTop, logoWidth, kFooterRowHeight));
    }
    if (const QImage *icon = usable(appIcon)) {
        drawImage(painter, *icon, QRectF(canvas.pageW - kPDFMargin - kFooterRowHeight, rowTop, kFooterRowHeight,
                                         kFooterRowHeight));
    }

    const PDFFont font{6.5};
    const double textX = logoWidth > 0 ? kPDFMargin + logoWidth + 4 : kPDFMargin;
    // A long project name stops short of the icon instead of running under it and off the page.
    const double textEnd = canvas.pageW - kPDFMargin - (usable(appIcon) ? kFooterRowHeight + 6 : 0);
    const QString text =
        fittedLine(canvas, QStringLiteral(u"MEDIA GUIDE  •  ") + projectName, font, std::max(0.0, textEnd - textX));
    const double textHeight = std::ceil(canvas.pointTextSize(text, font).height());
    canvas.pointText(text, font, pdfGray(), textX, rowTop + (kFooterRowHeight - textHeight) / 2);
}

} // namespace vm
