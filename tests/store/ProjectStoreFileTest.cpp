/*
 * Exercises saving and opening of .ledproject files through ProjectStore, using files in a
 * temporary folder. A test usually builds a project in one store, saves it, then opens it in a
 * second store and compares, or reads the JSON directly to see which keys were written. Others
 * write JSON by hand, in older or broken forms, and check what opening makes of it. The failure
 * tests record the store's state before the call, require the same state after it and count the
 * alerts shown. Sample values are chosen to differ from the defaults, since a lost key would
 * otherwise come back unnoticed.
 */
#include "StoreTestSupport.h"

#include "model/GearTemplateLibrary.h"
#include "model/ProductType.h"
#include "store/DefaultLogo.h"
#include "support/FileSystemFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace vm {
namespace {

using test::readFile;
using test::systemErrorText;

// ASSERT_TRUE compiles here because the function returns void. When the open fails it leaves this
// helper alone, so the calling test is marked as failed but runs on. WriteOnly empties an existing
// file first, which lets a loop reuse one path without the tail of a longer earlier file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Text that does not parse, or whose top level is no object, gives an empty object and no error. A
// check that a key is absent therefore proves something only next to a check for a key that must
// be there.
QJsonObject readObject(const QString &path)
{
    return QJsonDocument::fromJson(readFile(path)).object();
}

// Writes past the store, so a test can put down keys and combinations that saving would not
// produce.
void writeObject(const QString &path, const QJsonObject &object)
{
    writeFile(path, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A project that holds every kind of record the file carries.
void buildRichProject(ProjectStore &store)
{
    store.newProject();
    // Main and Side get this id and the projector does not. The routing test relies on that: an
    // edit of Main must cause one route call for the pair.
    const QUuid group = QUuid::createUuid();

    ScreenWall main = test::makeScreen(8, 5).named(QStringLiteral("Main"));
    main.firstRowHalf = true;
    main.cornerTiles = {CornerPosition::tl, CornerPosition::br};
    main.triangleTiles = {TrianglePosition::tr};
    main.bigTriangleTiles = {BigTrianglePosition::bl};
    main.selectedSpecialFixtures = {QStringLiteral("Ladder")};
    main.processorGroupID = group;
    main.subgroupID = QUuid::createUuid();
    main.processorPoolID = QUuid::createUuid();
    // Fractions such as 72.5, and 0.125 below, have an exact binary form, so comparing a reopened
    // project with == does not hinge on rounding.
    main.brightnessPercent = 72.5;
    main.screenPowerStandard = PowerStandard::euroLight1P;
    main.canvasSplitCol = 4;
    main.canvasSplitRows = 2;
    main.manualCanvasWidth = 3840;
    main.manualCanvasOffsetY = 16;
    main.pillOffsetFX = 0.125;
    // The panel coordinates carry main.id, so the id has to stay as it is from here on. PanelCoord
    // takes column, row and screen id in that order.
    main.signalWiring = SignalWiringData{{SignalPortAssignment{XDPortID{1, XDSection::c, 7},
                                                               {PanelCoord{0, 0, main.id}, PanelCoord{0, 1, main.id}}}}};
    PowerDistro distro = PowerDistro::create(0);
    distro.socapexOutputs.front().circuits.front().panelChain = {PanelCoord{2, 3, main.id}};
    distro.socapexOutputs.front().isManuallyAdded = true;
    main.powerWiring = PowerWiringData{{distro}};

    ScreenWall side = test::makeScreen(3, 3).named(QStringLiteral("Side"));
    side.product = ProductType::custom;
    // The optional must hold a value before the lines below write through it. The save-failure
    // test also writes to customSpec of this screen without checking it.
    side.customSpec = CustomProduct{};
    side.customSpec->name = QStringLiteral("Strip");
    side.customSpec->pixelsWide = 320;
    side.customSpec->wattsPerPanel = 95.5;
    side.processorGroupID = group;
    side.groupPanelCol = 8;

    ScreenWall projector = test::makeScreen(2, 1).named(QStringLiteral("Beamer"));
    projector.product = ProductType::projector;
    projector.projectorSpec = ProjectorSpec{ProjectorResolution::wuxga, 400, 300};

    // The order is part of the contract with the tests: they reach Main as walls()[0], Side as
    // walls()[1] and the projector as walls()[2].
    store.setWalls({main, side, projector});
    // The length is given explicitly: one byte 0x89 plus the 16 characters after it make 17,
    // without the terminating zero. A lone 0x89 is not valid UTF-8, so the image can survive a
    // JSON file only in an encoded form.
    store.addLogo(QStringLiteral("Client"), QByteArray("\x89PNG client bytes", 17));
    store.setSummaryPDFVersion(3);
    store.setMediaGuideVersion(2);
    ManualAddition addition;
    addition.clientID = QStringLiteral("ACME");
    addition.itemName = QStringLiteral("Truss 2m");
    addition.qty = 6;
    addition.category = GearCategory::riggingHardware;
    store.setManualAdditions({addition});
    // One override sets just its first value and the other just its second, so a round trip that
    // turns an unset half into a number, or drops it, shows up in the comparison.
    store.setGearOverrides({{QStringLiteral("Cable"), GearOverride{12, std::nullopt}},
                            {QStringLiteral("Shackle"), GearOverride{std::nullopt, 4}}});
    // Edits the first template the new project came with and appends one of its own, so the list
    // holds both a changed built-in and an entry the library does not know. front() needs the list
    // to be non-empty.
    std::vector<GearTemplate> templates = store.gearTemplates();
    templates.front().rate = 9.5;
    templates.front().notes = QStringLiteral("edited");
    GearTemplate own;
    own.name = QStringLiteral("Haze machine");
    own.quantityMode = QuantityMode::perScreen;
    own.rate = 1;
    templates.push_back(own);
    store.setGearTemplates(templates);
    // These flags come back as true when their keys are missing from a file, so false is the value
    // that proves they were written and read.
    store.setOverlayShowTitles(false);
    store.setOverlayShowProcessorZones(false);
    store.setOverlayShowSmpte(false);
}

// googletest creates a new fixture object for each test, so the folder is new each time and is
// removed with its contents when the object is destroyed.
class ProjectFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings outlive a single store, so they are cleared before each test; otherwise recent
        // projects and user settings from an earlier test would show up in this one. If the folder
        // assertion below fails, the test body does not run.
        test::clearSettings();
        ASSERT_TRUE(dir.isValid());
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(ProjectFileTest, SaveThenOpenGivesTheSameProject)
{
    ProjectStore saved;
    buildRichProject(saved);
    // The name has to match the file's base name. Opening takes the project name from the file
    // name, so any other name here would make the projectData comparison below fail.
    saved.setProjectName(QStringLiteral("Rich"));
    const QString file = path(QStringLiteral("Rich.ledproject"));
    ASSERT_TRUE(saved.saveProject(file));
    EXPECT_FALSE(saved.isDirty());
    EXPECT_EQ(saved.currentProjectURL(), file);

    ProjectStore opened;
    int loads = 0;
    QObject::connect(&opened, &ProjectStore::projectDidLoad, [&] { ++loads; });
    ASSERT_TRUE(opened.openProject(file));
    EXPECT_EQ(opened.projectData(), saved.projectData());
    EXPECT_EQ(opened.walls(), saved.walls());
    EXPECT_EQ(opened.gearTemplates(), saved.gearTemplates());
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(opened.isDirty());
    EXPECT_FALSE(opened.isAutoSaveScheduled());
    EXPECT_EQ(opened.currentProjectURL(), file);
    // value(0) gives an empty string for an empty list, so a missing entry fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(opened.recentProjects().urls().value(0), QDir::cleanPath(file));
}

// Wiring is re-routed only when the signal layout changes, power not at all on a resize: a
// screen that shrank, emptied or lost its extra processors keeps wiring its present size would
// not give. The program writes such files, and they open as they were saved.
TEST_F(ProjectFileTest, WiringAScreenOutgrewOpensAsSaved)
{
    ProjectStore saved;
    saved.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    ScreenWall big = test::makeScreen(ProductType::graphite, 8, 6).named(QStringLiteral("Big"));
    big.extraProcessors = 20;
    // The copy is taken before any wiring is set, and the power router works on this copy while
    // its result goes into big.
    const std::vector<ScreenWall> alone{big};
    big.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower(alone, false, 1.0, 1800.0)};
    // A port on a backup of the last extra unit, as the port picker offers them, holding the last
    // panel of the largest screen (its bottom special-tile row).
    big.processorRedundancy = true;
    // Column 999 and row 1001 are the highest coordinates that opening accepts; the refusal cases
    // further down expect the limits 0 to 999 and 0 to 1001. Both screens made from big are far
    // smaller than that, so checking the chain against the present size would refuse the file.
    big.signalWiring = SignalWiringData{{SignalPortAssignment{XDPortID{41, XDSection::d, 10},
                                                              {PanelCoord{999, 1001, big.id}}}}};
    ScreenWall emptied = big;
    // Both copies need ids of their own because a file with a repeated screen id is refused. Their
    // chains still name big.id, which belongs to no screen in the saved project, and that must not
    // stop the file from opening either.
    emptied.id = newUuid();
    emptied.widthPanels = 0;
    ScreenWall shrunk = big;
    shrunk.id = newUuid();
    shrunk.widthPanels = 2;
    shrunk.heightRows = 1;
    shrunk.extraProcessors = 0;
    saved.setWalls({emptied, shrunk});
    const QString file = path(QStringLiteral("Outgrown.ledproject"));
    ASSERT_TRUE(saved.saveProject(file));

    ProjectStore opened;
    test::AlertLog alerts;
    alerts.attach(opened);
    ASSERT_TRUE(opened.openProject(file));
    EXPECT_TRUE(alerts.alerts.empty());
    // Compared with what the saving store holds, not with the two local screens, so the check
    // covers the file round trip and not what setWalls does.
    EXPECT_EQ(opened.walls(), saved.walls());
}

// Runs Python's json.tool over a saved file, so the syntax is judged by a parser other than Qt's.
// It then checks by key which names are written and which are left out. Without python3 the whole
// test is skipped, including the key checks.
TEST_F(ProjectFileTest, TheFileIsCompactJsonThatAnIndependentReaderAccepts)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    ProjectStore store;
    buildRichProject(store);
    const QString file = path(QStringLiteral("Checked.ledproject"));
    ASSERT_TRUE(store.saveProject(file));

    QProcess tool;
    tool.start(python, {QStringLiteral("-m"), QStringLiteral("json.tool"), file});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QByteArray bytes = readFile(file);
    // A line break inside a JSON string is written as an escape, so a raw newline byte could come
    // only from indented output.
    EXPECT_FALSE(bytes.contains('\n'));
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    // The processor zones flag is stored under the key overlayShowSX40. The two names must not be
    // mixed up: a file with the other key would open with the zones shown.
    EXPECT_EQ(object.value(QStringLiteral("overlayShowSX40")), QJsonValue(false));
    EXPECT_FALSE(object.contains(QStringLiteral("overlayShowProcessorZones")));
    // At the top level, brightnessPercent and logoImageData are read from older files but not
    // written. Brightness is stored with each screen, and images go into the logos list.
    EXPECT_FALSE(object.contains(QStringLiteral("brightnessPercent")));
    EXPECT_FALSE(object.contains(QStringLiteral("logoImageData")));
    // UUIDs as upper-case text without braces.
    const QString id = object.value(QStringLiteral("selectedLogoID")).toString();
    EXPECT_EQ(id, id.toUpper());
    // 32 hex digits and 4 hyphens make 36; braces would make it 38. The size also catches a
    // missing key, since an empty string would pass the upper-case comparison.
    EXPECT_EQ(id.size(), 36);
}

// Empty logos and templates are treated as absent and replaced on opening by the default logo and
// the built-in templates, so a project cannot be reopened without them. Manual additions and gear
// overrides differ: they are written even when empty, as [] and {}.
TEST_F(ProjectFileTest, EmptyLogosAndTemplatesAreLeftOutAndComeBackOnOpening)
{
    ProjectStore store;
    store.newProject();
    store.setLogos({});
    store.setSelectedLogoID(std::nullopt);
    store.setGearTemplates({});
    const QString file = path(QStringLiteral("Bare.ledproject"));
    ASSERT_TRUE(store.saveProject(file));
    const QJsonObject object = readObject(file);
    EXPECT_FALSE(object.contains(QStringLiteral("logos")));
    EXPECT_FALSE(object.contains(QStringLiteral("selectedLogoID")));
    EXPECT_FALSE(object.contains(QStringLiteral("gearTemplates")));
    EXPECT_EQ(object.value(QStringLiteral("manualAdditions")), QJsonValue(QJsonArray()));
    EXPECT_EQ(object.value(QStringLiteral("gearOverrides")), QJsonValue(QJsonObject()));

    ProjectStore opened;
    ASSERT_TRUE(opened.openProject(file));
    ASSERT_EQ(opened.logos().size(), 1u);
    EXPECT_EQ(opened.logos().front().name, QStringLiteral("Default Logo"));
    EXPECT_EQ(opened.logos().front().imageData, *defaultLogoImageData());
    // The saved project had no selection, so opening must also select the logo it adds.
    EXPECT_EQ(opened.selectedLogoID(), opened.logos().front().id);
    EXPECT_EQ(opened.gearTemplates(), builtInGearTemplates());
}

TEST_F(ProjectFileTest, OpeningMergesTheLibraryWithoutTouchingStoredTemplates)
{
    ProjectStore store;
    store.newProject();
    std::vector<GearTemplate> templates = store.gearTemplates();
    // Erasing index 1 would need just two templates. With a third, the old place of the removed
    // one differs from the end of the list, so the last check can tell the two apart.
    ASSERT_GE(templates.size(), 3u);
    // A copy, not a reference: after the erase, index 1 holds the next template.
    const GearTemplate removed = templates[1];
    templates.erase(templates.begin() + 1);
    templates[0].spare = 7;
    templates[0].rate = 2.5;
    templates[0].notes = QStringLiteral("our own note");
    store.setGearTemplates(templates);
    const QString file = path(QStringLiteral("Gear.ledproject"));
    ASSERT_TRUE(store.saveProject(file));

    ProjectStore opened;
    ASSERT_TRUE(opened.openProject(file));
    const auto &merged = opened.gearTemplates();
    // One built-in was removed and one is added back, so the size equals the library's again. A
    // merge that failed to recognise the edited first template would add a second copy of it and
    // make the list longer.
    ASSERT_EQ(merged.size(), builtInGearTemplates().size());
    EXPECT_EQ(merged.front(), templates.front()); // spare, rate and notes as the user left them
    EXPECT_EQ(merged.back(), removed);            // the removed built-in comes back at the end
}

TEST_F(ProjectFileTest, OlderFilesAreMigrated)
{
    // Stays at its default brightness. A brightness stored for the whole project is applied to
    // such a screen, while atSixty has a value of its own and keeps it: with 80 in the file the
    // two end at 80 and 60.
    ScreenWall atHundred;
    ScreenWall atSixty;
    atSixty.brightnessPercent = 60;
    const QJsonArray walls{toJson(atHundred), toJson(atSixty)};
    // One older form of the file: the keys added to a minimal project, and what the opened store
    // must then hold. Several checks index walls or logos directly, so a check that depends on a
    // count has to assert it first.
    struct Case
    {
        const char *what;
        QJsonObject extra;
        std::function<void(const ProjectStore &)> check;
    };
    const Case cases[] = {
        {"brightness 80", {{"brightnessPercent", 80}},
         [](const ProjectStore &s) {
             EXPECT_EQ(s.walls()[0].brightnessPercent, 80);
             EXPECT_EQ(s.walls()[1].brightnessPercent, 60);
         }},
        {"brightness 100", {{"brightnessPercent", 100}},
         [](const ProjectStore &s) {
             EXPECT_EQ(s.walls()[0].brightnessPercent, 100);
             EXPECT_EQ(s.walls()[1].brightnessPercent, 60);
         }},
        {"logoImageData", {{"logoImageData", QString::fromLatin1(QByteArray("logo bytes").toBase64())}},
         [](const ProjectStore &s) {
             ASSERT_EQ(s.logos().size(), 1u);
             EXPECT_EQ(s.logos()[0].name, QStringLiteral("Logo"));
             EXPECT_EQ(s.logos()[0].imageData, QByteArray("logo bytes"));
             EXPECT_EQ(s.selectedLogoID(), s.logos()[0].id);
         }},
        {"no overlay keys", {},
         [](const ProjectStore &s) {
             EXPECT_TRUE(s.overlayShowTitles() && s.overlayShowLogo() && s.overlayShowProcessorZones()
                         && s.overlayShowCoords() && s.overlayShowLabels() && s.overlayShowGuides()
                         && s.overlayShowSmpte());
             EXPECT_EQ(s.summaryPDFVersion(), 0);
             EXPECT_TRUE(s.manualAdditions().empty());
             EXPECT_TRUE(s.gearOverrides().empty());
         }},
        {"overlayShowSX40 off", {{"overlayShowSX40", false}},
         [](const ProjectStore &s) {
             EXPECT_FALSE(s.overlayShowProcessorZones());
             EXPECT_TRUE(s.overlayShowTitles());
         }},
    };
    for (const Case &c : cases) {
        QJsonObject object = c.extra;
        object.insert(QStringLiteral("projectName"), QStringLiteral("Old name"));
        object.insert(QStringLiteral("walls"), walls);
        // The path is the same in each round and is overwritten. Its base name, Show 2, differs
        // from the stored Old name to show that the file name wins.
        const QString file = path(QStringLiteral("Show 2.ledproject"));
        writeObject(file, object);
        ProjectStore store;
        // Gives the store a value that differs from the default before opening. A missing key must
        // reset the flag to true, not leave what the store held before.
        store.setOverlayShowTitles(false);
        ASSERT_TRUE(store.openProject(file)) << c.what;
        EXPECT_EQ(store.projectName(), QStringLiteral("Show 2")) << c.what;
        // The checks run inside lambdas, where a failure message would name just the line. The
        // trace adds the case. An ASSERT in such a lambda leaves the lambda, and the loop goes on
        // with the next case.
        SCOPED_TRACE(c.what);
        c.check(store);
    }
}

// The selected id and the image shown are resolved separately: opening keeps an id that matches no
// logo, and selectedLogoImageData falls back to the first logo's image.
TEST_F(ProjectFileTest, AStoredSelectionNamingNoLogoIsKept)
{
    ProjectStore store;
    store.newProject();
    const QUuid stray = QUuid::createUuid();
    store.setSelectedLogoID(stray);
    const QString file = path(QStringLiteral("Stray.ledproject"));
    ASSERT_TRUE(store.saveProject(file));
    ProjectStore opened;
    ASSERT_TRUE(opened.openProject(file));
    EXPECT_EQ(opened.selectedLogoID(), stray);
    EXPECT_EQ(opened.selectedLogoImageData(), opened.logos().front().imageData);
}

TEST_F(ProjectFileTest, OpeningKeepsTheSavedWiringUntilAnEditChangesTheLayout)
{
    ProjectStore store;
    buildRichProject(store);
    const QString file = path(QStringLiteral("Wired.ledproject"));
    ASSERT_TRUE(store.saveProject(file));

    ProjectStore opened;
    std::vector<test::RouteCall> log;
    opened.setSignalRouter(test::recordingRouter(log));
    ASSERT_TRUE(opened.openProject(file));
    // The hand-made wiring of Main is not what a router would produce, so an empty log and equal
    // wiring together show that opening did not route again.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(opened.walls()[0].signalWiring, store.walls()[0].signalWiring);
    // Opening must take the loaded screens as the last known layout. With an outdated snapshot,
    // the first harmless edit, such as the rename below, would look like a layout change and
    // replace the saved wiring.
    EXPECT_EQ(opened.lastSignalLayoutSnapshot(), opened.signalLayoutSnapshot());

    opened.updateWall(opened.walls()[2].id, [](ScreenWall &w) { w.name = QStringLiteral("Renamed"); });
    EXPECT_TRUE(log.empty());
    opened.updateWall(opened.walls()[0].id, [](ScreenWall &w) { w.widthPanels = 9; });
    EXPECT_EQ(log.size(), 1u); // the group of Main and Side; the projector stands alone
    EXPECT_EQ(test::routedBy(opened.walls()[0]), 1);
}

TEST_F(ProjectFileTest, OpeningLeavesUserSettingsAndCustomProductsAlone)
{
    ProjectStore store;
    store.setUseMetric(true);
    store.setPowerStandard(PowerStandard::euroHeavy);
    store.addCustomProduct(CustomProduct{});
    const QString file = path(QStringLiteral("Settings.ledproject"));
    ASSERT_TRUE(store.saveProject(file));
    // Changed after saving and before the same store opens the file again, so a value of 55
    // afterwards shows that opening did not touch it.
    store.setGlobalBrightness(55);
    ASSERT_TRUE(store.openProject(file));
    EXPECT_TRUE(store.useMetric());
    EXPECT_EQ(store.powerStandard(), PowerStandard::euroHeavy);
    EXPECT_EQ(store.globalBrightness(), 55);
    // Exactly one: opening neither drops the user's custom product nor adds it a second time.
    EXPECT_EQ(store.customProducts().size(), 1u);
}

TEST_F(ProjectFileTest, FilesThatCannotBeOpenedShowTheAlertAndLeaveTheProjectUntouched)
{
    // One unusable file. The reason is matched as a part of the second details line, so some cases
    // give the whole sentence and others just its telling part. An empty QByteArray is a file of
    // zero bytes, which is not the same as no file.
    struct Case
    {
        const char *what;
        std::optional<QByteArray> contents; // none: no file at all
        const char *reason;                  // what the alert's details say, besides the file's name
    };
    ScreenWall valid = test::makeScreen(2, 2).named(QStringLiteral("V"));
    // Starts from a screen that opens normally and lets the case spoil it, so the refusal can come
    // just from that edit. The result is the JSON text of a project with this one screen.
    auto withWall = [&](const std::function<void(QJsonObject &)> &edit) {
        QJsonObject wall = toJson(valid);
        edit(wall);
        return QJsonDocument(QJsonObject{{"projectName", "P"}, {"walls", QJsonArray{wall}}}).toJson();
    };
    // In the expected texts, screens are counted from 1 while the indexes in a key path count from
    // 0. For example, walls [{},7] must blame Screen 2, because the empty object before it is
    // accepted as a screen of defaults.
    const Case cases[] = {
        {"missing file", std::nullopt, "No such file or directory"},
        {"empty file", QByteArray(), "Not valid JSON"},
        {"not JSON", QByteArray("this is no project"), "Not valid JSON: illegal value at byte 1."},
        {"a JSON array", QByteArray("[]"), "does not hold a JSON object"},
        {"missing projectName", QByteArray(R"({"walls":[]})"), "missing \"projectName\""},
        {"missing walls", QByteArray(R"({"projectName":"P"})"), "missing \"walls\""},
        {"wrong type", QByteArray(R"({"projectName":"P","walls":[],"summaryPDFVersion":"three"})"),
         "invalid value for \"summaryPDFVersion\""},
        {"undecodable screen", withWall([](QJsonObject &w) { w.insert("frequency", "61 Hz"); }),
         "Screen 1 “V”: invalid value for \"frequency\"."},
        {"undecodable wiring deep inside a screen",
         withWall([](QJsonObject &w) {
             QJsonObject panel = toJson(PanelCoord{0, 0, QUuid()});
             panel.insert("row", "12");
             QJsonObject assignment = toJson(SignalPortAssignment{XDPortID{0, XDSection::a, 1}, {}});
             // The good panel comes first and the spoiled one second, so the path must say
             // panelChain[1]; a reader that lost count would report index 0.
             assignment.insert("panelChain", QJsonArray{toJson(PanelCoord{}), panel});
             w.insert("signalWiring", QJsonObject{{"assignments", QJsonArray{assignment}}});
         }),
         "Screen 1 “V”: invalid value for \"signalWiring.assignments[0].panelChain[1].row\"."},
        {"a screen that is no object",
         QByteArray(R"({"projectName":"P","walls":[{},7]})"), "Screen 2: not a screen record."},
        // Files that decode but would stall or break the program.
        {"a billion panels", withWall([](QJsonObject &w) { w.insert("widthPanels", 1000000000); }),
         "Screen 1 “V”: \"widthPanels\" must lie between 0 and 1000."},
        {"1001 rows", withWall([](QJsonObject &w) { w.insert("heightRows", 1001); }),
         "Screen 1 “V”: \"heightRows\" must lie between 0 and 1000."},
        {"negative width", withWall([](QJsonObject &w) { w.insert("widthPanels", -3); }),
         "Screen 1 “V”: \"widthPanels\" must lie between 0 and 1000."},
        {"extra processors past the stepper", withWall([](QJsonObject &w) { w.insert("extraProcessors", 1e15); }),
         "Screen 1 “V”: \"extraProcessors\" must lie between 0 and 20."},
        {"a chain panel in the last row a number can hold",
         withWall([](QJsonObject &w) {
             const QUuid id = QUuid::fromString(w.value("id").toString());
             // INT64_MAX leaves no room to add 1 without overflow, so the row has to be refused
             // before anything calculates with it. The limit in the message is 1001 although the
             // screen is 2 by 2: the check is against the largest screen, not this one.
             const SignalPortAssignment assignment{XDPortID{0, XDSection::a, 1}, {PanelCoord{0, INT64_MAX, id}}};
             w.insert("signalWiring", toJson(SignalWiringData{{assignment}}));
         }),
         "Screen 1 “V”: \"signalWiring.assignments[0].panelChain[0].row\" must lie between 0 and 1001."},
        {"a port number below any port",
         withWall([](QJsonObject &w) {
             // The lowest 64-bit number: subtracting 1 to get an index from it would overflow, so
             // the range check has to come first here too.
             const SignalPortAssignment assignment{XDPortID{0, XDSection::a, INT64_MIN}, {}};
             w.insert("signalWiring", toJson(SignalWiringData{{assignment}}));
         }),
         "\"signalWiring.assignments[0].portID.portNumber\" must lie between 1 and 40."},
        {"a port number past any processor's outputs",
         withWall([](QJsonObject &w) {
             const SignalPortAssignment assignment{XDPortID{0, XDSection::a, 41}, {}};
             w.insert("signalWiring", toJson(SignalWiringData{{assignment}}));
         }),
         "Screen 1 “V”: \"signalWiring.assignments[0].portID.portNumber\" must lie between 1 and 40."},
        {"a manual canvas no field takes",
         withWall([](QJsonObject &w) {
             // Both sizes are out of range but just the width is expected in the message: checking
             // stops at the first bad value, and the details hold one reason line.
             w.insert("manualCanvasWidth", -1'000'000);
             w.insert("manualCanvasHeight", -1'000'000);
         }),
         "Screen 1 “V”: \"manualCanvasWidth\" must lie between 1 and 1000000."},
        {"a negative section gap", withWall([](QJsonObject &w) { w.insert("canvasColSpacingX", -5); }),
         "Screen 1 “V”: \"canvasColSpacingX\" must lie between 0 and 1000000."},
        {"a negative colour", withWall([](QJsonObject &w) { w.insert("colorIndex", -1); }),
         "Screen 1 “V”: \"colorIndex\" must be at least 0."},
        {"a power circuit's panel past the widest screen",
         withWall([](QJsonObject &w) {
             PowerDistro distro = PowerDistro::create(0);
             // With at most 1000 panels across, columns run from 0 to 999, so 1000 is the first
             // one refused. The differing indexes 2 and 4 show that the path names the right
             // output and circuit.
             distro.socapexOutputs[2].circuits[4].panelChain = {PanelCoord{1000, 0, QUuid()}};
             w.insert("powerWiring", toJson(PowerWiringData{{distro}}));
         }),
         "Screen 1 “V”: \"powerWiring.distros[0].socapexOutputs[2].circuits[4].panelChain[0].col\" must lie "
         "between 0 and 999."},
        {"a legacy brightness of the whole project",
         QByteArray(R"({"projectName":"P","walls":[],"brightnessPercent":1e308})"),
         "\"brightnessPercent\" must lie between 0 and 100."},
        {"zero custom pixels",
         withWall([](QJsonObject &w) {
             QJsonObject spec = toJson(CustomProduct{});
             spec.insert("pixelsWide", 0);
             w.insert("customSpec", spec);
         }),
         "\"customSpec.pixelsWide\" must lie between 1 and 4096."},
        {"5000 custom pixels",
         withWall([](QJsonObject &w) {
             QJsonObject spec = toJson(CustomProduct{});
             spec.insert("pixelsTall", 5000);
             w.insert("customSpec", spec);
         }),
         "\"customSpec.pixelsTall\" must lie between 1 and 4096."},
        {"zero split rows", withWall([](QJsonObject &w) { w.insert("canvasSplitRows", 0); }),
         "\"canvasSplitRows\" must lie between 1 and 1000."},
        {"zero split columns", withWall([](QJsonObject &w) { w.insert("canvasSplitCols", 0); }),
         "\"canvasSplitCols\" must lie between 1 and 1000."},
        {"overlap as wide as the projector",
         withWall([](QJsonObject &w) {
             // The upper limit depends on the resolution: an image 1280 pixels wide allows an
             // overlap of at most 1279, so that at least one pixel column stays outside it.
             w.insert("projectorSpec", toJson(ProjectorSpec{ProjectorResolution::hd720p, 1280, 600}));
         }),
         "\"projectorSpec.blendOverlapPx\" must lie between 0 and 1279."},
        {"repeated screen id",
         QJsonDocument(QJsonObject{{"projectName", "P"}, {"walls", QJsonArray{toJson(valid), toJson(valid)}}}).toJson(),
         "Screen 2 “V”: its id is used by an earlier screen."},
        // Crafted: the group's screens and the lone screen would be routed as one.
        {"a group whose id is a lone screen's",
         readFile(test::reproPath(QStringLiteral("group-id-equals-a-lone-screens-id-edit-drops-its-power.ledproject"))),
         "Screen 1 “Main Left”: its processorGroupID is the id of Screen 3 “IMAG”, which is in no group."},
    };
    for (const Case &c : cases) {
        ProjectStore store;
        // Each case gets its own store, saved once and then renamed, so that an open which wrongly
        // reset the dirty flag, timer, path or contents would be seen.
        buildRichProject(store);
        const QString current = path(QStringLiteral("Current.ledproject"));
        ASSERT_TRUE(store.saveProject(current));
        store.setProjectName(QStringLiteral("Edited")); // dirty, timer running
        const ProjectData before = store.projectData();
        const QStringList recents = store.recentProjects().urls();
        test::AlertLog alerts;
        alerts.attach(store);
        int loads = 0;
        QObject::connect(&store, &ProjectStore::projectDidLoad, [&] { ++loads; });

        const QString file = path(QStringLiteral("Broken.ledproject"));
        // The name is shared by the cases, so a file left by the previous one has to go; otherwise
        // the missing-file case would find it.
        QFile::remove(file);
        if (c.contents)
            writeFile(file, *c.contents);
        EXPECT_FALSE(store.openProject(file)) << c.what;

        ASSERT_EQ(alerts.alerts.size(), 1u) << c.what;
        EXPECT_EQ(alerts.alerts[0].first, QStringLiteral("Could not open project"));
        EXPECT_EQ(alerts.alerts[0].second, QStringLiteral("The file could not be read or is not a valid LED project."));
        // The snapshot is compared as a whole: a file that fails at its second screen must not
        // leave the first one behind in the store.
        EXPECT_EQ(store.projectData(), before) << c.what;
        EXPECT_EQ(store.currentProjectURL(), current) << c.what;
        EXPECT_TRUE(store.isDirty()) << c.what;
        EXPECT_TRUE(store.isAutoSaveScheduled()) << c.what;
        EXPECT_EQ(store.recentProjects().urls(), recents) << c.what;
        EXPECT_EQ(loads, 0) << c.what;
        ASSERT_EQ(alerts.details.size(), 1u);
        const QStringList details = alerts.details[0].split(QLatin1Char('\n'));
        // The details are exactly two lines, the file's name without its folder and then one
        // reason.
        ASSERT_EQ(details.size(), 2) << alerts.details[0].toStdString();
        EXPECT_EQ(details[0], QStringLiteral("Broken.ledproject")) << c.what;
        EXPECT_TRUE(details[1].contains(QString::fromUtf8(c.reason))) << c.what << ": " << details[1].toStdString();
    }
}

// Keys the reader does not know are ignored, so a file with additional fields still opens.
TEST_F(ProjectFileTest, AnExtraKeyOpensNormally)
{
    QJsonObject object{{"projectName", "P"}, {"walls", QJsonArray{toJson(ScreenWall{})}}, {"futureFeature", 42}};
    const QString file = path(QStringLiteral("Extra.ledproject"));
    writeObject(file, object);
    ProjectStore store;
    EXPECT_TRUE(store.openProject(file));
    EXPECT_EQ(store.projectName(), QStringLiteral("Extra"));
}

TEST_F(ProjectFileTest, ASaveThatCannotWriteIsReportedAndKeepsTheProjectDirty)
{
    test::ReadOnlyFolder readOnly;
    test::SmallDiskFolder smallDisk(16);
    // One way for a save to fail. prepare may change the store or the folder before it returns the
    // target path. olderFileExpected is true where the target is the file saved earlier, which
    // must then still exist.
    struct Case
    {
        const char *what;
        bool available;
        std::function<QString(ProjectStore &, const QString &dir)> prepare; // returns the target
        bool olderFileExpected;
        QStringList reasons; // the alert names one of these; empty: any reason
    };
    const Case cases[] = {
        {"folder does not exist", true,
         [](ProjectStore &, const QString &d) { return d + QStringLiteral("/missing/Show.ledproject"); }, false,
         {systemErrorText(ENOENT)}},
        {"target is a folder", true,
         [](ProjectStore &, const QString &d) {
             QDir().mkpath(d + QStringLiteral("/Folder.ledproject"));
             return d + QStringLiteral("/Folder.ledproject");
         },
         false, {}},
        {"read-only folder", readOnly.isValid(),
         [&](ProjectStore &, const QString &) { return readOnly.filePath(QStringLiteral("Show.ledproject")); }, false,
         {systemErrorText(EACCES), systemErrorText(EROFS)}},
        {"disk full", smallDisk.isValid(),
         [&](ProjectStore &, const QString &) { return smallDisk.filePath(QStringLiteral("Show.ledproject")); }, false,
         {systemErrorText(ENOSPC)}},
        {"a screen holds NaN", true,
         [](ProjectStore &s, const QString &d) {
             // JSON has no NaN or infinity, so the save has to fail instead of writing something
             // else in their place. The target is the good older file, and the byte comparison
             // below shows that it was not cut short on the way.
             s.updateWall(s.walls()[0].id, [](ScreenWall &w) { w.brightnessPercent = std::nan(""); });
             return d + QStringLiteral("/Older.ledproject");
         },
         true, {}},
        {"a custom spec holds infinity", true,
         [](ProjectStore &s, const QString &d) {
             s.updateWall(s.walls()[1].id, [](ScreenWall &w) { w.customSpec->weightLbs = INFINITY; });
             return d + QStringLiteral("/Older.ledproject");
         },
         true, {}},
    };
    QStringList skipped;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.available) {
            skipped << QString::fromLatin1(c.what);
            continue;
        }
        // A folder per case keeps the target of one case from being mistaken for the result of
        // another.
        QTemporaryDir caseDir;
        ProjectStore store;
        buildRichProject(store);
        const QString older = caseDir.filePath(QStringLiteral("Older.ledproject"));
        ASSERT_TRUE(store.saveProject(older));
        const QByteArray olderBytes = readFile(older);
        // Makes the store dirty after its good save, so the failed save below has a dirty flag to
        // preserve.
        store.setProjectName(QStringLiteral("Unsaved change"));
        const QString target = c.prepare(store, caseDir.path());
        test::AlertLog alerts;
        alerts.attach(store);

