/*
 * Holds the electrical figures of each power standard and derives the watt limits from them. The
 * tables are indexed by caseIndex, so their entries must stay in the order of the enum's cases.
 * Each watt figure is amperes times phaseVoltage, not the line voltage.
 */
#include "model/PowerStandard.h"

#include <QStringView>

#include <algorithm>

namespace vm {

namespace {

// Stored texts, indexed by case.
constexpr std::array<QStringView, 6> kStoredTexts{
    QStringView(u"USA"), // usa
    QStringView(u"EU16"), // euroLight
    QStringView(u"EU32"), // euroHeavy
    QStringView(u"USA1P"), // usa1P
    QStringView(u"EU16_1P"), // euroLight1P
    QStringView(u"EU32_1P"), // euroHeavy1P
};

} // namespace

QString storedText(PowerStandard value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

QString displayText(PowerStandard value)
{
    return storedText(value);
}

double voltage(PowerStandard value)
{
    static constexpr std::array<double, 6> kVolts{208.0, 400.0, 400.0, 120.0, 230.0, 230.0};
    return kVolts[caseIndex(value)];
}

double phaseVoltage(PowerStandard value)
{
    static constexpr std::array<double, 6> kVolts{120.0, 230.0, 230.0, 120.0, 230.0, 230.0};
    return kVolts[caseIndex(value)];
}

bool isThreePhase(PowerStandard value)
{
    return value == PowerStandard::usa || value == PowerStandard::euroLight || value == PowerStandard::euroHeavy;
}

double circuitWatts(PowerStandard value)
{
    // EU16 gives 12.8 × 230 = 2944 W, USA 16 × 120 = 1920 W.
    static constexpr std::array<double, 6> kAmps{16.0, 12.8, 25.6, 16.0, 12.8, 25.6};
    return kAmps[caseIndex(value)] * phaseVoltage(value);
}

double panelLinkAmps(PowerStandard value)
{
    const bool ulRated = value == PowerStandard::usa || value == PowerStandard::usa1P;
    return ulRated ? 20.0 : 16.0;
}

double panelLinkWatts(PowerStandard value)
{
    return panelLinkAmps(value) * phaseVoltage(value);
}

double chainCircuitWatts(PowerStandard value)
{
    // EU32: the circuit's 5888 W is cut to the link's 16 × 230 = 3680 W. USA keeps its 1920 W,
    // below the link's 2400 W.
    return std::min(circuitWatts(value), panelLinkWatts(value));
}

} // namespace vm
