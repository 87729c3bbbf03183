#pragma once
// A media-guide drawing recorded on a letter page (or a page of the size given) from a chosen
// pen, with the pen it left and small finders over the records.

#include "summary/PDFCanvas.h"
#include "support/RecordingPaintDevice.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace vm::test {

// A screen of one custom panel with exactly these pixels.
inline ScreenBuilder pixelScreen(const QString &name, int64_t width, int64_t height)
{
    return makeScreen(1, 1).named(name).withCustomPanels(width, height);
}

// A Vanish V8S MKII (White LED) screen: 112 × 112 pixels a panel.
inline ScreenBuilder vanishScreen(const QString &name, int64_t columns, int64_t rows)
{
    return makeScreen(ProductType::roeVanishV8SMKII, columns, rows).named(name);
}

// A member of a processor group at its pixel place in the group's layout.
inline ScreenBuilder groupMember(const QUuid &group, ScreenBuilder screen, int64_t col, int64_t row = 0)
{
    return std::move(screen).inGroup(group).with([&](ScreenWall &w) {
        w.groupPanelCol = col;
        w.groupPanelRow = row;
    });
}

// The same, with the group's name on this member.
inline ScreenBuilder groupMember(const QUuid &group, ScreenBuilder screen, int64_t col, const QString &groupName)
{
    return groupMember(group, std::move(screen), col).with([&](ScreenWall &w) { w.groupName = groupName; });
}

struct RecordedDrawing
{
    RecordingPaintDevice device;
    double penBefore = 0;
    double penAfter = 0;
    int pageAfter = 0;

    RecordedDrawing(const std::function<void(PDFCanvas &)> &draw, double startPen = 40,
                    QSizeF firstPage = kPortraitPage)
        : device(firstPage), penBefore(startPen)
    {
        QPainter painter(&device);
        PDFCanvas canvas(painter, device.pageStarter(), firstPage);
        canvas.pen = startPen;
        draw(canvas);
        penAfter = canvas.pen;
        pageAfter = int(device.pages().size()) - 1;
    }

    std::vector<PaintRecord> fills() const { return device.ofKind(PaintRecord::Kind::fill); }
    std::vector<PaintRecord> strokes() const { return device.ofKind(PaintRecord::Kind::stroke); }
    std::vector<PaintRecord> ofColor(PaintRecord::Kind kind, const QColor &color) const
    {
        std::vector<PaintRecord> found;
        for (const PaintRecord &record : device.ofKind(kind)) {
            if (record.color == color)
                found.push_back(record);
        }
        return found;
    }
    std::vector<PaintRecord> fillsOfColor(const QColor &color) const { return ofColor(PaintRecord::Kind::fill, color); }
    std::vector<PaintRecord> strokesOfColor(const QColor &color) const
    {
        return ofColor(PaintRecord::Kind::stroke, color);
    }
    PaintRecord text(const QString &text) const
    {
        const std::optional<PaintRecord> found = device.findText(text);
        EXPECT_TRUE(found.has_value()) << text.toStdString();
        return found.value_or(PaintRecord());
    }
    QStringList texts() const
    {
        QStringList all;
        for (const PaintRecord &line : device.texts())
            all << line.text;
        return all;
    }
};

inline bool near(const QRectF &a, const QRectF &b, double tolerance = 0.01)
{
    return std::abs(a.left() - b.left()) < tolerance && std::abs(a.top() - b.top()) < tolerance
        && std::abs(a.width() - b.width()) < tolerance && std::abs(a.height() - b.height()) < tolerance;
}

} // namespace vm::test
