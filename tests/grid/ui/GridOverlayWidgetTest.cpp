// The grid overlay widget driven by real mouse events (offscreen): drags, drops, double-clicks,
// the open hand, and a look at the canvas-aware picture. Set VM_SCREENSHOT_DIR to keep the
// pictures; else they go to a temporary folder.

#include <gtest/gtest.h>

#include "grid/LogoImage.h"
#include "grid/ui/GridOverlayWidget.h"
#include "store/ProjectStore.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

using namespace vm;

namespace {

// 8 × 4 Black Onyx panels: 1152 × 576 pixels, drawn at half scale in a 676 × 288 widget,
// 50 points of margin left and right.
struct Rig
{
    ProjectStore store;
    QUuid id;
    std::unique_ptr<GridOverlayWidget> widget;
    std::vector<std::pair<OverlayKind, QPointF>> reports;

    explicit Rig(GridOverlayWidget::Form form = GridOverlayWidget::Form::composite,
                 const std::function<void(ScreenWall &)> &edit = {})
    {
        test::clearSettings();
        ScreenWall wall = test::makeScreen(ProductType::blackOnyx, 8, 4).named("Main LED").with([](ScreenWall &w) {
            w.pillOffsetFX = 0.1;
            w.pillOffsetFY = -0.05;
        });
        if (edit)
            edit(wall);
        id = wall.id;
        store.setWalls({wall});
        widget = std::make_unique<GridOverlayWidget>(store, id, form);
        CompositeOptions options;
        options.showTitles = options.showLogo = options.showSmpte = true;
        widget->setOptions(options);
        widget->resize(676, 288);
        widget->show();
    }

    void record()
    {
        OverlayCallbacks callbacks;
        callbacks.onPill = [this](QPointF f) { reports.emplace_back(OverlayKind::pill, f); };
        callbacks.onLogo = [this](QPointF f) { reports.emplace_back(OverlayKind::logo, f); };
        callbacks.onSmpte = [this](QPointF f) { reports.emplace_back(OverlayKind::smpte, f); };
        widget->setCallbacks(callbacks);
    }

    ScreenWall wall() const { return *store.wall(id); }

    // The centre of an element's grab box, in widget points.
    QPoint centreOf(OverlayKind kind) const
    {
        const ScreenWall w = wall();
        const GridOverlayWidget::Placement place = *widget->placement();
        CompositeOptions options = withWallOverlayOffsets({}, w);
        options.showTitles = options.showSmpte = true;
        const OverlaySpec spec{compositeOverlay(CompositeSpec{w, place.scale, options, {}}).content,
                               place.overlayFrame.size(), place.scale, {}};
        const QPointF unit = place.overlayFrame.topLeft() + overlayHitBox(spec, kind).center();
        return (place.origin + unit * place.scale).toPoint();
    }

    void drag(QPoint from, QPoint by)
    {
        QTest::mousePress(widget.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(widget.get(), from + QPoint(by.x() / 10, by.y() / 10));
        QTest::mouseMove(widget.get(), from + by);
        QTest::mouseRelease(widget.get(), Qt::LeftButton, {}, from + by);
    }

    void hover(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget.get(), &move);
    }
};

// A 900 × 480 window holding one grid widget with the pill, logo, SMPTE element and guides
// on (and `options`' other switches), writing offsets to the store; its picture saved to
// `pattern` with the form and palette filled in.
struct Shot
{
    QWidget window;
    GridOverlayWidget *view = nullptr;
    QImage image;
    QString path;
    bool saved = false;

    Shot(ProjectStore &store, const QUuid &id, GridOverlayWidget::Form form, CompositeOptions options,
         const QString &pattern, bool dark)
    {
        auto *layout = new QVBoxLayout(&window);
        view = new GridOverlayWidget(store, id, form);
        options.showTitles = options.showLogo = options.showSmpte = options.showGuideLines = true;
        view->setOptions(options);
        view->setCallbacks(overlayOffsetWriters(store, id));
        layout->addWidget(view);
        window.resize(900, 480);
        window.show();
        image = window.grab().toImage();
        path = pattern.arg(form == GridOverlayWidget::Form::canvasAware ? "canvas-aware" : "composite",
                           dark ? "dark" : "light");
        saved = image.save(path);
    }
};

} // namespace

