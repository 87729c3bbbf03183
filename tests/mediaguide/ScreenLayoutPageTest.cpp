#include "mediaguide/ScreenLayoutPage.h"

#include "grid/RenderColors.h"
#include "model/PanelSpecs.h"
#include "store/WholeFileWriter.h"
#include "support/PdfFileChecks.h"
#include "support/RecordedGuidePage.h"
#include "support/RecordingPaintDevice.h"
#include "support/ScreenBuilder.h"
#include "support/ScreenshotFolder.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vm::test {
namespace {

using Kind = PaintRecord::Kind;

const MediaGuideTheme kTheme(kMediaGuideFallbackAccent);

// The kinds of table line, known by their bands' height and shade.
enum class Line { header, mainEven, mainOdd, member, piece, note };

struct LineBand
{
    Line line;
    double height;
    double gray;
};

constexpr std::array<LineBand, 6> kBands{{{Line::header, 20, 0.18},
                                          {Line::mainEven, 20, 0.97},
                                          {Line::mainOdd, 20, 0.93},
                                          {Line::member, 17, 0.99},
                                          {Line::piece, 15, 0.95},
                                          {Line::note, 22, 0.89}}};

// One drawn table line: its kind and its cells' texts from left to right.
struct TableLine
{
    Line line;
    QStringList cells;

    friend bool operator==(const TableLine &, const TableLine &) = default;
};

void PrintTo(const TableLine &line, std::ostream *out)
{
    const char *names[] = {"header", "mainEven", "mainOdd", "member", "piece", "note"};
    *out << names[int(line.line)] << " [" << line.cells.join(QStringLiteral(" | ")).toStdString() << "]";
}

// The whole section recorded, from the pen given on a first page of the size given.
struct RecordedPage : RecordedGuidePage
{
    explicit RecordedPage(const std::vector<ScreenWall> &walls, double startPen = 40, QSizeF firstPage = kPortraitPage)
        : RecordedGuidePage([&](PDFCanvas &canvas) { drawScreenLayoutPage(canvas, walls, kTheme); }, startPen, firstPage)
    {
    }

    // Every table band in drawing order with the kind its shade says; a band may be taller than
    // its kind's height when a cell wraps.
    std::vector<std::pair<Line, PaintRecord>> bands() const
    {
        std::vector<std::pair<Line, PaintRecord>> found;
        for (const PaintRecord &fill : device.ofKind(Kind::fill)) {
            if (std::abs(fill.rect.width() - 532) > 0.01 || std::abs(fill.rect.left() - 40) > 0.01)
                continue;
            for (const LineBand &band : kBands) {
                if (fill.rect.height() > band.height - 0.01 && fill.color == whiteLevel(band.gray))
                    found.emplace_back(band.line, fill);
            }
        }
        return found;
    }

    // The lines of the cell that starts at x on a band, top down.
    std::vector<PaintRecord> cellLines(const PaintRecord &band, double x) const
    {
        std::vector<PaintRecord> found;
        for (const PaintRecord &text : textsOn(band)) {
            if (std::abs(text.rect.left() - x) < 0.5)
                found.push_back(text);
        }
        std::sort(found.begin(), found.end(),
                  [](const PaintRecord &a, const PaintRecord &b) { return a.rect.top() < b.rect.top(); });
        return found;
    }

    // The texts drawn on a band, left to right.
    std::vector<PaintRecord> textsOn(const PaintRecord &band) const
    {
        std::vector<PaintRecord> found;
        for (const PaintRecord &text : device.texts(band.page)) {
            if (text.rect.top() >= band.rect.top() - 0.01 && text.rect.top() < band.rect.bottom())
                found.push_back(text);
        }
        std::sort(found.begin(), found.end(),
                  [](const PaintRecord &a, const PaintRecord &b) { return a.rect.left() < b.rect.left(); });
        return found;
    }

    // The first line of each cell on a band, left to right: a wrapped cell's further lines
    // start at the same x below it.
    std::vector<PaintRecord> cellStarts(const PaintRecord &band) const
    {
        std::vector<PaintRecord> starts;
        for (const PaintRecord &text : textsOn(band)) {
            if (starts.empty() || std::abs(starts.back().rect.left() - text.rect.left()) > 0.5)
                starts.push_back(text);
            else if (text.rect.top() < starts.back().rect.top())
                starts.back() = text;
        }
        return starts;
    }

    // The table's lines below the column header, each cell's lines joined by a space.
    std::vector<TableLine> rows() const
    {
        std::vector<TableLine> lines;
        for (const auto &[line, band] : bands()) {
            if (line == Line::header)
                continue;
            QStringList cells;
            for (const PaintRecord &start : cellStarts(band)) {
                QStringList parts;
                for (const PaintRecord &part : cellLines(band, start.rect.left()))
                    parts << part.text.trimmed();
                cells << (parts.size() == 1 ? start.text : parts.join(QLatin1Char(' ')));
            }
            lines.push_back({line, cells});
        }
        return lines;
    }

