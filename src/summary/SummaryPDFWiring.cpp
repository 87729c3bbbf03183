#include "summary/SummaryPDFWiring.h"

#include "grid/RenderColors.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/ScreenPowerWeight.h"
#include "model/UnwiredPanels.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDFGrids.h"
#include "wiring/draw/WiringDiagram.h"
#include "wiring/router/PowerCircuitLimits.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringSidebarFigures.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

constexpr double kRenderScale = 2;
constexpr double kLeastDiagramHeight = 80;
// The least room kept clear between a wiring page's title and its centred heading.
constexpr double kTitleGap = 12;

// The over-limit line on a wiring page: semibold, in the warning's red.
const PDFFont kOverLimitFont{7, QFont::DemiBold};

std::vector<OverLimitCircuit> entryCircuitsOverLimit(const GridEntry &entry, PowerStandard projectStandard)
{
    if (entry.empty())
        return {};
    std::vector<const ScreenWall *> walls;
    for (const ScreenWall &wall : entry)
        walls.push_back(&wall);
    return circuitsOverLimit(entry.front(), walls, projectStandard);
}

// A diagram fitted into the column's width and the given height, centred; the pen moves by
// its height.
void placeDiagram(PDFCanvas &canvas, const WiringPicture &picture, double height)
{
    const double column = canvas.pageW - 2 * kPDFMargin;
    const double h = std::min(height, picture.height);
    double w = picture.height > 0 ? picture.width * h / picture.height : picture.width;
    w = std::min(w, column);
    const QRectF place(kPDFMargin + (column - w) / 2, canvas.pen, w, h);
    if (picture.img)
        canvas.ctx.drawImage(place, *picture.img);
    else
        canvas.ctx.fillRect(place, QColor::fromRgbF(0.1f, 0.1f, 0.1f));
    canvas.pen += h;
}

// The panels the stored power wiring leaves on no circuit, right-aligned on the power heading's
// line, then to their left the circuits above their limit, from `left` on.
void drawPowerWiringWarnings(PDFCanvas &canvas, const GridEntry &entry, PowerStandard projectStandard, double left)
{
    double right = canvas.pageW - kPDFMargin;
    if (const QString unwired = panelsOnNoCircuitLine(entry, projectStandard); !unwired.isEmpty()) {
        const double width = std::ceil(canvas.pointTextSize(unwired, kOverLimitFont).width());
        canvas.pointText(unwired, kOverLimitFont, pdfWarningRed(), right - width, canvas.pen + 1.5);
        right -= width + kTitleGap;
    }
    const QString text = circuitsOverLimitLine(canvas, entry, projectStandard, right - left);
    if (text.isEmpty())
        return;
    const double width = std::ceil(canvas.pointTextSize(text, kOverLimitFont).width());
    canvas.pointText(text, kOverLimitFont, pdfWarningRed(), right - width, canvas.pen + 1.5);
}

// The panels the stored signal wiring leaves on no port (or on a port the unit does not have),
// else a unit it gives more than its canvas, else a panel larger than its unit or its port,
// right-aligned on the signal heading's line, then to their left the members that overlap on the
// group's canvas, from `left` on.
void drawSignalWiringWarnings(PDFCanvas &canvas, const GridEntry &entry, double left)
{
    double right = canvas.pageW - kPDFMargin;
    QString text = unroutedPanelsLine(entry);
    if (text.isEmpty())
        text = unitsOverrunLine(entry);
    if (text.isEmpty())
        text = panelAboveUnitLine(entry);
    if (text.isEmpty())
        text = panelAbovePortLine(entry);
    if (!text.isEmpty()) {
        const double width = std::ceil(canvas.pointTextSize(text, kOverLimitFont).width());
        canvas.pointText(text, kOverLimitFont, pdfWarningRed(), right - width, canvas.pen + 1.5);
        right -= width + kTitleGap;
    }
    const QString overlap = canvasOverlapLine(canvas, entry, right - left);
    if (overlap.isEmpty())
        return;
    const double width = std::ceil(canvas.pointTextSize(overlap, kOverLimitFont).width());
    canvas.pointText(overlap, kOverLimitFont, pdfWarningRed(), right - width, canvas.pen + 1.5);
}

} // namespace

