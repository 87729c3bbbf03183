#pragma once
// Whole numbers committed from the form's plain number fields: the signed formatter's reading,
// and the bounds a value must keep to be stored, with the hint shown when it is too large.

#include <QString>

#include <cstdint>
#include <optional>

namespace vm {

// "Too large — at most 1000"
QString tooLargeMessage(int64_t limit);
// "Too small — at least 1"
QString tooSmallMessage(int64_t limit);
// "Not a whole number": a text no reading turns into one.
QString notANumberMessage();

// The shared whole-number formatter: an optional sign and plain digits, nothing else; empty
// text reads as no value.
std::optional<int64_t> integerNumberFormatter(const QString &text);

// What a committed value does: stored when it lies within [minimum, maximum]; above it, the
// hint; below it or without a value, nothing (the field shows the stored value again).
struct BoundedCommit
{
    std::optional<int64_t> write;
    QString message;
};
BoundedCommit boundedCommit(std::optional<int64_t> value, int64_t minimum, int64_t maximum);

} // namespace vm
