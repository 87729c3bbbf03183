/*
 * Renders the summary cards and sections off screen and checks their geometry and pixels, so a
 * change in painting shows up without a reference picture. Cards get their content either from a
 * store through a section's rebuild or straight from a content struct. Most pixel probes are fixed
 * offsets into the grabbed image, so a change to paddings or bar widths in the cards needs the
 * same change here. A palette object is created before the widget it is meant to colour.
 */
#include "summary/ui/SummaryCards.h"

#include "app/AppColors.h"
#include "grid/RenderColors.h"
#include "store/ProjectStore.h"
#include "support/PixelCounts.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

using namespace vm;
using vm::test::makeScreen;
using vm::test::pixelsNear;
using vm::test::ScopedAppPalette;

namespace {

// The RGB32 conversion drops alpha, so probed colours compare as opaque ones. Tests index the
// image with widget coordinates, which match image pixels at a device pixel ratio of 1.
QImage render(QWidget &widget, QSize size)
{
    widget.resize(size);
    widget.ensurePolished();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

OverviewCardContent figureCard(QString value, QColor color)
{
    OverviewCardContent content;
    content.label = QStringLiteral("Total Panels");
    content.value = std::move(value);
    content.unit = QStringLiteral("panels");
    content.icon = QStringLiteral("square.grid.3x3.fill");
    content.color = color;
    return content;
}

} // namespace

TEST(OverviewSection, LaysTheCardsOutThreeToARow)
{
    ProjectStore store;
    store.setWalls({makeScreen(4, 3)});
    OverviewSection section;
    section.rebuild(store);
    section.rebuild(store); // a rebuild replaces the cards
    section.resize(900, 500);
    section.show();
    // Taken after the second rebuild, since pointers from an earlier one would refer to replaced
    // cards.
    const auto cards = section.cards();
    QStringList labels;
    for (const OverviewCardWidget *card : cards)
        labels << card->content().label;
    EXPECT_EQ(labels.join(QLatin1Char('|')).toStdString(),
              "Screens|Processors|Total Panels|Power @ 100%|Amperage @ 100%|Signal Ports|Total Weight");
    // Stops here on a wrong count, because the checks below index up to card 6. With three to a
    // row, card 3 opens the second row and card 6 the third, hence the same x as card 0.
    ASSERT_EQ(cards.size(), 7u);
    EXPECT_EQ(cards[0]->y(), cards[2]->y());
    EXPECT_LT(cards[2]->y(), cards[3]->y());
    EXPECT_EQ(cards[0]->x(), cards[6]->x());
    EXPECT_GE(cards[0]->height(), 110);
    // Only the weight card carries the warning icon that answers with the tooltip.
    for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(cards[i]->warningIconRect().isEmpty(), i != 6) << i;
}

TEST(OverviewCard, LightAndDarkFrames)
{
    struct Case
    {
        bool dark;
        bool accentBar;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        ScopedAppPalette palette(c.dark);
        OverviewCardWidget card(figureCard(QStringLiteral("120"), kGreenColor));
        // The probe is 2 by 90, so 180 pixels; asking for more than 150 leaves room for softened
        // edges.
        const QImage image = render(card, {220, 130});
        // The accent bar runs down the leading edge in light appearance only.
        const int barPixels = pixelsNear(image, QRect(1, 20, 2, 90), kGreenColor);
        EXPECT_EQ(barPixels > 150, c.accentBar) << c.dark;
        // Dark cards sit on the window background.
        const QColor middle = image.pixelColor(200, 120);
        if (c.dark)
            EXPECT_EQ(middle, windowBackgroundColor(&card));
        else
            EXPECT_GT(middle.lightness(), 230);
        // The badge circle shows only in light appearance.
        const QColor badgeEdge = image.pixelColor(14 + 3 + 3, 14 + 14);
        EXPECT_EQ(badgeEdge != image.pixelColor(200, 120), c.accentBar) << c.dark;
    }
}

TEST(OverviewCard, ALongFigureShrinksInsteadOfRunningOver)
{
    ScopedAppPalette palette(false);
    OverviewCardWidget card(figureCard(QStringLiteral("1234567890123"), kGreenColor));
    const QImage image = render(card, {180, 130});
    // Nothing dark in the right-hand padding.
    int dark = 0;
    // For the 180 wide image this scans columns 167 to 177 and leaves out the last two, at the
    // card's edge.
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() - 13; x < image.width() - 2; ++x)
            dark += image.pixelColor(x, y).lightness() < 120;
    EXPECT_EQ(dark, 0);
}

