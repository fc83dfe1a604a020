// The options the command-line subcommands share, read out of their arguments. Kept with the plot
// request, which the workstation program reads too when it draws its window for `vortane plot`.
#pragma once

#include "analysis/smoothing.h"
#include "common/table_kind.h"

#include <QString>
#include <QStringList>

namespace vortane::plots {

/// Thrown for wrong usage; the command line prints the message and the command's usage.
struct UsageError {
    QString message;
};

/// The smoothing a curve is drawn with, as the options choose it.
struct SmoothingOptions {
    /// --lsm, --spline, or neither.
    analysis::Smoothing smoothing = analysis::Smoothing::None;
    bool derivative = false;
    int degree = 7; ///< the degree of --lsm
};

/// The table kind that kind names ("vsdb", "txt", "workbook", "csv", "ods"), or the file's
/// extension when kind is empty. Throws UsageError when neither tells.
TableKind tableKindFor(const QString& kind, const QString& path);

/// Takes "--as KIND" out of args when present and returns KIND (empty otherwise).
QString takeAsOption(QStringList& args);

/// Takes "--lsm DEGREE", "--spline" and "--derivative" out of args and checks them together.
SmoothingOptions takeSmoothingOptions(QStringList& args);

/// The text as an integer; throws UsageError naming what it should be.
int takeInteger(const QString& text, const char* what);

} // namespace vortane::plots
