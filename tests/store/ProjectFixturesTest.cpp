// The project files under tests/data/projects, kept for the exporters' tests: each opens through
// the store without a complaint and holds what its name promises. The same projects are built
// here through the store's own operations and saved by its save; with VM_FIXTURE_OUT set they
// are written there (to renew the files after a format change), else to a temporary folder.

#include "StoreTestSupport.h"

#include "wiring/router/WiringAutoRouter.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>

namespace vm {
namespace {

using test::makeScreen;

// A fresh store with the real router, no logo and no gear templates, so the files stay small.
void startProject(ProjectStore &store)
{
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.newProject();
    store.setLogos({});
    store.setSelectedLogoID(std::nullopt);
    store.setGearTemplates({});
}

// A copy: the operations below rewrite the list the screen lives in.
QUuid idOf(const ProjectStore &store, const QString &name)
{
    for (const ScreenWall &w : store.walls()) {
        if (w.name == name)
            return w.id;
    }
    ADD_FAILURE() << "no screen " << name.toStdString();
    return store.walls().front().id;
}

struct Fixture
{
    const char *file;
    std::function<void(ProjectStore &)> build;
    // Per screen: name, product, "g<n>" group and "p<n>" pool in order of appearance, "signal"
    // and "power" when it holds wiring of that kind: a group's is held by its first screen alone,
    // a route a later member kept from before it joined opening as gone.
    const char *expected;
};

const std::vector<Fixture> &fixtures()
{
    static const std::vector<Fixture> list = {
        {"groups.ledproject",
         [](ProjectStore &s) {
             s.setWalls({makeScreen(8, 5).named(QStringLiteral("Main Left")),
                         makeScreen(8, 5).named(QStringLiteral("Main Right")).withColour(1),
                         makeScreen(ProductType::blackOnyx, 6, 4).named(QStringLiteral("IMAG")).withColour(2),
                         makeScreen(ProductType::carbon3, 10, 2).named(QStringLiteral("Floor")).withColour(3)});
             s.combineScreens(idOf(s, QStringLiteral("Main Left")), {idOf(s, QStringLiteral("Main Right"))});
         },
         "Main Left:ROE Graphite g1 signal | Main Right:ROE Graphite g1 | IMAG:ROE Black Onyx 3 signal | "
         "Floor:ROE Carbon 3 signal"},
        {"pools.ledproject",
         [](ProjectStore &s) {
             s.setWalls({makeScreen(6, 4).named(QStringLiteral("Stage A1")),
                         makeScreen(6, 4).named(QStringLiteral("Stage A2")).withColour(1),
                         makeScreen(4, 3).named(QStringLiteral("Stage B1")).withColour(2),
                         makeScreen(4, 3).named(QStringLiteral("Stage B2")).withColour(3),
                         makeScreen(3, 3).named(QStringLiteral("Lone")).withColour(4)});
             s.combineScreens(idOf(s, QStringLiteral("Stage A1")), {idOf(s, QStringLiteral("Stage A2"))});
             s.combineScreens(idOf(s, QStringLiteral("Stage B1")), {idOf(s, QStringLiteral("Stage B2"))});
             s.linkProcessorPool(idOf(s, QStringLiteral("Stage A1")), idOf(s, QStringLiteral("Stage B1")));
         },
         "Stage A1:ROE Graphite g1 p1 signal | Stage A2:ROE Graphite g1 p1 | "
         "Stage B1:ROE Graphite g2 p1 signal | Stage B2:ROE Graphite g2 p1 | Lone:ROE Graphite signal"},
        {"projector.ledproject",
         [](ProjectStore &s) {
             s.setWalls({makeScreen(ProductType::projector, 2, 1).named(QStringLiteral("Cyc")).with([](ScreenWall &w) {
                             w.projectorSpec = ProjectorSpec{ProjectorResolution::wuxga, 320, 0};
                         }),
                         makeScreen(5, 3).named(QStringLiteral("Centre LED")).withColour(1)});
         },
         "Cyc:Projector | Centre LED:ROE Graphite signal"},
        {"custom-product.ledproject",
         [](ProjectStore &s) {
             s.setWalls({makeScreen(7, 4).named(QStringLiteral("Side")).withCustomPanels(176, 176).with([](ScreenWall &w) {
                 w.customSpec->manufacturer = QStringLiteral("Acme");
                 w.customSpec->name = QStringLiteral("P2.8 Flex");
             })});
         },
         "Side:Custom Acme P2.8 Flex signal"},
        {"wiring.ledproject",
         [](ProjectStore &s) {
             s.setWalls({makeScreen(6, 4).named(QStringLiteral("Upstage")).with([](ScreenWall &w) {
                 w.firstRowHalf = true;
             })});
             const std::vector<ScreenWall> walls = s.walls();
             s.updateWall(walls.front().id, [&](ScreenWall &w) {
                 w.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower(walls, false, 1.0, 1920.0)};
             });
         },
         "Upstage:ROE Graphite signal power"},
    };
    return list;
}

QString describe(const ProjectStore &store)
{
    std::map<QUuid, int> groups, pools;
    const auto label = [](std::map<QUuid, int> &seen, const std::optional<QUuid> &id, const char *prefix) {
        if (!id)
            return QString();
        const int n = seen.emplace(*id, static_cast<int>(seen.size()) + 1).first->second;
        return QStringLiteral(" %1%2").arg(QLatin1String(prefix)).arg(n);
    };
    QStringList parts;
    for (const ScreenWall &w : store.walls()) {
        QString text = w.name + QLatin1Char(':');
        text += w.customSpec ? QStringLiteral("Custom ") + fullName(*w.customSpec) : displayText(w.product);
        text += label(groups, w.processorGroupID, "g") + label(pools, w.processorPoolID, "p");
        if (w.signalWiring && !w.signalWiring->assignments.empty())
            text += QStringLiteral(" signal");
        if (w.powerWiring && !w.powerWiring->distros.empty())
            text += QStringLiteral(" power");
        parts << text;
    }
    return parts.join(QStringLiteral(" | "));
}

// Opens the file in a fresh store and describes what it holds.
std::string openAndDescribe(const QString &path)
{
    ProjectStore store;
    test::AlertLog alerts;
    alerts.attach(store);
    if (!store.openProject(path) || !alerts.alerts.empty())
        return "(not opened)";
    EXPECT_FALSE(store.isDirty());
    return describe(store).toStdString();
}

TEST(ProjectFixturesTest, EachFileOpensAndHoldsWhatItsNameSays)
{
    test::clearSettings();
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString outDir = qEnvironmentVariable("VM_FIXTURE_OUT", temporary.path());
    for (const Fixture &f : fixtures()) {
        const QString name = QString::fromLatin1(f.file);
        SCOPED_TRACE(f.file);

        ProjectStore store;
        startProject(store);
        f.build(store);
        store.setProjectName(projectNameFromPath(name));
        ASSERT_TRUE(store.saveProject(outDir + QLatin1Char('/') + name));
        EXPECT_EQ(openAndDescribe(outDir + QLatin1Char('/') + name), f.expected)
            << "the project built here";

        EXPECT_EQ(openAndDescribe(test::dataPath(QStringLiteral("projects/") + name)), f.expected)
            << "the kept file";
    }
}

} // namespace
} // namespace vm
