// The help window on the manual that ships: the sidebar and what it selects, the chapter-3
// shortcuts and their timing, links, the placeholder, the bands of chapter 3 and the tables.

#include "app/AppTestSupport.h"
#include "help/manual/BuiltInManual.h"
#include "help/manual/ManualNavigation.h"
#include "help/manual/ManualParser.h"
#include "help/manual/ManualSectionView.h"
#include "help/manual/ManualTableView.h"
#include "help/manual/UserManualView.h"
#include "support/OpenedUrls.h"

#include "ManualTestPrinters.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include <memory>

namespace vm {
namespace {

// The manual is parsed on the first call and kept for the whole run. show() takes its list by
// value, so a view works on a copy, and headingTop() can go on comparing with this one.
const std::vector<ManualSection> &builtIn()
{
    static const std::vector<ManualSection> sections = parseManual(builtInManualText());
    return sections;
}

class UserManualViewTest : public ::testing::Test
{
protected:
    // Replaces the view of an earlier call, so a test may show several in turn, but a section
    // pointer fetched before the call must not be used after it. The wait lets layout finish, so
    // that positions can be measured on return. It is an EXPECT because an ASSERT needs a function
    // that returns void.
    UserManualView &show(const QString &selected, std::vector<ManualSection> sections = builtIn())
    {
        view = std::make_unique<UserManualView>(selected, std::move(sections));
        // The size is fixed because scroll offsets depend on the room the text gets.
        view->resize(960, 680);
        view->show();
        EXPECT_TRUE(test::waitUntilIdle());
        return *view;
    }

