/*
 * Gathers a project's figures into one SummaryPDFInput and draws the summary PDF from that input
 * alone, so nothing here reads the store once drawing has begun. The sections share the canvas and
 * its pen: each starts where the previous one left the pen and moves it below its own content,
 * which makes their order in drawSummaryPDF the order on paper. The fact sheet comes first, then a
 * landscape page per wired grid entry, then the gear list on a portrait page. The small text and
 * size helpers hold the wording and arithmetic, apart from the drawing.
 */
#include "summary/SummaryPDF.h"

#include "grid/LogoImage.h"
#include "grid/RenderColors.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "store/FileNameSanitizer.h"
#include "store/ProjectStore.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDFGearList.h"
#include "summary/SummaryPDFGrids.h"
#include "summary/SummaryPDFProductMix.h"
#include "summary/SummaryPDFWeight.h"
#include "summary/SummaryPDFWiring.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// The summary PDF's logo shadow: black at 0.25, blurred by 6 points, 2 points down; prepared at
// 4 pixels per point so the logo stays sharp in a viewer.
constexpr LogoShadow kFactSheetLogoShadow{0.25, 2.0, 4.0};

// The three text lines of a tile start 5, 14 and 29 points below its top, so a lower tile has to
// move them too.
constexpr double kTileHeight = 52;
constexpr double kLabelSpacing = 1.5;

QColor black()
{
    return kBlackColor;
}

// QString::number ignores the locale, so 12500 prints as "12500" without separators. The power
// card counts these characters to place its units, and the file name takes the same plain digits.
QString number(int64_t value)
{
    return QString::number(value);
}

// The header: logo, project name, "Generated" line and the fact-sheet label, then a rule.
void drawHeader(PDFCanvas &canvas, const SummaryPDFInput &input, const std::optional<QImage> &logo,
                int64_t exportNumber)
{
    // The logo and the texts are placed from this fixed top; the pen moves past the header once,
    // after they are drawn.
    const double p0 = canvas.pen;
    double x = kPDFMargin;
    // Without a usable logo the project name starts at the left margin. With one, a 120 point wide
    // logo moves it 132 points in, 12 of them gap.
    if (logo && !logo->isNull()) {
        const QSizeF size = factSheetLogoSize(*logo);
        drawLogoImage(canvas.ctx, *logo, QRectF(QPointF(kPDFMargin, p0 + 7), size), 1.0, kFactSheetLogoShadow);
        x = kPDFMargin + size.width() + 12;
    }
    canvas.pointText(input.projectName, {17, QFont::Bold}, black(), x, p0 + 5);
    canvas.pointText(generatedLine(input.generatedAt, QLocale()), {7.5}, pdfGray(), x, p0 + 28);
    const PDFFont labelFont{8.5, QFont::DemiBold, false, kLabelSpacing};
    const QString label = factSheetLabel(exportNumber);
    // Rounded up so that the right-aligned label starts slightly early rather than running into
    // the margin.
    const double width = std::ceil(canvas.pointTextSize(label, labelFont).width());
    canvas.pointText(label, labelFont, pdfGray(), canvas.pageW - kPDFMargin - width, p0 + 14);
    canvas.pen += 52;
    canvas.rule(0.82);
    canvas.pen += 10;
}

// "PROJECT OVERVIEW" and its tiles in four equal places, whatever the number of tiles.
void drawOverview(PDFCanvas &canvas, const SummaryPDFInput &input)
{
    canvas.text(QStringLiteral("PROJECT OVERVIEW"), 6.5, QFont::DemiBold, pdfGray());
    canvas.pen += 6;
    const double top = canvas.pen;
    // The 18 points are the three gaps of 6 between four places, the same 6 that the x step below
    // adds.
    const double width = (canvas.pageW - 2 * kPDFMargin - 18) * 0.25;
    const std::vector<OverviewTile> tiles = overviewTiles(input);
    // overviewTiles yields at most four tiles today; the cap keeps a fifth from being drawn past
    // the right margin.
    for (size_t i = 0; i < std::min<size_t>(tiles.size(), 4); ++i) {
        const OverviewTile &tile = tiles[i];
        const double x = kPDFMargin + double(i) * (width + 6);
        fillAndOutline(canvas.ctx, QRectF(x, top, width, kTileHeight), 0.97, 0.85);
        canvas.pointText(tile.label.toUpper(), {6, QFont::DemiBold}, pdfGray(), x + 6, top + 5);
        canvas.pointText(tile.value, {14, QFont::Bold, true}, black(), x + 6, top + 14);
        canvas.pointText(tile.unit, {6.5}, pdfDarkGray(), x + 6, top + 29);
    }
    canvas.pen = top + kTileHeight + 5;
}

