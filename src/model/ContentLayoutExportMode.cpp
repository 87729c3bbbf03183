#include "model/ContentLayoutExportMode.h"

#include <QStringView>

namespace vm {

namespace {

// Stored texts, indexed by case.
constexpr std::array<QStringView, 3> kStoredTexts{
    QStringView(u"perScreen"), // perScreen
    QStringView(u"fullRaster"), // fullRaster
    QStringView(u"perScreenAndParts"), // perScreenAndParts
};

} // namespace

QString storedText(ContentLayoutExportMode value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

} // namespace vm
