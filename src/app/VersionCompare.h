#pragma once
// Which of two published version texts is the newer one, and which texts we accept as versions.

#include <QString>
#include <QStringView>

namespace vm {

// Orders two version texts the way a numeric string comparison does: runs of digits compare by
// their value ("1.10" > "1.9"), every other character compares on its own; when one text runs
// out first it is the smaller ("2.0.0" > "2.0"). The texts are not split into components and
// missing components are not filled with zeros. Answers -1, 0 or 1.
int compareVersionsNumerically(QStringView a, QStringView b);

// True when candidate orders after current; equal texts are not newer.
bool isNewerVersion(QStringView candidate, QStringView current);

// The longest version text we accept from the lookup or the cache.
inline constexpr qsizetype kMaxVersionTextLength = 32;

// A version we are willing to show and store: 1 to 32 characters, each an ASCII digit or
// letter, ".", "+" or "-".
bool isAcceptableVersionText(QStringView text);

} // namespace vm
