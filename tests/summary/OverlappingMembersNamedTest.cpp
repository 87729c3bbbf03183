// Members whose panels stand on the same pixels of their group's canvas are named on every page
// that shows the group's warnings: the editor's Signal card, the Summary tab's and the sidebar's
// unit warnings, the Gear List's processor line, the Wiring tab's sidebar, and the summary PDF's
// fact sheet and wiring pages as pdftotext reads them (a wiring page as many as fit beside its
// heading, the rest counted). Generated groups of two to four members,
// plain, in row sections, bands, under windows or cut at a split column, placed anywhere, are
// held against the test's own placing of each driven panel (test::panelOnCanvas); and the named
// files, as opened, after Route All and saved and opened again.

#include "model/GearItem.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/SignalInfrastructure.h"
#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryFigures.h"
#include "summary/SummaryPDF.h"
#include "summary/SummaryPDFWiring.h"
#include "support/GeneratedGroup.h"
#include "support/OpenedReproShow.h"
#include "support/PdfFileChecks.h"
#include "support/SeededGenerator.h"
#include "support/TestSupport.h"
#include "support/UnitRaster.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringSidebarFigures.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace vm {
namespace {

using test::SeededGenerator;

const QString kOverlaps = QStringLiteral(" overlaps ");

// "S2 overlaps S3 on the canvas" for every two members (or two parts of one) that have driven
// panels on the same pixels, where the test places each panel, as far as the member's window shows
// it there (past its window the canvas is no longer the member's); none for mirrored members, who
// share the origin on purpose.
QStringList expectedOverlaps(GroupMembers members)
{
    QStringList phrases;
    if (members.size() < 2 || members.front()->groupMirrorMode)
        return phrases;
    const bool split = usesSplitCanvas(members);
    struct Cell
    {
        size_t member;
        int64_t part; // -1 for a whole member
        test::CanvasBox box;
    };
    std::vector<Cell> cells;
    for (size_t m = 0; m < members.size(); ++m) {
        const ScreenWall &wall = *members[m];
        const int64_t splitAt = wall.canvasSplitCol.value_or(0);
        const int64_t perSection = wall.canvasSplitRows >= 2 ? (wall.widthPanels + wall.canvasSplitRows - 1) / wall.canvasSplitRows : 0;
        const bool windowed = wall.manualCanvasWidth || wall.manualCanvasHeight;
        const int64_t pw = panelPixelWidth(wall);
        test::forEachDrivenCell(wall, [&](int64_t c, int64_t r) {
            int64_t part = -1;
            if (split && splitAt > 0 && splitAt < wall.widthPanels)
                part = c < splitAt ? 0 : 1;
            else if (split && perSection > 0)
                part = c / perSection;
            test::CanvasBox box = test::panelOnCanvas(members, wall, PanelCoord{c, r, wall.id});
            if (windowed) {
                // The window's corner on the canvas, read back from the panel's place: over the
                // member's own pixels, or over its sections' stack (each a step below the last).
                const int64_t section = part >= 0 && !wall.canvasSplitCol && perSection > 0 ? part : 0;
                const int64_t first = part == 1 && wall.canvasSplitCol ? splitAt : section * perSection;
                const int64_t top = r == 0 ? 0 : displayRowBottom(wall, r - 1, c);
                const int64_t step = pixelHeight(wall) + wall.canvasRowSpacingY;
                const int64_t stackW = perSection > 0 && section >= 0 && part >= 0 && !wall.canvasSplitCol
                                           ? perSection * pw
                                           : pixelWidth(wall);
                const int64_t stackH = perSection > 0 && part >= 0 && !wall.canvasSplitCol
                                           ? ((wall.widthPanels + perSection - 1) / perSection) * step - wall.canvasRowSpacingY
                                           : pixelHeight(wall);
                const int64_t wx = box.left - (c - first) * pw + wall.manualCanvasOffsetX;
                const int64_t wy = box.top - top - section * step + wall.manualCanvasOffsetY;
                const int64_t ww = wall.manualCanvasWidth.value_or(stackW - wall.manualCanvasOffsetX);
                const int64_t wh = wall.manualCanvasHeight.value_or(stackH - wall.manualCanvasOffsetY);
                box = {std::max(box.left, wx), std::max(box.top, wy), std::min(box.right, wx + ww), std::min(box.bottom, wy + wh)};
            }
            cells.push_back({m, part, box});
        });
    }
    const auto name = [&](size_t m, int64_t part, bool withPart) {
        const ScreenWall &wall = *members[m];
        QString text = wall.name;
        if (withPart)
            text += (wall.canvasSplitCol ? QStringLiteral(" Part ") : QStringLiteral(" Section ")) + QString::number(part + 1);
        return text;
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        for (size_t j = i + 1; j < cells.size(); ++j) {
            const Cell &a = cells[i];
            const Cell &b = cells[j];
            const bool meet = std::max(a.box.left, b.box.left) < std::min(a.box.right, b.box.right)
                              && std::max(a.box.top, b.box.top) < std::min(a.box.bottom, b.box.bottom);
            if (!meet)
                continue;
            const bool same = a.member == b.member;
            const Cell &first = same && b.part < a.part ? b : a;
            const Cell &second = &first == &a ? b : a;
            const QString phrase = name(first.member, first.part, same) + kOverlaps
                                   + name(second.member, second.part, same) + QStringLiteral(" on the canvas");
            if (!phrases.contains(phrase))
                phrases << phrase;
        }
    }
    return phrases;
}

// What each page that shows the group's warnings says, one string a page.
struct Pages
{
    QString editor;
    QString unitBanner;
    QString gearLines;
    QString wiringSidebar;
    QString factSheet;
    QString wiringPages;
};

Pages readPages(const ProjectStore &store, const ProcessorGroupRef &group, const QString &pdfPath)
{
    Pages pages;
    const ScreenWall &first = *group.walls.front();
    pages.editor = signalInfrastructureCard(first, store.walls()).cells.front().warningNote.value_or(QString());
    // The Summary tab's banner; the sidebar's Processors total lists the same warnings.
    pages.unitBanner = warningBannerText(processorUnitWarnings(store.processorGroupRefs()));
    for (const GearItem &item : store.gearListItems())
        pages.gearLines += item.name + QStringLiteral(": ") + item.notes + QLatin1Char('\n');
    std::vector<const ScreenWall *> withPanels;
    for (const ScreenWall *wall : group.walls) {
        if (hasPanels(*wall))
            withPanels.push_back(wall);
    }
    pages.wiringSidebar = signalWiringWarning(withPanels).text;

    const SummaryPDFInput input = summaryPDFInput(store, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    EXPECT_TRUE(writeWholeFile(pdfPath, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
    }));
    const int count = int(test::pdfPageSizes(pdfPath).size());
    pages.factSheet = test::pdfPageText(pdfPath, 1).simplified();
    for (int page = 2; page <= count; ++page) {
        const QString text = test::pdfPageText(pdfPath, page).simplified();
        if (text.contains(QStringLiteral(u"Wiring Diagrams — Rear View")))
            pages.wiringPages += text + QLatin1Char('\n');
    }
    return pages;
}

// Every phrase on every page, and no other overlap; the wiring pages only where the group is wired.
void expectNamedOnEveryPage(const Pages &pages, const QStringList &phrases, bool wired)
{
    // A page names the first twelve and counts the rest.
    const qsizetype named = std::min<qsizetype>(phrases.size(), qsizetype(kNamedCanvasOverlaps));
    const auto expectPage = [&](const char *page, const QString &text) {
        SCOPED_TRACE(page);
        const auto shown = std::count_if(phrases.begin(), phrases.end(),
                                         [&](const QString &phrase) { return text.contains(phrase); });
        EXPECT_EQ(shown, named) << text.toStdString();
        if (named < phrases.size()) {
            EXPECT_TRUE(text.contains(QStringLiteral("and %1 more").arg(phrases.size() - named))) << text.toStdString();
        }
        if (phrases.isEmpty()) {
            EXPECT_FALSE(text.contains(kOverlaps)) << text.toStdString();
        }
    };
    expectPage("editor", pages.editor);
    expectPage("Summary tab", pages.unitBanner);
    expectPage("gear list", pages.gearLines);
    expectPage("Wiring tab", pages.wiringSidebar);
    expectPage("fact sheet", pages.factSheet);
    // A wiring page names as many as fit beside its heading, and counts the rest.
    if (phrases.isEmpty()) {
        expectPage("wiring page", pages.wiringPages);
    } else if (wired) {
        const auto missing = std::count_if(phrases.begin(), phrases.end(),
                                           [&](const QString &phrase) { return !pages.wiringPages.contains(phrase); });
        if (missing > 0) {
            EXPECT_TRUE(pages.wiringPages.contains(QStringLiteral("and %1 more").arg(missing)))
                << pages.wiringPages.toStdString();
        }
        EXPECT_LT(missing, phrases.size()) << pages.wiringPages.toStdString();
    }
    // Each two named once a page where one page holds them once.
    EXPECT_EQ(pages.editor.count(kOverlaps), named) << pages.editor.toStdString();
    EXPECT_EQ(pages.unitBanner.count(kOverlaps), named) << pages.unitBanner.toStdString();
    EXPECT_EQ(pages.wiringSidebar.count(kOverlaps), named) << pages.wiringSidebar.toStdString();
}

ProductType anyPanelProduct(SeededGenerator &gen)
{
    ProductType product = gen.anyCase<ProductType>();
    while (product == ProductType::projector || product == ProductType::custom)
        product = gen.anyCase<ProductType>();
    return product;
}

// Two to four members of one product and processor, each plain, in row sections, in bands of rows,
// under a window or cut at a split column, at places drawn near one another; now and then mirrored.
std::vector<ScreenWall> generatedGroup(SeededGenerator &gen)
{
    const QUuid group = QUuid::createUuid();
    const ProductType product = anyPanelProduct(gen);
    const ProcessorType processor = gen.anyCase<ProcessorType>();
    const bool mirrored = gen.chance(10);
    std::vector<ScreenWall> walls;
    const int64_t count = gen.between(2, 4);
    for (int64_t i = 0; i < count; ++i) {
        ScreenWall wall;
        wall.name = QStringLiteral("S") + QString::number(i + 1);
        wall.product = product;
        wall.processorType = processor;
        wall.widthPanels = gen.between(1, 8);
        wall.heightRows = gen.between(1, 4);
        wall.processorGroupID = group;
        wall.groupMirrorMode = mirrored;
        const int64_t pw = panelPixelWidth(wall);
        const int64_t ph = panelPixelHeight(wall);
        switch (gen.between(0, 4)) {
        case 1:
            if (wall.widthPanels >= 2)
                wall.canvasSplitRows = gen.between(2, std::min<int64_t>(3, wall.widthPanels));
            break;
        case 2:
            if (wall.heightRows >= 2)
                wall.canvasSplitCols = 2;
            break;
        case 3:
            wall.manualCanvasWidth = gen.between(pw / 2, pixelWidth(wall) + pw);
            wall.manualCanvasOffsetX = gen.between(-pw, pw);
            if (gen.chance(50)) {
                wall.manualCanvasHeight = gen.between(ph / 2, pixelHeight(wall) + ph);
                wall.manualCanvasOffsetY = gen.between(-ph, ph);
            }
            break;
        case 4:
            if (wall.widthPanels >= 2)
                test::cutAtSplitColumn(wall, gen);
            break;
        default:
            break;
        }
        // Near enough to meet often: within about two members' widths of the origin.
        if (!mirrored) {
            wall.groupPanelCol = gen.between(0, 2 * pixelWidth(wall));
            wall.groupPanelRow = gen.chance(50) ? 0 : gen.between(0, pixelHeight(wall));
            if (gen.chance(20))
                wall.groupCanvasY = gen.between(0, pixelHeight(wall));
        }
        walls.push_back(wall);
    }
    return walls;
}

TEST(OverlappingMembersNamed, GeneratedGroupsNameTheMembersThatOverlapOnEveryPage)
{
    test::clearSettings();
    QTemporaryDir dir;
    ProjectStore store;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.newProject();
    int named = 0;
    int quiet = 0;
    for (uint64_t show = 0; show < test::showCount(40); ++show) {
        SeededGenerator gen(0x0B5E4A7Eull + show);
        std::vector<ScreenWall> walls = generatedGroup(gen);
        SCOPED_TRACE(testing::Message() << "show " << show);
        store.setWalls(walls);
        const bool wired = gen.chance(50);
        if (wired)
            routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
        const std::vector<ProcessorGroupRef> groups = store.processorGroupRefs();
        ASSERT_EQ(groups.size(), 1u);
        const QStringList phrases = expectedOverlaps(groups.front().members());
        (phrases.isEmpty() ? quiet : named) += 1;
        expectNamedOnEveryPage(readPages(store, groups.front(), dir.filePath(QStringLiteral("summary.pdf"))), phrases,
                               wired);
    }
    // The sweep meets both kinds of group.
    EXPECT_GT(named, 0);
    EXPECT_GT(quiet, 0);
}

// Thirty members on one place meet in 435 twos: each page names the first twelve and counts the
// rest, the fact sheet too, routed or not.
TEST(OverlappingMembersNamed, MembersPiledOnOnePlaceAreNamedTwelveAndCounted)
{
    test::clearSettings();
    QTemporaryDir dir;
    ProjectStore store;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.newProject();
    const QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls;
    for (int i = 1; i <= 30; ++i) {
        ScreenWall wall;
        wall.name = QStringLiteral("S") + QString::number(i);
        wall.widthPanels = 2;
        wall.heightRows = 2;
        wall.processorGroupID = group;
        walls.push_back(wall);
    }
    store.setWalls(walls);
    for (const bool wired : {false, true}) {
        SCOPED_TRACE(wired ? "routed" : "as set");
        if (wired)
            routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
        const std::vector<ProcessorGroupRef> groups = store.processorGroupRefs();
        ASSERT_EQ(groups.size(), 1u);
        const QStringList phrases = expectedOverlaps(groups.front().members());
        ASSERT_EQ(phrases.size(), 435);
        const Pages pages = readPages(store, groups.front(), dir.filePath(QStringLiteral("summary.pdf")));
        EXPECT_TRUE(pages.factSheet.contains(QStringLiteral("and 423 more"))) << pages.factSheet.toStdString();
        expectNamedOnEveryPage(pages, phrases, wired);
    }
}

// Four members on one spot overlap in six twos: beside the heading a wiring page names those
// that fit and counts the rest.
TEST(OverlappingMembersNamed, AWiringPageNamesAsManyAsFitBesideItsHeadingAndCountsTheRest)
{
    const QUuid group = QUuid::createUuid();
    GridEntry entry;
    for (int i = 1; i <= 4; ++i) {
        ScreenWall wall;
        wall.name = QStringLiteral("S") + QString::number(i);
        wall.widthPanels = 2;
        wall.heightRows = 2;
        wall.processorGroupID = group;
        entry.push_back(wall);
    }
    const std::vector<QString> all = canvasOverlapTexts(addressesOf(entry));
    ASSERT_EQ(all.size(), 6u);
    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writePDFDocument(device, [&](PDFCanvas &canvas) {
        const QString whole = QStringLiteral(u"⚠ ") + QStringList(all.begin(), all.end()).join(QStringLiteral(u" · "));
        EXPECT_EQ(canvasOverlapLine(canvas, entry, 10000), whole);
        const QString two = QStringLiteral(u"⚠ ") + all[0] + QStringLiteral(u" · ") + all[1] + QStringLiteral(u" · and 4 more");
        const double room = canvas.pointTextSize(two, {7, QFont::DemiBold}).width() + 1;
        EXPECT_EQ(canvasOverlapLine(canvas, entry, room), two);
        EXPECT_TRUE(canvasOverlapLine(canvas, entry, 40).endsWith(QChar(0x2026)));
    }));
}

