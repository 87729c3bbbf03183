#pragma once
// A store with both routers, into which a test opens copies of the shipped repro files and reads
// the power figures the pages print.

#include "TotalsTestSupport.h"

#include "support/TestSupport.h"
#include "wiring/router/WiringAutoRouter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace vm::test {

class ReproPowerFixture : public ClearedSettings, public ::testing::Test
{
protected:
    ReproPowerFixture()
    {
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
        store.newProject();
    }

    // A copy of the repro file, opened with the program set to the standard.
    void open(const char *name, PowerStandard standard)
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(reproPath(QString::fromLatin1(name)), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        store.setPowerStandard(standard);
        ASSERT_TRUE(store.openProject(path));
    }

    // The opened show's screen of that name (the repro files name each once).
    const ScreenWall &named(const QString &name) const
    {
        const auto found = std::find_if(store.walls().begin(), store.walls().end(),
                                        [&name](const ScreenWall &w) { return w.name == name; });
        EXPECT_NE(found, store.walls().end()) << name.toStdString();
        return found == store.walls().end() ? store.walls().front() : *found;
    }

    // The circuits that carry panels, over every stored wiring.
    int64_t fedCircuits() const
    {
        int64_t fed = 0;
        for (const ScreenWall &wall : store.walls()) {
            if (!wall.powerWiring)
                continue;
            for (const PowerDistro &distro : wall.powerWiring->distros) {
                for (const SocapexOutput &output : distro.socapexOutputs) {
                    fed += std::count_if(output.circuits.begin(), output.circuits.end(),
                                         [](const True1Circuit &c) { return !c.panelChain.empty(); });
                }
            }
        }
        return fed;
    }

    int64_t socapexCables() const
    {
        for (const GearItem &item : store.gearListItems()) {
            if (item.name == QLatin1String("Socapex Cable"))
                return item.calculated;
        }
        return 0;
    }

    QTemporaryDir dir;
    ProjectStore store;
};

} // namespace vm::test
