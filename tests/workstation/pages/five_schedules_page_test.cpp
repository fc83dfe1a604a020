// The "5 Schedules" page as a user drives it: the five charts animated together by Timer4 (one
// value per tick) or Timer5 (one spline interval per tick), Stop/Start in both languages, Abort,
// the property labels and their message, columns of different lengths, the refusals, what the
// Options dialog sets, and the one-construction-at-a-time guard across the four plot pages.
#include "common/chart/chart.h"
#include "common/ui/fitted_label.h"
#include "common/ui/up_down.h"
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
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QTimer>

#include <array>
#include <cmath>
#include <functional>

using vortane::testing::control;
using vortane::testing::fiveSchedulesPage;
using vortane::testing::phasePage;
using vortane::testing::pseudoPhasePage;
using vortane::testing::schedulePage;

using namespace vortane::testing;
using vortane::workstation::LanguageText;
using vortane::workstation::TForm1;

namespace {

// five() compares these names to pick a radio button. The numbers are not used as indexes; they
// only appear in failure messages.
enum Smoothing { No = 3, Lsm = 1, Spline = 2 };

// The helpers work on either holder, the bare plot pages or the whole main window. Members of the
// base need this-> because the base depends on the template parameter.
template <class Holder> class FiveTest : public PlotPagesTest<Holder> {
protected:
    vortane::workstation::FiveSchedulesPage* page() { return fiveSchedulesPage(this->form); }

    /// Construct with these chooser items (0 = no column, k = table column k - 1).
    void five(std::array<int, 5> items, Smoothing smoothing, int degree = 0) {
        // Every chooser is set, those with 0 too, so a column picked by an earlier construction in
        // the same test cannot stay behind.
        for (int k = 0; k < 5; ++k)
            page()->chooser(k)->setCurrentIndex(items[static_cast<std::size_t>(k)]);
        (smoothing == No    ? control<QRadioButton>(page(), "RadioButton8")
         : smoothing == Lsm ? control<QRadioButton>(page(), "RadioButton9")
                            : control<QRadioButton>(page(), "RadioButton10"))
            ->setChecked(true);
        // Degree 0 leaves the control where it stands, which is 7 unless the test has moved it.
        if (degree)
            control<vortane::UpDown>(page(), "UpDown4")->setPosition(degree);
        // A failure here leaves only five(), not the test that called it, so the test would go on
        // with no animation started.
        ASSERT_TRUE(control<QPushButton>(page(), "Button9")->isEnabled());
        control<QPushButton>(page(), "Button9")->click();
    }
    // Either timer counts, since the smoothing decides which of the two is used. page() is not
    // const, so the page is looked up directly.
    bool running() const {
        return control<QTimer>(fiveSchedulesPage(this->form), "Timer4")->isActive() ||
               control<QTimer>(fiveSchedulesPage(this->form), "Timer5")->isActive();
    }
    /// One tick of the running timer.
    void tick() {
        // The handler is called directly instead of waiting for the timer, so the tests do not
        // depend on real time. FiveSplineMode must match the timer that was started.
        if (page()->FiveSplineMode)
            page()->Timer5Timer();
        else
            page()->Timer4Timer();
    }
    /// Ticks until the animation ends; the number of ticks.
    int runToEnd() {
        int ticks = 0;
        // The limit keeps a test from hanging if the animation never stops its timer; the tick
        // count then fails the comparison.
        while (running() && ticks < 1'000'000) {
            tick();
            ++ticks;
        }
        return ticks;
    }
    /// The counts of the five curves.
    std::array<std::size_t, 5> counts() {
        // The loop reads curve k of chart k, so index 2 is the curve in the middle chart. A chart
        // without a column gives 0.
        std::array<std::size_t, 5> c{};
        for (int k = 0; k < 5; ++k)
            c[static_cast<std::size_t>(k)] = page()->curve(k)->count();
        return c;
    }
    /// The page is back for the next construction.
    void expectIdle() {
        // Idle takes in more than a stopped timer: the choosers and radio buttons are usable
        // again, the progress bar is back at 0 and the Construct buttons of the other pages are
        // enabled too.
        EXPECT_FALSE(running());
        EXPECT_TRUE(control<QPushButton>(page(), "Button9")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(page(), "Button10")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(page(), "Button11")->isEnabled());
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(page()->chooser(k)->isEnabled()) << k;
        EXPECT_TRUE(control<QRadioButton>(page(), "RadioButton8")->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(page(), "RadioButton9")->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(page(), "RadioButton10")->isEnabled());
        EXPECT_EQ(control<QProgressBar>(page(), "ProgressBar4")->value(), 0);
        EXPECT_EQ(this->constructs(), this->allEnabled);
    }
    /// The texts of the ten property labels, pair by pair.
    QStringList propertyTexts() {
        // For chart k the name is at index 2k and the maximum at 2k + 1, so chart 3 fills entries
        // 4 and 5.
        QStringList t;
        for (int k = 0; k < 5; ++k)
            for (QLabel* l : page()->propertyLabels(k))
                t << l->text();
        return t;
    }
};

using FiveSchedulesPageTest = FiveTest<PlotPages>;
using FiveSchedulesWindowTest = FiveTest<TForm1>;

// The braces zero the five counts: no curve has a point.
const std::array<std::size_t, 5> none{};

} // namespace

