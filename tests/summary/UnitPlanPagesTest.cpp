// A show's processor units as one plan: each group's main units, backups and spare units add up
// to what the gear list orders, the Summary counts and the summary PDF prints, before routing and
// after Route All.

#include "model/ProcessorGroup.h"
#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryFigures.h"
#include "summary/SummaryPDF.h"
#include "support/PdfFileChecks.h"
#include "support/TestSupport.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace vm {
namespace {

// The built-in gear lines that order processor units.
const QStringList kProcessorLines = {
    u"Brompton Tessera SX40 Processor"_s, u"Brompton Tessera SQ200 Processor"_s, u"Brompton Tessera S8 Processor"_s,
    u"Brompton Tessera M2B Processor"_s, u"Novastar MCTRL4K Processor"_s, u"Novastar VX1000 Video Controller"_s,
    u"Novastar VX4S Processor (Legacy)"_s, u"Novastar MCTRL660 Pro Processor"_s, u"Colorlight X4 Processor"_s,
    u"Colorlight X16 Processor"_s, u"Colorlight X20 Processor"_s, u"Colorlight X26 Processor"_s,
    u"Colorlight X40 Processor"_s, u"Megapixel VR Helios Processor"_s};

struct PlannedShow
{
    const char *name;
    const char *file;
    // The screen given spare units and processor redundancy before the file is opened.
    const char *screen;
    int64_t spares;
    bool routed;
    // That screen's plan.
    int64_t mainUnits;
    int64_t backupUnits;
};

// The repro file in the folder with the named screen's extra processors and processor
// redundancy set, as the editor stores them.
QString withSpares(const PlannedShow &show, const QTemporaryDir &dir)
{
    QFile in(test::reproPath(QString::fromLatin1(show.file)));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QJsonObject project = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray walls;
    for (const QJsonValue &value : project.value(u"walls"_s).toArray()) {
        QJsonObject wall = value.toObject();
        if (wall.value(u"name"_s).toString() == QLatin1String(show.screen)) {
            wall.insert(u"extraProcessors"_s, qint64(show.spares));
            wall.insert(u"processorRedundancy"_s, true);
        }
        walls.append(wall);
    }
    project.insert(u"walls"_s, walls);
    const QString path = dir.filePath(u"show.ledproject"_s);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(project).toJson());
    return path;
}

// The units the fact sheet's overview tile prints ("PROCESSORS 5", or "PROC / PROJ 5 + 2"), and
// those of every wiring page's processor line ("Brompton Tessera SX40 ×8 · Backup Processor").
struct PrintedUnits
{
    int64_t factSheet = -1;
    int64_t wiringPages = 0;
};

PrintedUnits printedUnits(const ProjectStore &store, const QString &path)
{
    const SummaryPDFInput input = summaryPDFInput(store, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    EXPECT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
    }));
    PrintedUnits printed;
    const QString sheet = test::pdfPageText(path, 1).simplified();
    const qsizetype overview = sheet.indexOf(u"PROJECT OVERVIEW "_s);
    EXPECT_GE(overview, 0) << sheet.toStdString();
    // The tiles read as a row of labels, then a row of values in the same order.
    const QString tiles = sheet.mid(overview + 17);
    const qsizetype firstValue = tiles.indexOf(QRegularExpression(u"\\d"_s));
    std::vector<std::pair<qsizetype, QString>> labels;
    for (const QString &label : {u"SCREENS"_s, u"PROC / PROJ"_s, u"PROCESSORS"_s, u"PROJECTORS"_s, u"PANELS"_s}) {
        const qsizetype at = tiles.indexOf(label);
        if (at >= 0 && at < firstValue)
            labels.emplace_back(at, label);
    }
    std::sort(labels.begin(), labels.end());
    QRegularExpressionMatchIterator values = QRegularExpression(u"(\\d+ \\+ \\d+|\\d+|—)"_s).globalMatch(tiles);
    for (const auto &[at, label] : labels) {
        if (!values.hasNext())
            break;
        const QString value = values.next().captured(1);
        if (label == u"PROCESSORS"_s || label == u"PROC / PROJ"_s)
            printed.factSheet = value.section(QLatin1Char(' '), 0, 0).toLongLong();
    }
    const int pages = int(test::pdfPageSizes(path).size());
    for (int page = 2; page <= pages; ++page) {
        const QString text = test::pdfPageText(path, page).simplified();
        if (!text.contains(u"Wiring Diagrams — Rear View"_s))
            continue;
        QRegularExpressionMatchIterator units = QRegularExpression(u"×(\\d+)"_s).globalMatch(text);
        if (units.hasNext())
            printed.wiringPages += units.next().captured(1).toLongLong();
    }
    return printed;
}

