// The suite's table files: the .vsdb data base (counts, then the cell list) and the one-column
// .txt table.
#pragma once

#include "common/number_text.h"
#include "common/table_store.h"

#include <QString>
#include <QStringList>
#include <string_view>
#include <utility>
#include <vector>

namespace vortane {

/// Rebuilds a table from a cell list: a line that is a number goes below the previous one; any
/// other line starts the next column as its header. Which decimal mark makes a number is the
/// list's own, told from all its lines (DecimalMarkVote): a "1.5" header in a list of comma
/// numbers stays a header. The stored text is the line as read. Cells beyond the table's counts
/// grow the table, which holds no cell before the first line (its counts may be set).
class CellListReader {
public:
    /// Reads into table; fileName and firstLine (the file's line number of the list's first line)
    /// name the line in a message.
    explicit CellListReader(TableStore& table, QString fileName = {}, qsizetype firstLine = 1)
        : table_(table), fileName_(std::move(fileName)), firstLine_(firstLine) {}
    /// Takes the next line of the list. Throws Error, naming the file and the line, for a line
    /// that would start a column past kMaxTableColumns or put a cell below kMaxTableRows.
    void add(std::string_view utf8Line);
    /// Settles the table once every line is taken: the lines stand where the list's own mark puts
    /// them. Throws Cancelled when the work is stopped.
    void finish();
    /// The decimal mark the lines stand by ('.' or ','), once finish() has run.
    QChar decimalMark() const { return mark_; }

private:
    // Places the lines again, from where the mark of the first fractional number put them.
    void placeByMark();
    // Refuses a cell the table may not hold, from the list's line `index` (from 0).
    void checkPlace(int column, qsizetype row, std::size_t index) const;

    TableStore& table_;
    QString fileName_;
    qsizetype firstLine_ = 1;
    std::vector<NumberMark> kinds_; // what each line is as a number
    DecimalMarkVote vote_;
    // The lines are placed as they come by the mark of the first fractional number (a file of one
    // mark is then placed once); 0 until such a number is met, while both marks place alike.
    char16_t firstMark_ = 0;
    int column_ = 0;
    qsizetype row_ = 0;
    int countedColumns_ = 1; // the table's counts before the first line
    qsizetype countedRows_ = 1;
    QChar mark_ = u'.';
};

/// Applies the cell-list rule to lines[start..] (index 2 for .vsdb files, 33 for projects).
void readCellList(const QStringList& lines, qsizetype start, TableStore& table);

/// Reads a .vsdb file into the table (counts from lines 1 and 2, then the cell list).
/// Throws Error for an unreadable file, a count line that is not an integer, more than
/// kMaxTableColumns columns (declared or begun), a line of more than kMaxTextCellCharacters
/// characters, or fewer than two lines; the table keeps what was read until then.
void readDataBase(const QString& path, TableStore& table);

/// Reads a .txt table into column 0: one cell per line, the row count the line count (at least 1;
/// empty lines are only counted). Throws Error for a line of more than kMaxTextCellCharacters
/// characters and a non-empty line below kMaxTableRows rows, naming the file and the line.
void readTextTable(const QString& path, TableStore& table);

/// The lines of a .vsdb file for the table: counts, then every non-empty cell column by column,
/// passed through ProbelDel and TchkVZpt.
QStringList dataBaseLines(const TableStore& table);
/// Writes the table as a .vsdb file at exactly this path (all or nothing; throws Error).
void writeDataBase(const QString& path, const TableStore& table);

/// Writes a one-column .txt table: the header line, then the values (all or nothing).
void writeOneColumnText(const QString& path, const QString& header, const QStringList& values);

} // namespace vortane
