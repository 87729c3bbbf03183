// The brightness card, the header and the "Configuration" section driven through their slider
// setter, fields, buttons and menu: what each write reaches, the texts, the tour's naming step
// and the pictures in both appearances.

#include "EditorFixture.h"

#include "app/AppColors.h"
#include "app/WiringModeSetting.h"
#include "app/widgets/SegmentedControl.h"
#include "app/widgets/Swatch.h"
#include "editor/form/BrightnessCard.h"
#include "editor/form/ConfigurationSection.h"
#include "editor/form/DropdownButton.h"
#include "editor/form/EditorHeader.h"
#include "editor/form/ToneLabel.h"
#include "editor/stats/SignalInfrastructureSection.h"
#include "editor/stats/StatisticsPanel.h"
#include "help/tour/TourManager.h"
#include "model/ScreenPalette.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenshotFolder.h"

#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMenu>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>

namespace vm {
namespace {

using namespace std::chrono_literals;

// Flattens the menu into texts, each separator standing as "---", so that one list comparison
// checks the wording, the order and the place of the divider together.
QStringList entries(DropdownButton *menu)
{
    QStringList texts;
    for (QAction *action : menu->menu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
    return texts;
}

// Triggers the action itself, without opening the popup, then lets the app settle. The text must
// match exactly and the first match wins. With no match the test is marked failed but runs on, so
// later checks see the old state.
void choose(DropdownButton *menu, const QString &text)
{
    for (QAction *action : menu->menu()->actions()) {
        if (action->text() == text) {
            action->trigger();
            test::waitUntilIdle();
            return;
        }
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

class HeaderConfigurationTest : public test::EditorFixture
{
protected:
    // Lives as long as the test object, not from one SetUp() to the next: the rows of the slider
    // test share it, and each saves over the same p.ledproject.
    QTemporaryDir folder;

    // Saves the project, so that a write shows in the dirty flag.
    void saveClean()
    {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(store().saveProject(folder.filePath(QStringLiteral("p.ledproject"))));
        ASSERT_FALSE(store().isDirty());
    }

    // Selecting the old text first makes the first key replace it. The keys arrive one by one, so
    // a handler on the field runs for each character and sees every partial text.
    void type(QLineEdit *field, const QString &text)
    {
        focus(field);
        field->selectAll();
        QTest::keyClicks(field, text);
        test::waitUntilIdle();
    }
};

TEST_F(HeaderConfigurationTest, SliderSetterRoundsAndWritesOneOrEveryScreen)
{
    struct Row
    {
        const char *name;
        bool expert;
        double value;
        QString shown;
        double global;  // the setting afterwards (it starts at 77)
        double edited;  // the edited screen's value
        double others;  // every other screen's (they start at 100)
    };
    // The rows lie on both sides of a half: 42.49 goes down to 42, 42.5 up to 43. Without expert
    // mode the figure reaches the setting and every screen; with it 57.5 puts 58 on the edited
    // screen alone, while the setting keeps 77 and the others 100.
    const Row rows[] = {
        {"all screens, above the half", false, 42.6, "43%", 43, 43, 43},
        {"all screens, a half goes up", false, 42.5, "43%", 43, 43, 43},
        {"all screens, below the half", false, 42.49, "42%", 42, 42, 42},
        {"all screens, the bottom", false, 0, "0%", 0, 0, 0},
        {"all screens, the top", false, 100, "100%", 100, 100, 100},
        {"expert, a half goes up", true, 57.5, "58%", 77, 58, 100},
        {"expert, below the half", true, 0.4, "0%", 77, 0, 100},
        {"expert, the top", true, 99.5, "100%", 77, 100, 100},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a fresh fixture, since the expected 77 and 100 hold only if no
        // earlier row has written to the screens.
        SetUp();
        controller->expertMode().setOn(row.expert);
        // 77 is no row's result, so a setting that was wrongly written shows up. The expert rows
        // still expect 100 on the other screens, which means this call must leave the screens
        // alone.
        store().setGlobalBrightness(77);
        ScreenEditorView *editor = open(leadA);
        ASSERT_NE(editor, nullptr);
        // Has to come after the setting and the opening of the editor: whatever those did to the
        // dirty flag is cleared here, and the check at the end of the row speaks for the card's
        // write.
        saveClean();
        editor->brightnessCard()->setBrightness(row.value);
        test::waitUntilIdle();
        EXPECT_EQ(editor->brightnessCard()->valueLabel()->text(), row.shown);
        EXPECT_EQ(editor->brightnessCard()->slider()->value(), int(row.edited));
        EXPECT_EQ(store().globalBrightness(), row.global);
        for (const ScreenWall &w : store().walls())
            EXPECT_EQ(w.brightnessPercent, w.id == leadA ? row.edited : row.others) << w.name.toStdString();
        EXPECT_TRUE(store().isDirty());
        TearDown();
    }
    // The loop ended with a TearDown(), and gtest runs another one after the body; this gives it a
    // fixture to take down.
    SetUp();
}

// The same editor stays open while expert mode is switched, so the card must change its title and
// the reach of its writes in place, without being rebuilt.
TEST_F(HeaderConfigurationTest, SliderMovesWriteAndTitleFollowsExpertMode)
{
    ScreenEditorView *editor = open(loneID);
    BrightnessCard *card = editor->brightnessCard();
    EXPECT_EQ(card->objectName(), "tour-brightness");
    EXPECT_EQ(card->titleLabel()->text(), "Brightness — All Screens");
    // Goes through the slider's own value change, as a drag would, and not through the card's
    // setBrightness().
    card->slider()->setValue(64);
    test::waitUntilIdle();
    for (const ScreenWall &w : store().walls())
        EXPECT_EQ(w.brightnessPercent, 64);

    controller->expertMode().setOn(true);
    test::waitUntilIdle();
    EXPECT_EQ(card->titleLabel()->text(), "Brightness");
    // Now only the open screen may take the 20. The 64 written to all of them before the switch is
    // what shows that the others were left alone.
    card->slider()->setValue(20);
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).brightnessPercent, 20);
    EXPECT_EQ(wall(leadA).brightnessPercent, 64);
    // Another screen shows its own value.
    editor = open(leadB);
    EXPECT_EQ(editor->brightnessCard()->valueLabel()->text(), "64%");
}

TEST_F(HeaderConfigurationTest, ValueTurnsToTheAccentAtThirty)
{
    ScreenEditorView *editor = open(loneID);
    BrightnessCard *card = editor->brightnessCard();
    // 29.6 is below thirty but expects the accent, because it rounds to 30; 29 does not. Ending
    // with 0 after 100 checks that the colour also turns back.
    const struct { double percent; bool accent; } rows[] = {{29, false}, {29.6, true}, {30, true}, {100, true}, {0, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.percent);
        // Written through the store, not the card, so the card has to pick up a change made
        // elsewhere.
        store().setProjectBrightness(row.percent);
        test::waitUntilIdle();
        // valueColor() gives the colour the figure is heading for and is right at once; the
        // label's palette gets there through a fade, so that is polled below.
        EXPECT_EQ(card->valueColor(), row.accent ? brightnessAccent() : secondaryTextColor(card));
        // Once the fade is over the figure wears it.
        ASSERT_TRUE(test::waitUntil(
            [&] { return card->valueLabel()->palette().color(QPalette::WindowText) == card->valueColor(); }));
    }
    // Compared as rgba() because QColor's == also compares the colour model, and a colour made
    // from HSV would differ from the same one held as RGB.
    EXPECT_EQ(brightnessAccent().rgba(), QColor::fromHsvF(0.13f, 0.9f, 0.95f).rgba());
}

// The card shows what the screens hold, not the per-user setting: a project opened with its
// screens at 60% reads 60% while the setting still says 100%.
TEST_F(HeaderConfigurationTest, OpenedProjectShowsItsScreensBrightness)
{
    store().updateAllWalls([](ScreenWall &w) { w.brightnessPercent = 60; });
    const QString path = folder.filePath(QStringLiteral("sixty.ledproject"));
    ASSERT_TRUE(store().saveProject(path));
    // Set after the save, so the file says 60 and the setting 100, and the card's figure tells
    // which of the two it read.
    store().setGlobalBrightness(100);
    // Drops the screens that were changed in memory; the 60 seen later can only come from the
    // file.
    store().newProject();
    test::waitUntilIdle();
    ASSERT_TRUE(store().openProject(path));
    test::waitUntilIdle();
    // If opening had pulled the setting to 60 as well, the card's 60% would prove nothing about
    // its source.
    ASSERT_EQ(store().globalBrightness(), 100);
    ScreenEditorView *editor = open(loneID);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->brightnessCard()->titleLabel()->text(), "Brightness — All Screens");
    EXPECT_EQ(editor->brightnessCard()->valueLabel()->text(), "60%");
    EXPECT_EQ(editor->brightnessCard()->slider()->value(), 60);
}

TEST_F(HeaderConfigurationTest, HeaderTextsForLoneLeadAndMember)
{
    const QString purpose = QStringLiteral("Configure layout, product, and signal processing");
    edit(leadA, [](ScreenWall &w) { w.groupName = "IMAG"; w.colorIndex = 3; });
    edit(memberA, [](ScreenWall &w) { w.groupName = "IMAG"; });
    // An unsized member counts.
    edit(blankID, [&](ScreenWall &w) { w.processorGroupID = groupA; });

    ScreenEditorView *lone = open(loneID);
    EXPECT_EQ(lone->header()->objectName(), "tour-editor-header");
    EXPECT_EQ(lone->header()->nameField()->placeholderText(), "Screen Name");
    EXPECT_EQ(lone->header()->nameField()->text(), "Main");
    EXPECT_EQ(lone->header()->caption()->text(), purpose);
    EXPECT_EQ(lone->header()->colorBar()->color(), paletteForColorIndex(wall(loneID).colorIndex).light);

    ScreenEditorView *lead = open(leadA);
    EXPECT_EQ(lead->header()->nameField()->placeholderText(), "Group Name");
    EXPECT_EQ(lead->header()->nameField()->text(), "IMAG");
    EXPECT_EQ(lead->header()->caption()->text(), "3 screens combined on one SX40");
    EXPECT_EQ(lead->header()->colorBar()->color(), paletteForColorIndex(3).light);
    EXPECT_EQ(lead->header()->caption()->textFormat(), Qt::PlainText);

    // The member's editor comes from build() and is held by this test, unlike the pointers that
    // open() returns. Though the screen belongs to a group, its header shows its own name and the
    // general caption.
    auto member = build(memberA);
    EXPECT_EQ(member->header()->nameField()->placeholderText(), "Screen Name");
    EXPECT_EQ(member->header()->nameField()->text(), "IMAG R");
    EXPECT_EQ(member->header()->caption()->text(), purpose);
}

// A group the plan spreads over several units says so under its name, with the figure the
// signal card's "Shared processor group · N × SX40" line reads; a group on one unit still
// reads "on one SX40".
TEST_F(HeaderConfigurationTest, GroupCaptionNamesTheUnitsThePlanTakes)
{
    const QString path = folder.filePath(QStringLiteral("pairs.ledproject"));
    // The test works on a copy in its own folder. QFile::copy() carries the permissions over, so a
    // read-only original would give a read-only copy without the next line.
    ASSERT_TRUE(QFile::copy(test::reproPath(QStringLiteral("two-30x8-screens-as-one-picture.ledproject")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(store().openProject(path));
    test::waitUntilIdle();

    std::map<QString, QString> captions;
    // Walks a copy of the list, because opening an editor inside the loop must not be able to
    // change the sequence being iterated.
    for (const ScreenWall &w : std::vector<ScreenWall>(store().walls())) {
        if (w.name != QLatin1String("unified A") && w.name != QLatin1String("mirror A")
            && w.name != QLatin1String("plain A"))
            continue;
        ScreenEditorView *editor = open(w.id);
        ASSERT_NE(editor, nullptr);
        const QString header = editor->statisticsPanel()->signalCard()->headerLine()->text();
        // Takes the number from the end of the signal card's line: "… · 3 × SX40" yields "3", and
        // the caption must then read "2 screens combined on 3 × SX40". A "1" is expected in words,
        // as "one SX40".
        const QRegularExpressionMatch units = QRegularExpression(QStringLiteral(u"· (\\d+) × SX40$")).match(header);
        ASSERT_TRUE(units.hasMatch()) << header.toStdString();
        const QString caption = editor->header()->caption()->text();
        captions[w.groupName] = caption;
        const QString expected = units.captured(1) == QLatin1String("1")
                                     ? QStringLiteral("2 screens combined on one SX40")
                                     : QStringLiteral(u"2 screens combined on ") + units.captured(1)
                                           + QStringLiteral(u" × SX40");
        EXPECT_EQ(caption, expected) << w.groupName.toStdString();
    }
    // The loop only compares two texts of the editor with each other; this fixed figure catches
    // both being wrong alike. Had the group never been visited, the lookup would give an empty
    // string and fail too.
    EXPECT_EQ(captions[QStringLiteral("Pair unified")], QStringLiteral(u"2 screens combined on 3 × SX40"));
}

TEST_F(HeaderConfigurationTest, GroupNameReachesTheGroupAndScreenNameItsScreen)
{
    ScreenEditorView *lead = open(leadA);
    // Markup and an ampersand in the name must come through as typed, in the field and in both
    // screens.
    type(lead->header()->nameField(), QStringLiteral("<b>IMAG</b> & Co"));
    // Each keystroke: the lead's own name, then the one other member, one write each.
    int writes = 0;
    // Connected only after the typing above, so the count starts at zero. The guard is declared
    // after the counter and so destroyed before it, which ends the connection while the counter
    // still exists.
    QObject guard;
    QObject::connect(&store(), &ProjectStore::wallsChanged, &guard, [&writes] { ++writes; });
    // There is no wait before the count is read, so both writes must happen within the key press.
    // The Backspace adds two more, hence 4, and restores the name for the checks below.
    QTest::keyClick(lead->header()->nameField(), Qt::Key_X);
    EXPECT_EQ(writes, 2);
    QTest::keyClick(lead->header()->nameField(), Qt::Key_Backspace);
    EXPECT_EQ(writes, 4);
    for (const QUuid &id : {leadA, memberA})
        EXPECT_EQ(wall(id).groupName, "<b>IMAG</b> & Co");
    for (const QUuid &id : {loneID, leadB, memberB, projectorID, blankID})
        EXPECT_EQ(wall(id).groupName, "");
    EXPECT_EQ(wall(leadA).name, "IMAG L");
    EXPECT_EQ(wall(memberA).name, "IMAG R");
    EXPECT_EQ(lead->header()->nameField()->text(), "<b>IMAG</b> & Co");

    auto member = build(memberA);
    activate(member.get());
    // A member's field writes the screen's own name: the lead's name and the shared group name
    // must stay as they were.
    type(member->header()->nameField(), QStringLiteral("Left"));
    EXPECT_EQ(wall(memberA).name, "Left");
    EXPECT_EQ(wall(leadA).name, "IMAG L");
    EXPECT_EQ(wall(memberA).groupName, "<b>IMAG</b> & Co");

    ScreenEditorView *lone = open(loneID);
    type(lone->header()->nameField(), QStringLiteral("Stage"));
    EXPECT_EQ(wall(loneID).name, "Stage");
    for (const QUuid &id : {leadA, leadB, projectorID, blankID})
        EXPECT_NE(wall(id).name, "Stage");
}

TEST_F(HeaderConfigurationTest, TourHearsNamesFromTheFieldAndTheSidebar)
{
    WiringModeSetting wiring;
    // Three delays are cut to 1 ms so the steps pass quickly; the fourth is 10 s, so a wait
    // running on it is still pending when the checks look.
    TourManager tour(wiring, TourDelays{1ms, 1ms, 1ms, 10s});
    tour.start();
    ASSERT_TRUE(test::waitUntil([&] { return tour.isActive(); }));
    // The step changes some time after next() returns, so each round waits for its target before
    // asking again. The loop stops at step 2, the naming step.
    while (tour.currentStep() < 2) {
        const int target = tour.currentStep() + 1;
        tour.next();
        ASSERT_TRUE(test::waitUntil([&] { return tour.currentStep() == target; }));
    }
    ScreenEditorView *editor = open(loneID);
    // Hands the test's own tour to the open editor, so that names typed from here on are reported
    // to it.
    editor->context().tour = &tour;
    QLineEdit *field = editor->header()->nameField();

    // Opening reported nothing; each keystroke does, and an emptied name cancels the wait.
    EXPECT_FALSE(tour.isNameAdvancePending());
    type(field, QStringLiteral("S"));
    EXPECT_TRUE(tour.isNameAdvancePending());
    // Deletes the only letter. The empty name is still stored, not refused.
    QTest::keyClick(field, Qt::Key_Backspace);
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).name, "");
    EXPECT_FALSE(tour.isNameAdvancePending());

    // Row 0 is the lone screen. The wait was cancelled just before, so the one pending afterwards
    // must come from this rename, and the open field has to follow it.
    window()->view().sidebar()->commitRename(0, QStringLiteral("Renamed"));
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).name, "Renamed");
    EXPECT_EQ(field->text(), "Renamed");
    EXPECT_TRUE(tour.isNameAdvancePending());
    tour.end();
}

TEST_F(HeaderConfigurationTest, RiggingReachesTheGroupOnly)
{
    ScreenEditorView *lead = open(leadA);
    ConfigurationSection *section = lead->configurationSection();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->objectName(), "tour-options");
    SegmentedControl *picker = section->riggingPicker();
    EXPECT_EQ(picker->currentIndex(), 0);
    EXPECT_EQ(picker->width(), 180);
    // Clicks the middle of the second segment, so the picker's own hit test finds the choice.
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->segmentRect(1).center());
    test::waitUntilIdle();
    EXPECT_EQ(picker->currentIndex(), 1);
    for (const QUuid &id : {leadA, memberA})
        EXPECT_EQ(wall(id).rigging, RiggingMethod::floor);
    for (const QUuid &id : {loneID, leadB, memberB, blankID})
        EXPECT_EQ(wall(id).rigging, RiggingMethod::hanging);
    EXPECT_TRUE(store().isDirty());

    ScreenEditorView *lone = open(loneID);
    SegmentedControl *lonePicker = lone->configurationSection()->riggingPicker();
    QTest::mouseClick(lonePicker, Qt::LeftButton, {}, lonePicker->segmentRect(1).center());
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).rigging, RiggingMethod::floor);
    EXPECT_EQ(wall(leadB).rigging, RiggingMethod::hanging);
    // A projector has no such section.
    EXPECT_EQ(open(projectorID)->configurationSection(), nullptr);
}

