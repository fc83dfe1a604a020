// minimal_animation: the yardstick of the animation benchmarks. A bare Qt window, a line drawn
// segment by segment at 1 ms per point by a precise timer paced by the clock (the points that
// fell due run together), each segment painted into an image and its rectangle repainted: the
// least a Qt program drawing one segment per point does. Reports the points drawn per second and
// the processor time per point around the 1,000th point and around point LAST.
//
// Usage: minimal_animation [LAST]   (default 20,500)
//   VORTANE_BENCH_MEMORY=fresh|recycled: the memory state it starts in (bench/memory_state.h).
#include "bench/point_windows.h"
#include "bench/memory_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A line growing one segment per point into an image that the paint event copies out.
class Line : public QWidget {
public:
    explicit Line(std::size_t points) : points_(points) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(746, 500);
    }
    void addPoint(std::size_t k) {
        if (image_.size() != size()) {
            image_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            image_.fill(Qt::white);
        }
        const double x = static_cast<double>(k) / static_cast<double>(points_) * width();
        const double y = height() / 2.0 * (1.0 + 0.8 * std::sin(static_cast<double>(k) * 0.01));
        const QPointF b(x, y);
        if (k > 0) {
            QPainter painter(&image_);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::red, 1));
            painter.drawLine(QLineF(last_, b));
            update(QRectF(last_, b).normalized().toAlignedRect().adjusted(-3, -3, 3, 3));
        }
        last_ = b;
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }

private:
    std::size_t points_;
    QImage image_;
    QPointF last_;
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::prepareMemory();
    QApplication app(argc, argv);
    const std::size_t last = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20'500;
    if (last < 2'500) {
        std::fprintf(stderr, "usage: minimal_animation [LAST], LAST at least 2500\n");
        return 2;
    }
    Line line(last + 100);
    line.show();
    QApplication::processEvents();

    bench::PointWindow windows[2] = {{500, 1500}, {last - 1000, last}};
    QElapsedTimer wall;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    std::size_t done = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // As the workstation paces its animation: every point that fell due since the start.
        const auto due = static_cast<std::size_t>(wall.nsecsElapsed() / 1'000'000);
        for (std::size_t n = std::clamp<std::size_t>(due > done ? due - done : 0, 1, 100); n > 0;
             --n)
            line.addPoint(done++);
        for (bench::PointWindow& w : windows)
            w.observe(done, wall);
        if (windows[1].done) {
            timer.stop();
            QApplication::quit();
        }
    });
    wall.start();
    timer.start();
    app.exec();

    for (const bench::PointWindow& w : windows) {
        const double points = static_cast<double>(w.to - w.from);
        std::fprintf(stderr,
                     "minimal_animation (%s memory): points %zu to %zu: %.0f points/s, %.1f us "
                     "processor time per point\n",
                     bench::memoryStateName(), w.from, w.to, points / (w.wallTo - w.wallFrom),
                     (w.cpuTo - w.cpuFrom) / points * 1e6);
    }
    return 0;
}
