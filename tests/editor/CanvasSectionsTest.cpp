// The projector settings, the "Canvas Resolution" card and the "Canvas Remap" block driven
// through their controls: the stored values, what is refused, the lowered blends of a smaller
// resolution surviving a save and reopen, random edits keeping the project loadable, and
// pictures of the blocks in both looks.

#include "EditorFixture.h"

#include "app/widgets/NumberField.h"
#include "editor/form/CanvasOverrideCard.h"
#include "editor/form/CanvasOverrideField.h"
#include "editor/form/CanvasRemapParts.h"
#include "editor/form/CanvasSplitBlock.h"
#include "editor/form/DropdownButton.h"
#include "editor/form/InfoBadge.h"
#include "editor/form/ProjectorSettingsBlock.h"
#include "editor/form/ToneLabel.h"
#include "model/CanvasOverride.h"
#include "model/CanvasSplit.h"
#include "model/ModelLimits.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenshotFolder.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

namespace vm {
namespace {

// Drives the editor form of one screen at a time and checks each change in two places: the value
// stored on the wall and what the controls then show. A test shapes a wall with edit(), opens its
// editor, works a control, lets pending updates run with test::waitUntilIdle() and reads the wall
// back. That wait matters, as the form may refresh, or gain or lose whole blocks, after a write,
// which is why several tests ask the editor for a block again. The helpers hold the steps the
// tests share: opening a copied show, typing with Return, picking a resolution and building a
// screen with a known set of section counts.
class CanvasSectionsTest : public test::EditorFixture
{
protected:
    // Opens a copy of a repro show, as saving writes to it.
    void openCopyOf(const QTemporaryDir &dir, const QString &name)
    {
        const QString path = dir.filePath(name);
        // A fatal assertion in a helper leaves just the helper, not the test that called it, so
        // callers wrap this in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QFile::copy(test::reproPath(name), path));
        // QFile::copy carries the source's permissions over, so a read-only show would give a
        // read-only copy that no save could write to.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(store().openProject(path));
        test::waitUntilIdle();
    }

    // Types the text into the field as a user does and presses Return.
    void typeAndReturn(QLineEdit *field, const QString &text)
    {
        // The old text is selected and deleted by key, so the field sees the same events as from a
        // keyboard and its input filter applies to each character. With an empty text the
        // Backspace alone remains, and Return then commits an empty field. The field keeps the
        // focus afterwards, which later steps of some tests count on.
        focus(field);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        test::waitUntilIdle();
    }

    void chooseResolution(ProjectorSettingsBlock *block, ProjectorResolution resolution)
    {
        // Entries are matched by the text the model stores for a resolution, so the menu has to
        // show exactly that text. The method returns right after the trigger and does not touch
        // the remaining actions once the form has updated. Without a match the failure is recorded
        // but the test runs on.
        for (QAction *action : block->resolutionMenu()->menu()->actions()) {
            if (action->text() == storedText(resolution)) {
                action->trigger();
                test::waitUntilIdle();
                return;
            }
        }
        ADD_FAILURE() << "no resolution entry";
    }

    // The lone screen as 8 × 2 custom panels of 600 × 200 px: valid row counts 2 and 4.
    void makeEightWide()
    {
        // The screen is 8 × 600 = 4800 px wide. Eight columns divide evenly by 2 and by 4 but not
        // by 3, which puts an invalid count between two valid ones for the stepper to pass
        // through.
        edit(loneID, [](ScreenWall &w) {
            w.product = ProductType::custom;
            CustomProduct spec;
            spec.pixelsWide = 600;
            spec.pixelsTall = 200;
            w.customSpec = spec;
            w.widthPanels = 8;
            w.heightRows = 2;
        });
    }

