/*
 * Checks the integer expression evaluator and the plain whole-number field parsers against fixed
 * tables, and the evaluator also against node's own eval. Expressions with known answers, and
 * thousands of seeded random ones, are evaluated both here and in node; both results are reduced
 * to the same text, a decimal integer or "none", so that errors, infinities and NaN compare as
 * equal. Texts that the two are meant to read differently stay out of the node comparison. A
 * separate test pins the limits on length and nesting.
 */
#include <gtest/gtest.h>

#include "model/NumberEntry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <limits>
#include <random>

using namespace vm;

namespace {

// What node makes of each text as a script, truncated as the evaluator truncates: the
// integer's decimal text, or "none" for errors and non-numbers. One node process for all.
QStringList truncatedInNode(const QStringList &texts)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        ADD_FAILURE() << "node is not installed (scripts/deps.sh lists nodejs)";
        return {};
    }
    // The directory and the file in it are deleted when dir goes out of scope, so it has to
    // outlive the node process that reads the file.
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("expressions.json"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QJsonDocument(QJsonArray::fromStringList(texts)).toJson());
    // Closing flushes the buffered text to disk; node, started below, could otherwise find an
    // empty or cut-off file.
    file.close();

    // With -e there is no script path, so the file name passed after the script is
    // process.argv[1]. The indirect call (0, eval) runs each text in the global scope, out of
    // reach of the locals text and value. BigInt prints every digit of a large double:
    // 9223372036854774784 stays as it is, where Number's own toString gives 9223372036854775000.
    // It also turns the -0 that Math.trunc(-0.5) yields into "0".
    const QString script = QStringLiteral(R"(
const texts = JSON.parse(require('fs').readFileSync(process.argv[1], 'utf8'));
const answers = texts.map((text) => {
  let value;
  try { value = (0, eval)(text); } catch (e) { return 'none'; }
  if (typeof value !== 'number' || !Number.isFinite(value)) return 'none';
  const whole = Math.trunc(value);
  if (whole < -(2 ** 63) || whole >= 2 ** 63) return 'none';
  return BigInt(whole).toString();
});
process.stdout.write(JSON.stringify(answers));
)");
    QProcess process;
    process.start(node, {QStringLiteral("-e"), script, input});
    // waitForFinished also answers false when node could not start or ran for over a minute. The
    // empty list returned then fails both callers, which compare it with a list that is not empty.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "node failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    // Answers keep the order of the texts, which is what lets the callers pair them by index.
    QStringList answers;
    for (const QJsonValue &v : QJsonDocument::fromJson(process.readAllStandardOutput()).array())
        answers << v.toString();
    return answers;
}

QString asText(const std::optional<int64_t> &value)
{
    // "none" must stay the same word as in the node script, since the two sides are compared as
    // text.
    return value ? QString::number(*value) : QStringLiteral("none");
}

// Random arithmetic in the evaluator's character set: decimals, signs (sometimes doubled into
// "--", which JavaScript rejects), + - * /, ** with small whole exponents (sometimes after a
// signed operand, also a syntax error there), parentheses, optional spaces. Never a leading
// zero or a comment, where this evaluator deliberately reads differently.
class ExpressionGenerator
{
public:
    // One seed repeats one sequence of texts, so a failing run can be repeated. Another standard
    // library may still give other texts, because the mapping inside uniform_int_distribution is
    // left to the implementation.
    explicit ExpressionGenerator(unsigned seed) : m_random(seed) {}

