// A routed show's stored route is checked against its group's plan as the file opens, and the
// pages read that plan once the screens are in place: the thread that opens the show works the
// plan out once for both. The route still stands or is routed again as the check says, and the
// figures read as the same screens worked out afresh on a thread of their own.

#include "support/HandMadeWiring.h"
#include "support/ShowFigures.h"
#include "support/TestSupport.h"

#include "model/ProcessorGroup.h"
#include "model/plan/PlanTwins.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vm {
namespace {

// A one-picture group of BP2V2 on MCTRL660 Pro, its route stored on 24 units where the plan takes 20.
const QString kSurplusShow = QStringLiteral("one-picture-bp2v2-78x10-MCTRL660Pro-24-units-20-do.ledproject");

enum class Stored { surplusRoute, routedAll, byHand };

struct OpenedRoute
{
    const char *name;
    Stored stored;
    // The units the route stands on once open; none where it stands on units the plan has not,
    // so that the pages flag it and read the plan.
    std::optional<int64_t> mainUnits;
    bool handMade;
    // The plan worked out again for a page: none where the open's check worked it out; a route
    // made by hand stands unchecked, so the pages are the first to work it out.
    int plansForPages = 0;
};

void PrintTo(const OpenedRoute &c, std::ostream *os)
{
    *os << c.name;
}

// What the thread that opened the file reads once it is open.
struct Reading
{
    bool opened = false;
    int plansWorkedOut = 0; // the group's plan, worked out again for a page
    std::optional<int64_t> wiredUnits;
    int64_t copies = 1;
    bool handMade = false;
    std::vector<test::EntryFigures> live;
    std::vector<test::EntryFigures> afresh;
};

Reading openOnAThreadOfItsOwn(const QString &path)
{
    Reading r;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        ProjectStore store;
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        r.opened = store.openProject(path);
        for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
            if (ref.walls.size() < 2)
                continue;
            const GroupMembers members = ref.members();
            const ScreenWall &first = *members.front();
            (void)twinPlan(members, first.wiringRoutingMode, PlanKind::group, [&] {
                ++r.plansWorkedOut;
                return *planUnits(members, first.wiringRoutingMode);
            });
            r.wiredUnits = wiredProcessorCount(members);
            r.copies = first.processorRedundancy ? 2 : 1;
            r.handMade = first.signalWiring && first.signalWiring->handMade;
        }
        r.live = test::showFigures(store).entries;
        r.afresh = test::entriesOnAFreshThread(store);
    }));
    thread->start();
    thread->wait();
    return r;
}

class OpenedRoutePlansTest : public ::testing::TestWithParam<OpenedRoute>
{
protected:
    QTemporaryDir dir;

    OpenedRoutePlansTest() { test::clearSettings(); }

    QString storedFile(Stored stored)
    {
        const QString path = dir.filePath(QStringLiteral("show.ledproject"));
        switch (stored) {
        case Stored::surplusRoute:
            EXPECT_TRUE(QFile::copy(test::reproPath(kSurplusShow), path));
            break;
        case Stored::byHand:
            test::handMadeCopy(kSurplusShow, path);
            break;
        case Stored::routedAll: {
            ProjectStore store;
            store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
            EXPECT_TRUE(store.openProject(test::reproPath(kSurplusShow)));
            routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
            EXPECT_TRUE(store.saveProject(path));
            break;
        }
        }
        return path;
    }
};

TEST_P(OpenedRoutePlansTest, TheRouteIsCheckedAgainstThePlanThePagesRead)
{
    const OpenedRoute c = GetParam();
    const Reading r = openOnAThreadOfItsOwn(storedFile(c.stored));
    ASSERT_TRUE(r.opened);
    EXPECT_EQ(r.plansWorkedOut, c.plansForPages);
    EXPECT_EQ(r.wiredUnits, c.mainUnits ? std::optional<int64_t>(*c.mainUnits * r.copies) : std::nullopt);
    EXPECT_EQ(r.handMade, c.handMade);
    ASSERT_FALSE(r.live.empty());
    EXPECT_TRUE(r.live == r.afresh) << "opened:\n"
                                    << test::describe(r.live) << "afresh:\n"
                                    << test::describe(r.afresh);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, OpenedRoutePlansTest,
    ::testing::Values(
        // The router's route on more units than the plan takes: routed again as the file opens.
        OpenedRoute{"SurplusRoute", Stored::surplusRoute, 20, false},
        // Routed, saved and opened: the route stands.
        OpenedRoute{"RoutedAll", Stored::routedAll, 20, false},
        // Made by hand: it stands on its units, four of them past the plan's, and is flagged.
        OpenedRoute{"ByHand", Stored::byHand, std::nullopt, true, 1}),
    [](const ::testing::TestParamInfo<OpenedRoute> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vm
