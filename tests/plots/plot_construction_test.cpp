// What each plot page's Construct draws, computed and drawn without the pages: titles, scales and
// points of the curves, the refusals with the pages' texts, the five schedules' end state.
#include "analysis/column_values.h"
#include "analysis/lsm.h"
#include "analysis/spline.h"
#include "common/chart/chart.h"
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "plots/plot_construction.h"
#include "plots/plot_look.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPalette>

#include <cmath>
#include <functional>

namespace {

namespace an = vortane::analysis;
namespace plots = vortane::plots;

/// A table whose columns are a header and the given cells.
vortane::TableStore tableOf(const std::vector<std::pair<QString, QStringList>>& columns) {
    vortane::TableStore t;
    t.setColumnCount(static_cast<int>(columns.size()));
    qsizetype rows = 0;
    // The header takes row 0, so a column needs one row more than it has cells, and the longest
    // column decides: the seven cells of "Sun" give 8 rows. Rows below a shorter column's last
    // cell are never written.
    for (const auto& c : columns)
        rows = std::max(rows, c.second.size() + 1);
    t.setRowCount(rows);
    for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
        const auto& [header, cells] = columns[static_cast<std::size_t>(col)];
        t.setCell(col, 0, header);
        for (qsizetype r = 0; r < cells.size(); ++r)
            t.setCell(col, r + 1, cells[r]);
    }
    return t;
}

// The tests address these columns by index, so their order and contents matter: 0 has a negative
// value and a largest size of 9, 1 is a straight line, 2 has a single value, 3 has a cell that is
// not a number and 4 has a header alone. Seven values in columns 0 and 1 give the counts of 7 and
// the steps of 1/6 expected below.
const vortane::TableStore table = tableOf({{"Sun", {"3", "-8", "5", "1", "9", "2", "7"}},
                                  {"Line", {"1", "2", "3", "4", "5", "6", "7"}},
                                  {"One", {"4"}},
                                  {"Text", {"1", "x"}},
                                  {"Empty", {}}});

/// The message the construction is refused with, empty when it is not.
QString refusal(const std::function<void()>& construct) {
    // Only vortane::Error counts as a refusal; any other exception leaves the helper and fails the
    // test that called it.
    try {
        construct();
    } catch (const vortane::Error& e) {
        return e.message();
    }
    return {};
}

TEST(SchedulePlotTest, TitleArrayAndScaleFollowTheSmoothingAndTheDerivative) {
    const struct {
        an::Smoothing smoothing;
        bool derivative;
        const char* title;
    } cases[] = {{an::Smoothing::None, false, "Sun"},       {an::Smoothing::None, true, "Sun"},
                 {an::Smoothing::Lsm, false, "Sun-L"},      {an::Smoothing::Lsm, true, "d(Sun-L)"},
                 {an::Smoothing::Spline, false, "Sun-S"},   {an::Smoothing::Spline, true, "d(Sun-S)"}};
    for (const auto& c : cases) {
        // A fresh state for each case keeps arrays and maxima of an earlier smoothing from
        // satisfying the checks of a later one.
        an::AnalysisState A;
        plots::readSmoothed(A, table, 0, c.smoothing, 3);
        const plots::SchedulePlot p = plots::schedulePlot(A, "Sun", c.smoothing, c.derivative);
        SCOPED_TRACE(c.title);
        EXPECT_EQ(p.title, QString::fromUtf8(c.title));
        // The derivative is ignored without smoothing: both None cases expect the title "Sun" and
        // the plain column values.
        const bool d = c.derivative && c.smoothing != an::Smoothing::None;
        if (c.smoothing == an::Smoothing::Spline) {
            // The curve computes the state's sub-points where it reads them.
            const TArray subPoints = (d ? A.SplineDerivatives : A.SplineValues).toArray();
            ASSERT_TRUE(p.source);
            ASSERT_EQ(p.source->size(), subPoints.size());
            // The array has its full length before fill, which writes through the bare pointer it
            // is given.
            TArray shown(subPoints.size());
            p.source->fill(0, shown.size(), shown.data());
            EXPECT_EQ(shown, subPoints);
            EXPECT_FALSE(p.values);
            EXPECT_EQ(p.count, A.SplinePointCount);
            // A spline divides by the number of points, so its last point falls one step short of
            // x = 1. The other curves divide by the gaps between points: 7 values make 6 gaps, a
            // step of 1/6, and the last point lands on x = 1.
            EXPECT_DOUBLE_EQ(p.step, 1.0 / static_cast<double>(A.SplinePointCount));
            EXPECT_EQ(p.scale, d ? A.SplineDerivMaxAbs : A.SplineMaxAbs);
        } else {
            const bool lsm = c.smoothing == an::Smoothing::Lsm;
            EXPECT_EQ(p.values, (!lsm ? A.ColumnValues : d ? A.LsmDerivatives : A.LsmValues).share());
            EXPECT_EQ(p.count, 7u);
            EXPECT_DOUBLE_EQ(p.step, 1.0 / 6.0);
            EXPECT_EQ(p.scale, !lsm ? A.ValueMaxAbs : d ? A.LsmDerivMaxAbs : A.LsmMaxAbs);
        }
        EXPECT_TRUE(p.drawable);
    }
}

