// The shared analysis state of the workstation: the column just read, its smoothed curves with
// their scales, the spline coefficients, the shared point counter and the Schedule chart's curve
// count. One instance lives in the workstation's session for the whole run; every plot
// page, its animation timer and the project commands read and write it.
#pragma once

#include "vtnum/vtnum.h"
#include "analysis/shared_array.h"
#include "analysis/spline_samples.h"

#include <array>
#include <cstddef>

namespace vortane::analysis {

/// Everything the plot pages share. Counts and indexes are std::size_t, so a column may be as long
/// as memory allows. The per-point arrays are SharedArrays: the charts show them in place, and
/// recomputing them never changes a curve already drawn.
struct AnalysisState {
    // The column read by CM.
    /// The numbers of the last column read; element 0 is the first value under the header.
    SharedArray ColumnValues;
    /// N, the length of ColumnValues; during a spline animation the pages put SplinePointCount
    /// here.
    std::size_t ValueCount = 0;
    /// Maxa of ColumnValues: the scale of the unsmoothed Schedule curve.
    double ValueMaxAbs = 0.0;
    /// Set when the last CM found no number; CM never clears it.
    bool NoNumberFlag = false;
    /// The shared point counter: CM leaves it at N + 1, spline at N; the drawing loops and the
    /// animation timers use it as the index of the next point.
    std::size_t PointIndex = 0;

    // Least-squares smoothing (mnk).
    /// mnk: c0..cm of the fit in powers of the point index; spline: the linear coefficients B.
    TArray Coefs;
    /// The fitted polynomial at every point index (N values).
    SharedArray LsmValues;
    /// Its derivative per sample at every point index (N values).
    SharedArray LsmDerivatives;
    /// Maxa of LsmValues.
    double LsmMaxAbs = 0.0;
    /// Maxa of LsmDerivatives.
    double LsmDerivMaxAbs = 0.0;

    // Cubic spline smoothing (spline).
    /// Constant coefficient of interval i (the value at its right-hand knot); element 0 unused.
    TArray SplineA;
    /// Quadratic coefficient of interval i (half the second derivative at knot i).
    TArray SplineC;
    /// Cubic coefficient of interval i.
    TArray SplineD;
    /// The spline at every sub-point, in order, computed from its coefficients where it is read.
    SplineSamples SplineValues;
    /// The spline's derivative per sample at every sub-point, likewise.
    SplineSamples SplineDerivatives;
    /// Number of sub-points, 50 x (N - 1).
    std::size_t SplinePointCount = 0;
    /// Maxa of SplineValues.
    double SplineMaxAbs = 0.0;
    /// Maxa of SplineDerivatives.
    double SplineDerivMaxAbs = 0.0;

    // Bounds of up to five curves for NormirMM (phase pages: slots 0 and 1; five schedules: 0..4).
    /// Upper bounds (Maxm) of the curves.
    std::array<double, 5> RangeMax{};
    /// Lower bounds (Mina) of the curves.
    std::array<double, 5> RangeMin{};

    /// Number of curves on the Schedule chart, i.e. the next free series (0 to 6).
    int SeriesSlot = 0;
};

} // namespace vortane::analysis
