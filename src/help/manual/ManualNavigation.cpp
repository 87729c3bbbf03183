/*
 * Turns a clicked manual link into a section id, and a section id into a chapter with an optional
 * heading to scroll to. handleManualLink handles only the form of the link; resolveManualSelection
 * then looks the id up in two fixed tables. For example, "#3-expert-mode" becomes
 * "section3-expert-mode", which resolves to "section3" and the heading "Expert Mode". The ids made
 * by one have to match the table keys used by the other.
 */
#include "help/manual/ManualNavigation.h"

#include "model/NumberEntry.h"

namespace vm {

const std::array<ManualSubsection, 4> &manualSubsections()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::array<ManualSubsection, 4> entries = {{
        {QStringLiteral("section3-screen-editor"), QStringLiteral("Screen Editor"), QStringLiteral("squareshape.split.2x2"),
         QStringLiteral("Screen Editor")},
        {QStringLiteral("section3-wiring"), QStringLiteral("Wiring View"), QStringLiteral("cable.connector.horizontal"),
         QStringLiteral("Wiring View")},
        {QStringLiteral("section3-gear-list"), QStringLiteral("Gear List"), QStringLiteral("list.bullet.rectangle"),
         QStringLiteral("Gear List")},
        {QStringLiteral("section3-summary"), QStringLiteral("Summary"), QStringLiteral("chart.bar.doc.horizontal"),
         QStringLiteral("Summary")},
    }};
    return entries;
}

const QHash<QString, ManualLinkTarget> &manualLinkTargets()
{
    // Several ids may lead to one heading, as the two for the Helios redundancy modes do. The
    // heading is what the caller gets to scroll to, so it has to match the manual's wording.
    static const QHash<QString, ManualLinkTarget> targets = {
        {QStringLiteral("section3-expert-mode"), {3, QStringLiteral("Expert Mode")}},
        {QStringLiteral("section3-canvas-remap"), {3, QStringLiteral("Canvas Remap")}},
        {QStringLiteral("section3-helios-setup"), {3, QStringLiteral("Helios Processor Setup")}},
        {QStringLiteral("section3-helios-redundancy"), {3, QStringLiteral("Helios Redundancy Modes")}},
        {QStringLiteral("section3-helios-redundancy-modes"), {3, QStringLiteral("Helios Redundancy Modes")}},
        {QStringLiteral("section3-wiring-view"), {3, QStringLiteral("Wiring View")}},
        {QStringLiteral("section3-power-wiring-mode"), {3, QStringLiteral("Power Wiring Mode")}},
        {QStringLiteral("section3-gear-list-tab"), {3, QStringLiteral("Gear List")}},
        {QStringLiteral("section3-summary-tab"), {3, QStringLiteral("Summary")}},
    };
    return targets;
}

ManualSelection resolveManualSelection(const std::optional<QString> &selectedID)
{
    if (!selectedID)
        return {};
    // The subsection entries are tried before the link table. "section3-wiring" is found here,
    // while "section3-wiring-view" falls through to the table; both end at the heading "Wiring
    // View".
    if (selectedID->startsWith(QLatin1String("section3-"))) {
        for (const ManualSubsection &entry : manualSubsections()) {
            if (entry.id == *selectedID)
                return {QStringLiteral("section3"), entry.scrollHeading};
        }
    }
    const auto &targets = manualLinkTargets();
    if (const auto found = targets.constFind(*selectedID); found != targets.cend())
        return {QStringLiteral("section") + QString::number(found->chapter), found->heading};
    // An id in neither table is passed on unchanged with no heading, which is how a plain chapter
    // id such as "section5" gets through.
    return {*selectedID, std::nullopt};
}

std::optional<QString> handleManualLink(const QUrl &url)
{
    QString target = url.fragment(QUrl::FullyEncoded);
    // Null means the link has no "#" at all, and its whole text is read instead. A bare "#" gives
    // an empty but not null fragment, which ends as no target below.
    if (target.isNull()) {
        target = url.toString(QUrl::FullyEncoded);
        qsizetype hashes = 0;
        while (hashes < target.size() && target.at(hashes) == QLatin1Char('#'))
            ++hashes;
        target.remove(0, hashes);
    }

    // At most two non-empty parts: hyphens before the first are skipped, the second is
    // everything after the hyphen that ends the first ("3-expert-mode": "3", "expert-mode").
    qsizetype begin = 0;
    while (begin < target.size() && target.at(begin) == QLatin1Char('-'))
        ++begin;
    if (begin == target.size())
        return std::nullopt;
    qsizetype end = target.indexOf(QLatin1Char('-'), begin);
    if (end < 0)
        end = target.size();
    // The first part has to be a whole number above 0. An ordinary web address fails here, so it
    // yields no section id.
    const std::optional<int64_t> number = parseDecimalInteger(QStringView(target).mid(begin, end - begin));
    if (!number || *number <= 0)
        return std::nullopt;

    QString id = QStringLiteral("section") + QString::number(*number);
    // When no hyphen followed the number, end is the length of the target; mid then starts past
    // the end and gives an empty anchor, so "3" becomes just "section3".
    const QString anchor = target.mid(end + 1);
    if (!anchor.isEmpty())
        id += QLatin1Char('-') + anchor;
    return id;
}

QString manualBlockScrollID(const QString &chapterID, qsizetype blockIndex)
{
    // Block 4 of "section3" becomes "blk-section3-4". The id depends on the block's position, so
    // it changes when blocks are added before it.
    return QStringLiteral("blk-") + chapterID + QLatin1Char('-') + QString::number(blockIndex);
}

} // namespace vm
