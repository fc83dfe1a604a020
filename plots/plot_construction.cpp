/*
 * Turns table columns into curves and hands them to the chart's line series. A column is read into
 * the shared AnalysisState, smoothed there by least squares or a spline, and described by a plot
 * structure or a SmoothedCurve; the draw functions then scale and show that. The state is a
 * workspace that the next column overwrites, so results needed later are taken out first. RangeMax
 * and RangeMin carry the bounds from the construction to the functions drawing the two schedules,
 * with index 0 for the first curve and 1 for the second, so nothing may rebuild them in between.
 */
#include "plots/plot_construction.h"

#include "analysis/column_values.h"
#include "analysis/construction_memory.h"
#include "analysis/lsm.h"
#include "analysis/spline.h"
#include "common/chart/chart.h"
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "plots/spline_source.h"

#include <QCoreApplication>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace vortane::plots {

namespace an = vortane::analysis;

namespace {

// Bounds of a curve that is constant up to rounding (the derivative of a straight line) are made
// equal: scaled between them, the rounding noise would fill the whole -1..1 band.
void settleBounds(double& upper, double& lower) {
    // The tolerance is relative to the larger magnitude: bounds 2 and 2 - 1e-12 differ by less
    // than 2e-10 and become equal, while 1e-12 and 0 stay apart. Two zeros also count as equal.
    const double size = std::max(std::abs(upper), std::abs(lower));
    if (upper - lower <= 1e-10 * size)
        lower = upper;
}

// Turns a column without usable numbers into an exception, so the callers below can go on without
// checking a result.
void readColumn(an::AnalysisState& A, const TableStore& table, int column) {
    if (!an::CM(A, table, column))
        throw Error(an::noNumberMessage());
}

/// The first count values of source, with PointIndex left at their number (as the pages copy).
TArray firstValues(an::AnalysisState& A, const TArray& source, std::size_t count) {
    TArray values(count);
    // Limits the copy to what source really holds, and PointIndex gets this number even when count
    // is larger.
    const std::size_t n = std::min(count, source.size());
    std::copy_n(source.begin(), n, values.begin());
    A.PointIndex = n;
    return values;
}

// A spline's sub-points from first on, as many as are left.
class ShiftedSource final : public ValueSource {
public:
    ShiftedSource(SharedSource whole, std::size_t first) : whole_(std::move(whole)), first_(first) {}
    std::size_t size() const override {
        // The comparison comes first because the sizes are unsigned: a start beyond the end would
        // wrap to a huge count instead of giving 0.
        return whole_->size() > first_ ? whole_->size() - first_ : 0;
    }
    void fill(std::size_t first, std::size_t count, double* out) const override {
        // Positions are relative to the shift: with first_ = 20, a request from 5 reads the whole
        // source from 25. There is no range check here, so the caller has to stay within size().
        whole_->fill(first_ + first, count, out);
    }

private:
    // Shared ownership keeps the underlying source alive as long as a series holds this view of
    // it.
    SharedSource whole_;
    std::size_t first_;
};

/// Smooths the column just read into a curve of its own: least squares or the spline.
SmoothedCurve smoothedCurve(an::AnalysisState& A, bool lsm, int degree) {
    // Least squares' copy comes on top of its own arrays: both are asked for before either
    // starts. The spline's curve shares the coefficients the state keeps.
    const std::size_t n = std::min(A.ValueCount, A.ColumnValues.size());
    // Only least squares pays for a copy: 1000 values add 1000 * sizeof(double) bytes to the
    // memory asked for.
    const std::uint64_t copy = lsm ? std::uint64_t(n) * sizeof(double) : 0;
    const int values = static_cast<int>(n); // a column's rows are counted in int
    an::ensureConstructionFits(
        (lsm ? an::lsmMemory(n) : an::splineMemory(n)) + copy,
        QCoreApplication::translate("Plots", "the curve of %n values", nullptr, values));
    if (lsm) {
        an::mnk(A, degree);
        // The curve gets its own values because the next column's fit overwrites LsmValues;
        // constructPseudo needs the X curve after Y has been smoothed.
        return SmoothedCurve(firstValues(A, A.LsmValues, A.ValueCount));
    }
    an::spline(A);
    // Here PointIndex counts the spline's points, whereas the least squares branch sets it to the
    // number of column values.
    A.PointIndex = A.SplineValues.size();
    return SmoothedCurve(A.SplineValues);
}

} // namespace

