/*
 * Lists each new thread pool for one routine that drains them all when the application object is
 * destroyed.
 */
#include "app/WorkerPools.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <vector>

namespace vm {

namespace {

std::vector<QThreadPool *> &poolsToWaitFor()
{
    static std::vector<QThreadPool *> pools;
    return pools;
}

void waitForPools()
{
    for (QThreadPool *pool : poolsToWaitFor()) {
        // Dropping queued tasks first leaves only the running ones to wait for.
        pool->clear();
        pool->waitForDone();
    }
}

} // namespace

QThreadPool *workerPoolWaitedAtExit(int threads)
{
    // An empty list means the routine is not yet registered.
    if (poolsToWaitFor().empty())
        qAddPostRoutine(&waitForPools);
    auto *pool = new QThreadPool;
    pool->setMaxThreadCount(threads);
    poolsToWaitFor().push_back(pool);
    return pool;
}

} // namespace vm