TEST(GridOverlayWidget, DraggingThePillAQuarterOfTheWidthReportsItsNewFraction)
{
    Rig rig;
    rig.record();
    ASSERT_EQ(rig.widget->placement()->scale, 0.5);
    const QPoint pill = rig.centreOf(OverlayKind::pill);

    // Mid-drag the pill is drawn where the pointer is.
    QTest::mousePress(rig.widget.get(), Qt::LeftButton, {}, pill);
    QTest::mouseMove(rig.widget.get(), pill + QPoint(144, 0));
    const QImage during = rig.widget->grab().toImage();
    EXPECT_LT(during.pixelColor(pill + QPoint(144, 0)).lightness(), 60);
    EXPECT_GT(during.pixelColor(pill + QPoint(-100, 0)).lightness(), 60);
    QTest::mouseRelease(rig.widget.get(), Qt::LeftButton, {}, pill + QPoint(144, 0));

    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(rig.reports[0].first, OverlayKind::pill);
    EXPECT_NEAR(rig.reports[0].second.x(), 0.35, 1e-9);
    EXPECT_NEAR(rig.reports[0].second.y(), -0.05, 1e-9);
}

TEST(GridOverlayWidget, DoubleClickReportsHome)
{
    Rig rig;
    rig.record();
    QTest::mouseDClick(rig.widget.get(), Qt::LeftButton, {}, rig.centreOf(OverlayKind::smpte));
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(rig.reports[0], std::pair(OverlayKind::smpte, QPointF(0, 0)));
}

