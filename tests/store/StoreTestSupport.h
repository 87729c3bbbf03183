#pragma once
// Helpers shared by the store tests: a recording router, fixed file panels, alerts.

#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"

#include "store/ProjectFilePanels.h"
#include "store/ProjectStore.h"

#include <optional>
#include <vector>

namespace vm::test {

// Runs the event loop for a while, to see that nothing happens.
inline void processEventsFor(int ms)
{
    waitUntil([] { return false; }, ms);
}

// One routing call as the store made it.
struct RouteCall
{
    std::vector<QUuid> memberIDs;
    WiringRoutingMode mode = WiringRoutingMode::brColMajor;
    bool ignoreBudget = true;
};

// A router that logs its calls and answers one assignment naming the call's number, so a
// test can tell which call's result a screen holds.
inline ProjectStore::SignalRouter recordingRouter(std::vector<RouteCall> &log)
{
    return [&log](const std::vector<ScreenWall> &walls, WiringRoutingMode mode, bool ignoreBudget) {
        RouteCall call;
        for (const ScreenWall &w : walls)
            call.memberIDs.push_back(w.id);
        call.mode = mode;
        call.ignoreBudget = ignoreBudget;
        log.push_back(call);
        SignalPortAssignment assignment;
        assignment.portID.portNumber = static_cast<int64_t>(log.size());
        assignment.panelChain.push_back(PanelCoord{0, 0, walls.front().id});
        return std::vector<SignalPortAssignment>{assignment};
    };
}

// The call number a screen's stored wiring came from; 0 when it holds none of ours.
inline int64_t routedBy(const ScreenWall &wall)
{
    if (!wall.signalWiring || wall.signalWiring->assignments.size() != 1)
        return 0;
    return wall.signalWiring->assignments.front().portID.portNumber;
}

class FixedFilePanels : public ProjectFilePanels
{
public:
    std::optional<QString> saveAnswer;
    std::optional<QString> openAnswer;
    QString lastTitle;
    QString lastProposedName;

    std::optional<QString> chooseSaveLocation(const QString &title, const QString &proposedFileName) override
    {
        lastTitle = title;
        lastProposedName = proposedFileName;
        return saveAnswer;
    }
    std::optional<QString> chooseOpenLocation(const QString &title) override
    {
        lastTitle = title;
        return openAnswer;
    }
};

// Alerts the store asked for, in order: title and text, and each one's details.
struct AlertLog
{
    std::vector<std::pair<QString, QString>> alerts;
    std::vector<QString> details;

    void attach(ProjectStore &store)
    {
        QObject::connect(&store, &ProjectStore::alertRequested,
                         [this](const QString &title, const QString &text, const QString &detail) {
                             alerts.emplace_back(title, text);
                             details.push_back(detail);
                         });
    }
};

} // namespace vm::test
