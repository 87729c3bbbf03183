// A file cut from a picture holds the picture's pixels also where a text crosses its edge: the
// glyphs on either side of a cut are drawn as the whole picture draws them, whatever the font.

#include "grid/AnchoredText.h"

#include "support/PngFileChecks.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace vm {
namespace {

int litPixels(const QImage &image)
{
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += qGray(image.pixel(x, y)) > 0 ? 1 : 0;
    return lit;
}

// A text over a cut at x 200, y 40, at sizes and places of every fraction: the part right of
// and below the cut, drawn on its own from the same painting shifted by the cut, is that part
// of the whole picture pixel for pixel.
TEST(TextAtFileEdges, ATextCutByAFilesEdgeIsDrawnAsInTheWholePicture)
{
    const QString text = QStringLiteral("VX4S #36 (176, 0) 1800×2000");
    const QFont fonts[] = {monospacedFont(QFont::Bold), monospacedFont(QFont::Medium), systemFont(QFont::Bold)};
    const QPointF cut(200, 40);
    for (const double size : {9.9, 13.2, 17.6, 29.7, 52.8}) {
        for (const double share : {0.07, 0.3, 0.55, 0.9}) {
            for (size_t f = 0; f < std::size(fonts); ++f) {
                for (const TextAnchor anchor : {TextAnchor::topLeading, TextAnchor::center, TextAnchor::bottomTrailing}) {
                    SCOPED_TRACE(testing::Message() << "size " << size << ", " << share << " of it left of the cut, font "
                                                    << f << ", anchor " << int(anchor));
                    // The box's left edge a share of its width before the cut, at a fraction of a pixel.
                    const QSizeF box = anchoredTextSize(text, fonts[f], size, 1.0);
                    const double left = cut.x() - share * box.width() + 0.37;
                    QPointF at(left, cut.y() - 0.4 * box.height());
                    if (anchor == TextAnchor::center)
                        at = QPointF(left + box.width() / 2, cut.y() + 0.15);
                    else if (anchor == TextAnchor::bottomTrailing)
                        at = QPointF(left + box.width(), cut.y() + 0.55 * box.height());
                    // The picture's own frame shifts it by a fraction too, as a grid under a window.
                    const auto paint = [&](QImage &image, QPointF shift) {
                        image.fill(Qt::black);
                        QPainter painter(&image);
                        painter.setRenderHint(QPainter::Antialiasing, true);
                        painter.translate(-shift);
                        painter.translate(0.25, 0.6);
                        painter.setPen(QColor(255, 204, 0));
                        drawAnchoredText(painter, text, fonts[f], size, 1.0, at, anchor);
                    };
                    QImage whole(1200, 120, QImage::Format_RGB32);
                    paint(whole, QPointF());
                    QImage part(1000, 80, QImage::Format_RGB32);
                    paint(part, cut);
                    ASSERT_GT(litPixels(part), 0) << "the text does not cross the cut";
                    ASSERT_GT(litPixels(whole.copy(0, 0, int(cut.x()), 120)), 0) << "the text does not cross the cut";
                    EXPECT_TRUE(test::sameImage(part, whole.copy(QRect(cut.toPoint(), part.size()))));
                }
            }
        }
    }
}

} // namespace
} // namespace vm