TEST(AmperageCard, BarsFollowThePhaseFractions)
{
    ScopedAppPalette palette(false);
    OverviewCardContent content;
    content.kind = OverviewCardKind::amperage;
    content.icon = QStringLiteral("waveform");
    // In both sets of currents y is half of x and z is zero, so the expected fractions 1, 0.5 and
    // 0 hold for either set.
    content.amperage = amperageFigures(100, 40, {{PowerPhase::x, 40}, {PowerPhase::y, 20}, {PowerPhase::z, 0}},
                                       {{PowerPhase::x, 50}, {PowerPhase::y, 25}, {PowerPhase::z, 0}}, PowerStandard::usa);
    OverviewCardWidget card(content);
    const QImage image = render(card, {300, 140});
    // The phase column is the right-most 90 points of the content; each of its three rows ends in a bar.
    const QRect column(300 - 14 - 90, 14, 90, 140 - 28);
    const QColor colors[] = {kCyanColor, kGreenColor, kOrangeColor};
    const double fractions[] = {1.0, 0.5, 0.0};
    for (int row = 0; row < 3; ++row) {
        const QRect rowArea(column.left(), column.top() + row * column.height() / 3, column.width(),
                            column.height() / 3);
        // The bar's filled length: the right-most column of the row showing the phase colour.
        int reach = 0;
        // Three matching pixels are needed in a column, so a stray one does not lengthen the bar.
        // The +1 turns an offset into a length: the last of 90 columns gives 90, and a row without
        // a bar stays at 0.
        for (int x = rowArea.left(); x <= rowArea.right(); ++x)
            if (pixelsNear(image, QRect(x, rowArea.top(), 1, rowArea.height()), colors[row]) >= 3)
                reach = x - rowArea.left() + 1;
        EXPECT_NEAR(reach, 90 * fractions[row], 3) << row;
    }
}

TEST(ProductMixSection, OneCardPerCountSharingTheWidth)
{
    for (const bool dark : {false, true}) {
        ScopedAppPalette palette(dark);
        ProductMixSection section;
        // Starting from an empty mix checks that the later rebuild fills a section that had no
        // cards.
        section.rebuild({});
        section.rebuild(productMixCounts({makeScreen(10, 5).with([](ScreenWall &s) {
            s.lastRowHalf = true;
            s.cornerTiles = {CornerPosition::tl};
        })}));
        const QImage image = render(section, {800, 120});
        // Read after rendering, when the section has been laid out at 800 wide and the card
        // geometry is valid.
        const auto cards = section.cards();
        ASSERT_EQ(cards.size(), 3u);
        EXPECT_EQ(cards[0]->width(), cards[2]->width());
        // The light cards carry an accent outline; the dark ones none.
        const QPoint edge = cards[1]->geometry().center() - QPoint(0, cards[1]->height() / 2);
        const QColor outline = image.pixelColor(edge);
        const QColor inside = image.pixelColor(cards[1]->geometry().center());
        // The channel differences are summed: 5 in each of red, green and blue gives 15, which
        // passes the limit of 12 as an outline.
        const int difference = std::abs(outline.red() - inside.red()) + std::abs(outline.green() - inside.green()) +
                               std::abs(outline.blue() - inside.blue());
        EXPECT_EQ(difference > 12, !dark) << dark;
    }
}
