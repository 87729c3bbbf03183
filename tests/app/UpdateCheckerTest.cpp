/*
 * Runs the update checker against an HTTP server on the loopback interface and checks what it
 * reports, what it requests and what it leaves in the settings. A test plants a last-check date or
 * a cached version where it needs one, sets the server's answer, injects a clock and calls run(),
 * which turns the completion callback into an Outcome. A table of rows covers the choice between
 * cache and lookup and the refusal of bad answers; separate tests cover identifiers, addresses and
 * failed transfers. The settings are shared state, so the fixture clears them before and after
 * each test.
 */
#include "app/AppIdentity.h"
#include "app/UpdateChecker.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTest>
#include <QThread>

#include <optional>
#include <ostream>
#include <string>

namespace vm {
namespace {

using test::LoopbackHttpServer;

// The injected clock returns this instead of the real time, so ages such as 86399 seconds are
// exact. UTC keeps daylight saving out of the arithmetic.
const QDateTime kNow(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC);

QByteArray answerWithVersion(const QByteArray &version)
{
    // The version goes in unescaped between the two raw literals, so a quote or backslash in it
    // would break the JSON.
    return R"({"resultCount":1,"results":[{"version":")" + version + R"(","trackName":"Velmarind"}]})";
}

// What one check reported. onMainThread starts as true and synchronous as false, so both mean
// something only once calls is above 0.
struct Outcome
{
    int calls = 0;
    bool synchronous = false;
    bool onMainThread = true;
    std::optional<QString> version;
};

class UpdateCheckerTest : public ::testing::Test
{
protected:
    // A date left behind by another test would make the next check answer from the cache. If the
    // server isn't listening, the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        test::clearSettings();
        ASSERT_TRUE(server.isListening());
    }
    void TearDown() override { test::clearSettings(); }

    // A config that gets as far as the lookup: the right identifier, the fixture's server and
    // plain http allowed. Tests change one field to make it fail. The 5 second transfer limit is
    // shorter than the 10 seconds run() waits, so a stuck transfer ends by its own time-out first.
    UpdateCheckConfig config(const QString &currentVersion = QStringLiteral("1.3")) const
    {
        UpdateCheckConfig c;
        c.applicationIdentifier = QLatin1String(kBundleIdentifier);
        c.currentVersion = currentVersion;
        c.lookupAddress = server.address();
        c.appStorePageAddress = server.address(QStringLiteral("/page"));
        c.allowLoopbackHttp = true;
        c.transferTimeout = std::chrono::milliseconds(5000);
        return c;
    }

    // Runs one check and waits for its completion, then a little longer to catch a second call.
    static Outcome run(UpdateChecker &checker)
    {
        Outcome outcome;
        bool returned = false;
        checker.checkForAppUpdate([&](std::optional<QString> version) {
            ++outcome.calls;
            // returned turns true only after checkForAppUpdate() has come back, so a completion
            // called from inside it still sees false and counts as synchronous.
            outcome.synchronous = !returned;
            outcome.onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            outcome.version = std::move(version);
        });
        returned = true;
        // qWaitFor() tests the condition before it spins the event loop, so a synchronous answer
        // passes straight through. A miss is reported with ADD_FAILURE because the ASSERT macros
        // can't be used in a function that returns a value.
        if (!QTest::qWaitFor([&] { return outcome.calls > 0; }, 10000))
            ADD_FAILURE() << "the completion never came";
        QTest::qWait(30);
        return outcome;
    }

    // Plants the date directly under the checker's own key, so a test can pretend an earlier check
    // took place without running one.
    static void setLastCheck(const QDateTime &date)
    {
        QSettings().setValue(QLatin1String(kAppUpdateLastCheckDateKey), date);
    }
    static void setCached(const QString &version)
    {
        QSettings().setValue(QLatin1String(kAppUpdateCachedVersionKey), version);
    }
    // Empty means the key is absent, which is how tests prove that nothing was written. A stored
    // value that isn't a date still gives a filled optional, holding an invalid QDateTime.
    static std::optional<QDateTime> storedLastCheck()
    {
        const QVariant value = QSettings().value(QLatin1String(kAppUpdateLastCheckDateKey));
        return value.isValid() ? std::optional(value.toDateTime()) : std::nullopt;
    }
    static std::optional<QString> storedCached()
    {
        const QVariant value = QSettings().value(QLatin1String(kAppUpdateCachedVersionKey));
        return value.isValid() ? std::optional(value.toString()) : std::nullopt;
    }

