// The manual that ships with the program, read through the parser: its chapters and headings,
// its reference tables and where they stand, and where every link leads.

#include "app/MenuBar.h"
#include "help/manual/BuiltInManual.h"
#include "help/manual/ManualNavigation.h"
#include "help/manual/ManualParser.h"

#include "ManualTestPrinters.h"
#include "model/PowerStandard.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <tuple>

namespace vm {
namespace {

const std::vector<ManualSection> &manual()
{
    static const std::vector<ManualSection> sections = parseManual(builtInManualText());
    return sections;
}

const ManualSection *chapterByID(const QString &id)
{
    for (const ManualSection &s : manual()) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

const ManualSection &chapter(int64_t number)
{
    const ManualSection *s = chapterByID(QStringLiteral("section") + QString::number(number));
    EXPECT_NE(s, nullptr) << number;
    static const ManualSection none;
    return s ? *s : none;
}

// The nearest "### " or "#### " heading above block index, or empty when there is none.
QString headingAbove(const ManualSection &s, size_t index)
{
    for (size_t i = index; i-- > 0;) {
        if (const auto *h = std::get_if<ManualHeading3>(&s.blocks[i]))
            return h->text;
        if (const auto *h = std::get_if<ManualHeading4>(&s.blocks[i]))
            return h->text;
    }
    return {};
}

bool hasHeading3(const ManualSection &s, const QString &text)
{
    return std::any_of(s.blocks.begin(), s.blocks.end(), [&](const ManualBlock &b) {
        const auto *h = std::get_if<ManualHeading3>(&b);
        return h && h->text == text;
    });
}

TEST(BuiltInManual, NineChaptersWithTheirTitlesAndIcons)
{
    const QString &text = builtInManualText();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.startsWith(QStringLiteral("## 1. Overview\n")));
    EXPECT_FALSE(text.contains(QLatin1Char('\r')));
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << "not valid UTF-8";

    const char16_t *expected[][2] = {
        {u"Overview", u"scope"},
        {u"Getting Started", u"play.circle"},
        {u"Navigation", u"rectangle.3.group"},
        {u"Projects & Files", u"folder"},
        {u"Inventory System", u"archivebox"},
        {u"Keyboard Shortcuts & Tips", u"keyboard"},
        {u"Reference: Supported Products", u"square.grid.3x3"},
        {u"Reference: Supported Processors", u"cpu"},
        {u"Reference: Projector Resolutions", u"videoprojector"},
    };
    ASSERT_EQ(manual().size(), std::size(expected));
    for (size_t i = 0; i < manual().size(); ++i) {
        const ManualSection &s = manual()[i];
        EXPECT_EQ(s.id, QStringLiteral("section%1").arg(i + 1));
        EXPECT_EQ(s.title, QString::fromUtf16(expected[i][0]));
        EXPECT_EQ(s.icon, QString::fromUtf16(expected[i][1]));
    }
    // The largest chapter, with the shortcut bands.
    EXPECT_GT(chapter(3).blocks.size(), 160u);
}

TEST(BuiltInManual, HeadingsAndDividersInOutlineOrder)
{
    const std::vector<std::vector<const char16_t *>> expected = {
        {},
        {u"### App Updates", u"### Launch & Welcome Screen"},
        {u"### Screen Editor", u"#### Sidebar", u"#### Brightness Slider", u"#### Screen Configuration",
         u"### Helios Processor Setup", u"### Live Stats Panel", u"#### Screen Statistics", u"### Expert Mode",
         u"### Canvas Remap", u"---", u"#### Split into Rows — column groups stacked vertically", u"---",
         u"#### Split into Columns — row bands displaced horizontally", u"---",
         u"#### Exporting a Canvas Remap screen", u"### Wiring View", u"#### Layout", u"#### Perspective Toggle",
         u"#### Signal Wiring Mode", u"#### Power Wiring Mode", u"### Gear List", u"#### Layout",
         u"#### Categories", u"#### Table Columns", u"#### Editing Quantities", u"#### Adding Items Manually",
         u"#### Custom Gear Templates", u"#### Inventory Badge", u"#### Search",
         u"#### Show/Hide Unused Inventory Items", u"### Summary", u"#### Header", u"#### Overview Cards",
         u"#### Product Mix", u"#### Screen Grid Layouts", u"#### Gear List"},
        {u"### File Format", u"### Saving", u"### Opening", u"### New Project", u"### Renaming", u"### PDF Exports",
         u"#### Export Summary PDF ", u"#### Export Media Bundle", u"#### Media Guide"},
        {u"### Loading an Inventory", u"### In-Stock Indicators", u"### Unused Items"},
        {},
        {u"### ROE Visual", u"### Absen", u"### Lightking RD Series", u"### Other"},
        {u"### Brompton Technology", u"### Novastar", u"### Colorlight", u"### Megapixel VR"},
        {},
    };
    ASSERT_EQ(manual().size(), expected.size());
    for (size_t c = 0; c < expected.size(); ++c) {
        QStringList want;
        for (const char16_t *h : expected[c])
            want.append(QString::fromUtf16(h));
        QStringList got;
        for (const ManualBlock &b : manual()[c].blocks) {
            if (const auto *h = std::get_if<ManualHeading3>(&b))
                got.append(QStringLiteral("### ") + h->text);
            else if (const auto *h4 = std::get_if<ManualHeading4>(&b))
                got.append(QStringLiteral("#### ") + h4->text);
            else if (std::holds_alternative<ManualDivider>(b))
                got.append(QStringLiteral("---"));
        }
        EXPECT_EQ(got, want) << "chapter " << c + 1;
    }
}

TEST(BuiltInManual, LeadInsOpenTheirLists)
{
    const struct
    {
        int chapter;
        const char16_t *leadIn;
        size_t bullets;
    } cases[] = {
        {1, u"**Core capabilities:**", 9},
        {2, u"**Measurement Units**", 2},
        {6, u"**Tips:**", 9},
    };
    for (const auto &c : cases) {
        const ManualSection &s = chapter(c.chapter);
        const auto it = std::find(s.blocks.begin(), s.blocks.end(),
                                  ManualBlock(ManualParagraph{QString::fromUtf16(c.leadIn)}));
        ASSERT_NE(it, s.blocks.end()) << QString::fromUtf16(c.leadIn).toStdString();
        ASSERT_NE(it + 1, s.blocks.end());
        const auto *list = std::get_if<ManualBulletList>(&*(it + 1));
        ASSERT_NE(list, nullptr) << QString::fromUtf16(c.leadIn).toStdString();
        EXPECT_EQ(size_t(list->items.size()), c.bullets) << QString::fromUtf16(c.leadIn).toStdString();
    }
    const ManualSection &summary = chapter(3);
    EXPECT_NE(std::find(summary.blocks.begin(), summary.blocks.end(),
                        ManualBlock(ManualParagraph{QStringLiteral("**Logo Management**")})),
              summary.blocks.end());
}

TEST(BuiltInManual, ReferenceTablesWordForWordInTheirPlaces)
{
    const struct
    {
        int chapter;
        const char16_t *headingAbove; // empty: the chapter's first block
        const char16_t *leadIn;       // text of a paragraph between that heading and the table
        int numberedItemsBefore;      // a numbered list of that many items stands between them
        const char16_t *table;
    } cases[] = {
        {2, u"Launch & Welcome Screen", u"**Power Standard**", 0,
         uR"tbl(| Option | Supply | Phases |
|---|---|---|
| USA / Canada | 120V · 20A · 208V 3φ | 3-phase |
| Europe 16A | 230V · 16A · 400V 3φ | 3-phase |
| Europe 32A | 230V · 32A · 400V 3φ | 3-phase |
| USA / Canada | 120V · 20A · 1φ | Single-phase |
| Europe 16A | 230V · 16A · 1φ | Single-phase |
| Europe 32A | 230V · 32A · 1φ | Single-phase |)tbl"},
        {3, u"", nullptr, 0,
         uR"tbl(| Tab | Purpose |
|---|---|
| Screen Editor | Configure and design individual screens and view live stats |
| Wiring | Assign signal ports and visualize wiring for data and power |
| Gear List | View, edit, and export the complete equipment list |
| Summary | Full project overview with grid previews and PDF export and Media Design Guide |)tbl"},
        {3, u"Categories", nullptr, 0,
         uR"tbl(| Category | Contents |
|---|---|
| Fixtures | LED tiles (full, half, corner, replacement modules) and projectors |
| Special Fixtures | Corner tiles, triangle tiles, big triangle tiles |
| Accessories | Rounded tiles, corner accents |
| Rigging — Hanging | Hanging headers, motor points |
| Rigging — Floor | Floor bases, uprights, base truss |
| Rigging — Hardware | Bolts, pins, clamps, and associated hardware |
| Signal | Processors (SX40, SQ200, S8, M2B, MCTRL4K, VX1000, VX4S, MCTRL660 Pro, Colorlight X-series, Helios), distribution boxes (XD / QD-S), network switches (Helios), Opticon Duo Fiber / Cat6a cables, etherCON/Cat5e, DP/HDMI cables |
| Power | DISTRO boxes, squid breakouts, breaker panels, SOCA/TRUE1 cabling |
| Control | Network switches, CAT cables, laptops |
| Additions | Manually added items |
| Inventory Only | Items in the active inventory not required by this project (shown when "Show Unused" is on) |)tbl"},
        {3, u"Table Columns", nullptr, 0,
         uR"tbl(| Column | Description |
|---|---|
| Item | Item name and optional notes |
| Category | Category label |
| Qty | Calculated quantity (orange if manually overridden) |
| Spare | Spare quantity (orange if manually overridden) |
| Total | Qty + Spare |
| In Stock | From active inventory: green checkmark (sufficient), yellow warning (partial), red X (short) |
| Cases | Number of road cases needed (from inventory definition) |)tbl"},
        {3, u"Screen Grid Layouts", nullptr, 0,
         uR"tbl(| Toggle | Shows |
|---|---|
| Title | Screen name and resolution pill |
| Logo | Your uploaded logo watermark |
| Zones | Processor and distribution box label overlay |
| Coords | Screen position coordinates |
| Labels | Panel Row.Col labels (e.g., 1.1) |
| Guides | Center circle and corner arc guide lines |
| SMPTE rec.709 | SMPTE color bar overlay |)tbl"},
        {4, u"Media Guide", nullptr, 3,
         uR"tbl(| Field | Description |
|---|---|
| Canvas resolution | Pixel width × height of the processor canvas |
| Physical dimensions | Width × height in ft or m (follows project unit setting) |
| Pixel pitch | Product name and mm pitch |
| Processor type | Processor name and count required |
| Refresh rate | Frames per second |
| Bit depth | Color depth (8-bit, 10-bit, 12-bit) |
| Native raster | Exact pixel resolution of the screen (panels × pixels per panel) |
| Interpolated raster | Closest standard resolution (1920×1080, 3840×2160, etc.) the processor scales to the canvas |
| Full raster | Total canvas area when multiple screens share one processor group |
| Safe area | Recommended inset in pixels for text and critical content |)tbl"},
        {5, u"In-Stock Indicators", nullptr, 0,
         uR"tbl(| Indicator | Meaning |
|---|---|
| Green checkmark + count | You have enough (stock >= total needed) |
| Yellow warning + count | Partial stock (0 < stock < total needed) |
| Red X + count | None in stock |
| — | Item not in inventory |)tbl"},
        {6, u"", nullptr, 0,
         uR"tbl(| Shortcut | Action |
|---|---|
| Ctrl+N | New project |
| Ctrl+Shift+N | Add screen |
| Ctrl+O | Open project |
| Ctrl+S | Save project |
| Ctrl+Shift+S | Save As |
| Ctrl+Shift+E | Toggle Expert Mode on/off |
| Ctrl+/ | Open Velmarind Help |
| Ctrl+A | Select all panels (Wiring view) |
| Ctrl+Z | Undo (Wiring view) |
| Ctrl+Shift+Z | Redo (Wiring view) |
| Delete / Backspace | Remove selected panels from port/circuit assignments (Wiring view) |
| Escape | Cancel / dismiss active sheet or dialog |
| Return | Confirm / apply active sheet or dialog |)tbl"},
        {7, u"ROE Visual", nullptr, 0,
         uR"tbl(| Product | Pixel W x H | Panel Size | Max Nits |
|---|---|---|---|
| ROE Graphite (GP 2.6mm) | 192 x 384 | 500 x 1000mm | 1,500 |
| ROE Graphite Half | 192 x 192 | 500 x 500mm | 1,500 |
| ROE GP 2.6mm Corner Tile | 192 x 192 | 500 x 500mm | 1,500 |
| ROE Black Onyx 3 | 144 x 144 | 500 x 500mm | 1,500 |
| ROE Black Onyx 2 | 176 x 176 | 500 x 500mm | 1,800 |
| ROE Carbon 3 | 160 x 320 | 600 x 1200mm | 1,500 |
| ROE Diamond 3.9 | 128 x 128 | 500 x 500mm | 1,500 |
| ROE Diamond 2.6 | 192 x 192 | 500 x 500mm | 1,500 |
| ROE Black Pearl 3 | 128 x 128 | 500 x 500mm | 1,500 |
| ROE Black Pearl 2 V2 | 176 x 176 | 500 x 500mm | 1,500 |
| ROE Carbon 5 | 104 x 208 | 600 x 1200mm | 6,000 |
| ROE Carbon 8 | 72 x 144 | 600 x 1200mm | 5,000 |)tbl"},
        {7, u"Absen", nullptr, 0,
         uR"tbl(| Product | Pixel W x H | Panel Size | Max Nits |
|---|---|---|---|
| Absen PL 2.5 | 200 x 200 | 500 x 500mm | 1,500 |)tbl"},
        {7, u"Lightking RD Series", u"two panel sizes", 0,
         uR"tbl(| Product | Pixel W x H | Panel Size | Max Nits |
|---|---|---|---|
| Lightking RD1.9 | 256 x 256 | 500 x 500mm | 800 |
| Lightking RD2.5 | 200 x 200 | 500 x 500mm | 800 |
| Lightking RD2.8 | 176 x 176 | 500 x 500mm | 900 |
| Lightking RD2.8 (500x1000) | 176 x 352 | 500 x 1000mm | 900 |
| Lightking RD3.9 | 128 x 128 | 500 x 500mm | 900 |
| Lightking RD3.9 (500x1000) | 128 x 256 | 500 x 1000mm | 900 |
| Lightking RD(O)3 | 128 x 128 | 500 x 500mm | 4,500 |
| Lightking RD(O)3 (500x1000) | 128 x 256 | 500 x 1000mm | 4,500 |
| Lightking RD(O)4 | 104 x 104 | 500 x 500mm | 5,000 |
| Lightking RD(O)4 (500x1000) | 104 x 208 | 500 x 1000mm | 5,000 |)tbl"},
        {7, u"Other", nullptr, 0,
         uR"tbl(| Product | Pixel W x H | Panel Size | Max Nits |
|---|---|---|---|
| Projector | Selectable (see section 9) | N/A | N/A |
| Custom Product | User-defined | User-defined | — |)tbl"},
        {8, u"Brompton Technology", nullptr, 0,
         uR"tbl(| Processor | Ports | Max Canvas | Max Pixels | Bit Depth | Distribution Box |
|---|---|---|---|---|---|
| Brompton Tessera SX40 | 40 x 1GbE (via 4 XD boxes) | 4096 x 2160 per zone | 9,000,000 | 8 / 10 / 12-bit | XD Box (10 ports each) |
| Brompton Tessera SQ200 (pre-release) | 12 x 10G SFP+ (via 1 QD-S box) | 8192 x 4320 | 36,000,000 | 8 / 10 / 12-bit | QD-S Box (12 ports) |
| Brompton Tessera S8 | 8 x 1GbE | 4096 x 2160 | 4,500,000 | 8 / 10 / 12-bit | None |
| Brompton Tessera M2B (legacy) | 4 x 1GbE | 1920 x 1080 | 1,300,000 | 8 / 10 / 12-bit | None |)tbl"},
        {8, u"Brompton Technology", u"252,000,000 / (frames per second × bit depth)", 0,
         uR"tbl(| FPS | 8-bit | 10-bit | 12-bit |
|---|---|---|---|
| 24 | 1,312,500 | 1,050,000 | 875,000 |
| 30 | 1,050,000 | 840,000 | 700,000 |
| 48 | 656,250 | 525,000 | 437,500 |
| 60 | 525,000 | 420,000 | 350,000 |
| 120 | 262,500 | 210,000 | 175,000 |)tbl"},
        {8, u"Novastar", nullptr, 0,
         uR"tbl(| Processor | Ports | Max Canvas | Max Pixels | Bit Depth | Distribution Box |
|---|---|---|---|---|---|
| Novastar MCTRL4K | 16 x 1GbE | 7680 x 7680 | 8,800,000 | 8-bit only | None |
| Novastar VX1000 | 10 x 1GbE | 10,000 x 8,192 | 4,650,000 | 8-bit only | None |
| Novastar VX4S (legacy) | 4 x 1GbE | 3,840 x 1,920 | 2,300,000 | 8-bit only | None |
| Novastar MCTRL660 Pro | 6 x 1GbE | 8,192 x 1,152 | 2,300,000 | 8-bit only | None |)tbl"},
        {8, u"Colorlight", nullptr, 0,
         uR"tbl(| Processor | Ports | Max Canvas | Max Pixels | Bit Depth | Px/Port (hard limit) |
|---|---|---|---|---|---|
| Colorlight X4 | 4 x 1GbE | 16,384 x 8,192 | 2,621,440 | 8-bit only | 655,360 |
| Colorlight X16 | 16 x 1GbE | 16,384 x 8,192 | 10,485,760 | 8-bit only | 655,360 |
| Colorlight X20 | 20 x 1GbE | 16,384 x 8,192 | 13,107,200 | 8-bit only | 655,360 |
| Colorlight X26 | 26 x 1GbE | 16,384 x 8,192 | 17,039,360 | 8-bit only | 655,360 |
| Colorlight X40 | 40 x 1GbE | 16,384 x 8,192 | 26,214,400 | 8-bit only | 655,360 |)tbl"},
        {8, u"Megapixel VR", nullptr, 0,
         uR"tbl(| Processor | Fiber Outputs | Ports (per switch) | Max Pixels | Bit Depth |
|---|---|---|---|---|
| Megapixel VR Helios | 8 x 10GbE SFP+ | 10 x 1GbE or 10 x 2.5GbE | 35,300,000 | 10 / 12-bit only |)tbl"},
        {8, u"Megapixel VR", u"per-port capacity", 0,
         uR"tbl(| FPS | 10-bit / 2.5GbE | 10-bit / 1GbE | 12-bit / 2.5GbE | 12-bit / 1GbE |
|---|---|---|---|---|
| 24 | 3,187,500 | 1,275,000 | 2,656,250 | 1,062,500 |
| 30 | 2,550,000 | 1,020,000 | 2,125,000 | 850,000 |
| 48 | 1,587,500 | 635,000 | 1,327,500 | 531,000 |
| 60 | 1,275,000 | 510,000 | 1,062,500 | 425,000 |
| 120 | 600,000 | 240,000 | 500,000 | 200,000 |)tbl"},
        {9, u"", nullptr, 0,
         uR"tbl(| Option | Pixels Wide | Pixels Tall | Aspect |
|---|---|---|---|
| HD 720p | 1280 | 720 | 16:9 |
| WXGA | 1280 | 800 | 16:10 |
| HD 1080p | 1920 | 1080 | 16:9 |
| WUXGA | 1920 | 1200 | 16:10 |
| WQHD | 2560 | 1440 | 16:9 |
| 4K UHD | 3840 | 2160 | 16:9 |
| DCI 4K | 4096 | 2160 | ~17:9 |)tbl"},    };
    size_t tablesInManual = 0;
    for (const ManualSection &s : manual())
        tablesInManual += std::count_if(s.blocks.begin(), s.blocks.end(),
                                        [](const ManualBlock &b) { return std::holds_alternative<ManualTable>(b); });
    EXPECT_EQ(tablesInManual, std::size(cases));

    for (const auto &c : cases) {
        const std::optional<ManualTable> want = parseManualTable(QString::fromUtf16(c.table).split(QLatin1Char('\n')));
        ASSERT_TRUE(want);
        const std::string name = want->headers.join(QLatin1Char('|')).toStdString() + " in chapter "
                                 + std::to_string(c.chapter);
        for (const QStringList &row : want->rows)
            EXPECT_EQ(row.size(), want->headers.size()) << name;

        const ManualSection &s = chapter(c.chapter);
        const auto it = std::find(s.blocks.begin(), s.blocks.end(), ManualBlock(*want));
        ASSERT_NE(it, s.blocks.end()) << name << " is missing or differs";
        const size_t index = size_t(it - s.blocks.begin());
        const QString heading = QString::fromUtf16(c.headingAbove);
        if (heading.isEmpty()) {
            EXPECT_EQ(index, 0u) << name;
            continue;
        }
        EXPECT_EQ(headingAbove(s, index), heading) << name;
        size_t headingIndex = index;
        while (headingIndex > 0 && headingAbove(s, headingIndex) == heading
               && !std::holds_alternative<ManualHeading3>(s.blocks[headingIndex - 1])
               && !std::holds_alternative<ManualHeading4>(s.blocks[headingIndex - 1]))
            --headingIndex;
        bool leadInFound = !c.leadIn;
        bool numberedFound = c.numberedItemsBefore == 0;
        for (size_t i = headingIndex; i < index; ++i) {
            if (const auto *p = std::get_if<ManualParagraph>(&s.blocks[i]); p && c.leadIn)
                leadInFound = leadInFound || p->text.contains(QString::fromUtf16(c.leadIn));
            if (const auto *n = std::get_if<ManualNumberedList>(&s.blocks[i]))
                numberedFound = numberedFound || n->items.size() == c.numberedItemsBefore;
        }
        EXPECT_TRUE(leadInFound) << name;
        EXPECT_TRUE(numberedFound) << name;
    }
}

// The table lines as written: "| " … "|", one "---" per column in the separator, every row
// as wide as its header, no empty cell (the parser would hide one) and no markup in a cell.
// The manual names things as the program does: each power standard as the Units menu labels
// it (name, then supply) and as a screen's own menu lists it; the Add Screen command appends
// without selecting, so the manual says the selection stays.
TEST(BuiltInManual, SaysWhatTheProgramDoes)
{
    const ManualTable *standards = nullptr;
    for (const ManualBlock &block : chapter(2).blocks) {
        const auto *table = std::get_if<ManualTable>(&block);
        if (table && !table->headers.isEmpty() && table->headers.front() == QStringLiteral("Option"))
            standards = table;
    }
    ASSERT_NE(standards, nullptr);
    ASSERT_EQ(standards->rows.size(), EnumCases<PowerStandard>::values.size());
    size_t row = 0;
    for (const PowerStandard standard : EnumCases<PowerStandard>::values) {
        const QStringList &cells = standards->rows[row++];
        ASSERT_EQ(cells.size(), 3);
        EXPECT_EQ(cells[0] + QStringLiteral(" — ") + cells[1], powerStandardMenuLabel(standard));
        EXPECT_EQ(cells[2], isThreePhase(standard) ? QStringLiteral("3-phase") : QStringLiteral("Single-phase"));
    }
    const QString text = builtInManualText();
    for (const PowerStandard standard : EnumCases<PowerStandard>::values)
        EXPECT_TRUE(text.contains(QLatin1Char('`') + storedText(standard) + QLatin1Char('`'))) << storedText(standard).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Euro Light")));
    EXPECT_FALSE(text.contains(QStringLiteral("Euro Heavy")));

    QStringList shortcutLines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("Ctrl+Shift+N")))
            shortcutLines << line;
    }
    ASSERT_EQ(shortcutLines.size(), 2);
    EXPECT_TRUE(shortcutLines[0].contains(QStringLiteral("leaves the selection where it is"))) << shortcutLines[0].toStdString();
    EXPECT_FALSE(shortcutLines[0].contains(QStringLiteral("(or press Ctrl+Shift+N)")));
    EXPECT_EQ(shortcutLines[1], QStringLiteral("| Ctrl+Shift+N | Add screen |"));
}

