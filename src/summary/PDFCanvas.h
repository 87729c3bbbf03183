#pragma once
// The drawing state of a PDF while it is written: the painter on the writer, the current page's
// size and the pen (how far down the page the writer has come), with the four shared operations
// (new page, rule, warning strip, wrapped text) and the one way to measure and place a line of
// text. Every PDF the program writes draws through it. Positions are in points from the page's
// top-left corner: the writer runs at 72 dots per inch, so one unit is one point.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;
class QPainter;

namespace vm {

inline constexpr QSizeF kPortraitPage{612, 792};
inline constexpr QSizeF kLandscapePage{792, 612};
// The page margin; the text column runs from it to pageW minus it.
inline constexpr double kPDFMargin = 40;

// A font of the PDFs: size in points, weight, the monospaced family or not, and letter spacing
// in points added after every character.
struct PDFFont
{
    double size = 10;
    QFont::Weight weight = QFont::Normal;
    bool mono = false;
    double letterSpacing = 0;
};

// The families every PDF uses, the same on every machine (fonts-dejavu-core), so text widths,
// line heights and page breaks do not change with the fonts a user has installed.
inline const QString kPDFSansFamily = QStringLiteral("DejaVu Sans");
inline const QString kPDFMonoFamily = QStringLiteral("DejaVu Sans Mono");
QFont pdfFont(const PDFFont &font);

// The PDFs' named colours: gray (white level 0.5) and dark gray (white level 1/3).
QColor pdfGray();
QColor pdfDarkGray();
// The red of a warning line: a circuit over its limit, panels on no circuit.
QColor pdfWarningRed();

class PDFCanvas
{
public:
    // Ends the current page and begins one of the given size (points).
    using PageStarter = std::function<void(const QSizeF &size)>;

    // The painter is active on the document's first page, of size firstPage.
    PDFCanvas(QPainter &ctx, PageStarter startPage, QSizeF firstPage = kPortraitPage);
    PDFCanvas(const PDFCanvas &) = delete;
    PDFCanvas &operator=(const PDFCanvas &) = delete;

    QPainter &ctx;
    double pageW;
    double pageH;
    const double margin = kPDFMargin;
    // Distance from the page's top edge to where the next element starts.
    double pen = kPDFMargin;

    // A page of its own size; the pen goes back to the margin.
    void newPage(double width, double height);
    // A 0.5-point line across the text column at the pen; the pen stays.
    void rule(double gray);
    // A red outlined strip across the text column at the pen with the message in capitals;
    // the pen moves by 26 whatever the message's length.
    void warningBox(const QString &message);
    // Text wrapped at word boundaries from x (the margin when absent), as wide as given or to
    // the text column's right edge, its top at the pen. The pen moves by the block's height
    // rounded up plus 2, at least size + 2 (also for empty text).
    void text(const QString &string, double size, QFont::Weight weight, const QColor &color,
              std::optional<double> x = std::nullopt, std::optional<double> width = std::nullopt, bool mono = false);
    // How far `text` with the same arguments would move the pen.
    double textHeight(const QString &string, double size, QFont::Weight weight, std::optional<double> x = std::nullopt,
                      std::optional<double> width = std::nullopt, bool mono = false) const;

    // Points left between the pen and the bottom margin.
    double roomLeft() const { return pageH - kPDFMargin - pen; }
    // Begins a portrait page when less than `needed` is left above the bottom margin; true when
    // it did.
    bool newPageUnlessRoom(double needed);

    // One unwrapped line: its width and height in points, unrounded.
    QSizeF pointTextSize(const QString &string, const PDFFont &font) const;
    // Draws one unwrapped line whose box has its left edge at x and its top `top` points below
    // the page's top edge; the box is the line's height rounded up, the text at its bottom.
    // Returns that rounded height.
    double pointText(const QString &string, const PDFFont &font, const QColor &color, double x, double top);
    // The height of the text wrapped to width: its lines' heights, with or without their leading.
    double wrappedTextHeight(const QString &string, const PDFFont &font, double width, bool withLeading = true) const;
    // Draws the text wrapped to the rectangle's width from its top-left corner; nothing is cut.
    void drawWrappedText(const QString &string, const PDFFont &font, const QColor &color, const QRectF &rect,
                         bool withLeading = true);

private:
    PageStarter m_startPage;
};

// The text as it fits the width on one line: whole, else cut at the right with an ellipsis.
QString fittedLine(const PDFCanvas &canvas, const QString &text, const PDFFont &font, double width);

// A rectangle filled with one gray level and outlined with another.
void fillAndOutline(QPainter &painter, const QRectF &rect, double fillGray, double outlineGray,
                    double lineWidth = 0.5);

// Writes a PDF onto the device: a 612 × 792 first page without margins at 72 dots per inch,
// handed to draw on a fresh canvas; each newPage sets the next page's size before it begins.
// False when the writer could not be started or finished.
bool writePDFDocument(QIODevice &device, const std::function<void(PDFCanvas &canvas)> &draw,
                      const QString &title = QString());

} // namespace vm
