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

/// The index of the first "--", which ends the options: what follows it is an operand even
/// when it begins with "-" (a file named "-name.csv"). args.size() when there is none.
qsizetype endOfOptions(const QStringList& args);

/// The operands of args: what is not an option, with the "--" that ends the options left out.
/// options tells an option (taken out before the "--" only).
template <class IsOption> QStringList operandsOf(const QStringList& args, IsOption options) {
    const qsizetype end = endOfOptions(args);
    QStringList operands;
    for (qsizetype i = 0; i < args.size(); ++i)
        if (i > end || (i < end && !options(args.at(i))))
            operands << args.at(i);
    return operands;
}

/// Takes "--as KIND" out of args (before the end of the options) when present and returns KIND
/// (empty otherwise).
QString takeAsOption(QStringList& args);

/// Takes "--lsm DEGREE", "--spline" and "--derivative" out of args (before the end of the
/// options) and checks them together.
SmoothingOptions takeSmoothingOptions(QStringList& args);

/// The text as an integer; throws UsageError naming what it should be.
int takeInteger(const QString& text, const char* what);

} // namespace vortane::plots
