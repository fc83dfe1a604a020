// Internal to the workbook layer: the .xls writer. A table becomes an Excel 97-2003 workbook
// (BIFF8 records in a compound file) of one worksheet, its cells written as the .xlsx writer
// writes them.
#pragma once

#include "common/table_store.h"
#include "common/workbook/compound_file_writer.h"

#include <QString>

namespace vortane::workbook {

/// The rows of an .xls worksheet.
inline constexpr qsizetype kMaxXlsRows = 65536;
/// The columns of an .xls worksheet.
inline constexpr int kMaxXlsColumns = 256;

/// Writes the first `rows` rows and `columns` columns of the table (at most kMaxXlsRows and
/// kMaxXlsColumns) as a workbook with one worksheet named `sheetName`: every cell a text in the
/// text number format, through the shared text table; an empty cell formatted, without a
/// value. Throws Error (naming the workbook as `shown`) for a cell longer than a cell holds,
/// Cancelled when the work is stopped; the sink's own errors pass through.
void writeXls(const TableStore& grid, qsizetype rows, int columns, const QString& sheetName,
              const ByteSink& out, const QString& shown);

} // namespace vortane::workbook
