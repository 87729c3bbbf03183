#include "model/ScreenLabels.h"

namespace vm {

QString screenDisplayName(const ScreenWall &wall)
{
    return wall.name.isEmpty() ? QStringLiteral("Unnamed Screen") : wall.name;
}

bool usesCustomProduct(const ScreenWall &wall, const QUuid &productID)
{
    return wall.product == ProductType::custom && wall.customSpec && wall.customSpec->id == productID;
}

} // namespace vm
