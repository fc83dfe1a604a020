// The .ods reader: the package's content.xml is inflated chunk by chunk and parsed as it comes,
// so a large sheet never stands in memory as text or as a tree. Only the first table is read; the
// parse stops at its end.
#include "common/workbook/ods_reader.h"
#include "common/interface_language.h"
#include "common/workbook/plain_xml_scanner.h"
#include "common/workbook/xml_errors.h"
#include "common/workbook/zip_inflater.h"

#include "common/file_checks.h"

#include "common/cancellation.h"
#include "common/vortane_error.h"
#include "common/workbook/cell_text.h"
#include "common/workbook/format_damage.h"
#include "common/workbook/sheet_builder.h"
#include "common/workbook/workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace vortane {

namespace {

using workbook::kMaxSheetColumns;
using workbook::kMaxSheetRows;
using workbook::shownName;

constexpr std::size_t kChunk = std::size_t{256} * 1024;
constexpr char kSpreadsheetType[] = "application/vnd.oasis.opendocument.spreadsheet";

Error damaged(const QString& path, const QString& why) {
    return Error(QCoreApplication::translate("Workbook", "The spreadsheet \"%1\" is damaged: %2")
                     .arg(shownName(path), why));
}

// The namespaces the reader looks at.
enum class Space { Other, Office, Table, Text, Draw, CalcExt };

constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kDraw = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
constexpr std::string_view kCalcExt =
    "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

Space spaceOf(std::string_view uri) {
    if (uri == kTable)
        return Space::Table;
    if (uri == kText)
        return Space::Text;
    if (uri == kOffice)
        return Space::Office;
    if (uri == kCalcExt)
        return Space::CalcExt;
    if (uri == kDraw)
        return Space::Draw;
    return Space::Other;
}

struct Name {
    Space space;
    std::string_view local;
};

// With namespace processing the parser gives every name as "URI" kSep "local name".
constexpr char kSep = '\x01';

/// Tells the namespace of a name. Resolving every name through the parser's namespace processing
/// doubles the time of a large sheet; writers declare their prefixes once, on the root element,
/// so names are told by their prefix whenever that is so, and by the parser otherwise.
class Names {
public:
    /// Names given with their URI (the parser resolves the namespaces).
    static Names resolved() { return Names(true); }
    /// Names given with their prefixes, declared on the root element.
    static Names prefixed() { return Names(false); }

    bool resolving() const { return resolving_; }

    Name operator()(const char* name) const {
        if (resolving_) {
            const char* sep = std::strchr(name, kSep);
            if (!sep)
                return {Space::Other, name};
            return {spaceOf(std::string_view(name, static_cast<std::size_t>(sep - name))), sep + 1};
        }
        const char* colon = std::strchr(name, ':');
        if (!colon)
            return {Space::Other, name};
        const std::string_view prefix(name, static_cast<std::size_t>(colon - name));
        for (const auto& [p, space] : prefixes_)
            if (p == prefix)
                return {space, colon + 1};
        return {Space::Other, colon + 1};
    }

    /// Takes a prefix declaration ("xmlns:table" = URI) of the root element.
    void declare(const char* attribute, const char* uri) {
        if (std::strncmp(attribute, "xmlns:", 6) != 0)
            return;
        const Space space = spaceOf(uri);
        if (space != Space::Other)
            prefixes_.emplace_back(std::string(attribute + 6), space);
    }

private:
    explicit Names(bool resolving) : resolving_(resolving) {}
    bool resolving_;
    std::vector<std::pair<std::string, Space>> prefixes_;
};

bool is(const Name& n, Space space, std::string_view local) {
    return n.space == space && n.local == local;
}

/// A repeat count: digits only, at least 1; false when it is none.
bool parseRepeat(const char* text, long long& out) {
    long long v = 0;
    const char* p = text;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + (*p - '0');
        if (v > (1LL << 40))
            v = 1LL << 40; // far beyond any sheet: the limits below refuse it
    }
    if (p == text)
        return false;
    out = std::max<long long>(v, 1);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Rows

/// What repeated cells and blanks may add beyond the file's own bytes: far more than any real
/// sheet compresses, far less than the machine holds.
struct Budget {
    long long left = 3LL << 25;
};

/// Markup and blanks the table does not keep (white space between rows, elements the reader
/// skips) cost the read its time but the table nothing: a sheet may hold this much of them
/// beyond what its rows and cells account for.
constexpr long long kFillerAllowance = 32LL << 20;
/// What each row or cell element earns of that allowance: ordinary indentation and formatting
/// never run out of it.
constexpr long long kFillerPerElement = 256;
/// What a skipped element costs of it: no element is shorter than four bytes.
constexpr long long kSkippedElement = 8;
/// Rows or cells that start past the sheet's last row or column: a program with larger sheets
/// writes a few to fill its grid; more are damage, refused before they are all read.
constexpr long long kBeyondLimit = 16;

bool fillerExceeded(long long filler, long long elements) {
    return filler > kFillerAllowance + kFillerPerElement * elements;
}

QString fillerProblem(long long row) {
    return QCoreApplication::translate(
               "Workbook", "its first sheet holds far more markup or blanks than its cells need "
                           "(near row %1)")
        .arg(row + 1);
}

/// Cells repeated along a row: `repeat` copies of one text from `column` on.
struct Run {
    int column;
    int repeat;
    std::size_t begin, size;
};

/// One row as the content gives it: its runs, their texts, and how often the row repeats.
struct RowCells {
    long long repeat = 1;
    std::vector<Run> runs;
    std::string bytes;
    long long cost = 0; // what one copy of the row costs the table
    // Formula cells of one copy of the row without a result, and the column of the first.
    long long uncalculated = 0;
    long long firstUncalculated = 0;
    void clear() {
        repeat = 1;
        runs.clear();
        bytes.clear();
        cost = 0;
        uncalculated = 0;
    }
};

QString overflowProblem(long long row) {
    return QCoreApplication::translate(
               "Workbook", "its first sheet repeats cells or blanks more often than a table can "
                           "hold (row %1)")
        .arg(row + 1);
}

/// Where the rows of the content go.
class RowSink {
public:
    virtual ~RowSink() = default;
    /// Takes the next row; returns what is wrong with it, empty when nothing is.
    virtual QString take(const RowCells& row) = 0;
    /// The index the next row will have, for messages.
    virtual long long nextRow() const = 0;
};

/// Expands rows into the sheet, in order.
class SheetRows : public RowSink {
public:
    SheetRows(workbook::SheetBuilder& sheet, Budget& budget) : sheet_(sheet), budget_(budget) {}

