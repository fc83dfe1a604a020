// A construction on the curve maker's "Creation" tab (offscreen): the time it takes and how
// often the gauge was painted while it ran.
//   curve_construct [POINTS] [FORMULA]     (default 100000 points of x^2)
#include "common/ui/message_box.h"
#include "curve_maker/main_form.h"
#include "tests/support/window_access.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <chrono>
#include <cstdio>

using vortane::testing::control;

namespace {

// Counts the paint events of the gauge and the values it showed when painted.
class PaintCounter : public QObject {
public:
    // The gauge is watched from outside through an event filter, so neither it nor the form has to
    // be changed to be measured. The bar is not owned.
    explicit PaintCounter(QProgressBar* bar) : bar_(bar) { bar->installEventFilter(this); }
    int paints = 0;
    int lastValue = -1;

protected:
    // A filter sees the event before the gauge does. Returning false passes it on, so the gauge
    // still paints and the run keeps its normal painting cost.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == bar_ && event->type() == QEvent::Paint) {
            ++paints;
            lastValue = bar_->value();
        }
        return false;
    }

private:
    QProgressBar* bar_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long points = argc > 1 ? std::atol(argv[1]) : 100000;
    vortane::curve_maker::TForm1 form;
    QString error;
    // Messages are stored instead of shown, since nobody could close a dialog offscreen. An empty
    // string after the click means that no message with a text was reported.
    vortane::setMessagePresenter(
        [&](vortane::MessageKind, const QString&, const QString& text) { error = text; });
    form.show();
    control<QTabWidget>(form, "PageControl1")->setCurrentIndex(2);
    // Handles the events left by showing the form and changing the tab before the counter exists,
    // so those first paints are not counted.
    QApplication::processEvents();
    control<QLineEdit>(form, "Edit2")
        ->setText(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("x^2"));
    control<QLineEdit>(form, "Edit3")->setText(QStringLiteral("1"));
    control<QLineEdit>(form, "Edit4")->setText(QString::number(points));
    control<QLineEdit>(form, "Edit5")->setText(QStringLiteral("1"));
    // Created after the fields are filled and just before the clock starts, so that its count
    // belongs to the construction.
    PaintCounter counter(control<QProgressBar>(form, "Gauge1"));

    const auto start = std::chrono::steady_clock::now();
    // click() emits its signal synchronously, so the time includes whatever the directly connected
    // handler does before returning. The application's event loop is never started here, so paints
    // are counted only if they happen during that call.
    control<QPushButton>(form, "Button1")->click();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Checked before the report, so a construction that ended with a message prints no speed.
    if (!error.isEmpty()) {
        std::fprintf(stderr, "curve_construct: %s\n", error.toUtf8().constData());
        return 1;
    }
    std::printf("construction of %ld points: %.3f s (%.0f points/s); gauge painted %d times, "
                "last at %d of %d\n",
                points, seconds, double(points) / seconds, counter.paints, counter.lastValue,
                control<QProgressBar>(form, "Gauge1")->maximum());
    return 0;
}
