// Internal to the workbook layer: the two sheet readers behind LoadWorkbookToGrid.
#pragma once

#include "sheet_builder.h"

#include <QString>

namespace vortane::workbook {

/// Reads the first worksheet of an .xlsx workbook (a zip of XML parts), streaming its XML.
void readXlsx(const QString& path, SheetBuilder& sheet, const Progress& progress);

/// Reads the first worksheet of an .xls workbook (BIFF in an OLE2 compound file).
void readXls(const QString& path, SheetBuilder& sheet, const Progress& progress);

} // namespace vortane::workbook
