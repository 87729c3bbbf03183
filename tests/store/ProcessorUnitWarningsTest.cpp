// A panel with more pixels than one processor unit drives takes a unit of its own, over its
// pixels whatever the count: the pages that order units say so of each entry (a lone screen or a
// group) as the editor does, and the gear list's line of that processor in its notes. Shows set
// through the store, each entry against the panels' pixels worked out by hand.

#include "support/ScreenBuilder.h"

#include "model/GearItem.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "store/ProjectStore.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QUuid>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vm {
namespace {

using test::makeScreen;

struct UnitWarningShow
{
    const char *name;
    std::vector<ScreenWall> walls;
    // processorUnitWarnings of the whole show, and of the X4 entries only.
    std::vector<QString> all;
    std::vector<QString> onX4;
};

void PrintTo(const UnitWarningShow &show, std::ostream *os)
{
    *os << show.name;
}

const QUuid kGroup = QUuid::createUuid();

// A Colorlight X4 drives 2,621,440 px, an X40 26,210,000.
std::vector<UnitWarningShow> shows()
{
    const QString x4 = QStringLiteral("a processor drives 2621440");
    return {
        // 2000 x 1500 = 3,000,000 px a panel.
        {"lone screen above an X4",
         {makeScreen(ProductType::custom, 3, 2).named(QStringLiteral("N4b")).withCustomPanels(2000, 1500).withProcessor(
             ProcessorType::colorlightX4)},
         {QStringLiteral("N4b: a panel has 3000000 px, ") + x4},
         {QStringLiteral("N4b: a panel has 3000000 px, ") + x4}},
        // The same panels on an X40 fit its unit; a panel of 1620 x 1618 (2,621,160 px) fits an X4.
        {"panels each within their unit",
         {makeScreen(ProductType::custom, 3, 2).named(QStringLiteral("Big")).withCustomPanels(2000, 1500).withProcessor(
              ProcessorType::colorlightX40),
          makeScreen(ProductType::custom, 2, 2).named(QStringLiteral("Edge")).withCustomPanels(1620, 1618).withProcessor(
              ProcessorType::colorlightX4)},
         {},
         {}},
        // A group of a Graphite screen and a screen of 2048 x 2048 (4,194,304 px) panels: the
        // group named once, by its largest panel; the X40 screen beside it names nothing for X4.
        {"group with one member above its unit",
         {makeScreen(ProductType::graphite, 4, 2).named(QStringLiteral("Left")).inGroup(kGroup).withProcessor(
              ProcessorType::colorlightX4).with([](ScreenWall &w) { w.groupName = QStringLiteral("Stage"); }),
          makeScreen(ProductType::custom, 2, 1).named(QStringLiteral("Right")).inGroup(kGroup).withCustomPanels(2048, 2048)
              .withProcessor(ProcessorType::colorlightX4).with([](ScreenWall &w) {
                  w.groupName = QStringLiteral("Stage");
                  w.groupPanelCol = 768;
              }),
          makeScreen(ProductType::custom, 1, 1).named(QStringLiteral("Side")).withCustomPanels(6000, 5000).withProcessor(
              ProcessorType::colorlightX40)},
         {QStringLiteral("Stage: a panel has 4194304 px, ") + x4,
          QStringLiteral("Side: a panel has 30000000 px, a processor drives 26210000")},
         {QStringLiteral("Stage: a panel has 4194304 px, ") + x4}},
    };
}

class ProcessorUnitWarningsTest : public ::testing::TestWithParam<UnitWarningShow>
{
};

TEST_P(ProcessorUnitWarningsTest, EachEntryWithAPanelAboveItsUnitIsNamedAndItsProcessorLineSaysSo)
{
    const UnitWarningShow &show = GetParam();
    ProjectStore store;
    store.newProject();
    store.setWalls(show.walls);
    const std::vector<ProcessorGroupRef> entries = store.processorGroupRefs();
    EXPECT_EQ(processorUnitWarnings(entries), show.all);
    EXPECT_EQ(processorUnitWarnings(entries, ProcessorType::colorlightX4), show.onX4);

    // The gear list's X4 line carries the X4 warnings after its own notes; no other line does.
    bool sawX4 = false;
    for (const GearItem &item : store.gearListItems()) {
        SCOPED_TRACE(item.name.toStdString());
        if (item.name == QLatin1String("Colorlight X4 Processor")) {
            sawX4 = true;
            QStringList expected;
            for (const QString &warning : show.onX4)
                expected << QStringLiteral(u"⚠ ") + warning;
            if (!expected.isEmpty()) {
                EXPECT_TRUE(item.notes.endsWith(QStringLiteral(u" · ") + expected.join(QStringLiteral(u" · "))))
                    << item.notes.toStdString();
            } else {
                EXPECT_FALSE(item.notes.contains(QStringLiteral("a processor drives"))) << item.notes.toStdString();
            }
        } else if (item.name != QLatin1String("Colorlight X40 Processor")) {
            EXPECT_FALSE(item.notes.contains(QStringLiteral("a processor drives"))) << item.notes.toStdString();
        }
    }
    EXPECT_TRUE(sawX4);
}

INSTANTIATE_TEST_SUITE_P(Shows, ProcessorUnitWarningsTest, ::testing::ValuesIn(shows()),
                         [](const ::testing::TestParamInfo<UnitWarningShow> &info) {
                             std::string name = info.param.name;
                             for (char &c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

} // namespace
} // namespace vm
