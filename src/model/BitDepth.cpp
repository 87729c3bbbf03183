/*
 * Looks up a bit depth's text and bits per colour in tables read by caseIndex, so their entries
 * must keep the order of EnumCases.
 */
#include "model/BitDepth.h"

#include <QStringView>

namespace vm {

namespace {

// Stored texts, indexed by case.
constexpr std::array<QStringView, 6> kStoredTexts{
    QStringView(u"8 bit"), // bit8
    QStringView(u"10 bit (default)"), // bit10
    QStringView(u"12 bit"), // bit12
    QStringView(u"8 bpc ULL"), // bit8ULL
    QStringView(u"10 bpc ULL"), // bit10ULL
    QStringView(u"12 bpc ULL"), // bit12ULL
};

} // namespace

QString storedText(BitDepth value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

QString displayText(BitDepth value)
{
    return storedText(value);
}

int bits(BitDepth value)
{
    // The ULL cases repeat the plain depths, so 10 stands for both bit10 and bit10ULL; only isULL
    // tells them apart.
    static constexpr std::array<int, 6> kBits{8, 10, 12, 8, 10, 12};
    return kBits[caseIndex(value)];
}

bool isULL(BitDepth value)
{
    return value == BitDepth::bit8ULL || value == BitDepth::bit10ULL || value == BitDepth::bit12ULL;
}

} // namespace vm
