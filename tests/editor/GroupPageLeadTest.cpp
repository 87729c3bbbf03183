// A group's editor page reads the group through its lead (the first member that drives panels),
// as every other page does, and its canvas card shows the group's canvas: walked through every
// member order with the member list's own arrows, read off the real widgets.

#include "EditorFixture.h"

#include "app/ExpertModeSetting.h"
#include "app/widgets/SymbolButton.h"
#include "editor/form/CanvasOverrideCard.h"
#include "editor/form/CanvasOverrideField.h"
#include "editor/form/SignalProcessorSection.h"
#include "editor/form/SignalSettingsSection.h"
#include "editor/form/ToneLabel.h"
#include "editor/groups/CombinedScreensSection.h"
#include "editor/groups/GroupLayoutCanvas.h"
#include "editor/stats/BigStat.h"
#include "editor/stats/GridPreviewPanel.h"
#include "editor/stats/StatisticsPanel.h"
#include "editor/EmptyPreviewPlaceholder.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace vm::test {
namespace {

// What a page shows, read off its visible widgets: the page's own texts as one collection, and
// each member row's texts under the member's name (the list's order is the one thing an order
// changes).
struct ShownPage
{
    std::multiset<QString> page;
    std::map<QString, std::multiset<QString>> members;
    std::multiset<QString> preview; // each member's (or section's) rectangle in the grid preview
    QSizeF previewFrame;

    bool operator==(const ShownPage &) const = default;
};

QString shownText(QWidget *w)
{
    const QString state = w->isEnabled() ? QString() : QStringLiteral(" (off)");
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text().isEmpty() ? QString() : QStringLiteral("label ") + label->text() + state;
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        const QString checked = button->isCheckable() ? (button->isChecked() ? " [x]" : " [ ]") : "";
        return QStringLiteral("button ") + button->text() + checked + state;
    }
    if (auto *field = qobject_cast<QLineEdit *>(w))
        return QStringLiteral("field ") + field->text() + " / " + field->placeholderText() + state;
    return QString();
}

void collect(QWidget *root, QWidget *stop, std::multiset<QString> &into, const std::set<QWidget *> &skip)
{
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(stop))
            continue;
        bool skipped = false;
        for (QWidget *s : skip)
            skipped = skipped || s == w || s->isAncestorOf(w);
        if (skipped)
            continue;
        const QString text = shownText(w);
        if (!text.isEmpty())
            into.insert(text);
    }
}

ShownPage readPage(ScreenEditorView *editor, const ProjectStore &store)
{
    ShownPage shown;
    std::set<QWidget *> rows;
    if (CombinedScreensSection *section = editor->groupSection()) {
        for (const auto &[id, row] : section->rows()) {
            rows.insert(row.widget);
            const ScreenWall *member = store.findWall(id);
            // The arrows stand for the list's order, the one thing an order changes.
            std::set<QWidget *> arrows;
            if (row.up)
                arrows = {row.up, row.down};
            collect(row.widget, editor, shown.members[member ? member->name : QStringLiteral("?")], arrows);
        }
    }
    collect(editor, editor, shown.page, rows);
    if (GroupLayoutCanvas *canvas = editor->gridPreviewPanel()->groupCanvas()) {
        const GroupLayout layout = canvas->displayedLayout();
        shown.previewFrame = layout.frame;
        for (const LayoutMember &member : layout.members) {
            // To a tenth of a point: the sums behind a place may add up in another order.
            const QRectF r = member.rect;
            shown.preview.insert(QStringLiteral("%1 %2 %3 %4 %5")
                                     .arg(member.wall ? member.wall->name : QStringLiteral("?"))
                                     .arg(r.x(), 0, 'f', 1)
                                     .arg(r.y(), 0, 'f', 1)
                                     .arg(r.width(), 0, 'f', 1)
                                     .arg(r.height(), 0, 'f', 1));
        }
    }
    return shown;
}