// The POWER card in the left half, `height` high from the pen; the pen stays.
void drawPowerCard(PDFCanvas &canvas, const SummaryPDFInput &input, double height)
{
    // The weight card is drawn beside this one from the same top, so this method must leave the
    // pen where it found it.
    const double top = canvas.pen;
    const double width = (canvas.pageW - 2 * kPDFMargin - 6) / 2;
    fillAndOutline(canvas.ctx, QRectF(kPDFMargin, top, width, height), 0.97, 0.85);
    const double x = kPDFMargin + 6;
    canvas.pointText(QStringLiteral("POWER"), {6, QFont::DemiBold}, pdfGray(), x, top + 7);

    const QString note = brightnessNote(input.activeWalls);
    const QString watts = number(truncOr(input.wattsAtBrightness));
    canvas.pointText(watts, {16, QFont::Bold, true}, black(), x, top + 17);
    // The figures' monospaced digits are about 9.6 and 8.4 points wide.
    const double afterWatts = x + double(watts.size()) * 9.6 + 2;
    canvas.pointText(QStringLiteral("W"), {9, QFont::DemiBold}, black(), afterWatts, top + 22);
    canvas.pointText(note, {6.5}, pdfDarkGray(), afterWatts + 14, top + 24);

    // Amperes are rounded up while the watts above are cut to whole watts: a load of 211.2 A reads
    // 212.
    const QString amps = number(ceilOr(input.ampsAtBrightness));
    canvas.pointText(amps, {14, QFont::Bold, true}, black(), x, top + 39);
    // A three-digit figure puts the unit 3 × 8.4 + 2 = 27.2 points right of x. The digit width is
    // 0.6 of the font size, here 14 and above 16, so a changed size needs a changed factor.
    const double afterAmps = x + double(amps.size()) * 8.4 + 2;
    canvas.pointText(QStringLiteral("A"), {8, QFont::DemiBold}, pdfDarkGray(), afterAmps, top + 43);
    canvas.pointText(supplyLine(input.powerStandard, note), {7}, pdfDarkGray(), afterAmps + 14, top + 43);

    const PDFFont phaseFont{7.5, QFont::DemiBold};
    // The order matters: a supply that is not three-phase takes only the first entry, and the
    // closing line sits 10 points below the last entry used.
    const struct
    {
        const char *label;
        PowerPhase phase;
        double dy;
    } phases[] = {{"L1: ", PowerPhase::x, 57}, {"L2: ", PowerPhase::y, 67}, {"L3: ", PowerPhase::z, 77}};
    const int lines = isThreePhase(input.powerStandard) ? 3 : 1;
    for (int i = 0; i < lines; ++i) {
        canvas.pointText(phaseAmpsLine(QLatin1String(phases[i].label), phases[i].phase, input.phaseAmps,
                                       input.phaseAmpsFullWhite),
                         phaseFont, pdfDarkGray(), x, top + phases[i].dy);
    }
    // Beside the figures at brightness, the full-white current a distro is sized for: that of
    // its most loaded phase.
    canvas.pointText(largestPhaseAtFullWhiteLine(input.phaseAmpsFullWhite), phaseFont, pdfDarkGray(), x,
                     top + phases[lines - 1].dy + 10);
}