    QString take(const RowCells& row) override {
        const long long first = row_;
        if (first >= kMaxSheetRows && ++beyond_ > kBeyondLimit)
            return QCoreApplication::translate("Workbook", "it has more rows than a sheet holds");
        row_ = std::min<long long>(row_ + row.repeat, kMaxSheetRows + 1LL);
        if (row.uncalculated > 0 && first < kMaxSheetRows)
            sheet_.notes().noteUncalculatedFormulas(
                static_cast<qsizetype>(first), static_cast<int>(row.firstUncalculated),
                static_cast<qsizetype>(row.uncalculated *
                                       std::min<long long>(row.repeat, kMaxSheetRows - first)));
        if (row.runs.empty())
            return {}; // empty rows, however many, only move the row on
        if (first + row.repeat > kMaxSheetRows)
            return QCoreApplication::translate("Workbook", "it has more rows than a sheet holds");
        if (row.repeat - 1 > budget_.left / std::max<long long>(row.cost, 1))
            return overflowProblem(first);
        budget_.left -= (row.repeat - 1) * row.cost;
        for (long long r = first; r < first + row.repeat; ++r) {
            for (const Run& run : row.runs) {
                const std::string_view text(row.bytes.data() + run.begin, run.size);
                for (int k = 0; k < run.repeat; ++k)
                    sheet_.setCell(static_cast<qsizetype>(r), run.column + k, text);
            }
            if ((r & 0xFFF) == 0)
                throwIfCancelled();
        }
        return {};
    }
    long long nextRow() const override { return row_; }

private:
    workbook::SheetBuilder& sheet_;
    Budget& budget_;
    long long row_ = 0;
    long long beyond_ = 0; // rows started past the last row
};

/// Keeps the rows of one segment of the sheet, for the sheet to take in order later.
class SegmentRows : public RowSink {
public:
    QString take(const RowCells& row) override {
        rows.push_back(row);
        return {};
    }
    long long nextRow() const override { return 0; } // not known inside a segment
    std::vector<RowCells> rows;
};

// ---------------------------------------------------------------------------------------------
// The content's XML

/// Takes the elements of content.xml and hands its first table's rows to the sink. For a
/// segment of the table, the handler starts inside the table.
class ContentHandler {
public:
    ContentHandler(RowSink& sink, Names names, Budget& budget, bool segment = false)
        : sink_(sink), names_(std::move(names)), budget_(budget), inSpreadsheet_(segment),
          inTable_(segment) {}

    void start(const char* rawName, const char** atts) {
        if (done_)
            return;
        if (!names_.resolving()) {
            // Prefixes come from the root element; one declared anywhere else needs the parser's
            // own resolution, and the read starts again with it.
            for (const char** a = atts; a && a[0]; a += 2) {
                if (a[0][0] != 'x' || std::strncmp(a[0], "xmlns", 5) != 0)
                    continue;
                if (seenRoot_) {
                    needsNamespaces_ = true;
                    return;
                }
                names_.declare(a[0], a[1]);
            }
            seenRoot_ = true;
        }
        const Name name = names_(rawName);
        if (!inTable_) {
            if (is(name, Space::Office, "spreadsheet"))
                inSpreadsheet_ = true;
            else if (inSpreadsheet_ && is(name, Space::Table, "table"))
                inTable_ = true;
            return;
        }
        if (inCell_) {
            ++cellDepth_;
            startInCell(name, atts);
            return;
        }
        if (name.space == Space::Table && name.local == "table-row") {
            ++elements_;
            startRow(atts);
        } else if (inRow_ && name.space == Space::Table &&
                   (name.local == "table-cell" || name.local == "covered-table-cell")) {
            ++elements_;
            startCell(atts);
        } else {
            chargeFiller(kSkippedElement);
        }
    }

    void end(const char* rawName) {
        if (done_ || !inTable_)
            return;
        if (inCell_) {
            if (cellDepth_ == 0) {
                endCell();
                return;
            }
            endInCell();
            --cellDepth_;
            return;
        }
        const Name name = names_(rawName);
        if (name.space != Space::Table)
            return;
        if (name.local == "table-row" && inRow_)
            endRow();
        else if (name.local == "table")
            done_ = true; // the first sheet is all that is read
    }

    void text(const char* s, int len) {
        if (!inParagraph_ || skipDepth_ > 0) {
            if (inTable_)
                chargeFiller(len);
            return;
        }
        // Runs of white space in a paragraph show as one blank (a kept blank is written as an
        // element, text:s); the paragraph's leading white space does not show.
        for (int i = 0; i < len; ++i) {
            char c = s[i];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (lastWasSpace_)
                    continue;
                c = ' ';
                lastWasSpace_ = true;
            } else {
                lastWasSpace_ = false;
            }
            paragraphs_ += c;
        }
        checkLength();
    }

    bool done() const { return done_; }
    /// Whether the parse is to stop: the table has ended, or something went wrong.
    bool stopped() const { return pending_ || !problem_.isEmpty() || done_ || needsNamespaces_; }
    /// A prefix was declared below the root: the names need the parser's resolution.
    bool needsNamespaces() const { return needsNamespaces_; }
    bool sawSpreadsheet() const { return inSpreadsheet_; }
    bool sawTable() const { return inTable_; }
    /// Inside the first table, between its rows: where a segment of rows may begin.
    bool betweenRows() const { return inTable_ && !inRow_ && !inCell_ && !done_; }
    /// What went wrong, set by a handler; the parse is stopped then.
    const QString& problem() const { return problem_; }
    std::exception_ptr pending() const { return pending_; }

    void fail(const QString& why) {
        if (problem_.isEmpty())
            problem_ = why;
    }
    /// The markup and blanks read that the table does not keep, and the rows and cells read.
    long long filler() const { return filler_; }
    long long elements() const { return elements_; }
    void keep(std::exception_ptr e) {
        if (!pending_)
            pending_ = std::move(e);
    }

private:
    /// A cell's text is refused as soon as it is longer than a cell holds, not once it is read.
    void checkLength() {
        if (paragraphs_.size() > 4 * workbook::kMaxCellCharacters &&
            workbook::tooLongForCell(paragraphs_))
            fail(workbook::cellTooLongReason(sink_.nextRow(), static_cast<int>(column_)));
    }

