// delay_portrait: the delay portrait of one column on the "Pseudo-phase portait" page, as a user
// makes it: the main window is built and shown, the data base opened, the column chosen as X and
// Y, Suggest clicked, then Construct at once without a shift and with the suggested one. Each
// time (click to answer; for Construct, click to painted chart) goes to standard error.
//
// Usage: delay_portrait FILE COLUMN [lsm DEGREE | spline]
//   FILE: a .vsdb data base or a .txt table; bench/make_column.py writes a long one.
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
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdio>
#include <exception>

using vortane::testing::control;
using vortane::testing::lineSeries;
using vortane::testing::pseudoPhasePage;
using vortane::workstation::TForm1;

int main(int argc, char* argv[]) try {
    bench::preferOffscreen();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: delay_portrait FILE COLUMN [lsm DEGREE | spline]\n");
        return 2;
    }
    const int column = args[1].toInt();
    const bool lsm = args.value(2) == u"lsm";
    QString failure;
    bench::captureMessages(failure);

    TForm1 form;
    bench::showOnPage(form, vortane::workstation::Page::PseudoPhase);
    const vortane::TableKind kind = QFileInfo(args[0]).suffix().toLower() == u"txt"
                                        ? vortane::TableKind::Text
                                        : vortane::TableKind::DataBase;
    if (!form.openDataBase(args[0], kind)) {
        std::fprintf(stderr, "delay_portrait: %s\n", qPrintable(failure));
        return 1;
    }
    QApplication::processEvents();
    auto* p = pseudoPhasePage(form);
    control<QComboBox>(p, "ComboBox3")->setCurrentIndex(column);
    control<QComboBox>(p, "ComboBox4")->setCurrentIndex(column);
    control<QRadioButton>(p, lsm ? "RadioButton6" : "RadioButton7")->setChecked(true);
    if (lsm)
        control<vortane::UpDown>(p, "UpDown1")->setPosition(args.value(3, "7").toInt());

    QElapsedTimer timer;
    timer.start();
    control<QPushButton>(p, "SuggestButton")->click();
    const qint64 suggested = timer.elapsed();
    const int shift = control<QSpinBox>(p, "ShiftUpDown")->value();
    std::fprintf(stderr, "delay_portrait: Suggest %lld ms: shift %d (%s)\n",
                 static_cast<long long>(suggested), shift,
                 qPrintable(control<QLabel>(p, "ShiftRuleLabel")->text()));

    vortane::Chart* chart = control<vortane::Chart>(p, "Chart3");
    for (const int k : {0, shift}) {
        control<QSpinBox>(p, "ShiftUpDown")->setValue(k);
        bool replotted = false;
        const auto watch = QObject::connect(chart, &vortane::Chart::afterReplot,
                                            [&replotted] { replotted = true; });
        timer.restart();
        control<QPushButton>(p, "Button6")->click();
        while (!replotted)
            QApplication::processEvents();
        chart->repaint();
        const qint64 painted = timer.elapsed();
        QObject::disconnect(watch);
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "delay_portrait: %s\n", qPrintable(failure));
            return 1;
        }
        std::fprintf(stderr, "delay_portrait: Construct with shift %d: %zu points, click to "
                             "painted chart %lld ms\n",
                     k, lineSeries(p, "LineSeries1")->count(), static_cast<long long>(painted));
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", "delay_portrait", e.what());
    return 1;
}
