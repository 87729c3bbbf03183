#include "model/HeliosSwitchMode.h"

#include <QStringView>

namespace vm {

namespace {

// Stored texts, indexed by case.
constexpr std::array<QStringView, 2> kStoredTexts{
    QStringView(u"2.5 GbE"), // twoPointFiveGbE
    QStringView(u"1 GbE"), // oneGbE
};

} // namespace

QString storedText(HeliosSwitchMode value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

QString displayText(HeliosSwitchMode value)
{
    return storedText(value);
}

} // namespace vm
