#pragma once
// The building blocks every media-guide page is drawn with: the accent section bar, the
// numbered step heading, the settings box and the note box. Each draws with its top at the
// canvas's pen and moves the pen past what it drew; none begins a page: the pages test the
// room left first (hasRoomFor).

#include "mediaguide/MediaGuideTheme.h"
#include "summary/PDFCanvas.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <span>

class QPainter;

namespace vm {

// One line of a settings box: a label and its value.
struct SettingsRow
{
    QString label;
    QString value;
};

// A 30-point accent bar across the text column with the title in white; the pen moves by 30.
void drawSectionBar(PDFCanvas &canvas, const QString &title, const MediaGuideTheme &theme);
// An accent circle with the step's number and the title beside it; the pen moves by 22.
void drawStepHeading(PDFCanvas &canvas, int64_t number, const QString &title, const MediaGuideTheme &theme);
// A framed note across the text column: the title in the accent over a wrapped body. The pen
// moves by the body's height rounded up + 38, less 4: the box's last 4 points lie below it.
void drawNoteBox(PDFCanvas &canvas, const QString &title, const QString &body, const MediaGuideTheme &theme);
// How far drawNoteBox moves the pen for this body; the box is 4 points taller.
double noteBoxHeight(const PDFCanvas &canvas, const QString &body);
// A box from x 68 to the right margin with one 18-point line per row, labels beside values
// in a monospaced font; the pen moves by 18 × rows + 14.
void drawSettingsBox(PDFCanvas &canvas, std::span<const SettingsRow> rows);

// One fill, or one outline with mitred corners, with the painter's state kept around it.
void fillRect(QPainter &painter, const QRectF &rect, const QColor &color);
void strokeRect(QPainter &painter, const QRectF &rect, const QColor &color, double width);

// A light panel: filled with the guide's panel fill, outlined 0.5 pt in gray 0.82. The pen stays.
void drawPanel(PDFCanvas &canvas, const QRectF &rect);

// Whether `height` points fit between the pen and the bottom margin.
bool hasRoomFor(const PDFCanvas &canvas, double height);
// Begins a fresh portrait page unless `height` points still fit on this one.
void keepRoomFor(PDFCanvas &canvas, double height);

// PDFCanvas::text from x to the text column's right edge, on a fresh portrait page first when
// the text would cross the bottom margin (one taller than a page begins at the top of one).
void textOnPage(PDFCanvas &canvas, const QString &text, double size, QFont::Weight weight, const QColor &color,
                double x, bool mono = false);

} // namespace vm
