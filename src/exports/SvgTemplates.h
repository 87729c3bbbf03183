#pragma once
// The SVG design templates of a project, as text: overviews of every unit side by side, and
// one file per unit or per region as the content layout asks. Byte for byte reproducible.

#include "exports/DesignExportHelpers.h"
#include "exports/DisplayUnits.h"
#include "model/ContentLayoutExportMode.h"
#include "model/ScreenWall.h"

#include <QString>

#include <vector>

namespace vm {

// Every label's font.
inline constexpr const char *kSvgFontDeclaration = "font-family:'Helvetica Neue', sans-serif";

// Names and labels inside the documents: XML entities for & < > and the double quote;
// apostrophes stay; characters XML forbids go.
QString escapeSVGText(const QString &text);
// An element id: spaces become "_", then only letters, marks and digits of any script, "_"
// and "-" stay, as far as XML lets a name hold them; "Group" when nothing is left. An id that
// would start with a digit, a dash or a mark gets "_" before it, so it is an XML name.
QString svgIdentifier(const QString &name);

// The file set, in writing order: the canvas and surfaces overviews, the native-pixel overview
// when a unit is mixed, then the unit and region files the mode asks for. Names are unique
// within the set, and ids within each file (a repeat gets "_2", "_3"…). Empty without screens.
TextFileSet buildSVGTemplates(const std::vector<ScreenWall> &walls, const QString &projectName,
                              ContentLayoutExportMode mode);

// One unit's artboard with all its regions; one region on an artboard of its own size.
QString buildUnitSVG(const DisplayUnit &unit, const QString &title);
QString buildRegionSVG(const Region &region, const DisplayUnit &unit, const QString &title);

} // namespace vm
