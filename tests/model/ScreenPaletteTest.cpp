/*
 * Checks the built-in colour palettes and the store of custom ones, which share one colour index:
 * 0 to 7 are built in and custom palettes follow from 8. The store reads QSettings when it is
 * constructed and writes its list back after a change, as a JSON array with six numbers per
 * palette. Tests of loading therefore put raw bytes under the key first and construct the store
 * afterwards. The limit of eight custom palettes holds for adding, not for loading.
 */
#include <gtest/gtest.h>

#include "model/CustomPaletteStore.h"
#include "model/ScreenPalette.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>

using namespace vm;

namespace {

// Has to be the same key the store uses. Otherwise the raw values would never reach it and the
// cleanup would miss what it wrote.
const QString kKey = QStringLiteral("vm_customPalettes_v1");

QColor srgb(double r, double g, double b)
{
    return QColor::fromRgbF(float(r), float(g), float(b));
}

// Colours keep 16 bits per component.
void expectColor(const QColor &color, double r, double g, double b)
{
    // A 16-bit component moves in steps of about 0.000015, so the tolerance absorbs that rounding
    // but not a visible difference. Alpha is compared exactly, as the colour must be opaque.
    EXPECT_NEAR(color.redF(), r, 1e-4);
    EXPECT_NEAR(color.greenF(), g, 1e-4);
    EXPECT_NEAR(color.blueF(), b, 1e-4);
    EXPECT_EQ(color.alphaF(), 1.0f);
}

// A missing key or unreadable JSON gives an empty array here, so callers check the size before
// they look at an entry.
QJsonArray storedArray()
{
    return QJsonDocument::fromJson(QSettings().value(kKey).toByteArray()).array();
}

// QSettings outlives a single store and a single test. The key is removed before and after each
// test so that palettes from one cannot count towards the limit in the next.
class CustomPalettes : public ::testing::Test
{
protected:
    void SetUp() override { QSettings().remove(kKey); }
    void TearDown() override { QSettings().remove(kKey); }

    static void storeRaw(const QByteArray &bytes) { QSettings().setValue(kKey, bytes); }
};

} // namespace

TEST(ScreenPalette, BuiltInPalettesInColorIndexOrder)
{
    const auto &palettes = ScreenPalette::builtInPalettes();
    ASSERT_EQ(palettes.size(), 8u);
    const char *labels[] = {"Blue", "Green", "Purple", "Red", "Amber", "Cyan", "Gold", "Pink"};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(palettes[i].label, QString::fromLatin1(labels[i]));
    expectColor(palettes[0].light, 0.34, 0.46, 0.64);
    expectColor(palettes[0].dark, 0.17, 0.26, 0.44);
    expectColor(palettes[7].light, 0.66, 0.40, 0.55);
    expectColor(palettes[7].dark, 0.42, 0.20, 0.34);
}

TEST(ScreenPalette, DarkenedColor)
{
    // The factor multiplies each component: 0.4, 0.6 and 0.8 at 0.5 become 0.2, 0.3 and 0.4.
    expectColor(darkenedColor(srgb(1, 0, 0), 0.55), 0.55, 0, 0);
    expectColor(darkenedColor(srgb(0.4, 0.6, 0.8), 0.5), 0.2, 0.3, 0.4);
    // A colour in another model is taken to sRGB first.
    expectColor(darkenedColor(QColor::fromHsvF(0.0f, 1.0f, 1.0f), 0.5), 0.5, 0, 0);
    // A half-transparent colour comes back opaque.
    expectColor(darkenedColor(QColor::fromRgbF(1, 1, 1, 0.5f), 1.0), 1, 1, 1);

    // An invalid colour stays invalid and does not turn into black.
    const QColor invalid;
    EXPECT_FALSE(darkenedColor(invalid, 0.55).isValid());
}

