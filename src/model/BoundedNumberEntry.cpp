/*
 * Decides whether a typed whole number may be stored and words the reason when it may not.
 * entryRefusal sorts the text and its reading into a refusal, refusalMessage turns that into a
 * hint with the bound that was broken, and boundedCommit joins both into a value to write or a
 * message.
 */
#include "model/BoundedNumberEntry.h"

#include "model/NumberEntry.h"
#include "model/Numeric.h"
#include "model/Text.h"

#include <cmath>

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

QString emptyEntryMessage(int64_t minimum, int64_t maximum)
{
    return QStringLiteral("Empty — a whole number from %1 to %2").arg(minimum).arg(maximum);
}

std::optional<int64_t> integerNumberFormatter(const QString &text)
{
    return parseDecimalInteger(text);
}

EntryRefusal entryRefusal(const QString &text, std::optional<int64_t> value, int64_t minimum, int64_t maximum)
{
    // A reading settles the matter by its bounds alone; the text is examined only when there is
    // none.
    if (value) {
        if (*value > maximum)
            return EntryRefusal::tooLarge;
        if (*value < minimum)
            return EntryRefusal::tooSmall;
        return EntryRefusal::none;
    }
    if (trimSpacesAndTabs(text).isEmpty())
        return EntryRefusal::none;
    // A number the reading could not hold is still a number: past 64 bits, or a signed one in a
    // digits-only field. Say which way it is out.
    if (const std::optional<int64_t> plain = parseDecimalInteger(trimSpacesAndTabs(text))) {
        if (*plain > maximum)
            return EntryRefusal::tooLarge;
        if (*plain < minimum)
            return EntryRefusal::tooSmall;
        // The number lies within the bounds, yet the field's own reading did not take it, so
        // neither bound can be blamed.
        return EntryRefusal::notANumber;
    }
    // Catches expressions whose result is finite but does not fit 64 bits: "9**99" is positive, so
    // too large. A result that does fit, or an infinite one, falls through to notANumber.
    if (const std::optional<double> real = evaluateExpression(text); real && std::isfinite(*real) && !checkedTrunc(*real))
        return *real > 0 ? EntryRefusal::tooLarge : EntryRefusal::tooSmall;
    return EntryRefusal::notANumber;
}

QString refusalMessage(EntryRefusal refusal, int64_t minimum, int64_t maximum)
{
    switch (refusal) {
    case EntryRefusal::none:
        break;
    case EntryRefusal::tooLarge:
        return tooLargeMessage(maximum);
    case EntryRefusal::tooSmall:
        return tooSmallMessage(minimum);
    case EntryRefusal::notANumber:
        return notANumberMessage();
    }
    return QString();
}

BoundedCommit boundedCommit(const QString &text, std::optional<int64_t> value, int64_t minimum, int64_t maximum)
{
    const EntryRefusal refusal = entryRefusal(text, value, minimum, maximum);
    // Empty text is refused nothing but has no value either, so it needs the second test; it then
    // writes nothing and its message stays empty.
    if (refusal != EntryRefusal::none || !value)
        return {std::nullopt, refusalMessage(refusal, minimum, maximum)};
    return {value, QString()};
}

} // namespace vm