    // A wall without a stored spec reads as the default one here, so this cannot tell "nothing
    // stored" from "defaults stored". Where that matters the test looks at projectorSpec itself.
    ProjectorSpec spec(const QUuid &id) { return wall(id).projectorSpec.value_or(ProjectorSpec{}); }
};

TEST_F(CanvasSectionsTest, ProjectorBadgesBlendsAndResolution)
{
    ScreenEditorView *editor = open(projectorID);
    ASSERT_NE(editor, nullptr);
    ProductSection *product = editor->productSection();
    ProjectorSettingsBlock *block = product->projectorSettings();
    ASSERT_NE(block, nullptr);
    // Opening the editor must not write: the block shows the defaults while the wall still has no
    // spec of its own.
    EXPECT_FALSE(wall(projectorID).projectorSpec.has_value());
    EXPECT_EQ(block->resolutionMenu()->text(), QStringLiteral("HD 1080p (1920×1080)"));
    EXPECT_EQ(block->resolutionMenu()->menu()->actions().size(), 7);
    EXPECT_EQ(product->firstBadge()->label(), QStringLiteral("Resolution"));
    EXPECT_EQ(product->firstBadge()->value(), QStringLiteral("1920×1080px/projector"));
    EXPECT_EQ(product->secondBadge()->label(), QStringLiteral("Canvas px"));
    // Neighbouring projectors share the blend, so it is taken off once for the pair: 2 × 1920 −
    // 600 = 3240. With the blend at 400 further down, the same sum gives 3840 − 400 = 3440.
    EXPECT_EQ(product->secondBadge()->value(), QStringLiteral("3240×1080"));
    EXPECT_TRUE(block->horizontal().row->isVisible());
    // With a single row there is no projector above or below to blend with, so the vertical row
    // stays hidden until the screen gets a second one.
    EXPECT_FALSE(block->vertical().row->isVisible());
    // The slider ends at half the projector's width, 1920 / 2 = 960, while the field beside it
    // accepts values up to 1919. The two limits differ on purpose in what follows.
    EXPECT_EQ(block->horizontal().slider->maximum(), 960);
    EXPECT_EQ(block->horizontal().field->text(), QStringLiteral("600"));

    // The first change stores the whole default spec with the one value changed.
    block->horizontal().slider->setValue(400);
    test::waitUntilIdle();
    EXPECT_EQ(spec(projectorID), (ProjectorSpec{ProjectorResolution::hd1080p, 400, 600}));
    EXPECT_EQ(block->horizontal().field->text(), QStringLiteral("400"));
    EXPECT_EQ(product->secondBadge()->value(), QStringLiteral("3440×1080"));

    // Typed above the slider's end: stored, the slider stands at its end and writes nothing back.
    typeAndReturn(block->horizontal().field, QStringLiteral("1500"));
    EXPECT_EQ(spec(projectorID).blendOverlapPx, 1500);
    EXPECT_EQ(block->horizontal().slider->value(), 960);
    EXPECT_EQ(spec(projectorID).blendOverlapPx, 1500);
    // A blend of the projector's width would leave no picture: refused with the hint.
    typeAndReturn(block->horizontal().field, QStringLiteral("1920"));
    EXPECT_EQ(spec(projectorID).blendOverlapPx, 1500);
    EXPECT_EQ(block->horizontal().field->text(), QStringLiteral("1500"));
    EXPECT_EQ(block->horizontal().hint->text(), QStringLiteral("Too large — at most 1919"));
    EXPECT_TRUE(block->horizontal().hint->isVisible());
    // Only digits can be typed; an empty field stores 0.
    focus(block->horizontal().field);
    block->horizontal().field->selectAll();
    QTest::keyClick(block->horizontal().field, Qt::Key_Backspace);
    // None of the three characters is accepted, so the field is still empty when Return is
    // pressed, and the empty text is what gets committed.
    QTest::keyClicks(block->horizontal().field, QStringLiteral("-.a"));
    EXPECT_EQ(block->horizontal().field->text(), QString());
    QTest::keyClick(block->horizontal().field, Qt::Key_Return);
    test::waitUntilIdle();
    EXPECT_EQ(spec(projectorID).blendOverlapPx, 0);

    // Two rows show "V Blend"; WXGA ends the sliders at 640 and 400.
    edit(projectorID, [](ScreenWall &w) { w.heightRows = 2; });
    EXPECT_TRUE(block->vertical().row->isVisible());
    chooseResolution(block, ProjectorResolution::wxga);
    // Both ends follow the new resolution by the same halving: 1280 / 2 = 640 and 800 / 2 = 400.
    // The block read here is the one fetched at the start, so it has to refresh in place when the
    // rows and the resolution change.
    EXPECT_EQ(block->horizontal().slider->maximum(), 640);
    EXPECT_EQ(block->vertical().slider->maximum(), 400);
    EXPECT_EQ(block->resolutionMenu()->text(), QStringLiteral("WXGA (1280×800)"));

    // An LED screen shows its panel badges in the project's units.
    ScreenEditorView *led = open(loneID);
    EXPECT_EQ(led->productSection()->projectorSettings(), nullptr);
    EXPECT_EQ(led->productSection()->firstBadge()->label(), QStringLiteral("Panel px"));
    EXPECT_EQ(led->productSection()->firstBadge()->value(), QStringLiteral("192×384px/panel"));
    EXPECT_EQ(led->productSection()->secondBadge()->label(), QStringLiteral("Panel size"));
    // The text is kept and compared just for a difference, so the check holds whichever unit the
    // project starts in.
    const QString metric = led->productSection()->secondBadge()->value();
    store().setUseMetric(!store().useMetric());
    test::waitUntilIdle();
    EXPECT_NE(led->productSection()->secondBadge()->value(), metric);
}

TEST_F(CanvasSectionsTest, LoweredResolutionKeepsTheSavedFileLoadable)
{
    // Both blends are valid at the starting resolution. The horizontal one is too large for 1280 ×
    // 720 and the vertical one is not, so one change of resolution covers the lowered and the
    // untouched case.
    edit(projectorID, [](ScreenWall &w) {
        w.heightRows = 2;
        w.projectorSpec = ProjectorSpec{ProjectorResolution::fourK, 1500, 700};
    });
    ScreenEditorView *editor = open(projectorID);
    ProjectorSettingsBlock *block = editor->productSection()->projectorSettings();
    ASSERT_NE(block, nullptr);
    chooseResolution(block, ProjectorResolution::hd720p);
    // 1500 reaches 1280 and drops to 1279; 700 stays under 720.
    EXPECT_EQ(spec(projectorID), (ProjectorSpec{ProjectorResolution::hd720p, 1279, 700}));
    // A blend as wide as the projector would let further projectors add nothing. One pixel below
    // it, two side by side still come to 2 × 1280 − 1279 = 1281.
    EXPECT_GT(pixelWidth(wall(projectorID)), 0);
    // The slider stands at its end, 1280 / 2, while 1279 is stored: moving it there must not
    // overwrite the larger value.
    EXPECT_EQ(block->horizontal().slider->value(), 640);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lowered.ledproject"));
    ASSERT_TRUE(store().saveProject(path));
    // The saved file is read by a separate JSON parser, so the check does not lean on the
    // program's own loader. The script takes the first wall that has a projector spec; if there
    // were none, the index would raise an error and the exit code would not be 0.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json,sys\n"
                                 "d=json.load(open(sys.argv[1]))\n"
                                 "s=[w['projectorSpec'] for w in d['walls'] if w.get('projectorSpec')][0]\n"
                                 "print(s['resolution'], s['blendOverlapPx'], s['blendOverlapVerticalPx'])"),
                  path});
    // Fatal, because the exit code and the output mean nothing before the process has ended. It
    // also fails here when python3 cannot be started.
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), QStringLiteral("HD 720p (1280×720) 1279 700"));

    // Now the program's own loader reads the same file. The wall is found under its old id, so ids
    // have to survive saving, and an empty warning list shows that the blend was accepted as
    // written.
    ASSERT_TRUE(store().openProject(path));
    test::waitUntilIdle();
    EXPECT_TRUE(dialogs.warnings.empty());
    EXPECT_EQ(spec(projectorID).blendOverlapPx, 1279);
}

