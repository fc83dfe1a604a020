#include "common/workbook/workbook.h"

#include "common/atomic_file.h"
#include "common/cancellation.h"
#include "common/file_checks.h"
#include "common/interface_language.h"
#include "common/vortane_error.h"
#include "common/workbook/c_numeric_locale.h"
#include "common/workbook/format_damage.h"
#include "common/workbook/library_errors.h"
#include "common/workbook/memory_check.h"
#include "common/workbook/old_biff_reader.h"
#include "common/workbook/package_file.h"
#include "common/workbook/sheet_builder.h"
#include "common/workbook/utf8_sequence.h"
#include "common/workbook/workbook_readers.h"
#include "common/workbook/xls_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>
#include <zip.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <string>

namespace vortane {

namespace {

using workbook::shownName;

enum class Kind { Xlsx, Xls, OldBiff, Other };

std::span<const std::uint8_t> bytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// Told by the first bytes, as the spreadsheet application does: a name can lie, the content not.
Kind kindOf(const QByteArray& head) {
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return Kind::Xlsx;
    if (head.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return Kind::Xls;
    if (workbook::startsAsOldBiff(bytesOf(head)))
        return Kind::OldBiff;
    return Kind::Other;
}

// What a file that is no workbook we read is, when its first bytes tell it plainly; empty
// otherwise.
QString otherKind(const QByteArray& head) {
    const auto at = [&](int i) { return i < head.size() ? static_cast<unsigned char>(head[i]) : 0u; };
    // Lotus 1-2-3 and Quattro Pro begin with a BOF record of their own: type 0, then a version.
    if (head.size() >= 6 && head.startsWith(QByteArray("\x00\x00\x02\x00", 4))) {
        const unsigned version = at(4) | (at(5) << 8);
        if (version >= 0x0404 && version <= 0x0406)
            return QCoreApplication::translate("Workbook", "a Lotus 1-2-3 worksheet");
        if (version == 0x5120 || version == 0x5121)
            return QCoreApplication::translate("Workbook", "a Quattro Pro spreadsheet");
    }
    if (head.size() >= 8 && head.startsWith(QByteArray("\x00\x00\x1A\x00", 4)) && at(5) == 0x10)
        return QCoreApplication::translate("Workbook", "a Lotus 1-2-3 worksheet");
    if (head.startsWith("%PDF"))
        return QCoreApplication::translate("Workbook", "a PDF document");
    if (head.startsWith("{\\rtf"))
        return QCoreApplication::translate("Workbook", "an RTF document");
    QByteArray text = head;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QByteArray lower = text.trimmed().toLower();
    if (lower.startsWith("<?xml") && lower.contains("urn:schemas-microsoft-com:office:spreadsheet"))
        return QCoreApplication::translate("Workbook", "an Excel 2003 XML spreadsheet");
    if (lower.startsWith("<!doctype html") || lower.startsWith("<html") ||
        lower.contains("<table"))
        return QCoreApplication::translate("Workbook", "a web page (HTML)");
    return {};
}

// Whether the first bytes are text (UTF-8 or a single-byte code page): no control characters
// but tabs and line breaks.
bool looksLikeText(const QByteArray& head) {
    if (head.isEmpty())
        return false;
    for (const char c : head) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
            return false;
    }
    return true;
}

QString notWorkbookMessage(const QString& fileName, const QByteArray& head) {
    const QString name = shownName(fileName);
    const QString reads = QCoreApplication::translate(
        "Workbook", "the program reads Excel workbooks: .xlsx, .xlsm, "
                    ".xltx, .xltm, and .xls from Excel 2.x to Excel 2003");
    const QString kind = otherKind(head);
    if (!kind.isEmpty())
        return QCoreApplication::translate(
                   "Workbook", "\"%1\" is %2, not a workbook the program reads (%3); open it in "
                               "a spreadsheet program and save it as .xlsx")
            .arg(name, kind, reads);
    if (looksLikeText(head))
        return QCoreApplication::translate(
                   "Workbook", "\"%1\" is not a workbook: it holds text (%2); open it as a CSV or "
                               "text table")
            .arg(name, reads);
    return QCoreApplication::translate("Workbook",
                                       "\"%1\" is not a workbook the program reads (%2)")
        .arg(name, reads);
}

} // namespace

ReadNotes LoadWorkbookToGrid(TableStore& grid, const QString& fileName) {
    return LoadWorkbookToGrid(grid, fileName, WorkbookProgress());
}

ReadNotes LoadWorkbookToGrid(TableStore& grid, const QString& fileName,
                             const WorkbookProgress& progress) {
    const QFileInfo info(fileName);
    if (!info.exists())
        throw Error(QCoreApplication::translate(
                        "Workbook", "Cannot open the workbook \"%1\": the file does not exist")
                        .arg(QDir::toNativeSeparators(fileName)));
    if (info.isDir())
        throw Error(QCoreApplication::translate("Workbook",
                                                "Cannot open the workbook \"%1\": it is a folder")
                        .arg(QDir::toNativeSeparators(fileName)));
    // Opening a named pipe waits for a writer, and a device never ends.
    checkRegularFile(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QCoreApplication::translate("Workbook", "Cannot open the workbook \"%1\": %2")
                        .arg(QDir::toNativeSeparators(fileName), fileErrorText(file)));
    const QByteArray head = file.read(512);
    file.close();

    // The sheet is built apart and handed over whole, so a failure leaves the grid untouched.
    workbook::SheetBuilder sheet;
    try {
        switch (kindOf(head)) {
        case Kind::Xlsx:
            workbook::readXlsx(fileName, sheet, progress);
            break;
        case Kind::Xls:
            workbook::readXls(fileName, sheet, progress);
            break;
        case Kind::OldBiff:
            workbook::readOldBiffFile(fileName, sheet, progress);
            break;
        case Kind::Other:
            throw Error(notWorkbookMessage(fileName, head));
        }
    } catch (const workbook::MemoryShortage& shortage) {
        throw Error(
            QCoreApplication::translate(
                "Workbook", "Not enough memory to read the workbook \"%1\": it needs %2%3, "
                            "and %4 are free")
                .arg(shownName(fileName),
                     shortage.atLeast ? QCoreApplication::translate("Workbook", "more than ")
                                      : QString(),
                     workbook::memoryText(shortage.needed), workbook::memoryText(shortage.free)));
    }
    const ReadNotes notes = sheet.notes();
    grid = sheet.finish();
    return notes;
}

QString workbookFileName(const QString& fileName) {
    if (fileName.endsWith(u'.'))
        return fileName + QStringLiteral("xlsx");
    if (QFileInfo(fileName).suffix().isEmpty())
        return fileName + QStringLiteral(".xlsx");
    return fileName;
}

namespace {

QString cellName(int column, qsizetype row) {
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

// The most characters a worksheet cell holds (the writer refuses longer texts).
constexpr std::size_t kMaxCellCharacters = 32767;

// Whether the text at i reads as an escape "_xHHHH_" (hex digits in either case), as a reader
// of the format decodes it.
bool isEscapeAt(std::string_view text, std::size_t i) {
    if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_')
        return false;
    for (std::size_t k = i + 2; k < i + 6; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(text[k])))
            return false;
    return true;
}

// The cell's text as the writer is given it: what XML cannot hold written with the format's
// escape _xHHHH_, as spreadsheet programs decode it. The writer escapes the control characters
// U+0001 to U+001F itself (after it has measured the text, so they do not count against a
// cell's length); it would stop at U+0000 and write U+FFFE and U+FFFF raw, which makes the
// whole sheet unreadable. An underscore that would start an escape is escaped itself, so the
// text reads back as it is; bytes that are no UTF-8 become U+FFFD. Returns the number of
// characters the escapes added.
std::size_t appendCellText(std::string& out, std::string_view text) {
    std::size_t added = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\0') {
            out += "_x0000_";
            added += 6;
            ++i;
            continue;
        }
        if (c == '_') {
            if (isEscapeAt(text, i)) {
                out += "_x005F";
                added += 6;
            }
            out += c;
            ++i;
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x80) {
            out += c;
            ++i;
            continue;
        }
        const std::size_t n = workbook::utf8SequenceAt(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        const std::string_view sequence = text.substr(i, n);
        if (sequence == "\xEF\xBF\xBE" || sequence == "\xEF\xBF\xBF") {
            out += sequence[2] == '\xBE' ? "_xFFFE_" : "_xFFFF_";
            added += 6;
        } else {
            out += sequence;
        }
        i += n;
    }
    return added;
}

// Rows (or columns) that hold nothing beyond the last one that does: a sheet read from a
// workbook ends with two empty rows, which need not fit the worksheet.
qsizetype lastRowWithText(const TableStore& grid) {
    qsizetype last = 0;
    for (int c = 0; c < grid.columnCount(); ++c)
        for (qsizetype r = grid.usedRowCount(c); r > last; --r)
            if (!grid.cellUtf8(c, r - 1).empty()) {
                last = r;
                break;
            }
    return last;
}

int lastColumnWithText(const TableStore& grid) {
    for (int c = grid.columnCount(); c > 0; --c)
        for (qsizetype r = grid.usedRowCount(c - 1); r > 0; --r)
            if (!grid.cellUtf8(c - 1, r - 1).empty())
                return c;
    return 0;
}

// The writer keeps its rows in a temporary file without checking those writes, so a full disk
// gives a well-packed workbook with rows missing. Before the result may replace anything, its
// sheet must end properly with the last row the table has.
bool sheetIsComplete(const QByteArray& path, qsizetype lastRow) {
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_RDONLY, &error);
    if (!archive)
        return false;
    bool complete = false;
    if (zip_file_t* sheet = zip_fopen(archive, "xl/worksheets/sheet1.xml", 0)) {
        const std::string rowTag = "<row r=\"";
        std::string tail; // the last bytes seen, enough to hold the last row tag and the end
        std::string chunk(1 << 16, '\0');
        qsizetype lastSeen = 0;
        zip_int64_t n;
        bool failed = false;
        try {
            while ((n = zip_fread(sheet, chunk.data(), chunk.size())) > 0) {
                throwIfCancelled();
                tail.append(chunk.data(), static_cast<std::size_t>(n));
                const std::size_t at = tail.rfind(rowTag);
                if (at != std::string::npos) {
                    const std::size_t digits = at + rowTag.size();
                    const std::size_t end = tail.find('"', digits);
                    if (end != std::string::npos)
                        lastSeen = std::stoll(tail.substr(digits, end - digits));
                }
                if (tail.size() > 256)
                    tail.erase(0, tail.size() - 256);
            }
        } catch (...) {
            zip_fclose(sheet);
            zip_discard(archive);
            throw;
        }
        failed = n < 0;
        zip_fclose(sheet);
        while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r'))
            tail.pop_back();
        complete = !failed && lastSeen == lastRow && tail.size() >= 12 &&
                   tail.compare(tail.size() - 12, 12, "</worksheet>") == 0;
    }
    zip_discard(archive);
    return complete;
}

