/*
 * Builds the gear list's CSV text and its file name; fields that can hold free text go through
 * quoted, while numbers are written as they are.
 */
#include "exports/GearListCsv.h"

#include "exports/DesignExportHelpers.h"

namespace vm {

namespace {

// Doubling comes before the outer quotes are added, so those stay single: 5" pipe becomes "5""
// pipe".
QString quoted(QString text)
{
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

QString buildGearListCSV(const std::vector<GearItem> &items)
{
    QString text = QStringLiteral("Item,Category,Calculated,Spare,Total,Cases,Notes\n");
    for (const GearItem &item : items) {
        text += quoted(item.name) + QLatin1Char(',') + quoted(storedText(item.category)) + QLatin1Char(',')
            + QString::number(item.calculated) + QLatin1Char(',') + QString::number(item.spare) + QLatin1Char(',')
            + QString::number(item.total()) + QLatin1Char(',') + QString::number(item.casesNeeded) + QLatin1Char(',')
            + quoted(item.notes) + QLatin1Char('\n');
    }
    return text;
}

QString gearListCsvFileName(const QString *clientName)
{
    // Only a null pointer selects the fallback; an empty name is still passed on.
    return sanitizeDesignFileName(clientName ? *clientName : QStringLiteral("gear")) + QStringLiteral("_gear_list.csv");
}

} // namespace vm
