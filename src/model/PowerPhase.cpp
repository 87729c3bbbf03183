/*
 * Gives each phase its stored letter and finds the most loaded phase.
 */
#include "model/PowerPhase.h"

#include <QStringView>

namespace vm {

namespace {

// Stored texts, indexed by case.
constexpr std::array<QStringView, 3> kStoredTexts{
    QStringView(u"X"), // x
    QStringView(u"Y"), // y
    QStringView(u"Z"), // z
};

} // namespace

QString storedText(PowerPhase value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

PowerPhase largestPhase(const std::map<PowerPhase, double> &values)
{
    PowerPhase largest = PowerPhase::x;
    double most = 0;
    for (const auto &[phase, value] : values) {
        // Strictly greater, with keys visited in order x, y, z: 5, 9, 9 gives Y, and values of 0
        // or less leave X.
        if (value > most) {
            most = value;
            largest = phase;
        }
    }
    return largest;
}

} // namespace vm
