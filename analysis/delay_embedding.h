// Choosing the shift of a delay-coordinate portrait, x(i) against x(i + k): the average mutual
// information of a column with itself shifted by k, and its autocorrelation.
#pragma once

#include "vtnum/vtnum.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace vortane::analysis {

/// The number of equal-width bins the information is counted in for a column of n values:
/// Sturges' rule, ceil(log2 n) + 1, at least 2.
int informationBins(std::size_t n);

/// The largest shift the suggestion looks at for a column of n values: half the column, and no
/// more than 5,000 samples (a first minimum lies within a few periods of the slowest motion; past
/// that the search would cost more than it could find).
std::size_t suggestionRange(std::size_t n);

/// The average mutual information, in bits, of the first n - k values of x with the last n - k
/// for k = 0 .. maxShift (elements beyond n - 2 are not computed: the curve is shorter then).
/// Both come from the same equal-width bins over the column's range; element 0 is the entropy of
/// the binned column. Computed on several threads for long columns.
std::vector<double> mutualInformation(const TArray& x, std::size_t maxShift);

/// The first k in 1 .. curve.size() - 2 where the curve has a local minimum (lower than at
/// k - 1, not higher than at k + 1); none when it keeps falling or rising.
std::optional<std::size_t> firstMinimum(const std::vector<double>& curve);

/// The autocorrelation of x at shifts 0 .. maxShift: the sum of the products of deviations from
/// the mean over the n - k pairs, divided by the sum of squared deviations (1 at k = 0). Empty for
/// a constant column.
std::vector<double> autocorrelation(const TArray& x, std::size_t maxShift);

/// The first shift where the autocorrelation reaches zero: the first k >= 1 with a value <= 0, or
/// k - 1 when that one lies nearer zero (but not 0). None when it stays above zero.
std::optional<std::size_t> firstZero(const std::vector<double>& correlation);

/// Which rule gave a suggested shift.
enum class ShiftRule {
    InformationMinimum, ///< the first minimum of the mutual information
    AutocorrelationZero, ///< the first zero of the autocorrelation (no minimum in range)
    None,                ///< neither: the column keeps its information and correlation
};

/// A suggested shift and the rule that gave it (shift 0 for ShiftRule::None).
struct SuggestedShift {
    std::size_t shift = 0;
    ShiftRule rule = ShiftRule::None;
};

/// The shift for a delay-coordinate portrait of x: the first minimum of the mutual information
/// up to maxShift, else the first zero of the autocorrelation up to maxShift. The information is
/// computed in batches and stops at its first minimum, so a column with an early one costs a few
/// passes, whatever maxShift is.
SuggestedShift suggestShift(const TArray& x, std::size_t maxShift);

} // namespace vortane::analysis
