#include "support/RecordingPaintDevice.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextItem>

#include <cmath>

namespace vm::test {

namespace {

class RecordingEngine : public QPaintEngine
{
public:
    explicit RecordingEngine(RecordingPaintDevice &device) : QPaintEngine(AllFeatures), m_device(device) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return User; }

    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            shape(rects[i]);
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            shape(QRectF(rects[i]));
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            stroke(QRectF(lines[i].p1(), lines[i].p2()).normalized(), QPolygonF({lines[i].p1(), lines[i].p2()}));
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            stroke(QRectF(QPointF(lines[i].p1()), QPointF(lines[i].p2())).normalized());
    }
    void drawEllipse(const QRectF &rect) override { shape(rect); }
    void drawPath(const QPainterPath &path) override
    {
        const QList<QPolygonF> parts = path.toSubpathPolygons();
        shape(path.boundingRect(), parts.size() == 1 ? parts.front() : QPolygonF());
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        const QRectF bounds = QPolygonF(QList<QPointF>(points, points + count)).boundingRect();
        if (mode == PolylineMode)
            stroke(bounds, QPolygonF(QList<QPointF>(points, points + count)));
        else
            shape(bounds);
    }
    void drawPixmap(const QRectF &rect, const QPixmap &, const QRectF &) override { image(rect); }
    void drawImage(const QRectF &rect, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        image(rect);
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        PaintRecord record;
        record.kind = PaintRecord::Kind::text;
        record.rect = mapped(QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        record.color = painter()->pen().color();
        record.text = item.text();
        record.font = item.font();
        m_device.record(std::move(record));
    }

private:
    QRectF mapped(const QRectF &rect) const { return painter()->combinedTransform().mapRect(rect); }
    std::optional<QRectF> clip() const
    {
        if (!painter()->hasClipping())
            return std::nullopt;
        return mapped(painter()->clipBoundingRect());
    }

    void shape(const QRectF &rect, const QPolygonF &points = QPolygonF())
    {
        if (painter()->brush().style() != Qt::NoBrush) {
            PaintRecord record;
            record.kind = PaintRecord::Kind::fill;
            record.rect = mapped(rect);
            record.color = painter()->brush().color();
            record.clip = clip();
            m_device.record(std::move(record));
        }
        if (painter()->pen().style() != Qt::NoPen)
            stroke(rect, points);
    }
    void stroke(const QRectF &rect, const QPolygonF &points = QPolygonF())
    {
        if (painter()->pen().style() == Qt::NoPen)
            return;
        PaintRecord record;
        record.kind = PaintRecord::Kind::stroke;
        record.rect = mapped(rect);
        record.color = painter()->pen().color();
        record.lineWidth = painter()->pen().widthF();
        if (painter()->pen().style() != Qt::SolidLine)
            record.dashes = painter()->pen().dashPattern();
        record.cap = painter()->pen().capStyle();
        record.points = painter()->combinedTransform().map(points);
        record.clip = clip();
        m_device.record(std::move(record));
    }
    void image(const QRectF &rect)
    {
        PaintRecord record;
        record.kind = PaintRecord::Kind::image;
        record.rect = mapped(rect);
        m_device.record(std::move(record));
    }

    RecordingPaintDevice &m_device;
};

} // namespace

RecordingPaintDevice::RecordingPaintDevice(QSizeF firstPage)
    : m_engine(std::make_unique<RecordingEngine>(*this)), m_pages{firstPage}
{
}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine *RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

void RecordingPaintDevice::startPage(const QSizeF &size)
{
    m_pages.push_back(size);
}

std::function<void(const QSizeF &)> RecordingPaintDevice::pageStarter()
{
    return [this](const QSizeF &size) { startPage(size); };
}

void RecordingPaintDevice::record(PaintRecord record)
{
    record.page = int(m_pages.size()) - 1;
    m_records.push_back(std::move(record));
}

std::vector<PaintRecord> RecordingPaintDevice::ofKind(PaintRecord::Kind kind, int page) const
{
    std::vector<PaintRecord> result;
    for (const PaintRecord &record : m_records) {
        if (record.kind == kind && (page < 0 || record.page == page))
            result.push_back(record);
    }
    return result;
}

std::vector<PaintRecord> RecordingPaintDevice::texts(int page) const
{
    std::vector<PaintRecord> lines;
    for (const PaintRecord &run : ofKind(PaintRecord::Kind::text, page)) {
        // A run that continues the previous one on the same baseline belongs to its line.
        if (!lines.empty()) {
            PaintRecord &last = lines.back();
            if (last.page == run.page && std::abs(last.rect.bottom() - run.rect.bottom()) < 0.01 &&
                std::abs(last.rect.right() - run.rect.left()) < 0.5) {
                last.text += run.text;
                last.rect = last.rect.united(run.rect);
                continue;
            }
        }
        lines.push_back(run);
    }
    return lines;
}

std::optional<PaintRecord> RecordingPaintDevice::findText(const QString &text) const
{
    for (const PaintRecord &line : texts()) {
        if (line.text == text)
            return line;
    }
    return std::nullopt;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    const QSizeF page = m_pages.back();
    switch (metric) {
    case PdmWidth:
        return int(std::ceil(page.width()));
    case PdmHeight:
        return int(std::ceil(page.height()));
    case PdmWidthMM:
        return int(std::lround(page.width() * 25.4 / 72));
    case PdmHeightMM:
        return int(std::lround(page.height() * 25.4 / 72));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 72;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace vm::test
