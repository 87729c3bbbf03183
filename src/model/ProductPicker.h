#pragma once
// The product picker's content: its entries (built-in LED products, the user's custom products,
// the projector), the search, the face text, the check mark and the writes of a choice.

#include "model/CustomProduct.h"
#include "model/ProductType.h"
#include "model/ScreenWall.h"
#include "model/WallEdit.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace vm {

struct ProductPickerItem
{
    QString id;       // built-in: the product's name; custom: its id as text; "projector"
    QString label;    // the product's name, the custom product's full name, or "Projector"
    QString subtitle; // "192×384px/panel", or "Resolution-based blended canvas" for the projector
    ProductType productType = ProductType::graphite;
    std::optional<QUuid> customProductID;

    friend bool operator==(const ProductPickerItem &, const ProductPickerItem &) = default;
};

// The 24 built-in products in declaration order, the custom products in the given order, then
// the projector. There is no plain "Custom Product" entry.
std::vector<ProductPickerItem> productPickerItems(const std::vector<CustomProduct> &customProducts);

// The entries whose label, or else subtitle, contains the search text trimmed of spaces and
// tabs, ignoring case (accents count); all of them for an empty query. Order kept.
std::vector<ProductPickerItem> filterProductPickerItems(const std::vector<ProductPickerItem> &items,
                                                        const QString &searchText);

// "No products match \"<search text as typed>\"".
QString noProductsMatchText(const QString &searchText);

// The closed picker's text: the product's name, "Projector", or for a custom screen its own
// copy's full name ("Custom Product" without one).
QString productPickerFaceText(const ScreenWall &wall);

// The entry carries the check mark: same product; a custom entry only for the custom product
// the screen holds a copy of.
bool isProductPickerItemSelected(const ProductPickerItem &item, const ScreenWall &wall);

// The writes of choosing an entry, one commit each and in order, written even when unchanged:
// the product; the custom spec cleared unless custom; the projector spec cleared unless
// projector; for a custom entry the store's current copy of that product (else its first
// custom product, else none); for the projector the default spec when the screen has none.
std::vector<WallEdit> productChoiceEdits(const ProductPickerItem &item, const ScreenWall &wall,
                                         const std::vector<CustomProduct> &customProducts);

} // namespace vm
