/*
 * Builds the text of a starting inventory as CSV, in memory only; nothing here reads or writes a
 * file or keeps state between calls. The rows come from three sources: two projector lines written
 * out in full, one line for each LED product, put together from the model's panel data, and a
 * constant table of common gear. Product lines go through newItemLine, while the projector and
 * table lines are joined as plain text, so their entries must already be valid CSV. The sources
 * follow one another in that order under the header, and the order of the table is the order of
 * its lines in the result.
 */
#include "inventory/GenericInventory.h"

#include "inventory/InventoryCsv.h"
#include "model/EnumCases.h"
#include "model/Numeric.h"
#include "model/ProductType.h"
#include "model/Text.h"

#include <QStringList>

namespace vm {

namespace {

// One table row, holding the three columns that differ between common items. The quantity is not
// stored, because genericInventoryCSV writes 0 for each of them, and the last column stays empty.
// The pointers refer to string literals, which live as long as the program, so the table can be
// constexpr and owns nothing.
struct FixedLine
{
    // Copied into the line unchanged, so a name with a comma or a double quote must carry its CSV
    // quoting here. The level, for instance, is stored with outer quotes and a doubled inner
    // quote, which a CSV reader turns into 24" Level. Without the outer quotes a comma would split
    // the name and push the quantity and category one column to the right. The single quote used
    // for feet needs no such care. The same goes for category and notes, which are copied the same
    // way.
    const char16_t *nameField; // as written, quoting included
    const char16_t *category;
    const char16_t *notes;
};

// Common gear, in the order the file lists it.
constexpr FixedLine kFixedLines[] = {
    // Special Fixtures (17)
    {u"ROE GP 2.6mm LED Corner Tile", u"Special Fixtures", u"250mmx250mmx500mm"},
    {u"ROE GP 2.6mm LED Round Corner Tile (BL)", u"Special Fixtures", u"500mmx500mm"},
    {u"ROE GP 2.6mm LED Round Corner Tile (BR)", u"Special Fixtures", u"500mmx500mm"},
    {u"ROE GP 2.6mm LED Round Corner Tile (TL)", u"Special Fixtures", u"500mmx500mm"},
    {u"ROE GP 2.6mm LED Round Corner Tile (TR)", u"Special Fixtures", u"500mmx500mm"},
    {u"ROE GP 2.6mm LED BIG Triangle Tile (BL)", u"Special Fixtures", u"500mmx1000mm"},
    {u"ROE GP 2.6mm LED BIG Triangle Tile (BR)", u"Special Fixtures", u"500mmx1000mm"},
    {u"ROE GP 2.6mm LED BIG Triangle Tile (TL)", u"Special Fixtures", u"500mmx1000mm"},
    {u"ROE GP 2.6mm LED BIG Triangle Tile (TR)", u"Special Fixtures", u"500mmx1000mm"},
    {u"ROE GP 2.6mm LED Triangle Tile (BL)", u"Special Fixtures", u"500mmx500mm"},
    {u"ROE GP 2.6mm LED Triangle Tile (BR)", u"Special Fixtures", u"500mmx500mm"},
    {u"ROE GP 2.6mm LED Triangle Tile (TL)", u"Special Fixtures", u"500mmx500mm"},
    {u"ROE GP 2.6mm LED Triangle Tile (TR)", u"Special Fixtures", u"500mmx500mm"},
    {u"ROE BO2 2.84mm Corner Tile L", u"Special Fixtures", u""},
    {u"ROE BO2 2.84mm Corner Tile R", u"Special Fixtures", u""},
    {u"ROE BO3 3.47mm Corner Tile L", u"Special Fixtures", u""},
    {u"ROE BO3 3.47mm Corner Tile R", u"Special Fixtures", u""},
    // Rigging-Hanging (10)
    {u"ROE GP Hanging Bar (2W)", u"Rigging-Hanging", u""},
    {u"ROE GP Hanging Bar (1W)", u"Rigging-Hanging", u""},
    {u"ROE CB 1.2m Hanger", u"Rigging-Hanging", u""},
    {u"ROE CB .6m Hanger", u"Rigging-Hanging", u""},
    {u"ROE BO Hanging Bar (2W)", u"Rigging-Hanging", u""},
    {u"ROE BO Hanging Bar (1W)", u"Rigging-Hanging", u""},
    {u"ROE GP Hanging Bar / Foot (Corner)", u"Rigging-Hanging", u""},
    {u"Chain Motor (1T)", u"Rigging-Hanging", u""},
    {u"Hanging Hardware Kit", u"Rigging-Hanging", u""},
    {u"Safety Cable", u"Rigging-Hanging", u""},
    // Rigging-Floor (18)
    {u"ROE GP Base Bar (2W)", u"Rigging-Floor", u""},
    {u"ROE GP Base Bar (1W)", u"Rigging-Floor", u""},
    {u"ROE CB Base Bar (1W)", u"Rigging-Floor", u""},
    {u"ROE BO Base Bar (2W)", u"Rigging-Floor", u""},
    {u"ROE BO Base Bar (1W)", u"Rigging-Floor", u""},
    {u"ROE BO Corner Foot", u"Rigging-Floor", u""},
    {u"ROE Back (GP/BO) Base Truss", u"Rigging-Floor", u""},
    {u"ROE Back (SHORT BO) Base Truss", u"Rigging-Floor", u""},
    {u"ROE Universal Base Truss", u"Rigging-Floor", u""},
    {u"ROE Universal Base Truss (Short)", u"Rigging-Floor", u""},
    {u"ROE 0.5M Rear Truss", u"Rigging-Floor", u""},
    {u"ROE 1.2M Rear Truss", u"Rigging-Floor", u""},
    {u"ROE 1M Rear Truss", u"Rigging-Floor", u""},
    {u"ROE Rear Bridge", u"Rigging-Floor", u""},
    {u"ROE Rear Bridge Adapter (CB)", u"Rigging-Floor", u""},
    {u"50lb Black LED bag", u"Rigging-Floor", u""},
    {u"Ground Support Base Plate", u"Rigging-Floor", u""},
    {u"Ground Support Upright", u"Rigging-Floor", u""},
    // Rigging-Hardware (1)
    {u"Truss Section (3m)", u"Rigging-Hardware", u""},
    // Signal (30)
    {u"Brompton Tessera SX40 Processor", u"Signal", u""},
    {u"Brompton Tessera SQ200 Processor", u"Signal", u""},
    {u"Brompton Tessera M2B Processor", u"Signal", u""},
    {u"Brompton Tessera S8 Processor", u"Signal", u""},
    {u"Brompton Tessera XD Distribution Unit", u"Signal", u""},
    {u"Brompton QD-S Distribution Unit", u"Signal", u""},
    {u"6' HDMI Cable", u"Signal", u""},
    {u"5' Ethercon Cable (UNSHIELDED)", u"Signal", u""},
    {u"10' Ethercon Cable (UNSHIELDED)", u"Signal", u""},
    {u"15' Ethercon Cable (UNSHIELDED)", u"Signal", u""},
    {u"25' Ethercon Cable (UNSHIELDED)", u"Signal", u""},
    {u"33' Ethercon Cable (UNSHIELDED)", u"Signal", u""},
    {u"50' Ethercon Cable (UNSHIELDED)", u"Signal", u""},
    {u"100' Ethercon Cable (UNSHIELDED)", u"Signal", u""},
    {u"150' 4x Ethercon Snake", u"Signal", u""},
    {u"10' Cat6 Cable", u"Signal", u""},
    {u"25' CAT6 Cable", u"Signal", u""},
    {u"50' CAT6 Cable", u"Signal", u""},
    {u"Ethercon Barrel", u"Signal", u""},
    {u"20M Duplex Mode Fiber Patch Cable LC - LC", u"Signal", u""},
    {u"100' 4 Ch LC Single Mode Fiber Cable", u"Signal", u""},
    {u"250' 12 Ch LC Single Mode Fiber Tactical Cable", u"Signal", u""},
    {u"250' 4 Ch LC Single Mode Fiber Cable", u"Signal", u""},
    {u"LC to LC Fiber Barrel", u"Signal", u""},
    {u"1000' OpticalCON DUO Singlemode Fiber Tactical Cable w/Reel", u"Signal", u""},
    {u"250' OpticalCON LITE Singlemode Fiber Tac Cable w/Reel", u"Signal", u""},
    {u"500' OpticalCON DUO Singlemode Fiber Tactical Cable w/Reel", u"Signal", u""},
    {u"500' OpticalCON DUO Singlemode XTREME Fiber Tactical Cable Reel", u"Signal", u""},
    {u"Ethercon Jumper", u"Signal", u""},
    {u"Opticon Duo Fiber / Cat6a Cable", u"Signal", u""},
    // Power (14)
    {u"TRUE1 Jumper", u"Power", u""},
    {u"5' TRUE1 Cable", u"Power", u""},
    {u"10' TRUE1 Cable", u"Power", u""},
    {u"15' TRUE1 Cable", u"Power", u""},
    {u"30' TRUE1 Cable", u"Power", u""},
    {u"30' TRUE1 to Edison Cable", u"Power", u""},
    {u"Socapex Distro (400A)", u"Power", u""},
    {u"Socapex Distro (200A)", u"Power", u""},
    {u"Socapex Distro (100A)", u"Power", u""},
    {u"Socapex Cable", u"Power", u""},
    {u"PowerCON TRUE1 Cable (6m)", u"Power", u""},
    {u"Distro 48ch 400A LED", u"Power", u""},
    {u"Distro ch 100A LED", u"Power", u""},
    {u"\"15' Socapex Breakout to NAC3FX-W TRUE1 (Female)\"", u"Power", u""},
    // Accessories (42)
    {u"DeWALT 3 x 360 Line Laser", u"Accessories", u""},
    {u"PLS 180 Green Cross Laser Level", u"Accessories", u""},
    {u"\"24\"\" Level\"", u"Accessories", u""},
    {u"Dead-Blow Mallet ( LED Only )", u"Accessories", u""},
    {u"ROE GP Service Vacuum Kit", u"Accessories", u""},
    {u"Square Wood Pad", u"Accessories", u""},
    {u"Wood Plank", u"Accessories", u""},
    {u"90-Degree Outer-Arc Connection Plate 2 Hole (Middle) GP", u"Accessories", u""},
    {u"90-Degree Outer-Arc Connection Plate 2 Hole (Top & Bottom) GP", u"Accessories", u""},
    {u"90-Degree Outer-Arc Connection Plate 4 Hole GP", u"Accessories", u""},
    {u"ROE BO 2.5 Degree Angle Bracket", u"Accessories", u""},
    {u"ROE BO 90 Degree 2 Way Corner Bracket", u"Accessories", u""},
    {u"ROE BO 90 Degree 2 Way Middle Bracket", u"Accessories", u""},
    {u"ROE BO 90 Degree 4 Way Corner Bracket", u"Accessories", u""},
    {u"ROE CB 2-Way CURVE Connector", u"Accessories", u""},
    {u"ROE CB 2-WAY FLAT Connector", u"Accessories", u""},
    {u"ROE CB 4-Way CURVE Connector", u"Accessories", u""},
    {u"ROE CB 4-WAY FLAT Connector", u"Accessories", u""},
    {u"ROE GP2 2-Way (3) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 2-Way (4) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 3-Way (1) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 3-Way (5) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 3-Way (6) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 4-Way (2) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 Big Triangle Connector-A (3 Screws)", u"Accessories", u""},
    {u"ROE GP2 Big Triangle Connector-B (2 Screws)", u"Accessories", u""},
    {u"ROE GP2 Big Triangle Connector-B (3 Screws)", u"Accessories", u""},
    {u"ROE GP2 Big Triangle Connector-C (2 Screws)", u"Accessories", u""},
    {u"ROE GP2 Big Triangle Connector-D (2 Screws)", u"Accessories", u""},
    {u"ROE GP2 Big Triangle Connector-E (2 Screws)", u"Accessories", u""},
    {u"ROE GP2 Ceiling Connection Plate (4 Screws)", u"Accessories", u""},
    {u"ROE GP2 Ceiling Connection Plate A (2 Screws)", u"Accessories", u""},
    {u"ROE GP2 Triangle/Round (10) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 Triangle/Round (1) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 Triangle/Round (2) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 Triangle/Round (3) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 Triangle/Round (4) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 Triangle/Round (5) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 Triangle/Round (6) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 Triangle/Round (7) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 Triangle/Round (8) Corner Bracket", u"Accessories", u""},
    {u"ROE GP2 Triangle/Round (9) Corner Bracket", u"Accessories", u""},
};

// Decides by exclusion: a ProductType added later counts as an LED product unless it is named
// here. It would then get a line of its own, filled from the panel functions specsText calls, so
// those have to give sensible values for it. Projectors are left out because they have no panel
// figures to list and already have their two fixed lines.
bool isLedProduct(ProductType product)
{
    return product != ProductType::custom && product != ProductType::projector;
}

// "500x1000mm | 192x384px | 320W/panel | 19.8lbs/panel | 1500 nits": whole numbers in plain
// digits (watts with the fraction dropped), the weight with one decimal, all locale-free.
QString specsText(ProductType product)
{
    // Used for width, height and watts, so a fraction in any of them is cut, not rounded: 320.9
    // watts would read "320W/panel". Passing the double straight to QString::number would keep the
    // fraction, and from a million on it would switch to exponent form, as in 1e+06.
    const auto whole = [](double value) { return QString::number(truncOr(value)); };
    return whole(panelWidthMM(product)) + QLatin1Char('x') + whole(panelHeightMM(product)) + QStringLiteral("mm | ")
        + QString::number(panelPixelWidth(product)) + QLatin1Char('x') + QString::number(panelPixelHeight(product))
        + QStringLiteral("px | ") + whole(wattsPerPanel(product)) + QStringLiteral("W/panel | ")
        + formatFixed1(panelWeightLbs(product)) + QStringLiteral("lbs/panel | ")
        + QString::number(maxNits(product).value_or(0)) + QStringLiteral(" nits");
}

} // namespace

// Makes the whole text anew on each call and hands it back as one string, so a caller may change
// its copy freely. Apart from the header, each line describes one item.
QString genericInventoryCSV()
{
    // The header has to come first. The projector lines spell out all five columns: name, quantity
    // 0, category, then two empty ones, which is why they end in two commas. They contain nothing
    // that needs quoting, so they can stand as plain text.
    QStringList lines = {kInventoryHeader, QStringLiteral("HD Projector,0,Fixtures,,"),
                         QStringLiteral("4K Projector,0,Fixtures,,")};
    // Lines follow the order of EnumCases, so reordering the values there reorders this part of
    // the inventory. The name is the product's storedText, and the specs go in as the notes. A
    // product without a brightness figure is still listed, and its specs then end in "0 nits".
    for (ProductType product : EnumCases<ProductType>::values) {
        if (isLedProduct(product))
            lines.append(newItemLine(storedText(product), QStringLiteral("Fixtures"), specsText(product)));
    }
    // Joins the five columns by hand. The first table row becomes "ROE GP 2.6mm LED Corner
    // Tile,0,Special Fixtures,250mmx250mmx500mm," and one without notes becomes "Safety
    // Cable,0,Rigging-Hanging,,". The closing comma stands for the empty fifth column; without it
    // these lines would have one column fewer than the projector lines. fromUtf16 gets no length,
    // so it reads up to the literal's terminating zero.
    for (const FixedLine &line : kFixedLines)
        lines.append(QString::fromUtf16(line.nameField) + QStringLiteral(",0,") + QString::fromUtf16(line.category)
                     + QLatin1Char(',') + QString::fromUtf16(line.notes) + QLatin1Char(','));
    // join puts a line break only between lines, so the last one needs its own: A, B and C become
    // "A\nB\nC\n". Text appended later then starts on a fresh line instead of running into the
    // last item. The breaks are a bare line feed on every platform.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace vm
