#pragma once
// Shared by the PNG export tests: scripted panels, the screen's render to compare files with,
// and how far antialiased pixels may stray.

#include "grid/CompositeGrid.h"
#include "grid/ExportPanels.h"
#include "grid/GridPngExport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace vm::test {

// The exports paint in strips and tiles. Where a strip's edge clips an antialiased diagonal
// or curve, its coverage comes out a few levels off the picture painted in one piece; a glyph
// cut by a tile's left edge lands on another subpixel offset, a few dozen pixels at most. Fills
// and outlines are exact, and a picture out of place by a pixel differs in thousands.
inline constexpr int kStripEdgeTolerance = 8;
inline constexpr int kCutGlyphPixels = 64;

// Answers every panel from its script and records what was asked.
class ScriptedPanels : public ExportPanels
{
public:
    std::optional<QString> fileAnswer;
    std::optional<QString> folderAnswer;

    struct SavePanel
    {
        QString title, proposedFileName;
    };
    std::vector<SavePanel> savePanels;
    std::vector<QString> folderPanels;
    struct Warning
    {
        QString title, text, details;
    };
    std::vector<Warning> warnings;
    struct FailedList
    {
        QString title, text;
        std::vector<FailedFile> files;
    };
    std::vector<FailedList> failedLists;

    std::optional<QString> choosePngFile(const QString &title, const QString &proposedFileName) override
    {
        savePanels.push_back({title, proposedFileName});
        return fileAnswer;
    }
    std::optional<QString> chooseFolder(const QString &title) override
    {
        folderPanels.push_back(title);
        return folderAnswer;
    }
    void warn(const QString &title, const QString &text, const QString &details) override
    {
        warnings.push_back({title, text, details});
    }
    void warnFailedFiles(const QString &title, const QString &text, const std::vector<FailedFile> &files) override
    {
        failedLists.push_back({title, text, files});
    }
    // The question before a large export: what it said, and the answer.
    std::vector<QString> largeExportQuestions;
    bool largeExportAnswer = true;
    std::vector<std::pair<QString, QString>> informations;
    std::vector<QString> runTitles;
    // The files each writing was to count.
    std::vector<int64_t> runTotals;
    // Cancels the export once that many files are finished; none: it runs to its end.
    std::optional<int64_t> cancelAfterFiles;

    void inform(const QString &title, const QString &text) override { informations.emplace_back(title, text); }
    bool confirmLargeExport(const QString &title, const QString &text) override
    {
        EXPECT_EQ(title, kLargeExportTitle);
        largeExportQuestions.push_back(text);
        return largeExportAnswer;
    }
    void runExport(const QString &title, ExportProgress &progress, const std::function<void()> &write) override
    {
        runTitles.push_back(title);
        runTotals.push_back(progress.total());
        if (!cancelAfterFiles) {
            write();
            return;
        }
        std::atomic<bool> ended{false};
        std::thread writer([&] {
            write();
            ended.store(true);
        });
        while (!ended.load()) {
            if (progress.finished() >= *cancelAfterFiles)
                progress.cancel();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        writer.join();
    }
    bool askedNothing() const { return savePanels.empty() && folderPanels.empty() && largeExportQuestions.empty(); }
    bool warnedNothing() const { return warnings.empty() && failedLists.empty() && informations.empty(); }
};

// The screen's render: its whole composite painted in one piece at scale 1 over black.
inline QImage screenRender(const ScreenWall &wall, const CompositeOptions &options)
{
    const PixelSize size = gridRenderSize(wall);
    QImage image(int(size.width), int(size.height), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    paintComposite(painter, CompositeSpec{wall, 1.0, options, {}});
    return image;
}

// The w × h region of the image at (x, y), black where the image is not.
inline QImage regionOf(const QImage &image, int x, int y, int width, int height)
{
    QImage region(width, height, QImage::Format_RGB32);
    region.fill(Qt::black);
    QPainter painter(&region);
    painter.drawImage(QPoint(-x, -y), image);
    return region;
}

} // namespace vm::test
