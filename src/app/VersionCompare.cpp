/*
 * Orders version texts without converting them to numbers, and separately decides which texts
 * count as versions. compareVersionsNumerically walks both texts in step, hands paired digit runs
 * to compareDigitRuns and compares other characters by code unit; isNewerVersion reads only its
 * sign. The comparison does not call isAcceptableVersionText, so it has to cope with arbitrary
 * text.
 */
#include "app/VersionCompare.h"

namespace vm {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// End of the digit run that starts at index.
qsizetype digitRunEnd(QStringView text, qsizetype index)
{
    while (index < text.size() && isDigit(text[index]))
        ++index;
    return index;
}

// Compares two runs of digits by value without converting them, so no length overflows.
int compareDigitRuns(QStringView a, QStringView b)
{
    auto significant = [](QStringView run) {
        qsizetype first = 0;
        while (first < run.size() && run[first] == QLatin1Char('0'))
            ++first;
        return run.mid(first);
    };
    // Without leading zeros the longer run is the larger number: "010" against "9" becomes "10"
    // against "9", two digits against one. A run of zeros becomes empty, so "0" and "00" are
    // equal.
    const QStringView x = significant(a);
    const QStringView y = significant(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    for (qsizetype i = 0; i < x.size(); ++i) {
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

} // namespace

int compareVersionsNumerically(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const qsizetype endA = digitRunEnd(a, i);
            const qsizetype endB = digitRunEnd(b, j);
            if (const int order = compareDigitRuns(a.mid(i, endA - i), b.mid(j, endB - j)))
                return order;
            i = endA;
            j = endB;
            continue;
        }
        // A digit facing a non-digit also lands here and is ordered by code unit, not by value.
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

bool isNewerVersion(QStringView candidate, QStringView current)
{
    return compareVersionsNumerically(candidate, current) > 0;
}

bool isAcceptableVersionText(QStringView text)
{
    if (text.isEmpty() || text.size() > kMaxVersionTextLength)
        return false;
    // Ranges are spelled out so that digits and letters of other scripts are refused.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')
            || u == u'.' || u == u'+' || u == u'-';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace vm
