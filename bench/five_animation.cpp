// five_animation: the "5 Schedules" page animating five columns with the spline at 1 ms per tick
// (track bar at 1), in the shown main window, with the real event loop. Each tick draws one
// interval, 50 sub-points, of every curve. Reports the ticks per second and the processor time per
// tick around the 100th tick and around tick LATE, and the time from the click on Construct to the
// first tick with the process's peak memory. Without smoothing ("none") each tick draws one
// value of every curve, and the windows are those of the other animation benchmarks: around the
// 1,000th tick and the 1,000 ticks before LATE.
//
// Usage: five_animation FILE [LATE] [spline|none]
//   FILE: a .vsdb data base whose first five columns are drawn (column k on chart k); LATE
//   defaults to 15,000, so the columns need at least LATE + 102 values.
//   VORTANE_BENCH_MEMORY=fresh|recycled: the memory state it starts in (bench/memory_state.h).
#include "bench/point_windows.h"
#include "bench/memory_state.h"
#include "bench/workstation_bench.h"
#include "tests/support/window_access.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <exception>

using vortane::TableKind;
using vortane::testing::control;
using vortane::testing::fiveSchedulesPage;

using vortane::workstation::TForm1;

int main(int argc, char* argv[]) try {
    bench::preferOffscreen();
    bench::prepareMemory();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: five_animation FILE [LATE] [spline|none]\n");
        return 2;
    }
    QString failure;
    bench::captureMessages(failure);
    TForm1 form;
    bench::showOnPage(form, vortane::workstation::Page::FiveSchedules);
    const std::size_t late = args.size() > 1 ? args[1].toULong() : 15'000;
    const bool spline = args.size() < 3 || args[2] != u"none";
    if (late < (spline ? 1'000 : 2'500) || !form.openDataBase(args[0], TableKind::DataBase) ||
        form.session().table().columnCount() < 5 ||
        static_cast<std::size_t>(form.session().table().rowCount()) < late + 103) {
        std::fprintf(stderr, "five_animation: %s\n",
                     failure.isEmpty() ? "the data base needs five columns of at least LATE + 102 "
                                         "values, LATE at least 1000 (2500 without smoothing)"
                                       : qPrintable(failure));
        return 1;
    }

    auto* page = fiveSchedulesPage(form);
    bench::PointWindow windows[2] = {{50, 250}, {late - 100, late + 100}};
    if (!spline) {
        windows[0] = {500, 1500};
        windows[1] = {late - 1000, late};
    }
    const std::size_t perTick = spline ? 50 : 1;
    QElapsedTimer wall;
    double firstTick = -1.0; // seconds from the click, when the first tick came
    // Connected after the page's own handler, so it sees the counter after each timer event.
    QObject::connect(control<QTimer>(page, spline ? "Timer5" : "Timer4"), &QTimer::timeout, [&] {
        const std::size_t tick = form.session().Analysis.PointIndex / perTick;
        if (firstTick < 0)
            firstTick = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
        for (bench::PointWindow& w : windows)
            w.observe(tick, wall);
        if (windows[1].done) {
            control<QPushButton>(page, "Button11")->click();
            QApplication::quit();
        }
    });
    for (int k = 0; k < 5; ++k)
        page->chooser(k)->setCurrentIndex(k + 1);
    control<QRadioButton>(page, spline ? "RadioButton10" : "RadioButton8")->setChecked(true);
    control<QSlider>(page, "TrackBar4")->setValue(1);
    wall.start();
    control<QPushButton>(page, "Button9")->click();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "five_animation: %s\n", qPrintable(failure));
        return 1;
    }
    app.exec();

    for (const bench::PointWindow& w : windows) {
        const double ticks = static_cast<double>(w.atTo - w.atFrom);
        std::fprintf(stderr,
                     "five_animation (%s memory): ticks %zu to %zu (%d points each): %.0f "
                     "ticks/s, %.1f us processor time per tick\n",
                     bench::memoryStateName(), w.atFrom, w.atTo, spline ? 250 : 5, ticks / (w.wallTo - w.wallFrom),
                     (w.cpuTo - w.cpuFrom) / ticks * 1e6);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr,
                 "five_animation (%s memory): click to the first tick %.0f ms, peak %.0f MB\n",
                 bench::memoryStateName(), firstTick * 1e3,
                 static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
} catch (const std::exception& e) {
    // A failure (no memory, a file that cannot be read) ends the program with its message,
    // not with an abort.
    std::fprintf(stderr, "%s: %s\n", "five_animation", e.what());
    return 1;
}
