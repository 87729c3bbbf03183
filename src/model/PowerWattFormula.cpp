#include "model/PowerWattFormula.h"

#include <QStringView>

namespace vm {

namespace {

// Stored texts, indexed by case.
constexpr std::array<QStringView, 2> kStoredTexts{
    QStringView(u"Max (Full White)"), // fullWhite
    QStringView(u"At Brightness"), // atBrightness
};

} // namespace

QString storedText(PowerWattFormula value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

QString displayText(PowerWattFormula value)
{
    return storedText(value);
}

} // namespace vm
