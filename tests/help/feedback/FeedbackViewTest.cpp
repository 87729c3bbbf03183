// The feedback window driven as a user drives it: clicks on tiles, rows and segments, keys in
// its fields, and "Send" against a server on 127.0.0.1.

#include "app/AppColors.h"
#include "app/HttpTransfer.h"
#include "app/WindowRegistry.h"
#include "help/feedback/CategoryTile.h"
#include "help/feedback/CustomProductChooser.h"
#include "app/widgets/Divider.h"
#include "help/feedback/FeedbackTexts.h"
#include "help/feedback/FeedbackView.h"
#include "help/feedback/PlaceholderTextEditor.h"
#include "help/feedback/ProductRequestSection.h"
#include "help/feedback/ProductRequestText.h"
#include "app/widgets/SegmentedControl.h"
#include "store/ProjectStore.h"

#include "support/LoopbackHttpServer.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenshotFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace vm {
namespace {

using test::LoopbackHttpServer;

// Width and height differ in pixels and in millimetres, so swapped sides would show in the
// details. With the default of 0 watts the row has no badge.
CustomProduct product(const QString &manufacturer, const QString &name, double watts = 0)
{
    CustomProduct p;
    p.manufacturer = manufacturer;
    p.name = name;
    p.pixelsWide = 120;
    p.pixelsTall = 240;
    p.panelWidthMM = 600;
    p.panelHeightMM = 1200;
    p.wattsPerPanel = watts;
    return p;
}

// Holds a window with its own store and server for each test. Members are destroyed in reverse
// order, so the view goes first, while the store it follows and the server it talks to still
// exist.
class FeedbackViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        // Cleared before the store is built, so that units or products left by another test don't
        // leak in. Several tests count on starting in inches.
        test::clearSettings();
        store = std::make_unique<ProjectStore>();
        view = std::make_unique<FeedbackView>(*store, config());
        view->show();
    }

    FeedbackSubmitConfig config() const
    {
        FeedbackSubmitConfig c;
        c.formAddress = server.address(QStringLiteral("/f/velmarind"));
        c.allowLoopbackHttp = true;
        c.transferTimeout = std::chrono::milliseconds(5000);
        return c;
    }

    // Finds a widget by its object name. A missing one is reported by name with EXPECT, since
    // ASSERT cannot be used in a function that returns a value.
    template <class T = QWidget>
    T *child(const char *name) const
    {
        T *found = view->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    CategoryTile *tile(FeedbackCategory category) const
    {
        // The tiles are named by the index of their category. The temporary byte array lives until
        // the end of this full expression, so its pointer stays valid during the call to child().
        return child<CategoryTile>(QStringLiteral("categoryTile%1").arg(caseIndex(category)).toLatin1().constData());
    }
    void clickTile(FeedbackCategory category) const { QTest::mouseClick(tile(category), Qt::LeftButton); }

    PlaceholderTextEditor *messageEditor() const { return child<PlaceholderTextEditor>("messageEditor"); }
    ProductRequestSection *section() const { return child<ProductRequestSection>("productRequestSection"); }
    QPushButton *sendButton() const { return child<QPushButton>("sendButton"); }
    QLabel *counter() const { return child<QLabel>("messageCounter"); }
    CustomProductChooser *chooser() const { return section()->chooser(); }
    const std::vector<CustomProductRow *> &rows() const { return chooser()->rows(); }

    // The segments are areas of one widget, so the click is aimed at the middle of the wanted
    // area. This relies on the segments standing in the order of the enum's cases.
    void chooseSource(ProductRequestMode mode) const
    {
        SegmentedControl *picker = section()->sourcePicker();
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->segmentRect(static_cast<int>(caseIndex(mode))).center());
    }
    // Types at the cursor and replaces nothing by itself, so callers select or clear old text
    // first. For a PlaceholderTextEditor the keys go to the text edit inside it. Line breaks
    // become presses of Return: "\n\n  " splits into "", "" and "  ", which makes two Returns and
    // then two blanks.
    static void type(QWidget *field, const QString &text)
    {
        if (auto *editor = qobject_cast<PlaceholderTextEditor *>(field))
            field = editor->editor();
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClicks(field, lines.at(i));
        }
    }
    // Lets the store's changes reach the window.
    static void settle() { ASSERT_TRUE(test::waitUntilIdle()); }
    // True at once unless a send is under way, so call it after the click on "Send". The 10 s
    // exceed the transfer timeout in config(), so even an unanswered request has an outcome by
    // then.
    bool waitForAnswer() const
    {
        return test::waitUntil([&] { return view->state() != SubmitState::sending; }, 10000);
    }
    // A negative index stands for the latest request. The request must have arrived already,
    // because an empty list has no last element.
    QString postedMessage(int index = -1) const
    {
        const auto &request = index < 0 ? server.received.last() : server.received.at(index);
        return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("message")).toString();
    }
    // What the footer shows beside "Send": "sending", the status text, or "".
    QString status() const
    {
        // isHidden() reads the widget's own flag, so the answer does not depend on whether its
        // parents are on screen.
        if (!child<QWidget>("sendingIndicator")->isHidden())
            return QStringLiteral("sending");
        // The status widget holds more than the text, so its last label is the one to read.
        QWidget *status = child<QWidget>("submitStatus");
        return status->isHidden() ? QString() : status->findChildren<QLabel *>().last()->text();
    }

    LoopbackHttpServer server;
    std::unique_ptr<ProjectStore> store;
    std::unique_ptr<FeedbackView> view;
};

