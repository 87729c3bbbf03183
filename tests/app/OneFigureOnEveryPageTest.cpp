// Whole shows opened in the started program: the processor units, the XD boxes and network
// switches, the panels and the weight read back from every page a crew orders from (the
// editor's statistics, the sidebar totals, the Summary tab, the summary PDF through pdftotext,
// the Gear List tab's rows and the exported gear CSV) must be one figure, and the processor
// and distribution figures the ones the screens' canvas and ports require.

#include "app/AppTestSupport.h"

#include "app/MainWindowView.h"
#include "app/NavSelection.h"
#include "app/SidebarView.h"
#include "app/UiText.h"
#include "editor/ScreenEditorView.h"
#include "editor/form/SignalProcessorSection.h"
#include "editor/stats/BigStat.h"
#include "editor/stats/ProcessorPoolSection.h"
#include "editor/stats/SignalInfrastructureSection.h"
#include "editor/stats/StatisticsPanel.h"
#include "exports/ui/ExportCommands.h"
#include "gear/GearListView.h"
#include "gear/GearTableDelegate.h"
#include "gear/GearTableModel.h"
#include "model/GearCategory.h"
#include "model/GearEngine.h"
#include "model/GearListRows.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenLabels.h"
#include "model/ScreenPorts.h"
#include "model/ScreenPowerWeight.h"
#include "model/UnwiredPanels.h"
#include "store/ProcessorChoice.h"
#include "store/ProjectStore.h"
#include "summary/SummaryFigures.h"
#include "summary/ui/SummaryCards.h"
#include "summary/ui/SummaryPDFExport.h"
#include "summary/ui/SummaryView.h"
#include "support/BuiltGroupShows.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenBuilder.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"
#include "wiring/ui/WiringSidebarView.h"
#include "wiring/ui/WiringView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace vm::test {
namespace {

// The built-in lines that order processor units, and those that order distribution units.
const QStringList kProcessorLines = {
    "Brompton Tessera SX40 Processor", "Brompton Tessera SQ200 Processor", "Brompton Tessera S8 Processor",
    "Brompton Tessera M2B Processor", "Novastar MCTRL4K Processor", "Novastar VX1000 Video Controller",
    "Novastar VX4S Processor (Legacy)", "Novastar MCTRL660 Pro Processor", "Colorlight X4 Processor",
    "Colorlight X16 Processor", "Colorlight X20 Processor", "Colorlight X26 Processor", "Colorlight X40 Processor",
    "Megapixel VR Helios Processor"};
const QString kXDLine = QStringLiteral("Brompton Tessera XD Distribution Unit");
const QString kSwitchLine = QStringLiteral("Network Switch (Helios)");
const QString kQDSLine = QStringLiteral("Brompton QD-S Distribution Unit");
// Two per processor unit, and two links per XD box or QD-S unit.
const QString kHdmiLine = QStringLiteral("6' HDMI Cable");
const QString kLinkLine = QStringLiteral("Opticon Duo Fiber / Cat6a Cable");

// One page's reading of the figures the table compares.
struct Figures
{
    int64_t processors = 0;
    int64_t xdBoxes = 0;
    int64_t switches = 0;
    int64_t qdsUnits = 0;
    int64_t hdmiCables = 0;
    int64_t links = 0;
    QString panels;
    QString weight;
};

std::string describe(const Figures &f)
{
    return QStringLiteral("processors %1, XD boxes %2, switches %3, HDMI %4, links %5, panels %6, weight %7")
        .arg(f.processors)
        .arg(f.xdBoxes)
        .arg(f.switches)
        .arg(f.hdmiCables)
        .arg(f.links)
        .arg(f.panels, f.weight)
        .toStdString();
}

// One reading of the power figures of every page a crew orders from: the sidebar's power rows,
// the Summary tab's phases, the summary PDF's phase lines and its power diagrams, and the
// power lines of the Gear List tab and the gear CSV.
struct PowerReading
{
    QStringList sidebar;
    QStringList summaryPhases;
    QStringList pdfPhases;
    int64_t pdfPowerDiagrams = 0;
    std::vector<std::pair<QString, int64_t>> gearTab;
    std::vector<std::pair<QString, int64_t>> csv;

    bool operator==(const PowerReading &) const = default;
};

std::string describe(const PowerReading &r)
{
    const auto lines = [](const std::vector<std::pair<QString, int64_t>> &items) {
        QStringList out;
        for (const auto &[name, qty] : items)
            out << QStringLiteral("%1 × %2").arg(qty).arg(name);
        return out.join(QStringLiteral(", "));
    };
    return QStringLiteral("sidebar: %1\nsummary tab: %2\nPDF: %3; %4 power diagrams\ngear tab: %5\ngear CSV: %6\n")
        .arg(r.sidebar.join(QStringLiteral(", ")), r.summaryPhases.join(QStringLiteral(", ")),
             r.pdfPhases.join(QStringLiteral(", ")))
        .arg(r.pdfPowerDiagrams)
        .arg(lines(r.gearTab), lines(r.csv))
        .toStdString();
}

// The repro files of the issue; copied before opening, since saving writes to the file.
struct Show
{
    std::string name;
    // Writes the show's file into the folder and answers its path.
    std::function<QString(const QTemporaryDir &)> file;
    // Routed as the Wiring tab's "route all" routes it, or as saved.
    bool routed = false;
    // What the screens need.
    int64_t processors = 0;
    int64_t xdBoxes = 0;
    int64_t switches = 0;
    int64_t panels = 0;
    // Whether "PowerCON TRUE1 Cable (6m)" is checked against the column jumps of the routed power
    // wiring.
    bool countsTrue1Cables = false;
    // Whether the wiring pages of the summary PDF show every group's units as the file stands.
    bool wiringPagesAsSaved = false;
};

QString copyOf(const char *repro, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QString::fromLatin1(repro));
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(reproPath(repro), path)) << repro;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// A show the test builds, saved as `file`.
QString builtShow(void (*build)(ProjectStore &), const char *file, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QString::fromLatin1(file));
    EXPECT_TRUE(saveBuiltShow(build, path)) << file;
    return path;
}

// The repro file with only the named screens kept.
QString screensOf(const char *repro, const QStringList &names, const QTemporaryDir &dir)
{
    QFile in(reproPath(repro));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QJsonObject project = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray kept;
    for (const QJsonValue &wall : project.value(QStringLiteral("walls")).toArray()) {
        if (names.contains(wall.toObject().value(QStringLiteral("name")).toString()))
            kept.append(wall);
    }
    project.insert(QStringLiteral("walls"), kept);
    const QString path = dir.filePath(QStringLiteral("kept.ledproject"));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(project).toJson());
    return path;
}

// The repro file with every screen made `width` panels wide, as the editor's width field leaves it.
QString widenedTo(const char *repro, int64_t width, const QTemporaryDir &dir)
{
    QFile in(reproPath(repro));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QJsonObject project = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray walls;
    for (const QJsonValue &value : project.value(QStringLiteral("walls")).toArray()) {
        QJsonObject wall = value.toObject();
        wall.insert(QStringLiteral("widthPanels"), qint64(width));
        walls.append(wall);
    }
    project.insert(QStringLiteral("walls"), walls);
    const QString path = dir.filePath(QStringLiteral("widened.ledproject"));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(project).toJson());
    return path;
}

// The screens as a file another run of the program wrote.
QString written(const std::vector<ScreenWall> &walls, const QTemporaryDir &dir)
{
    ProjectStore writer;
    writer.newProject();
    writer.setWalls(walls);
    const QString path = dir.filePath(QStringLiteral("built.ledproject"));
    EXPECT_TRUE(writer.saveProject(path));
    return path;
}

// Two processor groups of two 6 × 4 ROE Black Onyx 2 screens side by side, sharing one pool:
// 2,973,696 pixels and 16 ports with redundancy fit one SX40, where the groups alone would
// take one each. Each group's 4 chains go on A of its unit, backed up on B: 2 XD boxes a
// group, 4.
std::vector<ScreenWall> poolOfTwoGroups()
{
    const QUuid pool = QUuid::createUuid();
    std::vector<ScreenWall> walls;
    for (const char *group : {"A", "B"}) {
        const QUuid id = QUuid::createUuid();
        for (int i = 0; i < 2; ++i) {
            walls.push_back(makeScreen(ProductType::roeBO2, 6, 4)
                                .named(QStringLiteral("%1%2").arg(QLatin1String(group)).arg(i + 1))
                                .inGroup(id)
                                .inPool(pool)
                                .with([i](ScreenWall &w) { w.groupPanelCol = i * 1056; }));
        }
    }
    return walls;
}

// One 4 × 2 ROE Graphite screen (768 × 768 px) on each processor: one unit each. Routed, the
// SX40's two chains take ports on sections A and C with their backups on B and D: 4 XD boxes;
// the Helios's one chain in "Switch" mode a primary and a backup switch.
std::vector<ScreenWall> oneOfEachProcessor()
{
    std::vector<ScreenWall> walls;
    for (const ProcessorType processor : allCases<ProcessorType>()) {
        walls.push_back(makeScreen(ProductType::graphite, 4, 2).named(shortName(processor)).withProcessor(processor).with(
            [processor](ScreenWall &w) {
                // The Colorlight processors run 8 bit only.
                if (fullName(processor).startsWith(QLatin1String("Colorlight")))
                    w.bitDepth = BitDepth::bit8;
            }));
    }
    return walls;
}

// The repro show opened as the program opens it and edited as its issue tells, the deletion one
// step on the window's stack and then undone, and saved: the file the crew then holds.
QString undoneShow(const char *repro, void (*edit)(ProjectStore &, QUndoStack &), const QTemporaryDir &dir)
{
    const QString path = copyOf(repro, dir);
    ProjectStore editor;
    editor.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    editor.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    EXPECT_TRUE(editor.openProject(path));
    QUndoStack stack;
    edit(editor, stack);
    EXPECT_TRUE(editor.saveProject(path));
    return path;
}

QUuid screenNamed(const ProjectStore &store, const char *name)
{
    for (const ScreenWall &wall : store.walls()) {
        if (wall.name == QLatin1String(name))
            return wall.id;
    }
    ADD_FAILURE() << "no screen " << name;
    return {};
}

// E1M1 deleted, E1M3 taken out of the one-picture group (E1M2 is left alone too), the deletion
// undone.
void e1m1DeletedGroupDissolvedUndone(ProjectStore &store, QUndoStack &stack)
{
    const QUuid e1m1 = screenNamed(store, "E1M1");
    store.recordWallsStep(stack, QStringLiteral("Delete Screen"), [&] { store.removeWall(e1m1); });
    store.removeFromProcessorGroup(screenNamed(store, "E1M3"));
    stack.undo();
}

// S2 deleted, S4 combined with S3, S4 made 11 wide rather than 14, the deletion undone.
void s2DeletedPairCombinedNarrowedUndone(ProjectStore &store, QUndoStack &stack)
{
    const QUuid s2 = screenNamed(store, "S2");
    store.recordWallsStep(stack, QStringLiteral("Delete Screen"), [&] { store.removeWall(s2); });
    store.combineScreens(screenNamed(store, "S4"), {screenNamed(store, "S3")});
    store.updateWall(screenNamed(store, "S4"), [](ScreenWall &w) { w.widthPanels = 11; });
    stack.undo();
}

// The repro show opened, routed as the Wiring tab's "route all" routes it and saved: the file the
// crew opens next, its wiring the route's.
QString routedAndSaved(const char *repro, const QTemporaryDir &dir)
{
    const QString path = copyOf(repro, dir);
    ProjectStore router;
    EXPECT_TRUE(router.openProject(path));
    routeAllScreens(router, tabRoutingDirection(router.activeWallRefs()));
    EXPECT_TRUE(router.saveProject(path));
    return path;
}

// The SX40 screen with signal and processor redundancy, turned into a Helios by the processor
// picker's store call and saved; or as an earlier version saved that state, the flags kept.
QString heliosChosenFrom(const char *repro, bool byThePicker, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("helios.ledproject"));
    if (byThePicker) {
        ProjectStore chooser;
        EXPECT_TRUE(chooser.openProject(copyOf(repro, dir)));
        setProcessorType(chooser, chooser.walls().front().id, ProcessorType::megapixelHelios);
        EXPECT_TRUE(chooser.saveProject(path));
        return path;
    }
    QFile in(reproPath(repro));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QJsonObject project = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray walls;
    for (const QJsonValue &value : project.value(QStringLiteral("walls")).toArray()) {
        QJsonObject wall = value.toObject();
        wall.insert(QStringLiteral("processorType"), QStringLiteral("Megapixel VR Helios"));
        walls.append(wall);
    }
    project.insert(QStringLiteral("walls"), walls);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(project).toJson());
    return path;
}

class OneFigureOnEveryPage : public ::testing::Test
{
protected:
    FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
    QTemporaryDir dir;

