// The workbook layer: reads the first worksheet of a .xlsx or .xls workbook into a table and
// writes a table as a new one-sheet .xlsx workbook. The format is told by the file's content.
#pragma once

#include "table_store.h"

#include <QString>

namespace vortane {

/// Fills the table from the first worksheet: the table spans A1 to the last used cell, numbers
/// in the regional general format, texts unchanged, empty cells empty, and two empty rows below
/// the data. Throws Error for a missing, unreadable or malformed workbook.
void LoadWorkbookToGrid(TableStore& grid, const QString& fileName);

/// Writes the table into a new workbook with one worksheet named "Код 503", every cell as text
/// (empty ones too). A name without extension gets ".xlsx". Returns true when saved; throws Error
/// with the reason when the workbook cannot be written (an existing file is then left as it was).
bool SaveGridToWorkbook(const TableStore& grid, const QString& fileName);

} // namespace vortane