    LoopbackHttpServer server;
};

// ---- The check's decision, one row per way through it ------------------------------------------

struct DecisionCase
{
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores only.
    const char *name;
    // Negative is in the past: -86399 is one second short of a day ago, 5 * 3600 is five hours
    // ahead.
    std::optional<qint64> lastCheckSecondsFromNow; // none: no recorded date
    std::optional<QString> cachedBefore;
    QString currentVersion;
    int status;
    QByteArray body;
    // Expected:
    bool lookup;
    // The version handed to the completion; none when nothing newer than currentVersion is known.
    std::optional<QString> answer;
    // Can differ from answer: a lookup that finds 1.3 while 1.3 is running stores 1.3 but reports
    // nothing.
    std::optional<QString> cachedAfter;
};

// Valid JSON with a newer version and 300 KiB of padding, so size is the only ground for refusing
// it. It must stay above the table, which copies it during static initialization in order of
// definition.
const QByteArray kHuge = R"({"results":[{"version":"9.0"}],"pad":")" + QByteArray(300 * 1024, 'x') + "\"}";

// In the cache rows the server offers 9.9, so a stray lookup would show in the answer and the
// cache, not only in the request count. An accepted version replaces the cache even when older:
// 1.2 overwrites 1.5 and nothing is reported. Components compare as numbers, since 1.10 beats 1.9,
// and an extra one counts as newer, since 1.2.0 beats 1.2. The longest accepted version has 32
// characters; the same text with one more is refused. The 201 row shows that success isn't limited
// to status 200.
const DecisionCase kDecisionCases[] = {
    // Within a day: the cache answers, nothing goes out.
    {"cache23hNewer", -23 * 3600, QStringLiteral("1.4"), QStringLiteral("1.3"), 200, answerWithVersion("9.9"), false,
     QStringLiteral("1.4"), QStringLiteral("1.4")},
    {"cache23hSame", -23 * 3600, QStringLiteral("1.4"), QStringLiteral("1.4"), 200, answerWithVersion("9.9"), false,
     std::nullopt, QStringLiteral("1.4")},
    {"cacheEmpty", -3600, std::nullopt, QStringLiteral("1.3"), 200, answerWithVersion("9.9"), false, std::nullopt,
     std::nullopt},
    {"cacheMalformedIsIgnored", -3600, QStringLiteral("<b>9.9</b>"), QStringLiteral("1.3"), 200,
     answerWithVersion("9.9"), false, std::nullopt, QStringLiteral("<b>9.9</b>")},
    {"cacheOneSecondShortOfADay", -86399, QStringLiteral("1.4"), QStringLiteral("1.3"), 200, answerWithVersion("9.9"),
     false, QStringLiteral("1.4"), QStringLiteral("1.4")},
    // A day or more, no date, or a date in the future: a lookup.
    {"exactlyADay", -86400, QStringLiteral("1.4"), QStringLiteral("1.3"), 200, answerWithVersion("1.5"), true,
     QStringLiteral("1.5"), QStringLiteral("1.5")},
    {"noDate", std::nullopt, std::nullopt, QStringLiteral("1.3"), 200, answerWithVersion("1.4"), true,
     QStringLiteral("1.4"), QStringLiteral("1.4")},
    {"futureDateIsStale", 5 * 3600, QStringLiteral("1.4"), QStringLiteral("1.3"), 200, answerWithVersion("1.6"), true,
     QStringLiteral("1.6"), QStringLiteral("1.6")},
    {"farFutureDateIsStale", 400 * 86400, std::nullopt, QStringLiteral("1.3"), 200, answerWithVersion("1.6"), true,
     QStringLiteral("1.6"), QStringLiteral("1.6")},
    // The lookup's answer.
    {"newerWithExtraComponent", std::nullopt, std::nullopt, QStringLiteral("1.2"), 200, answerWithVersion("1.2.0"),
     true, QStringLiteral("1.2.0"), QStringLiteral("1.2.0")},
    {"newerTwoDigitMinor", std::nullopt, std::nullopt, QStringLiteral("1.9"), 200, answerWithVersion("1.10"), true,
     QStringLiteral("1.10"), QStringLiteral("1.10")},
    {"sameVersionStillCached", std::nullopt, QStringLiteral("1.5"), QStringLiteral("1.3"), 200,
     answerWithVersion("1.3"), true, std::nullopt, QStringLiteral("1.3")},
    {"olderVersionReplacesCache", -2 * 86400, QStringLiteral("1.5"), QStringLiteral("1.3"), 200,
     answerWithVersion("1.2"), true, std::nullopt, QStringLiteral("1.2")},
    {"longestAcceptedVersion", std::nullopt, std::nullopt, QStringLiteral("1.3"), 201,
     answerWithVersion("2.0.0-beta+build.12345678901abcd"), true, QStringLiteral("2.0.0-beta+build.12345678901abcd"),
     QStringLiteral("2.0.0-beta+build.12345678901abcd")},
    // Answers that are refused: the date is written, the cache keeps its old value.
    {"emptyResults", std::nullopt, QStringLiteral("1.5"), QStringLiteral("1.3"), 200, R"({"results":[]})", true,
     std::nullopt, QStringLiteral("1.5")},
    {"noResults", std::nullopt, QStringLiteral("1.5"), QStringLiteral("1.3"), 200, R"({"resultCount":0})", true,
     std::nullopt, QStringLiteral("1.5")},
    {"resultsNotArray", std::nullopt, std::nullopt, QStringLiteral("1.3"), 200, R"({"results":{"version":"2.0"}})",
     true, std::nullopt, std::nullopt},
    {"resultsWithNonObject", std::nullopt, std::nullopt, QStringLiteral("1.3"), 200,
     R"({"results":[{"version":"2.0"},3]})", true, std::nullopt, std::nullopt},
    {"firstResultWithoutVersion", std::nullopt, std::nullopt, QStringLiteral("1.3"), 200,
     R"({"results":[{"name":"x"},{"version":"2.0"}]})", true, std::nullopt, std::nullopt},
    {"versionNotText", std::nullopt, std::nullopt, QStringLiteral("1.3"), 200, R"({"results":[{"version":2.0}]})",
     true, std::nullopt, std::nullopt},
    {"notJson", std::nullopt, QStringLiteral("1.5"), QStringLiteral("1.3"), 200, "<html>Sorry</html>", true,
     std::nullopt, QStringLiteral("1.5")},
    {"topLevelArray", std::nullopt, std::nullopt, QStringLiteral("1.3"), 200, R"([{"version":"2.0"}])", true,
     std::nullopt, std::nullopt},
    {"emptyBody", std::nullopt, std::nullopt, QStringLiteral("1.3"), 200, "", true, std::nullopt, std::nullopt},
    {"status404", std::nullopt, QStringLiteral("1.5"), QStringLiteral("1.3"), 404, answerWithVersion("2.0"), true,
     std::nullopt, QStringLiteral("1.5")},
    {"status500", std::nullopt, std::nullopt, QStringLiteral("1.3"), 500, answerWithVersion("2.0"), true,
     std::nullopt, std::nullopt},
    {"status302WithoutLocation", std::nullopt, std::nullopt, QStringLiteral("1.3"), 302, answerWithVersion("2.0"),
     true, std::nullopt, std::nullopt},
    // Qt reports no transfer error for a 300 with a body; only the status refuses it.
    {"status300WithBody", std::nullopt, std::nullopt, QStringLiteral("1.3"), 300, answerWithVersion("2.0"), true,
     std::nullopt, std::nullopt},
    {"versionWithMarkup", std::nullopt, QStringLiteral("1.5"), QStringLiteral("1.3"), 200,
     answerWithVersion("<b>2.0</b>"), true, std::nullopt, QStringLiteral("1.5")},
    {"versionWithSpace", std::nullopt, std::nullopt, QStringLiteral("1.3"), 200, answerWithVersion("2.0 beta"), true,
     std::nullopt, std::nullopt},
    {"versionWithUrl", std::nullopt, std::nullopt, QStringLiteral("1.3"), 200,
     answerWithVersion("https://evil.example/2.0"), true, std::nullopt, std::nullopt},
    {"versionTooLong", std::nullopt, std::nullopt, QStringLiteral("1.3"), 200,
     answerWithVersion("2.0.0-beta+build.12345678901abcde"), true, std::nullopt, std::nullopt},
    {"versionEmpty", std::nullopt, std::nullopt, QStringLiteral("1.3"), 200, answerWithVersion(""), true,
     std::nullopt, std::nullopt},
    {"oversizeAnswer", std::nullopt, std::nullopt, QStringLiteral("1.3"), 200, kHuge, true, std::nullopt,
     std::nullopt},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecisionCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const DecisionCase &row, std::ostream *os)
{
    *os << row.name;
}

