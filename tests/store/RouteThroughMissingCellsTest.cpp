// A stored group route that chains a cell its member's grid lacks, as an earlier version could
// leave it: opened, the router's route is made again as the router makes it now, so the saved
// file is mended; a route made by hand loses only that cell and stays the user's.

#include "support/TestSupport.h"

#include "model/ProcessorGroup.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace vm {
namespace {

// Four Graphite members on MCTRL660; the group's route is stored on the first.
const QString kShow = QStringLiteral("group-split-column-members-mctrl660.ledproject");

// The show with its group's route on the last unit's ports changed: one port's chain also runs
// through column 5, display row 7 of the third member (a 12 x 6 whose column 5 has no tile row),
// another's is reversed, as no route the router makes now has it.
QString showWithRouteThroughMissingCell(const QString &path, bool handMade)
{
    QFile in(test::reproPath(kShow));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QJsonObject project = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray walls = project.value(QStringLiteral("walls")).toArray();
    const QString tiledID = walls.at(2).toObject().value(QStringLiteral("id")).toString();
    QJsonObject first = walls.at(0).toObject();
    QJsonObject wiring = first.value(QStringLiteral("signalWiring")).toObject();
    QJsonArray assignments = wiring.value(QStringLiteral("assignments")).toArray();
    int64_t lastUnit = 0;
    for (const QJsonValue &a : assignments)
        lastUnit = std::max<int64_t>(lastUnit, a[QStringLiteral("portID")][QStringLiteral("processorIndex")].toInteger());
    bool extended = false;
    bool reversed = false;
    for (QJsonValueRef value : assignments) {
        QJsonObject a = value.toObject();
        if (a[QStringLiteral("portID")][QStringLiteral("processorIndex")].toInteger() != lastUnit - 1)
            continue;
        QJsonArray chain = a.value(QStringLiteral("panelChain")).toArray();
        if (!extended) {
            chain.append(QJsonObject{{QStringLiteral("col"), 5}, {QStringLiteral("row"), 7}, {QStringLiteral("wallID"), tiledID}});
            extended = true;
        } else if (!reversed && chain.size() > 1) {
            QJsonArray back;
            for (qsizetype i = chain.size() - 1; i >= 0; --i)
                back.append(chain.at(i));
            chain = back;
            reversed = true;
        }
        a.insert(QStringLiteral("panelChain"), chain);
        value = a;
    }
    EXPECT_TRUE(extended && reversed);
    wiring.insert(QStringLiteral("assignments"), assignments);
    if (handMade)
        wiring.insert(QStringLiteral("handMade"), true);
    first.insert(QStringLiteral("signalWiring"), wiring);
    walls.replace(0, first);
    project.insert(QStringLiteral("walls"), walls);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(project).toJson(QJsonDocument::Compact));
    return path;
}

std::vector<ScreenWall> groupOf(const ProjectStore &store)
{
    std::vector<ScreenWall> members;
    for (const ScreenWall &wall : store.walls()) {
        if (wall.processorGroupID && wall.processorGroupID == store.walls().front().processorGroupID)
            members.push_back(wall);
    }
    return members;
}

class RouteThroughMissingCellsTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(RouteThroughMissingCellsTest, OpeningRoutesTheRoutersRouteAgainAndKeepsAHandMadeOne)
{
    const bool handMade = GetParam();
    test::clearSettings();
    QTemporaryDir dir;
    const QString path = showWithRouteThroughMissingCell(dir.filePath(QStringLiteral("show.ledproject")), handMade);
    std::vector<SignalPortAssignment> written;
    {
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QJsonArray chains =
            QJsonDocument::fromJson(in.readAll())["walls"][0]["signalWiring"]["assignments"].toArray();
        for (const QJsonValue &chain : chains) {
            const std::optional<SignalPortAssignment> a = fromJson<SignalPortAssignment>(chain.toObject(), nullptr);
            ASSERT_TRUE(a);
            written.push_back(*a);
        }
    }

    ProjectStore store;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    for (const char *step : {"opened", "saved and opened"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(store.openProject(QByteArray(step) == "opened" ? path : saved));
        const std::vector<ScreenWall> members = groupOf(store);
        ASSERT_EQ(members.size(), 4u);
        ASSERT_TRUE(members.front().signalWiring);
        const std::vector<SignalPortAssignment> &stored = members.front().signalWiring->assignments;
        EXPECT_EQ(members.front().signalWiring->handMade, handMade);
        if (handMade) {
            // The user's route less that cell: the reversed chain stays as the user left it.
            std::vector<SignalPortAssignment> kept = written;
            for (SignalPortAssignment &a : kept)
                std::erase(a.panelChain, PanelCoord{5, 7, members[2].id});
            EXPECT_EQ(stored, kept);
        } else {
            EXPECT_TRUE(unfitSignalPanels(store.walls()).empty()) << "a chain through a cell the grid lacks";
            EXPECT_EQ(stored, WiringAutoRouter::autoRouteSignal(members, members.front().wiringRoutingMode, false));
            EXPECT_NE(stored, written);
        }
        ASSERT_TRUE(store.saveProject(saved));
    }
}

INSTANTIATE_TEST_SUITE_P(ByRouterAndByHand, RouteThroughMissingCellsTest, ::testing::Bool());

} // namespace
} // namespace vm