TEST_F(CanvasSectionsTest, CanvasOverrideCardCommits)
{
    // Graphite panels are 192 × 384 px, so 10 × 5 of them give 1920 × 1920, the size the card has
    // to name as automatic.
    edit(loneID, [](ScreenWall &w) {
        w.widthPanels = 10;
        w.heightRows = 5;
    });
    ScreenEditorView *editor = open(loneID);
    // The card exists in expert mode alone. Outside it the editor returns null rather than a
    // hidden card, so the pointer has to be fetched after the mode is switched on.
    EXPECT_EQ(editor->canvasOverrideCard(), nullptr);
    controller->expertMode().setOn(true);
    test::waitUntilIdle();
    CanvasOverrideCard *card = editor->canvasOverrideCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->autoText()->text(), QStringLiteral("Auto: 1920 × 1920 px"));
    EXPECT_EQ(card->widthField()->placeholderText(), QStringLiteral("1920"));
    EXPECT_FALSE(card->resetButton()->isVisible());
    EXPECT_FALSE(card->offsetRow()->isVisible());

    // The field works out simple arithmetic on commit: 1920*2 is stored as 3840, and the result
    // replaces the typed expression.
    typeAndReturn(card->widthField(), QStringLiteral("1920*2"));
    EXPECT_EQ(wall(loneID).manualCanvasWidth, 3840);
    EXPECT_EQ(card->widthField()->text(), QStringLiteral("3840"));
    EXPECT_TRUE(card->resetButton()->isVisible());
    EXPECT_FALSE(card->autoText()->isVisible());
    EXPECT_TRUE(card->offsetRow()->isVisible());
    EXPECT_EQ(card->note()->text(),
              QStringLiteral("Override active — native resolution 1920 × 1920 px · grid offset 0, 0 px"));
    // Width and height are overridden separately: setting one leaves the other empty and
    // automatic.
    EXPECT_EQ(card->heightField()->text(), QString());

    // 0 restores the text and writes nothing; too large shows the hint.
    QSignalSpy writes(&store(), &ProjectStore::wallsChanged);
    typeAndReturn(card->widthField(), QStringLiteral("0"));
    EXPECT_EQ(card->widthField()->text(), QStringLiteral("3840"));
    typeAndReturn(card->widthField(), QString::number(kMaxCanvasPixelMagnitude + 1));
    EXPECT_EQ(card->widthField()->text(), QStringLiteral("3840"));
    EXPECT_EQ(card->hint()->text(), QStringLiteral("Too large — at most %1").arg(kMaxCanvasPixelMagnitude));
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(wall(loneID).manualCanvasWidth, 3840);

    // A focused field is the user's: a write from elsewhere does not replace the typed text.
    focus(card->heightField());
    QTest::keyClicks(card->heightField(), QStringLiteral("12"));
    edit(loneID, [](ScreenWall &w) { w.manualCanvasHeight = 500; });
    // Text and value part ways here: the text is what the user is typing, the value is what the
    // wall holds. Return has not been pressed, so 12 is not stored anywhere.
    EXPECT_EQ(card->heightField()->text(), QStringLiteral("12"));
    EXPECT_EQ(card->heightField()->value(), 500);
    typeAndReturn(card->heightField(), QString());
    // Committing an empty size removes the override, 500 included, instead of storing 0. Offsets
    // differ: an empty offset field stores 0.
    EXPECT_FALSE(wall(loneID).manualCanvasHeight.has_value());

    typeAndReturn(card->offsetXField(), QStringLiteral("2*12"));
    EXPECT_EQ(wall(loneID).manualCanvasOffsetX, 24);
    // 0 is an offset like any other: the one the empty field shows.
    typeAndReturn(card->offsetXField(), QStringLiteral("0"));
    EXPECT_EQ(wall(loneID).manualCanvasOffsetX, 0);
    EXPECT_FALSE(card->hint()->isVisible());
    EXPECT_EQ(card->offsetXField()->text(), QString());
    // Puts a value other than 0 back, so that the refusal below has something visible to return
    // to. From 0 a restored field and a cleared one would look the same.
    typeAndReturn(card->offsetXField(), QStringLiteral("24"));
    // A negative offset is refused, and the card says why.
    typeAndReturn(card->offsetXField(), QStringLiteral("-384"));
    EXPECT_EQ(wall(loneID).manualCanvasOffsetX, 24);
    EXPECT_EQ(card->offsetXField()->text(), QStringLiteral("24"));
    EXPECT_TRUE(card->hint()->isVisible());
    EXPECT_EQ(card->hint()->text(), QStringLiteral("Too small — at least 0"));
    // One edit of the text is enough to take the hint away, before anything is committed. The
    // half-edited text does not matter, as the next entry replaces it.
    QTest::keyClick(card->offsetXField(), Qt::Key_Backspace);
    EXPECT_FALSE(card->hint()->isVisible());
    typeAndReturn(card->offsetXField(), QString());
    EXPECT_EQ(wall(loneID).manualCanvasOffsetX, 0);
    // Leaves an offset in place, so that Reset has more than the width to clear.
    typeAndReturn(card->offsetYField(), QStringLiteral("8"));

    card->resetButton()->click();
    test::waitUntilIdle();
    EXPECT_FALSE(wall(loneID).manualCanvasWidth.has_value());
    EXPECT_EQ(wall(loneID).manualCanvasOffsetY, 0);
    EXPECT_TRUE(card->autoText()->isVisible());
    EXPECT_FALSE(card->offsetRow()->isVisible());

    // Hidden, a stored override stays.
    edit(loneID, [](ScreenWall &w) { w.manualCanvasHeight = 999; });
    controller->expertMode().setOn(false);
    test::waitUntilIdle();
    EXPECT_EQ(editor->canvasOverrideCard(), nullptr);
    EXPECT_EQ(wall(loneID).manualCanvasHeight, 999);
    // A projector never shows it.
    controller->expertMode().setOn(true);
    EXPECT_EQ(open(projectorID)->canvasOverrideCard(), nullptr);
}