TEST(SchedulePlotTest, TheCurveIsDrawnAtOnceScaledIntoItsSlot) {
    an::AnalysisState A;
    plots::readSmoothed(A, table, 0, an::Smoothing::None, 7);
    vortane::Chart chart;
    const auto curves = plots::setUpScheduleChart(chart);
    // Until a curve is drawn its series carries a single space as title, not an empty string.
    for (vortane::LineSeries* s : curves)
        EXPECT_EQ(s->title(), " ");
    plots::drawSchedule(*curves[1], plots::schedulePlot(A, "Sun", an::Smoothing::None, false));
    EXPECT_EQ(curves[1]->title(), "Sun");
    ASSERT_EQ(curves[1]->count(), 7u);
    // Drawing into slot 1 must leave its neighbour untouched.
    EXPECT_EQ(curves[0]->count(), 0u);
    const double values[] = {3, -8, 5, 1, 9, 2, 7};
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_DOUBLE_EQ(curves[1]->point(k).x(), static_cast<double>(k) / 6.0);
        // The curve is scaled by its largest absolute value, here 9, so signs are kept: the second
        // value, -8, stands at x = 1/6 and y = -8/9, and the fifth, 9, at x = 4/6 and y = 1.
        EXPECT_DOUBLE_EQ(curves[1]->point(k).y(), values[k] / 9.0);
    }
    // A single value stands at x = 0.
    an::AnalysisState one;
    // With one value there is no gap to divide by, so the usual 1/(count - 1) step cannot apply.
    // The value 4 divided by its own maximum 4 gives y = 1.
    plots::readSmoothed(one, table, 2, an::Smoothing::None, 7);
    plots::drawSchedule(*curves[2], plots::schedulePlot(one, "One", an::Smoothing::None, false));
    ASSERT_EQ(curves[2]->count(), 1u);
    EXPECT_EQ(curves[2]->point(0), QPointF(0.0, 1.0));
}

TEST(ReadSmoothedTest, RefusalsCarryThePagesTexts) {
    an::AnalysisState A;
    EXPECT_EQ(refusal([&] { plots::readSmoothed(A, table, 4, an::Smoothing::None, 7); }),
              an::noNumberMessage());
    // Checked before the next read because the same state goes through all the refusals in this
    // test.
    EXPECT_TRUE(A.NoNumberFlag);
    EXPECT_EQ(refusal([&] { plots::readSmoothed(A, table, 2, an::Smoothing::Spline, 7); }),
              an::tooFewForSplineMessage());
    // The conversion error and the too short least squares column say what CM and mnk say.
    an::AnalysisState direct;
    EXPECT_EQ(refusal([&] { plots::readSmoothed(A, table, 3, an::Smoothing::None, 7); }),
              refusal([&] { an::CM(direct, table, 3); }));
    // mnk works on the values CM has put into the state, so the column is read first, outside
    // refusal, where an error would fail the test. Seven values with a parameter of 7 are already
    // too few for the fit.
    an::CM(direct, table, 0);
    const QString tooShort = refusal([&] { an::mnk(direct, 7); });
    // Without this check the comparison below would also hold if neither call refused, since
    // refusal returns an empty text then.
    EXPECT_FALSE(tooShort.isEmpty());
    EXPECT_EQ(refusal([&] { plots::readSmoothed(A, table, 0, an::Smoothing::Lsm, 7); }), tooShort);
}

