/*
 * Runs GoogleTest tests under a QApplication, offscreen unless a platform is set, with the
 * fresh-settings hook installed before they start.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "support/FreshSettings.h"
#include "support/TestSupport.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vm::test::isolateUserFiles();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    vm::test::startEachTestWithFreshSettings();
    return RUN_ALL_TESTS();
}
