// A group member cut at a split column whose second part the group's canvas folds away from its
// first, designed as it stands in the room: the member unfolds there and what stands beside its
// first part stands on beside its unfolded columns, so no two members share pixels of the design
// canvas that they do not share on the group's canvas; where the stored places cannot tell, the
// pages that name overlaps name it. The crew's shows read back from the written files by
// independent readers (python's ElementTree for the SVG templates, node for the After Effects
// script), and generated groups in both content modes with LED and projector members beside,
// above, below and left of one or more folded members.

#include "GroupCanvasChecks.h"

#include "mediaguide/MediaGuideGeometry.h"
#include "model/GroupExtents.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenLabels.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringSidebarFigures.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/OpenedReproShow.h"
#include "support/SeededGenerator.h"
#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <set>

namespace vm {
namespace {

using test::CanvasBox;

CanvasBox boxOf(const PixelRect &r)
{
    return {r.x, r.y, r.width, r.height};
}

// The written SVG file read by python's ElementTree: its size and each translated group's box.
struct SvgRead
{
    int64_t width = 0;
    int64_t height = 0;
    std::vector<std::pair<QString, CanvasBox>> regions;
    // Every rectangle outside a clip path, where it stands on the document.
    std::vector<CanvasBox> rects;
};

SvgRead readSvgWithPython(const QString &path)
{
    const test::ToolRun run =
        test::runTool(QStringLiteral("python3"), {test::dataPath(QStringLiteral("exports/svg/read_regions.py")), path});
    EXPECT_TRUE(run.ok) << run.errors.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(run.output.toUtf8()).object();
    SvgRead read{root.value(QStringLiteral("width")).toInteger(), root.value(QStringLiteral("height")).toInteger(), {}, {}};
    for (const QJsonValue &value : root.value(QStringLiteral("regions")).toArray()) {
        const QJsonObject r = value.toObject();
        read.regions.push_back({r.value(QStringLiteral("id")).toString(),
                                {r.value(QStringLiteral("x")).toInteger(), r.value(QStringLiteral("y")).toInteger(),
                                 r.value(QStringLiteral("w")).toInteger(), r.value(QStringLiteral("h")).toInteger()}});
    }
    for (const QJsonValue &value : root.value(QStringLiteral("rects")).toArray()) {
        const QJsonObject r = value.toObject();
        read.rects.push_back({r.value(QStringLiteral("x")).toInteger(), r.value(QStringLiteral("y")).toInteger(),
                              r.value(QStringLiteral("w")).toInteger(), r.value(QStringLiteral("h")).toInteger()});
    }
    return read;
}

// The After Effects script checked by node, then run once in the stand-in project
// (run_in_mock.js): the compositions it made, by name.
std::map<QString, QJsonObject> scriptCompositions(const QString &jsxPath, const QString &folder)
{
    // node reads a file by its extension: the same text as plain JavaScript.
    const QString js = QDir(folder).filePath(QStringLiteral("script.js"));
    EXPECT_TRUE(QFile::copy(jsxPath, js));
    const test::ToolRun checked = test::runTool(QStringLiteral("node"), {QStringLiteral("--check"), js});
    EXPECT_TRUE(checked.ok) << checked.errors.toStdString();
    const test::ToolRun run = test::runTool(
        QStringLiteral("node"), {test::dataPath(QStringLiteral("exports/aescript/run_in_mock.js")), jsxPath, QStringLiteral("1")});
    EXPECT_TRUE(run.ok) << run.errors.toStdString();
    std::map<QString, QJsonObject> comps;
    const QJsonArray runs = QJsonDocument::fromJson(run.output.toUtf8()).object().value(QStringLiteral("runs")).toArray();
    if (runs.isEmpty())
        return comps;
    const QJsonObject state = runs.last().toObject();
    EXPECT_TRUE(state.value(QStringLiteral("error")).isNull()) << state.value(QStringLiteral("error")).toString().toStdString();
    for (const QJsonValue &item : state.value(QStringLiteral("items")).toArray()) {
        const QJsonObject comp = item.toObject();
        if (comp.value(QStringLiteral("type")).toString() == QStringLiteral("comp"))
            comps[comp.value(QStringLiteral("name")).toString()] = comp;
    }
    return comps;
}

// ---- The crew's shows ------------------------------------------------------------------------

struct FoldShow
{
    const char *file;
    // The group's canvas and its parts, as the processor takes them.
    CanvasBox canvas;
    // The design canvas and each member whole on it, in member order.
    CanvasBox design;
    std::vector<CanvasBox> designPlaces;
    // The group's size as it stands, as the cards give it.
    const char *size;

