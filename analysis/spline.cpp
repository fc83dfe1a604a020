#include "analysis/spline.h"

#include "common/vortane_error.h"
#include "analysis/construction_memory.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace vortane::analysis {

QString tooFewForSplineMessage() {
    return QCoreApplication::translate(
        "Analysis", "Too few numbers in column for the spline: at least 2 are needed!");
}

void System_3D(const TArray& a, TArray& b, const TArray& c, TArray& d) {
    const std::size_t L = a.size();
    if (L < 3 || b.size() != L || c.size() != L || d.size() != L)
        return;
    for (std::size_t i = 2; i <= L - 2; ++i) {
        const double m = a[i] / b[i - 1];
        b[i] -= c[i - 1] * m;
        d[i] -= d[i - 1] * m;
    }
    d[L - 2] /= b[L - 2];
    for (std::size_t i = L - 2; i-- > 1;)
        d[i] = (d[i] - d[i + 1] * c[i]) / b[i];
}

namespace {

// SetSystem3D up to the quadratic coefficients, SplineC; the four arrays sized n (>= 2) and 0.
void solveSystem(AnalysisState& state, std::size_t n) {
    const TArray& y = state.ColumnValues;
    state.SplineA.assign(n, 0.0);
    state.Coefs.assign(n, 0.0);
    state.SplineC.assign(n, 0.0);
    state.SplineD.assign(n, 0.0);

    // The natural-spline system for unit spacing, divided by 3, over the interior knots, solved
    // as System_3D solves it, step for step. Its diagonals off the main one are all 1/3, and its
    // right-hand side is worked in SplineC, whose elements 0 and n - 1 stay 0: a million values
    // need no arrays beyond the four coefficients.
    TArray& C = state.SplineC;
    for (std::size_t j = 1; j + 1 < n; ++j)
        C[j] = (y[j + 1] - y[j]) - (y[j] - y[j - 1]);
    if (n >= 3) {
        // The main diagonal's elimination does not depend on the column: it settles on one
        // double within a few dozen steps, and so does the multiplier derived from it. They are
        // worked out once up to there, and the elimination then needs no division.
        const double third = 1.0 / 3.0;
        std::vector<double> diagonal{4.0 / 3.0, 4.0 / 3.0}; // elements 0 (unused) and 1
        std::vector<double> multiplier{0.0, 0.0};
        while (diagonal.size() <= n - 2) {
            const double m = third / diagonal.back();
            const double next = 4.0 / 3.0 - third * m;
            multiplier.push_back(m);
            const bool settled = next == diagonal.back();
            diagonal.push_back(next);
            if (settled)
                break;
        }
        const std::size_t known = diagonal.size();
        const double settled = diagonal.back();
        const double settledM = third / settled;
        const auto mainAt = [&](std::size_t i) { return i < known ? diagonal[i] : settled; };
        for (std::size_t i = 2; i <= n - 2; ++i)
            C[i] -= C[i - 1] * (i < known ? multiplier[i] : settledM);
        C[n - 2] /= mainAt(n - 2);
        for (std::size_t i = n - 2; i-- > 1;)
            C[i] = (C[i] - C[i + 1] * third) / mainAt(i);
    }
    C[0] = 0.0;
    C[n - 1] = 0.0;
}

// SetSystem3D's other coefficients of intervals from .. to - 1 (from >= 1), from SplineC.
void finishCoefficients(AnalysisState& state, std::size_t from, std::size_t to) {
    const TArray& y = state.ColumnValues;
    const TArray& C = state.SplineC;
    for (std::size_t i = from; i < to; ++i) {
        const double cPrev = i >= 2 ? C[i - 1] : 0.0; // C0 is zero: the spline is natural
        state.SplineA[i] = y[i];
        state.SplineD[i] = (C[i] - cPrev) / 3.0;
        state.Coefs[i] = (y[i] - y[i - 1]) + cPrev / 3.0 + 2.0 * C[i] / 3.0;
    }
}

} // namespace

void SetSystem3D(AnalysisState& state) {
    const std::size_t n = std::min(state.ValueCount, state.ColumnValues.size());
    if (n < 2) {
        for (TArray* a : {&state.SplineA, &state.Coefs, &state.SplineC, &state.SplineD})
            a->assign(n, 0.0);
        return;
    }
    solveSystem(state, n);
    finishCoefficients(state, 1, n);
}


double F3(const AnalysisState& state, std::size_t i, double u) {
    if (i < 1 || i >= state.SplineA.size())
        return 0.0;
    const double t = u - static_cast<double>(i);
    return t * t * t * state.SplineD[i] + t * t * state.SplineC[i] + t * state.Coefs[i] +
           state.SplineA[i];
}

double F3p(const AnalysisState& state, std::size_t i, double u) {
    if (i < 1 || i >= state.SplineA.size())
        return 0.0;
    const double t = u - static_cast<double>(i);
    return state.Coefs[i] + 2.0 * state.SplineC[i] * t + 3.0 * state.SplineD[i] * t * t;
}

namespace {

// A spline with a value that is not finite leaves nothing behind that could be drawn.
[[noreturn]] void failOverflow(AnalysisState& state) {
    for (TArray* a : {&state.SplineA, &state.Coefs, &state.SplineC, &state.SplineD})
        TArray().swap(*a);
    // A curve on screen may share the coefficients: the state lets go of them.
    state.SplineValues = SplineSamples();
    state.SplineDerivatives = SplineSamples();
    state.SplinePointCount = 0;
    state.SplineMaxAbs = 0.0;
    state.SplineDerivMaxAbs = 0.0;
    throw Error(QCoreApplication::translate("Analysis", FloatingPointOverflowText));
}

} // namespace

void spline(AnalysisState& state) {
    const std::size_t n = std::min(state.ValueCount, state.ColumnValues.size());
    if (n < 2)
        throw Error(tooFewForSplineMessage());
    // Refused before anything changes: the arrays of a long column can outgrow the memory.
    const int valueCount = static_cast<int>(n); // a column's rows are counted in int
    ensureConstructionFits(
        splineMemory(n),
        QCoreApplication::translate("Analysis", "the spline of %n values", nullptr, valueCount));
    // SetSystem3D, its last step done by the threads that then write and scale the intervals.
    solveSystem(state, n);

    // The sub-points are kept as the coefficients of their intervals, side by side, and computed
    // where they are read: fifty million of them would fill 800 MB.
    const std::shared_ptr<SplineInterval[]> intervals =
        std::make_shared_for_overwrite<SplineInterval[]>(n - 1);
    const SplineScales scales =
        packSpline(state.SplineA, state.Coefs, state.SplineC, state.SplineD, intervals.get(), n - 1,
                   [&state](std::size_t first, std::size_t last) {
                       finishCoefficients(state, first + 1, last + 1);
                   });
    const SplineSamples values(intervals, n - 1, false);
    const SplineSamples derivatives(intervals, n - 1, true);
    const std::size_t count = values.size();
    // Steps between values near the ends of the double range overflow. A coefficient that is
    // not finite makes a sub-point of its interval so (the value or the derivative at the right
    // knot, where t = 0, takes A and B; the others take C and D times t != 0), and finite
    // coefficients can still sum beyond the range.
    if (!scales.finite)
        failOverflow(state);
    state.SplineValues = values;
    state.SplineDerivatives = derivatives;
    state.PointIndex = n;
    state.SplinePointCount = count;
    state.SplineMaxAbs = scales.valueMaxAbs;
    state.SplineDerivMaxAbs = scales.derivativeMaxAbs;
}

} // namespace vortane::analysis
