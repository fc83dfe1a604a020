// A spline's sub-points as a chart reads them: computed from the coefficients where the chart
// reads them, never stored.
#pragma once

#include "analysis/spline_samples.h"
#include "common/chart/series_points.h"

namespace vortane::plots {

/// The sub-points for a series; the source shares the spline's coefficients, so it keeps showing
/// this spline while the state moves on.
SharedSource splineSource(const analysis::SplineSamples& samples);

} // namespace vortane::plots