TEST_F(FeedbackViewTest, AFreshWindow)
{
    EXPECT_EQ(view->width(), FeedbackView::kWidth);
    // Exactly one tile may be chosen at the start, the one for general feedback.
    for (FeedbackCategory c : EnumCases<FeedbackCategory>::values) {
        EXPECT_EQ(tile(c)->isChosen(), c == FeedbackCategory::feedback);
        // Both lines of the title fit: the tile is never shorter than its content.
        EXPECT_GE(tile(c)->height(), tile(c)->sizeHint().height());
    }
    EXPECT_TRUE(messageEditor()->isVisible());
    EXPECT_TRUE(section()->isHidden());
    EXPECT_TRUE(messageEditor()->text().isEmpty());
    EXPECT_EQ(messageEditor()->editor()->placeholderText(), QStringLiteral("Share your thoughts, suggestions, or questions…"));
    EXPECT_EQ(counter()->text(), QStringLiteral("0 chars"));
    EXPECT_EQ(counter()->palette().color(QPalette::WindowText), secondaryTextColor(view.get()));
    EXPECT_FALSE(sendButton()->isEnabled());
    EXPECT_EQ(status(), QString());

    QStringList labels;
    for (const QLabel *label : view->findChildren<QLabel *>()) {
        // A QLabel left on its default guesses whether its text is markup. Plain text has to be
        // set so that tags in a product name are shown as typed.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        labels << label->text();
    }
    for (const QString &text : {QStringLiteral("Send Feedback"), footerAppLine(), footerSystemLine(), attachmentNote()})
        EXPECT_TRUE(labels.contains(text)) << text.toStdString();
    EXPECT_TRUE(child<QLineEdit>("datasheetURL")->placeholderText().startsWith(QStringLiteral("https://example.com/")));
}

// A build without a feedback address says so, shows no form and no "Send", and sends nothing.
TEST(FeedbackViewWithoutAddress, SaysSoAndOffersNothingThatSends)
{
    test::clearSettings();
    ProjectStore store;
    FeedbackSubmitConfig config;
    // Whatever address the default config brings along is removed, which is the condition under
    // test.
    config.formAddress.clear();
    FeedbackView view(store, config);
    view.show();
    // The heights checked below are meaningful only after the window has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const auto *notice = view.findChild<QLabel *>(QStringLiteral("noFeedbackAddressNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), kNoFeedbackAddressText);
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width())) << "the whole notice shows";
    EXPECT_FALSE(view.findChild<QPushButton *>(QStringLiteral("sendButton"))->isVisible());
    EXPECT_FALSE(view.findChild<PlaceholderTextEditor *>(QStringLiteral("messageEditor"))->isVisible());
    // The hidden editor still takes text. With a message of sufficient length, the missing address
    // is the one thing left to stop submit().
    view.findChild<PlaceholderTextEditor *>(QStringLiteral("messageEditor"))
        ->editor()
        ->setPlainText(QStringLiteral("A message long enough to be sent."));
    // The counter covers the whole process and other tests send too, so it is compared with its
    // value before the call and not with zero.
    const int before = httpTransfersRequested();
    view.submit();
    EXPECT_EQ(httpTransfersRequested(), before);
    EXPECT_NE(view.state(), SubmitState::success);
}

