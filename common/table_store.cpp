/*
 * Keeps a table's cells as UTF-8, packed column by column into one byte string with a list of the
 * offsets where rows end. Writes from top to bottom append to that string; a write above the last
 * stored row goes to a side map, which reads consult first. The setters encode a cell as plain
 * text, escaped text or a reference into the shared texts, then hand it to one storing routine,
 * and reads decode it again. References can be stored before the shared texts are attached, but
 * read as empty until then.
 */
#include "common/table_store.h"

#include "common/vortane_error.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>

namespace vortane {

namespace {

// A stored cell that begins with this byte (never part of UTF-8) is a reference to a shared
// text (the byte, kReference, then the number in four bytes) or a text that itself begins with
// the byte (the byte, kLiteral, then the text).
constexpr char kMark = '\xFF';
constexpr char kReference = '\x00';
constexpr char kLiteral = '\x01';
constexpr std::size_t kReferenceSize = 6;

// The second byte tells a reference from an escaped text that also happens to be six bytes long.
// The size is tested first, so the two bytes can be indexed even for an empty cell.
bool isReference(std::string_view stored) {
    return stored.size() == kReferenceSize && stored[0] == kMark && stored[1] == kReference;
}

// Reads the number lowest byte first: bytes 02 01 00 00 give 2 + 1 * 256 = 258. The cast to
// unsigned char keeps a byte above 127 from being sign-extended over the higher bits.
std::uint32_t referenceIndex(std::string_view stored) {
    std::uint32_t index = 0;
    for (std::size_t k = 0; k < 4; ++k)
        index |= static_cast<std::uint32_t>(static_cast<unsigned char>(stored[2 + k])) << (8 * k);
    return index;
}

void writeReference(char* at, std::uint32_t index) {
    at[0] = kMark;
    at[1] = kReference;
    for (std::size_t k = 0; k < 4; ++k)
        at[2 + k] = static_cast<char>((index >> (8 * k)) & 0xFF);
}

} // namespace

// Counts UTF-16 units without converting the text. UTF-8 never takes fewer bytes than UTF-16 takes
// units, so a text whose byte count is within the limit needs no counting.
bool textTooLongForCell(std::string_view utf8) {
    if (utf8.size() <= kMaxTextCellCharacters)
        return false;
    // Every byte but a continuation begins a unit; a four-byte sequence makes two.
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        units += (b & 0xC0) != 0x80 ? 1 : 0;
        units += b >= 0xF0 ? 1 : 0;
    }
    return units > kMaxTextCellCharacters;
}

// Returns the index of the new text, counted from 0. Equal texts are not merged: adding one twice
// gives two indexes. The total is bounded because the end offsets are 32-bit.
std::uint32_t SharedTexts::add(std::string_view utf8) {
    if (bytes_.size() + utf8.size() > std::numeric_limits<std::uint32_t>::max())
        throw Error(QCoreApplication::translate("TableStore",
                                                "The table's shared texts hold more than 4 GB"));
    bytes_.append(utf8);
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    return static_cast<std::uint32_t>(ends_.size() - 1);
}

TableStore::TableStore() = default;

std::string_view TableStore::shown(std::string_view stored) const {
    if (stored.empty() || stored[0] != kMark)
        return stored;
    if (isReference(stored)) {
        const std::uint32_t index = referenceIndex(stored);
        // A reference with no texts attached, or with an index past their end, reads as an empty
        // cell.
        if (!shared_ || index >= shared_->count())
            return {};
        return shared_->at(index);
    }
    // Drops the mark and the literal byte. The text after them begins with the mark itself, so an
    // escaped cell has at least three bytes.
    return stored.substr(2);
}

// Shrinking discards the cells beyond the new count, in the columns and in the edits, so growing
// again shows empty columns. A count below 1 becomes 1.
void TableStore::setColumnCount(int count) {
    count = std::max(count, 1);
    if (count < columnCount_) {
        dropEditsFrom(count, 0);
        if (columns_.size() > static_cast<std::size_t>(count))
            columns_.resize(static_cast<std::size_t>(count));
    }
    columnCount_ = count;
}

