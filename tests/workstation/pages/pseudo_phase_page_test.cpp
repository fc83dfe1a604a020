// The "Pseudo-phase portait" page as a user drives it: one column against another at once and
// animated (ticks called directly), Stop/Start in both languages, Abort, the second chart, the
// refusals, columns of different lengths, the small handlers and the zoom.
#include "common/chart/chart.h"
#include "common/ui/up_down.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"
#include "tests/workstation/pages/plot_pages_fixture.h"
#include "workstation/parts/language_text.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <cmath>

using vortane::testing::control;
using vortane::testing::lineSeries;
using vortane::testing::pseudoPhasePage;

using namespace vortane::testing;
using vortane::workstation::LanguageText;
using vortane::workstation::TForm1;

namespace {

// Works the page through its widgets: pseudo() sets the choices and clicks Button6, after which a
// test reads finished series, or calls Timer3Timer() itself and watches the points arrive. The
// helpers are a template so that the same steps serve the PlotPages holder and the whole TForm1
// window. Columns must be opened before pseudo() is called, because it asserts that Button6 is
// enabled. Results are read from the chart series and labels, from session().Analysis for the
// running drawing, and from session().Records for what the project remembers. expectIdle() is the
// common closing check after an end, an abort or a refusal.
template <class Holder> class PseudoTest : public PlotPagesTest<Holder> {
protected:
    // The base class depends on Holder, so its members are found only through this->; a plain
    // "form" would not compile here.
    vortane::workstation::PseudoPhasePage* page() { return pseudoPhasePage(this->form); }

    /// Construct with these choices: X and Y column, LSM (with its degree) or Spline.
    void pseudo(int x, int y, bool lsm, bool animate = false, int degree = 0) {
        // The choices go in before the click, since the click acts on what the controls hold at
        // that moment. The indexes count the opened columns from 0.
        control<QComboBox>(page(), "ComboBox3")->setCurrentIndex(x);
        control<QComboBox>(page(), "ComboBox4")->setCurrentIndex(y);
        (lsm ? control<QRadioButton>(page(), "RadioButton6")
             : control<QRadioButton>(page(), "RadioButton7"))
            ->setChecked(true);
        // Degree 0 means "leave UpDown1 as it is", so the position then comes from the design (7)
        // or from an earlier step. CaptionsTitleScalesAndTheProjectRecord uses this: it sets 2
        // beforehand and finds 2 in the record.
        if (degree)
            control<vortane::UpDown>(page(), "UpDown1")->setPosition(degree);
        control<QCheckBox>(page(), "CheckBox3")->setChecked(animate);
        // ASSERT returns from this helper alone, not from the calling test, and needs a function
        // returning void. When it fails the click is skipped, and the test's later checks run on
        // the old portrait.
        ASSERT_TRUE(control<QPushButton>(page(), "Button6")->isEnabled());
        control<QPushButton>(page(), "Button6")->click();
    }
    /// Ticks until the animation ends; the number of ticks.
    int runToEnd() {
        int ticks = 0;
        // The bound turns an animation that never stops into a wrong tick count instead of a
        // hanging test. The loop condition is read before each tick, so the tick that ends the
        // animation is counted as well.
        while (control<QTimer>(page(), "Timer3")->isActive() && ticks < 1'000'000) {
            page()->Timer3Timer();
            ++ticks;
        }
        return ticks;
    }
    /// Whether the page's own controls are back for the next construction.
    void expectIdle(bool lsm) {
        // EXPECT rather than ASSERT throughout, so one failure still reports the state of the
        // other controls.
        EXPECT_FALSE(control<QTimer>(page(), "Timer3")->isActive());
        EXPECT_TRUE(control<QPushButton>(page(), "Button6")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(page(), "Button7")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(page(), "Button8")->isEnabled());
        EXPECT_TRUE(control<QCheckBox>(page(), "CheckBox3")->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(page(), "RadioButton6")->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(page(), "RadioButton7")->isEnabled());
        // The degree can be changed only with LSM selected, so the caller passes the smoothing
        // that is chosen now; after a spline the control has to stay disabled even though the page
        // is idle.
        EXPECT_EQ(control<vortane::UpDown>(page(), "UpDown1")->isEnabled(), lsm);
        // The bar goes back to 0 at the end instead of staying full.
        EXPECT_EQ(control<QProgressBar>(page(), "ProgressBar3")->value(), 0);
        // The counterpart of allDisabled, which constructs() equals while an animation runs; the
        // comparison shows that an ended animation gives the buttons back.
        EXPECT_EQ(this->constructs(), this->allEnabled);
    }
};

using PseudoPhasePageTest = PseudoTest<PlotPages>;
using PseudoPhaseWindowTest = PseudoTest<TForm1>;

} // namespace

