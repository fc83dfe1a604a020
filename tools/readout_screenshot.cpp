// readout_screenshot: the picture of the cursor read-out for the README, rendered offscreen with
// the program itself: the sample data base's sunspot phase portrait (least squares), the mouse
// moved onto one of its points, the whole window grabbed.
//
// Usage: readout_screenshot SAMPLE.vsdb OUTPUT.png
#include "common/chart/chart.h"
#include "common/chart/point_readout.h"
#include "common/settings/settings_key.h"
#include "common/ui/message_box.h"
#include "tests/support/window_access.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/phase_page.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

using vortane::TableKind;
using vortane::testing::control;
using vortane::testing::phasePage;

int main(int argc, char* argv[]) try {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings key of the picture lives and goes with a scratch folder.
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.path()));
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: readout_screenshot SAMPLE.vsdb OUTPUT.png\n");
        return 2;
    }
    bool failed = false;
    vortane::setMessagePresenter([&](vortane::MessageKind, const QString&, const QString& text) {
        std::fprintf(stderr, "readout_screenshot: message: %s\n", qPrintable(text));
        failed = true;
    });
    {
        // The installation's settings: English, the design's look.
        vortane::workstation::SettingsKey key;
        vortane::workstation::writeInstalledValues(key, QStringLiteral("Eng"));
    }

    vortane::workstation::TForm1 f;
    f.resize(1040, 660);
    f.show();
    f.openDataBase(args[0], vortane::TableKind::DataBase);
    f.showPage(vortane::workstation::Page::Phase);
    vortane::workstation::PhasePage& p = *phasePage(f);
    control<QComboBox>(p, "ComboBox2")->setCurrentIndex(1); // Sunspots
    control<QRadioButton>(p, "RadioButton5")->setChecked(true);
    control<QPushButton>(p, "Button5")->click();
    QCoreApplication::processEvents();
    vortane::Chart* chart = control<vortane::Chart>(p, "Chart2");
    chart->replot();

    // A point high on the right of the loops; the label goes to the left of it.
    const vortane::LineSeries* series = chart->series(0);
    if (series->count() == 0) {
        std::fprintf(stderr, "readout_screenshot: no portrait drawn\n");
        return 1;
    }
    const QPointF aim(chart->width() * 0.8, chart->height() * 0.28);
    std::size_t chosen = 0;
    double best = 1e300;
    for (std::size_t k = 0; k < series->count(); ++k) {
        const QPointF q = series->point(k);
        const QPointF d =
            QPointF(chart->coordToPixel(Qt::Horizontal, q.x()), chart->coordToPixel(Qt::Vertical, q.y())) - aim;
        if (QPointF::dotProduct(d, d) < best) {
            best = QPointF::dotProduct(d, d);
            chosen = k;
        }
    }
    const QPointF point = series->point(chosen);
    const QPointF pixel(chart->coordToPixel(Qt::Horizontal, point.x()),
                        chart->coordToPixel(Qt::Vertical, point.y()));
    QMouseEvent move(QEvent::MouseMove, pixel, chart->mapToGlobal(pixel), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    QCoreApplication::processEvents();
    const QLabel* label = chart->findChild<vortane::PointReadout*>()->label();
    if (!label->isVisible()) {
        std::fprintf(stderr, "readout_screenshot: the read-out did not answer\n");
        return 1;
    }

    // The cursor itself is not part of a grab: a small arrow marks where it is.
    QImage image = f.grab().toImage();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF tip = chart->mapTo(&f, pixel.toPoint());
        const QPolygonF arrow({tip, tip + QPointF(0, 16), tip + QPointF(4, 12),
                               tip + QPointF(7, 19), tip + QPointF(9, 18), tip + QPointF(6, 11),
                               tip + QPointF(11, 11)});
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::black);
        painter.drawPolygon(arrow);
    }
    if (!image.save(args[1], "PNG")) {
        std::fprintf(stderr, "readout_screenshot: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    std::printf("%s: %s\n", qPrintable(args[1]), qPrintable(label->text()));
    return failed ? 1 : 0;
} catch (const std::exception& e) {
    // A failure (no memory, a file that cannot be read) ends the program with its message,
    // not with an abort.
    std::fprintf(stderr, "%s: %s\n", "readout_screenshot", e.what());
    return 1;
}
