// Internal to the workbook layer: writes a compound file (OLE2 structured storage, version 3,
// 512-byte sectors) that holds one stream in its root storage, as an .xls workbook is stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace vortane::workbook {

/// Receives the bytes of a written file, in order; throws when they cannot be written.
using ByteSink = std::function<void(const char* data, std::size_t size)>;

/// The class identifier of an Excel 97-2003 workbook, as the root storage of one carries it.
inline constexpr std::array<std::uint8_t, 16> kExcelWorkbookClass = {
    0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

/// Writes a compound file holding the stream `name` (at most 31 characters) whose bytes are the
/// pieces one after the other, with the root storage of class `rootClass`. A stream shorter
/// than 4096 bytes is padded with zero bytes to that size, so that it lies in the regular
/// sectors and the file needs no mini stream. The stream takes the first sectors, the
/// allocation table, its continuation sectors and the directory follow it.
void writeCompoundFile(const ByteSink& out, std::u16string_view name,
                       std::span<const std::span<const std::uint8_t>> pieces,
                       const std::array<std::uint8_t, 16>& rootClass);

} // namespace vortane::workbook
