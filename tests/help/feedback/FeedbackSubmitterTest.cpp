/*
 * Runs FeedbackSubmitter against an HTTP server on the loopback interface and checks the states it
 * reports and the requests that arrive. A typical test sets the server's answer, builds a
 * submitter from config(), calls submit() and lets events run until the state leaves sending.
 * record() gathers the reported states into a list, so that a test can compare the whole sequence
 * and not just the last state. A test that loops over rows on the shared server clears whatever it
 * compares per row, because the server and the list live as long as the fixture.
 */
#include "help/feedback/FeedbackSubmitter.h"
#include "help/feedback/FeedbackVersions.h"
#include "help/feedback/ProductRequestText.h"

#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <vector>

namespace vm {
namespace {

using test::LoopbackHttpServer;

// The message has blanks at both ends and a line break inside. That lets a test tell trimming from
// flattening: the posted text must be "The grid froze\nafter an undo".
FeedbackForm bugReport()
{
    FeedbackForm form;
    form.category = FeedbackCategory::bug;
    form.message = QStringLiteral("  The grid froze\nafter an undo \n\n");
    return form;
}

class FeedbackSubmitterTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.isListening()); }

    // The server speaks plain http, so loopback http has to be allowed here or submit() would fail
    // at once. The transfer timeout of 5 s lies below the 10 s of waitForAnswer(), so a stuck
    // transfer ends as a failure and not as an expired wait.
    FeedbackSubmitConfig config(const QString &path = QStringLiteral("/f/velmarind")) const
    {
        FeedbackSubmitConfig c;
        c.formAddress = server.address(path);
        c.allowLoopbackHttp = true;
        c.transferTimeout = std::chrono::milliseconds(5000);
        return c;
    }

    // Every state the submitter reports, in order.
    void record(FeedbackSubmitter &submitter)
    {
        // Connect before submit(): sending is reported from inside that call and would be missed
        // afterwards.
        QObject::connect(&submitter, &FeedbackSubmitter::stateChanged, &context, [this](SubmitState s) { states.push_back(s); });
    }

    // Returns true at once when nothing is being sent, so it means something only after submit().
    // False means that 10 s went by without an outcome.
    static bool waitForAnswer(const FeedbackSubmitter &submitter)
    {
        return QTest::qWaitFor([&] { return submitter.state() != SubmitState::sending; }, 10000);
    }

    LoopbackHttpServer server;
    QObject context;
    std::vector<SubmitState> states;
};

TEST_F(FeedbackSubmitterTest, AcceptedOnlyWithAStatusFrom200To299)
{
    // Both neighbours of each limit are listed: 199 and 300 must fail, 200 and 299 must succeed.
    const std::pair<int, SubmitState> rows[] = {
        {200, SubmitState::success}, {201, SubmitState::success}, {204, SubmitState::success}, {299, SubmitState::success},
        {199, SubmitState::failure}, {300, SubmitState::failure}, {302, SubmitState::failure}, {400, SubmitState::failure},
        {500, SubmitState::failure},
    };
    // A redirect names another address on the same server; the form must not go there.
    server.answer.headers = {{"Location", server.address(QStringLiteral("/elsewhere")).toLatin1()}};
    for (const auto &[status, outcome] : rows) {
        SCOPED_TRACE(status);
        server.answer.status = status;
        server.received.clear();
        states.clear();
        FeedbackSubmitter submitter(config());
        record(submitter);
        submitter.submit(bugReport(), {}, false);
        EXPECT_EQ(submitter.state(), SubmitState::sending);
        ASSERT_TRUE(waitForAnswer(submitter));
        // The outcome is already known here. The extra 50 ms give a followed redirect or a second
        // state change time to show up before the checks below.
        QTest::qWait(50);
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the comma inside the braces.
        EXPECT_EQ(states, (std::vector{SubmitState::sending, outcome}));
        ASSERT_EQ(server.received.size(), 1);
        EXPECT_EQ(server.received.first().path, QByteArray("/f/velmarind"));
    }
}

