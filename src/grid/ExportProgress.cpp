/*
 * Words the messages of an export from plain counts of files and bytes, and estimates the bytes
 * from pixels. Numbers follow US English whatever the system's locale, to match the English
 * sentences around them.
 */
#include "grid/ExportProgress.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vm {

namespace {

QString grouped(int64_t value)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(value));
}

QString files(int64_t count)
{
    return grouped(count) + (count == 1 ? QStringLiteral(" file") : QStringLiteral(" files"));
}

} // namespace

int64_t estimatedPngBytes(int64_t pixels)
{
    // Rounds up, so 100 pixels count as 3 bytes, not 2.5; zero or fewer give 0.
    return pixels > 0 ? int64_t(std::ceil(double(pixels) * kGridPngBytesPerPixel)) : 0;
}

QString approximateSizeText(int64_t bytes)
{
    static const char *const units[] = {"bytes", "KB", "MB", "GB", "TB", "PB"};
    double value = double(std::max<int64_t>(bytes, 0));
    size_t unit = 0;
    // The limit is 999.5 because rounding would otherwise show 1000 of a unit: 999,600 bytes
    // become "1.0 MB", not "1000 KB".
    while (value >= 999.5 && unit + 1 < std::size(units)) {
        value /= 1000.0;
        ++unit;
    }
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // From 9.95 on, one decimal would round to "10.0", so whole figures take over there.
    const QString number = unit > 0 && value < 9.95 ? english.toString(value, 'f', 1)
                                                    : english.toString(qlonglong(std::llround(value)));
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString largeExportQuestion(int64_t fileCount, int64_t bytes)
{
    return QStringLiteral("This export writes ") + files(fileCount) + QStringLiteral(", about ")
           + approximateSizeText(bytes)
           + QStringLiteral(". Writing them may take a long time and fill the disk. Export anyway?");
}

QString exportCancelledText(int64_t written, int64_t total)
{
    // The noun follows the total and the verb the written count: "1 of 12 files was written".
    return grouped(written) + QStringLiteral(" of ") + files(total)
           + (written == 1 ? QStringLiteral(" was") : QStringLiteral(" were"))
           + QStringLiteral(" written before the export stopped; each of them is complete.");
}

QString exportProgressText(int64_t written, int64_t total)
{
    return QStringLiteral("Writing files…\n") + grouped(written) + QStringLiteral(" of ") + files(total)
           + QStringLiteral(" written");
}

} // namespace vm
