// Internal to the workbook layer: the records of a BIFF workbook stream (Excel 5 to 2003), and
// the texts they hold. Every read is checked against the record it belongs to; damage is a
// FormatDamage exception.
#pragma once

#include "common/workbook/compound_file.h"

#include <QStringDecoder>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vortane::workbook {

/// Record types the reader looks at.
namespace biff {
inline constexpr std::uint16_t kFormula = 0x0006;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kDateMode = 0x0022;
inline constexpr std::uint16_t kFilePass = 0x002F;
inline constexpr std::uint16_t kContinue = 0x003C;
inline constexpr std::uint16_t kCodePage = 0x0042;
inline constexpr std::uint16_t kWsBool = 0x0081;
inline constexpr std::uint16_t kBoundSheet = 0x0085;
inline constexpr std::uint16_t kMulRk = 0x00BD;
inline constexpr std::uint16_t kMulBlank = 0x00BE;
inline constexpr std::uint16_t kRString = 0x00D6;
inline constexpr std::uint16_t kXf = 0x00E0;
inline constexpr std::uint16_t kSst = 0x00FC;
inline constexpr std::uint16_t kLabelSst = 0x00FD;
inline constexpr std::uint16_t kBlank = 0x0201;
inline constexpr std::uint16_t kNumber = 0x0203;
inline constexpr std::uint16_t kLabel = 0x0204;
inline constexpr std::uint16_t kBoolErr = 0x0205;
inline constexpr std::uint16_t kString = 0x0207;
inline constexpr std::uint16_t kRk = 0x027E;
inline constexpr std::uint16_t kFormat = 0x041E;
inline constexpr std::uint16_t kBof = 0x0809;
// Beginnings of files older than Excel 5, which are not read.
inline constexpr std::uint16_t kBofBiff2 = 0x0009;
inline constexpr std::uint16_t kBofBiff3 = 0x0209;
inline constexpr std::uint16_t kBofBiff4 = 0x0409;
} // namespace biff

/// One record: its type, its data and where it starts in the stream.
struct BiffRecord {
    std::uint16_t type = 0;
    std::span<const std::uint8_t> data;
    std::size_t offset = 0;
};

/// Walks the records of a workbook stream.
class BiffStream {
public:
    explicit BiffStream(std::span<const std::uint8_t> stream) : stream_(stream) {}

    /// The next record; false at the end of the stream. Throws FormatDamage when the record runs
    /// past the end.
    bool next(BiffRecord& record);
    /// Moves to a record that starts at this offset of the stream; throws when it lies beyond.
    void seek(std::size_t offset);
    /// Adds the data of the CONTINUE records that follow to `segments`, and moves past them.
    void takeContinues(std::vector<std::span<const std::uint8_t>>& segments);
    /// Where the next record starts.
    std::size_t position() const { return position_; }
    /// The length of the stream.
    std::size_t size() const { return stream_.size(); }

private:
    std::span<const std::uint8_t> stream_;
    std::size_t position_ = 0;
};

/// The little-endian 16-bit value at `at` of a record's data; the caller checked the length.
inline std::uint16_t le16(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}
/// The little-endian 32-bit value at `at` of a record's data; the caller checked the length.
inline std::uint32_t le32(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
           (static_cast<std::uint32_t>(d[at + 2]) << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

/// The little-endian IEEE double at the offset (the caller has checked the length).
inline double f64(std::span<const std::uint8_t> d, std::size_t at) {
    const std::uint64_t bits = le32(d, at) | (static_cast<std::uint64_t>(le32(d, at + 4)) << 32);
    return std::bit_cast<double>(bits);
}

/// A value of the packed RK form: 30 bits of an integer or of the upper half of a double,
/// perhaps hundredfold.
inline double rkValue(std::uint32_t rk) {
    double value;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        value = std::bit_cast<double>(bits);
    }
    return (rk & 0x01) ? value / 100 : value;
}

/// Reads the data of a record and of the CONTINUE records after it as one run of bytes, except
/// where the characters of a text cross into a continuation: there the continuation restates, in
/// a flag byte of its own, whether the characters are one or two bytes wide.
class ContinuedReader {
public:
    /// Reads the given pieces, in order (a record's data, then its continuations).
    explicit ContinuedReader(std::vector<std::span<const std::uint8_t>> segments);

    /// The next byte, 16-bit or 32-bit value; FormatDamage past the end.
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    /// Moves over bytes (the formatting runs and extended data of a text).
    void skip(std::uint64_t count);
    /// Whether everything has been read.
    bool atEnd();

    /// A text with its header as the binary format stores it: the character count (16 bits, or
    /// 8 when `shortCount`), the flags, then (when `extended`) the counts of formatting runs and
    /// of extended data, the characters, the runs and the extended data. Appends it as UTF-8.
    void unicodeString(std::string& utf8, bool shortCount, bool extended);

private:
    bool ensure(); // a byte to read in the current piece, moving on when one is used up
    std::vector<std::span<const std::uint8_t>> segments_;
    std::size_t segment_ = 0;
    std::size_t position_ = 0;
    std::u16string units_;
};

/// Appends UTF-16 code units as UTF-8; a lone half of a surrogate pair becomes U+FFFD.
void appendUtf16(std::string& out, std::u16string_view units);

/// Decodes the byte texts of workbooks before Excel 97 (Excel 2.x to 95), which are in the code
/// page their CODEPAGE record names (Windows-1252 when none does).
class ByteTextDecoder {
public:
    /// Takes the code page by its number as the CODEPAGE record stores it.
    void set(unsigned codePage);
    /// Appends the bytes, decoded, as UTF-8.
    void append(std::string& out, std::span<const std::uint8_t> bytes);

private:
    unsigned page_ = 1252;
    QStringDecoder decoder_; // the code pages other than 1251 and 1252
};

} // namespace vortane::workbook
