/*
 * Decides whether a filled-in product request can go out and builds the text that is sent for it.
 * Both steps branch on the form's mode: a custom product looked up by its id, or the typed draft.
 * The text builder turns a typed draft into a temporary CustomProduct, so one run of line-writing
 * code serves both sources. It does not repeat the sending test, so productRequestMayBeSent has to
 * be asked first. Neither changes the form or the product list.
 */
#include "help/feedback/ProductRequestText.h"

#include "model/Numeric.h"
#include "model/Text.h"

#include <QStringList>

#include <algorithm>

namespace vm {

namespace {

// The result points into the caller's vector, so it holds only until that vector changes. It is
// null without an id, and also when the id's product has left the list.
const CustomProduct *findProduct(const std::vector<CustomProduct> &products, const std::optional<QUuid> &id)
{
    if (!id)
        return nullptr;
    const auto found = std::find_if(products.begin(), products.end(), [&](const CustomProduct &p) { return p.id == *id; });
    return found == products.end() ? nullptr : &*found;
}

// The typed specs as a product, sizes read from the boxes now.
CustomProduct typedProduct(const ProductRequestDraft &draft, bool useMetric)
{
    CustomProduct product;
    // Trimmed the same way as in productRequestMayBeSent, so a name that passed there cannot come
    // out empty here.
    product.name = trimSpacesAndTabs(draft.name);
    product.manufacturer = draft.manufacturer;
    product.pixelsWide = draft.pixelsWide;
    product.pixelsTall = draft.pixelsTall;
    // The boxes are read in the unit that useMetric names, so the flag has to match the one given
    // to the sending test, or the two may see different sizes.
    product.panelWidthMM = panelWidthMM(draft, useMetric);
    product.panelHeightMM = panelHeightMM(draft, useMetric);
    product.wattsPerPanel = draft.wattsPerPanel;
    product.weightLbs = draft.weightLbs;
    product.maxNits = draft.maxNits;
    return product;
}

} // namespace

QString customProductTitle(const CustomProduct &product)
{
    const QString name = fullName(product);
    return name.isEmpty() ? QStringLiteral("Untitled") : name;
}

std::optional<QString> positiveOneDecimal(double value)
{
    // Written as a negated comparison so that NaN is turned away too. The tenfold value is tested
    // because one decimal is kept: 12.34 is tried as 123.4.
    if (!(value > 0) || !checkedRound(value * 10.0))
        return std::nullopt;
    return formatOneDecimal(value);
}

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
    // A null here also settles the source line and the title further down, so a selection that has
    // left the list is written and labelled as typed specs.
    const CustomProduct *chosen = form.productMode == ProductRequestMode::fromCustom
                                      ? findProduct(customProducts, form.selectedCustomID)
                                      : nullptr;
    const CustomProduct product = chosen ? *chosen : typedProduct(form.productDraft, useMetric);
    const QString name = chosen ? customProductTitle(product) : product.name;

    QStringList lines{QStringLiteral("=== PRODUCT REQUEST ==="), QString(),
                      chosen ? QStringLiteral("Source: Custom product (submitted from Manage Products)")
                             : QStringLiteral("Source: Manual spec entry"),
                      QStringLiteral("Product Name: ") + name};
    if (!product.manufacturer.isEmpty())
        lines << QStringLiteral("Manufacturer: ") + product.manufacturer;
    // For 128 by 256 pixels this gives "Pixels: 128×256 px/panel".
    lines << QStringLiteral("Pixels: ") + QString::number(product.pixelsWide) + QStringLiteral(u"×")
                 + QString::number(product.pixelsTall) + QStringLiteral(" px/panel");
    // A size with no whole-number form (only a stored product can hold one) is written 0.
    lines << QStringLiteral("Physical Size: ") + QString::number(truncOr(product.panelWidthMM)) + QStringLiteral(u"×")
                 + QString::number(truncOr(product.panelHeightMM)) + QStringLiteral(" mm");
    // An amount of 0 leaves its line out instead of reporting a zero; weight and brightness follow
    // the same rule.
    if (const auto watts = positiveOneDecimal(product.wattsPerPanel))
        lines << QStringLiteral("Power: ") + *watts + QStringLiteral(" W/panel");
    if (const auto weight = positiveOneDecimal(product.weightLbs))
        lines << QStringLiteral("Weight: ") + *weight + QStringLiteral(" lbs/panel");
    if (product.maxNits > 0)
        lines << QStringLiteral("Brightness: ") + QString::number(product.maxNits) + QStringLiteral(" nits");

    if (const QString datasheet = form.datasheetURL.trimmed(); !datasheet.isEmpty())
        lines << QStringLiteral("Datasheet URL: ") + datasheet;
    // The empty entry becomes a blank line above the notes. Trimming takes off line breaks at both
    // ends of the notes but keeps those inside.
    if (const QString notes = form.message.trimmed(); !notes.isEmpty())
        lines << QString() << QStringLiteral("Additional Notes:") << notes;
    return lines.join(QLatin1Char('\n'));
}

} // namespace vm
