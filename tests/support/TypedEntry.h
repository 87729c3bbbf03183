// Keys typed into one of the editor's number fields that write while they are typed (a size, a
// member's size or position), written to the store as the field's live handler writes them on
// every change of its text, and Return as the field commits it.
#pragma once

#include "model/MemberFields.h"
#include "model/ScreenSizeEntry.h"
#include "store/ProjectStore.h"
#include "support/SeededGenerator.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace vm::test {

// One field that writes as it is typed: what a text does live, what Return does, the text the
// field shows for the screen, and the write.
struct LiveField
{
    std::function<LiveSizeEntry(const QString &, const ScreenWall &)> live;
    std::function<SizeCommit(const QString &, const ScreenWall &)> commit;
    std::function<QString(const ScreenWall &)> shown;
    std::function<void(ScreenWall &, int64_t)> write;
};

inline LiveField widthField()
{
    return {liveWidthEntry, commitWidthText, widthFieldText, [](ScreenWall &w, int64_t v) { w.widthPanels = v; }};
}
inline LiveField heightField()
{
    return {liveHeightEntry, commitHeightText, effectiveRowsText, [](ScreenWall &w, int64_t v) { w.heightRows = v; }};
}
inline LiveField memberWidthField()
{
    return {liveWidthEntry, memberWidthCommit, widthFieldText, [](ScreenWall &w, int64_t v) { w.widthPanels = v; }};
}
inline LiveField memberHeightField()
{
    return {liveHeightEntry, memberHeightCommit, effectiveRowsText, [](ScreenWall &w, int64_t v) { w.heightRows = v; }};
}
inline LiveField memberPositionField(bool x)
{
    const auto stored = [x](const ScreenWall &w) { return x ? w.groupPanelCol : w.groupPanelRow; };
    return {[stored](const QString &t, const ScreenWall &w) { return livePositionEntry(t, stored(w)); },
            [stored](const QString &t, const ScreenWall &w) { return positionCommit(t, stored(w)); },
            [stored](const ScreenWall &w) { return QString::number(stored(w)); },
            [x](ScreenWall &w, int64_t v) { (x ? w.groupPanelCol : w.groupPanelRow) = v; }};
}

// Types `keys` into the field of the screen `id`, which shows its stored value: 'A' stands for
// Ctrl+A (the whole text selected, so the next character replaces it), '<' for Backspace and
// '\n' for Return; any other character is typed as it is. Each change of the text is written as
// the field writes it, and Return commits as the field commits, the field then showing the text
// the commit answers. Answers the number of writes.
inline int typeInto(ProjectStore &store, const QUuid &id, const LiveField &field, const std::string &keys)
{
    const ScreenWall *wall = store.findWall(id);
    if (!wall)
        return 0;
    int writes = 0;
    const auto write = [&](int64_t value) {
        store.updateWall(id, [&](ScreenWall &w) { field.write(w, value); });
        ++writes;
    };
    QString text = field.shown(*wall);
    bool selected = false;
    for (const char key : keys) {
        wall = store.findWall(id);
        if (!wall)
            break;
        if (key == 'A') {
            selected = !text.isEmpty();
            continue;
        }
        if (key == '\n') {
            const SizeCommit result = field.commit(text, *wall);
            if (result.write)
                write(*result.write);
            text = result.text;
            selected = false;
            continue;
        }
        if (key == '<')
            text = selected ? QString() : text.chopped(text.isEmpty() ? 0 : 1);
        else
            text = selected ? QString(QLatin1Char(key)) : text + QLatin1Char(key);
        selected = false;
        if (const LiveSizeEntry entry = field.live(text, *wall); entry.write)
            write(*entry.write);
    }
    return writes;
}

// How often a generated entry strays: a key the field refuses, a Backspace, a closing Return.
struct TypedKeyOdds
{
    std::vector<char> stray;
    int strayPercent = 12;
    int backspacePercent = 12;
    int returnPercent = 60;
};

// Keys for typeInto: Ctrl+A, then up to three keys (a stray key, a Backspace, or the digits of a
// one- or two-digit size, through 1 more often than any other digit), now and then Return.
inline std::string anyTypedKeys(SeededGenerator &gen, const TypedKeyOdds &odds)
{
    std::string keys = "A";
    char last = 0;
    for (int64_t k = 0; k < 3; ++k) {
        if (gen.chance(odds.strayPercent)) {
            keys += gen.anyOf(odds.stray);
        } else if (gen.chance(odds.backspacePercent)) {
            keys += '<';
        } else if (last == 0) {
            last = gen.chance(60) ? '1' : char('0' + gen.between(0, 9));
            keys += last;
        } else if (last == '1' || last == '2') {
            keys += char('0' + gen.between(0, 9));
            last = 'x';
        }
    }
    if (gen.chance(odds.returnPercent))
        keys += '\n';
    return keys;
}

} // namespace vm::test
