#pragma once
// Small projects for the design export tests: lone screens, groups with a manual canvas, a
// group mixing Vanish panels with another product, and split screens.

#include "support/ScreenBuilder.h"

#include <QUuid>

#include <vector>

namespace vm::test {

struct DesignFixture
{
    const char *name;
    std::vector<ScreenWall> walls;
};

// An unnamed 1760 × 1056 screen, a name XML must be careful with, an unnamed projector pair.
inline std::vector<ScreenWall> loneScreens()
{
    return {
        makeScreen(ProductType::roeBlackPearl2V2, 10, 6),
        makeScreen(ProductType::blackOnyx, 4, 3).named(QStringLiteral("Stage \"A\" & <B> -- left-") + QChar(0x1)),
        makeScreen(ProductType::projector, 2, 1),
    };
}

// Two 1920 × 1080 screens side by side on a 4096 × 2160 canvas at (128, 540), and a group of
// one screen placed away from the corner.
inline std::vector<ScreenWall> groupWithManualCanvas()
{
    const QUuid wall = QUuid::fromString(QStringLiteral("{6f1c2a9e-1111-4c3b-9d7e-000000000001}"));
    const QUuid solo = QUuid::fromString(QStringLiteral("{6f1c2a9e-1111-4c3b-9d7e-000000000002}"));
    return {
        makeScreen(10, 10).withCustomPanels(192, 108).named(QStringLiteral("Left")).inGroup(wall).with([](ScreenWall &w) {
            w.groupName = QStringLiteral("Main Wall");
            w.manualCanvasWidth = 4096;
            w.manualCanvasHeight = 2160;
            w.manualCanvasOffsetX = 128;
            w.manualCanvasOffsetY = 540;
        }),
        makeScreen(10, 10).withCustomPanels(192, 108).named(QStringLiteral("Right")).inGroup(wall).with([](ScreenWall &w) {
            w.groupPanelCol = 1920;
        }),
        makeScreen(ProductType::roeBlackPearl2V2, 4, 2).named(QStringLiteral("Solo")).inGroup(solo).with([](ScreenWall &w) {
            w.groupPanelCol = 200;
            w.groupPanelRow = 100;
        }),
    };
}

// Vanish 1120 × 560 at column 0 and Black Pearl 1760 × 880 at column 1120, listed the other
// way round, and a lone floor.
inline std::vector<ScreenWall> mixedGroup()
{
    const QUuid group = QUuid::fromString(QStringLiteral("{6f1c2a9e-1111-4c3b-9d7e-000000000003}"));
    return {
        makeScreen(ProductType::roeBlackPearl2V2, 10, 5).named(QStringLiteral("Pearl")).inGroup(group).with([](ScreenWall &w) {
            w.groupName = QStringLiteral("Mixed Stage");
            w.groupPanelCol = 1120;
        }),
        makeScreen(ProductType::roeVanishV8SMKII, 10, 5).named(QStringLiteral("Vanish")).inGroup(group),
        makeScreen(ProductType::carbon3, 10, 2).named(QStringLiteral("Floor")),
    };
}

// A screen cut into two bands with a gap, and one cut into three sections with a gap.
inline std::vector<ScreenWall> splitScreens()
{
    return {
        makeScreen(ProductType::roeBlackPearl2V2, 6, 4).named(QStringLiteral("Band Wall")).with([](ScreenWall &w) {
            w.canvasSplitCols = 2;
            w.canvasColSpacingX = 20;
        }),
        makeScreen(ProductType::roeBlackPearl2V2, 10, 3).named(QStringLiteral("Section Wall")).with([](ScreenWall &w) {
            w.canvasSplitRows = 3;
            w.canvasRowSpacingY = 10;
        }),
    };
}

inline std::vector<DesignFixture> designFixtures()
{
    return {{"lone", loneScreens()}, {"group", groupWithManualCanvas()}, {"mixed", mixedGroup()}, {"splits", splitScreens()}};
}

} // namespace vm::test
