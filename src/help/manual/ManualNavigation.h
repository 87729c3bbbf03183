#pragma once
// Where the help window goes: the four chapter-3 shortcuts of its sidebar, the in-text link
// targets, what a selection shows and scrolls to, and what a clicked link selects.

#include <QHash>
#include <QString>
#include <QUrl>

#include <array>
#include <cstdint>
#include <optional>

namespace vm {

// A sidebar shortcut into chapter 3, scrolled to one of its "### " headings.
struct ManualSubsection
{
    QString id;
    QString title;
    QString icon;
    QString scrollHeading;
};

const std::array<ManualSubsection, 4> &manualSubsections();

struct ManualLinkTarget
{
    int64_t chapter = 0;
    QString heading;
};

// Link-target ids ("section3-expert-mode") to a chapter and the heading to scroll to.
const QHash<QString, ManualLinkTarget> &manualLinkTargets();

struct ManualSelection
{
    std::optional<QString> chapterID;
    std::optional<QString> heading;
    bool operator==(const ManualSelection &) const = default;
};

// The chapter to show and the heading to scroll to for a sidebar or link selection. The
// chapter need not exist; the window then shows its placeholder.
ManualSelection resolveManualSelection(const std::optional<QString> &selectedID);

// The selection a clicked link asks for ("#8" gives "section8", "#3-expert-mode" gives
// "section3-expert-mode"), or no value when the link is not ours and the system opens it.
std::optional<QString> handleManualLink(const QUrl &url);

// The scroll identifier of a chapter's block: "blk-section3-12" for the thirteenth block.
QString manualBlockScrollID(const QString &chapterID, qsizetype blockIndex);

} // namespace vm
