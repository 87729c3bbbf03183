#pragma once
// The processor information of the editor: header and badge, notices, key figures and the
// links to the maker's documents, per processor.

#include "model/ProcessorType.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

enum class ProcessorBadge { none, legacy, unreleased };
ProcessorBadge processorBadge(ProcessorType value);
// "LEGACY" or "UNRELEASED"; empty for none.
QString processorBadgeText(ProcessorBadge badge);

// "Brompton Tessera SX40 — Processor Info"
QString processorInfoHeaderText(ProcessorType value);

// One cell of the key figures: its label and its value.
struct ProcessorSpecCell
{
    QString label;
    QString value;
    friend bool operator==(const ProcessorSpecCell &, const ProcessorSpecCell &) = default;
};
// "Outputs", "Max Raster", "Pixel Budget", "Px / Port" (when known), "Panel Ports",
// "Distribution" (with a distribution unit), in reading order.
std::vector<ProcessorSpecCell> processorSpecCells(ProcessorType value);

// A count of pixels as millions with one decimal, truncated: 5,250,000 gives "5.2".
QString truncatedMillionsText(int64_t pixels);

// A document button: label, symbol and the address it opens.
struct ResourceLink
{
    QString label;
    QString symbol;
    QUrl url;
    friend bool operator==(const ResourceLink &, const ResourceLink &) = default;
};
// The link, or none when the address does not form a URL.
std::optional<ResourceLink> resourceLink(const QString &label, const QString &symbol, const QString &address);
// The two rows of document buttons; both empty for processors without documents.
struct ResourceLinkRows
{
    std::vector<ResourceLink> first;
    std::vector<ResourceLink> second;
};
ResourceLinkRows processorResourceLinks(ProcessorType value);

} // namespace vm
