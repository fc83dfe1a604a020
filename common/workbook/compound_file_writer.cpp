/*
 * Settles every size and sector position before the first byte leaves, because the sink takes
 * bytes only in order. The pieces are measured, the table sizes are solved for in a loop, and then
 * the header, the stream, the allocation table, its continuation and the directory go out in the
 * order of their sector numbers. Both tables pass through one SectorWriter, so the first must end
 * on a sector boundary before the second begins.
 */
#include "common/workbook/compound_file_writer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vortane::workbook {

namespace {

constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kSectorSize = 512;
constexpr std::uint32_t kEntriesPerSector = kSectorSize / 4;
constexpr std::uint32_t kHeaderFatEntries = 109;
// A continuation sector of the table of allocation-table sectors ends with the next one's number.
constexpr std::uint32_t kDifatEntriesPerSector = kEntriesPerSector - 1;
// Streams this long and longer live in the regular sectors.
constexpr std::uint64_t kMiniStreamCutoff = 4096;

void put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Rounds up: 513 bytes at 512 a sector give 2, and a count of 0 gives 0.
std::uint32_t sectorsFor(std::uint64_t count, std::uint64_t perSector) {
    return static_cast<std::uint32_t>((count + perSector - 1) / perSector);
}

/// A sector's worth of bytes, handed to the sink when full.
class SectorWriter {
public:
    explicit SectorWriter(const ByteSink& out) : out_(out) {}
    void entry(std::uint32_t value) {
        put32(sector_.data() + used_, value);
        used_ += 4;
        if (used_ == kSectorSize)
            flush();
    }
    void flush() {
        // A sector filled exactly has already gone out from entry(); another one here would shift
        // every sector after it from its computed place.
        if (used_ == 0)
            return;
        // Filling with 0xFF makes each leftover entry read as kFreeSector.
        std::fill(sector_.begin() + static_cast<std::ptrdiff_t>(used_), sector_.end(), 0xFF);
        out_(reinterpret_cast<const char*>(sector_.data()), kSectorSize);
        used_ = 0;
    }

private:
    // Only a reference: the sink must outlive the writer.
    const ByteSink& out_;
    std::array<std::uint8_t, kSectorSize> sector_{};
    std::size_t used_ = 0;
};

// Expects 128 zeroed bytes at `e`, since the bytes it does not set, such as the rest of the name
// field, stay as they are.
void writeEntry(std::uint8_t* e, std::u16string_view name, std::uint8_t type,
                std::uint32_t child, const std::array<std::uint8_t, 16>* entryClass,
                std::uint32_t start, std::uint64_t size) {
    for (std::size_t i = 0; i < name.size(); ++i)
        put16(e + 2 * i, name[i]);
    put16(e + 64, static_cast<std::uint16_t>((name.size() + 1) * 2)); // with the terminating NUL
    e[66] = type;
    e[67] = 1; // black: a tree of one node per level is a valid red-black tree
    put32(e + 68, kNoStream);
    put32(e + 72, kNoStream);
    put32(e + 76, child);
    if (entryClass)
        std::memcpy(e + 80, entryClass->data(), 16);
    put32(e + 116, start);
    put32(e + 120, static_cast<std::uint32_t>(size));
    put32(e + 124, static_cast<std::uint32_t>(size >> 32));
}

} // namespace

