// A screen whose group id no other screen holds (a group of one, as an earlier version saved what
// was left of a group) stands alone: every figure of every page reads as the same screen saved
// without the id, and the file keeps the id it was opened with.

#include "support/GeneratedCanvasLayout.h"
#include "support/GeneratedLoneScreen.h"
#include "support/ScreenPageLines.h"
#include "support/ShowFigures.h"
#include "support/TestSupport.h"

#include "model/GroupMembership.h"
#include "store/ProcessorChoice.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace vm {
namespace {

void openWithTheProgramsRouters(ProjectStore &store)
{
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
}

QJsonObject fileObject(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeFileObject(const QString &path, const QJsonObject &object)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(object).toJson());
}

// The screens' stored group ids by name, as the file at `path` holds them.
std::map<QString, QString> storedGroupIds(const QString &path)
{
    std::map<QString, QString> ids;
    for (const QJsonValue &value : fileObject(path).value(QStringLiteral("walls")).toArray()) {
        const QJsonObject wall = value.toObject();
        ids[wall.value(QStringLiteral("name")).toString()] = wall.value(QStringLiteral("processorGroupID")).toString();
    }
    return ids;
}

// Every figure the pages read of the show: the entries, totals and gear list, and each screen's
// statistics and signal card, each Route All did not change yet and after it.
struct Readings
{
    test::ShowFigures show;
    QStringList cards;
    test::ShowFigures routed;
    QStringList routedCards;

    bool operator==(const Readings &) const = default;
};

std::string describe(const Readings &r)
{
    return test::describe(r.show) + r.cards.join(QLatin1Char('\n')).toStdString() + "\nafter Route All:\n"
           + test::describe(r.routed) + r.routedCards.join(QLatin1Char('\n')).toStdString();
}

Readings readingsOf(const QString &path)
{
    ProjectStore store;
    openWithTheProgramsRouters(store);
    Readings r;
    if (!store.openProject(path)) {
        r.cards << QStringLiteral("not opened");
        return r;
    }
    r.show = test::showFigures(store);
    r.cards = test::screenPageLines(store.walls());
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    r.routed = test::showFigures(store);
    r.routedCards = test::screenPageLines(store.walls());
    return r;
}

class GroupOfOneStandsAloneTest : public ::testing::Test
{
protected:
    GroupOfOneStandsAloneTest() { test::clearSettings(); }
    QTemporaryDir dir;

