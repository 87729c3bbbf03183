/*
 * Checks the product picker from list to stored choice, then a separate sort of combine
 * candidates. The entries built by productPickerItems feed the rest: the filter narrows them, the
 * check mark compares each with a wall, and productChoiceEdits turns a picked one into edits that
 * applied() plays onto a wall. Built-in entries come first, then custom products in store order,
 * then the projector, and several tests index into the list by that order. Expected texts are
 * spelled out here, so a changed label, subtitle or list position fails a test.
 */
#include <gtest/gtest.h>

#include "WallEditTestSupport.h"
#include "model/CombineCandidateOrder.h"
#include "model/ProductPicker.h"

using namespace vm;
using vm::test::applied;

namespace {

// Both sizes default to 192, so two products built without sizes can't be told apart by width.
// ChoiceWritesEachFieldInOrder has to compare whole products for that reason.
CustomProduct custom(const QString &manufacturer, const QString &name, int64_t wide = 192, int64_t tall = 192)
{
    CustomProduct product;
    product.manufacturer = manufacturer;
    product.name = name;
    product.pixelsWide = wide;
    product.pixelsTall = tall;
    return product;
}

// Keeps the order of the items, so comparing the result checks the sequence as well as the
// content.
QStringList labels(const std::vector<ProductPickerItem> &items)
{
    QStringList out;
    for (const ProductPickerItem &item : items)
        out << item.label;
    return out;
}

} // namespace

// Adding, renaming or reordering a built-in product means updating this table, the sizes 25 and
// 27, and the fixed indexes 24 and 25 used here and in ChoiceWritesEachFieldInOrder.
TEST(ProductPicker, ListsBuiltInProductsThenCustomThenProjector)
{
    struct Row { const char *label; int wide, tall; };
    const Row builtIn[] = {
        {"ROE Graphite", 192, 384},
        {"ROE Graphite Half", 192, 192},
        {"ROE GP 2.6mm Corner Tile", 192, 192},
        {"ROE Black Onyx 3", 144, 144},
        {"ROE Black Onyx 2", 176, 176},
        {"ROE Carbon 3", 160, 320},
        {"Absen PL 2.5", 200, 200},
        {"ROE Diamond 3.9", 128, 128},
        {"ROE Diamond 2.6", 192, 192},
        {"ROE Black Pearl 3", 128, 128},
        {"ROE Black Pearl 2 V2", 176, 176},
        {"ROE Carbon 5", 104, 208},
        {"ROE Carbon 8", 72, 144},
        {"ROE Vanish V8S MKII (White LED)", 112, 112},
        {"Lightking RD1.9", 256, 256},
        {"Lightking RD2.5", 200, 200},
        {"Lightking RD2.8", 176, 176},
        {"Lightking RD2.8 (500×1000)", 176, 352},
        {"Lightking RD3.9", 128, 128},
        {"Lightking RD3.9 (500×1000)", 128, 256},
        {"Lightking RD(O)3", 128, 128},
        {"Lightking RD(O)3 (500×1000)", 128, 256},
        {"Lightking RD(O)4", 104, 104},
        {"Lightking RD(O)4 (500×1000)", 104, 208},
    };
    const std::vector<ProductPickerItem> plain = productPickerItems({});
    // 24 built-in rows plus the projector. It is an ASSERT because the loop below indexes the list
    // by table row and would run past the end of a shorter one.
    ASSERT_EQ(plain.size(), 25u);
    for (size_t i = 0; i < std::size(builtIn); ++i) {
        const ProductPickerItem &item = plain[i];
        EXPECT_EQ(item.label, QString::fromUtf8(builtIn[i].label)) << i;
        EXPECT_EQ(item.id, item.label);
        EXPECT_EQ(item.subtitle, QStringLiteral("%1×%2px/panel").arg(builtIn[i].wide).arg(builtIn[i].tall)) << i;
        // The stored text of the product type equals the label, so rewording a label alone breaks
        // the match with what is stored.
        EXPECT_EQ(storedText(item.productType), item.label);
        EXPECT_FALSE(item.customProductID);
    }
    const ProductPickerItem projector{QStringLiteral("projector"), QStringLiteral("Projector"),
                                      QStringLiteral("Resolution-based blended canvas"), ProductType::projector,
                                      std::nullopt};
    EXPECT_EQ(plain.back(), projector);

    const CustomProduct acme = custom(QStringLiteral("Acme"), QStringLiteral("P3"), 320, 160);
    // An empty manufacturer must leave just the name, with no space in front: "P3", not " P3".
    const CustomProduct bare = custom(QString(), QStringLiteral("P3"));
    const std::vector<ProductPickerItem> withCustom = productPickerItems({acme, bare});
    ASSERT_EQ(withCustom.size(), 27u);
    // Custom products take the indexes after the 24 built-ins, 24 and 25 here, which pushes the
    // projector to 26. Their id is the product's UUID text rather than the label, so two products
    // with the same name keep distinct entries.
    EXPECT_EQ(withCustom[24], (ProductPickerItem{uuidText(acme.id), QStringLiteral("Acme P3"),
                                                 QStringLiteral("320×160px/panel"), ProductType::custom, acme.id}));
    EXPECT_EQ(withCustom[25].label, QStringLiteral("P3"));
    EXPECT_EQ(withCustom[25].customProductID, bare.id);
    EXPECT_EQ(withCustom.back(), projector);
}

