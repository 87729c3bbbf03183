#pragma once
// Writes a picture as an opaque 8-bit RGB PNG without ever holding the whole image: the
// picture is painted strip by strip into one small buffer and each strip's rows go straight
// to the encoder (libpng, the Up filter and fast deflate), which streams to the device. The
// largest grids thus cost a few megabytes, and a file of any size the limits allow is written.

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

class QIODevice;
class QPainter;

namespace vm {

// What to write: its size in pixels and the function that paints it with its top-left at the
// origin, one unit per pixel, over opaque black. The painter meets only one strip at a time;
// painting what lies outside its clip costs time, not pixels.
struct PngPicture
{
    int64_t width = 0;
    int64_t height = 0;
    std::function<void(QPainter &)> paint;
};

// Bytes a strip may take (32 bits a pixel).
inline constexpr int64_t kPngStripBytes = int64_t(16) << 20;

// Rows per strip for a picture of this width and height: as many as fit the budget, at least one.
int64_t pngStripRows(int64_t width, int64_t height, int64_t stripBytes = kPngStripBytes);

// Encodes the picture onto the device. False with the reason when the picture has no pixels,
// is larger than a PNG can be, or the device refused a write; false too as soon as `stop` is
// set, checked before each strip.
bool writePng(QIODevice &device, const PngPicture &picture, QString *error = nullptr,
              int64_t stripBytes = kPngStripBytes, const std::atomic<bool> *stop = nullptr);

// Why writePng gave up when it was stopped.
QString pngWriteStoppedReason();

} // namespace vm
