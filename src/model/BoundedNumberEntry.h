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
// "Empty — a whole number from 1 to 1000": what a field takes, when an entry left it empty.
QString emptyEntryMessage(int64_t minimum, int64_t maximum);

// The shared whole-number formatter: an optional sign and plain digits, nothing else; empty
// text reads as no value.
std::optional<int64_t> integerNumberFormatter(const QString &text);

// Why a finished entry is not stored: none when it is, and for an empty text, which is no entry.
// value is the field's reading of text; without one, a number past 64 bits ("9**99",
// "99999999999999999999") or a signed whole number a digits-only field does not read ("-5") is
// too large or too small, and any other text is no whole number.
enum class EntryRefusal { none, tooLarge, tooSmall, notANumber };
EntryRefusal entryRefusal(const QString &text, std::optional<int64_t> value, int64_t minimum, int64_t maximum);
// Its words: empty for none.
QString refusalMessage(EntryRefusal refusal, int64_t minimum, int64_t maximum);

// What a committed text does, given its reading: the value is stored when it lies within
// [minimum, maximum]; otherwise nothing is, the field shows the stored value again and the
// message says why (none for an empty text).
struct BoundedCommit
{
    std::optional<int64_t> write;
    QString message;
};
BoundedCommit boundedCommit(const QString &text, std::optional<int64_t> value, int64_t minimum, int64_t maximum);

} // namespace vm