// "Auto" names the canvas the screen has without a window, as every page and file reads it: row
// sections stacked, bands of rows side by side, not the screen's own pixels.
TEST_F(CanvasSectionsTest, AutoNamesTheCanvasOfASplitScreen)
{
    struct Case
    {
        const char *name;
        std::function<void(ScreenWall &)> split;
        const char *text;
    };
    const Case cases[] = {
        // DM2.6 17 x 11 (3264 x 2112 px) in 4 sections of 5 columns: 960 wide, 4 x 2112 tall.
        {"row sections",
         [](ScreenWall &w) {
             w.product = ProductType::roeDiamond26;
             w.widthPanels = 17;
             w.heightRows = 11;
             w.canvasSplitRows = 4;
         },
         "Auto: 960 × 8448 px"},
        // Graphite 10 x 6 (1920 x 2304 px) in 2 bands of 3 rows: 2 x 1920 wide, 1152 tall.
        {"bands of rows",
         [](ScreenWall &w) {
             w.widthPanels = 10;
             w.heightRows = 6;
             w.canvasSplitCols = 2;
         },
         "Auto: 3840 × 1152 px"},
        {"no split",
         [](ScreenWall &w) {
             w.widthPanels = 10;
             w.heightRows = 6;
         },
         "Auto: 1920 × 2304 px"},
    };
    controller->expertMode().setOn(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one wall, so each starts by undoing the last: without this the 4 row
        // sections and the DM2.6 product would carry over into the Graphite cases. The case's own
        // function runs last and may replace these values. Panel counts are not reset, since every
        // case sets both.
        edit(loneID, [&](ScreenWall &w) {
            w.product = ProductType::graphite;
            w.canvasSplitRows = 1;
            w.canvasSplitCols = 1;
            c.split(w);
        });
        ScreenEditorView *editor = open(loneID);
        CanvasOverrideCard *card = editor->canvasOverrideCard();
        ASSERT_NE(card, nullptr);
        // The expected texts contain the × sign, so they have to be decoded as UTF-8.
        EXPECT_EQ(card->autoText()->text(), QString::fromUtf8(c.text));
        // No override is set on this wall, so the model's canvas size is the automatic one and the
        // placeholders must agree with it. This ties the card to the model as well as to the fixed
        // texts.
        EXPECT_EQ(card->widthField()->placeholderText(), QString::number(canvasWidth(wall(loneID))));
        EXPECT_EQ(card->heightField()->placeholderText(), QString::number(canvasHeight(wall(loneID))));
    }
}

TEST_F(CanvasSectionsTest, ResetToAutoRewritesAFocusedField)
{
    // 36 × 192 = 6912 px wide and 2 × 384 = 768 px tall.
    edit(loneID, [](ScreenWall &w) {
        w.widthPanels = 36;
        w.heightRows = 2;
    });
    controller->expertMode().setOn(true);
    ScreenEditorView *editor = open(loneID);
    CanvasOverrideCard *card = editor->canvasOverrideCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->autoText()->text(), QStringLiteral("Auto: 6912 × 768 px"));

    // The width typed and committed, the field still focused, then "Reset to Auto".
    typeAndReturn(card->widthField(), QStringLiteral("7000"));
    typeAndReturn(card->offsetXField(), QStringLiteral("16"));
    focus(card->widthField());
    ASSERT_EQ(wall(loneID).manualCanvasWidth, 7000);
    // Pressed while the field keeps the focus, as a button that takes no focus is.
    card->resetButton()->click();
    // Checked before the pending updates run, so the refresh is known to meet a focused field.
    // Elsewhere a focused field keeps its text against writes from outside; Reset is the exception
    // and has to replace it, or the old 7000 would stay on view.
    EXPECT_TRUE(card->widthField()->hasFocus());
    test::waitUntilIdle();
    EXPECT_FALSE(wall(loneID).manualCanvasWidth.has_value());
    EXPECT_EQ(wall(loneID).manualCanvasOffsetX, 0);
    EXPECT_EQ(card->autoText()->text(), QStringLiteral("Auto: 6912 × 768 px"));
    EXPECT_EQ(card->widthField()->text(), QString());
    EXPECT_EQ(card->widthField()->placeholderText(), QStringLiteral("6912"));
    EXPECT_EQ(card->offsetXField()->text(), QString());

    // Leaving the field afterwards brings nothing back.
    focus(card->heightField());
    test::waitUntilIdle();
    EXPECT_FALSE(wall(loneID).manualCanvasWidth.has_value());
    EXPECT_EQ(card->widthField()->text(), QString());
    const test::ScreenshotFolder folder;
    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        test::waitUntilIdle();
        ASSERT_TRUE(card->grab().save(folder.file(QStringLiteral("canvas-reset-%1.png").arg(dark ? "dark" : "light"))));
    }
}

