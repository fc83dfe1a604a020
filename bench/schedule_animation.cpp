// schedule_animation: an animated Construct on the "Schedule" page at 1 ms per point (track bar
// at 1), in the shown main window, with the real event loop. Reports the points drawn per second
// and the processor time per point around the 1,000th and around the 100,000th point.
//
// Usage: schedule_animation FILE [LAST]
//   the first column, unsmoothed; the second window ends at point LAST (default 100,500), so the
//   column needs at least LAST + 100 values.
//   VORTANE_BENCH_MEMORY=fresh|recycled: the memory state it starts in (bench/memory_state.h).
#include "bench/point_windows.h"
#include "bench/memory_state.h"
#include "bench/workstation_bench.h"
#include "tests/support/window_access.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>


#include <cstdio>

using vortane::testing::control;
using vortane::testing::schedulePage;

using vortane::workstation::TForm1;

int main(int argc, char* argv[]) {
    bench::preferOffscreen();
    bench::prepareMemory();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: schedule_animation FILE [LAST]\n");
        return 2;
    }
    QString failure;
    bench::captureMessages(failure);
    TForm1 form;
    bench::showOnPage(form, vortane::workstation::Page::Schedule);
    const vortane::TableKind filter = QFileInfo(args[0]).suffix().toLower() == u"txt"
                                          ? vortane::TableKind::Text
                                          : vortane::TableKind::DataBase;
    const std::size_t last = args.size() > 1 ? args[1].toULong() : 100'500;
    if (last < 2'500 || !form.openDataBase(args[0], filter) ||
        static_cast<std::size_t>(form.session().table().rowCount()) < last + 100) {
        std::fprintf(stderr, "schedule_animation: %s\n",
                     failure.isEmpty() ? "the column needs at least LAST + 100 values, LAST at "
                                         "least 2500"
                                       : qPrintable(failure));
        return 1;
    }

    bench::PointWindow windows[2] = {{500, 1500}, {last - 1000, last}};
    QElapsedTimer wall;
    // Connected after the page's own handler, so it sees the counter after each tick.
    QObject::connect(control<QTimer>(schedulePage(form), "Timer1"), &QTimer::timeout, [&] {
        const std::size_t at = form.session().Analysis.PointIndex;
        for (bench::PointWindow& w : windows)
            w.observe(at, wall);
        if (windows[1].done) {
            form.ActionList1.AbortAction->trigger();
            QApplication::quit();
        }
    });
    control<QRadioButton>(schedulePage(form), "RadioButton3")->setChecked(true);
    control<QCheckBox>(schedulePage(form), "CheckBox1")->setChecked(true);
    control<QSlider>(schedulePage(form), "TrackBar1")->setValue(1);
    wall.start();
    control<QPushButton>(schedulePage(form), "consGraph")->click();
    app.exec();

    for (const bench::PointWindow& w : windows) {
        const double points = static_cast<double>(w.to - w.from);
        std::fprintf(stderr,
                     "schedule_animation (%s memory): points %zu to %zu: %.0f points/s, %.1f us "
                     "processor time per point\n",
                     bench::memoryStateName(), w.from, w.to, points / (w.wallTo - w.wallFrom),
                     (w.cpuTo - w.cpuFrom) / points * 1e6);
    }
    return 0;
}
