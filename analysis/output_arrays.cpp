#include "analysis/output_arrays.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vortane::analysis {

void resizeForOverwrite(TArray& values, std::size_t count) {
    if (values.capacity() >= count) {
        values.resize(count);
        return;
    }
    // Release first: copying the old elements into the new block would be wasted work.
    TArray().swap(values);
    values.reserve(count);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
    const std::size_t bytes = count * sizeof(double);
    if (bytes >= 4 * huge) {
        // Only whole huge pages inside the block; the advice is a hint and may be ignored.
        const auto begin = reinterpret_cast<std::uintptr_t>(values.data());
        const std::uintptr_t first = (begin + huge - 1) & ~(huge - 1);
        const std::uintptr_t last = (begin + bytes) & ~(huge - 1);
        // The advice goes to an address inside the block, reached from its pointer.
        if (last > first)
            madvise(reinterpret_cast<char*>(values.data()) + (first - begin), last - first,
                    MADV_HUGEPAGE);
    }
#endif
    values.resize(count);
}

} // namespace vortane::analysis
