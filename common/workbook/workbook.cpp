#include "common/workbook/workbook.h"

#include "common/file_checks.h"
#include "common/vortane_error.h"
#include "common/workbook/c_numeric_locale.h"
#include "common/workbook/memory_check.h"
#include "common/workbook/sheet_builder.h"
#include "common/workbook/workbook_readers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <xlsxwriter.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace vortane {

namespace {

QString shownName(const QString& path) {
    return QFileInfo(path).fileName();
}

enum class Kind { Xlsx, Xls, Other };

// Told by the first bytes, as the spreadsheet application does: a name can lie, the content not.
Kind kindOf(const QByteArray& head) {
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return Kind::Xlsx;
    if (head.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return Kind::Xls;
    return Kind::Other;
}

} // namespace

void LoadWorkbookToGrid(TableStore& grid, const QString& fileName) {
    LoadWorkbookToGrid(grid, fileName, WorkbookProgress());
}

void LoadWorkbookToGrid(TableStore& grid, const QString& fileName,
                        const WorkbookProgress& progress) {
    const QFileInfo info(fileName);
    if (!info.exists())
        throw Error(QStringLiteral("Cannot open the workbook \"%1\": the file does not exist")
                        .arg(QDir::toNativeSeparators(fileName)));
    if (info.isDir())
        throw Error(QStringLiteral("Cannot open the workbook \"%1\": it is a folder")
                        .arg(QDir::toNativeSeparators(fileName)));
    // Opening a named pipe waits for a writer, and a device never ends.
    checkRegularFile(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open the workbook \"%1\": %2")
                        .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    const QByteArray head = file.read(8);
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
        case Kind::Other:
            throw Error(
                QStringLiteral("\"%1\" is not a workbook (neither an .xlsx nor an .xls file)")
                    .arg(shownName(fileName)));
        }
    } catch (const workbook::MemoryShortage& shortage) {
        throw Error(QStringLiteral("Not enough memory to read the workbook \"%1\": it needs %2%3, "
                                   "and %4 are free")
                        .arg(shownName(fileName),
                             shortage.atLeast ? QStringLiteral("more than ") : QString(),
                             workbook::memoryText(shortage.needed),
                             workbook::memoryText(shortage.free)));
    }
    grid = sheet.finish();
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
        while ((n = zip_fread(sheet, chunk.data(), chunk.size())) > 0) {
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

} // namespace

bool SaveGridToWorkbook(const TableStore& grid, const QString& fileName) {
    const QString target = workbookFileName(fileName);
    const QString shown = QDir::toNativeSeparators(target);
    auto failure = [&](const QString& why) {
        return Error(QStringLiteral("Cannot save the workbook \"%1\": %2").arg(shown, why));
    };
    const qsizetype rows = grid.rowCount();
    const int columns = grid.columnCount();
    if (rows > workbook::kMaxSheetRows)
        throw failure(
            QStringLiteral("the table has %1 rows, and a worksheet holds at most 1,048,576")
                .arg(rows));
    if (columns > workbook::kMaxSheetColumns)
        throw failure(
            QStringLiteral("the table has %1 columns, and a worksheet holds at most 16,384")
                .arg(columns));

    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        throw failure(QStringLiteral("the folder \"%1\" does not exist")
                          .arg(QDir::toNativeSeparators(folder.path())));
    if (info.isDir())
        throw failure(QStringLiteral("it is a folder"));

    // Written beside the target and put in its place only when complete: a failure on the way
    // leaves an existing file as it was.
    QTemporaryFile temporary(
        folder.filePath(QStringLiteral(".%1.XXXXXX.part").arg(info.fileName())));
    if (!temporary.open())
        throw failure(temporary.errorString());
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());

    // The writer prints its numbers (margins, sizes) with the C library, which would write them
    // with the user's decimal mark; this thread alone takes the point while it writes.
    const workbook::CNumericLocaleScope cNumbers;
    if (!cNumbers.active())
        throw failure(QStringLiteral("not enough memory"));

    // Constant memory: rows go to disk as they are written, so a million rows cost no more than
    // one.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    WorkbookWriter writer;
    writer.book = workbook_new_opt(temporaryName.constData(), &options);
    if (!writer.book)
        throw failure(QStringLiteral("not enough memory"));
    lxw_worksheet* sheet = workbook_add_worksheet(writer.book, "Код 503");
    lxw_format* text = workbook_add_format(writer.book);
    if (!sheet || !text)
        throw failure(QStringLiteral("not enough memory"));
    // The text number format: a cell keeps what it says, and an empty one is still written
    // (the format stores no value for an empty text, only the formatted cell).
    format_set_num_format(text, "@");

    std::string cell;
    for (qsizetype r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::string_view s = grid.cellUtf8(c, r);
            cell.assign(s.data(), s.size());
            // The writer escapes control characters as _xHHHH_ but leaves such texts as they are.
            workbook::protectXmlEscapes(cell);
            const lxw_error e = worksheet_write_string(
                sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), cell.c_str(), text);
            if (e == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
                throw failure(
                    QStringLiteral("cell %1 holds more than 32,767 characters, more than a "
                                   "worksheet cell can hold")
                        .arg(cellName(c, r)));
            if (e != LXW_NO_ERROR)
                throw failure(QString::fromUtf8(lxw_strerror(e)));
        }
    }
    lxw_workbook* book = writer.book;
    writer.book = nullptr; // closing frees it, whatever the outcome
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR)
        throw failure(QString::fromUtf8(lxw_strerror(closed)));
    if (!sheetIsComplete(temporaryName, rows))
        throw failure(
            QStringLiteral("the workbook could not be written whole (is the disk full?)"));

    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                     QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    if (info.exists())
        permissions = QFile::permissions(target);
    QFile::setPermissions(temporary.fileName(), permissions);

    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(temporary.fileName().toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), ec);
    if (ec)
        throw failure(QString::fromLocal8Bit(ec.message().c_str()));
    temporary.setAutoRemove(false);
    return true;
}

} // namespace vortane
