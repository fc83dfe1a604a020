// Least-squares polynomial smoothing of a column.
#pragma once

#include "analysis/analysis_state.h"

#include <QString>
#include <cstddef>

namespace vortane::analysis {

/// The message for a column with no more values than the degree.
QString tooFewForDegreeMessage(int degree);

/// Fits the least-squares polynomial of the given degree to values y[0..n-1] sampled at the point
/// indexes k = 0..n-1 and writes the fit and its derivative per sample at every k.
/// The fit is computed in polynomials orthogonal over the samples, with k mapped onto -1..1, so it
/// stays accurate for a million values at degree 10. coefs receives c0..cm of the same polynomial
/// in powers of k (informative; the values are never evaluated from them).
/// Throws vortane::Error when n <= degree or degree < 0; the outputs are then untouched.
/// Throws the "Floating point overflow" error when a value or derivative of the fit is not
/// finite (values near the ends of the double range); values and derivatives are then empty.
void fitLeastSquares(const double* y, std::size_t n, int degree, TArray& coefs, TArray& values,
                     TArray& derivatives);

/// mnk: smooths ColumnValues (ValueCount values) with the least-squares polynomial of degree m;
/// fills Coefs, LsmValues, LsmDerivatives, LsmMaxAbs and LsmDerivMaxAbs.
/// Throws vortane::Error when the column has no more values than the degree, and when the fit's
/// arrays do not fit the free memory (ensureConstructionFits); nothing changes then.
/// Throws the "Floating point overflow" error when a value or derivative is not finite; the two
/// arrays are then empty and their scales 0, so nothing of the failed fit can be drawn.
void mnk(AnalysisState& state, int m);

} // namespace vortane::analysis