    void chargeFiller(long long bytes) {
        filler_ += bytes;
        if (fillerExceeded(filler_, elements_))
            fail(fillerProblem(sink_.nextRow()));
    }

    void startRow(const char** atts) {
        inRow_ = true;
        column_ = 0;
        cellsBeyond_ = 0;
        row_.clear();
        for (const char** a = atts; a && a[0]; a += 2) {
            const Name n = names_(a[0]);
            if (is(n, Space::Table, "number-rows-repeated") && !parseRepeat(a[1], row_.repeat))
                return fail(QCoreApplication::translate("Workbook",
                                                        "\"%1\" is not a count of repeated rows")
                                .arg(QString::fromUtf8(a[1])));
        }
    }

    void startCell(const char** atts) {
        if (column_ >= kMaxSheetColumns && ++cellsBeyond_ > kBeyondLimit)
            return fail(QCoreApplication::translate("Workbook",
                                                    "row %1 has more columns than a sheet holds")
                            .arg(sink_.nextRow() + 1));
        inCell_ = true;
        cellDepth_ = 0;
        cellRepeat_ = 1;
        valueType_.clear();
        calcType_.clear();
        value_.clear();
        hasValue_ = false;
        booleanValue_.clear();
        stringValue_.clear();
        hasStringValue_ = false;
        dateValue_.clear();
        hasFormula_ = false;
        paragraphs_.clear();
        paragraphCount_ = 0;
        blanks_ = 0;
        inParagraph_ = false;
        skipDepth_ = 0;
        for (const char** a = atts; a && a[0]; a += 2) {
            const Name n = names_(a[0]);
            if (n.space == Space::Office) {
                if (n.local == "value-type")
                    valueType_ = a[1];
                else if (n.local == "value") {
                    value_ = a[1];
                    hasValue_ = true;
                } else if (n.local == "boolean-value")
                    booleanValue_ = a[1];
                else if (n.local == "string-value") {
                    stringValue_ = a[1];
                    hasStringValue_ = true;
                } else if (n.local == "date-value" || n.local == "time-value")
                    dateValue_ = a[1];
            } else if (is(n, Space::Table, "number-columns-repeated")) {
                if (!parseRepeat(a[1], cellRepeat_))
                    return fail(QCoreApplication::translate(
                                    "Workbook", "\"%1\" is not a count of repeated cells")
                                    .arg(QString::fromUtf8(a[1])));
            } else if (is(n, Space::Table, "formula")) {
                hasFormula_ = true;
            } else if (is(n, Space::CalcExt, "value-type")) {
                calcType_ = a[1];
            }
        }
    }

    void startInCell(const Name& name, const char** atts) {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return chargeFiller(kSkippedElement);
        }
        // Notes, comments and drawn shapes hold text of their own, which the cell does not show.
        if (is(name, Space::Office, "annotation") || is(name, Space::Text, "note") ||
            name.space == Space::Draw) {
            skipDepth_ = 1;
            return chargeFiller(kSkippedElement);
        }
        if (name.space != Space::Text)
            return chargeFiller(kSkippedElement);
        if (cellDepth_ == 1 && (name.local == "p" || name.local == "h")) {
            if (paragraphCount_++ > 0)
                paragraphs_ += '\n'; // each paragraph is a line of the cell
            inParagraph_ = true;
            paragraphDepth_ = cellDepth_;
            lastWasSpace_ = true;
            return;
        }
        if (!inParagraph_)
            return chargeFiller(kSkippedElement);
        if (name.local == "s") {
            long long count = 1;
            for (const char** a = atts; a && a[0]; a += 2)
                if (is(names_(a[0]), Space::Text, "c") && !parseRepeat(a[1], count))
                    count = 1;
            // Blanks are a few bytes each in the file however many they stand for; no real cell
            // has more than a few lines of them.
            blanks_ += count;
            budget_.left -= count;
            if (budget_.left < 0 || blanks_ > kMaxBlanks)
                return overflow();
            paragraphs_.append(static_cast<std::size_t>(count), ' ');
            lastWasSpace_ = false;
        } else if (name.local == "tab") {
            paragraphs_ += '\t';
            lastWasSpace_ = false;
            checkLength();
        } else if (name.local == "line-break") {
            paragraphs_ += '\n';
            lastWasSpace_ = false;
            checkLength();
        } else {
            chargeFiller(kSkippedElement); // spans and links: their text is the cell's
        }
    }

    void endInCell() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return;
        }
        if (inParagraph_ && cellDepth_ == paragraphDepth_)
            inParagraph_ = false;
    }

    void overflow() { fail(overflowProblem(sink_.nextRow())); }

    /// The text the cell shows, as the workbook reader would give it.
    void cellText(std::string& out) {
        out.clear();
        const bool number =
            valueType_ == "float" || valueType_ == "percentage" || valueType_ == "currency";
        // A formula's error has a stand-in value; its text says what went wrong. LibreOffice marks
        // the error; Excel writes the value 0 and the error's text alone.
        const bool error =
            calcType_ == "error" || (hasFormula_ && workbook::isErrorText(paragraphs_));
        if (number && hasValue_ && !error) {
            workbook::formatNumber(out, value_);
            return;
        }
        // Dates and times as the workbook readers write them, whatever text the writer chose;
        // a value they cannot read keeps that text.
        if (!error && ((valueType_ == "date" && dates_.appendIso(out, dateValue_)) ||
                       (valueType_ == "time" && dates_.appendDuration(out, dateValue_))))
            return;
        if (valueType_ == "boolean" && (booleanValue_ == "true" || booleanValue_ == "false"))
            out.assign(booleanValue_ == "true" ? "TRUE" : "FALSE");
        else if (paragraphCount_ > 0)
            out.assign(paragraphs_);
        else if (hasStringValue_)
            out.assign(stringValue_);
        else
            out.assign(dateValue_);
    }

    void endCell() {
        inCell_ = false;
        inParagraph_ = false;
        cellText(scratch_);
        const long long at = column_;
        column_ = std::min<long long>(column_ + cellRepeat_, kMaxSheetColumns + 1LL);
        // A formula without a result, in a value or in text: whoever wrote the file left the
        // calculation to the spreadsheet program. The cell stays empty, and the user is told.
        if (hasFormula_ && !hasValue_ && !hasStringValue_ && booleanValue_.empty() &&
            dateValue_.empty() && paragraphCount_ == 0 && at < kMaxSheetColumns) {
            if (row_.uncalculated == 0)
                row_.firstUncalculated = at;
            row_.uncalculated += std::min<long long>(cellRepeat_, kMaxSheetColumns - at);
        }
        if (scratch_.empty())
            return; // empty cells, however many, only move the column on
        if (at + cellRepeat_ > kMaxSheetColumns)
            return fail(QCoreApplication::translate("Workbook",
                                                    "row %1 has more columns than a sheet holds")
                            .arg(sink_.nextRow() + 1));
        // Every copy beyond the first is paid for: a repeat count costs the file a few bytes but
        // the table its text and offset for each copy.
        const long long cost = static_cast<long long>(scratch_.size()) + 4;
        if (cellRepeat_ - 1 > budget_.left / cost)
            return overflow();
        budget_.left -= (cellRepeat_ - 1) * cost;
        row_.runs.push_back({static_cast<int>(at), static_cast<int>(cellRepeat_), row_.bytes.size(),
                             scratch_.size()});
        row_.bytes += scratch_;
        row_.cost += cellRepeat_ * cost;
    }

    void endRow() {
        inRow_ = false;
        const QString problem = sink_.take(row_);
        if (!problem.isEmpty())
            fail(problem);
    }

    RowSink& sink_;
    Names names_;
    Budget& budget_;
    bool seenRoot_ = false, needsNamespaces_ = false;
    bool inSpreadsheet_ = false, inTable_ = false, done_ = false;
    bool inRow_ = false, inCell_ = false, inParagraph_ = false, lastWasSpace_ = false;
    static constexpr long long kMaxBlanks = 1 << 16;
    long long column_ = 0, cellRepeat_ = 1, blanks_ = 0;
    long long filler_ = 0, elements_ = 0, cellsBeyond_ = 0;
    int cellDepth_ = 0, paragraphDepth_ = 0, skipDepth_ = 0, paragraphCount_ = 0;
    std::string valueType_, calcType_, value_, booleanValue_, stringValue_, dateValue_;
    bool hasValue_ = false, hasStringValue_ = false, hasFormula_ = false;
    const workbook::DateTexts dates_; // in the date locale in force when the read began
    std::string paragraphs_, scratch_;
    RowCells row_;
    QString problem_;
    std::exception_ptr pending_;
};