QString unroutedPanelsLine(const GridEntry &entry)
{
    if (!signalWiringLeavesPanelsUnrouted(entry))
        return QString();
    return QStringLiteral(u"⚠ ") + unroutedPanelsText(int64_t(unwiredPanels(entry).size()));
}

QString panelsOnNoCircuitLine(const GridEntry &entry, PowerStandard projectStandard)
{
    if (entry.empty() || !entry.front().powerWiring)
        return QString();
    const std::vector<const ScreenWall *> screens = addressesOf(entry);
    const size_t unwired = panelsOnNoCircuit(screens, projectStandard).size();
    return unwired == 0 ? QString() : QStringLiteral(u"⚠ ") + panelsOnNoCircuitText(int64_t(unwired));
}

QString unitsOverrunLine(const GridEntry &entry)
{
    if (signalWiringLeavesPanelsUnrouted(entry) || !signalWiringOverrunsUnits(addressesOf(entry)))
        return QString();
    return QStringLiteral(u"⚠ ") + wiringOverrunText(addressesOf(entry));
}

QString panelAboveUnitLine(const GridEntry &entry)
{
    const std::optional<QString> panel = panelPixelWarning(addressesOf(entry));
    return panel ? QStringLiteral(u"⚠ ") + *panel : QString();
}

QString panelAbovePortLine(const GridEntry &entry)
{
    const std::optional<QString> port = panelPortWarning(addressesOf(entry));
    return port ? QStringLiteral(u"⚠ ") + *port : QString();
}

QString canvasOverlapLine(const PDFCanvas &canvas, const GridEntry &entry, double width)
{
    const std::vector<QString> overlaps = canvasOverlapTexts(addressesOf(entry));
    if (overlaps.empty())
        return QString();
    const auto line = [&](size_t shown) {
        QStringList parts(overlaps.begin(), overlaps.begin() + qsizetype(shown));
        if (shown < overlaps.size())
            parts << QStringLiteral("and ") + QString::number(overlaps.size() - shown) + QStringLiteral(" more");
        return QStringLiteral(u"⚠ ") + parts.join(QStringLiteral(u" · "));
    };
    const auto fits = [&](const QString &text) { return canvas.pointTextSize(text, kOverLimitFont).width() <= width; };
    // As many as fit beside the heading, the rest counted, as the circuits over their limit are.
    if (fits(line(overlaps.size())))
        return line(overlaps.size());
    // The most that fit, found by halves: a line grows with every name it shows, and the names of
    // many members over one another are thousands.
    size_t shown = 0;
    size_t over = overlaps.size();
    while (over - shown > 1) {
        const size_t middle = shown + (over - shown) / 2;
        if (fits(line(middle)))
            shown = middle;
        else
            over = middle;
    }
    return shown > 0 ? line(shown) : fittedLine(canvas, line(0), kOverLimitFont, width);
}

QString processorLine(const GridEntry &entry)
{
    if (entry.empty())
        return QString();
    // The group's processor and redundancies, a projector standing first or not.
    const ScreenWall &first = groupLead(entry);
    // The plan of the screens, as the fact sheet, the editor and the gear list count it.
    const std::vector<const ScreenWall *> members = addressesOf(entry);
    QStringList parts;
    parts << fullName(first.processorType) + QStringLiteral(u" ×") + QString::number(unitPlan(members).total());
    if (first.processorRedundancy)
        parts << QStringLiteral("Backup Processor");
    if (first.redundancy)
        parts << QStringLiteral("Redundant Signal");
    if (const std::optional<QString> name = distributionBoxName(first.processorType)) {
        if (const int64_t units = plannedDistributionUnits(members); units > 0)
            parts << distributionUnitsText(units, *name);
    }
    return parts.join(QStringLiteral(u"   ·   "));
}

