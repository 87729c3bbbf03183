/*
 * Writes a panel's millimetre size as text with one decimal a side, unchanged for metric or
 * divided by 25.4 for inches.
 */
#include "model/PanelSizeText.h"

#include "model/Text.h"

namespace vm {

QString panelSizeTextFromMM(double widthMM, double heightMM, bool useMetric)
{
    if (useMetric)
        return formatOneDecimal(widthMM) + QStringLiteral(u"mm × ") + formatOneDecimal(heightMM) + QStringLiteral("mm");
    return formatOneDecimal(widthMM / kMillimetresPerInch) + QStringLiteral(u"\" × ") + formatOneDecimal(heightMM / kMillimetresPerInch)
           + QStringLiteral("\"");
}

} // namespace vm