struct ParserData {
    ContentHandler* handler;
    XML_Parser parser;
};

// The parser is a C library: nothing may unwind through it. A problem is kept and the parse is
// stopped; the caller raises it once the parser has returned.
template <typename Call> void guarded(void* data, Call&& call) {
    auto* d = static_cast<ParserData*>(data);
    try {
        call(*d->handler);
    } catch (...) {
        d->handler->keep(std::current_exception());
    }
    if (d->handler->stopped())
        XML_StopParser(d->parser, XML_FALSE);
}

extern "C" {
static void onStart(void* data, const XML_Char* name, const XML_Char** atts) {
    guarded(data, [&](ContentHandler& h) { h.start(name, atts); });
}
static void onEnd(void* data, const XML_Char* name) {
    guarded(data, [&](ContentHandler& h) { h.end(name); });
}
static void onText(void* data, const XML_Char* s, int len) {
    guarded(data, [&](ContentHandler& h) { h.text(s, len); });
}
static void onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    // Package parts never declare a document type; one that does is not to be expanded.
    guarded(data, [](ContentHandler& h) {
        h.fail(QCoreApplication::translate("Workbook", "it declares a document type"));
    });
}
}

// ---------------------------------------------------------------------------------------------
// The package

class Package {
public:
    explicit Package(const QString& path) : path_(path) {
        int code = 0;
        archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
        if (archive_)
            return;
        error_ = code;
    }
    ~Package() {
        if (archive_)
            zip_discard(archive_);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool isOpen() const { return archive_ != nullptr; }
    int openError() const { return error_; }
    zip_t* get() const { return archive_; }

    zip_int64_t find(const char* name) const { return zip_name_locate(archive_, name, 0); }

    /// The first bytes of an entry (small entries: the mimetype, the manifest).
    std::string head(const char* name, std::size_t most) const {
        const zip_int64_t index = find(name);
        if (index < 0)
            return {};
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
            zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0), zip_fclose);
        if (!file)
            return {};
        std::string out(most, '\0');
        std::size_t got = 0;
        while (got < most) {
            const zip_int64_t n = zip_fread(file.get(), out.data() + got, most - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
        return out;
    }

private:
    QString path_;
    zip_t* archive_ = nullptr;
    int error_ = 0;
};

bool startsWith(const QByteArray& head, const char* magic, int size) {
    return head.size() >= size && std::memcmp(head.constData(), magic, size) == 0;
}

/// The text of content.xml, piece by piece.
class ContentSource {
public:
    virtual ~ContentSource() = default;
    /// The next piece, empty at the end; false with `error` set when the text cannot be had.
    virtual bool next(std::string_view& piece, std::string& error) = 0;
};

/// The package's entry, inflated a few chunks ahead of the parser.
class EntrySource : public ContentSource {
public:
    explicit EntrySource(zip_file_t* file)
        : file_(file, zip_fclose), inflater_(file, workbook::kUnknownEntrySize) {}
    bool next(std::string_view& piece, std::string& error) override {
        if (!inflater_.next(chunk_, error))
            return false;
        piece = std::string_view(chunk_.data(), chunk_.size());
        return true;
    }

private:
    // The inflater is declared after the file, so its thread is gone before the file closes.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file_;
    workbook::Inflater inflater_;
    std::vector<char> chunk_;
};

/// Text already in memory, handed out in the inflater's chunks, so that every read of it takes
/// the steps a package's read takes.
class MemorySource : public ContentSource {
public:
    explicit MemorySource(std::string_view text) : rest_(text) {}
    bool next(std::string_view& piece, std::string&) override {
        piece = rest_.substr(0, kChunk);
        rest_.remove_prefix(piece.size());
        return true;
    }

private:
    std::string_view rest_;
};

/// Where a read of content.xml gets its text: each pass opens it anew; null, with the reason,
/// when it cannot be opened.
struct Content {
    std::function<std::unique_ptr<ContentSource>(QString& why)> open;
    std::uint64_t size = 0;
    bool sized = false; // whether the size is known
};

/// One pass over content.xml with the given way of telling names; false when the names need
/// the other way (a prefix declared below the root).
bool parseContentOnce(const QString& path, const Content& content, Names names,
                      workbook::SheetBuilder& sheet) {
    QString why;
    const std::unique_ptr<ContentSource> source = content.open(why);
    if (!source)
        throw damaged(
            path,
            QCoreApplication::translate("Workbook", "its content cannot be opened (%1)").arg(why));
    const bool resolving = names.resolving();
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(
        resolving ? XML_ParserCreateNS("UTF-8", kSep) : XML_ParserCreate("UTF-8"), XML_ParserFree);
    if (!parser)
        throw Error(
            QCoreApplication::translate("Workbook", "Not enough memory to read the spreadsheet"));
    Budget budget;
    SheetRows rows(sheet, budget);
    ContentHandler handler(rows, std::move(names), budget);
    ParserData data{&handler, parser.get()};
    XML_Parser p = parser.get();
    XML_SetUserData(p, &data);
    XML_SetElementHandler(p, onStart, onEnd);
    XML_SetCharacterDataHandler(p, onText);
    XML_SetStartDoctypeDeclHandler(p, onDoctype);

    std::string_view chunk;
    std::string inflateError;
    for (;;) {
        throwIfCancelled();
        if (!source->next(chunk, inflateError))
            throw damaged(
                path, QCoreApplication::translate("Workbook", "its content cannot be inflated (%1)")
                          .arg(QString::fromLocal8Bit(inflateError)));
        const auto n = static_cast<int>(chunk.size());
        if (XML_Parse(p, chunk.data(), n, n == 0) != XML_STATUS_OK) {
            if (handler.pending())
                std::rethrow_exception(handler.pending());
            if (!handler.problem().isEmpty())
                throw damaged(path, handler.problem());
            if (handler.needsNamespaces())
                return false;
            if (handler.done())
                break;
            throw damaged(path, QCoreApplication::translate("Workbook", "content.xml, line %1: %2")
                                    .arg(XML_GetCurrentLineNumber(p))
                                    .arg(workbook::xmlErrorText(XML_GetErrorCode(p))));
        }
        if (n == 0 || handler.done())
            break;
    }
    if (!handler.sawSpreadsheet())
        throw Error(QCoreApplication::translate(
                        "Workbook", "\"%1\" is an OpenDocument file but not a spreadsheet")
                        .arg(shownName(path)));
    if (!handler.sawTable())
        throw Error(QCoreApplication::translate("Workbook", "The spreadsheet \"%1\" holds no sheet")
                        .arg(shownName(path)));
    return true;
}

// ---------------------------------------------------------------------------------------------
// The first table in parallel: its rows are cut into runs of whole rows that several parsers read
// at once; their rows are handed to the sheet in the file's order, so the table is the one the
// sequential read builds. Whatever does not fit the cut (prefixes declared below the root, row
// groups or header rows, comments, nested tables, damage) makes this read give up, and the
// sequential read takes over.

/// The prefix declarations of the root element ("xmlns:table" = URI), from its start tag.
bool rootDeclarations(std::string_view text, std::string& declarations,
                      std::vector<std::pair<std::string, Space>>& prefixes) {
    std::size_t i = 0;
    for (;;) { // past the XML declaration, comments and processing instructions
        i = text.find('<', i);
        if (i == std::string_view::npos || i + 1 >= text.size())
            return false;
        if (text[i + 1] != '?' && text[i + 1] != '!')
            break;
        ++i;
    }
    std::size_t at = text.find(' ', i);
    while (at != std::string_view::npos && at < text.size()) {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
            ++at;
        if (at >= text.size() || text[at] == '>' || text[at] == '/')
            return true;
        const std::size_t eq = text.find('=', at);
        if (eq == std::string_view::npos || eq + 1 >= text.size())
            return false;
        const char quote = text[eq + 1];
        const std::size_t close = text.find(quote, eq + 2);
        if ((quote != '"' && quote != '\'') || close == std::string_view::npos)
            return false;
        const std::string_view attribute = text.substr(at, eq - at);
        const std::string_view value = text.substr(eq + 2, close - eq - 2);
        if (attribute.starts_with("xmlns:")) {
            if (value.find('&') != std::string_view::npos)
                return false; // an escaped URI: left to the parser
            declarations.append(" ").append(text.substr(at, close + 1 - at));
            const Space space = spaceOf(value);
            if (space != Space::Other)
                prefixes.emplace_back(std::string(attribute.substr(6)), space);
        }
        at = close + 1;
    }
    return false;
}

/// Where the start tag `<name` (followed by a blank, '>' or '/') is, from `from` on.
std::size_t findStartTag(std::string_view text, std::string_view name, std::size_t from) {
    for (std::size_t at = text.find(name, from); at != std::string_view::npos;
         at = text.find(name, at + 1)) {
        const std::size_t after = at + name.size();
        if (after >= text.size())
            return std::string_view::npos;
        const char c = text[after];
        if (c == ' ' || c == '>' || c == '/' || c == '\n' || c == '\r' || c == '\t')
            return at;
    }
    return std::string_view::npos;
}

/// The rows of one segment, or nothing when the segment does not parse on its own.
struct Segment {
    SegmentRows rows;
    long long spent = 0; // what its repeated cells and blanks cost, for the sheet's allowance
    long long filler = 0, elements = 0; // as the handler counts them, for the sheet's totals
    bool ok = false;
};

// A segment pays for its own repeated cells from a small allowance; more than that is left to
// the sequential read, which has the whole one.
constexpr long long kSegmentAllowance = 1LL << 22;

/// The segment read by the plain scanner; false when the text needs the XML parser.
bool scanSegment(const std::string& wrapperStart, const std::string& text, Segment& out) {
    Budget budget{kSegmentAllowance};
    ContentHandler handler(out.rows, Names::prefixed(), budget, true);
    workbook::PlainXmlScanner<ContentHandler> scanner(handler);
    if (!scanner.feed(wrapperStart) || !scanner.feed(text) || !scanner.feed("</w>") ||
        !scanner.complete()) {
        out.rows.rows.clear();
        return false;
    }
    out.ok = true;
    out.spent = kSegmentAllowance - budget.left;
    out.filler = handler.filler();
    out.elements = handler.elements();
    return true;
}

Segment parseSegment(const std::string& wrapperStart, const std::string& text) {
    Segment out;
    try {
        if (scanSegment(wrapperStart, text, out))
            return out;
        std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"),
                                                                       XML_ParserFree);
        if (!parser)
            return out;
        Budget budget{kSegmentAllowance};
        ContentHandler handler(out.rows, Names::prefixed(), budget, true);
        ParserData data{&handler, parser.get()};
        XML_Parser p = parser.get();
        XML_SetUserData(p, &data);
        XML_SetElementHandler(p, onStart, onEnd);
        XML_SetCharacterDataHandler(p, onText);
        XML_SetStartDoctypeDeclHandler(p, onDoctype);
        const bool parsed =
            XML_Parse(p, wrapperStart.data(), static_cast<int>(wrapperStart.size()), 0) ==
                XML_STATUS_OK &&
            XML_Parse(p, text.data(), static_cast<int>(text.size()), 0) == XML_STATUS_OK &&
            XML_Parse(p, "</w>", 4, 1) == XML_STATUS_OK;
        out.ok = parsed && !handler.pending() && handler.problem().isEmpty() &&
                 !handler.needsNamespaces() && !handler.done();
        out.spent = kSegmentAllowance - budget.left;
        out.filler = handler.filler();
        out.elements = handler.elements();
    } catch (...) {
        out.ok = false;
    }
    return out;
}

