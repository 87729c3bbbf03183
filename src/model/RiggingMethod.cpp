#include "model/RiggingMethod.h"

#include <QStringView>

namespace vm {

namespace {

// Stored texts, indexed by case.
constexpr std::array<QStringView, 2> kStoredTexts{
    QStringView(u"Hanging"), // hanging
    QStringView(u"Floor"), // floor
};

} // namespace

QString storedText(RiggingMethod value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

QString displayText(RiggingMethod value)
{
    return storedText(value);
}

} // namespace vm
