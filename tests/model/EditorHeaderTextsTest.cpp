// The brightness card's, the header's and the power-standard menu's texts without widgets.

#include <gtest/gtest.h>

#include "model/EditorHeaderTexts.h"
#include "support/ScreenBuilder.h"

using namespace vm;
using vm::test::makeScreen;

namespace {

TEST(EditorHeaderTextsTest, BrightnessFiguresRoundHalvesAwayFromZero)
{
    const struct { double value; double rounded; const char *text; bool accent; } rows[] = {
        {0, 0, "0%", false},          {0.5, 1, "1%", false},   {29.49, 29, "29%", false},
        {29.5, 30, "30%", true},     {30, 30, "30%", true},   {42.6, 43, "43%", true},
        {99.5, 100, "100%", true},    {100, 100, "100%", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(roundedBrightness(row.value), row.rounded);
        EXPECT_EQ(brightnessPercentText(row.value), QString::fromUtf8(row.text));
        EXPECT_EQ(brightnessUsesAccent(row.value), row.accent);
    }
    EXPECT_EQ(brightnessTitle(false), "Brightness — All Screens");
    EXPECT_EQ(brightnessTitle(true), "Brightness");
}

TEST(EditorHeaderTextsTest, CaptionCountsEveryMemberForTheGroupsFirstScreen)
{
    const QUuid group = QUuid::createUuid();
    const std::vector<ScreenWall> walls{
        makeScreen(4, 2).named("Lone"),
        makeScreen(4, 2).inGroup(group).withProcessor(ProcessorType::bromptonSX40),
        makeScreen(0, 0).inGroup(group), // unsized, still a member
        makeScreen(4, 2).inGroup(group),
    };
    const QString purpose = QStringLiteral("Configure layout, product, and signal processing");
    EXPECT_EQ(editorHeaderCaption(walls[0], walls), purpose);
    EXPECT_EQ(editorHeaderCaption(walls[1], walls), "3 screens combined on one SX40");
    EXPECT_EQ(editorHeaderCaption(walls[2], walls), purpose);

    // A group of one, as a file may hold what is left of a group, heads no group.
    const std::vector<ScreenWall> left{makeScreen(4, 2).inGroup(QUuid::createUuid()).withProcessor(ProcessorType::colorlightX16)};
    EXPECT_EQ(editorHeaderCaption(left[0], left), purpose);
}

TEST(EditorHeaderTextsTest, PowerStandardMenuTexts)
{
    EXPECT_EQ(screenPowerStandardMenuTitle(std::nullopt, PowerStandard::usa), "Global — USA");
    EXPECT_EQ(screenPowerStandardMenuTitle(PowerStandard::euroHeavy, PowerStandard::usa), "EU32");
    EXPECT_EQ(useGlobalPowerStandardText(PowerStandard::euroLight1P), "Use Global — EU16_1P");
}

} // namespace
