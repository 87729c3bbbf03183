// Large one-picture groups, opened as the crew opens them: the units, the signal ports, the
// weight, every gear line and the route read the same figures as opened, after Route All and
// after a width edit of the last member. The figures were taken before the planner's band
// search was made to cost what the bands hold rather than what the group holds; the wiring and
// the gear list are held as fingerprints of every chain and every line.

#include <gtest/gtest.h>

#include "support/OpenedReproShow.h"

#include "model/CustomProduct.h"
#include "model/PanelSpecs.h"
#include "model/SignalWiringData.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QCryptographicHash>
#include <QJsonDocument>

#include <functional>
#include <string>
#include <vector>

namespace vm {
namespace {

// The figures of one moment of a show.
struct Figures
{
    int64_t units = 0;
    int64_t ports = 0;
    double weightLbs = 0;
    // The first 12 hex digits of a SHA-1 over every gear line's name and count, and over every
    // screen's signal wiring as saved.
    std::string gear;
    std::string wiring;
};

struct Show
{
    const char *name;
    // A repro file, or empty for `make`'s screens saved to a file first.
    const char *file;
    std::vector<ScreenWall> (*make)();
    Figures opened;
    Figures routed;
    Figures edited;
};

QUuid fixedId(const QString &name)
{
    return QUuid::createUuidV5(QUuid(QStringLiteral("{6a3f2c1e-58d4-4b7e-9a61-0f2d9c3b7e15}")), name);
}

// Members side by side from the origin, one picture, with ids that are the same on every run.
std::vector<ScreenWall> sideBySide(int count, ScreenWall member, const std::function<void(ScreenWall &, int)> &vary)
{
    std::vector<ScreenWall> walls;
    int64_t x = 0;
    for (int i = 0; i < count; ++i) {
        ScreenWall wall = member;
        wall.id = fixedId(QStringLiteral("member %1").arg(i));
        wall.name = QStringLiteral("M%1").arg(i);
        wall.processorGroupID = fixedId(QStringLiteral("group"));
        wall.groupUnifiedMode = true;
        vary(wall, i);
        wall.groupPanelCol = x;
        x += pixelWidth(wall);
        walls.push_back(wall);
    }
    return walls;
}

// The 100-member repro's pattern twice over: ROE Graphite, Black Pearl 2 V2 and Lightking
// RD(O)4 of 4 × 60 in turn on Colorlight X4 with redundancy, row by row.
std::vector<ScreenWall> mixedTwoHundred()
{
    ScreenWall member;
    member.widthPanels = 4;
    member.heightRows = 60;
    member.processorType = ProcessorType::colorlightX4;
    member.redundancy = true;
    member.portFormula = PortFormula::simplest;
    member.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
    const ProductType products[] = {ProductType::graphite, ProductType::roeBlackPearl2V2, ProductType::lightkingRDO4};
    return sideBySide(200, member, [&](ScreenWall &wall, int i) { wall.product = products[i % 3]; });
}

// 200 Lightking RD(O)4 of 4 × 60 on Colorlight X4, one picture.
std::vector<ScreenWall> rdo4TwoHundred()
{
    ScreenWall member;
    member.product = ProductType::lightkingRDO4;
    member.widthPanels = 4;
    member.heightRows = 60;
    member.processorType = ProcessorType::colorlightX4;
    return sideBySide(200, member, [](ScreenWall &, int) {});
}

// The ten-member repro's pattern at fifty: custom 4,096 × 16 px panels, 4 × 1,000 a member.
std::vector<ScreenWall> lowPanelsFifty()
{
    ScreenWall member;
    member.product = ProductType::custom;
    CustomProduct spec;
    spec.id = fixedId(QStringLiteral("panel"));
    spec.name = QStringLiteral("C4096x16");
    spec.manufacturer = QStringLiteral("Acme");
    spec.pixelsWide = 4096;
    spec.pixelsTall = 16;
    spec.panelWidthMM = 500;
    spec.panelHeightMM = 500;
    spec.wattsPerPanel = 50;
    spec.weightLbs = 10;
    member.customSpec = spec;
    member.widthPanels = 4;
    member.heightRows = 1000;
    member.processorType = ProcessorType::colorlightX4;
    member.redundancy = true;
    member.portFormula = PortFormula::simplest;
    member.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
    return sideBySide(50, member, [](ScreenWall &, int) {});
}

std::string fingerprint(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12).toStdString();
}

class LargeOnePictureFiguresTest : public test::OpenedReproShow<::testing::TestWithParam<Show>>
{
protected:
    void openShow()
    {
        const Show &show = GetParam();
        // The store was made before the fixture cleared the settings: the power standard a test
        // before left there is set back to the program's own.
        store.setPowerStandard(PowerStandard::usa);
        if (show.make == nullptr) {
            open(QString::fromLatin1(show.file));
            return;
        }
        const QString path = dir.filePath(QStringLiteral("%1.ledproject").arg(QString::fromLatin1(show.name)));
        {
            ProjectStore writer;
            writer.newProject();
            writer.setWalls(show.make());
            writer.stopAutoSave();
            ASSERT_TRUE(writer.saveProject(path));
        }
        ASSERT_TRUE(store.openProject(path));
    }