    // The mixed-pitch note box: the one fill in the note colour.
    std::vector<PaintRecord> noteBoxes() const
    {
        std::vector<PaintRecord> found;
        for (const PaintRecord &fill : device.ofKind(Kind::fill)) {
            if (fill.color == kTheme.noteLightCG)
                found.push_back(fill);
        }
        return found;
    }
};

// Text lands on the 1/64-point grid of the font engine.
constexpr double kTextX = 1.0 / 64;

// A cell's text box starts at `top` and is its line's height rounded up, the glyphs at its bottom.
void expectTextTop(const PaintRecord &text, double top)
{
    EXPECT_GE(text.rect.top(), top - 0.01) << text.text.toStdString();
    EXPECT_LT(text.rect.top(), top + 1) << text.text.toStdString();
}

// "ROE Graphite" (GP2.6) panels are 192 × 384 pixels; 4 × 3 of them 768 × 1152.
ScreenBuilder lone(const QString &name, int64_t columns = 4, int64_t rows = 3)
{
    return makeScreen(columns, rows).named(name);
}

// `col`: the member's left edge in the group's canvas, in pixels.
ScreenBuilder member(const QUuid &group, const QString &name, int64_t col, const QString &groupName = QString())
{
    return makeScreen(4, 3).named(name).inGroup(group).with([&](ScreenWall &w) {
        w.groupName = groupName;
        w.groupPanelCol = col;
    });
}

// A member cut after `split` columns, its second piece placed at (x, 0) on the processor canvas.
ScreenBuilder splitMember(const QUuid &group, const QString &name, int64_t col, int64_t split, int64_t x,
                          CanvasRemapContentMode mode)
{
    return member(group, name, col).with([&](ScreenWall &w) {
        w.canvasSplitCol = split;
        w.canvasSplitOffsetX = x;
        w.canvasRemapContentMode = mode;
    });
}

ScreenBuilder customLone(const QString &productName)
{
    return makeScreen(2, 2).withCustomPanels(100, 100).with([&](ScreenWall &w) { w.customSpec->name = productName; });
}

TableLine main0(std::initializer_list<QString> cells) { return {Line::mainEven, cells}; }
TableLine main1(std::initializer_list<QString> cells) { return {Line::mainOdd, cells}; }
TableLine memberLine(std::initializer_list<QString> cells) { return {Line::member, cells}; }
TableLine pieceLine(std::initializer_list<QString> cells) { return {Line::piece, cells}; }
TableLine noteLine(const QString &text) { return {Line::note, {text}}; }

TEST(ScreenLayoutPage, EmptyListDrawsHeadingPreviewAndHeader)
{
    const RecordedPage page({});
    ASSERT_EQ(page.device.pages().size(), 1u);

    const PaintRecord kicker = page.text(QStringLiteral("SCREEN LAYOUT"));
    EXPECT_EQ(kicker.color, kMediaGuideFallbackAccent);
    EXPECT_EQ(kicker.font.weight(), QFont::DemiBold);
    EXPECT_NEAR(kicker.rect.left(), 40, kTextX);
    const PaintRecord title = page.text(QStringLiteral("Screens"));
    EXPECT_EQ(title.color, kBlackColor);
    EXPECT_EQ(title.font.weight(), QFont::Bold);
    EXPECT_GT(title.rect.top(), kicker.rect.bottom());

    // The rule under the heading, then the 160-point preview strip, then 18 points to the header.
    const std::vector<PaintRecord> strokes = page.device.ofKind(Kind::stroke);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].color, whiteLevel(0.82));
    EXPECT_DOUBLE_EQ(strokes[0].lineWidth, 0.5);
    EXPECT_GT(strokes[0].rect.top(), title.rect.bottom());
    const auto bands = page.bands();
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].first, Line::header);
    EXPECT_NEAR(bands[0].second.rect.top(), strokes[0].rect.top() + 14 + 160 + 18, 1e-9);

    // The header's cells in white at the four columns.
    const std::vector<PaintRecord> cells = page.textsOn(bands[0].second);
    ASSERT_EQ(cells.size(), 4u);
    const char *titles[] = {"NAME", "RESOLUTION", "PRODUCT", "PANELS"};
    const double columns[] = {48, 187.64, 310, 432.36};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cells[i].text, QLatin1String(titles[i]));
        EXPECT_NEAR(cells[i].rect.left(), columns[i], kTextX);
        EXPECT_EQ(cells[i].color, mediaGuideWhite);
        EXPECT_EQ(cells[i].font.weight(), QFont::DemiBold);
        EXPECT_DOUBLE_EQ(cells[i].font.pointSizeF(), 7.5);
        expectTextTop(cells[i], bands[0].second.rect.top() + 4);
    }

    EXPECT_NEAR(page.finalPen, bands[0].second.rect.bottom() + 18, 1e-9);
    EXPECT_TRUE(page.noteBoxes().empty());
}