    void SetUp() override
    {
        clearSettings();
        controller = std::make_unique<AppController>(dialogs);
        controller->setMenuBarBuilder(&buildMenuBar);
        controller->start();
        attachScreenEditor(*controller);
        attachWiringTab(*controller);
        controller->mainWindow()->resize(1200, 800);
        controller->mainWindow()->show();
        waitUntilIdle();
    }
    void TearDown() override { controller.reset(); }

    ProjectStore &store() { return controller->store(); }
    MainWindowView &view() { return controller->mainWindow()->view(); }

    // The editor's Signal & Infrastructure card of every group's first screen, a pool's units
    // once from its pool section.
    Figures editorFigures()
    {
        Figures f;
        std::set<QUuid> groups;
        std::set<QUuid> pools;
        const std::vector<ScreenWall> walls = store().activeWalls();
        for (const ScreenWall &wall : walls) {
            if (!groups.insert(wall.processorGroupID.value_or(wall.id)).second)
                continue;
            view().selection().set(NavSelection::wall(wall.id));
            waitUntilIdle();
            auto *editor = qobject_cast<ScreenEditorView *>(view().detailContent());
            EXPECT_NE(editor, nullptr) << wall.name.toStdString();
            if (!editor)
                continue;
            SignalInfrastructureSection *card = editor->statisticsPanel()->signalCard();
            if (!card->isVisibleTo(editor))
                continue; // a projector screen takes no processor unit
            for (BigStat *cell : card->cells()) {
                const QString label = cell->labelText()->text();
                const int64_t value = cell->valueText()->text().toLongLong();
                if (label.endsWith(QLatin1String(" REQUIRED")) && !wall.processorPoolID)
                    f.processors += value;
                else if (label == QLatin1String("XD BOXES"))
                    f.xdBoxes += value;
                else if (label == QLatin1String("NETWORK SWITCHES"))
                    f.switches += value;
            }
            if (wall.processorPoolID && pools.insert(*wall.processorPoolID).second) {
                // "Combined: 16 ports · 1 SX40"
                const QRegularExpressionMatch m =
                    QRegularExpression(QStringLiteral("· (\\d+) ")).match(card->poolSection()->capacityText()->text());
                EXPECT_TRUE(m.hasMatch()) << card->poolSection()->capacityText()->text().toStdString();
                f.processors += m.captured(1).toLongLong();
            }
        }
        return f;
    }

    Figures sidebarFigures()
    {
        Figures f;
        for (const auto &[label, value] : view().sidebar()->totalsShownText()) {
            if (label == QLatin1String("Processors"))
                f.processors = value.toLongLong();
            else if (label == QLatin1String("Panels"))
                f.panels = value;
            else if (label == QLatin1String("Weight"))
                f.weight = value;
        }
        return f;
    }

    Figures summaryTabFigures()
    {
        Figures f;
        for (const OverviewCardContent &card : overviewCards(store())) {
            if (card.kind == OverviewCardKind::combined)
                f.processors = card.processorCount;
            else if (card.label == QLatin1String("Processors"))
                f.processors = card.value.toLongLong();
            else if (card.label == QLatin1String("Total Panels"))
                f.panels = card.value;
            else if (card.label == QLatin1String("Total Weight"))
                f.weight = card.value;
        }
        return f;
    }

    // The fact sheet's tiles and weight card, and the processor line of every wiring page.
    Figures pdfFigures(Figures &wiringPages)
    {
        const QString path = dir.filePath(QStringLiteral("summary.pdf"));
        dialogs.saveLocation = path;
        exportSummaryPDF(ExportCommandContext{store(), dialogs}, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        Figures f;
        const int pages = int(pdfPageSizes(path).size());
        EXPECT_GT(pages, 0);
        const QString sheet = pdfPageText(path, 1).simplified();
        // The overview tiles read as a row of labels, then a row of values: "SCREENS PROC / PROJ
        // PANELS SIGNAL PORTS 5 5 + 2 676 96 screens ...".
        const qsizetype overview = sheet.indexOf(QStringLiteral("PROJECT OVERVIEW "));
        EXPECT_GE(overview, 0) << sheet.toStdString();
        const QString tiles = sheet.mid(overview + 17);
        std::vector<std::pair<qsizetype, QString>> labels;
        for (const char *label : {"SCREENS", "PROC / PROJ", "PROCESSORS", "PROJECTORS", "PANELS", "SIGNAL PORTS"}) {
            const qsizetype at = tiles.indexOf(QLatin1String(label));
            if (at >= 0 && at < tiles.indexOf(QRegularExpression(QStringLiteral("\\d"))))
                labels.emplace_back(at, QLatin1String(label));
        }
        std::sort(labels.begin(), labels.end());
        QRegularExpressionMatchIterator values =
            QRegularExpression(QStringLiteral(u"(\\d+ \\+ \\d+|\\d+|—)")).globalMatch(tiles);
        for (const auto &[at, label] : labels) {
            EXPECT_TRUE(values.hasNext()) << tiles.toStdString();
            if (!values.hasNext())
                break;
            const QString value = values.next().captured(1);
            if (label == QLatin1String("PROCESSORS") || label == QLatin1String("PROC / PROJ"))
                f.processors = value.section(QLatin1Char(' '), 0, 0).toLongLong();
            else if (label == QLatin1String("PANELS"))
                f.panels = value;
        }
        f.weight = QRegularExpression(QStringLiteral("PROJECT (\\d\\S*)")).match(pdfDocumentText(path, pages)).captured(1);
        for (int page = 2; page <= pages; ++page) {
            const QString text = pdfPageText(path, page).simplified();
            if (!text.contains(QStringLiteral(u"Wiring Diagrams — Rear View")))
                continue;
            // "Brompton Tessera SX40 ×2 · Redundant Signal · 4 XD Boxes"
            const QRegularExpressionMatch unitsOnPage = QRegularExpression(QStringLiteral(u"×(\\d+)")).match(text);
            if (unitsOnPage.hasMatch())
                wiringPages.processors += unitsOnPage.captured(1).toLongLong();
            wiringPages.xdBoxes +=
                QRegularExpression(QStringLiteral("(\\d+) XD Box")).match(text).captured(1).toLongLong();
            wiringPages.switches +=
                QRegularExpression(QStringLiteral("(\\d+) Network Switch")).match(text).captured(1).toLongLong();
        }
        return f;
    }

    // Every power figure as the pages show it now.
    PowerReading powerReading()
    {
        PowerReading r;
        for (const auto &[label, value] : view().sidebar()->totalsShownText()) {
            if (label == QLatin1String("Power") || label == QLatin1String("Amps") || label == QLatin1String("Full White"))
                r.sidebar << label + QLatin1Char(' ') + value;
        }
        for (const OverviewCardContent &card : overviewCards(store())) {
            if (card.kind != OverviewCardKind::amperage)
                continue;
            for (const PhaseRow &row : card.amperage.phaseRows)
                r.summaryPhases << row.label + QLatin1Char(' ') + row.ampsText + QLatin1Char(' ') + row.fullWhiteText;
        }

        const QString path = dir.filePath(QStringLiteral("power.pdf"));
        dialogs.saveLocation = path;
        exportSummaryPDF(ExportCommandContext{store(), dialogs}, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        const int pages = int(pdfPageSizes(path).size());
        const QString sheet = pdfPageText(path, 1).simplified();
        QRegularExpressionMatchIterator phases = QRegularExpression(
            QStringLiteral(u"(L[123]: \\S+ · \\S+ at full white|Largest phase at full white: \\S+)")).globalMatch(sheet);
        while (phases.hasNext())
            r.pdfPhases << phases.next().captured(1);
        for (int page = 2; page <= pages; ++page) {
            const QString text = pdfPageText(path, page);
            if (text.contains(QStringLiteral(u"Wiring Diagrams — Rear View")))
                r.pdfPowerDiagrams += text.count(QStringLiteral("Power Wiring"));
        }

        QSet<QString> powerLines;
        for (const GearItem &item : store().gearListItems()) {
            if (item.category == GearCategory::power)
                powerLines.insert(item.name);
        }
        const auto power = [&powerLines](const std::vector<std::pair<QString, int64_t>> &lines) {
            std::vector<std::pair<QString, int64_t>> kept;
            for (const auto &line : lines) {
                if (powerLines.contains(line.first))
                    kept.push_back(line);
            }
            return kept;
        };
        int64_t true1 = 0;
        r.gearTab = power(gearTabLines(true1));
        r.csv = power(gearCsvLines());
        return r;
    }

    // The Wiring tab shown, as a user opens it, and the editor shown again.
    void showWiringTab(bool routeAll)
    {
        view().clickTab(1);
        waitUntilIdle();
        auto *wiring = qobject_cast<WiringView *>(view().currentPage());
        ASSERT_NE(wiring, nullptr);
        if (routeAll) {
            wiring->routeAllButton()->click();
            waitUntilIdle();
        }
        view().clickTab(0);
        waitUntilIdle();
    }

    // What each page that orders processor units says of them beside the figure: the editor's
    // processor badge of every entry's first screen, the sidebar's Processors total, the Summary
    // tab's banner, the PDF's fact sheet and wiring pages, the processor lines' notes on the
    // Gear List tab and in the gear CSV; each page's texts one a line.
    struct UnitWarnings
    {
        QStringList editor;
        QString sidebar;
        QString summaryTab;
        QString factSheet;
        QString wiringPages;
        QStringList gearTab;
        QStringList csv;
    };

    UnitWarnings unitWarnings()
    {
        UnitWarnings w;
        std::set<QUuid> entries;
        for (const ScreenWall &wall : store().activeWalls()) {
            if (!entries.insert(wall.processorGroupID.value_or(wall.id)).second)
                continue;
            view().selection().set(NavSelection::wall(wall.id));
            waitUntilIdle();
            auto *editor = qobject_cast<ScreenEditorView *>(view().detailContent());
            EXPECT_NE(editor, nullptr);
            if (editor && editor->signalProcessorSection()->splitBadge()->isVisibleTo(editor))
                w.editor << editor->signalProcessorSection()->splitBadge()->toolTip();
        }
        w.sidebar = view().sidebar()->totalWarningText(QStringLiteral("Processors"));
        view().clickTab(3);
        waitUntilIdle();
        const OverviewSection *overview = view().currentPage()->findChild<OverviewSection *>();
        EXPECT_NE(overview, nullptr);
        if (overview)
            w.summaryTab = overview->unitWarningText();
        view().clickTab(0);
        waitUntilIdle();

        const QString path = dir.filePath(QStringLiteral("warnings.pdf"));
        dialogs.saveLocation = path;
        exportSummaryPDF(ExportCommandContext{store(), dialogs}, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        const int pages = int(pdfPageSizes(path).size());
        w.factSheet = pdfPageText(path, 1).simplified();
        for (int page = 2; page <= pages; ++page) {
            const QString text = pdfPageText(path, page).simplified();
            if (text.contains(QStringLiteral(u"Wiring Diagrams — Rear View")))
                w.wiringPages += text + QLatin1Char('\n');
        }

        GearListView gear(view().context());
        gear.resize(1000, 700);
        waitUntilIdle();
        const GearTableModel *model = gear.model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex item = model->index(row, int(GearTableColumn::item));
            if (kProcessorLines.contains(model->data(item, Qt::DisplayRole).toString()))
                w.gearTab << model->data(item, Qt::ToolTipRole).toString();
            // Each note drawn whole, a warning after the template's own note included.
            expectNotesShownWhole(gear, row);
        }
        for (const QStringList &record : gearCsvRecords()) {
            if (record.size() >= 7 && kProcessorLines.contains(record[0]))
                w.csv << record[6];
        }
        return w;
    }

    // What each page that orders from the signal ports says of them: the editor's processor
    // badge and the Signal Ports figure of every screen, the sidebar's Signal Ports total, the
    // Summary tab's banner, the PDF's fact sheet, wiring and gear pages, the Wiring tab's sidebar
    // on every entry, and the notes of the lines on the Gear List tab and in the gear CSV that
    // say it; each page's texts one a line.
    struct PortWarnings
    {
        QStringList editorBadges;
        QStringList editorPorts;
        QString sidebar;
        QString summaryTab;
        QString factSheet;
        QString wiringPages;
        QString gearPages;
        QStringList wiringSidebar;
        QStringList gearTab;
        QStringList csv;
    };

    PortWarnings portWarnings()
    {
        PortWarnings w;
        for (const ScreenWall &wall : store().activeWalls()) {
            view().selection().set(NavSelection::wall(wall.id));
            waitUntilIdle();
            auto *editor = qobject_cast<ScreenEditorView *>(view().detailContent());
            EXPECT_NE(editor, nullptr);
            if (!editor)
                continue;
            QWidget *badge = editor->signalProcessorSection()->splitBadge();
            if (badge->isVisibleTo(editor))
                w.editorBadges << wall.name + QStringLiteral(": ") + badge->toolTip();
            const std::vector<BigStat *> cells = editor->statisticsPanel()->signalCard()->cells();
            if (!cells.empty() && cells.front()->noteText()->isVisibleTo(editor))
                w.editorPorts << wall.name + QStringLiteral(": ") + cells.front()->noteText()->text();
        }
        w.sidebar = view().sidebar()->totalWarningText(QStringLiteral("Signal Ports"));

        view().clickTab(1);
        waitUntilIdle();
        auto *wiring = qobject_cast<WiringView *>(view().currentPage());
        EXPECT_NE(wiring, nullptr);
        if (wiring) {
            for (const ScreenWall &wall : store().activeWalls()) {
                wiring->setSelectedWallID(wall.id);
                waitUntilIdle();
                if (wiring->sidebar()->unroutedRow()->isVisibleTo(wiring->sidebar()))
                    w.wiringSidebar << wall.name + QStringLiteral(": ") + wiring->sidebar()->unroutedText();
            }
        }
        view().clickTab(3);
        waitUntilIdle();
        const OverviewSection *overview = view().currentPage()->findChild<OverviewSection *>();
        EXPECT_NE(overview, nullptr);
        if (overview)
            w.summaryTab = overview->portWarningText();
        view().clickTab(0);
        waitUntilIdle();

        const QString path = dir.filePath(QStringLiteral("ports.pdf"));
        dialogs.saveLocation = path;
        exportSummaryPDF(ExportCommandContext{store(), dialogs}, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        const int pages = int(pdfPageSizes(path).size());
        w.factSheet = pdfPageText(path, 1).simplified();
        for (int page = 2; page <= pages; ++page) {
            const QString text = pdfPageText(path, page).simplified();
            if (text.contains(QStringLiteral(u"Wiring Diagrams — Rear View")))
                w.wiringPages += text + QLatin1Char('\n');
            else if (text.contains(QStringLiteral("GEAR LIST")))
                w.gearPages += text + QLatin1Char('\n');
        }

        GearListView gear(view().context());
        gear.resize(1000, 700);
        waitUntilIdle();
        const GearTableModel *model = gear.model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex item = model->index(row, int(GearTableColumn::item));
            const QString notes = model->data(item, Qt::ToolTipRole).toString();
            if (notes.contains(QStringLiteral("a port carries")))
                w.gearTab << model->data(item, Qt::DisplayRole).toString() + QStringLiteral(": ") + notes;
            expectNotesShownWhole(gear, row);
        }
        for (const QStringList &record : gearCsvRecords()) {
            if (record.size() >= 7 && record[6].contains(QStringLiteral("a port carries")))
                w.csv << record[0] + QStringLiteral(": ") + record[6];
        }
        return w;
    }

    // The row's notes as the Gear List tab draws them: every line of them within the item cell,
    // the row tall enough for all of them.
    static void expectNotesShownWhole(const GearListView &gear, int row)
    {
        const GearItem &item = gear.model()->row(row).item;
        const int width = gear.table()->columnWidth(int(GearTableColumn::item));
        const QStringList lines = GearTableDelegate::notesLines(item.notes, width);
        QString drawn = lines.join(QString());
        QString notes = item.notes;
        drawn.remove(QLatin1Char(' '));
        notes.remove(QLatin1Char(' '));
        EXPECT_EQ(drawn, notes) << item.name.toStdString();
        const QFontMetrics metrics(uiFont(10));
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        EXPECT_GE(gear.table()->rowHeight(row), int(lines.size()) * metrics.height()) << item.name.toStdString();
        EXPECT_EQ(gear.table()->rowHeight(row), GearTableDelegate::rowHeight(item.notes, width));
    }

    // The quantity of every line, by name, summed into the figures.
    static Figures gearFigures(const std::vector<std::pair<QString, int64_t>> &lines)
    {
        Figures f;
        for (const auto &[name, qty] : lines) {
            if (kProcessorLines.contains(name))
                f.processors += qty;
            else if (name == kXDLine)
                f.xdBoxes += qty;
            else if (name == kSwitchLine)
                f.switches += qty;
            else if (name == kQDSLine)
                f.qdsUnits += qty;
            else if (name == kHdmiLine)
                f.hdmiCables += qty;
            else if (name == kLinkLine)
                f.links += qty;
        }
        return f;
    }

    // The Gear List tab's rows as its cells show them.
    std::vector<std::pair<QString, int64_t>> gearTabLines(int64_t &true1Cables)
    {
        GearListView gear(view().context());
        gear.resize(1000, 700);
        waitUntilIdle();
        std::vector<std::pair<QString, int64_t>> lines;
        const GearTableModel *model = gear.model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString name = model->data(model->index(row, int(GearTableColumn::item)), Qt::DisplayRole).toString();
            const int64_t qty =
                model->data(model->index(row, int(GearTableColumn::qty)), Qt::DisplayRole).toString().toLongLong();
            lines.emplace_back(name, qty);
            if (name == QLatin1String("PowerCON TRUE1 Cable (6m)"))
                true1Cables = qty;
        }
        return lines;
    }

    // The exported gear CSV's lines: name and quantity.
    std::vector<std::pair<QString, int64_t>> gearCsvLines()
    {
        std::vector<std::pair<QString, int64_t>> lines;
        for (const QStringList &record : gearCsvRecords()) {
            EXPECT_GE(record.size(), 3);
            if (record.size() >= 3)
                lines.emplace_back(record[0], record[2].toLongLong());
        }
        return lines;
    }

    // The exported gear CSV, read back field by field: its records after the header.
    std::vector<QStringList> gearCsvRecords()
    {
        const QString path = dir.filePath(QStringLiteral("gear.csv"));
        dialogs.saveLocation = path;
        exportGearListCSV(ExportCommandContext{store(), dialogs}, controller->inventoryStore());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        // Quoted fields may hold commas and line breaks: split by hand.
        QStringList fields;
        QString field;
        bool quoted = false;
        std::vector<QStringList> records;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (quoted) {
                if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else if (c == QLatin1Char('"')) {
                    quoted = false;
                } else {
                    field += c;
                }
            } else if (c == QLatin1Char('"')) {
                quoted = true;
            } else if (c == QLatin1Char(',')) {
                fields << field;
                field.clear();
            } else if (c == QLatin1Char('\n')) {
                fields << field;
                field.clear();
                records.push_back(fields);
                fields.clear();
            } else {
                field += c;
            }
        }
        EXPECT_FALSE(records.empty());
        if (!records.empty())
            records.erase(records.begin());
        return records;
    }
};

