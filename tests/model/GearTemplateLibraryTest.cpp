#include <gtest/gtest.h>

#include "model/GearTemplateLibrary.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSet>
#include <QStringList>

using namespace vm;

namespace {

// One line per template: every field a user sees, tab-separated, in list order.
QString snapshotText(const std::vector<GearTemplate> &templates)
{
    QStringList lines;
    for (const GearTemplate &t : templates) {
        lines << QStringList{t.name,
                             storedText(t.category),
                             storedText(t.quantityMode),
                             QString::number(t.rate, 'g', 17),
                             QString::number(t.spare),
                             t.isBuiltIn ? QStringLiteral("true") : QStringLiteral("false"),
                             t.notes}
                     .join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

TEST(GearTemplateLibrary, MatchesTheReviewedSnapshot)
{
    QFile file(test::dataPath(QStringLiteral("gear/builtInGearTemplates.tsv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString expected = QString::fromUtf8(file.readAll());
    const QString actual = snapshotText(builtInGearTemplates());

    const QStringList expectedLines = expected.split(QLatin1Char('\n'));
    const QStringList actualLines = actual.split(QLatin1Char('\n'));
    ASSERT_EQ(actualLines.size(), expectedLines.size()) << actual.toStdString();
    for (qsizetype i = 0; i < expectedLines.size(); ++i)
        EXPECT_EQ(actualLines[i].toStdString(), expectedLines[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(actual.toUtf8(), expected.toUtf8());
}

TEST(GearTemplateLibrary, HoldsFortyOneFixedThenOnePerLedProduct)
{
    const auto &library = builtInGearTemplates();
    ASSERT_EQ(library.size(), 65u);
    EXPECT_EQ(library[0].name, QStringLiteral("HD Projector"));
    EXPECT_EQ(library[40].name, QStringLiteral("ROE GP Service Vacuum Kit"));
    EXPECT_EQ(library[41].name, QStringLiteral("ROE Graphite"));
    EXPECT_EQ(library[64].name, QString::fromUtf16(u"Lightking RD(O)4 (500\u00D71000)"));

    std::size_t productIndex = 41;
    for (const ProductType product : allCases<ProductType>()) {
        if (product == ProductType::custom || product == ProductType::projector)
            continue;
        const GearTemplate &t = library[productIndex++];
        EXPECT_EQ(t.name, storedText(product));
        EXPECT_EQ(t.category, GearCategory::fixtures);
        EXPECT_EQ(t.quantityMode, QuantityMode::perProductPanel);
        EXPECT_EQ(t.rate, 1.0);
        EXPECT_EQ(t.spare, 0);
    }
    EXPECT_EQ(productIndex, 65u);
}

TEST(GearTemplateLibrary, IsBuiltOnceWithUniqueIdsAndNamesAndNoBuiltInFlag)
{
    const auto &first = builtInGearTemplates();
    const auto &second = builtInGearTemplates();
    ASSERT_EQ(first.size(), second.size());
    QSet<QUuid> ids;
    QSet<QString> names;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].id, second[i].id);
        EXPECT_FALSE(first[i].id.isNull());
        EXPECT_FALSE(first[i].isBuiltIn) << first[i].name.toStdString();
        ids.insert(first[i].id);
        names.insert(first[i].name);
    }
    EXPECT_EQ(ids.size(), 65);
    EXPECT_EQ(names.size(), 65);
}

TEST(GearTemplateLibrary, ProductTemplateNotesCarryTheCatalogueFigures)
{
    struct Row { ProductType product; const char16_t *notes; };
    const Row rows[] = {
        {ProductType::graphite, u"500\u00D71000mm | 192\u00D7384px | 320W/panel | 19.8lbs/panel | 1500 nits"},
        {ProductType::roeVanishV8SMKII, u"1000\u00D71000mm | 112\u00D7112px | 460W/panel | 21.2lbs/panel | 3500 nits"},
        {ProductType::lightkingRDO3, u"500\u00D7500mm | 128\u00D7128px | 62W/panel | 19.0lbs/panel | 4500 nits"},
        {ProductType::lightkingRDO4, u"500\u00D7500mm | 104\u00D7104px | 62W/panel | 19.0lbs/panel | 5000 nits"},
        {ProductType::carbon3, u"600\u00D71200mm | 160\u00D7320px | 540W/panel | 29.1lbs/panel | 1500 nits"},
    };
    for (const Row &row : rows) {
        const GearTemplate t = productGearTemplate(row.product);
        EXPECT_EQ(t.notes, QString::fromUtf16(row.notes)) << storedText(row.product).toStdString();
        EXPECT_FALSE(t.isBuiltIn);
    }
    EXPECT_NE(productGearTemplate(ProductType::graphite).id, productGearTemplate(ProductType::graphite).id);
}

TEST(GearTemplateLibrary, TextsUseTheExactPunctuation)
{
    const auto &library = builtInGearTemplates();
    EXPECT_EQ(library[21].notes,
              QString::fromUtf16(u"8\u00D710GbE SFP+ fiber \u2192 8 network switches \u00D7 10 ports \u00B7 35.3M px \u00B7 10\u201312 bit"));
    EXPECT_EQ(library[27].name, QStringLiteral("6' HDMI Cable"));
    EXPECT_EQ(library[34].name, QStringLiteral("15' Socapex Breakout to NAC3FX-W TRUE1 (Female)"));
    EXPECT_EQ(library[38].name, QStringLiteral("24\" Level"));
    EXPECT_EQ(library[39].name, QStringLiteral("Dead-Blow Mallet ( LED Only )"));
    EXPECT_EQ(library[7].notes, QString::fromUtf16(u"3m/10ft sections \u2014 ceil(screen width / section length)."));
    EXPECT_EQ(library[31].notes, library[30].notes);
    EXPECT_EQ(library[32].notes, library[30].notes);
}
