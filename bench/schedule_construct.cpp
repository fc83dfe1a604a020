// schedule_construct: Construct on the "Schedule" page as a user runs it: the main window is built
// and shown, the data base is opened, and one click on Construct draws the chosen column at once;
// the time from the click to the painted chart goes to standard error.
//
// Usage: schedule_construct FILE [lsm DEGREE | spline | no] [--phase]
//   FILE: a .vsdb data base or a one-column .txt table; the first column is drawn.
//   --phase: the "Phase portrait" page's Construct instead (lsm or spline).
#include "bench/workstation_bench.h"
#include "common/chart/chart.h"
#include "common/ui/up_down.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"

#include <QApplication>

using vortane::testing::control;
using vortane::testing::lineSeries;
using vortane::testing::phasePage;
using vortane::testing::schedulePage;

using vortane::workstation::TForm1;
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) try {
    bench::preferOffscreen();
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    const bool phase = args.removeAll(QStringLiteral("--phase")) > 0;
    if (args.isEmpty()) {
        std::fprintf(stderr,
                     "usage: schedule_construct FILE [lsm DEGREE | spline | no] [--phase]\n");
        return 2;
    }
    const QString smoothing = args.value(1, QStringLiteral("spline"));
    const int degree = args.value(2, QStringLiteral("7")).toInt();
    QString failure;
    bench::captureMessages(failure);

    TForm1 form;
    bench::showOnPage(form, phase ? vortane::workstation::Page::Phase
                                  : vortane::workstation::Page::Schedule);
    const vortane::TableKind filter = QFileInfo(args[0]).suffix().toLower() == u"txt"
                                          ? vortane::TableKind::Text
                                          : vortane::TableKind::DataBase;
    if (!form.openDataBase(args[0], filter)) {
        std::fprintf(stderr, "schedule_construct: %s\n", qPrintable(failure));
        return 1;
    }
    QApplication::processEvents();

    vortane::Chart* chart = phase ? control<vortane::Chart>(phasePage(form), "Chart2")
                                  : control<vortane::Chart>(schedulePage(form), "Chart1");
    bool replotted = false;
    QObject::connect(chart, &vortane::Chart::afterReplot, [&replotted] { replotted = true; });
    QElapsedTimer timer;
    timer.start();
    if (phase) {
        (smoothing == u"lsm" ? control<QRadioButton>(phasePage(form), "RadioButton4")
                             : control<QRadioButton>(phasePage(form), "RadioButton5"))
            ->setChecked(true);
        control<vortane::UpDown>(phasePage(form), "UpDown3")->setPosition(degree);
        control<QPushButton>(phasePage(form), "Button5")->click();
    } else {
        (smoothing == u"lsm"      ? control<QRadioButton>(schedulePage(form), "RadioButton1")
         : smoothing == u"spline" ? control<QRadioButton>(schedulePage(form), "RadioButton2")
                                  : control<QRadioButton>(schedulePage(form), "RadioButton3"))
            ->setChecked(true);
        control<vortane::UpDown>(schedulePage(form), "UpDown2")->setPosition(degree);
        control<QPushButton>(schedulePage(form), "consGraph")->click();
    }
    const qint64 computed = timer.elapsed();
    // Construct queues the chart's redraw for the next pass of the event loop, as in the program.
    while (!replotted)
        QApplication::processEvents();
    chart->repaint();
    const qint64 painted = timer.elapsed();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "schedule_construct: %s\n", qPrintable(failure));
        return 1;
    }
    const vortane::LineSeries* series =
        phase ? lineSeries(phasePage(form), "Series6") : lineSeries(schedulePage(form), "Series1");
    std::fprintf(stderr,
                 "schedule_construct: %zu values, %zu points: click to data %lld ms, "
                 "click to painted chart %lld ms\n",
                 form.session().Analysis.ColumnValues.size(), series->count(),
                 static_cast<long long>(computed), static_cast<long long>(painted));
    return 0;
} catch (const std::exception& e) {
    // A failure (no memory, a file that cannot be read) ends the program with its message,
    // not with an abort.
    std::fprintf(stderr, "%s: %s\n", "schedule_construct", e.what());
    return 1;
}
