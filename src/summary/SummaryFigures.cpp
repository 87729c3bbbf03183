/*
 * Turns the active screens and the store's totals into the figures and texts of a project summary:
 * grouped grid entries, product counts, overview cards and gear blocks. The functions keep no
 * state between calls; they read the screens or gear items they are given and return new values.
 * overviewCards joins the most parts: it takes overviewFigures for the screens, adds totals from
 * the store and passes the common brightness on to amperageFigures. For the gear table,
 * printableGearItems filters the list before gearCategoryBlocks groups it. Most sums of panels and
 * projectors saturate, so very large screens do not wrap a total round to a negative number.
 */
#include "summary/SummaryFigures.h"

#include "grid/RenderColors.h"
#include "model/CustomProduct.h"
#include "model/EnumCases.h"
#include "model/GearEngine.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "store/ProjectStore.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <set>

namespace vm {

QString generatedLine(const QDateTime &when, const QLocale &locale)
{
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // Drops the seconds together with the separator before them, so a locale format such as
    // "HH:mm:ss" becomes "HH:mm".
    timeFormat.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    return QStringLiteral("Generated ") + locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), timeFormat);
}

// ---- Grid entries ----------------------------------------------------------------------

std::vector<GridEntry> gridEntries(const std::vector<ScreenWall> &activeWalls)
{
    // Each group stands where its first member stands in the list. Screens A, B, C, D with B and D
    // in one group give {A}, {B, D}, {C}.
    std::vector<GridEntry> entries;
    std::set<QUuid> placed;
    for (const ScreenWall &wall : activeWalls) {
        // Skips a screen already taken in by an earlier member of its group, and a repeated id.
        if (!placed.insert(wall.id).second)
            continue;
        if (!wall.processorGroupID) {
            entries.push_back({wall});
            continue;
        }
        GridEntry entry;
        // The scan covers the whole list because members need not be neighbours. It meets the
        // current screen too, so an entry is never empty.
        for (const ScreenWall &member : activeWalls) {
            if (member.processorGroupID == wall.processorGroupID) {
                placed.insert(member.id);
                entry.push_back(member);
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// ---- Product mix -----------------------------------------------------------------------

namespace {

bool isTopCorner(CornerPosition corner) { return corner == CornerPosition::tl || corner == CornerPosition::tr; }

bool cornerOnFullRow(const ScreenWall &wall, CornerPosition corner)
{
    // Top corners lie on the first row and the others on the last, so one flag decides for each
    // pair.
    return isTopCorner(corner) ? !wall.firstRowHalf : !wall.lastRowHalf;
}

int64_t fullRowCornerCount(const ScreenWall &wall)
{
    const auto corners = activeCornerTiles(wall);
    return std::count_if(corners.begin(), corners.end(),
                         [&](CornerPosition corner) { return cornerOnFullRow(wall, corner); });
}

int64_t sumPanelCounts(const std::vector<ScreenWall> &walls)
{
    int64_t sum = 0;
    for (const ScreenWall &wall : walls)
        sum = addSaturating(sum, panelCount(wall));
    return sum;
}

// Returns copies in the order of the input, so positions in the result still follow the order of
// the screens.
std::vector<ScreenWall> wallsOfProduct(const std::vector<ScreenWall> &walls, ProductType product)
{
    std::vector<ScreenWall> result;
    std::copy_if(walls.begin(), walls.end(), std::back_inserter(result),
                 [&](const ScreenWall &wall) { return wall.product == product; });
    return result;
}

int64_t projectorsOf(const std::vector<ScreenWall> &walls)
{
    int64_t sum = 0;
    for (const ScreenWall &wall : walls)
        sum = addSaturating(sum, projectorCount(wall));
    return sum;
}

ProductMixCount mixCount(ProductMixKind kind, int64_t screens, int64_t panels)
{
    ProductMixCount count;
    count.kind = kind;
    count.screenCount = screens;
    count.panelCount = panels;
    return count;
}

QString countText(int64_t count, const QString &word)
{
    // Only exactly 1 takes the singular: "1 panel", but "0 panels" and "2 panels".
    return QString::number(count) + QLatin1Char(' ') + word + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// Cards come in a fixed order: graphite, graphite half, round corners, the remaining products,
// custom products, projectors. One screen may count on several cards, so the screen counts can add
// up to more than the number of screens.
std::vector<ProductMixCount> productMixCounts(const std::vector<ScreenWall> &activeWalls)
{
    std::vector<ProductMixCount> counts;
    const auto graphite = wallsOfProduct(activeWalls, ProductType::graphite);
    const auto graphiteHalf = wallsOfProduct(activeWalls, ProductType::graphiteHalf);

    // A corner on a full row takes one panel from the graphite count and adds one to the half
    // count. A graphite screen with 20 full panels, 5 half panels, a half first row and four
    // corners has 2 corners on full rows, which gives 20 - 2 = 18 graphite and 2 + 5 = 7 graphite
    // half panels.
    int64_t cornersOnFullRows = 0;
    int64_t fullPanels = 0;
    int64_t halfPanels = 0;
    // Starts with the screens made of half panels; the loop adds each graphite screen that needs
    // at least one, whether for a half row or for a corner.
    int64_t halfScreens = static_cast<int64_t>(graphiteHalf.size());
    for (const ScreenWall &wall : graphite) {
        const int64_t corners = fullRowCornerCount(wall);
        cornersOnFullRows += corners;
        fullPanels = addSaturating(fullPanels, fullPanelCount(wall));
        halfPanels = addSaturating(halfPanels, halfPanelCount(wall));
        if (halfPanelCount(wall) >= 1 || corners >= 1)
            ++halfScreens;
    }
    const int64_t graphitePanels = fullPanels - cornersOnFullRows;
    // The screen count covers all graphite screens, while the panel count leaves out the corners
    // moved to the half card.
    if (graphitePanels >= 1)
        counts.push_back(mixCount(ProductMixKind::graphite, static_cast<int64_t>(graphite.size()), graphitePanels));
    const int64_t graphiteHalfPanels =
        addSaturating(addSaturating(cornersOnFullRows, halfPanels), sumPanelCounts(graphiteHalf));
    if (graphiteHalfPanels >= 1)
        counts.push_back(mixCount(ProductMixKind::graphiteHalf, halfScreens, graphiteHalfPanels));

    // One card for each corner position in use, over both graphite products. A screen has a given
    // corner at most once, so the number of screens is also the number of pieces.
    for (CornerPosition corner : EnumCases<CornerPosition>::values) {
        const auto holds = [&](const ScreenWall &wall) { return activeCornerTiles(wall).contains(corner); };
        const int64_t n = std::count_if(graphite.begin(), graphite.end(), holds) +
                          std::count_if(graphiteHalf.begin(), graphiteHalf.end(), holds);
        if (n >= 1) {
            counts.push_back(mixCount(ProductMixKind::roundCorner, n, n));
            counts.back().corner = corner;
        }
    }

    // The four products left out have cards of their own elsewhere in this function. A product
    // added to the enum's cases gets a card here without further work, in the place its case has
    // in the enum.
    for (ProductType product : EnumCases<ProductType>::values) {
        if (product == ProductType::graphite || product == ProductType::graphiteHalf ||
            product == ProductType::custom || product == ProductType::projector)
            continue;
        const auto walls = wallsOfProduct(activeWalls, product);
        // Unlike the graphite and custom cards, this one depends on there being a screen, not on a
        // panel count of at least 1.
        if (!walls.empty()) {
            counts.push_back(
                mixCount(ProductMixKind::product, static_cast<int64_t>(walls.size()), sumPanelCounts(walls)));
            counts.back().product = product;
        }
    }

    // The grouping is keyed by id; its groups are taken in order of their first screen so the
    // cards keep their places between rebuilds.
    const auto customWalls = wallsOfProduct(activeWalls, ProductType::custom);
    const CustomProductGroups groups = groupWallsByCustomProduct(customWalls);
    // Points into groups, which must stay alive and unchanged until the cards are built.
    std::vector<const std::vector<ScreenWall> *> ordered;
    for (const auto &[key, walls] : groups)
        ordered.push_back(&walls);
    // A group's rank is the position of its front screen among the custom screens: groups whose
    // front screens stand at 4, 0 and 2 come out as 0, 2, 4.
    const auto firstIndex = [&](const std::vector<ScreenWall> *walls) {
        const QUuid first = walls->front().id;
        return std::find_if(customWalls.begin(), customWalls.end(),
                            [&](const ScreenWall &wall) { return wall.id == first; }) -
               customWalls.begin();
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const auto *a, const auto *b) { return firstIndex(a) < firstIndex(b); });
    for (const std::vector<ScreenWall> *walls : ordered) {
        const int64_t panels = sumPanelCounts(*walls);
        if (panels < 1)
            continue;
        // The front screen names the whole group. Without a spec the name stays empty, and
        // productMixCardName falls back to the general custom name.
        const auto &spec = walls->front().customSpec;
        counts.push_back(mixCount(ProductMixKind::custom, static_cast<int64_t>(walls->size()), panels));
        counts.back().customName = spec ? fullName(*spec) : QString();
    }

    // Here panelCount holds projectors, not panels; panelCountText chooses the word from the
    // card's kind. Two screens with 3 projectors each give a screen count of 2 and a panel count
    // of 6.
    const auto projectors = wallsOfProduct(activeWalls, ProductType::projector);
    if (!projectors.empty())
        counts.push_back(mixCount(ProductMixKind::projector, static_cast<int64_t>(projectors.size()),
                                  projectorsOf(projectors)));
    return counts;
}

QString productMixCardName(const ProductMixCount &count)
{
    switch (count.kind) {
    case ProductMixKind::graphite:
        return fullName(ProductType::graphite);
    case ProductMixKind::graphiteHalf:
        return fullName(ProductType::graphiteHalf);
    case ProductMixKind::roundCorner:
        return QStringLiteral("GP Round Corner (%1)").arg(storedText(count.corner).toUpper());
    case ProductMixKind::product:
        return fullName(count.product);
    case ProductMixKind::custom:
        return count.customName.isEmpty() ? fullName(ProductType::custom) : count.customName;
    case ProductMixKind::projector:
        return fullName(ProductType::projector);
    }
    // Reached only when kind holds a value outside the enum. With no default case, compilers can
    // warn when a new kind is not handled.
    return {};
}

QString screenCountText(int64_t count) { return countText(count, QStringLiteral("screen")); }

QString panelCountText(const ProductMixCount &count)
{
    return countText(count.panelCount, count.isProjector() ? QStringLiteral("projector") : QStringLiteral("panel"));
}

// ---- Overview figures ------------------------------------------------------------------

OverviewFigures overviewFigures(const std::vector<ScreenWall> &activeWalls)
{
    OverviewFigures figures;
    // Collects the different brightness values as whole numbers, projector screens included. One
    // value left at the end means all screens share it.
    std::set<int64_t> brightnesses;
    for (const ScreenWall &wall : activeWalls) {
        brightnesses.insert(truncOr(wall.brightnessPercent));
        if (isProjector(wall))
            figures.hasProjectorScreens = true;
        else
            figures.hasLEDScreens = true;
        // The store's panel total adds the same figure.
        figures.ledPanelCount = addSaturating(figures.ledPanelCount, ledPanelCount(wall));
    }
    figures.projectorCount = projectorsOf(activeWalls);
    // Screens all at 80 give "Power @ 80%". With 80 and 100 mixed, or with no screens, the label
    // says "adjusted" and amperageBrightness keeps its initial value.
    if (brightnesses.size() == 1) {
        // The lower bound of 0 matters beyond the range of int: amperageFigures reads a negative
        // brightness as "no common value", so a shared one must never arrive negative.
        figures.amperageBrightness = static_cast<int>(std::clamp<int64_t>(*brightnesses.begin(), 0, std::numeric_limits<int>::max()));
        figures.powerLabel = QStringLiteral("Power @ %1%").arg(figures.amperageBrightness);
    } else {
        figures.powerLabel = QStringLiteral("Power (adjusted)");
    }
    return figures;
}

QString phaseAmpsFigure(double amps)
{
    // Zero, negative and not-a-number amps all fail the comparison and read "0A".
    return QString::number(amps > 0 ? ceilOr(amps) : 0) + QLatin1Char('A');
}

AmperageFigures amperageFigures(int brightness, double totalAmps, const std::map<PowerPhase, double> &phaseAmps,
                                const std::map<PowerPhase, double> &phaseAmpsFullWhite, PowerStandard standard)
{
    struct PhaseLook
    {
        PowerPhase phase;
        const char *label;
        QColor color;
    };
    // The order matters: a single-phase standard shows only the first row, because the loop below
    // stops at the second.
    static const PhaseLook kPhases[] = {
        {PowerPhase::x, "L1", kCyanColor}, {PowerPhase::y, "L2", kGreenColor}, {PowerPhase::z, "L3", kOrangeColor}};

    AmperageFigures figures;
    figures.valueText = QString::number(ceilOr(totalAmps));
    figures.brightnessLabel = brightness < 0 ? QStringLiteral("Amperage (adjusted)")
                                             : QStringLiteral("Amperage @ %1%").arg(brightness);
    const bool threePhase = isThreePhase(standard);
    figures.voltageLine = QStringLiteral("amps total %1V %2")
                              .arg(QString::number(truncOr(voltage(standard))),
                                   threePhase ? QStringLiteral("3φ") : QStringLiteral("1φ"));
    // The bars are scaled to the busiest phase, not to a circuit limit: 30, 20 and 15 amps give 1,
    // about 0.67 and 0.5. The full white amps do not affect them. Starting from 0 keeps the peak
    // from being negative.
    double peak = 0;
    for (const auto &[phase, amps] : phaseAmps)
        peak = std::max(peak, amps);
    for (const PhaseLook &look : kPhases) {
        if (!threePhase && look.phase != PowerPhase::x)
            break;
        // A phase missing from either map still gets its row, with 0 amps for the missing figure.
        const auto found = phaseAmps.find(look.phase);
        const double amps = found == phaseAmps.end() ? 0.0 : found->second;
        const double fraction = peak > 0 ? amps / peak : (phaseAmps.empty() ? amps : 0.0);
        const auto fullWhite = phaseAmpsFullWhite.find(look.phase);
        const double fullWhiteAmps = fullWhite == phaseAmpsFullWhite.end() ? 0.0 : fullWhite->second;
        figures.phaseRows.push_back({QString::fromLatin1(look.label), look.color, phaseAmpsFigure(amps), fraction,
                                     phaseAmpsFigure(fullWhiteAmps) + QStringLiteral(" full white")});
    }
    return figures;
}

std::vector<OverviewCardContent> overviewCards(const ProjectStore &store)
{
    // Which cards appear depends on the kinds of screens. With no screens at all, Screens, power,
    // amperage and weight remain.
    const OverviewFigures figures = overviewFigures(store.activeWalls());
    const auto figure = [](QString label, QString value, QString unit, QString icon, QColor color) {
        OverviewCardContent card;
        card.label = std::move(label);
        card.value = std::move(value);
        card.unit = std::move(unit);
        card.icon = std::move(icon);
        card.color = color;
        return card;
    };
    const auto number = [](int64_t value) { return QString::number(value); };

    std::vector<OverviewCardContent> cards;
    cards.push_back(figure(QStringLiteral("Screens"), number(store.totalProcessorCount()), QStringLiteral("screens"),
                           QStringLiteral("rectangle.3.group.fill"), kAccentColor));
    // A project with both kinds gets one card in place of two. Its value and unit stay empty; the
    // two counts travel in their own fields, and kind tells the reader to use them.
    if (figures.hasLEDScreens && figures.hasProjectorScreens) {
        OverviewCardContent combined = figure(QStringLiteral("Processing"), {}, {}, QStringLiteral("cpu"), kAccentColor);
        combined.kind = OverviewCardKind::combined;
        combined.processorCount = store.pooledProcessorCount();
        combined.projectorCount = figures.projectorCount;
        cards.push_back(combined);
    } else if (figures.hasLEDScreens) {
        cards.push_back(figure(QStringLiteral("Processors"), number(store.pooledProcessorCount()),
                               QStringLiteral("processors"), QStringLiteral("cpu"), kPurpleColor));
    } else if (figures.hasProjectorScreens) {
        cards.push_back(figure(QStringLiteral("Projectors"), number(figures.projectorCount),
                               QStringLiteral("projectors"), QStringLiteral("tv"), kPurpleColor));
    }
    if (figures.hasLEDScreens)
        cards.push_back(figure(QStringLiteral("Total Panels"), number(figures.ledPanelCount), QStringLiteral("panels"),
                               QStringLiteral("square.grid.3x3.fill"), kGreenColor));
    cards.push_back(figure(figures.powerLabel, number(truncOr(store.totalWattsAtBrightness())),
                           QStringLiteral("watts"), QStringLiteral("bolt.fill"), kOrangeColor));
    OverviewCardContent amperage = figure({}, {}, {}, QStringLiteral("waveform"), kYellowColor);
    amperage.kind = OverviewCardKind::amperage;
    // Takes the brightness that also made the power label, so both cards name the same percentage.
    // The label, value and unit below are copied from this result, so it must be filled first.
    amperage.amperage = amperageFigures(figures.amperageBrightness, store.totalAmpsAtBrightness(), store.phaseAmps(),
                                        store.phaseAmpsFullWhite(), store.powerStandard());
    amperage.label = amperage.amperage.brightnessLabel;
    amperage.value = amperage.amperage.valueText;
    amperage.unit = amperage.amperage.voltageLine;
    cards.push_back(amperage);
    if (figures.hasLEDScreens)
        cards.push_back(figure(QStringLiteral("Signal Ports"), number(store.totalSignalPorts()),
                               QStringLiteral("total ports"), QStringLiteral("cable.connector"), kCyanColor));
    OverviewCardContent weight =
        figure(QStringLiteral("Total Weight"), store.totalWeightText(), QStringLiteral("tiles, cables, rigging, processing"),
               QStringLiteral("scalemass.fill"), kOrangeColor);
    weight.showWeightWarning = true;
    cards.push_back(weight);
    return cards;
}

// ---- Gear table ------------------------------------------------------------------------

QString warningBannerText(const std::vector<QString> &warnings)
{
    // The banner carries its own warning sign, as the weight's does.
    return QStringList(warnings.begin(), warnings.end()).join(QLatin1Char('\n'));
}

std::vector<GearItem> printableGearItems(const std::vector<GearItem> &gearList)
{
    std::vector<GearItem> items;
    // Keeps the order of the gear list and drops items meant for the inventory only and those with
    // a total below 1.
    std::copy_if(gearList.begin(), gearList.end(), std::back_inserter(items), [](const GearItem &item) {
        return item.category != GearCategory::inventoryOnly && item.total() >= 1;
    });
    return items;
}

std::vector<GearCategoryBlock> gearCategoryBlocks(const std::vector<GearItem> &printable)
{
    std::vector<GearCategoryBlock> blocks;
    // Blocks follow the order of the enum and items keep their order within a block; empty
    // categories get none. Nothing is filtered here, so the list should already have passed
    // through printableGearItems.
    for (GearCategory category : EnumCases<GearCategory>::values) {
        GearCategoryBlock block{category, {}};
        std::copy_if(printable.begin(), printable.end(), std::back_inserter(block.items),
                     [&](const GearItem &item) { return item.category == category; });
        if (!block.items.empty())
            blocks.push_back(std::move(block));
    }
    return blocks;
}

QString gearItemCountText(int64_t count) { return countText(count, QStringLiteral("item")); }

QString gearSpareText(int64_t spare)
{
    // 3 spares read "+3"; zero or fewer show a dash.
    return spare > 0 ? QLatin1Char('+') + QString::number(spare) : QStringLiteral("—");
}

} // namespace vm
