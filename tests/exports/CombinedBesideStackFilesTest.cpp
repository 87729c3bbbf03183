// Two lone screens combined through the store: the second stands beside the first's stack of row
// sections, so the cards, the combined picture, the per-processor pictures and every design file
// read one canvas with no black band where the first's panels would stand side by side.

#include "GroupCanvasChecks.h"

#include "model/ProcessorGroup.h"
#include "model/Text.h"
#include "store/ProjectStore.h"
#include "support/OpenedReproShow.h"

#include <gtest/gtest.h>

#include <QDir>

#include <vector>

namespace vm {
namespace {

using test::CanvasBox;
using test::PartPlace;

using CombinedBesideStackFiles = test::OpenedReproShow<>;

TEST_F(CombinedBesideStackFiles, EveryFileReadsTheStackAndTheScreenBesideIt)
{
    // A: Black Onyx 3 60 x 2 in two row sections of 30 columns (4,320 x 576 stacked); B: Black
    // Onyx 3 4 x 2. Combined, B stood at 8,640 and every file read 9,216 x 576.
    const QString file = QStringLiteral("combine-sectioned-bo3-60x2-with-4x2-mctrl4k-lone-then-combine-9216-wide-2-units.ledproject");
    const auto idOf = [this](const QString &name) {
        for (const ScreenWall &wall : store.walls()) {
            if (wall.name == name)
                return wall.id;
        }
        return QUuid();
    };
    checkEditedRoutedAndReopened(
        file, [&] { store.combineScreens(idOf(QStringLiteral("A")), {idOf(QStringLiteral("B"))}); }, "combined",
        [&](const char *step) {
            SCOPED_TRACE(step);
            const std::vector<ScreenWall> walls = store.walls();
            ASSERT_EQ(walls.size(), 2u);
            ASSERT_TRUE(walls[0].processorGroupID && walls[0].processorGroupID == walls[1].processorGroupID);
            const CanvasBox canvas{0, 0, 4896, 576};
            const std::vector<PartPlace> parts{{0, 0, 30, {0, 0, 4320, 288}, QStringLiteral(" Section 1")},
                                               {0, 30, 30, {0, 288, 4320, 288}, QStringLiteral(" Section 2")},
                                               {1, 0, 4, {4320, 0, 576, 288}, {}}};
            const QString folder = dir.filePath(QString::fromLatin1(step));
            ASSERT_TRUE(QDir().mkpath(folder));
            const test::ShowDesignFiles files = test::writeShowDesignFiles(walls, folder);
            test::expectGroupReadsOneCanvas(walls, walls, files, folder, canvas, parts, pixelSizeText(9216, 576));
            if (walls.front().signalWiring)
                test::expectDrivenPanelsOnCanvas(walls, canvas, parts);
        });
}

} // namespace
} // namespace vm