const Show kShows[] = {
    // Upstage Wall, 30 × 8 ROE Black Onyx 2: 5280 px wide, two SX40 units; its 15 columns a
    // unit's 8 and 7 ports take one XD box each, doubled for the redundant ports: 4. The IMAG
    // pair on one MCTRL4K, the Helios pair on one Helios, the Halo on one X4. The Helios pair's
    // 21 to 30 chains in "Switch" mode fill three switches of ten ports, backed up on three more.
    {"the festival show", [](const QTemporaryDir &d) { return copyOf("festival-main-stage.ledproject", d); }, true,
     5, 4, 6, 676, true},
    // The same show as an earlier version saved it, with that version's built-in gear lines and
    // its wiring as saved: the plan the pages show is 2 SX40 units with 4 XD boxes. The Helios
    // pair's saved wiring uses ports 11 and 12 of switches that have ten, so those panels are on
    // no port and every page counts the plan's 6 switches until the show is routed again.
    {"the festival show saved by an earlier version",
     [](const QTemporaryDir &d) { return copyOf("festival-saved-by-an-earlier-version.ledproject", d); }, false, 5, 4,
     6, 676, false, true},
    // Four 30 × 6 ROE Black Onyx 2 screens, each 5280 px wide: two SX40 units and 4 XD boxes
    // each.
    {"four wide screens on SX40", [](const QTemporaryDir &d) { return copyOf("four-wide-screens.ledproject", d); },
     false, 8, 16, 0, 720},
    // Side L and Side R, 4 × 6 ROE Graphite each, side by side: a canvas 2304 px tall, more
    // than one SX40's 2160.
    {"the Sides group", [](const QTemporaryDir &d) {
         return screensOf("undo-base.ledproject", {QStringLiteral("Side L"), QStringLiteral("Side R")}, d);
     },
     true, 2, 4, 0, 48, false},
    // Centre LED, 10 × 6 ROE Black Onyx 2 (1760 × 1056 px), on one SX40; the projectors of the
    // group take no LED processor unit.
    {"an LED and projector group",
     [](const QTemporaryDir &d) { return copyOf("led-and-projector-group.ledproject", d); }, false, 1, 2, 0, 60, false},
    {"a pool of two groups", [](const QTemporaryDir &d) { return written(poolOfTwoGroups(), d); }, false, 1, 4, 0,
     96},
    // Two groups of two 9 x 8 ROE Black Onyx 2 screens side by side, one SX40 each, pooled: 288
    // panels where one SX40 raster holds 276 whole ones, and more pixels than its area: 2 SX40.
    // Each group's 18 columns take a port each, on sections A and B: 4 XD boxes.
    {"a pool overflowing one raster",
     [](const QTemporaryDir &d) { return copyOf("pool-two-groups-SX40-1-ordered-2-needed.ledproject", d); }, false, 2,
     4, 0, 288},
    {"a pool overflowing one raster routed",
     [](const QTemporaryDir &d) { return copyOf("pool-two-groups-SX40-1-ordered-2-needed.ledproject", d); }, true, 2,
     4, 0, 288},
    // Lightking RD3.9 12 x 5 on M2B split at column 6, the second part placed at (768, 1307): a
    // lone screen's split column places nothing, so one unit drives it as it does unsplit.
    {"a split column placed low",
     [](const QTemporaryDir &d) { return copyOf("split-column-rd39-12x5-part-2-low-M2B-1-unit-2-needed.ledproject", d); },
     false, 1, 0, 0, 60},
    {"a split column placed low routed",
     [](const QTemporaryDir &d) { return copyOf("split-column-rd39-12x5-part-2-low-M2B-1-unit-2-needed.ledproject", d); },
     true, 1, 0, 0, 60},
    // Lightking RD2.5 15 x 5 on SX40 split at column 11 under a manual window, the second part
    // at (1281, 13561): lone, so one unit, as the same screen without the split.
    {"a split column under a manual window",
     [](const QTemporaryDir &d) {
         return copyOf("split-manual-window-rd25-15x5-split-11-part2-at-1281-13561-SX40-1-unit-2-needed.ledproject", d);
     },
     false, 1, 2, 0, 75},
    {"a split column under a manual window routed",
     [](const QTemporaryDir &d) {
         return copyOf("split-manual-window-rd25-15x5-split-11-part2-at-1281-13561-SX40-1-unit-2-needed.ledproject", d);
     },
     true, 1, 2, 0, 75},
    // ROE Graphite 16 x 8 on SX40 with a corner tile, split at column 7: lone, so the split places
    // nothing and its eight rows, taller than the raster, take two units as unsplit.
    {"a split column with a tile",
     [](const QTemporaryDir &d) {
         return copyOf("split-tiles-graphite-16x8-split-7-part2-at-27758-12259-SX40-2-units-4-needed.ledproject", d);
     },
     false, 2, 8, 0, 128},
    {"a split column with a tile routed",
     [](const QTemporaryDir &d) {
         return copyOf("split-tiles-graphite-16x8-split-7-part2-at-27758-12259-SX40-2-units-4-needed.ledproject", d);
     },
     true, 2, 8, 0, 128},
    // Lightking RD3.9 14 x 10 on SQ200 with processor redundancy, in three row sections and split
    // at column 10: the split's two parts, far apart, a unit each and a backup each.
    {"a split column beside row sections",
     [](const QTemporaryDir &d) {
         return copyOf("split-sections-rd39-14x10-split-10-part2-at-12794-15220-SQ200-1-unit-2-needed.ledproject", d);
     },
     false, 4, 8, 0, 140},
    {"a split column beside row sections routed",
     [](const QTemporaryDir &d) {
         return copyOf("split-sections-rd39-14x10-split-10-part2-at-12794-15220-SQ200-1-unit-2-needed.ledproject", d);
     },
     true, 4, 8, 0, 140},
    // 15 × 2 Lightking RD1.9 (256 px a panel) on M2 units of 1920 px: seven columns fit a unit,
    // fifteen take three. The file's wiring drives eight columns on one unit: it does not stand
    // for the figures until routed again.
    {"RD1.9 15 x 2 on M2 as saved",
     [](const QTemporaryDir &d) { return copyOf("rd19-15x2-band-wider-than-raster-M2.ledproject", d); }, false, 3, 0,
     0, 30},
    {"RD1.9 15 x 2 on M2 routed",
     [](const QTemporaryDir &d) { return copyOf("rd19-15x2-band-wider-than-raster-M2.ledproject", d); }, true, 3, 0,
     0, 30},
    // 4 × 6 ROE Graphite, 2304 px tall: two SX40 units, one over the other. The top unit's five
    // rows take four ports on A and B, the bottom row one port: 3 XD boxes.
    {"Graphite 4 x 6 on SX40 as saved",
     [](const QTemporaryDir &d) { return copyOf("graphite-4x6-taller-than-raster-SX40.ledproject", d); }, false, 2,
     3, 0, 24},
    {"Graphite 4 x 6 on SX40 routed",
     [](const QTemporaryDir &d) { return copyOf("graphite-4x6-taller-than-raster-SX40.ledproject", d); }, true, 2,
     3, 0, 24},
    // 27 x 10 ROE Graphite in two bands of 5 rows side by side on VX4S with redundancy, row by
    // row: a unit takes 2 chains of up to 5 panels, 135 panels a band take 14 units at least, as
    // many as its rows in bands of 2 + 2 + 1 take when the two 2-row bands' leftovers (2 columns
    // of 2 rows each) share one unit: 28. The file's wiring, routed when each leftover took a
    // unit of its own (30 units), is routed again as the file opens.
    {"Graphite 27 x 10 in two bands on VX4S as saved",
     [](const QTemporaryDir &d) { return copyOf("graphite-27x10-VX4S-two-bands-leftovers-apart-30-where-28.ledproject", d); },
     false, 28, 0, 0, 270, false, true},
    {"Graphite 27 x 10 in two bands on VX4S routed",
     [](const QTemporaryDir &d) { return copyOf("graphite-27x10-VX4S-two-bands-leftovers-apart-30-where-28.ledproject", d); },
     true, 28, 0, 0, 270},
    // ROE Black Pearl 2 V2 columns 1 + 41 + 36, 10 rows, one picture on MCTRL660 Pro: in rows of
    // units of 3 rows its chains cross the members' seams as one 78 x 10 screen's would, 20 units.
    // The file's wiring, routed with the members apart on 24, is routed again as it opens.
    {"one picture of BP2V2 on MCTRL660 Pro as saved",
     [](const QTemporaryDir &d) { return copyOf("one-picture-bp2v2-78x10-MCTRL660Pro-24-units-20-do.ledproject", d); },
     false, 20, 0, 0, 780, false, true},
    {"one picture of BP2V2 on MCTRL660 Pro routed",
     [](const QTemporaryDir &d) { return copyOf("one-picture-bp2v2-78x10-MCTRL660Pro-24-units-20-do.ledproject", d); },
     true, 20, 0, 0, 780},
    // The same one column wider, 1 + 41 + 37: as one 79 x 10 screen, in four bands of 19 columns
    // cut into units of 2 rows and the last 3 columns on two units, 22 units where rows of units
    // across the picture take 24. The file holds no wiring.
    {"one picture of BP2V2 79 columns wide on MCTRL660 Pro",
     [](const QTemporaryDir &d) {
         return copyOf("one-picture-bp2v2-1-41-37x10-MCTRL660Pro-24-units-one-screen-22.ledproject", d);
     },
     false, 22, 0, 0, 790},
    {"one picture of BP2V2 79 columns wide on MCTRL660 Pro routed",
     [](const QTemporaryDir &d) {
         return copyOf("one-picture-bp2v2-1-41-37x10-MCTRL660Pro-24-units-one-screen-22.ledproject", d);
     },
     true, 22, 0, 0, 790},
    // Two ROE Graphite 15 x 3 one over the other as one picture on MCTRL660 Pro with processor
    // redundancy, beside one 15 x 6 screen of the same panels: a unit takes 15 columns of 2 rows,
    // so each takes 3 units and their 3 backups. The group's wiring, routed with each member's
    // rows on units of their own (4 and 4), is routed again as the file opens.
    {"one picture of two Graphite 15 x 3 stacked, beside one 15 x 6, as saved",
     [](const QTemporaryDir &d) {
         return copyOf("one-picture-stacked-graphite-15x3-twice-MCTRL660Pro-4-units-one-screen-3.ledproject", d);
     },
     false, 12, 0, 0, 180, false, true},
    {"one picture of two Graphite 15 x 3 stacked, beside one 15 x 6, routed",
     [](const QTemporaryDir &d) {
         return copyOf("one-picture-stacked-graphite-15x3-twice-MCTRL660Pro-4-units-one-screen-3.ledproject", d);
     },
     true, 12, 0, 0, 180},
    // ROE Graphite 16 x 5 (3072 x 1920 px) on SX40 under a 2688 x 2304 window: the window is
    // taller than the 2160-px raster, its 14 columns of panels (2688 x 1920) are not. One unit,
    // 2 XD boxes; the window's margin below the panels drives nothing. (Once two units, 4 XD
    // boxes, for the window's height.)
    {"Graphite 16 x 5 under a window taller than the raster",
     [](const QTemporaryDir &d) {
         return copyOf("window-taller-than-raster-graphite-16x5-2688x2304-SX40-1-unit.ledproject", d);
     },
     false, 1, 2, 0, 80},
    {"Graphite 16 x 5 under a window taller than the raster routed",
     [](const QTemporaryDir &d) {
         return copyOf("window-taller-than-raster-graphite-16x5-2688x2304-SX40-1-unit.ledproject", d);
     },
     true, 1, 2, 0, 80},
    // Custom 530 x 2544 px panels 5 x 1 over a 23 x 7 member of custom panels split at column 8,
    // on VX1000 with both redundancies: 35 units and their 35 backups, no unit past its pixels.
    {"custom panels above a port over a split member on VX1000",
     [](const QTemporaryDir &d) {
         return copyOf("group-custom-530x2544-beside-split-member-VX1000-unit-at-145-percent.ledproject", d);
     },
     false, 70, 0, 0, 166},
    {"custom panels above a port over a split member on VX1000 routed",
     [](const QTemporaryDir &d) {
         return copyOf("group-custom-530x2544-beside-split-member-VX1000-unit-at-145-percent.ledproject", d);
     },
     true, 70, 0, 0, 166},
    // 60 × 8 ROE Black Onyx 2 with redundancy: 20 columns a unit, 3 SX40, each unit's 20 chains on
    // A and C backed up on B and D: 12 XD boxes. Two 30 × 8 screens side by side driven as one
    // picture, or mirrored, are the same pixels and take the same.
    {"one 60 x 8 screen", [](const QTemporaryDir &d) { return copyOf("one-60x8-screen.ledproject", d); }, true, 3, 12,
     0, 480},
    {"two 30 x 8 screens as one picture",
     [](const QTemporaryDir &d) {
         return screensOf("two-30x8-screens-as-one-picture.ledproject",
                          {QStringLiteral("unified A"), QStringLiteral("unified B")}, d);
     },
     false, 3, 12, 0, 480},
    {"two 30 x 8 screens as one picture routed",
     [](const QTemporaryDir &d) {
         return screensOf("two-30x8-screens-as-one-picture.ledproject",
                          {QStringLiteral("unified A"), QStringLiteral("unified B")}, d);
     },
     true, 3, 12, 0, 480},
    // Neither one picture nor mirrored, each screen packed on its own: the units still take 20
    // columns each, ten of the second screen's on the unit that takes the first's last ten.
    {"two plain 30 x 8 screens",
     [](const QTemporaryDir &d) {
         return screensOf("two-30x8-screens-as-one-picture.ledproject",
                          {QStringLiteral("plain A"), QStringLiteral("plain B")}, d);
     },
     false, 3, 12, 0, 480},
    {"two plain 30 x 8 screens routed",
     [](const QTemporaryDir &d) {
         return screensOf("two-30x8-screens-as-one-picture.ledproject",
                          {QStringLiteral("plain A"), QStringLiteral("plain B")}, d);
     },
     true, 3, 12, 0, 480},
    {"two mirrored 30 x 8 screens",
     [](const QTemporaryDir &d) {
         return screensOf("two-30x8-screens-as-one-picture.ledproject",
                          {QStringLiteral("mirror A"), QStringLiteral("mirror B")}, d);
     },
     true, 3, 12, 0, 480},
    {"one screen on each processor", [](const QTemporaryDir &d) { return written(oneOfEachProcessor(), d); }, true,
     14, 4, 2, 112},
    // A 20 × 4 Lightking RD2.8 (500×1000) on an MCTRL4K and a 12 × 4 ROE Graphite on an SX40,
    // both with a half first row: 80 and 48 panels, half panels included. The Graphite's 12
    // columns take two ports, one XD box each.
    {"half first rows",
     [](const QTemporaryDir &d) { return copyOf("halfrow-phase-amps-before-and-after-routing.ledproject", d); },
     false, 2, 2, 0, 128},
    // 24 × 10 ROE Black Pearl 2 V2 (309,760 px a column) on one Helios at 1,275,000 px a port:
    // six chains of four columns in "Switch" mode, on switch 1 backed up on switch 2. No second
    // Helios for a processor redundancy the Helios editor does not show.
    {"an SX40 with both redundancies made a Helios",
     [](const QTemporaryDir &d) { return heliosChosenFrom("sx40-both-redundancies-then-choose-helios.ledproject", true, d); },
     false, 1, 0, 2, 240},
    {"an SX40 with both redundancies made a Helios routed",
     [](const QTemporaryDir &d) { return heliosChosenFrom("sx40-both-redundancies-then-choose-helios.ledproject", true, d); },
     true, 1, 0, 2, 240},
    // Custom panels larger than one port's pixels: two whole panels a Colorlight X4, as many
    // units as their pixels and whole panels need, before and after Route All.
    {"custom 1035 x 908 panels on X4",
     [](const QTemporaryDir &d) { return copyOf("custom-1035x908-group-X4-60Hz-78-units-144-needed.ledproject", d); },
     false, 144, 0, 0, 288},
    {"custom 1035 x 908 panels on X4 routed",
     [](const QTemporaryDir &d) { return copyOf("custom-1035x908-group-X4-60Hz-78-units-144-needed.ledproject", d); },
     true, 144, 0, 0, 288},
    {"custom 1037 x 1200 panels on X4 at 192 Hz",
     [](const QTemporaryDir &d) { return copyOf("custom-1037x1200-X4-ULL-192Hz-22-units-42-needed.ledproject", d); },
     false, 42, 0, 0, 136},
    {"custom 1037 x 1200 panels on X4 at 192 Hz routed",
     [](const QTemporaryDir &d) { return copyOf("custom-1037x1200-X4-ULL-192Hz-22-units-42-needed.ledproject", d); },
     true, 42, 0, 0, 136},
    // Custom panels of 487 x 3580 (1,743,460 px; an X4 drives 2,621,440): one a unit. The
    // 14 x 4 screen stands in three bands of rows side by side under a 4568 x 9308 window, which
    // holds columns 0-9 and rows 0-2: 30 panels on 30 units, whatever its stored 10-unit wiring.
    {"custom 487 x 3580 panels in bands under a window on X4",
     [](const QTemporaryDir &d) { return copyOf("custom-487x3580-X4-window-column-sections-10-units-30-needed.ledproject", d); },
     false, 30, 0, 0, 56},
    {"custom 487 x 3580 panels in bands under a window on X4 routed",
     [](const QTemporaryDir &d) { return copyOf("custom-487x3580-X4-window-column-sections-10-units-30-needed.ledproject", d); },
     true, 30, 0, 0, 56},
    // Graphite 10 x 6 in two bands of three rows on an SX40 without redundancy: a 3,840 x 1,152
    // canvas, 20 chains of one column, 4.4 M px: one SX40 takes both bands, its chains on sections
    // A and B. The file's wiring, routed when each band took a unit of its own (2 units, 4 XD
    // boxes), is routed again as the file opens.
    {"a Graphite 10 x 6 in two bands on SX40 as saved",
     [](const QTemporaryDir &d) { return copyOf("bands-graphite-10x6-SX40-2-bands-redundancy-off-routed-2-SX40-1-does.ledproject", d); },
     false, 1, 2, 0, 60, false, true},
    {"a Graphite 10 x 6 in two bands on SX40 routed",
     [](const QTemporaryDir &d) { return copyOf("bands-graphite-10x6-SX40-2-bands-redundancy-off-routed-2-SX40-1-does.ledproject", d); },
     true, 1, 2, 0, 60},
    {"a Graphite 10 x 6 in two bands on SX40 routed, saved and opened",
     [](const QTemporaryDir &d) { return routedAndSaved("bands-graphite-10x6-SX40-2-bands-redundancy-off-routed-2-SX40-1-does.ledproject", d); },
     false, 1, 2, 0, 60, false, true},
    // The same under a window 1,536 wide from x 192: two bands of 1,536 x 1,152 side by side.
    {"a Graphite 10 x 6 in two bands under a window on SX40",
     [](const QTemporaryDir &d) { return copyOf("bands-window-1536x2304-at-192-graphite-10x6-SX40-editor-3840x1152-files-3840x2304.ledproject", d); },
     false, 1, 2, 0, 60},
    {"a Graphite 10 x 6 in two bands under a window on SX40 routed",
     [](const QTemporaryDir &d) { return copyOf("bands-window-1536x2304-at-192-graphite-10x6-SX40-editor-3840x1152-files-3840x2304.ledproject", d); },
     true, 1, 2, 0, 60},
    {"a Graphite 10 x 6 in two bands under a window on SX40 routed, saved and opened",
     [](const QTemporaryDir &d) { return routedAndSaved("bands-window-1536x2304-at-192-graphite-10x6-SX40-editor-3840x1152-files-3840x2304.ledproject", d); },
     false, 1, 2, 0, 60, false, true},
    // Graphite 1 x 5 under a window 1,920 x 2,304, taller than the SX40's raster: its panels,
    // 192 x 1,920, fit one SX40, the window's margins drive nothing. The file's wiring, all five
    // panels on one unit, stands. (Once two SX40, the window cut by rows.)
    {"a Graphite pillar under a window taller than the raster on SX40",
     [](const QTemporaryDir &d) { return copyOf("graphite-1x5-pillar-window-1920x2304-1-SX40-no-reason-canvas-asks-2.ledproject", d); },
     false, 1, 2, 0, 5, false, true},
    {"a Graphite pillar under a window taller than the raster on SX40 routed",
     [](const QTemporaryDir &d) { return copyOf("graphite-1x5-pillar-window-1920x2304-1-SX40-no-reason-canvas-asks-2.ledproject", d); },
     true, 1, 2, 0, 5},
    {"a Graphite pillar under a window taller than the raster on SX40 routed, saved and opened",
     [](const QTemporaryDir &d) { return routedAndSaved("graphite-1x5-pillar-window-1920x2304-1-SX40-no-reason-canvas-asks-2.ledproject", d); },
     false, 1, 2, 0, 5, false, true},
    // Diamond 3.9 40 x 8 in two bands under a window 3,840 wide: 7,680 x 512, one MCTRL4K.
    {"a Diamond 3.9 40 x 8 in two bands under a window on MCTRL4K",
     [](const QTemporaryDir &d) { return copyOf("bands-under-window-dm39-MCTRL4K-canvas-10240-wide-2-units-1-does.ledproject", d); },
     false, 1, 0, 0, 320},
    {"a Diamond 3.9 40 x 8 in two bands under a window on MCTRL4K routed",
     [](const QTemporaryDir &d) { return copyOf("bands-under-window-dm39-MCTRL4K-canvas-10240-wide-2-units-1-does.ledproject", d); },
     true, 1, 0, 0, 320},
    {"a Diamond 3.9 40 x 8 in two bands under a window on MCTRL4K routed, saved and opened",
     [](const QTemporaryDir &d) { return routedAndSaved("bands-under-window-dm39-MCTRL4K-canvas-10240-wide-2-units-1-does.ledproject", d); },
     false, 1, 0, 0, 320, false, true},
    // Three plain group members of 15 x 20 custom panels on a Helios with Dual Helios: a chain a
    // column, 45, of which a unit takes 40 with their copies on its 80 ports. 2 Helios and their
    // 2 backups; switches 1-4 and 1 of each main unit, and the same on its backup: 10.
    {"a Dual Helios plain group",
     [](const QTemporaryDir &d) { return builtShow(&dualHeliosPlainGroup, "dual-helios.ledproject", d); },
     false, 4, 0, 10, 900},
    {"a Dual Helios plain group routed",
     [](const QTemporaryDir &d) { return builtShow(&dualHeliosPlainGroup, "dual-helios.ledproject", d); },
     true, 4, 0, 10, 900},
    // A mirrored group of 4 x 4 custom panels beside a 2 x 4 ROE Graphite on a VX4S at 250 Hz
    // with redundancy: each Graphite panel a chain of its own, two chains a unit, the custom
    // columns one chain: 5 units in rows of two Graphite rows.
    {"a mirrored group beside a Graphite above a port",
     [](const QTemporaryDir &d) { return builtShow(&mirroredCustomBesideGraphite, "mirrored-graphite.ledproject", d); },
     false, 5, 0, 0, 24},
    {"a mirrored group beside a Graphite above a port routed",
     [](const QTemporaryDir &d) { return builtShow(&mirroredCustomBesideGraphite, "mirrored-graphite.ledproject", d); },
     true, 5, 0, 0, 24},
    // A one-picture group with a member under a window past the raster: the 6 x 7 RD1.9 panels
    // it shows take 2 VX4S by their pixels, none for the window's margins.
    {"a one-picture group with a member under a window past the raster",
     [](const QTemporaryDir &d) { return builtShow(&windowedMemberInOnePicture, "windowed-member.ledproject", d); },
     false, 2, 0, 0, 42},
    {"a one-picture group with a member under a window past the raster routed",
     [](const QTemporaryDir &d) { return builtShow(&windowedMemberInOnePicture, "windowed-member.ledproject", d); },
     true, 2, 0, 0, 42},
    {"a one-picture group with a member under a window past the raster routed, saved and opened",
     [](const QTemporaryDir &d) {
         return builtShow(
             [](ProjectStore &store) {
                 windowedMemberInOnePicture(store);
                 routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
             },
             "windowed-member-routed.ledproject", d);
     },
     false, 2, 0, 0, 42, false, true},
    // E1M1 (19 x 9 ROE Black Pearl 2 V2), E1M2 (14 x 8 RD2.8) and E1M3 (7 x 4 BP2 V2) driven as
    // one picture on VX4S: the undone deletion brings E1M1 back alone, routed for its own panels.
    // Each screen's own plan: 51 units, 311 panels.
    {"VX4S one picture, a member's deletion undone after the group dissolved",
     [](const QTemporaryDir &d) {
         return undoneShow("zone-titles-wider-than-one-column-zones-VX4S-one-picture.ledproject",
                           &e1m1DeletedGroupDissolvedUndone, d);
     },
     false, 51, 0, 0, 311},
    {"VX4S one picture, a member's deletion undone after the group dissolved, routed",
     [](const QTemporaryDir &d) {
         return undoneShow("zone-titles-wider-than-one-column-zones-VX4S-one-picture.ledproject",
                           &e1m1DeletedGroupDissolvedUndone, d);
     },
     true, 51, 0, 0, 311},
    // Four mirrored screens on Colorlight X16: S2's deletion undone after S3 and S4 were combined
    // and S4 narrowed to 11. S1, S2 and the pair a unit each; 8 + 64 + 3 + 99 panels.
    {"mirrored group of four, a member's deletion undone after a combine",
     [](const QTemporaryDir &d) {
         return undoneShow("undo-delete-mirrored-group-4-screens-base.ledproject", &s2DeletedPairCombinedNarrowedUndone, d);
     },
     false, 3, 0, 0, 174},
    {"mirrored group of four, a member's deletion undone after a combine, routed",
     [](const QTemporaryDir &d) {
         return undoneShow("undo-delete-mirrored-group-4-screens-base.ledproject", &s2DeletedPairCombinedNarrowedUndone, d);
     },
     true, 3, 0, 0, 174},
    // A projector between two ROE Graphite screens on Colorlight X16, ungrouped by an earlier
    // version with the chains over B it held as the pair's first screen: they go on opening.
    // A (4 x 2) and B (2 x 2) a unit each.
    {"a projector ungrouped holding chains over another screen",
     [](const QTemporaryDir &d) {
         return copyOf("projector-between-two-graphite-combined-routed-ungrouped-projector-holds-B-chains.ledproject", d);
     },
     false, 2, 0, 0, 12},
    {"a projector ungrouped holding chains over another screen, routed",
     [](const QTemporaryDir &d) {
         return copyOf("projector-between-two-graphite-combined-routed-ungrouped-projector-holds-B-chains.ledproject", d);
     },
     true, 2, 0, 0, 12},
    // ROE Graphite 30 × 2 in two row sections made 31 wide: sections of 16 and 15 columns, 16
    // ports of two columns on one SX40, one XD box for each ten.
    {"Graphite 31 x 2 in two sections",
     [](const QTemporaryDir &d) {
         return widenedTo("row-sections-graphite-30x2-then-width-31-column-31-on-no-canvas.ledproject", 31, d);
     },
     false, 1, 2, 0, 62},
    {"Graphite 31 x 2 in two sections routed",
     [](const QTemporaryDir &d) {
         return widenedTo("row-sections-graphite-30x2-then-width-31-column-31-on-no-canvas.ledproject", 31, d);
     },
     true, 1, 2, 0, 62},
    // ROE Graphite 12 × 6 in the parts of its split column under a window right of every panel:
    // one idle SX40, on no port and no XD box.
    {"a split Graphite 12 x 6 under a window beyond its panels",
     [](const QTemporaryDir &d) {
         return copyOf("graphite-12x6-split-col-2-window-beyond-panels-0-units-gear-list-no-processor.ledproject", d);
     },
     false, 1, 0, 0, 72},
    {"a split Graphite 12 x 6 under a window beyond its panels routed",
     [](const QTemporaryDir &d) {
         return copyOf("graphite-12x6-split-col-2-window-beyond-panels-0-units-gear-list-no-processor.ledproject", d);
     },
     true, 1, 0, 0, 72},
    {"a Helios with both redundancies from an earlier version",
     [](const QTemporaryDir &d) { return heliosChosenFrom("sx40-both-redundancies-then-choose-helios.ledproject", false, d); },
     false, 1, 0, 2, 240},
};

