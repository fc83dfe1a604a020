// What a live source gave, saved as a table file through the suite's writers: a .vsdb data base,
// a .csv text or a workbook (.xlsx, .xls), all or nothing, as every writer of the suite writes.
#pragma once

#include "common/live/ring_table.h"

#include <QString>

namespace vortane::live {

/// The kinds a recording may be saved as.
enum class RecordingKind { DataBase, Csv, Workbook };

/// The kind a file name's extension asks for (.vsdb, .csv, .xlsx, .xls; any case). Throws
/// vortane::Error naming the extensions for any other.
RecordingKind recordingKindFor(const QString& path);

/// Writes the kept rows (the names as the first row) to path, in the kind its extension names.
/// A CSV text separates cells by commas and writes numbers with a decimal point, or by
/// semicolons with a decimal comma when that is the user's separator, as spreadsheet programs
/// read them. Throws vortane::Error; an existing file is then left as it was.
void saveRecording(const RingTable& table, const QString& path);

} // namespace vortane::live
