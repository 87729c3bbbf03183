/*
 * Checks the helpers that name, pick and filter screens for the guide, using small screens built
 * in memory. Most tests walk a table of cases, so a new rule is usually one more row. Members
 * belong together only when they are built with the same id variable, since each test makes its
 * group ids afresh. Of the helpers here, canvasSplitScreens is the one that leaves something
 * behind: it writes into the set the caller passes, so a second call depends on the first.
 */
#include "mediaguide/MediaGuideGeometry.h"
#include "mediaguide/MediaGuideLabels.h"
#include "mediaguide/UnitInfo.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <string>
#include <vector>

namespace vm::test {
namespace {

// The screen's own name and its group's name are set separately, and both default to empty, so a
// case can leave out either one and see which name is used instead.
ScreenWall member(ProductType product, const QUuid &group, const QString &name = QString(),
                  const QString &groupName = QString())
{
    return makeScreen(product, 2, 2).named(name).inGroup(group).with([&](ScreenWall &w) { w.groupName = groupName; });
}

// Takes the wall by value: the copy keeps its id and group, and only the split column changes.
ScreenWall splitAt(ScreenWall wall, int64_t column)
{
    wall.canvasSplitCol = column;
    return wall;
}

TEST(MediaGuideLabels, FrameRateLabel)
{
    const struct
    {
        Frequency frequency;
        QString expected;
    } cases[] = {
        {Frequency::hz60, QStringLiteral("60 fps")},
        {Frequency::hz25, QStringLiteral("25 fps")},
        {Frequency::hz50, QStringLiteral("50 fps")},
        {Frequency::hz250, QStringLiteral("250 fps")},
    };
    for (const auto &c : cases) {
        const ScreenWall wall = makeScreen(2, 2).with([&](ScreenWall &w) { w.frequency = c.frequency; });
        // The stored text of the frequency appears only in the failure message, to tell which row
        // failed.
        EXPECT_EQ(frameRateLabel(wall), c.expected) << storedText(c.frequency).toStdString();
    }
}

TEST(MediaGuideLabels, UnitDisplayNameAndRemapRowName)
{
    const QUuid g = QUuid::createUuid();
    // In the first row "Left" comes first, but the second wall carries the group name "Main", so
    // the unit is "Main". The remap row is asked about the first wall alone, which has no group
    // name, and gives "Left".
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        QString unit;
        QString remapRow; // of the first screen
    } cases[] = {
        {"a later member's group name wins over the first name",
         {member(ProductType::graphite, g, QStringLiteral("Left")),
          member(ProductType::graphite, g, QStringLiteral("Right"), QStringLiteral("Main"))},
         QStringLiteral("Main"), QStringLiteral("Left")},
        {"first non-empty name",
         {member(ProductType::graphite, g), member(ProductType::graphite, g, QStringLiteral("Right"))},
         QStringLiteral("Right"), QStringLiteral("Screen")},
        {"no names: the first screen's product",
         {makeScreen(ProductType::projector, 1, 1), makeScreen(2, 2)}, QStringLiteral("HD Proj"),
         QStringLiteral("Screen")},
        {"group name before name", {member(ProductType::graphite, g, QStringLiteral("A"), QStringLiteral("B"))},
         QStringLiteral("B"), QStringLiteral("B")},
        {"no screens", {}, QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unitDisplayName(c.walls), c.unit);
        // An empty list has no front(), so for that row only the unit name is checked and its
        // remapRow is never read.
        if (!c.walls.empty()) {
            EXPECT_EQ(remapRowScreenName(c.walls.front()), c.remapRow);
        }
    }
}

TEST(MediaGuideLabels, HasMixedPitchGroup)
{
    const QUuid g = QUuid::createUuid();
    const QUuid h = QUuid::createUuid();
    const ProductType vanish = ProductType::roeVanishV8SMKII;
    const ProductType graphite = ProductType::graphite;
    // Membership goes by group id, not by neighbours: in the "members apart" row the Vanish and
    // the Graphite of group h have a lone screen between them and still count as mixed. In the row
    // before it, g holds two Vanish and h one Graphite, so neither group is mixed.
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        bool mixed;
    } cases[] = {
        {"Vanish and Graphite in one group", {member(vanish, g), member(graphite, g)}, true},
        {"the same two as lone screens", {makeScreen(vanish, 2, 2), makeScreen(graphite, 2, 2)}, false},
        {"Graphite and Carbon 5", {member(graphite, g), member(ProductType::roeCarbon5, g)}, false},
        {"Vanish only", {member(vanish, g), member(vanish, g)}, false},
        {"split across two groups", {member(vanish, g), member(graphite, h), member(vanish, g)}, false},
        {"second group mixed, members apart", {member(vanish, g), member(vanish, h), makeScreen(2, 2), member(graphite, h)},
         true},
        {"no screens", {}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hasMixedPitchGroup(c.walls), c.mixed) << c.name;
}

TEST(MediaGuideLabels, CanvasSplitScreens)
{
    const QUuid g = QUuid::createUuid();
    // Both members share g and both have a split column, so only the first may come back.
    const ScreenWall first = splitAt(member(ProductType::graphite, g, QStringLiteral("G1")), 1);
    const ScreenWall second = splitAt(member(ProductType::graphite, g, QStringLiteral("G2")), 1);
    const ScreenWall lone = splitAt(makeScreen(4, 2).named(QStringLiteral("Lone")), 2);
    const std::vector<ScreenWall> walls{makeScreen(2, 2), first, second, lone};

    // A lone screen's split column places nothing: it is no split screen of the guide.
    QSet<QUuid> seen;
    const std::vector<ScreenWall> split = canvasSplitScreens(walls, seen);
    // Stops the test here on a wrong size, as split[0] below would read past the end of an empty
    // result.
    ASSERT_EQ(split.size(), 1u);
    EXPECT_EQ(split[0].id, first.id);
    // The key is the group's id, not the screen's; that is how the second member gets skipped.
    EXPECT_EQ(seen, (QSet<QUuid>{g}));
    // Keys already in the set are left out: the sheet's rows ask again with the same set.
    EXPECT_TRUE(canvasSplitScreens(walls, seen).empty());

    // Remapped only through column groups, row bands or a canvas y: no split column.
    const std::vector<ScreenWall> otherRemaps{
        makeScreen(4, 4).with([](ScreenWall &w) { w.canvasSplitRows = 2; }),
        makeScreen(4, 4).with([](ScreenWall &w) { w.canvasSplitCols = 2; }),
        makeScreen(4, 4).with([](ScreenWall &w) { w.groupCanvasY = 300; }),
    };
    // Starts empty, so nothing can be left out as already seen; it must also stay empty when no
    // screen is picked.
    QSet<QUuid> none;
    EXPECT_TRUE(canvasSplitScreens(otherRemaps, none).empty());
    EXPECT_TRUE(none.isEmpty());
}

TEST(MediaGuideLabels, UnitsWithBrightness)
{
    const auto unit = [](const char *name, int64_t nits) {
        UnitInfo info;
        info.name = QString::fromLatin1(name);
        info.maxNits = nits;
        return info;
    };
    // Zero and negative brightness both drop out, and the units that remain keep their order.
    const std::vector<UnitInfo> units{unit("A", 1500), unit("Proj", 0), unit("B", 800), unit("Odd", -5)};
    EXPECT_EQ(unitsWithBrightness(units), (std::vector<UnitInfo>{unit("A", 1500), unit("B", 800)}));
    EXPECT_TRUE(unitsWithBrightness({}).empty());
}

} // namespace
} // namespace vm::test