TEST(BuiltInManual, TableLinesAreWrittenInTheTableSyntax)
{
    const QStringList lines = builtInManualText().split(QLatin1Char('\n'));
    const auto rawCells = [](const QString &line) {
        QStringList cells = line.split(QLatin1Char('|'));
        return cells.mid(1, cells.size() - 2);
    };
    int runs = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(QLatin1Char('|')))
            continue;
        ++runs;
        const qsizetype width = rawCells(lines[i]).size();
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines[i + 1], QStringLiteral("|") + QStringLiteral("---|").repeated(width)) << i + 1;
        qsizetype j = i;
        for (; j < lines.size() && lines[j].startsWith(QLatin1Char('|')); ++j) {
            if (j == i + 1)
                continue;
            const QString &line = lines[j];
            EXPECT_TRUE(line.startsWith(QLatin1String("| ")) && line.endsWith(QLatin1Char('|'))) << j + 1;
            const QStringList cells = rawCells(line);
            EXPECT_EQ(cells.size(), width) << j + 1;
            for (const QString &cell : cells) {
                EXPECT_FALSE(cell.trimmed().isEmpty()) << j + 1;
                EXPECT_FALSE(cell.contains(QRegularExpression(QStringLiteral("[*`\\[\\]_]")))) << j + 1;
            }
        }
        i = j;
    }
    EXPECT_EQ(runs, 19);
}

