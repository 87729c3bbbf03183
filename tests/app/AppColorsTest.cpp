/*
 * Checks the helper that turns a text colour into one legible on a given background. Pairs from a
 * table go through readableTextColor and are judged by properties, a contrast of 4.5 or more, full
 * opacity and a kept hue, instead of by fixed result colours. Two closing checks pin the direction
 * of the shift.
 */
#include "app/AppColors.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(AppColorsTest, ReadableTextColorReachesTheContrastKeepingItsHue)
{
    struct Row
    {
        QColor colour;
        QColor background;
    };
    const Row rows[] = {
        {systemGreen(), QColor(0xef, 0xef, 0xef)}, {systemOrange(), Qt::white},
        {systemBlue(), QColor(0xdc, 0xeb, 0xfb)},  {systemBlue(0.4), QColor(30, 30, 32)},
        {QColor(Qt::black), Qt::white},            {QColor(90, 90, 90), QColor(70, 70, 70)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.colour.name().toStdString() + " on " + row.background.name().toStdString());
        const QColor readable = readableTextColor(row.colour, row.background);
        EXPECT_GE(contrastRatio(readable, row.background), 4.5);
        EXPECT_EQ(readable.alpha(), 255);
        // A colour may be translucent, as systemBlue(0.4) is, so the result is compared with the
        // blend seen on the background. Qt reports hue -1 for greys, so QColor(90, 90, 90) on (70,
        // 70, 70) gets just the contrast and opacity checks.
        const QColor shown = composited(row.colour, row.background);
        if (contrastRatio(row.colour, row.background) >= 4.5) {
            EXPECT_EQ(readable.rgb(), shown.rgb()) << "already readable: unchanged";
        } else if (shown.hsvHue() >= 0) {
            EXPECT_NEAR(readable.hsvHue(), shown.hsvHue(), 3) << "the same hue, darker or lighter";
        }
    }
    // Darker on light, lighter on dark.
    EXPECT_LT(readableTextColor(systemGreen(), Qt::white).lightnessF(), systemGreen().lightnessF());
    EXPECT_GT(readableTextColor(systemBlue(0.4), QColor(30, 30, 32)).lightnessF(),
              composited(systemBlue(0.4), QColor(30, 30, 32)).lightnessF());
}

} // namespace
} // namespace vm