    friend void PrintTo(const FoldShow &show, std::ostream *out) { *out << show.file; }
};

class FoldedSplitMemberShows : public test::OpenedReproShow<::testing::TestWithParam<FoldShow>>
{
protected:
    void expectDesignedUnfolded(const char *step)
    {
        SCOPED_TRACE(step);
        const FoldShow &show = GetParam();
        const std::vector<ScreenWall> walls = store.walls();
        std::vector<ScreenWall> members;
        for (const ScreenWall &wall : walls) {
            if (wall.processorGroupID && wall.processorGroupID == walls.front().processorGroupID)
                members.push_back(wall);
        }
        ASSERT_EQ(members.size(), show.designPlaces.size());
        const std::vector<const ScreenWall *> refs = addressesOf(members);
        const GroupMembers group(refs);

        // The processor's canvas stands as it was, nothing over anything.
        EXPECT_EQ(canvasWidth(group), show.canvas.w);
        EXPECT_EQ(canvasHeight(group), show.canvas.h);
        EXPECT_TRUE(canvasOverlapTexts(group).empty());

        // The one design canvas, and the guide's figure of it.
        const GroupCanvasLayout design = groupDesignLayout(group);
        EXPECT_EQ((CanvasBox{0, 0, design.width, design.height}), show.design);
        std::vector<CanvasBox> places;
        std::vector<test::PartPlace> parts;
        for (const GroupMemberPlace &place : design.places) {
            places.push_back(boxOf(place.rect));
            const size_t member = size_t(std::find(refs.begin(), refs.end(), place.member) - refs.begin());
            parts.push_back({member, 0, place.member->widthPanels, boxOf(place.rect), QString()});
        }
        EXPECT_EQ(places, show.designPlaces);
        EXPECT_EQ(canvasPixelExtent(members), (PixelExtent{show.design.w, show.design.h}));
        // The metres read the members as they stand too: unfolded, the others beside.
        EXPECT_EQ(combinedSizeText(members, true), QString::fromUtf8(show.size));

        const QString folder = dir.filePath(QString::fromLatin1(step));
        ASSERT_TRUE(QDir().mkpath(folder));
        const test::ShowDesignFiles files = test::writeShowDesignFiles(walls, folder);
        test::expectDesignFilesRead(walls, members, files, show.design, parts, show.designPlaces, QString());

        // The SVG template and the surfaces read by ElementTree: the artboard is the design canvas,
        // each member's surface at its place on it.
        const std::vector<DisplayUnit> units = buildDisplayUnits(walls);
        ASSERT_FALSE(units.empty());
        const QString base = sanitizeDesignFileName(units.front().serifName);
        const SvgRead svg = readSvgWithPython(QDir(files.svgFolder).filePath(base + QStringLiteral(".svg")));
        EXPECT_EQ(svg.width, show.design.w);
        EXPECT_EQ(svg.height, show.design.h);
        std::vector<CanvasBox> read;
        for (const auto &[id, box] : svg.regions)
            read.push_back(box);
        EXPECT_EQ(read, show.designPlaces);
        const SvgRead surfaces = readSvgWithPython(QDir(files.svgFolder).filePath(QStringLiteral("Show_Surfaces.svg")));
        std::vector<CanvasBox> onSurfaces;
        EXPECT_EQ(surfaces.width, show.design.w);
        for (const CanvasBox &box : surfaces.rects) {
            if (box != CanvasBox{0, 0, show.design.w, show.design.h})
                onSurfaces.push_back(box);
        }
        EXPECT_EQ(onSurfaces, show.designPlaces);

        // The After Effects script: node takes it; the group's design and combined compositions
        // are the design canvas, each member's layer centred on its place.
        const QString jsx = QDir(folder).filePath(QStringLiteral("Show_AE.jsx"));
        const std::map<QString, QJsonObject> comps = scriptCompositions(jsx, folder);
        for (const char *suffix : {"_design", "_combined"}) {
            const auto comp = comps.find(units.front().serifName + QLatin1String(suffix));
            ASSERT_NE(comp, comps.end()) << suffix;
            EXPECT_EQ(comp->second.value(QStringLiteral("width")).toInteger(), show.design.w) << suffix;
            EXPECT_EQ(comp->second.value(QStringLiteral("height")).toInteger(), show.design.h) << suffix;
        }
        const auto combined = comps.find(units.front().serifName + QStringLiteral("_combined"));
        ASSERT_NE(combined, comps.end());
        const QJsonArray layers = combined->second.value(QStringLiteral("layers")).toArray();
        std::vector<std::pair<int64_t, int64_t>> centres;
        for (const QJsonValue &layer : layers) {
            const QJsonValue position = layer.toObject().value(QStringLiteral("values")).toObject().value(QStringLiteral("Position"));
            if (position.isArray())
                centres.push_back({position.toArray().at(0).toInteger(), position.toArray().at(1).toInteger()});
        }
        for (const CanvasBox &place : show.designPlaces) {
            const std::pair<int64_t, int64_t> centre{place.x + place.w / 2, place.y + place.h / 2};
            EXPECT_NE(std::find(centres.begin(), centres.end(), centre), centres.end())
                << "no layer centred on " << centre.first << ", " << centre.second;
        }

        // The guide's remap box names the design canvas as the physical arrangement of all screens.
        static const QRegularExpression arrangement(
            QStringLiteral("Design canvas:\\s*(\\d+) × (\\d+) px\\s*\\(physical arrangement of all screens\\)"));
        const QRegularExpressionMatch named = arrangement.match(files.guide);
        ASSERT_TRUE(named.hasMatch());
        EXPECT_EQ(named.captured(1).toLongLong(), show.design.w);
        EXPECT_EQ(named.captured(2).toLongLong(), show.design.h);
    }
};

TEST_P(FoldedSplitMemberShows, MembersStandBesideTheUnfoldedMemberInEveryDesignFile)
{
    checkOpenedRoutedAndReopened(QString::fromLatin1(GetParam().file),
                                 [this](const char *step) { expectDesignedUnfolded(step); });
}

INSTANTIATE_TEST_SUITE_P(
    Shows, FoldedSplitMemberShows,
    ::testing::Values(
        // X16: TA DM2.6 8 x 3 (1,536 x 576) split at column 4, its second part below at (0, 576);
        // TB DM2.6 4 x 3 at x 768 beside TA's first part. The design canvas read 1,536 x 576 with TB
        // inside TA's columns 4-7.
        FoldShow{"design-canvas-member-beside-folded-split-member-dm26-x16.ledproject",
                 {0, 0, 1536, 1152},
                 {0, 0, 2304, 576},
                 {{0, 0, 1536, 576}, {1536, 0, 768, 576}},
                 // 4 m of TA and 2 m of TB beside it (it read 4 m, TB inside TA).
                 "6w × 1.5h (m)"},
        // S8: SQ BO2 8 x 3 (1,408 x 528) split at column 4, its second part below at (0, 528); an
        // HD projector at x 704 beside SQ's first part. The projector stood over SQ's columns 4-7.
        FoldShow{"design-canvas-projector-beside-folded-split-member-s8.ledproject",
                 {0, 0, 704, 1056},
                 {0, 0, 3328, 1080},
                 {{0, 0, 1408, 528}, {1408, 0, 1920, 1080}},
                 // A projector measures nothing.
                 "4w × 1.5h (m)"}));

// ---- Where the stored places cannot tell ------------------------------------------------------

// DM2.6 panels are 192 px square.
ScreenWall dm26(const QUuid &group, const QString &name, int64_t columns, int64_t x, int64_t y = 0)
{
    ScreenWall wall = test::makeScreen(ProductType::roeDiamond26, columns, 3).named(name).inGroup(group);
    wall.processorType = ProcessorType::colorlightX16;
    wall.groupPanelCol = x;
    wall.groupPanelRow = y;
    return wall;
}

ScreenWall folded(ScreenWall wall, int64_t split, int64_t x, int64_t y, CanvasRemapContentMode mode)
{
    wall.canvasSplitCol = split;
    wall.canvasSplitOffsetX = x;
    wall.canvasSplitOffsetY = y;
    wall.canvasRemapContentMode = mode;
    return wall;
}

// A member moved down the group's canvas by its canvas y stands on the processor's canvas apart
// from a folded member it stands over in the room: the design canvas cannot hold both apart, so
// the pages name it; designed on the group's canvas, nothing is named.
TEST(FoldedSplitMemberDesignCanvas, AnOverlapThePlacesCannotTellIsNamed)
{
    const QUuid g = QUuid::createUuid();
    for (const CanvasRemapContentMode mode : {CanvasRemapContentMode::physicalLayout, CanvasRemapContentMode::remappedCanvas}) {
        SCOPED_TRACE(storedText(mode).toStdString());
        ScreenWall low = dm26(g, QStringLiteral("TC"), 4, 384);
        low.groupCanvasY = 1200;
        const std::vector<ScreenWall> members{folded(dm26(g, QStringLiteral("TA"), 8, 0), 4, 0, 576, mode),
                                              dm26(g, QStringLiteral("TB"), 4, 768), low};
        const std::vector<const ScreenWall *> refs = addressesOf(members);
        const std::vector<QString> texts = canvasOverlapTexts(refs);
        const ProcessorGroupRef entry{g, refs};
        const std::vector<QString> pages = processorUnitWarnings(std::span<const ProcessorGroupRef>(&entry, 1));
        const SignalWiringWarning sidebar = signalWiringWarning(refs);
        if (mode == CanvasRemapContentMode::remappedCanvas) {
            EXPECT_TRUE(texts.empty());
            EXPECT_TRUE(pages.empty());
            EXPECT_TRUE(sidebar.text.isEmpty());
            continue;
        }
        // TB stands on beside TA; TC stays over TA's first columns in the room.
        const GroupCanvasLayout design = groupDesignLayout(refs);
        ASSERT_EQ(design.places.size(), 3u);
        EXPECT_EQ(design.places[1].rect, (PixelRect{1536, 0, 768, 576}));
        EXPECT_EQ(design.places[2].rect, (PixelRect{384, 0, 768, 576}));
        EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("TA overlaps TC on the design canvas")}));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(pages.front().contains(QStringLiteral("TA overlaps TC on the design canvas"))) << pages.front().toStdString();
        EXPECT_TRUE(sidebar.text.contains(QStringLiteral("TA overlaps TC on the design canvas")));
        EXPECT_TRUE(sidebar.help.contains(QStringLiteral("design canvas")));
        // The processor's canvas holds them apart: nothing painted there.
        EXPECT_TRUE(canvasOverlaps(refs).empty());
    }
}

