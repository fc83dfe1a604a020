// Shared pieces of the command-line subcommands.
#pragma once

#include "common/table_kind.h"
#include "common/table_store.h"
#include "plots/command_options.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <string_view>

namespace vortane::cli {

/// Output streams of a subcommand (UTF-8, LF line ends).
struct Io {
    QTextStream& out;
    QTextStream& err;
};

/// A subcommand: its name, a one-line usage, and the routine (arguments after the name).
struct Command {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args, Io& io);
};

// The options the subcommands share, with the plot request that the workstation reads too.
using plots::SmoothingOptions;
using plots::tableKindFor;
using plots::takeAsOption;
using plots::takeInteger;
using plots::takeSmoothingOptions;
using plots::UsageError;

/// Standard output refused what a command wrote (a full disk, a closed descriptor): the reason,
/// as the system words it.
struct OutputError {
    QString reason;
};

/// Writes the bytes to standard output. Throws OutputError when they cannot be written.
void writeOutput(std::string_view bytes);

/// Flushes standard output. Throws OutputError when what it holds cannot be written.
void flushOutput();

/// The text with its control characters (C0, DEL, C1) written as escapes ("\n", "\t", "\r",
/// "\x1b"), for echoing a file name or a stored value: a name cannot move the cursor, recolour
/// the terminal or begin a line of its own.
QString printable(const QString& text);

/// Reads a table with the reader that kind names ("vsdb", "txt", "workbook", "csv", "ods"), or by
/// the file's extension when kind is empty; what the read noticed goes to `err` as warnings.
/// Throws vortane::Error or UsageError.
void readTableAs(const QString& kind, const QString& path, TableStore& table, QTextStream& err);

/// Reads a table with the reader of kind; a file that holds no table (empty, blanks only, no cell
/// with text) is refused with the message the windows show. What the read noticed (formula cells
/// without a stored result) goes to `err` as a warning line. Throws vortane::Error.
void readTableOfKind(TableKind kind, const QString& path, TableStore& table, QTextStream& err);

// Subcommands, each defined in its own file.
int runTable(const QStringList& args, Io& io);
int runConvert(const QStringList& args, Io& io);
int runColumn(const QStringList& args, Io& io);
int runPlot(const QStringList& args, Io& io);
int runEmbed(const QStringList& args, Io& io);
int runCurve(const QStringList& args, Io& io);
int runEval(const QStringList& args, Io& io);
int runSettings(const QStringList& args, Io& io);

} // namespace vortane::cli