// Nothing is opened here, so these are the values the page has before any data or user action.
// Other tests lean on some of them, such as the slider's 50 and the degree 7.
TEST_F(PseudoPhasePageTest, DesignSettings) {
    auto* p = page();
    EXPECT_EQ(p->objectName(), "TabSheet4");
    EXPECT_EQ(p->findChild<vortane::Chart*>("Chart3"), control<vortane::Chart>(p, "Chart3"));
    // Portrait values are scaled so that the largest magnitude is exactly 1; the range of 1.01 on
    // both axes keeps those extreme points just inside the frame.
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        EXPECT_DOUBLE_EQ(control<vortane::Chart>(p, "Chart3")->fixedRange(o).lower, -1.01);
        EXPECT_DOUBLE_EQ(control<vortane::Chart>(p, "Chart3")->fixedRange(o).upper, 1.01);
        EXPECT_FALSE(control<vortane::Chart>(p, "Chart3")->axisLabelsVisible(o));
        EXPECT_TRUE(control<vortane::Chart>(p, "Chart3")->axisThroughMiddle(o));
    }
    EXPECT_FALSE(control<vortane::Chart>(p, "Chart3")->view3D());
    EXPECT_FALSE(control<vortane::Chart>(p, "Chart3")->legendVisible());
    EXPECT_EQ(control<vortane::Chart>(p, "Chart3")->seriesCount(), 1);
    EXPECT_EQ(lineSeries(p, "LineSeries1")->color(), QColor(64, 0, 0));
    EXPECT_EQ(lineSeries(p, "LineSeries1")->title(), " ");
    // The x values of a portrait run back and forth, so the points must be joined in the order
    // they were added; sorting them by x would draw a different curve.
    EXPECT_EQ(lineSeries(p, "LineSeries1")->order(), vortane::PointOrder::Insertion);
    EXPECT_EQ(control<QLabel>(p, "Label22")->parentWidget(), control<vortane::Chart>(p, "Chart3"));
    EXPECT_EQ(control<QLabel>(p, "Label23")->font().pixelSize(), 19);
    // isHidden() reads the widget's own flag. isVisible() would also be false merely because a
    // parent is not shown, and so would prove nothing here.
    EXPECT_TRUE(control<vortane::Chart>(p, "Chart10")->isHidden());
    EXPECT_TRUE(control<QGroupBox>(p, "GroupBox11")->isHidden());
    EXPECT_DOUBLE_EQ(control<vortane::Chart>(p, "Chart10")->fixedRange(Qt::Vertical).lower, -1.01);
    EXPECT_DOUBLE_EQ(control<vortane::Chart>(p, "Chart10")->fixedRange(Qt::Horizontal).lower, 0.0);
    EXPECT_EQ(lineSeries(p, "LineSeries33")->color(), QColor(255, 0, 0));
    EXPECT_EQ(lineSeries(p, "LineSeries34")->color(), QColor(0, 0, 255));
    EXPECT_EQ(control<QLabel>(p, "Label9")->text(), "X - ");
    EXPECT_EQ(control<QLabel>(p, "Label10")->text(), "Y - ");
    EXPECT_EQ(control<QGroupBox>(p, "GroupBox7")->title(), "Smoothing");
    EXPECT_TRUE(control<QRadioButton>(p, "RadioButton6")->isChecked());
    EXPECT_EQ(control<QRadioButton>(p, "RadioButton7")->text(), "Spline");
    EXPECT_EQ(control<QLabel>(p, "Label8")->text(), "LSM degree");
    EXPECT_EQ(control<vortane::UpDown>(p, "UpDown1")->position(), 7);
    EXPECT_EQ(control<vortane::UpDown>(p, "UpDown1")->minimum(), 1);
    EXPECT_EQ(control<vortane::UpDown>(p, "UpDown1")->maximum(), 10);
    EXPECT_EQ(control<QLabel>(p, "Label15")->text(), "7");
    // With no columns there is nothing to construct; this is the state that pseudo() guards
    // against.
    EXPECT_FALSE(control<QPushButton>(p, "Button6")->isEnabled());
    EXPECT_EQ(control<QPushButton>(p, "Button8")->text(), "Stop");
    EXPECT_FALSE(control<QPushButton>(p, "Button8")->isEnabled());
    EXPECT_EQ(control<QPushButton>(p, "Button7")->text(), "Abort");
    EXPECT_FALSE(control<QPushButton>(p, "Button7")->isEnabled());
    EXPECT_EQ(control<QCheckBox>(p, "CheckBox3")->text(), "Animate");
    EXPECT_FALSE(control<QCheckBox>(p, "CheckBox3")->isChecked());
    EXPECT_EQ(control<QSlider>(p, "TrackBar3")->value(), 50);
    EXPECT_EQ(control<QSlider>(p, "TrackBar3")->minimum(), 1);
    EXPECT_EQ(control<QSlider>(p, "TrackBar3")->maximum(), 100);
    EXPECT_EQ(control<QLabel>(p, "Label16")->text(), "50 ms/p");
    // The height without the animation controls; checking CheckBox3 makes it 138 and brings out
    // the slider, as SmallHandlersFatLinesAndZoom shows.
    EXPECT_EQ(control<QGroupBox>(p, "GroupBox4")->height(), 93);
    EXPECT_TRUE(control<QSlider>(p, "TrackBar3")->isHidden());
    EXPECT_FALSE(control<QTimer>(p, "Timer3")->isActive());
    // The design value; a started LSM animation takes its interval from the slider instead, 50 ms
    // by default.
    EXPECT_EQ(control<QTimer>(p, "Timer3")->interval(), 1);
    EXPECT_EQ(control<QTimer>(p, "Timer3")->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(control<QCheckBox>(p, "CheckBox8")->text(), "Fat portait");
    EXPECT_FALSE(control<QCheckBox>(p, "CheckBox9")->isChecked());
}

// The same column on both axes gets the same smoothing and the same scale, so x and y must agree
// to the last bit, whatever curve the smoothing yields.
TEST_F(PseudoPhasePageTest, ColumnAgainstItselfLiesOnTheDiagonal) {
    open({numbers("Wave", {0, 3, -1, 4, 1, -5, 9, 2, -6, 5})});
    for (bool lsm : {true, false}) {
        pseudo(0, 0, lsm, false, 3);
        EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
        const auto p = points(lineSeries(page(), "LineSeries1"));
        // LSM gives one point per value, 10 here. The spline gives 50 sub-points for each interval
        // between neighbours: 50 * (10 - 1) = 450.
        ASSERT_EQ(p.size(), lsm ? 10u : 450u);
        double largest = 0;
        for (const QPointF& q : p) {
            EXPECT_EQ(q.x(), q.y());
            largest = std::max(largest, std::abs(q.x()));
        }
        // An exact comparison is right: the value of largest magnitude is divided by itself.
        EXPECT_EQ(largest, 1.0);
        EXPECT_EQ(lineSeries(page(), "LineSeries1")->title(), "Wave (Wave)");
    }
}

