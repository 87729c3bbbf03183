#pragma once
// The After Effects script of a project: an ExtendScript file that builds, for every screen and
// every processor group, the compositions content designers work in and render from, with black
// masks over the Graphite special tiles.

#include "model/ScreenWall.h"

#include <QDate>
#include <QPointF>
#include <QString>

#include <vector>

namespace vm {

// The text as a double-quoted script string holds it: backslash, double quote, line feed and
// carriage return escaped, and every other character that could end a line or a comment (the
// other control characters, DEL, U+2028 and U+2029) as \uXXXX. Tab stays.
QString escapeScriptText(const QString &text);

// Today's calendar date in UTC, "YYYY-MM-DD".
QDate scriptDate();

// The whole script for the screens in their order, named after the project as entered, dated
// `date`. Lines end in a line feed except the last, "})();".
QString buildAfterEffectsScript(const std::vector<ScreenWall> &walls, const QString &projectName,
                                const QDate &date = scriptDate());

// The black shape layers that mask a screen's corner, triangle and big-triangle tiles in the
// composition held by the script variable `variable`, shifted back by the canvas offsets; empty
// when the screen has no such tiles.
QString buildSpecialTileLayers(const ScreenWall &wall, int64_t offX, int64_t offY, const QString &variable);

// Four decimals at most, trailing zeros and a bare point dropped ("192", "12.5", "-0").
QString formatShapeNumber(double value);
// "[x,y],[x,y]…" with formatShapeNumber.
QString formatShapeVertices(const std::vector<QPointF> &points);

} // namespace vm