    QString next()
    {
        QString text = expression(0);
        // One text in ten is mutated. This can also bring in the leading zeros and comment marks
        // that readsLikeJavaScript() filters out afterwards.
        if (pick(10) == 0)
            text = mutate(text);
        return text;
    }

private:
    QString expression(int depth)
    {
        // Depth grows by one with each nested expression, and from depth 5 on only a number is
        // made, so the recursion ends.
        if (depth > 4)
            return number();
        // At the top level the pick stops at 5, so the text gets an operator or parentheses;
        // deeper down, 6 to 8 fall to the default, a plain number one time in three. Operands are
        // joined without parentheses, so the text alone decides the grouping: the operand 1+2
        // followed by *3 reads as 1+2*3.
        switch (pick(depth == 0 ? 6 : 9)) {
        case 0:
        case 1:
            return operand(depth) + space() + QChar(u"+-*/"[pick(4)]) + space() + operand(depth);
        case 2:
            return expression(depth + 1) + space() + QChar(u"+-"[pick(2)]) + space() + expression(depth + 1);
        case 3:
            return operand(depth) + space() + QStringLiteral("**") + space() + exponent();
        case 4:
            return QChar(u"+-"[pick(2)]) + space() + operand(depth);
        case 5:
            return QLatin1Char('(') + expression(depth + 1) + QLatin1Char(')');
        default:
            return number();
        }
    }

    QString operand(int depth) { return pick(3) == 0 ? expression(depth + 1) : number(); }

    QString exponent()
    {
        static const char *const exponents[] = {"0", "1", "2", "3", "4", "5", "-1", "-2", "(2)", "0.5"};
        return QString::fromLatin1(exponents[pick(std::size(exponents))]);
    }

    QString number()
    {
        switch (pick(7)) {
        case 0:
            return QStringLiteral("0");
        case 1:
            return QString::number(1 + pick(9)) + QLatin1Char('.') + QString::number(pick(100));
        case 2:
            return QLatin1Char('.') + QString::number(1 + pick(99));
        case 3:
            return QString::number(1 + pick(99)) + QLatin1Char('.');
        case 4:
            // Two parts of up to eight digits make up to sixteen, enough to pass 2^53
            // (9007199254740992), beyond which a double no longer holds every integer and both
            // sides must round alike.
            return QString::number(1 + pick(99999999)) + QString::number(1 + pick(99999999));
        default:
            return QString::number(1 + pick(999));
        }
    }

    QString space() { return pick(4) == 0 ? QStringLiteral(" ") : QString(); }

    // A dropped, doubled or inserted character: mostly syntax errors, which must agree too.
    QString mutate(QString text)
    {
        // The text must not be empty, since pick(0) has no range. The position is that of an
        // existing character, so an insertion lands before some character and not after the last
        // one.
        const qsizetype at = pick(static_cast<unsigned>(text.size()));
        switch (pick(3)) {
        case 0:
            return text.remove(at, 1);
        case 1:
            return text.insert(at, text.at(at));
        default:
            return text.insert(at, QChar(u"+-*/(). 1"[pick(9)]));
        }
    }

    // n must be at least 1: the distribution includes both ends, and 0 - 1 would wrap to the
    // largest unsigned value.
    unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(m_random); }

    std::mt19937 m_random;
};

bool readsLikeJavaScript(const QString &text)
{
    // A 0 is leading when a digit follows it and neither a digit nor a dot precedes it: 05 and (05
    // match, 105 and 1.05 do not.
    static const QRegularExpression leadingZero(QStringLiteral("(^|[^0-9.])0[0-9]"));
    return !text.contains(QLatin1String("//")) && !text.contains(QLatin1String("/*"))
           && !leadingZero.match(text).hasMatch();
}

} // namespace