// With degree 1 both x and y are linear in the point index, so the portrait is a straight segment
// however uneven the data.
TEST_F(PseudoPhasePageTest, LsmOfDegreeOneIsAStraightSegment) {
    open({numbers("X", {3, 1, 4, 1, 5, 9, 2, 6}), numbers("Y", {2, 7, 1, 8, 2, 8, 1, 8})});
    pseudo(0, 1, true, false, 1);
    const auto p = points(lineSeries(page(), "LineSeries1"));
    ASSERT_EQ(p.size(), 8u);
    const QPointF a = p.front(), b = p.back();
    // Guards the loop below: if the two ends coincided, the cross product would be 0 for any point
    // and the test would pass without checking anything.
    ASSERT_GT(std::hypot(b.x() - a.x(), b.y() - a.y()), 0.1);
    for (const QPointF& q : p) {
        // The cross product of (b - a) and (q - a) is zero exactly when q lies on the line through
        // a and b; the tolerance is for rounding.
        const double cross = (b.x() - a.x()) * (q.y() - a.y()) - (b.y() - a.y()) * (q.x() - a.x());
        EXPECT_NEAR(cross, 0.0, 1e-12);
    }
}

// Scaling divides by the largest magnitude and does not shift, so signs survive: in Pos 1 becomes
// 1/5 = 0.2, in Neg -2 becomes -2/6. Stretching from minimum to maximum, as the second chart does,
// would put points on both sides of zero.
TEST_F(PseudoPhasePageTest, AColumnOfOneSignStaysOnOneSideAndReachesOne) {
    open({numbers("Pos", {1, 2, 5, 3, 4, 2}), numbers("Neg", {-2, -6, -1, -3, -4, -5})});
    pseudo(0, 1, true, false, 5); // degree 5 through 6 values: the values themselves
    const auto p = points(lineSeries(page(), "LineSeries1"));
    ASSERT_EQ(p.size(), 6u);
    double maxX = 0, minY = 0;
    for (const QPointF& q : p) {
        EXPECT_GT(q.x(), 0.0);
        EXPECT_LT(q.y(), 0.0);
        maxX = std::max(maxX, q.x());
        minY = std::min(minY, q.y());
    }
    // The extremes are exact because of the division, while the fit returns the single data values
    // only up to rounding, hence the tolerance in the two checks that follow.
    EXPECT_EQ(maxX, 1.0);
    EXPECT_EQ(minY, -1.0);
    EXPECT_NEAR(p[2].x(), 1.0, 1e-9); // the largest X value is the third
    // The value of largest magnitude in Neg is -6, the second one, so it is the point that reaches
    // -1.
    EXPECT_NEAR(p[1].y(), -1.0, 1e-9);
}

TEST_F(PseudoPhasePageTest, CaptionsTitleScalesAndTheProjectRecord) {
    open({numbers("Temp", {1, 2.5, 4, 3, 2}), numbers("Pressure", {10, 12, 11, 15, 13})});
    page()->setSecondChartVisible(true);
    // pseudo() is called without a degree below, so it keeps this 2. The default 7 would need at
    // least 8 values, and these columns have 5.
    control<vortane::UpDown>(page(), "UpDown1")->setPosition(2);
    pseudo(0, 1, true);
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->title(), "Pressure (Temp)");
    EXPECT_EQ(control<QLabel>(page(), "Label22")->text(), "Pressure-LSM");
    EXPECT_EQ(control<QLabel>(page(), "Label23")->text(), "Temp-LSM");
    // The maxima in the legends are those of the data, 4 and 15, not of the fitted curve; a
    // parabola through five such values does not in general reach them.
    EXPECT_EQ(control<QLabel>(page(), "Label34")->text(), "Temp max= 4");
    EXPECT_EQ(control<QLabel>(page(), "Label35")->text(), "Pressure max= 15");
    // The horizontal axis of the second chart runs to the number of computed points: 5 for LSM
    // here, and 50 * (5 - 1) = 200 for the spline further down.
    EXPECT_DOUBLE_EQ(control<vortane::Chart>(page(), "Chart10")->fixedRange(Qt::Horizontal).upper,
                     5.0);
    ASSERT_EQ(lineSeries(page(), "LineSeries33")->count(), 5u);
    ASSERT_EQ(lineSeries(page(), "LineSeries34")->count(), 5u);
    // Each time series lies between its own smallest and largest value.
    double lo = 1, hi = -1;
    // The x of a time series is the plain point index. Starting lo at 1 and hi at -1 lets any
    // value within the range replace them.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lineSeries(page(), "LineSeries33")->point(i).x(), double(i));
        lo = std::min(lo, lineSeries(page(), "LineSeries33")->point(i).y());
        hi = std::max(hi, lineSeries(page(), "LineSeries33")->point(i).y());
    }
    EXPECT_EQ(lo, -1.0);
    EXPECT_EQ(hi, 1.0);
    // A reference, so the checks after the second construction see the record as rewritten by it.
    const auto& R = form->session().Records;
    EXPECT_TRUE(R.PseudoDone);
    EXPECT_EQ(R.PseudoXColumn, 0);
    EXPECT_EQ(R.PseudoYColumn, 1);
    EXPECT_EQ(R.PseudoSmoothing, vortane::analysis::Smoothing::Lsm);
    EXPECT_EQ(R.PseudoDegree, 2);
    EXPECT_TRUE(form->ActionList1.SaveProjectAction->isEnabled());
    expectIdle(true);

    // The same columns exchanged: the title is "Y (X)", so it turns round, and the record must
    // follow with X column 1 and the spline. No degree is given because the spline has none.
    pseudo(1, 0, false);
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->title(), "Temp (Pressure)");
    EXPECT_EQ(control<QLabel>(page(), "Label22")->text(), "Temp-Spline");
    EXPECT_EQ(control<QLabel>(page(), "Label23")->text(), "Pressure-Spline");
    EXPECT_DOUBLE_EQ(control<vortane::Chart>(page(), "Chart10")->fixedRange(Qt::Horizontal).upper,
                     200.0);
    EXPECT_EQ(lineSeries(page(), "LineSeries33")->count(), 200u);
    EXPECT_EQ(R.PseudoSmoothing, vortane::analysis::Smoothing::Spline);
    EXPECT_EQ(R.PseudoXColumn, 1);
    expectIdle(false);
}