// Every link: where it stands, what it selects, and whether the window can scroll to it.
TEST(BuiltInManual, EveryLinkLeadsIntoTheManual)
{
    using Place = std::tuple<QString, int64_t, QString>; // target, chapter, heading above
    std::vector<Place> found;
    const QRegularExpression link(QStringLiteral("\\]\\(([^)]*)\\)"));
    for (const ManualSection &s : manual()) {
        for (size_t i = 0; i < s.blocks.size(); ++i) {
            QStringList texts;
            std::visit(
                [&](const auto &b) {
                    using T = std::decay_t<decltype(b)>;
                    if constexpr (std::is_same_v<T, ManualBulletList> || std::is_same_v<T, ManualNumberedList>)
                        texts = b.items;
                    else if constexpr (std::is_same_v<T, ManualTable>) {
                        texts = b.headers;
                        for (const QStringList &row : b.rows)
                            texts += row;
                    } else if constexpr (!std::is_same_v<T, ManualDivider>)
                        texts = {b.text};
                },
                s.blocks[i]);
            for (const QString &text : texts) {
                for (const auto &m : link.globalMatch(text))
                    found.emplace_back(m.captured(1), s.number, headingAbove(s, i));
            }
        }
    }
    const auto place = [](const char *target, int64_t chapter, const char16_t *heading) {
        return Place{QString::fromLatin1(target), chapter, QString::fromUtf16(heading)};
    };
    std::vector<Place> expected = {
        place("#3-expert-mode", 3, u"Brightness Slider"),
        place("#3-expert-mode", 3, u"Signal Wiring Mode"),
        place("#3-expert-mode", 6, u""),
        place("#3-expert-mode", 6, u""),
        place("#3-helios-redundancy", 3, u"Screen Configuration"),
        place("#3-helios-redundancy", 3, u"Screen Configuration"),
        place("#8", 3, u"Screen Configuration"),
        place("#3-wiring-view", 3, u"Expert Mode"),
        place("#3-wiring-view", 6, u""),
        place("#3-power-wiring-mode", 3, u"Expert Mode"),
        place("#3-power-wiring-mode", 6, u""),
        place("#3-canvas-remap", 6, u""),
    };
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    // What each target shows. Two of them name no "### " heading, so the window shows chapter 3
    // without scrolling: "Power Wiring Mode" is a "#### " heading and there is no heading
    // "Helios Redundancy Modes".
    const struct
    {
        const char *target;
        const char *chapterID;
        const char16_t *heading;
        bool scrolls;
    } targets[] = {
        {"#8", "section8", nullptr, false},
        {"#3-expert-mode", "section3", u"Expert Mode", true},
        {"#3-wiring-view", "section3", u"Wiring View", true},
        {"#3-canvas-remap", "section3", u"Canvas Remap", true},
        {"#3-power-wiring-mode", "section3", u"Power Wiring Mode", false},
        {"#3-helios-redundancy", "section3", u"Helios Redundancy Modes", false},
    };
    for (const auto &t : targets) {
        const std::optional<QString> selected = handleManualLink(QUrl(QString::fromLatin1(t.target)));
        ASSERT_TRUE(selected) << t.target;
        const ManualSelection selection = resolveManualSelection(selected);
        ASSERT_TRUE(selection.chapterID) << t.target;
        EXPECT_EQ(*selection.chapterID, QString::fromLatin1(t.chapterID)) << t.target;
        const ManualSection *shown = chapterByID(*selection.chapterID);
        ASSERT_NE(shown, nullptr) << t.target;
        EXPECT_EQ(selection.heading, t.heading ? std::optional(QString::fromUtf16(t.heading)) : std::nullopt)
            << t.target;
        EXPECT_EQ(selection.heading && hasHeading3(*shown, *selection.heading), t.scrolls) << t.target;
    }

    // The sidebar shortcuts scroll to bands of chapter 3.
    for (const ManualSubsection &entry : manualSubsections())
        EXPECT_TRUE(hasHeading3(chapter(3), entry.scrollHeading)) << entry.id.toStdString();
}

} // namespace
} // namespace vm
