// What each plot page's Construct draws, as functions of the table and the choices: the column
// read and smoothed into the analysis state, the curves with their scales, titles and captions,
// and the drawing of them at once. The pages call them with their controls' choices and show a
// refusal in a message box; `vortane plot` calls them with its options and reports the refusal.
#pragma once

#include "analysis/analysis_state.h"
#include "analysis/smoothing.h"
#include "analysis/spline_samples.h"
#include "common/chart/series_points.h"
#include "common/table_store.h"
#include "vtnum/vtnum.h"

#include <QString>

#include <cstddef>
#include <utility>

namespace vortane {
class Chart;
class LineSeries;
} // namespace vortane

namespace vortane::plots {

/// Reads column of the table into the analysis state (CM) and smooths it as smoothing says (least
/// squares of degree, the spline, or none). A refusal throws
/// vortane::Error with the text a page shows: a cell that is not a number (the state as it
/// was), "There is no number in column!" (NoNumberFlag set), too short a column for the smoothing.
void readSmoothed(analysis::AnalysisState& state, const TableStore& table, int column,
                  analysis::Smoothing smoothing, int degree);

/// The curve a Schedule construction draws into its slot.
struct SchedulePlot {
    QString title;          ///< "name", "name-L", "name-S", "d(name-L)": the legend entry
    SharedValues values;    ///< the array the curve shows, in place (not for the spline)
    SharedSource source;    ///< the spline's sub-points the curve shows, computed where read
    std::size_t count = 0;  ///< its number of points
    double step = 0.0;      ///< x of point k is k * step (0 for a single value)
    double scale = 0.0;     ///< the points are values divided by it
    double spacing = 0.0;   ///< element j lies at x = j / spacing
    bool spline = false;    ///< the values are the spline's sub-points
    bool drawable = false;  ///< drawn at once (a spline needs two values)
};
/// The Schedule curve of the column just read and smoothed into state; header is the column's
/// name, derivative the "Derivative" choice (ignored without smoothing).
SchedulePlot schedulePlot(const analysis::AnalysisState& state, const QString& header,
                          analysis::Smoothing smoothing, bool derivative);
/// Draws the Schedule curve at once into its slot's series.
void drawSchedule(LineSeries& series, const SchedulePlot& plot);

/// The phase portrait of a column: its smoothed derivative against its smoothed values.
struct PhasePlot {
    QString title;            ///< "name-LSM" or "name-Spline": the curve, the horizontal caption
    QString derivativeTitle;  ///< "d(name-LSM)": the vertical caption
    SharedValues values;      ///< the smoothed values (least squares)
    SharedValues derivatives; ///< their derivatives (least squares)
    SharedSource valueSource;      ///< the spline's values, computed where read
    SharedSource derivativeSource; ///< the spline's derivatives, computed where read
    double valueScale = 0.0;
    double derivativeScale = 0.0;
    std::size_t points = 0;   ///< the number of points
    bool spline = false;
};
/// The portrait of the column just read and smoothed into state (by least squares when lsm,
/// by the spline otherwise). Sets the bounds of the second chart's two curves in state's
/// RangeMax and RangeMin (slots 0 and 1; a curve constant up to rounding gets equal bounds).
PhasePlot phasePlot(analysis::AnalysisState& state, const QString& header, bool lsm);
/// Draws the portrait at once.
void drawPhase(LineSeries& portrait, const PhasePlot& plot);
/// Draws the values (red) and the derivatives (blue) of the portrait at once as time plots
/// between the bounds in state.
void drawPhaseSchedules(LineSeries& red, LineSeries& blue, const PhasePlot& plot,
                        const analysis::AnalysisState& state);

// The array bounds and scalings of vtnum stay visible beside the curve's own below.
using ::Maxa;
using ::Maxm;
using ::Mina;
using ::Normir;
using ::NormirMM;

/// A smoothed curve of a pseudo-phase portrait or of "5 Schedules": least squares' (or the
/// column's own) values as an array, the spline's sub-points computed from its coefficients where
/// they are read, so a spline of a million values costs its coefficients, not 50 million values.
class SmoothedCurve {
public:
    /// No points.
    SmoothedCurve() = default;
    /// The values of an array.
    explicit SmoothedCurve(TArray values) : values_(std::move(values)) {}
    /// The spline's sub-points.
    explicit SmoothedCurve(analysis::SplineSamples samples)
        : samples_(std::move(samples)), spline_(true) {}

