// The workbook layer: reads the first worksheet of a .xlsx or .xls workbook into a table and
// writes a table as a new one-sheet .xlsx or .xls workbook. A read tells the format by the
// file's content, a write by the name's extension.
#pragma once

#include "common/read_notes.h"
#include "common/table_store.h"

#include <QString>
#include <functional>

namespace vortane {

/// Fills the table from the first worksheet: the table spans A1 to the last used cell, numbers
/// in the regional general format, texts unchanged, empty cells empty, and two empty rows below
/// the data. Formula cells without a stored result stay empty; the notes returned count them.
/// Throws Error for a missing, unreadable or malformed workbook.
ReadNotes LoadWorkbookToGrid(TableStore& grid, const QString& fileName);

/// Receives the share of a workbook read so far (0..100); returning false cancels the read.
using WorkbookProgress = std::function<bool(int percent)>;

/// LoadWorkbookToGrid reporting its progress; a cancelled read throws Error and, like any
/// failed read, leaves the table as it was.
ReadNotes LoadWorkbookToGrid(TableStore& grid, const QString& fileName,
                             const WorkbookProgress& progress);

/// Writes the table into a new workbook with one worksheet named "Код 503", every cell as text
/// (empty ones too): an Excel 97-2003 workbook when the name ends in ".xls" (any case), an
/// .xlsx one otherwise; a name without extension gets ".xlsx". Returns true when saved; throws
/// Error with the reason when the workbook cannot be written (an existing file is then left as
/// it was), also when the table's data goes beyond the rows or columns of the format's
/// worksheet (then before anything is written).
bool SaveGridToWorkbook(const TableStore& grid, const QString& fileName);

/// The name SaveGridToWorkbook writes to: the given one, with ".xlsx" added when it has no
/// extension.
QString workbookFileName(const QString& fileName);

} // namespace vortane