// Drawn at once, n values give 50 * (n - 1) points; animated, each tick adds 49, which makes 49 *
// (n - 1). For n = 7 that is 300 against 294. The case n = 2 is a single interval, so its first
// tick is also its last.
TEST_F(PseudoPhasePageTest, SplinePointsAtOnceAndAnimated) {
    for (int n : {2, 3, 7}) {
        open({generated("A", n, [](int k) { return std::sin(k); }),
              generated("B", n, [](int k) { return k * k; })});
        pseudo(0, 1, false);
        const auto atOnce = points(lineSeries(page(), "LineSeries1"));
        EXPECT_EQ(atOnce.size(), std::size_t(50 * (n - 1))) << n;

        pseudo(0, 1, false, true);
        EXPECT_TRUE(control<QTimer>(page(), "Timer3")->isActive());
        // All points are computed at the click, before the first tick; the ticks only move them
        // into the series, which is why the series is still empty here.
        EXPECT_EQ(form->session().Analysis.ValueCount, std::size_t(50 * (n - 1)));
        EXPECT_EQ(control<QProgressBar>(page(), "ProgressBar3")->maximum(), n);
        EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), 0u);
        // n values have n - 1 intervals, so the loop makes n - 1 ticks. The timer has to be active
        // before each of them and stopped after the last, which expectIdle() checks.
        for (int tick = 1; tick < n; ++tick) {
            ASSERT_TRUE(control<QTimer>(page(), "Timer3")->isActive()) << n << " " << tick;
            page()->Timer3Timer();
            EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), std::size_t(49 * tick));
        }
        expectIdle(false);
        // The 49 drawn of each interval are the first 49 of its 50 sub-points.
        const auto animated = points(lineSeries(page(), "LineSeries1"));
        // Maps an animated point to its place in the full curve: i / 49 is the interval and i % 49
        // the place in it. For i = 100 that is 2 * 50 + 2 = 102; the points 49, 99 and so on of
        // the full curve are passed over.
        for (std::size_t i = 0; i < animated.size(); ++i)
            EXPECT_EQ(animated[i], atOnce[i / 49 * 50 + i % 49]) << n << " " << i;
    }
}

TEST_F(PseudoPhasePageTest, LsmAnimationDrawsOnePointPerTick) {
    open({numbers("X", {0, 1, 4, 9, 16}), numbers("Y", {1, 0, 1, 0, 1})});
    pseudo(0, 1, true, true, 2);
    // The slider was not touched, so the interval is its design value.
    EXPECT_EQ(control<QTimer>(page(), "Timer3")->interval(), 50);
    EXPECT_EQ(constructs(), allDisabled);
    EXPECT_FALSE(control<QRadioButton>(page(), "RadioButton6")->isEnabled());
    EXPECT_FALSE(control<vortane::UpDown>(page(), "UpDown1")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(page(), "CheckBox3")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(page(), "Button7")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(page(), "Button8")->isEnabled());
    // Stops one short of the five values: the fifth tick draws the last point and ends the
    // animation in one go, so the progress can be seen at 4 but not at 5, being 0 again by then.
    for (int tick = 1; tick <= 4; ++tick) {
        page()->Timer3Timer();
        EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), std::size_t(tick));
        EXPECT_EQ(control<QProgressBar>(page(), "ProgressBar3")->value(), tick);
        EXPECT_TRUE(control<QTimer>(page(), "Timer3")->isActive());
    }
    page()->Timer3Timer();
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), 5u);
    expectIdle(true);
    // The portrait stays after a normal end.
    EXPECT_EQ(control<QLabel>(page(), "Label22")->text(), "Y-LSM");
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->title(), "Y (X)");
}

// Six values: two ticks go by with the second chart off and four remain. The portrait ends with
// all 6 points, the time series with 4, as the missed ones are not added later.
TEST_F(PseudoPhasePageTest, SecondChartTurnedOnDuringTheAnimationGetsThePointsFromThenOn) {
    open({numbers("X", {0, 1, 4, 9, 16, 25}), numbers("Y", {5, 3, 4, 1, 2, 0})});
    pseudo(0, 1, true, true, 2);
    page()->Timer3Timer();
    page()->Timer3Timer();
    EXPECT_EQ(lineSeries(page(), "LineSeries33")->count(), 0u);
    page()->setSecondChartVisible(true);
    EXPECT_FALSE(control<vortane::Chart>(page(), "Chart10")->isHidden());
    EXPECT_FALSE(control<QGroupBox>(page(), "GroupBox11")->isHidden());
    EXPECT_EQ(runToEnd(), 4);
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), 6u);
    ASSERT_EQ(lineSeries(page(), "LineSeries33")->count(), 4u);
    ASSERT_EQ(lineSeries(page(), "LineSeries34")->count(), 4u);
    // Numbered from 0 in the order they came; the values are those of points 2 to 5.
    const auto& A = form->session().Analysis;
    // The second chart numbers its points from its own start, so its point 0 belongs to index 2 of
    // PseudoX and PseudoY. In the range arrays index 0 is X and index 1 is Y.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lineSeries(page(), "LineSeries33")->point(i).x(), double(i));
        EXPECT_EQ(lineSeries(page(), "LineSeries33")->point(i).y(),
                  NormirMM(page()->PseudoX, i + 2, A.RangeMax[0], A.RangeMin[0]));
        EXPECT_EQ(lineSeries(page(), "LineSeries34")->point(i).y(),
                  NormirMM(page()->PseudoY, i + 2, A.RangeMax[1], A.RangeMin[1]));
    }
}