TEST_F(CanvasSectionsTest, TheBlendHintHasRoomAndGoesOnceTheValueIsValid)
{
    const test::ScreenshotFolder folder;
    // The second row makes the V row visible, so there is something below the hint that it could
    // run into.
    edit(projectorID, [](ScreenWall &w) { w.heightRows = 2; });
    ScreenEditorView *editor = open(projectorID);
    ProjectorSettingsBlock *block = editor->productSection()->projectorSettings();
    ASSERT_NE(block, nullptr);
    const ProjectorSettingsBlock::BlendRow &h = block->horizontal();
    const auto refuse = [&] {
        // 5000 is past the limit of 1919 whatever is stored, so the lambda can be used again after
        // each valid change as long as the resolution is still 1080p. The text check guards that.
        typeAndReturn(h.field, QStringLiteral("5000"));
        ASSERT_TRUE(h.hint->isVisible());
        EXPECT_EQ(h.hint->text(), QStringLiteral("Too large — at most 1919"));
    };

    refuse();
    // The whole text shows, below the H row's field and above the V row.
    const QRect needed = h.hint->fontMetrics().boundingRect(QRect(0, 0, h.hint->width(), 10000),
                                                            Qt::TextWordWrap, h.hint->text());
    // The needed size comes from wrapping the text at the hint's own width with 10000 px of height
    // to spare, so nothing is cut while measuring. A label squeezed to one line when its text
    // takes two fails here.
    EXPECT_GE(h.hint->height(), needed.height());
    EXPECT_GE(h.hint->width(), needed.width());
    // Both rectangles are mapped into the block, since geometry() alone would be relative to each
    // widget's own parent. QRect::bottom() is the last row inside: a field at 0 with height 24
    // ends at 23, and a hint starting at 24 passes.
    const QRect hint(h.hint->mapTo(block, QPoint(0, 0)), h.hint->size());
    const QRect field(h.field->mapTo(block, QPoint(0, 0)), h.field->size());
    EXPECT_GE(hint.top(), field.bottom());
    EXPECT_LE(hint.bottom(), block->vertical().row->geometry().top());
    editor->formScroll()->ensureWidgetVisible(block);
    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        test::waitUntilIdle();
        ASSERT_TRUE(block->grab().save(folder.file(QStringLiteral("blend-hint-%1.png").arg(dark ? "dark" : "light"))));
    }

    // Each way the stored value changes takes the hint away: the slider, a valid entry, another
    // resolution.
    h.slider->setValue(500);
    test::waitUntilIdle();
    EXPECT_FALSE(h.hint->isVisible());
    refuse();
    typeAndReturn(h.field, QStringLiteral("700"));
    EXPECT_FALSE(h.hint->isVisible());
    refuse();
    chooseResolution(block, ProjectorResolution::fourK);
    EXPECT_FALSE(h.hint->isVisible());
    // The change of resolution hides the hint without touching the blend, as 700 is below the new
    // limit too.
    EXPECT_EQ(spec(projectorID).blendOverlapPx, 700);
}

TEST_F(CanvasSectionsTest, GroupCardShowsTheGroupsAutoSizeAndWritesTheEditedScreen)
{
    // Declared before the card, which uses its context, so it is destroyed after the card.
    const std::unique_ptr<ScreenEditorView> editor = build(memberA);
    CanvasOverrideCard card(editor->context(), groupA);
    // Taken before the override is written, as the later checks compare the grown canvas with this
    // size.
    const CanvasOutput combined = autoCanvasSize(wall(memberA), groupA, store().walls());
    EXPECT_EQ(card.autoText()->text(), autoCanvasText(combined));
    // The card stands alone here, outside any form, and a widget that is not shown cannot take the
    // focus typing needs.
    card.show();
    typeAndReturn(card.widthField(), QStringLiteral("5000"));
    EXPECT_EQ(wall(memberA).manualCanvasWidth, 5000);
    EXPECT_FALSE(wall(leadA).manualCanvasWidth.has_value());
    // The screen's window is its canvas in the group, margins and all: the card names the
    // group's canvas grown to hold it (the member stands at x 0), its height left as it was.
    card.refresh(wall(memberA));
    // On a single screen the automatic text disappears once an override is set. For a group it
    // stays, because the override belongs to one member and the group's size is still computed.
    EXPECT_TRUE(card.autoText()->isVisible());
    const CanvasOutput grown = autoCanvasSize(wall(memberA), groupA, store().walls());
    // Standing at x 0, the window covers 0 to 5000. The group grows to 5000 if it was narrower and
    // keeps its own width if it was already wider.
    EXPECT_EQ(grown.width, std::max<int64_t>(combined.width, 5000));
    EXPECT_EQ(grown.height, combined.height);
    EXPECT_EQ(card.autoText()->text(), autoCanvasText(grown));
    EXPECT_EQ(card.heightField()->placeholderText(), QString::number(combined.height));
}

