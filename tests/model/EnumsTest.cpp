#include <gtest/gtest.h>

#include "model/BitDepth.h"
#include "model/CanvasRemapContentMode.h"
#include "model/ContentLayoutExportMode.h"
#include "model/Frequency.h"
#include "model/HeliosRedundancyMode.h"
#include "model/HeliosSwitchMode.h"
#include "model/Json.h"
#include "model/PortFormula.h"
#include "model/PowerPhase.h"
#include "model/PowerStandard.h"
#include "model/ProjectorResolution.h"
#include "model/ProjectorSpec.h"
#include "model/RiggingMethod.h"
#include "model/TilePositions.h"
#include "model/XDSection.h"

#include <QJsonDocument>
#include <QStringList>

#include <set>
#include <string>

using namespace vm;

namespace {

std::string str(const QString &text)
{
    return text.toStdString();
}

template <class E>
std::vector<std::string> storedTexts()
{
    std::vector<std::string> out;
    for (const E value : allCases<E>())
        out.push_back(str(storedText(value)));
    return out;
}

QJsonObject parse(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

// Every enumeration with stored texts: the texts are distinct, read back to their own case,
// and the cases are contiguous in declaration order (the tables are indexed by position).
template <class E>
class StoredTextEnum : public ::testing::Test
{
};

using TextEnums = ::testing::Types<Frequency, BitDepth, PortFormula, HeliosSwitchMode, HeliosRedundancyMode,
                                   RiggingMethod, CanvasRemapContentMode, ContentLayoutExportMode,
                                   ProjectorResolution, CornerPosition, TrianglePosition, BigTrianglePosition,
                                   XDSection, PowerPhase, PowerStandard>;
TYPED_TEST_SUITE(StoredTextEnum, TextEnums);

TYPED_TEST(StoredTextEnum, EveryCaseRoundTripsThroughItsStoredText)
{
    std::set<QString> seen;
    std::size_t index = 0;
    for (const TypeParam value : allCases<TypeParam>()) {
        EXPECT_EQ(caseIndex(value), index++);
        const QString text = storedText(value);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_TRUE(seen.insert(text).second) << str(text);
        EXPECT_EQ(fromStoredText<TypeParam>(text), value) << str(text);
        // Exact match only: no trimming, no case folding.
        EXPECT_FALSE(fromStoredText<TypeParam>(QLatin1Char(' ') + text)) << str(text);
        EXPECT_FALSE(fromStoredText<TypeParam>(text + QLatin1Char(' '))) << str(text);
        if (text.toLower() != text) {
            EXPECT_FALSE(fromStoredText<TypeParam>(text.toLower())) << str(text);
        }
        if (text.toUpper() != text) {
            EXPECT_FALSE(fromStoredText<TypeParam>(text.toUpper())) << str(text);
        }
    }
    EXPECT_FALSE(fromStoredText<TypeParam>(QString()));
    EXPECT_FALSE(fromStoredText<TypeParam>(QStringLiteral("no such case")));
}

TEST(OptionEnums, StoredTextsAreTheFileFormat)
{
    EXPECT_EQ(storedTexts<Frequency>(),
              (std::vector<std::string>{"24 Hz", "25 Hz", "30 Hz", "48 Hz", "50 Hz", "60 Hz (default)", "72 Hz", "100 Hz",
                                        "120 Hz", "144 Hz", "150 Hz", "180 Hz", "192 Hz", "200 Hz", "240 Hz", "250 Hz"}));
    EXPECT_EQ(storedTexts<BitDepth>(), (std::vector<std::string>{"8 bit", "10 bit (default)", "12 bit", "8 bpc ULL",
                                                                 "10 bpc ULL", "12 bpc ULL"}));
    EXPECT_EQ(storedTexts<PortFormula>(), (std::vector<std::string>{"Most Efficient", "Simplest"}));
    EXPECT_EQ(storedTexts<HeliosSwitchMode>(), (std::vector<std::string>{"2.5 GbE", "1 GbE"}));
    EXPECT_EQ(storedTexts<HeliosRedundancyMode>(),
              (std::vector<std::string>{"None", "Tile Link", "Switch", "Dual Helios"}));
    EXPECT_EQ(storedTexts<RiggingMethod>(), (std::vector<std::string>{"Hanging", "Floor"}));
    EXPECT_EQ(storedTexts<CanvasRemapContentMode>(), (std::vector<std::string>{"physicalLayout", "remappedCanvas"}));
    EXPECT_EQ(storedTexts<ContentLayoutExportMode>(),
              (std::vector<std::string>{"perScreen", "fullRaster", "perScreenAndParts"}));
    EXPECT_EQ(storedTexts<ProjectorResolution>(),
              (std::vector<std::string>{"HD 720p (1280\u00d7720)", "WXGA (1280\u00d7800)", "HD 1080p (1920\u00d71080)",
                                        "WUXGA (1920\u00d71200)", "WQHD (2560\u00d71440)", "4K UHD (3840\u00d72160)",
                                        "DCI 4K (4096\u00d72160)"}));
    const std::vector<std::string> corners{"tl", "tr", "bl", "br"};
    EXPECT_EQ(storedTexts<CornerPosition>(), corners);
    EXPECT_EQ(storedTexts<TrianglePosition>(), corners);
    EXPECT_EQ(storedTexts<BigTrianglePosition>(), corners);
    EXPECT_EQ(storedTexts<XDSection>(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
    EXPECT_EQ(storedTexts<PowerPhase>(), (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_EQ(storedTexts<PowerStandard>(),
              (std::vector<std::string>{"USA", "EU16", "EU32", "USA1P", "EU16_1P", "EU32_1P"}));
}

TEST(OptionEnums, EdgeTextsThatNameNoCase)
{
    EXPECT_FALSE(fromStoredText<Frequency>(QStringLiteral("60 Hz")));
    EXPECT_EQ(fromStoredText<Frequency>(QStringLiteral("60 Hz (default)")), Frequency::hz60);
    EXPECT_FALSE(fromStoredText<BitDepth>(QStringLiteral("10 bit")));
    EXPECT_FALSE(fromStoredText<HeliosRedundancyMode>(QStringLiteral("seamlessSwitch")));
    EXPECT_EQ(fromStoredText<HeliosRedundancyMode>(QStringLiteral("Switch")), HeliosRedundancyMode::seamlessSwitch);
    EXPECT_EQ(fromStoredText<CanvasRemapContentMode>(QStringLiteral("remappedCanvas")),
              CanvasRemapContentMode::remappedCanvas);
    EXPECT_FALSE(fromStoredText<CanvasRemapContentMode>(QStringLiteral("Remapped Canvas")));
    // The multiplication sign is part of the text; the letter x is not a stand-in.
    EXPECT_FALSE(fromStoredText<ProjectorResolution>(QStringLiteral("HD 1080p (1920x1080)")));
}

TEST(OptionEnums, PerCaseNumbers)
{
    const std::vector<int> hzs{24, 25, 30, 48, 50, 60, 72, 100, 120, 144, 150, 180, 192, 200, 240, 250};
    std::size_t i = 0;
    for (const Frequency f : allCases<Frequency>()) {
        EXPECT_EQ(hz(f), hzs[i++]);
        // Only 60 Hz carries the default mark, and every text starts with its own number.
        EXPECT_EQ(storedText(f).endsWith(QStringLiteral(" (default)")), f == Frequency::hz60);
        EXPECT_TRUE(storedText(f).startsWith(QString::number(hz(f)) + QStringLiteral(" Hz")));
    }

    struct BitRow { BitDepth depth; int bits; bool ull; };
    const BitRow bitRows[] = {{BitDepth::bit8, 8, false},    {BitDepth::bit10, 10, false},
                              {BitDepth::bit12, 12, false},  {BitDepth::bit8ULL, 8, true},
                              {BitDepth::bit10ULL, 10, true}, {BitDepth::bit12ULL, 12, true}};
    for (const BitRow &row : bitRows) {
        EXPECT_EQ(bits(row.depth), row.bits) << str(storedText(row.depth));
        EXPECT_EQ(isULL(row.depth), row.ull) << str(storedText(row.depth));
    }

    struct ResRow { ProjectorResolution r; int w, h; };
    const ResRow resRows[] = {{ProjectorResolution::hd720p, 1280, 720},  {ProjectorResolution::wxga, 1280, 800},
                              {ProjectorResolution::hd1080p, 1920, 1080}, {ProjectorResolution::wuxga, 1920, 1200},
                              {ProjectorResolution::wqhd, 2560, 1440},    {ProjectorResolution::fourK, 3840, 2160},
                              {ProjectorResolution::dci4K, 4096, 2160}};
    for (const ResRow &row : resRows) {
        EXPECT_EQ(resolutionWidth(row.r), row.w) << str(storedText(row.r));
        EXPECT_EQ(resolutionHeight(row.r), row.h) << str(storedText(row.r));
    }

    // The TRUE1 link between panels: 20 A under UL ratings, 16 A elsewhere, which caps what a
    // Europe 32A circuit feeds into one chain.
    struct PowerRow { PowerStandard s; double line, phase; bool three; double circuit, link, chain; };
    const PowerRow powerRows[] = {{PowerStandard::usa, 208, 120, true, 1920, 20, 1920},
                                  {PowerStandard::euroLight, 400, 230, true, 2944, 16, 2944},
                                  {PowerStandard::euroHeavy, 400, 230, true, 5888, 16, 3680},
                                  {PowerStandard::usa1P, 120, 120, false, 1920, 20, 1920},
                                  {PowerStandard::euroLight1P, 230, 230, false, 2944, 16, 2944},
                                  {PowerStandard::euroHeavy1P, 230, 230, false, 5888, 16, 3680}};
    for (const PowerRow &row : powerRows) {
        EXPECT_EQ(voltage(row.s), row.line) << str(storedText(row.s));
        EXPECT_EQ(phaseVoltage(row.s), row.phase) << str(storedText(row.s));
        EXPECT_EQ(isThreePhase(row.s), row.three) << str(storedText(row.s));
        EXPECT_EQ(circuitWatts(row.s), row.circuit) << str(storedText(row.s));
        EXPECT_EQ(panelLinkAmps(row.s), row.link) << str(storedText(row.s));
        EXPECT_EQ(panelLinkWatts(row.s), row.link * row.phase) << str(storedText(row.s));
        EXPECT_EQ(chainCircuitWatts(row.s), row.chain) << str(storedText(row.s));
    }
}

TEST(OptionEnums, TilePositionCorners)
{
    struct Row { CornerPosition p; bool top, left; };
    const Row rows[] = {{CornerPosition::tl, true, true},
                        {CornerPosition::tr, true, false},
                        {CornerPosition::bl, false, true},
                        {CornerPosition::br, false, false}};
    for (const Row &row : rows) {
        EXPECT_EQ(isTop(row.p), row.top) << str(storedText(row.p));
        EXPECT_EQ(isLeft(row.p), row.left) << str(storedText(row.p));
        // The triangle enumerations share the case order and so the answers.
        const auto i = caseIndex(row.p);
        EXPECT_EQ(isTop(allCases<TrianglePosition>()[i]), row.top);
        EXPECT_EQ(isLeft(allCases<TrianglePosition>()[i]), row.left);
        EXPECT_EQ(isTop(allCases<BigTrianglePosition>()[i]), row.top);
        EXPECT_EQ(isLeft(allCases<BigTrianglePosition>()[i]), row.left);
    }
}

TEST(OptionEnums, JsonReadsOnlyStringsThatNameACase)
{
    const auto readFrequency = json::enumByText(fromStoredText<Frequency>);
    EXPECT_EQ(readFrequency(QJsonValue(QStringLiteral("60 Hz (default)"))), Frequency::hz60);
    EXPECT_FALSE(readFrequency(QJsonValue(QStringLiteral("60 Hz"))));
    EXPECT_FALSE(readFrequency(QJsonValue(60)));

    const auto readCorners = json::setOf<CornerPosition>(json::enumByText(fromStoredText<CornerPosition>));
    const auto corners = readCorners(QJsonDocument::fromJson(R"J(["tl","tl","br"])J").array());
    ASSERT_TRUE(corners);
    EXPECT_EQ(*corners, (std::set<CornerPosition>{CornerPosition::tl, CornerPosition::br}));
    EXPECT_FALSE(readCorners(QJsonDocument::fromJson(R"J(["tl","TL"])J").array()));
}

TEST(ProjectorResolutionJson, ReadsUnknownTextsAs1080p)
{
    struct Row { QJsonValue in; ProjectorResolution out; };
    const Row rows[] = {
        {QStringLiteral(u"WQHD (2560×1440)"), ProjectorResolution::wqhd},
        {QStringLiteral(u"HD (1920×1080)"), ProjectorResolution::hd1080p}, // the older stored text
        {QStringLiteral(u"8K (7680×4320)"), ProjectorResolution::hd1080p},
        {QStringLiteral("hd 720p (1280x720)"), ProjectorResolution::hd1080p},
        {QString(), ProjectorResolution::hd1080p},
    };
    for (const Row &row : rows)
        EXPECT_EQ(projectorResolutionFromJson(row.in), row.out) << str(row.in.toString());

    EXPECT_FALSE(projectorResolutionFromJson(QJsonValue(1080)));
    EXPECT_FALSE(projectorResolutionFromJson(QJsonValue(true)));
    EXPECT_EQ(toJson(ProjectorResolution::dci4K).toString(), QStringLiteral(u"DCI 4K (4096×2160)"));
}

TEST(ProjectorSpecJson, DefaultsForAbsentAndNullKeys)
{
    struct Row { const char *json; ProjectorResolution res; int64_t h, v; };
    const Row rows[] = {
        {"{}", ProjectorResolution::hd1080p, 600, 600},
        {R"J({"blendOverlapPx": 300})J", ProjectorResolution::hd1080p, 300, 300},
        {R"J({"blendOverlapPx": 300, "blendOverlapVerticalPx": 120})J", ProjectorResolution::hd1080p, 300, 120},
        {R"J({"blendOverlapPx": null, "blendOverlapVerticalPx": null, "resolution": null})J", ProjectorResolution::hd1080p,
         600, 600},
        {R"J({"blendOverlapVerticalPx": 0})J", ProjectorResolution::hd1080p, 600, 0},
        {R"J({"resolution": "4K UHD (3840×2160)", "blendOverlapPx": 480})J", ProjectorResolution::fourK, 480, 480},
        {R"J({"resolution": "HD (1920×1080)"})J", ProjectorResolution::hd1080p, 600, 600},
        {R"J({"resolution": "no such projector"})J", ProjectorResolution::hd1080p, 600, 600},
        {R"J({"resolution": ""})J", ProjectorResolution::hd1080p, 600, 600},
    };
    for (const Row &row : rows) {
        QString error;
        const auto spec = fromJson<ProjectorSpec>(parse(row.json), &error);
        ASSERT_TRUE(spec) << row.json << " " << str(error);
        EXPECT_EQ(spec->resolution, row.res) << row.json;
        EXPECT_EQ(spec->blendOverlapPx, row.h) << row.json;
        EXPECT_EQ(spec->blendOverlapVerticalPx, row.v) << row.json;
    }
}

TEST(ProjectorSpecJson, WrongTypesFail)
{
    for (const char *json : {R"J({"resolution": 1080})J", R"J({"blendOverlapPx": "600"})J",
                             R"J({"blendOverlapVerticalPx": "600"})J", R"J({"blendOverlapPx": 12.5})J",
                             R"J({"resolution": ["HD 1080p (1920×1080)"]})J"}) {
        QString error;
        EXPECT_FALSE(fromJson<ProjectorSpec>(parse(json), &error)) << json;
        EXPECT_FALSE(error.isEmpty()) << json;
    }
}

TEST(ProjectorSpecJson, WritesAllKeysAndRoundTrips)
{
    const ProjectorSpec spec{ProjectorResolution::wuxga, 250, 75};
    const QJsonObject o = toJson(spec);
    EXPECT_EQ(o.size(), 3);
    EXPECT_EQ(o.value(QStringLiteral("resolution")).toString(), QStringLiteral(u"WUXGA (1920×1200)"));
    EXPECT_EQ(o.value(QStringLiteral("blendOverlapPx")).toInteger(), 250);
    EXPECT_EQ(o.value(QStringLiteral("blendOverlapVerticalPx")).toInteger(), 75);
    EXPECT_EQ(fromJson<ProjectorSpec>(o, nullptr), spec);

    // Through compact text as a file would carry it.
    const QJsonObject reread = QJsonDocument::fromJson(json::compact(toJson(ProjectorSpec{}))).object();
    EXPECT_EQ(fromJson<ProjectorSpec>(reread, nullptr), ProjectorSpec{});
    EXPECT_NE(spec, ProjectorSpec{});
}
