// Renders the feedback window in its states that matter, in a light and a dark palette. The
// images go to $VM_SCREENSHOT_DIR when it is set (for looking at them), else to a temporary
// folder; either way they must be real pictures of the window.

#include "app/AppColors.h"
#include "help/feedback/CustomProductChooser.h"
#include "help/feedback/FeedbackView.h"
#include "help/feedback/ProductRequestSection.h"
#include "app/widgets/SegmentedControl.h"
#include "store/ProjectStore.h"

#include "support/LoopbackHttpServer.h"
#include "support/ScopedAppPalette.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>

namespace vm {
namespace {

// An empty variable counts as unset. A folder named by it must already exist, because saving an
// image creates no folders and would fail.
QString screenshotPath(const QTemporaryDir &fallback, const QString &name)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    return (dir.isEmpty() ? fallback.path() : dir) + QLatin1Char('/') + name;
}

// A function of its own because the ASSERT returns without a value. On failure it leaves only
// settle(); the caller goes on, with the test already marked as failed.
void settle()
{
    ASSERT_TRUE(test::waitUntilIdle());
}

// The three products stress the list rows differently: one is complete, one has neither name nor
// manufacturer, and one has texts too long for the window, with an ampersand and markup in them.
std::vector<CustomProduct> sampleProducts()
{
    CustomProduct a;
    a.name = QStringLiteral("Carbon CB5 MKII");
    a.manufacturer = QStringLiteral("ROE Visual");
    a.pixelsWide = 120;
    a.pixelsTall = 240;
    a.panelWidthMM = 600;
    a.panelHeightMM = 1200;
    a.wattsPerPanel = 150.25;
    CustomProduct b;
    b.pixelsWide = 176;
    b.pixelsTall = 176;
    CustomProduct c;
    c.name = QStringLiteral("A very long custom product name that goes on and on past the edge of the window");
    c.manufacturer = QStringLiteral("Manufacturer with a long name & <b>markup</b>");
    c.wattsPerPanel = 12.25;
    return {a, b, c};
}

// The strongest contrast a pixel of the widget's area has against the area's commonest colour,
// its background: what its text reaches as drawn.
double textContrast(const QImage &image, const QWidget *widget, const QWidget *view)
{
    // The area is in the view's coordinates, so the image must be a picture of that same view.
    const QRect area(widget->mapTo(view, QPoint()), widget->size());
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    // This relies on the background covering more pixels of one colour than the text does.
    const QColor background = std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
                                  return a.second < b.second;
                              })->first;
    // 1 is the lowest possible ratio, reached when both colours are equal. An area of a single
    // colour returns it, so text that cannot be seen fails the check for 4.5. Softened pixels at
    // the edges of letters do no harm, since only the strongest contrast counts.
    double best = 1;
    for (const auto &[rgb, count] : counts)
        best = std::max(best, contrastRatio(QColor(rgb), background));
    return best;
}

// One state of the window. The test calls arrange to bring the shown view into that state, waits
// for the layout, takes the picture and only then asks readable for the widgets to measure. name
// becomes part of the file name, so it must be unique among the shots.
struct Shot
{
    const char *name;
    std::function<void(FeedbackView &, ProjectStore &, test::LoopbackHttpServer &)> arrange;
    // Coloured texts that must read at 4.5:1 at least.
    std::function<std::vector<const QWidget *>(FeedbackView &)> readable = [](FeedbackView &) {
        return std::vector<const QWidget *>{};
    };
};