// The POWER and WEIGHT cards side by side, over as many parts as their rows need, then the
// estimate strip and a rule.
void drawCardPair(PDFCanvas &canvas, const SummaryPDFInput &input)
{
    const std::vector<ScreenWtRow> rows = screenWeightRows(input.activeWalls);
    const int64_t rowCount = int64_t(rows.size());
    const WeightTableTexts texts = weightTableTexts(rows, input.totalWeightLbs, input.useMetric);
    // The split is worked out before anything is drawn, from the pen's place and the page height,
    // so the pen must already stand where the first card begins.
    const std::vector<CardPairPart> parts =
        cardPairParts(rowCount, cardPairHeight(input.powerStandard, rowCount), powerCardHeight(input.powerStandard),
                      canvas.pen, canvas.pageH);
    for (const CardPairPart &part : parts) {
        if (part.onNewPage)
            canvas.newPage(kPortraitPage.width(), kPortraitPage.height());
        // Set after the page change, because the part's own top decides where both cards start,
        // whatever pen a new page leaves.
        canvas.pen = part.top;
        // Only the first part carries the power card; later parts continue the weight rows alone.
        if (part.isFirst)
            drawPowerCard(canvas, input, part.height);
        drawWeightCard(canvas, part, rows, texts);
    }
    // Relies on cardPairParts returning at least one part, even for a project without weight rows,
    // since back() needs a non-empty vector.
    canvas.pen = parts.back().top + parts.back().height + 9;
    drawWarnings(canvas, input.powerWarnings);
    canvas.warningBox(kWeightWarningTooltip);
    canvas.pen += 6;
    canvas.rule(0.82);
    canvas.pen += 10;
}

} // namespace

SummaryPDFInput summaryPDFInput(const ProjectStore &store, bool expertMode, const QDateTime &generatedAt)
{
    SummaryPDFInput input;
    input.projectName = store.projectName();
    // Screens whose power is not routed yet show the route the wiring tab will give them.
    input.activeWalls = withPlannedPowerWiring(store.activeWalls(), store.walls(), store.powerStandard());
    input.screenCount = store.totalProcessorCount();
    input.processorCount = store.pooledProcessorCount();
    input.signalPorts = store.totalSignalPorts();
    input.wattsAtBrightness = store.totalWattsAtBrightness();
    input.ampsAtBrightness = store.totalAmpsAtBrightness();
    input.phaseAmps = store.phaseAmps();
    input.phaseAmpsFullWhite = store.phaseAmpsFullWhite();
    // Takes the store's own walls, not the planned wiring placed in activeWalls above, so a
    // warning speaks of the wiring as stored.
    input.powerWarnings = powerWiringWarnings(store.walls(), store.powerStandard());
    input.unitWarnings = processorUnitWarnings(store.processorGroupRefs());
    input.portWarnings = signalPortWarnings(store.processorGroupRefs());
    input.powerStandard = store.powerStandard();
    input.useMetric = store.useMetric();
    input.totalWeightLbs = store.totalWeightLbs();
    // Filtered here, so a gear list of nothing but inventory rows and zero totals arrives empty
    // and drawSummaryPDF adds no gear page.
    input.gearItems = printableGearItems(store.gearListItems());
    input.expertMode = expertMode;
    input.generatedAt = generatedAt;
    return input;
}

QString summaryPDFFileName(const QString &projectName, int64_t version)
{
    // Room for the longest suffix: "_summary_v" + 19 digits + ".pdf".
    QString name = sanitizeFileName(projectName, QStringLiteral("project"), kMaxFileNameBytes - 33) +
                   QStringLiteral("_summary");
    // Version 0 gives "_summary.pdf" and version 1 gives "_summary_v2.pdf". The addition
    // saturates, so the largest version cannot overflow and the number stays within the 19 digits
    // reserved above.
    if (version >= 1)
        name += QStringLiteral("_v") + number(addSaturating(version, 1));
    return name + QStringLiteral(".pdf");
}

QString factSheetLabel(int64_t exportNumber)
{
    QString label = QStringLiteral("LED FACT SHEET");
    // Export 3 reads "LED FACT SHEET  ·  v3"; zero or less leaves the version off.
    if (exportNumber > 0)
        label += QStringLiteral(u"  ·  v") + number(exportNumber);
    return label;
}

QSizeF factSheetLogoSize(const QImage &logo)
{
    // The height is fixed at 30 points: a 400 × 100 image becomes 120 × 30, while a 1200 × 200 one
    // would be 180 wide and is held to 150. Taking at least 1 for the image height avoids dividing
    // by zero on a null image.
    const double width = double(logo.width()) / double(std::max(logo.height(), 1)) * 30;
    return QSizeF(std::min(width, 150.0), 30);
}

