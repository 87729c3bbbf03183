#pragma once
// A written PDF read back by poppler's tools, which are not ours (poppler-utils, installed by
// scripts/deps.sh): pdfinfo for the page count and each page's size, pdffonts for the fonts and
// whether they are embedded, pdftotext for the text, pdftoppm for a page as an image. A missing
// tool or a file it refuses fails the test rather than skipping it.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QRectF>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vm::test {

// The tool's standard output; none (with a test failure) when it is missing or fails.
inline std::optional<QString> runPdfTool(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << tool.toStdString() << " is not installed (scripts/deps.sh installs poppler-utils)";
        return std::nullopt;
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every page's size in points, as pdfinfo reads the file.
inline std::vector<QSizeF> pdfPageSizes(const QString &path)
{
    std::vector<QSizeF> sizes;
    const std::optional<QString> info = runPdfTool(QStringLiteral("pdfinfo"), {path});
    if (!info)
        return sizes;
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const int count = pages.match(*info).captured(1).toInt();
    const std::optional<QString> each = runPdfTool(
        QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                    QString::number(count), path});
    if (!each)
        return sizes;
    const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                  QRegularExpression::MultilineOption);
    for (auto it = size.globalMatch(*each); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        sizes.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return sizes;
}

struct PdfFontLine
{
    QString name;
    bool embedded = false;
};

// The fonts pdffonts lists, with their "emb" column.
inline std::vector<PdfFontLine> pdfFonts(const QString &path)
{
    std::vector<PdfFontLine> fonts;
    const std::optional<QString> listing = runPdfTool(QStringLiteral("pdffonts"), {path});
    if (!listing)
        return fonts;
    const QStringList lines = listing->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two header lines; then name, type..., emb, sub, uni, object, id.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (columns.size() < 6)
            continue;
        fonts.push_back({columns.front(), columns[columns.size() - 5] == QLatin1String("yes")});
    }
    return fonts;
}

// One page's text in its physical layout (pdftotext -layout).
inline QString pdfPageText(const QString &path, int page)
{
    return runPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"),
                                                    QString::number(page), QStringLiteral("-l"),
                                                    QString::number(page), path, QStringLiteral("-")})
        .value_or(QString());
}

// The text of pages 1 to `pages`, white space collapsed, the pages joined by a space.
inline QString pdfDocumentText(const QString &path, int pages)
{
    QString all;
    for (int page = 1; page <= pages; ++page)
        all += pdfPageText(path, page).simplified() + QLatin1Char(' ');
    return all;
}

// Each expected text occurs in the document's text after the one before it.
inline void expectTextsInOrder(const QString &all, const QStringList &expected)
{
    qsizetype at = 0;
    for (const QString &text : expected) {
        const qsizetype found = all.indexOf(text, at);
        EXPECT_GE(found, 0) << text.toStdString();
        if (found >= 0)
            at = found + text.size();
    }
}

// One page rendered by pdftoppm at the resolution given, written as PNG next to `pngBase`
// ("<pngBase>.png") and read back.
inline QImage pdfPageImage(const QString &path, int page, int dpi, const QString &pngBase)
{
    if (!runPdfTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                     QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                     path, pngBase}))
        return QImage();
    return QImage(pngBase + QStringLiteral(".png"));
}

// One word of a page as pdftotext -bbox places it, in points from the page's top-left corner.
struct PdfWord
{
    QString text;
    QRectF box;
};

// The words of one page in reading order.
inline std::vector<PdfWord> pdfPageWords(const QString &path, int page)
{
    std::vector<PdfWord> words;
    const std::optional<QString> boxes = runPdfTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                      QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    if (!boxes)
        return words;
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(*boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

} // namespace vm::test