// Meant for spline curves, since it reads the samples; the draw functions here test spline()
// before calling it. Without a shift the source is returned unwrapped, which saves a call for each
// fill.
SharedSource SmoothedCurve::source(std::size_t first) const {
    SharedSource whole = splineSource(samples_);
    if (first == 0)
        return whole;
    return std::make_shared<const ShiftedSource>(std::move(whole), first);
}

double Maxa(const SmoothedCurve& c, std::size_t count) {
    // The leading :: selects the global function for plain values, which the overload of the same
    // name in this namespace hides from ordinary lookup. The spline branch passes over the
    // sub-points on every call, so setCurveBounds is the better way to get several bounds at once.
    return c.spline() ? an::splineExtent(c.samples(), count).maxAbs : ::Maxa(c.values(), count);
}

double Maxm(const SmoothedCurve& c, std::size_t count) {
    return c.spline() ? an::splineExtent(c.samples(), count).max : ::Maxm(c.values(), count);
}

double Mina(const SmoothedCurve& c, std::size_t count) {
    return c.spline() ? an::splineExtent(c.samples(), count).min : ::Mina(c.values(), count);
}

double Normir(const SmoothedCurve& c, std::size_t index, double scale) {
    // For a spline, index counts sub-points and not column values, so a shift has to go through
    // pseudoPointShift first.
    return c.spline() ? an::Normir(c.samples(), index, scale) : ::Normir(c.values(), index, scale);
}

double NormirMM(const SmoothedCurve& c, std::size_t index, double upper, double lower) {
    // The upper bound comes before the lower one here, the reverse of ValueScale::between.
    return c.spline() ? an::NormirMM(c.samples(), index, upper, lower)
                      : ::NormirMM(c.values(), index, upper, lower);
}

// Leaves its results in A, where schedulePlot and phasePlot pick them up; they must be called with
// the same smoothing, or they would read arrays this call did not fill. With no smoothing only the
// column itself is read.
void readSmoothed(an::AnalysisState& A, const TableStore& table, int column,
                  an::Smoothing smoothing, int degree) {
    readColumn(A, table, column);
    if (smoothing == an::Smoothing::Lsm)
        an::mnk(A, degree);
    else if (smoothing == an::Smoothing::Spline)
        an::spline(A);
}

SchedulePlot schedulePlot(const an::AnalysisState& A, const QString& header,
                          an::Smoothing smoothing, bool derivative) {
    const bool spline = smoothing == an::Smoothing::Spline;
    const bool lsm = smoothing == an::Smoothing::Lsm;
    // Without smoothing there is no derivative to show, so the request is dropped and the column
    // itself is drawn. Clearing it here also keeps the "d(...)" out of the title.
    derivative = derivative && (spline || lsm);
    SchedulePlot p;
    p.title = header;
    if (lsm)
        p.title += QStringLiteral("-L");
    else if (spline)
        p.title += QStringLiteral("-S");
    // The suffix is already in place, so a column X smoothed by least squares gives "d(X-L)".
    if (derivative)
        p.title = QStringLiteral("d(") + p.title + QStringLiteral(")");
    p.spline = spline;
    if (spline) {
        p.source = splineSource(derivative ? A.SplineDerivatives : A.SplineValues);
        p.count = A.SplinePointCount;
        // The spline divides by the number of points and not by one less, so its last point lies
        // one step short of x = 1. Four points would lie at 0, 0.25, 0.5 and 0.75.
        p.step = 1.0 / static_cast<double>(p.count);
        p.scale = derivative ? A.SplineDerivMaxAbs : A.SplineMaxAbs;
        p.spacing = static_cast<double>(A.SplinePointCount);
        // A spline needs at least two values; with fewer, drawSchedule sets the title and draws
        // nothing.
        p.drawable = A.ValueCount > 1;
    } else {
        // The same choice is made again for the scale below; the two must agree, or a curve would
        // be divided by the maximum of another.
        const an::SharedArray& drawn =
            lsm ? (derivative ? A.LsmDerivatives : A.LsmValues) : A.ColumnValues;
        p.values = drawn.share();
        const std::size_t n = A.ValueCount;
        p.count = n;
        // A single value is drawn at x = 0 rather than dividing by n - 1 = 0.
        p.step = n > 1 ? 1.0 / static_cast<double>(n - 1) : 0.0;
        p.scale = !lsm ? A.ValueMaxAbs : derivative ? A.LsmDerivMaxAbs : A.LsmMaxAbs;
        // Raising n to at least 1 before subtracting keeps an empty column at 0 instead of
        // wrapping the unsigned value.
        p.spacing = static_cast<double>(std::max<std::size_t>(n, 1) - 1);
        p.drawable = true;
    }
    return p;
}