QString distributionUnitsText(int64_t count, const QString &name)
{
    QString text = QString::number(count) + QLatin1Char(' ') + name;
    if (count == 1)
        return text;
    // "Box" and "Switch" take "es"; a model code such as "QD-S" just an "s".
    for (const char *ending : {"x", "s", "z", "ch", "sh"}) {
        if (name.endsWith(QLatin1String(ending)))
            return text + QStringLiteral("es");
    }
    return text + QLatin1Char('s');
}

QHash<QUuid, int64_t> wiringPageColumnOffsets(const GridEntry &entry)
{
    WiringDiagramView view;
    view.walls = sizedScreens(entry);
    return view.columnOffsets();
}

bool powerLimitExceeded(const GridEntry &entry, PowerStandard projectStandard)
{
    return !entryCircuitsOverLimit(entry, projectStandard).empty();
}

QString circuitsOverLimitLine(const PDFCanvas &canvas, const GridEntry &entry, PowerStandard projectStandard,
                              double width)
{
    const std::vector<OverLimitCircuit> over = entryCircuitsOverLimit(entry, projectStandard);
    if (over.empty())
        return QString();
    const QString head = QStringLiteral(u"⚠ ") +
                         overLimitSummaryText(over, circuitLimitFor(entry.front(), projectStandard)) +
                         QStringLiteral(": ");
    const auto line = [&](size_t shown) {
        QStringList parts;
        for (size_t i = 0; i < shown; ++i)
            parts << overLimitCircuitText(over[i]);
        if (shown < over.size())
            parts << QStringLiteral("and ") + QString::number(over.size() - shown) + QStringLiteral(" more");
        return head + parts.join(QStringLiteral(u" · "));
    };
    const auto fits = [&](const QString &text) { return canvas.pointTextSize(text, kOverLimitFont).width() <= width; };
    // As many circuits as fit, the rest counted. Each circuit named widens the line by more than
    // the shorter count narrows it, so the first line that no longer fits ends the search, and
    // no line measured is much wider than the room, however many circuits there are.
    size_t shown = 0;
    while (shown + 1 < over.size() && fits(line(shown + 1)))
        ++shown;
    // All of them, without the count: tried only when at most two are left, since two circuits
    // take more room than the count that stands for them.
    if (shown + 2 >= over.size() && fits(line(over.size())))
        return line(over.size());
    return shown > 0 ? line(shown) : fittedLine(canvas, line(0), kOverLimitFont, width);
}

double wiringDiagramHeight(double pageH, double pen, bool hasSignal, bool hasPower)
{
    const int s = hasSignal ? 1 : 0;
    const int n = s + (hasPower ? 1 : 0);
    return std::max(kLeastDiagramHeight,
                    (pageH - kPDFMargin - pen - 16.0 * (n - 1) - 36 - 22.0 * s) / std::max(n, 1));
}

WiringPicture drawWiringImages(const GridEntry &entry, WiringMode mode, double largestWidth, double largestHeight,
                               PowerStandard projectStandard)
{
    GridEntry walls = sizedScreens(entry);
    if (walls.empty())
        return {std::nullopt, kLeastDiagramHeight, largestWidth};
    WiringDiagramView view;
    view.walls = std::move(walls);
    view.wiringMode = mode;
    view.viewFromFront = false;
    view.projectStandard = projectStandard;
    view.panelW = 1;
    // The drawing's size in panel widths, then fitted to the room.
    const QSizeF units = view.size();
    double q = largestWidth / std::max(units.width(), 1.0);
    if (units.height() * q > largestHeight)
        q *= largestHeight / (units.height() * q);
    view.panelW = q;
    const QSizeF frame = units * q;
    WiringPicture picture{std::nullopt, frame.height(), frame.width()};
    const QSize pixels(std::max(1, int(std::lround(frame.width() * kRenderScale))),
                       std::max(1, int(std::lround(frame.height() * kRenderScale))));
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull())
        return picture;
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(kRenderScale, kRenderScale);
    const QSizeF drawn = view.size();
    painter.translate((frame.width() - drawn.width()) / 2, (frame.height() - drawn.height()) / 2);
    view.render(painter);
    painter.end();
    picture.img = std::move(image);
    return picture;
}