    QString copyOfRepro(const char *name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(test::reproPath(QString::fromLatin1(name)), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
};

// Graphite 12 x 2 in two row sections under a window from (521, 337), 368 px tall, on a VX1000,
// saved once as a group of one and once alone: both read the screen alone, a 631 x 368 canvas
// on 2 ports and 2 Cat5e (as a member it read 1152 x 1536 on 5 ports), and saving keeps the id.
TEST_F(GroupOfOneStandsAloneTest, TheSectionedScreenUnderAWindowReadsAsTheSameScreenAlone)
{
    const QString groupOfOne = copyOfRepro("l3-group-of-one-sections-window-graphite-12x2-vx1000.ledproject");
    const QString alone = copyOfRepro("l3-same-screen-lone-sections-window-graphite-12x2-vx1000.ledproject");
    ASSERT_FALSE(storedGroupIds(groupOfOne).at(QStringLiteral("O")).isEmpty());

    const Readings expected = readingsOf(alone);
    ASSERT_EQ(expected.show.entries.size(), 1u);
    EXPECT_EQ(expected.show.entries.front().mainUnits, 1);
    EXPECT_EQ(expected.show.entries.front().ports, 2);
    EXPECT_EQ(test::gearCount(expected.show, QStringLiteral("Ethernet Cat5e Cable")), 2);
    EXPECT_TRUE(expected.cards.contains(QStringLiteral("statistics Canvas Resolution (pixels): 631 × 368 ~15 MHz · E2: SL · AW: Cap 1")))
        << expected.cards.join(QLatin1Char('\n')).toStdString();
    const Readings read = readingsOf(groupOfOne);
    EXPECT_TRUE(read == expected) << "group of one:\n" << describe(read) << "\nalone:\n" << describe(expected);

    // Saved (and saved again after opening that), the file keeps the group id, and reads alone.
    ProjectStore store;
    openWithTheProgramsRouters(store);
    ASSERT_TRUE(store.openProject(groupOfOne));
    EXPECT_FALSE(store.walls().front().processorGroupID);
    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    EXPECT_EQ(storedGroupIds(saved), storedGroupIds(groupOfOne));
    EXPECT_TRUE(readingsOf(saved) == expected);
}

// Lone screens of every canvas layout (row sections, bands of rows, a split column, windows of
// any size and offset) saved alone, then with one of them given a group id of its own: the
// pages read the same show either way, the saved file keeps the id, and the cards read from a
// list that holds the group of one are the screen's alone.
TEST_F(GroupOfOneStandsAloneTest, GeneratedScreensReadAsThemselvesWithAGroupIdOfTheirOwn)
{
    test::SeededGenerator gen(0x51a9eu);
    const ProcessorType processors[] = {ProcessorType::bromptonSX40, ProcessorType::bromptonM2B,
                                        ProcessorType::novaMCTRL4K,  ProcessorType::novaVX1000,
                                        ProcessorType::novaVX4S,     ProcessorType::colorlightX4};
    for (int show = 0; show < int(test::showCount(24)); ++show) {
        SCOPED_TRACE("show " + std::to_string(show));
        ProjectStore store;
        openWithTheProgramsRouters(store);
        store.newProject();
        const int64_t screens = gen.between(1, 2);
        for (int64_t i = 0; i < screens; ++i) {
            const QUuid id = i == 0 ? store.walls().front().id : store.addWall();
            ScreenWall wall = test::generatedLoneScreen(gen);
            wall.widthPanels = std::min<int64_t>(wall.widthPanels, 30);
            wall.heightRows = std::min<int64_t>(wall.heightRows, 8);
            wall.wiringRoutingMode = gen.anyCase<WiringRoutingMode>();
            store.updateWall(id, [&](ScreenWall &w) {
                wall.id = w.id;
                wall.name = QStringLiteral("S%1").arg(i + 1);
                w = wall;
            });
            setProcessorType(store, id, processors[gen.between(0, 5)]);
            store.updateWall(id, [&](ScreenWall &w) { test::layOutCanvas(w, gen); });
        }
        const QString alone = dir.filePath(QStringLiteral("alone-%1.ledproject").arg(show));
        ASSERT_TRUE(store.saveProject(alone));

        // The same file with the last screen's group id its own.
        QJsonObject object = fileObject(alone);
        QJsonArray walls = object.value(QStringLiteral("walls")).toArray();
        QJsonObject last = walls.last().toObject();
        const QString groupID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        last.insert(QStringLiteral("processorGroupID"), groupID);
        walls.replace(walls.size() - 1, last);
        object.insert(QStringLiteral("walls"), walls);
        const QString groupOfOne = dir.filePath(QStringLiteral("group-of-one-%1.ledproject").arg(show));
        writeFileObject(groupOfOne, object);

        const Readings expected = readingsOf(alone);
        const Readings read = readingsOf(groupOfOne);
        EXPECT_TRUE(read == expected) << "group of one:\n" << describe(read) << "\nalone:\n" << describe(expected);

        ProjectStore reopened;
        openWithTheProgramsRouters(reopened);
        ASSERT_TRUE(reopened.openProject(groupOfOne));
        const QString saved = dir.filePath(QStringLiteral("saved-%1.ledproject").arg(show));
        ASSERT_TRUE(reopened.saveProject(saved));
        EXPECT_EQ(storedGroupIds(saved), storedGroupIds(groupOfOne));

        // The cards read from a list as the file holds it, the group of one's id on its screen.
        std::vector<ScreenWall> held = store.walls();
        held.back().processorGroupID = QUuid::fromString(groupID);
        EXPECT_EQ(test::screenPageLines(held).join(QLatin1Char('\n')).toStdString(),
                  test::screenPageLines(store.walls()).join(QLatin1Char('\n')).toStdString());
    }
}

} // namespace
} // namespace vm
