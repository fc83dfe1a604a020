// Reading a column of the data base table into numbers.
#pragma once

#include "common/table_store.h"
#include "analysis/analysis_state.h"

#include <QChar>
#include <QString>
#include <cstddef>

namespace vortane::analysis {

/// The message shown when a column has no number under its header.
QString noNumberMessage();

/// What a column of the table holds as numbers.
struct ColumnRead {
    /// The numbers from row 1 down to the first empty or blank cell.
    TArray values;
    /// The row that ended the column (values.size() + 1).
    std::size_t endRow = 1;
};

/// Reads the numbers of a column: from row 1, each cell without its blanks (ProbelDel) and with
/// its decimal mark as the separator (TchkVZpt); the first empty or blank cell, or the end of the
/// table, ends the column. A column outside the table has no number.
/// Throws vortane::Error with the conversion message for a cell that is not a number.
ColumnRead readColumnValues(const TableStore& table, int column, QChar decimalSeparator);

/// CM without the message box: reads column Combo into ColumnValues, ValueCount, ValueMaxAbs and
/// PointIndex (N + 1) with the user's separator. Returns false when the column has no number:
/// ColumnValues is then empty, ValueCount 0 and NoNumberFlag set (never cleared here).
/// A cell that is not a number throws vortane::Error and leaves the state as it was.
bool CM(AnalysisState& state, const TableStore& table, int Combo);

/// What a page says when a column of valueCount numbers stopped at an empty or blank cell with
/// more below it, which the column leaves unread: "6 numbers (column stops at row 8)". Rows are
/// counted as the grid shows them: from 1, the header row being row 1 (a workbook's own row
/// numbers). Empty when only empty or blank cells follow, down to the table's end.
QString columnStopNote(const TableStore& table, int column, std::size_t valueCount);

} // namespace vortane::analysis