struct WorkbookWriter {
    lxw_workbook* book = nullptr;
    ~WorkbookWriter() {
        if (book)
            lxw_workbook_free(book);
    }
};

// The error of a save of the workbook shown as `shown`.
Error saveFailure(const QString& shown, const QString& why) {
    return Error(QCoreApplication::translate("Workbook", "Cannot save the workbook \"%1\": %2")
                     .arg(shown, why));
}

// The most rows and columns a worksheet of a format holds, as its messages write them.
struct SheetLimits {
    qsizetype rows;
    int columns;
    const char* rowsText;
    const char* columnsText;
    const char* whatHolds; // "a worksheet", "an .xls worksheet"
    const char* whatToDo;  // after the limit: how to save the table anyway, or nothing
};

constexpr SheetLimits kXlsxLimits{workbook::kMaxSheetRows,
                                  workbook::kMaxSheetColumns,
                                  "1,048,576",
                                  "16,384",
                                  QT_TRANSLATE_NOOP("Workbook", "a worksheet"),
                                  ""};
constexpr SheetLimits kXlsLimits{workbook::kMaxXlsRows,
                                 workbook::kMaxXlsColumns,
                                 "65,536",
                                 "256",
                                 QT_TRANSLATE_NOOP("Workbook", "an .xls worksheet"),
                                 QT_TRANSLATE_NOOP("Workbook",
                                                   " (save it as .xlsx: a worksheet there holds "
                                                   "1,048,576 rows and 16,384 columns)")};