TEST(FeedbackScreenshot, StatesInLightAndDark)
{
    const auto click = [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); };
    const auto tile = [](FeedbackView &v, int i) {
        return v.findChild<QWidget *>(QStringLiteral("categoryTile") + QString::number(i));
    };
    const auto type = [](FeedbackView &v, const char *name, const QString &text) {
        // The name may belong to a frame around a text editor or to the input itself. Keys must go
        // to the widget that takes them, so an editor inside is preferred.
        QWidget *w = v.findChild<QWidget *>(QString::fromLatin1(name));
        if (auto *editor = w->findChild<QPlainTextEdit *>())
            QTest::keyClicks(editor, text);
        else
            QTest::keyClicks(w, text);
    };
    // Call it after submit(): in any other state than sending it returns at once. It ends on
    // success and on failure alike, and gives up after five seconds.
    const auto waitSent = [](FeedbackView &v) {
        ASSERT_TRUE(test::waitUntil([&] { return v.state() != SubmitState::sending; }, 5000));
    };
    // The lambdas hold the helpers above by reference, so the list must not outlive this function.
    const std::vector<Shot> shots = {
        {"general", [](FeedbackView &, ProjectStore &, test::LoopbackHttpServer &) {}},
        {"general-typed",
         [&](FeedbackView &v, ProjectStore &, test::LoopbackHttpServer &) {
             click(tile(v, 0));
             type(v, "messageEditor", QStringLiteral("The grid preview froze after I undid a combine."));
         },
         [&](FeedbackView &v) {
             return std::vector<const QWidget *>{tile(v, 0), v.findChild<QPushButton *>(QStringLiteral("sendButton"))};
         }},
        {"product-none",
         [&](FeedbackView &v, ProjectStore &, test::LoopbackHttpServer &) { click(tile(v, 2)); }},
        {"product-list",
         [&](FeedbackView &v, ProjectStore &s, test::LoopbackHttpServer &) {
             // The products must be there before the first row is clicked, since rows()[0] needs
             // at least one. The settle() in between lets the chooser lay out its rows, so that
             // the click lands.
             s.setCustomProducts(sampleProducts());
             click(tile(v, 2));
             settle();
             click(v.findChild<ProductRequestSection *>()->chooser()->rows()[0]);
         },
         [&](FeedbackView &v) {
             return std::vector<const QWidget *>{tile(v, 2), v.findChild<ProductRequestSection *>()->chooser()->rows()[0]};
         }},
        {"product-specs",
         [&](FeedbackView &v, ProjectStore &s, test::LoopbackHttpServer &) {
             s.setUseMetric(true);
             click(tile(v, 2));
             SegmentedControl *source = v.findChild<SegmentedControl *>();
             // A new form asks for a custom product. The second segment switches to typed
             // specifications, whose fields are filled in next.
             QTest::mouseClick(source, Qt::LeftButton, {}, source->segmentRect(1).center());
             type(v, "productName", QStringLiteral("Demo Panel"));
             type(v, "widthInput", QStringLiteral("500"));
             type(v, "heightInput", QStringLiteral("1000"));
             type(v, "notesEditor", QStringLiteral("Needed for a tour"));
         },
         [&](FeedbackView &v) {
             std::vector<const QWidget *> labels;
             // The label is found by its visible text, so a change of its wording has to be made
             // here as well.
             for (const QLabel *label : v.findChildren<QLabel *>())
                 if (label->text() == QStringLiteral("Product Name"))
                     labels.push_back(label);
             return labels;
         }},
        {"sent",
         [&](FeedbackView &v, ProjectStore &, test::LoopbackHttpServer &server) {
             // The answer is set before submit(), because the server may get the request as soon
             // as events run.
             server.answer.status = 200;
             type(v, "messageEditor", QStringLiteral("Lovely tool, thank you."));
             v.submit();
             waitSent(v);
         },
         [&](FeedbackView &v) { return std::vector<const QWidget *>{v.findChild<QWidget *>(QStringLiteral("submitStatus"))}; }},
        {"failed",
         [&](FeedbackView &v, ProjectStore &, test::LoopbackHttpServer &server) {
             // The error status makes the state leave sending for failure, so the status text
             // shown is the error one.
             server.answer.status = 500;
             click(tile(v, 1));
             type(v, "messageEditor", QStringLiteral("Please add a dark mode for the PDF."));
             v.submit();
             waitSent(v);
         },
         [&](FeedbackView &v) { return std::vector<const QWidget *>{v.findChild<QWidget *>(QStringLiteral("submitStatus"))}; }},
        {"sending",
         [&](FeedbackView &v, ProjectStore &, test::LoopbackHttpServer &server) {
             // The server stays silent, so the window is still sending when the picture is taken.
             // waitSent() would only run into its time limit here.
             server.answer.silent = true;
             type(v, "messageEditor", QStringLiteral("Lovely tool, thank you."));
             v.submit();
         }},
    };

    // Declared outside the loops so that the folder lasts until the last picture is written; it is
    // removed with its contents at the end of the test.
    QTemporaryDir dir;
    for (const bool dark : {false, true}) {
        // Set before any view is built and kept until all views of this round are gone.
        const test::ScopedAppPalette palette(dark);
        for (const Shot &shot : shots) {
            SCOPED_TRACE(shot.name);
            // Clears whatever an earlier shot left in the settings, before the new store is
            // created, so the shots do not depend on their order.
            test::clearSettings();
            ProjectStore store;
            test::LoopbackHttpServer server;
            FeedbackSubmitConfig config;
            config.formAddress = server.address(QStringLiteral("/f/velmarind"));
            // The local server is reached over plain HTTP, which the configuration has to permit.
            config.allowLoopbackHttp = true;
            // Declared after the store and the server, so it is destroyed before them.
            FeedbackView view(store, config);
            view.show();
            shot.arrange(view, store, server);
            settle();
            // Tall enough to show the whole form.
            view.findChild<QScrollArea *>()->updateGeometry();
            // The new size hint takes effect through the event loop, so the wait must come before
            // sizeHint() is read below. The second wait lets the layout fill the new height before
            // the picture is taken.
            settle();
            view.resize(view.width(), view.sizeHint().height());
            settle();
            const QImage image = view.grab().toImage();
            EXPECT_EQ(image.width(), FeedbackView::kWidth);
            for (const QWidget *widget : shot.readable(view)) {
                // A search by name gives null for a missing widget, and textContrast() would
                // dereference it.
                ASSERT_NE(widget, nullptr);
                EXPECT_GE(textContrast(image, widget, &view), 4.5) << widget->objectName().toStdString();
            }
            // Eight shots in two palettes give sixteen files, such as feedback-sent-dark.png.
            ASSERT_TRUE(image.save(screenshotPath(
                dir, QStringLiteral("feedback-%1-%2.png").arg(QString::fromLatin1(shot.name), dark ? "dark" : "light"))));
        }
    }
}

} // namespace
} // namespace vm
