// The sub-points of a spline, kept as its coefficients: a spline of a million values has fifty
// million sub-points, which are computed where they are read instead of being stored.
#pragma once

#include "vtnum/vtnum.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace vortane::analysis {

/// Number of sub-points the spline samples per interval between two neighbouring values.
inline constexpr int SplineSubPoints = 50;

/// The four coefficients of one interval of the spline: at t = u - (right-hand knot), the value
/// is t^3 D + t^2 C + t B + A and the derivative B + 2 C t + 3 D t^2. Left uninitialised when
/// made in bulk: a million of them are written at once, on several threads.
struct SplineInterval {
    double A; ///< the value at the right-hand knot
    double B; ///< the linear coefficient
    double C; ///< the quadratic coefficient
    double D; ///< the cubic coefficient
};
/// The coefficients of a spline's intervals side by side, shared and never changed once made.
using SharedIntervals = std::shared_ptr<const SplineInterval[]>;

/// The spline's values (or derivatives) at its sub-points, 50 per interval from 0.02 past each
/// left knot to the right knot, in order. Copies share the coefficients, which never change:
/// a curve on screen keeps what it was given while the state moves on to the next column.
class SplineSamples {
public:
    /// No sub-points.
    SplineSamples() = default;
    /// The sub-points of count intervals (interval k of the spline is element k - 1), their
    /// values or, with derivative, the derivatives.
    SplineSamples(SharedIntervals intervals, std::size_t count, bool derivative);

    /// The number of sub-points, 50 per interval.
    std::size_t size() const { return count_; }
    /// Whether there are none.
    bool empty() const { return count_ == 0; }
    /// Whether these are the derivatives.
    bool derivative() const { return derivative_; }
    /// Sub-point k (k < size()).
    double operator[](std::size_t k) const;
    /// Sub-points first .. first + count - 1 (all below size()) into out.
    void fill(std::size_t first, std::size_t count, double* out) const;
    /// The first count sub-points (at most size()) as an array of their own.
    TArray toArray(std::size_t count) const;
    /// Every sub-point as an array of its own.
    TArray toArray() const { return toArray(count_); }
    /// The same spline's other samples: the derivatives of the values, or the values of the
    /// derivatives.
    SplineSamples other() const {
        return SplineSamples(intervals_, count_ / SplineSubPoints, !derivative_);
    }

private:
    SharedIntervals intervals_;
    std::size_t count_ = 0;
    bool derivative_ = false;
};

/// The bounds of a spline's sub-points, found in one pass (in parallel for long splines).
struct SplineExtent {
    double maxAbs = 0.0; ///< Maxa
    double max = 0.0;    ///< Maxm
    double min = 0.0;    ///< Mina
    bool finite = true;  ///< whether every sub-point is a finite number
};
/// The extent of the first count sub-points (0 for each bound when there are none).
SplineExtent splineExtent(const SplineSamples& samples, std::size_t count);

/// The scales of a spline: Maxa of its values and of its derivatives over every sub-point.
struct SplineScales {
    double valueMaxAbs = 0.0;      ///< Maxa of the values
    double derivativeMaxAbs = 0.0; ///< Maxa of the derivatives
    bool finite = true;            ///< whether every value and derivative is a finite number
};
/// Writes the coefficients of intervals 1 .. count (A[k], B[k], C[k], D[k] into out[k - 1]) and
/// finds the scales over every sub-point of them, values and derivatives in the same pass (on
/// several threads for long splines). Each thread first calls prepare(first, last) for its
/// share, out[first] .. out[last - 1], which may write the arrays' elements first + 1 .. last.
SplineScales packSpline(const TArray& A, const TArray& B, const TArray& C, const TArray& D,
                        SplineInterval* out, std::size_t count,
                        const std::function<void(std::size_t, std::size_t)>& prepare);

/// Normir for sub-points: samples[index] / scale, 0 for an index out of range or a scale that is
/// 0 or not finite.
double Normir(const SplineSamples& samples, std::size_t index, double scale);
/// NormirMM for sub-points: samples[index] on -1..1 between lower and upper.
double NormirMM(const SplineSamples& samples, std::size_t index, double upper, double lower);

} // namespace vortane::analysis
