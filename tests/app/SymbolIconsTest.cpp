// The symbols the views draw: each one our own drawing, none the fall-back square, the marks of
// filled symbols cut out, and mirrored names drawn as mirror images.

#include "app/SymbolIcons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <set>

namespace vm {
namespace {

// The names the editor, the wiring tab, the shell, the feedback, the help windows, the gear list and the
// summary ask for.
const QStringList &viewSymbols()
{
    static const QStringList names{
        "chevron.up", "chevron.down", "chevron.left", "chevron.right", "chevron.up.chevron.down",
        "plus", "plus.circle", "plus.circle.fill", "plus.square.fill", "minus.circle", "minus.circle.fill",
        "xmark", "xmark.circle.fill", "trash", "checkmark", "checkmark.circle.fill", "info.circle",
        "magnifyingglass", "plus.magnifyingglass", "minus.magnifyingglass", "sun.max", "sun.max.fill", "sun.min",
        "link.circle.fill", "link.badge.plus", "link.badge.minus", "cpu", "exclamationmark.triangle",
        "exclamationmark.triangle.fill", "folder.fill", "doc.fill", "arrow.down.circle.fill",
        "clock.arrow.circlepath", "rectangle.3.group", "rectangle.dashed", "cable.connector.horizontal", "list.bullet.rectangle.fill",
        "chart.bar.doc.horizontal.fill", "square.3.layers.3d", "circle", "exclamationmark.circle", "ant", "lightbulb",
        "shippingbox", "bubble.left", "paperclip", "antenna.radiowaves.left.and.right", "bolt.fill", "wand.and.stars.inverse",
        // The help and legal windows.
        "scope", "play.circle", "folder", "archivebox", "keyboard", "square.grid.3x3", "videoprojector",
        "doc.text", "squareshape.split.2x2", "list.bullet.rectangle", "chart.bar.doc.horizontal", "book.pages",
        "lock.shield",
        // The wiring sidebar.
        "wand.and.stars", "plus.square.dashed", "arrow.left.arrow.right",
        // The gear list.
        "exclamationmark.circle.fill", "arrow.counterclockwise.circle.fill",
        // The gear template sheets.
        "pencil", "books.vertical", "square.stack.3d.up",
        // The summary's cards.
        "rectangle.3.group.fill", "square.grid.3x3.fill", "waveform", "cable.connector", "scalemass.fill", "tv",
        // The summary header.
        "folder.badge.plus",
        // The combine sheet.
        "arrow.left.and.right", "square.split.2x1",
        // The processor information.
        "book", "arrow.down.circle", "archivebox.fill",
        // The grid cards and Export All Grids.
        "arrow.down.to.line", "projective", "square.stack", "rectangle.on.rectangle", "photo.stack"};
    return names;
}

QImage render(const QString &name, int size = 32)
{
    return symbolPixmap(name, Qt::black, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

TEST(SymbolIconsTest, EveryViewSymbolIsItsOwnDrawing)
{
    const QImage fallback = render(QStringLiteral("no.such.symbol"));
    EXPECT_FALSE(hasSymbol(QStringLiteral("no.such.symbol")));
    std::set<QByteArray> seen;
    for (const QString &name : viewSymbols()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(hasSymbol(name));
        const QImage image = render(name);
        EXPECT_NE(image, fallback);
        EXPECT_GT(inkedPixels(image), 20) << "a drawing that shows";
        const QByteArray bytes(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        EXPECT_TRUE(seen.insert(bytes).second) << "two names drawn alike";
    }
}

TEST(SymbolIconsTest, MirroredNamesAreMirrorImages)
{
    const auto same = [](const QImage &a, const QImage &b) {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 64;
        return differing;
    };
    // Drawn in a 16-unit box at 32 pixels, a mirror about the centre maps pixels onto pixels;
    // antialiasing may round a few edge pixels differently, a wrong direction differs in dozens.
    const QImage up = render(QStringLiteral("chevron.up"));
    const QImage right = render(QStringLiteral("chevron.right"));
    const QImage both = render(QStringLiteral("chevron.up.chevron.down"));
    EXPECT_LE(same(up, render(QStringLiteral("chevron.down")).mirrored(false, true)), 4);
    EXPECT_LE(same(right, render(QStringLiteral("chevron.left")).mirrored(true, false)), 4);
    EXPECT_LE(same(both, both.mirrored(false, true)), 4);
    EXPECT_GT(same(up, up.mirrored(false, true)), 40) << "the check can tell up from down";
}

TEST(SymbolIconsTest, MarksOfFilledSymbolsAreCutOut)
{
    // The centre of the mark shows the background; the fill beside it is solid.
    struct Case
    {
        const char *name;
        QPoint mark, fill;
    };
    for (const Case &c : {Case{"plus.circle.fill", {16, 16}, {16, 4}}, Case{"minus.circle.fill", {16, 16}, {16, 6}},
                          Case{"xmark.circle.fill", {16, 16}, {16, 5}},
                          Case{"exclamationmark.triangle.fill", {16, 15}, {9, 26}}}) {
        SCOPED_TRACE(c.name);
        const QImage image = render(QString::fromLatin1(c.name));
        EXPECT_LT(qAlpha(image.pixel(c.mark)), 40);
        EXPECT_EQ(qAlpha(image.pixel(c.fill)), 255);
    }
}

// All symbols at three sizes on a light and a dark background, for looking at them; written to
// $VM_SCREENSHOT_DIR when set.
TEST(SymbolIconsTest, SheetInLightAndDark)
{
    QTemporaryDir fallback;
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR", fallback.path());
    const int cell = 76;
    const int columns = 10;
    const int rows = (static_cast<int>(viewSymbols().size()) + columns - 1) / columns;
    for (const bool dark : {false, true}) {
        QImage sheet(columns * cell, rows * cell, QImage::Format_ARGB32);
        sheet.fill(dark ? QColor(30, 30, 32) : QColor(246, 246, 246));
        const QColor ink = dark ? QColor(235, 235, 235) : QColor(40, 40, 40);
        {
            QPainter p(&sheet);
            for (int i = 0; i < static_cast<int>(viewSymbols().size()); ++i) {
                const QPoint origin((i % columns) * cell, (i / columns) * cell);
                p.drawPixmap(origin + QPoint(4, 4), symbolPixmap(viewSymbols()[i], ink, 48));
                p.drawPixmap(origin + QPoint(56, 6), symbolPixmap(viewSymbols()[i], QColor(10, 132, 255), 14));
                p.drawPixmap(origin + QPoint(56, 28), symbolPixmap(viewSymbols()[i], ink, 12));
            }
        }
        const QString file = dir + (dark ? QStringLiteral("/symbols-dark.png") : QStringLiteral("/symbols-light.png"));
        ASSERT_TRUE(sheet.save(file));
        EXPECT_EQ(QImage(file).size(), sheet.size());
    }
}

} // namespace
} // namespace vm
