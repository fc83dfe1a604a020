// vortane column: prints the array a Schedule curve of a column is drawn from, before scaling:
// the column's values, or its least-squares or spline smoothing, or their derivative.
#include "cli/cli_common.h"

#include "common/number_text.h"
#include "common/vortane_error.h"
#include "analysis/column_values.h"
#include "analysis/lsm.h"
#include "analysis/spline.h"

#include <string>

namespace vortane::cli {

int runColumn(const QStringList& arguments, Io& io) {
    QStringList args = arguments;
    const QString kind = takeAsOption(args);
    const SmoothingOptions smoothing = takeSmoothingOptions(args);
    const bool lsm = smoothing.smoothing == analysis::Smoothing::Lsm;
    const bool useSpline = smoothing.smoothing == analysis::Smoothing::Spline;
    const bool derivative = smoothing.derivative;
    const int degree = smoothing.degree;
    const qsizetype endOfOptions = plots::endOfOptions(args);
    for (qsizetype i = 0; i < endOfOptions; ++i)
        if (args.at(i).startsWith(u"--"))
            throw UsageError{QStringLiteral("unknown option '%1'").arg(args.at(i))};
    const QStringList positional = plots::operandsOf(args, [](const QString&) { return false; });
    if (positional.size() != 2)
        throw UsageError{QStringLiteral("column needs a FILE and a COLUMN")};
    const int column = takeInteger(positional.at(1), "COLUMN");
    if (column < 0)
        throw UsageError{QStringLiteral("COLUMN must not be negative")};

    TableStore table;
    readTableAs(kind, positional.at(0), table, io.err);
    if (column >= table.columnCount())
        throw Error(QStringLiteral("column %1 is out of range: the table has %2 column(s), from 0")
                        .arg(column)
                        .arg(table.columnCount()));

    analysis::AnalysisState state;
    if (!analysis::CM(state, table, column))
        throw Error(analysis::noNumberMessage());
    const analysis::SharedArray* values = &state.ColumnValues;
    analysis::SharedArray subPoints; // the spline keeps its coefficients: computed to be printed
    if (lsm) {
        analysis::mnk(state, degree);
        values = derivative ? &state.LsmDerivatives : &state.LsmValues;
    } else if (useSpline) {
        analysis::spline(state);
        subPoints = (derivative ? state.SplineDerivatives : state.SplineValues).toArray();
        values = &subPoints;
    }

    // Up to millions of lines: write the bytes straight to the stream's file.
    io.out.flush();
    std::string buffer;
    buffer.reserve(1 << 20);
    const QChar separator = decimalSeparator();
    for (double v : *values) {
        appendFloatToStr(buffer, v, separator);
        buffer.push_back('\n');
        if (buffer.size() >= (1 << 20)) {
            writeOutput(buffer);
            buffer.clear();
        }
    }
    writeOutput(buffer);
    flushOutput();
    return 0;
}

} // namespace vortane::cli
