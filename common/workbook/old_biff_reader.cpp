// The Excel 2.x, 3.0 and 4.0 reader. The cells are the same kinds as in later versions, in
// records of their own layout: Excel 2.x gives each cell three attribute bytes (the XF index,
// and the number format repeated), Excel 3.0 and 4.0 a 16-bit XF index. Number formats are
// numbered by the order of their FORMAT records; which of them show dates is told by their
// codes, as the later readers do, and the dates are written by the same rule.
#include "common/workbook/old_biff_reader.h"

#include "common/cancellation.h"
#include "common/interface_language.h"
#include "common/vortane_error.h"
#include "common/workbook/biff_records.h"
#include "common/workbook/cell_text.h"
#include "common/workbook/format_damage.h"
#include "common/workbook/memory_check.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <bit>
#include <new>
#include <optional>
#include <vector>

namespace vortane::workbook {

namespace {

[[noreturn]] void damaged(const QString& why) {
    throw FormatDamage{why};
}

// Records between two looks at the cancel flag.
constexpr unsigned kPollEvery = 4096;

namespace old {
inline constexpr std::uint16_t kBlank2 = 0x0001;
inline constexpr std::uint16_t kInteger2 = 0x0002;
inline constexpr std::uint16_t kNumber2 = 0x0003;
inline constexpr std::uint16_t kLabel2 = 0x0004;
inline constexpr std::uint16_t kBoolErr2 = 0x0005;
inline constexpr std::uint16_t kFormula2 = 0x0006;
inline constexpr std::uint16_t kString2 = 0x0007;
inline constexpr std::uint16_t kFormat2 = 0x001E; // Excel 2.x and 3.0
inline constexpr std::uint16_t kXf2 = 0x0043;
inline constexpr std::uint16_t kIxfe = 0x0044; // the XF index of the next cell, beyond 62
inline constexpr std::uint16_t kXf3 = 0x0243;
inline constexpr std::uint16_t kXf4 = 0x0443;
inline constexpr std::uint16_t kFormula3 = 0x0206;
inline constexpr std::uint16_t kFormula4 = 0x0406;
inline constexpr std::uint16_t kFormat4 = 0x041E;
inline constexpr std::uint16_t kRString = 0x00D6;

// Substream types of the BOF record.
inline constexpr std::uint16_t kWorksheet = 0x0010;
inline constexpr std::uint16_t kChart = 0x0020;
inline constexpr std::uint16_t kMacroSheet = 0x0040;
inline constexpr std::uint16_t kWorkbook = 0x0100; // Excel 4.0 workbook globals
} // namespace old

/// The version a BOF record type names (2, 3 or 4), 0 for another record.
int versionOfBof(std::uint16_t type) {
    switch (type) {
    case biff::kBofBiff2:
        return 2;
    case biff::kBofBiff3:
        return 3;
    case biff::kBofBiff4:
        return 4;
    default:
        return 0;
    }
}

QString versionName(int version) {
    switch (version) {
    case 2:
        return QStringLiteral("Excel 2.x");
    case 3:
        return QStringLiteral("Excel 3.0");
    default:
        return QStringLiteral("Excel 4.0");
    }
}

/// Number formats and cell formats as the stream has given them so far. A sheet of an Excel 4.0
/// workbook brings its own: its first FORMAT (or XF) record starts a new list.
class Formats {
public:
    void startSubstream() {
        ownFormats_ = false;
        ownXfs_ = false;
    }
    void addFormat(std::string code) {
        if (!ownFormats_) {
            codes_.clear();
            ownFormats_ = true;
        }
        codes_.push_back(std::move(code));
        known_.clear();
    }
    void addXf(std::uint8_t format) {
        if (!ownXfs_) {
            xfFormats_.clear();
            ownXfs_ = true;
        }
        xfFormats_.push_back(format);
    }
    bool hasXfs() const { return !xfFormats_.empty(); }
    /// The number format of cell format `xf`; nothing when the stream has none of that index.
    std::optional<std::uint8_t> formatOfXf(std::size_t xf) const {
        if (xf < xfFormats_.size())
            return xfFormats_[xf];
        return std::nullopt;
    }
    /// Whether number format `format` shows a date or a time.
    bool isDate(std::size_t format) {
        if (format >= codes_.size())
            return false;
        if (known_.size() != codes_.size()) {
            known_.assign(codes_.size(), 0);
        }
        if (known_[format] == 0)
            known_[format] = isDateFormatCode(codes_[format]) ? 1 : 2;
        return known_[format] == 1;
    }

private:
    std::vector<std::string> codes_;
    std::vector<std::uint8_t> xfFormats_;
    std::vector<std::uint8_t> known_; // 0 unknown, 1 a date, 2 not
    bool ownFormats_ = false;
    bool ownXfs_ = false;
};

class OldBiffReader {
public:
    OldBiffReader(std::span<const std::uint8_t> stream, const QString& path, SheetBuilder& sheet,
                  const Progress& progress)
        : records_(stream), path_(path), sheet_(sheet), progress_(progress) {}