TEST_F(FeedbackViewTest, CounterAndSendAcrossTheTenCharacterLine)
{
    struct Step
    {
        QString keys;
        const char *counter;
        bool tertiary;
        bool send;
    };
    // Typed one after the other into the same editor.
    const Step steps[] = {
        {QStringLiteral("  abcdefghi"), "11 chars", true, false},
        {QStringLiteral("\n\n  "), "15 chars", true, false},
        {QStringLiteral("j"), "16 chars", true, true},
    };
    // The counter takes in all characters: 2 + 9 = 11, then 4 more for two line breaks and two
    // blanks, then the "j" for 16. "Send" looks at the message without the blanks at its ends.
    // That is nine letters in the first two steps, but the "j" turns the blanks before it into
    // inner ones: 9 + 4 + 1 = 14.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.counter);
        type(messageEditor(), step.keys);
        EXPECT_EQ(counter()->text(), QString::fromLatin1(step.counter));
        // The colour follows the raw count and may turn tertiary while "Send" is still off, as in
        // the first two steps.
        EXPECT_EQ(counter()->palette().color(QPalette::WindowText),
                  step.tertiary ? tertiaryTextColor(view.get()) : secondaryTextColor(view.get()));
        EXPECT_EQ(sendButton()->isEnabled(), step.send);
    }
    // Deleting back below ten visible letters turns "Send" off again; nine keep the secondary style.
    messageEditor()->editor()->setPlainText(QStringLiteral("abcdefghi"));
    EXPECT_EQ(counter()->text(), QStringLiteral("9 chars"));
    EXPECT_EQ(counter()->palette().color(QPalette::WindowText), secondaryTextColor(view.get()));
    EXPECT_FALSE(sendButton()->isEnabled());
}

TEST_F(FeedbackViewTest, ACategorySwitchKeepsEverythingTyped)
{
    type(messageEditor(), QStringLiteral("Needed for a tour"));
    clickTile(FeedbackCategory::productRequest);
    EXPECT_TRUE(tile(FeedbackCategory::productRequest)->isChosen());
    EXPECT_FALSE(tile(FeedbackCategory::feedback)->isChosen());
    EXPECT_FALSE(messageEditor()->isVisible());
    EXPECT_TRUE(section()->isVisible());
    // The message is the request's notes.
    EXPECT_EQ(section()->notesEditor()->text(), QStringLiteral("Needed for a tour"));
    // Keys are entered at the cursor, and the text came from the other editor, so the cursor is
    // put at the end before typing on.
    section()->notesEditor()->editor()->moveCursor(QTextCursor::End);
    type(section()->notesEditor(), QStringLiteral(" in May"));
    type(child<QLineEdit>("datasheetURL"), QStringLiteral("https://example.com/bp2.pdf"));

    clickTile(FeedbackCategory::bug);
    EXPECT_TRUE(messageEditor()->isVisible());
    EXPECT_EQ(messageEditor()->text(), QStringLiteral("Needed for a tour in May"));
    EXPECT_EQ(messageEditor()->editor()->placeholderText(),
              QStringLiteral("Describe what happened and how to reproduce it…"));
    // 17 characters from the first editor plus 7 typed in the notes. Both editors work on the same
    // message.
    EXPECT_EQ(counter()->text(), QStringLiteral("24 chars"));

    clickTile(FeedbackCategory::productRequest);
    EXPECT_EQ(child<QLineEdit>("datasheetURL")->text(), QStringLiteral("https://example.com/bp2.pdf"));
    // The link must be in the form as well as in its box, since the form is what gets sent.
    EXPECT_EQ(view->form().datasheetURL, QStringLiteral("https://example.com/bp2.pdf"));
    EXPECT_EQ(view->form().message, QStringLiteral("Needed for a tour in May"));
}

