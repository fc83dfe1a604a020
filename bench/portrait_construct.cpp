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

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include <sys/resource.h>

#include <cstdio>

using vortane::workstation::TForm1;

namespace {

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char* argv[]) {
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

    vortane::Chart* chart = pseudo ? form.TabSheet4->Chart3 : form.TabSheet3->Chart2;
    bool replotted = false;
    QObject::connect(chart, &QCustomPlot::afterReplot, [&replotted] { replotted = true; });
    QElapsedTimer timer;
    timer.start();
    if (pseudo) {
        auto* p = form.TabSheet4;
        p->ComboBox3->setCurrentIndex(0);
        p->ComboBox4->setCurrentIndex(p->ComboBox4->count() > 1 ? 1 : 0);
        (lsm ? p->RadioButton6 : p->RadioButton7)->setChecked(true);
        p->UpDown1->setPosition(degree);
        p->Button6->click();
    } else {
        auto* p = form.TabSheet3;
        (lsm ? p->RadioButton4 : p->RadioButton5)->setChecked(true);
        p->UpDown3->setPosition(degree);
        p->Button5->click();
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
    const vortane::LineSeries* series =
        pseudo ? form.TabSheet4->LineSeries1 : form.TabSheet3->Series6;
    std::fprintf(stderr,
                 "portrait_construct %s: %zu points: click to data %lld ms, click to painted "
                 "chart %lld ms, peak memory %ld MB\n",
                 pseudo ? "pseudo" : "phase", series->count(), static_cast<long long>(computed),
                 static_cast<long long>(painted), peakKilobytes() / 1024);
    return 0;
}
