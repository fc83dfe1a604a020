// Evaluations per second of the curve maker's evaluator, one thread, against muParser, a
// compiled-expression library, on the same formulas over the same points: the text-rewriting
// evaluation of one point (CalcExpr, what evaluateAt does) and the formula compiled once
// (CurveFormula, what a construction does).
//   curve_eval [ENGINE] [POINTS] [FORMULA]
// ENGINE: calcexpr, compiled, muparser or both (default both: all three, with the three
// standard formulas).
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "curve_maker/creation.h"
#include "curve_maker/my_math.h"

#include <muParser.h>

#include <QString>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The curve maker's spelling of a formula and muParser's spelling of the same formula.
struct Formula {
    const char* ours;
    const char* muparser;
};

const Formula standard[] = {
    {"x^2", "x^2"},
    {"2sin x^2+3x(x+1)-log x", "2*sin(x^2)+3*x*(x+1)-log10(x)"},
    {"x^3/3-2x^2+cos x", "x^3/3-2*x^2+cos(x)"},
};

double xAt(long i) {
    return 1.0 + 0.001 * double(i);
}

// What the "Creation" tab does per point: prepare, put x in as text, CalcExpr, convert.
double runCalcExpr(const char* formula, long points, double& seconds) {
    const QString text = QString::fromUtf8(formula);
    double sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < points; ++i)
        sum += double(vortane::curve_maker::evaluateAt(text, xAt(i)));
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return sum;
}

double runCompiled(const char* formula, long points, double& seconds) {
    const vortane::curve_maker::CurveFormula compiled(QString::fromUtf8(formula));
    double sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < points; ++i)
        sum += double(compiled.valueAt(xAt(i)));
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return sum;
}

double runMuParser(const char* formula, long points, double& seconds) {
    mu::Parser parser;
    double x = 0;
    parser.DefineVar("x", &x);
    parser.SetExpr(formula);
    double sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < points; ++i) {
        x = xAt(i);
        sum += parser.Eval();
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return sum;
}

void report(const char* engine, const char* formula, long points, double seconds, double sum) {
    std::printf("%-9s %-32s %8ld points %9.3f s %12.0f evals/s  (sum %.6g)\n", engine, formula,
                points, seconds, double(points) / seconds, sum);
}

} // namespace

int main(int argc, char** argv) {
    vortane::setDecimalSeparator(u',');
    const std::string engine = argc > 1 ? argv[1] : "both";
    const long points = argc > 2 ? std::atol(argv[2]) : 100000;
    if (points <= 0 || (engine != "both" && engine != "calcexpr" && engine != "compiled" &&
                        engine != "muparser")) {
        std::fprintf(stderr,
                     "usage: curve_eval [calcexpr|compiled|muparser|both] [POINTS] [FORMULA]\n");
        return 2;
    }
    try {
        for (const Formula& f : standard) {
            const char* ours = argc > 3 ? argv[3] : f.ours;
            const char* theirs = argc > 3 ? argv[3] : f.muparser;
            double seconds = 0;
            if (engine == "both" || engine == "calcexpr") {
                const double sum = runCalcExpr(ours, points, seconds);
                report("CalcExpr", ours, points, seconds, sum);
            }
            if (engine == "both" || engine == "compiled") {
                const double sum = runCompiled(ours, points, seconds);
                report("compiled", ours, points, seconds, sum);
            }
            if (engine == "both" || engine == "muparser") {
                const double sum = runMuParser(theirs, points, seconds);
                report("muParser", theirs, points, seconds, sum);
            }
            if (argc > 3)
                break;
        }
    } catch (const vortane::Error& e) {
        std::fprintf(stderr, "curve_eval: %s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const mu::ParserError& e) {
        std::fprintf(stderr, "curve_eval: muParser: %s\n", e.GetMsg().c_str());
        return 1;
    }
    return 0;
}