TEST(GridOverlayWidget, DragsBesideEveryElementOrWithoutCallbacksReportNothing)
{
    Rig rig;
    rig.record();
    // From the picture's corner, from the margin beside it, and a click on the pill.
    rig.drag(QPoint(60, 10), QPoint(200, 100));
    rig.drag(QPoint(10, 140), QPoint(300, 0));
    QTest::mouseClick(rig.widget.get(), Qt::LeftButton, {}, rig.centreOf(OverlayKind::pill));
    EXPECT_TRUE(rig.reports.empty());

    rig.widget->setCallbacks({});
    rig.drag(rig.centreOf(OverlayKind::pill), QPoint(144, 0));
    QTest::mouseDClick(rig.widget.get(), Qt::LeftButton, {}, rig.centreOf(OverlayKind::pill));
    rig.hover(rig.centreOf(OverlayKind::pill));
    EXPECT_EQ(rig.widget->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(rig.reports.empty());
}

TEST(GridOverlayWidget, OffsetWritersStoreTheDropAndTheReset)
{
    Rig rig;
    rig.widget->setCallbacks(overlayOffsetWriters(rig.store, rig.id));
    const QPoint pill = rig.centreOf(OverlayKind::pill);
    rig.drag(pill, QPoint(144, -36));
    EXPECT_NEAR(rig.wall().pillOffsetFX, 0.35, 1e-9);
    EXPECT_NEAR(rig.wall().pillOffsetFY, -0.05 - 72.0 / 576, 1e-9);
    EXPECT_TRUE(rig.store.isDirty());

    // The pill now sits where it was dropped; a double-click there sends it home.
    QTest::mouseDClick(rig.widget.get(), Qt::LeftButton, {}, pill + QPoint(144, -36));
    EXPECT_EQ(rig.wall().pillOffsetFX, 0);
    EXPECT_EQ(rig.wall().pillOffsetFY, 0);

    rig.drag(rig.centreOf(OverlayKind::smpte), QPoint(-72, 0));
    EXPECT_NEAR(rig.wall().smpteOffsetFX, -0.125, 1e-9);
    EXPECT_EQ(rig.wall().smpteOffsetFY, 0);
}

TEST(GridOverlayWidget, OpenHandOverTheOverlayOnly)
{
    // Canvas-aware with a manual canvas: the overlay is the canvas (200..700 × 100..500 pixels).
    Rig rig(GridOverlayWidget::Form::canvasAware, [](ScreenWall &w) {
        w.manualCanvasWidth = 500;
        w.manualCanvasHeight = 400;
        w.manualCanvasOffsetX = 200;
        w.manualCanvasOffsetY = 100;
    });
    rig.record();
    const QPoint insideCanvas(50 + 225, 150);
    const QPoint outsideCanvas(50 + 50, 150);
    rig.hover(insideCanvas);
    EXPECT_EQ(rig.widget->cursor().shape(), Qt::OpenHandCursor);
    rig.hover(outsideCanvas);
    EXPECT_EQ(rig.widget->cursor().shape(), Qt::ArrowCursor);
    rig.hover(insideCanvas);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(rig.widget.get(), &leave);
    EXPECT_EQ(rig.widget->cursor().shape(), Qt::ArrowCursor);

    // The pill is framed to the canvas: a quarter of the canvas's width is 62.5 points.
    rig.drag(QPoint(50 + 225, 150), QPoint(62, 0));
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(rig.reports[0].first, OverlayKind::pill);
    EXPECT_NEAR(rig.reports[0].second.x(), 0.1 + 124.0 / 500, 1e-9);
}

// The canvas-aware picture of a screen with a manual canvas, every layer on, in a window of
// the light and of the dark palette; the composite beside it.
TEST(GridOverlayWidget, CanvasAwarePictureWithAManualCanvas)
{
    QTemporaryDir fallback;
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR", fallback.path());
    for (const bool dark : {false, true}) {
        for (const auto form : {GridOverlayWidget::Form::canvasAware, GridOverlayWidget::Form::composite}) {
            test::clearSettings();
            ProjectStore store;
            const ScreenWall wall = test::makeScreen(ProductType::blackOnyx, 12, 6)
                                        .named("Main Stage")
                                        .withColour(2)
                                        .with([](ScreenWall &w) {
                                            w.manualCanvasWidth = 1280;
                                            w.manualCanvasHeight = 720;
                                            w.manualCanvasOffsetX = 200;
                                            w.manualCanvasOffsetY = 80;
                                            w.extraProcessors = 1;
                                        });
            store.setWalls({wall});
            const test::ScopedAppPalette palette(dark);
            CompositeOptions options;
            options.showPanelLabels = options.showProcessorZones = true;
            const Shot shot(store, wall.id, form, options, dir + QStringLiteral("/grid-overlay-%1-%2.png"), dark);
            ASSERT_TRUE(shot.saved) << shot.path.toStdString();

            const GridOverlayWidget::Placement place = *shot.view->placement();
            const QPoint offset = shot.view->mapTo(&shot.window, QPoint(0, 0));
            const auto at = [&](double x, double y) {
                return offset + (place.origin + QPointF(x, y) * place.scale).toPoint();
            };
            // Dimmed outside the canvas, clear inside: the same cell's colour both sides of its edge.
            if (form == GridOverlayWidget::Form::canvasAware) {
                EXPECT_LT(shot.image.pixelColor(at(190, 110)).lightness() * 2, shot.image.pixelColor(at(210, 110)).lightness());
            }
            // The pill at the canvas's (or composite's) middle.
            const QPointF middle = form == GridOverlayWidget::Form::canvasAware ? QPointF(840, 440) : QPointF(640, 360);
            EXPECT_LT(shot.image.pixelColor(at(middle.x() - 60, middle.y())).lightness(), 50);
        }
    }
}

// A 3 × 2 projector screen with every layer on, in both forms, in the light and the dark
// palette: per-image SMPTE patterns from the grid in the composite; the grid's own pill and
// logo in the canvas-aware picture, which has no manual canvas.
TEST(GridOverlayWidget, ProjectorScreenWithGuidesLabelsAndPatterns)
{
    QTemporaryDir fallback;
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR", fallback.path());
    for (const bool dark : {false, true}) {
        for (const auto form : {GridOverlayWidget::Form::canvasAware, GridOverlayWidget::Form::composite}) {
            test::clearSettings();
            ProjectStore store;
            const ScreenWall wall = test::makeScreen(ProductType::projector, 3, 2).named("Cyclorama");
            store.setWalls({wall});
            const test::ScopedAppPalette palette(dark);
            CompositeOptions options;
            options.showPanelLabels = true;
            const Shot shot(store, wall.id, form, options, dir + QStringLiteral("/grid-projector-%1-%2.png"), dark);
            ASSERT_TRUE(shot.saved) << shot.path.toStdString();
        }
    }
}

// Without a manual canvas the canvas-aware picture's pill and logo are the grid's own,
// placed on the whole grid: a quarter of the grid's width is 144 points here.
TEST(GridOverlayWidget, TheGridsOwnPillAndLogoAreDraggedAndSentHome)
{
    Rig rig(GridOverlayWidget::Form::canvasAware);
    rig.record();
    const GridOverlayWidget::Placement place = *rig.widget->placement();
    ASSERT_EQ(place.scale, 0.5);
    const ScreenWall wall = rig.wall();
    QImage logo(10, 10, QImage::Format_ARGB32);
    const GridSpec grid{.wall = wall, .scale = 0.5, .showPill = true, .showLogo = true, .logoImage = &logo,
                        .pillOffset = {0.1, -0.05}};
    const auto widgetPoint = [&](QPointF unit) { return (place.origin + unit * place.scale).toPoint(); };

    const QPoint pill = widgetPoint(gridHandleBox(grid, OverlayKind::pill).center());
    rig.hover(pill);
    EXPECT_EQ(rig.widget->cursor().shape(), Qt::OpenHandCursor);
    rig.drag(pill, QPoint(144, 0));
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(rig.reports[0].first, OverlayKind::pill);
    EXPECT_NEAR(rig.reports[0].second.x(), 0.35, 1e-9);
    EXPECT_NEAR(rig.reports[0].second.y(), -0.05, 1e-9);

    QTest::mouseDClick(rig.widget.get(), Qt::LeftButton, {}, widgetPoint(gridHandleBox(grid, OverlayKind::logo).center()));
    ASSERT_EQ(rig.reports.size(), 2u);
    EXPECT_EQ(rig.reports[1], std::pair(OverlayKind::logo, QPointF(0, 0)));
}

// A projector composite's SMPTE patterns are the grid's: they move with an SMPTE callback and
// offer no handle without one.
TEST(GridOverlayWidget, ProjectorPatternsMoveOnlyWithTheirCallback)
{
    Rig rig(GridOverlayWidget::Form::composite, [](ScreenWall &w) {
        w.product = ProductType::projector;
        w.widthPanels = 2;
        w.heightRows = 1;
        w.pillOffsetFX = w.pillOffsetFY = 0;
    });
    rig.widget->resize(900, 300);
    const GridOverlayWidget::Placement place = *rig.widget->placement();
    const GridSpec grid{.wall = rig.wall(), .scale = place.scale, .showSmpte = true};
    const QPoint patterns = (place.origin + gridHandleBox(grid, OverlayKind::smpte).center() * place.scale).toPoint();

    OverlayCallbacks withoutSmpte;
    withoutSmpte.onPill = [&](QPointF f) { rig.reports.emplace_back(OverlayKind::pill, f); };
    withoutSmpte.onLogo = [&](QPointF f) { rig.reports.emplace_back(OverlayKind::logo, f); };
    rig.widget->setCallbacks(withoutSmpte);
    rig.drag(patterns, QPoint(90, 0));
    QTest::mouseDClick(rig.widget.get(), Qt::LeftButton, {}, patterns);
    EXPECT_TRUE(rig.reports.empty());

    rig.record();
    rig.drag(patterns, QPoint(90, 0));
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(rig.reports[0].first, OverlayKind::smpte);
    EXPECT_NEAR(rig.reports[0].second.x(), 90 / place.scale / 3240, 1e-9);
    EXPECT_NEAR(rig.reports[0].second.y(), 0, 1e-9);
}

// A repaint copies the picture drawn the first time: it shows exactly what drawing the picture
// anew shows, and the picture is drawn again only when its screen changes.
TEST(GridOverlayWidget, KeepsItsPictureUntilItsScreenChanges)
{
    Rig rig;
    ProjectStore &store = rig.store;
    const ScreenWall other = test::makeScreen(4, 2).named("Other");
    std::vector<ScreenWall> walls = store.walls();
    walls.push_back(other);
    store.setWalls(walls);
    test::waitUntilIdle();
    const int first = rig.widget->pictureDraws();
    ASSERT_GE(first, 1);
    rig.widget->repaint();
    EXPECT_EQ(rig.widget->pictureDraws(), first);

    // The widget over an opaque background against the picture drawn straight onto it.
    const QColor background(40, 44, 52);
    QImage kept(rig.widget->size(), QImage::Format_ARGB32_Premultiplied);
    kept.fill(background);
    rig.widget->render(&kept, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage drawn(kept.size(), kept.format());
    drawn.fill(background);
    {
        const ScreenWall wall = rig.wall();
        const GridOverlayWidget::Placement place = *rig.widget->placement();
        CompositeOptions options;
        options.showTitles = options.showLogo = options.showSmpte = true;
        const std::optional<QByteArray> bytes = store.selectedLogoImageData();
        const std::optional<QImage> logo = bytes ? decodeLogoImage(*bytes) : std::nullopt;
        options = withWallOverlayOffsets(options, wall);
        options.logoImage = logo ? &*logo : nullptr;
        QPainter painter(&drawn);
        painter.translate(place.origin);
        painter.scale(place.scale, place.scale);
        paintComposite(painter, CompositeSpec{wall, place.scale, options, {}});
    }
    EXPECT_EQ(kept, drawn);
    EXPECT_EQ(rig.widget->pictureDraws(), first);

    store.updateWall(other.id, [](ScreenWall &w) { w.widthPanels = 5; });
    test::waitUntilIdle();
    rig.widget->repaint();
    EXPECT_EQ(rig.widget->pictureDraws(), first) << "another screen's change";

    store.updateWall(rig.id, [](ScreenWall &w) { w.heightRows = 3; });
    test::waitUntilIdle();
    rig.widget->repaint();
    EXPECT_EQ(rig.widget->pictureDraws(), first + 1);
}
