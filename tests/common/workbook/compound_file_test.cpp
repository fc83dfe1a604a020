// The compound file container on files too large to keep as fixtures: an allocation table of
// more than 109 sectors, whose further sectors are listed in sectors of their own (over 7 MB of
// 512-byte sectors). Built here in memory.
#include "common/workbook/compound_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using vortane::workbook::CompoundFile;
using vortane::workbook::FormatDamage;

constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFat = 0xFFFFFFFD,
                        kList = 0xFFFFFFFC;
constexpr std::size_t kSector = 512;

void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::size_t sectorAt(std::uint32_t sector) {
    return (static_cast<std::size_t>(sector) + 1) * kSector;
}

/// A file whose stream "Workbook" lies in sectors that only the 110th sector of the allocation
/// table describes; that sector is named in the list sector after the header's 109.
struct LargeFile {
    static constexpr std::uint32_t kTableSectors = 110; // sectors 0..109
    static constexpr std::uint32_t kListSector = 110;
    static constexpr std::uint32_t kDirectory = 111;
    static constexpr std::uint32_t kStream = 14000; // described by table sector 109
    static constexpr std::uint32_t kStreamSectors = 10;
    static constexpr std::uint32_t kStreamSize = 5000;

    std::vector<std::uint8_t> bytes;

    LargeFile() : bytes(sectorAt(kStream + kStreamSectors), 0) {
        static const std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        std::memcpy(bytes.data(), signature, 8);
        put16(bytes, 24, 0x3E);
        put16(bytes, 26, 3);
        put16(bytes, 28, 0xFFFE);
        put16(bytes, 30, 9);
        put16(bytes, 32, 6);
        put32(bytes, 44, kTableSectors);
        put32(bytes, 48, kDirectory);
        put32(bytes, 56, 4096);
        put32(bytes, 60, kEnd); // no small streams
        put32(bytes, 68, kListSector);
        put32(bytes, 72, 1);
        for (std::uint32_t k = 0; k < 109; ++k)
            put32(bytes, 76 + 4 * k, k);
        // The list sector names table sector 109, then nothing, then ends the list.
        const std::size_t list = sectorAt(kListSector);
        for (std::size_t k = 0; k < 127; ++k)
            put32(bytes, list + 4 * k, k == 0 ? 109 : kFree);
        put32(bytes, list + std::size_t{4} * 127, kEnd);
        // The allocation table.
        for (std::uint32_t s = 0; s < kTableSectors * 128; ++s) {
            std::uint32_t next = kFree;
            if (s < kTableSectors)
                next = kFat;
            else if (s == kListSector)
                next = kList;
            else if (s == kDirectory)
                next = kEnd;
            else if (s >= kStream && s < kStream + kStreamSectors)
                next = s + 1 < kStream + kStreamSectors ? s + 1 : kEnd;
            put32(bytes, sectorAt(s / 128) + std::size_t{4} * (s % 128), next);
        }
        // The directory: the root and the stream.
        const std::size_t dir = sectorAt(kDirectory);
        auto entry = [&](std::size_t i, const char16_t* name, std::uint8_t type,
                         std::uint32_t child, std::uint32_t start, std::uint32_t size) {
            const std::size_t e = dir + 128 * i;
            std::size_t n = 0;
            for (; name[n]; ++n)
                put16(bytes, e + 2 * n, name[n]);
            put16(bytes, e + 64, static_cast<std::uint16_t>(2 * n + 2));
            bytes[e + 66] = type;
            put32(bytes, e + 68, kFree);
            put32(bytes, e + 72, kFree);
            put32(bytes, e + 76, child);
            put32(bytes, e + 116, start);
            put32(bytes, e + 120, size);
        };
        entry(0, u"Root Entry", 5, 1, kEnd, 0);
        entry(1, u"Workbook", 2, kFree, kStream, kStreamSize);
        for (std::uint32_t k = 0; k < kStreamSize; ++k)
            bytes[sectorAt(kStream) + k] = static_cast<std::uint8_t>(k * 7 + k / 512);
    }
    std::span<const std::uint8_t> span() const { return bytes; }
};

TEST(CompoundFile, AllocationTableListedBeyondTheHeader) {
    const LargeFile file;
    const CompoundFile container(file.span());
    const int entry = container.findStream(u"WORKBOOK");
    ASSERT_GE(entry, 0);
    const std::vector<std::uint8_t> stream = container.readStream(entry);
    ASSERT_EQ(stream.size(), LargeFile::kStreamSize);
    for (std::uint32_t k = 0; k < LargeFile::kStreamSize; ++k)
        ASSERT_EQ(stream[k], static_cast<std::uint8_t>(k * 7 + k / 512)) << k;
    EXPECT_LT(container.findStream(u"Book"), 0);
}

TEST(CompoundFile, DamagedListsOfTheAllocationTable) {
    struct Case {
        const char* what;
        void (*damage)(std::vector<std::uint8_t>&);
        const char* says;
    };
    const Case cases[] = {
        {"the list sector names itself as the next",
         [](std::vector<std::uint8_t>& b) {
             put32(b, 44, 300); // more table sectors than the list's first sector names
             put32(b, sectorAt(LargeFile::kListSector) + std::size_t{4} * 127,
                   LargeFile::kListSector);
         },
         "runs in a circle"},
        {"the list is missing", [](std::vector<std::uint8_t>& b) { put32(b, 68, kEnd); },
         "is incomplete"},
        {"the list sector lies beyond the file",
         [](std::vector<std::uint8_t>& b) { put32(b, 68, 20000000); }, "is incomplete"},
        {"a table sector lies beyond the file",
         [](std::vector<std::uint8_t>& b) { put32(b, sectorAt(LargeFile::kListSector), 20000000); },
         "lies beyond the end of the file"},
        {"the stream's chain leaves the table",
         [](std::vector<std::uint8_t>& b) {
             // A sector of the stream names a next one past the end of the file.
             const std::uint32_t s = LargeFile::kStream + 3;
             put32(b, sectorAt(s / 128) + std::size_t{4} * (s % 128), LargeFile::kStream + 10);
         },
         "beyond the end of the file"},
    };
    for (const Case& c : cases) {
        LargeFile file;
        c.damage(file.bytes);
        QString message = QStringLiteral("no damage found");
        try {
            const CompoundFile container(file.span());
            container.readStream(container.findStream(u"Workbook"));
        } catch (const FormatDamage& d) {
            message = d.reason;
        }
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says)))
            << c.what << ": " << message.toStdString();
    }
}

} // namespace
