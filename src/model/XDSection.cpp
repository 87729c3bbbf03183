#include "model/XDSection.h"

#include <QStringView>

namespace vm {

namespace {

// Stored texts, indexed by case.
constexpr std::array<QStringView, 8> kStoredTexts{
    QStringView(u"A"), // a
    QStringView(u"B"), // b
    QStringView(u"C"), // c
    QStringView(u"D"), // d
    QStringView(u"E"), // e
    QStringView(u"F"), // f
    QStringView(u"G"), // g
    QStringView(u"H"), // h
};

} // namespace

QString storedText(XDSection value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

} // namespace vm
