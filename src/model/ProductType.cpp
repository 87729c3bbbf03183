/*
 * Holds one constant table with a row per product and answers each question about a product by
 * reading a field of its row. The lookup goes by position, so the table and the enum's case list
 * have to stay in the same order. Texts are kept as views of literals and copied into a QString on
 * the way out. The last two rows, custom and projector, hold placeholder figures; the brightness
 * and panel size functions test for these two products before they touch the row, while the other
 * accessors return the row as it is.
 */
#include "model/ProductType.h"

#include "model/PanelSizeText.h"
#include "model/Text.h"

#include <QStringView>

namespace vm {

namespace {

// The rows are filled by position, and neighbouring fields share a type, so two swapped numbers
// would still compile.
struct ProductRow
{
    QStringView stored;
    QStringView shortCode;
    QStringView fullName;
    // Set for each product rather than derived from its height: ROE Carbon 3 is 1200 mm tall and
    // has false, while the 1000 mm ROE Graphite has true.
    bool halfRows;
    int pixelWidth;
    int pixelHeight;
    // Half of pixelHeight in every row, as in 384 and 192 for ROE Graphite. It is written out, not
    // computed, so a change to one needs the same change to the other.
    int halfRowPixelHeight;
    double widthMM;
    double heightMM;
    double watts;
    double weightLbs;
    int maxNits; // 0: no catalogue brightness
};

// Four weights are kilograms × 2.2046: 15.4322 (7 kg), 21.16416 (9.6 kg), 18.95956 (8.6 kg),
// 35.2736 (16 kg).
constexpr std::array<ProductRow, 26> kRows{{
    {u"ROE Graphite", u"GP2.6", u"ROE Graphite GP2.6", true, 192, 384, 192, 500, 1000, 320, 19.84, 1500},
    {u"ROE Graphite Half", u"GP2.6H", u"ROE Graphite Half", false, 192, 192, 96, 500, 500, 160, 11.44, 1500},
    {u"ROE GP 2.6mm Corner Tile", u"GP-C", u"GP2.6 Corner Tile", false, 192, 192, 96, 500, 500, 160, 15.4322, 1500},
    {u"ROE Black Onyx 3", u"BO3", u"ROE Black Onyx 3", false, 144, 144, 72, 500, 500, 170, 20.61, 1500},
    {u"ROE Black Onyx 2", u"BO2", u"ROE Black Onyx 2", false, 176, 176, 88, 500, 500, 160, 20.61, 1800},
    {u"ROE Carbon 3", u"CB3", u"ROE Carbon Black 3", false, 160, 320, 160, 600, 1200, 540, 29.1, 1500},
    {u"Absen PL 2.5", u"AB2.5", u"Absen PL 2.5", false, 200, 200, 100, 500, 500, 680, 18.9598, 1500},
    {u"ROE Diamond 3.9", u"DM3.9", u"ROE Diamond 3.9", false, 128, 128, 64, 500, 500, 150, 12.7, 1500},
    {u"ROE Diamond 2.6", u"DM2.6", u"ROE Diamond 2.6", false, 192, 192, 96, 500, 500, 180, 12.7, 1500},
    {u"ROE Black Pearl 3", u"BP3", u"ROE Black Pearl 3", false, 128, 128, 64, 500, 500, 170, 19.2, 1500},
    {u"ROE Black Pearl 2 V2", u"BP2V2", u"ROE Black Pearl 2 V2", false, 176, 176, 88, 500, 500, 190, 20.6, 1500},
    {u"ROE Carbon 5", u"CB5", u"ROE Carbon 5", false, 104, 208, 104, 600, 1200, 500, 30.5, 6000},
    {u"ROE Carbon 8", u"CB8", u"ROE Carbon 8", false, 72, 144, 72, 600, 1200, 430, 28.0, 5000},
    {u"ROE Vanish V8S MKII (White LED)", u"V8S-W", u"ROE Vanish V8S MKII (White LED)", false, 112, 112, 56, 1000,
     1000, 460, 21.16416, 3500},
    {u"Lightking RD1.9", u"RD1.9", u"Lightking RD1.9", false, 256, 256, 128, 500, 500, 50, 18.95956, 800},
    {u"Lightking RD2.5", u"RD2.5", u"Lightking RD2.5", false, 200, 200, 100, 500, 500, 50, 18.95956, 800},
    {u"Lightking RD2.8", u"RD2.8", u"Lightking RD2.8", false, 176, 176, 88, 500, 500, 50, 18.95956, 900},
    {u"Lightking RD2.8 (500×1000)", u"RD2.8L", u"Lightking RD2.8 (500×1000)", true, 176, 352, 176, 500, 1000, 100,
     35.2736, 900},
    {u"Lightking RD3.9", u"RD3.9", u"Lightking RD3.9", false, 128, 128, 64, 500, 500, 50, 18.95956, 900},
    {u"Lightking RD3.9 (500×1000)", u"RD3.9L", u"Lightking RD3.9 (500×1000)", true, 128, 256, 128, 500, 1000, 100,
     35.2736, 900},
    {u"Lightking RD(O)3", u"RDO3", u"Lightking RD(O)3", false, 128, 128, 64, 500, 500, 62.5, 18.95956, 4500},
    {u"Lightking RD(O)3 (500×1000)", u"RDO3L", u"Lightking RD(O)3 (500×1000)", true, 128, 256, 128, 500, 1000, 125,
     35.2736, 4500},
    {u"Lightking RD(O)4", u"RDO4", u"Lightking RD(O)4", false, 104, 104, 52, 500, 500, 62.5, 18.95956, 5000},
    {u"Lightking RD(O)4 (500×1000)", u"RDO4L", u"Lightking RD(O)4 (500×1000)", true, 104, 208, 104, 500, 1000, 125,
     35.2736, 5000},
    {u"Custom Product", u"Custom", u"Custom Product", false, 192, 192, 96, 500, 500, 0, 0, 0},
    {u"Projector", u"Proj", u"Projector", false, 1920, 1080, 540, 500, 500, 0, 0, 0},
}};

// A new product needs its row at the same position as its case in EnumCases<ProductType>::values.
// A misplaced row still compiles but gives a product the name and figures of another.
const ProductRow &row(ProductType value)
{
    return kRows[caseIndex(value)];
}

} // namespace

QString storedText(ProductType value)
{
    return row(value).stored.toString();
}

// Shares the stored text, so rewording a name for display also changes the value that identifies
// the product in project files.
QString displayText(ProductType value)
{
    return storedText(value);
}

QString shortCode(ProductType value)
{
    return row(value).shortCode.toString();
}

// Can differ from the stored text, as "ROE Carbon Black 3" does from "ROE Carbon 3", so it cannot
// be used to look a product up by its stored name.
QString fullName(ProductType value)
{
    return row(value).fullName.toString();
}

int panelPixelWidth(ProductType value)
{
    return row(value).pixelWidth;
}

int panelPixelHeight(ProductType value)
{
    return row(value).pixelHeight;
}

int halfRowPixelHeight(ProductType value)
{
    return row(value).halfRowPixelHeight;
}

double panelWidthMM(ProductType value)
{
    return row(value).widthMM;
}

double panelHeightMM(ProductType value)
{
    return row(value).heightMM;
}

double wattsPerPanel(ProductType value)
{
    return row(value).watts;
}

double panelWeightLbs(ProductType value)
{
    return row(value).weightLbs;
}

std::optional<int> maxNits(ProductType value)
{
    // Decided by product, so the 0 in these two rows does not reach a caller as a brightness.
    if (value == ProductType::custom || value == ProductType::projector)
        return std::nullopt;
    return row(value).maxNits;
}

bool hasHalfRows(ProductType value)
{
    return row(value).halfRows;
}

QString panelSizeText(ProductType value, bool useMetric)
{
    // Both placeholder rows hold 500 by 500 mm, which would read like a real panel size, so a word
    // is returned instead.
    if (value == ProductType::custom)
        return QStringLiteral("Custom");
    if (value == ProductType::projector)
        return QStringLiteral("Projector");
    return panelSizeTextFromMM(row(value).widthMM, row(value).heightMM, useMetric);
}

// Placeholders are not filtered here: custom would give "192×192px/panel". The picker avoids that
// by using the CustomProduct overload for custom entries and a fixed subtitle for the projector.
QString resolutionText(ProductType value)
{
    return pixelSizeText(row(value).pixelWidth, row(value).pixelHeight) + QStringLiteral("px/panel");
}

} // namespace vm
