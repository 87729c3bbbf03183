// The shared waits of the tests: until a condition holds, and until the event loop is idle.

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace vm {
namespace {

TEST(WaitTest, IdleMeansQueuedWorkZeroTimersAndDeletionsAreDone)
{
    // Each run queues the next until the count reaches 5, so work queued by queued work must be
    // done too before the wait returns.
    int chain = 0;
    std::function<void()> step = [&] {
        if (++chain < 5)
            QMetaObject::invokeMethod(QCoreApplication::instance(), step, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(QCoreApplication::instance(), step, Qt::QueuedConnection);
    bool zeroTimer = false;
    QTimer::singleShot(0, [&] { zeroTimer = true; });
    // Due in ten seconds, far past the one-second bound below.
    bool later = false;
    QTimer::singleShot(10000, [&] { later = true; });
    // deleteLater only posts the deletion; the QPointer turns null once the object is really
    // destroyed.
    QPointer<QObject> doomed = new QObject;
    doomed->deleteLater();

    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(test::waitUntilIdle());
    EXPECT_LT(clock.elapsed(), 1000) << "a timer due later does not hold it up";
    EXPECT_EQ(chain, 5);
    EXPECT_TRUE(zeroTimer);
    EXPECT_TRUE(doomed.isNull());
    EXPECT_FALSE(later);
}

TEST(WaitTest, UntilAConditionOrTheTimeout)
{
    bool fired = false;
    QTimer::singleShot(30, [&] { fired = true; });
    EXPECT_TRUE(test::waitUntil([&] { return fired; }));

    // This condition cannot come true, so the wait must give up with false, and not before its 50
    // ms have passed.
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(test::waitUntil([] { return false; }, 50));
    EXPECT_GE(clock.elapsed(), 50);
}

} // namespace
} // namespace vm