TEST_F(FeedbackViewTest, ChoosingACustomProduct)
{
    const CustomProduct a = product(QStringLiteral("ROE"), QStringLiteral("BP2"), 150.25);
    // A product with neither manufacturer nor name must be just as selectable as the other one.
    const CustomProduct b = product(QString(), QString());
    store->setCustomProducts({a, b});
    clickTile(FeedbackCategory::productRequest);
    EXPECT_EQ(section()->sourcePicker()->currentIndex(), 0);
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_FALSE(rows()[0]->isChosen());
    EXPECT_FALSE(rows()[1]->isChosen());
    // For a request from the list, "Send" depends on the choice of a product. No message is typed
    // anywhere in this test.
    EXPECT_FALSE(sendButton()->isEnabled());

    struct Click
    {
        int row;
        std::optional<QUuid> chosen;
    };
    // A click chooses, a click on another moves the choice, a click on the chosen one clears it.
    const Click clicks[] = {{0, a.id}, {1, b.id}, {1, std::nullopt}};
    for (const Click &click : clicks) {
        SCOPED_TRACE(click.row);
        QTest::mouseClick(rows()[static_cast<size_t>(click.row)], Qt::LeftButton);
        EXPECT_EQ(view->form().selectedCustomID, click.chosen);
        // An empty optional equals neither id, so after the third click both rows must have lost
        // their highlight.
        EXPECT_EQ(rows()[0]->isChosen(), click.chosen == a.id);
        EXPECT_EQ(rows()[1]->isChosen(), click.chosen == b.id);
        EXPECT_EQ(sendButton()->isEnabled(), click.chosen.has_value());
    }
}

