/*
 * Turns products, inventories and screens into the strings and decisions the products window
 * shows, through free functions that keep no state. Lengths stay in millimetres and weights in
 * pounds; useMetric only picks the unit when a value is formatted or typed text is read back. The
 * size reader and the save test share one length check, so a typed length that is read is also one
 * that can be saved.
 */
#include "inventory/ProductSheetText.h"

#include "model/CustomProductLimits.h"
#include "model/EnumCases.h"
#include "model/ScreenLabels.h"
#include "model/Text.h"

#include <algorithm>
#include <cmath>

namespace vm {

std::vector<ProductType> builtInLEDProducts()
{
    std::vector<ProductType> products;
    for (const ProductType product : allCases<ProductType>()) {
        if (product != ProductType::custom && product != ProductType::projector)
            products.push_back(product);
    }
    return products;
}

ProductRowText productRowText(ProductType product, bool useMetric)
{
    return {storedText(product), resolutionText(product), panelSizeText(product, useMetric)};
}

ProductRowText productRowText(const CustomProduct &product, bool useMetric)
{
    const QString name = fullName(product);
    return {name.isEmpty() ? QStringLiteral("Untitled") : name, resolutionText(product), sizeText(product, useMetric)};
}

// Inches get two decimals where millimetres get one: 500 mm is 500 / 25.4 = 19.685, shown as
// 19.69".
QString builtInPanelLengthText(double millimetres, bool useMetric)
{
    if (useMetric)
        return formatOneDecimal(millimetres) + QStringLiteral(" mm");
    return formatFixed(millimetres / kMillimetresPerInch, 2) + QLatin1Char('"');
}

std::vector<SpecRow> builtInResolutionRows(ProductType product, bool useMetric)
{
    const double width = panelWidthMM(product);
    const double height = panelHeightMM(product);
    // The ratio takes the width as 1 and comes from the millimetres, not the pixel counts: a 500 ×
    // 1000 mm panel reads 1 : 2.000. The width must not be 0.
    return {
        {QStringLiteral("Pixels (W × H)"), QStringLiteral("%1 × %2 px").arg(panelPixelWidth(product)).arg(panelPixelHeight(product))},
        {QStringLiteral("Panel Width"), builtInPanelLengthText(width, useMetric)},
        {QStringLiteral("Panel Height"), builtInPanelLengthText(height, useMetric)},
        {QStringLiteral("Aspect Ratio"), QStringLiteral("1 : ") + formatFixed(height / width, 3)},
    };
}

std::vector<SpecRow> builtInPerformanceRows(ProductType product, bool useMetric)
{
    const double pounds = panelWeightLbs(product);
    return {
        {QStringLiteral("Max Brightness"), QString::number(maxNits(product).value_or(0)) + QStringLiteral(" nits")},
        {QStringLiteral("Power (W/panel)"), formatOneDecimal(wattsPerPanel(product)) + QStringLiteral(" W")},
        {QStringLiteral("Weight (per panel)"), useMetric ? formatOneDecimal(pounds * kKilogramsPerPound) + QStringLiteral(" kg")
                                                         : formatOneDecimal(pounds) + QStringLiteral(" lbs")},
    };
}

// One decimal loses precision: 500 mm fills the inch field with 19.7, which panelLengthMMFromInput
// reads as 19.7 × 25.4 = 500.38 mm. Text nobody edited need not give back the stored length.
QString sizeInputText(double millimetres, bool useMetric)
{
    return formatFixed(useMetric ? millimetres : millimetres / kMillimetresPerInch, 1);
}

QString weightInputText(double pounds, bool useMetric)
{
    // Only an exact 0 leaves the field blank; a tiny weight such as 0.001 still prints 0.00.
    if (pounds == 0)
        return {};
    return formatFixed(useMetric ? pounds * kKilogramsPerPound : pounds, 2);
}

std::optional<double> panelLengthMMFromInput(const QString &text, bool useMetric)
{
    const std::optional<double> number = doubleFromString(text);
    if (!number)
        return std::nullopt;
    // Converted before the range test, because the limits are in millimetres whichever unit was
    // typed.
    const double millimetres = useMetric ? *number : *number * kMillimetresPerInch;
    if (!isAcceptedPanelLengthMM(millimetres))
        return std::nullopt;
    return millimetres;
}

std::optional<double> weightLbsFromInput(const QString &text, bool useMetric)
{
    const std::optional<double> number = doubleFromString(text);
    if (!number)
        return std::nullopt;
    // 10 typed kilograms become 22.046 pounds. weightInputText goes the other way with
    // kKilogramsPerPound, so a trip through both need not be exact.
    const double pounds = useMetric ? *number * kLbsPerKg : *number;
    // -0 reads as a number; it is stored as 0.
    if (!isCustomPanelWeightInRange(pounds))
        return std::nullopt;
    // Adding 0.0 turns -0 into +0 and leaves every other accepted value as it is.
    return pounds + 0.0;
}

bool isAcceptedPanelPixels(int64_t pixels)
{
    return isCustomPanelPixelsInRange(pixels);
}

bool isAcceptedPanelLengthMM(double millimetres)
{
    return isCustomPanelLengthInRange(millimetres);
}

bool isAcceptedPanelWatts(double watts)
{
    return isCustomPanelWattsInRange(watts);
}

bool isAcceptedPanelNits(int64_t nits)
{
    return isCustomPanelNitsInRange(nits);
}

bool isProductSaveDisabled(const CustomProduct &product)
{
    // Watts, nits and weight do not hold back a save here, nor does an odd pixel count, which
    // oddResolutionMessage reports separately.
    return trimSpacesAndTabs(product.name).isEmpty() || !isAcceptedPanelPixels(product.pixelsWide)
           || !isAcceptedPanelPixels(product.pixelsTall) || !isAcceptedPanelLengthMM(product.panelWidthMM)
           || !isAcceptedPanelLengthMM(product.panelHeightMM);
}

bool showsProductPreview(const CustomProduct &product)
{
    // Looser than the save test: a name of spaces alone shows the preview while
    // isProductSaveDisabled is still true.
    return !product.name.isEmpty() && product.pixelsWide > 0 && product.pixelsTall > 0;
}

QStringList productPreviewLines(const CustomProduct &product, bool useMetric)
{
    QStringList lines{QStringLiteral("%1x%2px per panel").arg(product.pixelsWide).arg(product.pixelsTall),
                      sizeText(product, useMetric)};
    if (product.wattsPerPanel > 0)
        lines << formatOneDecimal(product.wattsPerPanel) + QStringLiteral("W per panel");
    return lines;
}

std::optional<QString> oddResolutionMessage(const CustomProduct &product)
{
    // Comparing with != 0 also catches negative odd counts, whose remainder is -1. For 193 × 191
    // both parts are listed, joined as "horizontal (193px) and vertical (191px)".
    QStringList odd;
    if (product.pixelsWide % 2 != 0)
        odd << QStringLiteral("horizontal (%1px)").arg(product.pixelsWide);
    if (product.pixelsTall % 2 != 0)
        odd << QStringLiteral("vertical (%1px)").arg(product.pixelsTall);
    if (odd.isEmpty())
        return std::nullopt;
    return QStringLiteral("Pixel resolution must be an even number. The ") + odd.join(QStringLiteral(" and "))
           + QStringLiteral(" resolution is odd — please correct it before saving.");
}

QString targetInventoryLabel(const std::vector<ClientInventory> &inventories, const QString &targetID)
{
    for (const ClientInventory &inventory : inventories) {
        if (inventory.id == targetID)
            return inventory.displayName;
    }
    return QStringLiteral("Select…");
}

std::optional<DeleteProductQuestion> deleteCustomProductQuestion(const QUuid &productID,
                                                                 const std::vector<CustomProduct> &products,
                                                                 const std::vector<ScreenWall> &walls)
{
    QStringList names;
    std::optional<CustomProduct> copy;
    for (const ScreenWall &wall : walls) {
        if (!usesCustomProduct(wall, productID))
            continue;
        names << screenDisplayName(wall);
        if (!copy)
            copy = wall.customSpec;
    }
    if (names.isEmpty())
        return std::nullopt;
    const auto listed = std::find_if(products.begin(), products.end(),
                                     [&](const CustomProduct &p) { return p.id == productID; });
    // The list's entry wins over the screen's copy. Reading *copy relies on usesCustomProduct
    // accepting only walls that carry a customSpec; the return above has already dealt with no
    // wall matching.
    QString product = fullName(listed != products.end() ? *listed : *copy);
    if (product.isEmpty())
        product = QStringLiteral("Untitled");
    // The store turns them into screens of the first built-in product.
    const QString replacement = storedText(ProductType::graphite);
    const QString listedNames = names.join(QStringLiteral(", "));
    DeleteProductQuestion question;
    question.title = QStringLiteral("Delete ") + product + QLatin1Char('?');
    // One arg() call fills all places in a single pass, so a product or screen name containing %1
    // stays as typed; chained calls would replace inside it. This form takes strings, hence
    // QString::number for the count.
    question.text = names.size() == 1
                        ? QStringLiteral("1 screen uses %1: %2. Delete it and switch it to %3?")
                              .arg(product, listedNames, replacement)
                        : QStringLiteral("%1 screens use %2: %3. Delete it and switch them to %4?")
                              .arg(QString::number(names.size()), product, listedNames, replacement);
    question.confirmLabel = QStringLiteral("Delete");
    return question;
}

} // namespace vm
