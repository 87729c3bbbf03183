#pragma once
// Independent readers of written SVG files: xmllint for well-formed XML, rsvg-convert for a
// picture (both from scripts/deps.sh).

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vm::test {

struct ToolRun
{
    bool ok = false;
    QString errors;
    QString output;
};

inline ToolRun runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {false, QStringLiteral("%1 did not finish: %2").arg(program, process.errorString()), QString()};
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromLocal8Bit(process.readAllStandardError()), QString::fromUtf8(process.readAllStandardOutput())};
}

// Strict XML: well-formed, no forbidden characters, no "--" inside a comment.
inline ToolRun checkWellFormed(const QString &svgPath)
{
    return runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), svgPath});
}

// The picture rsvg-convert draws of the file, at its own size (scaled down by zoom); a null
// image when it refused the file.
inline QImage renderSvg(const QString &svgPath, const QString &pngPath, double zoom = 1.0)
{
    const ToolRun run = runTool(QStringLiteral("rsvg-convert"),
                                {QStringLiteral("--zoom"), QString::number(zoom), QStringLiteral("--output"), pngPath, svgPath});
    if (!run.ok) {
        ADD_FAILURE() << "rsvg-convert refused " << svgPath.toStdString() << ": " << run.errors.toStdString();
        return {};
    }
    return QImage(pngPath);
}

// Every id attribute of a document, in document order.
inline QStringList svgIds(const QString &svgText)
{
    QStringList ids;
    QXmlStreamReader reader(svgText);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.attributes().hasAttribute(QStringLiteral("id")))
            ids << reader.attributes().value(QStringLiteral("id")).toString();
    }
    if (reader.hasError())
        ADD_FAILURE() << "unreadable SVG: " << reader.errorString().toStdString();
    return ids;
}

// Whether xmllint takes each text as an XML name: all of them written as element names of one
// document at `path`, which a reader takes only when every one of them is a name.
inline ToolRun checkXmlNames(const QStringList &names, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, QStringLiteral("cannot write ") + path, QString()};
    QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<names>\n");
    for (const QString &name : names)
        document += QLatin1Char('<') + name + QStringLiteral("/>\n");
    document += QStringLiteral("</names>\n");
    file.write(document.toUtf8());
    file.close();
    return runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
}

// A written SVG's artboard and the rectangles its region groups place, each at its group's
// translation, as the caller's boxes of x, y, width and height.
template <class Box>
struct SvgLayoutOf
{
    int64_t width = 0, height = 0;
    std::vector<Box> regions;
};

template <class Box>
SvgLayoutOf<Box> readSvgLayout(const QString &path)
{
    SvgLayoutOf<Box> layout;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader reader(&file);
    static const QRegularExpression translate(QStringLiteral("translate\\((-?\\d+),(-?\\d+)\\)"));
    std::optional<std::pair<int64_t, int64_t>> pending;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = reader.attributes();
        if (reader.name() == QLatin1String("svg")) {
            layout.width = attributes.value(QStringLiteral("width")).toLongLong();
            layout.height = attributes.value(QStringLiteral("height")).toLongLong();
        } else if (reader.name() == QLatin1String("g")) {
            const QRegularExpressionMatch m = translate.match(attributes.value(QStringLiteral("transform")).toString());
            if (m.hasMatch())
                pending = std::pair{m.captured(1).toLongLong(), m.captured(2).toLongLong()};
        } else if (reader.name() == QLatin1String("rect") && pending) {
            layout.regions.push_back(Box{pending->first, pending->second,
                                         attributes.value(QStringLiteral("width")).toLongLong(),
                                         attributes.value(QStringLiteral("height")).toLongLong()});
            pending.reset();
        }
    }
    EXPECT_FALSE(reader.hasError()) << path.toStdString() << ": " << reader.errorString().toStdString();
    return layout;
}

} // namespace vm::test
