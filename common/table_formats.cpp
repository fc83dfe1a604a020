/*
 * Reads and writes tables as plain text: a cell list, a file with two leading counts before such a
 * list, and a text file that fills one column. A cell list has no column marks, so CellListReader
 * starts a new column at each line that is not a number. Which texts are numbers depends on the
 * decimal mark, and that is settled by a vote once all lines are in. Cells are therefore placed at
 * once under the first mark met, and finish() places them anew when the vote chose the other.
 */
#include "common/table_formats.h"

#include "common/cancellation.h"
#include "common/number_text.h"
#include "common/text_file.h"
#include "common/vortane_error.h"
#include "vtnum/vtnum.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vortane {

// Until a mark turns up, the kinds seen are None or Plain, for which the choice of mark makes no
// difference, so the point can stand in. The text that brings the first mark is judged by its own
// mark and stays in its column.
void CellListReader::add(std::string_view utf8Line) {
    const NumberMark kind = numberMarkOf(utf8Line);
    if (firstMark_ == 0 && (kind == NumberMark::Point || kind == NumberMark::Comma))
        firstMark_ = kind == NumberMark::Point ? u'.' : u',';
    // The first line opens column 0 whatever it is. The counts are taken here, before a cell is
    // stored, for placeByMark to start from.
    if (kinds_.empty()) {
        countedColumns_ = table_.columnCount();
        countedRows_ = table_.rowCount();
    } else if (!isNumberUnder(kind, firstMark_ == 0 ? QChar(u'.') : QChar(firstMark_))) {
        ++column_;
        row_ = 0;
    }
    // Checked before the line is recorded: when this throws, kinds_ has no entry for a line that
    // was not stored, and finish() can still walk both in step.
    checkPlace(column_, row_, kinds_.size());
    vote_.add(kind);
    kinds_.push_back(kind);
    table_.setCellUtf8(column_, row_++, utf8Line);
}

void CellListReader::checkPlace(int column, qsizetype row, std::size_t index) const {
    const qsizetype line = firstLine_ + static_cast<qsizetype>(index);
    // Named only for a message: every line of a list passes here, and the name asks the system
    // for the working folder.
    const auto file = [this] { return QFileInfo(fileName_).absoluteFilePath(); };
    // A header line per column: a list of millions of words (or empty lines) would start as many
    // columns. The read stops at the first one too many.
    if (column >= kMaxTableColumns)
        throw Error(QCoreApplication::translate(
                        "TableFormats",
                        "Line %1 of file \"%2\" starts column %3, more than a table "
                        "can hold (%4)")
                        .arg(line)
                        .arg(file())
                        .arg(column + 1)
                        .arg(kMaxTableColumns));
    if (row >= kMaxTableRows)
        throw Error(QCoreApplication::translate(
                        "TableFormats",
                        "Line %1 of file \"%2\" is row %3 of its column, beyond the "
                        "rows a table can hold (%4)")
                        .arg(line)
                        .arg(file())
                        .arg(row + 1)
                        .arg(kMaxTableRows));
}

// Must follow the last add(); until then the columns rest on the first mark alone. The working
// state is cleared for another list, while mark_ keeps the result.
void CellListReader::finish() {
    mark_ = vote_.mark();
    if (firstMark_ != 0 && mark_ != QChar(firstMark_))
        placeByMark();
    kinds_ = {};
    vote_ = {};
    firstMark_ = 0;
    column_ = 0;
    row_ = 0;
}

// Walks the kinds once with two positions: where add() put each cell and where the voted mark puts
// it. For "x", "1,5", "2.5", "3.5" the comma came first, giving columns {x, 1,5}, {2.5}, {3.5};
// the vote is two points to one, and the new columns are {x}, {1,5, 2.5, 3.5}.
void CellListReader::placeByMark() {
    TableStore placed;
    placed.setColumnCount(countedColumns_);
    placed.setRowCount(countedRows_);
    const QChar first(firstMark_);
    int fromColumn = 0, toColumn = 0;
    qsizetype fromRow = 0, toRow = 0;
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        if ((i & 0xFFFF) == 0)
            throwIfCancelled();
        // Has to repeat the column rule of add() exactly, or the cells would be fetched from the
        // wrong places.
        if (i > 0 && !isNumberUnder(kinds_[i], first)) {
            ++fromColumn;
            fromRow = 0;
        }
        if (i > 0 && !isNumberUnder(kinds_[i], mark_)) {
            ++toColumn;
            toRow = 0;
        }
        // The other mark can make more columns or longer ones than the first, so the limits are
        // checked again.
        checkPlace(toColumn, toRow, i);
        placed.setCellUtf8(toColumn, toRow++, table_.cellUtf8(fromColumn, fromRow++));
    }
    // Replaced at the very end: a cancellation or a limit exceeded on the way leaves the first
    // placing in the table.
    table_ = std::move(placed);
}

