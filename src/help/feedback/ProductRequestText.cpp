#include "help/feedback/ProductRequestText.h"

#include "model/Numeric.h"
#include "model/Text.h"

#include <QStringList>

#include <algorithm>

namespace vm {

namespace {

// What the product lines state, from either source.
struct ProductLines
{
    QString source;
    QString name;
    QString manufacturer;
    int64_t pixelsWide = 0;
    int64_t pixelsTall = 0;
    double widthMM = 0;
    double heightMM = 0;
    double watts = 0;
    double weightLbs = 0;
    int64_t maxNits = 0;
};

const CustomProduct *findProduct(const std::vector<CustomProduct> &products, const std::optional<QUuid> &id)
{
    if (!id)
        return nullptr;
    const auto found = std::find_if(products.begin(), products.end(), [&](const CustomProduct &p) { return p.id == *id; });
    return found == products.end() ? nullptr : &*found;
}

ProductLines customLines(const CustomProduct &product)
{
    const QString name = fullName(product);
    return {QStringLiteral("Source: Custom product (submitted from Manage Products)"),
            name.isEmpty() ? QStringLiteral("Untitled") : name,
            product.manufacturer,
            product.pixelsWide,
            product.pixelsTall,
            product.panelWidthMM,
            product.panelHeightMM,
            product.wattsPerPanel,
            product.weightLbs,
            product.maxNits};
}

ProductLines manualLines(const ProductRequestDraft &draft, bool useMetric)
{
    return {QStringLiteral("Source: Manual spec entry"),
            trimSpacesAndTabs(draft.name),
            draft.manufacturer,
            draft.pixelsWide,
            draft.pixelsTall,
            panelWidthMM(draft, useMetric),
            panelHeightMM(draft, useMetric),
            draft.wattsPerPanel,
            draft.weightLbs,
            draft.maxNits};
}

// A positive amount with one decimal; none when it is not positive or has no such form.
std::optional<QString> positiveOneDecimal(double value)
{
    if (!(value > 0) || !checkedRound(value * 10.0))
        return std::nullopt;
    return formatOneDecimal(value);
}

} // namespace

bool productRequestMayBeSent(const FeedbackForm &form, const std::vector<CustomProduct> &customProducts, bool useMetric)
{
    if (form.productMode == ProductRequestMode::fromCustom)
        return findProduct(customProducts, form.selectedCustomID) != nullptr;
    const ProductRequestDraft &draft = form.productDraft;
    return !trimSpacesAndTabs(draft.name).isEmpty() && draft.pixelsWide > 0 && draft.pixelsTall > 0
           && panelWidthMM(draft, useMetric) > 0 && panelHeightMM(draft, useMetric) > 0;
}

QString productRequestText(const FeedbackForm &form, const std::vector<CustomProduct> &customProducts, bool useMetric)
{
    const CustomProduct *chosen = form.productMode == ProductRequestMode::fromCustom
                                      ? findProduct(customProducts, form.selectedCustomID)
                                      : nullptr;
    const ProductLines product = chosen ? customLines(*chosen) : manualLines(form.productDraft, useMetric);

    QStringList lines{QStringLiteral("=== PRODUCT REQUEST ==="), QString(), product.source,
                      QStringLiteral("Product Name: ") + product.name};
    if (!product.manufacturer.isEmpty())
        lines << QStringLiteral("Manufacturer: ") + product.manufacturer;
    lines << QStringLiteral("Pixels: ") + QString::number(product.pixelsWide) + QStringLiteral(u"×")
                 + QString::number(product.pixelsTall) + QStringLiteral(" px/panel");
    // A size with no whole-number form (only a stored product can hold one) is written 0.
    lines << QStringLiteral("Physical Size: ") + QString::number(truncOr(product.widthMM)) + QStringLiteral(u"×")
                 + QString::number(truncOr(product.heightMM)) + QStringLiteral(" mm");
    if (const auto watts = positiveOneDecimal(product.watts))
        lines << QStringLiteral("Power: ") + *watts + QStringLiteral(" W/panel");
    if (const auto weight = positiveOneDecimal(product.weightLbs))
        lines << QStringLiteral("Weight: ") + *weight + QStringLiteral(" lbs/panel");
    if (product.maxNits > 0)
        lines << QStringLiteral("Brightness: ") + QString::number(product.maxNits) + QStringLiteral(" nits");

    if (const QString datasheet = form.datasheetURL.trimmed(); !datasheet.isEmpty())
        lines << QStringLiteral("Datasheet URL: ") + datasheet;
    if (const QString notes = form.message.trimmed(); !notes.isEmpty())
        lines << QString() << QStringLiteral("Additional Notes:") << notes;
    return lines.join(QLatin1Char('\n'));
}

} // namespace vm
