#include "common/workbook/xls_writer.h"

#include "common/cancellation.h"
#include "common/vortane_error.h"
#include "common/workbook/format_damage.h"
#include "common/workbook/utf8_sequence.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QCoreApplication>

namespace vortane::workbook {

namespace {

namespace record {
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFont = 0x0031;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kMulBlank = 0x00BE;
constexpr std::uint16_t kMms = 0x00C1;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kInterfaceHdr = 0x00E1;
constexpr std::uint16_t kInterfaceEnd = 0x00E2;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kExtSst = 0x00FF;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kWindow2 = 0x023E;
constexpr std::uint16_t kStyle = 0x0293;
constexpr std::uint16_t kBof = 0x0809;
} // namespace record

// The most data a record carries; longer contents go on in CONTINUE records.
constexpr std::size_t kMaxRecordData = 8224;
// The Unicode code page: texts are stored as UTF-16 (or as their low bytes when all fit).
constexpr std::uint16_t kUnicodeCodePage = 1200;
// Cell formats 0 to 14 are the style formats every workbook has, 15 the default cell format;
// 16 is the cell format of the cells written: the built-in text number format "@".
constexpr std::uint16_t kTextCellFormat = 16;
constexpr std::uint16_t kTextNumberFormat = 49;

/// Bytes of records, in the order written.
class Records {
public:
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }

    /// Starts a record whose length is set by end().
    void begin(std::uint16_t type) {
        u16(type);
        start_ = bytes.size();
        u16(0);
    }
    /// The data written since begin().
    std::size_t length() const { return bytes.size() - start_ - 2; }
    /// Where the current record's header starts.
    std::size_t recordStart() const { return start_ - 2; }
    void end() {
        const std::size_t n = length();
        bytes[start_] = static_cast<std::uint8_t>(n);
        bytes[start_ + 1] = static_cast<std::uint8_t>(n >> 8);
    }
    /// A record of fixed data.
    void add(std::uint16_t type, std::initializer_list<std::uint16_t> words) {
        begin(type);
        for (const std::uint16_t w : words)
            u16(w);
        end();
    }
    /// A text of at most 255 characters after an 8-bit count, stored in 16-bit characters.
    void shortText(std::u16string_view text) {
        u8(static_cast<std::uint8_t>(text.size()));
        u8(1);
        for (const char16_t c : text)
            u16(c);
    }

private:
    std::size_t start_ = 0;
};

/// The text as UTF-16; each byte that is no UTF-8 becomes U+FFFD, as the .xlsx writer has it.
void toUtf16(std::u16string& out, std::string_view text) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8SequenceAt(text, i);
        const auto b = static_cast<unsigned char>(text[i]);
        if (n == 0) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        for (std::size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += n;
    }
}

/// The shared text table: SST and its CONTINUE records, and the EXTSST index of it. A text's
/// header (count and flags) never crosses into a continuation; its characters may, and the
/// continuation then starts with the flags byte again.
class SharedTextTable {
public:
    SharedTextTable(Records& out, std::uint32_t uses, std::uint32_t unique)
        : out_(out) {
        // Buckets of texts for the index: at most 128 of them, at least 8 texts in each.
        perBucket_ = std::max<std::uint32_t>(8, (unique + 127) / 128);
        out_.begin(record::kSst);
        out_.u32(uses);
        out_.u32(unique);
    }

    void add(std::u16string_view text) {
        bool wide = false;
        for (const char16_t c : text)
            wide = wide || c > 0xFF;
        const std::size_t width = wide ? 2 : 1;
        // The header and a first character go together.
        if (room() < 3 + (text.empty() ? 0 : width))
            next();
        if (count_++ % perBucket_ == 0) {
            index_.push_back(static_cast<std::uint32_t>(out_.bytes.size()));
            index_.push_back(static_cast<std::uint32_t>(out_.bytes.size() - out_.recordStart()));
        }
        out_.u16(static_cast<std::uint16_t>(text.size()));
        out_.u8(wide ? 1 : 0);
        for (std::size_t i = 0; i < text.size();) {
            std::size_t n = room() / width;
            if (n == 0) {
                next();
                out_.u8(wide ? 1 : 0);
                n = room() / width;
            }
            n = std::min(n, text.size() - i);
            for (std::size_t k = i; k < i + n; ++k) {
                if (wide)
                    out_.u16(text[k]);
                else
                    out_.u8(static_cast<std::uint8_t>(text[k]));
            }
            i += n;
        }
    }