// What one side shows and the other does not, "-" for the first, "+" for the second.
std::string difference(const std::multiset<QString> &shown, const std::multiset<QString> &expected)
{
    std::vector<QString> missing, extra;
    std::set_difference(expected.begin(), expected.end(), shown.begin(), shown.end(), std::back_inserter(missing));
    std::set_difference(shown.begin(), shown.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    std::string out;
    for (const QString &t : extra)
        out += "\n  shown:    " + t.toStdString();
    for (const QString &t : missing)
        out += "\n  expected: " + t.toStdString();
    return out;
}

// The member the group's figures speak through, worked out here on its own: the first LED
// screen with panels, else the first with panels, else the first.
QString leadOf(const std::vector<ScreenWall> &members)
{
    for (const ScreenWall &w : members)
        if (w.widthPanels > 0 && w.heightRows > 0 && w.product != ProductType::projector)
            return w.name;
    for (const ScreenWall &w : members)
        if (w.widthPanels > 0 && w.heightRows > 0)
            return w.name;
    return members.front().name;
}

class GroupPageLeadTest : public EditorFixture
{
protected:
    std::vector<ScreenWall> members(const QUuid &group)
    {
        std::vector<ScreenWall> out;
        for (const ScreenWall &w : store().walls())
            if (w.processorGroupID == group)
                out.push_back(w);
        return out;
    }
    std::vector<QString> order(const QUuid &group)
    {
        std::vector<QString> names;
        for (const ScreenWall &w : members(group))
            names.push_back(w.name);
        return names;
    }
    ScreenEditorView *editorNow()
    {
        return qobject_cast<ScreenEditorView *>(window()->view().detailContent());
    }
    void openRepro(const QString &name)
    {
        const QString path = folder.filePath(name);
        ASSERT_TRUE(QFile::copy(reproPath(name), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(store().openProject(path));
        waitUntilIdle();
    }
    const ScreenWall &named(const QString &name)
    {
        for (const ScreenWall &w : store().walls())
            if (w.name == name)
                return w;
        throw std::runtime_error("no such screen");
    }

    QTemporaryDir folder;
};

// A generated group of two to four members: LED screens of several products (some under a
// window of their own, some at another frequency than the rest, as older files hold them), a
// projector and an emptied screen, in one of the three signal modes.
std::vector<ScreenWall> generatedGroup(std::mt19937 &random, const QUuid &group, int count)
{
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    const ProductType leds[] = {ProductType::graphite, ProductType::blackOnyx, ProductType::roeCarbon5,
                                ProductType::lightkingRD39L};
    const ProcessorType processors[] = {ProcessorType::bromptonSX40, ProcessorType::novaMCTRL660Pro,
                                        ProcessorType::bromptonM2B, ProcessorType::colorlightX16};
    const Frequency frequencies[] = {Frequency::hz24, Frequency::hz60, Frequency::hz120};
    const ProcessorType processor = processors[pick(4)];
    const int mode = pick(3);
    std::vector<ScreenWall> walls;
    int64_t x = 0;
    for (int i = 0; i < count; ++i) {
        const int kind = pick(5); // 0–2 LED, 3 projector, 4 emptied
        ScreenWall w = kind == 3 ? ScreenWall(makeScreen(ProductType::projector, 2, 1))
                                 : ScreenWall(makeScreen(leds[pick(4)], 2 + pick(4), kind == 4 ? 0 : 1 + pick(3)));
        w.name = QStringLiteral("M%1").arg(i);
        w.processorGroupID = group;
        w.processorType = processor;
        w.frequency = frequencies[pick(3)];
        w.redundancy = pick(2) == 0;
        w.groupMirrorMode = mode == 1;
        w.groupUnifiedMode = mode == 2;
        w.brightnessPercent = 40 + 20 * pick(4);
        if (kind < 3 && pick(3) == 0)
            w.manualCanvasWidth = 300 + 100 * pick(4);
        w.groupPanelCol = x;
        x += 4000;
        walls.push_back(w);
    }
    return walls;
}

// Every order of the members, each one arrow press from the last (adjacent swaps, plain changes).
std::vector<int> adjacentSwaps(int n)
{
    if (n <= 1)
        return {};
    const std::vector<int> inner = adjacentSwaps(n - 1);
    std::vector<int> swaps;
    // The new member walks across each order of the others, alternately right to left and back.
    int position = n - 1;
    bool leftwards = true;
    for (size_t k = 0; k <= inner.size(); ++k) {
        for (int step = 0; step < n - 1; ++step) {
            swaps.push_back(leftwards ? position - 1 : position);
            position += leftwards ? -1 : 1;
        }
        if (k < inner.size())
            swaps.push_back(leftwards ? inner[k] + 1 : inner[k]);
        leftwards = !leftwards;
    }
    return swaps;
}

TEST_F(GroupPageLeadTest, EveryMemberOrderReadsAsTheLeadFirst)
{
    controller->expertMode().setOn(true);
    std::mt19937 random(173);
    int orders = 0;
    for (int round = 0; round < 6; ++round) {
        const QUuid group = QUuid::createUuid();
        const int count = 2 + round % 3;
        std::vector<ScreenWall> walls = generatedGroup(random, group, count);
        walls.push_back(makeScreen(3, 2).named("Lone"));
        store().setWalls(walls);
        waitUntilIdle();
        ASSERT_NE(open(walls.front().id), nullptr);

        // The page of every order, reached with the arrows of the member list.
        std::map<std::vector<QString>, ShownPage> pages;
        std::map<std::vector<QString>, QString> leads;
        const auto read = [&] {
            ScreenEditorView *editor = editorNow();
            ASSERT_NE(editor, nullptr);
            ASSERT_NE(editor->groupSection(), nullptr);
            pages[order(group)] = readPage(editor, store());
            leads[order(group)] = leadOf(members(group));
        };
        read();
        for (const int swap : adjacentSwaps(count)) {
            const QString moved = order(group).at(size_t(swap));
            CombinedScreensSection *section = editorNow()->groupSection();
            ASSERT_NE(section, nullptr);
            const QUuid id = named(moved).id;
            ASSERT_TRUE(section->rows().at(id).down->isEnabled());
            section->rows().at(id).down->click();
            waitUntilIdle();
            ASSERT_EQ(order(group).at(size_t(swap) + 1), moved);
            read();
        }
        ASSERT_EQ(pages.size(), size_t(count == 2 ? 2 : count == 3 ? 6 : 24));

        for (const auto &[names, page] : pages) {
            std::vector<QString> leadFirst{leads.at(names)};
            for (const QString &name : names)
                if (name != leads.at(names))
                    leadFirst.push_back(name);
            SCOPED_TRACE(QStringList(names.begin(), names.end()).join(", ").toStdString() + " lead "
                         + leads.at(names).toStdString() + ", round " + std::to_string(round));
            const ShownPage &reference = pages.at(leadFirst);
            EXPECT_EQ(difference(page.page, reference.page), "");
            for (const auto &[member, texts] : reference.members)
                EXPECT_EQ(difference(page.members.at(member), texts), "") << member.toStdString();
            EXPECT_EQ(difference(page.preview, reference.preview), "");
            EXPECT_EQ(page.previewFrame, reference.previewFrame);
            ++orders;
        }
    }
    EXPECT_GT(orders, 0);
}

// Projector first: the page still shows the LED wall's panel, port and processor figures, the
// "Signal Processor" section with its redundancy boxes, and counts panels, not projectors.
TEST_F(GroupPageLeadTest, AProjectorFirstLeavesTheLedWallsPage)
{
    openRepro(QStringLiteral("gear-group-graphite-8x4-projector-first-sx40-no-cat5e.ledproject"));
    const ScreenWall &first = store().walls().front();
    ASSERT_EQ(first.product, ProductType::projector);
    ScreenEditorView *editor = open(first.id);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->groupSection(), nullptr);
    ASSERT_NE(editor->signalProcessorSection(), nullptr);
    EXPECT_TRUE(editor->signalProcessorSection()->redundancyBoxes()->isVisibleTo(editor));
    ASSERT_NE(editor->signalSettingsSection(), nullptr);
    const std::vector<BigStat *> cells = editor->statisticsPanel()->visibleCells();
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[1]->cell().label, QStringLiteral("Total Panels"));
    EXPECT_EQ(cells[1]->cell().value, QStringLiteral("32"));
}

// An emptied member first: the group's statistics, not the placeholder, and the signal settings of
// the lead whose ports the figures count.
TEST_F(GroupPageLeadTest, AnEmptiedMemberFirstLeavesTheGroupsStatistics)
{
    openRepro(QStringLiteral("member-card-16-ports-group-first-empty-mctrl660.ledproject"));
    // S2, typed down to no rows, stands first in the group of S5's 264 panels.
    const ScreenWall first = named(QStringLiteral("S2"));
    ASSERT_FALSE(hasPanels(first));
    ScreenEditorView *editor = open(first.id);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->groupSection(), nullptr);
    EXPECT_FALSE(editor->emptyPreviewPlaceholder()->isVisibleTo(editor));
    const std::vector<BigStat *> cells = editor->statisticsPanel()->visibleCells();
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[1]->cell().label, QStringLiteral("Total Panels"));
    EXPECT_EQ(cells[1]->cell().value, QStringLiteral("264"));
    const ScreenWall *lead = editor->context().wall();
    ASSERT_NE(lead, nullptr);
    EXPECT_NE(lead->id, first.id);
    EXPECT_NE(lead->frequency, first.frequency);
    std::multiset<QString> settings;
    collect(editor->signalSettingsSection(), editor, settings, {});
    EXPECT_TRUE(std::any_of(settings.begin(), settings.end(),
                            [&](const QString &t) { return t.contains(displayText(lead->frequency)); }));
    EXPECT_FALSE(std::any_of(settings.begin(), settings.end(),
                             [&](const QString &t) { return t.contains(displayText(first.frequency)); }));
}

