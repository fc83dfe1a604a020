// project: saving and opening a project as a user runs them, beside the same work done with the
// data base file. The main window is built and shown; the curves are three Schedule curves
// (column 1 by the spline, column 2 by least squares of degree 7, column 3 as it is), the phase
// portrait of column 4 and the pseudo-phase portrait of columns 5 and 6 (both least squares of
// degree 7). Prints the time of the measured step on
// standard error; the whole command's peak memory is for /usr/bin/time to take.
//
// Usage: project MODE TABLE.vsdb FILE
//   save-vsdb     open TABLE, draw the curves, time writing the table to FILE as a .vsdb
//   save-project  open TABLE, draw the curves, time Save project as to FILE (a .vsp)
//   open-vsdb     time opening TABLE and drawing the curves by hand, to the painted charts
//   open-project  time opening the project FILE (table and curves rebuilt), to the painted charts
#include "bench/workstation_bench.h"
#include "common/chart/chart.h"
#include "common/table_formats.h"
#include "common/ui/up_down.h"
#include "common/vortane_error.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <exception>

using vortane::TableKind;
using vortane::testing::control;
using vortane::testing::lineSeries;
using vortane::testing::phasePage;
using vortane::testing::pseudoPhasePage;
using vortane::testing::schedulePage;

namespace {

using vortane::workstation::TForm1;

void schedule(TForm1& f, int column, QRadioButton* smoothing, int degree) {
    control<QComboBox>(schedulePage(f), "ComboBox1")->setCurrentIndex(column);
    smoothing->setChecked(true);
    control<vortane::UpDown>(schedulePage(f), "UpDown2")->setPosition(degree);
    control<QCheckBox>(schedulePage(f), "CheckBox1")->setChecked(false);
    control<QPushButton>(schedulePage(f), "consGraph")->click();
}

/// The curves of the benchmark, drawn through the pages' controls as a user draws them.
void drawCurves(TForm1& f) {
    vortane::workstation::SchedulePage& s = *schedulePage(f);
    schedule(f, 0, control<QRadioButton>(s, "RadioButton2"), 7);
    schedule(f, 1, control<QRadioButton>(s, "RadioButton1"), 7);
    schedule(f, 2, control<QRadioButton>(s, "RadioButton3"), 7);
    vortane::workstation::PhasePage& p = *phasePage(f);
    control<QComboBox>(p, "ComboBox2")->setCurrentIndex(3);
    control<QRadioButton>(p, "RadioButton4")->setChecked(true);
    control<vortane::UpDown>(p, "UpDown3")->setPosition(7);
    control<QCheckBox>(p, "CheckBox2")->setChecked(false);
    control<QPushButton>(p, "Button5")->click();
    vortane::workstation::PseudoPhasePage& q = *pseudoPhasePage(f);
    control<QComboBox>(q, "ComboBox3")->setCurrentIndex(4);
    control<QComboBox>(q, "ComboBox4")->setCurrentIndex(5);
    control<QRadioButton>(q, "RadioButton6")->setChecked(true);
    control<vortane::UpDown>(q, "UpDown1")->setPosition(7);
    control<QCheckBox>(q, "CheckBox3")->setChecked(false);
    control<QPushButton>(q, "Button6")->click();
}

/// Runs the queued redraws of the charts and paints them.
void paintCharts(TForm1& f) {
    QApplication::processEvents();
    control<vortane::Chart>(schedulePage(f), "Chart1")->repaint();
    control<vortane::Chart>(phasePage(f), "Chart2")->repaint();
    control<vortane::Chart>(pseudoPhasePage(f), "Chart3")->repaint();
}

} // namespace

int main(int argc, char* argv[]) try {
    bench::preferOffscreen();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: project save-vsdb|save-project|open-vsdb|open-project "
                             "TABLE.vsdb FILE\n");
        return 2;
    }
    const QString& mode = args[0];
    QString failure;
    bench::captureMessages(failure);

    TForm1 form;
    bench::showOnPage(form, vortane::workstation::Page::Schedule);
    const bool save = mode == u"save-vsdb" || mode == u"save-project";
    if (!save && mode != u"open-vsdb" && mode != u"open-project") {
        std::fprintf(stderr, "project: unknown mode %s\n", qPrintable(mode));
        return 2;
    }
    if (save && form.openDataBase(args[1], TableKind::DataBase)) {
        drawCurves(form);
        paintCharts(form);
    }
    // The step runs several times in the same window (an open replaces what the last one drew);
    // the median keeps a busy machine's hiccups out of the figure.
    const int runs = save ? 5 : 3;
    std::vector<qint64> times;
    bool ok = failure.isEmpty();
    for (int run = 0; ok && run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (mode == u"save-vsdb") {
            try {
                vortane::writeDataBase(args[2], form.session().table());
            } catch (const vortane::Error& e) {
                failure = e.message();
                ok = false;
            }
        } else if (mode == u"save-project") {
            ok = form.saveProject(args[2]);
        } else if (mode == u"open-vsdb") {
            ok = form.openDataBase(args[1], TableKind::DataBase);
            if (ok)
                drawCurves(form);
            paintCharts(form);
        } else {
            ok = form.openProject(args[2]);
            paintCharts(form);
        }
        times.push_back(timer.elapsed());
    }
    std::vector<qint64> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const qint64 ms = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    if (!ok || !failure.isEmpty()) {
        std::fprintf(stderr, "project: %s\n", qPrintable(failure));
        return 1;
    }
    std::fprintf(stderr,
                 "project %s: %lld rows x %d columns, %d schedules, portraits of %zu and %zu "
                 "points: median of %zu runs %lld ms\n",
                 qPrintable(mode), static_cast<long long>(form.session().table().rowCount()),
                 form.session().table().columnCount(), form.session().Analysis.SeriesSlot,
                 lineSeries(phasePage(form), "Series6")->count(),
                 lineSeries(pseudoPhasePage(form), "LineSeries1")->count(), times.size(),
                 static_cast<long long>(ms));
    return 0;
} catch (const std::exception& e) {
    // A failure (no memory, a file that cannot be read) ends the program with its message,
    // not with an abort.
    std::fprintf(stderr, "%s: %s\n", "project", e.what());
    return 1;
}
