#pragma once
// The process's resident memory, read from /proc, for tests that bound what a file costs.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vm::test {

// Sanitizers slow everything several times over and hold freed memory back: under them time
// limits widen and memory peaks say nothing about the program's.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// A figure of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when unreadable.
inline int64_t statusKilobytes(const char *field)
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    int64_t value = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, std::strlen(field)) == 0) {
            value = std::strtoll(line + std::strlen(field), nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return value;
}

// Sets the process's peak resident memory back to what it holds now.
inline void resetPeakMemory()
{
    if (FILE *refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

} // namespace vm::test
