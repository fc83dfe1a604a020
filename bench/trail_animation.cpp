// trail_animation: the cost of one animated point on a shown portrait chart, painted as the
// animation paints it (the point added, then the event loop paints), with and without the fading
// trail; early points and points after a long curve, so that a cost growing with the curve shows.
//
// Usage: trail_animation [POINTS]   (default 20,000 points; each run adds them one by one)
#include "common/chart/chart.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A portrait that winds round many times, as a long oscillating column makes it.
QPointF portraitPoint(std::size_t k) {
    const double a = static_cast<double>(k) * 0.013;
    const double r = 0.3 + 0.6 * std::abs(std::sin(static_cast<double>(k) * 0.0007));
    return {r * std::cos(a), r * std::sin(a)};
}

// Microseconds per point over points [from, to), each painted before the next comes.
double perPoint(vortane::LineSeries* series, std::size_t from, std::size_t to) {
    QElapsedTimer timer;
    timer.start();
    for (std::size_t k = from; k < to; ++k) {
        const QPointF p = portraitPoint(k);
        series->addPoint(p.x(), p.y());
        QCoreApplication::processEvents(); // the dirty part painted, as between two ticks
    }
    return static_cast<double>(timer.nsecsElapsed()) * 1e-3 / static_cast<double>(to - from);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20'000;
    const std::size_t window = std::min<std::size_t>(2'000, n / 2);
    double cost[2][2] = {};
    for (const bool trail : {false, true}) {
        vortane::Chart chart;
        chart.resize(600, 500);
        for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical})
            chart.setFixedRange(o, -1.01, 1.01);
        vortane::LineSeries* s =
            chart.addSeries(QColor(0x80, 0, 0), vortane::PointOrder::Insertion);
        s->setFadingTrail(trail);
        chart.show();
        chart.replot();
        QCoreApplication::processEvents();
        cost[trail][0] = perPoint(s, 0, window);
        perPoint(s, window, n - window);
        cost[trail][1] = perPoint(s, n - window, n);
        std::printf("%-13s first %zu points %.1f us/point, last %zu of %zu points %.1f us/point\n",
                    trail ? "fading trail" : "plain", window, cost[trail][0], window, n,
                    cost[trail][1]);
    }
    std::printf("trail / plain: first %.2f, last %.2f\n", cost[1][0] / cost[0][0],
                cost[1][1] / cost[0][1]);
    return 0;
}
