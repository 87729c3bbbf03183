#pragma once
// Every figure a crew orders and cables from, as the store's pages read it: each entry's (a lone
// screen's or a group's) units, ports, distribution units and zones, and the project's totals,
// phases and gear list. Read on the window's thread, on a thread of its own that has worked out
// nothing before, and in a store opened from the saved bytes, a show must read the same.

#include "model/GearItem.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/plan/CanvasZones.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"

#include <gtest/gtest.h>

#include <QString>
#include <QThread>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vm::test {

struct EntryFigures
{
    QString name;
    int64_t mainUnits = 0, backupUnits = 0, spareUnits = 0;
    int64_t routingUnits = 0;
    // The ports the pages show: those the standing wiring uses, else those needed.
    double ports = 0;
    double plannedPorts = 0;
    int64_t distributionUnits = 0;
    CanvasZones zones;
    // What a lone screen's editor says of its units; a group's members say it through the group.
    std::optional<QString> unitWarnings;
    std::optional<QString> columnWarning;

    bool operator==(const EntryFigures &) const = default;
};

struct ShowFigures
{
    std::vector<EntryFigures> entries;
    int64_t processorSetups = 0;
    int64_t signalPorts = 0;
    QString weight;
    ProjectStore::PhaseValues phasesFullWhite, phases;
    double wattsFullWhite = 0;
    std::vector<std::pair<QString, int64_t>> gear;

    bool operator==(const ShowFigures &) const = default;
};

inline EntryFigures entryFigures(GroupMembers members)
{
    const ScreenWall &first = *members.front();
    EntryFigures e;
    e.name = first.name;
    const UnitPlan plan = unitPlan(members);
    e.mainUnits = plan.mainUnits;
    e.backupUnits = plan.backupUnits;
    e.spareUnits = plan.spareUnits;
    e.routingUnits = routingUnitCount(members);
    const std::optional<double> wired = wiredPortDemand(members);
    e.ports = wired ? *wired : portsNeeded(members);
    e.plannedPorts = plannedSignalPorts(members);
    e.distributionUnits = plannedDistributionUnits(members);
    e.zones = canvasZones(members, groupLead(members).wiringRoutingMode);
    if (members.size() == 1 && !first.processorGroupID)
        e.unitWarnings = processorWarnings(first);
    e.columnWarning = columnPortWarning(members);
    return e;
}

inline ShowFigures showFigures(const ProjectStore &store)
{
    ShowFigures f;
    for (const ProcessorGroupRef &ref : store.processorGroupRefs())
        f.entries.push_back(entryFigures(ref.members()));
    f.processorSetups = store.totalProcessorCount();
    f.signalPorts = store.totalSignalPorts();
    f.weight = store.totalWeightText();
    f.phasesFullWhite = store.phaseLoadsFullWhite();
    f.phases = store.phaseLoads();
    f.wattsFullWhite = store.totalWattsFullWhite();
    for (const GearItem &item : store.gearListItems())
        f.gear.emplace_back(item.name, item.calculated);
    return f;
}

// How a store opening a file routes: not at all, or with the routers the program sets.
enum class OpenedWith { noRouters, theProgramsRouters };

// The figures of the file at `path` opened in a store of its own on a thread of its own, which has
// worked out nothing before.
inline ShowFigures figuresOnAFreshThread(const QString &path, PowerStandard standard,
                                         OpenedWith routers = OpenedWith::noRouters)
{
    ShowFigures figures;
    bool opened = false;
    QString refusal;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        ProjectStore fresh;
        QObject::connect(&fresh, &ProjectStore::alertRequested,
                         [&](const QString &, const QString &, const QString &details) { refusal = details; });
        fresh.setPowerStandard(standard);
        if (routers == OpenedWith::theProgramsRouters) {
            fresh.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
            fresh.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
        }
        opened = fresh.openProject(path);
        figures = showFigures(fresh);
    }));
    thread->start();
    thread->wait();
    if (!opened)
        figures.weight = QStringLiteral("(not opened: %1)").arg(refusal);
    return figures;
}

