// The media guide's screen table for a group, read back from the written PDF of a crew's show:
// each part of a member cut at a split column or in row sections at its own place on the group's
// canvas, and the group's panels counted as the Summary counts them. As opened, after Route All
// and after save then open.

#include "GroupCanvasChecks.h"

#include "summary/SummaryFigures.h"
#include "support/OpenedReproShow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace vm {
namespace {

struct GuideShow
{
    const char *file;
    // Lines the guide's text holds, and one it must not.
    std::vector<QString> lines;
    QString notLine;
    // The Summary's LED panels and projectors.
    int64_t panels = 0;
    int64_t projectors = 0;

    friend void PrintTo(const GuideShow &show, std::ostream *out) { *out << show.file; }
};

class GroupGuideTableTest : public test::OpenedReproShow<::testing::TestWithParam<GuideShow>>
{
protected:
    void expectTable(const char *stage)
    {
        SCOPED_TRACE(stage);
        const GuideShow &show = GetParam();
        const std::vector<ScreenWall> walls = store.walls();
        const QString folder = dir.filePath(QString::fromLatin1(stage));
        ASSERT_TRUE(QDir().mkpath(folder));
        const test::ShowDesignFiles files = test::writeShowDesignFiles(walls, folder);
        for (const QString &line : show.lines)
            EXPECT_TRUE(files.guide.contains(line)) << line.toStdString();
        EXPECT_FALSE(files.guide.contains(show.notLine)) << show.notLine.toStdString();
        const OverviewFigures summary = overviewFigures(walls);
        EXPECT_EQ(summary.ledPanelCount, show.panels);
        EXPECT_EQ(summary.projectorCount, show.projectors);
    }
};

TEST_P(GroupGuideTableTest, PartsAtTheirPlacesAndPanelsAsTheSummaryCounts)
{
    checkOpenedRoutedAndReopened(QString::fromLatin1(GetParam().file), [this](const char *step) { expectTable(step); });
}

INSTANTIATE_TEST_SUITE_P(
    Shows, GroupGuideTableTest,
    ::testing::Values(
        // Diamond 2.6 A13 4 x 3 at the origin and B13 8 x 3 beside it, cut after 4 columns, its
        // Part 2 at (0, 576) under A13: the table gave Part 2 A13's origin, (0, 0).
        GuideShow{"guide-split-part-below-another-member.ledproject",
                  {QStringLiteral(u"B13 Pt.1 ↳ 768×576 Canvas origin: (768, 0) px"),
                   QStringLiteral(u"B13 Pt.2 ↳ 768×576 Canvas origin: (0, 576) px")},
                  QStringLiteral(u"B13 Pt.2 ↳ 768×576 Canvas origin: (0, 0) px"),
                  36,
                  0},
        // Q1 (Black Onyx 2 10 x 2 in two row sections under a 700-wide window) beside Q2 at 880:
        // each section at its place on the group's canvas, as a lone screen's sections are
        // listed; the table gave the member no row of them.
        GuideShow{"sections-window-member-q1-bo2-10x2-in-group-mctrl4k-drives-8-of-16.ledproject",
                  {QStringLiteral(u"Q1 Sect.1 ↳ 704×352 Canvas origin: (0, 0) px"),
                   QStringLiteral(u"Q1 Sect.2 ↳ 704×352 Canvas origin: (0, 352) px"),
                   QStringLiteral("Canvas origin: (880, 0) px")},
                  QStringLiteral("Q1 Sect.3"),
                  28,
                  0},
        // Black Onyx 2 10 x 6 and two HD projectors in one group: the table counted 62 panels.
        GuideShow{"led-and-projector-group.ledproject",
                  {QStringLiteral("60 + 2 projectors")},
                  QStringLiteral(" 62\n"),
                  60,
                  2}));

} // namespace
} // namespace vm