TEST(ScreenLayoutPage, TableLines)
{
    const QUuid g = QUuid::createUuid();
    const QUuid h = QUuid::createUuid();
    const auto remapped = CanvasRemapContentMode::remappedCanvas;
    const auto physical = CanvasRemapContentMode::physicalLayout;
    const QString arrow = QStringLiteral(u"  ↳");
    const QString origin0 = QStringLiteral("Canvas origin: (0, 0) px");
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        std::vector<TableLine> lines;
    } cases[] = {
        {"lone screens alternate their shade from the first row",
         {lone("A"), lone("B", 2, 1), lone("C")},
         {main0({"A", "768×1152", "GP2.6", "12"}), main1({"B", "384×384", "GP2.6", "2"}),
          main0({"C", "768×1152", "GP2.6", "12"})}},
        {"member lines count: the row after a two-member group is odd",
         {member(g, "L", 0, "Main"), member(g, "R", 768), lone("Solo")},
         {main0({"Main", "1536×1152", "GP2.6", "24"}), memberLine({"L" + arrow, "768×1152", "GP2.6", "12"}),
          memberLine({"R" + arrow, "768×1152", "GP2.6", "12"}), main1({"Solo", "768×1152", "GP2.6", "12"})}},
        {"a group is tabled at its first member, strangers after it",
         {member(g, "L", 0), lone("Solo"), member(g, "R", 768), lone("Last")},
         {main0({"L", "1536×1152", "GP2.6", "24"}), memberLine({"L" + arrow, "768×1152", "GP2.6", "12"}),
          memberLine({"R" + arrow, "768×1152", "GP2.6", "12"}), main1({"Solo", "768×1152", "GP2.6", "12"}),
          main0({"Last", "768×1152", "GP2.6", "12"})}},
        {"no names: Combined, members by product, products sorted",
         {member(g, "", 0), member(g, "", 768).withProduct(ProductType::blackOnyx),
          makeScreen(2, 1).inGroup(g).with([](ScreenWall &w) { w.groupPanelCol = 1344; })},
         {main0({"Combined", "1728×1152", "BO3 + GP2.6", "26"}),
          memberLine({"GP2.6" + arrow, "768×1152", "GP2.6", "12"}),
          memberLine({"BO3" + arrow, "576×432", "BO3", "12"}),
          memberLine({"GP2.6" + arrow, "384×384", "GP2.6", "2"})}},
        {"products in code-point order: U+FF21 before U+1F600",
         {customLone(QStringLiteral(u"\U0001F600")).inGroup(h), customLone(QStringLiteral(u"\uFF21")).inGroup(h)},
         {main0({"Combined", "200×200", QStringLiteral(u"\uFF21 + \U0001F600"), "8"}),
          memberLine({QStringLiteral(u"\U0001F600") + arrow, "200×200", QStringLiteral(u"\U0001F600"), "4"}),
          memberLine({QStringLiteral(u"\uFF21") + arrow, "200×200", QStringLiteral(u"\uFF21"), "4"})}},
        // A member's manual canvas is the window of its own panels: the group reads its extent,
        // a window past the panels with its margins (it used to read 1536 × 1152).
        {"a member's manual width reaches past its panels",
         {member(g, "A", 0), member(g, "B", 768).with([](ScreenWall &w) { w.manualCanvasWidth = 3840; })},
         {main0({"A", "4608×1152", "GP2.6", "24"}), memberLine({"A" + arrow, "768×1152", "GP2.6", "12"}),
          memberLine({"B" + arrow, "768×1152", "GP2.6", "12"})}},
        // A group of one is its screen's canvas, the window (it used to read 768 × 1152).
        {"a manual canvas shows on a lone row and a group of one's, never on a member row",
         {lone("Wide").with([](ScreenWall &w) {
              w.manualCanvasWidth = 3840;
              w.manualCanvasHeight = 2160;
          }),
          member(g, "Wide", 0).with([](ScreenWall &w) {
              w.manualCanvasWidth = 3840;
              w.manualCanvasHeight = 2160;
          })},
         {main0({"Wide", "3840×2160", "GP2.6", "12"}), main1({"Wide", "3840×2160", "GP2.6", "12"}),
          memberLine({"Wide" + arrow, "768×1152", "GP2.6", "12"})}},
        {"split member: Pt.1 and Pt.2; the other member its origin; remapped-canvas note",
         {splitMember(g, "Left", 0, 2, 2000, remapped), member(g, "Right", 768, "Main")},
         {main0({"Main", "2384×1152", "GP2.6", "24"}), memberLine({"Left" + arrow, "768×1152", "GP2.6", "12"}),
          pieceLine({"Left Pt.1" + arrow, "384×1152", origin0}),
          pieceLine({"Left Pt.2" + arrow, "384×1152", QStringLiteral("Canvas origin: (2000, 0) px")}),
          memberLine({"Right" + arrow, "768×1152", "GP2.6", "12"}),
          pieceLine({QStringLiteral("Canvas origin: (768, 0) px")}),
          noteLine(QStringLiteral(u"→  Canvas Remap Active — Design directly to remapped canvas output (2384×1152). "
                                  "Segments are inline; processor mapping matches canvas layout."))}},
        // Part 2 lands at x 0, where A starts: each part is the member's own (Part 2 read A's
        // origin, (0, 0)).
        {"a part landing where another member starts keeps its own origin",
         {member(g, "A", 0, "Main"), splitMember(g, "B", 768, 2, 0, remapped).with([](ScreenWall &w) {
              w.canvasSplitOffsetY = 1152;
          })},
         {main0({"Main", "1152×2304", "GP2.6", "24"}), memberLine({"A" + arrow, "768×1152", "GP2.6", "12"}),
          pieceLine({origin0}), memberLine({"B" + arrow, "768×1152", "GP2.6", "12"}),
          pieceLine({"B Pt.1" + arrow, "384×1152", QStringLiteral("Canvas origin: (768, 0) px")}),
          pieceLine({"B Pt.2" + arrow, "384×1152", QStringLiteral("Canvas origin: (0, 1152) px")}),
          noteLine(QStringLiteral(u"→  Canvas Remap Active — Design directly to remapped canvas output (1152×2304). "
                                  "Segments are inline; processor mapping matches canvas layout."))}},
        // Counted as the Summary counts them (it read 14, the projectors as panels).
        {"a group's projectors are named beside its panels",
         {member(g, "LED", 0, "Mixed"),
          makeScreen(2, 1).named("Proj").inGroup(g).withProduct(ProductType::projector).with([](ScreenWall &w) {
              w.groupPanelCol = 768;
          }),
          makeScreen(1, 1).named("Solo").withProduct(ProductType::projector)},
         {main0({"Mixed", "4008×1152", "GP2.6 + HD Proj", "12 + 2 projectors"}),
          memberLine({"LED" + arrow, "768×1152", "GP2.6", "12"}),
          memberLine({"Proj" + arrow, "3240×1080", "HD Proj", "2"}),
          main1({"Solo", "1920×1080", "HD Proj", "1"})}},
        {"physical-layout workflow: the group's own size, then the processor canvas",
         {member(g, "Right", 768, "Main"), splitMember(g, "Left", 0, 2, 2000, physical), lone("After")},
         {main0({"Main", "1536×1152", "GP2.6", "24"}), memberLine({"Right" + arrow, "768×1152", "GP2.6", "12"}),
          pieceLine({QStringLiteral("Canvas origin: (768, 0) px")}),
          memberLine({"Left" + arrow, "768×1152", "GP2.6", "12"}),
          pieceLine({"Left Pt.1" + arrow, "384×1152", origin0}),
          pieceLine({"Left Pt.2" + arrow, "384×1152", QStringLiteral("Canvas origin: (2000, 0) px")}),
          noteLine(QStringLiteral(u"⇄  Canvas Remap Active — Design at physical layout (1536×1152). Media server "
                                  "handles remap to processor canvas (2384×1152).")),
          main1({"After", "768×1152", "GP2.6", "12"})}},
        // The group's canvas holds B at its canvas y, as its card and every file read it.
        {"remapped only through a canvas y: origins, no note",
         {member(g, "A", 0), member(g, "B", 768).with([](ScreenWall &w) { w.groupCanvasY = 1152; })},
         {main0({"A", "1536×2304", "GP2.6", "24"}), memberLine({"A" + arrow, "768×1152", "GP2.6", "12"}),
          pieceLine({origin0}), memberLine({"B" + arrow, "768×1152", "GP2.6", "12"}),
          pieceLine({QStringLiteral("Canvas origin: (768, 1152) px")})}},
        {"split columns of 0 and of the full width: origin rows instead of parts",
         {splitMember(g, "Zero", 0, 0, 2000, remapped), splitMember(g, "Full", 768, 4, 2000, remapped)},
         {main0({"Zero", "1536×1152", "GP2.6", "24"}), memberLine({"Zero" + arrow, "768×1152", "GP2.6", "12"}),
          pieceLine({origin0}), memberLine({"Full" + arrow, "768×1152", "GP2.6", "12"}),
          pieceLine({QStringLiteral("Canvas origin: (768, 0) px")}),
          noteLine(QStringLiteral(u"→  Canvas Remap Active — Design directly to remapped canvas output (1536×1152). "
                                  "Segments are inline; processor mapping matches canvas layout."))}},
        {"a group remapped by column groups alone gets no pieces",
         {member(g, "A", 0).with([](ScreenWall &w) { w.canvasSplitCols = 2; }), member(g, "B", 768)},
         {main0({"A", "1536×1152", "GP2.6", "24"}), memberLine({"A" + arrow, "768×1152", "GP2.6", "12"}),
          memberLine({"B" + arrow, "768×1152", "GP2.6", "12"})}},
        {"row bands of a lone screen: sections stacked",
         {lone("Tall", 6, 2).with([](ScreenWall &w) {
             w.canvasSplitRows = 3;
             w.canvasSplitCols = 1;
             w.canvasRowSpacingY = 10;
         })},
         {main0({"Tall", "384×2324", "GP2.6", "12"}), pieceLine({"Tall Sect.1  ↳", "384×768", origin0}),
          pieceLine({"Tall Sect.2  ↳", "384×768", QStringLiteral("Canvas origin: (0, 778) px")}),
          pieceLine({"Tall Sect.3  ↳", "384×768", QStringLiteral("Canvas origin: (0, 1556) px")}),
          noteLine(QStringLiteral(u"→  Canvas Remap Active — column groups stacked → processor canvas 384×2324 px. "
                                  "Design directly to this canvas output."))}},
        {"column groups of a lone screen without a name: bands side by side",
         {makeScreen(4, 4).with([](ScreenWall &w) { w.canvasSplitCols = 2; })},
         {main0({"GP2.6", "1536×768", "GP2.6", "16"}), pieceLine({"GP2.6 Band 1  ↳", "768×768", origin0}),
          pieceLine({"GP2.6 Band 2  ↳", "768×768", QStringLiteral("Canvas origin: (768, 0) px")}),
          noteLine(QStringLiteral(u"→  Canvas Remap Active — row bands side by side → processor canvas 1536×768 px. "
                                  "Design directly to this canvas output."))}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedPage page(c.walls);
        EXPECT_EQ(page.rows(), c.lines);
        EXPECT_EQ(page.device.pages().size(), 1u);
    }
}

