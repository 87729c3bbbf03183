#pragma once
// The first text measured at start makes Qt read fontconfig's configuration (about 2.5 ms, most
// of it parsing its XML files) before the first frame. A FontConfigWarmUp made at the start of
// main reads it on a worker thread while Qt starts and the window is built; just before the
// welcome screen measures its first text, the window's thread waits for the worker to finish
// (or reads it itself if the worker has not begun). Qt then finds it read: the same
// configuration, read once.

#include <thread>

namespace vm {

class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    // Waits for the worker.
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

    // Returns once fontconfig's configuration is read: by a worker already at it, or here.
    static void ensureRead();

private:
    std::thread m_worker;
};

} // namespace vm
