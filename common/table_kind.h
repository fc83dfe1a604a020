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

/// Reads fileName into table with the reader of kind (the table is filled up to a failure, which
/// is thrown as vortane::Error).
void readTable(TableKind kind, const QString& fileName, TableStore& table);

/// The kind a command-line word names ("workbook", "vsdb", "txt", "csv", "ods"); nothing for
/// another word.
std::optional<TableKind> tableKindNamed(const QString& word);

/// The kind a file's extension names, in any case (.xls/.xlsx, .vsdb, .txt, .csv, .ods); nothing
/// otherwise.
std::optional<TableKind> tableKindOfExtension(const QString& fileName);

} // namespace vortane