TEST_F(CustomPalettes, PaletteForColorIndex)
{
    CustomPaletteStore store;
    EXPECT_EQ(paletteForColorIndex(0, store).label, QStringLiteral("Blue"));
    EXPECT_EQ(paletteForColorIndex(7, store).label, QStringLiteral("Pink"));
    // Index 8 is the first custom slot. While it is empty it falls back to the first built-in
    // palette, as a negative index does.
    EXPECT_EQ(paletteForColorIndex(8, store), ScreenPalette::builtInPalettes()[0]);
    EXPECT_EQ(paletteForColorIndex(-1, store), ScreenPalette::builtInPalettes()[0]);

    store.addPalette(srgb(0, 1, 0));
    const ScreenPalette custom = paletteForColorIndex(8, store);
    EXPECT_EQ(custom.label, QStringLiteral("Custom"));
    expectColor(custom.light, 0, 1, 0);
    EXPECT_EQ(paletteForColorIndex(9, store).label, QStringLiteral("Blue"));
}

TEST_F(CustomPalettes, AddingStoresSixComponents)
{
    CustomPaletteStore store;
    int changes = 0;
    QObject::connect(&store, &CustomPaletteStore::palettesChanged, [&] { ++changes; });
    store.addPalette(srgb(1, 0, 0));

    ASSERT_EQ(store.palettes().size(), 1u);
    EXPECT_EQ(store.palettes()[0].label, QStringLiteral("Custom"));
    expectColor(store.palettes()[0].light, 1, 0, 0);
    // The dark shade is derived from the picked colour with the factor 0.55.
    expectColor(store.palettes()[0].dark, 0.55, 0, 0);
    EXPECT_EQ(changes, 1);

    const QJsonArray stored = storedArray();
    ASSERT_EQ(stored.size(), 1);
    // Light red, green and blue come first, then the same three for dark. The label is not stored;
    // a loaded palette is called Custom again.
    const QJsonArray expected{1, 0, 0, 0.55, 0, 0};
    EXPECT_EQ(stored[0].toArray(), expected);
}

TEST_F(CustomPalettes, AStoredPaletteComesBackTheSameColour)
{
    // Six decimals are finer than the 16-bit steps, so the exact comparison below fails if writing
    // and reading lose any precision.
    const QColor picked = srgb(0.123456, 0.5, 0.987654);
    {
        // The inner scope ends the first store, so the second one can have the palette only from
        // the settings.
        CustomPaletteStore store;
        store.addPalette(picked);
    }
    CustomPaletteStore reloaded;
    ASSERT_EQ(reloaded.palettes().size(), 1u);
    EXPECT_EQ(reloaded.palettes()[0].light, picked);
    EXPECT_EQ(reloaded.palettes()[0].dark, darkenedColor(picked, 0.55));
}

TEST_F(CustomPalettes, EightIsTheMostThatCanBeAdded)
{
    CustomPaletteStore store;
    for (int i = 0; i < 8; ++i)
        store.addPalette(srgb(i / 10.0, 0.5, 0.5));
    const QByteArray before = QSettings().value(kKey).toByteArray();
    int changes = 0;
    QObject::connect(&store, &CustomPaletteStore::palettesChanged, [&] { ++changes; });

    // The ninth palette is dropped silently: the stored bytes stay the same and no change is
    // signalled.
    store.addPalette(srgb(1, 1, 1));
    EXPECT_EQ(store.palettes().size(), 8u);
    EXPECT_EQ(QSettings().value(kKey).toByteArray(), before);
    EXPECT_EQ(changes, 0);
}

TEST_F(CustomPalettes, RemovingOutOfRangeDoesNothing)
{
    CustomPaletteStore store;
    for (int i = 0; i < 8; ++i)
        store.addPalette(srgb(i / 10.0, 0.5, 0.5));
    // With eight palettes the last index is 7, so 8 is just past the end.
    store.removePalette(8);
    store.removePalette(-1);
    EXPECT_EQ(store.palettes().size(), 8u);
    EXPECT_EQ(storedArray().size(), 8);
}

