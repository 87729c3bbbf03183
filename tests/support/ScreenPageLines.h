#pragma once
// What the editor's cards say of each screen (its statistics, the canvas among them, and its
// signal card), one line a cell, read from a list of screens as the editor reads the project's.

#include "model/ScreenStatistics.h"
#include "model/SignalInfrastructure.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vm::test {

inline QString cellLine(const char *card, const StatCell &cell)
{
    return QStringLiteral("%1 %2: %3 %4%5")
        .arg(QLatin1String(card), cell.label, cell.value, cell.unit,
             cell.warningNote ? QStringLiteral(" (") + *cell.warningNote + QLatin1Char(')') : QString());
}

inline QStringList screenPageLines(const std::vector<ScreenWall> &walls)
{
    QStringList lines;
    for (const ScreenWall &wall : walls) {
        lines << wall.name;
        if (!hasPanels(wall))
            continue;
        for (const StatCell &cell : screenStatistics(wall, walls, false, std::nullopt))
            lines << cellLine("statistics", cell);
        for (const StatCell &cell : signalInfrastructureCard(wall, walls).cells)
            lines << cellLine("signal", cell);
    }
    return lines;
}

} // namespace vm::test