class ShowFigures : public OneFigureOnEveryPage, public ::testing::WithParamInterface<Show>
{
};

TEST_P(ShowFigures, ProcessorsDistributionUnitsPanelsAndWeightReadTheSameOnEveryPage)
{
    const Show &show = GetParam();
    const QString path = show.file(dir);
    ASSERT_TRUE(store().openProject(path)) << path.toStdString();
    waitUntilIdle();
    if (show.routed) {
        routeAllScreens(store(), tabRoutingDirection(store().activeWallRefs()));
        waitUntilIdle();
    }

    const Figures editor = editorFigures();
    const Figures sidebar = sidebarFigures();
    const Figures summary = summaryTabFigures();
    Figures wiringPages;
    const Figures pdf = pdfFigures(wiringPages);
    int64_t true1 = 0;
    const Figures gearTab = gearFigures(gearTabLines(true1));
    const Figures csv = gearFigures(gearCsvLines());

    const std::map<std::string, Figures> pages = {
        {"editor", editor}, {"sidebar", sidebar}, {"summary tab", summary}, {"fact sheet", pdf},
        {"gear list", gearTab}, {"gear CSV", csv}};
    std::string readings;
    for (const auto &[page, figures] : pages)
        readings += page + ": " + describe(figures) + "\n";
    readings += "wiring pages: " + describe(wiringPages) + "\n";

    for (const auto &[page, figures] : pages)
        EXPECT_EQ(figures.processors, show.processors) << page << "\n" << readings;
    for (const Figures *figures : {&editor, &gearTab, &csv}) {
        EXPECT_EQ(figures->xdBoxes, show.xdBoxes) << readings;
        EXPECT_EQ(figures->switches, show.switches) << readings;
    }
    for (const Figures *figures : {&gearTab, &csv}) {
        EXPECT_EQ(figures->hdmiCables, 2 * show.processors) << readings;
        EXPECT_EQ(figures->links, 2 * (show.xdBoxes + gearTab.qdsUnits)) << readings;
    }
    if (show.routed || show.wiringPagesAsSaved) {
        EXPECT_EQ(wiringPages.processors, show.processors) << readings;
        EXPECT_EQ(wiringPages.xdBoxes, show.xdBoxes) << readings;
        EXPECT_EQ(wiringPages.switches, show.switches) << readings;
    }
    for (const Figures *figures : {&sidebar, &summary, &pdf}) {
        EXPECT_EQ(figures->panels, QString::number(show.panels)) << readings;
        EXPECT_EQ(figures->weight, store().totalWeightText()) << readings;
    }
    // The weight carries the distribution units and the ports the pages and the gear list count,
    // not each screen's own: every screen's panels, rigging and cabling per panel and per six
    // columns, a kilogram of patching per two of the entry's ports (twice under redundancy),
    // 4.7 kg per XD box and network switch and 3.5 kg per QD-S, each group raised to the next
    // hundredth of a pound.
    const auto patching = [](std::optional<double> ports, bool redundancy) {
        return ports ? std::ceil(*ports * 0.5) * 2.2046 * (redundancy ? 2 : 1) : 0.0;
    };
    double parts = 0.0;
    std::set<QUuid> groups;
    for (const ScreenWall &wall : store().activeWalls()) {
        if (!hasPanels(wall))
            continue;
        parts += totalWeightLbs(wall) + riggingWeightLbs(wall) + cablingWeightLbs(wall)
                 - (isProjector(wall) ? 0.0 : patching(portsNeeded(wall), wall.redundancy));
        groups.insert(wall.processorGroupID.value_or(wall.id));
    }
    for (const ProcessorGroupRef &ref : store().processorGroupRefs()) {
        std::vector<const ScreenWall *> sized;
        std::copy_if(ref.walls.begin(), ref.walls.end(), std::back_inserter(sized),
                     [](const ScreenWall *wall) { return hasPanels(*wall); });
        if (std::any_of(sized.begin(), sized.end(), [](const ScreenWall *wall) { return !isProjector(*wall); }))
            parts += patching(plannedSignalPorts(GroupMembers(sized)), sized.front()->redundancy);
    }
    const double kgToLbs = 2.2046;
    const double units = double(gearTab.xdBoxes + gearTab.switches) * 4.7 * kgToLbs + double(gearTab.qdsUnits) * 3.5 * kgToLbs;
    EXPECT_GE(store().totalWeightLbs(), parts + units - 1e-6) << readings;
    EXPECT_LE(store().totalWeightLbs(), parts + units + 0.01 * double(groups.size())) << readings;
    if (show.countsTrue1Cables) {
        // A cable wherever an LED screen's power chain passes from one column to the next; a
        // group's wiring is stored on one member and holds the panels of all.
        int64_t jumps = 0;
        for (const ScreenWall &wall : store().activeWalls()) {
            if (!wall.powerWiring || isProjector(wall))
                continue;
            for (const PowerDistro &distro : wall.powerWiring->distros) {
                for (const SocapexOutput &output : distro.socapexOutputs) {
                    for (const True1Circuit &circuit : output.circuits) {
                        for (size_t k = 0; k + 1 < circuit.panelChain.size(); ++k)
                            jumps += circuit.panelChain[k].col != circuit.panelChain[k + 1].col ? 1 : 0;
                    }
                }
            }
        }
        EXPECT_GT(jumps, 0);
        EXPECT_EQ(true1, jumps);
    }
}