// The title is set even when nothing can be drawn, so the series is still named after the current
// column.
void drawSchedule(LineSeries& series, const SchedulePlot& p) {
    series.setTitle(p.title);
    if (p.drawable && p.spline)
        series.showEvenlySpaced(p.source, p.count, p.step, ValueScale::dividedBy(p.scale));
    else if (p.drawable)
        series.showEvenlySpaced(p.values, p.count, p.step, ValueScale::dividedBy(p.scale));
}

// Expects the column to be smoothed already by the method that lsm names. Besides returning the
// plot it writes the bounds in A that drawPhaseSchedules reads, index 0 for the values and 1 for
// the derivatives.
PhasePlot phasePlot(an::AnalysisState& A, const QString& header, bool lsm) {
    PhasePlot p;
    p.title = header + (lsm ? QStringLiteral("-LSM") : QStringLiteral("-Spline"));
    p.derivativeTitle = QStringLiteral("d(") + p.title + QStringLiteral(")");
    p.valueScale = lsm ? A.LsmMaxAbs : A.SplineMaxAbs;
    p.derivativeScale = lsm ? A.LsmDerivMaxAbs : A.SplineDerivMaxAbs;
    p.points = lsm ? A.ValueCount : A.SplinePointCount;
    p.spline = !lsm;
    if (lsm) {
        p.values = A.LsmValues.share();
        p.derivatives = A.LsmDerivatives.share();
        A.RangeMax[0] = Maxm(A.LsmValues, p.points);
        A.RangeMax[1] = Maxm(A.LsmDerivatives, p.points);
        A.RangeMin[0] = Mina(A.LsmValues, p.points);
        A.RangeMin[1] = Mina(A.LsmDerivatives, p.points);
    } else {
        p.valueSource = splineSource(A.SplineValues);
        p.derivativeSource = splineSource(A.SplineDerivatives);
        // One pass gives both bounds of a curve; separate Maxm and Mina calls would compute the
        // sub-points twice.
        const an::SplineExtent v = an::splineExtent(A.SplineValues, p.points);
        const an::SplineExtent d = an::splineExtent(A.SplineDerivatives, p.points);
        A.RangeMax[0] = v.max;
        A.RangeMax[1] = d.max;
        A.RangeMin[0] = v.min;
        A.RangeMin[1] = d.min;
    }
    // Done after both branches so that either kind of curve gets it. A straight line has a
    // constant derivative, the usual case for index 1.
    settleBounds(A.RangeMax[0], A.RangeMin[0]);
    settleBounds(A.RangeMax[1], A.RangeMin[1]);
    return p;
}

// Each point has the value as x and the derivative as y, each divided by its own largest
// magnitude, so the portrait stays within -1..1 on both axes.
void drawPhase(LineSeries& portrait, const PhasePlot& p) {
    if (p.spline)
        portrait.showPairs(p.valueSource, ValueScale::dividedBy(p.valueScale), p.derivativeSource,
                           ValueScale::dividedBy(p.derivativeScale), p.points);
    else
        portrait.showPairs(p.values, ValueScale::dividedBy(p.valueScale), p.derivatives,
                           ValueScale::dividedBy(p.derivativeScale), p.points);
}

// A must still hold the bounds that phasePlot left for this same p. Unlike the portrait, each
// curve is stretched between its own minimum and maximum, and x is the point's index because the
// step is 1.
void drawPhaseSchedules(LineSeries& red, LineSeries& blue, const PhasePlot& p,
                        const an::AnalysisState& A) {
    const ValueScale redScale = ValueScale::between(A.RangeMin[0], A.RangeMax[0]);
    const ValueScale blueScale = ValueScale::between(A.RangeMin[1], A.RangeMax[1]);
    if (p.spline) {
        red.showEvenlySpaced(p.valueSource, p.points, 1.0, redScale);
        blue.showEvenlySpaced(p.derivativeSource, p.points, 1.0, blueScale);
    } else {
        red.showEvenlySpaced(p.values, p.points, 1.0, redScale);
        blue.showEvenlySpaced(p.derivatives, p.points, 1.0, blueScale);
    }
}

namespace {

// Maxa, Maxm and Mina of the whole curve; the spline's in one pass over its sub-points.
void setCurveBounds(const SmoothedCurve& c, double& maxAbs, double& upper, double& lower) {
    // The early return spares a spline the three separate passes that the calls below would make.
    if (c.spline()) {
        const an::SplineExtent e = an::splineExtent(c.samples(), c.size());
        maxAbs = e.maxAbs;
        upper = e.max;
        lower = e.min;
        return;
    }
    maxAbs = Maxa(c, c.size());
    upper = Maxm(c, c.size());
    lower = Mina(c, c.size());
}

} // namespace