TEST_F(PseudoPhasePageTest, PauseAndResumeKeepThePointIndexAndTheSpeedActsAtTheNextTick) {
    open({generated("X", 8, [](int k) { return k % 3; }),
          generated("Y", 8, [](int k) { return k % 4; })});
    pseudo(0, 1, true, true, 3);
    page()->Timer3Timer();
    page()->Timer3Timer();
    // Taken by value before the pause, so that it can be compared with the index after the pause
    // and after the next tick.
    const std::size_t at = form->session().Analysis.PointIndex;
    control<QPushButton>(page(), "Button8")->click();
    EXPECT_FALSE(control<QTimer>(page(), "Timer3")->isActive());
    EXPECT_EQ(control<QPushButton>(page(), "Button8")->text(), "Start");
    EXPECT_EQ(form->session().Analysis.PointIndex, at);
    // Moved while the timer stands still; the new speed must still be in force after the restart.
    control<QSlider>(page(), "TrackBar3")->setValue(7);
    EXPECT_EQ(control<QLabel>(page(), "Label16")->text(), "7 ms/p");
    control<QPushButton>(page(), "Button8")->click();
    EXPECT_TRUE(control<QTimer>(page(), "Timer3")->isActive());
    EXPECT_EQ(control<QPushButton>(page(), "Button8")->text(), "Stop");
    // The interval is already 7 right after resuming, before another tick has run.
    EXPECT_EQ(control<QTimer>(page(), "Timer3")->interval(), 7);
    page()->Timer3Timer();
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), 3u);
    EXPECT_EQ(form->session().Analysis.PointIndex, at + 1);
    runToEnd();
    // The same portrait as drawn at once.
    const auto animated = points(lineSeries(page(), "LineSeries1"));
    pseudo(0, 1, true, false, 3);
    EXPECT_EQ(points(lineSeries(page(), "LineSeries1")), animated);
}

TEST_F(PseudoPhasePageTest, AbortClearsThePortraitTheTimeSeriesAndTheFourLabels) {
    open({numbers("X", {0, 1, 4, 9, 16, 25}), numbers("Y", {5, 3, 4, 1, 2, 0})});
    page()->setSecondChartVisible(true);
    pseudo(0, 1, false, true);
    page()->Timer3Timer();
    page()->Timer3Timer();
    // Two ticks of 49 points each.
    EXPECT_EQ(lineSeries(page(), "LineSeries33")->count(), 98u);
    control<QPushButton>(page(), "Button8")->click(); // paused
    // Aborting out of a pause is the harder case: Button8 reads "Start" at this moment and has to
    // be back at "Stop" for the next animation.
    control<QPushButton>(page(), "Button7")->click();
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), 0u);
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->title(), " ");
    EXPECT_EQ(lineSeries(page(), "LineSeries33")->count(), 0u);
    EXPECT_EQ(lineSeries(page(), "LineSeries34")->count(), 0u);
    for (QLabel* l : {control<QLabel>(page(), "Label22"), control<QLabel>(page(), "Label23"),
                      control<QLabel>(page(), "Label34"), control<QLabel>(page(), "Label35")})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
    EXPECT_EQ(control<QPushButton>(page(), "Button8")->text(), "Stop");
    expectIdle(false);
    // The record still describes the aborted construction.
    EXPECT_TRUE(form->session().Records.PseudoDone);
    EXPECT_EQ(form->session().Records.PseudoSmoothing, vortane::analysis::Smoothing::Spline);
    // Ticks that were already queued draw nothing.
    page()->Timer3Timer();
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), 0u);
}

// Which word comes next depends on the caption the button shows, not on a language setting, so
// putting the text on the button is enough to test the Russian pair. Abort from a pause must
// return to the word of the same pair and not to "Stop".
TEST_F(PseudoPhasePageTest, RussianCaptionsToggleAmongThemselves) {
    open({generated("X", 6, [](int k) { return k; }), generated("Y", 6, [](int k) { return -k; })});
    control<QPushButton>(page(), "Button8")->setText(QString::fromUtf8("Пауза"));
    pseudo(0, 1, true, true, 1);
    control<QPushButton>(page(), "Button8")->click();
    EXPECT_EQ(control<QPushButton>(page(), "Button8")->text(), QString::fromUtf8("Возобн."));
    control<QPushButton>(page(), "Button8")->click();
    EXPECT_EQ(control<QPushButton>(page(), "Button8")->text(), QString::fromUtf8("Пауза"));
    control<QPushButton>(page(), "Button8")->click();
    control<QPushButton>(page(), "Button7")->click();
    EXPECT_EQ(control<QPushButton>(page(), "Button8")->text(), QString::fromUtf8("Пауза"));
    // A caption of neither pair still pauses, and stays.
    control<QPushButton>(page(), "Button8")->setText(QStringLiteral("Hold"));
    // The caption is no condition for pausing: the timer stops although the text belongs to
    // neither pair, and the text is left alone.
    pseudo(0, 1, true, true, 1);
    control<QPushButton>(page(), "Button8")->click();
    EXPECT_FALSE(control<QTimer>(page(), "Timer3")->isActive());
    EXPECT_EQ(control<QPushButton>(page(), "Button8")->text(), "Hold");
}

