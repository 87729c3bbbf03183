// The summary PDF's power figures as poppler reads them from a project in the store: the current
// at brightness beside the current at full white that distros are sized for, and on the wiring
// page every circuit above its limit with its load and the limit.

#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDF.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace vm {
namespace {

using test::makeScreen;

QString ampsText(double amps)
{
    return QString::number(int64_t(std::ceil(amps))) + QLatin1Char('A');
}

// Every page of the summary PDF of the store, as pdftotext reads it.
QString summaryText(const ProjectStore &store, const QString &path)
{
    const SummaryPDFInput input = summaryPDFInput(store, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    EXPECT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
    }));
    return test::pdfDocumentText(path, int(test::pdfPageSizes(path).size())).simplified();
}

// A 12 × 6 "ROE Graphite" screen (320 W a panel) at 80 % on EU32, its circuits routed at full
// white, three columns (5760 W) a circuit; then the first circuit given two more columns by hand.
TEST(SummaryPDFPower, CurrentAtFullWhiteAndCircuitsAboveTheirLimit)
{
    test::clearSettings();
    QTemporaryDir dir;
    ProjectStore store;
    store.setPowerStandard(PowerStandard::euroHeavy);
    const ScreenWall screen = makeScreen(ProductType::graphite, 12, 6).named(QStringLiteral("Main")).with([](ScreenWall &w) {
        w.brightnessPercent = 80;
    });
    store.setWalls({screen});
    routeAllScreens(store, WiringRoutingMode::brColMajor);

    const QString routed = summaryText(store, dir.filePath(QStringLiteral("routed.pdf")));
    // Every phase at brightness and at full white, and the total at full white.
    const ProjectStore::PhaseValues atBrightness = store.phaseAmps();
    const ProjectStore::PhaseValues fullWhite = store.phaseAmpsFullWhite();
    EXPECT_GT(fullWhite.at(PowerPhase::x), atBrightness.at(PowerPhase::x));
    const struct
    {
        const char *label;
        PowerPhase phase;
    } phases[] = {{"L1: ", PowerPhase::x}, {"L2: ", PowerPhase::y}, {"L3: ", PowerPhase::z}};
    for (const auto &p : phases) {
        const QString line = QLatin1String(p.label) + ampsText(atBrightness.at(p.phase)) + u" · "_s +
                             ampsText(fullWhite.at(p.phase)) + u" at full white"_s;
        EXPECT_TRUE(routed.contains(line)) << line.toStdString() << " in " << routed.toStdString();
    }
    EXPECT_FALSE(routed.contains(u"Total at full white"_s)) << routed.toStdString();
    EXPECT_GT(store.totalAmpsFullWhite(), store.totalAmpsAtBrightness());
    EXPECT_FALSE(routed.contains(u"above the"_s)) << routed.toStdString();

    // By hand, circuit 1 takes four more columns, well past a 5888 W circuit.
    store.updateWall(screen.id, [&](ScreenWall &w) {
        std::vector<PanelCoord> &chain = w.powerWiring->distros[0].socapexOutputs[0].circuits[0].panelChain;
        for (int64_t col = 0; col < 4; ++col) {
            for (int64_t row = 0; row < 6; ++row)
                chain.push_back(PanelCoord{col, row, screen.id});
        }
    });
    const QString handMade = summaryText(store, dir.filePath(QStringLiteral("hand.pdf")));
    EXPECT_TRUE(handMade.contains(u"⚠ 1 circuit above the 5888 W limit of EU32: X1 "_s)) << handMade.toStdString();
    // Named under the POWER card too, by the screen it is on.
    EXPECT_TRUE(handMade.contains(u"⚠ Main: 1 circuit above the 5888 W limit of EU32"_s)) << handMade.toStdString();
    // Under the phases, the one a distro is sized for: the most loaded phase at full white, here
    // well above the balanced line current.
    const ProjectStore::PhaseValues uneven = store.phaseAmpsFullWhite();
    const double largest = std::max({uneven.at(PowerPhase::x), uneven.at(PowerPhase::y), uneven.at(PowerPhase::z)});
    EXPECT_GT(largest, store.totalAmpsFullWhite() + 5);
    const QString sizing = u"Largest phase at full white: "_s + ampsText(largest);
    EXPECT_TRUE(handMade.contains(sizing)) << sizing.toStdString() << " in " << handMade.toStdString();
    EXPECT_FALSE(handMade.contains(u"Total at full white"_s)) << handMade.toStdString();
}

