// The points of a chart series: either its own, appended one by one (animations) or in blocks,
// or arrays of values computed elsewhere and read in place, so that a curve of tens of millions
// of points costs no memory of its own.
#pragma once

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace vortane {

/// An array of values a series reads in place. Its owner must never change it while it is shared
/// (copy on write), so a curve keeps showing what it was given.
using SharedValues = std::shared_ptr<const std::vector<double>>;

/// Values a series computes where it reads them instead of keeping them: a curve of tens of
/// millions of points kept as the formula they come from. Its values never change.
class ValueSource {
public:
    virtual ~ValueSource() = default;
    /// The number of values.
    virtual std::size_t size() const = 0;
    /// Values first .. first + count - 1 (all below size()) into out.
    virtual void fill(std::size_t first, std::size_t count, double* out) const = 0;
    /// Value k (k < size()).
    double at(std::size_t k) const {
        double v = 0.0;
        fill(k, 1, &v);
        return v;
    }
};
/// A source a series reads, shared with whoever made it.
using SharedSource = std::shared_ptr<const ValueSource>;

/// Where an array element lands on an axis: factor * (v - lower) / range + offset, and 0 when
/// that is not a finite number.
struct ValueScale {
    double lower = 0.0;  ///< subtracted first
    double range = 1.0;  ///< divided by next
    double factor = 1.0; ///< multiplies the difference before the division
    double offset = 0.0; ///< added last

    /// v / scale; every value on 0 when scale is 0 or not finite.
    static ValueScale dividedBy(double scale);
    /// lower on -1 and upper on 1, linearly; every value on 0 when they are equal or not finite.
    static ValueScale between(double lower, double upper);

    /// The coordinate of value v.
    double operator()(double v) const {
        const double p = factor * (v - lower) / range + offset;
        return std::isfinite(p) ? p : 0.0;
    }
};

/// The points of one series, indexed from 0 in the order the series keeps them.
class SeriesPoints {
public:
    /// Where the points come from.
    enum class Source {
        Own,          ///< points of its own
        EvenlySpaced, ///< x = k * step, y from one array
        Pairs,        ///< x and y from two arrays, in insertion order
    };

    /// Points kept sorted by x (ascending) or in the order they come.
    explicit SeriesPoints(bool sortedByX) : sortedByX_(sortedByX) {}

    /// The number of points.
    std::size_t size() const { return source_ == Source::Own ? own_.size() : count_; }
    /// Point k (0 <= k < size()).
    QPointF at(std::size_t k) const { return {x(k), y(k)}; }
    /// The x of point k.
    double x(std::size_t k) const {
        switch (source_) {
        case Source::Own:
            return own_[k].x();
        case Source::EvenlySpaced:
            return static_cast<double>(k) * step_;
        case Source::Pairs:
            break;
        }
        return xScale_(xValues_ ? (*xValues_)[k] : xSource_->at(k));
    }
    /// The y of point k.
    double y(std::size_t k) const {
        return source_ == Source::Own ? own_[k].y()
                                      : yScale_(yValues_ ? (*yValues_)[k] : ySource_->at(k));
    }
    /// The unscaled y value of point k read in place (EvenlySpaced, Pairs).
    double yValue(std::size_t k) const { return yValues_ ? (*yValues_)[k] : ySource_->at(k); }

    /// Calls f(first, n, values) for the unscaled y values of points from .. to - 1 (EvenlySpaced,
    /// Pairs), a block at a time, in order, until f returns false; false then.
    template <class F>
    bool yBlocks(std::size_t from, std::size_t to, F&& f) const {
        return blocks(yValues_, ySource_.get(), from, to, f);
    }
    /// Calls f(k, x, y) for the points from .. to - 1 in order until it returns false; false
    /// then. Values computed where they are read are computed a block at a time.
    template <class F>
    bool eachPoint(std::size_t from, std::size_t to, F&& f) const {
        switch (source_) {
        case Source::Own:
            for (std::size_t k = from; k < to; ++k)
                if (!f(k, own_[k].x(), own_[k].y()))
                    return false;
            return true;
        case Source::EvenlySpaced:
            return yBlocks(from, to, [&](std::size_t first, std::size_t n, const double* y) {
                for (std::size_t q = 0; q < n; ++q)
                    if (!f(first + q, static_cast<double>(first + q) * step_, yScale_(y[q])))
                        return false;
                return true;
            });
        case Source::Pairs:
            break;
        }
        return blocks(xValues_, xSource_.get(), from, to,
                      [&](std::size_t first, std::size_t n, const double* x) {
                          // An array of x beside computed y comes in one block: y splits it.
                          return blocks(yValues_, ySource_.get(), first, first + n,
                                        [&](std::size_t yFirst, std::size_t m, const double* y) {
                                            const double* xs = x + (yFirst - first);
                                            for (std::size_t q = 0; q < m; ++q)
                                                if (!f(yFirst + q, xScale_(xs[q]), yScale_(y[q])))
                                                    return false;
                                            return true;
                                        });
                      });
    }

    /// Removes every point (and lets go of any shared array).
    void clear();
    /// Appends one point; a series sorted by x puts it after the points whose x is not larger.
    void append(const QPointF& p);
    /// Appends n points (pointAt(k) gives point k); a series sorted by x keeps them in x order,
    /// equal x in the order they come.
    void append(std::size_t n, const std::function<QPointF(std::size_t)>& pointAt);
    /// Replaces the points by count points read in place: x = k * step (step > 0), y =
    /// scale(values[k]). The count is cut to the array's size.
    void showEvenlySpaced(SharedValues values, std::size_t count, double step, ValueScale scale);
    /// The same with values computed where they are read.
    void showEvenlySpaced(SharedSource values, std::size_t count, double step, ValueScale scale);
    /// Replaces the points by count points read in place: x = xScale(xValues[k]), y =
    /// yScale(yValues[k]). A series sorted by x takes them as its own points, sorted.
    void showPairs(SharedValues xValues, ValueScale xScale, SharedValues yValues, ValueScale yScale,
                   std::size_t count);
    /// The same with values computed where they are read.
    void showPairs(SharedSource xValues, ValueScale xScale, SharedSource yValues, ValueScale yScale,
                   std::size_t count);

    /// Where the points come from.
    Source source() const { return source_; }
    /// Whether x never decreases from one point to the next.
    bool xAscending() const {
        return source_ == Source::EvenlySpaced ? step_ >= 0 : source_ == Source::Own && sortedByX_;
    }
    /// The points of their own (Source::Own).
    const std::vector<QPointF>& own() const { return own_; }
    /// The x step of evenly spaced points.
    double step() const { return step_; }
    /// The array the y values come from (EvenlySpaced, Pairs); null for points of their own.
    const double* yData() const { return yValues_ ? yValues_->data() : nullptr; }
    /// The array the x values come from (Pairs).
    const double* xData() const { return xValues_ ? xValues_->data() : nullptr; }
    /// What the y values are computed by, when they are (EvenlySpaced, Pairs); null otherwise.
    const ValueSource* ySource() const { return ySource_.get(); }
    /// What the x values are computed by, when they are (Pairs); null otherwise.
    const ValueSource* xSource() const { return xSource_.get(); }
    /// The scale of the y array.
    const ValueScale& yScale() const { return yScale_; }
    /// The scale of the x array.
    const ValueScale& xScale() const { return xScale_; }

private:
    // Turns arrays read in place into points of their own, before points are appended to them.
    void takeOwnership();
    // After showPairs: a series sorted by x takes the pairs as points of its own, sorted.
    void sortPairs();

    // The values from .. to - 1 of an array in place (one block) or of a source (blocks of a
    // few thousand computed into a buffer of the stack) to f(first, n, values).
    template <class F>
    static bool blocks(const SharedValues& array, const ValueSource* source, std::size_t from,
                       std::size_t to, F&& f) {
        if (from >= to)
            return true;
        if (array)
            return f(from, to - from, array->data() + from);
        constexpr std::size_t block = 2048;
        double buffer[block];
        for (std::size_t k = from; k < to; k += block) {
            const std::size_t n = std::min(block, to - k);
            source->fill(k, n, buffer);
            if (!f(k, n, static_cast<const double*>(buffer)))
                return false;
        }
        return true;
    }

    bool sortedByX_;
    Source source_ = Source::Own;
    std::vector<QPointF> own_;
    SharedValues xValues_, yValues_;
    SharedSource xSource_, ySource_;
    ValueScale xScale_, yScale_;
    double step_ = 1.0;
    std::size_t count_ = 0;
};

} // namespace vortane