// WithParamInterface adds only GetParam(). TestWithParam would bring in ::testing::Test a second
// time, next to the one the fixture already has.
class UpdateDecisionTest : public UpdateCheckerTest, public ::testing::WithParamInterface<DecisionCase>
{
};

TEST_P(UpdateDecisionTest, AnswersAndRecordsAsTheRowSays)
{
    const DecisionCase &row = GetParam();
    // A field without a value leaves its key absent, because SetUp() has just cleared the
    // settings.
    if (row.lastCheckSecondsFromNow)
        setLastCheck(kNow.addSecs(*row.lastCheckSecondsFromNow));
    if (row.cachedBefore)
        setCached(*row.cachedBefore);
    // Read back after planting, so a row without a lookup can prove that the check left the date
    // alone, whether it was there or not.
    const auto dateBefore = storedLastCheck();
    server.answer.status = row.status;
    server.answer.body = row.body;

    UpdateChecker checker(config(row.currentVersion), [] { return kNow; });
    const Outcome outcome = run(checker);

    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_EQ(outcome.version, row.answer);
    EXPECT_EQ(storedCached(), row.cachedAfter);
    if (row.lookup) {
        // Fatal, because the checks below it make sense only if a request went out.
        ASSERT_EQ(server.requests.size(), 1);
        // After a lookup the answer always comes in a later turn of the event loop.
        EXPECT_FALSE(outcome.synchronous);
        // Written whatever the answer was.
        EXPECT_EQ(storedLastCheck(), kNow);
    } else {
        // An answer from the cache must come inside the call itself and must not renew the date;
        // otherwise frequent checks would put off the next lookup for ever.
        EXPECT_TRUE(server.requests.isEmpty());
        EXPECT_TRUE(outcome.synchronous);
        EXPECT_EQ(storedLastCheck(), dateBefore);
    }
}