    /// Ends the table and writes its index.
    void finish() {
        out_.end();
        out_.begin(record::kExtSst);
        out_.u16(static_cast<std::uint16_t>(perBucket_));
        for (std::size_t k = 0; k < index_.size(); k += 2) {
            out_.u32(index_[k]);
            out_.u16(static_cast<std::uint16_t>(index_[k + 1]));
            out_.u16(0);
        }
        out_.end();
    }

private:
    std::size_t room() const { return kMaxRecordData - out_.length(); }
    void next() {
        out_.end();
        out_.begin(record::kContinue);
    }

    Records& out_;
    std::uint32_t perBucket_ = 8;
    std::uint32_t count_ = 0;
    std::vector<std::uint32_t> index_; // stream offset, offset in its record, per bucket
};

/// The records of the workbook's globals up to the sheet list.
void writeGlobalsHead(Records& r) {
    r.add(record::kBof, {0x0600, 0x0005, 0x0DBB, 0x07CC, 0x0000, 0x0000, 0x0006, 0x0000});
    r.add(record::kInterfaceHdr, {kUnicodeCodePage});
    r.add(record::kMms, {0x0000});
    r.add(record::kInterfaceEnd, {});
    r.add(record::kCodePage, {kUnicodeCodePage});
    // One window, its first sheet shown and selected.
    r.add(record::kWindow1, {0x0000, 0x0000, 0x4000, 0x2000, 0x0038, 0x0000, 0x0000, 0x0001,
                             0x0258});
    r.add(record::kDateMode, {0x0000});
    // Four fonts (the format numbers them 0 to 3, then skips 4): 10-point Arial.
    for (int f = 0; f < 4; ++f) {
        r.begin(record::kFont);
        r.u16(200);    // height in twentieths of a point
        r.u16(0);      // no italic, no strikeout
        r.u16(0x7FFF); // the window's text colour
        r.u16(400);    // normal weight
        r.u16(0);      // no super- or subscript
        r.u8(0);       // not underlined
        r.u8(0);       // family
        r.u8(0);       // character set
        r.u8(0);
        r.shortText(u"Arial");
        r.end();
    }
    // The cell formats: 15 style formats, the default cell format, the text cell format.
    auto xf = [&r](std::uint16_t font, std::uint16_t numberFormat, std::uint16_t kind,
                   std::uint8_t used) {
        r.begin(record::kXf);
        r.u16(font);
        r.u16(numberFormat);
        r.u16(kind);
        r.u8(0x20); // general alignment, at the bottom
        r.u8(0);
        r.u8(0);
        r.u8(used);
        r.zeros(8);       // no borders
        r.u16(0x20C0);    // the automatic pattern colours
        r.end();
    };
    xf(0, 0, 0xFFF5, 0x00); // the Normal style: locked, a style, no parent
    for (int s = 1; s < 15; ++s)
        xf(s <= 2 ? 1 : s <= 4 ? 2 : 0, 0, 0xFFF5, 0xF4);
    xf(0, 0, 0x0001, 0x00);                  // locked, from the Normal style
    xf(0, kTextNumberFormat, 0x0001, 0x04);  // and with its own number format
    // The Normal style, built in.
    r.begin(record::kStyle);
    r.u16(0x8000);
    r.u8(0);
    r.u8(0xFF);
    r.end();
}

} // namespace

