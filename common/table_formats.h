// The suite's table files: the .vsdb data base (counts, then the cell list) and the one-column
// .txt table.
#pragma once

#include "common/table_store.h"

#include <QString>
#include <QStringList>
#include <string_view>

namespace vortane {

/// Rebuilds a table from a cell list: a line that is a number (after TchkVZpt, under the user's
/// separator) goes below the previous one; any other line starts the next column as its header.
/// The stored text is the line as read. Cells beyond the table's counts grow the table.
class CellListReader {
public:
    explicit CellListReader(TableStore& table) : table_(table) {}
    /// Takes the next line of the list.
    void add(std::string_view utf8Line);

private:
    TableStore& table_;
    int column_ = 0;
    qsizetype row_ = 0;
    bool first_ = true;
};

/// Applies the cell-list rule to lines[start..] (index 2 for .vsdb files, 33 for projects).
void readCellList(const QStringList& lines, qsizetype start, TableStore& table);

/// Reads a .vsdb file into the table (counts from lines 1 and 2, then the cell list).
/// Throws Error for an unreadable file, a count line that is not an integer, or fewer than
/// two lines; the table keeps what was read until then.
void readDataBase(const QString& path, TableStore& table);

/// Reads a .txt table into column 0: one cell per line, the row count the line count (at least 1).
void readTextTable(const QString& path, TableStore& table);

/// The lines of a .vsdb file for the table: counts, then every non-empty cell column by column,
/// passed through ProbelDel and TchkVZpt.
QStringList dataBaseLines(const TableStore& table);
/// Writes the table as a .vsdb file at exactly this path (all or nothing; throws Error).
void writeDataBase(const QString& path, const TableStore& table);

/// Writes a one-column .txt table: the header line, then the values (all or nothing).
void writeOneColumnText(const QString& path, const QString& header, const QStringList& values);

} // namespace vortane
