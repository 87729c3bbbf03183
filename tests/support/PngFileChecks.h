#pragma once
// A written PNG checked by readers that are not ours: pngcheck (signature, chunks, CRCs, the
// compressed stream) and python3's PIL (format, size, mode and every pixel). Both come with
// scripts/deps.sh; a missing one fails the check rather than skipping it.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace vm::test {

namespace detail {

// The Debian interpreter first: python3-pil installs for it.
inline QString pilPython()
{
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return python.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : python;
}

inline bool run(const QString &program, const QStringList &arguments, QByteArray *out, QString *problem)
{
    if (program.isEmpty()) {
        *problem = QStringLiteral("not installed (scripts/deps.sh installs it)");
        return false;
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        *problem = QStringLiteral("did not finish");
        return false;
    }
    *out = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *problem = QString::fromLocal8Bit(out->left(2000) + process.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace detail

// What the independent readers found: the image as PIL decoded it (RGB888), or the problem.
struct PngReading
{
    QImage image;
    QString problem;
};

inline PngReading readPngIndependently(const QString &path)
{
    QByteArray out;
    QString problem;
    if (!detail::run(QStandardPaths::findExecutable(QStringLiteral("pngcheck")), {QStringLiteral("-q"), path}, &out,
                     &problem))
        return {QImage(), QStringLiteral("pngcheck: ") + problem};

    // One header line, then the pixels as PIL holds them.
    static const QString script = QStringLiteral(
        "import sys\n"
        "from PIL import Image\n"
        "Image.MAX_IMAGE_PIXELS = None\n"
        "im = Image.open(sys.argv[1])\n"
        "im.load()\n"
        "sys.stdout.buffer.write(f'{im.format} {im.mode} {im.width} {im.height}\\n'.encode())\n"
        "sys.stdout.buffer.write(im.tobytes())\n");
    if (!detail::run(detail::pilPython(), {QStringLiteral("-c"), script, path}, &out, &problem))
        return {QImage(), QStringLiteral("PIL: ") + problem};

    const qsizetype end = out.indexOf('\n');
    const QList<QByteArray> header = out.left(end).split(' ');
    if (header.size() != 4 || header[0] != "PNG" || header[1] != "RGB")
        return {QImage(),
                QStringLiteral("PIL read ") + QString::fromLatin1(out.left(end)) + QStringLiteral(", not an RGB PNG")};
    const int width = header[2].toInt();
    const int height = header[3].toInt();
    const QByteArray pixels = out.mid(end + 1);
    if (pixels.size() != qsizetype(width) * height * 3)
        return {QImage(), QStringLiteral("PIL gave the wrong number of pixel bytes")};
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.constData() + qsizetype(y) * width * 3, qsizetype(width) * 3,
                    reinterpret_cast<char *>(image.scanLine(y)));
    return {image, QString()};
}

// Bytes an encoder made, written to a file of their own and read back as above.
inline PngReading readPngBytesIndependently(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("read.png"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {QImage(), QStringLiteral("could not write ") + path};
    file.close();
    return readPngIndependently(path);
}

// Same size, and each pixel's red, green and blue within `tolerance` of the expected ones,
// but for at most `outliers` pixels.
inline ::testing::AssertionResult sameImage(const QImage &actual, const QImage &expected, int tolerance = 0,
                                            int outliers = 0)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << ", expected "
                                             << expected.width() << "x" << expected.height();
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    int found = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = rowA[x];
            const QRgb q = rowB[x];
            if (std::abs(qRed(p) - qRed(q)) <= tolerance && std::abs(qGreen(p) - qGreen(q)) <= tolerance
                && std::abs(qBlue(p) - qBlue(q)) <= tolerance)
                continue;
            if (++found > outliers)
                return ::testing::AssertionFailure() << found << " pixels differ; pixel (" << x << ", " << y << ") is "
                                                     << std::hex << (p & 0xffffff) << ", expected " << (q & 0xffffff);
        }
    }
    return ::testing::AssertionSuccess();
}

// The file is a valid opaque RGB PNG whose pixels are `expected`'s, within the tolerance.
inline ::testing::AssertionResult pngFileHolds(const QString &path, const QImage &expected, int tolerance = 0,
                                               int outliers = 0)
{
    const PngReading reading = readPngIndependently(path);
    if (!reading.problem.isEmpty())
        return ::testing::AssertionFailure() << reading.problem.toStdString();
    return sameImage(reading.image, expected, tolerance, outliers);
}

} // namespace vm::test