// Columns of different lengths pair their values by index as far as the Y column goes. A longer
// X column is smoothed, scaled and bounded whole and its maximum is the whole column's; its
// further values are not drawn. A shorter X column cuts Y to its length. Nothing beyond either
// column is read.
TEST_F(PseudoPhasePageTest, ColumnsOfDifferentLengthsPairAsFarAsYGoes) {
    open({numbers("Long", {1, 2, 3, 4, 5, 6, 7, 99}), numbers("Short", {4, 3, 2, 1, 0})});
    struct Case {
        // xValues and yValues are the lengths of the smoothed arrays, points the count drawn at
        // once; ticks and animatedPoints are for the same choice animated.
        int x, y;
        bool lsm;
        std::size_t xValues, yValues, points;
        const char* xLegend;
        const char* yLegend;
        int ticks;
        std::size_t animatedPoints;
    };
    // With Long (8 values) as X and Short (5) as Y, the spline gives 50 * 7 = 350 X values and 50
    // * 4 = 200 Y values, and 200 points are drawn. Exchanged, Long is cut to its first five
    // values, so its maximum reads 5 and no longer 99. Animated, the four intervals give 4 * 49 =
    // 196 points.
    const Case cases[] = {
        {0, 1, true, 8, 5, 5, "Long max= 99", "Short max= 4", 5, 5},
        {1, 0, true, 5, 5, 5, "Short max= 4", "Long max= 5", 5, 5},
        {0, 1, false, 350, 200, 200, "Long max= 99", "Short max= 4", 4, 196},
        {1, 0, false, 200, 200, 200, "Short max= 4", "Long max= 5", 4, 196},
    };
    for (const Case& c : cases) {
        // Names the case in the message of any check that fails inside the loop.
        SCOPED_TRACE(::testing::Message() << "X " << c.x << ", " << (c.lsm ? "LSM" : "spline"));
        pseudo(c.x, c.y, c.lsm, false, 1);
        EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
        EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), c.points);
        EXPECT_EQ(page()->PseudoX.size(), c.xValues);
        EXPECT_EQ(page()->PseudoY.size(), c.yValues);
        EXPECT_EQ(control<QLabel>(page(), "Label34")->text(), c.xLegend);
        EXPECT_EQ(control<QLabel>(page(), "Label35")->text(), c.yLegend);
        // Holds for the undrawn part too: X is divided by the largest magnitude of its whole
        // curve, so what is drawn cannot leave the range from -1 to 1.
        for (const QPointF& q : points(lineSeries(page(), "LineSeries1"))) {
            EXPECT_LE(std::abs(q.x()), 1.0);
            EXPECT_LE(std::abs(q.y()), 1.0);
        }
        pseudo(c.x, c.y, c.lsm, true, 1);
        EXPECT_EQ(runToEnd(), c.ticks);
        EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), c.animatedPoints);
    }
}

// X = 1, 3, ..., 23 against six Y values: the X fit, its scale and its bounds come from all
// twelve values, so the sixth and last point drawn lies at x = 11/23, and the second chart places
// the red curve between 1 and 23.
TEST_F(PseudoPhasePageTest, ALongerXColumnIsScaledByAllItsValues) {
    // The values lie on a line, so the fit of degree 1 returns them up to rounding and the
    // expected numbers can be worked out by hand.
    Column x{QStringLiteral("X")};
    for (int k = 0; k < 12; ++k)
        x << QString::number(2 * k + 1);
    open({x, numbers("Y", {5, 4, 3, 2, 1, 0})});
    page()->setSecondChartVisible(true);
    pseudo(0, 1, true, false, 1);
    ASSERT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
    EXPECT_EQ(control<QLabel>(page(), "Label34")->text(), "X max= 23");
    const auto portrait = points(lineSeries(page(), "LineSeries1"));
    ASSERT_EQ(portrait.size(), 6u);
    // The sixth value is 2 * 5 + 1 = 11. Had X been cut to six values first, 11 would be the
    // largest and this point would lie at 1.
    EXPECT_NEAR(portrait.back().x(), 11.0 / 23.0, 1e-9);
    EXPECT_NEAR(portrait.front().x(), 1.0 / 23.0, 1e-9);
    EXPECT_NEAR(page()->PseudoXMaxAbs, 23.0, 1e-9);
    const auto& A = form->session().Analysis;
    EXPECT_NEAR(A.RangeMax[0], 23.0, 1e-9);
    EXPECT_NEAR(A.RangeMin[0], 1.0, 1e-9);
    const auto red = points(lineSeries(page(), "LineSeries33"));
    ASSERT_EQ(red.size(), 6u);
    // 11 between 1 and 23.
    EXPECT_NEAR(red.back().y(), NormirMM(page()->PseudoX, 5, 23.0, 1.0), 1e-12);
    // 11 is below 12, the middle of 1 and 23, so the red curve ends below zero; scaled by six
    // values only, it would end at its top.
    EXPECT_LT(red.back().y(), 0.0);
}

// Each case first draws a valid portrait and then asks for one that is refused. The refusal has to
// leave one message, an empty chart with empty labels, idle controls, and the record of the valid
// portrait.
TEST_F(PseudoPhasePageTest, RefusedColumnsGiveThePageBack) {
    open({numbers("Five", {1, 2, 3, 4, 5}), Column{"Empty"}, numbers("One", {7}),
          numbers("Six", {6, 5, 4, 3, 2, 1})});
    struct Case {
        int x, y;
        bool lsm;
        int degree;
        const char* message;
    };
    // LSM needs one value more than its degree: degree 7 needs 8 but five pairs are common to both
    // columns, and degree 1 needs 2 but column One has a single value. The spline cannot be built
    // on one value either. A degree of 0 keeps the 1 set by the valid construction before it.
    const Case cases[] = {
        {1, 0, true, 2, "There is no number in column!"},
        {0, 1, false, 0, "There is no number in column!"},
        {0, 3, true, 7, "at least 8"}, // the common length is 5
        {2, 3, false, 0, "spline"},
        {3, 2, true, 1, "at least 2"},
    };
    for (const Case& c : cases) {
        // A portrait drawn before stays out of the captions of the refused one.
        pseudo(3, 0, true, false, 1);
        // Drops earlier messages, so that the count of one below belongs to the refusal alone.
        boxes.clear();
        // Asked for as an animation, so that expectIdle() also proves that a refusal leaves no
        // timer running.
        pseudo(c.x, c.y, c.lsm, true, c.degree);
        ASSERT_EQ(shown().size(), 1) << c.message;
        EXPECT_TRUE(shown().value(0).contains(QLatin1String(c.message)))
            << shown().value(0).toStdString();
        EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), 0u);
        for (QLabel* l : {control<QLabel>(page(), "Label22"), control<QLabel>(page(), "Label23"),
                          control<QLabel>(page(), "Label34"), control<QLabel>(page(), "Label35")})
            EXPECT_TRUE(l->text().isEmpty()) << c.message << l->objectName().toStdString();
        expectIdle(c.lsm);
        // The valid portrait used Y column 0, and that is what the record must still say: the
        // refused choice is not written into it.
        EXPECT_EQ(form->session().Records.PseudoYColumn, 0) << c.message;
    }
    EXPECT_TRUE(form->session().Records.PseudoDone);
}