TEST(PhasePlotTest, ThePortraitPairsValuesWithDerivativesAndSettlesConstantBounds) {
    an::AnalysisState A;
    plots::readSmoothed(A, table, 1, an::Smoothing::Lsm, 1);
    const plots::PhasePlot p = plots::phasePlot(A, "Line", true);
    EXPECT_EQ(p.title, "Line-LSM");
    EXPECT_EQ(p.derivativeTitle, "d(Line-LSM)");
    EXPECT_EQ(p.points, 7u);
    EXPECT_FALSE(p.spline);
    // A straight line has a constant derivative: its bounds are made equal.
    EXPECT_EQ(A.RangeMin[1], A.RangeMax[1]);
    // Index 0 holds the bounds of the values, which climb along the "Line" column and so must stay
    // apart; index 1 holds those of the derivative.
    EXPECT_LT(A.RangeMin[0], A.RangeMax[0]);

    vortane::Chart chart;
    vortane::LineSeries* portrait = plots::setUpPortraitChart(chart, Qt::darkRed);
    // A portrait's x runs back and forth with the values, as in 3, -8, 5, so its points must stay
    // in the order they were added; sorting them by x would join them into a different curve.
    EXPECT_EQ(portrait->order(), vortane::PointOrder::Insertion);
    plots::drawPhase(*portrait, p);
    ASSERT_EQ(portrait->count(), 7u);
    for (std::size_t k = 0; k < 7; ++k)
        EXPECT_DOUBLE_EQ(portrait->point(k).x(), (*p.values)[k] / p.valueScale);

    an::AnalysisState S;
    plots::readSmoothed(S, table, 0, an::Smoothing::Spline, 7);
    const plots::PhasePlot s = plots::phasePlot(S, "Sun", false);
    EXPECT_EQ(s.title, "Sun-Spline");
    // For a spline the portrait has one point per sub-point, not one per table value.
    EXPECT_EQ(s.points, S.SplinePointCount);
    EXPECT_TRUE(s.spline);
}

TEST(PseudoPlotTest, TheColumnsArePairedOverTheirCommonLengthAndSmoothed) {
    an::AnalysisState A;
    plots::PseudoCurves curves;
    const plots::PseudoPlot p =
        plots::constructPseudo(A, table, 0, 1, "Sun", "Line", true, 2, curves);
    // The Y column comes first in the title, with X in brackets, though the call takes X first.
    EXPECT_EQ(p.title, "Line (Sun)");
    EXPECT_EQ(p.xCaption, "Sun-LSM");
    EXPECT_EQ(p.yCaption, "Line-LSM");
    // The legends quote the largest cells of the table columns, 9 and 7, while yMaxAbs below is
    // measured on the smoothed curve.
    EXPECT_EQ(p.xLegend, "Sun max= " + vortane::FloatToStr(9.0L));
    EXPECT_EQ(p.yLegend, "Line max= " + vortane::FloatToStr(7.0L));
    EXPECT_EQ(curves.x.size(), 7u);
    EXPECT_EQ(curves.y.size(), 7u);
    EXPECT_DOUBLE_EQ(curves.yMaxAbs, Maxa(curves.y, curves.y.size()));

    // The single value of "One" is too short for the fit. As Y it is refused after the longer X
    // column was smoothed whole; as X it cuts Y to its length and is refused first.
    plots::PseudoCurves shortCurves;
    an::AnalysisState B;
    const QString tooShort = refusal(
        [&] { plots::constructPseudo(B, table, 0, 2, "Sun", "One", true, 2, shortCurves); });
    // The text is also the expected value for the swapped call below, so it must not be empty, or
    // two accepted constructions would compare equal.
    EXPECT_FALSE(tooShort.isEmpty());
    // A refusal can leave the output half filled: X keeps its 7 smoothed values while Y is empty,
    // so a caller that catches the error cannot take the two as a pair.
    EXPECT_EQ(shortCurves.x.size(), 7u);
    EXPECT_TRUE(shortCurves.y.empty());
    plots::PseudoCurves shortX;
    an::AnalysisState C;
    EXPECT_EQ(refusal([&] {
                  plots::constructPseudo(C, table, 2, 0, "One", "Sun", true, 2, shortX);
              }),
              tooShort);
    EXPECT_TRUE(shortX.x.empty());
    EXPECT_TRUE(shortX.y.empty());

    vortane::Chart chart;
    vortane::LineSeries* portrait = plots::setUpPortraitChart(chart, Qt::darkRed);
    plots::drawPseudo(*portrait, curves.x, curves.xMaxAbs, curves.y, curves.yMaxAbs);
    ASSERT_EQ(portrait->count(), 7u);
    // No shift is passed here, so point 4 takes its y from index 4 of the Y curve.
    EXPECT_DOUBLE_EQ(portrait->point(4).y(), curves.y[4] / curves.yMaxAbs);
}

