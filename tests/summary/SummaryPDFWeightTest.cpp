#include "summary/SummaryPDFWeight.h"

#include "model/ScreenPorts.h"
#include "model/ScreenPowerWeight.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vm::test {
namespace {

TEST(WeightText, CutsTowardZeroInEitherUnit)
{
    const struct
    {
        double lbs;
        bool metric;
        QString expected;
    } cases[] = {
        {1000, true, "453kg"}, // 453.592: cut as the sidebar and the Summary tab cut it
        {0.5, true, "0kg"},    // 0.226796
        {0.5, false, "0lbs"},
        {2.5, false, "2lbs"},
        {2.9999, false, "2lbs"},
        {-0.5, false, "0lbs"},
        {-1.5, false, "-1lbs"},
        {1102.3122, true, "499kg"}, // 499.99…
        {3.30694, true, "1kg"},     // 1.500002
        {0, true, "0kg"},
        {0, false, "0lbs"},
        {2721.4, false, "2721lbs"},
        {std::numeric_limits<double>::quiet_NaN(), false, u"—"_qs},
        {std::numeric_limits<double>::infinity(), true, u"—"_qs},
        {1e300, false, u"—"_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(weightText(c.lbs, c.metric), c.expected) << c.lbs << (c.metric ? " metric" : "");
}

TEST(WeightRows, NamesCutAt17CharactersAsTheReaderCountsThem)
{
    const QString combining = QStringLiteral(u"e\u0301").repeated(17); // 17 letters, 34 code units
    const struct
    {
        QString name;
        QString expected;
    } cases[] = {
        {"Sixteen chars ok", "Sixteen chars ok"},
        {"Seventeen chars!!", u"Seventeen chars…"_qs},
        {"A much longer screen name", u"A much longer s…"_qs},
        {QStringLiteral(u"e\u0301").repeated(16), QStringLiteral(u"e\u0301").repeated(16)},
        {combining, QStringLiteral(u"e\u0301").repeated(15) + u"…"_qs},
        {u"👩‍👩‍👧‍👦 family stage 17"_qs, u"👩‍👩‍👧‍👦 family stage …"_qs},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(weightRowName(c.name), c.expected) << c.name.toStdString();
}

TEST(WeightRows, RowNamesForScreensAndGroups)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const QUuid third = QUuid::createUuid();
    const auto grouped = [](QUuid group, const char *name, const char *groupName) {
        return makeScreen(2, 2).named(QString::fromUtf8(name)).inGroup(group).with(
            [&](ScreenWall &w) { w.groupName = QString::fromUtf8(groupName); });
    };
    const std::vector<ScreenWall> walls = {
        makeScreen(2, 2).named("Left IMAG"),
        makeScreen(ProductType::blackOnyx, 2, 2),
        grouped(first, "Upstage A", ""),
        grouped(first, "Upstage B", "Upstage Wall"),
        grouped(second, "", ""),
        grouped(second, "", ""),
        grouped(third, "", ""),
        grouped(third, "Only Named", ""),
        // Left out: no rows.
        makeScreen(3, 0).named("Empty"),
    };
    QStringList names;
    for (const ScreenWtRow &row : screenWeightRows(walls))
        names << row.name;
    // A group goes by its group name as the sidebar lists it, never by one of its screens.
    EXPECT_EQ(names, (QStringList{"Left IMAG", "BO3", "Upstage Wall", "Unnamed Group", "Unnamed Group"}));
    // Also a group left with one sized screen.
    const ScreenWall unsized = grouped(first, "Unsized", "Group Name").with([](ScreenWall &w) { w.widthPanels = 0; });
    EXPECT_EQ(screenWeightRows({grouped(first, "", "Group Name"), unsized}).at(0).name, "Group Name");
    EXPECT_EQ(screenWeightRows({unsized, grouped(first, "Sized", "")}).at(0).name, "Unnamed Group");
}

// The distribution units of an SX40, SQ200 or Helios are taken out of CABLE into PROC; other
// processors and projectors keep PROC at 0. TOTAL rounds each screen up to the hundredth.
TEST(WeightRows, ColumnsSplitTheProcessingGear)
{
    const ScreenWall sq200 =
        makeScreen(36, 36).withProcessor(ProcessorType::bromptonSQ200).withRedundancy(false);
    const ScreenWall sx40 = makeScreen(24, 6).withProcessor(ProcessorType::bromptonSX40);
    const ScreenWall x4 = makeScreen(24, 6).withProcessor(ProcessorType::colorlightX4);
    const ScreenWall projector = makeScreen(ProductType::projector, 2, 1).withProcessor(ProcessorType::bromptonSQ200);
    // 13,824 px tall: four SQ200 units by canvas, each with its QD-S.
    ASSERT_EQ(distributionBoxCount(sq200), 4);
    ASSERT_GE(distributionBoxCount(sx40).value_or(0), 1);
    const struct
    {
        const char *what;
        ScreenWall wall;
        double proc;
    } cases[] = {
        {"SQ200", sq200, 4 * 3.5 * 2.2046},
        {"SX40", sx40, double(distributionBoxCount(sx40).value_or(0)) * 4.7 * 2.2046},
        {"X4", x4, 0},
        {"projector", projector, 0},
    };
    for (const auto &c : cases) {
        const ScreenWtRow row = screenWeightRow({c.wall});
        EXPECT_DOUBLE_EQ(row.tiles, totalWeightLbs(c.wall)) << c.what;
        EXPECT_DOUBLE_EQ(row.rigging, riggingWeightLbs(c.wall)) << c.what;
        EXPECT_NEAR(row.proc, c.proc, 1e-9) << c.what;
        EXPECT_NEAR(row.cables, processingGearWeightLbs(c.wall) - c.proc, 1e-9) << c.what;
        const double sum = row.tiles + row.rigging + row.cables + row.proc;
        EXPECT_GE(row.total, sum - 1e-9) << c.what;
        EXPECT_LT(row.total, sum + 0.01) << c.what;
        EXPECT_NEAR(row.total * 100, std::round(row.total * 100), 1e-6) << c.what;
    }
    EXPECT_NEAR(screenWeightRow({sq200}).proc, 30.8644, 1e-9);
    EXPECT_GT(screenWeightRow({x4}).cables, 0);

    // A group adds its screens' parts and rounds its total up to the hundredth once, as the
    // totals do.
    // On the first screen's SQ200s the second screen's panels, laid over the first's, would take
    // the top zone row past one unit's pixels and eight units packed together: each screen on
    // units of its own takes five (the first's four and one), each with its QD-S.
    const ScreenWtRow group = screenWeightRow({sq200, x4, projector});
    EXPECT_NEAR(group.proc, 5 * 3.5 * 2.2046, 1e-9);
    const double parts = group.tiles + group.rigging + group.cables + group.proc;
    EXPECT_GE(group.total, parts - 1e-9);
    EXPECT_LT(group.total, parts + 0.01);
    EXPECT_NEAR(group.total * 100, std::round(group.total * 100), 1e-6);
    EXPECT_NEAR(group.tiles, screenWeightRow({sq200}).tiles + screenWeightRow({x4}).tiles, 1e-6);
    // The cables per panel and per six columns are each screen's; the patching per two ports reads
    // the group's ports, the figure its pages and gear list count, not each screen's as a lone
    // screen's (the X4 screen's panels take the group's SQ200 ports).
    const auto patching = [](double ports, bool redundancy) {
        return std::ceil(ports * 0.5) * 2.2046 * (redundancy ? 2 : 1);
    };
    const ScreenWall *const members[] = {&sq200, &x4, &projector};
    EXPECT_NEAR(group.cables,
                screenWeightRow({sq200}).cables - patching(portsNeeded(sq200).value_or(0), sq200.redundancy)
                    + screenWeightRow({x4}).cables - patching(portsNeeded(x4).value_or(0), x4.redundancy)
                    + patching(plannedSignalPorts(GroupMembers(members)), sq200.redundancy),
                1e-9);
}

TEST(CardPair, PartsStayWholeMoveOrRunOver)
{
    // Fits where it stands: the Part's own place and height.
    auto parts = cardPairParts(6, 165, 104, 200, 792);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_FALSE(parts[0].onNewPage);
    EXPECT_EQ(parts[0].top, 200);
    EXPECT_EQ(parts[0].height, 165);
    EXPECT_TRUE(parts[0].isFirst && parts[0].isLast);

    // Exactly room for the cards, 9 points, the strip and 6 points down to the rule.
    EXPECT_FALSE(cardPairParts(40, 539, 104, 752 - 539 - 41, 792)[0].onNewPage);
    // Half a point less: the pair moves to a new page as one.
    parts = cardPairParts(40, 539, 104, 752 - 539 - 40.5, 792);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].onNewPage);
    EXPECT_EQ(parts[0].top, 40);
    EXPECT_EQ(parts[0].rowCount, 40);

    // 130 rows run over three pages: from where the cards stand, then from the top.
    parts = cardPairParts(130, 11 * 130 + 99, 104, 175, 792);
    ASSERT_EQ(parts.size(), 3u);
    int64_t next = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].onNewPage, i > 0);
        EXPECT_EQ(parts[i].top, i == 0 ? 175 : 40);
        EXPECT_EQ(parts[i].firstRow, next);
        EXPECT_EQ(parts[i].isFirst, i == 0);
        EXPECT_EQ(parts[i].isLast, i + 1 == parts.size());
        EXPECT_GE(parts[i].rowCount, 1);
        next += parts[i].rowCount;
        // Nothing passes the bottom margin, the last part with its strip and rule.
        EXPECT_LE(parts[i].top + parts[i].height + (parts[i].isLast ? 41 : 0), 752 + 1e-9) << i;
    }
    EXPECT_EQ(next, 130);
    // The first part: title block, band, as many rows as fit, 4 points below.
    EXPECT_EQ(parts[0].rowCount, (752 - 175 - 48 - 13 - 4) / 11);
    EXPECT_EQ(parts[0].height, 48 + 13 + 11 * parts[0].rowCount + 4);
    // A continued part: band 4 points below its top.
    EXPECT_EQ(parts[1].rowCount, (752 - 40 - 4 - 13 - 4) / 11);
    EXPECT_EQ(parts[2].height, 4 + 13 + 11 * parts[2].rowCount + 11 + 27);
}

} // namespace
} // namespace vm::test
