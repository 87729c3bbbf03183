// Renders the feedback window in its states that matter, in a light and a dark palette. The
// images go to $VM_SCREENSHOT_DIR when it is set (for looking at them), else to a temporary
// folder; either way they must be real pictures of the window.

#include "help/feedback/CustomProductChooser.h"
#include "help/feedback/FeedbackView.h"
#include "help/feedback/ProductRequestSection.h"
#include "help/feedback/SegmentedControl.h"
#include "store/ProjectStore.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace vm {
namespace {

QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x32, 0x32, 0x32), base(0x1e, 0x1e, 0x1e), text(0xf2, 0xf2, 0xf2);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window.lighter(110));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x0a, 0x84, 0xff));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x8a, 0x8a));
    p.setColor(QPalette::Light, window.lighter(150));
    p.setColor(QPalette::Midlight, window.lighter(125));
    p.setColor(QPalette::Mid, window.darker(120));
    p.setColor(QPalette::Dark, window.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    return p;
}

QString screenshotPath(const QTemporaryDir &fallback, const QString &name)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    return (dir.isEmpty() ? fallback.path() : dir) + QLatin1Char('/') + name;
}

void settle()
{
    ASSERT_TRUE(test::waitUntilIdle());
}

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

struct Shot
{
    const char *name;
    std::function<void(FeedbackView &, ProjectStore &, test::LoopbackHttpServer &)> arrange;
};

TEST(FeedbackScreenshot, StatesInLightAndDark)
{
    struct RestorePalette
    {
        QPalette original = QApplication::palette();
        ~RestorePalette() { QApplication::setPalette(original); }
    } restore;
    const QPalette &original = restore.original;
    const auto click = [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); };
    const auto tile = [](FeedbackView &v, int i) {
        return v.findChild<QWidget *>(QStringLiteral("categoryTile") + QString::number(i));
    };
    const auto type = [](FeedbackView &v, const char *name, const QString &text) {
        QWidget *w = v.findChild<QWidget *>(QString::fromLatin1(name));
        if (auto *editor = w->findChild<QPlainTextEdit *>())
            QTest::keyClicks(editor, text);
        else
            QTest::keyClicks(w, text);
    };
    const auto waitSent = [](FeedbackView &v) {
        ASSERT_TRUE(test::waitUntil([&] { return v.state() != SubmitState::sending; }, 5000));
    };
    const std::vector<Shot> shots = {
        {"general", [](FeedbackView &, ProjectStore &, test::LoopbackHttpServer &) {}},
        {"general-typed",
         [&](FeedbackView &v, ProjectStore &, test::LoopbackHttpServer &) {
             click(tile(v, 0));
             type(v, "messageEditor", QStringLiteral("The grid preview froze after I undid a combine."));
         }},
        {"product-none",
         [&](FeedbackView &v, ProjectStore &, test::LoopbackHttpServer &) { click(tile(v, 2)); }},
        {"product-list",
         [&](FeedbackView &v, ProjectStore &s, test::LoopbackHttpServer &) {
             s.setCustomProducts(sampleProducts());
             click(tile(v, 2));
             settle();
             click(v.findChild<ProductRequestSection *>()->chooser()->rows()[0]);
         }},
        {"product-specs",
         [&](FeedbackView &v, ProjectStore &s, test::LoopbackHttpServer &) {
             s.setUseMetric(true);
             click(tile(v, 2));
             SegmentedControl *source = v.findChild<SegmentedControl *>();
             QTest::mouseClick(source, Qt::LeftButton, {}, source->segmentRect(1).center());
             type(v, "productName", QStringLiteral("Demo Panel"));
             type(v, "widthInput", QStringLiteral("500"));
             type(v, "heightInput", QStringLiteral("1000"));
             type(v, "notesEditor", QStringLiteral("Needed for a tour"));
         }},
        {"sent",
         [&](FeedbackView &v, ProjectStore &, test::LoopbackHttpServer &server) {
             server.answer.status = 200;
             type(v, "messageEditor", QStringLiteral("Lovely tool, thank you."));
             v.submit();
             waitSent(v);
         }},
        {"failed",
         [&](FeedbackView &v, ProjectStore &, test::LoopbackHttpServer &server) {
             server.answer.status = 500;
             click(tile(v, 1));
             type(v, "messageEditor", QStringLiteral("Please add a dark mode for the PDF."));
             v.submit();
             waitSent(v);
         }},
        {"sending",
         [&](FeedbackView &v, ProjectStore &, test::LoopbackHttpServer &server) {
             server.answer.silent = true;
             type(v, "messageEditor", QStringLiteral("Lovely tool, thank you."));
             v.submit();
         }},
    };

    QTemporaryDir dir;
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPalette() : original);
        for (const Shot &shot : shots) {
            SCOPED_TRACE(shot.name);
            test::clearSettings();
            ProjectStore store;
            test::LoopbackHttpServer server;
            FeedbackSubmitConfig config;
            config.formAddress = server.address(QStringLiteral("/f/velmarind"));
            config.allowLoopbackHttp = true;
            FeedbackView view(store, config);
            view.show();
            shot.arrange(view, store, server);
            settle();
            // Tall enough to show the whole form.
            view.findChild<QScrollArea *>()->updateGeometry();
            settle();
            view.resize(view.width(), view.sizeHint().height());
            settle();
            const QImage image = view.grab().toImage();
            EXPECT_EQ(image.width(), FeedbackView::kWidth);
            ASSERT_TRUE(image.save(screenshotPath(
                dir, QStringLiteral("feedback-%1-%2.png").arg(QString::fromLatin1(shot.name), dark ? "dark" : "light"))));
        }
    }
}

} // namespace
} // namespace vm
