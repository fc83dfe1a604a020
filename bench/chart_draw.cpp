// chart_draw: one full redraw of a dense curve on a chart of the pages' size, apart from the
// window and the analysis: a time plot and a phase portrait of the spline of a generated column,
// shown in place from the arrays and, for comparison, copied into the series point by point.
//
// Usage: chart_draw [VALUES]   (default 100,000 values, that is 4,999,950 spline points)
#include "common/chart/chart.h"
#include "common/chart/series_geometry.h"
#include "analysis/spline.h"
#include "plots/spline_source.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

namespace an = vortane::analysis;
using vortane::ValueScale;

// The column of bench/pages.sh: a random walk with a slow wave.
TArray makeColumn(std::size_t n) {
    TArray values(n);
    // The fixed seed repeats the same column on each run, so times from different runs can be
    // compared.
    std::mt19937 random(7);
    std::normal_distribution<double> step(0.0, 1.0);
    double v = 0;
    for (std::size_t k = 0; k < n; ++k) {
        v += step(random);
        // The wave is added to the stored value and not to v, so the walk itself never accumulates
        // it. One period is 2π · 3000, about 18,850 values, so the default 100,000 values hold a
        // little over five waves.
        values[k] = v + 50 * std::sin(static_cast<double>(k) / 3000.0);
    }
    return values;
}

// The curves drawn here are divided by their largest absolute value and so lie within -1 to 1; the
// limits of 1.01 leave a 1% margin around them. The time plot runs from 0 to 1 horizontally
// because its x is the point's index divided by the count.
std::unique_ptr<vortane::Chart> chartLikeThePages(bool portrait) {
    auto chart = std::make_unique<vortane::Chart>();
    chart->resize(600, 500);
    chart->setFixedRange(Qt::Vertical, -1.01, 1.01);
    chart->setFixedRange(Qt::Horizontal, portrait ? -1.01 : 0.0, portrait ? 1.01 : 1.0);
    return chart;
}

// The best of three full redraws, in milliseconds, and the vertices drawn.
std::pair<double, std::size_t> redraw(vortane::Chart& chart, vortane::LineSeries* series) {
    // Starts above any real time, so the first redraw always replaces it. Taking the minimum drops
    // redraws that were slowed by other work on the machine.
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QImage picture = chart.picture();
        best = std::min(best, static_cast<double>(timer.nsecsElapsed()) * 1e-6);
    }
    // Rebuilds the linear coordinate-to-pixel map from two probes per axis: the pixel of 0 is the
    // offset, and the pixel of 1 less that offset is the scale. If 0 fell on pixel 40 and 1 on
    // pixel 540, x0 would be 40 and xs 500.
    vortane::LinearMap map;
    map.x0 = chart.coordToPixel(Qt::Horizontal, 0);
    map.xs = chart.coordToPixel(Qt::Horizontal, 1) - map.x0;
    map.y0 = chart.coordToPixel(Qt::Vertical, 0);
    map.ys = chart.coordToPixel(Qt::Vertical, 1) - map.y0;
    const vortane::ChartRange xRange = chart.range(Qt::Horizontal);
    // The vertices are counted after the timed loop, so this work does not enter the redraw time.
    // The series' own point order, pen width and visible range are passed on, since the count
    // should belong to the curve as it was drawn.
    vortane::SeriesPoints points(series->order() == vortane::PointOrder::AscendingX);
    points.append(series->count(), [series](std::size_t k) { return series->point(k); });
    std::size_t vertices = 0;
    for (const QPolygonF& run :
         vortane::seriesPolylines(points, map, xRange.lower, xRange.upper,
                                  chart.plotArea(), series->penWidth()))
        vertices += static_cast<std::size_t>(run.size());
    return {best, vertices};
}

} // namespace

int main(int argc, char* argv[]) {
    // The platform plugin is chosen while QApplication is constructed, so the variable has to be
    // set before that. A value already in the environment is kept, which allows a run on a real
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100'000;
    an::AnalysisState state;
    // The column and its length must be in the state before the spline is computed, because
    // everything read below (point count, values, derivatives and their maxima) is its result.
    state.ColumnValues = makeColumn(n);
    state.ValueCount = n;
    an::spline(state);
    // With 50 points per interval, 100,000 values have 99,999 intervals and give 99,999 · 50 =
    // 4,999,950 points.
    const std::size_t count = state.SplinePointCount;
    const ValueScale values = ValueScale::dividedBy(state.SplineMaxAbs);
    const ValueScale derivatives = ValueScale::dividedBy(state.SplineDerivMaxAbs);

    for (const bool portrait : {false, true}) {
        for (const bool inPlace : {true, false}) {
            // Each variant gets a new chart, so no earlier series is redrawn with it. The state is
            // declared outside the loops and outlives every chart that shows its arrays in place.
            auto chart = chartLikeThePages(portrait);
            // In the time plot x grows with the index. In the portrait x is the spline value,
            // which rises and falls, so the points have to stay in the order they are given.
            vortane::LineSeries* s =
                chart->addSeries(Qt::red, portrait ? vortane::PointOrder::Insertion
                                                   : vortane::PointOrder::AscendingX);
            QElapsedTimer timer;
            // This timer covers only handing the points to the series; drawing them is timed
            // separately in redraw().
            timer.start();
            if (inPlace && portrait)
                s->showPairs(vortane::plots::splineSource(state.SplineValues), values,
                             vortane::plots::splineSource(state.SplineDerivatives), derivatives,
                             count);
            else if (inPlace)
                s->showEvenlySpaced(vortane::plots::splineSource(state.SplineValues), count,
                                    1.0 / static_cast<double>(count), values);
            else if (portrait)
                s->addPoints(count, [&](std::size_t k) {
                    return QPointF(values(state.SplineValues[k]),
                                   derivatives(state.SplineDerivatives[k]));
                });
            else
                s->addPoints(count, [&](std::size_t k) {
                    // The same x as the in-place variant gets from its step of 1/count: the first
                    // point is at 0 and the last at (count - 1)/count, just short of 1.
                    return QPointF(static_cast<double>(k) / static_cast<double>(count),
                                   values(state.SplineValues[k]));
                });
            const double given = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
            const auto [drawn, vertices] = redraw(*chart, s);
            std::printf(
                "%-9s %-9s %zu points: given in %.1f ms, full redraw %.1f ms, %zu vertices\n",
                portrait ? "portrait" : "time plot", inPlace ? "in place" : "copied", count, given,
                drawn, vertices);
        }
    }
    return 0;
}
