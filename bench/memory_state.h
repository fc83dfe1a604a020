// The memory state a benchmark starts in. On this kind of virtual machine freed memory goes back
// to the host within seconds, and the next first touch of huge pages is many times slower than a
// touch of pages the process has just freed: a figure means little without its state.
//   fresh     about 6 s idle before the run (the host has taken freed memory back)
//   recycled  1.5 GB of huge pages touched and freed just before the run
// VORTANE_BENCH_MEMORY=fresh|recycled chooses (default recycled).
#pragma once

#include <sys/mman.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace bench {

/// The state chosen by VORTANE_BENCH_MEMORY: "fresh" or "recycled".
inline const char* memoryStateName() {
    const char* s = std::getenv("VORTANE_BENCH_MEMORY");
    return s && std::strcmp(s, "fresh") == 0 ? "fresh" : "recycled";
}

/// Puts the process in the chosen memory state; call before the work measured starts.
inline void prepareMemory() {
    if (std::strcmp(memoryStateName(), "fresh") == 0) {
        std::this_thread::sleep_for(std::chrono::seconds(6));
        return;
    }
    const std::size_t size = std::size_t(1536) << 20;
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return;
    madvise(p, size, MADV_HUGEPAGE);
    auto* bytes = static_cast<volatile char*>(p);
    for (std::size_t i = 0; i < size; i += 4096)
        bytes[i] = static_cast<char>(i);
    munmap(p, size);
}

} // namespace bench
