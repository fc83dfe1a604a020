// The OpenDocument spreadsheet (.ods) reader of the workbook layer: the first sheet of the
// package's content, streamed from the zip through the XML parser, into a table shaped as a
// workbook's first worksheet is.
#pragma once

#include "common/table_store.h"

#include <QString>

namespace vortane {

/// Fills the table from the first sheet of an OpenDocument spreadsheet: A1 to the last used cell
/// (repeated rows and columns expanded) with two empty rows below, numbers in the regional general
/// format as the workbook reader writes them, every other cell as its text shows. A file that
/// holds an .xlsx or .xls workbook instead is read as one. Throws Error for a missing,
/// unreadable, malformed or password-protected file; the table is then left as it was.
void readOdsSheet(const QString& fileName, TableStore& table);

} // namespace vortane