TEST_F(HeaderConfigurationTest, PowerStandardMenuIsPerScreenAndFollowsTheProject)
{
    store().setPowerStandard(PowerStandard::usa);
    ScreenEditorView *editor = open(leadA);
    ConfigurationSection *section = editor->configurationSection();
    // isVisibleTo() asks whether the block would show if the editor did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(section->powerStandardBlock()->isVisibleTo(editor));
    controller->expertMode().setOn(true);
    test::waitUntilIdle();
    ASSERT_TRUE(section->powerStandardBlock()->isVisibleTo(editor));
    DropdownButton *menu = section->powerStandardMenu();
    EXPECT_EQ(menu->text(), "Global — USA");
    EXPECT_EQ(entries(menu), (QStringList{"Use Global — USA", "---", "USA", "EU16", "EU32", "USA1P", "EU16_1P",
                                          "EU32_1P"}));

    // Unlike the rigging, this choice stays with the edited screen: the member keeps nullopt,
    // which stands for following the project.
    choose(menu, "EU32_1P");
    EXPECT_EQ(wall(leadA).screenPowerStandard, PowerStandard::euroHeavy1P);
    EXPECT_EQ(wall(memberA).screenPowerStandard, std::nullopt);
    EXPECT_EQ(menu->text(), "EU32_1P");

    // A screen with a standard of its own keeps its button text when the project's changes; only
    // the first entry takes the new name. Choosing that entry clears the screen's value back to
    // nullopt.
    store().setPowerStandard(PowerStandard::euroLight);
    test::waitUntilIdle();
    EXPECT_EQ(menu->text(), "EU32_1P");
    EXPECT_EQ(entries(menu).front(), "Use Global — EU16");
    choose(menu, "Use Global — EU16");
    EXPECT_EQ(wall(leadA).screenPowerStandard, std::nullopt);
    EXPECT_EQ(menu->text(), "Global — EU16");

    // Hidden again, a standard of the screen's own stays.
    choose(menu, "EU16");
    controller->expertMode().setOn(false);
    test::waitUntilIdle();
    EXPECT_FALSE(section->powerStandardBlock()->isVisibleTo(editor));
    EXPECT_EQ(wall(leadA).screenPowerStandard, PowerStandard::euroLight);
}