// Nothing has been opened or constructed here, so these are the values the page is built with.
TEST_F(FiveSchedulesPageTest, DesignSettings) {
    auto* p = page();
    EXPECT_EQ(p->objectName(), "TabSheet5");
    const QColor colours[6] = {QColor(255, 0, 0), QColor(255, 128, 0), QColor(0, 128, 0),
                               QColor(0, 0, 0),   QColor(0, 0, 255),   QColor(255, 0, 255)};
    for (int k = 0; k < 5; ++k) {
        vortane::Chart* chart = p->charts()[static_cast<std::size_t>(k)];
        EXPECT_EQ(chart->objectName(), QStringLiteral("Chart%1").arg(4 + k));
        EXPECT_FALSE(chart->zoomAllowed());
        EXPECT_FALSE(chart->legendVisible());
        // Curves are placed between -1 and 1; the extra 0.02 at either end keeps the extreme
        // points off the border.
        EXPECT_DOUBLE_EQ(chart->fixedRange(Qt::Vertical).lower, -1.02);
        EXPECT_DOUBLE_EQ(chart->fixedRange(Qt::Vertical).upper, 1.02);
        EXPECT_FALSE(chart->axisLabelsVisible(Qt::Vertical));
        EXPECT_FALSE(chart->axisLabelsVisible(Qt::Horizontal));
        EXPECT_TRUE(chart->axisThroughMiddle(Qt::Horizontal));
        EXPECT_FALSE(chart->gridVisible(Qt::Horizontal));
        ASSERT_EQ(chart->seriesCount(), 6);
        for (int s = 0; s < 6; ++s) {
            EXPECT_EQ(chart->series(s)->color(), colours[s]) << k << " " << s;
            EXPECT_EQ(chart->series(s)->title(), " ");
        }
        // Each chart draws into a different one of its six series, so the five curves differ in
        // colour: the first chart uses series 0, red, and the fifth uses series 4, blue.
        EXPECT_EQ(p->curve(k), chart->series(k));
        EXPECT_TRUE(p->chooser(k)->isEditable());
        EXPECT_EQ(p->propertyLabels(k)[0]->x(), 142);
        EXPECT_TRUE(p->propertyLabels(k)[1]->text().isEmpty());
        EXPECT_EQ(p->propertyLabels(k)[0]->font().pixelSize(), 19);
    }
    EXPECT_EQ(p->FiveChartsLeft, 204);
    EXPECT_EQ(control<QGroupBox>(p, "GroupBox8")->title(), "Smoothing");
    EXPECT_EQ(control<QRadioButton>(p, "RadioButton8")->text(), "No");
    EXPECT_TRUE(control<QRadioButton>(p, "RadioButton9")->isChecked());
    EXPECT_EQ(control<QRadioButton>(p, "RadioButton10")->text(), "Spline");
    EXPECT_EQ(control<vortane::workstation::AnimationControls>(p, "GroupBox9")->height(), 133);
    // Construct is greyed because no data base is open yet.
    EXPECT_FALSE(control<QPushButton>(p, "Button9")->isEnabled());
    EXPECT_EQ(control<QPushButton>(p, "Button10")->text(), "Stop");
    EXPECT_FALSE(control<QPushButton>(p, "Button10")->isEnabled());
    EXPECT_EQ(control<QPushButton>(p, "Button11")->text(), "Abort");
    EXPECT_FALSE(control<QPushButton>(p, "Button11")->isEnabled());
    EXPECT_EQ(control<QLabel>(p, "Label17")->text(), "LSM degree");
    EXPECT_EQ(control<QLabel>(p, "Label19")->text(), "7");
    EXPECT_EQ(control<vortane::UpDown>(p, "UpDown4")->position(), 7);
    EXPECT_EQ(control<QLabel>(p, "Label18")->text(), "Animate");
    EXPECT_EQ(control<QSlider>(p, "TrackBar4")->value(), 50);
    EXPECT_EQ(control<QLabel>(p, "Label21")->text(), "50 ms/p");
    EXPECT_EQ(control<QLabel>(p, "Label20")->text(), "T= 0 s.");
    EXPECT_FALSE(control<QLabel>(p, "Label20")->isHidden());
    EXPECT_EQ(control<QLabel>(p, "Label20")->font().pixelSize(), 19);
    for (QTimer* t : {control<QTimer>(p, "Timer4"), control<QTimer>(p, "Timer5")}) {
        EXPECT_FALSE(t->isActive());
        // The interval is 1 here although the track bar stands at 50: the speed reaches the timer
        // when a construction starts, as the next test sees.
        EXPECT_EQ(t->interval(), 1);
        EXPECT_EQ(t->timerType(), Qt::PreciseTimer);
    }
}

TEST_F(FiveSchedulesPageTest, NoSmoothingPlacesEachColumnBetweenItsOwnBoundsOneValuePerTick) {
    // The two columns have very different ranges, so a bound shared between charts would show up
    // in the points below. Chart 4 repeats the first column.
    open({numbers("Speed", {3, 12.5, -4, 7, 0}), numbers("Level", {100, 90, 95, 80, 85})});
    five({1, 2, 0, 1, 0}, No);
    EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
    EXPECT_TRUE(control<QTimer>(page(), "Timer4")->isActive());
    EXPECT_FALSE(control<QTimer>(page(), "Timer5")->isActive());
    EXPECT_FALSE(page()->FiveSplineMode);
    EXPECT_EQ(control<QTimer>(page(), "Timer4")->interval(), 50);
    EXPECT_EQ(control<QProgressBar>(page(), "ProgressBar4")->maximum(), 5);
    // The click only prepares the curves; the first point comes with the first tick.
    EXPECT_EQ(counts(), none);
    // The label shows half the point index rounded down: index 3 gives 1 and index 4 gives 2.
    const QString times[] = {"T= 0 s.", "T= 0 s.", "T= 1 s.", "T= 1 s.", "T= 2 s."};
    for (int t = 0; t < 5; ++t) {
        // The timer must still run before the fifth tick and be stopped after it. The tick that
        // places the last value also ends the animation, without an extra empty one.
        ASSERT_TRUE(control<QTimer>(page(), "Timer4")->isActive()) << t;
        tick();
        EXPECT_EQ(control<QLabel>(page(), "Label20")->text(), times[t]) << t;
        EXPECT_EQ(counts(), (std::array<std::size_t, 5>{std::size_t(t + 1), std::size_t(t + 1), 0,
                                                        std::size_t(t + 1), 0}));
    }
    expectIdle();
    // The time label and the curves stay after a normal end.
    EXPECT_EQ(control<QLabel>(page(), "Label20")->text(), "T= 2 s.");
    const double speed[5] = {3, 12.5, -4, 7, 0};
    for (std::size_t i = 0; i < 5; ++i) {
        const QPointF q = page()->curve(0)->point(i);
        // A value v goes to 2 * (v - min) / (max - min) - 1. Speed runs from -4 to 12.5, a span of
        // 16.5, so its first value 3 lands at 2 * 7 / 16.5 - 1, about -0.15.
        EXPECT_EQ(q.x(), double(i));
        EXPECT_DOUBLE_EQ(q.y(), 2 * (speed[i] + 4) / 16.5 - 1);
    }
    EXPECT_EQ(page()->curve(0)->point(1).y(), 1.0);
    EXPECT_EQ(page()->curve(0)->point(2).y(), -1.0);
    // Level has its own bounds, 80 and 100: its first value is the largest and its fourth the
    // smallest.
    EXPECT_EQ(page()->curve(1)->point(0).y(), 1.0);
    EXPECT_EQ(page()->curve(1)->point(3).y(), -1.0);
    // Chart 4 draws the same column as chart 1, in its own series.
    EXPECT_EQ(points(page()->curve(3)), points(page()->curve(0)));
    EXPECT_EQ(propertyTexts(),
              (QStringList{"Speed", "12,5", "Level", "100", "", "", "Speed", "12,5", "", ""}));
    // The three charts with a column get a horizontal range as long as the column, 5, and a grid.
    // Chart6 was given none and keeps its grid off.
    for (int k : {0, 1, 3}) {
        EXPECT_DOUBLE_EQ(page()->charts()[std::size_t(k)]->fixedRange(Qt::Horizontal).upper, 5.0);
        EXPECT_TRUE(page()->charts()[std::size_t(k)]->gridVisible(Qt::Horizontal));
    }
    EXPECT_FALSE(control<vortane::Chart>(page(), "Chart6")->gridVisible(Qt::Horizontal));
}

