// The numpy/scipy reference cases kept in tests/data/analysis/reference.txt.
#pragma once

#include "vtnum/vtnum.h"
#include "analysis/analysis_state.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vortane::analysis::test {

/// One reference point: the sample (or sub-point) index, the value and the derivative.
struct ReferencePoint {
    std::size_t index;
    double value;
    double derivative;
};

/// One reference case of the file.
struct ReferenceCase {
    std::string kind; ///< "lsm" or "spline"
    std::string name;
    int generator = 0;
    std::size_t n = 0;
    int degree = 0; ///< lsm only
    std::vector<ReferencePoint> points;
};

/// The cases of the reference file; fails the calling test when it cannot be read.
std::vector<ReferenceCase> loadReferenceCases();

/// The generated column of the reference script: the same integer formulas, so the same doubles.
TArray column(int generator, std::size_t n);

/// A state holding just this column, as CM leaves it.
inline AnalysisState stateWith(const TArray& values) {
    AnalysisState s;
    s.ColumnValues = values;
    s.ValueCount = values.size();
    return s;
}

} // namespace vortane::analysis::test
