/*
 * Turns the built-in products and the user's custom ones into one flat list of entries, narrows
 * that list by a typed query, and maps a chosen entry to edits of a screen. No state is kept
 * between calls: the caller passes in the entries, the query and the screen. An entry carries its
 * product type and, for a custom product, the id that ties it to the store; the check mark and the
 * edits go by these two, not by the texts. Choosing an entry changes no screen here, as the edits
 * are returned for the caller to apply in order.
 */
#include "model/ProductPicker.h"

#include "model/EnumCases.h"
#include "model/Text.h"

#include <algorithm>

namespace vm {

namespace {

const QString kProjectorID = QStringLiteral("projector");

// The query must already be in composed form (NFC), since only the text is composed here.
// Otherwise an accented letter typed as base letter plus combining mark would miss the same letter
// held as one character.
bool containsIgnoringCase(const QString &text, const QString &normalizedQuery)
{
    return text.normalized(QString::NormalizationForm_C).contains(normalizedQuery, Qt::CaseInsensitive);
}

} // namespace

std::vector<ProductPickerItem> productPickerItems(const std::vector<CustomProduct> &customProducts)
{
    std::vector<ProductPickerItem> items;
    // One slot more than needed: with 3 custom products this reserves 26 + 3 = 29 and the list
    // ends at 24 + 3 + 1 = 28.
    items.reserve(allCases<ProductType>().size() + customProducts.size());
    for (const ProductType product : allCases<ProductType>()) {
        if (product == ProductType::custom || product == ProductType::projector)
            continue;
        items.push_back({storedText(product), displayText(product), resolutionText(product), product, std::nullopt});
    }
    for (const CustomProduct &custom : customProducts)
        items.push_back(
            {uuidText(custom.id), fullName(custom), resolutionText(custom), ProductType::custom, custom.id});
    items.push_back({kProjectorID, displayText(ProductType::projector),
                     QStringLiteral("Resolution-based blended canvas"), ProductType::projector, std::nullopt});
    return items;
}

std::vector<ProductPickerItem> filterProductPickerItems(const std::vector<ProductPickerItem> &items,
                                                        const QString &searchText)
{
    const QString query = trimSpacesAndTabs(searchText).normalized(QString::NormalizationForm_C);
    if (query.isEmpty())
        return items;
    std::vector<ProductPickerItem> matching;
    std::copy_if(items.begin(), items.end(), std::back_inserter(matching), [&](const ProductPickerItem &item) {
        return containsIgnoringCase(item.label, query) || containsIgnoringCase(item.subtitle, query);
    });
    return matching;
}

QString noProductsMatchText(const QString &searchText)
{
    return QStringLiteral("No products match \"%1\"").arg(searchText);
}

QString productPickerFaceText(const ScreenWall &wall)
{
    if (wall.product == ProductType::custom && wall.customSpec)
        return fullName(*wall.customSpec);
    return displayText(wall.product);
}

bool isProductPickerItemSelected(const ProductPickerItem &item, const ScreenWall &wall)
{
    if (item.productType != ProductType::custom)
        return wall.product == item.productType;
    if (wall.product != ProductType::custom)
        return false;
    // A custom screen without a spec holds no id, so it matches no entry from productPickerItems,
    // whose custom entries all carry one.
    const std::optional<QUuid> held = wall.customSpec ? std::optional<QUuid>(wall.customSpec->id) : std::nullopt;
    return held == item.customProductID;
}

std::vector<WallEdit> productChoiceEdits(const ProductPickerItem &item, const ScreenWall &wall,
                                         const std::vector<CustomProduct> &customProducts)
{
    const ProductType product = item.productType;
    std::vector<WallEdit> edits;
    edits.push_back([product](ScreenWall &w) { w.product = product; });
    if (product != ProductType::custom)
        edits.push_back([](ScreenWall &w) { w.customSpec.reset(); });
    if (product != ProductType::projector)
        edits.push_back([](ScreenWall &w) { w.projectorSpec.reset(); });
    if (product == ProductType::custom) {
        // The entry's product may have left the store while the list was open: fall back to
        // the first custom product, or none.
        std::optional<CustomProduct> spec;
        const auto found = std::find_if(customProducts.begin(), customProducts.end(), [&](const CustomProduct &c) {
            return item.customProductID && c.id == *item.customProductID;
        });
        if (found != customProducts.end())
            spec = *found;
        else if (!customProducts.empty())
            spec = customProducts.front();
        // Captured by value, because spec is a local and the edit may run after this function has
        // returned. An empty spec clears the screen's copy.
        edits.push_back([spec](ScreenWall &w) { w.customSpec = spec; });
    }
    // A spec already on the screen is kept, so choosing the projector again does not reset its
    // resolution and blends.
    if (product == ProductType::projector && !wall.projectorSpec)
        edits.push_back([](ScreenWall &w) { w.projectorSpec = ProjectorSpec{}; });
    return edits;
}

} // namespace vm
