/*
 * Exercises the Summary page as a user meets it: built on a running controller, fed by the store
 * and rebuilt from the event loop after store changes. A test typically changes the store, waits
 * until the loop is idle and then reads the widgets, because what is on the page before that wait
 * may be out of date. Child widgets are looked up by type, object name or text, and cards are
 * looked up again after a change since a rebuild replaces them. Other tests cover scrolling, saved
 * shows opened from copies, and how often the grid pictures are drawn.
 */
#include "app/AppTestSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "store/ProjectStore.h"
#include "summary/ui/SummaryView.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include "grid/ui/CombinedGroupGridWidget.h"
#include "grid/ui/GridOverlayWidget.h"
#include "grid/ui/GridPreviewCard.h"
#include "summary/ui/GearTableWidget.h"
#include "summary/ui/GridLayoutsSection.h"
#include "summary/ui/MediaBundleExport.h"
#include "summary/ui/SummaryPDFExport.h"
#include "summary/SummaryPDFProductMix.h"
#include "summary/ui/SummaryCards.h"
#include "support/RecordingPaintDevice.h"
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace vm::test {
namespace {

class SummaryViewTest : public ::testing::Test
{
protected:
    // The order of these members matters: destruction runs backwards, so the view goes before the
    // controller whose context it uses, and the controller before the dialogs.
    FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
    std::unique_ptr<SummaryView> view;
    QTemporaryDir dir;

    void SetUp() override
    {
        clearSettings();
        controller = std::make_unique<AppController>(dialogs);
        controller->start();
        store().newProject();
        store().setWalls({makeScreen(4, 3).named("Main"), makeScreen(6, 4).named("Side")});
    }
    ProjectStore &store() { return controller->store(); }
    // Without hooks the page has no export buttons. Each call builds a new view and destroys the
    // earlier one, so references and child pointers from a previous call must not be used
    // afterwards. The final wait lets the page finish its layout before a test measures it.
    SummaryView &open(SummaryExportHooks hooks = {})
    {
        view = std::make_unique<SummaryView>(controller->mainWindow()->view().context(), std::move(hooks));
        view->resize(900, 500);
        view->show();
        waitUntilIdle();
        return *view;
    }
    // The page's own buttons, not the grid section's.
    QStringList buttonTitles() const
    {
        QStringList titles;
        for (QPushButton *button : view->findChildren<QPushButton *>())
            if (!view->gridLayouts()->isAncestorOf(button))
                titles << button->text();
        return titles;
    }
    void markSaved() { ASSERT_TRUE(store().saveProject(dir.filePath(QStringLiteral("p.vmproj")))); }
    // Returns the full path, ready to serve as a dialog answer. The file is closed when the local
    // object goes, so the bytes are complete before the page reads them. The check is an EXPECT
    // because a fatal assertion cannot be used in a function that returns a value.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
};

// A small image that really decodes, in contrast to the bytes the logo test uses for a file that
// is no image.
QByteArray pngBytes()
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(SummaryViewTest, logoSequenceFollowsTheStore)
{
    // As at start-up: the built-in logo alone, none selected.
    store().setSelectedLogoID(std::nullopt);
    open();
    ASSERT_EQ(store().logos().size(), 1u);
    EXPECT_FALSE(store().selectedLogoID());
    EXPECT_TRUE(view->findChild<QLabel *>(QStringLiteral("logoThumbnail")));
    EXPECT_TRUE(buttonTitles().contains(QStringLiteral("Remove Logo")));

    // Remove the built-in logo with nothing selected.
    markSaved();
    // With no selection the logo in effect is the only one in the list, so that one is removed,
    // and the project counts as changed.
    view->removeLogoInEffect();
    waitUntilIdle();
    EXPECT_TRUE(store().logos().empty());
    EXPECT_FALSE(store().selectedLogoImageData());
    EXPECT_TRUE(store().isDirty());
    EXPECT_EQ(buttonTitles(), QStringList{QStringLiteral("Upload Logo")});

    // Upload one, then add two of one name (one of them not an image at all).
    markSaved();
    // Only the last suffix is cut from the file name: acme.logo.png becomes acme.logo. The
    // uploaded logo is selected at once.
    dialogs.openFileAnswer = writeFile(QStringLiteral("acme.logo.png"), pngBytes());
    view->pickLogoFile();
    waitUntilIdle();
    ASSERT_EQ(store().logos().size(), 1u);
    EXPECT_EQ(store().logos()[0].name, QStringLiteral("acme.logo"));
    EXPECT_EQ(store().selectedLogoID(), store().logos()[0].id);
    EXPECT_TRUE(store().isDirty());
    EXPECT_EQ(dialogs.openFilePanels.back().title, QStringLiteral("Select Logo Image"));
    EXPECT_TRUE(dialogs.openFilePanels.back().nameFilter.contains(QStringLiteral("*.pdf")));

    dialogs.openFileAnswer = writeFile(QStringLiteral("client.png"), pngBytes());
    view->pickLogoFile();
    // This name has no suffix to cut, so it gives client just as client.png does. The bytes are
    // stored without being decoded first; equal names and unreadable pictures are both accepted.
    dialogs.openFileAnswer = writeFile(QStringLiteral("client"), QByteArray("%PDF-1.4 not decoded"));
    view->pickLogoFile();
    waitUntilIdle();
    ASSERT_EQ(store().logos().size(), 3u);
    EXPECT_EQ(store().logos()[2].name, QStringLiteral("client"));
    EXPECT_EQ(store().selectedLogoID(), store().logos()[2].id);
    auto *picker = view->findChild<QComboBox *>(QStringLiteral("logoPicker"));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->currentIndex(), 2);
    // The selected logo does not decode, so there is no picture to show. The thumbnail is back
    // further down, when the selection returns to a real PNG although two logos remain.
    EXPECT_FALSE(view->findChild<QLabel *>(QStringLiteral("logoThumbnail")));

    // A file that cannot be read adds nothing; cancelling neither.
    dialogs.openFileAnswer = dir.filePath(QStringLiteral("missing.png"));
    view->pickLogoFile();
    dialogs.openFileAnswer.reset();
    view->pickLogoFile();
    EXPECT_EQ(store().logos().size(), 3u);

    // Remove the selected (last) one: the first remaining is selected.
    markSaved();
    view->removeLogoInEffect();
    waitUntilIdle();
    ASSERT_EQ(store().logos().size(), 2u);
    EXPECT_EQ(store().selectedLogoID(), store().logos()[0].id);
    EXPECT_TRUE(store().isDirty());
    EXPECT_TRUE(view->findChild<QLabel *>(QStringLiteral("logoThumbnail")));

    // Two removals without a wait between them: the second has to act on the store as the first
    // left it, not on what the page still shows.
    view->removeLogoInEffect();
    view->removeLogoInEffect();
    waitUntilIdle();
    EXPECT_TRUE(store().logos().empty());
    EXPECT_FALSE(store().selectedLogoID());
    EXPECT_EQ(buttonTitles(), QStringList{QStringLiteral("Upload Logo")});
}

// At the main window's narrowest width the page scrolls only up and down: the grid cards of a
// rich project share the width, their buttons go below their figures, and every button and
// figure is shown whole.
TEST_F(SummaryViewTest, richProjectFitsTheNarrowestWindow)
{
    const QUuid group = QUuid::createUuid();
    store().setWalls({makeScreen(ProductType::graphite, 20, 9).named("Main LED"), makeScreen(6, 4).named("Delay Screen"),
                      makeScreen(ProductType::blackOnyx, 12, 3).named("Split Ribbon").inGroup(group),
                      makeScreen(ProductType::blackOnyx, 4, 3).named("Ribbon Tail").inGroup(group).with(
                          [](ScreenWall &w) { w.groupPanelCol = 2112; }),
                      makeScreen(ProductType::projector, 2, 1).named("Side Projection")});
    SummaryView &page = open({mediaBundleExportAction(), summaryPDFExportAction()});
    // The narrowest content width is the hard case; the height only has to leave the page usable,
    // since scrolling up and down is allowed.
    page.resize(MainWindow::kMinimumContentSize.width(), 700);
    waitUntilIdle();
    const QWidget *viewport = page.scrollArea()->viewport();
    EXPECT_EQ(page.scrollArea()->horizontalScrollBar()->maximum(), 0);
    int buttons = 0;
    for (const QPushButton *button : page.findChildren<QPushButton *>()) {
        // Asks whether the button would show with the page, so buttons hidden on purpose do not
        // fail the size checks.
        if (!button->isVisibleTo(&page))
            continue;
        ++buttons;
        // Mapped into the viewport, because a button's own position is relative to its direct
        // parent and says nothing about being cut off at the page's edge.
        const QRect inViewport(button->mapTo(viewport, QPoint(0, 0)), button->size());
        EXPECT_LE(inViewport.right(), viewport->width()) << button->text().toStdString();
        // Its whole title is shown.
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
    // A lower bound on what was checked: without it the loop would also pass if it found no
    // buttons. The count of figures below has the same purpose.
    EXPECT_GE(buttons, 9);
    int figures = 0;
    for (const GridPreviewCard *card : page.findChildren<GridPreviewCard *>()) {
        for (const QLabel *label : card->findChildren<QLabel *>()) {
            if (!label->isVisibleTo(&page) || label->text().isEmpty())
                continue;
            ++figures;
            // A label narrower than its size hint would have its text cut.
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
    EXPECT_GE(figures, 30);
}

TEST_F(SummaryViewTest, thePageEndsAtItsContentHoweverManyScreens)
{
    // A window lower than either page, so neither is stretched to fill it: what is left under
    // the gear table is the page's own end, the same for a hundred screens as for two.
    std::vector<int> tails;
    for (const int count : {2, 100}) {
        SCOPED_TRACE(count);
        std::vector<ScreenWall> walls;
        for (int i = 0; i < count; ++i)
            walls.push_back(makeScreen(4, 3).named(QStringLiteral("Screen %1").arg(i + 1)));
        store().setWalls(std::move(walls));
        SummaryView &page = open();
        page.resize(1400, 300);
        waitUntilIdle();
        const auto *table = page.pageContent()->findChild<GearTableWidget *>();
        ASSERT_NE(table, nullptr);
        // The point at y equal to the height is the first row below the table, so subtracting it
        // from the page height gives exactly the space left under the table.
        const int tableBottom = table->mapTo(page.pageContent(), QPoint(0, table->height())).y();
        // If the table ended inside the viewport, the page could be stretched to fill the window
        // and the tail would measure the window instead of the content.
        ASSERT_GT(tableBottom, page.scrollArea()->viewport()->height());
        // The scroll range has to be the content height less the visible height: a page of 1000 in
        // a viewport of 300 scrolls to 700 and no further.
        EXPECT_EQ(page.scrollArea()->verticalScrollBar()->maximum(),
                  page.pageContent()->height() - page.scrollArea()->viewport()->height());
        tails.push_back(page.pageContent()->height() - tableBottom);
    }
    // The first check bounds the space for two screens, the second allows 3 pixels of difference
    // for a hundred. An error growing by even one pixel a screen would add 98.
    EXPECT_LT(tails[0], 100);
    EXPECT_NEAR(tails[1], tails[0], 3);
}

// The texts a painted card shows, as it paints them at its size on the page.
QStringList paintedTexts(QWidget *widget)
{
    RecordingPaintDevice device(QSizeF(widget->size()));
    widget->render(&device);
    QStringList texts;
    for (const PaintRecord &record : device.texts())
        texts << record.text;
    return texts;
}

// The tab names each product as the summary PDF does, and beside each phase's current at
// brightness shows the one at full white that distros are sized for.
TEST_F(SummaryViewTest, productNamesAndBothCurrentsReadAsOnThePrintedSheet)
{
    store().setPowerStandard(PowerStandard::euroLight);
    store().setWalls({makeScreen(ProductType::graphite, 10, 5).named("Main").with([](ScreenWall &w) {
                          w.brightnessPercent = 60;
                      }),
                      makeScreen(ProductType::carbon3, 4, 3).named("Side").with([](ScreenWall &w) {
                          w.brightnessPercent = 60;
                      })});
    SummaryView &page = open();
    page.resize(1200, 700);
    waitUntilIdle();

    QStringList printed;
    for (const PDFMixEntry &entry : pdfMixEntries(store().activeWalls()))
        printed << entry.name;
    // The names are spelled out here, so that the later comparison of tab and PDF cannot pass with
    // both lists empty or both wrong in the same way.
    EXPECT_EQ(printed, (QStringList{"ROE Graphite GP2.6", "ROE Carbon Black 3"}));
    QStringList shown;
    for (ProductMixCardWidget *card : page.findChildren<ProductMixCardWidget *>()) {
        const QStringList texts = paintedTexts(card);
        ASSERT_FALSE(texts.isEmpty());
        // The product name is the first text a mix card paints; painting something ahead of it
        // would break this lookup.
        shown << texts.front();
    }
    EXPECT_EQ(shown, printed);

    OverviewCardWidget *amperage = nullptr;
    for (OverviewCardWidget *card : page.findChildren<OverviewCardWidget *>()) {
        if (card->content().kind == OverviewCardKind::amperage)
            amperage = card;
    }
    ASSERT_NE(amperage, nullptr);
    const QStringList texts = paintedTexts(amperage);
    const ProjectStore::PhaseValues atBrightness = store().phaseAmps();
    const ProjectStore::PhaseValues fullWhite = store().phaseAmpsFullWhite();
    for (const PowerPhase phase : {PowerPhase::x, PowerPhase::y, PowerPhase::z}) {
        // A gap of more than 1 A keeps the two rounded figures apart: 10.2 and 11.3 round up to 11
        // and 12, while 10.2 and 10.9 would both read 11.
        EXPECT_GT(fullWhite.at(phase), atBrightness.at(phase) + 1);
        // Currents are rounded up to whole amperes, so 12.1 A reads 13A and the figure never
        // understates the load.
        const QString bright = QString::number(int64_t(std::ceil(atBrightness.at(phase)))) + QLatin1Char('A');
        const QString white = QString::number(int64_t(std::ceil(fullWhite.at(phase)))) + QStringLiteral("A full white");
        EXPECT_TRUE(texts.contains(bright)) << bright.toStdString() << " in " << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.contains(white)) << white.toStdString() << " in " << texts.join(" | ").toStdString();
    }
}

// Opened files as the crew reads them on the tab: a circuit emptied by hand is named under the
// cards by its screen, as the Wiring tab's sidebar names it; a wiring routed on Europe 32A and
// opened on USA reads the phases of the same screens afresh, 214 / 214 / 200 A, with no warning.
TEST_F(SummaryViewTest, powerWarningsAndFiguresOfOpenedShows)
{
    // Works on a copy so that the stored show stays untouched. QFile::copy carries the permissions
    // over, and the source may be read-only, so the owner is given write access. The standard is
    // set before opening, because the warnings and currents depend on the one in force. An
    // assertion failing in here leaves only the lambda.
    const auto openCopy = [&](const QString &name, PowerStandard standard) {
        const QString path = dir.filePath(name);
        ASSERT_TRUE(QFile::copy(reproPath(name), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        store().setPowerStandard(standard);
        ASSERT_TRUE(store().openProject(path));
        waitUntilIdle();
    };
    SummaryView &page = open();
    page.resize(1200, 700);
    // The section itself is kept through the openings below and only its content changes, so this
    // pointer serves for the whole test. The amperage card is looked up after the last opening
    // instead.
    OverviewSection *overview = page.findChild<OverviewSection *>();
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(overview->powerWarningText().isEmpty());

    openCopy(QStringLiteral("circuit-emptied-by-hand-summary-and-pdf-silent.ledproject"), PowerStandard::usa);
    EXPECT_EQ(overview->powerWarningText(), QStringLiteral(u"Main: 10 panels on no circuit"));

    openCopy(QStringLiteral("routed-on-EU32-opened-on-USA-circuits-over-limit.ledproject"), PowerStandard::usa);
    // The warning of the show opened before has to disappear as well, so this also catches a text
    // that is not cleared.
    EXPECT_TRUE(overview->powerWarningText().isEmpty());
    OverviewCardWidget *amperage = nullptr;
    for (OverviewCardWidget *card : page.findChildren<OverviewCardWidget *>()) {
        if (card->content().kind == OverviewCardKind::amperage)
            amperage = card;
    }
    ASSERT_NE(amperage, nullptr);
    QStringList rows;
    for (const PhaseRow &row : amperage->content().amperage.phaseRows)
        rows << row.ampsText;
    EXPECT_EQ(rows, (QStringList{"214A", "214A", "200A"}));
}

// A wiring made by hand (the saved repro: a Graphite 12 × 2 on three circuits of 2,560 W, made on
// Europe 16A) reads its own circuits on the tab after every change of what routes read: named
// where it no longer fits, each phase carrying one circuit.
TEST_F(SummaryViewTest, aWiringMadeByHandReadsItsOwnCircuitsAfterEveryChange)
{
    const QString name = QStringLiteral("hand-made-merged-circuit-EU16-saved.ledproject");
    const QString path = dir.filePath(name);
    ASSERT_TRUE(QFile::copy(reproPath(name), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    store().setPowerStandard(PowerStandard::euroLight);
    ASSERT_TRUE(store().openProject(path));
    SummaryView &page = open();
    page.resize(1200, 700);
    waitUntilIdle();
    OverviewSection *overview = page.findChild<OverviewSection *>();
    ASSERT_NE(overview, nullptr);
    // The id stays valid through the edits, whereas a reference into the list of walls might not.
    const QUuid id = store().walls().front().id;
    // Returns a deferred edit that holds copies of the id and the change, so that building the
    // table below changes nothing until a row is run.
    const auto edit = [this, id](std::function<void(ScreenWall &)> change) {
        return [this, id, change] { store().updateWall(id, change); };
    };
    struct Row
    {
        const char *name;
        std::function<void()> change;
        QString warning;
        QString amps; // each phase at brightness
    };
    // The rows build on each other: each change applies to the state the previous one left, so
    // their order cannot be altered alone. The currents fit one circuit a phase: 2,560 W is 21.3 A
    // at 120 V and 11.1 A at 230 V, rounded up to 22 and 12. At 50 % they are 10.7 and 5.6, shown
    // as 11 and 6.
    const Row rows[] = {
        {"opened on Europe 16A", [] {}, {}, QStringLiteral(u"12A")},
        {"to USA", [&] { store().setPowerStandard(PowerStandard::usa); },
         QStringLiteral(u"Wide: 3 circuits above the 1920 W limit of USA"), QStringLiteral(u"22A")},
        {"\"At Brightness\" at 50 %", edit([](ScreenWall &w) {
             w.powerWattFormula = PowerWattFormula::atBrightness;
             // Half of 2,560 W is 1,280 W, which fits within 1920 W, so the former warning gives
             // way to another. The circuits are still named because their full 2,560 W is above
             // the 2400 W of the link.
             w.brightnessPercent = 50;
         }), QStringLiteral(u"Wide: 3 circuits above the 2400 W TRUE1 link limit of USA"), QStringLiteral(u"11A")},
        {"to Europe 32A", [&] { store().setPowerStandard(PowerStandard::euroHeavy); }, {}, QStringLiteral(u"6A")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.change();
        waitUntilIdle();
        EXPECT_EQ(overview->powerWarningText(), row.warning);
        // Searched anew for each row, since the change just made may have replaced the card.
        OverviewCardWidget *amperage = nullptr;
        for (OverviewCardWidget *card : page.findChildren<OverviewCardWidget *>()) {
            if (card->content().kind == OverviewCardKind::amperage)
                amperage = card;
        }
        ASSERT_NE(amperage, nullptr);
        QStringList amps;
        for (const PhaseRow &phase : amperage->content().amperage.phaseRows)
            amps << phase.ampsText;
        EXPECT_EQ(amps, (QStringList{row.amps, row.amps, row.amps}));
    }
}

TEST_F(SummaryViewTest, emptyStateAndExportButtonsFollowActiveScreens)
{
    int runs = 0;
    SummaryExportHooks hooks;
    // The action only counts its calls, so the test sees whether the button reaches the hook
    // without exporting anything.
    hooks.summaryPDF = SummaryExportAction{QStringLiteral("Export Summary PDF"), QStringLiteral("doc.richtext"), true,
                                           [&runs](QWidget *) { ++runs; }};
    open(hooks);
    const auto emptyShown = [this] {
        for (QLabel *label : view->findChildren<QLabel *>())
            if (label->text() == kSummaryEmptyTitle)
                return true;
        return false;
    };
    EXPECT_FALSE(emptyShown());
    EXPECT_TRUE(buttonTitles().contains(QStringLiteral("Export Summary PDF")));
    // Its hook was left unset, and a button appears only for an action that was handed in.
    EXPECT_FALSE(buttonTitles().contains(QStringLiteral("Export Media Bundle")));

    std::vector<ScreenWall> walls = store().walls();
    // One screen loses its width and the other its height, so both ways of having no size are
    // covered and no active screen remains.
    walls[0].widthPanels = 0;
    walls[1].heightRows = 0;
    const int before = view->rebuildCount();
    // Two store changes without returning to the event loop must cost one rebuild, not two: the
    // page gathers them and rebuilds once when the loop runs.
    store().setWalls({walls[0]});
    store().setWalls(walls);
    waitUntilIdle();
    EXPECT_EQ(view->rebuildCount(), before + 1);
    EXPECT_TRUE(emptyShown());
    EXPECT_FALSE(buttonTitles().contains(QStringLiteral("Export Summary PDF")));

    // One sized screen is enough to bring the content and the export button back; the other still
    // has no width.
    walls[1].heightRows = 2;
    store().setWalls(walls);
    waitUntilIdle();
    EXPECT_FALSE(emptyShown());
    for (QPushButton *button : view->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("Export Summary PDF"))
            button->click();
    // Exactly one run also shows that the rebuilds left neither a second button nor a doubled
    // connection.
    EXPECT_EQ(runs, 1);
}

TEST_F(SummaryViewTest, tourTargetsScrollOnChangeOnly)
{
    open();
    // A low window makes sure there is something to scroll; with a range of zero every case would
    // trivially stay in place.
    view->resize(900, 300);
    waitUntilIdle();
    QScrollBar *bar = view->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    QWidget *gear = view->pageContent()->findChildren<GearTableSection *>().value(0);
    ASSERT_TRUE(gear);
    // The target is matched by object name, so the gear section is given the name that the cases
    // below ask for.
    gear->setObjectName(QStringLiteral("tour-summary-gear"));
    // A scroll bar cannot pass its maximum: a section at 900 on a page that scrolls to 700 is
    // reached at 700.
    const int gearTop = std::min(gear->mapTo(view->pageContent(), QPoint()).y(), bar->maximum());

    struct Case
    {
        std::optional<QString> target;
        int start;
        int expected;
    };
    // The cases run in order on one view, which remembers its last target. The gear target scrolls
    // the first time; given again after the bar was moved to 10, it leaves the bar there. The
    // first three expect no movement at all.
    const std::vector<Case> cases = {
        {std::nullopt, 50, 50},
        {QStringLiteral("tour-stats-panel"), 50, 50},
        {QStringLiteral("tour-summary"), 50, 50},
        {QStringLiteral("tour-summary-gear"), 0, gearTop},
        {QStringLiteral("tour-summary-gear"), 10, 10}, // a repeat
        // The header's top, below the page's margin.
        {QStringLiteral("tour-summary-exports"), bar->maximum(), 28},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.value_or(QStringLiteral("(none)")).toStdString());
        bar->setValue(c.start);
        view->setTourScrollTarget(c.target);
        EXPECT_TRUE(waitUntil([&] { return bar->value() == c.expected; })) << bar->value();
        // Where start and expected value are equal, the wait above succeeds at once. The extra 300
        // ms gives an unwanted scroll time to begin, and shows that a finished one stays where it
        // arrived.
        QTest::qWait(300);
        EXPECT_EQ(bar->value(), c.expected);
    }
}

// How many times each card's grid picture was drawn, in card order.
std::vector<int> pictureDraws(const SummaryView &page)
{
    std::vector<int> draws;
    for (const GridPreviewCard *card : page.gridLayouts()->cards()) {
        if (const auto *single = qobject_cast<const GridOverlayWidget *>(card->preview()))
            draws.push_back(single->pictureDraws());
        else if (const auto *group = qobject_cast<const CombinedGroupGridWidget *>(card->preview()))
            draws.push_back(group->pictureDraws());
        else
            draws.push_back(-1);
    }
    return draws;
}

// The page below its header (whose "Generated" time moves on), as drawn now.
QImage belowHeader(const SummaryView &page)
{
    const QImage whole = page.pageContent()->grab().toImage();
    const QWidget *header = page.pageContent()->findChild<QWidget *>(kSummaryExportsAnchor);
    // QRect's bottom is the last row inside the header, so one more is the first row below it: a
    // header at 28 with a height of 60 ends at 87 and the copy starts at 88.
    const int top = header->geometry().bottom() + 1;
    return whole.copy(0, top, whole.width(), whole.height() - top);
}

// The tab's page is kept while other tabs show: shown again with nothing changed, it draws no
// grid picture again; after a width edit of one screen it draws that screen's picture again
// and no other, and shows what a page built afresh shows.
TEST_F(SummaryViewTest, shownAgainItDrawsOnlyThePicturesOfChangedScreens)
{
    const QUuid group = QUuid::createUuid();
    // Four screens give three cards, because the two grouped ones share a combined picture. Side
    // is the second card, which the expected counts below rely on.
    store().setWalls({makeScreen(4, 3).named("Main"), makeScreen(6, 4).named("Side"),
                      makeScreen(3, 2).named("Left").inGroup(group),
                      makeScreen(3, 2).named("Right").inGroup(group).with([](ScreenWall &w) { w.groupPanelCol = 1200; })});
    const QUuid side = store().walls()[1].id;
    attachSummaryTab(*controller);
    MainWindow &window = *controller->mainWindow();
    window.resize(1400, 900);
    window.show();
    MainWindowView &tabs = window.view();
    // The Summary tab with its grid cards scrolled into view.
    const auto showSummary = [&]() -> SummaryView * {
        tabs.clickTab(3);
        waitUntilIdle();
        auto *page = qobject_cast<SummaryView *>(tabs.currentPage());
        if (page) {
            page->scrollArea()->verticalScrollBar()->setValue(
                page->gridLayouts()->mapTo(page->pageContent(), QPoint()).y());
            waitUntilIdle();
        }
        return page;
    };

    SummaryView *page = showSummary();
    ASSERT_TRUE(page);
    const std::vector<int> first = pictureDraws(*page);
    ASSERT_EQ(first.size(), 3u);
    for (const int draws : first)
        EXPECT_GE(draws, 1) << "every card in view is drawn";

    tabs.clickTab(0);
    waitUntilIdle();
    // The same pointer proves that the page was kept; a new page would start its draw counts
    // afresh and make the next comparison meaningless.
    EXPECT_EQ(showSummary(), page) << "the same page, kept";
    EXPECT_EQ(pictureDraws(*page), first);

    tabs.clickTab(0);
    // Edited while another tab is in front: the change has to be remembered, yet may cost no
    // drawing before the page is shown again.
    store().updateWall(side, [](ScreenWall &w) { w.widthPanels = 7; });
    waitUntilIdle();
    EXPECT_EQ(pictureDraws(*page), first) << "nothing is drawn while the page is hidden";
    ASSERT_EQ(showSummary(), page);
    std::vector<int> expected = first;
    // Exactly one more draw for Side, so both a missed update and a second, wasted drawing fail.
    ++expected[1];
    EXPECT_EQ(pictureDraws(*page), expected);

    // Pixel for pixel what a page built now shows.
    SummaryView fresh(tabs.context());
    fresh.resize(page->size());
    fresh.show();
    waitUntilIdle();
    EXPECT_EQ(belowHeader(fresh), belowHeader(*page));
}

// Light and dark pictures of the page, written to $VM_SCREENSHOT_DIR for looking at (else a
// temporary folder).
TEST_F(SummaryViewTest, screenshots)
{
    // Removed with its content at the end of the test, so pictures stay on disk only when the
    // environment variable names a folder.
    QTemporaryDir fallback;
    const QString dir = qEnvironmentVariableIsSet("VM_SCREENSHOT_DIR") ? qEnvironmentVariable("VM_SCREENSHOT_DIR")
                                                                       : fallback.path();
    for (const bool dark : {false, true}) {
        // Set before the page is opened, so each round builds its view under the palette it is
        // meant to show.
        ScopedAppPalette palette(dark);
        open();
        view->resize(1000, 900);
        waitUntilIdle();
        const QImage shot = view->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QDir(dir).filePath(dark ? QStringLiteral("velmarind-summary-dark.png")
                                                       : QStringLiteral("velmarind-summary-light.png"))));
    }
}

} // namespace
} // namespace vm::test
