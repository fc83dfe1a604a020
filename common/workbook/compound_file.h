// Internal to the workbook layer: the compound file (OLE2 structured storage) that holds the
// streams of an .xls workbook. Read from bytes already in memory; every sector number, chain,
// size and directory link is checked against the file, so damage is an exception, never a read
// outside the bytes or an endless loop.
#pragma once

#include "common/workbook/format_damage.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vortane::workbook {

/// The streams of a compound file.
class CompoundFile {
public:
    /// Reads the header, the allocation tables and the directory; throws FormatDamage.
    explicit CompoundFile(std::span<const std::uint8_t> bytes);

    /// The directory entry of a stream directly in the root storage, by name (letter case
    /// ignored); -1 when there is none.
    int findStream(std::u16string_view name) const;
    /// The bytes of a stream found with findStream; throws FormatDamage.
    std::vector<std::uint8_t> readStream(int entry) const;
    /// The declared size of a stream found with findStream.
    std::uint64_t streamSize(int entry) const;

private:
    struct Entry {
        std::u16string name;
        std::uint8_t type = 0; // 1 storage, 2 stream, 5 root
        std::uint32_t left = 0, right = 0, child = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    std::uint32_t nextSector(std::uint32_t sector) const;
    // The bytes of a chain in the allocation table, `size` of them (all of the chain when
    // `wholeChain`).
    std::vector<std::uint8_t> readChain(std::uint32_t start, std::uint64_t size,
                                        bool wholeChain) const;
    std::vector<std::uint8_t> readMiniChain(std::uint32_t start, std::uint64_t size) const;
    void readAllocationTable(std::span<const std::uint8_t> header);
    void readDirectory(std::uint32_t start);
    void collectRootStreams();

    std::span<const std::uint8_t> bytes_;
    unsigned sectorShift_ = 9;
    unsigned miniSectorShift_ = 6;
    std::uint32_t miniStreamCutoff_ = 4096;
    std::uint32_t firstMiniFatSector_ = 0;
    bool version3_ = true;
    std::uint64_t sectorCount_ = 0; // sectors that begin within the file
    std::vector<std::uint32_t> fat_;
    std::vector<Entry> entries_;
    std::vector<int> rootStreams_;
    // Read when a small stream is first asked for.
    mutable bool miniLoaded_ = false;
    mutable std::vector<std::uint32_t> miniFat_;
    mutable std::vector<std::uint8_t> miniStream_;
};

} // namespace vortane::workbook
