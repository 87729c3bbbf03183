#include "model/ProcessorInfo.h"

namespace vm {
namespace {

// Pixels one panel port carries, where the makers state it.
std::optional<int64_t> statedPixelsPerPort(ProcessorType value)
{
    switch (value) {
    case ProcessorType::bromptonSQ200:
        return 5250000;
    case ProcessorType::colorlightX4:
    case ProcessorType::colorlightX16:
    case ProcessorType::colorlightX20:
    case ProcessorType::colorlightX26:
    case ProcessorType::colorlightX40:
        return 655360;
    default:
        return std::nullopt;
    }
}

bool isBrompton(ProcessorType value)
{
    return value == ProcessorType::bromptonSX40 || value == ProcessorType::bromptonSQ200
           || value == ProcessorType::bromptonM2B || value == ProcessorType::bromptonS8;
}

void addLink(std::vector<ResourceLink> &row, const QString &label, const QString &symbol, const QString &address)
{
    if (std::optional<ResourceLink> link = resourceLink(label, symbol, address))
        row.push_back(*link);
}

const QString kDataSheet = QStringLiteral("Data Sheet");
const QString kUserManual = QStringLiteral("User Manual");
const QString kDownloads = QStringLiteral("Downloads & Software");
const QString kDocSymbol = QStringLiteral("doc.text");
const QString kBookSymbol = QStringLiteral("book");
const QString kDownloadSymbol = QStringLiteral("arrow.down.circle");

} // namespace

ProcessorBadge processorBadge(ProcessorType value)
{
    switch (value) {
    case ProcessorType::bromptonM2B:
    case ProcessorType::novaVX4S:
        return ProcessorBadge::legacy;
    case ProcessorType::bromptonSQ200:
        return ProcessorBadge::unreleased;
    default:
        return ProcessorBadge::none;
    }
}

QString processorBadgeText(ProcessorBadge badge)
{
    switch (badge) {
    case ProcessorBadge::legacy:
        return QStringLiteral("LEGACY");
    case ProcessorBadge::unreleased:
        return QStringLiteral("UNRELEASED");
    case ProcessorBadge::none:
        break;
    }
    return {};
}

QString processorInfoHeaderText(ProcessorType value)
{
    return fullName(value) + QStringLiteral(u" — Processor Info");
}

QString truncatedMillionsText(int64_t pixels)
{
    return QString::number(pixels / 1000000) + QLatin1Char('.') + QString::number(pixels % 1000000 / 100000);
}

std::vector<ProcessorSpecCell> processorSpecCells(ProcessorType value)
{
    std::vector<ProcessorSpecCell> cells{
        {QStringLiteral("Outputs"), portDescription(value)},
        {QStringLiteral("Max Raster"), maxCanvasText(value)},
        {QStringLiteral("Pixel Budget"),
         QString::number(pixelCapacityPerUnit(value) / 1000000) + QStringLiteral("M px total")},
    };
    if (const std::optional<int64_t> perPort = statedPixelsPerPort(value)) {
        // The Colorlight models drive 1GbE panel ports, the SQ200's distribution unit SFP+ ones.
        const QString unit = value == ProcessorType::bromptonSQ200 ? QStringLiteral("M px per SFP+ port")
                                                                   : QStringLiteral("M px per 1GbE port");
        cells.push_back({QStringLiteral("Px / Port"), truncatedMillionsText(*perPort) + unit});
    }
    cells.push_back({QStringLiteral("Panel Ports"), QString::number(portsPerUnit(value)) + QStringLiteral(" ports/unit")});
    const std::optional<QString> box = distributionBoxName(value);
    const std::optional<int> boxPorts = portsPerDistributionBox(value);
    if (box && boxPorts)
        cells.push_back({QStringLiteral("Distribution"), *box + QStringLiteral(" required (")
                                                            + QString::number(*boxPorts) + QStringLiteral(" ports each)")});
    return cells;
}

std::optional<ResourceLink> resourceLink(const QString &label, const QString &symbol, const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return std::nullopt;
    return ResourceLink{label, symbol, url};
}

ResourceLinkRows processorResourceLinks(ProcessorType value)
{
    ResourceLinkRows rows;
    if (const std::optional<QUrl> sheet = datasheetURL(value))
        addLink(rows.first, kDataSheet, kDocSymbol, sheet->toString());
    if (isBrompton(value)) {
        if (value == ProcessorType::bromptonSQ200) {
            if (const std::optional<QString> box = distributionBoxName(value))
                addLink(rows.first, *box + QStringLiteral(" Data Sheet"), kDocSymbol,
                        QStringLiteral("https://www.bromptontech.com/product/tessera-qd-s/"));
            addLink(rows.first, QStringLiteral("G1 Receiving Card"), kDocSymbol,
                    QStringLiteral("https://www.bromptontech.com/product/tessera-g1/"));
        }
        addLink(rows.second, kUserManual, kBookSymbol, QStringLiteral("https://docs.bromptontech.com/"));
        addLink(rows.second, kDownloads, kDownloadSymbol, QStringLiteral("https://www.bromptontech.com/support/"));
    } else if (value == ProcessorType::novaMCTRL4K) {
        addLink(rows.second, kUserManual, kBookSymbol,
                QStringLiteral("https://www.novastar.tech/products/controller/independent-controller/mctrl4k/"));
        addLink(rows.second, kDownloads, kDownloadSymbol, QStringLiteral("https://www.novastar.tech/software/"));
    }
    return rows;
}

} // namespace vm
