#pragma once
// How far an export that writes files off the window's thread has got, shared between that
// thread and the window that shows it: the files finished of the total, and the user's wish
// to stop. Also what the window says before a large export starts and after a stopped one.

#include <QString>

#include <atomic>
#include <cstdint>

namespace vm {

class ExportProgress
{
public:
    explicit ExportProgress(int64_t total) : m_total(total) {}
    ExportProgress(const ExportProgress &) = delete;
    ExportProgress &operator=(const ExportProgress &) = delete;

    int64_t total() const { return m_total; }
    // Files written whole so far.
    int64_t written() const { return m_written.load(); }
    // Files dealt with so far, written or failed.
    int64_t finished() const { return m_finished.load(); }
    void fileWritten()
    {
        m_written.fetch_add(1);
        m_finished.fetch_add(1);
    }
    void fileFailed() { m_finished.fetch_add(1); }

    // Asks the writer to stop: the file being written is dropped, none after it is begun.
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }
    const std::atomic<bool> &cancelFlag() const { return m_cancelled; }

private:
    const int64_t m_total;
    std::atomic<int64_t> m_written{0};
    std::atomic<int64_t> m_finished{0};
    std::atomic<bool> m_cancelled{false};
};

// An export is asked about first when its files would take more than this.
inline constexpr int64_t kLargeExportBytes = int64_t(2) * 1000 * 1000 * 1000;
// What a grid PNG takes per pixel, about, as the strip writer packs it: the per-processor files
// of large Graphite screens with every overlay on measure 0.024 bytes (0.018 with none), those
// of panels with fewer pixels up to 0.048, where each panel's label weighs more. Flat fills and
// repeated rows pack well, outlines and labels less so.
inline constexpr double kGridPngBytesPerPixel = 0.025;

// About how many bytes PNG files of that many pixels in all take.
int64_t estimatedPngBytes(int64_t pixels);
// "41 GB", "2.3 GB", "850 MB": decimal units, two figures below ten.
QString approximateSizeText(int64_t bytes);

inline const QString kLargeExportTitle = QStringLiteral("Large Export");
// "This export writes 10,000 files, about 41 GB. …": whether to go on.
QString largeExportQuestion(int64_t files, int64_t bytes);
inline const QString kLargeExportConfirm = QStringLiteral("Export");

inline const QString kExportCancelledTitle = QStringLiteral("Export Cancelled");
// "12 of 10,000 files were written before the export stopped; each of them is complete."
QString exportCancelledText(int64_t written, int64_t total);

// "Writing files…" over "12 of 10,000 files written".
QString exportProgressText(int64_t written, int64_t total);

} // namespace vm