TEST(ProductPicker, SearchMatchesLabelOrSubtitleIgnoringCaseNotAccents)
{
    // The odd size 999×7 gives a query that can match through the subtitle alone.
    const std::vector<ProductPickerItem> items = productPickerItems(
        {custom(QStringLiteral("Écran"), QStringLiteral("Mur")), custom({}, QStringLiteral("Tile"), 999, 7)});
    struct Row { const char *query; QStringList expected; };
    // Spaces and tabs around a query are dropped before matching. "Resolution" finds the projector
    // through its subtitle, as its label doesn't hold the word.
    const Row rows[] = {
        {"graphite", {"ROE Graphite", "ROE Graphite Half"}},
        {"  \tgRAPHITE ", {"ROE Graphite", "ROE Graphite Half"}},
        {"Resolution", {"Projector"}},
        {"999×", {"Tile"}},
        {"écran", {"Écran Mur"}},
        {"e\u0301cran", {"Écran Mur"}}, // composed or not, the same text
        {"ecran", {}},
        {"xyz", {}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(labels(filterProductPickerItems(items, QString::fromUtf8(row.query))), row.expected) << row.query;

    EXPECT_EQ(filterProductPickerItems(items, QStringLiteral("   ")), items);
    // Each panel entry has "px/panel" in its subtitle and the projector doesn't, so 26 of the 27
    // entries stay, in their old order.
    const std::vector<ProductPickerItem> panels = filterProductPickerItems(items, QStringLiteral("px/panel"));
    EXPECT_EQ(panels.size(), items.size() - 1);
    EXPECT_EQ(labels(panels), labels(items).mid(0, items.size() - 1));

    // The message quotes the query as typed, outer spaces included, although the filter itself
    // ignores them.
    EXPECT_EQ(noProductsMatchText(QStringLiteral(" zz ")), QStringLiteral("No products match \" zz \""));
}

TEST(ProductPicker, FaceTextAndCheckMark)
{
    const CustomProduct acme = custom(QStringLiteral("Acme"), QStringLiteral("P3"));
    const CustomProduct other = custom(QStringLiteral("Other"), QStringLiteral("X"));
    const std::vector<ProductPickerItem> items = productPickerItems({acme, other});

    struct Row { ProductType product; std::optional<CustomProduct> spec; const char *face; QStringList marked; };
    // Left out of the list above: the face text must come from the wall's own spec, while no entry
    // gets a check mark.
    CustomProduct gone = custom(QStringLiteral("Gone"), QStringLiteral("Z"));
    const Row rows[] = {
        {ProductType::graphite, std::nullopt, "ROE Graphite", {"ROE Graphite"}},
        {ProductType::projector, std::nullopt, "Projector", {"Projector"}},
        {ProductType::custom, acme, "Acme P3", {"Acme P3"}},
        {ProductType::custom, std::nullopt, "Custom Product", {}},
        {ProductType::custom, gone, "Gone Z", {}},
        // A spec left over on a built-in screen marks no custom entry.
        {ProductType::absenPL25, acme, "Absen PL 2.5", {"Absen PL 2.5"}},
    };
    for (const Row &row : rows) {
        ScreenWall wall;
        wall.product = row.product;
        wall.customSpec = row.spec;
        EXPECT_EQ(productPickerFaceText(wall), QString::fromUtf8(row.face));
        // Gathers every marked entry instead of stopping at the first, so a second check mark
        // would fail too.
        QStringList marked;
        for (const ProductPickerItem &item : items) {
            if (isProductPickerItemSelected(item, wall))
                marked << item.label;
        }
        EXPECT_EQ(marked, row.marked) << row.face;
    }
}

TEST(ProductPicker, ChoiceWritesEachFieldInOrder)
{
    CustomProduct acme = custom(QStringLiteral("Acme"), QStringLiteral("P3"));
    const CustomProduct first = custom(QStringLiteral("First"), QStringLiteral("F"));
    const std::vector<CustomProduct> store = {first, acme};
    // Index 25 is the second custom product: 24 built-ins, then First at 24 and Acme at 25.
    const ProductPickerItem acmeEntry = productPickerItems(store)[25];
    // The store's current version wins over the copy in the screen and in the list.
    std::vector<CustomProduct> storeNow = store;
    storeNow[1].pixelsWide = 240;

    ProjectorSpec ownSpec;
    ownSpec.resolution = ProjectorResolution::wuxga;
    ownSpec.blendOverlapPx = 300;

    ScreenWall customScreen;
    customScreen.product = ProductType::custom;
    customScreen.customSpec = acme;
    ScreenWall projectorScreen;
    projectorScreen.product = ProductType::projector;
    projectorScreen.projectorSpec = ownSpec;
    ScreenWall plainScreen;
    ScreenWall strayProjectorSpec;
    strayProjectorSpec.projectorSpec = ownSpec;

    // A fresh UUID matches nothing in the store, which stands for an entry whose product has since
    // been removed.
    ProductPickerItem strangerEntry = acmeEntry;
    strangerEntry.customProductID = QUuid::createUuid();

    const std::vector<ProductPickerItem> items = productPickerItems(store);
    const ProductPickerItem &graphite = items[0];
    const ProductPickerItem &projector = items.back();

    struct Row
    {
        const char *what;
        // The rows hold references, so the walls, items and stores must be named objects that
        // outlive the table.
        const ScreenWall &wall;
        const ProductPickerItem &item;
        const std::vector<CustomProduct> &customs;
        // Number of edits expected. It is 3 even where the wall has no spec to clear, and 2 when a
        // projector is chosen on a wall that already has a projector spec, which must survive.
        size_t commits;
        ProductType product;
        std::optional<int64_t> customWide; // of the stored customSpec, none when absent
        std::optional<ProjectorSpec> projectorSpec;
    };
    // With no product to fall back on, the wall still becomes custom but ends up without a spec.
    const std::vector<CustomProduct> none;
    const Row rows[] = {
        {"built-in on a custom screen", customScreen, graphite, store, 3, ProductType::graphite, {}, {}},
        {"built-in again", plainScreen, graphite, store, 3, ProductType::graphite, {}, {}},
        {"built-in clears a projector spec", strayProjectorSpec, graphite, store, 3, ProductType::graphite, {}, {}},
        {"projector without a spec", plainScreen, projector, store, 3, ProductType::projector, {}, ProjectorSpec{}},
        {"projector keeps its spec", projectorScreen, projector, store, 2, ProductType::projector, {}, ownSpec},
        {"custom, current version", plainScreen, acmeEntry, storeNow, 3, ProductType::custom, 240, {}},
        {"custom gone: first of the store", customScreen, strangerEntry, store, 3, ProductType::custom, 192, {}},
        {"custom gone, empty store", customScreen, strangerEntry, none, 3, ProductType::custom, {}, {}},
    };
    for (const Row &row : rows) {
        const std::vector<WallEdit> edits = productChoiceEdits(row.item, row.wall, row.customs);
        EXPECT_EQ(edits.size(), row.commits) << row.what;
        // Works from the row's const wall, which several rows share, so one row's edits can't leak
        // into the next.
        const ScreenWall after = applied(row.wall, edits);
        EXPECT_EQ(after.product, row.product) << row.what;
        // Folds "no spec" and "spec of this width" into one optional, so a single comparison
        // covers both.
        const std::optional<int64_t> customWide =
            after.customSpec ? std::optional<int64_t>(after.customSpec->pixelsWide) : std::nullopt;
        EXPECT_EQ(customWide, row.customWide) << row.what;
        EXPECT_EQ(after.projectorSpec, row.projectorSpec) << row.what;
    }
    // The fallback is the store's first product, identity included.
    EXPECT_EQ(applied(customScreen, productChoiceEdits(strangerEntry, customScreen, store)).customSpec, first);
}

TEST(CombineCandidateOrder, CodePointsAfterCompositionStable)
{
    // The tag is the candidate's place in the input, which tells equal names apart after sorting.
    struct Candidate { QString displayName; int tag; };
    std::vector<Candidate> candidates = {
        {QStringLiteral("b"), 1},
        {QStringLiteral("a"), 2},
        {QString::fromUtf8("\U0001F600"), 3},
        {QStringLiteral("A"), 4},
        {QString::fromUtf8("\uE000"), 5},
        {QStringLiteral("a"), 6},
        {QString::fromUtf8("\u00e9"), 7},
        {QString::fromUtf8("e\u0301"), 8},
        {QStringLiteral("B"), 9},
    };
    // Without composition, "e" plus U+0301 would sort by its "e" (U+0065), ahead of "é" (U+00E9),
    // giving 8 before 7. Composed, the two are equal and stay 7, 8. By UTF-16 units, U+1F600
    // starts with the surrogate 0xD83D, below 0xE000, and would put 3 before 5.
    sortCombineCandidates(candidates);
    std::vector<int> order;
    for (const Candidate &c : candidates)
        order.push_back(c.tag);
    // Capitals before small letters; U+E000 before U+1F600 (UTF-16 units would say otherwise);
    // equal names, composed or not, keep their order.
    EXPECT_EQ(order, (std::vector<int>{4, 9, 2, 6, 1, 7, 8, 5, 3}));
}