TEST_F(FeedbackSubmitterTest, PostsTheFiveMembersAsJson)
{
    CustomProduct panel;
    panel.manufacturer = QStringLiteral("ROE");
    panel.name = QStringLiteral("BP2");
    const std::vector<CustomProduct> products{panel};
    FeedbackForm request;
    request.category = FeedbackCategory::productRequest;
    // The form refers to the product by id, and the copy in products carries the same id, so the
    // lookup finds it.
    request.selectedCustomID = panel.id;
    request.message = QStringLiteral("For the spring tour");

    struct Row
    {
        FeedbackForm form;
        QString subject;
        QString category;
        QString message;
    };
    // The expected text of the product request comes from productRequestText() with the same
    // products and unit flag that submit() gets. This test therefore pins what is posted, not how
    // the request is worded.
    const Row rows[] = {
        {bugReport(), QStringLiteral("[Bug Report] Velmarind Feedback"), QStringLiteral("Bug Report"),
         QStringLiteral("The grid froze\nafter an undo")},
        {request, QStringLiteral("[Product Request] Velmarind Feedback"), QStringLiteral("Product Request"),
         productRequestText(request, products, true)},
    };
    for (const Row &row : rows) {
        server.received.clear();
        FeedbackSubmitter submitter(config());
        submitter.submit(row.form, products, true);
        ASSERT_TRUE(waitForAnswer(submitter));
        EXPECT_EQ(submitter.state(), SubmitState::success);
        ASSERT_EQ(server.received.size(), 1);
        const LoopbackHttpServer::Request &sent = server.received.first();
        EXPECT_EQ(sent.method, QByteArray("POST"));
        EXPECT_EQ(sent.path, QByteArray("/f/velmarind"));
        EXPECT_EQ(sent.headers.value("content-type"), QByteArray("application/json"));
        EXPECT_EQ(sent.headers.value("accept"), QByteArray("application/json"));
        // Compact: one line, no indentation.
        EXPECT_FALSE(sent.body.contains('\n'));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(sent.body, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << sent.body.toStdString();
        // Whole objects are compared, so an additional member fails the test just as a missing one
        // does.
        EXPECT_EQ(document.object(), (QJsonObject{{"_subject", row.subject},
                                                  {"category", row.category},
                                                  {"message", row.message},
                                                  {"app_version", appVersionString()},
                                                  {"macos_version", macOSVersionString()}}));
    }
}

TEST_F(FeedbackSubmitterTest, ATransferThatBreaksFails)
{
    enum class Break { hangUp, refused, timeout };
    for (Break way : {Break::hangUp, Break::refused, Break::timeout}) {
        SCOPED_TRACE(static_cast<int>(way));
        // A server of its own for each way to break, since closing the fixture's server would
        // spoil the passes that follow.
        LoopbackHttpServer broken;
        FeedbackSubmitConfig c = config();
        // The address is taken before the server may be closed below, so in the refused case it
        // names a port where nobody listens any more.
        c.formAddress = broken.address(QStringLiteral("/f/velmarind"));
        // Short, because the silent server makes the last pass wait for the full timeout.
        c.transferTimeout = std::chrono::milliseconds(300);
        broken.answer.hangUp = way == Break::hangUp;
        broken.answer.silent = way == Break::timeout;
        if (way == Break::refused)
            broken.close();
        FeedbackSubmitter submitter(c);
        submitter.submit(bugReport(), {}, false);
        EXPECT_EQ(submitter.state(), SubmitState::sending);
        ASSERT_TRUE(waitForAnswer(submitter));
        EXPECT_EQ(submitter.state(), SubmitState::failure);
    }
}

TEST_F(FeedbackSubmitterTest, AnAddressThatMayNotBeRequestedFailsAtOnceWithoutTraffic)
{
    // The flag is allowLoopbackHttp. It is true in the first three rows, so there the address
    // alone is the reason for the failure.
    const std::pair<QString, bool> addresses[] = {
        {QString(), true},
        {QStringLiteral("not a url"), true},
        {QStringLiteral("http://example.com/f/velmarind"), true},
        // Plain http to our own server, but this submitter may not use it.
        {server.address(QStringLiteral("/f/velmarind")), false},
    };
    for (const auto &[address, allowLoopbackHttp] : addresses) {
        SCOPED_TRACE(address.toStdString());
        states.clear();
        FeedbackSubmitter submitter({address, allowLoopbackHttp, std::chrono::milliseconds(5000)});
        record(submitter);
        submitter.submit(bugReport(), {}, false);
        // No events are processed between submit() and this check, so both states must be reported
        // within the call itself.
        EXPECT_EQ(states, (std::vector{SubmitState::sending, SubmitState::failure}));
    }
    // One wait and one count cover all four rows: a connection opened late by any of them would
    // show here.
    QTest::qWait(50);
    EXPECT_EQ(server.connections, 0);
}

TEST_F(FeedbackSubmitterTest, SubmitDoesNothingWhileSendingOrForAFormThatMayNotBeSent)
{
    server.answer.silent = true;
    FeedbackSubmitter submitter(config());
    record(submitter);
    FeedbackForm tooShort = bugReport();
    // Nine characters as typed and five without the blanks, so too short either way. The refused
    // form must leave no trace in states, which the last check confirms.
    tooShort.message = QStringLiteral("  short  ");
    submitter.submit(tooShort, {}, false);
    EXPECT_EQ(submitter.state(), SubmitState::idle);

    submitter.submit(bugReport(), {}, false);
    // Once the request has arrived and stays unanswered, the next submit() is certain to fall into
    // a running transfer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.size() == 1; }, 10000));
    FeedbackForm other = bugReport();
    // This form could be sent on its own, so the running transfer is the sole reason to ignore it.
    other.category = FeedbackCategory::feature;
    submitter.submit(other, {}, false);
    QTest::qWait(100);
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(server.received.size(), 1);
    EXPECT_EQ(states, std::vector{SubmitState::sending});
}

TEST_F(FeedbackSubmitterTest, AFailureAllowsANewAttemptAndASuccessEndsIt)
{
    server.answer.status = 500;
    FeedbackSubmitter submitter(config());
    record(submitter);
    submitter.submit(bugReport(), {}, false);
    ASSERT_TRUE(waitForAnswer(submitter));
    server.answer.status = 200;
    // The new text lets the last check prove that the second attempt posts the form it was given
    // and not a stored copy of the first.
    FeedbackForm edited = bugReport();
    edited.message = QStringLiteral("The grid froze after two undos");
    submitter.submit(edited, {}, false);
    ASSERT_TRUE(waitForAnswer(submitter));
    // The third call comes after a success and must do nothing: two requests and four states in
    // all.
    submitter.submit(edited, {}, false);
    QTest::qWait(100);
    EXPECT_EQ(states, (std::vector{SubmitState::sending, SubmitState::failure, SubmitState::sending, SubmitState::success}));
    ASSERT_EQ(server.received.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(server.received.last().body).object().value("message").toString(), edited.message);
}

TEST_F(FeedbackSubmitterTest, ASubmitterDestroyedEarlyNeverCallsBack)
{
    server.answer.silent = true;
    auto submitter = std::make_unique<FeedbackSubmitter>(config());
    record(*submitter);
    submitter->submit(bugReport(), {}, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.size() == 1; }, 10000));
    // Destroyed in the middle of a transfer. The wait that follows gives a late callback its
    // chance, and a failure reported during the teardown would also land in states.
    submitter.reset();
    QTest::qWait(200);
    EXPECT_EQ(states, std::vector{SubmitState::sending});
}

} // namespace
} // namespace vm
