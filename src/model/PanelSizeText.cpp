#include "model/PanelSizeText.h"

#include "model/Text.h"

namespace vm {

QString panelSizeTextFromMM(double widthMM, double heightMM, bool useMetric)
{
    if (useMetric)
        return formatOneDecimal(widthMM) + QStringLiteral(u"mm × ") + formatOneDecimal(heightMM) + QStringLiteral("mm");
    return formatOneDecimal(widthMM / 25.4) + QStringLiteral(u"\" × ") + formatOneDecimal(heightMM / 25.4)
           + QStringLiteral("\"");
}

} // namespace vm