/// The inflated text of content.xml as it comes, from the first byte not yet handed out.
struct InflatedText {
    explicit InflatedText(std::unique_ptr<ContentSource> from) : source(std::move(from)) {}

    /// Appends the next piece to the buffer; false at the end of the text (or when it cannot
    /// be inflated: the sequential read names that). Throws when the read is cancelled.
    bool more() {
        throwIfCancelled();
        if (ended)
            return false;
        if (!source->next(chunk, inflateError))
            return ended = true, false;
        if (chunk.empty())
            return ended = true, false;
        if (used > (std::size_t(1) << 24)) { // drop what was handed out, now and then
            buffer.erase(0, used);
            used = 0;
        }
        buffer.append(chunk.data(), chunk.size());
        return true;
    }

    std::unique_ptr<ContentSource> source;
    std::string buffer;   // inflated text not yet cut
    std::size_t used = 0; // bytes of buffer already handed out
    bool ended = false;
    std::string_view chunk;
    std::string inflateError;
};

/// What comes before the first table's first row.
struct ContentHead {
    std::string declarations;                 // the root's prefix declarations
    std::string tablePrefix;                  // the prefix of the table namespace
    std::size_t rowStart = std::string::npos; // the first row's start tag in the buffer
};

/// Reads until the first table's first row: the root's prefixes, the first table's start and
/// its first row. False when the content does not fit the cut.
bool readContentHead(InflatedText& text, ContentHead& head) {
    std::vector<std::pair<std::string, Space>> prefixes;
    std::string officePrefix;
    const std::string& buffer = text.buffer;
    std::size_t lookAt = 0; // the text is looked at again once it has doubled: each byte twice
    while (head.rowStart == std::string::npos) {
        if (!text.more() || buffer.size() > (std::size_t(64) << 20))
            return false;
        if (buffer.size() < lookAt)
            continue;
        lookAt = 2 * buffer.size();
        head.declarations.clear();
        prefixes.clear();
        if (!rootDeclarations(buffer, head.declarations, prefixes))
            continue;
        head.tablePrefix.clear();
        officePrefix.clear();
        for (const auto& [prefix, space] : prefixes) {
            if (space == Space::Table && head.tablePrefix.empty())
                head.tablePrefix = prefix;
            if (space == Space::Office && officePrefix.empty())
                officePrefix = prefix;
        }
        const std::string& tablePrefix = head.tablePrefix;
        if (tablePrefix.empty() || officePrefix.empty())
            return false;
        const std::size_t spreadsheet =
            findStartTag(buffer, "<" + officePrefix + ":spreadsheet", 0);
        if (spreadsheet == std::string::npos)
            continue;
        const std::size_t table = findStartTag(buffer, "<" + tablePrefix + ":table", spreadsheet);
        if (table == std::string::npos)
            continue;
        head.rowStart = findStartTag(buffer, "<" + tablePrefix + ":table-row", table);
        // Rows inside header rows or groups do not stand alone.
        if (head.rowStart != std::string::npos) {
            const std::string_view before(buffer.data() + table, head.rowStart - table);
            if (before.find("<" + tablePrefix + ":table-header-rows") != std::string_view::npos ||
                before.find("<" + tablePrefix + ":table-row-group") != std::string_view::npos ||
                before.find("<" + tablePrefix + ":table-rows") != std::string_view::npos)
                return false;
        }
    }
    return true;
}