// The other half of the refusals: with no valid portrait before it, a refused one must neither
// mark the record as done nor make the project worth saving.
TEST_F(PseudoPhasePageTest, NoRecordBeforeTheFirstPortrait) {
    open({Column{"Empty"}, numbers("A", {1, 2, 3})});
    pseudo(0, 1, true, false, 1);
    EXPECT_FALSE(form->session().Records.PseudoDone);
    EXPECT_FALSE(form->ActionList1.SaveProjectAction->isEnabled());
}

TEST_F(PseudoPhasePageTest, SmallHandlersFatLinesAndZoom) {
    auto* p = page();
    // No data is open yet, so these handlers must work on an empty page. Choosing the spline greys
    // the degree and its caption, and choosing LSM brings them back.
    control<QRadioButton>(p, "RadioButton7")->setChecked(true);
    EXPECT_FALSE(control<vortane::UpDown>(p, "UpDown1")->isEnabled());
    EXPECT_EQ(control<QLabel>(p, "Label15")->palette().color(QPalette::WindowText),
              QColor(128, 128, 128));
    EXPECT_EQ(control<QLabel>(p, "Label8")->palette().color(QPalette::WindowText),
              QColor(128, 128, 128));
    control<QRadioButton>(p, "RadioButton6")->setChecked(true);
    EXPECT_TRUE(control<vortane::UpDown>(p, "UpDown1")->isEnabled());
    EXPECT_EQ(control<QLabel>(p, "Label8")->palette().color(QPalette::WindowText),
              QColor(Qt::black));
    control<vortane::UpDown>(p, "UpDown1")->setPosition(4);
    EXPECT_EQ(control<QLabel>(p, "Label15")->text(), "4");
    control<QSlider>(p, "TrackBar3")->setValue(20);
    EXPECT_EQ(control<QLabel>(p, "Label16")->text(), "20 ms/p");
    control<QCheckBox>(p, "CheckBox3")->setChecked(true);
    EXPECT_EQ(control<QGroupBox>(p, "GroupBox4")->height(), 138);
    EXPECT_FALSE(control<QSlider>(p, "TrackBar3")->isHidden());
    EXPECT_FALSE(control<QProgressBar>(p, "ProgressBar3")->isHidden());
    control<QCheckBox>(p, "CheckBox3")->setChecked(false);
    EXPECT_EQ(control<QGroupBox>(p, "GroupBox4")->height(), 93);

    control<QCheckBox>(p, "CheckBox8")->setChecked(true);
    EXPECT_EQ(lineSeries(p, "LineSeries1")->penWidth(), 2);
    control<QCheckBox>(p, "CheckBox8")->setChecked(false);
    EXPECT_EQ(lineSeries(p, "LineSeries1")->penWidth(), 1);
    control<QCheckBox>(p, "CheckBox9")->setChecked(true);
    EXPECT_EQ(lineSeries(p, "LineSeries33")->penWidth(), 2);
    // The two time series have separate boxes, so making the first one fat must leave the second
    // at width 1.
    EXPECT_EQ(lineSeries(p, "LineSeries34")->penWidth(), 1);
    control<QCheckBox>(p, "CheckBox10")->setChecked(true);
    EXPECT_EQ(lineSeries(p, "LineSeries34")->penWidth(), 2);
    // The Options dialog's "Fat" keeps the box in step.
    p->setPortraitFat(true);
    EXPECT_EQ(lineSeries(p, "LineSeries1")->penWidth(), 2);
    EXPECT_TRUE(control<QCheckBox>(p, "CheckBox8")->isChecked());
    p->setPortraitFat(false);
    EXPECT_FALSE(control<QCheckBox>(p, "CheckBox8")->isChecked());
    EXPECT_EQ(lineSeries(p, "LineSeries1")->penWidth(), 1);

    // The size is fixed and the chart redrawn first, so that the zoom rectangle, given in pixels,
    // falls inside an up-to-date plot.
    control<vortane::Chart>(p, "Chart3")->resize(500, 500);
    control<vortane::Chart>(p, "Chart3")->replot();
    control<vortane::Chart>(p, "Chart3")->zoomToRect(QRect(100, 100, 200, 200));
    EXPECT_FALSE(control<vortane::Chart>(p, "Chart3")->axisVisible(Qt::Horizontal));
    EXPECT_FALSE(control<vortane::Chart>(p, "Chart3")->axisVisible(Qt::Vertical));
    EXPECT_TRUE(control<QLabel>(p, "Label22")->isHidden());
    EXPECT_TRUE(control<QLabel>(p, "Label23")->isHidden());
    // Construct undoes the zoom.
    open({numbers("A", {1, 2, 3})});
    // Zooming hid the axes and the two captions, so the construction has to restore these as well
    // as the range.
    pseudo(0, 0, true, false, 1);
    EXPECT_FALSE(control<vortane::Chart>(p, "Chart3")->isZoomed());
    EXPECT_TRUE(control<vortane::Chart>(p, "Chart3")->axisVisible(Qt::Vertical));
    EXPECT_FALSE(control<QLabel>(p, "Label22")->isHidden());
}