TEST_F(FiveSchedulesPageTest, OnlyChartThreeGivenAColumnAnimatesAlone) {
    open({numbers("A", {1, 2, 3}), numbers("B", {5, 1, 4, 2})});
    // Only the middle chooser is set, so neither the first chart nor the last can supply the
    // length. Item 2 is column B with its 4 values, hence 4 ticks.
    five({0, 0, 2, 0, 0}, Lsm, 1);
    EXPECT_EQ(runToEnd(), 4);
    EXPECT_EQ(counts(), (std::array<std::size_t, 5>{0, 0, 4, 0, 0}));
    // The label gives the largest value of the column itself, 5, not the largest of the fitted
    // line.
    EXPECT_EQ(propertyTexts(), (QStringList{"", "", "", "", "B", "5", "", "", "", ""}));
    // Degree 1: a straight line from one bound to the other.
    const auto p = points(page()->curve(2));
    // The least-squares line through 5, 1, 4, 2 has the values 3.9, 3.3, 2.7, 2.1. It is placed
    // between its own ends, so these are exactly 1 and -1, and the second value gives 2 * 1.2 /
    // 1.8 - 1 = 1/3.
    EXPECT_EQ(p.front().y(), 1.0);
    EXPECT_EQ(p.back().y(), -1.0);
    EXPECT_NEAR(p[1].y(), 1.0 / 3.0, 1e-12);
    expectIdle();
}

TEST_F(FiveSchedulesPageTest, NoColumnAtAllReturnsToIdleAtOnce) {
    open({numbers("A", {1, 2, 3})});
    // Choosing no column is not an error: in all three smoothings the click shows no message, and
    // the page is idle again without a tick.
    for (Smoothing s : {No, Lsm, Spline}) {
        five({0, 0, 0, 0, 0}, s);
        EXPECT_TRUE(shown().isEmpty());
        EXPECT_EQ(counts(), none);
        EXPECT_EQ(propertyTexts(), QStringList(10, QString()));
        expectIdle();
    }
}

TEST_F(FiveSchedulesPageTest, SplineDrawsOneIntervalOfEveryCurvePerTick) {
    const int n = 6;
    open({generated("Sin", n, [](int k) { return std::sin(k); }),
          generated("Sq", n, [](int k) { return k * k; })});
    // Three charts share two columns of equal length, and the two empty charts lie between them,
    // so a skipped chart must not shift the others.
    five({1, 0, 2, 0, 1}, Spline);
    EXPECT_TRUE(page()->FiveSplineMode);
    EXPECT_TRUE(control<QTimer>(page(), "Timer5")->isActive());
    EXPECT_FALSE(control<QTimer>(page(), "Timer4")->isActive());
    // The maximum is the number of values, 6, although only 5 ticks follow, because 6 knots have 5
    // intervals between them.
    EXPECT_EQ(control<QProgressBar>(page(), "ProgressBar4")->maximum(), n);
    const QString times[] = {"T= 0 s.", "T= 0 s.", "T= 1 s.", "T= 1 s.", "T= 2 s."};
    for (int t = 1; t < n; ++t) {
        ASSERT_TRUE(control<QTimer>(page(), "Timer5")->isActive()) << t;
        tick();
        EXPECT_EQ(control<QLabel>(page(), "Label20")->text(), times[t - 1]) << t;
        // An interval adds 50 sub-points to each curve in use, so after the third tick the count
        // is 150.
        const std::size_t c = 50 * std::size_t(t);
        EXPECT_EQ(counts(), (std::array<std::size_t, 5>{c, 0, c, 0, c})) << t;
        // The last tick is left out because it also ends the animation, which sets the bar back to
        // 0.
        if (t < n - 1) {
            EXPECT_EQ(control<QProgressBar>(page(), "ProgressBar4")->value(), t - 1);
        }
    }
    expectIdle();
    // The horizontal axis counts sub-points rather than table rows: 5 intervals of 50 make 250.
    EXPECT_DOUBLE_EQ(control<vortane::Chart>(page(), "Chart4")->fixedRange(Qt::Horizontal).upper,
                     250.0);
    // Every sub-point, the 50th of each interval too, placed between the spline's bounds.
    const auto& A = form->session().Analysis;
    const auto p = points(page()->curve(2));
    // Fatal, because the loop below reads FiveCurves[2] at the index of every drawn point.
    ASSERT_EQ(page()->FiveCurves[2].size(), 250u);
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].x(), double(i));
        // The comparison is exact, so the page has to place its points with the same arithmetic
        // and the same bounds as this call. The bounds are those of chart index 2, not of the
        // column.
        EXPECT_EQ(p[i].y(), NormirMM(page()->FiveCurves[2], i, A.RangeMax[2], A.RangeMin[2]));
    }
    EXPECT_EQ(p[249].y(), 1.0); // the last knot, 25, is the largest value
}

