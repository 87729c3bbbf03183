#include "model/PortFormula.h"

#include <QStringView>

namespace vm {

namespace {

// Stored texts, indexed by case.
constexpr std::array<QStringView, 2> kStoredTexts{
    QStringView(u"Most Efficient"), // mostEfficient
    QStringView(u"Simplest"), // simplest
};

} // namespace

QString storedText(PortFormula value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

QString displayText(PortFormula value)
{
    return storedText(value);
}

} // namespace vm