TEST(EvaluateIntExpression, Table)
{
    struct Row
    {
        const char *text;
        std::optional<int64_t> expected;
        bool sameAsNode; // false where this evaluator reads deliberately otherwise
    };
    const std::optional<int64_t> none;
    // Some rows pin rules that are easily lost: -7/2 truncates toward zero, to -3 and not -4;
    // 2**3**2 groups from the right, 2**9 = 512; 1**(9**999) is 1 to the power of infinity, NaN in
    // JavaScript although C's pow returns 1. 9223372036854774784 is 2^63 - 1024, the largest
    // double below the limit, while -2^63 is itself a double and in range.
    const Row rows[] = {
        {"  12  ", 12, true},
        {"\t12\t", 12, true},
        {"\u00a012\u00a0", 12, true},
        {"3*4", 12, true},
        {"(2+3)*4", 20, true},
        {"7/2", 3, true},
        {"-7/2", -3, true},
        {"0.9", 0, true},
        {"-0.5", 0, true},
        {"2.5*4", 10, true},
        {"2.9", 2, true},
        {".5*4", 2, true},
        {"5.*2", 10, true},
        {"0.29*100", 28, true}, // 28.999999999999996, as in any browser
        {"2**3", 8, true},
        {"2 ** 3", 8, true},
        {"2**3**2", 512, true},
        {"(2**3)**2", 64, true},
        {"2**-1", 0, true},
        {"(-2)**3", -8, true},
        {"1.5**2*4", 9, true},
        {"-2**2", none, true},
        {"2**-2**2", none, true},
        {"2* *3", none, true},
        {"5- -3", 8, true},
        {"5--3", none, true},
        {"--5", none, true},
        {"++5", none, true},
        {"+-5", -5, true},
        {"-+5", -5, true},
        {"- - 5", 5, true},
        {"-(3)", -3, true},
        {"(((7)))", 7, true},
        {"1/0", none, true},
        {"-1/0", none, true},
        {"0/0", none, true},
        {"9**99", none, true},
        {"1**(9**999)", none, true},
        {"(-1)**(-(9**999))", none, true},
        {"9223372036854775807", none, true}, // rounds to 2^63
        {"9223372036854774784", 9223372036854774784, true},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min(), true},
        {"", none, true},
        {"   ", none, true},
        {"()", none, true},
        {"(1", none, true},
        {"1)", none, true},
        {"1 2", none, true},
        {"1.2.3", none, true},
        {".", none, true},
        {"(1)(2)", none, true},
        {"/1/", none, true},
        {"abc", none, true},
        {"12px", none, true},
        // Deliberately different from a JavaScript engine:
        {"010", 10, false},   // no octal
        {"08", 8, false},
        {"010.5", 10, false},
        {"3//2", none, false}, // no comments
        {"/**/3", none, false},
        {"1e3", none, false},  // only digits and "+-*/() ."
        {"3\t+4", none, false},
        {"3\n", none, false},
        {"\u00bd", none, false},
        {"\u00b2", none, false},
        {"\u0663", none, false},
    };
    QStringList forNode;
    QStringList expectedForNode;
    for (const Row &row : rows) {
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(asText(evaluateIntExpression(text)), asText(row.expected)) << row.text;
        // Both lists grow in step, so one node run after the loop can answer for the whole table.
        if (row.sameAsNode) {
            forNode << text;
            expectedForNode << asText(row.expected);
        }
    }
    EXPECT_EQ(truncatedInNode(forNode), expectedForNode);
}

TEST(EvaluateIntExpression, AgreesWithNodeOnGeneratedExpressions)
{
    ExpressionGenerator generator(20240611);
    QStringList texts;
    // The loop counts accepted texts, so each discarded one is replaced and the comparison keeps
    // its size.
    while (texts.size() < 4000) {
        const QString text = generator.next();
        if (readsLikeJavaScript(text))
            texts << text;
    }
    const QStringList fromNode = truncatedInNode(texts);
    // This has to end the test: after a node failure the list is empty, and fromNode[i] below
    // would read out of range.
    ASSERT_EQ(fromNode.size(), texts.size());
    int values = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString ours = asText(evaluateIntExpression(texts[i]));
        EXPECT_EQ(ours, fromNode[i]) << texts[i].toStdString();
        values += ours != QLatin1String("none");
    }
    // The generator must mostly make valid arithmetic, or the comparison proves little.
    EXPECT_GT(values, texts.size() / 2);
}