/// Whether the head reads as the one-parser read would read it, ending between the first
/// table's rows: damage in it, or a first table without rows, is for the sequential read to name.
bool headReadsAlone(const std::string& buffer, const ContentHead& head) {
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"),
                                                                   XML_ParserFree);
    if (!parser)
        return false;
    SegmentRows none;
    Budget headBudget;
    ContentHandler handler(none, Names::prefixed(), headBudget);
    ParserData data{&handler, parser.get()};
    XML_Parser p = parser.get();
    XML_SetUserData(p, &data);
    XML_SetElementHandler(p, onStart, onEnd);
    XML_SetCharacterDataHandler(p, onText);
    XML_SetStartDoctypeDeclHandler(p, onDoctype);
    // An empty row after the head must read as a row: the head may not end inside a tag or
    // an attribute, where the text only looks like a row's start. The table's end tag must
    // then end the table: the rows may not stand inside another element the head opened.
    const std::string probeRow = "<" + head.tablePrefix + ":table-row/>";
    const std::string probeEnd = "</" + head.tablePrefix + ":table>";
    if (XML_Parse(p, buffer.data(), static_cast<int>(head.rowStart), 0) != XML_STATUS_OK ||
        !handler.betweenRows() || !none.rows.empty() || handler.needsNamespaces() ||
        XML_Parse(p, probeRow.data(), static_cast<int>(probeRow.size()), 0) != XML_STATUS_OK ||
        none.rows.size() != 1 || !handler.betweenRows())
        return false;
    XML_Parse(p, probeEnd.data(), static_cast<int>(probeEnd.size()), 0);
    return handler.done() && handler.problem().isEmpty() && !handler.pending();
}