// The lines of a wrapped cell joined again, as a reader takes them.
QString joined(const std::vector<PaintRecord> &lines)
{
    QStringList texts;
    for (const PaintRecord &line : lines)
        texts << line.text.trimmed();
    return texts.join(QLatin1Char(' '));
}

// A workflow note is never cut: it runs on along its band as far as the text column goes and
// wraps there when it is longer, its band growing to hold it and the table going on below.
TEST(ScreenLayoutPage, WorkflowNotesRunOnWhole)
{
    const QUuid g = QUuid::createUuid();
    const auto remapped = CanvasRemapContentMode::remappedCanvas;
    const QString remappedNote =
        QStringLiteral(u"→  Canvas Remap Active — Design directly to remapped canvas output (%1). Segments are inline; "
                       "processor mapping matches canvas layout.");
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        QString full;
    } cases[] = {
        {"remapped canvas of four-digit sizes",
         {splitMember(g, "Left", 0, 2, 2000, remapped), member(g, "Right", 768), lone("After")},
         remappedNote.arg(QStringLiteral(u"2384×1152"))},
        {"remapped canvas of nine-digit sizes",
         {splitMember(g, "Left", 0, 2, 200000000, remapped), member(g, "Right", 768), lone("After")},
         remappedNote.arg(QStringLiteral(u"200000384×1152"))},
        {"physical layout",
         {splitMember(g, "Left", 0, 2, 2000, CanvasRemapContentMode::physicalLayout), member(g, "Right", 768),
          lone("After")},
         QStringLiteral(u"⇄  Canvas Remap Active — Design at physical layout (1536×1152). Media server handles remap to "
                        "processor canvas (2384×1152).")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedPage page(c.walls, 40, QSizeF(612, 2000));
        const auto bands = page.bands();
        const auto note = std::find_if(bands.begin(), bands.end(), [](const auto &b) { return b.first == Line::note; });
        ASSERT_NE(note, bands.end());
        const std::vector<PaintRecord> lines = page.cellLines(note->second, 48);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(joined(lines).simplified(), c.full.simplified());
        for (const PaintRecord &line : lines) {
            EXPECT_FALSE(line.text.contains(QChar(0x2026))) << line.text.toStdString();
            EXPECT_LE(line.rect.right(), 572 + 0.01) << line.text.toStdString();
            EXPECT_LE(line.rect.bottom(), note->second.rect.bottom() + 0.01) << line.text.toStdString();
        }
        // A longer note takes more lines and a taller band.
        EXPECT_NEAR(note->second.rect.height(), 22 + (lines.back().rect.top() - lines.front().rect.top()), 1.0);
        // The lone screen after the group and its guide still has its own row.
        EXPECT_EQ(bands.back().first, Line::mainOdd);
        EXPECT_EQ(page.cellLines(bands.back().second, 48).at(0).text, QStringLiteral("After"));
    }
}

