// What a clicked link selects, what a selection shows and scrolls to, and the block scroll ids.

#include "help/manual/ManualNavigation.h"

#include <gtest/gtest.h>

namespace vm {

// It stands outside the unnamed namespace so that gtest finds it by argument-dependent lookup. An
// absent value prints as "none" and an empty id as nothing, so the two can be told apart: "{none,
// none}" against "{, none}".
void PrintTo(const ManualSelection &s, std::ostream *os)
{
    *os << "{" << (s.chapterID ? s.chapterID->toStdString() : "none") << ", "
        << (s.heading ? s.heading->toStdString() : "none") << "}";
}

namespace {

// Keeps "no value" apart from "empty value": a null pointer gives nullopt, while "" gives an
// engaged, empty string. The last row of the selection table below depends on this.
std::optional<QString> text(const char *t)
{
    if (!t)
        return std::nullopt;
    return QString::fromUtf8(t);
}

TEST(ManualNavigation, LinksSelectChaptersAndHeadings)
{
    // A link either goes to the system (no id) or selects an id, which resolves to a chapter
    // and a heading to scroll to.
    const struct
    {
        const char *link;
        // Null means that the link selects nothing. The number is normalised, so "#03" gives
        // "section3" and "#+4" gives "section4", and hyphens before it are skipped, as in "#-2".
        // What follows the number is kept as written: "#--3--x" gives "section3--x", while the
        // bare hyphen of "#3-" is dropped. Zero, "3.5" and 9223372036854775808, one above the
        // 64-bit maximum, are refused.
        const char *selectedID;
        // An id that is not known comes back unchanged as the chapter id, without a heading, as
        // "section3-unknown" does.
        const char *chapterID;
        const char *heading;
    } cases[] = {
        {"#8", "section8", "section8", nullptr},
        {"#3-expert-mode", "section3-expert-mode", "section3", "Expert Mode"},
        {"#3-canvas-remap", "section3-canvas-remap", "section3", "Canvas Remap"},
        {"#3-wiring-view", "section3-wiring-view", "section3", "Wiring View"},
        // Heading4 and missing headings: the window shows chapter 3 without scrolling.
        {"#3-power-wiring-mode", "section3-power-wiring-mode", "section3", "Power Wiring Mode"},
        {"#3-helios-redundancy", "section3-helios-redundancy", "section3", "Helios Redundancy Modes"},
        {"#0", nullptr, nullptr, nullptr},
        {"#x", nullptr, nullptr, nullptr},
        {"#", nullptr, nullptr, nullptr},
        {"#-2", "section2", "section2", nullptr},
        {"#--3--x", "section3--x", "section3--x", nullptr},
        {"#3-", "section3", "section3", nullptr},
        {"#03", "section3", "section3", nullptr},
        {"#+4", "section4", "section4", nullptr},
        {"#9223372036854775808", nullptr, nullptr, nullptr},
        {"#3.5", nullptr, nullptr, nullptr},
        {"#3-unknown", "section3-unknown", "section3-unknown", nullptr},
        {"https://example.com/guide#5", "section5", "section5", nullptr},
        {"https://example.com/guide#5-intro", "section5-intro", "section5-intro", nullptr},
        {"https://example.com/guide", nullptr, nullptr, nullptr},
        {"https://example.com/guide#intro", nullptr, nullptr, nullptr},
        {"https://example.com/guide#", nullptr, nullptr, nullptr},
        {"mailto:help@example.com", nullptr, nullptr, nullptr},
        // Without a fragment the whole text is read.
        {"7", "section7", "section7", nullptr},
        {"2-tips", "section2-tips", "section2-tips", nullptr},
    };
    for (const auto &c : cases) {
        const QUrl url(QString::fromUtf8(c.link));
        const std::optional<QString> selected = handleManualLink(url);
        EXPECT_EQ(selected, text(c.selectedID)) << c.link;
        // Rows without a selection stop here, since their chapter and heading columns have no
        // meaning.
        if (selected) {
            // The parentheses around the braced value are needed: the preprocessor would otherwise
            // split the macro's arguments at the comma inside the braces.
            EXPECT_EQ(resolveManualSelection(selected), (ManualSelection{text(c.chapterID), text(c.heading)})) << c.link;
        }
    }
}

// Ids are compared whole, not by prefix: "section3-wiring" and "section3-wiring-view" both lead to
// "Wiring View", one as a shortcut and one as a link target, but "section3-wiring-extra" matches
// neither and is returned as it is.
TEST(ManualNavigation, SelectionsResolveShortcutsBeforeLinkTargets)
{
    const struct
    {
        // Null stands for no selection and resolves to neither chapter nor heading. The empty
        // string is a selection of its own and comes back as an empty chapter id.
        const char *selectedID;
        const char *chapterID;
        const char *heading;
    } cases[] = {
        {nullptr, nullptr, nullptr},
        {"section1", "section1", nullptr},
        {"section3", "section3", nullptr},
        {"section42", "section42", nullptr},
        // The four sidebar shortcuts.
        {"section3-screen-editor", "section3", "Screen Editor"},
        {"section3-wiring", "section3", "Wiring View"},
        {"section3-gear-list", "section3", "Gear List"},
        {"section3-summary", "section3", "Summary"},
        // The nine link targets.
        {"section3-expert-mode", "section3", "Expert Mode"},
        {"section3-canvas-remap", "section3", "Canvas Remap"},
        {"section3-helios-setup", "section3", "Helios Processor Setup"},
        {"section3-helios-redundancy", "section3", "Helios Redundancy Modes"},
        {"section3-helios-redundancy-modes", "section3", "Helios Redundancy Modes"},
        {"section3-wiring-view", "section3", "Wiring View"},
        {"section3-power-wiring-mode", "section3", "Power Wiring Mode"},
        {"section3-gear-list-tab", "section3", "Gear List"},
        {"section3-summary-tab", "section3", "Summary"},
        // Neither: the id itself, which names no chapter, so the window shows its placeholder.
        {"section3-wiring-extra", "section3-wiring-extra", nullptr},
        {"section4-wiring", "section4-wiring", nullptr},
        {"", "", nullptr},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(resolveManualSelection(text(c.selectedID)), (ManualSelection{text(c.chapterID), text(c.heading)}))
            << (c.selectedID ? c.selectedID : "none");
    }
}

TEST(ManualNavigation, SidebarShortcuts)
{
    // The columns are id, title, icon and scroll heading, in sidebar order. Title and heading have
    // equal text in these rows but are separate fields, so both are checked.
    const char *expected[][4] = {
        {"section3-screen-editor", "Screen Editor", "squareshape.split.2x2", "Screen Editor"},
        {"section3-wiring", "Wiring View", "cable.connector.horizontal", "Wiring View"},
        {"section3-gear-list", "Gear List", "list.bullet.rectangle", "Gear List"},
        {"section3-summary", "Summary", "chart.bar.doc.horizontal", "Summary"},
    };
    const auto &entries = manualSubsections();
    // The loop follows the size of the entries, so a shortcut added to the sidebar needs its row
    // in `expected` at the same index.
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].id, QString::fromLatin1(expected[i][0]));
        EXPECT_EQ(entries[i].title, QString::fromLatin1(expected[i][1]));
        EXPECT_EQ(entries[i].icon, QString::fromLatin1(expected[i][2]));
        EXPECT_EQ(entries[i].scrollHeading, QString::fromLatin1(expected[i][3]));
    }
    // Only the count is checked here. What the targets resolve to is covered row by row in
    // SelectionsResolveShortcutsBeforeLinkTargets, so a new target needs a row there and a new
    // count here.
    EXPECT_EQ(manualLinkTargets().size(), 9);
}

// The chapter id is put in whole, with any hyphen of its own, so chapter -1 at index 0 gives
// "blk-section-1-0".
TEST(ManualNavigation, BlockScrollIdsNameChapterAndIndex)
{
    EXPECT_EQ(manualBlockScrollID(QStringLiteral("section3"), 12), QStringLiteral("blk-section3-12"));
    EXPECT_EQ(manualBlockScrollID(QStringLiteral("section-1"), 0), QStringLiteral("blk-section-1-0"));
}

} // namespace
} // namespace vm