std::optional<OverviewTile> unitsTileContent(bool hasLEDScreens, bool hasProjectorScreens, int64_t processorCount,
                                             int64_t projectorCount)
{
    // Tested first, since either single test below would also hold for a mixed project. Two
    // processors and three projectors read "2 + 3".
    if (hasLEDScreens && hasProjectorScreens)
        return OverviewTile{QStringLiteral("Proc / Proj"), number(processorCount) + QStringLiteral(" + ") +
                                                               number(projectorCount),
                            QStringLiteral("processors / projectors")};
    if (hasLEDScreens)
        return OverviewTile{QStringLiteral("Processors"), number(processorCount), QStringLiteral("units")};
    if (hasProjectorScreens)
        return OverviewTile{QStringLiteral("Projectors"), number(projectorCount), QStringLiteral("projectors")};
    return std::nullopt;
}

std::vector<OverviewTile> overviewTiles(const SummaryPDFInput &input)
{
    // With LED screens the result has four tiles, with projectors alone three, and with neither
    // two, as the units and panels tiles drop out.
    const OverviewFigures figures = overviewFigures(input.activeWalls);
    std::vector<OverviewTile> tiles;
    tiles.push_back({QStringLiteral("Screens"), number(input.screenCount), QStringLiteral("screens")});
    if (std::optional<OverviewTile> units = unitsTileContent(figures.hasLEDScreens, figures.hasProjectorScreens,
                                                             input.processorCount, figures.projectorCount))
        tiles.push_back(*units);
    if (figures.hasLEDScreens)
        tiles.push_back({QStringLiteral("Panels"), number(figures.ledPanelCount), QStringLiteral("panels")});
    if (figures.hasLEDScreens)
        tiles.push_back({QStringLiteral("Signal Ports"), number(input.signalPorts), QStringLiteral("total ports")});
    else
        tiles.push_back({QStringLiteral("Signal Ports"), QStringLiteral(u"—"), QStringLiteral("no LED screens")});
    return tiles;
}

QString brightnessNote(const std::vector<ScreenWall> &activeWalls)
{
    const int shared = overviewFigures(activeWalls).amperageBrightness;
    // A negative value means the screens differ in brightness; a shared 80 gives "@ 80%".
    return shared < 0 ? QStringLiteral("adjusted") : QStringLiteral("@ ") + number(shared) + QLatin1Char('%');
}

QString phaseAmpsText(PowerPhase phase, const std::map<PowerPhase, double> &phaseAmps)
{
    // Looked up with find because the map is const and may lack the phase, which then reads "0A".
    const auto found = phaseAmps.find(phase);
    return phaseAmpsFigure(found == phaseAmps.end() ? 0.0 : found->second);
}

QString phaseAmpsLine(const QString &label, PowerPhase phase, const std::map<PowerPhase, double> &atBrightness,
                      const std::map<PowerPhase, double> &fullWhite)
{
    // With 211.2 A at brightness and 264.3 A at full white, L1 reads "L1: 212A · 265A at full
    // white".
    return label + phaseAmpsText(phase, atBrightness) + QStringLiteral(u" · ") + phaseAmpsText(phase, fullWhite) +
           QStringLiteral(" at full white");
}

QString largestPhaseAtFullWhiteLine(const std::map<PowerPhase, double> &phaseAmpsFullWhite)
{
    // An empty map still gives a line, "0A", whichever phase largestPhase names.
    return QStringLiteral("Largest phase at full white: ") + phaseAmpsText(largestPhase(phaseAmpsFullWhite),
                                                                           phaseAmpsFullWhite);
}

void drawWarnings(PDFCanvas &canvas, const std::vector<QString> &warnings)
{
    const PDFFont font{7, QFont::DemiBold};
    for (const QString &warning : warnings) {
        const QString line = QStringLiteral(u"⚠ ") + warning;
        // Measured with the font it is drawn in, one warning at a time, so a long list can carry
        // on over the next page.
        canvas.newPageUnlessRoom(canvas.textHeight(line, font.size, font.weight));
        canvas.text(line, font.size, font.weight, pdfWarningRed());
    }
    // The gap follows only drawn warnings; an empty list leaves the pen alone, so callers need not
    // check first.
    if (!warnings.empty())
        canvas.pen += 4;
}

