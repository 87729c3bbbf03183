// The After Effects script: golden scripts of small projects, the documented figures, and every
// script read as ECMAScript 3 by acorn and run twice in node against stand-ins for the After
// Effects objects (tests/data/exports/aescript/run_in_mock.js).

#include "DesignFixtures.h"

#include "exports/AfterEffectsScript.h"
#include "support/LocaleRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <ostream>

namespace vm {

// Failures name the composition.
void PrintTo(const AfterEffectsComposition &composition, std::ostream *out)
{
    *out << '"' << composition.name.toStdString() << "\" " << composition.width << " x " << composition.height;
}

namespace {

using test::makeScreen;

// Fixed, because the script header prints the generation day; with today's date the golden scripts
// would differ on each new day.
const QDate kDate(2026, 3, 7);
// Part of the golden scripts, since the project name is written into them; changing it means
// writing the goldens again.
const QString kProjectName = QStringLiteral("Show: Main/Side");

// A Graphite screen with a corner, a triangle and two big triangles, on a canvas with offsets.
std::vector<ScreenWall> graphiteWithTiles()
{
    // One screen carries all three kinds of special tile at once, so a single golden script covers
    // corner, triangle and big triangle masks together with the shift that the canvas offsets give
    // them.
    return {makeScreen(10, 3).named(QStringLiteral("Arch")).with([](ScreenWall &w) {
        w.cornerTiles = {CornerPosition::tr};
        w.triangleTiles = {TrianglePosition::tl};
        w.bigTriangleTiles = {BigTrianglePosition::bl, BigTrianglePosition::br};
        w.manualCanvasWidth = 2200;
        w.manualCanvasHeight = 1200;
        w.manualCanvasOffsetX = 100;
        w.manualCanvasOffsetY = 50;
        // A screen that leaves the frequency alone is written at 60.0, so this one puts another
        // frame rate into a golden script.
        w.frequency = Frequency::hz50;
    })};
}

struct Fixture
{
    // Used twice: as the trace text of a failure and as the base name of the golden script, so
    // "lone" is compared with exports/aescript/lone.jsx. Renaming a fixture means renaming its
    // golden too.
    const char *name;
    std::vector<ScreenWall> walls;
};

std::vector<Fixture> fixtures()
{
    // The last fixture has no screens at all. Its script must still parse, create the two folders
    // and raise one alert that claims 0 compositions, because expectSoundRuns asks the same of it
    // as of the others.
    return {{"lone", test::loneScreens()},
            {"group", test::groupWithManualCanvas()},
            {"mixed", test::mixedGroup()},
            {"graphite", graphiteWithTiles()},
            {"empty", {}}};
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A golden that cannot be opened reads as empty, so the comparison fails with the whole script
    // shown instead of stopping the test. Without the Text flag no line ending is translated,
    // which keeps the comparison exact to the byte.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The script run `runs` times in the stand-in project, which may hold the user's own items
// first, and in which the user may work between runs (see run_in_mock.js; a step's
// "scriptText" is the script of the later runs): one state per run.
QJsonArray runInMock(const QString &script, int runs = 2, const QJsonArray &userItems = {},
                     const QJsonArray &userSteps = {})
{
    // Declared before the process, so it is destroyed after it: node has ended, or has been killed
    // by the QProcess destructor, before the directory with its scripts is removed.
    QTemporaryDir dir;
    // The file is closed when the lambda returns, which flushes it. Node must not be started
    // before that, or it could read a script that is cut short.
    const auto written = [&](const QString &name, const QString &text) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            ADD_FAILURE() << "cannot write " << path.toStdString();
        file.write(text.toUtf8());
        return path;
    };
    const QString path = written(QStringLiteral("script.jsx"), script);
    // The steps are copied one by one because a script text can be long: the text goes to a file
    // of its own and the step carries that file's path under "script" instead of "scriptText".
    QJsonArray steps;
    for (const QJsonValue &value : userSteps) {
        QJsonObject step = value.toObject();
        if (step.contains(QStringLiteral("scriptText"))) {
            // The number is the step's index, which keeps the names apart: a text in the fifth
            // step becomes script4.jsx, while the first script has no number. take() removes the
            // text from the step as it reads it, so it is not passed on to node as well.
            step.insert(QStringLiteral("script"), written(QStringLiteral("script%1.jsx").arg(steps.size()),
                                                          step.take(QStringLiteral("scriptText")).toString()));
        }
        steps.append(step);
    }
    QProcess node;
    // The arguments are given as a list and no shell is involved, so quotes and spaces inside the
    // JSON need no escaping here. Their order is the contract with run_in_mock.js: script path,
    // number of runs, the user's items, the steps.
    node.start(QStringLiteral("node"), {test::dataPath(QStringLiteral("exports/aescript/run_in_mock.js")), path,
                                        QString::number(runs),
                                        QString::fromUtf8(QJsonDocument(userItems).toJson(QJsonDocument::Compact)),
                                        QString::fromUtf8(QJsonDocument(steps).toJson(QJsonDocument::Compact))});
    // waitForFinished also returns false when node could not be started or is still running after
    // 60 seconds, so a missing node and an endless loop in the script both end in this branch.
    if (!node.waitForFinished(60000) || node.exitCode() != 0) {
        ADD_FAILURE() << "node refused the script: " << node.readAllStandardOutput().toStdString()
                      << node.readAllStandardError().toStdString();
        // Callers get an empty array after the failure is recorded. Reading at(0) of it gives an
        // undefined value that turns into an empty object, so their expectations fail but nothing
        // crashes.
        return {};
    }
    // Output that is not the expected JSON object gives an empty array here; callers notice it by
    // the number of states or by the values they miss.
    const QJsonArray states = QJsonDocument::fromJson(node.readAllStandardOutput()).object().value(QStringLiteral("runs")).toArray();
    // The error must be present and null in each state. A missing key gives an undefined value,
    // for which isNull() is false, so a state without the key fails as well.
    for (const QJsonValue &state : states)
        EXPECT_TRUE(state.toObject().value(QStringLiteral("error")).isNull())
            << state.toObject().value(QStringLiteral("error")).toString().toStdString();
    return states;
}

QJsonArray comps(const QJsonObject &state)
{
    // The order of the project's items is kept. Tests compare compNames with an exact list and
    // index into this array, so sorting or grouping here would break them.
    QJsonArray result;
    for (const QJsonValue &item : state.value(QStringLiteral("items")).toArray())
        if (item.toObject().value(QStringLiteral("type")).toString() == QStringLiteral("comp"))
            result.append(item);
    return result;
}

QJsonObject compNamed(const QJsonObject &state, const QString &name)
{
    // The first match wins. Where two compositions share a name, as in the test with the user's
    // own "R", index into comps() instead.
    for (const QJsonValue &comp : comps(state))
        if (comp.toObject().value(QStringLiteral("name")).toString() == name)
            return comp.toObject();
    ADD_FAILURE() << "no composition " << name.toStdString();
    return {};
}

QStringList compNames(const QJsonObject &state)
{
    QStringList names;
    for (const QJsonValue &comp : comps(state))
        names << comp.toObject().value(QStringLiteral("name")).toString();
    return names;
}

// The count the alert claims.
int alertCount(const QJsonObject &state)
{
    // Returns -1 unless there is exactly one alert and it opens with the expected sentence. No
    // composition count can equal -1, so a missing, doubled or reworded alert fails the caller's
    // comparison. "Velmarind: Created 2 composition(s) for 'P'." gives 2.
    const QJsonArray alerts = state.value(QStringLiteral("alerts")).toArray();
    if (alerts.size() != 1)
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Velmarind: Created (\\d+) composition\\(s\\)")).match(alerts[0].toString());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The labels and region outlines are guides, seen while designing and never rendered; the
// special-tile masks are content. Every label has a size After Effects takes.
void expectGuidesAndLabels(const QJsonObject &comp)
{
    for (const QJsonValue &value : comp.value(QStringLiteral("layers")).toArray()) {
        const QJsonObject layer = value.toObject();
        const QString kind = layer.value(QStringLiteral("kind")).toString();
        const QString name = layer.value(QStringLiteral("name")).toString();
        // Many layers pass through the same expectations, so the trace names composition, kind and
        // layer; without it a failure would not tell which one is meant.
        SCOPED_TRACE(comp.value(QStringLiteral("name")).toString().toStdString() + " / " + kind.toStdString() + " "
                     + name.toStdString());
        if (kind == QStringLiteral("text")) {
            EXPECT_TRUE(layer.value(QStringLiteral("guideLayer")).toBool());
            const QJsonValue size =
                layer.value(QStringLiteral("values")).toObject().value(QStringLiteral("Source Text")).toObject().value(QStringLiteral("fontSize"));
            EXPECT_TRUE(size.isDouble() && size.toDouble() >= 1) << size.toDouble();
        } else if (kind == QStringLiteral("shape")) {
            // One comparison covers both kinds of shape: the name prefix marks a region outline,
            // which has to be a guide, and a shape without it is a tile mask, which must not be
            // one or it would be missing from the render.
            EXPECT_EQ(layer.value(QStringLiteral("guideLayer")).toBool(), name.startsWith(QStringLiteral("SCREEN: ")));
        } else {
            // Covers the remaining kinds, such as nested compositions and the designer's solids.
            // As guides they would vanish from the exported picture.
            EXPECT_FALSE(layer.value(QStringLiteral("guideLayer")).toBool());
        }
    }
}

// What every run must show: one undo group around everything it changed, every composition
// within After Effects' sizes, the comps it claims are there, once each, filed in the two
// folders, and a second run leaves the same set.
void expectSoundRuns(const QJsonArray &states)
{
    // An ASSERT leaves this function only, not the test that called it, so a caller that goes on
    // to read the states must cope with missing ones. The 2 matches the default number of runs of
    // runInMock.
    ASSERT_EQ(states.size(), 2);
    for (const QJsonValue &value : states) {
        const QJsonObject state = value.toObject();
        // The five expectations belong together: one group begun under the script's name, ended
        // once, none left open, none inside another, and no change made outside it. Then a single
        // undo takes back the whole run.
        const QJsonObject undo = state.value(QStringLiteral("undo")).toObject();
        EXPECT_EQ(undo.value(QStringLiteral("begun")).toArray(), QJsonArray{QStringLiteral("Velmarind")});
        EXPECT_EQ(undo.value(QStringLiteral("ended")).toInt(), 1);
        EXPECT_EQ(undo.value(QStringLiteral("open")).toInt(), 0);
        EXPECT_FALSE(undo.value(QStringLiteral("nested")).toBool());
        EXPECT_TRUE(undo.value(QStringLiteral("changesOutside")).toArray().isEmpty())
            << QJsonDocument(undo).toJson().toStdString();
        // Looks at the requested sizes, not at the finished compositions, with both limits
        // allowed. A run that reuses its compositions makes no such calls and passes this loop
        // without a check.
        for (const QJsonValue &call : state.value(QStringLiteral("addCompCalls")).toArray()) {
            for (const char *side : {"width", "height"}) {
                const double pixels = call.toObject().value(QLatin1String(side)).toDouble();
                EXPECT_TRUE(pixels >= 4 && pixels <= 30000) << call.toObject().value(QStringLiteral("name")).toString().toStdString();
            }
        }
        const QStringList names = compNames(state);
        // The alert counts compositions that were reused as well as new ones, because the second
        // run must claim the same total. This holds only when the project has no compositions of
        // the user, so tests that add some cannot use this function.
        EXPECT_EQ(alertCount(state), names.size());
        // Putting the names in a set drops duplicates; a smaller set means two compositions share
        // a name.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join(u'|').toStdString();
        // A variable that escapes from the script's wrapping function would show up here. This is
        // also what catches a name that breaks out of its string and runs as code, as
        // HostileNamesStayData tries.
        EXPECT_TRUE(state.value(QStringLiteral("globals")).toArray().isEmpty());
        EXPECT_EQ(state.value(QStringLiteral("bitsPerChannel")).toInt(), 32);
        for (const QJsonValue &comp : comps(state)) {
            expectGuidesAndLabels(comp.toObject());
            const QString folder = comp.toObject().value(QStringLiteral("folder")).toString();
            EXPECT_TRUE(folder == QStringLiteral("Design Content Here") || folder == QStringLiteral("Content Layout for Export"))
                << comp.toObject().value(QStringLiteral("name")).toString().toStdString();
            for (const QJsonValue &layer : comp.toObject().value(QStringLiteral("layers")).toArray()) {
                if (layer.toObject().value(QStringLiteral("kind")).toString() == QStringLiteral("comp")) {
                    // Asked on both runs: a second run that replaced a design composition instead
                    // of reusing it would leave the export composition pointing at a removed item.
                    EXPECT_TRUE(layer.toObject().value(QStringLiteral("sourceAlive")).toBool());
                }
            }
        }
        // Each comparison adds 0 or 1. The total must be 2 after the second run too, so the script
        // has to find its folders again instead of adding another pair.
        int folders = 0;
        for (const QJsonValue &item : state.value(QStringLiteral("items")).toArray())
            folders += item.toObject().value(QStringLiteral("type")).toString() == QStringLiteral("folder");
        EXPECT_EQ(folders, 2);
    }
    // Compares the complete items and not just their names: folders, sizes, guides and layers must
    // come out the same, in the same order.
    EXPECT_EQ(states[0].toObject().value(QStringLiteral("items")), states[1].toObject().value(QStringLiteral("items")));
}

// ExtendScript may read a file without a byte-order mark in the system's code page: the script
// holds no byte beyond ASCII.
void expectAscii(const QString &script)
{
    const QByteArray bytes = script.toUtf8();
    // The cast matters where char is signed: the bytes of a non-ASCII character in UTF-8 would
    // then be negative and would never compare as greater than 0x7f.
    const auto wide = std::find_if(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c > 0x7f; });
    // The message shows up to 80 bytes around the find, beginning 40 before it: a byte at 100
    // shows 60 to 139, and one at 10 starts at 0 because max() stops the start from going
    // negative.
    EXPECT_EQ(wide, bytes.end()) << "non-ASCII byte at " << (wide - bytes.begin()) << ": "
                                 << bytes.mid(std::max<qsizetype>(0, wide - bytes.begin() - 40), 80).toStdString();
}

// The addComp calls of a run, as the script made them.
std::vector<AfterEffectsComposition> madeCompositions(const QJsonObject &state)
{
    // The calls stay in the order they were made, because the result is compared as a list with
    // afterEffectsCompositions, which must therefore predict the order as well as names and sizes.
    std::vector<AfterEffectsComposition> made;
    for (const QJsonValue &call : state.value(QStringLiteral("addCompCalls")).toArray()) {
        const QJsonObject c = call.toObject();
        made.push_back({c.value(QStringLiteral("name")).toString(), int64_t(c.value(QStringLiteral("width")).toDouble()),
                        int64_t(c.value(QStringLiteral("height")).toDouble())});
    }
    return made;
}

TEST(AfterEffectsScript, SmallProjectsMatchTheirGoldenScriptsAndRunSoundly)
{
    // It is enough that the variable exists; its value is not read, so setting it to 0 also
    // rewrites the goldens.
    const bool update = qEnvironmentVariableIsSet("VM_UPDATE_GOLDENS");
    for (const Fixture &fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        const QString script = buildAfterEffectsScript(fixture.walls, kProjectName, kDate);
        const QString golden = test::dataPath(QStringLiteral("exports/aescript/%1.jsx").arg(QLatin1String(fixture.name)));
        // The update goes on to the checks below instead of returning. The comparison with the
        // golden then passes trivially, but a new script still has to be ASCII and run soundly.
        // The braces also close the file before readBytes opens it again.
        if (update) {
            QFile out(golden);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(script.toUtf8());
        }
        EXPECT_EQ(script.toUtf8(), readBytes(golden));
        // The script ends directly after the call of its wrapping function, without a final
        // newline. An editor that adds one to a golden file makes the comparison above fail.
        EXPECT_TRUE(script.endsWith(QStringLiteral("\n})();")));
        // A division by zero would be printed as one of these words. The search is for plain
        // substrings, so a fixture name or script comment that contains "info" would fail here
        // too.
        EXPECT_FALSE(script.contains(QStringLiteral("nan")) || script.contains(QStringLiteral("inf")));
        expectAscii(script);
        // Run twice by default, which expectSoundRuns relies on. Only the first state is used for
        // the list of made compositions, since a later run may reuse them and make none.
        const QJsonArray states = runInMock(script);
        expectSoundRuns(states);
        // The compositions checked before the script is written are the ones it makes.
        EXPECT_EQ(madeCompositions(states.at(0).toObject()), afterEffectsCompositions(fixture.walls));
    }
}

TEST(AfterEffectsScript, ALoneScreenGetsADesignAndAnExportCompLinkedOneToOne)
{
    // Ten panels of 192 x 108 px each way give 1920 x 1080, a size whose halves, 960 and 540, are
    // easy to recognise in the guides and the position below.
    const QString script = buildAfterEffectsScript(
        {makeScreen(10, 10).withCustomPanels(192, 108).named(QStringLiteral("Main"))}, QStringLiteral("P"), kDate);
    // Both compositions must have the same size, so that the design fills the export exactly and
    // the link between them needs no scaling.
    EXPECT_TRUE(script.contains(QStringLiteral("scriptComp(designName, 1920, 1080, 1.0, 10, 60.0)")));
    EXPECT_TRUE(script.contains(QStringLiteral("scriptComp(compName, 1920, 1080, 1.0, 10, 60.0)")));
    EXPECT_TRUE(script.contains(QStringLiteral("// Generated: 2026-03-07\n")));
    EXPECT_TRUE(script.contains(QStringLiteral("\n//\n(function() {\n")));
    EXPECT_TRUE(script.endsWith(QStringLiteral("render these comps for LED playback.\");\n})();")));

    const QJsonObject state = runInMock(script).at(0).toObject();
    // The project name comes back through the running script, so this also shows that the quotes
    // and line breaks of the alert text survive the escaping.
    EXPECT_TRUE(state.value(QStringLiteral("alerts")).toArray().at(0).toString().startsWith(
        QStringLiteral("Velmarind: Created 2 composition(s) for 'P'.\n\nDesign Content Here  —  create")));
    const QJsonObject design = compNamed(state, QStringLiteral("Main_design"));
    const QJsonObject exported = compNamed(state, QStringLiteral("Main"));
    EXPECT_EQ(design.value(QStringLiteral("folder")).toString(), QStringLiteral("Design Content Here"));
    EXPECT_EQ(exported.value(QStringLiteral("frameRate")).toDouble(), 60.0);
    // The first number is the guide's direction, 1 for vertical and 0 for horizontal, the second
    // its position: half of 1920 and half of 1080, a cross through the centre.
    EXPECT_EQ(exported.value(QStringLiteral("guides")).toArray(), QJsonArray({QJsonArray{1, 960}, QJsonArray{0, 540}}));
    // The link is the last layer in the list, below whatever else the script puts into the export
    // composition; a layer added beneath it would break this lookup.
    const QJsonObject link = exported.value(QStringLiteral("layers")).toArray().last().toObject();
    EXPECT_EQ(link.value(QStringLiteral("source")).toString(), QStringLiteral("Main_design"));
    // A layer is positioned by its anchor, by default its centre, so a design of equal size covers
    // the export when it sits at half the width and height.
    EXPECT_EQ(link.value(QStringLiteral("values")).toObject().value(QStringLiteral("Position")).toArray(), QJsonArray({960, 540}));
    EXPECT_EQ(link.value(QStringLiteral("values")).toObject().value(QStringLiteral("Scale")).toArray(), QJsonArray({100, 100}));
}

TEST(AfterEffectsScript, FrameRatesAreWrittenWithAPoint)
{
    const struct
    {
        Frequency frequency;
        // The text keeps ".0" even for whole rates. The point must also stay a point where the
        // user's locale writes a comma, since a comma would split the number into two arguments.
        const char *text;
    } cases[] = {{Frequency::hz24, "24.0"}, {Frequency::hz50, "50.0"}, {Frequency::hz250, "250.0"}};
    for (const auto &c : cases) {
        // The empty project name is deliberate: only the frame rate matters here, and the script
        // has to be written without a name too.
        const QString script = buildAfterEffectsScript(
            {makeScreen(2, 2).with([&](ScreenWall &w) { w.frequency = c.frequency; })}, QString(), kDate);
        EXPECT_TRUE(script.contains(QStringLiteral("1.0, 10, %1);").arg(QLatin1String(c.text)))) << c.text;
    }
}

TEST(AfterEffectsScript, EscapesEverythingThatCouldEndAStringOrAComment)
{
    const struct
    {
        // Read the pairs with the C++ escaping taken off: the first turns a"b into a\"b. The
        // third, a backslash followed by a quote, must become four characters, which fails if
        // quotes are escaped before backslashes and the added backslash is doubled again. U+2028
        // and U+2029 are line terminators in ECMAScript 3 and would end a string or a line
        // comment. A tab is legal in a string and stays. Characters beyond U+FFFF become two
        // escapes, one for each UTF-16 half, because the language has no longer form.
        QString text;
        QString escaped;
    } cases[] = {
        {QStringLiteral("a\"b"), QStringLiteral("a\\\"b")},
        {QStringLiteral("a\\b"), QStringLiteral("a\\\\b")},
        {QStringLiteral("\\\""), QStringLiteral("\\\\\\\"")},
        {QStringLiteral("a\nb"), QStringLiteral("a\\nb")},
        {QStringLiteral("a\rb"), QStringLiteral("a\\rb")},
        {QStringLiteral("a\tb"), QStringLiteral("a\tb")},
        {QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"), QStringLiteral("a\\u2028b")},
        {QStringLiteral("a") + QChar(0x2029), QStringLiteral("a\\u2029")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("a\\u0000b")},
        {QStringLiteral("a") + QChar(0x7f), QStringLiteral("a\\u007F")},
        {QStringLiteral("a") + QChar(0x1b), QStringLiteral("a\\u001B")},
        {QStringLiteral("it's → ü"), QStringLiteral("it's \\u2192 \\u00FC")},
        {QStringLiteral("1920×1080 — é"), QStringLiteral("1920\\u00D71080 \\u2014 \\u00E9")},
        {QString::fromUtf8("\U0001F600"), QStringLiteral("\\uD83D\\uDE00")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(escapeScriptText(c.text), c.escaped) << c.text.toStdString();
}

TEST(AfterEffectsScript, HostileNamesStayData)
{
    // The name tries several ways out: a quote and bracket that end the string and the call, a
    // line separator and a line break that end a comment, a backslash before a quote, and a NUL.
    // If any of them worked, pwned or pwned2 would become a global or the script would not parse.
    const QString hostile = QStringLiteral("x\"); pwned = 1; (\"") + QChar(0x2028) + QStringLiteral("pwned2 = 1; //\r\n")
                            + QChar(0x2029) + QStringLiteral("\\\"</script>") + QChar(0) + QChar(0x7f) + QStringLiteral("\t'")
                            + QString::fromUtf8("B\u00fchne \u00d7 \U0001F600");
    const QUuid group = QUuid::fromString(QStringLiteral("{6f1c2a9e-1111-4c3b-9d7e-0000000000aa}"));
    const std::vector<ScreenWall> walls = {
        makeScreen(2, 2).named(hostile),
        makeScreen(2, 2).named(hostile + QStringLiteral(" member")).inGroup(group).with([&](ScreenWall &w) { w.groupName = hostile; }),
        // A second member: a group of one would be written as its screen alone.
        makeScreen(2, 2).named(hostile + QStringLiteral(" member 2")).inGroup(group).with([&](ScreenWall &w) {
            w.groupPanelCol = 352;
        }),
    };
    // The same text is used as project name, so it also passes through the header and the alert,
    // not just through composition names.
    const QString script = buildAfterEffectsScript(walls, hostile, kDate);
    expectAscii(script);
    const QJsonArray states = runInMock(script);
    // The check for globals in here is the one that proves that no part of the name was run as
    // code.
    expectSoundRuns(states);
    const QJsonObject state = states.at(0).toObject();
    // The group named like the screen before it is numbered.
    EXPECT_EQ(compNames(state), QStringList({hostile + QStringLiteral("_design"), hostile, hostile + QStringLiteral(" 2_design"),
                                             hostile + QStringLiteral(" member"), hostile + QStringLiteral(" member 2"),
                                             hostile + QStringLiteral(" 2_combined")}));
    // The text is compared after it has gone through the script's escapes and node's JSON, so each
    // character, the NUL included, must come back unchanged.
    EXPECT_TRUE(state.value(QStringLiteral("alerts")).toArray().at(0).toString().contains(QStringLiteral("for '") + hostile + QStringLiteral("'.")));
}

TEST(AfterEffectsScript, CompositionsOfOneNameGetNumbersInsteadOfDeletingEachOther)
{
    // Two unnamed screens of one size are both called "1760×1056"; a group named like a screen.
    const QUuid group = QUuid::fromString(QStringLiteral("{6f1c2a9e-1111-4c3b-9d7e-0000000000bb}"));
    // The first two screens are 10 x 6 panels of 176 px, which gives 1760 x 1056 and so the same
    // default name twice. The group takes that name a third time, and its two members share
    // "Wall".
    const std::vector<ScreenWall> walls = {
        makeScreen(ProductType::roeBlackPearl2V2, 10, 6),
        makeScreen(ProductType::roeBlackPearl2V2, 10, 6),
        makeScreen(2, 2).named(QStringLiteral("Wall")).inGroup(group).with([](ScreenWall &w) { w.groupName = QStringLiteral("1760×1056"); }),
        makeScreen(2, 2).named(QStringLiteral("Wall")).inGroup(group),
    };
    const QJsonArray states = runInMock(buildAfterEffectsScript(walls, QString(), kDate));
    expectSoundRuns(states);
    // The number follows the base name and comes before the suffix, so the parts of one group stay
    // recognisable: its design and its combined composition both carry "3". Screens and groups
    // draw on the same count.
    EXPECT_EQ(compNames(states.at(0).toObject()),
              QStringList({QStringLiteral("1760×1056_design"), QStringLiteral("1760×1056"), QStringLiteral("1760×1056 2_design"),
                           QStringLiteral("1760×1056 2"), QStringLiteral("1760×1056 3_design"), QStringLiteral("Wall"),
                           QStringLiteral("Wall 2"), QStringLiteral("1760×1056 3_combined")}));
}

// Two 1920 × 1080 screens side by side, as the documented example places them.
std::vector<ScreenWall> sideBySide(const QUuid &group)
{
    return {makeScreen(10, 10).withCustomPanels(192, 108).named(QStringLiteral("L")).inGroup(group),
            makeScreen(10, 10).withCustomPanels(192, 108).named(QStringLiteral("R")).inGroup(group).with([](ScreenWall &w) {
                // The group position is in pixels and not in panels: 1920 is the width of the
                // first screen, so the second begins where the first ends and the group is 3840 px
                // wide.
                w.groupPanelCol = 1920;
            })};
}

TEST(AfterEffectsScript, AGroupIsDesignedAsOnePictureAndCombinedAgain)
{
    // The identifiers in these tests are constants because an unnamed group takes its label from
    // them; a random one would change the expected text.
    const QUuid group = QUuid::fromString(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3301}"));
    const QString script = buildAfterEffectsScript(sideBySide(group), QString(), kDate);
    // The group has no name of its own here, so it is labelled after its first screen.
    EXPECT_TRUE(script.contains(QStringLiteral("    // -- Combined Group: L --------------------------------------\n")));
    EXPECT_TRUE(script.contains(QStringLiteral("lyr.property(\"Scale\").setValue([100.0000, 100.0000]);")));
    EXPECT_TRUE(script.contains(QStringLiteral("        // native 1920x1080  |  group position x=1920 y=0  |  scale 100%\n")));
    // These place the 3840 px wide design in each member's export composition. Its centre lies at
    // 1920, and moving it left by the member's x shows that member's part: 1920 - 0 = 1920 for "L"
    // and 1920 - 1920 = 0 for "R".
    EXPECT_TRUE(script.contains(QStringLiteral("setValue([1920.00, 540.00]);")));
    EXPECT_TRUE(script.contains(QStringLiteral("setValue([0.00, 540.00]);")));
    EXPECT_TRUE(script.contains(QStringLiteral("stroke.property(\"ADBE Vector Stroke Width\").setValue(6);")));
    const QJsonObject state = runInMock(script).at(0).toObject();
    // One design, one export for each of the two members, and one combined composition.
    EXPECT_EQ(alertCount(state), 4);
    const QJsonObject design = compNamed(state, QStringLiteral("L_design"));
    EXPECT_EQ(design.value(QStringLiteral("width")).toInt(), 3840);
    EXPECT_EQ(design.value(QStringLiteral("height")).toInt(), 1080);
    const QJsonArray layers = compNamed(state, QStringLiteral("L_combined")).value(QStringLiteral("layers")).toArray();
    ASSERT_EQ(layers.size(), 2);
    // In the combined composition each export sits at its own centre: 0 + 960 for the first, 1920
    // + 960 = 2880 for the second.
    EXPECT_EQ(layers[0].toObject().value(QStringLiteral("values")).toObject().value(QStringLiteral("Position")).toArray(), QJsonArray({960, 540}));
    EXPECT_EQ(layers[1].toObject().value(QStringLiteral("values")).toObject().value(QStringLiteral("Position")).toArray(), QJsonArray({2880, 540}));

    // The label falls back to "Combined_" and the identifier; a member's manual canvas is the
    // window of its own panels and its room on every side, its corner at the member's place: one
    // from x 384 that ends inside them makes the canvas 1,920 + 1,152 (it read 3,840, then 1,920 +
    // 384 + 1,152 with the window inside the panels).
    std::vector<ScreenWall> unnamed = sideBySide(group);
    // Both names have to go, because a group without a name would otherwise be called after its
    // first screen and never reach the identifier.
    unnamed[0].name.clear();
    unnamed[1].name.clear();
    unnamed[1].manualCanvasWidth = 1152;
    unnamed[1].manualCanvasOffsetX = 384;
    const QString fallback = buildAfterEffectsScript(unnamed, QString(), kDate);
    // The label uses the first six hexadecimal digits of the group's identifier, in capitals.
    EXPECT_TRUE(fallback.contains(QStringLiteral("var designName = \"Combined_3F2504_design\";")));
    EXPECT_TRUE(fallback.contains(QStringLiteral("// Design Content Here - Combined_3F2504 (3072x1080px canvas)")));
}

TEST(AfterEffectsScript, AMixedGroupIsAStripScaledBackToEachScreen)
{
    // The three members differ in pixel pitch, which switches the group from a picture with
    // positions to a strip in which the members stand side by side at one height.
    const QUuid group = QUuid::fromString(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3302}"));
    const std::vector<ScreenWall> walls = {
        makeScreen(ProductType::roeVanishV8SMKII, 10, 5).named(QStringLiteral("V")).inGroup(group),
        makeScreen(ProductType::roeBlackPearl2V2, 10, 5).named(QStringLiteral("P")).inGroup(group),
        makeScreen(ProductType::roeBlackPearl2V2, 10, 0).named(QStringLiteral("Empty")).inGroup(group),
    };
    const QString script = buildAfterEffectsScript(walls, QString(), kDate);
    // The strip takes the height of the tallest member, 880 px. "V" is 560 px high and is drawn
    // larger by 880 / 560, so its 1120 px become 1760. Its export undoes that with 560 / 880 =
    // 63.64%.
    EXPECT_TRUE(script.contains(QStringLiteral("\"V\\n1120x560px native  \\u2192  1760x880px here\\nExport scale: 63.64%\"")));
    EXPECT_TRUE(script.contains(QStringLiteral("// native 1120x560  |  design region x=0 w=1760  |  scale 63.64%")));
    EXPECT_TRUE(script.contains(QStringLiteral("setValue([63.6364, 63.6364]);")));
    // The second region starts where the first ends, at 1760, and needs no scaling because this
    // member sets the height of the strip.
    EXPECT_TRUE(script.contains(QStringLiteral("// native 1760x880  |  design region x=1760 w=1760  |  scale 100.00%")));
    // A member without rows cannot be scaled: its native size, scale 1.
    EXPECT_TRUE(script.contains(QStringLiteral("// native 0x0  |  design region x=3520 w=0  |  scale 100.00%")));
    EXPECT_TRUE(script.contains(QStringLiteral("\\n\\nMixed pixel-pitch detected")));
    EXPECT_TRUE(script.contains(QStringLiteral("// |  Workflow:")));
    // The member without rows would bring a division by its height of 0; this makes sure that no
    // trace of it reaches the script.
    EXPECT_FALSE(script.contains(QStringLiteral("nan")) || script.contains(QStringLiteral("inf")));
    // After Effects makes no composition without pixels: that script is never written.
    EXPECT_EQ(compositionOutsideAfterEffectsLimits(walls), (AfterEffectsComposition{QStringLiteral("Empty"), 0, 0}));

    // The empty member is left out before the script is run, since a composition of 0 x 0 px would
    // be refused. The strip is then two regions of 1760 px, 3520 in all.
    const std::vector<ScreenWall> pair(walls.begin(), walls.begin() + 2);
    EXPECT_FALSE(compositionOutsideAfterEffectsLimits(pair));
    const QJsonObject state = runInMock(buildAfterEffectsScript(pair, QString(), kDate)).at(0).toObject();
    EXPECT_EQ(compNamed(state, QStringLiteral("V_design")).value(QStringLiteral("width")).toInt(), 3520);
    EXPECT_EQ(compNamed(state, QStringLiteral("V_design")).value(QStringLiteral("height")).toInt(), 880);
    // The export returns to the native width of the screen, 10 panels of 112 px, although the
    // design shows it 1760 px wide.
    EXPECT_EQ(compNamed(state, QStringLiteral("V")).value(QStringLiteral("width")).toInt(), 1120);
}

// A user's footage, folder and composition that happen to bear the names of the script's
// compositions stay as they are, with what the folder holds; the script makes its own beside
// them and reuses those on the next run.
TEST(AfterEffectsScript, TheUsersOwnItemsNamedLikeCompositionsSurviveARun)
{
    const QUuid group = QUuid::fromString(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3303}"));
    std::vector<ScreenWall> walls = sideBySide(group);
    // The single screen is put in front of the group, which fixes the order of the compositions
    // that is compared below.
    walls.insert(walls.begin(), makeScreen(10, 10).withCustomPanels(192, 108).named(QStringLiteral("Main")));
    const auto item = [](const char *type, const char *name, const char *folder = nullptr) {
        QJsonObject object{{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("name"), QLatin1String(name)}};
        // Without a folder the key is left out, which puts the item at the top level of the
        // project.
        if (folder)
            object.insert(QStringLiteral("folder"), QLatin1String(folder));
        return object;
    };
    // Each item tests a different mistake. Footage and folders with a composition's name show that
    // a search by name must also look at the type; the composition "R" shows that name and type
    // together are not enough; the clip shows that a folder's contents survive.
    const QJsonArray userItems{item("footage", "Main"), item("folder", "L_combined"),
                               item("footage", "clip.mov", "L_combined"), item("folder", "Main_design"),
                               item("footage", "R_design"), item("comp", "R")};
    const QJsonArray states = runInMock(buildAfterEffectsScript(walls, QString(), kDate), 2, userItems);
    // expectSoundRuns does not fit here: the user's items bring a second "R" and two more folders,
    // so the parts that still apply are checked one by one.
    ASSERT_EQ(states.size(), 2);
    for (const QJsonValue &value : states) {
        const QJsonObject state = value.toObject();
        // Only type, name and folder are kept, so the expected list need not spell out the other
        // properties of an item.
        QJsonArray kept;
        for (const QJsonValue &entry : state.value(QStringLiteral("items")).toArray()) {
            const QJsonObject object = entry.toObject();
            if (object.value(QStringLiteral("type")).toString() != QStringLiteral("comp"))
                kept.append(QJsonObject{{QStringLiteral("type"), object.value(QStringLiteral("type"))},
                                        {QStringLiteral("name"), object.value(QStringLiteral("name"))},
                                        {QStringLiteral("folder"), object.value(QStringLiteral("folder"))}});
        }
        // A default QJsonValue is null, and an undefined value does not equal it, so items at the
        // top level must state their folder as null.
        const QJsonValue none;
        // The same list is expected after both runs: the user's five items first, untouched, then
        // the script's two folders, which the second run must not create again.
        EXPECT_EQ(kept, (QJsonArray{
                            QJsonObject{{QStringLiteral("type"), QStringLiteral("footage")}, {QStringLiteral("name"), QStringLiteral("Main")}, {QStringLiteral("folder"), none}},
                            QJsonObject{{QStringLiteral("type"), QStringLiteral("folder")}, {QStringLiteral("name"), QStringLiteral("L_combined")}, {QStringLiteral("folder"), none}},
                            QJsonObject{{QStringLiteral("type"), QStringLiteral("footage")}, {QStringLiteral("name"), QStringLiteral("clip.mov")}, {QStringLiteral("folder"), QStringLiteral("L_combined")}},
                            QJsonObject{{QStringLiteral("type"), QStringLiteral("folder")}, {QStringLiteral("name"), QStringLiteral("Main_design")}, {QStringLiteral("folder"), none}},
                            QJsonObject{{QStringLiteral("type"), QStringLiteral("footage")}, {QStringLiteral("name"), QStringLiteral("R_design")}, {QStringLiteral("folder"), none}},
                            QJsonObject{{QStringLiteral("type"), QStringLiteral("folder")}, {QStringLiteral("name"), QStringLiteral("Content Layout for Export")}, {QStringLiteral("folder"), none}},
                            QJsonObject{{QStringLiteral("type"), QStringLiteral("folder")}, {QStringLiteral("name"), QStringLiteral("Design Content Here")}, {QStringLiteral("folder"), none}},
                        }))
            << QJsonDocument(kept).toJson().toStdString();
        // The user's "R" stays where it was, as it was; the script's "R" is made once.
        EXPECT_EQ(compNames(state), QStringList({QStringLiteral("R"), QStringLiteral("Main_design"), QStringLiteral("Main"),
                                                 QStringLiteral("L_design"), QStringLiteral("L"), QStringLiteral("R"),
                                                 QStringLiteral("L_combined")}));
        // Indexed by position because two compositions are called "R": the user's at 0 and the
        // script's at 5. A lookup by name would always find the user's.
        const QJsonArray all = comps(state);
        EXPECT_TRUE(all.at(0).toObject().value(QStringLiteral("folder")).isNull());
        // The user's composition is 100 px wide and the script's is 1920, so a script that took
        // over the wrong one would show here as a changed width.
        EXPECT_EQ(all.at(0).toObject().value(QStringLiteral("width")).toInt(), 100);
        EXPECT_TRUE(all.at(0).toObject().value(QStringLiteral("layers")).toArray().isEmpty());
        EXPECT_EQ(all.at(5).toObject().value(QStringLiteral("folder")).toString(), QStringLiteral("Content Layout for Export"));
        EXPECT_EQ(all.at(5).toObject().value(QStringLiteral("width")).toInt(), 1920);
        const QJsonObject undo = state.value(QStringLiteral("undo")).toObject();
        EXPECT_EQ(undo.value(QStringLiteral("begun")).toArray(), QJsonArray{QStringLiteral("Velmarind")});
        EXPECT_EQ(undo.value(QStringLiteral("ended")).toInt(), 1);
        EXPECT_TRUE(undo.value(QStringLiteral("changesOutside")).toArray().isEmpty());
    }
}

// The layers of a composition in a run, by kind and name; the script's own carry its comment.
QStringList layerNames(const QJsonObject &comp, bool scripts)
{
    QStringList names;
    for (const QJsonValue &value : comp.value(QStringLiteral("layers")).toArray()) {
        const QJsonObject layer = value.toObject();
        // The comment on a layer is what tells the script's own layers from the designer's. The
        // text must match exactly; if the script's wording changes, all its layers would count as
        // the designer's here.
        const bool script = layer.value(QStringLiteral("comment")).toString()
                            == QStringLiteral("Velmarind: replaced when the script runs again");
        // One function serves both questions: true lists the script's layers, false the others.
        // The source name follows the layer name without a space and is empty for layers that show
        // no other composition.
        if (script == scripts)
            names << layer.value(QStringLiteral("kind")).toString() + QLatin1Char(' ')
                         + layer.value(QStringLiteral("name")).toString() + layer.value(QStringLiteral("source")).toString();
    }
    return names;
}

// The designer works between two runs: a layer in a screen's design composition, one in a
// group's, footage dropped into the design folder. The second run, of a wider screen, keeps all
// three, fits the compositions to the new canvas and replaces only the script's own layers, in
// one undo group.
TEST(AfterEffectsScript, ARunAgainKeepsTheDesignersWork)
{
    const QUuid group = QUuid::fromString(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3306}"));
    std::vector<ScreenWall> walls = sideBySide(group);
    walls.insert(walls.begin(), makeScreen(10, 10).withCustomPanels(192, 108).named(QStringLiteral("Main")).with(
                                    [](ScreenWall &w) { w.cornerTiles = {CornerPosition::tl}; }));
    // Built before the screen is widened below. Both scripts come from the same list of walls, so
    // the order of these statements decides what each of them describes.
    const QString first = buildAfterEffectsScript(walls, QString(), kDate);
    // Twelve panels instead of ten make the screen 2304 px wide. The group stays as it was, so the
    // test covers compositions that change size as well as some that do not.
    walls[0].widthPanels = 12;
    const QString second = buildAfterEffectsScript(walls, QString(), kDate);
    const auto layer = [](const char *comp, const char *name) {
        return QJsonObject{{QStringLiteral("beforeRun"), 2},
                           {QStringLiteral("layer"), QJsonObject{{QStringLiteral("comp"), QLatin1String(comp)},
                                                                {QStringLiteral("name"), QLatin1String(name)}}}};
    };
    // The layers and the footage are added after the first run and before the second. The last
    // step swaps the script, so the second run behaves like a fresh export of the changed project.
    const QJsonArray steps{
        layer("Main_design", "Artwork"),
        layer("L_design", "Group artwork"),
        layer("Main", "Render note"),
        QJsonObject{{QStringLiteral("beforeRun"), 2},
                    {QStringLiteral("item"), QJsonObject{{QStringLiteral("type"), QStringLiteral("footage")},
                                                         {QStringLiteral("name"), QStringLiteral("logo.png")},
                                                         {QStringLiteral("folder"), QStringLiteral("Design Content Here")}}}},
        QJsonObject{{QStringLiteral("beforeRun"), 2}, {QStringLiteral("scriptText"), second}},
    };
    const QJsonArray states = runInMock(first, 2, {}, steps);
    ASSERT_EQ(states.size(), 2);
    const QJsonObject before = states[0].toObject();
    const QJsonObject after = states[1].toObject();

    // Nothing new is made: every composition and folder is the one of the first run.
    EXPECT_TRUE(after.value(QStringLiteral("addCompCalls")).toArray().isEmpty());
    EXPECT_EQ(compNames(after), compNames(before));
    const QJsonObject undo = after.value(QStringLiteral("undo")).toObject();
    EXPECT_EQ(undo.value(QStringLiteral("begun")).toArray(), QJsonArray{QStringLiteral("Velmarind")});
    EXPECT_EQ(undo.value(QStringLiteral("ended")).toInt(), 1);
    EXPECT_FALSE(undo.value(QStringLiteral("nested")).toBool());
    EXPECT_TRUE(undo.value(QStringLiteral("changesOutside")).toArray().isEmpty()) << QJsonDocument(undo).toJson().toStdString();

    // The footage stays in the design folder, which is still the only one of its name.
    int designFolders = 0;
    bool logo = false;
    for (const QJsonValue &value : after.value(QStringLiteral("items")).toArray()) {
        const QJsonObject item = value.toObject();
        // The comparison yields 0 or 1, so this counts folders of that name; the second run must
        // not open another one beside the folder that now holds the footage.
        designFolders += item.value(QStringLiteral("type")) == QStringLiteral("folder")
                         && item.value(QStringLiteral("name")) == QStringLiteral("Design Content Here");
        logo |= item.value(QStringLiteral("name")) == QStringLiteral("logo.png")
                && item.value(QStringLiteral("folder")) == QStringLiteral("Design Content Here");
    }
    EXPECT_EQ(designFolders, 1);
    EXPECT_TRUE(logo);

    // The designer's layers stay, on the new canvas; the script's are what a first run makes.
    const struct
    {
        const char *comp;
        QStringList own;
        int width;
    } cases[] = {
        {"Main_design", {QStringLiteral("solid Artwork")}, 2304},
        {"Main", {QStringLiteral("solid Render note")}, 2304},
        {"L_design", {QStringLiteral("solid Group artwork")}, 3840},
        {"L_combined", {}, 3840},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.comp);
        const QJsonObject was = compNamed(before, QLatin1String(c.comp));
        const QJsonObject is = compNamed(after, QLatin1String(c.comp));
        // The widths tell the cases apart: 12 x 192 = 2304 for the widened screen, 2 x 1920 = 3840
        // for the group that did not change.
        EXPECT_EQ(is.value(QStringLiteral("width")).toInt(), c.width);
        EXPECT_EQ(layerNames(is, false), c.own);
        // Before the second run there was nothing of the designer's, which shows that layerNames
        // does not take the script's own layers for theirs.
        EXPECT_TRUE(layerNames(was, false).isEmpty());
        // Equal counts mean that the old layers were replaced and not joined by a second set. The
        // next expectation keeps this from passing with none on both sides.
        EXPECT_EQ(layerNames(is, true).size(), layerNames(was, true).size());
        EXPECT_FALSE(layerNames(is, true).isEmpty());
        // A guide is added once, however often the script runs.
        const QJsonArray guides = is.value(QStringLiteral("guides")).toArray();
        // Every pair is compared. The group's compositions matter most here: their size is
        // unchanged, so the second run wants guides at the very same positions and must notice
        // that they exist.
        for (qsizetype i = 0; i < guides.size(); ++i)
            for (qsizetype j = i + 1; j < guides.size(); ++j)
                EXPECT_NE(guides[i], guides[j]);
        expectGuidesAndLabels(is);
    }
    // The wider screen's guides and label are the new ones.
    const QJsonObject main = compNamed(after, QStringLiteral("Main_design"));
    // The vertical centre guide of the new width, 2304 / 2 = 1152; the first run had it at 960.
    EXPECT_TRUE(main.value(QStringLiteral("guides")).toArray().contains(QJsonArray{1, 1152}));
    // An exact list: the label is the only layer of the script in this composition, so a leftover
    // label with the old 1920 px would fail it.
    EXPECT_EQ(layerNames(main, true), QStringList{QStringLiteral("text Main\n2304x1080px")});
    // The export composition shows the design composition it kept.
    const QJsonArray links = compNamed(after, QStringLiteral("Main")).value(QStringLiteral("layers")).toArray();
    // The link is searched for among all layers, since the designer's note was added to this
    // composition and the position of the link is no longer certain.
    bool linked = false;
    for (const QJsonValue &value : links)
        linked |= value.toObject().value(QStringLiteral("source")) == QStringLiteral("Main_design")
                  && value.toObject().value(QStringLiteral("sourceAlive")).toBool();
    EXPECT_TRUE(linked);
}

// After Effects makes compositions of 4 to 30,000 px a side; a script that asks for another
// stops halfway, so the compositions are checked before it is written.
TEST(AfterEffectsScript, CompositionsAfterEffectsRefusesAreFoundBeforeTheScriptIsWritten)
{
    const QUuid group = QUuid::fromString(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3304}"));
    // Puts a screen into the group "Stage" at a given pixel column. All members carry the same
    // group name, so the expected design is called "Stage_design".
    const auto member = [&](test::ScreenBuilder screen, const char *name, int64_t col) {
        return ScreenWall(std::move(screen).named(QLatin1String(name)).inGroup(group).with([&](ScreenWall &w) {
            w.groupName = QStringLiteral("Stage");
            w.groupPanelCol = col;
        }));
    };
    const struct
    {
        const char *name;
        std::vector<ScreenWall> walls;
        // Empty when everything fits. Otherwise the composition that is reported, which is the
        // design before the export: "Dot" breaks the limit in both, and "Dot_design" is the one
        // expected.
        std::optional<AfterEffectsComposition> outside;
    } cases[] = {
        {"fits", {makeScreen(10, 10).withCustomPanels(192, 108).named(QStringLiteral("Main"))}, std::nullopt},
        {"30,000 px fit", {makeScreen(10, 1).withCustomPanels(3000, 4).named(QStringLiteral("Edge"))}, std::nullopt},
        {"a group wider than its members",
         {member(makeScreen(10, 10).withCustomPanels(1600, 100), "A", 0),
          member(makeScreen(10, 10).withCustomPanels(1600, 100), "B", 16000)},
         AfterEffectsComposition{QStringLiteral("Stage_design"), 32000, 1000}},
        // Each screen fits; the Vanish strip scaled to the Pearl's height does not.
        {"a mixed strip scaled past the limit",
         {member(makeScreen(ProductType::roeVanishV8SMKII, 200, 1), "V", 0),
          member(makeScreen(ProductType::roeBlackPearl2V2, 1, 10), "P", 0)},
         AfterEffectsComposition{QStringLiteral("Stage_design"), 352176, 1760}},
        {"a tall manual canvas",
         {makeScreen(10, 10).withCustomPanels(192, 108).named(QStringLiteral("Tower")).with([](ScreenWall &w) {
             w.manualCanvasWidth = 1920;
             // One pixel more than is allowed, to pin the upper limit from the other side.
             w.manualCanvasHeight = 30001;
         })},
         AfterEffectsComposition{QStringLiteral("Tower_design"), 1920, 30001}},
        {"a canvas under 4 px", {makeScreen(3, 3).withCustomPanels(1, 1).named(QStringLiteral("Dot"))},
         AfterEffectsComposition{QStringLiteral("Dot_design"), 3, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compositionOutsideAfterEffectsLimits(c.walls), c.outside);
    }
    // The size is written without a thousands separator, while the limit in the same message has
    // one; both must read the same in any locale.
    const QString message = compositionLimitMessage({QStringLiteral("Stage_design"), 32000, 1000});
    EXPECT_TRUE(message.contains(QStringLiteral(u"\"Stage_design\" would be 32000 × 1000 px"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("from 4 to 30,000 px"))) << message.toStdString();
}

// Labels are sized from the canvas; on a canvas a few pixels across that rounds to 0, a size
// After Effects refuses.
TEST(AfterEffectsScript, NarrowCanvasesStillGetLabelsOfSizeOne)
{
    const QUuid group = QUuid::fromString(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3305}"));
    // One narrow single screen and one low group, because their labels take the size from
    // different sides: the screen's from its width of 10, the group's from its height of 8.
    const std::vector<ScreenWall> walls = {
        makeScreen(1, 1).withCustomPanels(10, 100).named(QStringLiteral("Slim")),
        makeScreen(1, 1).withCustomPanels(100, 8).named(QStringLiteral("Low L")).inGroup(group),
        makeScreen(1, 1).withCustomPanels(100, 8).named(QStringLiteral("Low R")).inGroup(group).with([](ScreenWall &w) {
            w.groupPanelCol = 100;
        }),
    };
    const QString script = buildAfterEffectsScript(walls, QString(), kDate);
    // 10 / 40 is 0.25 and 8 / 18 is about 0.44; both round to 0, and max() lifts them to 1. These
    // lines check the formula in the script, the last expectation the size that it gives when run.
    EXPECT_TRUE(script.contains(QStringLiteral("td.fontSize = Math.max(1, Math.round(10 / 40));")));
    EXPECT_TRUE(script.contains(QStringLiteral("td.fontSize = Math.max(1, Math.round(8 / 18));")));
    const QJsonArray states = runInMock(script);
    expectSoundRuns(states);
    // The label is the first layer of the design composition.
    const QJsonObject label = compNamed(states.at(0).toObject(), QStringLiteral("Slim")).value(QStringLiteral("layers")).toArray().at(0).toObject();
    EXPECT_EQ(label.value(QStringLiteral("values")).toObject().value(QStringLiteral("Source Text")).toObject().value(QStringLiteral("fontSize")).toDouble(), 1.0);
}

TEST(AfterEffectsScript, ShapeNumbersDropTrailingZeros)
{
    const struct
    {
        double value;
        const char *text;
    } cases[] = {{192, "192"}, {12.5, "12.5"}, {12.34, "12.34"}, {1727.99999999, "1728"}, {-0.00001, "-0"}, {-3.25, "-3.25"}};
    for (const auto &c : cases)
        EXPECT_EQ(formatShapeNumber(c.value), QLatin1String(c.text)) << c.value;
}

// The layers of a tile text: name → vertices.
std::map<QString, QString> shapeLayers(const QString &text)
{
    std::map<QString, QString> layers;
    // Tied to the layout of the written text: the line with the layer's name, exactly three more
    // lines, then the line with the vertices. The lazy match runs to the bracket before
    // sh.inTangents and not to the first bracket of a single point. If that layout changes, layers
    // go missing from the result and the comparison fails.
    const QRegularExpression pattern(QStringLiteral("sl\\.name = \"([^\"]*)\";[^\\n]*\\n(?:[^\\n]*\\n){3}[^\\n]*sh\\.vertices = \\[(.*?)\\]; sh\\.inTangents"));
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        // A second layer of the same name would replace the first, so the expected maps cannot
        // show duplicates.
        layers[match.captured(1)] = match.captured(2);
    }
    return layers;
}

TEST(AfterEffectsScript, SpecialTilesAreMaskedInTheirCells)
{
    const auto screen = [](auto edit) { return ScreenWall(makeScreen(10, 3).with(edit)); };
    const struct
    {
        const char *name;
        ScreenWall wall;
        // The vertices by layer name. The corner mask begins at the outer corner (1920, 0) and
        // follows a quarter circle of radius 192 in 16 steps of 5.625 degrees: the first step from
        // (1728, 0) adds 192 x sin = 18.8193 to x and 192 x (1 - cos) = 0.9245 to y. The border
        // layer holds just the two ends of that arc.
        std::map<QString, QString> layers;
    } cases[] = {
        {"top right corner",
         screen([](ScreenWall &w) { w.cornerTiles = {CornerPosition::tr}; }),
         {{QStringLiteral("Corner Arc: TR"),
           QStringLiteral("[1920,0],[1728,0],[1746.8193,0.9245],[1765.4573,3.6892],[1783.7347,8.2675],[1801.4752,14.6151],"
                          "[1818.5082,22.6711],[1834.6695,32.3578],[1849.8035,43.582],[1863.7645,56.2355],[1876.418,70.1965],"
                          "[1887.6422,85.3305],[1897.3289,101.4918],[1905.3849,118.5248],[1911.7325,136.2653],"
                          "[1916.3108,154.5427],[1919.0755,173.1807],[1920,192]")},
          {QStringLiteral("Corner Arc Border: TR"), QStringLiteral("[1728,0],[1920,192]")}}},
        {"triangles with offsets",
         screen([](ScreenWall &w) {
             // Offsets are subtracted from every vertex: the top left corner of the panels moves
             // from (0, 0) to (-100, -50), the bottom right one from (1920, 1152) to (1820, 1102).
             w.triangleTiles = {TrianglePosition::tl, TrianglePosition::br};
             w.manualCanvasOffsetX = 100;
             w.manualCanvasOffsetY = 50;
         }),
         {{QStringLiteral("Triangle: TL"), QStringLiteral("[-100,-50],[92,-50],[-100,142]")},
          {QStringLiteral("Triangle: BR"), QStringLiteral("[1820,910],[1628,1102],[1820,1102]")}}},
        // Big triangles add no tile row: their cells are whole panels.
        {"big triangles",
         screen([](ScreenWall &w) { w.bigTriangleTiles = {BigTrianglePosition::tr, BigTrianglePosition::bl}; }),
         {{QStringLiteral("Big Triangle: TR"), QStringLiteral("[1728,0],[1920,0],[1920,384]")},
          {QStringLiteral("Big Triangle: BL"), QStringLiteral("[0,768],[0,1152],[192,1152]")}}},
        {"not Graphite", ScreenWall(makeScreen(ProductType::roeBlackPearl2V2, 10, 3).with([](ScreenWall &w) {
             // The tile is set on a product that takes none, so it must be ignored and no text
             // written.
             w.cornerTiles = {CornerPosition::tl};
         })),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The offsets are passed separately from the wall, so a caller can place the same tiles
        // elsewhere; here they are the wall's own, 0 unless the case sets them.
        const QString text = buildSpecialTileLayers(c.wall, c.wall.manualCanvasOffsetX, c.wall.manualCanvasOffsetY,
                                                    QStringLiteral("comp"));
        EXPECT_EQ(shapeLayers(text), c.layers) << text.toStdString();
        // Needed beside the comparison of the maps: text that shapeLayers does not recognise gives
        // an empty map, which would look right for a wall without masks.
        EXPECT_EQ(text.isEmpty(), c.layers.empty());
    }
}

// Every test here runs again under LC_ALL=de_DE.UTF-8, the golden scripts among them: the same
// bytes whatever the user's locale.
TEST(AfterEffectsScript, TheLocaleRunReallyUsesADecimalComma)
{
    // In the ordinary run the test is skipped, not passed, so the report shows which of the two
    // runs did the check. It guards against a machine without that locale, where the second run
    // would silently repeat the first.
    if (!test::isDecimalCommaRun())
        GTEST_SKIP() << "runs under LC_ALL=de_DE.UTF-8 only";
    test::expectDecimalComma();
}

} // namespace
} // namespace vm
