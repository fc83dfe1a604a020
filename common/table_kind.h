// The kinds of table file the programs read, and the one place that picks the reader.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace vortane {

class TableStore;

/// A kind of table file.
enum class TableKind { Workbook, DataBase, Text, Csv, Ods };

/// Every kind, in the order of the open dialogs' filters.
inline constexpr std::array<TableKind, 5> TableKinds = {
    TableKind::Workbook, TableKind::DataBase, TableKind::Text, TableKind::Csv, TableKind::Ods};

/// The kind an open dialog's filter index (from 1) stands for: the three design filters
/// (workbook, .vsdb data base, text table), then the CSV and OpenDocument filters after them.
/// Nothing for an index no filter has.
std::optional<TableKind> tableKindOfOpenFilter(int filterIndex);

/// The open dialogs' filter index (from 1) of kind.
int openFilterIndex(TableKind kind);

/// The open dialogs' filters after the kinds' own, in their order: every extension the programs
/// read, then every file. Neither stands for a kind: the file chosen tells its reader.
enum class OpenFilterAfterKinds {
    AllSupported = static_cast<int>(TableKinds.size()) + 1,
    AllFiles
};

/// How many filters the open dialogs list: one per kind, then "All supported files" and
/// "All files".
inline constexpr int openFilterCount = static_cast<int>(OpenFilterAfterKinds::AllFiles);

/// The patterns of the open dialogs' workbook filter: every extension tableKindOfExtension takes
/// for a workbook (.xls, .xlsx, the macro-enabled .xlsm, the templates .xltx and .xltm).
QString workbookFilePatterns();

/// The patterns of the "All supported files" filter: every extension of tableKindOfExtension.
QString supportedFilePatterns();

/// The reader an open dialog gives the chosen file: that of the kind's filter left selected, or
/// for "All supported files" and "All files" the file's own (tableKindOfFile, its text told too).
/// Nothing when neither names a reader.
std::optional<TableKind> tableKindForOpen(int filterIndex, const QString& fileName);

/// The kind of a file opened without a filter choosing its reader (a drop, Recent files, the
/// two filters after the kinds'). A spreadsheet package or an Excel 97-2003 compound document is
/// told by its first bytes whatever its name says (an OpenDocument package is one, any other zip
/// package or compound document a workbook); any other file by its extension in any case. With
/// byText, a file of no known extension is told by its first lines: two integer lines a data
/// base, a separator (semicolon, tab, comma) on the first line a CSV file, other text a one-column
/// text table. Nothing for a file none of this tells (a binary file, one that cannot be read).
std::optional<TableKind> tableKindOfFile(const QString& fileName, bool byText);

/// Whether the file, read with the reader of kind, holds no table before it is read: it is empty,
/// or (for the text kinds: data base, text table, CSV) its text as those readers take it (after
/// a byte-order mark, up to a NUL) is nothing but blanks and line breaks, judged from its first
/// bytes (a longer file is taken as holding something). False when it cannot be read: its reader
/// says why.
bool fileHoldsNoTable(TableKind kind, const QString& fileName);

/// Whether no cell of the table holds anything but blanks.
bool tableHoldsNoText(const TableStore& table);

/// The message of a file that was read but holds no table (an empty file, blanks only, no cell
/// with text).
QString noTableMessage(const QString& fileName);

/// The message of a file whose kind neither its name nor its first bytes tell.
QString unknownTableKindMessage(const QString& fileName);

/// Reads fileName into table with the reader of kind (the table is filled up to a failure, which
/// is thrown as vortane::Error).
void readTable(TableKind kind, const QString& fileName, TableStore& table);

/// The kind a command-line word names ("workbook", "vsdb", "txt", "csv", "ods"); nothing for
/// another word.
std::optional<TableKind> tableKindNamed(const QString& word);

/// Whether the file's extension, in any case, is that of a macro-enabled workbook (.xlsm) or a
/// template (.xltx, .xltm): the workbook extensions beyond .xls and .xlsx.
bool hasMacroOrTemplateWorkbookExtension(const QString& fileName);

/// The kind a file's extension names, in any case (.xls/.xlsx/.xlsm/.xltx/.xltm, .vsdb, .txt,
/// .csv, .ods); nothing otherwise.
std::optional<TableKind> tableKindOfExtension(const QString& fileName);

} // namespace vortane
