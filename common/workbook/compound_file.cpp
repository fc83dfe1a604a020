/*
 * Opens a compound document, a small file system inside one file, and copies out the streams that
 * lie directly under its root. The constructor checks the header, then loads the allocation table,
 * the directory and the list of root streams, in that order, since each step needs the one before.
 * After that, findStream gives an entry number which streamSize and readStream take. readStream
 * follows a chain of sector numbers, through the regular table for large streams and through a
 * second table, loaded at first use, for small ones. Numbers taken from the file are checked
 * before they are used as positions, and a chain that returns to a sector it has visited is
 * refused.
 */
#include "common/workbook/compound_file.h"

#include "common/cancellation.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace vortane::workbook {

namespace {

// Larger values are markers and not sector numbers; the end of a chain is one of them.
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kEntrySize = 128;
// The list starts at byte 76 of the header and fills it exactly: 76 + 4 * 109 = 512.
constexpr std::size_t kHeaderFatEntries = 109;

std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t le64(const std::uint8_t* p) {
    return le32(p) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}

[[noreturn]] void damaged(const char* why) {
    throw FormatDamage{QCoreApplication::translate("Workbook", why)};
}

// Folds the letters a to z only; other letters have to match exactly.
char16_t folded(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

} // namespace

CompoundFile::CompoundFile(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    static const std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    // The size is tested first, because the comparison and the header reads below rely on 512
    // bytes being there.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), signature, 8) != 0)
        damaged(QT_TRANSLATE_NOOP("Workbook", "it is too short to be a compound document"));
    const std::uint8_t* h = bytes.data();
    sectorShift_ = le16(h + 30);
    miniSectorShift_ = le16(h + 32);
    // Only sectors of 512 or 4096 bytes, with small sectors of 64, get past this. The shifts and
    // divisions below depend on it, as an arbitrary shift count from the file could exceed the
    // width of the integer.
    if (le16(h + 28) != 0xFFFE || (sectorShift_ != 9 && sectorShift_ != 12) ||
        miniSectorShift_ != 6)
        damaged(QT_TRANSLATE_NOOP("Workbook", "its header is broken"));
    version3_ = sectorShift_ == 9;
    // With 512-byte sectors, a file of 1300 bytes has (1300 - 512 + 511) / 512 = 2 sectors after
    // the header, the second only 276 bytes long.
    const std::uint64_t sectorSize = std::uint64_t(1) << sectorShift_;
    // The header fills the first sector; sector n follows at (n + 1) sectors. A last sector cut
    // short still counts: what is read from it is checked against the end of the file.
    sectorCount_ =
        bytes.size() > sectorSize ? (bytes.size() - sectorSize + sectorSize - 1) / sectorSize : 0;
    // Has to come before the directory, which is itself a chain that readChain follows through
    // this table.
    readAllocationTable(bytes.subspan(0, kHeaderSize));
    readDirectory(le32(h + 48));
    firstMiniFatSector_ = le32(h + 60);
    collectRootStreams();
}

// Works in two passes: first it gathers the numbers of the sectors that hold the table, then it
// copies their contents into fat_, where the entry at a sector's number names the sector after it.
void CompoundFile::readAllocationTable(std::span<const std::uint8_t> header) {
    const std::uint32_t declared = le32(header.data() + 44);
    // Also bounds the memory taken below, since the table cannot be given more sectors than the
    // file has.
    if (declared > sectorCount_)
        damaged(QT_TRANSLATE_NOOP("Workbook", "its allocation table is larger than the file"));
    const std::size_t sectorSize = std::size_t(1) << sectorShift_;
    // A 512-byte sector holds 128 numbers. In a list sector the last one is the link, leaving 127:
    // a table of 300 sectors takes 109 from the header, 127 from the first list sector and 64 from
    // the second.
    const std::size_t perSector = sectorSize / 4;

    // The sectors of the allocation table: the first 109 listed in the header, the rest in a
    // chain of list sectors, each ending with the number of the next.
    std::vector<std::uint32_t> tableSectors;
    tableSectors.reserve(declared);
    for (std::size_t i = 0; i < kHeaderFatEntries && tableSectors.size() < declared; ++i)
        tableSectors.push_back(le32(header.data() + 76 + 4 * i));
    std::uint32_t list = le32(header.data() + 68);
    std::vector<bool> seen;
    while (tableSectors.size() < declared) {
        // An end marker met here means that the list stops before the declared count is reached.
        if (list > kMaxRegularSector || list >= sectorCount_)
            damaged(QT_TRANSLATE_NOOP("Workbook", "its allocation table is incomplete"));
        // Allocated only when there is a list sector to visit; a table of up to 109 sectors does
        // without it.
        if (seen.empty())
            seen.resize(static_cast<std::size_t>(sectorCount_), false);
        if (seen[list])
            damaged(
                QT_TRANSLATE_NOOP("Workbook", "the list of its allocation table runs in a circle"));
        seen[list] = true;
        const std::size_t offset = (static_cast<std::size_t>(list) + 1) * sectorSize;
        // A number below sectorCount_ does not prove that the whole sector is there, because the
        // last one counts even when cut short.
        if (offset + sectorSize > bytes_.size())
            damaged(QT_TRANSLATE_NOOP("Workbook", "it is truncated"));
        const std::uint8_t* p = bytes_.data() + offset;
        for (std::size_t k = 0; k + 1 < perSector && tableSectors.size() < declared; ++k)
            tableSectors.push_back(le32(p + 4 * k));
        list = le32(p + 4 * (perSector - 1));
    }

    // Sized for every table sector in full, so the writes through out need no bounds check of
    // their own.
    fat_.resize(tableSectors.size() * perSector);
    std::uint32_t* out = fat_.data();
    for (const std::uint32_t s : tableSectors) {
        if (s > kMaxRegularSector || s >= sectorCount_)
            damaged(QT_TRANSLATE_NOOP("Workbook",
                                      "its allocation table lies beyond the end of the file"));
        const std::size_t offset = (static_cast<std::size_t>(s) + 1) * sectorSize;
        if (offset + sectorSize > bytes_.size())
            damaged(QT_TRANSLATE_NOOP("Workbook", "it is truncated"));
        const std::uint8_t* p = bytes_.data() + offset;
        for (std::size_t k = 0; k < perSector; ++k)
            *out++ = le32(p + 4 * k);
    }
}

std::uint32_t CompoundFile::nextSector(std::uint32_t sector) const {
    // The table may cover fewer sectors than the file has, so a number that passed the check
    // against sectorCount_ can still lie outside it.
    if (sector >= fat_.size())
        damaged(QT_TRANSLATE_NOOP("Workbook", "a chain of sectors leaves its allocation table"));
    return fat_[sector];
}

// Works in two ways. With wholeChain it ignores size and collects full sectors up to the end
// marker, for tables whose length is not known beforehand. Otherwise it stops once size bytes are
// read, and a chain that ends sooner is damage.
std::vector<std::uint8_t> CompoundFile::readChain(std::uint32_t start, std::uint64_t size,
                                                  bool wholeChain) const {
    const std::uint64_t sectorSize = std::uint64_t(1) << sectorShift_;
    // Comes before the reserve, so that a false size in the file cannot ask for a huge block of
    // memory.
    if (!wholeChain && size > sectorCount_ * sectorSize)
        damaged(QT_TRANSLATE_NOOP("Workbook", "a stream is declared longer than the file"));
    std::vector<std::uint8_t> out;
    if (!wholeChain)
        out.reserve(static_cast<std::size_t>(size));
    std::uint32_t sector = start;
    std::vector<bool> seen(static_cast<std::size_t>(sectorCount_), false);
    for (unsigned taken = 0;; ++taken) {
        // Checks for cancellation at the start and then every 4096 sectors, which is every 2 MB
        // with 512-byte sectors.
        if (taken % 4096 == 0)
            throwIfCancelled();
        if (!wholeChain && out.size() >= size)
            break;
        if (sector == kEndOfChain) {
            if (wholeChain)
                break;
            damaged(QT_TRANSLATE_NOOP("Workbook", "a stream ends before its declared size"));
        }
        if (sector > kMaxRegularSector || sector >= sectorCount_)
            damaged(QT_TRANSLATE_NOOP("Workbook",
                                      "a stream refers to a sector beyond the end of the file"));
        // When the whole chain is wanted no size limits the loop, so a circle would otherwise grow
        // the output without end.
        if (seen[sector])
            damaged(QT_TRANSLATE_NOOP("Workbook", "a chain of sectors runs in a circle"));
        seen[sector] = true;
        const std::uint64_t offset = (static_cast<std::uint64_t>(sector) + 1) * sectorSize;
        // The last sector is taken only as far as needed: a stream of 1000 bytes takes 512 and
        // then 488. For such a stream a file cut short behind the wanted bytes is still readable,
        // whereas a whole chain needs its sectors complete.
        const std::uint64_t want =
            wholeChain ? sectorSize : std::min<std::uint64_t>(sectorSize, size - out.size());
        if (offset + want > bytes_.size())
            damaged(QT_TRANSLATE_NOOP("Workbook", "it is truncated"));
        out.insert(out.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(offset + want));
        // Looked up even after the last wanted sector, so that one needs an entry in the table
        // too, though the entry's value is then not used.
        sector = nextSector(sector);
    }
    return out;
}

std::vector<std::uint8_t> CompoundFile::readMiniChain(std::uint32_t start,
                                                      std::uint64_t size) const {
    // The first call fills members although the method is const, and takes no lock, so calls on
    // one object must not overlap between threads.
    if (!miniLoaded_) {
        // Small streams live in sectors of 64 bytes inside the root entry's stream, chained by
        // a table of their own.
        const std::vector<std::uint8_t> table = firstMiniFatSector_ == kEndOfChain
                                                    ? std::vector<std::uint8_t>()
                                                    : readChain(firstMiniFatSector_, 0, true);
        miniFat_.resize(table.size() / 4);
        for (std::size_t i = 0; i < miniFat_.size(); ++i)
            miniFat_[i] = le32(table.data() + 4 * i);
        const Entry& root = entries_[0];
        // The root entry is read with readChain directly, whatever its size. Going through
        // readStream would send a small root back into this method before the loading is done.
        miniStream_ =
            root.size == 0 ? std::vector<std::uint8_t>() : readChain(root.start, root.size, false);
        // Set last, so that after an exception the next call loads both parts again instead of
        // using half of them.
        miniLoaded_ = true;
    }
    const std::uint64_t miniSize = std::uint64_t(1) << miniSectorShift_;
    // Bounds the reserve below in the same way as the check in readChain.
    if (size > miniStream_.size())
        damaged(QT_TRANSLATE_NOOP(
            "Workbook", "a small stream is declared longer than the space for small streams"));
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(size));
    std::uint32_t sector = start;
    std::vector<bool> seen(miniFat_.size(), false);
    while (out.size() < size) {
        // Catches the end marker as well, since it is larger than any index of the table: a chain
        // that ends before its size is reached stops here.
        if (sector >= miniFat_.size())
            damaged(QT_TRANSLATE_NOOP("Workbook",
                                      "a small stream refers to a sector that does not exist"));
        if (seen[sector])
            damaged(QT_TRANSLATE_NOOP("Workbook", "a chain of small sectors runs in a circle"));
        seen[sector] = true;
        // Small sectors count from the start of their space, with no header to step over: number 3
        // begins at 192, while regular sector 3 of 512 bytes begins at 2048.
        const std::uint64_t offset = static_cast<std::uint64_t>(sector) * miniSize;
        const std::uint64_t want = std::min<std::uint64_t>(miniSize, size - out.size());
        if (offset + want > miniStream_.size())
            damaged(QT_TRANSLATE_NOOP("Workbook",
                                      "a small stream lies beyond the space for small streams"));
        out.insert(out.end(), miniStream_.begin() + static_cast<std::ptrdiff_t>(offset),
                   miniStream_.begin() + static_cast<std::ptrdiff_t>(offset + want));
        // Checked only if another round follows, so the link behind the last wanted sector may
        // hold anything.
        sector = miniFat_[sector];
    }
    return out;
}