// ValuesIn() makes one test per row, and the lambda names it after the row, so a single case can
// be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Rows, UpdateDecisionTest, ::testing::ValuesIn(kDecisionCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Before any lookup ----------------------------------------------------------------------------

TEST_F(UpdateCheckerTest, AForeignIdentifierNeverLooksAndWritesNothing)
{
    server.answer.body = answerWithVersion("9.9");
    // Empty, another application, the right text in capitals, and the right text with a trailing
    // space: the identifier has to match exactly.
    for (const QString &identifier : {QString(), QStringLiteral("com.example.other"), QStringLiteral("COM.VELMARIND.MAC"),
                                      QStringLiteral("com.velmarind.mac ")}) {
        UpdateCheckConfig c = config();
        c.applicationIdentifier = identifier;
        UpdateChecker checker(c, [] { return kNow; });
        const Outcome outcome = run(checker);
        EXPECT_EQ(outcome.calls, 1) << identifier.toStdString();
        EXPECT_TRUE(outcome.synchronous);
        EXPECT_FALSE(outcome.version);
    }
    // Checked once after the loop, which covers all four identifiers, since neither the server's
    // list nor the settings are reset between passes.
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_FALSE(storedLastCheck());
    EXPECT_FALSE(storedCached());
}

TEST_F(UpdateCheckerTest, AnAddressThatCannotBeFormedAnswersAtOnceWithoutADate)
{
    struct Address
    {
        QString text;
        bool allowLoopbackHttp;
    };
    // The rows lack a usable address, a scheme or a host, or have a scheme that isn't allowed. The
    // last one is the working test server, refused only because its flag is false.
    const Address addresses[] = {
        {QString(), true},
        {QStringLiteral("not an address"), true},
        {QStringLiteral("/lookup"), true},
        {QStringLiteral("https:///lookup"), true},
        {QStringLiteral("ftp://127.0.0.1/lookup"), true},
        {QStringLiteral("file:///etc/passwd"), true},
        // Plain http only to a loopback host, and only when the config allows it.
        {QStringLiteral("http://example.com/lookup"), true},
        {server.address(), false},
    };
    server.answer.body = answerWithVersion("9.9");
    for (const Address &address : addresses) {
        UpdateCheckConfig c = config();
        c.lookupAddress = address.text;
        c.allowLoopbackHttp = address.allowLoopbackHttp;
        // Asks the address rule directly as well, so a failure shows whether the rule or the
        // checker's use of it is at fault.
        EXPECT_FALSE(lookupURL(c)) << address.text.toStdString();
        UpdateChecker checker(c, [] { return kNow; });
        const Outcome outcome = run(checker);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.synchronous) << address.text.toStdString();
        EXPECT_FALSE(outcome.version);
    }
    EXPECT_TRUE(server.requests.isEmpty());
    // A date written in one pass would make the later ones answer from the cache and hide their
    // result, and it would hold back a real lookup for a day.
    EXPECT_FALSE(storedLastCheck());
}

