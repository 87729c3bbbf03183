// The sidebar's rows, block moves and texts, without widgets.

#include "app/SidebarRows.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace vm {
namespace {

// Screens named by letters; a screen whose letter is followed by a digit is in that group.
struct Named
{
    // Kept in layout order, so a screen's position here is the number the row functions return.
    std::vector<ScreenWall> walls;
    std::map<int, QUuid> groups;

    // Reads one layout entry per screen: the first character is the name and the rest, if present,
    // is the group number. "A1" gives a screen named A in group 1, and "B" gives one with no
    // group.
    explicit Named(const QStringList &layout)
    {
        for (const QString &item : layout) {
            ScreenWall w;
            w.name = item.left(1);
            if (item.size() > 1) {
                const int g = item.mid(1).toInt();
                // The first use of a digit makes the group's id and later uses look it up, so
                // "A1", "D1" and "G1" end up sharing one id.
                if (!groups.count(g))
                    groups[g] = QUuid::createUuid();
                w.processorGroupID = groups[g];
            }
            walls.push_back(w);
        }
    }
};

// Joins the names in order, so that an expected order can be written as a short string such as
// "ADG".
QString names(const std::vector<const ScreenWall *> &walls)
{
    QString text;
    for (const ScreenWall *w : walls)
        text += w->name;
    return text;
}

// The screens in the order a move gives.
std::vector<const ScreenWall *> moved(const std::vector<ScreenWall> &walls, const std::vector<int> &rows, int target)
{
    std::vector<const ScreenWall *> result;
    // The order comes back as positions in walls, and at() throws on a position outside it. The
    // pointers gathered here point into the caller's vector, which must outlive the result.
    for (size_t position : movedWallOrder(walls, rows, target))
        result.push_back(&walls.at(position));
    return result;
}

TEST(SidebarRowsTest, RowsShowEachGroupOnceAtItsFirstScreen)
{
    // Group 1 holds positions 0, 3 and 6, and group 2 holds 2 and 5. Positions 3, 5 and 6 are not
    // the first of their group, so they get no row of their own.
    const Named n({"A1", "B", "C2", "D1", "E", "F2", "G1"});
    EXPECT_EQ(sidebarRowIndices(n.walls), (std::vector<size_t>{0, 1, 2, 4}));
    EXPECT_EQ(names(groupMembers(n.walls[0], n.walls)), QStringLiteral("ADG"));
    // A screen without a group gives an empty list, not a list holding just itself.
    EXPECT_TRUE(groupMembers(n.walls[1], n.walls).empty());
}

TEST(SidebarRowsTest, MovingRowsCarriesWholeGroups)
{
    struct Case
    {
        QStringList screens;
        // These are row numbers, not screen positions; the two differ once a group hides a member.
        std::vector<int> rows;
        // The gap to drop into, counted before the moved rows are taken out. With rows A, B, C,
        // moving row 0 to target 2 puts A just before C; B brings its partner D along, which gives
        // BDAC.
        int target;
        const char *expected;
    };
    const Case cases[] = {
        // rows A, B, C
        {{"A", "B1", "C", "D1"}, {2}, 0, "CABD"},
        {{"A", "B1", "C", "D1"}, {1}, 3, "ACBD"},
        {{"A", "B1", "C", "D1"}, {0}, 2, "BDAC"},
        // scattered groups: rows [A D G], [B], [C F], [E]
        {{"A1", "B", "C2", "D1", "E", "F2", "G1"}, {3}, 0, "EADGBCF"},
        {{"A1", "B", "C2", "D1", "E", "F2", "G1"}, {0, 2}, 4, "BEADGCF"},
        {{"A1", "B", "C2", "D1", "E", "F2", "G1"}, {2}, 1, "ADGCFBE"},
        // moving nothing still gathers each group at its row
        {{"A1", "B", "C2", "D1", "E", "F2", "G1"}, {}, 0, "ADGBCFE"},
        // rows outside the list are ignored; a target past the end is the end
        {{"A", "B", "C"}, {7, -1}, 0, "ABC"},
        {{"A", "B", "C"}, {0}, 99, "BCA"},
        // dropping a row onto its own place changes nothing
        {{"A", "B", "C"}, {1}, 1, "ABC"},
        {{"A", "B", "C"}, {1}, 2, "ABC"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screens.join(QLatin1Char(',')).toStdString() + " -> " + c.expected);
        const Named n(c.screens);
        const auto order = moved(n.walls, c.rows, c.target);
        EXPECT_EQ(names(order), QString::fromLatin1(c.expected));
        EXPECT_EQ(order.size(), n.walls.size());
    }
}

TEST(SidebarRowsTest, RowTexts)
{
    // A fresh wall has neither name nor size, so these three checks cover the fallback texts. The
    // second argument picks the group's name instead of the screen's.
    ScreenWall wall;
    EXPECT_EQ(sidebarRowTitle(wall, false), QStringLiteral("Unnamed Screen"));
    EXPECT_EQ(sidebarRowTitle(wall, true), QStringLiteral("Unnamed Group"));
    EXPECT_EQ(sidebarRowDetail(wall), QStringLiteral("Not configured"));
    wall.name = QStringLiteral("<b>Left</b> & Right");
    wall.groupName = QStringLiteral("IMAG");
    EXPECT_EQ(sidebarRowTitle(wall, false), QStringLiteral("<b>Left</b> & Right"));
    EXPECT_EQ(sidebarRowTitle(wall, true), QStringLiteral("IMAG"));

    struct Case
    {
        int64_t width, height;
        bool firstHalf, lastHalf;
        const char *detail;
    };
    // A half row at either end takes 0.5 off the height: 5 rows show as 4.5 with one half and as
    // 4, without a decimal, with two. A zero in either dimension counts as not configured.
    for (const Case &c : {Case{8, 5, true, false, "8×4.5 · GP2.6"}, Case{8, 5, true, true, "8×4 · GP2.6"},
                          Case{8, 5, false, false, "8×5 · GP2.6"}, Case{8, 0, false, false, "Not configured"},
                          Case{0, 5, false, false, "Not configured"}}) {
        wall.widthPanels = c.width;
        wall.heightRows = c.height;
        wall.firstRowHalf = c.firstHalf;
        wall.lastRowHalf = c.lastHalf;
        EXPECT_EQ(sidebarRowDetail(wall), QString::fromUtf8(c.detail));
    }
}

TEST(SidebarRowsTest, MemberLines)
{
    ScreenWall member;
    EXPECT_EQ(sidebarMemberName(member), QStringLiteral("Unnamed"));
    // The detail starts with the dot because the name is a separate text that is placed before it.
    EXPECT_EQ(sidebarMemberDetail(member), QString::fromUtf8("· Not configured"));
    member.name = QStringLiteral("Left");
    member.widthPanels = 10;
    member.heightRows = 6;
    // Six rows with a half last one read as 5.5.
    member.lastRowHalf = true;
    member.product = ProductType::blackOnyx;
    EXPECT_EQ(sidebarMemberName(member), QStringLiteral("Left"));
    EXPECT_EQ(sidebarMemberDetail(member), QString::fromUtf8("· 10×5.5 BO3"));
}

TEST(SidebarRowsTest, HeaderSubtitle)
{
    EXPECT_EQ(sidebarHeaderSubtitle(0, 0), QString::fromUtf8("0 screens · 0 panels"));
    EXPECT_EQ(sidebarHeaderSubtitle(1, 40), QString::fromUtf8("1 screen · 40 panels"));
    EXPECT_EQ(sidebarHeaderSubtitle(3, 12345), QString::fromUtf8("3 screens · 12345 panels"));
}

TEST(SidebarRowsTest, AmpsUnitNamesTheStandardsVoltage)
{
    struct Case
    {
        PowerStandard standard;
        const char *unit;
    };
    // The voltage depends on the region and the number of phases; the light and heavy variants of
    // a standard read the same.
    for (const Case &c : {Case{PowerStandard::usa, "A @ 208V 3φ"}, Case{PowerStandard::euroLight, "A @ 400V 3φ"},
                          Case{PowerStandard::euroHeavy, "A @ 400V 3φ"}, Case{PowerStandard::usa1P, "A @ 120V 1φ"},
                          Case{PowerStandard::euroLight1P, "A @ 230V 1φ"},
                          Case{PowerStandard::euroHeavy1P, "A @ 230V 1φ"}}) {
        EXPECT_EQ(ampsUnitText(c.standard), QString::fromUtf8(c.unit));
    }
}

TEST(SidebarRowsTest, WattsAreTruncated)
{
    // Rounding would give 12346W here.
    EXPECT_EQ(formatWatts(12345.99), QStringLiteral("12345W"));
    EXPECT_EQ(formatWatts(0), QStringLiteral("0W"));
}

} // namespace
} // namespace vm