TEST_F(PseudoPhasePageTest, LayoutWithAndWithoutTheSecondChart) {
    auto* p = page();
    p->resize(1000, 600);
    // Called directly because Qt holds back the resize event of a widget that is not shown, and
    // the positions would otherwise be the old ones.
    p->layOut();
    EXPECT_EQ(control<vortane::Chart>(p, "Chart3")->geometry(), QRect(139, 0, 1000 - 139, 600));
    // Whole-number division as in layout code: 861 / 2 = 430, plus 20 gives 450.
    EXPECT_EQ(control<QLabel>(p, "Label22")->x(), (1000 - 139) / 2 + 20);
    EXPECT_EQ(control<QLabel>(p, "Label23")->y(), 600 / 2 - 30);
    // No layOut() call follows, so the switch has to arrange the page itself. The portrait shrinks
    // to two thirds of the height and half the width, and the second chart takes the lowest third
    // across the full width.
    p->setSecondChartVisible(true);
    EXPECT_EQ(control<vortane::Chart>(p, "Chart3")->height(), 400);
    EXPECT_EQ(control<vortane::Chart>(p, "Chart3")->width(), 500);
    EXPECT_EQ(control<vortane::Chart>(p, "Chart10")->geometry(), QRect(0, 400, 1000, 200));
    // 20 pixels to the right of the portrait, which starts at 139 and is now 500 wide; the group
    // box stands at 10 pixels.
    EXPECT_EQ(control<QLabel>(p, "Label34")->x(), 139 + 500 + 20);
    EXPECT_EQ(control<QLabel>(p, "Label35")->x(), 139 + 500 + 20);
    EXPECT_EQ(control<QGroupBox>(p, "GroupBox11")->x(), 139 + 500 + 10);
    EXPECT_FALSE(control<QLabel>(p, "Label34")->isHidden());
    p->setSecondChartVisible(false);
    EXPECT_EQ(control<vortane::Chart>(p, "Chart3")->width(), 1000 - 139);
    EXPECT_TRUE(control<QLabel>(p, "Label34")->isHidden());
}

TEST_F(PseudoPhasePageTest, LanguageLines) {
    QStringList lines;
    // Each line carries its own number, counted from 1, so a caption shows directly which line it
    // was taken from. The highest one checked here is 59.
    for (int k = 1; k <= 59; ++k)
        lines << QStringLiteral("L%1").arg(k);
    page()->retranslate(LanguageText(lines));
    EXPECT_EQ(control<QCheckBox>(page(), "CheckBox3")->text(), "L4");
    EXPECT_EQ(control<QPushButton>(page(), "Button6")->text(), "L5");
    EXPECT_EQ(control<QGroupBox>(page(), "GroupBox7")->title(), "L6");
    EXPECT_EQ(control<QPushButton>(page(), "Button7")->text(), "L7");
    EXPECT_EQ(control<QPushButton>(page(), "Button8")->text(), "L8");
    EXPECT_EQ(control<QRadioButton>(page(), "RadioButton6")->text(), "L14");
    EXPECT_EQ(control<QRadioButton>(page(), "RadioButton7")->text(), "L16");
    EXPECT_EQ(control<QLabel>(page(), "Label8")->text(), "L18");
    EXPECT_EQ(control<QGroupBox>(page(), "GroupBox11")->title(), "L56");
    EXPECT_EQ(control<QCheckBox>(page(), "CheckBox8")->text(), "L57");
    EXPECT_EQ(control<QCheckBox>(page(), "CheckBox9")->text(), "L58");
    EXPECT_EQ(control<QCheckBox>(page(), "CheckBox10")->text(), "L59");
    // Not in the language files.
    EXPECT_EQ(control<QLabel>(page(), "Label9")->text(), "X - ");
    EXPECT_EQ(control<QLabel>(page(), "Label16")->text(), "50 ms/p");
}

// Runs in the whole window. Opening other data in mid-animation has to act like Abort: the old
// points and captions go, the timer stops and the column lists show the new data.
TEST_F(PseudoPhaseWindowTest, OpeningADataBaseEndsTheRunningPortrait) {
    open({numbers("X", {0, 1, 4, 9, 16, 25}), numbers("Y", {1, 2, 3, 4, 5, 6})});
    pseudo(0, 1, true, true, 2);
    page()->Timer3Timer();
    ASSERT_EQ(lineSeries(page(), "LineSeries1")->count(), 1u);
    open({numbers("Z", {3, 2, 1})});
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), 0u);
    EXPECT_TRUE(control<QLabel>(page(), "Label22")->text().isEmpty());
    // Calls the handler once more after the data has changed; it must not draw a point of the old
    // portrait or of the new column.
    page()->Timer3Timer();
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), 0u);
    expectIdle(true);
    EXPECT_EQ(control<QComboBox>(page(), "ComboBox3")->itemText(0), "Z");
}

TEST_F(PseudoPhasePageTest, GraphspostrCopiesNoMoreThanBothArraysHold) {
    struct Case {
        std::size_t masSize, sourceSize, n, copied;
    };
    // The number copied is the smallest of the two sizes and n: {3, 6, 5} is limited by the target
    // to 3, {6, 2, 5} by the source to 2, and {5, 4, 3} by n to 3. With n = 0 nothing is copied.
    const Case cases[] = {{4, 4, 4, 4}, {5, 4, 3, 3}, {3, 6, 5, 3}, {6, 2, 5, 2}, {2, 2, 0, 0}};
    for (const Case& c : cases) {
        // The filler -1 cannot come from the source, whose values are 0.5, 1.5 and so on, so an
        // element that still holds it was not written.
        TArray mas(c.masSize, -1.0);
        TArray source;
        for (std::size_t i = 0; i < c.sourceSize; ++i)
            source.push_back(double(i) + 0.5);
        page()->graphspostr(mas, source, c.n);
        // The page's point index doubles as the copy counter and is left at the number of values
        // copied.
        EXPECT_EQ(form->session().Analysis.PointIndex, c.copied) << c.n;
        // The target keeps its size; it is filled in place and neither grown to n nor cut to the
        // source. ASSERT, because the loop below indexes up to that size.
        ASSERT_EQ(mas.size(), c.masSize);
        for (std::size_t i = 0; i < c.masSize; ++i)
            EXPECT_EQ(mas[i], i < c.copied ? double(i) + 0.5 : -1.0) << c.n << " " << i;
    }
}