void readCellList(const QStringList& lines, qsizetype start, TableStore& table) {
    CellListReader reader(table);
    // A negative start reads from the first line; one past the end reads nothing, and finish()
    // then has no cells to move.
    for (qsizetype i = std::max<qsizetype>(start, 0); i < lines.size(); ++i) {
        if ((i & 0xFFFF) == 0)
            throwIfCancelled();
        // Held in a variable because add() gets a view of these bytes.
        QByteArray utf8 = lines[i].toUtf8();
        reader.add(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    }
    reader.finish();
}

void readDataBase(const QString& path, TableStore& table) {
    qsizetype index = 0;
    CellListReader reader(table, path, 3);
    try {
        forEachTextLine(
            path,
            [&](std::string_view line) {
                if (index < 2) {
                    const QString text =
                        QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
                    const int count = StrToInt(text);
                    // Every column becomes an item of nine column choosers: a count beyond a
                    // worksheet's is damage, refused before anything is made of it.
                    if (index == 0 && count > kMaxTableColumns)
                        throw Error(QCoreApplication::translate(
                                        "TableFormats",
                                        "Line 1 of file \"%1\": %2 columns are more "
                                        "than a table can hold (%3)")
                                        .arg(QFileInfo(path).absoluteFilePath())
                                        .arg(count)
                                        .arg(kMaxTableColumns));
                    if (index == 0)
                        table.setColumnCount(count);
                    else
                        table.setRowCount(count);
                } else {
                    reader.add(line);
                }
                ++index;
                return true;
            },
            kMaxTextCellCharacters);
    } catch (const Cancelled&) {
        // A cancelled read skips finish(), so its cells stay as first placed.
        throw;
    } catch (const Error&) {
        reader.finish(); // a file that cannot be read further keeps what was read
        throw;
    }
    reader.finish();
    // An empty file reports 0; a file with one line reports 1, after its column count has been
    // set.
    if (index < 2)
        throw Error(QCoreApplication::translate("TableFormats", "List index out of bounds (%1)")
                        .arg(index));
}

// Line n becomes row n - 1 of column 0. The lines "a", "", "b" store cells in rows 0 and 2 and
// give 3 rows; an empty file gives one.
void readTextTable(const QString& path, TableStore& table) {
    qsizetype row = 0;
    forEachTextLine(
        path,
        [&](std::string_view line) {
            // Empty lines are counted, not stored: a file of nothing but line breaks costs
            // nothing per line.
            if (!line.empty()) {
                if (row >= kMaxTableRows)
                    throw Error(QCoreApplication::translate(
                                    "TableFormats", "Line %1 of file \"%2\" lies beyond the rows a "
                                                    "table can hold (%3)")
                                    .arg(row + 1)
                                    .arg(QFileInfo(path).absoluteFilePath())
                                    .arg(kMaxTableRows));
                table.setCellUtf8(0, row, line);
            }
            ++row;
            return true;
        },
        kMaxTextCellCharacters);
    table.setRowCount(std::max<qsizetype>(row, 1));
}

namespace {

// Calls out(line) for every line of the .vsdb form of the table.
template <typename Out> void forEachDataBaseLine(const TableStore& table, Out out) {
    // The two counts come first, in the order readDataBase takes them.
    out(std::to_string(table.columnCount()));
    out(std::to_string(table.rowCount()));
    const char sep = static_cast<char>(decimalSeparator().unicode());
    // Only the stored rows: a declared count far beyond the cells costs nothing to write.
    for (int c = 0; c < table.columnCount(); ++c)
        for (qsizetype r = 0, used = table.usedRowCount(c); r < used; ++r) {
            // An empty cell is left out because an empty line is no number and would start a new
            // column when read back.
            std::string_view cell = table.cellUtf8(c, r);
            if (!cell.empty())
                out(TchkVZpt(ProbelDel(cell), sep));
        }
}

} // namespace

QStringList dataBaseLines(const TableStore& table) {
    QStringList lines;
    forEachDataBaseLine(
        table, [&lines](const std::string& line) { lines.append(QString::fromStdString(line)); });
    return lines;
}

void writeDataBase(const QString& path, const TableStore& table) {
    TextFileWriter writer(path);
    forEachDataBaseLine(table, [&writer](const std::string& line) { writer.writeLine(line); });
    // Reached after the last line is written; an exception on the way leaves without committing.
    writer.commit();
}

// The values go out as given: unlike the table's cells, their blanks and decimal marks are not
// rewritten here.
void writeOneColumnText(const QString& path, const QString& header, const QStringList& values) {
    TextFileWriter writer(path);
    writer.writeLine(header);
    for (const QString& v : values)
        writer.writeLine(v);
    writer.commit();
}

} // namespace vortane