TEST_F(FeedbackViewTest, TheListFollowsTheStoreInPlace)
{
    // The tags in the name are there to show that the title displays them literally.
    CustomProduct chosen = product(QStringLiteral("ROE"), QStringLiteral("<b>BP2</b>"), 12.25);
    const CustomProduct untitled = product(QString(), QString());
    const CustomProduct third = product(QStringLiteral("Absen"), QStringLiteral("A4"));
    store->setCustomProducts({chosen});
    clickTile(FeedbackCategory::productRequest);
    EXPECT_TRUE(chooser()->notice()->isHidden());
    ASSERT_EQ(rows().size(), 1u);
    QTest::mouseClick(rows()[0], Qt::LeftButton);
    // Counts afresh at each call. Dividers stand between rows, so there is one fewer than there
    // are rows: 0 for one, 2 for three, 1 for two.
    const auto dividers = [this] { return chooser()->findChildren<Divider *>().size(); };
    EXPECT_EQ(dividers(), 0);

    const QString dot = QStringLiteral("·");
    // The pointer is kept to show below that an update reuses the row widget instead of building a
    // new one.
    CustomProductRow *first = rows()[0];
    EXPECT_EQ(first->title(), QStringLiteral("ROE <b>BP2</b>"));
    // 600 / 25.4 = 23.62 and 1200 / 25.4 = 47.24, each shown with one decimal.
    EXPECT_EQ(first->details(), (QStringList{QStringLiteral("120×240px/panel"), dot,
                                             QStringLiteral("23.6\" × 47.2\""), dot, QStringLiteral("ROE")}));
    EXPECT_EQ(first->badge(), QStringLiteral("12.3W"));
    for (const QLabel *label : first->findChildren<QLabel *>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();

    // A burst of changes: two more products, metric units, the chosen one renamed.
    store->setCustomProducts({chosen, untitled, third});
    store->setUseMetric(true);
    chosen.name = QStringLiteral("BP2 V2");
    store->updateCustomProduct(chosen);
    // Events run just once after the four changes, so the list must be right in the final state
    // whatever happened in between.
    settle();
    ASSERT_EQ(rows().size(), 3u);
    // The same widget at the same place: the chosen row survives both the longer list and its own
    // renaming.
    EXPECT_EQ(rows()[0], first) << "rows are kept";
    EXPECT_EQ(dividers(), 2);
    EXPECT_TRUE(first->isChosen());
    EXPECT_EQ(first->title(), QStringLiteral("ROE BP2 V2"));
    // Index 2 is the size: the pixels and a separator come before it.
    EXPECT_EQ(first->details().at(2), QStringLiteral("600mm × 1200mm"));
    EXPECT_EQ(rows()[1]->title(), QStringLiteral("Untitled"));
    EXPECT_EQ(rows()[1]->details(), (QStringList{QStringLiteral("120×240px/panel"), dot, QStringLiteral("600mm × 1200mm")}));
    EXPECT_EQ(rows()[1]->badge(), QString());
    EXPECT_TRUE(sendButton()->isEnabled());

    // The chosen product deleted: no row is highlighted and the request may not go out.
    store->deleteCustomProduct(chosen.id);
    settle();
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_FALSE(rows()[0]->isChosen());
    EXPECT_FALSE(rows()[1]->isChosen());
    EXPECT_EQ(dividers(), 1);
    // The choice pointed at the deleted product. "Send" must check that the chosen product still
    // exists and not merely that an id was chosen.
    EXPECT_FALSE(sendButton()->isEnabled());

    store->setCustomProducts({});
    settle();
    // With no products left, the notice takes the place of the rows.
    EXPECT_FALSE(chooser()->notice()->isHidden());
    EXPECT_TRUE(rows().empty());
}

TEST_F(FeedbackViewTest, AChangeOfSourceResetsTheChoiceAndTheSpecsOnly)
{
    const CustomProduct a = product(QStringLiteral("ROE"), QStringLiteral("BP2"));
    store->setCustomProducts({a});
    clickTile(FeedbackCategory::productRequest);
    QTest::mouseClick(rows()[0], Qt::LeftButton);
    // The link and the notes belong to the request as a whole. They are filled in here to be found
    // unchanged after three changes of source.
    type(child<QLineEdit>("datasheetURL"), QStringLiteral("https://example.com/a.pdf"));
    type(section()->notesEditor(), QStringLiteral("Soon"));

    chooseSource(ProductRequestMode::newSpec);
    EXPECT_EQ(view->form().productMode, ProductRequestMode::newSpec);
    // Leaving the list drops the chosen product, so it cannot be sent along with typed specs.
    EXPECT_FALSE(view->form().selectedCustomID);
    EXPECT_TRUE(chooser()->isHidden());
    EXPECT_TRUE(section()->specsForm()->isVisible());

    const char *texts[] = {"productName", "manufacturer", "widthInput", "heightInput"};
    const char *numbers[] = {"pixelsWide", "pixelsTall", "wattsPerPanel", "weightLbs", "maxNits"};
    for (const char *name : texts)
        type(child<QLineEdit>(name), QStringLiteral("12"));
    for (const char *name : numbers) {
        // A number field already shows a zero, so its text is selected to be replaced. Otherwise
        // the new digits would be added to it.
        child<QLineEdit>(name)->selectAll();
        type(child<QLineEdit>(name), QStringLiteral("12"));
        // Number fields pass their value on when Return is pressed or the focus leaves. Without
        // this the draft would still hold the old number.
        QTest::keyClick(child<QLineEdit>(name), Qt::Key_Return);
    }
    // A click on the chosen segment changes nothing.
    chooseSource(ProductRequestMode::newSpec);
    EXPECT_EQ(view->form().productDraft.name, QStringLiteral("12"));
    // One text and one number stand for the rest: a reset by the extra click would have emptied
    // both.
    EXPECT_EQ(view->form().productDraft.maxNits, 12);

    // There and back again. The specs have to be empty on return, both in the boxes and in the
    // draft.
    chooseSource(ProductRequestMode::fromCustom);
    chooseSource(ProductRequestMode::newSpec);
    for (const char *name : texts)
        EXPECT_EQ(child<QLineEdit>(name)->text(), QString()) << name;
    // Zero is written as the default locale writes it, so the check holds on machines with other
    // digits.
    for (const char *name : numbers)
        EXPECT_EQ(child<QLineEdit>(name)->text(), QLocale().toString(0)) << name;
    const ProductRequestDraft &draft = view->form().productDraft;
    EXPECT_TRUE(draft.name.isEmpty() && draft.widthInput.isEmpty() && draft.heightInput.isEmpty());
    EXPECT_EQ(draft.pixelsWide, 0);
    EXPECT_EQ(draft.wattsPerPanel, 0);
    EXPECT_EQ(child<QLineEdit>("datasheetURL")->text(), QStringLiteral("https://example.com/a.pdf"));
    EXPECT_EQ(section()->notesEditor()->text(), QStringLiteral("Soon"));
}

TEST_F(FeedbackViewTest, SizeBoxesKeepTheirTextAndTheUnitFollowsTheSetting)
{
    clickTile(FeedbackCategory::productRequest);
    chooseSource(ProductRequestMode::newSpec);
    auto *width = child<QLineEdit>("widthInput");
    auto *unit = child<QLabel>("sizeUnit");
    EXPECT_EQ(unit->text(), QStringLiteral("in"));
    // The sample sizes are in the unit shown: a 500 mm panel in inches.
    EXPECT_EQ(width->placeholderText(), QStringLiteral("19.7"));
    EXPECT_EQ(child<QLineEdit>("heightInput")->placeholderText(), QStringLiteral("19.7"));
    const test::ScreenshotFolder shots;
    // The pictures are taken in both palettes for a person to look at. The test itself checks only
    // that they could be saved.
    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        settle();
        EXPECT_TRUE(width->parentWidget()->grab().save(
            shots.file(QStringLiteral("feedback-size-placeholders-%1.png").arg(dark ? "dark" : "light"))));
    }

    // Every keystroke lands in the draft unchanged; what it stands for is read from it later.
    struct Key
    {
        QString key;
        const char *text;
        double millimetres;
    };
    const Key keys[] = {{QStringLiteral("1"), "1", 25.4}, {QStringLiteral("9"), "19", 482.6},
                        {QStringLiteral("."), "19.", 482.6}, {QStringLiteral("7"), "19.7", 500.38},
                        {QStringLiteral(" "), "19.7 ", 0}};
    // The text is converted at 25.4 mm to the inch: 19 gives 482.6 and 19.7 gives 500.38. "19."
    // already reads as 19, while the blank after "19.7" makes the text no number, which reads as
    // 0. The box keeps the text in either case.
    for (const Key &key : keys) {
        SCOPED_TRACE(key.text);
        type(width, key.key);
        EXPECT_EQ(view->form().productDraft.widthInput, QString::fromLatin1(key.text));
        EXPECT_NEAR(panelWidthMM(view->form().productDraft, false), key.millimetres, 1e-9);
    }

    // Units switched while the window is open: the unit changes, the boxes keep their text and
    // are read in the unit now shown.
    width->clear();
    type(width, QStringLiteral("20"));
    store->setUseMetric(true);
    settle();
    EXPECT_EQ(unit->text(), QStringLiteral("mm"));
    EXPECT_EQ(width->placeholderText(), QStringLiteral("500"));
    EXPECT_EQ(child<QLineEdit>("heightInput")->placeholderText(), QStringLiteral("500"));
    EXPECT_EQ(width->text(), QStringLiteral("20"));
    // Read as 20 mm. Had the box been converted or still been read in inches, the result would be
    // 508.
    EXPECT_EQ(panelWidthMM(view->form().productDraft, store->useMetric()), 20);
}