TEST_F(UpdateCheckerTest, TheDefaultConfigTakesTheBuildsAddressesAndNamesTheApplication)
{
    UpdateCheckConfig c = defaultUpdateCheckConfig();
    EXPECT_EQ(c.applicationIdentifier, QStringLiteral("com.velmarind.mac"));
    EXPECT_FALSE(c.allowLoopbackHttp);
    EXPECT_EQ(c.lookupAddress, updateLookupAddress());
    EXPECT_EQ(c.appStorePageAddress, productPageAddress());
    // A packager's address goes through the same rule: https only.
    c.lookupAddress = QStringLiteral("https://updates.example.org/lookup");
    // lookupURL() appends the query with the identifier and the country itself; the configured
    // address carries neither.
    const auto url = lookupURL(c);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toString(), QStringLiteral("https://updates.example.org/lookup?bundleId=com.velmarind.mac&country=us"));
    c.lookupAddress = QStringLiteral("http://updates.example.org/lookup");
    EXPECT_FALSE(lookupURL(c));
}

TEST_F(UpdateCheckerTest, NoLookupAddressAsksNothingAndIgnoresACachedAnswer)
{
    // Another build's answer, fresh and newer, is in the settings.
    QSettings settings;
    // An age of zero would normally let the cache answer, and 9.0 is newer than 1.3. Getting no
    // version therefore shows that the missing address is noticed before the cache is used.
    settings.setValue(QLatin1String(kAppUpdateLastCheckDateKey), kNow);
    settings.setValue(QLatin1String(kAppUpdateCachedVersionKey), QStringLiteral("9.0"));
    settings.sync();
    UpdateCheckConfig c = config();
    c.lookupAddress.clear();
    UpdateChecker checker(c, [] { return kNow; });
    const Outcome outcome = run(checker);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.synchronous);
    EXPECT_FALSE(outcome.version);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdateCheckerTest, TheLookupIsOneGetOfTheQueryForTheApplication)
{
    server.answer.body = answerWithVersion("1.4");
    UpdateChecker checker(config(), [] { return kNow; });
    run(checker);
    // Exactly one request, compared as a whole request line, so a change of method, path,
    // parameter order or country fails here.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first(), QStringLiteral("GET /lookup?bundleId=com.velmarind.mac&country=us HTTP/1.1"));
}

