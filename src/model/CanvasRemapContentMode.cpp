#include "model/CanvasRemapContentMode.h"

#include <QStringView>

namespace vm {

namespace {

// Stored texts, indexed by case.
constexpr std::array<QStringView, 2> kStoredTexts{
    QStringView(u"physicalLayout"), // physicalLayout
    QStringView(u"remappedCanvas"), // remappedCanvas
};

} // namespace

QString storedText(CanvasRemapContentMode value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

} // namespace vm