// Before its power is routed the festival orders the TRUE1 cables of the route its power will
// be given: the Gear List tab and the gear CSV read the same count then and once the Wiring
// tab's route is stored, and that is the stored chains' column jumps.
TEST_F(OneFigureOnEveryPage, True1CablesReadTheSameBeforeAndAfterThePowerIsRouted)
{
    const QString path = copyOf("festival-main-stage.ledproject", dir);
    ASSERT_TRUE(store().openProject(path)) << path.toStdString();
    waitUntilIdle();
    for (const ScreenWall &wall : store().walls())
        ASSERT_FALSE(wall.powerWiring) << wall.name.toStdString();
    const auto csvTrue1 = [this] {
        for (const auto &[name, qty] : gearCsvLines()) {
            if (name == QLatin1String("PowerCON TRUE1 Cable (6m)"))
                return qty;
        }
        return int64_t(0);
    };
    int64_t before = 0;
    gearTabLines(before);
    EXPECT_EQ(csvTrue1(), before);

    routeMissingPowerWiring(store());
    waitUntilIdle();
    int64_t jumps = 0;
    for (const ScreenWall &wall : store().walls()) {
        if (wall.powerWiring)
            jumps += powerWiringJumps(wall.powerWiring->distros);
    }
    int64_t after = 0;
    gearTabLines(after);
    EXPECT_GT(jumps, 0);
    EXPECT_EQ(after, jumps);
    EXPECT_EQ(before, after);
    EXPECT_EQ(csvTrue1(), after);
}

