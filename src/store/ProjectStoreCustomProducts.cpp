// ProjectStore: the user's custom products, kept in the settings, and the screens that use them.

#include "store/ProjectStore.h"

#include "model/CustomProductLimits.h"
#include "model/Json.h"
#include "model/ProductType.h"
#include "model/ScreenLabels.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSettings>

namespace vm {

namespace {

bool withinLimits(const CustomProduct &p)
{
    return !customProductRangeFault(p).has_value();
}

} // namespace

void ProjectStore::loadCustomProducts()
{
    const QVariant stored = QSettings().value(QLatin1String(kCustomProductsKey));
    if (!stored.isValid())
        return;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray())
        return;

    // Record by record: one damaged definition must not cost the user the others.
    std::vector<CustomProduct> products;
    bool allRead = true;
    for (const QJsonValue &element : document.array()) {
        std::optional<CustomProduct> product;
        if (element.isObject())
            product = fromJson<CustomProduct>(element.toObject(), nullptr);
        if (product && withinLimits(*product))
            products.push_back(*product);
        else
            allRead = false;
    }
    setCustomProducts(std::move(products));
    // A stored list with unreadable records is left as it is until the next change rewrites it.
    if (allRead)
        saveCustomProducts();
}

void ProjectStore::saveCustomProducts()
{
    QJsonArray array;
    for (const CustomProduct &product : m_customProducts)
        array.append(toJson(product));
    if (json::firstNonFiniteNumber(array))
        return;
    QSettings().setValue(QLatin1String(kCustomProductsKey), json::compact(array));
}

void ProjectStore::addCustomProduct(const CustomProduct &product)
{
    std::vector<CustomProduct> products = m_customProducts;
    products.push_back(product);
    setCustomProducts(std::move(products));
    saveCustomProducts();
}

void ProjectStore::updateCustomProduct(CustomProduct product)
{
    const auto it = std::find_if(m_customProducts.begin(), m_customProducts.end(),
                                 [&](const CustomProduct &p) { return p.id == product.id; });
    if (it == m_customProducts.end())
        return;
    std::vector<CustomProduct> products = m_customProducts;
    products[static_cast<size_t>(it - m_customProducts.begin())] = product;
    setCustomProducts(std::move(products));
    saveCustomProducts();

    const size_t count = m_walls.size();
    for (size_t i = 0; i < count && i < m_walls.size(); ++i) {
        if (!usesCustomProduct(m_walls[i], product.id))
            continue;
        updateWallAt(i, [&](ScreenWall &w) { w.customSpec = product; });
    }
}

void ProjectStore::deleteCustomProduct(QUuid id)
{
    std::vector<CustomProduct> products = m_customProducts;
    std::erase_if(products, [&](const CustomProduct &p) { return p.id == id; });
    setCustomProducts(std::move(products));
    saveCustomProducts();

    const size_t count = m_walls.size();
    for (size_t i = 0; i < count && i < m_walls.size(); ++i) {
        if (!usesCustomProduct(m_walls[i], id))
            continue;
        // Two writes, as a view would make them: the product first (which re-routes), then the spec.
        updateWallAt(i, [](ScreenWall &w) { w.product = ProductType::graphite; });
        updateWallAt(i, [](ScreenWall &w) { w.customSpec.reset(); });
    }
}

} // namespace vm