PseudoPlot constructPseudo(an::AnalysisState& A, const TableStore& table, int xColumn,
                           int yColumn, const QString& xText, const QString& yText, bool lsm,
                           int degree, PseudoCurves& curves) {
    PseudoPlot p;
    p.title = yText + QStringLiteral(" (") + xText + QStringLiteral(")");
    A.NoNumberFlag = false;
    readColumn(A, table, xColumn);
    // Moved out before the Y column is read, because both reads use the same ColumnValues.
    TArray xValues = std::move(A.ColumnValues);
    A.NoNumberFlag = false;
    readColumn(A, table, yColumn);
    TArray yValues = std::move(A.ColumnValues);
    // Points pair the values of one index, as many as the Y column has. A longer X column is
    // smoothed and scaled whole, and its values beyond Y's are not drawn; a shorter one leaves Y
    // values without a partner, and both columns are smoothed over the common length.
    if (xValues.size() < yValues.size())
        yValues.resize(xValues.size());
    // Puts a column back into the state as if it had just been read, since the smoothing works on
    // A. The count and the maximum are set anew because Y may have been cut.
    auto take = [&](TArray&& column) {
        const std::size_t n = column.size();
        A.ColumnValues = std::move(column);
        A.ValueCount = n;
        A.ValueMaxAbs = Maxa(A.ColumnValues, n);
    };

    take(std::move(xValues));
    // The legend shows the maximum of the column's own values, not of the smoothed curve, which
    // may peak higher or lower.
    p.xLegend = xText + QStringLiteral(" max= ") + FloatToStr(Maxm(A.ColumnValues, A.ValueCount));
    curves.x = smoothedCurve(A, lsm, degree);
    // Has to follow the smoothing of X directly into index 0. Y then reuses the state's arrays and
    // fills index 1, and A is left holding Y's column.
    setCurveBounds(curves.x, curves.xMaxAbs, A.RangeMax[0], A.RangeMin[0]);

    take(std::move(yValues));
    p.yLegend = yText + QStringLiteral(" max= ") + FloatToStr(Maxm(A.ColumnValues, A.ValueCount));
    curves.y = smoothedCurve(A, lsm, degree);
    setCurveBounds(curves.y, curves.yMaxAbs, A.RangeMax[1], A.RangeMin[1]);

    const QString suffix = lsm ? QStringLiteral("-LSM") : QStringLiteral("-Spline");
    p.xCaption = xText + suffix;
    p.yCaption = yText + suffix;
    return p;
}

// Converts a curve's points back to column values: a spline of 4 * SplineSubPoints points spans 4
// intervals and so 5 values. An empty curve gives 0, which the formula would turn into 1.
std::size_t pseudoValueCount(const SmoothedCurve& curve, bool lsm) {
    if (lsm || curve.empty())
        return curve.size();
    return curve.size() / an::SplineSubPoints + 1;
}

std::size_t pseudoPointShift(std::size_t shift, bool lsm) {
    // A shift of 3 values is 3 * SplineSubPoints places along a spline, but 3 places along a least
    // squares curve.
    return lsm ? shift : shift * an::SplineSubPoints;
}

std::size_t pseudoPointCount(const SmoothedCurve& x, const SmoothedCurve& y,
                             std::size_t pointShift) {
    // Point i pairs X at i with Y at i + pointShift, so both must exist. With 100 points each and
    // a shift of 20 there are 80 pairs; a shift reaching the end of Y gives 0 rather than an
    // unsigned wrap.
    return y.size() > pointShift ? std::min(x.size(), y.size() - pointShift) : 0;
}

std::size_t pseudoPointCount(const TArray& x, const TArray& y, std::size_t pointShift) {
    return y.size() > pointShift ? std::min(x.size(), y.size() - pointShift) : 0;
}

void checkPseudoShift(std::size_t shift, std::size_t values) {
    // Both numbers count column values, not sub-points. The half is rounded down: 7 values allow a
    // shift of up to 3, and a single value allows only 0.
    if (shift > values / 2)
        throw Error(QCoreApplication::translate(
                        "PseudoPhase", "The shift %1 is more than half of the %2 values of the "
                                       "Y column: at most %3 is possible.")
                        .arg(qulonglong(shift))
                        .arg(qulonglong(values))
                        .arg(qulonglong(values / 2)));
}

