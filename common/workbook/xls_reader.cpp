// The .xls reader: the BIFF records (Excel 97-2003, and Excel 5/95 byte texts) of the workbook
// stream in an OLE2 compound file. Only what the first worksheet's cells need is read: the
// shared texts, the cell formats (dates) and the date system from the workbook's globals, then
// the cells of the sheet.
#include "common/workbook/workbook_readers.h"

#include "common/cancellation.h"
#include "common/interface_language.h"
#include "common/vortane_error.h"
#include "common/workbook/biff_records.h"
#include "common/workbook/cell_text.h"
#include "common/workbook/compound_file.h"
#include "common/workbook/format_damage.h"
#include "common/workbook/memory_check.h"
#include "common/workbook/old_biff_reader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <bit>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>

namespace vortane::workbook {

namespace {

[[noreturn]] void damaged(const QString& why) {
    throw FormatDamage{why};
}

// The columns of an Excel 97-2003 worksheet (A to IV).
constexpr int kMaxXlsColumns = 256;

// Records and texts between two looks at the cancel flag: a few milliseconds of work.
constexpr unsigned kPollEvery = 4096;

/// What the workbook's globals tell about the sheets.
struct Globals {
    bool biff8 = true;
    bool encrypted = false;
    ByteTextDecoder codePage;
    std::shared_ptr<SharedTexts> shared = std::make_shared<SharedTexts>();
    std::vector<std::uint32_t> tooLong; // shared texts longer than a cell holds
    CellFormats formats;
    std::vector<std::uint32_t> worksheets; // stream offsets of the sheets that may be worksheets
};

/// A text stored as a count of `countBytes` bytes and then bytes in the code page (Excel 5/95).
void byteString(std::string& out, std::span<const std::uint8_t> data, std::size_t at,
                std::size_t countBytes, ByteTextDecoder& codePage) {
    if (data.size() < at + countBytes)
        damaged(QCoreApplication::translate("Workbook", "a text runs past the end of its record"));
    const std::size_t count = countBytes == 1 ? data[at] : le16(data, at);
    if (data.size() - at - countBytes < count)
        damaged(QCoreApplication::translate("Workbook", "a text runs past the end of its record"));
    codePage.append(out, data.subspan(at + countBytes, count));
}

/// A text of a record that may go on in CONTINUE records: Unicode (BIFF8, the width restated
/// at each continuation) or bytes in the code page after a 16-bit count (Excel 5/95).
void continuedString(std::string& out, BiffStream& records, std::span<const std::uint8_t> data,
                     bool biff8, ByteTextDecoder& codePage) {
    std::vector<std::span<const std::uint8_t>> segments{data};
    records.takeContinues(segments);
    if (biff8) {
        ContinuedReader reader(std::move(segments));
        reader.unicodeString(out, false, false);
        return;
    }
    if (segments.size() == 1) {
        byteString(out, data, 0, 2, codePage);
        return;
    }
    std::vector<std::uint8_t> joined;
    for (const std::span<const std::uint8_t> piece : segments)
        joined.insert(joined.end(), piece.begin(), piece.end());
    byteString(out, joined, 0, 2, codePage);
}

void readSharedTexts(BiffStream& stream, const BiffRecord& record, Globals& g) {
    std::vector<std::span<const std::uint8_t>> segments{record.data};
    stream.takeContinues(segments);
    ContinuedReader reader(std::move(segments));
    (void)reader.u32(); // the count of uses
    const std::uint32_t declared = reader.u32();
    // The declared count only says when to stop; the table grows with what is really there.
    std::string text;
    for (std::uint32_t i = 0; i < declared && !reader.atEnd(); ++i) {
        if (i % kPollEvery == 0)
            throwIfCancelled();
        text.clear();
        reader.unicodeString(text, false, true);
        if (tooLongForCell(text)) {
            g.tooLong.push_back(i);
            text.clear();
        }
        g.shared->add(text);
    }
}

Globals readGlobals(std::span<const std::uint8_t> stream) {
    Globals g;
    BiffStream records(stream);
    BiffRecord r;
    if (!records.next(r))
        damaged(QCoreApplication::translate("Workbook", "its workbook stream is empty"));
    if (r.type != biff::kBof || r.data.size() < 4 || le16(r.data, 2) != 0x0005)
        damaged(QCoreApplication::translate(
            "Workbook", "its workbook stream does not begin as a workbook does"));
    g.biff8 = le16(r.data, 0) >= 0x0600;

    std::unordered_map<int, std::string> codes;
    std::vector<std::uint16_t> xfFormats;
    bool ended = false;
    unsigned seen = 0;
    while (!ended && records.next(r)) {
        if (seen++ % kPollEvery == 0)
            throwIfCancelled();
        const std::span<const std::uint8_t> d = r.data;
        switch (r.type) {
        case biff::kEof:
            ended = true;
            break;
        case biff::kFilePass:
            // What follows is encrypted: nothing more can be read.
            g.encrypted = true;
            return g;
        case biff::kCodePage:
            if (d.size() >= 2)
                g.codePage.set(le16(d, 0));
            break;
        case biff::kDateMode:
            if (d.size() >= 2)
                g.formats.dates.setSystem1904(le16(d, 0) != 0);
            break;
        case biff::kFormat: {
            if (d.size() < 2)
                damaged(
                    QCoreApplication::translate("Workbook", "a number format record is too short"));
            std::string code;
            if (g.biff8) {
                ContinuedReader reader({d.subspan(2)});
                reader.unicodeString(code, false, false);
            } else {
                byteString(code, d, 2, 1, g.codePage);
            }
            codes[le16(d, 0)] = std::move(code);
            break;
        }
        case biff::kXf:
            if (d.size() < 4)
                damaged(
                    QCoreApplication::translate("Workbook", "a cell format record is too short"));
            xfFormats.push_back(le16(d, 2));
            break;
        case biff::kSst:
            if (g.biff8)
                readSharedTexts(records, r, g);
            break;
        case biff::kBoundSheet:
            if (d.size() < 6)
                damaged(QCoreApplication::translate("Workbook", "a sheet record is too short"));
            // Sheet kind 0: a worksheet (or a dialog sheet, told apart in the sheet itself).
            if (d[5] == 0)
                g.worksheets.push_back(le32(d, 0));
            break;
        default:
            break;
        }
    }
    if (!ended)
        damaged(QCoreApplication::translate(
            "Workbook", "its workbook stream ends before the end of its globals"));

    // Many cell formats name the same number format: each is judged once.
    g.formats.dateStyle.resize(xfFormats.size());
    std::unordered_map<int, bool> decided;
    for (std::size_t i = 0; i < xfFormats.size(); ++i) {
        auto known = decided.find(xfFormats[i]);
        if (known == decided.end()) {
            const auto code = codes.find(xfFormats[i]);
            known = decided
                        .emplace(xfFormats[i], isDateFormat(xfFormats[i], code == codes.end()
                                                                              ? nullptr
                                                                              : &code->second))
                        .first;
        }
        g.formats.dateStyle[i] = known->second;
    }
    return g;
}

/// Reads the cells of one sheet into the builder.
class SheetReader {
public:
    /// `budget`: the bytes of records all sheet reads may still go through together; sheets do
    /// not overlap, so the stream's size is enough for all of them.
    SheetReader(Globals& globals, SheetBuilder& sheet, std::size_t& budget)
        : g_(globals), sheet_(sheet), budget_(budget) {}

