// The summary PDF's wiring page as poppler reads it: panels the stored signal wiring leaves on
// no port, or on a port the processor unit does not have, and a unit it gives more than its
// canvas are flagged there as on the wiring tab.

#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDF.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <set>

using namespace Qt::Literals::StringLiterals;

namespace vm {
namespace {

using test::makeScreen;

QString summaryText(const ProjectStore &store, const QString &path)
{
    const SummaryPDFInput input = summaryPDFInput(store, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    EXPECT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
    }));
    return test::pdfDocumentText(path, int(test::pdfPageSizes(path).size())).simplified();
}

// Rewrites the saved project as an earlier version wrote it: the first two chains on ports 11
// and 12 of switch 3, which a switch of ten ports does not have.
void moveToPortsElevenAndTwelve(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject project = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonArray walls = project.value(u"walls"_s).toArray();
    ASSERT_EQ(walls.size(), 1);
    QJsonObject wall = walls[0].toObject();
    QJsonObject wiring = wall.value(u"signalWiring"_s).toObject();
    QJsonArray assignments = wiring.value(u"assignments"_s).toArray();
    ASSERT_GE(assignments.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        QJsonObject assignment = assignments[i].toObject();
        QJsonObject port = assignment.value(u"portID"_s).toObject();
        port.insert(u"xdSection"_s, u"C"_s);
        port.insert(u"portNumber"_s, 11 + int(i));
        assignment.insert(u"portID"_s, port);
        assignments[i] = assignment;
    }
    wiring.insert(u"assignments"_s, assignments);
    wall.insert(u"signalWiring"_s, wiring);
    walls[0] = wall;
    project.insert(u"walls"_s, walls);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(project).toJson());
}

TEST(SummaryPDFWiringPage, PanelsOnNoPortOrOnAPortTheUnitDoesNotHaveAreFlagged)
{
    test::clearSettings();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"older.ledproject"_s);
    {
        ProjectStore store;
        store.setWalls({makeScreen(6, 3).named(u"Helios"_s).withProcessor(ProcessorType::megapixelHelios).withRedundancy(false)});
        routeAllScreens(store, WiringRoutingMode::brColMajor);
        const QString routed = summaryText(store, dir.filePath(u"routed.pdf"_s));
        EXPECT_TRUE(routed.contains(u"Signal Wiring"_s)) << routed.toStdString();
        EXPECT_FALSE(routed.contains(u"on no signal port"_s)) << routed.toStdString();
        ASSERT_TRUE(store.saveProject(path));
    }
    moveToPortsElevenAndTwelve(path);

    ProjectStore store;
    ASSERT_TRUE(store.openProject(path));
    const ScreenWall &opened = store.walls().front();
    const std::vector<SignalPortAssignment> &kept = opened.signalWiring->assignments;
    ASSERT_EQ(kept.at(1).portID, (XDPortID{0, XDSection::c, 12}));
    std::set<PanelCoord> stranded(kept.at(0).panelChain.begin(), kept.at(0).panelChain.end());
    stranded.insert(kept.at(1).panelChain.begin(), kept.at(1).panelChain.end());
    const QString older = summaryText(store, dir.filePath(u"older.pdf"_s));
    const QString flag = unroutedPanelsText(int64_t(stranded.size()));
    EXPECT_TRUE(older.contains(flag)) << older.toStdString();

    // Routed again, every panel is on a port of the unit.
    routeAllScreens(store, WiringRoutingMode::brColMajor);
    const QString again = summaryText(store, dir.filePath(u"again.pdf"_s));
    EXPECT_FALSE(again.contains(u"on no signal port"_s)) << again.toStdString();

    // A panel taken off its port by hand is flagged the same way.
    const QUuid id = store.walls().front().id;
    store.updateWall(id, [&](ScreenWall &w) { w.signalWiring->removePanel(PanelCoord{0, 0, id}); });
    const QString handEdited = summaryText(store, dir.filePath(u"hand.pdf"_s));
    EXPECT_TRUE(handEdited.contains(u"1 panel on no signal port"_s)) << handEdited.toStdString();
}

// Files saved before units were packed to their limits: one wiring gives each of two SX40 units a
// 2,304 px column band, past the unit's 2,160 px; another gives each of two M2 units 1,572,864 px,
// past the unit's 1,300,000. The screen's wiring page says so with the Signal card's words until
// the screen is routed again.
TEST(SummaryPDFWiringPage, WiringThatGivesAUnitMoreThanItsCanvasIsFlaggedOnItsPage)
{
    const std::pair<const char *, QString> files[] = {
        {"graphite-4x6-taller-than-raster-SX40.ledproject", u"a unit drives more than its canvas: route again"_s},
        {"plain-pair-rd19-6x4-M2-unit-over-capacity.ledproject", u"a unit drives more than its pixels: route again"_s},
    };
    for (const auto &[file, text] : files) {
        SCOPED_TRACE(file);
        test::clearSettings();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"older.ledproject"_s);
        ASSERT_TRUE(QFile::copy(vm::test::reproPath(QString::fromLatin1(file)), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ProjectStore store;
        ASSERT_TRUE(store.openProject(path));
        ASSERT_FALSE(store.walls().empty());

        const QString flag = u"⚠ "_s + text;
        const QString older = summaryText(store, dir.filePath(u"older.pdf"_s));
        const qsizetype page = older.indexOf(u"Wiring Diagrams"_s);
        ASSERT_GE(page, 0) << older.toStdString();
        // On the screen's wiring page, beside its signal diagram, and nowhere as panels on no port.
        EXPECT_TRUE(older.indexOf(flag, page) > page) << older.toStdString();
        EXPECT_TRUE(older.contains(u"Signal Wiring "_s + flag)) << older.toStdString();
        EXPECT_FALSE(older.contains(u"on no signal port"_s)) << older.toStdString();

        routeAllScreens(store, WiringRoutingMode::brColMajor);
        const QString again = summaryText(store, dir.filePath(u"again.pdf"_s));
        EXPECT_TRUE(again.contains(u"Signal Wiring"_s)) << again.toStdString();
        EXPECT_FALSE(again.contains(u"route again"_s)) << again.toStdString();
    }
}

} // namespace
} // namespace vm
