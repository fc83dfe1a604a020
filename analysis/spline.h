// Natural cubic spline through a column, sampled 50 times per interval.
#pragma once

#include "analysis/analysis_state.h"

#include <QString>
#include <cstddef>

namespace vortane::analysis {

/// The message for a column too short for the spline (fewer than two values).
QString tooFewForSplineMessage();

/// Solves a three-diagonal system in place: a, b, c are the lower, main and upper diagonals, d the
/// right-hand side, all of one length L; the unknowns are elements 1..L-2, which d receives.
/// Elements 0 and L-1 of d are left as they are; b is used as working storage. Nothing happens
/// for L < 3 or when the lengths differ.
void System_3D(const TArray& a, TArray& b, const TArray& c, TArray& d);

/// Builds and solves the natural-spline system for unit knot spacing over ColumnValues
/// (ValueCount values) and fills SplineA, Coefs (the linear coefficients), SplineC and SplineD,
/// each of N elements, element i describing the interval from knot i-1 to knot i.
void SetSystem3D(AnalysisState& state);

/// The spline on interval i (1..N-1) at u, i-1 <= u <= i.
double F3(const AnalysisState& state, std::size_t i, double u);
/// The spline's derivative per sample on interval i at u.
double F3p(const AnalysisState& state, std::size_t i, double u);

/// spline: replaces the current column by its natural cubic spline, sampled with its derivative
/// 50 times per interval, from 0.02 past each left knot to the right knot: fills the
/// coefficients, SplineValues and SplineDerivatives (computed from them where they are read),
/// SplinePointCount (50 x (N - 1)), SplineMaxAbs, SplineDerivMaxAbs over every sub-point, and
/// leaves PointIndex at N. Two values give the straight line.
/// Throws vortane::Error for fewer than two values, and when its arrays do not fit the free
/// memory (ensureConstructionFits); nothing changes then.
/// Throws the "Floating point overflow" error when a coefficient, sub-point value or derivative
/// is not finite; the coefficients and sub-points are then empty and the scales 0.
void spline(AnalysisState& state);

} // namespace vortane::analysis