TEST_F(CanvasSectionsTest, RowSplitThroughTheBlock)
{
    // The panels are 200 × 200 px, so the screen is 6000 × 1000 and too wide for the SX40's 4096
    // px. Two sections of 15 columns are 3000 × 1000 each and fit when stacked; three would be
    // 3000 px tall, past 2160. So 2 is the single valid count.
    edit(loneID, [](ScreenWall &w) {
        w.product = ProductType::absenPL25;
        w.widthPanels = 30;
        w.heightRows = 5;
        w.processorType = ProcessorType::bromptonSX40;
    });
    ScreenEditorView *editor = open(loneID);
    CanvasSplitBlock *block = editor->canvasSplitBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->rows().toggle->isVisible());
    // Bands of rows stand side by side and would make a screen that is already too wide wider
    // still, so that toggle is not offered.
    EXPECT_FALSE(block->columns().toggle->isVisible());
    EXPECT_FALSE(block->header()->button()->isVisible());

    block->rows().toggle->click();
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).canvasSplitRows, 2);
    EXPECT_TRUE(block->rows().card->isVisible());
    EXPECT_EQ(CanvasSplitBlock::lineTexts(block->rows()),
              QStringList({QStringLiteral("Row 1: cols 1–15 · 3000×1000px · out (0, 0)"),
                           QStringLiteral("Row 2: cols 16–30 · 3000×1000px · out (0, 1000)")}));
    EXPECT_EQ(block->rows().lines[0]->tone(), ToneLabel::Tone::orange);
    EXPECT_EQ(block->rows().lines[1]->tone(), ToneLabel::Tone::secondary);
    EXPECT_EQ(block->rows().output->text(), QStringLiteral("Canvas output: 3000×2000px"));
    EXPECT_FALSE(block->rows().output->warns());
    EXPECT_EQ(block->rows().range->text(), QStringLiteral("Valid for SX40: 2–2 sections"));
    EXPECT_TRUE(block->header()->button()->isVisible());

    // Gaps are whole pixels from 0.
    typeAndReturn(block->rows().gap, QStringLiteral("-5"));
    EXPECT_EQ(wall(loneID).canvasRowSpacingY, 0);
    EXPECT_EQ(block->rows().gap->text(), QStringLiteral("0"));
    typeAndReturn(block->rows().gap, QString::number(kMaxCanvasPixelMagnitude + 1));
    EXPECT_EQ(wall(loneID).canvasRowSpacingY, 0);
    EXPECT_TRUE(block->rows().gapHint->isVisible());
    // 1000 + 160 + 1000 = 2160 is exactly the height of the canvas and still fits, so the limit is
    // inclusive.
    typeAndReturn(block->rows().gap, QStringLiteral("160"));
    EXPECT_EQ(wall(loneID).canvasRowSpacingY, 160);
    EXPECT_EQ(block->rows().output->text(), QStringLiteral("Canvas output: 3000×2160px"));
    // One pixel more and no count fits: the split stays, and so does the block, saying so.
    typeAndReturn(block->rows().gap, QStringLiteral("161"));
    EXPECT_EQ(wall(loneID).canvasSplitRows, 2);
    EXPECT_EQ(wall(loneID).canvasRowSpacingY, 161);
    // Compares pointers: the block has to be the same object, not a new one, as its gap field
    // still has the focus and the test goes on using it.
    ASSERT_EQ(editor->canvasSplitBlock(), block);
    EXPECT_TRUE(block->rows().warning->isVisible());
    EXPECT_EQ(block->rows().warning->text(),
              QStringLiteral("No row section count fits the SX40 canvas: 2 sections stacked with their gaps are 2161px "
                             "tall, past its 2160px. The 2 sections stay as listed; Reset removes them."));
    EXPECT_FALSE(block->rows().range->isVisible());
    EXPECT_TRUE(block->rows().output->warns());
    // Switched off, the gap goes with the split, and with it the reason no count fitted: the
    // block offers the split again. The gap field, focused since its Return, writes nothing back.
    block->rows().toggle->click();
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).canvasSplitRows, 1);
    EXPECT_EQ(wall(loneID).canvasRowSpacingY, 0);
    ASSERT_EQ(editor->canvasSplitBlock(), block);
    EXPECT_TRUE(block->rows().toggle->isVisible());
    EXPECT_FALSE(block->rows().toggle->isChecked());
    EXPECT_FALSE(block->rows().card->isVisible());

    // A projector wider than its processor's canvas never shows the block.
    edit(projectorID, [](ScreenWall &w) { w.widthPanels = 4; });
    // Makes sure the block is missing because this is a projector, not because no section count
    // would fit.
    ASSERT_TRUE(hasValidSectionCounts(wall(projectorID)));
    EXPECT_EQ(open(projectorID)->canvasSplitBlock(), nullptr);
}

// ROE Graphite 30 × 2 on an SX40 in the editor's own two sections, then 31 wide, typed into the
// width field: 31 columns divide by no count, yet the split still cuts the canvas. The block
// stays with its section lines, column 31 in the second section, and says what became of the
// split; Reset takes it away.
TEST_F(CanvasSectionsTest, SectionsThatStopDividingTheScreenStayInViewAndSaySo)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(openCopyOf(dir, QStringLiteral("row-sections-graphite-30x2-then-width-31-column-31-on-no-canvas.ledproject")));
    const QUuid id = store().walls().front().id;
    ScreenEditorView *editor = open(id);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->canvasSplitBlock(), nullptr);
    EXPECT_FALSE(editor->canvasSplitBlock()->rows().warning->isVisible());

    typeAndReturn(editor->dimensionsSection()->widthField(), QStringLiteral("31"));
    ASSERT_EQ(wall(id).widthPanels, 31);
    EXPECT_EQ(wall(id).canvasSplitRows, 2);
    CanvasSplitBlock *block = editor->canvasSplitBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->isVisible());
    EXPECT_TRUE(block->rows().toggle->isChecked());
    // An uneven split rounds the section width up: 31 columns in 2 sections give 16 and then the
    // remaining 15, so 16 × 192 = 3072 and 15 × 192 = 2880. The output below takes the wider
    // section and stacks both heights, 3072 × 1536.
    EXPECT_EQ(CanvasSplitBlock::lineTexts(block->rows()),
              QStringList({QStringLiteral("Row 1: cols 1–16 · 3072×768px · out (0, 0)"),
                           QStringLiteral("Row 2: cols 17–31 · 2880×768px · out (0, 768)")}));
    EXPECT_EQ(block->rows().output->text(), QStringLiteral("Canvas output: 3072×1536px"));
    EXPECT_TRUE(block->rows().warning->isVisible());
    EXPECT_EQ(block->rows().warning->text(),
              QStringLiteral("No row section count divides 31 columns evenly within the SX40 canvas. The 2 sections "
                             "stay as listed; Reset removes them."));
    EXPECT_TRUE(block->header()->button()->isVisible());

    block->header()->button()->click();
    test::waitUntilIdle();
    EXPECT_EQ(wall(id).canvasSplitRows, 1);
    // Without the split there is nothing left to show: 31 is prime, so no count of sections
    // divides it and still fits. In RowSplitThroughTheBlock the block stays after switching off,
    // because there a valid count exists again.
    EXPECT_EQ(editor->canvasSplitBlock(), nullptr);
}