QString whatToDo(const SheetLimits& limits) {
    return *limits.whatToDo ? QCoreApplication::translate("Workbook", limits.whatToDo) : QString();
}

// Cuts rows and columns to the worksheet's limits: empty rows and columns beyond them hold
// nothing and are left out; a table with text beyond them cannot be saved.
void fitToWorksheet(const TableStore& grid, const QString& shown, const SheetLimits& limits,
                    qsizetype& rows, int& columns) {
    if (rows > limits.rows) {
        const qsizetype used = lastRowWithText(grid);
        if (used > limits.rows)
            throw saveFailure(
                shown, QCoreApplication::translate("Workbook",
                                                   "the table's data spans %1 rows, and %2 holds "
                                                   "at most %3%4")
                           .arg(used)
                           .arg(QCoreApplication::translate("Workbook", limits.whatHolds),
                                QLatin1StringView(limits.rowsText), whatToDo(limits)));
        rows = limits.rows;
    }
    if (columns > limits.columns) {
        const int used = lastColumnWithText(grid);
        if (used > limits.columns)
            throw saveFailure(
                shown,
                QCoreApplication::translate("Workbook", "the table's data spans %1 columns, and %2 "
                                                        "holds at most %3%4")
                    .arg(used)
                    .arg(QCoreApplication::translate("Workbook", limits.whatHolds),
                         QLatin1StringView(limits.columnsText), whatToDo(limits)));
        columns = limits.columns;
    }
}