TEST_F(FeedbackViewTest, NumericFieldsCommitInTheUsersLocale)
{
    // Keeps the default locale as it was when this object was made, so it has to come before
    // setDefault() below. The destructor puts it back even when an ASSERT leaves the test early,
    // and the tests that follow are not run in German.
    struct RestoreLocale
    {
        QLocale saved;
        ~RestoreLocale() { QLocale::setDefault(saved); }
    } restore;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A window opened in this locale.
    view = std::make_unique<FeedbackView>(*store, config());
    view->show();
    QApplication::setActiveWindow(view.get());
    // Focus changes are delivered to an active window. Without this wait the rows that commit by
    // losing focus could fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    clickTile(FeedbackCategory::productRequest);
    chooseSource(ProductRequestMode::newSpec);

    enum class Commit { returnKey, focusLoss };
    struct Row
    {
        const char *field;
        const char *typed;
        Commit commit;
        const char *shown;
    };
    // Fields keep the value they were given before: every step starts from the one above.
    const Row rows[] = {
        {"pixelsWide", "1920", Commit::returnKey, "1.920"},
        {"pixelsWide", "abc", Commit::returnKey, "1.920"},
        {"pixelsWide", "1,5", Commit::focusLoss, "1.920"},
        {"pixelsTall", "1.080", Commit::focusLoss, "1.080"},
        {"wattsPerPanel", "150,25", Commit::returnKey, "150,25"},
        {"wattsPerPanel", "150.25", Commit::returnKey, "150,25"},
        {"wattsPerPanel", "2e9", Commit::returnKey, "150,25"},
        {"weightLbs", "-3", Commit::focusLoss, "-3"},
        {"maxNits", "", Commit::returnKey, "0"},
        {"maxNits", "1500", Commit::returnKey, "1.500"},
    };
    // Text the locale cannot read brings back the last good value: "abc" and "1,5" are no whole
    // numbers, so 1.920 returns. "150.25" has a misplaced group mark in German, so 150,25 stays.
    // An emptied field behaves the same way, and maxNits shows the 0 it had before. A negative
    // number is accepted.
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.field) + " " + row.typed);
        auto *field = child<QLineEdit>(row.field);
        // The field needs the focus first, or moving it to another field later would not count as
        // leaving this one.
        field->setFocus();
        field->selectAll();
        // Deletes the selected text explicitly, because the row with nothing to type would
        // otherwise leave the old number in place.
        QTest::keyClick(field, Qt::Key_Delete);
        type(field, QString::fromUtf8(row.typed));
        if (row.commit == Commit::returnKey)
            QTest::keyClick(field, Qt::Key_Return);
        else
            child<QLineEdit>("productName")->setFocus();
        EXPECT_EQ(field->text(), QString::fromUtf8(row.shown));
    }
    // The draft must hold the last accepted value of each field, untouched by the refused entries
    // that came after it.
    const ProductRequestDraft &draft = view->form().productDraft;
    EXPECT_EQ(draft.pixelsWide, 1920);
    EXPECT_EQ(draft.pixelsTall, 1080);
    EXPECT_EQ(draft.wattsPerPanel, 150.25);
    EXPECT_EQ(draft.weightLbs, -3);
    EXPECT_EQ(draft.maxNits, 1500);
}

