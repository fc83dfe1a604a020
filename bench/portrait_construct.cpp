// portrait_construct: Construct at once on the "Pseudo-phase portait" page (the second column
// against the first) or, for comparison, on the "Phase portrait" page (the first column), as a
// user runs it: the main window is built and shown, the data base is opened, and one click on
// Construct draws the portrait. The time from the click to the painted chart and the process's
// peak resident memory go to standard error.
//
// Usage: portrait_construct FILE pseudo|phase [lsm DEGREE | spline]
//   FILE: a .vsdb data base (pseudo needs two columns) or a one-column .txt table (phase).
#include "bench/workstation_bench.h"
#include "common/chart/chart.h"
#include "common/ui/up_down.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include <sys/resource.h>

#include <cstdio>
#include <exception>

using vortane::testing::control;
using vortane::testing::lineSeries;
using vortane::testing::phasePage;
using vortane::testing::pseudoPhasePage;

using vortane::workstation::TForm1;

namespace {

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char* argv[]) try {
    bench::preferOffscreen();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 2 || (args[1] != u"pseudo" && args[1] != u"phase")) {
        std::fprintf(stderr, "usage: portrait_construct FILE pseudo|phase [lsm DEGREE | spline]\n");
        return 2;
    }
    const bool pseudo = args[1] == u"pseudo";
    const bool lsm = args.value(2) == u"lsm";
    const int degree = args.value(3, QStringLiteral("7")).toInt();
    QString failure;
    bench::captureMessages(failure);

    TForm1 form;
    bench::showOnPage(form, pseudo ? vortane::workstation::Page::PseudoPhase
                                   : vortane::workstation::Page::Phase);
    const vortane::TableKind filter = QFileInfo(args[0]).suffix().toLower() == u"txt"
                                          ? vortane::TableKind::Text
                                          : vortane::TableKind::DataBase;
    if (!form.openDataBase(args[0], filter)) {
        std::fprintf(stderr, "portrait_construct: %s\n", qPrintable(failure));
        return 1;
    }
    QApplication::processEvents();

    vortane::Chart* chart = pseudo ? control<vortane::Chart>(pseudoPhasePage(form), "Chart3")
                                   : control<vortane::Chart>(phasePage(form), "Chart2");
    bool replotted = false;
    QObject::connect(chart, &vortane::Chart::afterReplot, [&replotted] { replotted = true; });
    QElapsedTimer timer;
    timer.start();
    if (pseudo) {
        auto* p = pseudoPhasePage(form);
        control<QComboBox>(p, "ComboBox3")->setCurrentIndex(0);
        control<QComboBox>(p, "ComboBox4")
            ->setCurrentIndex(control<QComboBox>(p, "ComboBox4")->count() > 1 ? 1 : 0);
        (lsm ? control<QRadioButton>(p, "RadioButton6") : control<QRadioButton>(p, "RadioButton7"))
            ->setChecked(true);
        control<vortane::UpDown>(p, "UpDown1")->setPosition(degree);
        control<QPushButton>(p, "Button6")->click();
    } else {
        auto* p = phasePage(form);
        (lsm ? control<QRadioButton>(p, "RadioButton4") : control<QRadioButton>(p, "RadioButton5"))
            ->setChecked(true);
        control<vortane::UpDown>(p, "UpDown3")->setPosition(degree);
        control<QPushButton>(p, "Button5")->click();
    }
    const qint64 computed = timer.elapsed();
    // Construct queues the chart's redraw for the next pass of the event loop, as in the program.
    while (!replotted)
        QApplication::processEvents();
    chart->repaint();
    const qint64 painted = timer.elapsed();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "portrait_construct: %s\n", qPrintable(failure));
        return 1;
    }
    const vortane::LineSeries* series = pseudo ? lineSeries(pseudoPhasePage(form), "LineSeries1")
                                               : lineSeries(phasePage(form), "Series6");
    std::fprintf(stderr,
                 "portrait_construct %s: %zu points: click to data %lld ms, click to painted "
                 "chart %lld ms, peak memory %ld MB\n",
                 pseudo ? "pseudo" : "phase", series->count(), static_cast<long long>(computed),
                 static_cast<long long>(painted), peakKilobytes() / 1024);
    return 0;
} catch (const std::exception& e) {
    // A failure (no memory, a file that cannot be read) ends the program with its message,
    // not with an abort.
    std::fprintf(stderr, "%s: %s\n", "portrait_construct", e.what());
    return 1;
}
