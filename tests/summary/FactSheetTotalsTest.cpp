// The fact sheet's totals as poppler reads them from a project in the store: the weight rows
// add up to the PROJECT line, and a phase without load reads as the Summary tab reads it.

#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryFigures.h"
#include "summary/SummaryPDF.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace vm {
namespace {

// The first page of the store's summary PDF as pdftotext lays it out.
QString factSheet(const ProjectStore &store, const QString &path)
{
    const SummaryPDFInput input = summaryPDFInput(store, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    EXPECT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
    }));
    return test::pdfPageText(path, 1);
}

// The festival's screens and groups, in kilograms and in pounds: each weight row's four parts
// add up to its TOTAL, and the TOTALs to the PROJECT line, which is the project's weight.
TEST(FactSheetTotals, WeightRowsAddUpToTheProjectLine)
{
    test::clearSettings();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"festival.ledproject"_s);
    ASSERT_TRUE(QFile::copy(test::reproPath(u"festival-main-stage.ledproject"_s), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ProjectStore store;
    ASSERT_TRUE(store.openProject(path));

    for (const bool metric : {true, false}) {
        SCOPED_TRACE(metric ? "kg" : "lbs");
        store.setUseMetric(metric);
        const QString sheet = factSheet(store, dir.filePath(u"summary.pdf"_s));
        const QString unit = metric ? u"kg"_s : u"lbs"_s;
        // A row ends in its five weights; the power card may stand left of it on the line.
        const QRegularExpression row(u"(\\d+)%1\\s+(\\d+)%1\\s+(\\d+)%1\\s+(\\d+)%1\\s+(\\d+)%1\\s*$"_s.arg(unit));
        int64_t sum = 0;
        int rows = 0;
        for (const QString &line : sheet.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = row.match(line);
            if (!m.hasMatch())
                continue;
            ++rows;
            const int64_t total = m.captured(5).toLongLong();
            EXPECT_EQ(m.captured(1).toLongLong() + m.captured(2).toLongLong() + m.captured(3).toLongLong()
                          + m.captured(4).toLongLong(),
                      total)
                << line.toStdString();
            sum += total;
        }
        EXPECT_GE(rows, 4) << sheet.toStdString();
        const QRegularExpressionMatch project = QRegularExpression(u"PROJECT\\s+(\\d+)%1"_s.arg(unit)).match(sheet);
        ASSERT_TRUE(project.hasMatch()) << sheet.toStdString();
        EXPECT_EQ(project.captured(1) + unit, store.totalWeightText());
        EXPECT_EQ(sum, project.captured(1).toLongLong()) << sheet.toStdString();
    }
}

// One panel on a three-phase supply loads one phase; the others read "0A" on the fact sheet,
// as the Summary tab's power card reads them.
TEST(FactSheetTotals, AnUnloadedPhaseReadsAsOnTheSummaryTab)
{
    test::clearSettings();
    QTemporaryDir dir;
    ProjectStore store;
    store.setPowerStandard(PowerStandard::euroHeavy);
    store.setWalls({test::makeScreen(ProductType::graphite, 1, 1).named(u"One"_s)});
    routeAllScreens(store, WiringRoutingMode::brColMajor);
    ASSERT_EQ(store.phaseAmps().at(PowerPhase::y), 0.0);

    const QString sheet = factSheet(store, dir.filePath(u"summary.pdf"_s)).simplified();
    AmperageFigures tab;
    for (const OverviewCardContent &card : overviewCards(store)) {
        if (card.kind == OverviewCardKind::amperage)
            tab = card.amperage;
    }
    ASSERT_EQ(tab.phaseRows.size(), 3u);
    for (const PhaseRow &phase : tab.phaseRows) {
        QString fullWhite = phase.fullWhiteText;
        fullWhite.chop(QStringLiteral(" full white").size());
        const QString line = phase.label + u": "_s + phase.ampsText + u" · "_s + fullWhite + u" at full white"_s;
        EXPECT_TRUE(sheet.contains(line)) << line.toStdString() << " in " << sheet.toStdString();
    }
    EXPECT_EQ(tab.phaseRows[1].ampsText, u"0A"_s);
    EXPECT_TRUE(sheet.contains(u"L2: 0A · 0A at full white"_s)) << sheet.toStdString();
}

} // namespace
} // namespace vm
