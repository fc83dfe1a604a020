// How a column's values are smoothed before they are drawn: the one representation of the choice
// in the analysis core, the pages, the project records and the command line. The project file's
// codes and the command line's options are converted to and from it where they are read and
// written.
#pragma once

namespace vortane::analysis {

/// The smoothing a curve is drawn with.
enum class Smoothing {
    Lsm,    ///< least-squares polynomial
    Spline, ///< natural cubic spline, 50 sub-points per interval
    None,   ///< the column's own values
};

} // namespace vortane::analysis