void TableStore::setRowCount(qsizetype count) {
    count = std::max<qsizetype>(count, 1);
    if (count < rowCount_) {
        for (Column& col : columns_) {
            if (static_cast<qsizetype>(col.ends.size()) > count) {
                col.ends.resize(static_cast<std::size_t>(count));
                // The count is at least 1 here, so ends is not empty and its last entry is the
                // length of the bytes still in use.
                col.bytes.resize(col.ends.back());
            }
        }
        dropEditsFrom(0, count);
    }
    rowCount_ = count;
}

// Removes edits that are at or beyond both limits, so a caller passes 0 for the one that should
// not restrict. The map key holds the row in its low 33 bits and the column above them.
void TableStore::dropEditsFrom(int column, qsizetype row) {
    for (auto it = edits_.begin(); it != edits_.end();) {
        int c = static_cast<int>(it->first >> 33);
        auto r = static_cast<qsizetype>(it->first & ((std::uint64_t(1) << 33) - 1));
        if (c >= column && r >= row)
            it = edits_.erase(it);
        else
            ++it;
    }
}

// The view points into the column's bytes, an edit or the shared texts, so a later change to the
// table can invalidate it. Cells within the counts that were never stored read as empty.
std::string_view TableStore::cellUtf8(int column, qsizetype row) const {
    if (column < 0 || column >= columnCount() || row < 0 || row >= rowCount_)
        return {};
    // An edit hides the older text still packed in the column, so it has to be looked up first.
    if (!edits_.empty()) {
        auto it = edits_.find(key(column, row));
        if (it != edits_.end())
            return shown(it->second);
    }
    if (static_cast<std::size_t>(column) >= columns_.size())
        return {};
    const Column& col = columns_[static_cast<std::size_t>(column)];
    if (row >= static_cast<qsizetype>(col.ends.size()))
        return {};
    auto r = static_cast<std::size_t>(row);
    // Row r runs from the end of row r - 1 to its own end: cells "ab", "" and "cde" have ends 2, 2
    // and 5, so row 2 starts at 2 and is three bytes long.
    std::uint32_t begin = r == 0 ? 0 : col.ends[r - 1];
    return shown(std::string_view(col.bytes.data() + begin, col.ends[r] - begin));
}