    /// Reads the sheet whose substream starts at `offset`; false (and nothing read) when it is
    /// not a worksheet after all (a chart, a macro or a dialog sheet).
    bool read(BiffStream& records, std::size_t offset, const Progress& progress) {
        records.seek(offset);
        BiffRecord r;
        if (!records.next(r) || r.type != biff::kBof || r.data.size() < 4)
            damaged(QCoreApplication::translate("Workbook",
                                                "a sheet does not begin where the workbook says"));
        if (le16(r.data, 2) != 0x0010)
            return false;
        const std::size_t span = std::max<std::size_t>(records.size() - offset, 1);
        int lastPercent = -1;
        int depth = 0; // substreams inside the sheet (embedded charts) hold none of its cells
        unsigned seen = 0;
        while (records.next(r)) {
            if (seen++ % kPollEvery == 0)
                throwIfCancelled();
            const std::size_t bytes = r.data.size() + 4;
            if (bytes > budget_)
                damaged(QCoreApplication::translate(
                    "Workbook", "its sheets overlap (the sheet records point into each "
                                "other)"));
            budget_ -= bytes;
            if (progress) {
                const int percent = static_cast<int>(
                    static_cast<unsigned long long>(r.offset - offset) * 100 / span);
                if (percent != lastPercent) {
                    lastPercent = percent;
                    if (!progress(percent))
                        throw Error(QCoreApplication::translate(
                            "Workbook", "Reading the workbook was cancelled"));
                }
            }
            if (r.type == biff::kBof) {
                ++depth;
                continue;
            }
            if (r.type == biff::kEof) {
                if (depth == 0) {
                    dropAwaitedText();
                    if (progress && lastPercent != 100 && !progress(100))
                        throw Error(QCoreApplication::translate(
                            "Workbook", "Reading the workbook was cancelled"));
                    return true;
                }
                --depth;
                continue;
            }
            if (depth > 0)
                continue;
            if (r.type == biff::kWsBool && r.data.size() >= 2 && (le16(r.data, 0) & 0x0010))
                return false; // a dialog sheet
            record(records, r);
        }
        damaged(QCoreApplication::translate("Workbook", "a sheet ends before its end record"));
    }

private:
    static void need(const BiffRecord& r, std::size_t bytes) {
        if (r.data.size() < bytes)
            damaged(QCoreApplication::translate("Workbook", "a cell record is too short"));
    }

