#include "model/BoundedNumberEntry.h"

#include "model/NumberEntry.h"

namespace vm {

QString tooLargeMessage(int64_t limit)
{
    return QStringLiteral("Too large — at most %1").arg(limit);
}

QString tooSmallMessage(int64_t limit)
{
    return QStringLiteral("Too small — at least %1").arg(limit);
}

QString notANumberMessage()
{
    return QStringLiteral("Not a whole number");
}

std::optional<int64_t> integerNumberFormatter(const QString &text)
{
    return parseDecimalInteger(text);
}

BoundedCommit boundedCommit(std::optional<int64_t> value, int64_t minimum, int64_t maximum)
{
    if (!value || *value < minimum)
        return {};
    if (*value > maximum)
        return {std::nullopt, tooLargeMessage(maximum)};
    return {value, QString()};
}

} // namespace vm