// ---- Generated groups ------------------------------------------------------------------------

using Generator = test::SeededGenerator;

// A member of small custom panels or a projector.
ScreenWall generatedMember(Generator &gen, const QUuid &group, const QString &name, bool projector)
{
    ScreenWall wall;
    wall.id = QUuid::createUuid();
    wall.name = name;
    wall.processorGroupID = group;
    wall.processorType = ProcessorType::bromptonSX40;
    if (projector) {
        wall.product = ProductType::projector;
        wall.projectorSpec = ProjectorSpec{};
        wall.projectorSpec->resolution = gen.anyCase<ProjectorResolution>();
        wall.widthPanels = gen.between(1, 2);
        wall.heightRows = 1;
        return wall;
    }
    wall.product = ProductType::custom;
    CustomProduct spec;
    spec.pixelsWide = 8 * gen.between(4, 24);
    spec.pixelsTall = 8 * gen.between(4, 24);
    wall.customSpec = spec;
    wall.widthPanels = gen.between(2, 8);
    wall.heightRows = gen.between(1, 4);
    return wall;
}

// The members that share pixels on the design canvas, by their rectangles there, and that share
// none of the group's canvas.
std::set<std::pair<const ScreenWall *, const ScreenWall *>> unexplainedDesignOverlaps(GroupMembers members)
{
    const GroupCanvasLayout design = groupDesignLayout(members);
    // The processor's canvas with every member drawn where it stands on it, projectors too.
    std::vector<const ScreenWall *> all(members.begin(), members.end());
    std::set<std::pair<const ScreenWall *, const ScreenWall *>> found;
    const GroupCanvasLayout canvas = groupCanvasLayout(members);
    for (size_t i = 0; i < design.places.size(); ++i) {
        for (size_t j = i + 1; j < design.places.size(); ++j) {
            const GroupMemberPlace &a = design.places[i];
            const GroupMemberPlace &b = design.places[j];
            if (a.member == b.member || a.rect.intersected(b.rect).isEmpty())
                continue;
            bool shared = false;
            for (const GroupMemberPlace &p : canvas.places) {
                for (const GroupMemberPlace &q : canvas.places) {
                    shared = shared
                             || (p.member == a.member && q.member == b.member && !p.rect.intersected(q.rect).isEmpty());
                }
            }
            if (!shared)
                found.insert({a.member, b.member});
        }
    }
    return found;
}