    // Finds the row by the tag in its user data, not by its visible text. nth counts from 0 among
    // the rows with that tag, since a tag can occur twice: nth-- runs only where the tag matches.
    // With rows section3, four shortcuts, section3, a call with nth 1 lowers it to 0 at index 0
    // and returns index 5. The result is null when there are too few matches.
    QListWidgetItem *row(const QString &tag, int nth = 0) const
    {
        QListWidget *list = view->sidebarList();
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toString() == tag && nth-- == 0)
                return list->item(i);
        }
        return nullptr;
    }
    QStringList sidebarTags() const
    {
        QStringList tags;
        for (int i = 0; i < view->sidebarList()->count(); ++i)
            tags << view->sidebarList()->item(i)->data(Qt::UserRole).toString();
        return tags;
    }
    // A click on the row, as the user makes it.
    void clickRow(const QString &tag, int nth = 0)
    {
        // A missing row fails the test, but the ASSERT leaves only this function and the caller
        // goes on.
        QListWidgetItem *item = row(tag, nth);
        ASSERT_NE(item, nullptr) << tag.toStdString();
        QListWidget *list = view->sidebarList();
        // The row must be scrolled into view before its rectangle is read: visualItemRect() is in
        // viewport coordinates, and a click at a point outside the viewport would not hit the row.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // Gives an empty string when no row is selected, which is a valid outcome for link targets and
    // for the placeholder.
    QString selectedRowTag() const
    {
        const QList<QListWidgetItem *> chosen = view->sidebarList()->selectedItems();
        return chosen.isEmpty() ? QString() : chosen.constFirst()->data(Qt::UserRole).toString();
    }

    // Null while the placeholder is shown. scrollValue(), headingTop() and animating() dereference
    // it, so they may be called only while a chapter is on screen.
    ManualSectionView *section() const { return view->sectionView(); }
    int scrollValue() const { return section()->verticalScrollBar()->value(); }
    // Where the first "### " heading of that text stands, from the top of the visible area.
    int headingTop(const QString &heading) const
    {
        // The blocks come from builtIn(), so the answer holds only for a view on the built-in
        // manual. It relies on the index in blocks being the index that blockWidget() takes.
        const ManualSection *chapter = nullptr;
        for (const ManualSection &s : builtIn()) {
            if (s.id == section()->chapterID()) {
                chapter = &s;
                break;
            }
        }
        for (size_t i = 0; chapter && i < chapter->blocks.size(); ++i) {
            const auto *h = std::get_if<ManualHeading3>(&chapter->blocks[i]);
            // Mapping to the viewport takes the scrolling into account: 0 means the heading
            // touches the top edge, a positive value that it is further down, a negative one that
            // it has been scrolled past.
            if (h && h->text == heading)
                return section()->blockWidget(qsizetype(i))->mapTo(section()->viewport(), QPoint()).y();
        }
        // The failure is recorded here because -1 alone could also be a real position, one pixel
        // above the edge.
        ADD_FAILURE() << "no heading " << heading.toStdString();
        return -1;
    }
    bool animating() const { return section()->scrollAnimation()->state() == QAbstractAnimation::Running; }

    // Null until a test calls show(). Each test gets a fixture of its own, so no view is carried
    // over from one test to the next.
    std::unique_ptr<UserManualView> view;
};

TEST_F(UserManualViewTest, OpensOnTheOverviewWithTheChaptersAndTheShortcutsUnderChapterThree)
{
    show(QStringLiteral("section1"));
    // The tags are compared as one list, so order, missing rows and extra rows all count. The four
    // shortcuts come directly after their chapter.
    EXPECT_EQ(sidebarTags(), (QStringList{"section1", "section2", "section3", "section3-screen-editor", "section3-wiring",
                                          "section3-gear-list", "section3-summary", "section4", "section5", "section6",
                                          "section7", "section8", "section9"}));
    EXPECT_EQ(selectedRowTag(), QStringLiteral("section1"));
    ASSERT_NE(section(), nullptr);
    EXPECT_EQ(section()->chapterID(), QStringLiteral("section1"));
    EXPECT_EQ(section()->findChild<QLabel *>(QStringLiteral("manualSectionCaption"))->text(), QStringLiteral("Section 1"));
    EXPECT_EQ(section()->findChild<QLabel *>(QStringLiteral("manualSectionTitle"))->text(), QStringLiteral("Overview"));
    EXPECT_EQ(scrollValue(), 0);
    // Each block carries its scroll identifier.
    EXPECT_EQ(section()->blockCount(), qsizetype(builtIn().front().blocks.size()));
    // The name is made of the chapter ID and the block's index from 0.
    EXPECT_EQ(section()->blockWidget(0)->objectName(), QStringLiteral("blk-section1-0"));
    EXPECT_TRUE(view->findChild<QLabel *>(QStringLiteral("manualAppIcon")) != nullptr);
    // The sidebar: 230 wide, between 210 and 260 when the divider is dragged.
    const QWidget *sidebar = view->findChild<QWidget *>(QStringLiteral("manualSidebar"));
    EXPECT_EQ(sidebar->width(), 230);
    EXPECT_EQ(sidebar->minimumWidth(), 210);
    EXPECT_EQ(sidebar->maximumWidth(), 260);
}

// The two clicks take different paths. The first comes from chapter 5, so a new chapter 3 view is
// made and can start at the heading. The second stays inside chapter 3, so the view is kept and
// has a position to move away from.
TEST_F(UserManualViewTest, ShortcutsShowChapterThreeAtOnceThenScrollLaterAndAnimated)
{
    show(QStringLiteral("section5"));
    clickRow(QStringLiteral("section3-wiring"));
    EXPECT_EQ(view->selectedID(), QStringLiteral("section3-wiring"));
    ASSERT_TRUE(test::waitUntilIdle());
    // Kept to show by identity that the later clicks reuse this view.
    ManualSectionView *chapter3 = section();
    ASSERT_NE(chapter3, nullptr);
    EXPECT_EQ(chapter3->chapterID(), QStringLiteral("section3"));
    // A new chapter view stands at its heading at once, without animation.
    EXPECT_EQ(headingTop(QStringLiteral("Wiring View")), 0);
    EXPECT_FALSE(animating());

    // Another heading of the same chapter: the same view, still for 0.05 s, then 0.25 s of easing.
    QElapsedTimer clock;
    // The clock starts before the click, so a slow machine can only lengthen the measured delay
    // and never make it too short.
    clock.start();
    const int before = scrollValue();
    clickRow(QStringLiteral("section3-gear-list"));
    EXPECT_EQ(section(), chapter3);
    // Checked before the wait below lets time pass: the click itself must not move the text.
    EXPECT_EQ(scrollValue(), before);
    ASSERT_TRUE(test::waitUntil([&] { return scrollValue() != before; }));
    const qint64 started = clock.elapsed();
    // The bound is 45 and not 50 to leave room for a timer that fires slightly early.
    EXPECT_GE(started, 45);
    EXPECT_TRUE(animating());
    const QPropertyAnimation *animation = section()->scrollAnimation();
    EXPECT_EQ(animation->targetObject(), section()->verticalScrollBar());
    EXPECT_EQ(animation->propertyName(), QByteArray("value"));
    EXPECT_EQ(animation->duration(), 250);
    EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::InOutQuad);
    ASSERT_TRUE(test::waitUntil([&] { return !animating(); }));
    // The easing starts slowly, so the scroll bar's first whole step, where started was taken,
    // comes a little after the animation began. Less than the full 250 ms may remain, hence the
    // bound of 200.
    EXPECT_GE(clock.elapsed() - started, 200);
    EXPECT_EQ(headingTop(QStringLiteral("Gear List")), 0);