/// The tags a cut looks for, in the table's prefix.
struct CutTags {
    explicit CutTags(const std::string& tablePrefix)
        : rowTag("<" + tablePrefix + ":table-row"), tableEnd("</" + tablePrefix + ":table>"),
          nestedTable("<" + tablePrefix + ":table"),
          tableEndSearcher(tableEnd.begin(), tableEnd.end()) {}
    CutTags(const CutTags&) = delete;
    CutTags& operator=(const CutTags&) = delete;

    const std::string rowTag;
    const std::string tableEnd;
    const std::string nestedTable;
    const std::boyer_moore_horspool_searcher<std::string::const_iterator> tableEndSearcher;
};

/// The most text one segment may hold, however long its rows are.
constexpr std::size_t kLongestSegment = std::size_t{64} << 20;

/// Where the next segment ends in the text not yet handed out: about segmentBytes of rows, cut
/// before a row's start tag (`last` false) or at the table's end (`last` true). npos when the
/// table never ends: damage, for the sequential read to name.
std::size_t nextCut(InflatedText& text, const CutTags& tags, std::size_t segmentBytes, bool& last) {
    // Each byte is looked at about once: the search waits until a segment's worth has come.
    std::size_t endFrom = 0; // where the table's end is still to be looked for in the rest
    std::size_t rowFrom = 0; // where a row's start is still to be looked for
    for (;;) {
        const std::string_view rest(text.buffer.data() + text.used, text.buffer.size() - text.used);
        if (rest.size() < segmentBytes + kChunk && !text.ended && text.more())
            continue;
        // Skipping along the text instead of stopping at every '<': the end is looked for
        // once over the whole sheet.
        const auto found = std::search(rest.begin() + static_cast<std::ptrdiff_t>(endFrom),
                                       rest.end(), tags.tableEndSearcher);
        const std::size_t end = found == rest.end()
                                    ? std::string_view::npos
                                    : static_cast<std::size_t>(found - rest.begin());
        endFrom = rest.size() >= tags.tableEnd.size() ? rest.size() - tags.tableEnd.size() + 1 : 0;
        const std::size_t from = std::max({std::min(segmentBytes, rest.size()), rowFrom,
                                           std::size_t{1}});
        const std::size_t next = findStartTag(rest, tags.rowTag, from);
        if (end != std::string_view::npos && (next == std::string_view::npos || end < next)) {
            last = true;
            return end;
        }
        if (next != std::string_view::npos)
            return next;
        rowFrom = rest.size() >= tags.rowTag.size() ? rest.size() - tags.rowTag.size() : 0;
        // A row this long is filler or damage: the sequential read streams it and names it.
        if (rest.size() > kLongestSegment || !text.more())
            return std::string::npos;
    }
}

/// The parsers at work on segments, oldest first; their rows go to the sheet in that order.
class SegmentQueue {
public:
    explicit SegmentQueue(workbook::SheetBuilder& sheet) : rows_(sheet, budget_) {}

    /// Starts the parse of one segment.
    void start(std::launch launch, const std::string& wrapperStart, std::string text) {
        running_.push_back(
            std::async(launch, parseSegment, std::cref(wrapperStart), std::move(text)));
    }
    /// Hands the oldest segment's rows to the sheet, waiting for it; false, and failed() from
    /// then on, when it did not parse alone or costs more than the sheet's allowance.
    bool takeOldest() {
        Segment segment = running_.front().get();
        running_.pop_front();
        budget_.left -= segment.spent;
        filler_ += segment.filler;
        elements_ += segment.elements;
        // Past the sheet's allowances the sequential read names the problem.
        if (!segment.ok || budget_.left < 0 || fillerExceeded(filler_, elements_))
            return failed_ = true, false;
        for (const RowCells& row : segment.rows.rows)
            if (!rows_.take(row).isEmpty())
                return failed_ = true, false;
        return true;
    }
    /// Whether the oldest segment is parsed already.
    bool oldestReady() const {
        return !running_.empty() &&
               running_.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    /// How many segments are at work.
    std::size_t size() const { return running_.size(); }
    /// Whether a segment did not fit.
    bool failed() const { return failed_; }

private:
    std::deque<std::future<Segment>> running_;
    Budget budget_;
    SheetRows rows_;
    long long filler_ = 0, elements_ = 0;
    bool failed_ = false;
};

/// The parsers to keep at work: the format spends four times the workbook's bytes on a cell,
/// so its parse takes more parsers to keep pace: all cores but the one cutting and merging, up
/// to twelve. 0 when there is one core only.
unsigned segmentWorkers(unsigned workers) {
    if (workers != 0)
        return workers;
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores < 2)
        return 0;
    return std::min(cores - 1, 12u);
}

/// Reads the first table in parallel into the sheet; false when the content does not fit the
/// cut, and the sheet is then to be read again from the start.
bool parseContentInParallel(const Content& content, workbook::SheetBuilder& sheet) {
    const workbook::OdsParallelSettings settings = workbook::odsParallelSettings();
    QString why;
    std::unique_ptr<ContentSource> source = content.open(why);
    if (!source)
        return false;
    InflatedText text(std::move(source));
    ContentHead head;
    if (!readContentHead(text, head) || !headReadsAlone(text.buffer, head))
        return false;
    text.used = head.rowStart;
    const std::string wrapperStart = "<w" + head.declarations + ">";
    const CutTags tags(head.tablePrefix);

    // One worker is the calling thread: no thread is started for the segments.
    const std::launch launch = settings.workers == 1 ? std::launch::deferred : std::launch::async;
    const unsigned workers = segmentWorkers(settings.workers);
    if (workers == 0)
        return false;
    SegmentQueue running(sheet);
    bool last = false;
    while (!last && !running.failed()) {
        const std::size_t cut = nextCut(text, tags, settings.segmentBytes, last);
        if (cut == std::string::npos)
            return false;
        std::string segment = text.buffer.substr(text.used, cut);
        text.used += cut;
        // What could hide a tag or open a table of its own is left to the sequential read.
        if (segment.find("<!") != std::string::npos ||
            findStartTag(segment, tags.nestedTable, 0) != std::string::npos)
            return false;
        running.start(launch, wrapperStart, std::move(segment));
        while (!running.failed() && running.size() >= workers)
            running.takeOldest();
        if (running.oldestReady())
            running.takeOldest();
    }
    while (!running.failed() && running.size() != 0)
        running.takeOldest();
    return !running.failed();
}

