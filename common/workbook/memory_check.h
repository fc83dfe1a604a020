// Internal to the workbook layer: whether what a read must hold fits the memory the machine has
// free. A read that cannot fit is refused with what it needs, before the system runs out.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace vortane::workbook {

/// Thrown when a read needs more memory than is free; LoadWorkbookToGrid words the message.
struct MemoryShortage {
    std::uint64_t needed = 0; // bytes the read needs (at least)
    std::uint64_t free = 0;   // bytes free when it was found
    bool atLeast = false;     // the read needs more than `needed`, how much more is not known
};

/// The memory the system can still give without swapping (tests pin it).
std::uint64_t freeMemory();
/// Pins what freeMemory reports (tests); nothing: the system's figure again.
void setFreeMemoryForTests(std::optional<std::uint64_t> bytes);

/// Throws MemoryShortage when `bytes` exceed the free memory.
void ensureFreeMemory(std::uint64_t bytes);

/// A size as a person reads it: "12 KB", "300 MB", "4.2 GB".
QString memoryText(std::uint64_t bytes);

} // namespace vortane::workbook