    /// The number of points.
    std::size_t size() const { return spline_ ? samples_.size() : values_.size(); }
    /// Whether there are none.
    bool empty() const { return size() == 0; }
    /// Whether these are the spline's sub-points.
    bool spline() const { return spline_; }
    /// Point k (k < size()).
    double operator[](std::size_t k) const { return spline_ ? samples_[k] : values_[k]; }
    /// The array of a curve that is not the spline's.
    const TArray& values() const { return values_; }
    /// The spline's sub-points (none for another curve).
    const analysis::SplineSamples& samples() const { return samples_; }
    /// The spline's sub-points from first on, for a series that computes them where it reads them.
    SharedSource source(std::size_t first = 0) const;

private:
    TArray values_;
    analysis::SplineSamples samples_;
    bool spline_ = false;
};
/// Maxa of the first count points (0 for none).
double Maxa(const SmoothedCurve& curve, std::size_t count);
/// Maxm of the first count points (0 for none).
double Maxm(const SmoothedCurve& curve, std::size_t count);
/// Mina of the first count points (0 for none).
double Mina(const SmoothedCurve& curve, std::size_t count);
/// Normir of point index.
double Normir(const SmoothedCurve& curve, std::size_t index, double scale);
/// NormirMM of point index.
double NormirMM(const SmoothedCurve& curve, std::size_t index, double upper, double lower);

/// The two smoothed columns of a pseudo-phase portrait (the page keeps them for its animation).
struct PseudoCurves {
    SmoothedCurve x;
    SmoothedCurve y;
    double xMaxAbs = 0.0;
    double yMaxAbs = 0.0;
};
/// The texts of a pseudo-phase portrait.
struct PseudoPlot {
    QString title;    ///< "Y (X)", the curve's title
    QString xCaption; ///< "X-LSM": the horizontal axis's caption
    QString yCaption; ///< "Y-LSM": the vertical axis's caption
    QString xLegend;  ///< "X max= 190.2": the red curve's caption
    QString yLegend;  ///< "Y max= 5": the blue curve's caption
};
/// Reads the X and the Y column (named xText and yText) and smooths both (least squares of degree
/// when lsm, the spline otherwise) into curves, which are filled as far as the construction got
/// (X before Y). The portrait has as many points as Y has values: an X column as long or longer
/// is smoothed whole (its further values are not drawn), a shorter one cuts Y to its length. Sets the bounds of the second
/// chart's curves in state's RangeMax and RangeMin (slots 0 and 1). A refusal throws
/// vortane::Error as readSmoothed does.
PseudoPlot constructPseudo(analysis::AnalysisState& state, const TableStore& table, int xColumn,
                           int yColumn, const QString& xText, const QString& yText, bool lsm,
                           int degree, PseudoCurves& curves);
/// The number of values behind a smoothed curve of a pseudo-phase portrait: the curve's own
/// length for least squares, one more than its intervals for the spline.
std::size_t pseudoValueCount(const SmoothedCurve& curve, bool lsm);
/// The points of a smoothed curve that a shift of `shift` values moves it by: one per value
/// for least squares, a whole interval of sub-points per value for the spline.
std::size_t pseudoPointShift(std::size_t shift, bool lsm);
/// The points of a portrait of x(i) against y(i + pointShift): as many as both curves give.
std::size_t pseudoPointCount(const SmoothedCurve& x, const SmoothedCurve& y,
                             std::size_t pointShift);
/// The same for curves kept as arrays.
std::size_t pseudoPointCount(const TArray& x, const TArray& y, std::size_t pointShift);
/// Throws vortane::Error when a shift of the Y column by `shift` values leaves less than half of
/// its `values` values paired.
void checkPseudoShift(std::size_t shift, std::size_t values);
/// Names the shift in the portrait's title and its Y caption: "Y (X), shift 17"; a shift of 0
/// leaves them as they are.
void nameShift(PseudoPlot& plot, std::size_t shift);
/// Draws the pseudo-phase portrait of the smoothed X and Y curves at once, each scaled by its
/// Maxa: x(i) against y(i + pointShift) (see pseudoPointShift).
void drawPseudo(LineSeries& portrait, const SmoothedCurve& x, double xMaxAbs,
                const SmoothedCurve& y, double yMaxAbs, std::size_t pointShift = 0);
/// Draws the X (red) and Y (blue) curves at once as time plots between the bounds in state, Y
/// moved back by pointShift as the portrait pairs them.
void drawPseudoSchedules(LineSeries& red, LineSeries& blue, const SmoothedCurve& x,
                         const SmoothedCurve& y, const analysis::AnalysisState& state,
                         std::size_t pointShift = 0);

/// One curve of "5 Schedules".
struct FiveCurve {
    SmoothedCurve values; ///< the smoothed column (the spline's sub-points)
    double upper = 0.0; ///< Maxm of values
    double lower = 0.0; ///< Mina of values
    QString name;       ///< the first property label: the column's name
    QString maximum;    ///< the second property label: the column's maximum
};
/// Reads column (named name) and smooths it as readSmoothed does for a chart of "5 Schedules";
/// leaves state's PointIndex at the number of values taken. Throws vortane::Error as
/// readSmoothed does.
FiveCurve fiveCurve(analysis::AnalysisState& state, const TableStore& table, int column,
                    const QString& name, analysis::Smoothing smoothing, int degree);
/// Gives a chart of "5 Schedules" the time range of its curve and shows its time grid.
void showFiveFrame(Chart& chart, const FiveCurve& curve);
/// Draws a curve of "5 Schedules" whole, as its animation leaves it at the end: point i at
/// x = i, scaled between the curve's bounds.
void drawFiveCurve(LineSeries& series, const FiveCurve& curve);

} // namespace vortane::plots