TEST_F(FiveSchedulesPageTest, StopThenANewSpeedThenStartResumesWhereItStopped) {
    open({generated("A", 10, [](int k) { return k % 4; })});
    five({1, 0, 0, 0, 0}, No);
    tick();
    tick();
    control<QPushButton>(page(), "Button10")->click();
    EXPECT_FALSE(running());
    EXPECT_EQ(control<QPushButton>(page(), "Button10")->text(), "Start");
    // Remembered while paused, to show that Start goes on from this point and does not reset it.
    const std::size_t at = form->session().Analysis.PointIndex;
    control<QSlider>(page(), "TrackBar4")->setValue(3);
    EXPECT_EQ(control<QLabel>(page(), "Label21")->text(), "3 ms/p");
    // Both timers take the new speed, the one not in use as well, and changing it during a pause
    // must not start either of them.
    EXPECT_EQ(control<QTimer>(page(), "Timer4")->interval(), 3);
    EXPECT_EQ(control<QTimer>(page(), "Timer5")->interval(), 3);
    control<QPushButton>(page(), "Button10")->click();
    EXPECT_TRUE(control<QTimer>(page(), "Timer4")->isActive());
    EXPECT_EQ(control<QPushButton>(page(), "Button10")->text(), "Stop");
    EXPECT_EQ(form->session().Analysis.PointIndex, at);
    tick();
    // Two points before the pause and one after it: nothing was drawn twice or skipped.
    EXPECT_EQ(page()->curve(0)->count(), 3u);
    EXPECT_EQ(control<QTimer>(page(), "Timer4")->interval(), 3);
    // The degree and the speed stay usable while the curves grow.
    EXPECT_TRUE(control<QSlider>(page(), "TrackBar4")->isEnabled());
    EXPECT_FALSE(page()->chooser(0)->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(page(), "RadioButton9")->isEnabled());

    // Spline: Stop and Start act on Timer5.
    control<QPushButton>(page(), "Button11")->click();
    five({1, 0, 0, 0, 0}, Spline);
    tick();
    control<QPushButton>(page(), "Button10")->click();
    EXPECT_FALSE(control<QTimer>(page(), "Timer5")->isActive());
    EXPECT_FALSE(control<QTimer>(page(), "Timer4")->isActive());
    control<QPushButton>(page(), "Button10")->click();
    EXPECT_TRUE(control<QTimer>(page(), "Timer5")->isActive());
    // Ten values have nine intervals. One was drawn before the pause, so eight ticks are left, and
    // 9 * 50 gives the 450 points.
    EXPECT_EQ(runToEnd(), 8);
    EXPECT_EQ(page()->curve(0)->count(), 450u);
}

TEST_F(FiveSchedulesPageTest, AbortInTheMiddleEmptiesEverythingAndConstructCanStartAgain) {
    open({generated("A", 10, [](int k) { return k; }),
          generated("B", 10, [](int k) { return -k; })});
    for (Smoothing s : {Lsm, Spline}) {
        // Degree 2 matters to Lsm only; the spline pass ignores it. All five charts are filled, so
        // emptying them can be checked on every one.
        five({1, 2, 1, 2, 1}, s, 2);
        tick();
        tick();
        control<QPushButton>(page(), "Button10")->click(); // paused
        control<QPushButton>(page(), "Button11")->click();
        EXPECT_EQ(counts(), none);
        EXPECT_EQ(propertyTexts(), QStringList(10, QString()));
        EXPECT_EQ(control<QLabel>(page(), "Label20")->text(), "T= 0 s.");
        // The animation was paused when Abort came, so the caption stood at Start and has to be
        // put back.
        EXPECT_EQ(control<QPushButton>(page(), "Button10")->text(), "Stop");
        expectIdle();
        // Another selection starts at once, which shows that nothing of the aborted run blocks it.
        // It is aborted in turn so that the next pass finds Construct enabled.
        five({0, 1, 0, 0, 0}, s, 2);
        EXPECT_TRUE(running());
        control<QPushButton>(page(), "Button11")->click();
    }
}

TEST_F(FiveSchedulesPageTest, RussianCaptionsToggleAmongThemselves) {
    open({generated("A", 10, [](int k) { return k; })});
    // The caption is set by hand, without a language file. The page has to choose the matching
    // resume word from the text the button shows.
    control<QPushButton>(page(), "Button10")->setText(QString::fromUtf8("Пауза"));
    five({1, 0, 0, 0, 0}, No);
    control<QPushButton>(page(), "Button10")->click();
    EXPECT_EQ(control<QPushButton>(page(), "Button10")->text(), QString::fromUtf8("Возобн."));
    control<QPushButton>(page(), "Button10")->click();
    EXPECT_EQ(control<QPushButton>(page(), "Button10")->text(), QString::fromUtf8("Пауза"));
    // Pausing once more and then aborting checks that Abort restores the Russian caption and not
    // the English one.
    control<QPushButton>(page(), "Button10")->click();
    control<QPushButton>(page(), "Button11")->click();
    EXPECT_EQ(control<QPushButton>(page(), "Button10")->text(), QString::fromUtf8("Пауза"));
}

