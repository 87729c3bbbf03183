/*
 * Writes one composite picture as PNG at several strip heights and compares each file with the
 * same picture painted in a single pass, then checks that unusable sizes and devices are refused
 * with an error. The picture's paint callback feeds both the writer and the reference image, so
 * the two sides differ only in how the painting is divided.
 */
#include <gtest/gtest.h>

#include "grid/CompositeGrid.h"
#include "grid/ExportTestSupport.h"
#include "grid/GridTestWalls.h"
#include "grid/PngStripWriter.h"
#include "model/ProcessorType.h"
#include "support/PngFileChecks.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace vm;

namespace {

QImage paintedWhole(const PngPicture &picture)
{
    // A new QImage holds uninitialised pixels, so the black fill gives whatever the callback
    // leaves unpainted a defined colour.
    QImage image(int(picture.width), int(picture.height), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    picture.paint(painter);
    return image;
}

QImage logoImage()
{
    QImage logo(60, 24, QImage::Format_ARGB32_Premultiplied);
    // Outside the ellipse the logo stays transparent, which gives it a curved alpha edge instead
    // of a plain rectangle.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setBrush(QColor(230, 40, 40));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(2, 2, 56, 20));
    return logo;
}

} // namespace

// Strips of a few rows meet inside cells, outlines, labels, zone titles, the pill and the
// logo's shadow: the file must not show where one strip ended and the next began.
TEST(PngStripWriter, StripsJoinIntoThePictureAsPaintedWhole)
{
    const ScreenWall wall = test::gridWall(ProductType::graphite, 6, 4, [](ScreenWall &w) {
        w.name = QStringLiteral("Seams");
        w.processorType = ProcessorType::novaMCTRL660Pro;
        w.cornerTiles = {CornerPosition::tl};
    });
    const QImage logo = logoImage();
    CompositeOptions options;
    // Only the address is stored, so the logo must outlive every call of the paint callback below.
    options.logoImage = &logo;
    options.showTitles = options.showLogo = options.showProcessorZones = options.showPanelLabels = true;
    options.showGuideLines = options.showSmpte = true;
    options.processorOverlayScale = 3.0;
    options.padProcessorBands = false;
    const PngPicture picture{compositeWidth(wall), compositeContentHeight(wall, options), [&](QPainter &painter) {
                                 paintComposite(painter, CompositeSpec{wall, 1.0, options, {}});
                             }};
    // More than 100 rows guarantees that the 5-row and 64-row cases really cut the picture into
    // several strips.
    ASSERT_GT(picture.height, 100);

    for (const int64_t rows : {int64_t(5), int64_t(64), picture.height}) {
        SCOPED_TRACE(rows);
        // The last argument is a byte budget at 4 bytes a pixel: width × 4 × 5 bytes must come
        // back as strips of 5 rows.
        EXPECT_EQ(pngStripRows(picture.width, picture.height, picture.width * 4 * rows), rows);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("seams.png")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QString error;
        ASSERT_TRUE(writePng(file, picture, &error, picture.width * 4 * rows)) << error.toStdString();
        // Closing flushes buffered bytes before the file is read back by name.
        file.close();
        EXPECT_TRUE(test::pngFileHolds(file.fileName(), paintedWhole(picture), test::kStripEdgeTolerance,
                                       test::kCutGlyphPixels));
    }
}

TEST(PngStripWriter, RefusesWhatCannotBeWritten)
{
    const auto paintWhite = [](QPainter &painter) { painter.fillRect(QRect(0, 0, 10, 10), Qt::white); };
    struct Case
    {
        const char *name;
        PngPicture picture;
        bool deviceOpen;
        // Empty where any non-empty error text will do.
        const char *reason;
    };
    const Case cases[] = {
        {"no width", {0, 10, paintWhite}, true, "The image has no pixels."},
        {"no height", {10, -1, paintWhite}, true, "The image has no pixels."},
        {"a device that takes nothing", {10, 10, paintWhite}, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // Left closed, the buffer rejects writes, so the valid 10 × 10 picture fails because of
        // its device.
        if (c.deviceOpen)
            buffer.open(QIODevice::WriteOnly);
        QString error;
        EXPECT_FALSE(writePng(buffer, c.picture, &error));
        EXPECT_FALSE(error.isEmpty());
        if (*c.reason) {
            EXPECT_EQ(error, QString::fromLatin1(c.reason));
        }
    }
}
