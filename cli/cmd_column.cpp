// vortane column: prints the array a Schedule curve of a column is drawn from, before scaling:
// the column's values, or its least-squares or spline smoothing, or their derivative.
#include "cli/cli_common.h"
#include "plots/plot_request.h"

#include "common/cancellation.h"
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "analysis/column_values.h"
#include "analysis/lsm.h"
#include "analysis/spline.h"


#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace vortane::cli {

namespace {

// Intervals of a spline whose sub-points one piece of work formats: about 200 kB of text.
constexpr std::size_t kIntervalsPerChunk = 250;
// The longest line of a sub-point ("-1,23456789012345E-300" and the line break).
constexpr std::size_t kLongestLine = 24;
// More formatting threads than this outrun any disk the text goes to.
constexpr unsigned kMostThreads = 8;

// Whether every sub-point of the spline and of its derivative is finite, as the spline's own
// check finds it. On most intervals the coefficients alone tell: the sub-points lie at
// -1 < t < 0, where no term exceeds its coefficient, so sums far below the double range cannot
// overflow. Only an interval near the range's end is evaluated point by point.
bool subPointsFinite(const analysis::AnalysisState& state, std::size_t n, const double* step) {
    for (std::size_t k = 1; k < n; ++k) {
        const double A = std::fabs(state.SplineA[k]), B = std::fabs(state.Coefs[k]),
                     C = std::fabs(state.SplineC[k]), D = std::fabs(state.SplineD[k]);
        constexpr double safe = 1e300;
        if (A + B + C + D < safe && B + 2.0 * C + 3.0 * D < safe)
            continue;
        const double left = static_cast<double>(k - 1);
        for (int s = 0; s < analysis::SplineSubPoints; ++s) {
            const double u = step[s] + left;
            if (!std::isfinite(analysis::F3(state, k, u)) ||
                !std::isfinite(analysis::F3p(state, k, u)))
                return false;
        }
    }
    return true;
}

// The text of the sub-points of intervals first..last-1 (from 1), one per line, at exactly the
// positions the spline samples: 0.02, 0.04, ... 1 past each interval's left knot.
void formatSubPoints(const analysis::AnalysisState& state, bool derivative, std::size_t first,
                     std::size_t last, const double* step, QChar separator, std::string& text) {
    text.clear();
    // Room for the longest text at once: a text grown step by step leaves the steps it outgrew
    // in each thread's memory.
    text.reserve((last - first) * analysis::SplineSubPoints * kLongestLine);
    for (std::size_t k = first; k < last; ++k) {
        const double left = static_cast<double>(k - 1);
        for (int s = 0; s < analysis::SplineSubPoints; ++s) {
            const double u = step[s] + left;
            appendFloatToStr(text,
                             derivative ? analysis::F3p(state, k, u) : analysis::F3(state, k, u),
                             separator);
            text.push_back('\n');
        }
    }
}

// Prints the spline's sub-points (or its derivative's) from its coefficients, interval by
// interval, the intervals formatted in parallel and written in order: the 50 x (N - 1) values
// are never held at once. Nothing is printed when a value would not be finite.
void printSpline(analysis::AnalysisState& state, bool derivative) {
    const std::size_t n = std::min(state.ValueCount, state.ColumnValues.size());
    if (n < 2)
        throw Error(analysis::tooFewForSplineMessage());
    analysis::SetSystem3D(state);
    state.ColumnValues = TArray(); // the coefficients are all the stream reads
    double step[analysis::SplineSubPoints];
    for (int s = 1; s <= analysis::SplineSubPoints; ++s)
        step[s - 1] = static_cast<double>(s) * 0.02;
    auto finite = [](const TArray& a) {
        return std::all_of(a.begin(), a.end(), [](double v) { return std::isfinite(v); });
    };
    if (!finite(state.Coefs) || !finite(state.SplineC) || !finite(state.SplineD) ||
        !subPointsFinite(state, n, step))
        throw Error(QString::fromLatin1(FloatingPointOverflowText));

    const QChar separator = decimalSeparator();
    const std::size_t intervals = n - 1;
    const std::size_t chunks = (intervals + kIntervalsPerChunk - 1) / kIntervalsPerChunk;
    const unsigned threads = std::min(usableProcessors(), kMostThreads);
    inOrder<std::string>(
        chunks, threads,
        [&](std::size_t chunk, std::string& text) {
            const std::size_t first = 1 + chunk * kIntervalsPerChunk;
            formatSubPoints(state, derivative, first, std::min(n, first + kIntervalsPerChunk), step,
                            separator, text);
        },
        [](const std::string& text) {
            throwIfCancelled();
            writeOutput(text);
        });
    flushOutput();
}

} // namespace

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

    analysis::AnalysisState state;
    {
        // Only the column's values are needed from here on: the table goes before the
        // smoothing's arrays are made.
        TableStore table;
        readTableAs(kind, positional.at(0), table, io.err);
        plots::checkColumn(column, table);
        if (!analysis::CM(state, table, column))
            throw Error(analysis::noNumberMessage());
    }
    const analysis::SharedArray* values = &state.ColumnValues;
    if (lsm) {
        analysis::mnk(state, degree);
        values = derivative ? &state.LsmDerivatives : &state.LsmValues;
    } else if (useSpline) {
        io.out.flush();
        printSpline(state, derivative);
        return 0;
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