// A long group, screen or product name wraps inside its column instead of running into the next
// cell or being cut; its band grows and short cells stay on their first line.
TEST(ScreenLayoutPage, LongCellsWrapInsideTheirColumn)
{
    const QUuid g = QUuid::createUuid();
    const QString longGroup = QStringLiteral("Upstage Mixed Processor Group North");
    const QString longScreen = QStringLiteral("Upstage left wing screen beside the band riser");
    const QString longProduct = QStringLiteral("Custom Panel Built For The North Wing Riser");
    const RecordedPage page({member(g, longScreen, 0, longGroup), member(g, "Right", 768), lone("Side", 4, 2),
                             customLone(longProduct).named(QStringLiteral("Custom"))});
    const double columns[] = {48, 187.64, 310, 432.36};
    std::vector<std::pair<Line, PaintRecord>> rows;
    for (const auto &band : page.bands()) {
        if (band.first != Line::header)
            rows.push_back(band);
    }
    ASSERT_EQ(rows.size(), 5u);
    const auto expectCell = [&](const PaintRecord &band, double x, double next, const QString &text) {
        const std::vector<PaintRecord> lines = page.cellLines(band, x);
        EXPECT_EQ(joined(lines).simplified(), text.simplified());
        for (const PaintRecord &line : lines)
            EXPECT_LE(line.rect.right(), next) << line.text.toStdString();
        return lines.size();
    };
    // The group row: the name on two lines or more, the band taller than 20.
    EXPECT_GT(expectCell(rows[0].second, 48, columns[1], longGroup), 1u);
    EXPECT_GT(rows[0].second.rect.height(), 20);
    EXPECT_EQ(page.cellLines(rows[0].second, columns[1]).size(), 1u);
    // The member row's label, with its arrow.
    EXPECT_GT(expectCell(rows[1].second, 62, columns[1], longScreen + QStringLiteral(u"  ↳")), 1u);
    EXPECT_GT(rows[1].second.rect.height(), 17);
    // Short rows keep their heights.
    EXPECT_DOUBLE_EQ(rows[2].second.rect.height(), 17);
    EXPECT_DOUBLE_EQ(rows[3].second.rect.height(), 20);
    // A long product wraps before the panel count.
    EXPECT_GT(expectCell(rows[4].second, columns[2], columns[3], longProduct), 1u);
    // Bands follow each other without gaps.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_NEAR(rows[i].second.rect.top(), rows[i - 1].second.rect.bottom(), 1e-9) << i;
}