// The banded ROE Graphite 10 × 6 on an SX40 made 11 wide in the width field: 2 bands still
// divide its 6 rows, but side by side they are past the canvas's width, and the note says so.
TEST_F(CanvasSectionsTest, TheBandNoteNamesTheWidthWhenItIsTheWidthThatFails)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(openCopyOf(dir, QStringLiteral("bands-graphite-10x6-SX40-2-bands-redundancy-off-routed-2-SX40-1-does.ledproject")));
    const QUuid id = store().walls().front().id;
    ScreenEditorView *editor = open(id);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->canvasSplitBlock(), nullptr);
    EXPECT_FALSE(editor->canvasSplitBlock()->columns().warning->isVisible());

    // At 10 columns two bands are 2 × 1920 = 3840 px wide and fit into 4096. At 11 they are 2 ×
    // 2112 = 4224. Dividing the rows still works, so the warning has to name the width and not the
    // rows.
    typeAndReturn(editor->dimensionsSection()->widthField(), QStringLiteral("11"));
    ASSERT_EQ(wall(id).widthPanels, 11);
    ASSERT_EQ(wall(id).canvasSplitCols, 2);
    CanvasSplitBlock *block = editor->canvasSplitBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->columns().warning->isVisible());
    EXPECT_EQ(block->columns().warning->text(),
              QStringLiteral("No band count fits the SX40 canvas: 2 bands side by side are 4224px wide, past its "
                             "4096px. The 2 bands stay as listed; Reset removes them."));
}

TEST_F(CanvasSectionsTest, StepperWalksInvalidCountsAndTogglesExcludeEachOther)
{
    makeEightWide();
    ScreenEditorView *editor = open(loneID);
    CanvasSplitBlock *block = editor->canvasSplitBlock();
    ASSERT_NE(block, nullptr);
    block->rows().toggle->click();
    test::waitUntilIdle();
    // Switching on starts at 2, the lowest count, so there is no step down.
    EXPECT_FALSE(block->rows().decrement->isEnabled());
    // The stepper moves by one and does not skip 3, although 8 columns do not divide by it. The
    // count is stored and the warning appears; skipping would hide why it is not valid.
    block->rows().increment->click();
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).canvasSplitRows, 3);
    EXPECT_EQ(block->rows().count->text(), QStringLiteral("3"));
    EXPECT_TRUE(block->rows().warning->isVisible());
    EXPECT_EQ(block->rows().warning->text(), QStringLiteral("Exceeds limit. Valid: 2–4 row sections."));
    EXPECT_TRUE(block->rows().output->warns());
    block->rows().increment->click();
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).canvasSplitRows, 4);
    EXPECT_FALSE(block->rows().increment->isEnabled());
    EXPECT_FALSE(block->rows().warning->isVisible());

    // A stored count beyond the range comes back into it with the next press.
    edit(loneID, [](ScreenWall &w) { w.canvasSplitRows = 7; });
    // One step down from 7 would be 6, still outside, so the press lands on the upper end, 4.
    block->rows().decrement->click();
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).canvasSplitRows, 4);

    // Taller: columns too. Switching columns on switches rows off.
    edit(loneID, [](ScreenWall &w) {
        // Now 1200 × 4800 px, tall enough for bands of rows to be offered. The row gap is set so
        // that switching over has one to clear along with the 4 row sections still stored.
        w.widthPanels = 2;
        w.heightRows = 24;
        w.canvasRowSpacingY = 30;
    });
    // The new shape may have changed the form, so the block is fetched again before use.
    ASSERT_NE(editor->canvasSplitBlock(), nullptr);
    block = editor->canvasSplitBlock();
    ASSERT_TRUE(block->columns().toggle->isVisible());
    block->columns().toggle->click();
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).canvasSplitRows, 1);
    EXPECT_EQ(wall(loneID).canvasRowSpacingY, 0);
    EXPECT_GE(wall(loneID).canvasSplitCols, 2);

    // canvasSplitCol is a separate optional value beside the count canvasSplitCols. Reset has to
    // clear it too, or it would outlive the split.
    edit(loneID, [](ScreenWall &w) { w.canvasSplitCol = 1; });
    block->header()->button()->click();
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).canvasSplitCols, 1);
    EXPECT_FALSE(wall(loneID).canvasSplitCol.has_value());
    EXPECT_FALSE(block->header()->button()->isVisible());
}

