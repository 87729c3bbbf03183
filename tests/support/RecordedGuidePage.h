#pragma once
// A media-guide section drawn onto the recording paint device through a real PDFCanvas, from a
// given pen on a first page of a given size, with the look-ups the pages' tests share.

#include "support/RecordingPaintDevice.h"
#include "summary/PDFCanvas.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QStringList>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vm::test {

struct RecordedGuidePage
{
    RecordingPaintDevice device;
    double finalPen = 0; // where the section left the pen

    RecordedGuidePage(const std::function<void(PDFCanvas &)> &draw, double startPen, QSizeF firstPage)
        : device(firstPage)
    {
        QPainter painter(&device);
        PDFCanvas canvas(painter, device.pageStarter(), firstPage);
        canvas.pen = startPen;
        draw(canvas);
        finalPen = canvas.pen;
    }

    std::vector<PaintRecord> fillsOfSize(double width, double height) const
    {
        std::vector<PaintRecord> found;
        for (const PaintRecord &fill : device.ofKind(PaintRecord::Kind::fill)) {
            if (std::abs(fill.rect.width() - width) < 0.01 && std::abs(fill.rect.height() - height) < 0.01)
                found.push_back(fill);
        }
        return found;
    }

    // The first painted line with this text; a test failure when there is none.
    PaintRecord text(const QString &text) const
    {
        const std::optional<PaintRecord> found = device.findText(text);
        EXPECT_TRUE(found.has_value()) << text.toStdString();
        return found.value_or(PaintRecord());
    }

    QStringList allTexts() const
    {
        QStringList texts;
        for (const PaintRecord &line : device.texts())
            texts << line.text;
        return texts;
    }
};

// Where the element after a room test lands: its page (from 0) and its top.
using Landing = std::pair<int, double>;

// A test a section makes before an element: the pen at the test (measured on one tall page),
// the room it asks for, and where the element after it lands.
template <typename Recorded>
struct RoomTest
{
    std::string name;
    double pen;
    double room;
    std::function<Landing(const Recorded &)> next;
};

// Each room test fires when less room is left than it asks for, and only then: the section is
// started lower by just the distance that leaves exactly that room at the test (the element
// stays on the first page, shifted by as much), and half a point lower (the element begins the
// second page at the margin, and the section's texts are the tall page's: nothing repeated,
// nothing added). `record` draws the section from a given pen on a letter page.
template <typename Recorded, typename Record>
void expectEachRoomTestBreaks(const std::vector<RoomTest<Recorded>> &tests, const Record &record,
                              const QStringList &tallTexts)
{
    for (const RoomTest<Recorded> &test : tests) {
        SCOPED_TRACE(test.name);
        const double exactFit = kPDFMargin + (kPortraitPage.height() - kPDFMargin - test.room) - test.pen;
        const Recorded fits = record(exactFit);
        const Landing stays = test.next(fits);
        EXPECT_EQ(stays.first, 0);
        EXPECT_NEAR(stays.second, test.pen + exactFit - kPDFMargin, 1e-6);
        const Recorded breaks = record(exactFit + 0.5);
        EXPECT_EQ(test.next(breaks), Landing(1, kPDFMargin));
        EXPECT_EQ(breaks.allTexts(), tallTexts);
    }
}

} // namespace vm::test
