#include "app/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

#include <pthread.h>
#include <sched.h>

namespace vm {

namespace {

std::once_flag configurationRead;

// A new thread tends to be queued on its creator's core until the scheduler moves it, often a
// millisecond or more later, while the creator keeps that core busy; kept off that core it
// starts at once.
void keepOffCurrentCore(std::thread &thread)
{
    const int current = sched_getcpu();
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (current < 0 || current >= CPU_SETSIZE || sched_getaffinity(0, sizeof cores, &cores) != 0)
        return;
    CPU_CLR(current, &cores);
    if (CPU_COUNT(&cores) > 0)
        pthread_setaffinity_np(thread.native_handle(), sizeof cores, &cores);
}

} // namespace

FontConfigWarmUp::FontConfigWarmUp() : m_worker(&FontConfigWarmUp::ensureRead)
{
    keepOffCurrentCore(m_worker);
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    m_worker.join();
}

void FontConfigWarmUp::ensureRead()
{
    // Whoever comes first reads it; the other waits for that read to end.
    std::call_once(configurationRead, [] { FcInit(); });
}

} // namespace vm