void writeCompoundFile(const ByteSink& out, std::u16string_view name,
                       std::span<const std::span<const std::uint8_t>> pieces,
                       const std::array<std::uint8_t, 16>& rootClass) {
    std::uint64_t written = 0;
    for (const std::span<const std::uint8_t> piece : pieces)
        written += piece.size();
    // The directory records this padded size, so a 100-byte stream is listed as 4096 bytes.
    const std::uint64_t streamSize = std::max(written, kMiniStreamCutoff);
    const std::uint32_t streamSectors = sectorsFor(streamSize, kSectorSize);

    // The allocation table covers its own sectors and those of its continuation: grow both
    // until they cover everything.
    std::uint32_t fatSectors = 1, difatSectors = 0;
    for (;;) {
        // The final 1 is the directory sector. With 127 stream sectors the first pass counts 129
        // entries and asks for 2 table sectors; the second counts 130, still 2, and the loop ends.
        const std::uint64_t total = std::uint64_t(streamSectors) + fatSectors + difatSectors + 1;
        const std::uint32_t fat = sectorsFor(total, kEntriesPerSector);
        const std::uint32_t difat =
            fat > kHeaderFatEntries ? sectorsFor(fat - kHeaderFatEntries, kDifatEntriesPerSector)
                                    : 0;
        if (fat == fatSectors && difat == difatSectors)
            break;
        // Sizes only grow, so the loop cannot swing between two answers.
        fatSectors = std::max(fat, fatSectors);
        difatSectors = std::max(difat, difatSectors);
    }
    // Sector numbers start after the header: sector 0 lies at byte 512.
    const std::uint32_t firstFat = streamSectors;
    const std::uint32_t firstDifat = firstFat + fatSectors;
    const std::uint32_t directory = firstDifat + difatSectors;

    std::array<std::uint8_t, kSectorSize> header{};
    static const std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header.data(), signature, 8);
    put16(header.data() + 24, 0x003E); // minor version
    put16(header.data() + 26, 0x0003); // version 3: 512-byte sectors
    put16(header.data() + 28, 0xFFFE); // little-endian
    put16(header.data() + 30, 9);      // sectors of 2^9 bytes
    put16(header.data() + 32, 6);      // mini sectors of 2^6 bytes
    put32(header.data() + 44, fatSectors);
    put32(header.data() + 48, directory);
    put32(header.data() + 56, static_cast<std::uint32_t>(kMiniStreamCutoff));
    put32(header.data() + 60, kEndOfChain); // no mini allocation table
    put32(header.data() + 68, difatSectors > 0 ? firstDifat : kEndOfChain);
    put32(header.data() + 72, difatSectors);
    // The 109 slots from byte 76 end exactly at byte 512; further table sectors are listed in the
    // continuation.
    for (std::uint32_t i = 0; i < kHeaderFatEntries; ++i)
        put32(header.data() + 76 + std::size_t(4) * i, i < fatSectors ? firstFat + i : kFreeSector);
    out(reinterpret_cast<const char*>(header.data()), header.size());

    for (const std::span<const std::uint8_t> piece : pieces)
        if (!piece.empty())
            out(reinterpret_cast<const char*>(piece.data()), piece.size());
    const std::uint64_t padding = std::uint64_t(streamSectors) * kSectorSize - written;
    const std::vector<char> zeros(static_cast<std::size_t>(std::min<std::uint64_t>(padding, 1 << 16)));
    for (std::uint64_t left = padding; left > 0;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, zeros.size()));
        out(zeros.data(), n);
        left -= n;
    }

    SectorWriter sectors(out);
    // Each stream sector points to the one after it: 8 sectors chain 0 to 7, and 7 holds the end
    // mark.
    for (std::uint32_t s = 0; s < streamSectors; ++s)
        sectors.entry(s + 1 == streamSectors ? kEndOfChain : s + 1);
    for (std::uint32_t s = 0; s < fatSectors; ++s)
        sectors.entry(kFatSector);
    for (std::uint32_t s = 0; s < difatSectors; ++s)
        sectors.entry(kDifatSector);
    sectors.entry(kEndOfChain); // the directory, one sector
    sectors.flush();

    for (std::uint32_t d = 0; d < difatSectors; ++d) {
        for (std::uint32_t k = 0; k < kDifatEntriesPerSector; ++k) {
            // Slot 0 of the second continuation sector stands for table sector 109 + 127 = 236,
            // counted from 0.
            const std::uint32_t fat = kHeaderFatEntries + d * kDifatEntriesPerSector + k;
            sectors.entry(fat < fatSectors ? firstFat + fat : kFreeSector);
        }
        // The link is the 128th entry of its sector, so the writer sends the sector by itself and
        // no flush is needed.
        sectors.entry(d + 1 < difatSectors ? firstDifat + d + 1 : kEndOfChain);
    }

    std::array<std::uint8_t, kSectorSize> entries{};
    // The root's child is entry 1, the stream below; with no mini stream the root has no chain and
    // size 0.
    writeEntry(entries.data(), u"Root Entry", 5, 1, &rootClass, kEndOfChain, 0);
    // Cutting at 31 characters keeps the name and its NUL within the 64 bytes before the length
    // field.
    writeEntry(entries.data() + 128, name.substr(0, 31), 2, kNoStream, nullptr, 0, streamSize);
    // A link left at 0 would point to the root entry.
    for (std::size_t unused = 2; unused < 4; ++unused)
        for (std::size_t at : {68, 72, 76})
            put32(entries.data() + unused * 128 + at, kNoStream);
    out(reinterpret_cast<const char*>(entries.data()), entries.size());
}

} // namespace vortane::workbook