TEST_F(FiveSchedulesPageTest, APropertyLabelClickShowsTheNameTwiceAndTheValue) {
    open({numbers("Speed", {3, 12.5, 1}), numbers("Depth", {-2, -1.25, -7})});
    five({0, 1, 0, 0, 2}, No);
    runToEnd();
    // The line feed comes before the carriage return, the reverse of the usual order. The
    // comparison below is byte for byte, so the order matters.
    const QString lfcr = QString(QChar(0x0A)) + QChar(0x0D);
    struct Case {
        QLabel* label;
        QString text;
    };
    // Both labels of a chart lead to the same message. An empty chart still answers a click, with
    // the name and the value left blank. For Depth the maximum is the negative value nearest to
    // zero, -1.25.
    const Case cases[] = {
        {control<QLabel>(page(), "Label24"), "Speed" + lfcr + "Speed max = 12,5"},
        {control<QLabel>(page(), "Label25"), "Speed" + lfcr + "Speed max = 12,5"},
        {control<QLabel>(page(), "Label30"), "Depth" + lfcr + "Depth max = -1,25"},
        {control<QLabel>(page(), "Label31"), "Depth" + lfcr + "Depth max = -1,25"},
        {control<QLabel>(page(), "Label6"), lfcr + " max = "},
        {control<QLabel>(page(), "Label7"), lfcr + " max = "},
        {control<QLabel>(page(), "Label29"), lfcr + " max = "},
    };
    for (const Case& c : cases) {
        boxes.clear();
        QTest::mouseClick(c.label, Qt::LeftButton);
        ASSERT_EQ(boxes.shown.size(), 1u) << c.label->objectName().toStdString();
        EXPECT_EQ(boxes.shown[0].text.toUtf8(), c.text.toUtf8());
        EXPECT_EQ(boxes.shown[0].kind, vortane::MessageKind::Plain);
    }
    // The handlers by name.
    boxes.clear();
    // The slots are called directly here, so they must work without a mouse event.
    page()->Label25Click();
    page()->Label30Click();
    EXPECT_EQ(shown(), (QStringList{cases[0].text, cases[2].text}));
    // A right click shows nothing.
    boxes.clear();
    QTest::mouseClick(control<QLabel>(page(), "Label24"), Qt::RightButton);
    EXPECT_TRUE(shown().isEmpty());
}

namespace {

/// The tool tip a widget shows where the mouse rests on it; empty when it shows none.
QString toolTipOf(QWidget* w) {
    // QToolTip keeps one tip for the whole program, so an earlier one is hidden first and cannot
    // be read as this widget's.
    QToolTip::hideText();
    // The event is sent by hand, which spares the test the hover delay of a real mouse.
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &tip);
    // A widget without a tool tip ignores the event; only an accepted one means that the text
    // belongs to this widget.
    return tip.isAccepted() ? QToolTip::text() : QString();
}

/// Whether the picture of a label has ink (a dark pixel) in its last two columns: a text cut
/// at the label's edge.
bool inkAtTheRightEdge(QWidget* label) {
    // A fixed 32-bit format makes the pixel values comparable whatever format the grab returns.
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int x = image.width() - 2; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    // Pixels of grey 128 or lighter are not counted, so the faint edge of a smoothed letter does
    // not pass for cut text.
    return false;
}

} // namespace

// Names and maxima too wide for the property labels (a Cyrillic name, a long one, a value of many
// digits) are shown smaller, or shortened with "…", never cut at the chart's edge; a label that
// shortens its text shows the whole text as tool tip, and its message has the whole text too.
TEST_F(FiveSchedulesPageTest, PropertyLabelsFitOrShortenWithTheirWholeTextAsToolTip) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QString longName = QString::fromUtf8("Давление воздуха в камере сгорания");
    // The names and numbers range from one character to a long Cyrillic phrase, and one of the
    // values has many digits. The columns also differ in length, from three values down to one.
    open({numbers("Sunspots", {3, 111.11, 1}), numbers(QString::fromUtf8("Давление"), {5, 6}),
          numbers(longName, {1, 2}), numbers("T", {-123456.789012, -2}),
          numbers("Flow", {4})});
    five({1, 2, 3, 4, 5}, No);
    runToEnd();
    // Whole and Shortened hold with any font. AsItFits is for names whose width depends on the
    // fonts of the machine, so the test measures them and decides for itself.
    enum Shown { Whole, Shortened, AsItFits };
    struct Case {
        int chart;
        int label; // 0 the name, 1 the maximum
        QString text;
        Shown shown; // AsItFits: whole when it fits the label in the smallest font
    };
    const Case cases[] = {
        {0, 0, "Sunspots", AsItFits},
        {0, 1, "111,11", Whole},
        {1, 0, QString::fromUtf8("Давление"), AsItFits},
        {2, 0, longName, Shortened},
        {3, 0, "T", Whole},
        {3, 1, "-2", Whole},
        {4, 1, "4", Whole},
    };
    for (const Case& c : cases) {
        // The page hands out plain QLabel pointers. The cast relies on the property labels being
        // FittedLabel objects, which the calls to shown() and shownFont() need.
        auto* label = static_cast<vortane::FittedLabel*>(page()->propertyLabels(c.chart)[c.label]);
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->text(), c.text);
        // The charts begin where the labels end.
        EXPECT_LE(label->geometry().right(), page()->charts()[static_cast<std::size_t>(c.chart)]->x());
        const vortane::FittedText shown = label->shown();
        // The text may shrink or be shortened, but it must stay on one line.
        ASSERT_EQ(shown.lines.size(), 1);
        EXPECT_LE(QFontMetrics(label->shownFont()).horizontalAdvance(shown.lines[0]),
                  label->contentsRect().width());
        EXPECT_FALSE(inkAtTheRightEdge(label));
        // 11 pixels is taken as the smallest size the label goes down to. Measuring the full text
        // at that size tells whether shortening was necessary.
        QFont smallest = label->font();
        smallest.setPixelSize(11);
        const bool fits = QFontMetrics(smallest).horizontalAdvance(c.text) <=
                          label->contentsRect().width();
        if (c.shown == Whole || (c.shown == AsItFits && fits)) {
            EXPECT_EQ(shown.lines[0], c.text);
            EXPECT_TRUE(toolTipOf(label).isEmpty());
        } else {
            // U+2026 is the single ellipsis character, not three dots. A shortened label must also
            // offer the full text as its tool tip, while a whole one must have no tip.
            EXPECT_TRUE(shown.lines[0].contains(QChar(0x2026))) << shown.lines[0].toStdString();
            EXPECT_EQ(toolTipOf(label), c.text);
        }
    }
    // A short text keeps the page's large font.
    EXPECT_EQ(static_cast<vortane::FittedLabel*>(page()->propertyLabels(3)[0])->shownFont().pixelSize(),
              19);
    boxes.clear();
    // The click handler is called for the chart with the long name: its message is built from the
    // full text and not from the shortened one.
    page()->Label27Click();
    EXPECT_EQ(shown(), QStringList{longName + QChar(0x0A) + QChar(0x0D) + longName +
                                   " max = 2"});
}