        EXPECT_FALSE(store.saveProject(target));
        EXPECT_TRUE(store.isDirty());
        // The path of the last good save stays current; the failed target must not take its place.
        EXPECT_EQ(store.currentProjectURL(), older);
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].first, QStringLiteral("Could not save project"));
        const QString text = alerts.alerts[0].second;
        EXPECT_TRUE(text.contains(target)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Unknown error"))) << text.toStdString();
        if (!c.reasons.isEmpty()) {
            EXPECT_TRUE(std::any_of(c.reasons.begin(), c.reasons.end(),
                                    [&](const QString &reason) { return text.contains(reason); }))
                << text.toStdString();
        }
        EXPECT_EQ(readFile(older), olderBytes); // the older file stays whole
        if (!c.olderFileExpected) {
            // Tests for a file and not for mere existence, because in the folder case the target
            // does exist, as a directory.
            EXPECT_FALSE(QFileInfo(target).isFile());
        }
    }
    // Reported after the loop, so the cases that can run here have been checked by then.
    if (!skipped.isEmpty())
        GTEST_SKIP() << "not run here (needs root to mount): " << skipped.join(", ").toStdString();
}

TEST_F(ProjectFileTest, SaveAsRenamesSavesRemembersAndKeepsTheTimerRunning)
{
    ProjectStore store;
    test::FixedFilePanels panels;
    store.setFilePanels(&panels);
    // A colon and a slash cannot stand in a file name on some systems, so the proposal replaces
    // both with a hyphen: Main: Stage/2 becomes Main- Stage-2, plus the extension.
    store.setProjectName(QStringLiteral("Main: Stage/2"));
    const QString file = path(QStringLiteral("Tour.ledproject"));
    panels.saveAnswer = file;

    EXPECT_TRUE(store.saveProjectAs());
    EXPECT_EQ(panels.lastTitle, QStringLiteral("Save Project"));
    EXPECT_EQ(panels.lastProposedName, QStringLiteral("Main- Stage-2.ledproject"));
    EXPECT_EQ(store.projectName(), QStringLiteral("Tour"));
    // The new name is in the file itself, so the project has to be renamed before it is written,
    // not after.
    EXPECT_EQ(readObject(file).value(QStringLiteral("projectName")).toString(), QStringLiteral("Tour"));
    EXPECT_EQ(store.recentProjects().urls().value(0), QDir::cleanPath(file));
    EXPECT_EQ(store.currentProjectURL(), file);
    EXPECT_FALSE(store.isDirty());
    // The timer keeps running after Save As although nothing is unsaved. Opening a project
    // differs: it leaves no auto-save scheduled.
    EXPECT_TRUE(store.isAutoSaveScheduled());

    // A plain save to the current file does not reorder the recent projects.
    const QString other = path(QStringLiteral("Other.ledproject"));
    panels.saveAnswer = other;
    ASSERT_TRUE(store.saveProjectAs());
    ASSERT_TRUE(store.saveProject(file));
    EXPECT_EQ(store.recentProjects().urls().value(0), QDir::cleanPath(other));
}