// An opened file with 18 ROE Graphite panels (25 A) on one Europe 32A circuit: within the
// circuit's 5888 W, above the 16 A (3680 W) of the TRUE1 link its panels share. The wiring page
// flags it as the Wiring tab does.
TEST(SummaryPDFPower, ACircuitAboveItsLinkIsFlagged)
{
    test::clearSettings();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eu32.ledproject"));
    ASSERT_TRUE(QFile::copy(vm::test::reproPath(QStringLiteral("eu32-25A-circuit-not-flagged.ledproject")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ProjectStore store;
    ASSERT_TRUE(store.openProject(path));
    const QString text = summaryText(store, dir.filePath(QStringLiteral("eu32.pdf")));
    EXPECT_TRUE(text.contains(u"⚠ 1 circuit above the 3680 W TRUE1 link limit of EU32: X1 5760 W"_s))
        << text.toStdString();
}

// Opened files, as the crew prints them. A circuit emptied by hand: the POWER card names the
// panels on no circuit by their screen, and the wiring page over its diagram; the figures count
// them where the route puts them. A wiring routed on Europe 32A, opened on USA: routed for its
// circuits, it prints the phases of the same screens afresh, 214 / 214 / 200 A, and no warning.
TEST(SummaryPDFPower, OpenedShowsNameWhatTheirWiringLeavesOut)
{
    test::clearSettings();
    QTemporaryDir dir;
    ProjectStore store;
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    const auto open = [&](const QString &name, PowerStandard standard) {
        const QString path = dir.filePath(name);
        ASSERT_TRUE(QFile::copy(vm::test::reproPath(name), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        store.setPowerStandard(standard);
        ASSERT_TRUE(store.openProject(path));
    };

    open(u"circuit-emptied-by-hand-summary-and-pdf-silent.ledproject"_s, PowerStandard::usa);
    const QString emptied = summaryText(store, dir.filePath(QStringLiteral("emptied.pdf")));
    EXPECT_TRUE(emptied.contains(u"⚠ Main: 10 panels on no circuit"_s)) << emptied.toStdString();
    EXPECT_TRUE(emptied.contains(u"Power Wiring ⚠ 10 panels on no circuit"_s)) << emptied.toStdString();
    EXPECT_FALSE(emptied.contains(u"above the"_s)) << emptied.toStdString();

    open(u"routed-on-EU32-opened-on-USA-circuits-over-limit.ledproject"_s, PowerStandard::usa);
    const QString usa = summaryText(store, dir.filePath(QStringLiteral("usa.pdf")));
    for (const QString &line : {u"L1: 214A · 214A at full white"_s, u"L2: 214A · 214A at full white"_s,
                                u"L3: 200A · 200A at full white"_s, u"Largest phase at full white: 214A"_s}) {
        EXPECT_TRUE(usa.contains(line)) << line.toStdString() << " in " << usa.toStdString();
    }
    EXPECT_FALSE(usa.contains(u"on no circuit"_s) || usa.contains(u"above the"_s)) << usa.toStdString();
}

// A wiring made by hand (the saved repro: a Graphite 12 × 2 on three circuits of 2,560 W, made on
// Europe 16A) prints its own circuits after every change of what routes read: named on the POWER
// card and the wiring page where it no longer fits, one circuit a phase.
TEST(SummaryPDFPower, AWiringMadeByHandPrintsItsOwnCircuitsAfterEveryChange)
{
    test::clearSettings();
    QTemporaryDir dir;
    ProjectStore store;
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    const QString path = dir.filePath(u"hand.ledproject"_s);
    ASSERT_TRUE(QFile::copy(vm::test::reproPath(u"hand-made-merged-circuit-EU16-saved.ledproject"_s), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    store.setPowerStandard(PowerStandard::euroLight);
    ASSERT_TRUE(store.openProject(path));
    const QUuid id = store.walls().front().id;
    struct Row
    {
        const char *name;
        std::function<void()> change;
        QString warning; // as the POWER card and the wiring page print it; empty: none
        QString phase;   // each of the three phase lines
    };
    const Row rows[] = {
        {"opened on Europe 16A", [] {}, {}, u"12A · 12A at full white"_s},
        {"to USA", [&] { store.setPowerStandard(PowerStandard::usa); },
         u"3 circuits above the 1920 W limit of USA"_s, u"22A · 22A at full white"_s},
        {"\"At Brightness\" at 50 %", [&] {
             store.updateWall(id, [](ScreenWall &w) {
                 w.powerWattFormula = PowerWattFormula::atBrightness;
                 w.brightnessPercent = 50;
             });
         }, u"3 circuits above the 2400 W TRUE1 link limit of USA"_s, u"11A · 22A at full white"_s},
        {"to Europe 32A", [&] { store.setPowerStandard(PowerStandard::euroHeavy); }, {}, u"6A · 12A at full white"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.change();
        ASSERT_TRUE(store.wall(id)->powerWiring->handMade);
        const QString text = summaryText(store, dir.filePath(u"hand.pdf"_s));
        for (const QString &line : {u"L1: "_s + row.phase, u"L2: "_s + row.phase, u"L3: "_s + row.phase})
            EXPECT_TRUE(text.contains(line)) << line.toStdString() << " in " << text.toStdString();
        if (row.warning.isEmpty()) {
            EXPECT_FALSE(text.contains(u"above the"_s)) << text.toStdString();
        } else {
            EXPECT_TRUE(text.contains(u"⚠ Wide: "_s + row.warning)) << text.toStdString();
            EXPECT_TRUE(text.contains(u"⚠ "_s + row.warning + u": X1 2560 W"_s)) << text.toStdString();
        }
    }
}

} // namespace
} // namespace vm
