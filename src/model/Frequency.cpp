#include "model/Frequency.h"

#include <QStringView>

namespace vm {

namespace {

// Stored texts, indexed by case.
constexpr std::array<QStringView, 16> kStoredTexts{
    QStringView(u"24 Hz"), // hz24
    QStringView(u"25 Hz"), // hz25
    QStringView(u"30 Hz"), // hz30
    QStringView(u"48 Hz"), // hz48
    QStringView(u"50 Hz"), // hz50
    QStringView(u"60 Hz (default)"), // hz60
    QStringView(u"72 Hz"), // hz72
    QStringView(u"100 Hz"), // hz100
    QStringView(u"120 Hz"), // hz120
    QStringView(u"144 Hz"), // hz144
    QStringView(u"150 Hz"), // hz150
    QStringView(u"180 Hz"), // hz180
    QStringView(u"192 Hz"), // hz192
    QStringView(u"200 Hz"), // hz200
    QStringView(u"240 Hz"), // hz240
    QStringView(u"250 Hz"), // hz250
};

} // namespace

QString storedText(Frequency value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

QString displayText(Frequency value)
{
    return storedText(value);
}

int hz(Frequency value)
{
    static constexpr std::array<int, 16> kHz{24, 25, 30, 48, 50, 60, 72, 100, 120, 144, 150, 180, 192, 200, 240, 250};
    return kHz[caseIndex(value)];
}

} // namespace vm
