// Internal to the workbook layer: the reader of Excel 2.x, 3.0 and 4.0 files (BIFF2, BIFF3 and
// BIFF4). Those versions wrote the record stream bare, without a compound file around it: a
// worksheet file, or (Excel 4.0) a workbook whose sheets follow its globals in the one stream.
#pragma once

#include "common/workbook/sheet_builder.h"

#include <QString>
#include <cstdint>
#include <span>

namespace vortane::workbook {

/// Whether the bytes begin as a BIFF2, BIFF3 or BIFF4 stream does: the BOF record of one of
/// those versions with a length it can have.
bool startsAsOldBiff(std::span<const std::uint8_t> head);

/// Reads the first worksheet of the BIFF2 to BIFF4 stream (a worksheet file, or the first
/// worksheet of an Excel 4.0 workbook) into the builder. `path` names the file in messages.
/// Throws Error for a password-protected file, a chart or macro sheet, and damage.
void readOldBiff(std::span<const std::uint8_t> stream, const QString& path, SheetBuilder& sheet,
                 const Progress& progress);

/// Reads the file `path`, a bare BIFF2 to BIFF4 stream, as readOldBiff does.
void readOldBiffFile(const QString& path, SheetBuilder& sheet, const Progress& progress);

/// The message of a workbook that is protected by a password, named `shown`.
QString passwordMessage(const QString& shown);

} // namespace vortane::workbook