    int column(std::span<const std::uint8_t> d, std::size_t at) const {
        const int c = le16(d, at);
        if (c >= kMaxSheetColumns)
            damaged(QCoreApplication::translate(
                "Workbook", "a cell lies beyond the last column of a worksheet"));
        return c;
    }

    void number(qsizetype row, int col, std::size_t xf, double value) {
        if (g_.formats.isDate(xf)) {
            text_.clear();
            if (g_.formats.dates.append(text_, value)) {
                sheet_.setCell(row, col, text_);
                return;
            }
        }
        sheet_.setNumberCell(row, col, value);
    }

    // The cell records: each ends the wait for a formula's text result.
    static bool isCellRecord(std::uint16_t type) {
        switch (type) {
        case biff::kNumber:
        case biff::kRk:
        case biff::kMulRk:
        case biff::kLabelSst:
        case biff::kLabel:
        case biff::kRString:
        case biff::kBoolErr:
        case biff::kFormula:
        case biff::kBlank:
        case biff::kMulBlank:
            return true;
        default:
            return false;
        }
    }

    // A formula says its result is a text, but no text follows: whoever wrote the file left the
    // calculation to the spreadsheet program. The cell stays empty, and the user is told.
    void dropAwaitedText() {
        if (pending_)
            sheet_.noteUncalculatedFormula(pendingRow_, pendingColumn_);
        pending_ = false;
    }

    void record(BiffStream& records, const BiffRecord& r) {
        const std::span<const std::uint8_t> d = r.data;
        if (isCellRecord(r.type))
            dropAwaitedText();
        switch (r.type) {
        case biff::kNumber:
            need(r, 14);
            pending_ = false;
            number(le16(d, 0), column(d, 2), le16(d, 4), f64(d, 6));
            break;
        case biff::kRk:
            need(r, 10);
            pending_ = false;
            number(le16(d, 0), column(d, 2), le16(d, 4), rkValue(le32(d, 6)));
            break;
        case biff::kMulRk: {
            need(r, 6);
            pending_ = false;
            const qsizetype row = le16(d, 0);
            const int first = column(d, 2);
            // Format and value pairs, then the last column: the length gives their number.
            const std::size_t count = (d.size() - 6) / 6;
            if (first + count > static_cast<std::size_t>(g_.biff8 ? kMaxXlsColumns : kMaxSheetColumns))
                damaged(QCoreApplication::translate(
                    "Workbook", "a cell lies beyond the last column of a worksheet"));
            for (std::size_t k = 0; k < count; ++k)
                number(row, first + static_cast<int>(k), le16(d, 4 + 6 * k),
                       rkValue(le32(d, 6 + 6 * k)));
            break;
        }
        case biff::kLabelSst: {
            need(r, 10);
            pending_ = false;
            const std::uint32_t index = le32(d, 6);
            if (index >= g_.shared->count())
                damaged(
                    QCoreApplication::translate(
                        "Workbook", "cell %1 refers to shared text %2, but the workbook holds %3")
                        .arg(cellName(le16(d, 0), le16(d, 2)))
                        .arg(index)
                        .arg(g_.shared->count()));
            sheet_.setSharedCell(le16(d, 0), column(d, 2), index);
            break;
        }
        case biff::kLabel:
        case biff::kRString: {
            need(r, 8);
            pending_ = false;
            text_.clear();
            continuedString(text_, records, d.subspan(6), g_.biff8, g_.codePage);
            sheet_.setCell(le16(d, 0), column(d, 2), text_);
            break;
        }
        case biff::kBoolErr: {
            need(r, 8);
            pending_ = false;
            const std::string_view text = d[7] ? errorText(d[6]) : booleanText(d[6] != 0);
            sheet_.setCell(le16(d, 0), column(d, 2), text);
            break;
        }
        case biff::kFormula: {
            need(r, 14);
            pending_ = false;
            const qsizetype row = le16(d, 0);
            const int col = column(d, 2);
            if (le16(d, 12) != 0xFFFF) {
                number(row, col, le16(d, 4), f64(d, 6));
                break;
            }
            // Not a number: the first byte of the result says what it is.
            switch (d[6]) {
            case 0: // a text, in the STRING record that follows
                pending_ = true;
                pendingRow_ = row;
                pendingColumn_ = col;
                break;
            case 1:
                sheet_.setCell(row, col, booleanText(d[8] != 0));
                break;
            case 2:
                sheet_.setCell(row, col, errorText(d[8]));
                break;
            default: // an empty text
                break;
            }
            break;
        }
        case biff::kString: {
            if (!pending_)
                break;
            pending_ = false;
            text_.clear();
            continuedString(text_, records, d, g_.biff8, g_.codePage);
            sheet_.setCell(pendingRow_, pendingColumn_, text_);
            break;
        }
        case biff::kBlank:
        case biff::kMulBlank:
            pending_ = false; // formatted, but without a value
            break;
        default:
            break;
        }
    }

