#pragma once
// A number field of the editor that writes each whole number as it is typed and takes the
// finished text on Return or focus loss. An entry runs from its first write while typing to its
// finish. One that finishes refused, or with the field emptied, puts back the screens as the
// entry found them: the values it wrote on the way were never the user's, and no figure may
// keep a value they were told was refused or erased. Escape takes an entry back the same way.

#include "model/ScreenSizeEntry.h"
#include "model/ScreenWall.h"
#include "model/WallEdit.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vm {

// What one field reads and writes.
struct LiveFieldRules
{
    // A keystroke's text: the value to write now, if any, and whether it is above the bound.
    std::function<LiveSizeEntry(const QString &, const ScreenWall &)> live;
    // The finished text: what is stored, the text shown after, and why it is refused.
    std::function<SizeCommit(const QString &, const ScreenWall &)> finish;
    // The field's text for a screen.
    std::function<QString(const ScreenWall &)> shown;
    // The field's value in a screen, and its write.
    std::function<int64_t(const ScreenWall &)> read;
    std::function<void(ScreenWall &, int64_t)> write;
    // What the field takes, said when an entry ends with the field empty.
    QString emptyMessage;
};

// A write of several screens at once: each screen whose id is in ids gets the edit.
struct ScreensEdit
{
    std::set<QUuid> ids;
    WallEdit edit;
};

// What Return or a focus loss does.
struct LiveFieldFinish
{
    std::optional<WallEdit> write;    // the finished value, into the edited screen
    std::optional<ScreensEdit> undo;  // a refused entry's writes taken back, as one write
    QString text;                     // the field's text afterwards
    QString message;                  // why it was refused; empty for none
    bool notifyTour = false;          // the sizes changed or were confirmed
    // With undo: the edit count the entry began at, when undo takes back every write made since
    // (the project is then as it was at that count).
    std::optional<uint64_t> backTo;
};

class LiveFieldEntry
{
public:
    LiveFieldEntry(QUuid wallID, LiveFieldRules rules);

    // A change of the text, read against the project's screens: the write of the edited screen
    // to make now, if any. typing: the user's own keystroke, which an entry is made of; a text
    // the program sets writes too but belongs to no entry. editCount: the project's edits so far.
    std::optional<WallEdit> typed(const QString &text, const std::vector<ScreenWall> &walls, bool typing,
                                  uint64_t editCount = 0);
    // The screens after the write typed() gave, with whatever the write itself set off, and the
    // project's edit count after it.
    void written(const std::vector<ScreenWall> &walls, uint64_t editCount = 0);
    // The hint while typing: the bound's while the text is above it, else none.
    QString typingMessage(const QString &text, const std::vector<ScreenWall> &walls) const;
    // Return or focus loss; the entry ends. A refused entry that wrote puts back the screens it
    // began from (its group's too, whose wiring its writes may have changed) when nothing but
    // the entry wrote them since; otherwise just the field's value it began from.
    LiveFieldFinish finish(const QString &text, const std::vector<ScreenWall> &walls, uint64_t editCount = 0);
    // What finish would do, with the entry left open: it keeps the screens it began from, so a
    // later finish or Escape still puts back those. Call written() after applying it.
    LiveFieldFinish store(const QString &text, const std::vector<ScreenWall> &walls, uint64_t editCount = 0);
    // Escape: the entry ends with the screens put back as a refused one puts them, and the field
    // shows the value it began from (the stored one when no entry was open); nothing is said.
    LiveFieldFinish revert(const std::vector<ScreenWall> &walls, uint64_t editCount = 0);

    // Whether an entry has written and not finished.
    bool entryOpen() const { return m_began.has_value(); }

private:
    using Screens = std::map<QUuid, ScreenWall>;
    const ScreenWall *edited(const std::vector<ScreenWall> &walls) const;
    Screens unitOf(const std::vector<ScreenWall> &walls) const;
    // The write that puts back the screens the entry began from.
    ScreensEdit putBack(const Screens &began, const std::optional<Screens> &written,
                        const std::vector<ScreenWall> &walls) const;
    // Whether putBack takes back everything: nothing but the entry wrote since it began.
    bool takesBackAll(const std::optional<Screens> &written, const std::vector<ScreenWall> &walls,
                      uint64_t editCount) const;

    QUuid m_wallID;
    LiveFieldRules m_rules;
    std::optional<Screens> m_began;   // the edited screen and its group as the entry found them
    std::optional<Screens> m_written; // the same as the entry's last write left them
    uint64_t m_beganCount = 0;        // the project's edit count before the entry's first write
    uint64_t m_writtenCount = 0;      // and after its last
};

} // namespace vm
