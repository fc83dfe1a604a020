// The cursor read-out of the Schedule, Phase portrait and Pseudo-phase portrait charts: real mouse
// moves to the pixel of a chosen point of a shown page, the texts in the columns' own units from
// the arrays the page drew, and no read-out while an animation runs.
#include "common/chart/chart.h"
#include "common/chart/point_readout.h"
#include "common/number_text.h"
#include "common/ui/up_down.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"
#include "tests/workstation/pages/plot_pages_fixture.h"
#include "workstation/pages/page_readout.h"
#include "workstation/parts/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace vortane::testing;
using vortane::workstation::PlotPage;
using vortane::workstation::readoutNumber;

namespace {

double wave(int k) {
    return 10.0 + 5.0 * std::sin(k / 3.0) + 0.01 * k * k;
}

double other(int k) {
    return -200.0 + 3.0 * k;
}

class ReadoutTest : public PlotPagesTest<PlotPages> {
protected:
    void SetUp() override {
        PlotPagesTest<PlotPages>::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        open({generated(QStringLiteral("Wave"), 40, wave),
              generated(QStringLiteral("Other"), 40, other)});
    }

    /// Moves the mouse onto point k of the chart's series (as drawn now) and lets the read-out
    /// answer; the label's text, or nothing when it is hidden.
    static QString readAt(vortane::Chart* chart, int series, std::size_t k) {
        chart->replot();
        const QPointF p = chart->series(series)->point(k);
        const QPointF pixel(chart->coordToPixel(Qt::Horizontal, p.x()), chart->coordToPixel(Qt::Vertical, p.y()));
        QMouseEvent move(QEvent::MouseMove, pixel, chart->mapToGlobal(pixel), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
        QCoreApplication::processEvents();
        QLabel* label = chart->findChild<vortane::PointReadout*>()->label();
        return label->isVisible() ? label->text() : QString();
    }

    const vortane::analysis::AnalysisState& state() { return form->session().Analysis; }
};

// Seven significant digits, in the suite's own writing of numbers (the decimal separator in use).
TEST_F(ReadoutTest, NumbersAreShortenedToSevenDigits) {
    const QString sep = vortane::decimalSeparator();
    const struct {
        double value;
        QString shown;
    } cases[] = {{119.45442579927, "119" + sep + "4544"},
                 {-0.000123456789, "-0" + sep + "0001234568"},
                 {40.0, "40"},
                 {12345678.9, vortane::FloatToStr(12345680.0)}};
    for (const auto& c : cases)
        EXPECT_EQ(readoutNumber(c.value), c.shown) << c.value;
}

struct ScheduleCase {
    const char* name;
    int smoothing; // 0 none, 1 LSM, 2 spline
    bool derivative;
    bool animate;
    std::size_t point;
    QString index;
    QString title;
};

// A known column as it is, smoothed by least squares (also its derivative) and by the spline, at
// once and animated: the index as the page counts it (rows, or rows with the spline's fraction),
// the value from the page's array in the column's units.
TEST_F(ReadoutTest, ScheduleShowsIndexAndValueInColumnUnits) {
    const ScheduleCase cases[] = {
        {"as it is", 0, false, false, 17, "i = 17", "Wave"},
        {"least squares", 1, false, false, 17, "i = 17", "Wave-L"},
        {"least-squares derivative", 1, true, false, 23, "i = 23", "d(Wave-L)"},
        {"spline", 2, false, false, 275, "i = 5,5", "Wave-S"},
        // 49 of each 50 sub-points are animated: point 270 is sub-point 275.
        {"spline animated", 2, false, true, 270, "i = 5,5", "Wave-S"},
        {"as it is animated", 0, false, true, 31, "i = 31", "Wave"},
    };
    auto* page = schedulePage(form);
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        page->ClearActionExecute();
        (c.smoothing == 0   ? control<QRadioButton>(page, "RadioButton3")
         : c.smoothing == 1 ? control<QRadioButton>(page, "RadioButton1")
                            : control<QRadioButton>(page, "RadioButton2"))
            ->setChecked(true);
        control<QCheckBox>(page, "CheckBox5")->setChecked(c.derivative);
        control<QCheckBox>(page, "CheckBox1")->setChecked(c.animate);
        control<QComboBox>(page, "ComboBox1")->setCurrentIndex(0);
        control<QPushButton>(page, "consGraph")->click();
        for (int guard = 0; control<QTimer>(page, "Timer1")->isActive() && guard < 10000; ++guard)
            page->Timer1Timer();
        ASSERT_FALSE(control<QTimer>(page, "Timer1")->isActive());

        const auto& A = state();
        const TArray values = c.smoothing == 0 ? A.ColumnValues.get()
                              : c.smoothing == 1
                                  ? (c.derivative ? A.LsmDerivatives.get() : A.LsmValues.get())
                                  : A.SplineValues.toArray();
        const std::size_t j = c.smoothing == 2 ? 275 : c.point;
        EXPECT_EQ(readAt(control<vortane::Chart>(page, "Chart1"), 0, c.point),
                  c.index + "   " + c.title + " = " + readoutNumber(values[j]));
        if (!c.derivative) {
            // The column's own units, not the chart's -1..1.
            const double row = c.smoothing == 2 ? 5.5 : static_cast<double>(c.point);
            EXPECT_NEAR(values[j], wave(static_cast<int>(row)), c.smoothing == 0 ? 1e-9 : 1.0);
        }
    }
}

// The portrait's point: both coordinates from the smoothed values and derivatives, LSM and spline.
TEST_F(ReadoutTest, PhasePortraitShowsValueAndDerivative) {
    auto* page = phasePage(form);
    control<QComboBox>(page, "ComboBox2")->setCurrentIndex(0);
    control<QRadioButton>(page, "RadioButton4")->setChecked(true);
    control<QPushButton>(page, "Button5")->click();
    const auto& A = state();
    EXPECT_EQ(readAt(control<vortane::Chart>(page, "Chart2"), 0, 12),
              "i = 12   Wave-LSM = " + readoutNumber(A.LsmValues.get()[12]) +
                  "   d(Wave-LSM) = " + readoutNumber(A.LsmDerivatives.get()[12]));
    EXPECT_NEAR(A.LsmValues.get()[12], wave(12), 1.0);

    control<QRadioButton>(page, "RadioButton5")->setChecked(true);
    control<QPushButton>(page, "Button5")->click();
    EXPECT_EQ(readAt(control<vortane::Chart>(page, "Chart2"), 0, 501),
              "i = 10,02   Wave-Spline = " + readoutNumber(A.SplineValues[501]) +
                  "   d(Wave-Spline) = " + readoutNumber(A.SplineDerivatives[501]));
    EXPECT_NEAR(A.SplineValues[500], wave(10), 1.0);
}

// One column against another, each value at its own index.
TEST_F(ReadoutTest, PseudoPhasePortraitShowsBothColumns) {
    auto* page = pseudoPhasePage(form);
    control<QComboBox>(page, "ComboBox3")->setCurrentIndex(0);
    control<QComboBox>(page, "ComboBox4")->setCurrentIndex(1);
    control<QRadioButton>(page, "RadioButton6")->setChecked(true);
    control<QPushButton>(page, "Button6")->click();
    EXPECT_EQ(readAt(control<vortane::Chart>(page, "Chart3"), 0, 9),
              "i = 9   Wave-LSM = " + readoutNumber(page->PseudoX[9]) +
                  "   Other-LSM = " + readoutNumber(page->PseudoY[9]));
    EXPECT_NEAR(page->PseudoY[9], other(9), 1e-6);

    control<QRadioButton>(page, "RadioButton7")->setChecked(true);
    control<QPushButton>(page, "Button6")->click();
    EXPECT_EQ(readAt(control<vortane::Chart>(page, "Chart3"), 0, 1025),
              "i = 20,5   Wave-Spline = " + readoutNumber(page->PseudoX[1025]) +
                  "   Other-Spline = " + readoutNumber(page->PseudoY[1025]));
}

// While the portrait animates nothing answers, also where the label was; paused, the points
// drawn so far answer; running again, nothing; at the end and after Abort as the curve is.
TEST_F(ReadoutTest, OffWhileAnAnimationRuns) {
    auto* page = pseudoPhasePage(form);
    control<QComboBox>(page, "ComboBox3")->setCurrentIndex(0);
    control<QComboBox>(page, "ComboBox4")->setCurrentIndex(1);
    control<QRadioButton>(page, "RadioButton7")->setChecked(true);
    control<QCheckBox>(page, "CheckBox3")->setChecked(true);
    control<QPushButton>(page, "Button6")->click();
    ASSERT_TRUE(control<QTimer>(page, "Timer3")->isActive());
    for (int t = 0; t < 3; ++t)
        page->Timer3Timer();
    ASSERT_EQ(lineSeries(page, "LineSeries1")->count(), 3u * 49u);
    vortane::Chart* chart = control<vortane::Chart>(page, "Chart3");
    EXPECT_EQ(readAt(chart, 0, 60), QString());

    const QString at60 = "i = 1,22   Wave-Spline = " + readoutNumber(page->PseudoX[61]) +
                         "   Other-Spline = " + readoutNumber(page->PseudoY[61]);
    control<QPushButton>(page, "Button8")->click(); // Stop
    EXPECT_EQ(readAt(chart, 0, 60), at60);
    control<QPushButton>(page, "Button8")->click(); // Start: the label goes without a move
    EXPECT_FALSE(chart->findChild<vortane::PointReadout*>()->label()->isVisible());
    EXPECT_EQ(readAt(chart, 0, 60), QString());

    for (int guard = 0; control<QTimer>(page, "Timer3")->isActive() && guard < 10000; ++guard)
        page->Timer3Timer();
    EXPECT_EQ(readAt(chart, 0, 60), at60) << "back once the animation ends";

    control<QPushButton>(page, "Button6")->click();
    page->Timer3Timer();
    page->Button7Click(); // Abort: no points, nothing to show
    EXPECT_EQ(lineSeries(page, "LineSeries1")->count(), 0u);
    QCoreApplication::processEvents(); // the redraw of the emptied chart
    QSignalSpy replots(chart, &vortane::Chart::beforeReplot);
    QMouseEvent move(QEvent::MouseMove, QPointF(chart->width() / 2.0, chart->height() / 2.0),
                     chart->mapToGlobal(QPointF(chart->width() / 2.0, chart->height() / 2.0)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    QCoreApplication::processEvents();
    EXPECT_FALSE(chart->findChild<vortane::PointReadout*>()->label()->isVisible());
    EXPECT_EQ(replots.count(), 0);
}

} // namespace