    void read() {
        BiffRecord r;
        if (!records_.next(r) || versionOfBof(r.type) == 0)
            damaged(
                QCoreApplication::translate("Workbook", "it does not begin as a worksheet does"));
        version_ = versionOfBof(r.type);
        const std::uint16_t kind = substreamType(r);
        if (kind == old::kWorkbook) {
            readWorkbook();
            return;
        }
        refuseOtherThanWorksheet(kind);
        readSheet();
    }

private:
    std::uint16_t substreamType(const BiffRecord& bof) const {
        // A BOF without its type is a worksheet's, as the first versions wrote it.
        return bof.data.size() >= 4 ? le16(bof.data, 2) : old::kWorksheet;
    }

    void refuseOtherThanWorksheet(std::uint16_t kind) const {
        if (kind == old::kWorksheet)
            return;
        const QString what = kind == old::kChart ? QCoreApplication::translate("Workbook", "chart")
                             : kind == old::kMacroSheet
                                 ? QCoreApplication::translate("Workbook", "macro sheet")
                                 : QCoreApplication::translate("Workbook", "document");
        throw Error(QCoreApplication::translate(
                        "Workbook", "\"%1\" is an %2 %3, not a worksheet: it holds no table of "
                                    "cells to read")
                        .arg(shownName(path_), versionName(version_), what));
    }

    bool next(BiffRecord& r) {
        if (seen_++ % kPollEvery == 0) {
            throwIfCancelled();
            report(false);
        }
        return records_.next(r);
    }

    void report(bool end) {
        if (!progress_)
            return;
        const std::size_t span = std::max<std::size_t>(records_.size(), 1);
        const int percent = end ? 100
                                : static_cast<int>(static_cast<unsigned long long>(
                                                       records_.position()) *
                                                   100 / span);
        if (percent <= lastPercent_)
            return;
        lastPercent_ = percent;
        if (!progress_(percent))
            throw Error(
                QCoreApplication::translate("Workbook", "Reading the workbook was cancelled"));
    }

    // The workbook globals, then the sheets one after the other: the first worksheet is read.
    void readWorkbook() {
        BiffRecord r;
        bool ended = false;
        while (!ended && next(r)) {
            if (r.type == biff::kEof)
                ended = true;
            else
                settings(r);
        }
        if (!ended)
            damaged(
                QCoreApplication::translate("Workbook", "it ends before the end of its globals"));
        while (next(r)) {
            if (versionOfBof(r.type) == 0)
                continue; // between the sheets: nothing of theirs
            if (substreamType(r) == old::kWorksheet) {
                formats_.startSubstream();
                readSheet();
                return;
            }
            skipSubstream();
        }
        throw Error(
            QCoreApplication::translate("Workbook", "The workbook \"%1\" holds no worksheet")
                .arg(shownName(path_)));
    }

    void skipSubstream() {
        BiffRecord r;
        int depth = 0;
        while (next(r)) {
            if (versionOfBof(r.type) != 0)
                ++depth;
            else if (r.type == biff::kEof && depth-- == 0)
                return;
        }
        damaged(QCoreApplication::translate("Workbook", "a sheet ends before its end record"));
    }

    // Records of the globals and of a sheet alike: the code page, the date system, the formats.
    void settings(const BiffRecord& r) {
        const std::span<const std::uint8_t> d = r.data;
        switch (r.type) {
        case biff::kFilePass:
            throw Error(passwordMessage(shownName(path_)));
        case biff::kCodePage:
            if (d.size() >= 2)
                codePage_.set(le16(d, 0));
            break;
        case biff::kDateMode:
            if (d.size() >= 2)
                dates_.setSystem1904(le16(d, 0) != 0);
            break;
        case old::kFormat2:
        case old::kFormat4: {
            // Excel 4.0 puts two bytes before the text (the index again, or nothing of use):
            // the formats are numbered by their order in every version.
            const std::size_t at = r.type == old::kFormat4 ? 2 : 0;
            std::string code;
            byteText(code, d, at, 1);
            formats_.addFormat(std::move(code));
            break;
        }
        case old::kXf2:
            if (d.size() < 3)
                damaged(
                    QCoreApplication::translate("Workbook", "a cell format record is too short"));
            formats_.addXf(d[2] & 0x3F);
            break;
        case old::kXf3:
        case old::kXf4:
            if (d.size() < 2)
                damaged(
                    QCoreApplication::translate("Workbook", "a cell format record is too short"));
            formats_.addXf(d[1]);
            break;
        default:
            break;
        }
    }