// A second piece stacked straight under the first (same canvas x) is still its own row, with
// its own origin, not the first piece over again.
TEST(ScreenLayoutPage, StackedSecondPieceShowsItsOwnOrigin)
{
    const QUuid g = QUuid::createUuid();
    const RecordedPage page({splitMember(g, "Ribbon", 0, 2, 0, CanvasRemapContentMode::remappedCanvas)
                                 .with([](ScreenWall &w) { w.canvasSplitOffsetY = 600; }),
                             member(g, "Tail", 768)});
    QStringList origins;
    for (const QString &text : page.allTexts()) {
        if (text.startsWith(QStringLiteral("Canvas origin")))
            origins << text;
    }
    ASSERT_GE(origins.size(), 2);
    EXPECT_EQ(origins[0], QStringLiteral("Canvas origin: (0, 0) px"));
    EXPECT_EQ(origins[1], QStringLiteral("Canvas origin: (0, 600) px"));
}

// Where each kind of cell goes and how it looks.
TEST(ScreenLayoutPage, CellPlacesFontsAndColours)
{
    const QUuid g = QUuid::createUuid();
    // A tall page keeps the remap guides beside their notes.
    const RecordedPage page({splitMember(g, "Left", 0, 2, 2000, CanvasRemapContentMode::remappedCanvas),
                             member(g, "Right", 768, "Main"),
                             lone("Tall", 6, 2).with([](ScreenWall &w) { w.canvasSplitRows = 2; })},
                            40, QSizeF(612, 2000));
    const auto bands = page.bands();
    const QColor piece = detail::srgbColor(0.35, 0.2, 0.55);
    const QColor note = detail::srgbColor(0.5, 0.3, 0.0);
    struct Cell
    {
        double x;
        double size;
        QFont::Weight weight;
        bool mono;
        QColor color;
    };
    const auto check = [&](Line line, size_t nth, double textTop, const std::vector<Cell> &expected) {
        SCOPED_TRACE(int(line));
        std::vector<PaintRecord> ofLine;
        for (const auto &[kind, band] : bands) {
            if (kind == line)
                ofLine.push_back(band);
        }
        ASSERT_GT(ofLine.size(), nth);
        const std::vector<PaintRecord> cells = page.cellStarts(ofLine[nth]);
        ASSERT_EQ(cells.size(), expected.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(cells[i].text.toStdString());
            EXPECT_NEAR(cells[i].rect.left(), expected[i].x, kTextX);
            EXPECT_DOUBLE_EQ(cells[i].font.pointSizeF(), expected[i].size);
            EXPECT_EQ(cells[i].font.weight(), expected[i].weight);
            EXPECT_EQ(cells[i].font.family(), expected[i].mono ? kPDFMonoFamily : kPDFSansFamily);
            EXPECT_EQ(cells[i].color, expected[i].color);
            expectTextTop(cells[i], ofLine[nth].rect.top() + textTop);
        }
    };
    const QColor black = kBlackColor;
    const QColor gray = pdfDarkGray();
    check(Line::mainEven, 0, 4,
          {{48, 8, QFont::DemiBold, false, black}, {187.64, 8, QFont::Normal, true, black},
           {310, 7.5, QFont::Normal, false, black}, {432.36, 8, QFont::Normal, true, black}});
    check(Line::member, 0, 3,
          {{62, 7, QFont::Normal, false, gray}, {187.64, 7, QFont::Normal, true, gray},
           {310, 7, QFont::Normal, false, gray}, {432.36, 7, QFont::Normal, true, gray}});
    // A group's part, a group's origin, a lone screen's section.
    check(Line::piece, 0, 2,
          {{76, 6.5, QFont::Normal, false, piece}, {187.64, 6.5, QFont::Normal, true, piece},
           {310, 6.5, QFont::Normal, true, piece}});
    check(Line::piece, 2, 2, {{76, 6.5, QFont::Normal, true, piece}});
    check(Line::piece, 3, 2,
          {{62, 6.5, QFont::Normal, false, piece}, {187.64, 6.5, QFont::Normal, true, piece},
           {310, 6.5, QFont::Normal, true, piece}});
    check(Line::note, 0, 4, {{48, 7, QFont::Normal, false, note}});
    check(Line::note, 1, 4, {{48, 7, QFont::Normal, false, note}});

    // Bands follow each other without gaps, except that each remap note is followed by its unit's
    // content guide: a box 4 points below the note, the table going on 6 points below the box.
    const QColor guideTint = detail::srgbColor(0.24, 0.13, 0.4, 0.08);
    const auto guideBelow = [&](const PaintRecord &note) {
        for (const PaintRecord &fill : page.device.ofKind(Kind::fill)) {
            if (fill.color == guideTint && std::abs(fill.rect.top() - (note.rect.bottom() + 4)) < 1e-9)
                return fill.rect.bottom() + 6;
        }
        ADD_FAILURE() << "no content guide below the note at " << note.rect.top();
        return note.rect.bottom();
    };
    const auto after = [&](size_t i) {
        return bands[i].first == Line::note ? guideBelow(bands[i].second) : bands[i].second.rect.bottom();
    };
    for (size_t i = 1; i < bands.size(); ++i)
        EXPECT_NEAR(bands[i].second.rect.top(), after(i - 1), 1e-9) << i;
    EXPECT_NEAR(page.finalPen, after(bands.size() - 1) + 18, 1e-9);
}

// A group of Vanish panels beside another product, for the closing note.
std::vector<ScreenWall> remapAndMixedFixture()
{
    const QUuid g = QUuid::createUuid();
    const QUuid m = QUuid::createUuid();
    return {lone("First"), splitMember(g, "Left", 0, 2, 2000, CanvasRemapContentMode::remappedCanvas),
            member(g, "Right", 768, "Main"), member(m, "Vanish", 0).withProduct(ProductType::roeVanishV8SMKII),
            member(m, "Graphite", 448)};
}

