// vortane curve / vortane eval: the curve maker's "Creation" tab without its window.
// eval exits 2 when the result text is not a number, so scripts can tell it from a value.
#include "cli/cli_common.h"
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "curve_maker/creation.h"

#include <algorithm>
#include <vector>

namespace vortane::cli {

int runCurve(const QStringList& arguments, Io& io) {
    const QStringList args = plots::operandsOf(arguments, [](const QString&) { return false; });
    if (args.size() != 4)
        throw UsageError{
            QStringLiteral("curve takes a formula, the interval's two ends and a step")};
    const QString& formula = args[0];
    const curve_maker::SamplingPlan plan = curve_maker::planSampling(args[1], args[2], args[3]);
    if (plan.badStep)
        throw vortane::Error(curve_maker::badStepText());
    // Everything is computed before anything is printed: a failing point prints only the error,
    // as the window then has nothing to save.
    const std::vector<long double> values = curve_maker::evaluateCurve(formula, plan);
    io.out << formula << "\n";
    // The lines of creationLines, made in blocks on several threads and written in order.
    constexpr std::size_t block = 1 << 19;
    for (std::size_t from = 0; from < values.size(); from += block) {
        for (const QString& text :
             curve_maker::valueLines(values, from, std::min(values.size(), from + block)))
            io.out << text;
    }
    return 0;
}

int runEval(const QStringList& arguments, Io& io) {
    const QStringList args = plots::operandsOf(arguments, [](const QString&) { return false; });
    if (args.size() != 2)
        throw UsageError{QStringLiteral("eval takes a formula and one x value")};
    const long double x = vortane::StrToFloat(args[1]);
    const QString text = curve_maker::evaluateText(args[0], x);
    io.out << text << "\n";
    // The text is printed as the evaluator left it; a script tells by the status whether it is a
    // number, which `vortane curve` and the window need.
    return vortane::tryStrToFloat(text) ? 0 : 2;
}

} // namespace vortane::cli