// Every curve is animated to its own end: the animation lasts as long as the longest, a curve that
// has ended stays, and nothing beyond a curve's values is read.
TEST_F(FiveSchedulesPageTest, ColumnsOfDifferentLengthsEachRunToTheirOwnEnd) {
    open({generated("Three", 3, [](int k) { return k; }),
          generated("Seven", 7, [](int k) { return k * k; }),
          generated("Five", 5, [](int k) { return -k; })});
    struct Case {
        Smoothing smoothing;
        int ticks;
        std::array<std::size_t, 5> counts;
        int progressMaximum;
    };
    // Without smoothing and with Lsm a curve has one point per value. With the spline it has 50
    // per interval, so 3, 7 and 5 values give 100, 300 and 200, and the longest needs 6 ticks. The
    // progress maximum stays 7, the number of values.
    const Case cases[] = {
        {No, 7, {3, 7, 5, 0, 3}, 7},
        {Lsm, 7, {3, 7, 5, 0, 3}, 7},
        {Spline, 6, {100, 300, 200, 0, 100}, 7},
    };
    for (const Case& c : cases) {
        // The longest column in the middle: neither the first nor the last chart decides.
        five({1, 2, 3, 0, 1}, c.smoothing, 2);
        EXPECT_EQ(control<QProgressBar>(page(), "ProgressBar4")->maximum(), c.progressMaximum);
        EXPECT_EQ(runToEnd(), c.ticks) << c.smoothing;
        EXPECT_EQ(counts(), c.counts) << c.smoothing;
        // A read past the end of a short column could bring in a value outside its bounds, which
        // would be placed beyond -1 or 1.
        for (int k = 0; k < 5; ++k)
            for (const QPointF& q : points(page()->curve(k)))
                EXPECT_LE(std::abs(q.y()), 1.0);
        expectIdle();
    }
}

TEST_F(FiveSchedulesPageTest, RefusedColumnsGiveThePageBack) {
    // One column is too short for degree 7, one holds no number at all and one has a single value,
    // so each kind of refusal can be reached.
    open({numbers("Five", {1, 2, 3, 4, 5}), Column{"Empty"}, numbers("One", {7})});
    struct Case {
        std::array<int, 5> items;
        Smoothing smoothing;
        int degree;
        const char* message;
    };
    // A fit of degree d needs d + 1 values: degree 7 asks for 8 where the column has 5, and degree
    // 1 asks for 2 where it has 1. In the first two cases an accepted chart comes before the
    // refused one.
    const Case cases[] = {
        {{1, 2, 0, 0, 0}, No, 0, "There is no number in column!"},
        {{1, 0, 0, 0, 1}, Lsm, 7, "at least 8"},
        {{0, 1, 3, 0, 0}, Spline, 0, "spline"},
        {{3, 0, 0, 0, 0}, Lsm, 1, "at least 2"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        five(c.items, c.smoothing, c.degree);
        // One message is expected, even when other charts were accepted. five() has already
        // checked that Construct was enabled, so this loop also shows that each refusal gave the
        // page back.
        ASSERT_EQ(shown().size(), 1) << c.message;
        EXPECT_TRUE(shown().value(0).contains(QLatin1String(c.message)))
            << shown().value(0).toStdString();
        EXPECT_EQ(counts(), none);
        // The charts before the refused one keep no labels either.
        EXPECT_EQ(propertyTexts(), QStringList(10, QString())) << c.message;
        expectIdle();
    }
    // A single value without smoothing is one point.
    five({3, 0, 0, 0, 0}, No);
    EXPECT_EQ(runToEnd(), 1);
    EXPECT_EQ(page()->curve(0)->count(), 1u);
    // The smallest and largest values are both 7, so the usual formula would divide by zero. The
    // point is placed in the middle instead.
    EXPECT_EQ(page()->curve(0)->point(0).y(), 0.0);
}

TEST_F(FiveSchedulesPageTest, ATypedTextPicksTheColumnItNamesOrNone) {
    open({numbers("A", {1, 2, 3}), numbers("B", {3, 2, 1, 0})});
    // setEditText changes the text but not the current item, so the page has to find the column by
    // the typed name. A name that matches no column counts as an empty choice.
    control<QComboBox>(page(), "ComboBox5")->setEditText(QStringLiteral("B"));
    control<QComboBox>(page(), "ComboBox6")->setEditText(QStringLiteral("nothing"));
    for (int k = 2; k < 5; ++k)
        page()->chooser(k)->setCurrentIndex(0);
    control<QRadioButton>(page(), "RadioButton8")->setChecked(true);
    control<QPushButton>(page(), "Button9")->click();
    runToEnd();
    // Four points are the length of B, while A would have given three.
    EXPECT_EQ(counts(), (std::array<std::size_t, 5>{4, 0, 0, 0, 0}));
    EXPECT_EQ(control<QLabel>(page(), "Label6")->text(), "B");
}

TEST_F(FiveSchedulesPageTest, WhatTheOptionsDialogSets) {
    auto* p = page();
    // The positions and widths below hold for this size. A widget that is not shown gets its
    // resize event only later, so layOut is called directly.
    p->resize(1000, 503);
    p->layOut();
    p->setLineWidth(2);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(p->curve(k)->penWidth(), 2);
        // Only the series each chart draws into.
        EXPECT_EQ(p->charts()[std::size_t(k)]->series(k == 0 ? 1 : 0)->penWidth(), 1);
    }
    p->setLineWidth(1);
    EXPECT_EQ(p->curve(3)->penWidth(), 1);
    p->setTimeShown(false);
    EXPECT_TRUE(control<QLabel>(p, "Label20")->isHidden());
    p->setTimeShown(true);
    EXPECT_FALSE(control<QLabel>(p, "Label20")->isHidden());
    const int width = control<vortane::Chart>(p, "Chart6")->width();
    p->setPropertiesShown(false);
    // Hiding the labels moves the charts left by 204 - 139 = 65 pixels. Their right edge stays
    // where it was, so they grow wider by the same 65.
    EXPECT_EQ(p->FiveChartsLeft, 139);
    for (vortane::Chart* chart : p->charts()) {
        EXPECT_EQ(chart->x(), 139);
        EXPECT_EQ(chart->width(), width + 65);
    }
    EXPECT_EQ(control<vortane::Chart>(p, "Chart4")->y(), -1);
    EXPECT_EQ(control<vortane::Chart>(p, "Chart8")->y(), 403);
    p->setPropertiesShown(true);
    EXPECT_EQ(p->FiveChartsLeft, 204);
    EXPECT_EQ(control<vortane::Chart>(p, "Chart7")->x(), 204);
    // Showing the labels again must give back the first width exactly, with no drift from
    // switching to and fro.
    EXPECT_EQ(control<vortane::Chart>(p, "Chart7")->width(), width);
}