    void readSheet() {
        BiffRecord r;
        int depth = 0; // substreams inside the sheet (embedded charts) hold none of its cells
        while (next(r)) {
            if (versionOfBof(r.type) != 0) {
                ++depth;
                continue;
            }
            if (r.type == biff::kEof) {
                if (depth-- == 0) {
                    dropAwaitedText();
                    report(true);
                    return;
                }
                continue;
            }
            if (depth > 0)
                continue;
            settings(r);
            cell(r);
        }
        damaged(QCoreApplication::translate("Workbook", "a sheet ends before its end record"));
    }

    void byteText(std::string& out, std::span<const std::uint8_t> d, std::size_t at,
                  std::size_t countBytes) {
        if (d.size() < at + countBytes)
            damaged(
                QCoreApplication::translate("Workbook", "a text runs past the end of its record"));
        const std::size_t count = countBytes == 1 ? d[at] : le16(d, at);
        if (d.size() - at - countBytes < count)
            damaged(
                QCoreApplication::translate("Workbook", "a text runs past the end of its record"));
        codePage_.append(out, d.subspan(at + countBytes, count));
    }

    static void need(const BiffRecord& r, std::size_t bytes) {
        if (r.data.size() < bytes)
            damaged(QCoreApplication::translate("Workbook", "a cell record is too short"));
    }

    static int column(std::span<const std::uint8_t> d) {
        const int c = le16(d, 2);
        if (c >= kMaxSheetColumns)
            damaged(QCoreApplication::translate(
                "Workbook", "a cell lies beyond the last column of a worksheet"));
        return c;
    }

    // Whether the cell shows its number as a date: by its XF, or (Excel 2.x written without
    // XF records) by the number format its attributes repeat.
    bool isDateCell(const BiffRecord& r, bool attributes) {
        const std::span<const std::uint8_t> d = r.data;
        std::size_t xf;
        if (attributes) {
            xf = d[4] & 0x3F;
            if (xf == 63 && ixfe_)
                xf = *ixfe_;
            if (!formats_.hasXfs())
                return formats_.isDate(d[5] & 0x3F);
        } else {
            xf = le16(d, 4);
        }
        const std::optional<std::uint8_t> format = formats_.formatOfXf(xf);
        return format && formats_.isDate(*format);
    }

    void number(const BiffRecord& r, bool attributes, double value) {
        const qsizetype row = le16(r.data, 0);
        const int col = column(r.data);
        if (isDateCell(r, attributes)) {
            text_.clear();
            if (dates_.append(text_, value)) {
                sheet_.setCell(row, col, text_);
                return;
            }
        }
        sheet_.setNumberCell(row, col, value);
    }

    void text(const BiffRecord& r, std::string_view value) {
        sheet_.setCell(le16(r.data, 0), column(r.data), value);
    }

    // A formula's stored result: a number, or (its last two bytes 0xFFFF) the kind in its first
    // byte, a text coming in the STRING record after it.
    void formulaResult(const BiffRecord& r, bool attributes, std::size_t at) {
        const std::span<const std::uint8_t> d = r.data;
        if (le16(d, at + 6) != 0xFFFF) {
            number(r, attributes, f64(d, at));
            return;
        }
        switch (d[at]) {
        case 0:
            pending_ = true;
            pendingRow_ = le16(d, 0);
            pendingColumn_ = column(d);
            break;
        case 1:
            text(r, booleanText(d[at + 2] != 0));
            break;
        case 2:
            text(r, errorText(d[at + 2]));
            break;
        default: // an empty text
            break;
        }
    }

