#pragma once
// What the products window and its two panes show and accept, as pure functions: the sidebar
// rows, the built-in product's spec rows, and the custom product form's fills, reads, save
// test, odd-resolution message, preview lines and target-inventory label.

#include "model/ClientInventory.h"
#include "model/CustomProduct.h"
#include "model/PanelSizeText.h"
#include "model/ProductType.h"
#include "model/ScreenPowerWeight.h"
#include "model/ScreenWall.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vm {

// Typed kilograms become pounds with their own factor (not 1 / kKgPerLb).
inline constexpr double kLbsPerKg = 2.2046;

// ---- Sidebar -------------------------------------------------------------------------------

struct ProductRowText
{
    QString title;
    QString subtitle;
    QString size;
};

// The 24 LED products in catalogue order (not "Custom Product", not "Projector").
std::vector<ProductType> builtInLEDProducts();
ProductRowText productRowText(ProductType product, bool useMetric);
// "Untitled" stands for an empty full name.
ProductRowText productRowText(const CustomProduct &product, bool useMetric);

// ---- Built-in product sheet ----------------------------------------------------------------

struct SpecRow
{
    QString label;
    QString value;
};

// "500 mm" / "19.69\"".
QString builtInPanelLengthText(double millimetres, bool useMetric);
// Pixels, panel width and height, aspect ratio.
std::vector<SpecRow> builtInResolutionRows(ProductType product, bool useMetric);
// Brightness, power, weight.
std::vector<SpecRow> builtInPerformanceRows(ProductType product, bool useMetric);

// ---- Custom product form -------------------------------------------------------------------

// The size field's text of a length: "%.1f" of millimetres or inches.
QString sizeInputText(double millimetres, bool useMetric);
// The weight field's text: empty for exactly 0, else "%.2f" of kilograms or pounds.
QString weightInputText(double pounds, bool useMetric);

// A typed size in the display unit as millimetres: read by doubleFromString, and only a finite
// length from kMinCustomPanelSizeMM up to kMaxCustomPanelSizeMM counts.
std::optional<double> panelLengthMMFromInput(const QString &text, bool useMetric);
// A typed weight in the display unit as pounds: finite, 0 up to kMaxCustomPanelWeightLbs.
std::optional<double> weightLbsFromInput(const QString &text, bool useMetric);

bool isAcceptedPanelPixels(int64_t pixels);
bool isAcceptedPanelLengthMM(double millimetres);
bool isAcceptedPanelWatts(double watts);
bool isAcceptedPanelNits(int64_t nits);

// True while the name (spaces and tabs trimmed) is empty or a pixel count or size is out of
// the accepted range.
bool isProductSaveDisabled(const CustomProduct &product);
// The preview shows for a name (untrimmed) and pixel counts above 0.
bool showsProductPreview(const CustomProduct &product);
// The pixel line, the size line, and the power line when there is power.
QStringList productPreviewLines(const CustomProduct &product, bool useMetric);

// The alert's message when a pixel count is odd; none when both are even.
std::optional<QString> oddResolutionMessage(const CustomProduct &product);

// The display name of the first inventory with that id, else "Select…".
QString targetInventoryLabel(const std::vector<ClientInventory> &inventories, const QString &targetID);

// ---- Deleting a custom product -------------------------------------------------------------

struct DeleteProductQuestion
{
    QString title;
    QString text;
    QString confirmLabel;
};

// What to ask before deleting the product with that id while screens use it ("2 screens use
// Test Panel: Left, Right. Delete it and switch them to ROE Graphite?"); nothing when no screen
// does. The name comes from the list, else from a screen's copy of the product.
std::optional<DeleteProductQuestion> deleteCustomProductQuestion(const QUuid &productID,
                                                                 const std::vector<CustomProduct> &products,
                                                                 const std::vector<ScreenWall> &walls);

} // namespace vm
