#pragma once
// What a screen goes by and what it is built of, as every list and question names them.

#include "model/ScreenWall.h"

#include <QString>
#include <QUuid>

namespace vm {

// The name a screen goes by wherever it is listed: its name, "Unnamed Screen" when empty.
QString screenDisplayName(const ScreenWall &wall);

// The screen is built of that custom product: product "Custom Product" and its copy in customSpec.
bool usesCustomProduct(const ScreenWall &wall, const QUuid &productID);

} // namespace vm
