#include "model/TilePositions.h"

#include <QStringView>

namespace vm {

namespace {

// The three enumerations share their case order and texts.
constexpr std::array<QStringView, 4> kStoredTexts{QStringView(u"tl"), QStringView(u"tr"), QStringView(u"bl"),
                                                  QStringView(u"br")};

} // namespace

QString storedText(CornerPosition value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

QString storedText(TrianglePosition value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

QString storedText(BigTrianglePosition value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

} // namespace vm