// Groups of one to three members cut at a split column, their second parts folded anywhere, in
// either content mode, with LED and projector members beside their first parts, past their
// unfolded width, left of them, above and below them, or anywhere: no two members share pixels of
// the design canvas that they share nowhere on the group's canvas unless the pages name them.
// The folded members and the members in a row beside the last one's first part stand in the same
// order in the room, each beside the last; a member past every unfolded column stands where it
// stood.
TEST(FoldedSplitMemberDesignCanvas, GeneratedGroupsShareNoDesignPixelsUnnamed)
{
    int64_t besideChecked = 0;
    for (const uint64_t seed : test::sweepSeeds(400, 7877)) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        const QUuid g = QUuid::createUuid();
        const CanvasRemapContentMode mode =
            gen.chance(65) ? CanvasRemapContentMode::physicalLayout : CanvasRemapContentMode::remappedCanvas;
        std::vector<ScreenWall> members;
        // A member left of the row and one above it make room for themselves.
        int64_t x = 0;
        int64_t y = 0;
        if (gen.chance(30)) {
            members.push_back(generatedMember(gen, g, QStringLiteral("L"), gen.chance(30)));
            x = pixelWidth(members.back());
        }
        if (gen.chance(30)) {
            members.push_back(generatedMember(gen, g, QStringLiteral("A"), gen.chance(30)));
            members.back().groupPanelCol = gen.between(0, 2000);
            y = pixelHeight(members.back());
        }
        // The folded members in a row at y, each beside the last one's first part, their second
        // parts folded below the row (or anywhere); then LED and projector members beside the last
        // first part.
        std::vector<size_t> row;
        int64_t unfolded = 0;
        int64_t rowBottom = y;
        const int64_t folds = gen.between(1, 3);
        for (int64_t k = 0; k < folds; ++k) {
            ScreenWall wall = generatedMember(gen, g, QStringLiteral("F%1").arg(k + 1), false);
            const int64_t split = gen.between(1, wall.widthPanels - 1);
            wall.groupPanelCol = x;
            wall.groupPanelRow = y;
            wall.canvasSplitCol = split;
            wall.canvasRemapContentMode = mode;
            wall.canvasSplitOffsetX = gen.chance(80) ? x : gen.between(0, 4000);
            wall.canvasSplitOffsetY = gen.chance(80) ? 4000 + 1000 * k : gen.between(0, 4000);
            x += split * panelPixelWidth(wall);
            unfolded += pixelWidth(wall);
            rowBottom = std::max(rowBottom, y + pixelHeight(wall));
            row.push_back(members.size());
            members.push_back(wall);
        }
        const int64_t besides = gen.between(0, 3);
        for (int64_t k = 0; k < besides; ++k) {
            ScreenWall wall = generatedMember(gen, g, QStringLiteral("B%1").arg(k + 1), gen.chance(30));
            wall.groupPanelCol = x;
            wall.groupPanelRow = y;
            x += pixelWidth(wall);
            unfolded += pixelWidth(wall);
            rowBottom = std::max(rowBottom, y + pixelHeight(wall));
            row.push_back(members.size());
            members.push_back(wall);
        }
        // Past every column the row could reach unfolded, below the row (on the processor's canvas
        // far below), or anywhere.
        std::vector<size_t> past;
        bool anywhere = false;
        const int64_t others = gen.between(0, 3);
        for (int64_t k = 0; k < others; ++k) {
            ScreenWall wall = generatedMember(gen, g, QStringLiteral("O%1").arg(k + 1), gen.chance(30));
            switch (gen.between(0, 2)) {
            case 0:
                wall.groupPanelCol = 3 * (x + unfolded) + 10000 * (k + 1);
                wall.groupPanelRow = gen.between(0, rowBottom);
                past.push_back(members.size());
                break;
            case 1:
                wall.groupPanelCol = gen.between(0, x);
                wall.groupPanelRow = rowBottom + gen.between(0, 100);
                wall.groupCanvasY = wall.groupPanelRow + 10000;
                break;
            default:
                wall.groupPanelCol = gen.between(0, x + unfolded);
                wall.groupPanelRow = gen.between(0, rowBottom);
                anywhere = true;
                break;
            }
            members.push_back(wall);
        }
        // Not always led by a folded member.
        std::vector<size_t> order(members.size());
        std::iota(order.begin(), order.end(), 0);
        if (gen.chance(40))
            std::rotate(order.begin(), order.begin() + gen.between(0, int64_t(order.size()) - 1), order.end());
        std::vector<const ScreenWall *> refs;
        for (const size_t i : order)
            refs.push_back(&members[i]);
        const GroupMembers group(refs);
        const GroupCanvasLayout design = groupDesignLayout(group);
        const auto placeOf = [&](const ScreenWall &m) {
            const auto at = std::find_if(design.places.begin(), design.places.end(),
                                         [&](const GroupMemberPlace &p) { return p.member == &m; });
            EXPECT_NE(at, design.places.end()) << m.name.toStdString();
            return at == design.places.end() ? PixelRect{} : at->rect;
        };

        // Two members over one another in the room share those pixels on the processor's canvas,
        // or the pages name them.
        const std::vector<QString> texts = canvasOverlapTexts(group);
        for (const auto &[a, b] : unexplainedDesignOverlaps(group)) {
            const QString text = screenDisplayName(*a) + QStringLiteral(" overlaps ") + screenDisplayName(*b)
                                 + QStringLiteral(" on the design canvas");
            EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text.toStdString();
        }
        // Designed on the group's canvas, every member stands where the processor takes it.
        if (mode == CanvasRemapContentMode::remappedCanvas) {
            const GroupCanvasLayout canvas = groupCanvasLayout(group);
            ASSERT_EQ(design.places.size(), canvas.places.size());
            for (size_t i = 0; i < design.places.size(); ++i)
                EXPECT_EQ(design.places[i].rect, canvas.places[i].rect);
            continue;
        }
        // In the room the row stands unfolded, each member right beside the one before, none over
        // another, at the row's place.
        EXPECT_EQ(placeOf(members[row.front()]).x, members[row.front()].groupPanelCol);
        for (size_t i = 1; i < row.size(); ++i) {
            const PixelRect before = placeOf(members[row[i - 1]]);
            const PixelRect at = placeOf(members[row[i]]);
            EXPECT_EQ(at.x, before.right()) << members[row[i]].name.toStdString();
            EXPECT_EQ(at.y, y);
            ++besideChecked;
        }
        // Past every unfolded column, nothing moves; nor does a member left of the row, nor one
        // above it that nothing carried stands beside.
        for (const size_t i : past)
            EXPECT_EQ(placeOf(members[i]).x, members[i].groupPanelCol) << members[i].name.toStdString();
        for (const ScreenWall &m : members) {
            if (m.name == QLatin1String("L") || (m.name == QLatin1String("A") && !anywhere)) {
                EXPECT_EQ(placeOf(m), (PixelRect{m.groupPanelCol, m.groupPanelRow, pixelWidth(m), pixelHeight(m)}));
            }
        }
    }
    EXPECT_GT(besideChecked, 0);
}

} // namespace
} // namespace vm