// The power figures of a show are those of the route its power will be given: the same on
// every page before the Wiring tab is first shown, once it was (it fills in the missing power
// and marks nothing changed), and, where no power was stored, after Route All.
TEST_P(ShowFigures, PowerFiguresReadTheSameBeforeAndAfterThePowerIsRouted)
{
    const Show &show = GetParam();
    const QString path = show.file(dir);
    ASSERT_TRUE(store().openProject(path)) << path.toStdString();
    waitUntilIdle();
    const bool powerStored = std::any_of(store().walls().begin(), store().walls().end(),
                                         [](const ScreenWall &w) { return w.powerWiring.has_value(); });

    const PowerReading before = powerReading();
    showWiringTab(false);
    const PowerReading shown = powerReading();
    EXPECT_EQ(shown, before) << "before:\n" << describe(before) << "once the Wiring tab was shown:\n" << describe(shown);
    EXPECT_FALSE(before.gearTab.empty());
    EXPECT_EQ(before.csv, before.gearTab);
    if (powerStored)
        return;
    showWiringTab(true);
    const PowerReading routed = powerReading();
    EXPECT_EQ(routed, before) << "before:\n" << describe(before) << "after Route All:\n" << describe(routed);
}

// Shows whose power is not routed yet read, on every page, the figures the routed power gives:
// the phases of the route, its Socapex cables and their breakouts.
TEST_F(OneFigureOnEveryPage, UnroutedShowsReadTheFiguresOfTheRouteTheirPowerWillBeGiven)
{
    struct Case
    {
        const char *file;
        PowerStandard standard;
        QString sidebarFullWhite;
        QString pdfLargestPhase;
        int64_t socapexCables;
    };
    const Case cases[] = {
        {"graphite-8x5-phases-change-when-wiring-tab-shown.ledproject", PowerStandard::usa,
         QStringLiteral("40A largest phase"), QStringLiteral("Largest phase at full white: 40A"), 2},
        // Each screen of a group on circuits and Socapex outputs of its own.
        {"undo-base.ledproject", PowerStandard::euroHeavy, QStringLiteral("142A largest phase"),
         QStringLiteral("Largest phase at full white: 142A"), 7},
        {"undo-base.ledproject", PowerStandard::usa, QStringLiteral("228A largest phase"),
         QStringLiteral("Largest phase at full white: 228A"), 11},
        {"festival-main-stage.ledproject", PowerStandard::usa, QStringLiteral("527A largest phase"),
         QStringLiteral("Largest phase at full white: 527A"), 22},
        {"festival-main-stage.ledproject", PowerStandard::euroHeavy, QStringLiteral("284A largest phase"),
         QStringLiteral("Largest phase at full white: 284A"), 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " on " + storedText(c.standard).toStdString());
        store().setPowerStandard(c.standard);
        ASSERT_TRUE(store().openProject(copyOf(c.file, dir)));
        waitUntilIdle();
        for (const ScreenWall &wall : store().walls())
            ASSERT_FALSE(wall.powerWiring) << wall.name.toStdString();
        const PowerReading r = powerReading();
        EXPECT_TRUE(r.sidebar.contains(QStringLiteral("Full White ") + c.sidebarFullWhite)) << describe(r);
        EXPECT_TRUE(r.pdfPhases.contains(c.pdfLargestPhase)) << describe(r);
        for (const auto &lines : {r.gearTab, r.csv}) {
            const auto qty = [&lines](const char *name) {
                for (const auto &[line, n] : lines) {
                    if (line == QLatin1String(name))
                        return n;
                }
                return int64_t(0);
            };
            EXPECT_EQ(qty("Socapex Cable"), c.socapexCables) << describe(r);
            EXPECT_EQ(qty("15' Socapex Breakout to NAC3FX-W TRUE1 (Female)"), c.socapexCables) << describe(r);
        }
        EXPECT_GT(r.pdfPowerDiagrams, 0) << describe(r);
    }
}

// A group whose screens stand at brightness of their own (expert mode) reads, on every page, the
// figures worked out with each screen at its own watts. Two Diamond 2.6 10 × 6 (180 W a panel),
// the left at 50 % "At Brightness": its circuits take two columns (2,160 W at full white), the
// right one's one column (1,080 W), 15 circuits on 3 Socapex, 54 / 45 / 36 A at brightness and
// 72 / 63 / 45 A at full white, before the Wiring tab is shown and once it was. IMAG L at 50 %
// and IMAG R at 100 %, beside a Main at 50 %, on Europe 32A: 85 / 68 / 59 A at brightness.
// A panel with more pixels than one unit drives takes a unit that no count of units makes
// enough: the custom 2000 x 1500 file's six panels of 3,000,000 px on X4, which drives 2,621,440,
// take 6 units. Every page that orders those units says so in the editor's words, the pages
// that list entries naming the screen, as saved, after Route All and after save then open; a show
// whose panels each fit a unit says nothing of it. A panel taller than the raster is named alike,
// whatever the count: custom 200 x 1,200 px panels on an M2 (1,080 px raster), 1 unit.
TEST_F(OneFigureOnEveryPage, APanelLargerThanAUnitIsNamedOnEveryPageThatOrdersItsUnits)
{
    struct Case
    {
        const char *file;
        const char *screen; // none: no panel is larger than its unit
        const char *panel;
        int64_t units;
    };
    const Case cases[] = {
        {"custom-2000x1500-X4-panel-above-a-unit-pages-silent.ledproject", "N4b",
         "a panel has 3000000 px, a processor drives 2621440", 6},
        {"custom-487x3580-X4-window-column-sections-10-units-30-needed.ledproject", nullptr, "", 0},
        // A panel past the raster, on 1 unit: custom 200 x 1,200 px panels on an M2 (1,080 px).
        {"m2-custom-200x1200-4x1-panel-taller-than-raster-1-unit-no-reason.ledproject", "Custom 200x1200 px panels, 4x1",
         "a panel is 1200 px tall, a processor's raster 1080 px", 1},
    };
    attachSummaryTab(*controller);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString panel = QString::fromUtf8(c.panel);
        ASSERT_TRUE(store().openProject(copyOf(c.file, dir)));
        waitUntilIdle();
        for (const char *stage : {"as saved", "after Route All", "after save then open"}) {
            SCOPED_TRACE(stage);
            // A show that has nothing to say is read as saved.
            if (!c.screen && stage != std::string("as saved"))
                break;
            if (stage == std::string("after Route All")) {
                routeAllScreens(store(), tabRoutingDirection(store().activeWallRefs()));
                waitUntilIdle();
            } else if (stage == std::string("after save then open")) {
                const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
                ASSERT_TRUE(store().saveProject(saved));
                ASSERT_TRUE(store().openProject(saved));
                waitUntilIdle();
            }
            const UnitWarnings w = unitWarnings();
            if (!c.screen) {
                for (const QString &page : {w.editor.join(QLatin1Char('\n')), w.sidebar, w.summaryTab, w.factSheet,
                                            w.wiringPages, w.gearTab.join(QLatin1Char('\n')), w.csv.join(QLatin1Char('\n'))})
                    EXPECT_FALSE(page.contains(QStringLiteral("a processor drives"))) << page.toStdString();
                continue;
            }
            const QString named = QString::fromLatin1(c.screen) + QStringLiteral(": ") + panel;
            // The editor's badge lists every limit the screen passes, this one among them.
            ASSERT_EQ(w.editor.size(), 1);
            EXPECT_TRUE(w.editor.front().split(QStringLiteral(" \u00B7 ")).contains(panel))
                << w.editor.front().toStdString();
            EXPECT_EQ(w.sidebar, named);
            EXPECT_EQ(w.summaryTab, named);
            EXPECT_TRUE(w.factSheet.contains(QStringLiteral(u"⚠ ") + named)) << w.factSheet.toStdString();
            // The wiring page of the routed screen, beside its processor line.
            if (store().walls().front().signalWiring) {
                EXPECT_TRUE(w.wiringPages.contains(QStringLiteral(u"⚠ ") + panel)) << w.wiringPages.toStdString();
            }
            ASSERT_EQ(w.gearTab.size(), 1);
            EXPECT_TRUE(w.gearTab.front().endsWith(QStringLiteral(u"⚠ ") + named)) << w.gearTab.front().toStdString();
            EXPECT_EQ(w.csv, w.gearTab);
            // The units read the same on every page.
            EXPECT_EQ(sidebarFigures().processors, c.units);
            EXPECT_EQ(gearFigures(gearCsvLines()).processors, c.units);
        }
    }
}

// Members whose panels stand on the same pixels of their group's canvas are named in the started
// program on every page that shows the group's warnings: the editor's Signal card, the sidebar's
// Processors total, the Summary tab's banner, the Wiring tab's sidebar, the Gear List tab's
// processor line (the PDF and the CSV read the same texts; their sweep is the summary's).
TEST_F(OneFigureOnEveryPage, MembersOverlappingOnTheCanvasAreNamedOnEveryPageOfTheGroupsWarnings)
{
    struct Case
    {
        const char *file;
        const char *entry;
        const char *phrase;
    };
    const Case cases[] = {
        {"overlap-bo2-trio-W2-width-10-section-under-W3-unflagged.ledproject", "Mix6", "W2 overlaps W3 on the canvas"},
        {"overlap-combined-copy-of-split-member-part-2-on-original-part-2.ledproject", "Unnamed Group",
         "MA overlaps MAC on the canvas"},
    };
    attachSummaryTab(*controller);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString phrase = QString::fromUtf8(c.phrase);
        const QString named = QString::fromUtf8(c.entry) + QStringLiteral(": ") + phrase;
        ASSERT_TRUE(store().openProject(copyOf(c.file, dir)));
        waitUntilIdle();
        const std::vector<ScreenWall> walls = store().activeWalls();
        const ScreenWall &lead = walls.front();

        view().selection().set(NavSelection::wall(lead.id));
        waitUntilIdle();
        auto *editor = qobject_cast<ScreenEditorView *>(view().detailContent());
        ASSERT_NE(editor, nullptr);
        const std::vector<BigStat *> cells = editor->statisticsPanel()->signalCard()->cells();
        ASSERT_FALSE(cells.empty());
        EXPECT_TRUE(cells.front()->noteText()->isVisibleTo(editor));
        EXPECT_TRUE(cells.front()->noteText()->text().contains(phrase)) << cells.front()->noteText()->text().toStdString();

        EXPECT_EQ(view().sidebar()->totalWarningText(QStringLiteral("Processors")), named);
        view().clickTab(3);
        waitUntilIdle();
        const OverviewSection *overview = view().currentPage()->findChild<OverviewSection *>();
        ASSERT_NE(overview, nullptr);
        EXPECT_EQ(overview->unitWarningText(), named);

        view().clickTab(1);
        waitUntilIdle();
        auto *wiring = qobject_cast<WiringView *>(view().currentPage());
        ASSERT_NE(wiring, nullptr);
        wiring->setSelectedWallID(lead.id);
        waitUntilIdle();
        EXPECT_TRUE(wiring->sidebar()->unroutedRow()->isVisibleTo(wiring->sidebar()));
        EXPECT_TRUE(wiring->sidebar()->unroutedText().contains(phrase)) << wiring->sidebar()->unroutedText().toStdString();
        view().clickTab(0);
        waitUntilIdle();

        const UnitWarnings w = unitWarnings();
        ASSERT_EQ(w.gearTab.size(), 1);
        EXPECT_TRUE(w.gearTab.front().endsWith(QStringLiteral(u"⚠ ") + named)) << w.gearTab.front().toStdString();
        EXPECT_EQ(w.csv, w.gearTab);
        EXPECT_TRUE(w.factSheet.contains(QStringLiteral(u"⚠ ") + named)) << w.factSheet.toStdString();
    }
}