TEST_F(FiveSchedulesPageTest, SmallHandlersAndLanguageLines) {
    auto* p = page();
    for (QRadioButton* b :
         {control<QRadioButton>(p, "RadioButton8"), control<QRadioButton>(p, "RadioButton10")}) {
        // Lsm is chosen first in each pass so that the next choice is a real change. The degree is
        // only of use to Lsm, so its control and captions are greyed for the other two.
        control<QRadioButton>(p, "RadioButton9")->setChecked(true);
        EXPECT_TRUE(control<vortane::UpDown>(p, "UpDown4")->isEnabled());
        EXPECT_EQ(control<QLabel>(p, "Label17")->palette().color(QPalette::WindowText),
                  QColor(Qt::black));
        b->setChecked(true);
        EXPECT_FALSE(control<vortane::UpDown>(p, "UpDown4")->isEnabled());
        EXPECT_EQ(control<QLabel>(p, "Label17")->palette().color(QPalette::WindowText),
                  QColor(128, 128, 128));
        EXPECT_EQ(control<QLabel>(p, "Label19")->palette().color(QPalette::WindowText),
                  QColor(128, 128, 128));
    }
    // Spline is still chosen, so the control is disabled at this point; the label follows a
    // position set from code all the same.
    control<vortane::UpDown>(p, "UpDown4")->setPosition(3);
    EXPECT_EQ(control<QLabel>(p, "Label19")->text(), "3");

    QStringList lines;
    // Each line holds its own number, so a caption such as L14 shows directly which line of the
    // language file it was taken from.
    for (int k = 1; k <= 59; ++k)
        lines << QStringLiteral("L%1").arg(k);
    p->retranslate(LanguageText(lines));
    EXPECT_EQ(control<QLabel>(p, "Label18")->text(), "L4");
    EXPECT_EQ(control<QPushButton>(p, "Button9")->text(), "L5");
    EXPECT_EQ(control<QGroupBox>(p, "GroupBox8")->title(), "L6");
    EXPECT_EQ(control<QPushButton>(p, "Button11")->text(), "L7");
    EXPECT_EQ(control<QPushButton>(p, "Button10")->text(), "L8");
    EXPECT_EQ(control<QRadioButton>(p, "RadioButton9")->text(), "L14");
    EXPECT_EQ(control<QRadioButton>(p, "RadioButton10")->text(), "L16");
    EXPECT_EQ(control<QRadioButton>(p, "RadioButton8")->text(), "L17");
    EXPECT_EQ(control<QLabel>(p, "Label17")->text(), "L18");
    // The time and speed texts are made from values and have to survive a change of language.
    EXPECT_EQ(control<QLabel>(p, "Label20")->text(), "T= 0 s.");
    EXPECT_EQ(control<QLabel>(p, "Label21")->text(), "50 ms/p");
}