TEST(ScreenLayoutPage, MixedPitchNoteClosesTheSection)
{
    const RecordedPage page(remapAndMixedFixture(), 40, QSizeF(612, 2000));
    const std::vector<PaintRecord> boxes = page.noteBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].rect.top(), page.bands().back().second.rect.bottom() + 18, 1e-9);
    EXPECT_EQ(page.text(QStringLiteral(u"MIXED-PITCH GROUP DETECTED — PHYSICAL MASTER WORKFLOW")).color,
              kMediaGuideFallbackAccent);
    const QString body = page.allTexts().join(QLatin1Char(' '));
    EXPECT_TRUE(body.contains(QStringLiteral("ROE Vanish V8S MKII"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("Physical Master"))) << body.toStdString();

    // No mixed group, no note; a Vanish screen on its own does not count.
    const RecordedPage plain({lone("A"), lone("V").withProduct(ProductType::roeVanishV8SMKII)});
    EXPECT_TRUE(plain.noteBoxes().empty());
}

// Every table line and the closing note, at the room each asks for; a continued table repeats
// neither heading nor column header.
TEST(ScreenLayoutPage, BreaksAtEachThreshold)
{
    const std::vector<ScreenWall> walls = remapAndMixedFixture();
    const RecordedPage tall(walls, 40, QSizeF(612, 5000));
    ASSERT_EQ(tall.device.pages().size(), 1u);
    const auto bands = tall.bands();
    const std::vector<PaintRecord> boxes = tall.noteBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    std::vector<RoomTest<RecordedPage>> points;
    const std::map<Line, double> rooms{{Line::mainEven, 70}, {Line::mainOdd, 70}, {Line::member, 67},
                                       {Line::piece, 65}, {Line::note, 72}};
    const auto nominal = [](Line line) {
        return std::find_if(kBands.begin(), kBands.end(), [&](const LineBand &b) { return b.line == line; })->height;
    };
    // Each table line after the header, including the first; a line grown by a wrapped cell asks
    // for that much more.
    for (size_t i = 1; i < bands.size(); ++i) {
        const double room = rooms.at(bands[i].first) + bands[i].second.rect.height() - nominal(bands[i].first);
        points.push_back({"line " + std::to_string(i), bands[i].second.rect.top(), room,
                          [i](const RecordedPage &p) {
                              const PaintRecord band = p.bands().at(i).second;
                              return Landing{band.page, band.rect.top()};
                          }});
    }
    points.push_back({"closing note", boxes[0].rect.top(), 120, [](const RecordedPage &p) {
                          const PaintRecord box = p.noteBoxes().at(0);
                          return Landing{box.page, box.rect.top()};
                      }});
    ASSERT_EQ(points.size(), 12u);

    expectEachRoomTestBreaks(points, [&](double pen) { return RecordedPage(walls, pen); }, tall.allTexts());
}

// The shade counter runs on across pages: the first row on a new page keeps its place in the
// alternation.
TEST(ScreenLayoutPage, ShadeRunsOnAcrossPages)
{
    std::vector<ScreenWall> walls;
    for (int i = 0; i < 40; ++i)
        walls.push_back(lone(QStringLiteral("S%1").arg(i)));
    const RecordedPage page(walls);
    ASSERT_EQ(page.device.pages().size(), 2u);
    const auto bands = page.bands();
    ASSERT_EQ(bands.size(), 41u);
    EXPECT_EQ(bands[0].first, Line::header);
    for (size_t i = 1; i < bands.size(); ++i)
        EXPECT_EQ(bands[i].first, i % 2 == 1 ? Line::mainEven : Line::mainOdd) << i;
    const auto firstOnPage2 = std::find_if(bands.begin(), bands.end(), [](const auto &b) { return b.second.page == 1; });
    ASSERT_NE(firstOnPage2, bands.end());
    EXPECT_DOUBLE_EQ(firstOnPage2->second.rect.top(), 40);
    // The band before the break ended with less than 70 points left below it.
    const auto &lastOnPage1 = *(firstOnPage2 - 1);
    EXPECT_LT(792 - 40 - lastOnPage1.second.rect.bottom(), 70);
    EXPECT_GE(792 - 40 - lastOnPage1.second.rect.top(), 70);
}