TEST(EvaluateIntExpression, CapsLengthAndNestingAtTheirBounds)
{
    // Length: the text as given, surrounding spaces included.
    const QString sum = QStringLiteral("2") + QStringLiteral("+0").repeated(127);
    // 1 + 127 * 2 = 255 characters, so one trailing space makes 256, which must pass, and two make
    // 257, which must not, although the sum inside is the same.
    ASSERT_EQ(sum.size(), 255);
    EXPECT_EQ(evaluateIntExpression(sum + QStringLiteral(" ")), 2);
    EXPECT_EQ(evaluateIntExpression(sum + QStringLiteral("  ")), std::nullopt);

    // n levels: the opening tokens taken in turn, then "1" and the closing parentheses.
    auto levels = [](const QStringList &openings, int n) {
        // With the openings "(", "1**", "-" and n = 4 this builds (1**-(1)); only the parentheses
        // need closing.
        QString text;
        int parentheses = 0;
        for (int i = 0; i < n; ++i) {
            text += openings[i % openings.size()];
            parentheses += openings[i % openings.size()] == QLatin1String("(");
        }
        return text + QStringLiteral("1") + QStringLiteral(")").repeated(parentheses);
    };
    // Parentheses, signs and chained powers each add levels, and the last entry mixes them to show
    // that they share one count. The signs alternate because "--" and "++" are errors in
    // themselves.
    const QStringList builders[] = {
        {QStringLiteral("(")},
        {QStringLiteral("-"), QStringLiteral("+")},
        {QStringLiteral("1**")},
        {QStringLiteral("("), QStringLiteral("1**"), QStringLiteral("-")},
    };
    for (const QStringList &openings : builders) {
        const QString deepest = levels(openings, kMaxExpressionNesting);
        // Otherwise the deepest text could be refused for its length, and the nesting limit would
        // go untested.
        ASSERT_LE(deepest.size(), kMaxExpressionLength) << deepest.toStdString();
        EXPECT_TRUE(evaluateIntExpression(deepest)) << deepest.toStdString();
        const QString tooDeep = levels(openings, kMaxExpressionNesting + 1);
        EXPECT_EQ(evaluateIntExpression(tooDeep), std::nullopt) << tooDeep.toStdString();
    }
    // Width is no depth: many shallow groups are fine.
    EXPECT_EQ(evaluateIntExpression(QStringLiteral("(1)+").repeated(60) + QStringLiteral("1")), 61);
}

TEST(PlainNumbers, DecimalIntegersAndDigitsOnlyFields)
{
    struct Row
    {
        const char *text;
        std::optional<int64_t> decimal;   // parseDecimalInteger
        // Typing may pass through texts that are no value yet, so the empty text and digits beyond
        // the int64_t range are let through here; a sign is not.
        bool partialOk;                   // acceptsPartialWholeNumber
        // An empty field counts as 0, where parseDecimalInteger() finds no value, and signed texts
        // give none, where parseDecimalInteger() reads them.
        std::optional<int64_t> fieldValue; // wholeNumberFieldValue
    };
    const std::optional<int64_t> none;
    const Row rows[] = {
        {"", none, true, 0},
        {"7", 7, true, 7},
        {"007", 7, true, 7},
        {"+7", 7, false, none},
        {"-7", -7, false, none},
        {"+", none, false, none},
        {"-", none, false, none},
        {"+-7", none, false, none},
        {" 7", none, false, none},
        {"7.0", none, false, none},
        {"3*", none, false, none},
        {"9223372036854775807", std::numeric_limits<int64_t>::max(), true, std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min(), false, none},
        {"9223372036854775808", none, true, none},
        {"\u00bd", none, true, none}, // numeric while typing, no number when finished
        {"\u0663", none, true, none},
    };
    for (const Row &row : rows) {
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(parseDecimalInteger(text), row.decimal) << row.text;
        EXPECT_EQ(acceptsPartialWholeNumber(text), row.partialOk) << row.text;
        EXPECT_EQ(wholeNumberFieldValue(text), row.fieldValue) << row.text;
    }
}
