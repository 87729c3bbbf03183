// Project files with extreme figures, opened as the program opens them: each is refused with the
// open-failure alert and its reason, or opens and then draws everything (the wiring canvas, the
// Summary PDF, the media bundle and a grid PNG) without aborting and within a modest peak of
// memory.

#include "exports/AfterEffectsScript.h"
#include "exports/SvgTemplates.h"
#include "grid/ExportTestSupport.h"
#include "grid/GridPngExport.h"
#include "mediaguide/MediaGuidePDF.h"
#include "model/ContentLayoutExportMode.h"
#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDF.h"
#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"
#include "wiring/draw/WiringCanvasGeometry.h"
#include "wiring/draw/WiringCanvasPainter.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vm::test {
namespace {

// A figure of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when unreadable.
int64_t statusKilobytes(const char *field)
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    int64_t value = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, std::strlen(field)) == 0) {
            value = std::strtoll(line + std::strlen(field), nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return value;
}

// Sets the process's peak resident memory back to what it holds now.
void resetPeakMemory()
{
    if (FILE *refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

constexpr int64_t kPeakRiseLimitKB = 200 * 1024;

// A figure of the first screen: in its custom panel, or of the screen itself.
struct Field
{
    const char *key;
    bool inCustomSpec;
    double low, high;
    bool whole;
};

const Field kFields[] = {
    {"pixelsWide", true, 1, 4096, true},
    {"pixelsTall", true, 1, 4096, true},
    {"panelWidthMM", true, 0.1, 100000, false},
    {"panelHeightMM", true, 0.1, 100000, false},
    {"wattsPerPanel", true, 0, 100000, false},
    {"weightLbs", true, 0, 100000, false},
    {"maxNits", true, 0, 1000000, true},
    {"widthPanels", false, 0, 1000, true},
    {"heightRows", false, 0, 1000, true},
    {"canvasSplitRows", false, 1, 1000, true},
    {"canvasSplitCols", false, 1, 1000, true},
    {"groupPanelCol", false, -1000000, 1000000, true},
    {"manualCanvasWidth", false, -1000000, 1000000, true},
};

// As written in the file, and as a number. JSON has no NaN; a number too large for a double is
// the nearest a file can come to one.
const struct
{
    const char *text;
    double number;
} kValues[] = {{"0", 0},
               {"-1", -1},
               {"1e15", 1e15},
               {"9223372036854775807", 9223372036854775807.0},
               {"1e400", HUGE_VAL},
               {"-1e400", -HUGE_VAL}};

class HostileProjectFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearSettings();
        ASSERT_TRUE(dir.isValid());
        store = std::make_unique<ProjectStore>();
        QObject::connect(store.get(), &ProjectStore::alertRequested,
                         [this](const QString &title, const QString &, const QString &details) {
                             alerts.emplace_back(title, details);
                         });
        // Routed and powered as the editor leaves it, so the file carries both wirings.
        store->setWalls({makeScreen(4, 3).withCustomPanels(64, 64).named(QStringLiteral("Main"))});
        const QString saved = dir.filePath(QStringLiteral("template.ledproject"));
        ASSERT_TRUE(store->saveProject(saved));
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        project = QJsonDocument::fromJson(file.readAll()).object();
        ASSERT_FALSE(project.isEmpty());
    }
    void TearDown() override
    {
        store.reset();
        clearSettings();
    }

    // The project file with the field's value replaced by the text as it stands.
    QString hostileFile(const Field &field, const QByteArray &value, const QString &name)
    {
        QJsonArray walls = project.value(QStringLiteral("walls")).toArray();
        QJsonObject wall = walls.at(0).toObject();
        if (field.inCustomSpec) {
            QJsonObject spec = wall.value(QStringLiteral("customSpec")).toObject();
            spec.insert(QLatin1String(field.key), QStringLiteral("@value@"));
            wall.insert(QStringLiteral("customSpec"), spec);
        } else {
            wall.insert(QLatin1String(field.key), QStringLiteral("@value@"));
        }
        walls.replace(0, wall);
        QJsonObject edited = project;
        edited.insert(QStringLiteral("walls"), walls);
        const QByteArray bytes =
            QJsonDocument(edited).toJson(QJsonDocument::Compact).replace(QByteArray("\"@value@\""), value);
        const QString path = dir.filePath(name + QStringLiteral(".ledproject"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    // What the opened project's Wiring tab and exports draw, through the functions the tab and
    // the export commands call.
    void drawEverything(const QString &name)
    {
        const QString out = dir.filePath(name);
        ASSERT_TRUE(QDir().mkpath(out));
        const std::vector<ScreenWall> walls = store->walls();
        ASSERT_FALSE(walls.empty());

        // The Wiring tab: the canvas of each screen in both modes, as the view sizes its cells.
        QImage canvas(800, 600, QImage::Format_ARGB32_Premultiplied);
        for (const ScreenWall &wall : walls) {
            const WiringCanvasGeometry geometry({&wall}, true);
            for (const WiringMode mode : {WiringMode::signal, WiringMode::power}) {
                const WiringChains chains(geometry, &wall, mode);
                const double panelW = geometry.cellSize(QSizeF(canvas.size()));
                canvas.fill(Qt::black);
                QPainter painter(&canvas);
                const WiringCanvasScene scene{geometry, chains, panelW, std::nullopt, std::nullopt, nullptr, std::nullopt, false};
                paintWiringCanvas(painter, scene, QRectF(QPointF(), QSizeF(canvas.size())));
            }
        }

        // The Summary PDF.
        const SummaryPDFInput input = summaryPDFInput(*store, true, QDateTime::currentDateTime());
        if (!input.activeWalls.empty()) {
            EXPECT_TRUE(writeWholeFile(out + QStringLiteral("/summary.pdf"), [&](QIODevice &device) {
                return writePDFDocument(device, [&](PDFCanvas &pdf) { drawSummaryPDF(pdf, input, std::nullopt, 1); });
            }));
        }

        // The media bundle: templates, script and guide.
        const std::vector<ScreenWall> active = store->activeWalls();
        if (!active.empty()) {
            const TextFileSet templates = buildSVGTemplates(active, name, ContentLayoutExportMode::perScreen);
            EXPECT_FALSE(buildAfterEffectsScript(active, name).isEmpty());
            const MediaGuideInput guide{active, name, true, ContentLayoutExportMode::perScreen, 1, std::nullopt};
            const MediaGuideTheme theme = mediaGuideTheme(std::nullopt);
            EXPECT_TRUE(writeWholeFile(out + QStringLiteral("/guide.pdf"),
                                       [&](QIODevice &device) { return writeMediaGuidePDF(device, guide, theme); }));
        }

        // The grid PNG of the first screen, with every overlay.
        ScriptedPanels panels;
        panels.fileAnswer = out + QStringLiteral("/grid.png");
        exportGridPNG(panels, walls.front(), nullptr, GridExportFlags{true, true, true, true, true, true, true});
    }

    std::unique_ptr<ProjectStore> store;
    // Title and details of each alert.
    std::vector<std::pair<QString, QString>> alerts;
    QTemporaryDir dir;
    QJsonObject project;
};

TEST_F(HostileProjectFilesTest, EachFileIsRefusedWithItsReasonOrDrawsWithinBounds)
{
    // The first drawing loads fonts and the PDF machinery; it is no file's cost.
    drawEverything(QStringLiteral("warm-up"));

    int index = 0;
    for (const Field &field : kFields) {
        for (const auto &value : kValues) {
            SCOPED_TRACE(std::string(field.key) + " = " + value.text);
            const QString name = QStringLiteral("case%1").arg(++index);
            const QString path = hostileFile(field, QByteArray(value.text), name);
            const double number = value.number;
            const bool inRange = std::isfinite(number) && number >= field.low && number <= field.high
                                 && (!field.whole || number == std::trunc(number));

            alerts.clear();
            const bool opened = store->openProject(path);
            ASSERT_EQ(opened, inRange);
            if (!opened) {
                ASSERT_EQ(alerts.size(), 1u);
                EXPECT_EQ(alerts[0].first, QStringLiteral("Could not open project"));
                const QStringList details = alerts[0].second.split(QLatin1Char('\n'));
                ASSERT_EQ(details.size(), 2);
                EXPECT_EQ(details[0], name + QStringLiteral(".ledproject"));
                EXPECT_FALSE(details[1].trimmed().isEmpty());
                continue;
            }
            const int64_t before = statusKilobytes("VmRSS:");
            resetPeakMemory();
            drawEverything(name);
            EXPECT_LT(statusKilobytes("VmHWM:") - before, kPeakRiseLimitKB);
        }
    }
}

// The panel shapes the limits allow at their most extreme: a tenth of a millimetre against a
// hundred metres, either way round, on the tallest and the widest screens of such panels.
TEST_F(HostileProjectFilesTest, TheMostExtremePanelShapesDrawWithinBounds)
{
    drawEverything(QStringLiteral("warm-up"));
    const struct
    {
        const char *name;
        double widthMM, heightMM;
        int64_t columns, rows;
    } cases[] = {
        {"needle panels, one column of 1000", 0.1, 100000, 1, 1000},
        {"needle panels, a row of 1000", 0.1, 100000, 1000, 1},
        {"flat panels, one column of 1000", 100000, 0.1, 1, 1000},
        {"flat panels, a row of 1000", 100000, 0.1, 1000, 1},
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWall wall = makeScreen(c.columns, c.rows).withCustomPanels(1, 1).named(QStringLiteral("Main"));
        wall.customSpec->panelWidthMM = c.widthMM;
        wall.customSpec->panelHeightMM = c.heightMM;
        store->newProject();
        store->setWalls({wall});
        const QString path = dir.filePath(QStringLiteral("shape%1.ledproject").arg(++index));
        ASSERT_TRUE(store->saveProject(path));
        store->newProject();
        ASSERT_TRUE(store->openProject(path));

        const int64_t before = statusKilobytes("VmRSS:");
        resetPeakMemory();
        drawEverything(QStringLiteral("shape%1").arg(index));
        EXPECT_LT(statusKilobytes("VmHWM:") - before, kPeakRiseLimitKB);
    }
}

} // namespace
} // namespace vm::test