TEST_F(CustomPalettes, RemovingMovesTheLaterPalettesUp)
{
    CustomPaletteStore store;
    store.addPalette(srgb(1, 0, 0));
    store.addPalette(srgb(0, 1, 0));
    store.addPalette(srgb(0, 0, 1));
    // Custom palettes have no fixed index. Once red is gone, green moves from 9 to 8 and blue from
    // 10 to 9, so a stored colour index can come to mean another palette.
    store.removePalette(0);
    ASSERT_EQ(store.palettes().size(), 2u);
    expectColor(paletteForColorIndex(8, store).light, 0, 1, 0);
    expectColor(paletteForColorIndex(9, store).light, 0, 0, 1);
    EXPECT_EQ(paletteForColorIndex(10, store).label, QStringLiteral("Blue"));
    EXPECT_EQ(storedArray().size(), 2);
}

TEST_F(CustomPalettes, LoadingSkipsEntriesOfTheWrongLength)
{
    // An entry with the wrong count is skipped on its own and its neighbours still load.
    storeRaw("[[0.1, 0.2, 0.3, 0.05, 0.1, 0.15], [1, 2]]");
    CustomPaletteStore store;
    ASSERT_EQ(store.palettes().size(), 1u);
    expectColor(store.palettes()[0].light, 0.1, 0.2, 0.3);
    expectColor(store.palettes()[0].dark, 0.05, 0.1, 0.15);
    EXPECT_EQ(store.palettes()[0].label, QStringLiteral("Custom"));
}

TEST_F(CustomPalettes, UnreadableSettingsLoadNothing)
{
    // A component that is not a number is treated more strictly than a wrong length: it discards
    // the whole list, including the good first entry in the fifth value.
    const QByteArray values[] = {
        "not json",
        "{\"a\": 1}",
        "[1, 2, 3]",
        "[[0.1, \"x\", 0.3, 0, 0, 0]]",
        "[[0.1, 0.2, 0.3, 0, 0, 0], [0.1, null, 0.3, 0, 0, 0]]",
        "",
    };
    for (const QByteArray &value : values) {
        storeRaw(value);
        CustomPaletteStore store;
        EXPECT_TRUE(store.palettes().empty()) << value.constData();
    }
}

TEST_F(CustomPalettes, ComponentsOutsideTheUnitRangeAreClamped)
{
    // Out-of-range numbers do not reject the entry: 1.5 and 2 become 1, −0.2 and −7 become 0.
    storeRaw("[[1.5, -0.2, 0.5, 2, 0, -7]]");
    CustomPaletteStore store;
    ASSERT_EQ(store.palettes().size(), 1u);
    expectColor(store.palettes()[0].light, 1, 0, 0.5);
    expectColor(store.palettes()[0].dark, 1, 0, 0);
}

TEST_F(CustomPalettes, NineStoredByHandAllLoadButNoneCanBeAdded)
{
    QJsonArray list;
    for (int i = 0; i < 9; ++i)
        list.append(QJsonArray{i / 10.0, 0.5, 0.5, 0.1, 0.1, 0.1});
    storeRaw(QJsonDocument(list).toJson(QJsonDocument::Compact));

    CustomPaletteStore store;
    EXPECT_EQ(store.palettes().size(), 9u);
    store.addPalette(srgb(1, 1, 1));
    EXPECT_EQ(store.palettes().size(), 9u);
    // Nine minus one is eight, which is still the limit, so the add that follows is refused. Only
    // after the second removal leaves seven is there room, and the new palette goes to the end.
    store.removePalette(0);
    store.addPalette(srgb(1, 1, 1));
    EXPECT_EQ(store.palettes().size(), 8u);
    store.removePalette(0);
    store.addPalette(srgb(1, 1, 1));
    EXPECT_EQ(store.palettes().size(), 8u);
    expectColor(store.palettes().back().light, 1, 1, 1);
}

TEST_F(CustomPalettes, SharedStoreIsOneInstance)
{
    // Comparing addresses shows that both calls return the same object and not two equal stores.
    EXPECT_EQ(&CustomPaletteStore::shared(), &CustomPaletteStore::shared());
}
