// A group member's window taller or lower than its panels: its margins are the group's canvas too,
// and one that ends inside the panels ends it there, in the written media guide (playback table
// and composition tree), the SVG templates, the After Effects script, the Arena preset and the
// statistics card. The members keep their places.

#include "exports/AfterEffectsScript.h"
#include "exports/ArenaOutput.h"
#include "exports/DesignExportHelpers.h"
#include "exports/SvgTemplates.h"
#include "mediaguide/MediaGuidePDF.h"
#include "mediaguide/MediaGuideTheme.h"
#include "model/ScreenStatistics.h"
#include "store/WholeFileWriter.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenBuilder.h"
#include "support/TextFiles.h"
#include "SvgFileChecks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace vm {
namespace {

struct Box
{
    int64_t x, y, w, h;
    friend auto operator<=>(const Box &, const Box &) = default;
};

// "Stage": M1, 100 px panels 10 x 5 at 0; M2, 5 x 10 at 1,000 under a window `windowH` tall.
std::vector<ScreenWall> stage(int64_t windowH)
{
    const QUuid g = QUuid::createUuid();
    return {test::makeScreen(10, 5).named("M1").withCustomPanels(100, 100).inGroup(g).with([](ScreenWall &w) {
                w.groupName = QStringLiteral("Stage");
            }),
            test::makeScreen(5, 10).named("M2").withCustomPanels(100, 100).inGroup(g).with([&](ScreenWall &w) {
                w.groupPanelCol = 1000;
                w.manualCanvasHeight = windowH;
            })};
}

TEST(GroupWindowCanvasFiles, AMembersWindowIsItsCanvasInEveryFile)
{
    struct Case
    {
        const char *name;
        int64_t windowH;
        int64_t canvasW, canvasH;
    };
    // A window lower than the panels ends M2's room where it ends: 1,500 x 800 (it read the
    // members' 1,500 x 1,000), M2's design its panels' top 800 rows.
    for (const Case &c : {Case{"window 1,200 tall", 1200, 1500, 1200}, Case{"window 800 tall", 800, 1500, 800}}) {
        SCOPED_TRACE(c.name);
        const int64_t m2H = std::min<int64_t>(1000, c.windowH);
        const std::vector<ScreenWall> walls = stage(c.windowH);
        const QString size = QStringLiteral(u"%1×%2").arg(c.canvasW).arg(c.canvasH);
        QTemporaryDir dir;

        // The media guide: the playback table's row and the composition tree's export and design.
        const QString guidePath = dir.filePath(QStringLiteral("guide.pdf"));
        const MediaGuideInput input{walls, QStringLiteral("Show"), true, ContentLayoutExportMode::perScreen, 1,
                                    std::nullopt};
        ASSERT_TRUE(writeWholeFile(guidePath, [&](QIODevice &device) {
            return writeMediaGuidePDF(device, input, MediaGuideTheme(kMediaGuideFallbackAccent));
        }));
        const QString guide = test::pdfDocumentText(guidePath, int(test::pdfPageSizes(guidePath).size()))
                                  .normalized(QString::NormalizationForm_KC);
        // pdftotext's text with white space collapsed.
        EXPECT_TRUE(guide.contains(QStringLiteral("Your Project Canvases Stage ") + size + QStringLiteral(" 60 fps")))
            << "playback table";
        EXPECT_TRUE(guide.contains(QStringLiteral("Content Layout for Export Stage ") + size + QStringLiteral(" px")))
            << "tree export";
        EXPECT_TRUE(guide.contains(QStringLiteral("Design Content Here Stage_design ") + size + QStringLiteral(" px")))
            << "tree design";
        EXPECT_FALSE(guide.contains(QStringLiteral(u"1500×1000"))) << "the guide still reads the panels, not the window";

        // The card: the first member speaks for the group.
        const std::vector<StatCell> cells = screenStatistics(walls.front(), walls, true);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.front().value, QStringLiteral("%1 × %2").arg(c.canvasW).arg(c.canvasH));

        // The full-raster SVG canvas, members at their panels' places.
        const QString svgFolder = dir.filePath(QStringLiteral("svg"));
        ASSERT_TRUE(QDir().mkpath(svgFolder));
        ASSERT_TRUE(writeTextFiles(buildSVGTemplates(walls, QStringLiteral("Show"), ContentLayoutExportMode::fullRaster),
                                   svgFolder)
                        .empty());
        const QStringList canvases = QDir(svgFolder).entryList({QStringLiteral("*Canvas*.svg")});
        ASSERT_EQ(canvases.size(), 1) << canvases.join(u',').toStdString();
        const auto svg = test::readSvgLayout<Box>(QDir(svgFolder).filePath(canvases.front()));
        EXPECT_EQ(svg.width, c.canvasW);
        EXPECT_EQ(svg.height, c.canvasH);

        // The After Effects group compositions, design and export; the members' stay their panels,
        // as far as their room reaches.
        const QString script = buildAfterEffectsScript(walls, QStringLiteral("Show"));
        static const QRegularExpression comp(QStringLiteral("scriptComp\\(\\w+, (\\d+), (\\d+),"));
        int groupComps = 0;
        for (const QRegularExpressionMatch &m : comp.globalMatch(script)) {
            const int64_t w = m.captured(1).toLongLong(), h = m.captured(2).toLongLong();
            if (w == c.canvasW) {
                ++groupComps;
                EXPECT_EQ(h, c.canvasH);
            } else {
                EXPECT_TRUE((w == 1000 && h == 500) || (w == 500 && h == m2H)) << w << "x" << h;
            }
        }
        EXPECT_GE(groupComps, 2);

        // The Arena texture; each member's slice stays its panels, as far as its room reaches.
        QXmlStreamReader arena(buildArenaOutputXML(walls, QStringLiteral("Show"), 1000));
        int textures = 0;
        while (!arena.atEnd()) {
            if (arena.readNext() != QXmlStreamReader::StartElement
                || arena.name() != QLatin1String("CurrentCompositionTextureSize"))
                continue;
            ++textures;
            EXPECT_EQ(arena.attributes().value(QStringLiteral("width")).toLongLong(), c.canvasW);
            EXPECT_EQ(arena.attributes().value(QStringLiteral("height")).toLongLong(), c.canvasH);
        }
        EXPECT_EQ(textures, 1);
        const ArenaOutputLayout layout = arenaOutputLayout(walls);
        ASSERT_EQ(layout.screens.size(), 2u);
        EXPECT_EQ(layout.screens[1].inputX, 1000);
        EXPECT_EQ(layout.screens[1].inputY, 0);
        EXPECT_EQ(layout.screens[1].height, m2H);
    }
}

} // namespace
} // namespace vm
