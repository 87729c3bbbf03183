// The products window's texts and the custom product form's fills, reads and tests, without
// widgets: the built-in sheet's rows, the input texts in either unit, the refused numbers, the
// save test, the preview, the odd-resolution message and the target label.

#include "inventory/ProductSheetText.h"
#include "model/ModelLimits.h"

#include <gtest/gtest.h>

#include <limits>

namespace vm {
namespace {

// Reduces the rows to plain label and value pairs, so that one EXPECT_EQ compares a whole table
// with its order and row count, and a failure prints both sides.
std::vector<std::pair<QString, QString>> pairs(const std::vector<SpecRow> &rows)
{
    std::vector<std::pair<QString, QString>> out;
    for (const SpecRow &row : rows)
        out.emplace_back(row.label, row.value);
    return out;
}

TEST(ProductSheetTextTest, BuiltInSheetRowsInEitherUnit)
{
    using Rows = std::vector<std::pair<QString, QString>>;
    // The flag is true for metric. Lengths in millimetres come without decimals, and the ratio is
    // height over width with three decimals: 384 / 192 gives 2.000.
    EXPECT_EQ(pairs(builtInResolutionRows(ProductType::graphite, true)),
              (Rows{{"Pixels (W × H)", "192 × 384 px"},
                    {"Panel Width", "500 mm"},
                    {"Panel Height", "1000 mm"},
                    {"Aspect Ratio", "1 : 2.000"}}));
    EXPECT_EQ(pairs(builtInResolutionRows(ProductType::carbon3, false)),
              (Rows{{"Pixels (W × H)", "160 × 320 px"},
                    {"Panel Width", "23.62\""},
                    {"Panel Height", "47.24\""},
                    {"Aspect Ratio", "1 : 2.000"}}));
    // Index 3 is the aspect ratio row, as the full tables above show. A panel as tall as it is
    // wide gives 1.000.
    EXPECT_EQ(pairs(builtInResolutionRows(ProductType::lightkingRDO3, false))[3].second, "1 : 1.000");
    // The sheet gives inches with two decimals: 500 / 25.4 = 19.685, shown as 19.69. The form's
    // fills use one decimal and show 19.7 for the same length.
    EXPECT_EQ(builtInPanelLengthText(500, false), "19.69\"");
    EXPECT_EQ(pairs(builtInPerformanceRows(ProductType::graphite, false)),
              (Rows{{"Max Brightness", "1500 nits"}, {"Power (W/panel)", "320 W"}, {"Weight (per panel)", "19.8 lbs"}}));
    // 19.84 lbs is 8.999… kg: one decimal rounds it to a whole 9.
    EXPECT_EQ(pairs(builtInPerformanceRows(ProductType::graphite, true))[2].second, "9 kg");
    // Index 1 is the power row. A half watt keeps its decimal, while the 320 W above is written
    // without one.
    EXPECT_EQ(pairs(builtInPerformanceRows(ProductType::lightkingRDO3, true))[1].second, "62.5 W");
}

TEST(ProductSheetTextTest, SidebarRows)
{
    // The count and the order matter beyond this test: the window tests reckon list rows from 24
    // built-in products, with Graphite as the first row under the section header.
    const std::vector<ProductType> products = builtInLEDProducts();
    ASSERT_EQ(products.size(), 24u);
    EXPECT_EQ(products.front(), ProductType::graphite);
    EXPECT_EQ(products.back(), ProductType::lightkingRDO4L);
    const ProductRowText graphite = productRowText(ProductType::graphite, false);
    EXPECT_EQ(graphite.title, "ROE Graphite");
    EXPECT_EQ(graphite.subtitle, "192×384px/panel");
    EXPECT_EQ(graphite.size, panelSizeText(ProductType::graphite, false));

    // A default product has no name and measures 500 by 500 mm. The missing name is replaced by
    // "Untitled" in the title; the product itself is not changed.
    CustomProduct product;
    EXPECT_EQ(productRowText(product, true).title, "Untitled");
    EXPECT_EQ(productRowText(product, true).size, "500mm × 500mm");
    product.name = QStringLiteral("Panel X");
    product.manufacturer = QStringLiteral("Acme");
    // The manufacturer goes before the name with one space between. The delete question below
    // builds its product names in the same form.
    EXPECT_EQ(productRowText(product, false).title, "Acme Panel X");
}

TEST(ProductSheetTextTest, FillsUseOneAndTwoDecimalsInTheDisplayUnit)
{
    // One decimal for lengths: 500 / 25.4 = 19.685 becomes 19.7. The text is therefore coarser
    // than the stored millimetres, so a form must not write an untouched fill back.
    EXPECT_EQ(sizeInputText(500, true), "500.0");
    EXPECT_EQ(sizeInputText(500, false), "19.7");
    // A weight of 0 fills as an empty text in both units, which leaves the field's placeholder in
    // sight instead of a typed-looking figure.
    EXPECT_EQ(weightInputText(0, true), "");
    EXPECT_EQ(weightInputText(0, false), "");
    // Weights are stored in pounds. At 2.2046 lbs to the kilogram, 22.046 lbs is 10 kg, shown with
    // two decimals.
    EXPECT_EQ(weightInputText(22.046, true), "10.00");
    EXPECT_EQ(weightInputText(19.84, false), "19.84");
}

TEST(ProductSheetTextTest, TypedSizesAndWeightsOnlyWhenFiniteAndInRange)
{
    // An empty optional means refused. Spaces, a decimal comma and a trailing unit are refused,
    // yet hexadecimal is read: "0x10" is 16. The text 1e400 is beyond a double. The limit of
    // 100000 is inclusive and applies to millimetres after conversion, so 4000 inches, which is
    // 101600 mm, is refused although the typed number is small.
    const struct
    {
        const char *text;
        bool metric;
        std::optional<double> millimetres;
    } sizes[] = {
        {"20", false, 508.0},   {"500", true, 500.0},   {"0x10", true, 16.0},    {"", true, {}},
        {" 5", true, {}},       {"1,5", true, {}},      {"5mm", true, {}},       {"0", true, {}},
        {"-10", true, {}},      {"inf", true, {}},      {"nan", true, {}},       {"1e400", true, {}},
        {"100000", true, 100000.0}, {"100001", true, {}}, {"4000", false, {}},
    };
    for (const auto &c : sizes) {
        SCOPED_TRACE(c.text);
        // Comparing the optionals checks presence and value together, and exactly: 20 inches must
        // give 508.0 with no tolerance.
        EXPECT_EQ(panelLengthMMFromInput(QString::fromUtf8(c.text), c.metric), c.millimetres);
    }
    // Zero is a valid weight, unlike a zero length. Kilograms are converted on reading, so 10
    // becomes 22.046 lbs, and negative or non-finite numbers give no value.
    const struct
    {
        const char *text;
        bool metric;
        std::optional<double> pounds;
    } weights[] = {
        {"10", true, 22.046}, {"10", false, 10.0}, {"0", true, 0.0}, {"-0", false, 0.0},
        {"-1", false, {}},    {"inf", true, {}},   {"nan", false, {}}, {"1e6", false, {}},
    };
    for (const auto &c : weights) {
        SCOPED_TRACE(c.text);
        const std::optional<double> pounds = weightLbsFromInput(QString::fromUtf8(c.text), c.metric);
        // ASSERT leaves the test when one side has a value and the other has none, so the
        // dereferences below are reached with both present.
        ASSERT_EQ(pounds.has_value(), c.pounds.has_value());
        if (pounds) {
            // The conversion is a floating-point product, so the comparison allows the few units
            // in the last place by which it may differ from the literal.
            EXPECT_DOUBLE_EQ(*pounds, *c.pounds);
        }
    }
    // Minus zero equals zero in the comparison above, so the table cannot tell them apart. The
    // sign bit shows that "-0" is stored as plain zero.
    EXPECT_FALSE(std::signbit(*weightLbsFromInput(QStringLiteral("-0"), false)));
}

TEST(ProductSheetTextTest, SaveTestAndPreview)
{
    // Each case starts from a valid product and changes one thing, so a wrong answer points to
    // that field. The two tests differ on purpose: the preview asks for a non-empty name and
    // positive pixel counts, while saving also asks for a name that is more than blanks, pixels
    // within the limit and finite positive sizes. A no-break space counts as blank, a line feed
    // does not.
    const struct
    {
        const char *name;
        std::function<void(CustomProduct &)> change;
        bool saveDisabled;
        bool preview;
    } cases[] = {
        {"a new product with a name", [](CustomProduct &) {}, false, true},
        {"no name", [](CustomProduct &p) { p.name.clear(); }, true, false},
        {"spaces and tabs only", [](CustomProduct &p) { p.name = QStringLiteral(" \t\u00A0"); }, true, true},
        {"a line break is a name", [](CustomProduct &p) { p.name = QStringLiteral("\n"); }, false, true},
        {"no pixels across", [](CustomProduct &p) { p.pixelsWide = 0; }, true, false},
        {"negative pixels", [](CustomProduct &p) { p.pixelsTall = -192; }, true, false},
        {"pixels past the limit", [](CustomProduct &p) { p.pixelsTall = kMaxCustomPanelPixels + 2; }, true, true},
        {"no height", [](CustomProduct &p) { p.panelHeightMM = 0; }, true, true},
        {"negative width", [](CustomProduct &p) { p.panelWidthMM = -500; }, true, true},
        {"infinite width", [](CustomProduct &p) { p.panelWidthMM = std::numeric_limits<double>::infinity(); }, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CustomProduct product;
        // The name is set before the change, because a default product is untitled and would be
        // refused for that reason in every case.
        product.name = QStringLiteral("Panel");
        c.change(product);
        EXPECT_EQ(isProductSaveDisabled(product), c.saveDisabled);
        EXPECT_EQ(showsProductPreview(product), c.preview);
    }

    CustomProduct product;
    product.name = QStringLiteral("Panel");
    // Without a power figure there are two lines. The 192 by 192 pixels and the 500 mm sides are
    // the defaults of a new product.
    EXPECT_EQ(productPreviewLines(product, true), (QStringList{"192x192px per panel", "500mm × 500mm"}));
    product.wattsPerPanel = 62.5;
    product.pixelsWide = 1920;
    // A power above zero adds a third line. The pixel line has no digit grouping, and the size
    // line follows the unit with one decimal for inches.
    EXPECT_EQ(productPreviewLines(product, false),
              (QStringList{"1920x192px per panel", "19.7\" × 19.7\"", "62.5W per panel"}));
    product.wattsPerPanel = 150;
    // A whole number of watts drops its decimals, as in the built-in sheet.
    EXPECT_EQ(productPreviewLines(product, true).last(), "150W per panel");
}

TEST(ProductSheetTextTest, OddResolutionMessages)
{
    // No message means both counts are even. Otherwise the text names just the odd side or sides
    // with their pixel counts, and the wording stays "resolution is odd" even when both are named.
    const struct
    {
        int64_t wide;
        int64_t tall;
        std::optional<QString> message;
    } cases[] = {
        {192, 192, std::nullopt},
        {191, 192,
         QStringLiteral("Pixel resolution must be an even number. The horizontal (191px) resolution is odd — please "
                        "correct it before saving.")},
        {191, 191,
         QStringLiteral("Pixel resolution must be an even number. The horizontal (191px) and vertical (191px) "
                        "resolution is odd — please correct it before saving.")},
        {192, 191,
         QStringLiteral("Pixel resolution must be an even number. The vertical (191px) resolution is odd — please "
                        "correct it before saving.")},
        {4095, 2, QStringLiteral("Pixel resolution must be an even number. The horizontal (4095px) resolution is odd — "
                                 "please correct it before saving.")},
    };
    for (const auto &c : cases) {
        CustomProduct product;
        product.pixelsWide = c.wide;
        product.pixelsTall = c.tall;
        // The resolution is streamed into the failure text, since these cases have no name to
        // trace.
        EXPECT_EQ(oddResolutionMessage(product), c.message) << c.wide << "x" << c.tall;
    }
}

TEST(ProductSheetTextTest, TargetInventoryLabel)
{
    // Two entries share the id GENERIC, which lets the test see that the first match in list order
    // supplies the label.
    const std::vector<ClientInventory> inventories = {{QStringLiteral("ACME"), QStringLiteral("Acme Rentals"), {}},
                                                      {QStringLiteral("GENERIC"), QStringLiteral("Generic"), {}},
                                                      {QStringLiteral("GENERIC"), QStringLiteral("Second"), {}}};
    EXPECT_EQ(targetInventoryLabel(inventories, QStringLiteral("GENERIC")), "Generic");
    EXPECT_EQ(targetInventoryLabel(inventories, QStringLiteral("ACME")), "Acme Rentals");
    // Ids are compared with their case, so "acme" does not find "ACME". An id without a match, or
    // an empty list, gives the prompt text instead of a label.
    EXPECT_EQ(targetInventoryLabel(inventories, QStringLiteral("acme")), "Select…");
    EXPECT_EQ(targetInventoryLabel({}, QStringLiteral("GENERIC")), "Select…");
}

TEST(ProductSheetTextTest, DeleteQuestionNamesTheScreensThatUseTheProduct)
{
    // The variants are copies and so carry the id of this product. That is why one id, panel.id,
    // finds them all in the table below.
    CustomProduct panel;
    panel.name = QStringLiteral("Test Panel");
    CustomProduct branded = panel;
    branded.manufacturer = QStringLiteral("Acme");
    CustomProduct untitled = panel;
    untitled.name.clear();
    // Builds a screen holding its own copy of the product. Whether it uses the product is decided
    // by its type as well as the copy, which the Graphite case relies on.
    const auto on = [](const CustomProduct &spec, const char *name, ProductType product = ProductType::custom) {
        ScreenWall w;
        w.name = QString::fromUtf8(name);
        w.product = product;
        w.customSpec = spec;
        return w;
    };
    // A question is expected when at least one custom screen holds the product's id. Its text
    // agrees in number: "1 screen uses ... switch it", "2 screens use ... switch them". The
    // default ScreenWall between Left and Right must be neither counted nor named. When the
    // product is no longer in the list, its name comes from a screen's copy.
    const struct
    {
        const char *what;
        std::vector<CustomProduct> products;
        std::vector<ScreenWall> walls;
        const char *text; // nullptr: no question
        const char *title;
    } cases[] = {
        {"two screens", {panel}, {on(panel, "Left"), ScreenWall{}, on(panel, "Right")},
         "2 screens use Test Panel: Left, Right. Delete it and switch them to ROE Graphite?", "Delete Test Panel?"},
        {"one unnamed screen", {panel}, {on(panel, "")},
         "1 screen uses Test Panel: Unnamed Screen. Delete it and switch it to ROE Graphite?", "Delete Test Panel?"},
        {"a Graphite screen still holding the copy is not using it", {panel},
         {on(panel, "Old", ProductType::graphite)}, nullptr, nullptr},
        {"no screen", {panel}, {}, nullptr, nullptr},
        {"the full name", {branded}, {on(branded, "Wall")},
         "1 screen uses Acme Test Panel: Wall. Delete it and switch it to ROE Graphite?", "Delete Acme Test Panel?"},
        {"gone from the list: the screens' copy names it", {}, {on(branded, "Wall")},
         "1 screen uses Acme Test Panel: Wall. Delete it and switch it to ROE Graphite?", "Delete Acme Test Panel?"},
        {"no name", {untitled}, {on(untitled, "Wall")},
         "1 screen uses Untitled: Wall. Delete it and switch it to ROE Graphite?", "Delete Untitled?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<DeleteProductQuestion> question = deleteCustomProductQuestion(panel.id, c.products, c.walls);
        // A null text stands for no question. The case ends here, so the empty optional is not
        // dereferenced below.
        if (!c.text) {
            EXPECT_FALSE(question.has_value());
            continue;
        }
        ASSERT_TRUE(question.has_value());
        EXPECT_EQ(question->text, QString::fromUtf8(c.text));
        EXPECT_EQ(question->title, QString::fromUtf8(c.title));
        EXPECT_EQ(question->confirmLabel, QStringLiteral("Delete"));
    }
}

} // namespace
} // namespace vm
