/*
 * Turns the typing in one number field into edits that the caller applies; nothing here changes
 * the screens itself. typed() gives the write for a keystroke and, before the first one, copies
 * the edited screen and its group. written() copies them again once the caller has applied a
 * write, so it must follow each one. finish() and revert() end the entry and build any undo from
 * the first copy, using the second to tell whether something else changed the screens in between.
 */
#include "model/LiveFieldEntry.h"

#include "model/Text.h"

namespace vm {

LiveFieldEntry::LiveFieldEntry(QUuid wallID, LiveFieldRules rules) : m_wallID(wallID), m_rules(std::move(rules)) {}

const ScreenWall *LiveFieldEntry::edited(const std::vector<ScreenWall> &walls) const
{
    for (const ScreenWall &w : walls) {
        if (w.id == m_wallID)
            return &w;
    }
    return nullptr;
}

LiveFieldEntry::Screens LiveFieldEntry::unitOf(const std::vector<ScreenWall> &walls) const
{
    Screens unit;
    const ScreenWall *wall = edited(walls);
    if (!wall)
        return unit;
    for (const ScreenWall &w : walls) {
        // The id test takes in a screen without a group. The group test first checks that a group
        // is set, or two ungrouped screens would match on their empty group ids.
        if (w.id == m_wallID || (wall->processorGroupID && w.processorGroupID == wall->processorGroupID))
            unit.emplace(w.id, w);
    }
    return unit;
}

std::optional<WallEdit> LiveFieldEntry::typed(const QString &text, const std::vector<ScreenWall> &walls, bool typing,
                                              uint64_t editCount)
{
    const ScreenWall *wall = edited(walls);
    if (!wall)
        return std::nullopt;
    const std::optional<int64_t> value = m_rules.live(text, *wall).write;
    if (!value)
        return std::nullopt;
    // This copy is taken before the caller applies the write, so it holds the screens as they
    // were. Later keystrokes leave it alone.
    if (typing && !m_began) {
        m_began = unitOf(walls);
        m_beganCount = editCount;
    }
    // The rule and the value are captured by copy, so the edit can run after this object is gone.
    return [write = m_rules.write, v = *value](ScreenWall &w) { write(w, v); };
}

void LiveFieldEntry::written(const std::vector<ScreenWall> &walls, uint64_t editCount)
{
    if (!m_began)
        return;
    m_written = unitOf(walls);
    m_writtenCount = editCount;
}

bool LiveFieldEntry::takesBackAll(const std::optional<Screens> &written, const std::vector<ScreenWall> &walls,
                                  uint64_t editCount) const
{
    // The edit count also catches edits outside the copied screens. With an entry begun at count 5
    // and last written at 8, a call at 8 lets the caller return to 5; a call at 9 does not.
    return written && editCount == m_writtenCount && unitOf(walls) == *written;
}

QString LiveFieldEntry::typingMessage(const QString &text, const std::vector<ScreenWall> &walls) const
{
    const ScreenWall *wall = edited(walls);
    if (!wall || !m_rules.live(text, *wall).tooLarge)
        return QString();
    // The wording comes from the finish rule, so the hint matches what Return would say.
    return m_rules.finish(text, *wall).message;
}

ScreensEdit LiveFieldEntry::putBack(const Screens &began, const std::optional<Screens> &written,
                                    const std::vector<ScreenWall> &walls) const
{
    // The maps compare ids as well as contents, so a screen that joined or left the group also
    // counts as a change.
    if (written && unitOf(walls) == *written) {
        ScreensEdit undo;
        for (const auto &entry : began)
            undo.ids.insert(entry.first);
        undo.edit = [screens = began](ScreenWall &w) {
            if (const auto it = screens.find(w.id); it != screens.end())
                w = it->second;
        };
        return undo;
    }
    // Another write came between: it stands, and only the field's own value goes back.
    return ScreensEdit{{m_wallID}, [write = m_rules.write, v = m_rules.read(began.at(m_wallID))](ScreenWall &w) {
                           write(w, v);
                       }};
}

LiveFieldFinish LiveFieldEntry::store(const QString &text, const std::vector<ScreenWall> &walls, uint64_t editCount)
{
    // finish() empties both copies, so they are saved here and restored after it.
    const std::optional<Screens> began = m_began;
    const std::optional<Screens> written = m_written;
    const uint64_t writtenCount = m_writtenCount;
    LiveFieldFinish result = finish(text, walls, editCount);
    m_began = began;
    m_written = written;
    m_writtenCount = writtenCount;
    return result;
}

LiveFieldFinish LiveFieldEntry::finish(const QString &text, const std::vector<ScreenWall> &walls, uint64_t editCount)
{
    // Both copies are taken out before the first return, so the entry ends even when its screen no
    // longer exists.
    const std::optional<Screens> began = std::exchange(m_began, std::nullopt);
    const std::optional<Screens> written = std::exchange(m_written, std::nullopt);
    const ScreenWall *wall = edited(walls);
    if (!wall)
        return {};
    const SizeCommit commit = m_rules.finish(text, *wall);
    LiveFieldFinish result;
    result.text = commit.text;
    result.message = commit.message;
    result.notifyTour = commit.notifyTour;
    if (commit.write)
        result.write = [write = m_rules.write, v = *commit.write](ScreenWall &w) { write(w, v); };
    // The default iterator is never compared, because the next line tests began first.
    const auto start = began ? began->find(m_wallID) : Screens::const_iterator();
    if (!began || start == began->end())
        return result;
    // An emptied field keeps nothing typed on the way to empty: the last whole number before it
    // was one the user erased.
    if (result.message.isEmpty() && trimSpacesAndTabs(text).isEmpty())
        result.message = m_rules.emptyMessage;
    if (result.message.isEmpty())
        return result;

    // Refused after writing: the screens go back to where the entry found them.
    result.write.reset();
    // The rule worked out its text from the current screen, which may hold a value written while
    // typing, so the text is taken from the first copy instead.
    result.text = m_rules.shown(start->second);
    result.notifyTour = true;
    result.undo = putBack(*began, written, walls);
    if (takesBackAll(written, walls, editCount))
        result.backTo = m_beganCount;
    return result;
}

LiveFieldFinish LiveFieldEntry::revert(const std::vector<ScreenWall> &walls, uint64_t editCount)
{
    const std::optional<Screens> began = std::exchange(m_began, std::nullopt);
    const std::optional<Screens> written = std::exchange(m_written, std::nullopt);
    const ScreenWall *wall = edited(walls);
    if (!wall)
        return {};
    LiveFieldFinish result;
    const auto start = began ? began->find(m_wallID) : Screens::const_iterator();
    // With no entry open there is nothing to undo: the field just shows the stored value again and
    // notifyTour stays false.
    if (!began || start == began->end()) {
        result.text = m_rules.shown(*wall);
        return result;
    }
    result.text = m_rules.shown(start->second);
    result.notifyTour = true;
    result.undo = putBack(*began, written, walls);
    if (takesBackAll(written, walls, editCount))
        result.backTo = m_beganCount;
    return result;
}

} // namespace vm
