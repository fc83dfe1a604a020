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

void SetSystem3D(AnalysisState& state) {
    const std::size_t n = std::min(state.ValueCount, state.ColumnValues.size());
    const TArray& y = state.ColumnValues;
    state.SplineA.assign(n, 0.0);
    state.Coefs.assign(n, 0.0);
    state.SplineC.assign(n, 0.0);
    state.SplineD.assign(n, 0.0);
    if (n < 2)
        return;

    // The natural-spline system for unit spacing, divided by 3, over the interior knots, solved
    // as System_3D solves it, step for step. Its diagonals off the main one are all 1/3, and
    // its main diagonal and right-hand side are worked in SplineD and SplineC, whose elements 0
    // and n - 1 stay 0: a million values need no arrays beyond the four coefficients.
    TArray& C = state.SplineC;
    TArray& main = state.SplineD;
    std::fill(main.begin(), main.end(), 4.0 / 3.0);
    for (std::size_t j = 1; j + 1 < n; ++j)
        C[j] = (y[j + 1] - y[j]) - (y[j] - y[j - 1]);
    if (n >= 3) {
        const double third = 1.0 / 3.0;
        for (std::size_t i = 2; i <= n - 2; ++i) {
            const double m = third / main[i - 1];
            main[i] -= third * m;
            C[i] -= C[i - 1] * m;
        }
        C[n - 2] /= main[n - 2];
        for (std::size_t i = n - 2; i-- > 1;)
            C[i] = (C[i] - C[i + 1] * third) / main[i];
    }
    C[0] = 0.0;
    C[n - 1] = 0.0;
    main[0] = 0.0;
    for (std::size_t i = 1; i < n; ++i) {
        const double cPrev = i >= 2 ? C[i - 1] : 0.0; // C0 is zero: the spline is natural
        state.SplineA[i] = y[i];
        state.SplineD[i] = (C[i] - cPrev) / 3.0;
        state.Coefs[i] = (y[i] - y[i - 1]) + cPrev / 3.0 + 2.0 * C[i] / 3.0;
    }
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

bool allFinite(const TArray& a) {
    return std::all_of(a.begin(), a.end(), [](double v) { return std::isfinite(v); });
}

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
    SetSystem3D(state);
    // Steps between values near the ends of the double range overflow: found here before the
    // sub-points are looked at.
    if (!allFinite(state.Coefs) || !allFinite(state.SplineC) || !allFinite(state.SplineD))
        failOverflow(state);

    // The sub-points are kept as the coefficients of their intervals, side by side, and computed
    // where they are read: fifty million of them would fill 800 MB.
    const std::shared_ptr<SplineInterval[]> intervals =
        std::make_shared_for_overwrite<SplineInterval[]>(n - 1);
    const SplineScales scales = packSpline(state.SplineA, state.Coefs, state.SplineC,
                                           state.SplineD, intervals.get(), n - 1);
    const SplineSamples values(intervals, n - 1, false);
    const SplineSamples derivatives(intervals, n - 1, true);
    const std::size_t count = values.size();
    // Finite coefficients can still sum beyond the range at a sub-point.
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