    void cell(const BiffRecord& r) {
        const std::span<const std::uint8_t> d = r.data;
        const bool cellRecord = r.type != old::kIxfe && r.type != old::kString2 &&
                                r.type != biff::kString;
        switch (r.type) {
        case old::kIxfe:
            if (d.size() >= 2)
                ixfe_ = le16(d, 0);
            return;
        case old::kBlank2:
            need(r, 7);
            break;
        case old::kInteger2:
            need(r, 9);
            number(r, true, le16(d, 7));
            break;
        case old::kNumber2:
            need(r, 15);
            number(r, true, f64(d, 7));
            break;
        case old::kLabel2:
            need(r, 8);
            text_.clear();
            byteText(text_, d, 7, 1);
            text(r, text_);
            break;
        case old::kBoolErr2:
            need(r, 9);
            text(r, d[8] ? errorText(d[7]) : booleanText(d[7] != 0));
            break;
        case old::kFormula2:
            need(r, 15);
            dropAwaitedText();
            formulaResult(r, true, 7);
            ixfe_.reset();
            return; // its STRING may follow
        case biff::kBlank:
            need(r, 6);
            break;
        case biff::kNumber:
            need(r, 14);
            number(r, false, f64(d, 6));
            break;
        case biff::kRk:
            need(r, 10);
            number(r, false, rkValue(le32(d, 6)));
            break;
        case biff::kLabel:
        case old::kRString:
            need(r, 8);
            text_.clear();
            byteText(text_, d, 6, 2);
            text(r, text_);
            break;
        case biff::kBoolErr:
            need(r, 8);
            text(r, d[7] ? errorText(d[6]) : booleanText(d[6] != 0));
            break;
        case old::kFormula3:
        case old::kFormula4:
            need(r, 14);
            dropAwaitedText();
            formulaResult(r, false, 6);
            return;
        case old::kString2:
        case biff::kString:
            if (pending_) {
                text_.clear();
                byteText(text_, d, 0, r.type == old::kString2 ? 1 : 2);
                sheet_.setCell(pendingRow_, pendingColumn_, text_);
            }
            break;
        default:
            return; // records that are no cells leave a formula's text awaited
        }
        if (cellRecord) {
            dropAwaitedText();
            ixfe_.reset();
        }
        pending_ = false;
    }

    // A formula says its result is a text, but no text follows: whoever wrote the file left the
    // calculation to the spreadsheet program. The cell stays empty, and the user is told.
    void dropAwaitedText() {
        if (pending_)
            sheet_.noteUncalculatedFormula(pendingRow_, pendingColumn_);
        pending_ = false;
    }

    BiffStream records_;
    const QString& path_;
    SheetBuilder& sheet_;
    const Progress& progress_;
    int version_ = 2;
    ByteTextDecoder codePage_;
    Formats formats_;
    DateTexts dates_;
    std::string text_;
    std::optional<std::uint16_t> ixfe_;
    bool pending_ = false;
    qsizetype pendingRow_ = 0;
    int pendingColumn_ = 0;
    unsigned seen_ = 0;
    int lastPercent_ = -1;
};

} // namespace

bool startsAsOldBiff(std::span<const std::uint8_t> head) {
    if (head.size() < 8 || versionOfBof(le16(head, 0)) == 0)
        return false;
    // The BOF holds the version and the substream type (and, from Excel 3.0, a build number).
    const std::uint16_t length = le16(head, 2);
    return length >= 4 && length <= 16;
}

QString passwordMessage(const QString& shown) {
    return QCoreApplication::translate(
               "Workbook", "The workbook \"%1\" is protected by a password: remove the password in "
                           "the spreadsheet program and save it again")
        .arg(shown);
}

void readOldBiff(std::span<const std::uint8_t> stream, const QString& path, SheetBuilder& sheet,
                 const Progress& progress) {
    OldBiffReader(stream, path, sheet, progress).read();
}

void readOldBiffFile(const QString& path, SheetBuilder& sheet, const Progress& progress) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QCoreApplication::translate("Workbook", "Cannot open the workbook \"%1\": %2")
                        .arg(shownName(path), fileErrorText(file)));
    try {
        QByteArray read;
        std::span<const std::uint8_t> bytes;
        const qint64 size = file.size();
        if (const uchar* mapped = size > 0 ? file.map(0, size) : nullptr) {
            bytes = std::span<const std::uint8_t>(mapped, static_cast<std::size_t>(size));
        } else {
            ensureFreeMemory(static_cast<std::uint64_t>(std::max<qint64>(size, 0)));
            read = file.readAll();
            bytes = std::span<const std::uint8_t>(
                reinterpret_cast<const std::uint8_t*>(read.constData()),
                static_cast<std::size_t>(read.size()));
        }
        readOldBiff(bytes, path, sheet, progress);
    } catch (const FormatDamage& damage) {
        throw Error(QCoreApplication::translate("Workbook", "The workbook \"%1\" is damaged: %2")
                        .arg(shownName(path), damage.reason));
    } catch (const std::bad_alloc&) {
        throw Error(
            QCoreApplication::translate("Workbook", "Not enough memory to read the workbook \"%1\"")
                .arg(shownName(path)));
    }
}

} // namespace vortane::workbook
