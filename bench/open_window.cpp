// open_window: the workstation's Open data base on one file, as a user runs it: the main window
// is built and shown, the file is read into the grid, the column choosers are filled and the
// grid is painted once. Prints the time of the open on standard error; with VORTANE_BENCH_SCROLL
// set it also times repaints of the grid scrolled through the whole table.
//
// Usage: open_window FILE [FILTER]   (FILTER: 1 workbook, 2 .vsdb (default), 3 .txt)
#include "bench/workstation_bench.h"
#include "tests/support/window_access.h"

#include <QApplication>

using vortane::testing::control;
using vortane::testing::dataBasePage;
using vortane::testing::schedulePage;

using vortane::workstation::TForm1;
#include <QComboBox>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include <cstdio>

int main(int argc, char* argv[]) {
    bench::preferOffscreen();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: open_window FILE [FILTER]\n");
        return 2;
    }
    QString failure;
    bench::captureMessages(failure);

    TForm1 form;
    bench::showOnPage(form, vortane::workstation::Page::DataBase);

    QElapsedTimer timer;
    timer.start();
    // FILTER is the open dialog's filter index, as a user would pick it.
    const bool ok = form.openDataBase(
        args[0], vortane::tableKindOfOpenFilter(args.size() > 1 ? args[1].toInt() : 2)
                     .value_or(vortane::TableKind::Workbook));
    control<QTableView>(dataBasePage(form), "StringGrid1")->repaint();
    QApplication::processEvents();
    const qint64 ms = timer.elapsed();
    if (!ok) {
        std::fprintf(stderr, "open_window: %s\n", qPrintable(failure));
        return 1;
    }
    std::fprintf(stderr, "open_window: %lld rows x %d columns, %d choices, %lld ms\n",
                 static_cast<long long>(form.session().table().rowCount()),
                 form.session().table().columnCount(),
                 control<QComboBox>(schedulePage(form), "ComboBox1")->count(),
                 static_cast<long long>(ms));

    // Scrolling: jump through the whole table and repaint the grid at each stop.
    if (qEnvironmentVariableIsSet("VORTANE_BENCH_SCROLL")) {
        QScrollBar* bar =
            control<QTableView>(dataBasePage(form), "StringGrid1")->verticalScrollBar();
        const int steps = 200;
        timer.start();
        for (int i = 0; i <= steps; ++i) {
            bar->setValue(static_cast<int>(static_cast<qint64>(bar->maximum()) * i / steps));
            control<QTableView>(dataBasePage(form), "StringGrid1")->viewport()->repaint();
        }
        std::fprintf(stderr, "open_window: %d scroll steps, %.2f ms per repaint\n", steps + 1,
                     static_cast<double>(timer.nsecsElapsed()) / 1e6 / (steps + 1));
    }
    return 0;
}