void CompoundFile::readDirectory(std::uint32_t start) {
    const std::vector<std::uint8_t> directory = readChain(start, 0, true);
    const std::size_t count = directory.size() / kEntrySize;
    // Entries keep the order of the file, unused ones included, because the left, right and child
    // links are indexes into this list.
    entries_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = directory.data() + i * kEntrySize;
        Entry& e = entries_[i];
        // The length is in bytes and counts the closing zero: "Workbook" is stored as 18 bytes, 9
        // units, of which the loop takes 8. An impossible length leaves the name empty and is not
        // treated as damage.
        const std::uint16_t nameBytes = le16(p + 64);
        if (nameBytes >= 2 && nameBytes <= 64 && nameBytes % 2 == 0)
            for (std::size_t k = 0; k + 1 < nameBytes / 2u; ++k)
                e.name += static_cast<char16_t>(le16(p + 2 * k));
        e.type = p[66];
        e.left = le32(p + 68);
        e.right = le32(p + 72);
        e.child = le32(p + 76);
        e.start = le32(p + 116);
        // Version 3 files keep the size in 32 bits; the upper half may hold leftovers.
        e.size = version3_ ? le32(p + 120) : le64(p + 120);
    }
    // Entry 0 has to be the root; collectRootStreams and readMiniChain use it without looking
    // again.
    if (entries_.empty() || entries_[0].type != 5)
        damaged(QT_TRANSLATE_NOOP("Workbook", "its directory is broken"));
}