TEST_F(FeedbackViewTest, ASendKeepsTheFormAndASuccessEndsIt)
{
    type(messageEditor(), QStringLiteral("  The grid froze\n\n"));
    sendButton()->click();
    // Checked without running events first: the state, the progress and the disabled button must
    // all change within the click.
    EXPECT_EQ(view->state(), SubmitState::sending);
    EXPECT_EQ(status(), QStringLiteral("sending"));
    EXPECT_FALSE(sendButton()->isEnabled());
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(status(), QStringLiteral("Sent — thank you!"));
    EXPECT_EQ(postedMessage(), QStringLiteral("The grid froze"));

    // Trimming applies to the posted copy. The editor keeps the blanks and line breaks the user
    // typed.
    EXPECT_EQ(messageEditor()->text(), QStringLiteral("  The grid froze\n\n"));
    type(messageEditor(), QStringLiteral("and again after a restart"));
    clickTile(FeedbackCategory::feature);
    // A new text and another category do not bring "Send" back after a success.
    EXPECT_FALSE(sendButton()->isEnabled());
    sendButton()->click();
    // A disabled button ignores click(), so submit() is called directly too. That shows the
    // refusal does not rest on the button alone.
    view->submit();
    QTest::qWait(100);
    EXPECT_EQ(server.received.size(), 1);
    EXPECT_EQ(status(), QStringLiteral("Sent — thank you!"));
}