TEST_F(CanvasSectionsTest, SeededRandomEditsKeepTheProjectLoadable)
{
    controller->expertMode().setOn(true);
    // A fixed seed makes the generator give the same numbers on each run, so a failing round can
    // be repeated.
    QRandomGenerator random(44);
    const auto number = [&random] {
        // Values on both sides of the limits met above: 160 and 161 for the gap, 959 and 960
        // around the slider's end, 1919 and 1920 for the blend, and the largest canvas value with
        // the one after it. The list also has a negative number and 0.
        const qint64 picks[] = {-5, 0, 1, 160, 161, 959, 960, 1500, 1919, 1920, 5000, kMaxCanvasPixelMagnitude,
                                kMaxCanvasPixelMagnitude + 1};
        return QString::number(picks[random.bounded(int(std::size(picks)))]);
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const bool projector = random.bounded(2) == 0;
        const QUuid id = projector ? projectorID : loneID;
        if (!projector && round % 5 == 0) {
            // Reshapes the LED screen now and then to 10–39 columns and 2–15 rows, so that
            // different splits are offered and a stored one can stop fitting.
            edit(loneID, [&random](ScreenWall &w) {
                w.product = ProductType::absenPL25;
                w.widthPanels = 10 + random.bounded(30);
                w.heightRows = 2 + random.bounded(14);
            });
        }
        ScreenEditorView *editor = open(id);
        if (projector) {
            ProjectorSettingsBlock *block = editor->productSection()->projectorSettings();
            switch (random.bounded(3)) {
            case 0:
                chooseResolution(block, EnumCases<ProjectorResolution>::values[random.bounded(7)]);
                break;
            case 1:
                // bounded() leaves out its upper limit, so the + 1 lets the slider's end be drawn
                // as well.
                block->horizontal().slider->setValue(random.bounded(block->horizontal().slider->maximum() + 1));
                test::waitUntilIdle();
                break;
            default:
                typeAndReturn(random.bounded(2) ? block->horizontal().field : block->vertical().field, number());
            }
        } else {
            if (CanvasOverrideCard *card = editor->canvasOverrideCard()) {
                CanvasOverrideField *fields[] = {card->widthField(), card->heightField(), card->offsetXField(),
                                                 card->offsetYField()};
                CanvasOverrideField *field = fields[random.bounded(4)];
                // The offset fields are hidden until an override is set, and a user could not type
                // into them then.
                if (field->isVisible())
                    typeAndReturn(field, number());
            }
            if (CanvasSplitBlock *block = editor->canvasSplitBlock()) {
                const CanvasSplitBlock::Controls &c = random.bounded(2) ? block->rows() : block->columns();
                if (c.toggle->isVisible())
                    c.toggle->click();
                test::waitUntilIdle();
                if ((block = editor->canvasSplitBlock()) && c.card->isVisible())
                    typeAndReturn(c.gap, number());
            }
        }
        // Every wall is checked after each round, not just the edited one. Stopping at the first
        // bad round keeps the trace on the edit that caused it.
        ASSERT_EQ(firstInvalidScreen(store().walls()), std::nullopt);
    }
}

TEST_F(CanvasSectionsTest, PicturesOfAProjectorAndAnInvalidSplit)
{
    const test::ScreenshotFolder folder;
    // Two rows bring out the vertical blend as well, so the picture shows the whole block.
    edit(projectorID, [](ScreenWall &w) { w.heightRows = 2; });
    makeEightWide();
    edit(loneID, [](ScreenWall &w) {
        // Three sections do not divide the 8 columns, which brings up the warning to be pictured.
        // The manual width puts the override card into its active state in the same picture.
        w.canvasSplitRows = 3;
        w.manualCanvasWidth = 4800;
    });
    controller->expertMode().setOn(true);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        test::ScopedAppPalette palette(dark);
        const char *look = dark ? "dark" : "light";
        ScreenEditorView *editor = open(projectorID);
        ProductSection *product = editor->productSection();
        editor->formScroll()->ensureWidgetVisible(product);
        test::waitUntilIdle();
        ASSERT_TRUE(editor->leftPanel()->grab().save(folder.file(QStringLiteral("canvas-projector-%1.png").arg(look))));
        const QImage badges = product->grab().toImage();
        EXPECT_GT(badges.width(), 0);

        editor = open(loneID);
        CanvasSplitBlock *block = editor->canvasSplitBlock();
        ASSERT_NE(block, nullptr);
        // Fatal, as a hidden warning would leave the count of red pixels below without meaning.
        ASSERT_TRUE(block->rows().warning->isVisible());
        editor->formScroll()->ensureWidgetVisible(block);
        test::waitUntilIdle();
        ASSERT_TRUE(editor->leftPanel()->grab().save(folder.file(QStringLiteral("canvas-split-%1.png").arg(look))));
        // The warning line is drawn in red.
        const QImage warning = block->rows().warning->grab().toImage();
        // A pixel counts when red is above 180 and both other channels are below 120: (220, 60,
        // 50) does, white at (255, 255, 255) does not. The blended edges of letters may miss these
        // bounds, so the test asks for more than 10 such pixels rather than a share of the
        // picture.
        int red = 0;
        for (int y = 0; y < warning.height(); ++y) {
            for (int x = 0; x < warning.width(); ++x) {
                const QColor c = warning.pixelColor(x, y);
                red += c.red() > 180 && c.green() < 120 && c.blue() < 120;
            }
        }
        EXPECT_GT(red, 10);
        // Empties the selection so that the pass in the other look does not start with this screen
        // still selected.
        window()->view().selection().clear();
        test::waitUntilIdle();
    }
}

} // namespace
} // namespace vm