class OverlapReproShows : public test::OpenedReproShow<>
{
};

// W2 (10 × 2 in two sections of 5 at x 1,408) reaches x 2,288, over W3 at 2,112: both sections'
// last columns. W1's window margins reach over W2 too, which is no panel. A copy of a split
// member combined back has its Part 2 at (0, 352), on the original's.
TEST_F(OverlapReproShows, TheNamedFilesNameTheirOverlappingMembersOnEveryPage)
{
    struct Case
    {
        const char *file;
        QString entry;
        QString phrase;
        // A wiring page draws the LED members: a projector's overlap is none of its business.
        bool onWiringPages;
    };
    const Case cases[] = {
        {"overlap-bo2-trio-W2-width-10-section-under-W3-unflagged.ledproject", QStringLiteral("Mix6"),
         QStringLiteral("W2 overlaps W3 on the canvas"), true},
        {"overlap-combined-copy-of-split-member-part-2-on-original-part-2.ledproject", QStringLiteral("Unnamed Group"),
         QStringLiteral("MA overlaps MAC on the canvas"), true},
        // PP's HD picture at x 704 over PL's (BO2 8 x 2) last four columns: no processor sends
        // the projector's picture, but the design files give both one.
        {"projector-over-led-member-s8-design-overlap-unnamed.ledproject", QStringLiteral("PO14"),
         QStringLiteral("PL overlaps PP on the design canvas"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        checkOpenedRoutedAndReopened(QString::fromLatin1(c.file), [&](const char *stage) {
            SCOPED_TRACE(stage);
            const std::vector<ProcessorGroupRef> groups = store.processorGroupRefs();
            const auto group = std::find_if(groups.begin(), groups.end(), [](const ProcessorGroupRef &g) {
                return g.walls.size() >= 2;
            });
            ASSERT_NE(group, groups.end());
            EXPECT_EQ(canvasOverlapWarning(group->members()), c.phrase);
            const Pages pages = readPages(store, *group, dir.filePath(QStringLiteral("summary.pdf")));
            expectNamedOnEveryPage(pages, {c.phrase}, c.onWiringPages);
            EXPECT_TRUE(pages.unitBanner.contains(c.entry + QStringLiteral(": ") + c.phrase)) << pages.unitBanner.toStdString();
            EXPECT_TRUE(pages.factSheet.contains(QStringLiteral(u"⚠ ") + c.entry + QStringLiteral(": ") + c.phrase))
                << pages.factSheet.toStdString();
        });
    }
}

} // namespace
} // namespace vm