TEST_F(HeaderConfigurationTest, ScreenshotsInBothAppearances)
{
    const test::ScreenshotFolder shots;
    controller->expertMode().setOn(true);
    // 25 is under the thirty at which the figure takes the accent, so the group's pictures show
    // the plain colour.
    edit(leadA, [](ScreenWall &w) { w.groupName = "IMAG"; w.brightnessPercent = 25; });
    window()->resize(1200, 1600);
    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        for (const auto &[id, name] : {std::pair{loneID, "lone"}, {leadA, "group"}}) {
            SCOPED_TRACE(name);
            ScreenEditorView *editor = open(id);
            ASSERT_NE(editor, nullptr);
            // The list's type is spelled out because the three pointers are of different classes
            // and no common type could be deduced.
            for (QWidget *block : std::initializer_list<QWidget *>{
                     editor->brightnessCard(), editor->header(), editor->configurationSection()}) {
                // The object name tells the blocks apart, for example
                // velmarind-tour-brightness-lone-dark.png.
                const QString file = shots.file(QStringLiteral("velmarind-%1-%2-%3.png")
                                                    .arg(block->objectName(), QString::fromLatin1(name),
                                                         dark ? "dark" : "light"));
                const QImage image = block->grab().toImage();
                ASSERT_TRUE(image.save(file));
                // The card's amber outline reaches the picture's edge.
                if (block == editor->brightnessCard()) {
                    // The picture is in device pixels. Half a logical pixel down is row 0 at ratio
                    // 1 and row 1 at ratio 2, both within the outermost logical pixel, where a
                    // clipped outline would leave the plain background.
                    const qreal r = image.devicePixelRatio();
                    const QColor edge = image.pixelColor(int(image.width() / 2), int(r * 0.5));
                    EXPECT_NE(edge, controlBackgroundColor(editor->brightnessCard())) << file.toStdString();
                }
            }
            const QImage panel = editor->leftPanel()->grab().toImage();
            ASSERT_TRUE(panel.save(shots.file(QStringLiteral("velmarind-form-top-%1-%2.png")
                                                  .arg(QString::fromLatin1(name), dark ? "dark" : "light"))));
            // Leaves nothing selected before the next screen opens and before the palette changes
            // for the second pass.
            window()->view().selection().clear();
            test::waitUntilIdle();
        }
    }
}

} // namespace
} // namespace vm