// A panel with more pixels than one port carries still takes a port, one panel a port, as
// nothing else can carry it; every page that orders from the ports says so, in the editor's
// words. The VX4S group at 240 Hz and 12 bpc ULL carries 43,750 px a port; its RD2.8 member's
// 500 x 1000 panels have 61,952 each, its Black Pearl members' 30,976. As saved, after Route All
// and after save then open; at 144 Hz (72,916 px a port) every page is quiet.
TEST_F(OneFigureOnEveryPage, APanelLargerThanAPortIsNamedOnEveryPageThatOrdersFromItsPorts)
{
    const char *repro = "zone-titles-wider-than-one-column-zones-VX4S-one-picture.ledproject";
    const QString port = QStringLiteral("a panel has 61952 px, a port carries 43750");
    attachSummaryTab(*controller);
    ASSERT_TRUE(store().openProject(copyOf(repro, dir)));
    waitUntilIdle();
    const QString entry = pageEntryTitle(store().processorGroupRefs().front().members());
    const QString named = entry + QStringLiteral(": ") + port;
    for (const char *stage : {"as saved", "after Route All", "after save then open"}) {
        SCOPED_TRACE(stage);
        if (stage == std::string("after Route All")) {
            routeAllScreens(store(), tabRoutingDirection(store().activeWallRefs()));
            waitUntilIdle();
        } else if (stage == std::string("after save then open")) {
            const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
            ASSERT_TRUE(store().saveProject(saved));
            ASSERT_TRUE(store().openProject(saved));
            waitUntilIdle();
        }
        // Still one RD2.8 panel a port, and every panel on one.
        const ScreenWall &first = store().walls().front();
        ASSERT_TRUE(first.signalWiring);
        EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(store().walls()));
        const QUuid rd28 = store().walls()[1].id;
        int64_t rd28Ports = 0;
        for (const SignalPortAssignment &a : first.signalWiring->assignments) {
            const bool onRD28 = std::any_of(a.panelChain.begin(), a.panelChain.end(),
                                            [&](const PanelCoord &p) { return p.wallID == rd28; });
            if (onRD28) {
                ++rd28Ports;
                EXPECT_EQ(a.panelChain.size(), 1u) << a.portID.label().toStdString();
            }
        }
        EXPECT_EQ(rd28Ports, 14 * 8);

        const PortWarnings w = portWarnings();
        // The editor's Signal Ports figure, which shows the whole group whichever member is
        // chosen.
        EXPECT_EQ(w.editorPorts, (QStringList{QStringLiteral("E1M1: ") + port, QStringLiteral("E1M2: ") + port,
                                               QStringLiteral("E1M3: ") + port}));
        EXPECT_EQ(w.sidebar, named);
        EXPECT_EQ(w.summaryTab, named);
        EXPECT_TRUE(w.factSheet.contains(QStringLiteral(u"⚠ ") + named)) << w.factSheet.toStdString();
        EXPECT_TRUE(w.wiringPages.contains(QStringLiteral(u"⚠ ") + port)) << w.wiringPages.toStdString();
        EXPECT_TRUE(w.gearPages.contains(QStringLiteral(u"⚠ ") + named)) << w.gearPages.toStdString();
        // The Wiring tab shows the whole group whichever member is chosen.
        EXPECT_EQ(w.wiringSidebar, (QStringList{QStringLiteral("E1M1: ") + port, QStringLiteral("E1M2: ") + port,
                                                 QStringLiteral("E1M3: ") + port}));
        // The VX4S line at least, its warning after its own notes.
        ASSERT_FALSE(w.gearTab.isEmpty());
        bool vx4s = false;
        for (const QString &line : w.gearTab) {
            EXPECT_TRUE(line.endsWith(QStringLiteral(u"⚠ ") + named)) << line.toStdString();
            vx4s = vx4s || line.startsWith(QStringLiteral("Novastar VX4S Processor (Legacy): "));
        }
        EXPECT_TRUE(vx4s) << w.gearTab.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(w.csv, w.gearTab);
    }

    // At 144 Hz each panel fits its port: nothing is said anywhere.
    for (const ScreenWall &wall : std::vector<ScreenWall>(store().walls()))
        store().updateWall(wall.id, [](ScreenWall &w) { w.frequency = Frequency::hz144; });
    waitUntilIdle();
    const PortWarnings w = portWarnings();
    for (const QString &page : {w.editorBadges.join(QLatin1Char('\n')), w.editorPorts.join(QLatin1Char('\n')), w.sidebar,
                                w.summaryTab, w.factSheet, w.wiringPages, w.gearPages,
                                w.wiringSidebar.join(QLatin1Char('\n')), w.gearTab.join(QLatin1Char('\n')),
                                w.csv.join(QLatin1Char('\n'))})
        EXPECT_FALSE(page.contains(QStringLiteral("a port carries"))) << page.toStdString();
}

// A hand-made power wiring over its limits, or one leaving panels on no circuit, is named on every
// page that shows power or orders from it, each time as the Wiring tab's sidebar names it: the
// sidebar's Power total, the Summary tab's banner, the fact sheet, the PDF's gear pages, and the
// notes of the lines cabled from the circuits on the Gear List tab, drawn whole, and in the gear
// CSV. Route All replaces the hand-made wiring by one within its limits, and every page goes quiet.
TEST_F(OneFigureOnEveryPage, AHandMadeWiringOverItsLimitIsNamedOnEveryPageThatShowsPowerOrOrdersFromIt)
{
    struct Case
    {
        const char *file;
        const char *named; // what the warning says; none: nothing to say
    };
    const Case cases[] = {
        {"hand-made-graphite-12x2-over-limit-on-USA-gear-list-silent.ledproject",
         "Wide: 2 circuits above the 1920 W limit of USA"},
        {"circuit-emptied-by-hand-summary-and-pdf-silent.ledproject", "panels on no circuit"},
        {"hand-wiring-saved.ledproject", nullptr},
    };
    attachSummaryTab(*controller);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(store().openProject(copyOf(c.file, dir)));
        store().setPowerStandard(PowerStandard::usa);
        waitUntilIdle();
        for (const char *stage : {"as opened", "after save then open", "after Route All"}) {
            SCOPED_TRACE(stage);
            // A show that has nothing to say is read as opened.
            if (!c.named && stage != std::string("as opened"))
                break;
            if (stage == std::string("after save then open")) {
                const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
                ASSERT_TRUE(store().saveProject(saved));
                ASSERT_TRUE(store().openProject(saved));
                waitUntilIdle();
            } else if (stage == std::string("after Route All")) {
                routeAllScreens(store(), tabRoutingDirection(store().activeWallRefs()));
                waitUntilIdle();
            }
            const std::vector<QString> warnings = powerWiringWarnings(store().walls(), store().powerStandard());
            if (stage == std::string("after Route All")) {
                EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
            } else if (c.named) {
                ASSERT_FALSE(warnings.empty());
                EXPECT_TRUE(warnings.front().contains(QLatin1String(c.named))) << warnings.front().toStdString();
            } else {
                EXPECT_TRUE(warnings.empty());
            }
            QStringList flagged;
            for (const QString &warning : warnings)
                flagged << QStringLiteral(u"⚠ ") + warning;

            // The Power total's mark and the Summary tab's banner, one warning a line.
            EXPECT_EQ(view().sidebar()->totalWarningText(QStringLiteral("Power")),
                      QStringList(warnings.begin(), warnings.end()).join(QLatin1Char('\n')));
            view().clickTab(3);
            waitUntilIdle();
            const OverviewSection *overview = view().currentPage()->findChild<OverviewSection *>();
            ASSERT_NE(overview, nullptr);
            for (const QString &warning : warnings)
                EXPECT_TRUE(overview->powerWarningText().contains(warning)) << overview->powerWarningText().toStdString();
            view().clickTab(0);
            waitUntilIdle();

            // The fact sheet and the gear pages, each naming every warning.
            const QString path = dir.filePath(QStringLiteral("power-warnings.pdf"));
            dialogs.saveLocation = path;
            exportSummaryPDF(ExportCommandContext{store(), dialogs}, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
            const int pages = int(pdfPageSizes(path).size());
            ASSERT_GT(pages, 1);
            QString gearPages;
            for (int page = 2; page <= pages; ++page) {
                const QString text = pdfPageText(path, page).simplified();
                if (text.contains(QStringLiteral("GEAR LIST")))
                    gearPages += text + QLatin1Char('\n');
            }
            ASSERT_FALSE(gearPages.isEmpty());
            const QString factSheet = pdfPageText(path, 1).simplified();
            for (const QString &line : flagged) {
                EXPECT_TRUE(factSheet.contains(line)) << factSheet.toStdString();
                EXPECT_TRUE(gearPages.contains(line)) << gearPages.toStdString();
            }
            if (flagged.isEmpty()) {
                // Nothing of power. The saved show's side screens overlap on their canvas (Side R
                // stands 4 px right of Side L), which the gear pages name of the processor units.
                QString others = gearPages;
                for (const QString &unit : processorUnitWarnings(store().processorGroupRefs()))
                    others.remove(QStringLiteral(u"⚠ ") + unit);
                EXPECT_FALSE(others.contains(QStringLiteral(u"⚠"))) << gearPages.toStdString();
            }

            // The lines cabled from the circuits end with the warnings, on the tab and in the CSV;
            // no other line names them.
            QSet<QString> cabled;
            for (const GearTemplate &t : store().gearTemplates()) {
                if (t.quantityMode == QuantityMode::socapexDistro || t.quantityMode == QuantityMode::socapexCable
                    || t.quantityMode == QuantityMode::interColumnJumps)
                    cabled.insert(t.name);
            }
            const auto expectNamed = [&](const QString &name, const QString &notes) {
                const bool names = !flagged.isEmpty() && notes.endsWith(flagged.join(QStringLiteral(u" · ")));
                EXPECT_EQ(names, cabled.contains(name) && !flagged.isEmpty()) << name.toStdString() << ": "
                                                                             << notes.toStdString();
            };
            GearListView gear(view().context());
            gear.resize(1000, 700);
            gear.show();
            waitUntilIdle();
            const GearTableModel *model = gear.model();
            int cabledRows = 0;
            for (int row = 0; row < model->rowCount(); ++row) {
                const GearItem &item = model->row(row).item;
                expectNamed(item.name, item.notes);
                cabledRows += cabled.contains(item.name) ? 1 : 0;
                expectNotesShownWhole(gear, row);
            }
            EXPECT_GT(cabledRows, 0);
            int cabledRecords = 0;
            for (const QStringList &record : gearCsvRecords()) {
                ASSERT_GE(record.size(), 7);
                expectNamed(record[0], record[6]);
                cabledRecords += cabled.contains(record[0]) ? 1 : 0;
            }
            EXPECT_EQ(cabledRecords, cabledRows);
        }
    }
}

