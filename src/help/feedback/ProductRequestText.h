#pragma once
// Whether a product request may be sent, and the text sent as its message.

#include "help/feedback/FeedbackForm.h"
#include "model/CustomProduct.h"

#include <QString>

#include <optional>
#include <vector>

namespace vm {

// A custom product as the request and the product list name it: its full name, or "Untitled".
QString customProductTitle(const CustomProduct &product);

// formatOneDecimal of a positive amount; none when it is not positive or has no such form.
std::optional<QString> positiveOneDecimal(double value);

// From a custom product: one is chosen and still in the list. From typed specs: a name (spaces
// and tabs trimmed), both pixel counts and both sizes (read from the boxes now) above 0.
bool productRequestMayBeSent(const FeedbackForm &form, const std::vector<CustomProduct> &customProducts, bool useMetric);

// The request's lines joined by line feeds, with no line feed at the end: a heading, the
// product's lines (the chosen custom product's when it is still in the list, the typed specs'
// otherwise), the datasheet address and the notes when they are not blank.
QString productRequestText(const FeedbackForm &form, const std::vector<CustomProduct> &customProducts, bool useMetric);

} // namespace vm