void writeXls(const TableStore& grid, qsizetype rows, int columns, const QString& sheetName,
              const ByteSink& out, const QString& shown) {
    // The cells go to their records in one pass, which also collects the texts once each.
    Records cells;
    cells.bytes.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * 8);
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    std::vector<std::string_view> texts;
    std::uint32_t uses = 0;
    std::size_t sinceCheck = 0;
    std::u16string units;
    for (qsizetype r = 0; r < rows; ++r) {
        int blankFrom = -1;
        // Empty cells are formatted all the same, so a run of them is one record.
        auto endBlanks = [&](int upTo) {
            if (blankFrom < 0)
                return;
            const int count = upTo - blankFrom;
            if (count == 1) {
                cells.add(record::kBlank, {static_cast<std::uint16_t>(r),
                                           static_cast<std::uint16_t>(blankFrom), kTextCellFormat});
            } else {
                // A record holds at most (8224 - 6) / 2 formats.
                for (int from = blankFrom; from < upTo; from += 4109) {
                    const int to = std::min(upTo, from + 4109);
                    cells.begin(record::kMulBlank);
                    cells.u16(static_cast<std::uint16_t>(r));
                    cells.u16(static_cast<std::uint16_t>(from));
                    for (int c = from; c < to; ++c)
                        cells.u16(kTextCellFormat);
                    cells.u16(static_cast<std::uint16_t>(to - 1));
                    cells.end();
                }
            }
            blankFrom = -1;
        };
        for (int c = 0; c < columns; ++c) {
            // A cancelled write ends within a few thousand cells.
            if (++sinceCheck == 4096) {
                sinceCheck = 0;
                throwIfCancelled();
            }
            const std::string_view text = grid.cellUtf8(c, r);
            if (text.empty()) {
                if (blankFrom < 0)
                    blankFrom = c;
                continue;
            }
            endBlanks(c);
            const auto [at, added] =
                numbers.try_emplace(text, static_cast<std::uint32_t>(texts.size()));
            if (added) {
                if (tooLongForCell(text))
                    throw Error(QCoreApplication::translate(
                                    "Workbook", "Cannot save the workbook \"%1\": cell %2 holds "
                                                "more than 32,767 characters, more than a "
                                                "worksheet cell can hold")
                                    .arg(shown, cellName(r, c)));
                texts.push_back(text);
            }
            ++uses;
            cells.begin(record::kLabelSst);
            cells.u16(static_cast<std::uint16_t>(r));
            cells.u16(static_cast<std::uint16_t>(c));
            cells.u16(kTextCellFormat);
            cells.u32(at->second);
            cells.end();
        }
        endBlanks(columns);
    }

    Records globals;
    writeGlobalsHead(globals);
    globals.begin(record::kBoundSheet);
    const std::size_t sheetOffsetAt = globals.bytes.size();
    globals.u32(0); // where the sheet begins, set below
    globals.u8(0);  // visible
    globals.u8(0);  // a worksheet
    toUtf16(units, sheetName.toStdString());
    globals.shortText(std::u16string_view(units).substr(0, 31));
    globals.end();

    SharedTextTable table(globals, uses, static_cast<std::uint32_t>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i % 4096 == 0)
            throwIfCancelled();
        toUtf16(units, texts[i]);
        table.add(units);
    }
    table.finish();
    globals.add(record::kEof, {});
    const auto sheetOffset = static_cast<std::uint32_t>(globals.bytes.size());
    for (int k = 0; k < 4; ++k)
        globals.bytes[sheetOffsetAt + static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(sheetOffset >> (8 * k));

    Records head;
    head.add(record::kBof, {0x0600, 0x0010, 0x0DBB, 0x07CC, 0x0000, 0x0000, 0x0006, 0x0000});
    head.begin(record::kDimensions);
    head.u32(0);
    head.u32(static_cast<std::uint32_t>(rows));
    head.u16(0);
    head.u16(static_cast<std::uint16_t>(columns));
    head.u16(0);
    head.end();

    Records tail;
    // The sheet's window: grid lines, headings and zeros shown, the sheet selected.
    tail.add(record::kWindow2,
             {0x06B6, 0x0000, 0x0000, 0x0040, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000});
    tail.add(record::kEof, {});

    const std::span<const std::uint8_t> pieces[] = {globals.bytes, head.bytes, cells.bytes,
                                                    tail.bytes};
    writeCompoundFile(out, u"Workbook", pieces, kExcelWorkbookClass);
}

} // namespace vortane::workbook
