#include <gtest/gtest.h>

#include "model/CustomProduct.h"
#include "model/Json.h"
#include "model/ProcessorType.h"
#include "model/ProductType.h"

#include <QJsonDocument>

#include <set>
#include <string>

using namespace vm;

namespace {

std::string str(const QString &text)
{
    return text.toStdString();
}

QJsonObject parse(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

TEST(ProductCatalogue, CasesAndStoredTexts)
{
    ASSERT_EQ(allCases<ProductType>().size(), 26u);
    std::set<QString> texts;
    std::size_t index = 0;
    for (const ProductType p : allCases<ProductType>()) {
        EXPECT_EQ(caseIndex(p), index++);
        EXPECT_TRUE(texts.insert(storedText(p)).second) << str(storedText(p));
        EXPECT_EQ(fromStoredText<ProductType>(storedText(p)), p) << str(storedText(p));
        EXPECT_EQ(displayText(p), storedText(p));
        // Half-row height is half the panel height for every product.
        EXPECT_EQ(halfRowPixelHeight(p) * 2, panelPixelHeight(p)) << str(storedText(p));
    }
    EXPECT_EQ(storedText(allCases<ProductType>().front()), QStringLiteral("ROE Graphite"));
    EXPECT_EQ(storedText(allCases<ProductType>().back()), QStringLiteral("Projector"));

    EXPECT_EQ(fromStoredText<ProductType>(QStringLiteral("ROE Graphite")), ProductType::graphite);
    EXPECT_FALSE(fromStoredText<ProductType>(QStringLiteral("roe graphite")));
    EXPECT_FALSE(fromStoredText<ProductType>(QStringLiteral(" ROE Graphite")));
    EXPECT_EQ(fromStoredText<ProductType>(QStringLiteral(u"Lightking RD2.8 (500×1000)")), ProductType::lightkingRD28L);
    EXPECT_FALSE(fromStoredText<ProductType>(QStringLiteral("Lightking RD2.8 (500x1000)")));
}

TEST(ProductCatalogue, RowsMatchTheDataSheetFigures)
{
    struct Row
    {
        ProductType p;
        const char *stored, *code, *name;
        bool half;
        int pxW, pxH, halfH;
        double mmW, mmH, watts, lbs;
        std::optional<int> nits;
    };
    const Row rows[] = {
        {ProductType::graphite, "ROE Graphite", "GP2.6", "ROE Graphite GP2.6", true, 192, 384, 192, 500, 1000, 320,
         19.84, 1500},
        {ProductType::gpCorner, "ROE GP 2.6mm Corner Tile", "GP-C", "GP2.6 Corner Tile", false, 192, 192, 96, 500, 500,
         160, 15.4322, 1500},
        {ProductType::carbon3, "ROE Carbon 3", "CB3", "ROE Carbon Black 3", false, 160, 320, 160, 600, 1200, 540, 29.1,
         1500},
        {ProductType::absenPL25, "Absen PL 2.5", "AB2.5", "Absen PL 2.5", false, 200, 200, 100, 500, 500, 680, 18.9598,
         1500},
        {ProductType::roeCarbon5, "ROE Carbon 5", "CB5", "ROE Carbon 5", false, 104, 208, 104, 600, 1200, 500, 30.5,
         6000},
        {ProductType::roeVanishV8SMKII, "ROE Vanish V8S MKII (White LED)", "V8S-W", "ROE Vanish V8S MKII (White LED)",
         false, 112, 112, 56, 1000, 1000, 460, 21.16416, 3500},
        {ProductType::lightkingRD19, "Lightking RD1.9", "RD1.9", "Lightking RD1.9", false, 256, 256, 128, 500, 500, 50,
         18.95956, 800},
        {ProductType::lightkingRD39L, "Lightking RD3.9 (500\u00d71000)", "RD3.9L", "Lightking RD3.9 (500\u00d71000)",
         true, 128, 256, 128, 500, 1000, 100, 35.2736, 900},
        {ProductType::lightkingRDO4, "Lightking RD(O)4", "RDO4", "Lightking RD(O)4", false, 104, 104, 52, 500, 500, 62.5,
         18.95956, 5000},
        {ProductType::custom, "Custom Product", "Custom", "Custom Product", false, 192, 192, 96, 500, 500, 0, 0,
         std::nullopt},
        {ProductType::projector, "Projector", "Proj", "Projector", false, 1920, 1080, 540, 500, 500, 0, 0, std::nullopt},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.stored);
        EXPECT_EQ(str(storedText(r.p)), r.stored);
        EXPECT_EQ(str(shortCode(r.p)), r.code);
        EXPECT_EQ(str(fullName(r.p)), r.name);
        EXPECT_EQ(hasHalfRows(r.p), r.half);
        EXPECT_EQ(panelPixelWidth(r.p), r.pxW);
        EXPECT_EQ(panelPixelHeight(r.p), r.pxH);
        EXPECT_EQ(halfRowPixelHeight(r.p), r.halfH);
        EXPECT_EQ(panelWidthMM(r.p), r.mmW);
        EXPECT_EQ(panelHeightMM(r.p), r.mmH);
        EXPECT_EQ(wattsPerPanel(r.p), r.watts);
        EXPECT_EQ(panelWeightLbs(r.p), r.lbs);
        EXPECT_EQ(maxNits(r.p), r.nits);
    }
}

TEST(ProductCatalogue, HalfRowProductsAndPanelShapes)
{
    const std::set<ProductType> withHalfRows{ProductType::graphite, ProductType::lightkingRD28L,
                                             ProductType::lightkingRD39L, ProductType::lightkingRDO3L,
                                             ProductType::lightkingRDO4L};
    const std::set<ProductType> carbons{ProductType::carbon3, ProductType::roeCarbon5, ProductType::roeCarbon8};
    for (const ProductType p : allCases<ProductType>()) {
        SCOPED_TRACE(str(storedText(p)));
        EXPECT_EQ(hasHalfRows(p), withHalfRows.count(p) == 1);
        const double expectedWidth = carbons.count(p) ? 600 : p == ProductType::roeVanishV8SMKII ? 1000 : 500;
        const double expectedHeight = carbons.count(p)                                                  ? 1200
                                      : withHalfRows.count(p) || p == ProductType::roeVanishV8SMKII ? 1000
                                                                                                      : 500;
        EXPECT_EQ(panelWidthMM(p), expectedWidth);
        EXPECT_EQ(panelHeightMM(p), expectedHeight);
    }
    // The kilogram-derived weights are the double products, not rounded copies.
    EXPECT_DOUBLE_EQ(panelWeightLbs(ProductType::lightkingRD28L), 16 * 2.2046);
    EXPECT_DOUBLE_EQ(panelWeightLbs(ProductType::lightkingRD28), 8.6 * 2.2046);
    EXPECT_DOUBLE_EQ(panelWeightLbs(ProductType::roeVanishV8SMKII), 9.6 * 2.2046);
    EXPECT_DOUBLE_EQ(panelWeightLbs(ProductType::gpCorner), 7 * 2.2046);
}

TEST(ProductCatalogue, Texts)
{
    EXPECT_EQ(panelSizeText(ProductType::carbon3, true), QStringLiteral(u"600mm × 1200mm"));
    EXPECT_EQ(panelSizeText(ProductType::carbon3, false), QStringLiteral(u"23.6\" × 47.2\""));
    EXPECT_EQ(panelSizeText(ProductType::graphite, false), QStringLiteral(u"19.7\" × 39.4\""));
    EXPECT_EQ(panelSizeText(ProductType::roeVanishV8SMKII, true), QStringLiteral(u"1000mm × 1000mm"));
    for (const bool metric : {true, false}) {
        EXPECT_EQ(panelSizeText(ProductType::projector, metric), QStringLiteral("Projector"));
        EXPECT_EQ(panelSizeText(ProductType::custom, metric), QStringLiteral("Custom"));
    }
    EXPECT_EQ(resolutionText(ProductType::roeCarbon8), QStringLiteral(u"72×144px/panel"));
    EXPECT_EQ(resolutionText(ProductType::custom), QStringLiteral(u"192×192px/panel"));
    EXPECT_EQ(resolutionText(ProductType::projector), QStringLiteral(u"1920×1080px/panel"));
}

TEST(ProcessorCatalogue, CasesAndStoredTexts)
{
    ASSERT_EQ(allCases<ProcessorType>().size(), 14u);
    std::set<QString> texts;
    for (const ProcessorType p : allCases<ProcessorType>()) {
        EXPECT_TRUE(texts.insert(storedText(p)).second);
        EXPECT_EQ(fromStoredText<ProcessorType>(storedText(p)), p) << str(storedText(p));
        EXPECT_FALSE(portDescription(p).isEmpty());
        EXPECT_FALSE(descriptionText(p).isEmpty());
        // The distribution name and its port count come as a pair.
        EXPECT_EQ(distributionBoxName(p).has_value(), portsPerDistributionBox(p).has_value());
    }
    EXPECT_EQ(fromStoredText<ProcessorType>(QStringLiteral("Brompton SX40")), ProcessorType::bromptonSX40);
    EXPECT_FALSE(fromStoredText<ProcessorType>(QStringLiteral("Brompton Tessera SX40")));
}

TEST(ProcessorCatalogue, RowsMatchTheLimits)
{
    struct Row
    {
        ProcessorType p;
        const char *stored, *full, *shortName;
        int ports;
        int64_t capacity;
        int canvasW, canvasH;
        const char *canvasText;
        std::optional<QString> box;
        std::optional<int> boxPorts;
        bool datasheet;
    };
    const Row rows[] = {
        {ProcessorType::bromptonSX40, "Brompton SX40", "Brompton Tessera SX40", "SX40", 40, 9000000, 4096, 2160,
         "4096 \u00d7 2160 px", QStringLiteral("XD Box"), 10, true},
        {ProcessorType::bromptonSQ200, "Brompton SQ200", "Brompton Tessera SQ200", "SQ200", 12, 36000000, 8192, 4320,
         "8192 \u00d7 4320 px", QStringLiteral("QD-S"), 12, true},
        {ProcessorType::bromptonM2B, "Brompton Tessera M2B", "Brompton Tessera M2B", "M2", 4, 1300000, 1920, 1080,
         "1920 \u00d7 1080 px", std::nullopt, std::nullopt, true},
        {ProcessorType::novaMCTRL4K, "Novastar MCTRL4K", "Novastar MCTRL4K", "MCTRL4K", 16, 8800000, 7680, 7680,
         "7680px max (W or H)", std::nullopt, std::nullopt, true},
        {ProcessorType::novaVX1000, "Novastar VX1000", "Novastar VX1000", "VX1000", 10, 4650000, 10000, 8192,
         "10000 \u00d7 8192 px", std::nullopt, std::nullopt, false},
        {ProcessorType::novaMCTRL660Pro, "Novastar MCTRL660 Pro", "Novastar MCTRL660 Pro", "MCTRL660", 6, 2300000,
         8192, 1152, "8192 \u00d7 1152 px", std::nullopt, std::nullopt, false},
        {ProcessorType::colorlightX4, "Colorlight X4", "Colorlight X4", "X4", 4, 2621440, 16384, 8192,
         "16384 \u00d7 8192 px", std::nullopt, std::nullopt, false},
        {ProcessorType::colorlightX26, "Colorlight X26", "Colorlight X26", "X26", 26, 17030000, 16384, 8192,
         "16384 \u00d7 8192 px", std::nullopt, std::nullopt, false},
        {ProcessorType::megapixelHelios, "Megapixel VR Helios", "Megapixel VR Helios", "Helios", 80, 35300000, 8192,
         4320, "8192 \u00d7 4320 px", QStringLiteral("Network Switch"), 10, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.stored);
        EXPECT_EQ(str(storedText(r.p)), r.stored);
        EXPECT_EQ(str(fullName(r.p)), r.full);
        EXPECT_EQ(str(shortName(r.p)), r.shortName);
        EXPECT_EQ(portsPerUnit(r.p), r.ports);
        EXPECT_EQ(pixelCapacityPerUnit(r.p), r.capacity);
        EXPECT_EQ(maxCanvasWidth(r.p), r.canvasW);
        EXPECT_EQ(maxCanvasHeight(r.p), r.canvasH);
        EXPECT_EQ(str(maxCanvasText(r.p)), r.canvasText);
        EXPECT_EQ(distributionBoxName(r.p), r.box);
        EXPECT_EQ(portsPerDistributionBox(r.p), r.boxPorts);
        EXPECT_EQ(datasheetURL(r.p).has_value(), r.datasheet);
    }
}

TEST(ProcessorCatalogue, FamilyWideFacts)
{
    int withDatasheet = 0;
    for (const ProcessorType p : allCases<ProcessorType>()) {
        const QString text = storedText(p);
        SCOPED_TRACE(str(text));
        if (text.startsWith(QStringLiteral("Colorlight"))) {
            EXPECT_EQ(maxCanvasWidth(p), 16384);
            EXPECT_EQ(maxCanvasHeight(p), 8192);
        }
        if (text.startsWith(QStringLiteral("Novastar")) || text.startsWith(QStringLiteral("Colorlight"))) {
            EXPECT_FALSE(portsPerDistributionBox(p));
        }
        if (const auto url = datasheetURL(p)) {
            ++withDatasheet;
            EXPECT_TRUE(url->isValid());
            EXPECT_EQ(url->scheme(), QStringLiteral("https"));
        }
    }
    EXPECT_EQ(withDatasheet, 5);
    EXPECT_EQ(portDescription(ProcessorType::bromptonSX40), QStringLiteral(u"4 × 10GbE → XD boxes (40 × 1GbE panel ports)"));
    EXPECT_TRUE(descriptionText(ProcessorType::megapixelHelios).contains(QStringLiteral(u"10–12 bit color only.")));
}

TEST(CustomProductRecord, Texts)
{
    CustomProduct p;
    p.name = QStringLiteral("Panel X");
    EXPECT_EQ(fullName(p), QStringLiteral("Panel X"));
    p.manufacturer = QStringLiteral("Acme");
    EXPECT_EQ(fullName(p), QStringLiteral("Acme Panel X"));
    p.manufacturer = QStringLiteral("  ");
    EXPECT_EQ(fullName(p), QStringLiteral("   Panel X")); // blanks are a manufacturer

    p.pixelsWide = 176;
    p.pixelsTall = 352;
    EXPECT_EQ(resolutionText(p), QStringLiteral(u"176×352px/panel"));

    p.panelWidthMM = 500;
    p.panelHeightMM = 1000;
    EXPECT_EQ(sizeText(p, true), QStringLiteral(u"500mm × 1000mm"));
    EXPECT_EQ(sizeText(p, false), QStringLiteral(u"19.7\" × 39.4\""));
    p.panelWidthMM = 499.96;
    p.panelHeightMM = 337.5;
    EXPECT_EQ(sizeText(p, true), QStringLiteral(u"500mm × 337.5mm"));
}

TEST(CustomProductRecord, EmptyObjectTakesEveryDefault)
{
    const auto a = fromJson<CustomProduct>(QJsonObject(), nullptr);
    const auto b = fromJson<CustomProduct>(QJsonObject(), nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name, QString());
    EXPECT_EQ(a->manufacturer, QString());
    EXPECT_EQ(a->pixelsWide, 192);
    EXPECT_EQ(a->pixelsTall, 192);
    EXPECT_EQ(a->panelWidthMM, 500.0);
    EXPECT_EQ(a->panelHeightMM, 500.0);
    EXPECT_EQ(a->wattsPerPanel, 0.0);
    EXPECT_EQ(a->weightLbs, 0.0);
    EXPECT_EQ(a->maxNits, 0);
    EXPECT_FALSE(a->addToInventory);
    EXPECT_EQ(a->targetInventoryID, QStringLiteral("GENERIC"));
    EXPECT_FALSE(a->id.isNull());
    EXPECT_NE(a->id, b->id); // a fresh identity each time
}

TEST(CustomProductRecord, NullKeysTakeDefaultsAndPresentKeysWin)
{
    const auto p = fromJson<CustomProduct>(
        parse(R"J({"id":"0F8E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5B","name":"Tile","manufacturer":null,
                  "pixelsWide":208,"pixelsTall":null,"panelWidthMM":600,"panelHeightMM":1200.5,
                  "wattsPerPanel":410.5,"weightLbs":null,"maxNits":4500,"addToInventory":true,
                  "targetInventoryID":null,"unknownKey":[1,2]})J"),
        nullptr);
    ASSERT_TRUE(p);
    EXPECT_EQ(uuidText(p->id), QStringLiteral("0F8E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5B"));
    EXPECT_EQ(p->name, QStringLiteral("Tile"));
    EXPECT_EQ(p->manufacturer, QString());
    EXPECT_EQ(p->pixelsWide, 208);
    EXPECT_EQ(p->pixelsTall, 192);
    EXPECT_EQ(p->panelWidthMM, 600.0);
    EXPECT_EQ(p->panelHeightMM, 1200.5);
    EXPECT_EQ(p->wattsPerPanel, 410.5);
    EXPECT_EQ(p->weightLbs, 0.0);
    EXPECT_EQ(p->maxNits, 4500);
    EXPECT_TRUE(p->addToInventory);
    EXPECT_EQ(p->targetInventoryID, QStringLiteral("GENERIC"));
}