TEST(PseudoPlotTest, TheSplinePortraitPairsTheSubPointsOfBothColumnsAtEachShift) {
    // Each column's spline made on its own, its sub-points as an array of their own.
    const auto subPoints = [](int column) {
        an::AnalysisState S;
        plots::readSmoothed(S, table, column, an::Smoothing::Spline, 0);
        return S.SplineValues.toArray();
    };
    const TArray sun = subPoints(0);
    const TArray line = subPoints(1);
    // Seven values have six gaps, and each gap contributes SplineSubPoints points.
    ASSERT_EQ(sun.size(), 6u * an::SplineSubPoints);
    for (const std::size_t shift : {0u, 1u, 3u}) {
        SCOPED_TRACE(shift);
        an::AnalysisState A;
        plots::PseudoCurves curves;
        plots::constructPseudo(A, table, 0, 1, "Sun", "Line", false, 2, curves);
        ASSERT_TRUE(curves.x.spline() && curves.y.spline());
        ASSERT_EQ(curves.x.size(), sun.size());
        ASSERT_EQ(curves.y.size(), line.size());
        for (std::size_t k = 0; k < sun.size(); ++k) {
            EXPECT_EQ(curves.x[k], sun[k]);
            EXPECT_EQ(curves.y[k], line[k]);
        }
        // Two kinds of scale are checked: the largest absolute value of each curve, which the
        // portrait divides by, and the separate maximum and minimum kept in the state, with X at
        // index 0 and Y at index 1, which the two schedules use.
        EXPECT_EQ(curves.xMaxAbs, Maxa(sun, sun.size()));
        EXPECT_EQ(curves.yMaxAbs, Maxa(line, line.size()));
        EXPECT_EQ(A.RangeMax[0], Maxm(sun, sun.size()));
        EXPECT_EQ(A.RangeMin[0], Mina(sun, sun.size()));
        EXPECT_EQ(A.RangeMax[1], Maxm(line, line.size()));
        EXPECT_EQ(A.RangeMin[1], Mina(line, line.size()));
        // The count is turned back from sub-points to table values: six gaps mean 7 values.
        EXPECT_EQ(plots::pseudoValueCount(curves.y, false), 7u);

        // The shift becomes an offset in curve points, which both drawing calls below must share
        // for the portrait and the schedules to show the same pairs.
        const std::size_t pointShift = plots::pseudoPointShift(shift, false);
        vortane::Chart chart;
        vortane::LineSeries* portrait = plots::setUpPortraitChart(chart, Qt::darkRed);
        plots::drawPseudo(*portrait, curves.x, curves.xMaxAbs, curves.y, curves.yMaxAbs,
                          pointShift);
        vortane::Chart schedules;
        plots::setUpFiveChart(schedules);
        vortane::LineSeries& red = *schedules.series(0);
        vortane::LineSeries& blue = *schedules.series(1);
        plots::drawPseudoSchedules(red, blue, curves.x, curves.y, A, pointShift);
        // Pair i joins X at i with Y at i + pointShift, so the last pointShift points of X have no
        // partner and are dropped. The last pair then reads exactly the final Y point.
        const std::size_t points = sun.size() - pointShift;
        ASSERT_EQ(portrait->count(), points);
        ASSERT_EQ(red.count(), points);
        ASSERT_EQ(blue.count(), points);
        for (std::size_t i = 0; i < points; ++i) {
            EXPECT_EQ(portrait->point(i).x(), Normir(sun, i, curves.xMaxAbs));
            EXPECT_EQ(portrait->point(i).y(), Normir(line, i + pointShift, curves.yMaxAbs));
            EXPECT_EQ(red.point(i).x(), static_cast<double>(i));
            EXPECT_EQ(red.point(i).y(), NormirMM(sun, i, A.RangeMax[0], A.RangeMin[0]));
            EXPECT_EQ(blue.point(i).y(),
                      NormirMM(line, i + pointShift, A.RangeMax[1], A.RangeMin[1]));
        }
    }
}