// One construction at a time: whichever page animates, every Construct button (and Redo, which
// clicks one) waits, and all come back when it ends.
TEST_F(FiveSchedulesPageTest, OneConstructionAtATimeAcrossTheFourPages) {
    open({generated("A", 8, [](int k) { return k % 3; }),
          generated("B", 8, [](int k) { return k; })});
    // A schedule drawn and Abort of a second one leave Redo enabled.
    control<QPushButton>(schedulePage(form), "consGraph")->click();
    // The second curve must be animated, since one drawn at once would leave nothing to abort.
    control<QCheckBox>(schedulePage(form), "CheckBox1")->setChecked(true);
    control<QPushButton>(schedulePage(form), "consGraph")->click();
    form->ActionList1.AbortAction->trigger();
    // The loop below expects Redo to come back after each animation, which is only meaningful if
    // it was enabled beforehand.
    ASSERT_TRUE(form->ActionList1.RedoAction->isEnabled());
    control<QCheckBox>(schedulePage(form), "CheckBox1")->setChecked(false);

    struct Start {
        const char* page;
        std::function<void()> start;
        std::function<void()> abort;
    };
    auto* s = schedulePage(form);
    auto* ph = phasePage(form);
    auto* ps = pseudoPhasePage(form);
    // The lambdas capture local variables by reference and must not outlive this test. The
    // Schedule entry also unticks its check box, so that later clicks on that page draw at once.
    const Start starts[] = {
        {"Schedule",
         [&] {
             control<QCheckBox>(s, "CheckBox1")->setChecked(true);
             control<QPushButton>(s, "consGraph")->click();
         },
         [&] {
             form->ActionList1.AbortAction->trigger();
             control<QCheckBox>(s, "CheckBox1")->setChecked(false);
         }},
        {"Phase portrait",
         [&] {
             control<QCheckBox>(ph, "CheckBox2")->setChecked(true);
             control<QPushButton>(ph, "Button5")->click();
         },
         [&] { control<QPushButton>(ph, "Button4")->click(); }},
        {"Pseudo-phase",
         [&] {
             control<QCheckBox>(ps, "CheckBox3")->setChecked(true);
             control<QPushButton>(ps, "Button6")->click();
         },
         [&] { control<QPushButton>(ps, "Button7")->click(); }},
        {"5 Schedules",
         [&] {
             five({1, 2, 0, 0, 0}, Lsm, 2);
         },
         [&] { control<QPushButton>(page(), "Button11")->click(); }},
    };
    for (const Start& st : starts) {
        // Fatal, because a page that stayed locked after the previous pass would make the results
        // of the next one meaningless.
        ASSERT_EQ(constructs(), allEnabled) << st.page;
        st.start();
        EXPECT_TRUE(shown().isEmpty()) << st.page << shown().join("|").toStdString();
        EXPECT_EQ(constructs(), allDisabled) << st.page;
        EXPECT_FALSE(form->ActionList1.RedoAction->isEnabled()) << st.page;
        st.abort();
        EXPECT_EQ(constructs(), allEnabled) << st.page;
        EXPECT_TRUE(form->ActionList1.RedoAction->isEnabled()) << st.page;
    }
    // Ending by the last value gives them back just the same.
    five({2, 0, 0, 0, 0}, No);
    EXPECT_EQ(constructs(), allDisabled);
    EXPECT_EQ(runToEnd(), 8);
    EXPECT_EQ(constructs(), allEnabled);
    // The Pseudo-phase check box is still ticked from its entry above, so this click animates
    // again.
    control<QPushButton>(ps, "Button6")->click();
    EXPECT_EQ(constructs(), allDisabled);
    while (control<QTimer>(ps, "Timer3")->isActive())
        ps->Timer3Timer();
    EXPECT_EQ(constructs(), allEnabled);
    // A full Schedule chart keeps its Construct disabled after either page's animation.
    for (int k = form->session().Analysis.SeriesSlot; k < 6; ++k)
        control<QPushButton>(s, "consGraph")->click();
    // The loop above clicks once for every slot from SeriesSlot up to 6, which fills the chart.
    // The checks below depend on it being full.
    ASSERT_FALSE(control<QPushButton>(s, "consGraph")->isEnabled());
    five({1, 0, 0, 0, 0}, No);
    runToEnd();
    EXPECT_FALSE(control<QPushButton>(s, "consGraph")->isEnabled());
    control<QPushButton>(ps, "Button6")->click();
    while (control<QTimer>(ps, "Timer3")->isActive())
        ps->Timer3Timer();
    EXPECT_FALSE(control<QPushButton>(s, "consGraph")->isEnabled());
    // Only the full chart's own button stays greyed; the end of an animation still releases the
    // buttons of the other pages.
    EXPECT_TRUE(control<QPushButton>(page(), "Button9")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(ps, "Button6")->isEnabled());
}

TEST_F(FiveSchedulesPageTest, LanguageGroupIsLockedWhileThePagesDraw) {
    std::vector<bool> states;
    // The connection is made before anything is opened. Only the latest state is read, so signals
    // sent on opening do not disturb the result.
    QObject::connect(&form->session().Guard,
                     &vortane::workstation::ConstructionGuard::languageGroupEnabledChanged,
                     [&states](bool on) { states.push_back(on); });
    open({generated("A", 4, [](int k) { return k; })});
    five({1, 0, 0, 0, 0}, No);
    ASSERT_FALSE(states.empty());
    EXPECT_FALSE(states.back());
    runToEnd();
    EXPECT_TRUE(states.back());
    // Emptied so that the next check for a signal cannot be met by one from the first animation.
    states.clear();
    control<QCheckBox>(pseudoPhasePage(form), "CheckBox3")->setChecked(true);
    control<vortane::UpDown>(pseudoPhasePage(form), "UpDown1")->setPosition(1);
    control<QPushButton>(pseudoPhasePage(form), "Button6")->click();
    EXPECT_TRUE(shown().isEmpty());
    ASSERT_FALSE(states.empty());
    EXPECT_FALSE(states.back());
    // Abort has to unlock the group just as the normal end did above.
    control<QPushButton>(pseudoPhasePage(form), "Button7")->click();
    EXPECT_TRUE(states.back());
}

TEST_F(FiveSchedulesWindowTest, OpeningADataBaseLeavesTheAnimationToEndFromItsOwnValues) {
    open({generated("A", 6, [](int k) { return k; }), generated("B", 6, [](int k) { return -k; })});
    five({1, 2, 0, 0, 0}, No);
    tick();
    // The new base has a single column with three values, shorter than the six being drawn and
    // without a second column. An animation that read the open table would go wrong here.
    open({numbers("Z", {3, 2, 1})});
    ASSERT_TRUE(control<QTimer>(page(), "Timer4")->isActive());
    EXPECT_EQ(constructs(), allDisabled);
    // One of the six values was drawn before the new base was opened, so five ticks are left.
    EXPECT_EQ(runToEnd(), 5);
    EXPECT_EQ(counts(), (std::array<std::size_t, 5>{6, 6, 0, 0, 0}));
    // B falls from 0 to -5, so its last value is its smallest and lands at -1. This shows that the
    // old values and bounds were kept to the end.
    EXPECT_EQ(page()->curve(1)->point(5).y(), -1.0);
    expectIdle();
    // Item 0 is the empty choice, so item 1 is the first column of the new base: the choosers were
    // filled anew although the old curves ran on.
    EXPECT_EQ(control<QComboBox>(page(), "ComboBox5")->itemText(1), "Z");
}