TEST(CustomProductRecord, WrongTypesFailTheRecord)
{
    for (const char *json : {R"J({"pixelsWide":"192"})J", R"J({"pixelsTall":192.5})J", R"J({"name":5})J",
                             R"J({"panelWidthMM":"500"})J", R"J({"addToInventory":1})J", R"J({"id":"not-a-uuid"})J",
                             R"J({"maxNits":true})J", R"J({"targetInventoryID":{}})J"}) {
        QString error;
        EXPECT_FALSE(fromJson<CustomProduct>(parse(json), &error)) << json;
        EXPECT_FALSE(error.isEmpty()) << json;
    }
}

TEST(CustomProductRecord, WritesAllTwelveKeysAndRoundTrips)
{
    CustomProduct p;
    p.name = QStringLiteral(u"Wall – 3.9");
    p.manufacturer = QStringLiteral("Maker");
    p.pixelsWide = 128;
    p.pixelsTall = 256;
    p.panelWidthMM = 500;
    p.panelHeightMM = 1000;
    p.wattsPerPanel = 95.5;
    p.weightLbs = 24.25;
    p.maxNits = 1200;
    p.addToInventory = true;
    p.targetInventoryID = QStringLiteral("CLIENT-7");
    const QJsonObject o = toJson(p);
    EXPECT_EQ(o.size(), 12);
    EXPECT_EQ(o.value(QStringLiteral("id")).toString(), uuidText(p.id));
    const QJsonObject reread = QJsonDocument::fromJson(json::compact(o)).object();
    EXPECT_EQ(fromJson<CustomProduct>(reread, nullptr), p);

    CustomProduct other = p;
    other.weightLbs = 24.26;
    EXPECT_NE(other, p);
}
