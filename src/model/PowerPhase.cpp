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

} // namespace vm
