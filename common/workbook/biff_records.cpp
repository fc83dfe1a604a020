/*
 * Turns the raw bytes of a workbook stream into records, and the bytes of records into numbers and
 * UTF-8 text. BiffStream cuts the stream at each record header. When a record's data goes on in
 * CONTINUE records, takeContinues gathers the pieces as views, and a ContinuedReader built from
 * them reads across the joints. Texts stored as UTF-16 or its low bytes pass through appendUtf16,
 * while ByteTextDecoder handles bytes in a code page, which set has to choose before append is
 * called. Broken lengths end in damaged, which throws.
 */
#include "common/workbook/biff_records.h"

#include "common/code_pages.h"
#include "common/workbook/sheet_builder.h"

#include <QCoreApplication>

#include <algorithm>

namespace vortane::workbook {

namespace {

// The reason is looked up under the context "Workbook", so each caller marks its literal with
// QT_TRANSLATE_NOOP and that same context; with another one the translation would not be found.
[[noreturn]] void damaged(const char* why) {
    throw FormatDamage{QCoreApplication::translate("Workbook", why)};
}

} // namespace

bool BiffStream::next(BiffRecord& record) {
    // A header takes 4 bytes, so one to three leftover bytes count as the end of the stream, not
    // as damage. Subtracting from the size also avoids an overflow that adding to the position
    // could cause.
    if (stream_.size() - position_ < 4)
        return false;
    const std::uint16_t type = le16(stream_, position_);
    const std::uint16_t length = le16(stream_, position_ + 2);
    if (stream_.size() - position_ - 4 < length)
        damaged(QT_TRANSLATE_NOOP("Workbook", "a record runs past the end of the workbook stream"));
    // The record and the position change only after the length check, so a throw leaves both as
    // they were. A record at 100 with length 8 has its data at 104 to 111, and the next one starts
    // at 112.
    record.type = type;
    record.offset = position_;
    record.data = stream_.subspan(position_ + 4, length);
    position_ += 4 + std::size_t(length);
    return true;
}

// The end of the stream itself is accepted, and next then returns false. Whether a record really
// starts at the offset is not checked here.
void BiffStream::seek(std::size_t offset) {
    if (offset > stream_.size())
        damaged(
            QT_TRANSLATE_NOOP("Workbook", "a sheet begins beyond the end of the workbook stream"));
    position_ = offset;
}

void BiffStream::takeContinues(std::vector<std::span<const std::uint8_t>>& segments) {
    // The loop has already made sure of a whole header, so next cannot return false here and its
    // result needs no test; it can still throw when the data is cut off.
    while (stream_.size() - position_ >= 4 && le16(stream_, position_) == biff::kContinue) {
        BiffRecord record;
        next(record);
        segments.push_back(record.data);
    }
}

ContinuedReader::ContinuedReader(std::vector<std::span<const std::uint8_t>> segments)
    : segments_(std::move(segments)) {}

// Moves on only when a byte is wanted, so after a read the position may rest at the end of a
// piece. unicodeString relies on this to notice a joint. It is a loop because a continuation can
// be empty, and several may follow each other.
bool ContinuedReader::ensure() {
    while (segment_ < segments_.size() && position_ == segments_[segment_].size()) {
        ++segment_;
        position_ = 0;
    }
    return segment_ < segments_.size();
}

bool ContinuedReader::atEnd() {
    return !ensure();
}

std::uint8_t ContinuedReader::u8() {
    if (!ensure())
        damaged(QT_TRANSLATE_NOOP("Workbook", "a record ends in the middle of its data"));
    return segments_[segment_][position_++];
}

std::uint16_t ContinuedReader::u16() {
    // The low byte is read in a statement of its own because C++ does not fix which operand of |
    // is evaluated first. The two bytes may come from different pieces.
    const std::uint16_t low = u8();
    return static_cast<std::uint16_t>(low | (u8() << 8));
}

std::uint32_t ContinuedReader::u32() {
    const std::uint32_t low = u16();
    return low | (static_cast<std::uint32_t>(u16()) << 16);
}

void ContinuedReader::skip(std::uint64_t count) {
    while (count > 0) {
        if (!ensure())
            damaged(QT_TRANSLATE_NOOP("Workbook", "a record ends in the middle of its data"));
        const std::size_t here = segments_[segment_].size() - position_;
        // After ensure at least one byte is left in the piece, so each round makes progress and
        // the loop ends.
        const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(here, count));
        position_ += step;
        count -= step;
    }
}

