// A fixture that opens a copy of a repro show through the store with the real signal router, as
// the crew opens it: saving writes to the file, so the original is never opened in place.
#pragma once

#include "support/TestSupport.h"

#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace vm::test {

template <typename Base = ::testing::Test>
class OpenedReproShow : public Base
{
protected:
    ProjectStore store;
    QTemporaryDir dir;

    OpenedReproShow()
    {
        clearSettings();
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.newProject();
    }

    void open(const QString &name)
    {
        const QString path = dir.filePath(name);
        ASSERT_TRUE(QFile::copy(reproPath(name), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(store.openProject(path));
    }

    // `check` on the show as opened, after Route All, and saved and opened again.
    template <typename Check>
    void checkOpenedRoutedAndReopened(const QString &name, Check check)
    {
        checkEditedRoutedAndReopened(name, [] {}, "opened", check);
    }

    // The same with `edit` made through the store once the show is open; `first` names that step.
    template <typename Edit, typename Check>
    void checkEditedRoutedAndReopened(const QString &name, Edit edit, const char *first, Check check)
    {
        open(name);
        edit();
        check(first);
        routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
        check("routed");
        const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
        ASSERT_TRUE(store.saveProject(saved));
        ASSERT_TRUE(store.openProject(saved));
        check("reopened");
    }
};

} // namespace vm::test