TEST_F(UpdateCheckerTest, AnEmptyCurrentVersionCountsAsZero)
{
    // 0.1 is older than the fixture's usual 1.3, so it can be reported only if the empty version
    // ranks below it.
    server.answer.body = answerWithVersion("0.1");
    UpdateChecker checker(config(QString()), [] { return kNow; });
    EXPECT_EQ(run(checker).version, QStringLiteral("0.1"));
}

// ---- Failed transfers -------------------------------------------------------------------------------

TEST_F(UpdateCheckerTest, AFailedTransferWritesTheDateAndHoldsTheNextLookupForADay)
{
    setCached(QStringLiteral("1.5"));
    UpdateCheckConfig c = config();
    {
        // A port nobody listens on.
        QTcpServer closed;
        // Port 0 lets the system pick a free port. The number is read while the server is alive;
        // leaving the block destroys it and closes the port, so the lookup then finds no listener.
        ASSERT_TRUE(closed.listen(QHostAddress(QHostAddress::LocalHost), 0));
        c.lookupAddress = QStringLiteral("http://127.0.0.1:%1/lookup").arg(closed.serverPort());
    }
    // Captured by reference in the clock, so the test can move time forward by assigning to it.
    QDateTime now = kNow;
    UpdateChecker checker(c, [&now] { return now; });
    const Outcome failed = run(checker);
    EXPECT_EQ(failed.calls, 1);
    EXPECT_FALSE(failed.synchronous);
    EXPECT_FALSE(failed.version);
    // The date is recorded although the transfer failed, while the cached 1.5 stays. Together they
    // let the next check within a day answer without the network.
    EXPECT_EQ(storedLastCheck(), kNow);
    EXPECT_EQ(storedCached(), QStringLiteral("1.5"));

    // An hour later the cache of the last good lookup answers, without the network.
    now = kNow.addSecs(3600);
    // The address works now and offers 9.9, so getting 1.5 proves that the date alone held the
    // lookup back.
    c.lookupAddress = server.address();
    server.answer.body = answerWithVersion("9.9");
    // A new checker, as after a restart: what it knows of the failed check comes from the
    // settings.
    UpdateChecker later(c, [&now] { return now; });
    const Outcome cached = run(later);
    EXPECT_TRUE(cached.synchronous);
    EXPECT_EQ(cached.version, QStringLiteral("1.5"));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdateCheckerTest, ASilentServerEndsAsNoNewerVersionAfterTheTimeOut)
{
    server.answer.silent = true;
    UpdateCheckConfig c = config();
    // Far below the 10 seconds run() waits, so the completion has to come from the checker's own
    // time-out.
    c.transferTimeout = std::chrono::milliseconds(300);
    UpdateChecker checker(c, [] { return kNow; });
    const Outcome outcome = run(checker);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.version);
    EXPECT_EQ(storedLastCheck(), kNow);
}

TEST_F(UpdateCheckerTest, ATooLargeAnswerWithoutALengthIsRefused)
{
    server.answer.body = kHuge;
    // With no length announced, the size shows only as the bytes arrive, so a check of the header
    // alone would let this body through.
    server.answer.sendContentLength = false;
    UpdateChecker checker(config(), [] { return kNow; });
    const Outcome outcome = run(checker);
    EXPECT_FALSE(outcome.version);
    EXPECT_FALSE(storedCached());
}

TEST_F(UpdateCheckerTest, ADateThatIsNotADateCountsAsNoDate)
{
    // The text is a valid QVariant but converts to an invalid QDateTime. If it passed for a recent
    // date, the cached 1.4 would be the answer; 1.6 and the single request show that a lookup took
    // place.
    QSettings().setValue(QLatin1String(kAppUpdateLastCheckDateKey), QStringLiteral("yesterday"));
    setCached(QStringLiteral("1.4"));
    server.answer.body = answerWithVersion("1.6");
    UpdateChecker checker(config(), [] { return kNow; });
    const Outcome outcome = run(checker);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(outcome.version, QStringLiteral("1.6"));
}

} // namespace
} // namespace vm