QString supplyLine(PowerStandard standard, const QString &brightnessNote)
{
    // A 208 volt three-phase supply at a shared 80 reads "208V · 3φ · @ 80%".
    return number(truncOr(voltage(standard))) + QStringLiteral(u"V · ") +
           (isThreePhase(standard) ? QStringLiteral(u"3φ") : QStringLiteral(u"1φ")) + QStringLiteral(u" · ") +
           brightnessNote;
}

double powerCardHeight(PowerStandard standard)
{
    // The last line of the card starts at 77 + 10 = 87 on three-phase and 57 + 10 = 67 otherwise,
    // which leaves 17 points below its top in both cases. Another line in drawPowerCard needs both
    // heights raised.
    return isThreePhase(standard) ? 104 : 84;
}

double cardPairHeight(PowerStandard standard, int64_t weightRows)
{
    // The weight side needs 99 points plus 11 a row. On three-phase the power card's 104 wins only
    // without rows, as one row already needs 110; otherwise the weight side always decides.
    return std::max(powerCardHeight(standard), 11.0 * double(weightRows) + 99);
}

std::vector<GridEntry> wiringPageEntries(const std::vector<ScreenWall> &activeWalls)
{
    std::vector<GridEntry> entries;
    for (const GridEntry &entry : gridEntries(activeWalls)) {
        GridEntry sized;
        for (const ScreenWall &wall : entry) {
            // Projectors and screens without panels get no place on the page, though a projector
            // may still supply the wiring below.
            if (wall.widthPanels != 0 && wall.heightRows != 0 && !isProjector(wall))
                sized.push_back(wall);
        }
        // The group's wiring is the one its first screen with panels holds, a projector standing
        // first included: the page draws that one, never a copy another member may still hold.
        const auto holder =
            std::find_if(entry.begin(), entry.end(), [](const ScreenWall &w) { return w.widthPanels != 0 && w.heightRows != 0; });
        // For a projector followed by two LED screens, the projector's wiring replaces that of the
        // first LED screen, even where the projector has none. These are copies, so the project
        // itself stays unchanged.
        if (!sized.empty() && holder != entry.end() && holder->id != sized.front().id) {
            sized.front().signalWiring = holder->signalWiring;
            sized.front().powerWiring = holder->powerWiring;
        }
        // Checked after the replacement, so it judges the wiring the page will show; an entry with
        // neither signal nor power wiring gets no page.
        if (!sized.empty() && (sized.front().signalWiring || sized.front().powerWiring))
            entries.push_back(std::move(sized));
    }
    return entries;
}

void drawSummaryPDF(PDFCanvas &canvas, const SummaryPDFInput &input, const std::optional<QImage> &logo,
                    int64_t exportNumber)
{
    // The fact sheet runs top to bottom; a section that would pass the bottom margin starts a
    // portrait page of its own instead of being cut off.
    drawHeader(canvas, input, logo, exportNumber);
    drawOverview(canvas, input);
    drawWarnings(canvas, input.unitWarnings);
    drawWarnings(canvas, input.portWarnings);
    drawCardPair(canvas, input);
    drawProductMix(canvas, pdfMixEntries(input.activeWalls));
    drawGridLayouts(canvas, input.activeWalls, input.useMetric);

    // Each entry opens its own landscape page, so nothing has to be measured against the space
    // left by the section before.
    for (const GridEntry &entry : wiringPageEntries(input.activeWalls)) {
        canvas.newPage(kLandscapePage.width(), kLandscapePage.height());
        drawWiringPage(canvas, entry, input.expertMode, input.powerStandard);
    }
    if (!input.gearItems.empty()) {
        canvas.newPage(kPortraitPage.width(), kPortraitPage.height());
        // The gear is ordered from the same units, ports and circuits the fact sheet warns of.
        std::vector<QString> warnings = input.unitWarnings;
        // Same order as on the fact sheet: units, ports, then power.
        warnings.insert(warnings.end(), input.portWarnings.begin(), input.portWarnings.end());
        warnings.insert(warnings.end(), input.powerWarnings.begin(), input.powerWarnings.end());
        drawGearList(canvas, input.projectName, input.gearItems, warnings);
    }
}

} // namespace vm
