/*
 * Runs GoogleTest tests under a QGuiApplication, choosing the offscreen platform before it is
 * built unless one is set.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "support/TestSupport.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vm::test::isolateUserFiles();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
