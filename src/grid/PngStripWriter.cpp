/*
 * Encodes a painted picture as a PNG through libpng, one horizontal strip at a time. writePng
 * checks the size, starts the encoder, then paints each strip into one reused image, passes its
 * rows on and closes the file. A Sink shared with the libpng callbacks carries the device in and
 * the error text out, since libpng reports a failure by a jump and not by a return value.
 */
#include "grid/PngStripWriter.h"

#include <QIODevice>
#include <QImage>
#include <QPainter>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

namespace vm {

namespace {

// Grid pictures are long runs of one colour, most rows equal to the row above: the Up filter
// turns those into zeros, which deflate's fastest level packs as well as its slower ones do.
// Libpng's own row handling then takes most of the time.
constexpr int kFilter = PNG_FILTER_UP;
constexpr int kZlibLevel = 1;
// Size of the buffer deflate fills: 2^17 = 131072 bytes, so compressed data reaches onPngWrite in
// large pieces.
constexpr size_t kCompressionBuffer = size_t(1) << 17;

// Serves libpng as both error pointer and I/O pointer, so it must outlive the write struct.
struct Sink
{
    QIODevice *device = nullptr;
    QString error;
};

// libpng reports errors by jumping back to the last setjmp; the functions that set one hold
// nothing with a destructor, so the jump skips no clean-up.
[[noreturn]] void onPngError(png_structp png, png_const_charp message)
{
    auto *sink = static_cast<Sink *>(png_get_error_ptr(png));
    // A text already set by onPngWrite says why the device failed, so libpng's own message does
    // not replace it.
    if (sink->error.isEmpty())
        sink->error = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void onPngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto *sink = static_cast<Sink *>(png_get_io_ptr(png));
    // A short write counts as a failure too. png_error does not return: it ends in onPngError and
    // its jump.
    if (sink->device->write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length)) {
        sink->error = sink->device->errorString();
        if (sink->error.isEmpty())
            sink->error = QStringLiteral("The file could not be written.");
        png_error(png, "write failed");
    }
}

// Passed although it does nothing, because libpng replaces a null flush callback with its own
// default for stdio files.
void onPngFlush(png_structp) {}

bool startImage(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height)
{
    // An error in the calls below comes back here with a non-zero value. The jump target is valid
    // only while this function runs, so each wrapper sets its own.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilter);
    png_set_compression_level(png, kZlibLevel);
    png_set_compression_buffer_size(png, kCompressionBuffer);
    png_write_info(png, info);
    // Rows come as QImage::Format_RGB32: one 32-bit word 0xffRRGGBB a pixel.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    // In memory the word lies as BB GG RR ff: the colours are swapped and the fourth byte is
    // dropped.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    // Here the word lies as ff RR GG BB, so the leading byte is dropped and no swap is needed.
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    return true;
}

bool writeRows(png_structp png, png_bytepp rows, png_uint_32 count)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_rows(png, rows, count);
    return true;
}

bool endImage(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_end(png, info);
    return true;
}

// Owns both libpng structs, so each early return in writePng frees them. It cannot be copied, as
// two owners would destroy them twice.
class PngWriteStruct
{
public:
    explicit PngWriteStruct(Sink &sink)
    {
        m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, onPngError, onPngWarning);
        if (m_png)
            m_info = png_create_info_struct(m_png);
        if (m_info)
            png_set_write_fn(m_png, &sink, onPngWrite, onPngFlush);
    }
    ~PngWriteStruct() { png_destroy_write_struct(&m_png, m_info ? &m_info : nullptr); }
    PngWriteStruct(const PngWriteStruct &) = delete;
    PngWriteStruct &operator=(const PngWriteStruct &) = delete;

    bool isValid() const { return m_png && m_info; }
    png_structp png() const { return m_png; }
    png_infop info() const { return m_info; }

private:
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

int64_t pngStripRows(int64_t width, int64_t height, int64_t stripBytes)
{
    if (width <= 0 || height <= 0)
        return 0;
    // With 16777216 bytes and a width of 4000, 16777216 / 16000 gives 1048 rows. A row larger than
    // the budget still gets a strip of one.
    return std::clamp<int64_t>(stripBytes / (width * 4), 1, height);
}

QString pngWriteStoppedReason()
{
    return QStringLiteral("The export was cancelled.");
}

bool writePng(QIODevice &device, const PngPicture &picture, QString *error, int64_t stripBytes,
              const std::atomic<bool> *stop)
{
    const int64_t width = picture.width;
    const int64_t height = picture.height;
    if (width <= 0 || height <= 0)
        return fail(error, QStringLiteral("The image has no pixels."));
    // A PNG's sides are 31-bit; a QImage's row must fit an int of bytes.
    if (width > (int64_t(1) << 29) - 1 || height > (int64_t(1) << 31) - 1)
        return fail(error, QStringLiteral("The image is too large for a PNG file."));

    Sink sink{&device, {}};
    PngWriteStruct writer(sink);
    if (!writer.isValid())
        return fail(error, QStringLiteral("The PNG encoder could not start."));
    if (!startImage(writer.png(), writer.info(), png_uint_32(width), png_uint_32(height)))
        return fail(error, sink.error);

    const int64_t stripRows = pngStripRows(width, height, stripBytes);
    QImage strip(int(width), int(stripRows), QImage::Format_RGB32);
    if (strip.isNull())
        return fail(error, QStringLiteral("There is not enough memory for the image."));
    std::vector<png_bytep> rows(size_t(stripRows), nullptr);
    for (int64_t top = 0; top < height; top += stripRows) {
        if (stop && stop->load())
            return fail(error, pngWriteStoppedReason());
        // The last strip may be shorter: a height of 2500 in strips of 1048 gives 1048, 1048 and
        // 404.
        const int64_t count = std::min(stripRows, height - top);
        // The buffer still holds the strip before, so it is cleared first.
        strip.fill(Qt::black);
        {
            // The block ends the painter before the rows are read.
            QPainter painter(&strip);
            // Set before the translation, so the clip is in the strip's own coordinates.
            painter.setClipRect(QRect(0, 0, int(width), int(count)));
            painter.translate(0, -double(top));
            if (picture.paint)
                picture.paint(painter);
        }
        for (int64_t r = 0; r < count; ++r)
            rows[size_t(r)] = strip.scanLine(int(r));
        if (!writeRows(writer.png(), rows.data(), png_uint_32(count)))
            return fail(error, sink.error);
    }
    if (!endImage(writer.png(), writer.info()))
        return fail(error, sink.error);
    return true;
}

} // namespace vm