QString TableStore::Cells(int column, qsizetype row) const {
    std::string_view s = cellUtf8(column, row);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void TableStore::setCell(int column, qsizetype row, QStringView text) {
    QByteArray utf8 = text.toUtf8();
    setCellUtf8(column, row,
                std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void TableStore::setCellUtf8(int column, qsizetype row, std::string_view utf8) {
    if (!utf8.empty() && utf8[0] == kMark) {
        // Without the escape, a text beginning with the mark byte would be decoded as a reference
        // or lose its first two bytes.
        std::string escaped{kMark, kLiteral};
        escaped.append(utf8);
        store(column, row, escaped);
        return;
    }
    store(column, row, utf8);
}

void TableStore::setCellShared(int column, qsizetype row, std::uint32_t index) {
    char reference[kReferenceSize];
    writeReference(reference, index);
    store(column, row, std::string_view(reference, kReferenceSize));
}

void TableStore::setSharedTexts(std::shared_ptr<const SharedTexts> texts) {
    shared_ = std::move(texts);
}

// Rewrites references in place, which works because each takes six bytes whatever its number. A
// packed reference hidden by an edit is passed to the callback too, so the callback can be called
// twice for one cell.
void TableStore::renumberSharedTexts(
    const std::function<std::uint32_t(int column, qsizetype row, std::uint32_t index)>& renumber) {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        Column& col = columns_[c];
        std::uint32_t begin = 0;
        for (std::size_t r = 0; r < col.ends.size(); ++r) {
            const std::uint32_t end = col.ends[r];
            if (end - begin == kReferenceSize && col.bytes[begin] == kMark &&
                col.bytes[begin + 1] == kReference) {
                char* at = col.bytes.data() + begin;
                writeReference(at, renumber(static_cast<int>(c), static_cast<qsizetype>(r),
                                            referenceIndex(std::string_view(at, kReferenceSize))));
            }
            begin = end;
        }
    }
    for (auto& [where, stored] : edits_)
        if (isReference(stored))
            writeReference(stored.data(),
                           renumber(static_cast<int>(where >> 33),
                                    static_cast<qsizetype>(where & ((std::uint64_t(1) << 33) - 1)),
                                    referenceIndex(stored)));
}

// Grows the counts to take in the cell, then edits, rewrites or appends depending on where the row
// lies relative to the column's stored end. The bytes must already be encoded; negative positions
// are ignored.
void TableStore::store(int column, qsizetype row, std::string_view utf8) {
    if (column < 0 || row < 0)
        return;
    if (column >= columnCount_)
        columnCount_ = column + 1;
    if (static_cast<std::size_t>(column) >= columns_.size())
        columns_.resize(static_cast<std::size_t>(column) + 1);
    if (row >= rowCount_)
        rowCount_ = row + 1;

    Column& col = columns_[static_cast<std::size_t>(column)];
    const auto stored = static_cast<qsizetype>(col.ends.size());
    if (row < stored - 1) {
        // Out of order: keep it beside the column rather than moving every byte after it.
        edits_[key(column, row)] = std::string(utf8);
        return;
    }
    if (row == stored - 1) { // rewrite the last stored cell in place
        col.bytes.resize(row == 0 ? 0 : col.ends[static_cast<std::size_t>(row) - 1]);
        col.ends.pop_back();
        // An edit can exist for the last row after setRowCount cut the column: edit row 3 of ten,
        // shrink to 4 rows, and row 3 is now last. Left in place, that edit would hide the new
        // text.
        if (!edits_.empty())
            edits_.erase(key(column, row));
    }
    if (col.bytes.size() + utf8.size() > std::numeric_limits<std::uint32_t>::max())
        throw Error(QCoreApplication::translate(
                        "TableStore", "The table's column %1 holds more than 4 GB of text")
                        .arg(column + 1));
    const auto end = static_cast<std::uint32_t>(col.bytes.size());
    // With two rows stored ending at byte 5, writing "xy" to row 4 first pads ends to four
    // entries, the added ones being 5, and then appends 7.
    if (static_cast<qsizetype>(col.ends.size()) < row)
        col.ends.resize(static_cast<std::size_t>(row), end); // rows skipped stay empty
    col.bytes.append(utf8);
    col.ends.push_back(static_cast<std::uint32_t>(col.bytes.size()));
}

qsizetype TableStore::usedRowCount(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= columns_.size())
        return 0;
    // Cells set out of order lie above the stored end, so the stored rows bound them too.
    return std::min(static_cast<qsizetype>(columns_[static_cast<std::size_t>(column)].ends.size()),
                    rowCount_);
}

void TableStore::clear() {
    // Swapping with an empty vector releases the memory, which clear() would keep as capacity.
    std::vector<Column>().swap(columns_);
    edits_.clear();
    shared_.reset();
    columnCount_ = 1;
    rowCount_ = 1;
}

// Empties the cells and detaches the shared texts but leaves the row and column counts as they
// are, unlike clear().
void TableStore::clearCells() {
    for (Column& col : columns_) {
        std::string().swap(col.bytes);
        std::vector<std::uint32_t>().swap(col.ends);
    }
    edits_.clear();
    shared_.reset();
}

// Sets memory aside without adding rows or changing the counts. A column outside the current count
// is ignored, so the column count has to be set first.
void TableStore::reserve(int column, qsizetype rows, std::size_t bytes) {
    if (column < 0 || column >= columnCount_)
        return;
    if (static_cast<std::size_t>(column) >= columns_.size())
        columns_.resize(static_cast<std::size_t>(column) + 1);
    Column& col = columns_[static_cast<std::size_t>(column)];
    col.ends.reserve(static_cast<std::size_t>(std::max<qsizetype>(rows, 0)));
    col.bytes.reserve(bytes);
}

} // namespace vortane
