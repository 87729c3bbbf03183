#pragma once
// The physical masters of the mixed-pitch processor groups, as the After Effects page shows
// them: one box per group across the page, each member standing in it at its width scaled to
// the group's tallest member, with its native and master sizes and its scale.

#include "model/ScreenWall.h"
#include "summary/PDFCanvas.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace vm {

// One member of a mixed-pitch group.
struct ScreenInfo
{
    QString name;
    int64_t nativeW = 0;
    int64_t nativeH = 0;
    int64_t scaledW = 0;
    double aeScalePct = 100; // the scale that takes the native height to the master's

    friend bool operator==(const ScreenInfo &, const ScreenInfo &) = default;
};

// One mixed-pitch group and its physical master.
struct GroupInfo
{
    QString gname;
    int64_t masterH = 0;
    int64_t masterW = 0;
    std::vector<ScreenInfo> screens;

    friend bool operator==(const GroupInfo &, const GroupInfo &) = default;
};

// The mixed-pitch groups where their first members stand, members in list order.
std::vector<GroupInfo> mixedPitchGroups(std::span<const ScreenWall> walls);

// "scale " and the percentage with at most three decimals: "scale 200%", "scale 66.667%".
QString aeScaleText(double percent);

// Draws the band of group boxes from the pen on, first beginning a letter page when less than
// 177 points are left; the pen moves by 117. Without mixed-pitch groups nothing is drawn and
// the pen stays.
void drawCompositionLayoutDiagram(PDFCanvas &canvas, std::span<const ScreenWall> walls);

} // namespace vm
