// Shared pieces of the command-line subcommands.
#pragma once

#include "analysis/smoothing.h"
#include "common/table_kind.h"
#include "common/table_store.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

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

/// Thrown for wrong usage; main prints the message and the usage.
struct UsageError {
    QString message;
};

/// The table kind that kind names ("vsdb", "txt", "workbook", "csv", "ods"), or the file's
/// extension when kind is empty. Throws UsageError when neither tells.
TableKind tableKindFor(const QString& kind, const QString& path);

/// Reads a table with the reader that kind names ("vsdb", "txt", "workbook", "csv", "ods"), or by
/// the file's extension when kind is empty. Throws vortane::Error or UsageError.
void readTableAs(const QString& kind, const QString& path, TableStore& table);

/// Takes "--as KIND" out of args when present and returns KIND (empty otherwise).
QString takeAsOption(QStringList& args);

/// The smoothing a curve is drawn with, as the options choose it.
struct SmoothingOptions {
    /// --lsm, --spline, or neither.
    analysis::Smoothing smoothing = analysis::Smoothing::None;
    bool derivative = false;
    int degree = 7; ///< the degree of --lsm
};
/// Takes "--lsm DEGREE", "--spline" and "--derivative" out of args and checks them together.
SmoothingOptions takeSmoothingOptions(QStringList& args);

/// The text as an integer; throws UsageError naming what it should be.
int takeInteger(const QString& text, const char* what);

// Subcommands, each defined in its own file.
int runTable(const QStringList& args, Io& io);
int runConvert(const QStringList& args, Io& io);
int runColumn(const QStringList& args, Io& io);
int runPlot(const QStringList& args, Io& io);
int runCurve(const QStringList& args, Io& io);
int runEval(const QStringList& args, Io& io);
int runSettings(const QStringList& args, Io& io);

} // namespace vortane::cli