// Each entry's figures worked out from copies of its screens on a thread of their own, as an
// export on a worker works them out: the store keeps nothing for that thread.
inline std::vector<EntryFigures> entriesOnAFreshThread(const ProjectStore &store)
{
    std::vector<std::vector<ScreenWall>> copies;
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        std::vector<ScreenWall> &entry = copies.emplace_back();
        for (const ScreenWall *wall : ref.walls)
            entry.push_back(*wall);
    }
    std::vector<EntryFigures> entries;
    std::thread([&] {
        for (const std::vector<ScreenWall> &entry : copies)
            entries.push_back(entryFigures(addressesOf(entry)));
    }).join();
    return entries;
}

// The gear list's count of the line, 0 without it.
inline int64_t gearCount(const ProjectStore &store, const QString &line)
{
    for (const GearItem &item : store.gearListItems()) {
        if (item.name == line)
            return item.calculated;
    }
    return 0;
}

// The same line's count in figures read before.
inline int64_t gearCount(const ShowFigures &figures, const QString &line)
{
    for (const auto &[name, qty] : figures.gear) {
        if (name == line)
            return qty;
    }
    return 0;
}

inline std::string describe(const std::vector<EntryFigures> &entries)
{
    std::ostringstream out;
    for (const EntryFigures &e : entries) {
        out << e.name.toStdString() << ": " << e.mainUnits << " + " << e.backupUnits << " + " << e.spareUnits
            << " units (" << e.routingUnits << " routed), " << e.ports << " ports (" << e.plannedPorts
            << " planned), " << e.distributionUnits << " distribution, zones " << e.zones.across << " x "
            << e.zones.down << ", cuts";
        for (const int64_t cut : e.zones.columnCuts)
            out << ' ' << cut;
        out << " /";
        for (const int64_t cut : e.zones.rowCuts)
            out << ' ' << cut;
        if (e.unitWarnings)
            out << "; \"" << e.unitWarnings->toStdString() << '"';
        if (e.columnWarning)
            out << "; \"" << e.columnWarning->toStdString() << '"';
        out << '\n';
    }
    return out.str();
}

inline std::string describe(const ShowFigures &f)
{
    std::ostringstream out;
    out << describe(f.entries);
    out << f.processorSetups << " setups, " << f.signalPorts << " ports, " << f.weight.toStdString() << ", "
        << f.wattsFullWhite << " W;";
    for (const auto &[phase, watts] : f.phasesFullWhite)
        out << ' ' << watts;
    out << '\n';
    for (const auto &[name, qty] : f.gear)
        out << "  " << qty << " x " << name.toStdString() << '\n';
    return out.str();
}

// How far a show is read again besides its copies on a fresh thread: opening writes the recent
// files, which takes longer than the figures, so a long table of shows opens only some of them.
enum class Opened { none, onAFreshThread, alsoHere };

// The live store's figures against copies of its screens read on a fresh thread, as a worker reads
// them; against the show saved to `path` and opened on a fresh thread; and against it reopened on
// this thread.
inline void expectOneReading(ProjectStore &store, const QString &path, Opened opened = Opened::alsoHere)
{
    const ShowFigures live = showFigures(store);
    const std::vector<EntryFigures> copies = entriesOnAFreshThread(store);
    EXPECT_TRUE(copies == live.entries) << "live:\n"
                                        << describe(live.entries) << "copies on a fresh thread:\n"
                                        << describe(copies);
    if (opened == Opened::none)
        return;
    ASSERT_TRUE(store.saveProject(path));
    const ShowFigures fresh = figuresOnAFreshThread(path, store.powerStandard());
    EXPECT_TRUE(fresh == live) << "live:\n" << describe(live) << "fresh thread:\n" << describe(fresh);
    if (opened != Opened::alsoHere)
        return;
    ProjectStore reopened;
    reopened.setPowerStandard(store.powerStandard());
    ASSERT_TRUE(reopened.openProject(path));
    const ShowFigures again = showFigures(reopened);
    EXPECT_TRUE(again == live) << "live:\n" << describe(live) << "reopened:\n" << describe(again);
}

} // namespace vm::test
