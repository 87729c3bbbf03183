/*
 * Maps the layout choice to its stored text by position and reads it back from the settings, so
 * the table must follow the enumeration's declaration order.
 */
#include "model/ContentLayoutExportMode.h"

#include <QSettings>
#include <QStringView>

namespace vm {

namespace {

// Stored texts, indexed by case.
constexpr std::array<QStringView, 3> kStoredTexts{
    QStringView(u"perScreen"), // perScreen
    QStringView(u"fullRaster"), // fullRaster
    QStringView(u"perScreenAndParts"), // perScreenAndParts
};

} // namespace

QString storedText(ContentLayoutExportMode value)
{
    return kStoredTexts[caseIndex(value)].toString();
}

ContentLayoutExportMode contentLayoutSetting()
{
    // A default QSettings takes its location from the application's organisation and name, which
    // must be set before this runs.
    const QString text = QSettings().value(QLatin1String(kContentLayoutSettingKey)).toString();
    return fromStoredText<ContentLayoutExportMode>(text).value_or(ContentLayoutExportMode::perScreen);
}

} // namespace vm
