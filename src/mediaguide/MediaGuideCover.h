#pragma once
// The media guide's dark cover page and the thin footer that closes each of its sections.

#include "mediaguide/MediaGuideTheme.h"
#include "model/ScreenWall.h"
#include "summary/PDFCanvas.h"

#include <QDate>
#include <QImage>
#include <QLocale>
#include <QString>

#include <optional>
#include <span>

namespace vm {

// The date below the cover's project name, abbreviated in the user's locale: "Generated Dec 12,
// 2026" in US English, "Generated 12. Dez. 2026" in German.
QString coverDateLine(const QDate &date, const QLocale &locale = QLocale());

// Paints the whole current page; leaves the pen at pageH - 80.
void drawMediaGuideCover(PDFCanvas &canvas, std::span<const ScreenWall> walls, const QString &projectName,
                         const std::optional<QImage> &appIcon, const MediaGuideTheme &theme, int version);

// Draws over the bottom of the current page; the pen is left as it was.
void drawMediaGuideFooter(PDFCanvas &canvas, const QString &projectName, const std::optional<QImage> &appIcon,
                          const MediaGuideTheme &theme);

} // namespace vm