void ContinuedReader::unicodeString(std::string& utf8, bool shortCount, bool extended) {
    std::size_t count = shortCount ? u8() : u16();
    const std::uint8_t flags = u8();
    bool wide = (flags & 0x01) != 0;
    std::uint16_t runs = 0;
    std::uint32_t extra = 0;
    // The two optional counts stand in this order before the characters, and their data follows
    // the characters in the same order.
    if (extended && (flags & 0x08))
        runs = u16();
    if (extended && (flags & 0x04))
        extra = u32();
    units_.clear();
    while (count > 0) {
        // Tested here and not through ensure, which would step into the next piece silently and
        // let its flag byte pass for a character. With 5 characters to read and 3 one-byte ones
        // left in the piece, the other 2 come after the new flag byte and take 4 bytes if it says
        // wide.
        if (segment_ < segments_.size() && position_ == segments_[segment_].size()) {
            // The characters go on in the next continuation, which says how wide they are now.
            if (segment_ + 1 >= segments_.size())
                damaged(QT_TRANSLATE_NOOP("Workbook", "a text runs past the end of its record"));
            ++segment_;
            position_ = 0;
            wide = (u8() & 0x01) != 0;
            continue;
        }
        if (segment_ >= segments_.size())
            damaged(QT_TRANSLATE_NOOP("Workbook", "a text runs past the end of its record"));
        const std::span<const std::uint8_t> piece = segments_[segment_];
        const std::size_t width = wide ? 2 : 1;
        // Rounds down: 5 bytes left hold 2 wide characters, and the odd byte makes the next round
        // find none and throw.
        const std::size_t available = (piece.size() - position_) / width;
        if (available == 0)
            damaged(
                QT_TRANSLATE_NOOP("Workbook", "a character is cut in half at the end of a record"));
        const std::size_t take = std::min(available, count);
        const std::uint8_t* p = piece.data() + position_;
        if (wide) {
            for (std::size_t i = 0; i < take; ++i)
                units_ += static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
        } else {
            // One byte per character: the low half of UTF-16, that is Latin-1.
            for (std::size_t i = 0; i < take; ++i)
                units_ += static_cast<char16_t>(p[i]);
        }
        position_ += take * width;
        count -= take;
    }
    // Skipping the 4-byte runs and the extra data leaves the reader on the first byte after this
    // text, ready for whatever follows it.
    skip(std::uint64_t(runs) * 4);
    skip(extra);
    // Converted only once complete, so a surrogate pair split between two pieces is still joined,
    // and a throw above leaves the caller's string untouched.
    appendUtf16(utf8, units_);
}

void appendUtf16(std::string& out, std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // Each half gives 10 bits: D83D and DE00 make 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
}

void ByteTextDecoder::set(unsigned codePage) {
    // The two code pages of the suite's users decode by the suite's own tables, which need no
    // conversion library; the others by Qt's.
    const char* name = nullptr;
    switch (codePage) {
    case 1251:
    case 1252:
        page_ = codePage;
        // An invalid decoder is the sign for append to use the suite's tables; without this reset,
        // a code page set earlier would stay in force.
        decoder_ = QStringDecoder();
        return;
    case 367:
        name = "US-ASCII";
        break;
    case 437:
        name = "IBM437";
        break;
    case 850:
        name = "IBM850";
        break;
    case 866:
        name = "IBM866";
        break;
    case 874:
        name = "windows-874";
        break;
    case 932:
        name = "Shift_JIS";
        break;
    case 936:
        name = "GBK";
        break;
    case 949:
        name = "windows-949";
        break;
    case 950:
        name = "Big5";
        break;
    case 10000:
    case 32768:
        name = "macintosh";
        break;
    default:
        break;
    }
    std::string windows;
    if (!name && codePage >= 1250 && codePage <= 1258) {
        windows = "windows-" + std::to_string(codePage);
        name = windows.c_str();
    }
    // 32769 and the unknown ones: the Western code page the format assumes by default.
    page_ = 1252;
    // If Qt has no converter for the name, the decoder is invalid too, and append falls back to
    // page 1252 set just above.
    decoder_ = name ? QStringDecoder(name) : QStringDecoder();
}

void ByteTextDecoder::append(std::string& out, std::span<const std::uint8_t> bytes) {
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!decoder_.isValid()) {
        appendCodePageAsUtf8(out, raw, page_ == 1251 ? CodePage::Windows1251
                                                     : CodePage::Windows1252);
        return;
    }
    // Each text stands alone: a multibyte character cut off at the end of one must not join the
    // first bytes of the next.
    decoder_.resetState();
    const QString text = decoder_.decode(QByteArrayView(raw.data(), qsizetype(raw.size())));
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

} // namespace vortane::workbook