void drawWiringPage(PDFCanvas &canvas, const GridEntry &entry, bool expertMode, PowerStandard projectStandard)
{
    if (entry.empty())
        return;
    const ScreenWall &first = entry.front();
    const double top = canvas.pen;
    const QString heading = QStringLiteral(u"Wiring Diagrams — Rear View");
    const PDFFont headingFont{9, QFont::DemiBold};
    const double headingW = std::ceil(canvas.pointTextSize(heading, headingFont).width());
    const double headingX = kPDFMargin + (canvas.pageW - 2 * kPDFMargin - headingW) / 2;
    // A long title is cut before the centred heading rather than printed over it.
    const PDFFont titleFont{14, QFont::Bold};
    canvas.pointText(fittedLine(canvas, gridEntryTitle(entry), titleFont, headingX - kTitleGap - kPDFMargin), titleFont,
                     kBlackColor, kPDFMargin, top);
    canvas.pointText(heading, headingFont, pdfGray(), headingX, top + 2);
    if (expertMode && powerLimitExceeded(entry, projectStandard)) {
        const QString warning = QStringLiteral(u"⚠ EXPERT MODE: power limits exceeded — verify real-world draw");
        const PDFFont warningFont{7, QFont::DemiBold};
        const double width = std::ceil(canvas.pointTextSize(warning, warningFont).width());
        canvas.pointText(warning, warningFont, QColor::fromRgbF(0.85f, 0.4f, 0), canvas.pageW - kPDFMargin - width,
                         top + 2);
    }
    canvas.pen += 18;
    canvas.rule(0.82);
    canvas.pen += 12;

    const bool hasSignal = first.signalWiring.has_value();
    const bool hasPower = first.powerWiring.has_value();
    const double d = wiringDiagramHeight(canvas.pageH, canvas.pen, hasSignal, hasPower);
    const double column = canvas.pageW - 2 * kPDFMargin;
    if (hasSignal) {
        const QString signalHeading = QStringLiteral("Signal Wiring");
        const PDFFont signalFont{9, QFont::DemiBold};
        canvas.pointText(signalHeading, signalFont, kBlackColor, kPDFMargin, canvas.pen);
        drawSignalWiringWarnings(canvas, entry,
                                 kPDFMargin + std::ceil(canvas.pointTextSize(signalHeading, signalFont).width()) + kTitleGap);
        canvas.pen += 12;
        canvas.pointText(processorLine(entry), {7}, pdfGray(), kPDFMargin, canvas.pen);
        canvas.pen += 10;
        placeDiagram(canvas, drawWiringImages(entry, WiringMode::signal, column, d, projectStandard), d);
        canvas.pen += 16;
    }
    if (hasPower) {
        const QString powerHeading = QStringLiteral("Power Wiring");
        const PDFFont powerFont{9, QFont::DemiBold};
        canvas.pointText(powerHeading, powerFont, kBlackColor, kPDFMargin, canvas.pen);
        drawPowerWiringWarnings(canvas, entry, projectStandard,
                              kPDFMargin + std::ceil(canvas.pointTextSize(powerHeading, powerFont).width()) + kTitleGap);
        canvas.pen += 14;
        placeDiagram(canvas, drawWiringImages(entry, WiringMode::power, column, d, projectStandard), d);
    }
}

} // namespace vm