void parseContent(const QString& path, const Content& content, workbook::SheetBuilder& sheet) {
    if (content.sized && content.size >= workbook::odsParallelSettings().minimumBytes) {
        if (parseContentInParallel(content, sheet)) {
            ++workbook::odsSheetsReadInParallel();
            return;
        }
        sheet = workbook::SheetBuilder();
    }
    if (parseContentOnce(path, content, Names::prefixed(), sheet))
        return;
    sheet = workbook::SheetBuilder();
    parseContentOnce(path, content, Names::resolved(), sheet);
}

/// The package's content.xml.
Content packageContent(const QString& path, const Package& package) {
    const zip_int64_t index = package.find("content.xml");
    if (index < 0)
        throw damaged(
            path, QCoreApplication::translate("Workbook", "its content (content.xml) is missing"));
    Content content;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(package.get(), static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
        (st.valid & ZIP_STAT_SIZE)) {
        content.size = st.size;
        content.sized = true;
    }
    content.open = [&package, index](QString& why) -> std::unique_ptr<ContentSource> {
        zip_file_t* file = zip_fopen_index(package.get(), static_cast<zip_uint64_t>(index), 0);
        if (!file) {
            why = QString::fromLocal8Bit(zip_strerror(package.get()));
            return nullptr;
        }
        return std::make_unique<EntrySource>(file);
    };
    return content;
}

} // namespace

namespace workbook {

OdsParallelSettings& odsParallelSettings() {
    static OdsParallelSettings settings;
    return settings;
}

std::atomic<std::size_t>& odsSheetsReadInParallel() {
    static std::atomic<std::size_t> count{0};
    return count;
}

} // namespace workbook

ReadNotes readOdsSheet(const QString& fileName, TableStore& table) {
    const QFileInfo info(fileName);
    if (!info.exists())
        throw Error(QCoreApplication::translate(
                        "Workbook", "Cannot open the spreadsheet \"%1\": the file does not exist")
                        .arg(QDir::toNativeSeparators(fileName)));
    if (info.isDir())
        throw Error(QCoreApplication::translate(
                        "Workbook", "Cannot open the spreadsheet \"%1\": it is a folder")
                        .arg(QDir::toNativeSeparators(fileName)));
    // A named pipe or a device would hold the read forever.
    checkRegularFile(fileName);
    QFile probe(fileName);
    if (!probe.open(QIODevice::ReadOnly))
        throw Error(
            QCoreApplication::translate("Workbook", "Cannot open the spreadsheet \"%1\": %2")
                .arg(QDir::toNativeSeparators(fileName), fileErrorText(probe)));
    const QByteArray head = probe.read(8);
    probe.close();

    // Told by the content, as the workbook layer tells its formats: a name can lie.
    if (startsWith(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return LoadWorkbookToGrid(table, fileName);
    if (!startsWith(head, "PK\x03\x04", 4) && !startsWith(head, "PK\x05\x06", 4))
        throw Error(
            QCoreApplication::translate("Workbook", "\"%1\" is not an OpenDocument spreadsheet")
                .arg(shownName(fileName)));

    Package package(fileName);
    if (!package.isOpen()) {
        zip_error_t error;
        zip_error_init_with_code(&error, package.openError());
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        if (package.openError() == ZIP_ER_NOZIP)
            throw damaged(fileName,
                          QCoreApplication::translate(
                              "Workbook", "it is truncated or not a complete zip archive"));
        throw Error(
            QCoreApplication::translate("Workbook", "Cannot read the spreadsheet \"%1\": %2")
                .arg(shownName(fileName), reason));
    }
    const std::string mimetype = package.head("mimetype", 256);
    if (mimetype.empty() && package.find("content.xml") < 0) {
        if (package.find("[Content_Types].xml") >= 0)
            return LoadWorkbookToGrid(table, fileName); // an .xlsx under another name
        throw Error(QCoreApplication::translate(
                        "Workbook", "\"%1\" is a zip archive but not an OpenDocument spreadsheet")
                        .arg(shownName(fileName)));
    }
    if (!mimetype.empty() && mimetype != kSpreadsheetType)
        throw Error(QCoreApplication::translate(
                        "Workbook", "\"%1\" is an OpenDocument file but not a spreadsheet (%2)")
                        .arg(shownName(fileName), QString::fromUtf8(mimetype)));
    // A protected document keeps its content enciphered; the manifest says so.
    if (package.head("META-INF/manifest.xml", 1 << 20).find("encryption-data") != std::string::npos)
        throw Error(
            QCoreApplication::translate(
                "Workbook", "The spreadsheet \"%1\" is protected by a password and cannot be read")
                .arg(shownName(fileName)));

    // The sheet is built apart and handed over whole, so a failure leaves the table untouched.
    workbook::SheetBuilder sheet;
    parseContent(fileName, packageContent(fileName, package), sheet);
    const ReadNotes notes = sheet.notes();
    table = sheet.finish();
    return notes;
}

namespace workbook {

ReadNotes readOdsContent(std::string_view xml, const QString& name, TableStore& table) {
    Content content;
    content.size = xml.size();
    content.sized = true;
    content.open = [xml](QString&) { return std::make_unique<MemorySource>(xml); };
    SheetBuilder sheet;
    parseContent(name, content, sheet);
    const ReadNotes notes = sheet.notes();
    table = sheet.finish();
    return notes;
}

} // namespace workbook

} // namespace vortane
