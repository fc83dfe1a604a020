#include "common/workbook/sheet_builder.h"

#include "common/number_text.h"
#include "common/vortane_error.h"
#include "common/workbook/format_damage.h"
#include "common/workbook/memory_check.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include <QCoreApplication>

namespace vortane::workbook {

namespace {

// How often the builder asks whether the table still fits the free memory.
constexpr std::uint64_t kCheckEvery = std::uint64_t(1) << 20;

} // namespace

// Marks the number in a bitmap, 64 to a word. The bitmap may have 4096 words or as many as there
// were uses, whichever is more, so one huge number cannot make it grow without measure: 300000 as
// the first use falls in word 4687 and goes to beyond_ instead.
void SharedTextUse::add(std::uint32_t index) {
    any_ = true;
    ++uses_;
    highest_ = std::max(highest_, index);
    const std::size_t word = index >> 6;
    if (word >= bits_.size()) {
        // Bits for numbers up to a few times the uses seen: a text table is numbered densely.
        const std::uint64_t bound = std::max<std::uint64_t>(std::uint64_t(1) << 12, uses_);
        if (word >= bound) {
            beyond_.push_back(index);
            return;
        }
        // Doubling keeps repeated growth cheap; the word is below the bound here, so the capped
        // size still covers it.
        bits_.resize(
            std::min<std::uint64_t>(bound, std::max<std::size_t>(word + 1, bits_.size() * 2)));
    }
    bits_[word] |= std::uint64_t(1) << (index & 63);
}

// Ends the collecting and prepares the lookups: count and rank read what is computed here, and
// used searches beyond_, which is sorted only from here on. A second call does nothing.
void SharedTextUse::seal() {
    if (sealed_)
        return;
    sealed_ = true;
    const std::uint64_t limit = std::uint64_t(bits_.size()) << 6;
    std::vector<std::uint32_t> beyond;
    // The bitmap may have grown past a number after it was put aside. Such numbers move into the
    // bits, since used and rank look nowhere else for a number the bitmap covers, and count must
    // not take them twice.
    for (const std::uint32_t index : beyond_) {
        if (index < limit)
            bits_[index >> 6] |= std::uint64_t(1) << (index & 63);
        else
            beyond.push_back(index);
    }
    std::sort(beyond.begin(), beyond.end());
    beyond.erase(std::unique(beyond.begin(), beyond.end()), beyond.end());
    beyond_.swap(beyond);
    ranks_.resize(bits_.size());
    std::uint32_t count = 0;
    for (std::size_t w = 0; w < bits_.size(); ++w) {
        // Holds how many used numbers lie in the words before this one, so rank has a single word
        // left to count.
        ranks_[w] = count;
        count += static_cast<std::uint32_t>(std::popcount(bits_[w]));
    }
    count_ = count + static_cast<std::uint32_t>(beyond_.size());
}

bool SharedTextUse::used(std::uint32_t index) const {
    const std::size_t word = index >> 6;
    if (word < bits_.size())
        return (bits_[word] >> (index & 63)) & 1;
    return std::binary_search(beyond_.begin(), beyond_.end(), index);
}

// Tells how many used numbers are smaller, which for a used number is its position among them.
// With 2, 5 and 70 used, ranks_[1] is 2 and no lower bit of word 1 is set, so 70 gets position 2.
// Numbers in beyond_ follow all those in the bitmap.
std::uint32_t SharedTextUse::rank(std::uint32_t index) const {
    const std::size_t word = index >> 6;
    if (word < bits_.size())
        return ranks_[word] + static_cast<std::uint32_t>(std::popcount(
                                  bits_[word] & ((std::uint64_t(1) << (index & 63)) - 1)));
    const std::uint32_t inBits = count_ - static_cast<std::uint32_t>(beyond_.size());
    return inBits + static_cast<std::uint32_t>(
                        std::lower_bound(beyond_.begin(), beyond_.end(), index) - beyond_.begin());
}

void SheetBuilder::setCell(qsizetype row, int column, std::string_view utf8) {
    // An empty text takes no room and does not widen the used range.
    if (utf8.empty())
        return;
    if (tooLongForCell(utf8))
        throw FormatDamage{cellTooLongReason(row, column)};
    // Both checks come before the store, so a shortage or a gap too wide is reported before the
    // table grows for this cell.
    account(row, column);
    charge(utf8.size() + 4);
    table_.setCellUtf8(column, row, utf8);
    lastRow_ = std::max(lastRow_, row + 1);
    lastColumn_ = std::max(lastColumn_, column + 1);
}

void SheetBuilder::useSharedTexts(std::shared_ptr<const SharedTexts> texts,
                                  std::vector<std::uint32_t> tooLong) {
    // The table gets its share first, because the move on the next step leaves texts empty. Call
    // this before the cells, or setSharedCell only notes their numbers; tooLong must be sorted for
    // the binary search there.
    table_.setSharedTexts(texts);
    shared_ = std::move(texts);
    sharedTooLong_ = std::move(tooLong);
}

void SheetBuilder::setSharedCell(qsizetype row, int column, std::uint32_t index) {
    if (shared_) {
        if (std::binary_search(sharedTooLong_.begin(), sharedTooLong_.end(), index))
            throw FormatDamage{cellTooLongReason(row, column)};
        // A number without a text, or with an empty one, leaves the cell empty and the used range
        // as it was.
        if (index >= shared_->count() || shared_->at(index).empty())
            return;
    } else {
        // Remembers the first cell that carries the highest number. The comparison has to precede
        // add, which raises highest itself.
        if (!use_.any() || index > use_.highest()) {
            highestRow_ = row;
            highestColumn_ = column;
        }
        use_.add(index);
    }
    account(row, column);
    charge(10); // the reference and its end
    table_.setCellShared(column, row, index);
    lastRow_ = std::max(lastRow_, row + 1);
    lastColumn_ = std::max(lastColumn_, column + 1);
}

// Supplies the texts after the cells were stored by number. `used` holds the used texts in the
// order of their numbers, and tooLong holds sorted positions in it: cells numbered 2, 5 and 70 are
// rewritten to 0, 1 and 2.
void SheetBuilder::resolveSharedTexts(std::shared_ptr<const SharedTexts> used,
                                      const std::vector<std::uint32_t>& tooLong) {
    // count and rank are valid only after this.
    use_.seal();
    charge(used->byteCount());
    bool anyEmpty = false;
    for (std::uint32_t i = 0; i < used->count() && !anyEmpty; ++i)
        anyEmpty = used->at(i).empty();
    // Texts numbered densely from 0, all of them used, keep their numbers: when none is too long
    // the cells stay as they are.
    const bool dense = use_.count() == std::uint64_t(use_.highest()) + 1;
    // With dense numbers this walk changes nothing and serves to find the cell that the message
    // about a too long text names.
    if (!dense || !tooLong.empty())
        table_.renumberSharedTexts([&](int column, qsizetype row, std::uint32_t index) {
            const std::uint32_t position = dense ? index : use_.rank(index);
            if (std::binary_search(tooLong.begin(), tooLong.end(), position))
                throw FormatDamage{cellTooLongReason(row, column)};
            return position;
        });
    table_.setSharedTexts(std::move(used));
    // setSharedCell widened the used range without knowing the texts, so cells that prove empty
    // may have stretched it. The search reads cell texts and therefore follows setSharedTexts.
    if (anyEmpty)
        findUsedRange();
}

void SheetBuilder::findUsedRange() {
    // An empty text is no value: the used range ends at the last cell that shows something.
    lastRow_ = 0;
    lastColumn_ = 0;
    for (int c = 0; c < table_.columnCount(); ++c) {
        for (qsizetype r = table_.usedRowCount(c); r > 0; --r) {
            if (!table_.cellUtf8(c, r - 1).empty()) {
                lastRow_ = std::max(lastRow_, r);
                // Columns are visited in ascending order, so the last one that shows something
                // decides.
                lastColumn_ = c + 1;
                break;
            }
        }
    }
}

// Adds to the estimate of bytes held and compares it with the free memory only after each further
// mebibyte, as asking for every cell would be slow.
void SheetBuilder::charge(std::uint64_t bytes) {
    held_ += bytes;
    if (held_ < nextCheck_)
        return;
    nextCheck_ = held_ + kCheckEvery;
    // A column's buffer grows by doubling: the next step may need as much again as is held.
    const std::uint64_t free = freeMemory();
    if (held_ > free)
        throw MemoryShortage{held_, free, true};
}

void SheetBuilder::account(qsizetype row, int column) {
    if (static_cast<std::size_t>(column) >= stored_.size())
        stored_.resize(static_cast<std::size_t>(column) + 1, 0);
    qsizetype& stored = stored_[static_cast<std::size_t>(column)];
    if (row > stored) {
        charge(std::uint64_t(row - stored) * 4);
        gapBudget_ -= row - stored;
        if (gapBudget_ < 0)
            throw Error(QCoreApplication::translate(
                            "Workbook",
                            "The worksheet's cells lie too far apart to be held as one table "
                            "(a cell at row %1, column %2)")
                            .arg(row + 1)
                            .arg(column + 1));
        stored = row + 1;
    } else if (row == stored) {
        stored = row + 1;
    }
    // Each stored cell earns room for a few empty ones: ordinary gaps in real data never run out.
    gapBudget_ += 4;
}

void SheetBuilder::setNumberCell(qsizetype row, int column, std::string_view text) {
    scratch_.clear();
    formatNumber(scratch_, text);
    setCell(row, column, scratch_);
}

void formatNumber(std::string& out, std::string_view text) {
    const QChar sep = decimalSeparator();
    // The quick way writes the separator as one byte, so it is open to ASCII separators only. When
    // it declines it has appended nothing, and the slower way can start on the same string.
    if (sep.unicode() < 0x80 && appendGeneralNumber(out, text, static_cast<char>(sep.unicode())))
        return;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Also reached by a value outside the range of double: 1e999 is shown as written.
    if (ec != std::errc() || ptr != end) {
        // Not a number after all (a damaged or hand-made file): show what it says.
        out.append(text);
        return;
    }
    const QByteArray utf8 = FloatToStr(static_cast<long double>(value)).toUtf8();
    out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

void SheetBuilder::setNumberCell(qsizetype row, int column, double value) {
    // The shortest text that reads back as the value is, when it has 15 digits or fewer, what the
    // general format shows: its digits are laid out directly, as those of an .xlsx cell are,
    // which spares a binary workbook's numbers the far slower conversion.
    if (value != 0 && std::isfinite(value)) {
        const QChar sep = decimalSeparator();
        char digits[32];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        scratch_.clear();
        if (ec == std::errc() && sep.unicode() < 0x80 &&
            appendGeneralNumber(scratch_,
                                std::string_view(digits, static_cast<std::size_t>(end - digits)),
                                static_cast<char>(sep.unicode()))) {
            setCell(row, column, scratch_);
            return;
        }
    }
    const QByteArray utf8 = FloatToStr(static_cast<long double>(value)).toUtf8();
    setCell(row, column, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

TableStore SheetBuilder::finish() {
    // An empty sheet still has its first cell, as the spreadsheet application reports it.
    const qsizetype rows = std::max<qsizetype>(lastRow_, 1);
    const int columns = std::max(lastColumn_, 1);
    table_.setColumnCount(columns);
    // Two empty rows follow the used ones: 5 used rows give 7, an empty sheet gives 3.
    table_.setRowCount(rows + 2);
    return std::move(table_);
}

// Rearranges the decimal digits of the text itself, without a detour through double. False means
// that the caller must convert in another way; every such return comes before the first append, so
// `out` is then unchanged.
bool appendGeneralNumber(std::string& out, std::string_view text, char separator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Significant digits without leading zeros, and the decimal exponent of the first of them.
    char digits[16];
    int count = 0;
    int pointShift = 0; // digits seen before the point, counted from the first significant one
    bool seenPoint = false, anyDigit = false, leading = true;
    int leadingFractionZeros = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (leading && c == '0') {
                if (seenPoint)
                    ++leadingFractionZeros;
                continue;
            }
            leading = false;
            // A sixteenth digit ends the quick way even when it is a zero, since what follows is
            // not known yet.
            if (count == 15)
                return false; // more digits than the format keeps: needs real rounding
            digits[count++] = c;
            if (!seenPoint)
                ++pointShift;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return false;
    long exp10 = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '-' || text[i] == '+')) {
            expNegative = text[i] == '-';
            ++i;
        }
        if (i == n)
            return false;
        // The limit is tested before the multiplication, so exp10 stays at or below 100009 and
        // cannot overflow.
        for (; i < n; ++i) {
            if (text[i] < '0' || text[i] > '9' || exp10 > 10000)
                return false;
            exp10 = exp10 * 10 + (text[i] - '0');
        }
        if (expNegative)
            exp10 = -exp10;
    }
    if (i != n)
        return false;
    if (count == 0) { // zero of any sign and shape
        out += '0';
        return true;
    }
    // Trailing zeros of the significand carry no digits of their own.
    while (count > 1 && digits[count - 1] == '0')
        --count;
    // Exponent of the first significant digit: d.ddd x 10^e.
    const long e = (pointShift > 0 ? pointShift - 1 : -(leadingFractionZeros + 1)) + exp10;
    // Beyond these the value is not an exact double of these digits (overflow, subnormals).
    if (e > 300 || e < -300)
        return false;
    if (negative)
        out += '-';
    // Plain notation serves exponents from -4 to 14. 0.00120 has digits 12 and e = -3, giving two
    // zeros after the separator: 0.0012. 1234.5E2 has digits 12345 and e = 5, so one zero is
    // added: 123450. With 123.45, e = 2 puts three digits before the separator.
    if (e >= -4 && e < 15) {
        if (e < 0) {
            out += '0';
            out += separator;
            out.append(static_cast<std::size_t>(-e - 1), '0');
            out.append(digits, static_cast<std::size_t>(count));
        } else if (count <= e + 1) {
            out.append(digits, static_cast<std::size_t>(count));
            out.append(static_cast<std::size_t>(e + 1 - count), '0');
        } else {
            out.append(digits, static_cast<std::size_t>(e + 1));
            out += separator;
            out.append(digits + e + 1, static_cast<std::size_t>(count - e - 1));
        }
    } else {
        out += digits[0];
        // A single digit gets no separator: 5e20 becomes 5E20, and 0.000012 becomes 1.2E-5 with a
        // point as separator.
        if (count > 1) {
            out += separator;
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        out += 'E';
        char buf[16];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, e);
        (void)ec;
        out.append(buf, p);
    }
    return true;
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of an escape "_xHHHH_" at pos, or -1.
long escapeAt(const std::string& s, std::size_t pos) {
    // The length is tested first, which keeps the indexing below inside the string.
    if (pos + 7 > s.size() || s[pos] != '_' || s[pos + 1] != 'x' || s[pos + 6] != '_')
        return -1;
    long v = 0;
    for (std::size_t k = pos + 2; k < pos + 6; ++k) {
        const int h = hexValue(s[k]);
        if (h < 0)
            return -1;
        v = v * 16 + h;
    }
    return v;
}

} // namespace

// Expects a code point up to U+10FFFF that is no surrogate half; nothing is checked here. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes in one pass and never looks at its own output again, so _x005F_x000D_ becomes the
// literal text _x000D_ and not a carriage return.
void decodeXmlEscapes(std::string& text) {
    if (text.find("_x") == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        long unit = escapeAt(text, i);
        if (unit < 0) {
            out += text[i++];
            continue;
        }
        i += 7;
        char32_t cp = static_cast<char32_t>(unit);
        if (unit >= 0xD800 && unit < 0xDC00) {
            const long low = escapeAt(text, i);
            if (low >= 0xDC00 && low < 0xE000) {
                // Two escapes in a row can form one character: _xD83D_ and _xDE00_ give 0x10000 +
                // 0xF400 + 0x200 = U+1F600.
                cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                     (static_cast<char32_t>(low) - 0xDC00);
                i += 7;
            } else {
                cp = 0xFFFD; // a lone half of a pair cannot be shown
            }
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    text.swap(out);
}

// The reverse of decodeXmlEscapes for text that merely looks like an escape. Each position is
// tested, because the underscore closing one escape may open the next.
void protectXmlEscapes(std::string& text) {
    if (text.find("_x") == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size() + 14);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The text's own underscore, appended next, closes this inserted escape: _x000D_ becomes
        // _x005F_x000D_.
        if (escapeAt(text, i) >= 0)
            out += "_x005F";
        out += text[i];
    }
    text.swap(out);
}

} // namespace vortane::workbook