    Globals& g_;
    SheetBuilder& sheet_;
    std::size_t& budget_;
    std::string text_;
    bool pending_ = false; // a formula's text result is awaited
    qsizetype pendingRow_ = 0;
    int pendingColumn_ = 0;
};

/// What a compound document without a workbook stream is, said by the streams it holds.
QString otherDocumentMessage(const CompoundFile& container, const QString& shown) {
    QString what;
    if (container.findStream(u"WordDocument") >= 0)
        what = QCoreApplication::translate("Workbook", "a Word document");
    else if (container.findStream(u"PowerPoint Document") >= 0)
        what = QCoreApplication::translate("Workbook", "a PowerPoint presentation");
    else if (container.findStream(u"VisioDocument") >= 0)
        what = QCoreApplication::translate("Workbook", "a Visio drawing");
    else
        what = QCoreApplication::translate("Workbook", "an Office document of another kind");
    return QCoreApplication::translate(
               "Workbook", "\"%1\" is %2, not a workbook: it holds no worksheet to read")
        .arg(shown, what);
}

} // namespace

void readXls(const QString& path, SheetBuilder& sheet, const Progress& progress) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QCoreApplication::translate("Workbook", "Cannot open the workbook \"%1\": %2")
                        .arg(shownName(path), fileErrorText(file)));
    try {
        // Mapped where the system can, read otherwise; either way the file is in memory whole.
        QByteArray read;
        std::span<const std::uint8_t> bytes;
        const qint64 size = file.size();
        if (const uchar* mapped = size > 0 ? file.map(0, size) : nullptr) {
            bytes = std::span<const std::uint8_t>(mapped, static_cast<std::size_t>(size));
        } else {
            read = file.readAll();
            bytes = std::span<const std::uint8_t>(
                reinterpret_cast<const std::uint8_t*>(read.constData()),
                static_cast<std::size_t>(read.size()));
        }
        const CompoundFile container(bytes);
        int entry = container.findStream(u"Workbook");
        if (entry < 0)
            entry = container.findStream(u"Book"); // Excel 5/95
        if (entry < 0) {
            // An .xlsx saved with a password is an encrypted package in a compound file.
            if (container.findStream(u"EncryptedPackage") >= 0 ||
                container.findStream(u"EncryptionInfo") >= 0)
                throw Error(passwordMessage(shownName(path)));
            throw Error(otherDocumentMessage(container, shownName(path)));
        }
        // The stream is held whole, beside the table that is made from it.
        ensureFreeMemory(std::min<std::uint64_t>(container.streamSize(entry), bytes.size()));
        const std::vector<std::uint8_t> stream = container.readStream(entry);
        // Excel 5 and later put a file of Excel 4.0 or older they were given into the container
        // as it was.
        if (startsAsOldBiff(stream)) {
            readOldBiff(stream, path, sheet, progress);
            return;
        }
        Globals globals = readGlobals(stream);
        if (globals.encrypted)
            throw Error(passwordMessage(shownName(path)));
        BiffStream records(stream);
        // The sheets passed over (charts, dialog sheets), by where they start and end: a sheet
        // record that points into one of them again names nothing new to read.
        std::map<std::size_t, std::size_t> passed;
        std::size_t budget = records.size();
        for (const std::uint32_t offset : globals.worksheets) {
            auto after = passed.upper_bound(offset);
            if (after != passed.begin() && std::prev(after)->second > offset)
                continue;
            sheet.useSharedTexts(globals.shared, globals.tooLong);
            SheetReader reader(globals, sheet, budget);
            if (reader.read(records, offset, progress))
                return;
            passed[offset] = std::max<std::size_t>(records.position(), offset + 1);
            sheet = SheetBuilder();
        }
        throw Error(
            QCoreApplication::translate("Workbook", "The workbook \"%1\" holds no worksheet")
                .arg(shownName(path)));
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