// The group's card names the group's canvas and edits the window of the screen the page edits, its
// lead, and no other screen; the preview fits the group, not that window.
TEST_F(GroupPageLeadTest, TheGroupsCardShowsTheGroupsCanvasAndWritesTheLeadOnly)
{
    controller->expertMode().setOn(true);
    openRepro(QStringLiteral("group-card-shows-member-l-window-400-preview-blown-up.ledproject"));
    const QUuid l = named(QStringLiteral("L")).id;
    ASSERT_EQ(named(QStringLiteral("L")).manualCanvasWidth, 400);
    ScreenEditorView *editor = open(l);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->groupSection(), nullptr);
    CanvasOverrideCard *card = editor->groupSection()->overrideCard();
    ASSERT_NE(card, nullptr);
    // The card says what the group's canvas is, and its fields hold the window of the screen the
    // page edits, the group's lead: they write that screen only.
    EXPECT_EQ(card->autoText()->text(), QStringLiteral("Auto: 1536 × 2304 px"));
    EXPECT_TRUE(card->autoText()->isVisibleTo(editor));
    EXPECT_EQ(card->widthField()->text(), QStringLiteral("400"));
    EXPECT_EQ(card->widthField()->placeholderText(), QStringLiteral("1536"));
    EXPECT_EQ(card->heightField()->placeholderText(), QStringLiteral("2304"));

    // The preview fits the group's canvas: both members inside a frame as wide as the group's.
    GroupLayoutCanvas *canvas = editor->gridPreviewPanel()->groupCanvas();
    ASSERT_NE(canvas, nullptr);
    const GroupLayout layout = canvas->displayedLayout();
    EXPECT_FALSE(layout.manualCanvasFrame);
    ASSERT_EQ(layout.members.size(), 3u); // L's two row sections and O
    for (const LayoutMember &member : layout.members)
        EXPECT_TRUE(QRectF(QPointF(), layout.frame).adjusted(-0.5, -0.5, 0.5, 0.5).contains(member.rect))
            << member.title.toStdString();
    // And it zooms.
    editor->gridPreviewPanel()->zoomInButton()->click();
    waitUntilIdle();
    EXPECT_GT(canvas->displayedLayout().pw, layout.pw);

    const std::vector<ScreenWall> before = store().walls();
    card->widthField()->setText(QStringLiteral("480"));
    card->widthField()->commit();
    waitUntilIdle();
    std::vector<ScreenWall> expected = before;
    for (ScreenWall &w : expected)
        if (w.id == l)
            w.manualCanvasWidth = 480;
    EXPECT_EQ(store().walls(), expected);
    card->resetButton()->click();
    waitUntilIdle();
    for (ScreenWall &w : expected)
        if (w.id == l)
            w.manualCanvasWidth.reset();
    EXPECT_EQ(store().walls(), expected);

}

} // namespace
} // namespace vm::test