    Figures figures() const
    {
        Figures f;
        f.units = store.pooledProcessorCount();
        f.ports = store.totalSignalPorts();
        f.weightLbs = store.totalWeightLbs();
        QByteArray gear;
        for (const GearItem &item : store.computedGearItems())
            gear += item.name.toUtf8() + ':' + QByteArray::number(qlonglong(item.calculated)) + '\n';
        f.gear = fingerprint(gear);
        QByteArray wiring;
        for (const ScreenWall &wall : store.walls()) {
            wiring += wall.id.toByteArray() + '\n';
            if (wall.signalWiring)
                wiring += QJsonDocument(toJson(*wall.signalWiring)).toJson(QJsonDocument::Compact);
        }
        f.wiring = fingerprint(wiring);
        return f;
    }

    static void expectFigures(const Figures &actual, const Figures &expected, const char *when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(actual.units, expected.units);
        EXPECT_EQ(actual.ports, expected.ports);
        EXPECT_NEAR(actual.weightLbs, expected.weightLbs, 0.005);
        EXPECT_EQ(actual.gear, expected.gear);
        EXPECT_EQ(actual.wiring, expected.wiring);
    }
};

TEST_P(LargeOnePictureFiguresTest, ReadTheSameFiguresOpenedRoutedAndEdited)
{
    const Show &show = GetParam();
    openShow();
    expectFigures(figures(), show.opened, "opened");

    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    expectFigures(figures(), show.routed, "after Route All");

    ASSERT_TRUE(store.updateWall(store.walls().back().id, [](ScreenWall &w) { ++w.widthPanels; }));
    expectFigures(figures(), show.edited, "after a width edit of the last member");
}

INSTANTIATE_TEST_SUITE_P(
    Shows, LargeOnePictureFiguresTest,
    ::testing::Values(
        Show{"MixedHundred", "one-picture-100-mixed-graphite-bp2v2-rdo4-4x60-X4-units-1.2s-edit-1.3s.ledproject", nullptr,
             {774, 3096, 487788.21, "abf52629186a", "936e6036173b"},
             {774, 3096, 487788.21, "abf52629186a", "2523281be723"},
             {778, 3112, 489057.98, "2fa51f714afa", "6978e679e83f"}},
        Show{"MixedTwoHundred", "", &mixedTwoHundred,
             {1539, 6156, 975510.14, "02f148457b55", "fad58d3f1efc"},
             {1539, 6156, 975510.14, "02f148457b55", "e5f6e486ab21"},
             {1541, 6162, 976759.37, "0cc9148ee7db", "86086d188e22"}},
        Show{"RdO4TwoHundred", "", &rdo4TwoHundred,
             {400, 1600, 913586.25, "fefa76a888e2", "fad58d3f1efc"},
             {400, 1600, 913586.25, "fefa76a888e2", "0f50d17eaba1"},
             {401, 1602, 914728.23, "449239b2c002", "49b6457aa721"}},
        Show{"LowPanelsTen", "one-picture-10-members-custom-4096x16-4x1000-X4-weight-and-gear-list-15s.ledproject", nullptr,
             {2000, 8000, 417636.80, "935855432f69", "6d016b9694b4"},
             {2000, 8000, 417636.80, "935855432f69", "71c063ef8388"},
             {2050, 8200, 428077.72, "64cf0c266203", "7c545e138395"}},
        Show{"LowPanelsFifty", "", &lowPanelsFifty,
             {10000, 40000, 2088184.00, "d005fd95c26a", "a6794465dab8"},
             {10000, 40000, 2088184.00, "d005fd95c26a", "5a83d4e62489"},
             {10050, 40200, 2098624.92, "2afbe7cf3b56", "6e3114db12d2"}}),
    [](const ::testing::TestParamInfo<Show> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vm
