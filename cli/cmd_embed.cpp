// vortane embed: the shift of a delay-coordinate portrait of a column (x(i) against x(i + k)) as
// the two rules suggest it, and the column's mutual information with itself for each shift, which
// shows how clearly the rules can tell.
#include "cli/cli_common.h"
#include "plots/plot_request.h"

#include "analysis/column_values.h"
#include "analysis/delay_embedding.h"
#include "common/number_text.h"
#include "common/vortane_error.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <string>

namespace vortane::cli {

namespace {

/// Takes "--max-shift K" out of args (before the end of the options) when present.
std::optional<std::size_t> takeMaxShift(QStringList& args) {
    const qsizetype end = plots::endOfOptions(args);
    for (qsizetype i = 0; i < end; ++i) {
        if (args.at(i) != u"--max-shift")
            continue;
        if (i + 1 >= end)
            throw UsageError{QStringLiteral("--max-shift needs a number of samples")};
        const int k = takeInteger(args.at(i + 1), "the largest shift");
        if (k < 1)
            throw UsageError{QStringLiteral("--max-shift must be at least 1, not %1").arg(k)};
        args.remove(i, 2);
        return static_cast<std::size_t>(k);
    }
    return std::nullopt;
}

void appendShift(std::string& out, const char* rule, std::optional<std::size_t> k) {
    out += "# ";
    out += rule;
    out += ": ";
    out += k ? std::to_string(*k) : std::string("none");
    out += '\n';
}

} // namespace

int runEmbed(const QStringList& arguments, Io& io) {
    QStringList args = arguments;
    const QString kind = takeAsOption(args);
    const std::optional<std::size_t> maxShift = takeMaxShift(args);
    const qsizetype endOfOptions = plots::endOfOptions(args);
    for (qsizetype i = 0; i < endOfOptions; ++i)
        if (args.at(i).startsWith(u"--"))
            throw UsageError{QStringLiteral("unknown option '%1'").arg(args.at(i))};
    const QStringList positional = plots::operandsOf(args, [](const QString&) { return false; });
    if (positional.size() != 2)
        throw UsageError{QStringLiteral("embed needs a FILE and a COLUMN")};
    const int column = takeInteger(positional.at(1), "COLUMN");
    if (column < 0)
        throw UsageError{QStringLiteral("COLUMN must not be negative")};

    TableStore table;
    readTableAs(kind, positional.at(0), table, io.err);
    plots::checkColumn(column, table);
    analysis::AnalysisState state;
    if (!analysis::CM(state, table, column))
        throw Error(analysis::noNumberMessage());
    const TArray& x = state.ColumnValues.get();
    if (x.size() < 4)
        throw Error(QCoreApplication::translate(
                        "Cli", "A delay portrait needs at least 4 numbers in the column, not %1")
                        .arg(x.size()));

    const std::size_t range = maxShift ? std::min(*maxShift, x.size() / 2)
                                       : analysis::suggestionRange(x.size());
    const std::vector<double> information = analysis::mutualInformation(x, range);
    const std::optional<std::size_t> minimum = analysis::firstMinimum(information);
    const std::optional<std::size_t> zero =
        analysis::firstZero(analysis::autocorrelation(x, range));
    // Without --max-shift the curve goes to twice the later of the two shifts, at least 100
    // samples: what shows both; the search itself looked further.
    std::size_t shown = information.empty() ? 0 : information.size() - 1;
    if (!maxShift)
        shown = std::min(shown, std::max<std::size_t>(100, 2 * std::max(minimum.value_or(0),
                                                                          zero.value_or(0))));

    io.out.flush();
    std::string out;
    appendShift(out, "first minimum of the mutual information", minimum);
    appendShift(out, "first zero of the autocorrelation", zero);
    out += "# shift\tmutual information, bits\n";
    const QChar separator = decimalSeparator();
    for (std::size_t k = 0; k <= shown && k < information.size(); ++k) {
        out += std::to_string(k);
        out += '\t';
        appendFloatToStr(out, information[k], separator);
        out += '\n';
        if (out.size() >= (1 << 20)) {
            writeOutput(out);
            out.clear();
        }
    }
    writeOutput(out);
    flushOutput();
    return 0;
}

} // namespace vortane::cli
