// portrait_animation: an animated Construct on the "Phase portrait" or "Pseudo-phase portrait"
// page at 1 ms per point (track bar at 1), with the fading trail of the Options dialog, in the
// shown main window with the real event loop. The LSM draws one point per tick. Reports the
// points drawn per second and the processor time per point around the 1,000th point and around
// point LAST.
//
// Usage: portrait_animation FILE phase|pseudo [LAST]
//   FILE: a data base or text table; phase draws its first column, pseudo its first column
//   against its second (the same column where there is one). LAST defaults to 20,500; the
//   columns need at least LAST + 100 values.
//   VORTANE_BENCH_MEMORY=fresh|recycled: the memory state it starts in (bench/memory_state.h).
#include "bench/point_windows.h"
#include "bench/memory_state.h"
#include "bench/workstation_bench.h"
#include "tests/support/window_access.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>


#include <cstdio>
#include <cstring>

using vortane::testing::control;
using vortane::testing::phasePage;
using vortane::testing::pseudoPhasePage;

using vortane::workstation::TForm1;

int main(int argc, char* argv[]) {
    bench::preferOffscreen();
    bench::prepareMemory();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 2 || (args[1] != u"phase" && args[1] != u"pseudo")) {
        std::fprintf(stderr, "usage: portrait_animation FILE phase|pseudo [LAST]\n");
        return 2;
    }
    const bool phase = args[1] == u"phase";
    QString failure;
    bench::captureMessages(failure);
    TForm1 form;
    bench::showOnPage(form, phase ? vortane::workstation::Page::Phase
                                  : vortane::workstation::Page::PseudoPhase);
    const vortane::TableKind filter = QFileInfo(args[0]).suffix().toLower() == u"txt"
                                          ? vortane::TableKind::Text
                                          : vortane::TableKind::DataBase;
    const std::size_t last = args.size() > 2 ? args[2].toULong() : 20'500;
    if (last < 2'500 || !form.openDataBase(args[0], filter) ||
        static_cast<std::size_t>(form.session().table().rowCount()) < last + 100) {
        std::fprintf(stderr, "portrait_animation: %s\n",
                     failure.isEmpty() ? "the columns need at least LAST + 100 values, LAST at "
                                         "least 2500"
                                       : qPrintable(failure));
        return 1;
    }

    QWidget* page = phase ? static_cast<QWidget*>(phasePage(form))
                          : static_cast<QWidget*>(pseudoPhasePage(form));
    bench::PointWindow windows[2] = {{500, 1500}, {last - 1000, last}};
    QElapsedTimer wall;
    // Connected after the page's own handler, so it sees the counter after each tick.
    QObject::connect(control<QTimer>(page, phase ? "Timer2" : "Timer3"), &QTimer::timeout, [&] {
        const std::size_t at = form.session().Analysis.PointIndex;
        for (bench::PointWindow& w : windows)
            w.observe(at, wall);
        if (windows[1].done) {
            control<QPushButton>(page, phase ? "Button4" : "Button7")->click();
            QApplication::quit();
        }
    });
    if (phase) {
        phasePage(form)->setTrail(true);
    } else {
        pseudoPhasePage(form)->setTrail(true);
        auto* y = control<QComboBox>(page, "ComboBox4");
        y->setCurrentIndex(y->count() > 1 ? 1 : 0);
    }
    control<QRadioButton>(page, phase ? "RadioButton4" : "RadioButton6")->setChecked(true);
    control<QCheckBox>(page, phase ? "CheckBox2" : "CheckBox3")->setChecked(true);
    control<QSlider>(page, phase ? "TrackBar2" : "TrackBar3")->setValue(1);
    wall.start();
    control<QPushButton>(page, phase ? "Button5" : "Button6")->click();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "portrait_animation: %s\n", qPrintable(failure));
        return 1;
    }
    app.exec();

    for (const bench::PointWindow& w : windows) {
        const double points = static_cast<double>(w.to - w.from);
        std::fprintf(stderr,
                     "portrait_animation %s (%s memory, fading trail): points %zu to %zu: %.0f "
                     "points/s, %.1f us processor time per point\n",
                     phase ? "phase" : "pseudo", bench::memoryStateName(), w.from, w.to,
                     points / (w.wallTo - w.wallFrom), (w.cpuTo - w.cpuFrom) / points * 1e6);
    }
    return 0;
}
