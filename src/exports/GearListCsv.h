#pragma once
// The gear list as a comma-separated file a warehouse or rental house opens in a spreadsheet.

#include "model/GearItem.h"

#include <QString>

#include <vector>

namespace vm {

// "Item,Category,Calculated,Spare,Total,Cases,Notes", then one line per item in list order.
// Text fields always quoted with inner quotes doubled, so commas and line breaks stay in their
// field; numbers bare. Every line ends with a line feed.
QString buildGearListCSV(const std::vector<GearItem> &items);

// "<client>_gear_list.csv" for the active client's name, "gear_gear_list.csv" without one.
QString gearListCsvFileName(const QString *clientName);

} // namespace vm
