/*
 * Keeps a palette list in memory and mirrors it to one settings value as compact JSON, six numbers
 * per palette: red, green and blue of the light colour, then of the dark one. Adding and removing
 * change the list first, then save it whole, then emit the signal. Loading builds a new list and
 * swaps it in, with a signal only when it differs from the current one.
 */
#include "model/CustomPaletteStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSettings>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vm {

namespace {

const QString kSettingsKey = QStringLiteral("vm_customPalettes_v1");
const QString kCustomLabel = QStringLiteral("Custom");

// QColor keeps 16 bits per component; five decimals give the same colour back on loading
// and keep the stored numbers short (0.55 rather than 0.5499961852).
double storedComponent(float component)
{
    return std::round(static_cast<double>(component) * 100000.0) / 100000.0;
}

// Settings edited by hand may hold components outside the sRGB range.
float clampedComponent(double component)
{
    return static_cast<float>(std::clamp(component, 0.0, 1.0));
}

// Reads three numbers from first on: 0 gives the light colour, 3 the dark one. Opacity is not
// stored, so the colour is always fully opaque.
QColor colorFromComponents(const std::array<double, 6> &c, size_t first)
{
    return QColor::fromRgbF(clampedComponent(c[first]), clampedComponent(c[first + 1]),
                            clampedComponent(c[first + 2]), 1.0f);
}

std::optional<std::array<double, 3>> srgbComponents(const QColor &color)
{
    if (!color.isValid())
        return std::nullopt;
    // Converted once, so the three reads below share one RGB form whatever colour model the colour
    // was made in.
    const QColor rgb = color.toRgb();
    return std::array<double, 3>{storedComponent(rgb.redF()), storedComponent(rgb.greenF()),
                                 storedComponent(rgb.blueF())};
}

// The stored list: an array of arrays of numbers, or nothing when it is not one.
std::optional<std::vector<std::vector<double>>> decodeStoredList(const QByteArray &bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    std::vector<std::vector<double>> entries;
    for (const QJsonValue &entry : document.array()) {
        // One element of the wrong kind rejects the whole list. An array of numbers with the wrong
        // length passes here and is skipped by load on its own.
        if (!entry.isArray())
            return std::nullopt;
        std::vector<double> numbers;
        for (const QJsonValue &number : entry.toArray()) {
            if (!number.isDouble())
                return std::nullopt;
            numbers.push_back(number.toDouble());
        }
        entries.push_back(std::move(numbers));
    }
    return entries;
}

} // namespace

CustomPaletteStore::CustomPaletteStore(QObject *parent)
    : QObject(parent)
{
    load();
}

CustomPaletteStore &CustomPaletteStore::shared()
{
    // A function-local static is built once, even when several threads make the first call, and
    // has no QObject parent to delete it.
    static CustomPaletteStore store;
    return store;
}

void CustomPaletteStore::addPalette(const QColor &color)
{
    // load takes as many entries as the setting holds, so the list can be longer than the limit
    // and the test must be >=.
    if (m_palettes.size() >= CustomPaletteStore::kMaxPalettes)
        return;
    m_palettes.push_back(ScreenPalette{color, darkenedColor(color, 0.55), kCustomLabel});
    save();
    emit palettesChanged();
}

void CustomPaletteStore::removePalette(int64_t index)
{
    // The size is cast to signed, so a negative index is compared as a negative number and not as
    // a huge unsigned one.
    if (index < 0 || index >= static_cast<int64_t>(m_palettes.size()))
        return;
    m_palettes.erase(m_palettes.begin() + index);
    save();
    emit palettesChanged();
}

void CustomPaletteStore::load()
{
    // Filled apart from the member, so an unreadable setting simply leaves this empty and clears
    // the list below.
    std::vector<ScreenPalette> loaded;
    const QByteArray bytes = QSettings().value(kSettingsKey).toByteArray();
    if (!bytes.isEmpty()) {
        if (const auto entries = decodeStoredList(bytes)) {
            for (const std::vector<double> &entry : *entries) {
                if (entry.size() != 6)
                    continue;
                std::array<double, 6> c{};
                std::copy(entry.begin(), entry.end(), c.begin());
                loaded.push_back(ScreenPalette{colorFromComponents(c, 0), colorFromComponents(c, 3), kCustomLabel});
            }
        }
    }
    if (loaded == m_palettes)
        return;
    m_palettes = std::move(loaded);
    emit palettesChanged();
}

void CustomPaletteStore::save() const
{
    QJsonArray list;
    for (const ScreenPalette &palette : m_palettes) {
        const auto light = srgbComponents(palette.light);
        const auto dark = srgbComponents(palette.dark);
        // An invalid colour has no components to store, so its palette is left out while the
        // others are still written.
        if (!light || !dark)
            continue;
        list.append(QJsonArray{(*light)[0], (*light)[1], (*light)[2], (*dark)[0], (*dark)[1], (*dark)[2]});
    }
    QSettings().setValue(kSettingsKey, QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// With index 9 removed, a screen on 9 gets 0, one on 11 gets 10, and one on 8 gets no value
// because it needs no change.
std::optional<int64_t> colorIndexAfterRemoval(int64_t colorIndex, int64_t removedIndex)
{
    if (colorIndex == removedIndex)
        return 0;
    if (colorIndex > removedIndex)
        return colorIndex - 1;
    return std::nullopt;
}

} // namespace vm
