// readout_query: the cost of one cursor read-out query on a dense curve, beside one full redraw of
// the same chart: a time series (searched by bisection on x) and a portrait in insertion order
// (searched through its grid of pixel cells, whose one-off build is timed apart).
//
// Usage: readout_query [POINTS]   (default 1,000,000)
#include "common/chart/chart.h"
#include "common/chart/point_readout.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

using vortane::PointOrder;

// Each value is the one before plus a small normal step, so neighbours lie close together. The
// generator comes by reference: two calls in a row continue one stream and give different columns.
vortane::SharedValues randomWalk(std::mt19937& random, std::size_t n) {
    auto values = std::make_shared<std::vector<double>>(n);
    std::normal_distribution<double> step(0.0, 0.01);
    double v = 0;
    for (double& e : *values) {
        // The clamp keeps the walk inside the chart's fixed ranges of ±1.01: from 0.995, a step of
        // 0.012 stops at 1.0.
        v = std::clamp(v + step(random), -1.0, 1.0);
        e = v;
    }
    return values;
}

// Nanoseconds keep the fractions that a whole-millisecond reading would lose.
double milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) * 1e-6;
}

void run(const char* name, PointOrder order, std::size_t n) {
    // The fixed seed repeats the same walk and cursor positions on each run of the same build.
    std::mt19937 random(7);
    vortane::Chart chart;
    chart.resize(600, 500);
    chart.setFixedRange(Qt::Vertical, -1.01, 1.01);
    chart.setFixedRange(Qt::Horizontal, order == PointOrder::AscendingX ? 0.0 : -1.01, 1.01);
    chart.show();
    vortane::LineSeries* series = chart.addSeries(Qt::red, order);
    if (order == PointOrder::AscendingX)
        series->showEvenlySpaced(randomWalk(random, n), n, 1.0 / static_cast<double>(n));
    else
        series->showPairs(randomWalk(random, n), {}, randomWalk(random, n), {}, n);

    // Starts above any real time, so the first pass replaces it; the fastest of the three passes
    // counts.
    double redraw = 1e300;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        chart.replot();
        // repaint() paints before it returns, which keeps the painting inside the timed span.
        chart.repaint();
        redraw = std::min(redraw, milliseconds(timer));
    }

    vortane::PointReadout readout(&chart, [](int, std::size_t) { return QStringLiteral("x"); });
    const QRect area = chart.plotArea();
    std::uniform_int_distribution<std::size_t> pick(0, n - 1);
    std::uniform_real_distribution<double> jitter(-6.0, 6.0);
    // A cursor position up to 6 pixels off a random point on each axis, so at most about 8.5
    // pixels away.
    auto near = [&] {
        const QPointF p = series->point(pick(random));
        return QPointF(chart.coordToPixel(Qt::Horizontal, p.x()) + jitter(random),
                       chart.coordToPixel(Qt::Vertical, p.y()) + jitter(random));
    };
    // Timed apart so that its one-off cost doesn't enter the average below.
    QElapsedTimer build;
    build.start();
    readout.nearest(near());
    const double first = milliseconds(build);

    const int queries = 2000;
    int found = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < queries; ++i)
        found += readout.nearest(near()) ? 1 : 0;
    // The average includes making the cursor position: 50 ms in all gives 0.025 ms per query.
    const double query = milliseconds(timer) / queries;
    std::printf("%-12s %9zu points  plot area %dx%d  full redraw %8.2f ms  first query (with "
                "index) %7.2f ms  query %8.4f ms  redraw/query %8.0f  (%d of %d found)\n",
                name, n, area.width(), area.height(), redraw, first, query, redraw / query, found,
                queries);
}

} // namespace

int main(int argc, char* argv[]) {
    // Has to precede QApplication, which picks its platform plugin when constructed; a value
    // already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    run("time series", PointOrder::AscendingX, n);
    run("portrait", PointOrder::Insertion, n);
    return 0;
}