// A cancelled or failed Save As changes nothing: name, file, dirty flag, timer, recents.
TEST_F(ProjectFileTest, CancelledOrFailedSaveAsChangesNothing)
{
    test::ReadOnlyFolder readOnly;
    test::SmallDiskFolder smallDisk(16);
    // One way for Save As to end without a saved file. No answer stands for a cancelled panel,
    // which must raise no alert; the failed writes must raise exactly one.
    struct Case
    {
        const char *what;
        bool available;
        std::optional<QString> answer; // the save panel's
        bool alerted;
    };
    const Case cases[] = {
        {"panel cancelled", true, std::nullopt, false},
        {"folder does not exist", true, path(QStringLiteral("missing/Nowhere.ledproject")), true},
        {"read-only folder", readOnly.isValid(), readOnly.filePath(QStringLiteral("Nowhere.ledproject")), true},
        {"disk full", smallDisk.isValid(), smallDisk.filePath(QStringLiteral("Nowhere.ledproject")), true},
    };
    QStringList skipped;
    for (const Case &c : cases) {
        if (!c.available) {
            skipped << QString::fromLatin1(c.what);
            continue;
        }
        // Both starting states are needed: a failed Save As must not mark saved work as unsaved,
        // nor take unsaved changes for saved.
        for (const bool dirty : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (dirty ? ", unsaved changes" : ", clean"));
            // The fixture clears the settings once per test, but this loop makes several stores,
            // so each round clears them again to start from the same recent projects.
            test::clearSettings();
            ProjectStore store;
            buildRichProject(store);
            test::FixedFilePanels panels;
            store.setFilePanels(&panels);
            const QString current = path(QStringLiteral("Current.ledproject"));
            panels.saveAnswer = current;
            ASSERT_TRUE(store.saveProjectAs());
            // An hour is long enough that the timer does not fire during the test and save the
            // edit by itself.
            store.setAutoSaveInterval(std::chrono::hours(1));
            // The successful Save As above leaves the timer running. Stopping it ties the timer to
            // the edit below: scheduled when the name changes, idle otherwise, which is what the
            // later check expects.
            store.stopAutoSave();
            if (dirty)
                store.setProjectName(QStringLiteral("Edited"));
            // Recorded just before the attempt. Save As takes its project name from the chosen
            // file, so on failure the old name has to be back in place.
            const QString name = store.projectName();
            const QStringList recents = store.recentProjects().urls();
            test::AlertLog alerts;
            alerts.attach(store);

            panels.saveAnswer = c.answer;
            EXPECT_FALSE(store.saveProjectAs());
            EXPECT_EQ(store.projectName(), name);
            EXPECT_EQ(store.currentProjectURL(), current);
            EXPECT_EQ(store.isDirty(), dirty);
            EXPECT_EQ(store.isAutoSaveScheduled(), dirty);
            EXPECT_EQ(store.recentProjects().urls(), recents);
            EXPECT_EQ(alerts.alerts.size(), c.alerted ? 1u : 0u);
            if (c.answer) {
                // A failed save must not leave an empty or partly written file at the chosen path.
                EXPECT_FALSE(QFileInfo::exists(*c.answer));
            }
        }
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << "not run here (needs root to mount): " << skipped.join(", ").toStdString();
}

TEST_F(ProjectFileTest, TheOpenPanelOpensTheChosenFile)
{
    ProjectStore saved;
    buildRichProject(saved);
    const QString file = path(QStringLiteral("Chosen.ledproject"));
    ASSERT_TRUE(saved.saveProject(file));

    ProjectStore store;
    test::FixedFilePanels panels;
    store.setFilePanels(&panels);
    store.openProjectPanel(); // cancelled
    EXPECT_EQ(panels.lastTitle, QStringLiteral("Open Project"));
    // A new store starts with one screen and the chosen project has three, so a count of 1 shows
    // that cancelling loaded nothing.
    EXPECT_EQ(store.walls().size(), 1u);
    panels.openAnswer = file;
    store.openProjectPanel();
    EXPECT_EQ(store.walls(), saved.walls());
    EXPECT_EQ(store.projectName(), QStringLiteral("Chosen"));
}

} // namespace
} // namespace vm
