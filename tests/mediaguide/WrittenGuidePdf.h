#pragma once
// A media-guide section written into a real PDF file and read back by poppler: its page count
// (pdfinfo) and its text (pdftotext), with the inputs the pages with file names take.

#include "mediaguide/MediaGuideTheme.h"
#include "model/ContentLayoutExportMode.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenBuilder.h"
#include "RecordedDrawing.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

namespace vm::test {

// What the After Effects and stills sections take besides the canvas and the theme.
struct GuideSection
{
    std::vector<ScreenWall> walls;
    QString project = QStringLiteral("Show");
    bool gapNote = true;
    ContentLayoutExportMode layout = ContentLayoutExportMode::perScreen;
};

struct WrittenGuidePdf
{
    QTemporaryDir dir;
    QString path;
    int pages = 0;
    QString text; // every page's text, white space collapsed

    WrittenGuidePdf(const std::function<void(PDFCanvas &)> &draw, double startPen = 40)
        : path(dir.filePath(QStringLiteral("section.pdf")))
    {
        EXPECT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
            return writePDFDocument(device, [&](PDFCanvas &canvas) {
                canvas.pen = startPen;
                draw(canvas);
            });
        }));
        pages = int(pdfPageSizes(path).size());
        // The fonts draw "fi" and "ffi" as ligatures, which pdftotext reads back as one character.
        text = pdfDocumentText(path, pages).normalized(QString::NormalizationForm_KC);
    }
};

} // namespace vm::test