// An Excel 97-2003 workbook for a name that says .xls: BIFF8 in a compound file, its cells as
// the .xlsx writer writes them.
void saveGridToXls(const TableStore& grid, const QString& target, const QString& shown) {
    qsizetype rows = grid.rowCount();
    int columns = grid.columnCount();
    fitToWorksheet(grid, shown, kXlsLimits, rows, columns);
    AtomicFile file(target);
    try {
        workbook::writeXls(
            grid, rows, columns, QStringLiteral("Код 503"),
            [&file](const char* data, std::size_t size) { file.write(data, size); }, shown);
    } catch (const std::bad_alloc&) {
        throw saveFailure(shown, QCoreApplication::translate("Workbook", "not enough memory"));
    }
    file.commit();
}

// Writes the cells of rows x columns to the sheet as text in the format `text`.
void writeCells(const TableStore& grid, qsizetype rows, int columns, lxw_worksheet* sheet,
                lxw_format* text, const QString& shown) {
    std::string cell;
    std::size_t sinceCheck = 0;
    for (qsizetype r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // A cancelled write ends within a few thousand cells.
            if (++sinceCheck == 4096) {
                sinceCheck = 0;
                throwIfCancelled();
            }
            const std::string_view s = grid.cellUtf8(c, r);
            cell.clear();
            const std::size_t added = appendCellText(cell, s);
            const lxw_error e = worksheet_write_string(
                sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), cell.c_str(), text);
            if (e == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
                throw saveFailure(
                    shown,
                    (lxw_utf8_strlen(cell.c_str()) - added > kMaxCellCharacters
                         ? QCoreApplication::translate(
                               "Workbook", "cell %1 holds more than 32,767 characters, more than a "
                                           "worksheet cell can hold")
                         : QCoreApplication::translate(
                               "Workbook", "cell %1 holds characters that are written escaped, and "
                                           "so written it is longer than the 32,767 characters a "
                                           "worksheet cell can hold"))
                        .arg(cellName(c, r)));
            if (e != LXW_NO_ERROR)
                throw saveFailure(shown, QString::fromUtf8(lxw_strerror(e)));
        }
    }
}

} // namespace

