// A group's size in metres counts its LED panels only: a projector's picture standing before them
// (the crew's show: an HD projector, then Diamond 2.6 6 x 3 and Black Pearl 3 8 x 4, 3 m and 4 m)
// is no distance. Read from the summary PDF as pdftotext reads it, as opened, after Route All and
// saved and opened again.

#include "model/GroupExtents.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDF.h"
#include "summary/SummaryPDFGrids.h"
#include "support/OpenedReproShow.h"
#include "support/PdfFileChecks.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace vm {
namespace {

using ProjectorFirstGroupSize = test::OpenedReproShow<>;

TEST_F(ProjectorFirstGroupSize, TheSummaryGivesTheLedMetresOnly)
{
    store.setUseMetric(true);
    checkOpenedRoutedAndReopened(
        QStringLiteral("projector-first-group-dm26-bp3-x16-dimensions-12m-where-7m.ledproject"), [&](const char *step) {
            SCOPED_TRACE(step);
            const GridEntry entry(store.walls().begin(), store.walls().end());
            EXPECT_EQ(gridEntrySize(entry, true), QStringLiteral(u"7w × 2h (m)"));
            const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
            const SummaryPDFInput input = summaryPDFInput(store, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
            ASSERT_TRUE(writeWholeFile(pdf, [&](QIODevice &device) {
                return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
            }));
            QString text;
            for (int page = 1; page <= int(test::pdfPageSizes(pdf).size()); ++page)
                text += test::pdfPageText(pdf, page).simplified() + QLatin1Char('\n');
            EXPECT_TRUE(text.contains(QStringLiteral(u"7w × 2h (m)"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral(u"12w × 2h (m)"))) << text.toStdString();
        });
}

} // namespace
} // namespace vm
