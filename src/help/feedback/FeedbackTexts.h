#pragma once
// The texts the feedback window shows, as pure functions of its state; the widgets only place them.

#include "help/feedback/FeedbackForm.h"
#include "model/CustomProduct.h"
#include "model/Text.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vm {

// The category's title with its two words on two lines ("Bug\nReport").
QString categoryTileTitle(FeedbackCategory category);
// The symbol shown above the title: "ant", "lightbulb", "shippingbox", "bubble.left".
QString categorySymbolName(FeedbackCategory category);
// The empty message editor's hint; none for a product request, whose form replaces the editor.
std::optional<QString> messagePlaceholder(FeedbackCategory category);

// "<n> chars", the characters counted as typed (blanks at the ends included).
QString characterCountText(const QString &message);
// The counter turns tertiary once it reaches the count a message needs.
bool counterIsTertiary(const QString &message);

// The footer's two lines: "Velmarind <version> (<build>)" and "Linux <major.minor.patch>".
QString footerAppLine();
QString footerSystemLine();
QString attachmentNote();

// The status beside "Send"; none while idle or sending.
struct SubmitStatusText
{
    QString symbol;
    QString text;
    bool success = false;
};
std::optional<SubmitStatusText> submitStatusText(SubmitState state);

// A custom product's row: its resolution, "·", its size in the units shown, and "·" with the
// manufacturer when there is one.
QStringList customProductDetails(const CustomProduct &product, bool useMetric);
// "150W" for a product with a power; none for 0 W.
std::optional<QString> wattsBadgeText(const CustomProduct &product);


// The unit after the size boxes: "mm" with metric units, "in" otherwise.
QString sizeUnitText(bool useMetric);
// The size boxes' placeholder, a 500 mm panel in that unit: "500", or "19.7" inches.
QString sizePlaceholderText(bool useMetric);

} // namespace vm
