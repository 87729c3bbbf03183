#pragma once

// Edits of a screen's fields that no unit plan, nor the reasons given for one, reads: a plan's
// key and the reasons' key both set them aside.

#include "model/PowerWiringData.h"
#include "model/ScreenWall.h"
#include "model/SignalWiringData.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <string>
#include <vector>

namespace vm::test {

struct WallFieldEdit
{
    std::string name;
    std::function<void(ScreenWall &)> edit;
};

inline const std::vector<WallFieldEdit> &fieldsNoPlanReads()
{
    static const std::vector<WallFieldEdit> edits = {
        {"identity and names",
         [](ScreenWall &w) {
             w.id = QUuid::createUuid();
             w.name = QStringLiteral("Other");
             w.groupName = QStringLiteral("Other group");
         }},
        // Which group a member is in; whether a screen holds a group at all is read.
        {"which group, subgroup and pool",
         [](ScreenWall &w) {
             if (w.processorGroupID)
                 w.processorGroupID = QUuid::createUuid();
             w.subgroupID = QUuid::createUuid();
             w.processorPoolID = QUuid::createUuid();
         }},
        {"power, brightness and extra units",
         [](ScreenWall &w) {
             w.brightnessPercent = 35;
             w.powerWattFormula = PowerWattFormula::atBrightness;
             w.screenPowerStandard = PowerStandard::euroHeavy;
             w.extraProcessors = 2;
         }},
        {"stored wiring",
         [](ScreenWall &w) {
             SignalPortAssignment chain;
             chain.panelChain = {PanelCoord{0, 0, w.id}};
             w.signalWiring = SignalWiringData{{chain}};
             w.powerWiring = PowerWiringData{};
         }},
        {"rigging, colour and overlay places",
         [](ScreenWall &w) {
             w.rigging = RiggingMethod::floor;
             w.colorIndex = 5;
             w.pillOffsetFX = 0.2;
             w.logoOffsetFY = -0.3;
             w.smpteOffsetFX = 0.1;
         }},
    };
    return edits;
}

} // namespace vm::test
