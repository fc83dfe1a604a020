// The kinds of table file the programs read, and the one place that picks the reader.
#pragma once

#include <QString>
#include <optional>

namespace vortane {

class TableStore;

/// A kind of table file; the values are the open dialogs' filter indexes (from 1): the three
/// design filters, then the CSV and OpenDocument filters after them.
enum class TableKind { Workbook = 1, DataBase = 2, Text = 3, Csv = 4, Ods = 5 };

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
