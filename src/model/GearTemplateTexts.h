#pragma once
// The texts the template sheets show for a gear template's quantity rule: the one-line
// description of a row, and the unit beside the rate field of the edit form.

#include "model/GearTemplate.h"
#include "model/QuantityMode.h"

#include "model/GearCategory.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace vm {

// "1 per signal port", "2.5 per kW", "Fixed qty: 3", "Auto (from power wiring tab)" ...; reads
// only the mode and the rate. Fractional rates are written in the locale, whole counts derived
// from the rate in plain digits; any real gives a text (NaN counts as 0, beyond 64 bits as the
// nearest limit).
QString quantityRuleDescription(const GearTemplate &gearTemplate, const QLocale &locale = QLocale());

// "/ panel", "cols/motor max", "m (section length)" ...; empty for the modes without a unit.
QString quantityUnitSuffix(QuantityMode mode);

// The name as a template row shows it: "(unnamed)" for an empty one.
QString gearTemplateRowName(const QString &name);
// "+2 spare" for a spare of 1 or more; none otherwise.
std::optional<QString> gearTemplateSpareText(int64_t spare);

// The edit form's title: "New Template" while the name is empty, else "Edit Template".
QString gearTemplateEditTitle(const QString &name);
// Save needs a name with more than spaces and tabs; the name itself is saved as typed.
bool isSavableGearTemplateName(const QString &name);
// The categories a template can be given, in their order: all but "Additions" and "In Inventory".
std::vector<GearCategory> gearTemplateCategories();

} // namespace vm