// A real file as poppler reads it: many screens and remapped groups over several letter pages.
TEST(ScreenLayoutPage, WrittenAsARealPDF)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("guide.pdf"));
    std::vector<ScreenWall> walls;
    QStringList expected{QStringLiteral("SCREEN LAYOUT"), QStringLiteral("Screens"),
                         QStringLiteral("NAME RESOLUTION PRODUCT PANELS")};
    for (int i = 1; i <= 12; ++i) {
        const QUuid g = QUuid::createUuid();
        const QString n = QString::number(i);
        walls.push_back(lone(QStringLiteral("Screen ") + n, i % 5 + 1, 2));
        walls.push_back(splitMember(g, QStringLiteral("Left ") + n, 0, 2, 3000,
                                    i % 2 ? CanvasRemapContentMode::remappedCanvas : CanvasRemapContentMode::physicalLayout));
        walls.push_back(member(g, QStringLiteral("Right ") + n, 768, QStringLiteral("Group ") + n));
        walls.push_back(lone(QStringLiteral("Bands ") + n, 4, 4).with([](ScreenWall &w) { w.canvasSplitCols = 2; }));

        expected << QStringLiteral("Screen ") + n + QLatin1Char(' ')
                        + QString::number(192 * (i % 5 + 1)) + QStringLiteral(u"×768 GP2.6 ")
                        + QString::number(2 * (i % 5 + 1))
                 << QStringLiteral("Group ") + n + (i % 2 ? QStringLiteral(u" 3384×1152") : QStringLiteral(u" 1536×1152"))
                        + QStringLiteral(" GP2.6 24")
                 << QStringLiteral(u"Left ") + n + QStringLiteral(u" ↳ 768×1152 GP2.6 12")
                 << QStringLiteral(u"Left ") + n + QStringLiteral(u" Pt.1 ↳ 384×1152 Canvas origin: (0, 0) px")
                 << QStringLiteral(u"Left ") + n + QStringLiteral(u" Pt.2 ↳ 384×1152 Canvas origin: (3000, 0) px")
                 << QStringLiteral(u"Right ") + n + QStringLiteral(u" ↳ 768×1152 GP2.6 12")
                 << QStringLiteral("Canvas origin: (768, 0) px")
                 << (i % 2 ? QStringLiteral(u"→ Canvas Remap Active — Design directly to remapped canvas output (3384×1152).")
                           : QStringLiteral(u"⇄ Canvas Remap Active — Design at physical layout (1536×1152)."))
                 // The whole note, never cut short.
                 << (i % 2 ? QStringLiteral("Segments are inline; processor mapping matches canvas layout.")
                           : QStringLiteral("Media server handles remap to processor canvas (3384×1152)."))
                 << QStringLiteral(u"CANVAS REMAP — CONTENT GUIDE: GROUP ") + n
                 << QStringLiteral("Bands ") + n + QStringLiteral(u" 1536×768 GP2.6 16")
                 << QStringLiteral("Bands ") + n + QStringLiteral(u" Band 1 ↳ 768×768 Canvas origin: (0, 0) px")
                 << QStringLiteral("Bands ") + n + QStringLiteral(u" Band 2 ↳ 768×768 Canvas origin: (768, 0) px")
                 << QStringLiteral(u"row bands side by side → processor canvas 1536×768 px.")
                 << QStringLiteral(u"CANVAS REMAP — CONTENT GUIDE: BANDS ") + n
                 << QStringLiteral("Bands ") + n + QStringLiteral(u" Band 2 768 × 768 px (768, 0)");
    }
    const QUuid mixed = QUuid::createUuid();
    walls.push_back(member(mixed, "Vanish", 0).withProduct(ProductType::roeVanishV8SMKII));
    walls.push_back(member(mixed, "Graphite", 448));
    expected << QStringLiteral(u"MIXED-PITCH GROUP DETECTED — PHYSICAL MASTER WORKFLOW");

    ASSERT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawScreenLayoutPage(canvas, walls, kTheme); });
    }));
    const RecordedPage recorded(walls);
    const size_t pages = recorded.device.pages().size();
    ASSERT_GE(pages, 4u);
    EXPECT_EQ(pdfPageSizes(path), std::vector<QSizeF>(pages, kPortraitPage));

    const QString all = pdfDocumentText(path, int(pages));
    expectTextsInOrder(all, expected);
    // Every row once: no heading or column header repeated on the later pages.
    EXPECT_EQ(all.count(QStringLiteral("SCREEN LAYOUT")), 1);
    EXPECT_EQ(all.count(QStringLiteral("RESOLUTION")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Left 7 Pt.2")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Group 12 ")), 1);

    // Page 1 at 2 pixels a point: the dark column header, the first row's light shade.
    const ScreenshotFolder shots;
    const QImage page = pdfPageImage(path, 1, 144, shots.file(QStringLiteral("screen-layout-page1")));
    ASSERT_EQ(page.size(), QSize(1224, 1584));
    const auto bands = recorded.bands();
    const auto at2 = [&](const QImage &image, double x, double y) { return image.pixelColor(int(x * 2), int(y * 2)); };
    EXPECT_NEAR(at2(page, 560, bands[0].second.rect.top() + 2).red(), 46, 2);
    EXPECT_NEAR(at2(page, 560, bands[1].second.rect.top() + 1).red(), 247, 2);
    const QImage second = pdfPageImage(path, 2, 144, shots.file(QStringLiteral("screen-layout-page2")));
    ASSERT_FALSE(second.isNull());
    // The continued table starts at the top margin with a table line, not a header.
    EXPECT_GT(at2(second, 560, 41).red(), 200);
    // The last page closes with the mixed-pitch note box in the washed accent.
    const std::vector<PaintRecord> boxes = recorded.noteBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].page, int(pages) - 1);
    const QImage last = pdfPageImage(path, int(pages), 144, shots.file(QStringLiteral("screen-layout-last")));
    const QColor fill = at2(last, 560, boxes[0].rect.bottom() - 3);
    const QColor expectedFill = kTheme.noteLightCG.toRgb();
    EXPECT_NEAR(fill.red(), expectedFill.red(), 2);
    EXPECT_NEAR(fill.green(), expectedFill.green(), 2);
    EXPECT_NEAR(fill.blue(), expectedFill.blue(), 2);
}

} // namespace
} // namespace vm::test
