// Internal to the workbook layer: the two sheet readers behind LoadWorkbookToGrid.
#pragma once

#include "common/workbook/sheet_builder.h"

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vortane::workbook {

/// When and how the .xlsx reader shares a sheet out to several parsers (tests make it cut
/// small sheets into tiny segments, to compare with the sequential read).
struct ParallelSettings {
    std::uint64_t minimumBytes = std::uint64_t(4) << 20; // sheets smaller than this: one parser
    std::size_t segmentBytes = std::size_t(1) << 20;     // about this much XML per segment
    unsigned workers = 0;                                // 0: by the processor count
    bool threads = true; // false: the reading thread parses the segments in turn (fuzzing)
};
/// The settings in force (process-wide).
ParallelSettings& parallelSettings();
/// How many sheets were read in parallel so far (the tests check that the cut is taken).
std::atomic<std::size_t>& sheetsReadInParallel();

/// Reads the first worksheet of an .xlsx workbook (a zip of XML parts), streaming its XML.
void readXlsx(const QString& path, SheetBuilder& sheet, const Progress& progress);

/// Reads the first worksheet of an .xls workbook (BIFF in an OLE2 compound file).
void readXls(const QString& path, SheetBuilder& sheet, const Progress& progress);

} // namespace vortane::workbook
