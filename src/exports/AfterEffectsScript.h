#pragma once
// The After Effects script of a project: an ExtendScript file that builds, for every screen and
// every processor group, the compositions content designers work in and render from, with black
// masks over the Graphite special tiles.

#include "model/ScreenWall.h"

#include <QDate>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace vm {

// The text as a double-quoted script string holds it: backslash, double quote, line feed and
// carriage return escaped; every other control character, DEL and every character beyond ASCII
// as \uXXXX (UTF-16), so the file is ASCII whatever code page After Effects reads it in and
// nothing can end a line or a comment. Tab stays.
QString escapeScriptText(const QString &text);

// Today's calendar date in UTC, "YYYY-MM-DD".
QDate scriptDate();

// The whole script for the screens in their order, named after the project as entered, dated
// `date`. Lines end in a line feed except the last, "})();".
QString buildAfterEffectsScript(const std::vector<ScreenWall> &walls, const QString &projectName,
                                const QDate &date = scriptDate());

// A composition the script makes: its name as After Effects shows it, and its size.
struct AfterEffectsComposition
{
    QString name;
    int64_t width = 0;
    int64_t height = 0;

    friend bool operator==(const AfterEffectsComposition &, const AfterEffectsComposition &) = default;
};

// The sides After Effects accepts for a new composition, in pixels.
inline constexpr int64_t kAfterEffectsMinCompositionSide = 4;
inline constexpr int64_t kAfterEffectsMaxCompositionSide = 30000;

// Every composition the script of these screens makes, in the order it makes them.
std::vector<AfterEffectsComposition> afterEffectsCompositions(const std::vector<ScreenWall> &walls);
// The compositions it makes to design in: one per screen without a group, one spanning each
// processor group, in the order it makes them.
std::vector<AfterEffectsComposition> afterEffectsDesignCompositions(const std::vector<ScreenWall> &walls);

// The first of them that After Effects would refuse (a side below 4 or above 30,000 px): the
// script would stop there, halfway, so it must not be written. None when all fit.
std::optional<AfterEffectsComposition> compositionOutsideAfterEffectsLimits(const std::vector<ScreenWall> &walls);

// What the user is told about such a composition: its name, its size and the limits.
QString compositionLimitMessage(const AfterEffectsComposition &composition);

// The black shape layers that mask a screen's corner, triangle and big-triangle tiles in the
// composition held by the script variable `variable`, shifted back by the canvas offsets; empty
// when the screen has no such tiles.
QString buildSpecialTileLayers(const ScreenWall &wall, int64_t offX, int64_t offY, const QString &variable);

// Four decimals at most, trailing zeros and a bare point dropped ("192", "12.5", "-0").
QString formatShapeNumber(double value);
// "[x,y],[x,y]…" with formatShapeNumber.
QString formatShapeVertices(const std::vector<QPointF> &points);

} // namespace vm
