#include "model/HeliosRedundancyMode.h"

#include <QStringView>

namespace vm {

namespace {

// Stored texts, indexed by case.
constexpr std::array<QStringView, 4> kStoredTexts{
    QStringView(u"None"), // none
    QStringView(u"Tile Link"), // tileLink
    QStringView(u"Switch"), // seamlessSwitch
    QStringView(u"Dual Helios"), // dualHelios
};

} // namespace

QString storedText(HeliosRedundancyMode value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

QString displayText(HeliosRedundancyMode value)
{
    return storedText(value);
}

} // namespace vm