    // Back to the chapter's own row: the heading is none, the view stays where it is.
    const int atGearList = scrollValue();
    clickRow(QStringLiteral("section3"));
    EXPECT_EQ(view->selectedID(), QStringLiteral("section3"));
    // 120 ms is more than twice the 50 ms delay, so a scroll started by mistake would show in the
    // value or in the running animation.
    QTest::qWait(120);
    EXPECT_EQ(section(), chapter3);
    EXPECT_EQ(scrollValue(), atGearList);
    EXPECT_FALSE(animating());
}

TEST_F(UserManualViewTest, LinksMoveTheSelectionAndScrollToHeadingsOnly)
{
    // selected is the ID the view keeps, chapter the section it shows for it: "#3-expert-mode"
    // keeps section3-expert-mode and shows section3. The minus sign in "#-2" does not matter, and
    // a web address whose fragment names a chapter is followed inside the manual too.
    const struct
    {
        const char *link;
        const char *selected;
        const char *chapter;
        const char *headingAtTop; // nullptr: the chapter at its top
    } cases[] = {
        {"#8", "section8", "section8", nullptr},
        {"#3-expert-mode", "section3-expert-mode", "section3", "Expert Mode"},
        {"#3-wiring-view", "section3-wiring-view", "section3", "Wiring View"},
        // A "#### " heading, and a heading the text does not have: no scroll.
        {"#3-power-wiring-mode", "section3-power-wiring-mode", "section3", nullptr},
        {"#3-helios-redundancy", "section3-helios-redundancy", "section3", nullptr},
        {"#-2", "section2", "section2", nullptr},
        {"https://example.com/guide#5", "section5", "section5", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        // Each case starts from a new view on chapter 1. Chapter 3 is therefore always freshly
        // built and stands at its heading at once, so waiting for idle is enough and no animation
        // has to be awaited.
        show(QStringLiteral("section1"));
        view->openLink(QUrl(QString::fromUtf8(c.link)));
        ASSERT_TRUE(test::waitUntilIdle());
        EXPECT_EQ(view->selectedID(), QString::fromUtf8(c.selected));
        ASSERT_NE(section(), nullptr);
        EXPECT_EQ(section()->chapterID(), QString::fromUtf8(c.chapter));
        if (c.headingAtTop)
            EXPECT_EQ(headingTop(QString::fromUtf8(c.headingAtTop)), 0);
        else
            EXPECT_EQ(scrollValue(), 0);
        // A link target is no sidebar row; a chapter id is.
        EXPECT_EQ(selectedRowTag(), row(QString::fromUtf8(c.selected)) ? QString::fromUtf8(c.selected) : QString());
    }

    // A link into chapter 3 while it is shown keeps the view and scrolls there, later.
    show(QStringLiteral("section3"));
    ManualSectionView *chapter3 = section();
    view->openLink(QUrl(QStringLiteral("#3-canvas-remap")));
    EXPECT_EQ(section(), chapter3);
    EXPECT_EQ(scrollValue(), 0);
    // Both conditions are needed. Without the first the wait would end during the delay, before
    // the animation starts; without the second it would end in the middle of the movement.
    ASSERT_TRUE(test::waitUntil([&] { return scrollValue() != 0 && !animating(); }));
    EXPECT_EQ(headingTop(QStringLiteral("Canvas Remap")), 0);
}

TEST_F(UserManualViewTest, LinksTheManualDoesNotHandleOpenOnlyWebAddresses)
{
    // The schemes that must not be opened are listed as well, so that an address of theirs that
    // was passed on would turn up in desktop.urls and break the final comparison.
    test::OpenedUrls desktop({"http", "https", "file", "mailto", "javascript", "ftp"});

    show(QStringLiteral("section4"));
    // The first three name no chapter and are dropped: they neither change the selection nor reach
    // the desktop.
    for (const char *link : {"#0", "#x", "#", "https://example.com/", "http://example.com/page", "mailto:crew@example.com",
                             "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/file"}) {
        SCOPED_TRACE(link);
        view->openLink(QUrl(QString::fromUtf8(link)));
        EXPECT_EQ(view->selectedID(), QStringLiteral("section4"));
        EXPECT_EQ(section()->chapterID(), QStringLiteral("section4"));
    }
    // The whole list is compared, so each of the two addresses must be opened exactly once and in
    // this order.
    EXPECT_EQ(desktop.urls, (QList<QUrl>{QUrl("https://example.com/"), QUrl("http://example.com/page")}));
}

TEST_F(UserManualViewTest, ClickingALinkInTheTextFollowsIt)
{
    show(QStringLiteral("section3"));
    // "Screen Configuration" refers to chapter 8.
    QLabel *label = nullptr;
    // The label is found by the link in its markup, so the test does not depend on the wording
    // around it.
    for (QLabel *candidate : section()->findChildren<QLabel *>()) {
        if (candidate->text().contains(QLatin1String("href=\"#8\""))) {
            label = candidate;
            break;
        }
    }
    ASSERT_NE(label, nullptr);
    section()->ensureWidgetVisible(label);
    ASSERT_TRUE(test::waitUntilIdle());

    // Find the link the way the pointer does: by hovering over the text.
    QSignalSpy hovered(label, &QLabel::linkHovered);
    std::optional<QPoint> onLink;
    // Probes a grid in steps of 6 pixels. Setting onLink ends both loops, and the click then goes
    // to the very point that reported the link.
    for (int y = 2; y < label->height() && !onLink; y += 6) {
        for (int x = 2; x < label->width() && !onLink; x += 6) {
            QTest::mouseMove(label, QPoint(x, y));
            if (!hovered.isEmpty() && hovered.last().at(0).toString() == QLatin1String("#8"))
                onLink = QPoint(x, y);
        }
    }
    ASSERT_TRUE(onLink.has_value());
    QTest::mouseClick(label, Qt::LeftButton, {}, *onLink);
    ASSERT_TRUE(test::waitUntilIdle());
    EXPECT_EQ(view->selectedID(), QStringLiteral("section8"));
    EXPECT_EQ(section()->chapterID(), QStringLiteral("section8"));
    EXPECT_EQ(selectedRowTag(), QStringLiteral("section8"));
}

TEST_F(UserManualViewTest, ANameWithoutAChapterShowsThePlaceholder)
{
    show(QStringLiteral("section1"));
    // An ID set directly is not cut back to the chapter it begins with. openLink() differs:
    // "#3-helios-redundancy" shows chapter 3 although the text has no such heading.
    view->setSelectedID(QStringLiteral("section3-wiring-extra"));
    EXPECT_EQ(section(), nullptr);
    EXPECT_TRUE(view->placeholder()->isVisible());
    EXPECT_TRUE(selectedRowTag().isEmpty());
    QStringList texts;
    for (const QLabel *label : view->placeholder()->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Select a section from the sidebar")));

    // From the placeholder back to a chapter: a new view.
    clickRow(QStringLiteral("section2"));
    ASSERT_NE(section(), nullptr);
    EXPECT_EQ(section()->chapterID(), QStringLiteral("section2"));
    EXPECT_FALSE(view->placeholder()->isVisible());

    // A manual without chapters has only the placeholder.
    show(QStringLiteral("section1"), parseManual(QStringLiteral("no chapter here")));
    // Without a chapter heading the parser yields no sections, so even section1 finds nothing to
    // show.
    EXPECT_EQ(section(), nullptr);
    EXPECT_EQ(view->sidebarList()->count(), 0);
    EXPECT_TRUE(view->placeholder()->isVisible());
}

// A chapter numbered 3 under another title, a second chapter 3, a "### Summary" elsewhere.
const char16_t *const kOddManual = uR"md(## 3. Stage Basics
### Summary
### Other Heading
1. A

5. B
- a
  - b
* c
| Name | Size | Notes |
|---|---|---|
| short | row |
| long | row | with | extra | cells |
| third | row | **bold** |
## 3. A Second Three
Never shown.
## 4. Elsewhere
### Summary
Plain here.)md";

TEST_F(UserManualViewTest, ChapterThreeBandsShortcutsListsAndTables)
{
    // This text is not the built-in manual, so headingTop() cannot be used here; the checks go by
    // block index. Blocks 0 and 1 are the headings, 2 and 3 the two numbered items parted by a
    // blank line, 4 the bullets and 5 the table.
    show(QStringLiteral("section3"), parseManual(QString::fromUtf16(kOddManual)));
    // The shortcuts follow every chapter numbered 3, whatever its title.
    const QStringList shortcuts{"section3-screen-editor", "section3-wiring", "section3-gear-list", "section3-summary"};
    EXPECT_EQ(sidebarTags(), QStringList{"section3"} + shortcuts + QStringList{"section3"} + shortcuts
                                 + QStringList{"section4"});
    const auto isBand = [&](qsizetype block) {
        return section()->blockWidget(block)->findChild<QWidget *>(QStringLiteral("manualBand")) != nullptr;
    };
    EXPECT_EQ(section()->findChild<QLabel *>(QStringLiteral("manualSectionTitle"))->text(), QStringLiteral("Stage Basics"));
    EXPECT_TRUE(isBand(0)) << "Summary";
    EXPECT_FALSE(isBand(1)) << "Other Heading";

    // The second chapter 3's row shows the first one.
    clickRow(QStringLiteral("section3"), 1);
    // Both rows carry the same ID, and the first section with that ID is the one shown.
    EXPECT_EQ(section()->findChild<QLabel *>(QStringLiteral("manualSectionTitle"))->text(), QStringLiteral("Stage Basics"));

    // Numbered lists count from 1 whatever the text says; a nested item is indented, trimmed.
    const auto labelTexts = [&](qsizetype block) {
        // Label texts are markup, so a text document turns them into what the reader sees. Markers
        // and item texts are separate labels and alternate in the result.
        QStringList texts;
        for (const QLabel *label : section()->blockWidget(block)->findChildren<QLabel *>()) {
            QTextDocument document;
            document.setHtml(label->text());
            texts << document.toPlainText();
        }
        return texts;
    };
    EXPECT_EQ(labelTexts(2), (QStringList{"1.", "A"}));
    EXPECT_EQ(labelTexts(3), (QStringList{"1.", "B"}));
    EXPECT_EQ(labelTexts(4), (QStringList{"•", "a", "•", "b", "•", "c"}));
    // Index 0 is the marker of "a", 1 its text, and 2 the marker of the nested "b".
    const QList<QLabel *> bullets = section()->blockWidget(4)->findChildren<QLabel *>();
    EXPECT_EQ(bullets[0]->contentsMargins().left(), 0);
    EXPECT_EQ(bullets[2]->contentsMargins().left(), 12);
    EXPECT_LT(bullets[2]->font().pixelSize(), bullets[0]->font().pixelSize());

    // Rows are cut or filled to the header's three cells.
    auto *table = section()->blockWidget(5)->findChild<ManualTableView *>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columnCount(), 3);
    ASSERT_EQ(table->dataRowCount(), 3);
    // Dereferences the cell without a check, so it may be asked only for cells that exist. The
    // check for column 3 below calls cell() directly for that reason.
    const auto cellText = [&](int r, int c) {
        QTextDocument document;
        document.setHtml(table->cell(r, c)->text());
        return document.toPlainText();
    };
    // The first row has two cells and gets an empty third one. The second has five and loses the
    // last two.
    EXPECT_EQ((QStringList{cellText(0, 0), cellText(0, 1), cellText(0, 2)}), (QStringList{"short", "row", ""}));
    EXPECT_EQ((QStringList{cellText(1, 0), cellText(1, 1), cellText(1, 2)}), (QStringList{"long", "row", "with"}));
    EXPECT_EQ(table->cell(1, 3), nullptr);
    EXPECT_TRUE(table->cell(2, 2)->text().contains(QLatin1String("font-weight:700"))) << "markup in a cell is styled";

    // The first data row is tinted, the second is not, the third again; the header has its own tint.
    section()->ensureWidgetVisible(table);
    ASSERT_TRUE(test::waitUntilIdle());
    const QImage picture = section()->viewport()->grab().toImage();
    const auto colourOf = [&](int r) {
        // Four pixels from the right edge at mid-height the short texts do not reach, so the pixel
        // is the row's background. Row -1 is the header.
        const QPoint inRow(table->width() - 4, table->rowRect(r).center().y());
        return picture.pixelColor(table->mapTo(section()->viewport(), inRow));
    };
    const QColor base = table->palette().color(QPalette::Base);
    EXPECT_NE(colourOf(0), colourOf(1));
    EXPECT_EQ(colourOf(0), colourOf(2));
    EXPECT_EQ(colourOf(1), base);
    EXPECT_NE(colourOf(-1), base);
    EXPECT_NE(colourOf(-1), colourOf(0));

    // "### Summary" elsewhere is a plain heading.
    clickRow(QStringLiteral("section4"));
    EXPECT_FALSE(isBand(0));
}

TEST_F(UserManualViewTest, InTheBuiltInManualTheFourShortcutHeadingsAreTheOnlyBands)
{
    show(QStringLiteral("section3"));
    QStringList bands;
    // All blocks are visited, so a band on any further heading would add an entry and fail the
    // comparison. Blocks without one are skipped.
    for (qsizetype i = 0; i < section()->blockCount(); ++i) {
        if (QWidget *band = section()->blockWidget(i)->findChild<QWidget *>(QStringLiteral("manualBand"))) {
            QTextDocument document;
            document.setHtml(band->findChild<QLabel *>()->text());
            bands << document.toPlainText();
        }
    }
    EXPECT_EQ(bands, (QStringList{"Screen Editor", "Wiring View", "Gear List", "Summary"}));
}

} // namespace
} // namespace vm