TEST_F(OneFigureOnEveryPage, GroupMembersAtTheirOwnBrightnessReadTheHandWorkedFigures)
{
    const auto socapexCables = [](const std::vector<std::pair<QString, int64_t>> &lines) {
        for (const auto &[line, n] : lines) {
            if (line == QLatin1String("Socapex Cable"))
                return n;
        }
        return int64_t(0);
    };
    store().setPowerStandard(PowerStandard::usa);
    ASSERT_TRUE(store().openProject(copyOf("group-pair-usa-before-expert-brightness.ledproject", dir)));
    waitUntilIdle();
    const auto left = std::find_if(store().walls().begin(), store().walls().end(),
                                   [](const ScreenWall &w) { return w.name == QLatin1String("P L"); });
    ASSERT_NE(left, store().walls().end());
    const QUuid leftID = left->id;
    store().updateWall(leftID, [](ScreenWall &w) { w.brightnessPercent = 50; });
    store().updateWall(leftID, [](ScreenWall &w) { w.powerWattFormula = PowerWattFormula::atBrightness; });
    waitUntilIdle();
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "the Wiring tab shown" : "before the Wiring tab");
        if (shown)
            showWiringTab(false);
        const PowerReading r = powerReading();
        EXPECT_TRUE(r.sidebar.contains(QStringLiteral("Full White 72A largest phase"))) << describe(r);
        EXPECT_EQ(r.summaryPhases, (QStringList{QStringLiteral("L1 54A 72A full white"),
                                                QStringLiteral("L2 45A 63A full white"),
                                                QStringLiteral("L3 36A 45A full white")}))
            << describe(r);
        for (const char *line : {"L1: 54A · 72A at full white", "L2: 45A · 63A at full white",
                                 "L3: 36A · 45A at full white", "Largest phase at full white: 72A"})
            EXPECT_TRUE(r.pdfPhases.contains(QString::fromUtf8(line))) << line << "\n" << describe(r);
        EXPECT_EQ(socapexCables(r.gearTab), 3) << describe(r);
        EXPECT_EQ(socapexCables(r.csv), 3) << describe(r);
    }
    int64_t circuits = 0;
    for (const ScreenWall &wall : store().walls()) {
        if (!wall.powerWiring)
            continue;
        for (const PowerDistro &distro : wall.powerWiring->distros) {
            for (const SocapexOutput &output : distro.socapexOutputs) {
                for (const True1Circuit &circuit : output.circuits)
                    circuits += circuit.panelChain.empty() ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(circuits, 15);

    store().setPowerStandard(PowerStandard::euroHeavy);
    ASSERT_TRUE(store().openProject(copyOf("phases-at-brightness-IMAG-R-100-percent-counted-at-50.ledproject", dir)));
    waitUntilIdle();
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "the Wiring tab shown" : "opened");
        if (shown)
            showWiringTab(false);
        const PowerReading r = powerReading();
        ASSERT_EQ(r.summaryPhases.size(), 3) << describe(r);
        const char *atBrightness[] = {"85A", "68A", "59A"};
        for (int i = 0; i < 3; ++i) {
            const QString label = QStringLiteral("L%1").arg(i + 1);
            EXPECT_TRUE(r.summaryPhases[i].startsWith(label + QLatin1Char(' ') + QLatin1String(atBrightness[i]) +
                                                      QLatin1Char(' ')))
                << describe(r);
            const QString pdf = label + QStringLiteral(": ") + QLatin1String(atBrightness[i]) + QStringLiteral(" · ");
            EXPECT_TRUE(std::any_of(r.pdfPhases.begin(), r.pdfPhases.end(),
                                    [&pdf](const QString &line) { return line.startsWith(pdf); }))
                << pdf.toStdString() << "\n" << describe(r);
        }
    }
}

// Every panel a screen hangs takes power, whatever its canvas window shows, and each cell draws
// what the screen's total counts. Each file reads its hand-worked figures on every page: before
// the Wiring tab is shown, on the Wiring tab's power sidebar, once it was shown, after Route All,
// and after save then open; nothing is named as on no circuit.
// - The Graphite 24 × 6 whose window shows 21 of its columns: all 144 panels of 320 W, 46,080 W.
//   On Europe 32A one 1,920 W column a circuit (two would pass the 3,680 W TRUE1 link): 24
//   circuits on 4 Socapex, eight a phase, 15,360 W, 66.8 A.
// - The RD2.5 15 × 5 whose window leaves its top row out, stored with an earlier version's route
//   of the 60 panels in the window: routed again on open, all 75 panels of 50 W, 250 W a column,
//   seven columns to a 1,920 W circuit on USA: 3 circuits on 1 Socapex, 1,750 / 1,750 / 250 W,
//   14.6 / 14.6 / 2.1 A.
// - The split Graphite 12 × 5 with triangle tiles at bl and br, 19,200 W: each tile column's half
//   cell and tile row share one panel's 320 W, so every column draws 1,600 W, one a circuit on
//   USA: 12 circuits on 2 Socapex, 6,400 W a phase, 53.4 A.
TEST_F(OneFigureOnEveryPage, PanelsOutsideACanvasWindowAndTileCellsReadTheHandWorkedPower)
{
    using namespace Qt::Literals::StringLiterals;
    struct Case
    {
        const char *file;
        PowerStandard standard;
        int64_t cells;
        int64_t circuits;
        int64_t socapex;
        QStringList summaryPhases;
        QStringList pdfPhases;
        QStringList wiringLoads;
    };
    const Case cases[] = {
        {"window-graphite-24x6-SX40-processor-files-shifted-by-the-window.ledproject",
         PowerStandard::euroHeavy, 144, 24, 4,
         {u"L1 67A 67A full white"_qs, u"L2 67A 67A full white"_qs, u"L3 67A 67A full white"_qs},
         {u"L1: 67A · 67A at full white"_qs, u"L2: 67A · 67A at full white"_qs, u"L3: 67A · 67A at full white"_qs,
          u"Largest phase at full white: 67A"_qs},
         {u"15.4 kW"_qs, u"15.4 kW"_qs, u"15.4 kW"_qs}},
        {"split-manual-window-rd25-15x5-split-11-part2-at-1281-13561-SX40-1-unit-2-needed.ledproject",
         PowerStandard::usa, 75, 3, 1,
         {u"L1 15A 15A full white"_qs, u"L2 15A 15A full white"_qs, u"L3 3A 3A full white"_qs},
         {u"L1: 15A · 15A at full white"_qs, u"L2: 15A · 15A at full white"_qs, u"L3: 3A · 3A at full white"_qs,
          u"Largest phase at full white: 15A"_qs},
         {u"1.8 kW"_qs, u"1.8 kW"_qs, u"0.2 kW"_qs}},
        {"split-graphite-triangle-tiles-bl-br-4-drawn-phases-over-total.ledproject", PowerStandard::usa, 64, 12, 2,
         {u"L1 54A 54A full white"_qs, u"L2 54A 54A full white"_qs, u"L3 54A 54A full white"_qs},
         {u"L1: 54A · 54A at full white"_qs, u"L2: 54A · 54A at full white"_qs, u"L3: 54A · 54A at full white"_qs,
          u"Largest phase at full white: 54A"_qs},
         {u"6.4 kW"_qs, u"6.4 kW"_qs, u"6.4 kW"_qs}},
    };
    const auto socapexCables = [](const std::vector<std::pair<QString, int64_t>> &lines) {
        for (const auto &[line, n] : lines) {
            if (line == QLatin1String("Socapex Cable"))
                return n;
        }
        return int64_t(0);
    };
    const auto wired = [this](bool circuits) {
        int64_t count = 0;
        for (const ScreenWall &wall : store().walls()) {
            if (!wall.powerWiring)
                continue;
            for (const PowerDistro &distro : wall.powerWiring->distros) {
                for (const SocapexOutput &output : distro.socapexOutputs) {
                    for (const True1Circuit &circuit : output.circuits)
                        count += circuits ? (circuit.panelChain.empty() ? 0 : 1) : int64_t(circuit.panelChain.size());
                }
            }
        }
        return count;
    };
    controller->wiringMode().setMode(WiringMode::power);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        store().setPowerStandard(c.standard);
        ASSERT_TRUE(store().openProject(copyOf(c.file, dir)));
        waitUntilIdle();
        const auto expectHandFigures = [&](const char *when) {
            SCOPED_TRACE(when);
            const PowerReading r = powerReading();
            EXPECT_TRUE(r.sidebar.contains(QStringLiteral("Full White ") + c.pdfPhases.back().section(u": "_qs, 1) +
                                           QStringLiteral(" largest phase")))
                << describe(r);
            EXPECT_EQ(r.summaryPhases, c.summaryPhases) << describe(r);
            EXPECT_EQ(r.pdfPhases, c.pdfPhases) << describe(r);
            EXPECT_EQ(socapexCables(r.gearTab), c.socapex) << describe(r);
            EXPECT_EQ(socapexCables(r.csv), c.socapex) << describe(r);
            EXPECT_EQ(store().usedSocapexOutputCount(), c.socapex);
            EXPECT_TRUE(powerWiringWarnings(store().walls(), store().powerStandard()).empty());
            double phases = 0;
            for (const auto &[phase, load] : store().phaseLoadsFullWhite())
                phases += load;
            EXPECT_NEAR(phases, store().totalWattsFullWhite(), 1e-6);
        };
        expectHandFigures("opened");
        // The Wiring tab in power mode, its sidebar's phases in kW.
        view().clickTab(1);
        waitUntilIdle();
        auto *wiring = qobject_cast<WiringView *>(view().currentPage());
        ASSERT_NE(wiring, nullptr);
        QStringList loads;
        for (QAbstractButton *button : wiring->sidebar()->phaseLoadButtons())
            loads << button->text();
        EXPECT_EQ(loads, c.wiringLoads);
        EXPECT_EQ(wired(false), c.cells);
        EXPECT_EQ(wired(true), c.circuits);
        view().clickTab(0);
        waitUntilIdle();
        expectHandFigures("the Wiring tab shown");
        showWiringTab(true);
        EXPECT_EQ(wired(false), c.cells);
        EXPECT_EQ(wired(true), c.circuits);
        expectHandFigures("after Route All");
        const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
        ASSERT_TRUE(store().saveProject(saved));
        ASSERT_TRUE(store().openProject(saved));
        waitUntilIdle();
        EXPECT_EQ(wired(false), c.cells);
        expectHandFigures("saved and opened");
    }
}

std::string showTestName(const ::testing::TestParamInfo<Show> &info)
{
    std::string name;
    for (const char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(WholeShows, ShowFigures, ::testing::ValuesIn(kShows), showTestName);

// Walls under windows larger than the raster, worked out by hand: the units the panels each
// window shows take, never one for the window's margins; as opened, after Route All, and routed,
// saved and opened again.
struct HandShow
{
    const char *name;
    const char *file;
    int64_t processors;
    int64_t xdBoxes;
    int64_t panels;
};

const HandShow kHandShows[] = {
    // Black Onyx 2 5 x 3 (880 x 528) centred in a 3,840 x 2,160 canvas: one M2B, 2 ports.
    {"bo2 5x3 centred in UHD on M2B", "m2-bo2-5x3-centred-in-uhd-canvas-3840x2160-9-units-1-does.ledproject", 1, 0, 15},
    // RD1.9 12 x 6: 2 x 2 blocks of 6 x 3 panels, 1,536 x 768 each.
    {"rd19 12x6 in UHD on M2B", "m2-rd19-12x6-window-3840x2160-at-0-0-9-units-4-do.ledproject", 4, 0, 72},
    {"rd19 12x6 manual canvas on M2B", "rd19-12x6-M2-manual-canvas-3840x2160-7-ordered-4-wired.ledproject", 4, 0, 72},
    {"pl25 11x8 in UHD on M2B", "m2-pl25-11x8-at-0-0-in-uhd-canvas-33-units-4-do.ledproject", 4, 0, 88},
    {"rdo4 80x14 on X20", "x20-rdo4-80x14-window-24521x8193-160-units-4-do.ledproject", 4, 0, 1120},
    {"bo2 18x39 on MCTRL4K", "mctrl4k-bo2-18x39-window-10571x10738-36-units-3-do.ledproject", 3, 0, 702},
    {"carbon8 80x12 on SX40", "sx40-carbon8-80x12-window-6275x2382-4-units-2-do.ledproject", 2, 6, 960},
    {"rd28 4x2 margins left and top on M2B", "m2-rd28-4x2-window-2334x1369-margins-left-top-8-units-1-does.ledproject", 1, 0, 8},
    {"rd39 26x1 on MCTRL660", "mctrl660-rd39-26x1-window-1646-tall-no-cut-holds-2-units-1-does.ledproject", 1, 0, 26},
    {"rdo4 1x6 on VX4S", "vx4s-rdo4-1x6-window-2823-tall-1-unit-needs-2-fill-1.ledproject", 1, 0, 6},
};

std::vector<Show> handShows()
{
    std::vector<Show> shows;
    for (const HandShow &hand : kHandShows) {
        const std::string name = hand.name;
        const char *file = hand.file;
        shows.push_back({name, [file](const QTemporaryDir &d) { return copyOf(file, d); }, false, hand.processors,
                         hand.xdBoxes, 0, hand.panels, false, true});
        shows.push_back({name + " routed", [file](const QTemporaryDir &d) { return copyOf(file, d); }, true,
                         hand.processors, hand.xdBoxes, 0, hand.panels});
        shows.push_back({name + " routed, saved and opened", [file](const QTemporaryDir &d) { return routedAndSaved(file, d); },
                         false, hand.processors, hand.xdBoxes, 0, hand.panels, false, true});
    }
    return shows;
}

INSTANTIATE_TEST_SUITE_P(WindowsPastTheRaster, ShowFigures, ::testing::ValuesIn(handShows()), showTestName);

} // namespace
} // namespace vm::test
