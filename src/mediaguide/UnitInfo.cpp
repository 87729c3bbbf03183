#include "mediaguide/UnitInfo.h"

#include <algorithm>
#include <iterator>

namespace vm {

std::vector<UnitInfo> unitsWithBrightness(std::span<const UnitInfo> units)
{
    std::vector<UnitInfo> rated;
    std::copy_if(units.begin(), units.end(), std::back_inserter(rated), [](const UnitInfo &u) { return u.maxNits > 0; });
    return rated;
}

} // namespace vm