TEST(FiveCurveTest, TheCurveIsDrawnWholeAsItsAnimationEnds) {
    for (an::Smoothing smoothing : {an::Smoothing::None, an::Smoothing::Lsm, an::Smoothing::Spline}) {
        an::AnalysisState A;
        const plots::FiveCurve c = plots::fiveCurve(A, table, 0, "Sun", smoothing, 3);
        EXPECT_EQ(c.name, "Sun");
        // The caption shows the largest cell of the table column, 9, under every smoothing,
        // whereas upper and lower below come from the curve that is drawn.
        EXPECT_EQ(c.maximum, vortane::FloatToStr(9.0L));
        EXPECT_EQ(c.values.size(), smoothing == an::Smoothing::Spline ? A.SplinePointCount : 7u);
        // The state's point index is left at the curve's length, where a finished animation would
        // have it.
        EXPECT_EQ(A.PointIndex, c.values.size());
        EXPECT_EQ(c.upper, Maxm(c.values, c.values.size()));
        EXPECT_EQ(c.lower, Mina(c.values, c.values.size()));

        vortane::Chart chart;
        plots::setUpFiveChart(chart);
        ASSERT_EQ(chart.seriesCount(), 6);
        EXPECT_FALSE(chart.gridVisible(Qt::Horizontal));
        plots::showFiveFrame(chart, c);
        EXPECT_TRUE(chart.gridVisible(Qt::Horizontal));
        // The axis ends at the number of values, one past the last point: 7 plain values stand at
        // x = 0 to 6 on an axis up to 7.
        EXPECT_EQ(chart.fixedRange(Qt::Horizontal).upper, static_cast<double>(c.values.size()));
        vortane::LineSeries& series = *chart.series(2);
        plots::drawFiveCurve(series, c);
        ASSERT_EQ(series.count(), c.values.size());
        // Points are sampled at 0, 13, 26 and so on to keep a long spline curve quick to check; a
        // curve of 7 values is compared at index 0.
        for (std::size_t i = 0; i < c.values.size(); i += 13)
            EXPECT_EQ(series.point(i), QPointF(static_cast<double>(i),
                                               NormirMM(c.values, i, c.upper, c.lower)));
    }
}

TEST(CaptionTest, ACaptionIsAsWideAsItsTextButEndsAtTheRightEdge) {
    QLabel label;
    plots::setBigCaptionLook(label, Qt::red);
    EXPECT_EQ(label.font().pixelSize(), 19);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
    label.setGeometry(40, 0, 260, 24);
    label.setText("Sun-LSM");
    // The natural width is the text's advance plus 4 pixels, which replaces the 260 set above when
    // there is room.
    const int natural = label.fontMetrics().horizontalAdvance(label.text()) + 4;
    plots::fitCaption(label, 1000);
    EXPECT_EQ(label.width(), natural);
    // The second argument is the x of the right edge, not a width: with the label starting at 40,
    // an edge at 40 + natural / 2 leaves natural / 2.
    plots::fitCaption(label, 40 + natural / 2);
    EXPECT_EQ(label.width(), natural / 2);
    // This edge lies left of the label's start, and 10 - 40 would be -30, so the width must stop
    // at 0.
    plots::fitCaption(label, 10);
    EXPECT_EQ(label.width(), 0);
}

} // namespace
