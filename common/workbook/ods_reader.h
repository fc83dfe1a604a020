// The OpenDocument spreadsheet (.ods) reader of the workbook layer: the first sheet of the
// package's content, streamed from the zip through the XML parser, into a table shaped as a
// workbook's first worksheet is.
#pragma once

#include "common/read_notes.h"
#include "common/table_store.h"

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vortane {

/// Fills the table from the first sheet of an OpenDocument spreadsheet: A1 to the last used cell
/// (repeated rows and columns expanded) with two empty rows below, numbers in the regional general
/// format as the workbook reader writes them, every other cell as its text shows. A file that
/// holds an .xlsx or .xls workbook instead is read as one. Formula cells without a stored result
/// stay empty; the notes returned count them. Throws Error for a missing, unreadable, malformed
/// or password-protected file; the table is then left as it was.
ReadNotes readOdsSheet(const QString& fileName, TableStore& table);

namespace workbook {

/// When and how the .ods reader shares a sheet out to several parsers (tests make it cut small
/// sheets into tiny segments, to compare with the sequential read).
struct OdsParallelSettings {
    std::uint64_t minimumBytes = std::uint64_t(4) << 20; // smaller content: one parser
    std::size_t segmentBytes = std::size_t(1) << 20;     // about this much XML per segment
    unsigned workers = 0; // 0: by the processor count; 1: the calling thread, one after another
};
/// Reads the first sheet from the text of a spreadsheet's content.xml as readOdsSheet reads it
/// from the package (`name` stands for the file in messages); throws Error as readOdsSheet does.
ReadNotes readOdsContent(std::string_view xml, const QString& name, TableStore& table);

/// The settings in force (process-wide).
OdsParallelSettings& odsParallelSettings();
/// How many sheets were read in parallel so far (the tests check that the cut is taken).
std::atomic<std::size_t>& odsSheetsReadInParallel();

} // namespace workbook

} // namespace vortane
