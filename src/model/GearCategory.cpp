/*
 * Converts gear categories to text and typed text back to categories. The switch gives each
 * category its one exact text, which also serves for display. The lenient reading brings its input
 * to lower case and looks it up in a table of spellings, with Additions as the answer when none
 * matches.
 */
#include "model/GearCategory.h"

#include "model/Text.h"

namespace vm {

QString storedText(GearCategory category)
{
    // There is no default branch, so a compiler that checks enumerations can point out a new case
    // without a text.
    switch (category) {
    case GearCategory::fixtures:
        return QStringLiteral("Fixtures");
    case GearCategory::specialFixtures:
        return QStringLiteral("Special Fixtures");
    case GearCategory::riggingHanging:
        // The dash is U+2013, not a hyphen. fromStoredText compares exactly, so changing it would
        // stop files already written from matching.
        return QStringLiteral("Rigging \u2013 Hanging");
    case GearCategory::riggingFloor:
        return QStringLiteral("Rigging \u2013 Floor");
    case GearCategory::riggingHardware:
        return QStringLiteral("Rigging Hardware");
    case GearCategory::signal:
        return QStringLiteral("Signal");
    case GearCategory::power:
        return QStringLiteral("Power");
    case GearCategory::control:
        return QStringLiteral("Control & Networking");
    case GearCategory::additions:
        return QStringLiteral("Additions");
    case GearCategory::accessories:
        return QStringLiteral("Accessories");
    case GearCategory::inventoryOnly:
        return QStringLiteral("In Inventory");
    }
    // Reached only by a value that is none of the declared cases.
    return QString();
}

GearCategory lenientInit(const QString &text)
{
    struct Spelling
    {
        const char16_t *text;
        GearCategory category;
    };
    // Entries must be in lower case, because the key is lowered before the comparison. The rigging
    // titles are listed with a hyphen, an en dash and a plain space. Additions needs no row, being
    // the fallback.
    static constexpr Spelling spellings[] = {
        {u"fixtures", GearCategory::fixtures},
        {u"special fixtures", GearCategory::specialFixtures},
        {u"rigging-hanging", GearCategory::riggingHanging},
        {u"rigging \u2013 hanging", GearCategory::riggingHanging},
        {u"rigging hanging", GearCategory::riggingHanging},
        {u"rigging-floor", GearCategory::riggingFloor},
        {u"rigging \u2013 floor", GearCategory::riggingFloor},
        {u"rigging floor", GearCategory::riggingFloor},
        {u"rigging-hardware", GearCategory::riggingHardware},
        {u"rigging \u2013 hardware", GearCategory::riggingHardware},
        {u"rigging hardware", GearCategory::riggingHardware},
        {u"signal", GearCategory::signal},
        {u"power", GearCategory::power},
        {u"control", GearCategory::control},
        {u"control & networking", GearCategory::control},
        {u"accessories", GearCategory::accessories},
    };
    // " Rigging-Floor " becomes "rigging-floor" and matches. Only the ends are trimmed, so a
    // doubled space inside a title does not match and gives Additions.
    const QString key = trimSpacesAndTabs(text).toLower();
    for (const Spelling &spelling : spellings) {
        if (key == QStringView(spelling.text))
            return spelling.category;
    }
    return GearCategory::additions;
}

QString displayText(GearCategory category)
{
    return storedText(category);
}

} // namespace vm