bool SaveGridToWorkbook(const TableStore& grid, const QString& fileName) {
    const QString target = workbookFileName(fileName);
    const QString shown = QDir::toNativeSeparators(target);
    if (QFileInfo(target).suffix().compare(u"xls", Qt::CaseInsensitive) == 0) {
        saveGridToXls(grid, target, shown);
        return true;
    }
    auto failure = [&](const QString& why) { return saveFailure(shown, why); };
    qsizetype rows = grid.rowCount();
    int columns = grid.columnCount();
    fitToWorksheet(grid, shown, kXlsxLimits, rows, columns);

    // Written beside the target and put in its place only when complete: a failure or a cancel
    // on the way leaves an existing file as it was.
    AtomicFile file(target);
    const QByteArray temporaryName = QFile::encodeName(file.temporaryPath());
    workbook::PackageFile package(file);

    // The writer prints its numbers (margins, sizes) with the C library, which would write them
    // with the user's decimal mark; this thread alone takes the point while it writes.
    const workbook::CNumericLocaleScope cNumbers;
    if (!cNumbers.active())
        throw failure(QCoreApplication::translate("Workbook", "not enough memory"));
    // What the writer has to say about a failure becomes part of ours. It says it while it
    // starts and while it packs the workbook, never while it takes the rows.
    auto libraryFailure = [&](workbook::LibraryErrors& said, const QString& otherwise) {
        const QString reason = workbook::LibraryErrors::reasonOf(said.finish());
        return reason.isEmpty() ? failure(otherwise) : file.error(reason);
    };

    // Constant memory: rows go to disk as they are written, so a million rows cost no more than
    // one.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    WorkbookWriter writer;
    lxw_worksheet* sheet = nullptr;
    lxw_format* text = nullptr;
    {
        workbook::LibraryErrors starting;
        writer.book = workbook_new_opt(package.path().constData(), &options);
        if (writer.book) {
            sheet = workbook_add_worksheet(writer.book, "Код 503");
            text = workbook_add_format(writer.book);
        }
        if (!writer.book || !sheet || !text)
            throw libraryFailure(starting,
                                 QCoreApplication::translate("Workbook", "not enough memory"));
    }
    // The text number format: a cell keeps what it says, and an empty one is still written
    // (the format stores no value for an empty text, only the formatted cell).
    format_set_num_format(text, "@");

    writeCells(grid, rows, columns, sheet, text, shown);
    throwIfCancelled();
    lxw_workbook* book = writer.book;
    writer.book = nullptr; // closing frees it, whatever the outcome
    {
        workbook::LibraryErrors packing;
        lxw_error closed;
        {
            // Packing the rows takes as long as writing them did, and the library polls nothing.
            const workbook::CancelWatch watch(package);
            closed = workbook_close(book);
        }
        throwIfCancelled(); // what the library said of its interrupted writes is dropped
        if (closed != LXW_NO_ERROR)
            throw libraryFailure(packing, QString::fromUtf8(lxw_strerror(closed)));
    }
    package.moveInto(file);
    if (!sheetIsComplete(temporaryName, rows))
        throw file.error(QCoreApplication::translate(
            "Workbook", "the workbook could not be written whole (is the disk full?)"));
    file.commit();
    return true;
}

} // namespace vortane