TEST_F(FeedbackViewTest, AFailedSendIsRepeatedWithTheFormAsItStands)
{
    // A product request typed in inches, sent, refused, then retried after the units changed.
    clickTile(FeedbackCategory::productRequest);
    chooseSource(ProductRequestMode::newSpec);
    // The blank at the end is deliberate: after the failure the box must show it unchanged.
    type(child<QLineEdit>("productName"), QStringLiteral("Demo Panel "));
    for (const char *name : {"pixelsWide", "pixelsTall"}) {
        child<QLineEdit>(name)->selectAll();
        type(child<QLineEdit>(name), QStringLiteral("176"));
        QTest::keyClick(child<QLineEdit>(name), Qt::Key_Return);
    }
    type(child<QLineEdit>("widthInput"), QStringLiteral("20"));
    type(child<QLineEdit>("heightInput"), QStringLiteral("40"));
    // Name, pixels and size are enough for a request of this kind. The notes are still empty at
    // this point.
    ASSERT_TRUE(sendButton()->isEnabled());

    server.answer.status = 500;
    sendButton()->click();
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(status(), QStringLiteral("Failed to send. Please try again."));
    // Typed in inches and posted in millimetres: 20 × 25.4 = 508 and 40 × 25.4 = 1016.
    EXPECT_TRUE(postedMessage().contains(QStringLiteral("Physical Size: 508×1016 mm")));
    EXPECT_TRUE(sendButton()->isEnabled());
    EXPECT_EQ(child<QLineEdit>("productName")->text(), QStringLiteral("Demo Panel "));
    EXPECT_EQ(child<QLineEdit>("widthInput")->text(), QStringLiteral("20"));

    // The boxes still say 20 and 40, which from now on mean millimetres. The second request must
    // therefore say 20×40 and not repeat 508×1016.
    store->setUseMetric(true);
    type(section()->notesEditor(), QStringLiteral("Second try"));
    settle();
    server.answer.status = 200;
    // The server takes the request but does not answer, so the window stays in the sending state
    // while it is examined.
    server.answer.silent = true;
    sendButton()->click();
    EXPECT_EQ(status(), QStringLiteral("sending")) << "the progress replaces the failure";
    // Waits for the request to arrive, not for an answer, which this server holds back.
    ASSERT_TRUE(test::waitUntil([&] { return server.received.size() == 2; }, 10000));
    // The expected text is worked out from the form as it is now, with metric units, and so
    // includes the notes added after the failure.
    EXPECT_EQ(postedMessage(1), productRequestText(view->form(), store->customProducts(), true));
    EXPECT_TRUE(postedMessage(1).contains(QStringLiteral("Physical Size: 20×40 mm")));
    EXPECT_TRUE(postedMessage(1).endsWith(QStringLiteral("Additional Notes:\nSecond try")));
}

TEST_F(FeedbackViewTest, EachOpeningIsFreshAndClosingMidSendIsSafe)
{
    WindowRegistry registry;
    registerFeedbackWindow(registry, *store, config());
    const QString id = QString::fromLatin1(kFeedbackWindowID);
    // A QPointer turns null when its widget is destroyed, which is how the test sees below that
    // closing deletes the window.
    QPointer<QWidget> first = registry.open(id);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Send Feedback"));
    auto *window = qobject_cast<FeedbackView *>(first.data());
    ASSERT_NE(window, nullptr);

    // Without an answer the transfer is still open when the window closes, so the teardown has to
    // deal with it.
    server.answer.silent = true;
    QTest::keyClicks(window->findChild<PlaceholderTextEditor *>(QStringLiteral("messageEditor"))->editor(),
                     QStringLiteral("Closed while it was sending"));
    window->findChild<CategoryTile *>(QStringLiteral("categoryTile0"))->click();
    window->submit();
    ASSERT_TRUE(test::waitUntil([&] { return server.received.size() == 1; }, 10000));
    first->close();
    // Gives the deletion of the closed window time to happen and a late callback time to do harm.
    QTest::qWait(200);
    EXPECT_TRUE(first.isNull());

    // A new window may be given the address of the old one, so comparing pointers would prove
    // nothing. Its state, category and message are checked instead: idle, general feedback and
    // empty, with nothing of the text typed before.
    auto *second = qobject_cast<FeedbackView *>(registry.open(id));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->state(), SubmitState::idle);
    EXPECT_EQ(second->form().category, FeedbackCategory::feedback);
    EXPECT_TRUE(second->form().message.isEmpty());
    EXPECT_TRUE(second->findChild<PlaceholderTextEditor *>(QStringLiteral("messageEditor"))->text().isEmpty());
}

} // namespace
} // namespace vm
