#pragma once
// A paint device that keeps what was painted on it instead of pixels: every fill, stroke, text
// run and image with its rectangle (device units, top-down), colour and font, page by page. The
// PDF pictures' tests draw onto it through the same PDFCanvas the writer uses; at 72 dots per
// inch, like the writer, so text is laid out the same on both.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPaintEngine;

namespace vm::test {

struct PaintRecord
{
    enum class Kind { fill, stroke, text, image };
    Kind kind = Kind::fill;
    int page = 0;
    QRectF rect;     // text: the run's box from its ascent to its descent
    QColor color;    // fill: the brush; stroke and text: the pen
    double lineWidth = 0; // stroke only
    QString text;    // text only
    QFont font;      // text only
    // Strokes: the pen's dash pattern in pen widths (empty when solid), its cap style and the
    // points of the line or path stroked (device units).
    QList<qreal> dashes;
    Qt::PenCapStyle cap = Qt::SquareCap;
    QPolygonF points;
    // The painter's clip when one is set, as its bounding rectangle in device units.
    std::optional<QRectF> clip;
};

class RecordingPaintDevice : public QPaintDevice
{
public:
    explicit RecordingPaintDevice(QSizeF firstPage = QSizeF(612, 792));
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    // Ends the current page and begins one of this size: the canvas's page starter.
    void startPage(const QSizeF &size);
    std::function<void(const QSizeF &)> pageStarter();

    const std::vector<QSizeF> &pages() const { return m_pages; }
    const std::vector<PaintRecord> &records() const { return m_records; }
    void record(PaintRecord record);

    // The records of one kind, in painting order; of one page when page >= 0.
    std::vector<PaintRecord> ofKind(PaintRecord::Kind kind, int page = -1) const;
    // The text runs joined per painted line, in painting order (a line laid out in several runs
    // comes back whole).
    std::vector<PaintRecord> texts(int page = -1) const;
    // The first painted line (as texts() joins them) whose text equals the given one.
    std::optional<PaintRecord> findText(const QString &text) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<QPaintEngine> m_engine;
    std::vector<QSizeF> m_pages;
    std::vector<PaintRecord> m_records;
};

} // namespace vm::test