class UnitPlanPages : public ::testing::TestWithParam<PlannedShow>
{
};

TEST_P(UnitPlanPages, MainBackupAndSpareUnitsAddUpToWhatEveryPageCounts)
{
    const PlannedShow &show = GetParam();
    test::clearSettings();
    QTemporaryDir dir;
    ProjectStore store;
    ASSERT_TRUE(store.openProject(withSpares(show, dir)));
    if (show.routed)
        routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));

    int64_t planned = 0;
    bool screenSeen = false;
    for (const ProcessorGroupRef &group : store.processorGroupRefs()) {
        if (group.walls.empty())
            continue;
        const UnitPlan plan = unitPlan(group.members());
        const ScreenWall &first = *group.walls.front();
        SCOPED_TRACE(first.name.toStdString());
        if (first.name == QLatin1String(show.screen)) {
            screenSeen = true;
            EXPECT_EQ(plan.mainUnits, show.mainUnits);
            EXPECT_EQ(plan.backupUnits, show.backupUnits);
            EXPECT_EQ(plan.spareUnits, show.spares);
        } else {
            // No other screen asks for spares or backups.
            EXPECT_EQ(plan.spareUnits, 0);
            EXPECT_EQ(plan.backupUnits, 0);
        }
        planned += plan.total();
    }
    ASSERT_TRUE(screenSeen);

    int64_t ordered = 0;
    for (const GearItem &item : store.gearListItems()) {
        if (kProcessorLines.contains(item.name))
            ordered += item.calculated;
    }
    EXPECT_EQ(ordered, planned) << "gear list";
    EXPECT_EQ(store.pooledProcessorCount(), planned) << "totals";

    int64_t summaryTab = -1;
    for (const OverviewCardContent &card : overviewCards(store)) {
        if (card.kind == OverviewCardKind::combined)
            summaryTab = card.processorCount;
        else if (card.label == u"Processors"_s)
            summaryTab = card.value.toLongLong();
    }
    EXPECT_EQ(summaryTab, planned) << "summary tab";

    const PrintedUnits printed = printedUnits(store, dir.filePath(u"summary.pdf"_s));
    EXPECT_EQ(printed.factSheet, planned) << "fact sheet";
    if (show.routed) {
        EXPECT_EQ(printed.wiringPages, planned) << "wiring pages";
    }
}

// The festival's Upstage Wall, 30 columns on two SX40 units, with two spare units and a backup
// for each of the four; the other groups and screens as the file has them. The S8 screen's
// 7 × 9 Black Pearl takes two units, each backed up, and one spare with its backup.
INSTANTIATE_TEST_SUITE_P(
    Shows, UnitPlanPages,
    ::testing::Values(PlannedShow{"festival", "festival-main-stage.ledproject", "Upstage Wall", 2, false, 2, 4},
                      PlannedShow{"festival_routed", "festival-main-stage.ledproject", "Upstage Wall", 2, true, 2, 4},
                      PlannedShow{"s8_routed", "bp2-7x9-S8-redundant-3-units-2-do.ledproject", "Screen", 1, true, 2,
                                  3}),
    [](const ::testing::TestParamInfo<PlannedShow> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vm