// Only the title and the Y caption change, since the shift moves along Y alone. Calling it twice
// on one plot would append the shift twice.
void nameShift(PseudoPlot& plot, std::size_t shift) {
    if (shift == 0)
        return;
    const QString shifted = QCoreApplication::translate("PseudoPhase", "%1, shift %2");
    plot.title = shifted.arg(plot.title).arg(qulonglong(shift));
    plot.yCaption = shifted.arg(plot.yCaption).arg(qulonglong(shift));
}

void drawPseudo(LineSeries& portrait, const SmoothedCurve& x, double xMaxAbs,
                const SmoothedCurve& y, double yMaxAbs, std::size_t pointShift) {
    const std::size_t points = pseudoPointCount(x, y, pointShift);
    // Sources are used only for an empty series; one that already holds points gets the new ones
    // through addPoints below.
    if (x.spline() && y.spline() && portrait.count() == 0) {
        // Sub-points computed where the chart reads them: the portrait holds no array.
        portrait.showPairs(x.source(), ValueScale::dividedBy(xMaxAbs), y.source(pointShift),
                           ValueScale::dividedBy(yMaxAbs), points);
        return;
    }
    portrait.addPoints(points, [&](std::size_t i) {
        return QPointF(Normir(x, i, xMaxAbs), Normir(y, i + pointShift, yMaxAbs));
    });
}

void drawPseudoSchedules(LineSeries& red, LineSeries& blue, const SmoothedCurve& x,
                         const SmoothedCurve& y, const an::AnalysisState& A,
                         std::size_t pointShift) {
    const std::size_t points = pseudoPointCount(x, y, pointShift);
    // Both series must be empty for the sources to be used, so the two curves always go the same
    // way.
    if (x.spline() && y.spline() && red.count() == 0 && blue.count() == 0) {
        // The bounds are those of the whole curves, set by constructPseudo, so changing the shift
        // moves the Y curve without rescaling it.
        red.showEvenlySpaced(x.source(), points, 1.0,
                             ValueScale::between(A.RangeMin[0], A.RangeMax[0]));
        blue.showEvenlySpaced(y.source(pointShift), points, 1.0,
                              ValueScale::between(A.RangeMin[1], A.RangeMax[1]));
        return;
    }
    red.addPoints(points, [&](std::size_t i) {
        return QPointF(static_cast<double>(i), NormirMM(x, i, A.RangeMax[0], A.RangeMin[0]));
    });
    blue.addPoints(points, [&](std::size_t i) {
        return QPointF(static_cast<double>(i),
                       NormirMM(y, i + pointShift, A.RangeMax[1], A.RangeMin[1]));
    });
}

FiveCurve fiveCurve(an::AnalysisState& A, const TableStore& table, int column, const QString& name,
                    an::Smoothing smoothing, int degree) {
    A.NoNumberFlag = false;
    readColumn(A, table, column);
    FiveCurve c;
    // Without smoothing the values are copied out of the state, so several of these curves can be
    // built one after another from the same A.
    if (smoothing == an::Smoothing::None)
        c.values = SmoothedCurve(firstValues(A, A.ColumnValues, A.ValueCount));
    else
        c.values = smoothedCurve(A, smoothing == an::Smoothing::Lsm, degree);
    // Required by setCurveBounds but not kept: this page scales between the lower and upper
    // bounds.
    double maxAbs = 0.0;
    setCurveBounds(c.values, maxAbs, c.upper, c.lower);
    c.name = name;
    // Taken from ColumnValues, so the text gives the column's maximum while c.upper is that of the
    // drawn curve.
    c.maximum = FloatToStr(Maxm(A.ColumnValues, A.ValueCount));
    return c;
}

void showFiveFrame(Chart& chart, const FiveCurve& c) {
    // The range counts points, sub-points for a spline, and so matches the step of 1 in
    // drawFiveCurve. The last point lies at size - 1, one unit before the right end.
    chart.setFixedRange(Qt::Horizontal, 0.0, static_cast<double>(c.values.size()));
    chart.setGridVisible(Qt::Horizontal, true);
    chart.requestReplot();
}

void drawFiveCurve(LineSeries& series, const FiveCurve& c) {
    // Both ways put point i at x = i and scale it between the same bounds; they differ in whether
    // the series reads a source or receives each point.
    if (c.values.spline() && series.count() == 0) {
        series.showEvenlySpaced(c.values.source(), c.values.size(), 1.0,
                                ValueScale::between(c.lower, c.upper));
        return;
    }
    series.addPoints(c.values.size(), [&](std::size_t i) {
        return QPointF(static_cast<double>(i), NormirMM(c.values, i, c.upper, c.lower));
    });
}

} // namespace vortane::plots
