/*
 * Holds the gear templates that the program ships and decides whether a stored template is still
 * one of them. The current library is a fixed table followed by one generated line per panel
 * product; a second table keeps the wording and rules of earlier lines. isShippedGearTemplate
 * compares a stored template with the current line of its name and then with the earlier table,
 * leaving id and spare out of the comparison. Both tables are built on first use and kept for the
 * rest of the run, so the texts in them serve as display notes and as the key for recognising old
 * data.
 */
#include "model/GearTemplateLibrary.h"

#include "model/Numeric.h"
#include "model/Text.h"

#include <algorithm>

namespace vm {

namespace {

// The id is not a parameter: it comes from the default initialiser of GearTemplate when the line
// is made. Templates from separate calls should therefore be matched by name and rule, not with
// operator==, which compares the id as well.
GearTemplate makeTemplate(const QString &name, GearCategory category, QuantityMode mode, double rate,
                          int64_t spare, const QString &notes)
{
    GearTemplate t;
    t.name = name;
    t.category = category;
    t.quantityMode = mode;
    t.rate = rate;
    t.spare = spare;
    t.notes = notes;
    t.isBuiltIn = false; // the flag stays false for every template the program makes
    return t;
}

// "500×1000mm | 192×384px | 320W/panel | 19.8lbs/panel | 1500 nits"
QString productNotes(ProductType product)
{
    // This text is also part of what sameRule compares. A change to a separator, a unit, the
    // rounding or a product figure changes the notes of the product's current line, and a template
    // stored with the old text then matches only if that text is added to buildEarlierLines. Sizes
    // and watts are cut to whole numbers, the weight keeps one decimal, and a product without a
    // brightness figure reads "0 nits".
    return QString::number(truncOr(panelWidthMM(product))) + QStringLiteral("×")
           + QString::number(truncOr(panelHeightMM(product))) + QStringLiteral("mm | ")
           + QString::number(panelPixelWidth(product)) + QStringLiteral("×")
           + QString::number(panelPixelHeight(product)) + QStringLiteral("px | ")
           + QString::number(truncOr(wattsPerPanel(product))) + QStringLiteral("W/panel | ")
           + formatFixed1(panelWeightLbs(product)) + QStringLiteral("lbs/panel | ")
           + QString::number(maxNits(product).value_or(0)) + QStringLiteral(" nits");
}

std::vector<GearTemplate> buildLibrary()
{
    using C = GearCategory;
    using M = QuantityMode;
    // Shared by the three distro lines, so that their notes cannot drift apart. Those lines also
    // share one quantity mode and differ in name and rate, where the rates 400, 200 and 100 repeat
    // the amp sizes in the names.
    const QString distroNotes =
        QStringLiteral("Auto-calculated: optimal 400A/200A/100A combo for total project amps (NEC 80% rule).");

    // The arguments after the name are category, quantity mode, rate, spare and notes; the Cat5e
    // line, for example, has a rate of 1 per signal port and a spare of 5. Before changing a
    // category, mode, rate or note here, copy the old line to buildEarlierLines, or stored copies
    // of it will no longer be recognised. A change of spare needs no such copy, because sameRule
    // ignores it. Renaming a line cuts the tie to stored copies altogether, since
    // isShippedGearTemplate first asks for equal names.
    std::vector<GearTemplate> list = {
        makeTemplate(QStringLiteral("HD Projector"), C::fixtures, M::perHDProjector, 1, 0,
                     QStringLiteral("720p / 1080p / WUXGA. Only counted on projector screens.")),
        makeTemplate(QStringLiteral("4K Projector"), C::fixtures, M::per4KProjector, 1, 0,
                     QStringLiteral("3840×2160 or DCI 4K. Only counted on projector screens.")),
        makeTemplate(QStringLiteral("Chain Motor (1T)"), C::riggingHanging, M::chainMotor, 4, 0,
                     QStringLiteral("1-ton motors. Qty based on wall weight and width (max 75% WLL / 1500 lbs per motor).")),
        makeTemplate(QStringLiteral("Hanging Hardware Kit"), C::riggingHanging, M::perColumn, 1, 0,
                     QStringLiteral("Clamps, connectors, and hanging hardware per hanging column.")),
        makeTemplate(QStringLiteral("Safety Cable"), C::riggingHanging, M::perColumn, 1, 0,
                     QStringLiteral("One safety cable per hanging column.")),
        makeTemplate(QStringLiteral("Ground Support Base Plate"), C::riggingFloor, M::perColumn, 1, 0,
                     QStringLiteral("One base plate per column for ground-stacked screens.")),
        makeTemplate(QStringLiteral("Ground Support Upright"), C::riggingFloor, M::perColumn, 2, 0,
                     QStringLiteral("Two uprights per floor column.")),
        makeTemplate(QStringLiteral("Truss Section (3m)"), C::riggingHardware, M::perScreenWidth, 3, 0,
                     QStringLiteral("3m/10ft sections — ceil(screen width / section length).")),
        makeTemplate(QStringLiteral("Brompton Tessera SX40 Processor"), C::signal, M::perSX40Unit, 1, 0,
                     QStringLiteral("1 per SX40 unit the screens need (wiring-derived when available). 4×10GbE → XD boxes.")),
        makeTemplate(QStringLiteral("Brompton Tessera SQ200 Processor"), C::signal, M::perSQ200Unit, 1, 0,
                     QStringLiteral("1 per SQ200 unit the screens need (wiring-derived when available). 2×100G QSFP28 → QD-S box. 36M px.")),
        makeTemplate(QStringLiteral("Brompton Tessera S8 Processor"), C::signal, M::perS8Screen, 1, 0,
                     QStringLiteral("1 per S8 processor unit (wiring-derived when available). 8×1GbE direct outputs, 4.5M px.")),
        makeTemplate(QStringLiteral("Brompton Tessera M2B Processor"), C::signal, M::perM2BUnit, 1, 0,
                     QStringLiteral("1 per M2B unit the screens need (wiring-derived when available). Legacy 1080p, 4×1GbE direct outputs, 1.3M px.")),
        makeTemplate(QStringLiteral("Novastar MCTRL4K Processor"), C::signal, M::perMCTRL4KUnit, 1, 0,
                     QStringLiteral("16×1GbE direct outputs · 8.8M px · 7680px max W or H · DisplayPort input")),
        makeTemplate(QStringLiteral("Novastar VX1000 Video Controller"), C::signal, M::perVX1000Unit, 1, 0,
                     QStringLiteral("10×1GbE direct outputs · 4.65M px · 10,000×8,192 raster · built-in video processing")),
        makeTemplate(QStringLiteral("Novastar VX4S Processor (Legacy)"), C::signal, M::perVX4SUnit, 1, 0,
                     QStringLiteral("4×1GbE direct outputs · 2.3M px · 3,840×1,920 raster · legacy product")),
        makeTemplate(QStringLiteral("Novastar MCTRL660 Pro Processor"), C::signal, M::perMCTRL660Unit, 1, 0,
                     QStringLiteral("6×1GbE direct outputs · 2.3M px · 8,192×1,152 raster")),
        makeTemplate(QStringLiteral("Colorlight X4 Processor"), C::signal, M::perCLX4Unit, 1, 0,
                     QStringLiteral("4×1GbE direct outputs · 8-bit only · 655,360 px/port · 2.62M px")),
        makeTemplate(QStringLiteral("Colorlight X16 Processor"), C::signal, M::perCLX16Unit, 1, 0,
                     QStringLiteral("16×1GbE direct outputs · 8-bit only · 655,360 px/port · 10.49M px")),
        makeTemplate(QStringLiteral("Colorlight X20 Processor"), C::signal, M::perCLX20Unit, 1, 0,
                     QStringLiteral("20×1GbE direct outputs · 8-bit only · 655,360 px/port · 13M px")),
        makeTemplate(QStringLiteral("Colorlight X26 Processor"), C::signal, M::perCLX26Unit, 1, 0,
                     QStringLiteral("26×1GbE direct outputs · 8-bit only · 655,360 px/port · 17.03M px")),
        makeTemplate(QStringLiteral("Colorlight X40 Processor"), C::signal, M::perCLX40Unit, 1, 0,
                     QStringLiteral("40×1GbE direct outputs · 8-bit only · 655,360 px/port · 26.21M px")),
        makeTemplate(QStringLiteral("Megapixel VR Helios Processor"), C::signal, M::perHeliosUnit, 1, 0,
                     QStringLiteral("8×10GbE SFP+ fiber → 8 network switches × 10 ports · 35.3M px · 10–12 bit")),
        makeTemplate(QStringLiteral("Network Switch (Helios)"), C::signal, M::perHeliosSwitch, 1, 1,
                     QStringLiteral("The switches the ports need (wiring-derived when available) · up to 8 per Helios unit · 10 panel ports each · 1×10GbE SFP+ uplink")),
        makeTemplate(QStringLiteral("10GbE LC Fiber Cable (Helios to Switch)"), C::signal, M::perHeliosSwitch, 1, 2,
                     QStringLiteral("1 per network switch · SFP+ transceiver required each end")),
        makeTemplate(QStringLiteral("Ethernet Cat5e Cable"), C::signal, M::perSignalPort, 1, 5,
                     QStringLiteral("1 per signal port · all processor types · includes redundant backup ports when active")),
        makeTemplate(QStringLiteral("Brompton Tessera XD Distribution Unit"), C::signal, M::perXDBox, 1, 0,
                     QStringLiteral("For SX40. The XD boxes the ports need (wiring-derived when available). 10×1GbE ports.")),
        makeTemplate(QStringLiteral("Brompton QD-S Distribution Unit"), C::signal, M::perQDSUnit, 1, 0,
                     QStringLiteral("For SQ200. The QD-S units the ports need (wiring-derived when available). 2×100G in, 12×10G SFP+ outputs.")),
        makeTemplate(QStringLiteral("6' HDMI Cable"), C::signal, M::perProcessorUnit, 2, 0,
                     QStringLiteral("Source → Processor · 2 per processor (primary + spare).")),
        makeTemplate(QStringLiteral("Opticon Duo Fiber / Cat6a Cable"), C::signal, M::perXDOrQDSUnit, 2, 0,
                     QStringLiteral("Processor to XD/QD-S link — 2 per XD box or QD-S unit (redundancy).")),
        makeTemplate(QStringLiteral("Ethercon Jumper"), C::signal, M::perNonCarbonPanel, 1, 0,
                     QStringLiteral("Tile-to-tile signal jumper — 1 per panel. Not needed for Carbon 3/5/8 (built-in cables).")),
        makeTemplate(QStringLiteral("Socapex Distro (400A)"), C::power, M::socapexDistro, 400, 0, distroNotes),
        makeTemplate(QStringLiteral("Socapex Distro (200A)"), C::power, M::socapexDistro, 200, 0, distroNotes),
        makeTemplate(QStringLiteral("Socapex Distro (100A)"), C::power, M::socapexDistro, 100, 0, distroNotes),
        makeTemplate(QStringLiteral("Socapex Cable"), C::power, M::socapexCable, 1, 0,
                     QStringLiteral("Total Socapex runs from the power wiring tab across all screens.")),
        makeTemplate(QStringLiteral("15' Socapex Breakout to NAC3FX-W TRUE1 (Female)"), C::power, M::socapexCable, 1, 0,
                     QStringLiteral("Socapex → TRUE1 breakout — 1 per Socapex run.")),
        makeTemplate(QStringLiteral("TRUE1 Jumper"), C::power, M::perNonCarbonPanel, 1, 0,
                     QStringLiteral("Tile-to-tile power jumper — 1 per panel. Not needed for Carbon 3/5/8 (built-in cables).")),
        makeTemplate(QStringLiteral("PowerCON TRUE1 Cable (6m)"), C::power, M::interColumnJumps, 1, 2,
                     QStringLiteral("Inter-column power loop cable — 1 per column-to-column jump. BO/BO2 excluded.")),
        makeTemplate(QStringLiteral("DeWALT 3 x 360 Line Laser"), C::accessories, M::fixed, 1, 0,
                     QStringLiteral("Always required for LED screen alignment.")),
        makeTemplate(QStringLiteral("24\" Level"), C::accessories, M::fixed, 1, 0,
                     QStringLiteral("For plumb leveling of floor-stacked screens.")),
        makeTemplate(QStringLiteral("Dead-Blow Mallet ( LED Only )"), C::accessories, M::fixed, 1, 0,
                     QStringLiteral("For rigging assembly on floor-stacked screens.")),
        makeTemplate(QStringLiteral("ROE GP Service Vacuum Kit"), C::accessories, M::ifGraphiteExists, 1, 0,
                     QStringLiteral("Required for GP tile service. Only appears when a Graphite screen is present.")),
    };

    // The panel products get their lines from the enum, so a new ProductType that allCases lists
    // appears in the library without an entry in the table above. The product lines come after the
    // whole fixed table, in the order of allCases.
    for (const ProductType product : allCases<ProductType>()) {
        // Projectors are already covered by the HD and 4K lines at the top of the table, which
        // count by their own modes. A custom product gets no line here either.
        if (product == ProductType::custom || product == ProductType::projector)
            continue;
        list.push_back(productGearTemplate(product));
    }
    return list;
}

// Built-in lines as earlier versions shipped them, before their rule or notes changed. Files
// saved then hold these; an unchanged one is taken for the current line of its name.
std::vector<GearTemplate> buildEarlierLines()
{
    using C = GearCategory;
    using M = QuantityMode;
    // Each entry is a snapshot and must stay exactly as it was, down to the punctuation in the
    // notes, because it is compared with stored text character by character. A name may occur more
    // than once: the network switch has one entry with a rate of 8 per processor unit and a later
    // one with a rate of 1 per switch, whose notes still speak of 12 panel ports where the current
    // line says 10. Add a further entry for a further change; replacing one would drop the
    // templates that were stored with it.
    return {
        makeTemplate(QStringLiteral("HD Projector"), C::fixtures, M::perProjectorScreen, 1, 0,
                     QStringLiteral("720p / 1080p / WUXGA. Only counted on projector screens.")),
        makeTemplate(QStringLiteral("4K Projector"), C::fixtures, M::perProjectorScreen, 1, 0,
                     QStringLiteral("3840×2160 or DCI 4K. Only counted on projector screens.")),
        makeTemplate(QStringLiteral("Brompton Tessera SX40 Processor"), C::signal, M::perSX40Screen, 1, 0,
                     QStringLiteral("1 per SX40-assigned screen. Adjust for shared groups / pixel load. 4×10GbE → XD boxes.")),
        makeTemplate(QStringLiteral("Brompton Tessera SQ200 Processor"), C::signal, M::perSQ200Screen, 1, 0,
                     QStringLiteral("1 per SQ200-assigned screen. 2×100G QSFP28 → QD-S box. 36M px.")),
        makeTemplate(QStringLiteral("Brompton Tessera M2B Processor"), C::signal, M::perM2BScreen, 1, 0,
                     QStringLiteral("1 per M2B-assigned screen. Legacy 1080p, 4×1GbE direct outputs, 1.3M px.")),
        makeTemplate(QStringLiteral("Megapixel VR Helios Processor"), C::signal, M::perHeliosUnit, 1, 0,
                     QStringLiteral("8×10GbE SFP+ fiber → 8 network switches × 12 ports · 35.3M px · 10–12 bit")),
        makeTemplate(QStringLiteral("Network Switch (Helios)"), C::signal, M::perHeliosUnit, 8, 1,
                     QStringLiteral("8 switches per Helios unit · 12 panel ports each · 1×10GbE SFP+ uplink")),
        makeTemplate(QStringLiteral("Network Switch (Helios)"), C::signal, M::perHeliosSwitch, 1, 1,
                     QStringLiteral("The switches the ports need (wiring-derived when available) · up to 8 per Helios unit · 12 panel ports each · 1×10GbE SFP+ uplink")),
        makeTemplate(QStringLiteral("10GbE LC Fiber Cable (Helios to Switch)"), C::signal, M::perHeliosUnit, 8, 2,
                     QStringLiteral("1 per network switch · 8 per Helios unit · SFP+ transceiver required each end")),
        makeTemplate(QStringLiteral("Brompton Tessera XD Distribution Unit"), C::signal, M::perSX40Screen, 1, 0,
                     QStringLiteral("For SX40. Approx 1 per screen — adjust for actual port count. 10×1GbE ports.")),
        makeTemplate(QStringLiteral("Brompton QD-S Distribution Unit"), C::signal, M::perSQ200Screen, 1, 0,
                     QStringLiteral("For SQ200. 2×100G in, 12×10G SFP+ outputs.")),
        makeTemplate(QStringLiteral("6' HDMI Cable"), C::signal, M::perScreen, 2, 0,
                     QStringLiteral("Source → Processor · 2 per processor (primary + spare).")),
        makeTemplate(QStringLiteral("Opticon Duo Fiber / Cat6a Cable"), C::signal, M::perScreen, 2, 0,
                     QStringLiteral("Processor to XD/QD-S link — 2 per screen (redundancy).")),
    };
}

// Compares what makes up the rule and its wording. The id is left out because it differs between
// separately made templates, and spare and isBuiltIn are left out too, so a template whose spare
// count alone was changed still counts as the same rule.
bool sameRule(const GearTemplate &a, const GearTemplate &b)
{
    // Comparing the rates exactly works here because the tables hold small whole numbers, which a
    // double stores without rounding. A stored rate of 1.5 against a shipped 1 is a real
    // difference.
    return a.name == b.name && a.category == b.category && a.quantityMode == b.quantityMode && a.rate == b.rate
           && a.notes == b.notes;
}

} // namespace

// The parameter current is the library's present line for the same name. A stored "HD Projector"
// with the mode perProjectorScreen, rate 1 and the shipped notes differs from the current line,
// which uses perHDProjector, but equals an earlier one, so the result is true. With its rate set
// to 2 it equals neither and the result is false, which marks it as edited.
bool isShippedGearTemplate(const GearTemplate &stored, const GearTemplate &current)
{
    // The search through the earlier lines never looks at current, so without this test an old "4K
    // Projector" line would be accepted when compared with the present "HD Projector" line.
    if (stored.name != current.name)
        return false;
    // Kept between calls, so checking many stored templates does not rebuild the table each time.
    // Nothing changes it after it is built, which lets several threads read it at once.
    static const std::vector<GearTemplate> earlier = buildEarlierLines();
    // The current line is tried first, and the earlier table is searched only when that fails. As
    // sameRule includes the name, only earlier lines of the stored template's own name can match,
    // and any one of its past forms is enough.
    return sameRule(stored, current)
           || std::any_of(earlier.begin(), earlier.end(),
                          [&stored](const GearTemplate &shipped) { return sameRule(stored, shipped); });
}

// All callers share one list, and the reference stays valid until the program's static objects are
// destroyed. The ids are set when the list is built and stay the same through the run. A caller
// that wants to change a line has to work on a copy, which keeps the id of the original unless it
// is given a new one.
const std::vector<GearTemplate> &builtInGearTemplates()
{
    // A function-local static is built once, on first use, and is thread-safe to initialise.
    static const std::vector<GearTemplate> library = buildLibrary();
    return library;
}

// Builds the line of one product afresh on each call, with an id of its own, so the result is not
// the same object as the product's entry in builtInGearTemplates, although sameRule would call
// them equal. It does not turn away custom or projector; only the loop in buildLibrary leaves
// those out.
GearTemplate productGearTemplate(ProductType product)
{
    // The name is the product's stored text, the same form that is used for saving. Changing that
    // text would also rename the gear line, and templates stored under the old name would no
    // longer match it. The rate is 1 per panel of this product, with no spares by default.
    return makeTemplate(storedText(product), GearCategory::fixtures, QuantityMode::perProductPanel, 1, 0,
                        productNotes(product));
}

} // namespace vm