void CompoundFile::collectRootStreams() {
    // The root's children form a tree through their left and right links; a broken file may
    // link back, so each entry is taken once.
    std::vector<bool> seen(entries_.size(), false);
    // A list of entries still to visit replaces recursion, so a long one-sided tree in the file
    // cannot exhaust the call stack.
    std::vector<std::uint32_t> pending{entries_[0].child};
    while (!pending.empty()) {
        const std::uint32_t i = pending.back();
        pending.pop_back();
        // Links that lead nowhere are passed over without an error, so the streams that can still
        // be reached stay usable.
        if (i == kNoStream || i >= entries_.size() || seen[i])
            continue;
        seen[i] = true;
        const Entry& e = entries_[i];
        // Only streams are listed. The child links of other entries are not followed, so a stream
        // inside a nested storage is not found by name.
        if (e.type == 2)
            rootStreams_.push_back(static_cast<int>(i));
        pending.push_back(e.left);
        pending.push_back(e.right);
    }
}

// Goes through the list one by one and does not rely on the tree being sorted. If two names match,
// the one visited first wins; -1 means there is none.
int CompoundFile::findStream(std::u16string_view name) const {
    for (const int i : rootStreams_) {
        const std::u16string& n = entries_[static_cast<std::size_t>(i)].name;
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(),
                       [](char16_t a, char16_t b) { return folded(a) == folded(b); }))
            return i;
    }
    return -1;
}

// The entry must be a number from findStream other than -1, as the index is not checked here. The
// size is the one the directory declares, and only reading the stream shows whether the data is
// there.
std::uint64_t CompoundFile::streamSize(int entry) const {
    return entries_[static_cast<std::size_t>(entry)].size;
}

std::vector<std::uint8_t> CompoundFile::readStream(int entry) const {
    const Entry& e = entries_.at(static_cast<std::size_t>(entry));
    // An empty stream returns before its start sector is looked at, so that field may hold
    // anything.
    if (e.size == 0)
        return {};
    // The size alone decides which table the start sector belongs to; the same number means a
    // different place in each.
    if (e.size < miniStreamCutoff_)
        return readMiniChain(e.start, e.size);
    return readChain(e.start, e.size, false);
}

} // namespace vortane::workbook
