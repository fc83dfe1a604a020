// The "Schedule" and "Phase portrait" pages as a user drives them: Construct at once and animated
// (ticks called directly), Stop/Start, Abort, Clear, the small handlers, the zoom handlers, and the
// guard that keeps one construction at a time. Windows are built offscreen; message boxes are
// captured.
#include "common/chart/chart.h"
#include "common/table_formats.h"
#include "common/table_model.h"
#include "common/ui/message_box.h"
#include "common/ui/up_down.h"
#include "common/workbook/memory_check.h"
#include "common/workbook/workbook.h"
#include "tests/support/message_capture.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/action_list.h"
#include "workstation/parts/language_text.h"
#include "workstation/parts/page_animation.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using vortane::TableKind;
using vortane::testing::control;
using vortane::testing::fiveSchedulesPage;
using vortane::testing::lineSeries;
using vortane::testing::phasePage;
using vortane::testing::pseudoPhasePage;
using vortane::testing::schedulePage;

using namespace vortane::workstation;

namespace {

using Column = QStringList; // header first, then the values

// The animations' clock in these tests: it moves only when a test moves it, so each tick called
// directly runs exactly one step.
qint64 fakeNow = 0;
// Time is counted in nanoseconds: LateTicksCatchUpWithTheClock moves it by 1'000'000 for a
// millisecond. SetUp hands this function to two animations through setClock, so a test moves their
// time simply by assigning fakeNow.
qint64 fakeClock() {
    return fakeNow;
}

/// The four plot pages on one session as the main window holds them, without the window.
struct Pages : QWidget {
    // The font is set before the pages are created as children, so they can inherit the design
    // font, and the actions are created before the pages because each page is handed them in its
    // constructor. Nothing here connects one page with another; tests that depend on such
    // connections use the main window through WindowPagesTest.
    Pages() {
        setFont(TForm1::designFont());
        ActionList1 = createActionList(this);
        TabSheet2 = new SchedulePage(session_, ActionList1, this);
        TabSheet3 = new PhasePage(session_, ActionList1, this);
        TabSheet4 = new PseudoPhasePage(session_, ActionList1, this);
        TabSheet5 = new FiveSchedulesPage(session_, ActionList1, this);
    }
    // The same accessor name as on TForm1, like ActionList1 below, so that a test body or a helper
    // of PagesTestBase reads the same whichever Holder it runs on.
    Session& session() { return session_; }
    // Hides QWidget::resize on purpose of the shared SetUp, which calls form->resize for either
    // holder. The holder's own size is left alone; with SetUp's 1000 x 700 the four pages become
    // 1000 x 619.
    void resize(int w, int h) {
        // The page size inside a main window of this size.
        for (PlotPage* page :
             std::initializer_list<PlotPage*>{TabSheet2, TabSheet3, TabSheet4, TabSheet5}) {
            page->resize(w, h - 81);
            // The pages are never shown in this holder, and Qt holds back the resize event of a
            // hidden widget until it is shown. Without this direct call the controls would not be
            // placed for the new size, and tests that compare positions and heights would read
            // stale geometry.
            page->layOut();
        }
    }
    /// What opening a data base does to the pages: the table, the choosers, the Construct
    /// buttons (through the guard).
    void load(vortane::TableStore&& table) {
        // The table is moved into the session, so the headers below have to be read back from
        // session_.table(); the argument may be empty from here on. Row 0 of every column holds
        // its header.
        session_.replaceTable(std::move(table));
        session_.BaseLoaded = true;
        QStringList headers;
        for (int c = 0; c < session_.table().columnCount(); ++c)
            headers << session_.table().Cells(c, 0);
        for (QComboBox* box : {control<QComboBox>(TabSheet2, "ComboBox1"),
                               control<QComboBox>(TabSheet3, "ComboBox2"),
                               control<QComboBox>(TabSheet4, "ComboBox3"),
                               control<QComboBox>(TabSheet4, "ComboBox4")}) {
            // Some tests load several tables in one run, so the old headers must go first. Once
            // items are added to an empty combo box, Qt selects the first one. ComboBox5 of the
            // five-schedules page is not filled here.
            box->clear();
            box->addItems(headers);
        }
        // The buttons are enabled through the guard and not with QWidget::setEnabled, so the guard
        // can weigh the request against a running construction. constructs() then reads the state
        // that results.
        for (QWidget* button :
             std::initializer_list<QWidget*>{control<QPushButton>(TabSheet2, "consGraph"),
                                             control<QPushButton>(TabSheet3, "Button5"),
                                             control<QPushButton>(TabSheet4, "Button6"),
                                             control<QPushButton>(TabSheet5, "Button9")})
            session_.Guard.setEnabled(button, true);
    }

    Session session_;
    ActionList ActionList1;
    SchedulePage* TabSheet2 = nullptr;
    PhasePage* TabSheet3 = nullptr;
    PseudoPhasePage* TabSheet4 = nullptr;
    FiveSchedulesPage* TabSheet5 = nullptr;
};

/// The pages driven as a user drives them, held by Holder: the pages on a session alone, or the
/// main window (for what opening a data base does to them).
template <class Holder> class PagesTestBase : public ::testing::Test {
protected:
    // fakeNow is a global and would carry over from the previous test, so it goes back to 0 before
    // the form exists. The clocks are replaced before any test can start an animation, since steps
    // that are due are worked out from the clock's differences.
    void SetUp() override {
        fakeNow = 0;
        form = std::make_unique<Holder>();
        // The Schedule and Phase pages alone get the fake clock, as tests count their points tick
        // by tick. Tests that animate the other two pages tick until the timer stops, so the
        // number of steps in a tick does not matter there.
        schedulePage(form)->animation()->setClock(fakeClock);
        phasePage(form)->animation()->setClock(fakeClock);
        form->resize(1000, 700);
    }
    // Destroys the form while dir and boxes are still alive, so the folder with its data base
    // files and the message capture outlast the form whatever it does while closing.
    void TearDown() override { form.reset(); }

    /// Opens a data base of these columns.
    void open(const std::vector<Column>& columns) {
        // Column c goes to grid column c and its header to row 0, so the first value is at row 1.
        // Columns may differ in length: the cells below a shorter one are never set and read as
        // empty, which the column stop tests rely on.
        vortane::TableStore t;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            for (qsizetype r = 0; r < columns[c].size(); ++r)
                t.setCell(c, static_cast<int>(r), columns[c][r]);
        // The branch that does not match Holder must be discarded at compile time: Pages has no
        // openDataBase, so a plain if would not compile for it. The main window takes the long way
        // through a file, the bare pages take the table directly.
        if constexpr (std::is_same_v<Holder, TForm1>) {
            // Each call writes a new file, db1.vsdb, db2.vsdb and so on, so a second open in one
            // test does not overwrite the data base the window has already opened.
            const QString path = dir.filePath(QStringLiteral("db%1.vsdb").arg(++opened_));
            vortane::writeDataBase(path, t);
            // A failed ASSERT leaves this helper, not the test that called it. The test goes on
            // and is marked as failed, so later failures in the same test may just be consequences
            // of this one.
            ASSERT_TRUE(form->openDataBase(path, TableKind::DataBase));
        } else {
            form->load(std::move(t));
        }
    }

    // QString::number keeps six significant digits by default, so 1.2345678 would arrive in the
    // table as 1.23457. Tests that need more digits build their column themselves with an explicit
    // precision, as twoWaves does.
    static Column numbers(const QString& header, std::initializer_list<double> values) {
        Column c{header};
        for (double v : values)
            c << QString::number(v);
        return c;
    }

    /// Schedule Construct with these choices.
    void construct(int column, int smoothing, bool animate = false, bool derivative = false,
                   int degree = 0) {
        // Every choice goes through the page's controls, so their handlers run as they would for a
        // user. The smoothing comes before Derivative because choosing "No" (RadioButton3)
        // unchecks and disables that box; set the other way round, the handler could undo what the
        // test asked for.
        control<QComboBox>(schedulePage(form), "ComboBox1")->setCurrentIndex(column);
        (smoothing == 1   ? control<QRadioButton>(schedulePage(form), "RadioButton1")
         : smoothing == 2 ? control<QRadioButton>(schedulePage(form), "RadioButton2")
                          : control<QRadioButton>(schedulePage(form), "RadioButton3"))
            ->setChecked(true);
        // Degree 0 means "leave the control alone": the position then stays at the design value 7
        // or at what an earlier construct in the same test set. A test that compares fitted values
        // should therefore pass its degree.
        if (degree)
            control<vortane::UpDown>(schedulePage(form), "UpDown2")->setPosition(degree);
        control<QCheckBox>(schedulePage(form), "CheckBox5")->setChecked(derivative);
        control<QCheckBox>(schedulePage(form), "CheckBox1")->setChecked(animate);
        // click() does nothing on a disabled button, so without this check a test would go on with
        // no curve and fail later in a confusing place, or even pass if it expects an empty
        // series.
        ASSERT_TRUE(control<QPushButton>(schedulePage(form), "consGraph")->isEnabled());
        control<QPushButton>(schedulePage(form), "consGraph")->click();
    }

    /// Phase portrait Construct with these choices.
    void portrait(int column, bool lsm, bool animate = false, int degree = 0) {
        // RadioButton4 picks least squares and RadioButton5 the spline. As in construct, degree 0
        // keeps the position of the control, and the button must be enabled or the click would be
        // lost.
        control<QComboBox>(phasePage(form), "ComboBox2")->setCurrentIndex(column);
        (lsm ? control<QRadioButton>(phasePage(form), "RadioButton4")
             : control<QRadioButton>(phasePage(form), "RadioButton5"))
            ->setChecked(true);
        if (degree)
            control<vortane::UpDown>(phasePage(form), "UpDown3")->setPosition(degree);
        control<QCheckBox>(phasePage(form), "CheckBox2")->setChecked(animate);
        ASSERT_TRUE(control<QPushButton>(phasePage(form), "Button5")->isEnabled());
        control<QPushButton>(phasePage(form), "Button5")->click();
    }

    // Copies the points out of the series. The copy matters where a test keeps the result and runs
    // another construction before it compares, since the series itself may change in between.
    std::vector<QPointF> points(const vortane::LineSeries* s) const {
        std::vector<QPointF> p;
        for (std::size_t i = 0; i < s->count(); ++i)
            p.push_back(s->point(i));
        return p;
    }

    // The order is fixed: Schedule, Phase portrait, pseudo-phase portrait, five schedules. Tests
    // compare the whole list with allEnabled or allDisabled, so a state in which just one page is
    // locked matches neither and fails.
    std::vector<bool> constructs() const {
        return {control<QPushButton>(schedulePage(form), "consGraph")->isEnabled(),
                control<QPushButton>(phasePage(form), "Button5")->isEnabled(),
                control<QPushButton>(pseudoPhasePage(form), "Button6")->isEnabled(),
                control<QPushButton>(fiveSchedulesPage(form), "Button9")->isEnabled()};
    }

    QTemporaryDir dir;
    // Collects the message boxes of the whole test. A test that checks the number of boxes for one
    // step has to call clear() before that step, or earlier messages would be counted too.
    vortane::testing::MessageCapture boxes;
    std::unique_ptr<Holder> form;

    /// The texts of the message boxes shown so far.
    QStringList shown() const { return boxes.texts(); }

private:
    // Numbers the data base files of one test. gtest makes a new fixture object, and with it a new
    // folder, for each test, so the count can start from 0 every time.
    int opened_ = 0;
};

using PagesTest = PagesTestBase<Pages>;
using WindowPagesTest = PagesTestBase<TForm1>;

const std::vector<bool> allEnabled{true, true, true, true};
const std::vector<bool> allDisabled{false, false, false, false};

} // namespace

// ---- Schedule ------------------------------------------------------------------------------

TEST_F(PagesTest, DesignSettingsOfTheSchedulePage) {
    // Looking up "Chart1" from the whole form must give the Schedule page's own chart, so a search
    // by that name from the top does not end at another page's control.
    EXPECT_EQ(form->findChild<vortane::Chart*>("Chart1"),
              control<vortane::Chart>(schedulePage(form), "Chart1"));
    EXPECT_FALSE(control<vortane::Chart>(schedulePage(form), "Chart1")->view3D());
    EXPECT_FALSE(control<vortane::Chart>(schedulePage(form), "Chart1")->titleVisible());
    EXPECT_TRUE(control<vortane::Chart>(schedulePage(form), "Chart1")->legendVisible());
    // Curves are divided by their largest absolute value and so stay between -1 and 1. The fixed
    // range leaves 0.01 on either side, which keeps a peak at exactly 1 off the edge of the plot.
    EXPECT_DOUBLE_EQ(
        control<vortane::Chart>(schedulePage(form), "Chart1")->fixedRange(Qt::Vertical).lower,
        -1.01);
    EXPECT_DOUBLE_EQ(
        control<vortane::Chart>(schedulePage(form), "Chart1")->fixedRange(Qt::Vertical).upper,
        1.01);
    EXPECT_DOUBLE_EQ(
        control<vortane::Chart>(schedulePage(form), "Chart1")->fixedRange(Qt::Horizontal).upper,
        1.0);
    EXPECT_FALSE(
        control<vortane::Chart>(schedulePage(form), "Chart1")->axisLabelsVisible(Qt::Horizontal));
    const QColor colours[6] = {QColor(255, 0, 0), QColor(0xFF, 0x80, 0), QColor(0, 0x80, 0),
                               QColor(0, 0, 0),   QColor(0, 0, 255),     QColor(255, 0, 255)};
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(schedulePage(form)->scheduleSeries(slot),
                  control<vortane::Chart>(schedulePage(form), "Chart1")->series(slot));
        // Slot numbers and chart order must agree, because SeriesSlot is used as an index to find
        // the next free curve. A title of one blank marks a slot without a curve; Clear and Abort
        // have to bring back exactly this state.
        EXPECT_EQ(schedulePage(form)->scheduleSeries(slot)->color(), colours[slot]) << slot;
        EXPECT_EQ(schedulePage(form)->scheduleSeries(slot)->title(), " ");
    }
    // The series names do not follow the slots: slot 0 is Series1, but slot 1 is Series7. Tests
    // below that look at a second curve therefore ask for "Series7".
    EXPECT_EQ(lineSeries(schedulePage(form), "Series7"),
              control<vortane::Chart>(schedulePage(form), "Chart1")->series(1));
    EXPECT_EQ(control<vortane::UpDown>(schedulePage(form), "UpDown2")->position(), 7);
    EXPECT_EQ(control<QLabel>(schedulePage(form), "Label11")->text(), "7");
    EXPECT_EQ(control<QSlider>(schedulePage(form), "TrackBar1")->value(), 50);
    EXPECT_EQ(control<QLabel>(schedulePage(form), "Label12")->text(), "50 ms/p");
    EXPECT_TRUE(control<QRadioButton>(schedulePage(form), "RadioButton1")->isChecked());
    EXPECT_FALSE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
    EXPECT_EQ(control<QTimer>(schedulePage(form), "Timer1")->timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(control<QPushButton>(schedulePage(form), "BClear")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(schedulePage(form), "BStartStop")->isEnabled());
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "BStartStop")->text(), "Stop");
    EXPECT_FALSE(control<QPushButton>(schedulePage(form), "Button1")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(schedulePage(form), "consGraph")->isEnabled());
    // Without the animation controls the group ends below the Abort button.
    EXPECT_GT(
        control<vortane::workstation::AnimationControls>(schedulePage(form), "GroupBox2")->height(),
        control<QPushButton>(schedulePage(form), "Button1")->geometry().bottom());
    EXPECT_LT(
        control<vortane::workstation::AnimationControls>(schedulePage(form), "GroupBox2")->height(),
        control<QSlider>(schedulePage(form), "TrackBar1")->y());
    // isHidden() tells whether the control itself was hidden. isVisible() would be no use here:
    // the holder is never shown, so it would be false for every control, also for those the page
    // means to show.
    EXPECT_TRUE(control<QSlider>(schedulePage(form), "TrackBar1")->isHidden());
}

TEST_F(PagesTest, FiveValuesAtOnce) {
    open({numbers("Temp", {0, 1, 2, 3, 4})});
    construct(0, 1, false, false, 1);
    EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
    // A line of degree 1 fits 0, 1, 2, 3, 4 exactly. The values are divided by the largest, 4, so
    // index 1 gives 1 / 4 = 0.25, and x is the index divided by the 4 intervals, so both
    // coordinates run from 0 to 1 in equal steps.
    const std::vector<QPointF> expected{{0, 0}, {0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}, {1, 1}};
    const std::vector<QPointF> got = points(lineSeries(schedulePage(form), "Series1"));
    ASSERT_EQ(got.size(), 5u);
    // x comes from the index alone and is compared almost exactly. y went through the
    // least-squares solution, where rounding errors of the last digits are normal, so it gets a
    // tolerance of 1e-12.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(got[i].x(), expected[i].x()) << i;
        EXPECT_NEAR(got[i].y(), expected[i].y(), 1e-12) << i;
    }
    // The expected times in these tests fit half a second for each interval, with the fraction
    // dropped: five values have 4 intervals and give 2, three values give 1, and a single value
    // gives 0.
    EXPECT_EQ(control<QLabel>(schedulePage(form), "Label5")->text(), "T= 2 s.");
    EXPECT_EQ(control<vortane::FittedLabel>(schedulePage(form), "Label4")->text(), "Temp max= 4");
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->title(), "Temp-L");
    // SeriesSlot is the number of finished curves and at the same time the index of the next free
    // slot. It goes up when a curve is complete, so during an animation it still names the slot
    // that is being drawn.
    EXPECT_EQ(form->session().Analysis.SeriesSlot, 1);
    EXPECT_TRUE(form->ActionList1.ClearAction->isEnabled());
    EXPECT_TRUE(form->ActionList1.UndoAction->isEnabled());
    EXPECT_TRUE(form->ActionList1.SaveProjectAction->isEnabled());
    EXPECT_TRUE(control<QPushButton>(schedulePage(form), "consGraph")->isEnabled());
    // Each schedule adds four strings to the log. The second stands for the smoothing ("2" with
    // least squares, "1" with none) and the fourth is the degree. Undo, Clear and Abort have to
    // keep the log and the curves in step, four entries for each curve.
    EXPECT_EQ(form->session().Records.ScheduleLog, (QStringList{"0", "2", "0", "1"}));
    EXPECT_EQ(form->session().Records.LastSchedSmoothing, vortane::analysis::Smoothing::Lsm);
    EXPECT_EQ(form->session().Records.LastSchedDegree, 1);
}

TEST_F(PagesTest, FiveValuesAnimatedOnePointPerTick) {
    open({numbers("Temp", {0, 1, 2, 3, 4}), numbers("Other", {1, 2})});
    construct(0, 3, true);
    EXPECT_TRUE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
    EXPECT_EQ(control<QTimer>(schedulePage(form), "Timer1")->interval(), 50);
    // One construction at a time; Undo would split the growing curve.
    EXPECT_EQ(constructs(), allDisabled);
    EXPECT_FALSE(form->ActionList1.UndoAction->isEnabled());
    EXPECT_FALSE(form->ActionList1.RedoAction->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(schedulePage(form), "CheckBox1")->isEnabled());
    EXPECT_TRUE(form->ActionList1.SSAction->isEnabled());
    EXPECT_TRUE(form->ActionList1.AbortAction->isEnabled());
    EXPECT_FALSE(form->ActionList1.ClearAction->isEnabled());
    // The timer is active, but no event loop runs in this test, so it never fires by itself. The
    // fake clock stands still too, which makes each direct call add exactly one point: after tick
    // 3 the curve has 3 points and the progress bar stands at 3.
    for (int tick = 1; tick <= 4; ++tick) {
        schedulePage(form)->Timer1Timer();
        EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), std::size_t(tick));
        EXPECT_EQ(control<QProgressBar>(schedulePage(form), "ProgressBar1")->value(), tick);
    }
    // After four ticks the last point drawn has index 3. Three intervals would be 1.5 seconds and
    // the label shows the whole part, 1.
    EXPECT_EQ(control<QLabel>(schedulePage(form), "Label5")->text(), "T= 1 s.");
    EXPECT_TRUE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
    // The fifth tick adds the last point and ends the animation in the same call: the timer stops,
    // the title appears, the progress bar returns to 0, the slot moves on and the locked controls
    // come back. No extra empty tick is needed to finish.
    schedulePage(form)->Timer1Timer();
    EXPECT_FALSE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 5u);
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->point(4), QPointF(1, 1));
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->title(), "Temp");
    EXPECT_EQ(control<QProgressBar>(schedulePage(form), "ProgressBar1")->value(), 0);
    EXPECT_EQ(form->session().Analysis.SeriesSlot, 1);
    EXPECT_TRUE(form->ActionList1.RedoAction->isEnabled());
    EXPECT_TRUE(form->ActionList1.UndoAction->isEnabled());
    EXPECT_TRUE(form->ActionList1.ClearAction->isEnabled());
    EXPECT_FALSE(form->ActionList1.SSAction->isEnabled());
    EXPECT_FALSE(form->ActionList1.AbortAction->isEnabled());
    EXPECT_EQ(constructs(), allEnabled);
    EXPECT_TRUE(control<QCheckBox>(schedulePage(form), "CheckBox1")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(schedulePage(form), "CheckBox5")
                     ->isEnabled()); // "No" offers no derivative
}

// Three values have two intervals, and each is divided into 50 sub-points, which makes 100 points.
// x is i / 100, so the last point lies at 0.99: unlike a curve of plain values, a spline curve
// does not reach x = 1.
TEST_F(PagesTest, SplineOnThreeValuesAtOnce) {
    open({numbers("S", {0, 1, 0})});
    construct(0, 2);
    const std::vector<QPointF> p = points(lineSeries(schedulePage(form), "Series1"));
    ASSERT_EQ(p.size(), 100u);
    for (std::size_t i = 0; i < 100; ++i)
        EXPECT_DOUBLE_EQ(p[i].x(), double(i) / 100.0) << i;
    // Sub-point 50 (index 49) is the knot value 1, the largest: it lands on 1.
    EXPECT_DOUBLE_EQ(p[49].y(), 1.0);
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->title(), "S-S");
    EXPECT_EQ(control<QLabel>(schedulePage(form), "Label5")->text(), "T= 1 s.");
}

TEST_F(PagesTest, SplineOnThreeValuesAnimatedInTwoTicks) {
    open({numbers("S", {0, 1, 0})});
    construct(0, 2, true);
    // For a spline, ValueCount holds the number of sub-points during the animation, (3 - 1) * 50 =
    // 100, and not the column's three values. Code that reads it must know which smoothing is
    // running.
    EXPECT_EQ(form->session().Analysis.ValueCount, 100u);
    // One tick of a spline draws a whole interval of 49 points, so two ticks finish the curve with
    // 98 points where the same curve drawn at once has 100.
    schedulePage(form)->Timer1Timer();
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 49u);
    EXPECT_EQ(control<QLabel>(schedulePage(form), "Label5")->text(), "T= 0 s.");
    EXPECT_TRUE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
    schedulePage(form)->Timer1Timer();
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 98u);
    EXPECT_FALSE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
    EXPECT_EQ(form->session().Analysis.SeriesSlot, 1);
    // The 50th sub-point of each interval is left out.
    EXPECT_DOUBLE_EQ(lineSeries(schedulePage(form), "Series1")->point(48).x(), 0.48);
    EXPECT_DOUBLE_EQ(lineSeries(schedulePage(form), "Series1")->point(49).x(), 0.50);
}

TEST_F(PagesTest, TitlesOfDerivativesAndSmoothings) {
    open({numbers("Temp", {0, 1, 4, 9, 16, 25})});
    struct Case {
        int smoothing;
        bool derivative;
        const char* title;
    };
    const Case cases[] = {{1, false, "Temp-L"},
                          {1, true, "d(Temp-L)"},
                          {2, false, "Temp-S"},
                          {2, true, "d(Temp-S)"},
                          {3, false, "Temp"}};
    int slot = 0;
    // The cases are drawn one after another without Clear, so case k lands in slot k. Five cases
    // fit the six slots; with more than six the check in construct would fail on the disabled
    // button.
    for (const Case& c : cases) {
        construct(0, c.smoothing, false, c.derivative, 2);
        EXPECT_EQ(schedulePage(form)->scheduleSeries(slot)->title(), c.title) << slot;
        ++slot;
    }
    // "No" unchecks and disables Derivative.
    EXPECT_FALSE(control<QCheckBox>(schedulePage(form), "CheckBox5")->isChecked());
    // The fifth curve's entries start at 4 * 4 = 16. Its degree is recorded as "2" although no
    // smoothing was chosen, because the log takes the position of the control whether the curve
    // used it or not.
    EXPECT_EQ(form->session().Records.ScheduleLog.mid(16, 4), (QStringList{"0", "1", "0", "2"}));
}

TEST_F(PagesTest, TheSeventhConstructIsImpossibleUntilClear) {
    open({numbers("A", {1, 2, 3})});
    // Six curves fill slots 0 to 5. SeriesSlot is then 6, which is no valid slot, so the button
    // has to stay disabled even though no construction is running. The log holds 6 * 4 = 24
    // entries at that point.
    for (int k = 0; k < 6; ++k)
        construct(0, 3);
    EXPECT_EQ(form->session().Analysis.SeriesSlot, 6);
    EXPECT_FALSE(control<QPushButton>(schedulePage(form), "consGraph")->isEnabled());
    EXPECT_EQ(form->session().Records.ScheduleLog.size(), 24);
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(schedulePage(form)->scheduleSeries(slot)->count(), 3u);
    form->ActionList1.ClearAction->trigger();
    EXPECT_EQ(form->session().Analysis.SeriesSlot, 0);
    EXPECT_TRUE(control<QPushButton>(schedulePage(form), "consGraph")->isEnabled());
    EXPECT_FALSE(form->ActionList1.ClearAction->isEnabled());
    EXPECT_FALSE(form->ActionList1.UndoAction->isEnabled());
    EXPECT_FALSE(form->ActionList1.RedoAction->isEnabled());
    EXPECT_FALSE(form->ActionList1.SaveProjectAction->isEnabled());
    EXPECT_TRUE(form->session().Records.ScheduleLog.isEmpty());
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(schedulePage(form)->scheduleSeries(slot)->count(), 0u);
        EXPECT_EQ(schedulePage(form)->scheduleSeries(slot)->title(), " ");
    }
}

TEST_F(PagesTest, AbortDuringTheFirstCurveErasesIt) {
    open({numbers("A", {1, 2, 3, 4, 5, 6})});
    construct(0, 3, true);
    schedulePage(form)->Timer1Timer();
    schedulePage(form)->Timer1Timer();
    // The log entries are written when the construction starts, not when the curve is finished, so
    // Abort has to take them out again along with the points, the title and the labels.
    EXPECT_EQ(form->session().Records.ScheduleLog.size(), 4);
    form->ActionList1.AbortAction->trigger();
    EXPECT_FALSE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 0u);
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->title(), " ");
    EXPECT_EQ(form->session().Analysis.SeriesSlot, 0);
    EXPECT_FALSE(form->ActionList1.ClearAction->isEnabled());
    EXPECT_FALSE(form->ActionList1.UndoAction->isEnabled());
    EXPECT_TRUE(form->session().Records.ScheduleLog.isEmpty());
    EXPECT_TRUE(control<vortane::FittedLabel>(schedulePage(form), "Label4")->text().isEmpty());
    EXPECT_TRUE(control<QLabel>(schedulePage(form), "Label5")->text().isEmpty());
    EXPECT_EQ(constructs(), allEnabled);
}

TEST_F(PagesTest, AbortOfALaterCurveKeepsTheEarlierOnes) {
    open({numbers("A", {1, 2, 3, 4, 5, 6})});
    construct(0, 3);
    // The second construct is animated and would grow in slot 1. Abort empties just that series
    // and its four log entries: the first curve keeps its 6 points, SeriesSlot stays 1, and Undo
    // and Clear stay available because a finished curve is left.
    construct(0, 3, true);
    schedulePage(form)->Timer1Timer();
    form->ActionList1.AbortAction->trigger();
    EXPECT_EQ(form->session().Analysis.SeriesSlot, 1);
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 6u);
    EXPECT_EQ(lineSeries(schedulePage(form), "Series7")->count(), 0u);
    EXPECT_TRUE(form->ActionList1.UndoAction->isEnabled());
    EXPECT_TRUE(form->ActionList1.ClearAction->isEnabled());
    EXPECT_EQ(form->session().Records.ScheduleLog.size(), 4);
}

TEST_F(PagesTest, PauseAndResumeContinueWhereTheCurveStopped) {
    open({numbers("A", {1, 2, 3, 4, 5, 6})});
    construct(0, 3, true);
    schedulePage(form)->Timer1Timer();
    schedulePage(form)->Timer1Timer();
    form->ActionList1.SSAction->trigger();
    EXPECT_FALSE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "BStartStop")->text(), "Start");
    form->ActionList1.SSAction->trigger();
    EXPECT_TRUE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "BStartStop")->text(), "Stop");
    // Two points were drawn before the pause, so this tick must add index 2, at x = 2 / (6 - 1) =
    // 0.4. A resume that started over or skipped a step would show in the count or in this x.
    schedulePage(form)->Timer1Timer();
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 3u);
    EXPECT_DOUBLE_EQ(lineSeries(schedulePage(form), "Series1")->point(2).x(), 0.4);

    // The Russian captions toggle among themselves; Abort brings back the pause caption.
    form->ActionList1.SSAction->setText(QString::fromUtf8("Пауза"));
    // No language is loaded here; setting the caption is enough. The toggle therefore goes by the
    // caption it finds, so a change to one of these texts has to be made wherever they are
    // compared as well. The abort below comes while the caption offers to resume.
    form->ActionList1.SSAction->trigger();
    EXPECT_EQ(form->ActionList1.SSAction->text(), QString::fromUtf8("Возобн."));
    form->ActionList1.AbortAction->trigger();
    EXPECT_EQ(form->ActionList1.SSAction->text(), QString::fromUtf8("Пауза"));
}

TEST_F(PagesTest, SpeedIsReadOnEveryTick) {
    open({numbers("A", {1, 2, 3, 4})});
    construct(0, 3, true);
    // The slider is moved while the animation runs. The timer's interval and the label follow at
    // once, before the next tick, and the tick must not set the interval back to the speed the
    // animation started with.
    control<QSlider>(schedulePage(form), "TrackBar1")->setValue(1);
    EXPECT_EQ(control<QLabel>(schedulePage(form), "Label12")->text(), "1 ms/p");
    EXPECT_EQ(control<QTimer>(schedulePage(form), "Timer1")->interval(), 1);
    schedulePage(form)->Timer1Timer();
    EXPECT_EQ(control<QTimer>(schedulePage(form), "Timer1")->interval(), 1);
}

// Timer events may come late; the steps that fell due by the clock are run with the next one, so
// the track bar's milliseconds per point hold. A pause or a new speed starts the count afresh.
TEST_F(PagesTest, LateTicksCatchUpWithTheClock) {
    Column c{"A"};
    for (int k = 0; k < 40; ++k)
        c << QString::number(k);
    open({c});
    control<QSlider>(schedulePage(form), "TrackBar1")->setValue(1);
    construct(0, 3, true);
    EXPECT_EQ(control<QTimer>(schedulePage(form), "Timer1")->interval(), 1);
    // One millisecond in the units of the fake clock. At a speed of 1 ms per point, the clock's
    // advance in ms is the number of steps that fall due.
    const qint64 ms = 1'000'000;
    fakeNow = 1 * ms;
    schedulePage(form)->Timer1Timer();
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 1u);
    // 3.5 ms have passed since the last tick, so three whole steps are due and the count goes from
    // 1 to 4. The half step does not draw a point of its own.
    fakeNow = 4 * ms + ms / 2;
    schedulePage(form)->Timer1Timer();
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 4u);
    schedulePage(form)->Timer1Timer(); // early: still one step
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 5u);

    // The clock moves on by 1000 ms between pause and resume. If that time counted, the next tick
    // would draw the rest of the curve; as the count starts afresh, 1 ms after the resume gives
    // one step, from 5 points to 6.
    form->ActionList1.SSAction->trigger();
    fakeNow += 1000 * ms;
    form->ActionList1.SSAction->trigger();
    fakeNow += ms;
    schedulePage(form)->Timer1Timer();
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 6u);

    // Changing the speed starts the count anew as well. 30 ms at 10 ms per point are three steps,
    // from 6 points to 9.
    control<QSlider>(schedulePage(form), "TrackBar1")->setValue(10);
    fakeNow += 30 * ms;
    schedulePage(form)->Timer1Timer();
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 9u);
    // After a long stall no more than 100 steps come at once.
    fakeNow += 10'000 * ms;
    // 10,000 ms at 10 ms per point would be 1000 steps, far more than the limit. Just 31 of the 40
    // points are left, so the tick stops at 40 and ends the animation; a step past the last value
    // would read outside the column.
    schedulePage(form)->Timer1Timer();
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 40u);
    EXPECT_FALSE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
}

// With one value there are no intervals, so dividing the index by n - 1 would divide by zero; the
// point is placed at x = 0 instead. The value 5 is its own maximum and becomes 1. Drawn at once
// and animated, the curve must come out the same.
TEST_F(PagesTest, ASingleValueIsOnePointAtZero) {
    open({numbers("One", {5})});
    construct(0, 3);
    ASSERT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 1u);
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->point(0), QPointF(0, 1));
    EXPECT_EQ(control<QLabel>(schedulePage(form), "Label5")->text(), "T= 0 s.");
    construct(0, 3, true);
    schedulePage(form)->Timer1Timer();
    EXPECT_FALSE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
    EXPECT_EQ(lineSeries(schedulePage(form), "Series7")->point(0), QPointF(0, 1));
}

TEST_F(PagesTest, RefusedColumnsGiveThePageBack) {
    open({numbers("One", {5}), Column{"Empty"}, numbers("Two", {1, 2, 3})});
    struct Case {
        int column;
        int smoothing;
        int degree;
        bool lsm;
    };
    // The cases are: a line through one value, a spline through one value, a column with no
    // number, and degree 5 on three values. Each is refused with a single message box, and no
    // slot, point or log entry is used up.
    const Case cases[] = {{0, 1, 1, true}, {0, 2, 0, false}, {1, 3, 0, false}, {2, 1, 5, true}};
    for (const Case& c : cases) {
        boxes.clear();
        construct(c.column, c.smoothing, false, false, c.degree);
        EXPECT_EQ(shown().size(), 1) << c.column;
        EXPECT_EQ(form->session().Analysis.SeriesSlot, 0);
        EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 0u);
        EXPECT_TRUE(form->session().Records.ScheduleLog.isEmpty());
        EXPECT_TRUE(control<QPushButton>(schedulePage(form), "consGraph")->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(schedulePage(form), "RadioButton1")->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(schedulePage(form), "RadioButton3")->isEnabled());
        // Giving the page back does not mean enabling everything: the degree control is enabled
        // with least squares alone, so its state must match the smoothing that is still chosen.
        EXPECT_EQ(control<vortane::UpDown>(schedulePage(form), "UpDown2")->isEnabled(), c.lsm);
        EXPECT_FALSE(form->ActionList1.ClearAction->isEnabled());
        if (c.column == 1) {
            EXPECT_EQ(shown().value(0), "There is no number in column!");
        }
    }
}

TEST_F(PagesTest, AConstructionTheMemoryCannotHoldIsRefusedWithItsNeedAndGivesThePageBack) {
    open({numbers("One", {1, 4, 2, 8, 5, 7})});
    // The free memory is pinned for the whole process, so the destructor takes the pin away. This
    // also holds when an ASSERT below returns early; otherwise every later test in the same run
    // would be refused its constructions.
    struct PinnedMemory {
        explicit PinnedMemory(std::uint64_t bytes) { vortane::workbook::setFreeMemoryForTests(bytes); }
        ~PinnedMemory() { vortane::workbook::setFreeMemoryForTests(std::nullopt); }
    } pinned(50); // less than the smallest of the three needs
    struct Case {
        const char* what;
        std::function<void()> press;
        QString message;
    };
    const Case cases[] = {
        {"schedule spline", [&] { construct(0, 2); }, "the spline of 6 values"},
        {"schedule least squares", [&] { construct(0, 1, false, false, 2); },
         "the least-squares fit of 6 values"},
        {"portrait spline", [&] { portrait(0, false); }, "the spline of 6 values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        c.press();
        ASSERT_EQ(shown().size(), 1);
        // Only the start of the message is compared. The size that follows depends on how the need
        // is worked out and is left open, while the kind of construction and its 6 values must be
        // named.
        EXPECT_TRUE(shown().value(0).startsWith("Not enough memory to construct " + c.message +
                                                ": it needs "))
            << shown().value(0).toStdString();
        EXPECT_EQ(form->session().Analysis.SeriesSlot, 0);
        EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 0u);
        EXPECT_EQ(constructs(), std::vector<bool>(4, true));
    }
}

TEST_F(PagesTest, SmallHandlers) {
    control<QRadioButton>(schedulePage(form), "RadioButton3")->setChecked(true);
    // The three choices differ in what they allow: "No" turns off both Derivative and the degree,
    // the spline allows Derivative alone, and least squares allows both. The degree's label turns
    // grey and black along with its control.
    EXPECT_FALSE(control<QCheckBox>(schedulePage(form), "CheckBox5")->isEnabled());
    EXPECT_FALSE(control<vortane::UpDown>(schedulePage(form), "UpDown2")->isEnabled());
    EXPECT_EQ(control<QLabel>(schedulePage(form), "Label11")->palette().color(QPalette::WindowText),
              QColor(0x80, 0x80, 0x80));
    control<QRadioButton>(schedulePage(form), "RadioButton2")->setChecked(true);
    EXPECT_TRUE(control<QCheckBox>(schedulePage(form), "CheckBox5")->isEnabled());
    EXPECT_FALSE(control<vortane::UpDown>(schedulePage(form), "UpDown2")->isEnabled());
    control<QRadioButton>(schedulePage(form), "RadioButton1")->setChecked(true);
    EXPECT_TRUE(control<vortane::UpDown>(schedulePage(form), "UpDown2")->isEnabled());
    EXPECT_EQ(control<QLabel>(schedulePage(form), "Label11")->palette().color(QPalette::WindowText),
              QColor(Qt::black));

    control<vortane::UpDown>(schedulePage(form), "UpDown2")->setPosition(3);
    EXPECT_EQ(control<QLabel>(schedulePage(form), "Label11")->text(), "3");
    // "Animate:" grows the group by its speed and progress row into the room kept for it below
    // the group: "Schedule info" stays where it is; unticked, the group goes back.
    const int infoTop = control<QGroupBox>(schedulePage(form), "GroupBox3")->y();
    const int shortHeight =
        control<vortane::workstation::AnimationControls>(schedulePage(form), "GroupBox2")->height();
    // setChecked runs the handler directly, so the new layout can be measured on the next line
    // without processing events. Heights are compared with each other and not with fixed numbers,
    // which keeps the test valid with other fonts.
    control<QCheckBox>(schedulePage(form), "CheckBox1")->setChecked(true);
    const int growth =
        control<vortane::workstation::AnimationControls>(schedulePage(form), "GroupBox2")
            ->height() -
        shortHeight;
    EXPECT_GT(
        control<vortane::workstation::AnimationControls>(schedulePage(form), "GroupBox2")->height(),
        control<QProgressBar>(schedulePage(form), "ProgressBar1")->geometry().bottom());
    EXPECT_GT(growth, 0);
    EXPECT_EQ(control<QGroupBox>(schedulePage(form), "GroupBox3")->y(), infoTop);
    EXPECT_LT(
        control<vortane::workstation::AnimationControls>(schedulePage(form), "GroupBox2")
            ->geometry()
            .bottom(),
        infoTop);
    EXPECT_FALSE(control<QSlider>(schedulePage(form), "TrackBar1")->isHidden());
    EXPECT_FALSE(control<QProgressBar>(schedulePage(form), "ProgressBar1")->isHidden());
    control<QCheckBox>(schedulePage(form), "CheckBox1")->setChecked(false);
    EXPECT_EQ(
        control<vortane::workstation::AnimationControls>(schedulePage(form), "GroupBox2")->height(),
        shortHeight);
    EXPECT_EQ(control<QGroupBox>(schedulePage(form), "GroupBox3")->y(), infoTop);
}

// This runs on the main window because zooming a chart on one page changes the axis on the
// Schedule page. Those links between pages are not made by the bare Pages holder.
TEST_F(WindowPagesTest, ZoomHidesTheScheduleAxisUntilConstructUndoesIt) {
    open({numbers("A", {1, 2, 3})});
    // zoomToRect takes pixels, and which part of the plot they cover depends on the chart's size
    // and drawn layout. The chart is therefore given a fixed size and drawn once before the
    // rectangle is used.
    control<vortane::Chart>(schedulePage(form), "Chart1")->resize(600, 400);
    control<vortane::Chart>(schedulePage(form), "Chart1")->replot();
    control<vortane::Chart>(schedulePage(form), "Chart1")->zoomToRect(QRect(100, 100, 100, 100));
    EXPECT_TRUE(control<vortane::Chart>(schedulePage(form), "Chart1")->isZoomed());
    EXPECT_FALSE(
        control<vortane::Chart>(schedulePage(form), "Chart1")->axisVisible(Qt::Horizontal));
    construct(0, 3);
    EXPECT_FALSE(control<vortane::Chart>(schedulePage(form), "Chart1")->isZoomed());
    EXPECT_TRUE(control<vortane::Chart>(schedulePage(form), "Chart1")->axisVisible(Qt::Horizontal));
    // Chart9's zoom events go to the Schedule handlers.
    control<vortane::Chart>(phasePage(form), "Chart9")->resize(600, 200);
    control<vortane::Chart>(phasePage(form), "Chart9")->replot();
    control<vortane::Chart>(phasePage(form), "Chart9")->zoomToRect(QRect(60, 20, 100, 100));
    EXPECT_FALSE(
        control<vortane::Chart>(schedulePage(form), "Chart1")->axisVisible(Qt::Horizontal));
    control<vortane::Chart>(phasePage(form), "Chart9")->undoZoom();
    EXPECT_TRUE(control<vortane::Chart>(schedulePage(form), "Chart1")->axisVisible(Qt::Horizontal));
    // So do those of the pseudo-phase and five-schedules pages' time charts.
    for (const char* name : {"Chart10", "Chart4", "Chart8"}) {
        // Sending the signals directly tests the connection alone; these charts need no data, size
        // or real zoom for it. The search starts at the form because the three charts belong to
        // two different pages.
        auto* chart = form->findChild<vortane::Chart*>(QLatin1String(name));
        ASSERT_TRUE(chart) << name;
        emit chart->zoomed();
        EXPECT_FALSE(
            control<vortane::Chart>(schedulePage(form), "Chart1")->axisVisible(Qt::Horizontal))
            << name;
        emit chart->zoomUndone();
        EXPECT_TRUE(
            control<vortane::Chart>(schedulePage(form), "Chart1")->axisVisible(Qt::Horizontal))
            << name;
    }
}

// ---- Phase portrait ------------------------------------------------------------------------

TEST_F(PagesTest, DesignSettingsOfThePhasePage) {
    EXPECT_EQ(form->findChild<vortane::Chart*>("Chart2"),
              control<vortane::Chart>(phasePage(form), "Chart2"));
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        EXPECT_TRUE(control<vortane::Chart>(phasePage(form), "Chart2")->axisThroughMiddle(o));
        EXPECT_FALSE(control<vortane::Chart>(phasePage(form), "Chart2")->axisLabelsVisible(o));
        EXPECT_DOUBLE_EQ(control<vortane::Chart>(phasePage(form), "Chart2")->fixedRange(o).lower,
                         -1.01);
    }
    EXPECT_FALSE(control<vortane::Chart>(phasePage(form), "Chart2")->legendVisible());
    // A portrait runs back and forth in x as the values rise and fall, so its points must be
    // joined in the order they were added. Sorted by x, the loops would turn into a zigzag.
    EXPECT_EQ(lineSeries(phasePage(form), "Series6")->order(), vortane::PointOrder::Insertion);
    EXPECT_EQ(lineSeries(phasePage(form), "Series6")->color(), QColor(0x80, 0, 0));
    EXPECT_TRUE(control<vortane::Chart>(phasePage(form), "Chart9")->isHidden());
    EXPECT_TRUE(control<QGroupBox>(phasePage(form), "GroupBox10")->isHidden());
    EXPECT_EQ(lineSeries(phasePage(form), "LineSeries32")->color(), QColor(255, 0, 0));
    EXPECT_EQ(lineSeries(phasePage(form), "LineSeries36")->color(), QColor(0, 0, 255));
    // Label1 is a child of the chart, not of the page, so its position counts from the chart's
    // corner. Code that compares it with controls of the page has to keep this in mind.
    EXPECT_EQ(control<vortane::FittedLabel>(phasePage(form), "Label1")->parentWidget(),
              control<vortane::Chart>(phasePage(form), "Chart2"));
    EXPECT_EQ(control<vortane::FittedLabel>(phasePage(form), "Label1")->font().pixelSize(), 19);
    EXPECT_EQ(control<QLabel>(phasePage(form), "Label3")->text(), "LSM degree");
    // "Animate:" grows the group to hold the speed and progress row.
    const int shortHeight =
        control<vortane::workstation::AnimationControls>(phasePage(form), "GroupBox1")->height();
    EXPECT_GT(shortHeight, control<QPushButton>(phasePage(form), "Button4")->geometry().bottom());
    EXPECT_TRUE(control<QProgressBar>(phasePage(form), "ProgressBar2")->isHidden());
    control<QCheckBox>(phasePage(form), "CheckBox2")->setChecked(true);
    EXPECT_GT(
        control<vortane::workstation::AnimationControls>(phasePage(form), "GroupBox1")->height(),
        shortHeight);
    EXPECT_GT(
        control<vortane::workstation::AnimationControls>(phasePage(form), "GroupBox1")->height(),
        control<QProgressBar>(phasePage(form), "ProgressBar2")->geometry().bottom());
    EXPECT_FALSE(control<QProgressBar>(phasePage(form), "ProgressBar2")->isHidden());
    EXPECT_EQ(control<QTimer>(phasePage(form), "Timer2")->timerType(), Qt::PreciseTimer);
}

TEST_F(PagesTest, PortraitOfAStraightLine) {
    open({numbers("Up", {1, 2, 3, 4, 5, 6, 7, 8}), numbers("Down", {8, 7, 6, 5, 4, 3, 2, 1})});
    // Chart9 has to be visible before the construction, because its red and blue curves are filled
    // just when it is shown; see SplinePortraitAtOnce for the hidden case.
    phasePage(form)->setSecondChartVisible(true);
    // Both columns have a constant slope, 1 and -1. Divided by its largest absolute value it stays
    // 1 or -1, so the portrait is a level line. x is the value divided by 8, and the last point
    // lies at 8 / 8 for "Up" and 1 / 8 for "Down".
    for (auto [column, slope] : {std::pair{0, 1.0}, std::pair{1, -1.0}}) {
        portrait(column, true, false, 1);
        EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
        ASSERT_EQ(lineSeries(phasePage(form), "Series6")->count(), 8u);
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_NEAR(lineSeries(phasePage(form), "Series6")->point(i).y(), slope, 1e-9)
                << column << " " << i;
        EXPECT_NEAR(lineSeries(phasePage(form), "Series6")->point(7).x(),
                    slope > 0 ? 1.0 : 1.0 / 8.0, 1e-9);
        // Equal derivative bounds: the blue curve lies on the middle line.
        ASSERT_EQ(lineSeries(phasePage(form), "LineSeries36")->count(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(lineSeries(phasePage(form), "LineSeries36")->point(i),
                      QPointF(double(i), 0.0));
            EXPECT_DOUBLE_EQ(lineSeries(phasePage(form), "LineSeries32")->point(i).x(), double(i));
        }
        // The red curve stretches the column's range from smallest to largest over -1 to 1, unlike
        // the portrait, which divides by the largest absolute value. "Up" starts at its smallest
        // value, hence -1, and "Down" at its largest, hence 1.
        EXPECT_NEAR(lineSeries(phasePage(form), "LineSeries32")->point(0).y(), slope > 0 ? -1 : 1,
                    1e-9);
        EXPECT_DOUBLE_EQ(
            control<vortane::Chart>(phasePage(form), "Chart9")->fixedRange(Qt::Horizontal).upper,
            8.0);
    }
    EXPECT_EQ(lineSeries(phasePage(form), "Series6")->title(), "Down-LSM");
    EXPECT_EQ(control<vortane::FittedLabel>(phasePage(form), "Label1")->text(), "d(Down-LSM)");
    EXPECT_EQ(control<vortane::FittedLabel>(phasePage(form), "Label2")->text(), "Down-LSM");
    EXPECT_EQ(control<vortane::FittedLabel>(phasePage(form), "Label32")->text(), "Down max= 8");
    EXPECT_EQ(control<vortane::FittedLabel>(phasePage(form), "Label33")->text(), "d(Down)");
    EXPECT_TRUE(form->session().Records.PhaseDone);
    EXPECT_EQ(form->session().Records.PhaseColumn, 1);
    EXPECT_EQ(form->session().Records.PhaseSmoothing, vortane::analysis::Smoothing::Lsm);
    EXPECT_EQ(form->session().Records.PhaseDegree, 1);
    EXPECT_TRUE(form->ActionList1.SaveProjectAction->isEnabled());
}

TEST_F(PagesTest, SplineDerivativeOfALongLineStaysOnTheMiddleLine) {
    Column line{"Line"};
    for (int k = 0; k < 1000; ++k)
        line << QString::number(0.1 + 0.2 * k, 'g', 10);
    open({line});
    phasePage(form)->setSecondChartVisible(true);
    portrait(0, false);
    // 1000 values have 999 intervals of 50 sub-points each, 49950 in all. The steps of 0.2 have no
    // exact binary form, so the spline's slope can differ in its last digits from point to point.
    ASSERT_EQ(lineSeries(phasePage(form), "LineSeries36")->count(), 49950u);
    double worst = 0;
    for (std::size_t i = 0; i < lineSeries(phasePage(form), "LineSeries36")->count(); ++i)
        worst =
            std::max(worst, std::abs(lineSeries(phasePage(form), "LineSeries36")->point(i).y()));
    // Zero is demanded exactly. If bounds that differ by rounding alone were treated as a real
    // range, the stretching to -1 and 1 would blow the rounding noise up to the full height of the
    // chart.
    EXPECT_EQ(worst, 0.0);
}

TEST_F(PagesTest, SplinePortraitAtOnce) {
    open({numbers("X", {0, 1, 0})});
    portrait(0, false);
    EXPECT_EQ(lineSeries(phasePage(form), "Series6")->count(), 100u);
    EXPECT_EQ(lineSeries(phasePage(form), "Series6")->title(), "X-Spline");
    EXPECT_EQ(control<vortane::FittedLabel>(phasePage(form), "Label1")->text(), "d(X-Spline)");
    // Sub-point 50 is the knot: value 1 (the largest), derivative 0.
    EXPECT_NEAR(lineSeries(phasePage(form), "Series6")->point(49).x(), 1.0, 1e-12);
    EXPECT_NEAR(lineSeries(phasePage(form), "Series6")->point(49).y(), 0.0, 1e-12);
    EXPECT_EQ(form->session().Records.PhaseSmoothing, vortane::analysis::Smoothing::Spline);
    EXPECT_TRUE(control<QRadioButton>(phasePage(form), "RadioButton4")->isEnabled());
    // Chart9 is hidden: its curves stay empty.
    EXPECT_EQ(lineSeries(phasePage(form), "LineSeries32")->count(), 0u);
}

TEST_F(PagesTest, PortraitAnimationTicksAndTheGuard) {
    open({numbers("X", {0, 1, 0, 2, 1}), numbers("Y", {1, 2, 3})});
    construct(1, 3); // a schedule, so Clear is enabled
    portrait(0, false, true);
    EXPECT_TRUE(control<QTimer>(phasePage(form), "Timer2")->isActive());
    EXPECT_EQ(constructs(), allDisabled);
    EXPECT_FALSE(control<vortane::UpDown>(phasePage(form), "UpDown3")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(phasePage(form), "RadioButton4")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(phasePage(form), "Button3")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(phasePage(form), "Button4")->isEnabled());
    // Five values have 4 intervals, 4 * 50 = 200 sub-points. Each tick draws 49 of them, so the
    // finished portrait has 4 * 49 = 196 points.
    EXPECT_EQ(form->session().Analysis.ValueCount, 200u);
    // Clear during the portrait may not let the Schedule page start a construction.
    form->ActionList1.ClearAction->trigger();
    // Clear normally gives the Schedule button back, as the six slots are free again. While a
    // portrait is running the guard has to hold that request; it takes effect when the last tick
    // ends the construction.
    EXPECT_FALSE(control<QPushButton>(schedulePage(form), "consGraph")->isEnabled());
    for (int tick = 1; tick <= 3; ++tick) {
        phasePage(form)->Timer2Timer();
        EXPECT_EQ(lineSeries(phasePage(form), "Series6")->count(), std::size_t(49 * tick));
        EXPECT_TRUE(control<QTimer>(phasePage(form), "Timer2")->isActive());
    }
    phasePage(form)->Timer2Timer();
    EXPECT_EQ(lineSeries(phasePage(form), "Series6")->count(), 196u);
    EXPECT_FALSE(control<QTimer>(phasePage(form), "Timer2")->isActive());
    EXPECT_EQ(constructs(), allEnabled);
    EXPECT_FALSE(control<QPushButton>(phasePage(form), "Button3")->isEnabled());
    EXPECT_EQ(control<QProgressBar>(phasePage(form), "ProgressBar2")->value(), 0);
    EXPECT_TRUE(control<QRadioButton>(phasePage(form), "RadioButton5")->isEnabled());
}

TEST_F(PagesTest, LsmPortraitTakesOneTickPerValue) {
    open({numbers("X", {0, 1, 4, 9, 16})});
    portrait(0, true, true, 2);
    for (int tick = 1; tick <= 5; ++tick) {
        // The timer is checked before each tick, so the animation must not end early, and after
        // the loop it must already be off. Five values therefore take exactly five ticks.
        EXPECT_TRUE(control<QTimer>(phasePage(form), "Timer2")->isActive());
        phasePage(form)->Timer2Timer();
        EXPECT_EQ(lineSeries(phasePage(form), "Series6")->count(), std::size_t(tick));
    }
    EXPECT_FALSE(control<QTimer>(phasePage(form), "Timer2")->isActive());
    EXPECT_TRUE(control<vortane::UpDown>(phasePage(form), "UpDown3")->isEnabled());
}

TEST_F(PagesTest, AbortOnThePhasePage) {
    open({numbers("X", {0, 1, 4, 9, 16, 25})});
    phasePage(form)->setSecondChartVisible(true);
    portrait(0, true, true, 2);
    phasePage(form)->Timer2Timer();
    phasePage(form)->Timer2Timer();
    EXPECT_EQ(lineSeries(phasePage(form), "LineSeries32")->count(), 2u);
    // The portrait is paused first, so Abort starts from a stopped timer and the caption "Start".
    // It must still empty all three curves, and it must put the caption back to "Stop" for the
    // next animation.
    control<QPushButton>(phasePage(form), "Button3")->click();
    EXPECT_EQ(control<QPushButton>(phasePage(form), "Button3")->text(), "Start");
    control<QPushButton>(phasePage(form), "Button4")->click();
    EXPECT_FALSE(control<QTimer>(phasePage(form), "Timer2")->isActive());
    EXPECT_EQ(lineSeries(phasePage(form), "Series6")->count(), 0u);
    EXPECT_EQ(lineSeries(phasePage(form), "Series6")->title(), " ");
    EXPECT_EQ(lineSeries(phasePage(form), "LineSeries32")->count(), 0u);
    EXPECT_EQ(lineSeries(phasePage(form), "LineSeries36")->count(), 0u);
    EXPECT_TRUE(control<vortane::FittedLabel>(phasePage(form), "Label1")->text().isEmpty());
    EXPECT_TRUE(control<vortane::FittedLabel>(phasePage(form), "Label32")->text().isEmpty());
    EXPECT_EQ(control<QPushButton>(phasePage(form), "Button3")->text(), "Stop");
    EXPECT_FALSE(control<QPushButton>(phasePage(form), "Button3")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(phasePage(form), "Button4")->isEnabled());
    EXPECT_EQ(constructs(), allEnabled);
    EXPECT_TRUE(control<QCheckBox>(phasePage(form), "CheckBox2")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(phasePage(form), "RadioButton4")->isEnabled());
    EXPECT_EQ(control<QProgressBar>(phasePage(form), "ProgressBar2")->value(), 0);
    // The record of the construction stays.
    EXPECT_TRUE(form->session().Records.PhaseDone);
}

TEST_F(PagesTest, HidingChart9DuringThePortraitStopsOnlyItsCurves) {
    open({numbers("X", {0, 1, 4, 9, 16, 25})});
    phasePage(form)->setSecondChartVisible(true);
    portrait(0, true, true, 2);
    phasePage(form)->Timer2Timer();
    // From here on the two curves of Chart9 get no more points but keep the one they have, while
    // the portrait goes on to its second. The drawing of a tick must therefore look at the chart's
    // visibility each time and not once at the start.
    phasePage(form)->setSecondChartVisible(false);
    phasePage(form)->Timer2Timer();
    EXPECT_EQ(lineSeries(phasePage(form), "Series6")->count(), 2u);
    EXPECT_EQ(lineSeries(phasePage(form), "LineSeries32")->count(), 1u);
    EXPECT_EQ(lineSeries(phasePage(form), "LineSeries36")->count(), 1u);
}

TEST_F(PagesTest, FatLinesAndPortraitZoom) {
    control<QCheckBox>(phasePage(form), "CheckBox4")->setChecked(true);
    EXPECT_EQ(lineSeries(phasePage(form), "Series6")->penWidth(), 2);
    control<QCheckBox>(phasePage(form), "CheckBox4")->setChecked(false);
    EXPECT_EQ(lineSeries(phasePage(form), "Series6")->penWidth(), 1);
    control<QCheckBox>(phasePage(form), "CheckBox6")->setChecked(true);
    control<QCheckBox>(phasePage(form), "CheckBox7")->setChecked(true);
    EXPECT_EQ(lineSeries(phasePage(form), "LineSeries32")->penWidth(), 2);
    EXPECT_EQ(lineSeries(phasePage(form), "LineSeries36")->penWidth(), 2);

    control<vortane::Chart>(phasePage(form), "Chart2")->resize(500, 500);
    control<vortane::Chart>(phasePage(form), "Chart2")->replot();
    control<vortane::Chart>(phasePage(form), "Chart2")->zoomToRect(QRect(100, 100, 200, 200));
    EXPECT_FALSE(control<vortane::Chart>(phasePage(form), "Chart2")->axisVisible(Qt::Horizontal));
    EXPECT_FALSE(control<vortane::Chart>(phasePage(form), "Chart2")->axisVisible(Qt::Vertical));
    // The captions are separate labels laid over the chart, so they have to be hidden along with
    // the axes they name and shown again when the zoom is undone.
    EXPECT_TRUE(control<vortane::FittedLabel>(phasePage(form), "Label1")->isHidden());
    EXPECT_TRUE(control<vortane::FittedLabel>(phasePage(form), "Label2")->isHidden());
    control<vortane::Chart>(phasePage(form), "Chart2")->undoZoom();
    EXPECT_TRUE(control<vortane::Chart>(phasePage(form), "Chart2")->axisVisible(Qt::Vertical));
    EXPECT_FALSE(control<vortane::FittedLabel>(phasePage(form), "Label2")->isHidden());
}

TEST_F(WindowPagesTest, OpeningADataBaseEndsTheRunningPortrait) {
    open({numbers("X", {0, 1, 4, 9, 16, 25})});
    portrait(0, true, true, 2);
    phasePage(form)->Timer2Timer();
    // Opening a data base treats the two animations differently: a running portrait is stopped and
    // emptied as here, while a running schedule goes on to its end, as
    // OpeningADataBaseDuringTheScheduleAnimationKeepsConstructsWaiting shows.
    open({numbers("Z", {3, 2, 1})});
    EXPECT_FALSE(control<QTimer>(phasePage(form), "Timer2")->isActive());
    EXPECT_EQ(lineSeries(phasePage(form), "Series6")->count(), 0u);
    EXPECT_EQ(constructs(), allEnabled);
}

TEST_F(PagesTest, ScheduleAnimationKeepsTheOtherPagesWaiting) {
    open({numbers("A", {1, 2, 3})});
    construct(0, 3, true);
    EXPECT_FALSE(control<QPushButton>(phasePage(form), "Button5")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(fiveSchedulesPage(form), "Button9")->isEnabled());
    form->ActionList1.AbortAction->trigger();
    EXPECT_EQ(constructs(), allEnabled);
}

TEST_F(WindowPagesTest, OpeningADataBaseDuringTheScheduleAnimationKeepsConstructsWaiting) {
    open({numbers("A", {1, 2, 3, 4, 5, 6})});
    construct(0, 3, true);
    schedulePage(form)->Timer1Timer();
    open({numbers("B", {3, 2, 1})});
    ASSERT_TRUE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
    EXPECT_EQ(constructs(), allDisabled);
    // The new column has 3 values, but the curve still ends with 6 points: it is finished from the
    // data taken when it was started, not from the table now open. The buttons come back with its
    // last tick.
    while (control<QTimer>(schedulePage(form), "Timer1")->isActive())
        schedulePage(form)->Timer1Timer();
    EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->count(), 6u);
    EXPECT_EQ(constructs(), allEnabled);
}

TEST_F(WindowPagesTest, OpeningADataBaseDuringThePortraitDisablesRedo) {
    open({numbers("A", {1, 2, 3, 4, 5, 6})});
    construct(0, 3, true);
    form->ActionList1.AbortAction->trigger(); // Redo is back and no curve is left for Clear
    ASSERT_TRUE(form->ActionList1.RedoAction->isEnabled());
    ASSERT_FALSE(form->ActionList1.ClearAction->isEnabled());
    portrait(0, true, true, 2);
    phasePage(form)->Timer2Timer();
    open({numbers("B", {3, 2, 1})});
    // Opening ends the portrait, which gives back the controls it had locked. Redo must not come
    // back with them, although it was enabled before the portrait started.
    EXPECT_FALSE(control<QTimer>(phasePage(form), "Timer2")->isActive());
    EXPECT_FALSE(form->ActionList1.RedoAction->isEnabled());
}

// ---- language hook -------------------------------------------------------------------------

TEST_F(PagesTest, LanguageLinesReachTheirControlsAndShortFilesKeepTheRest) {
    // Line k carries the text "Lk", so a caption shows directly which line it was read from. The
    // lines are counted from 1 while the list starts at index 0.
    QStringList lines;
    for (int k = 1; k <= 59; ++k)
        lines << QStringLiteral("L%1").arg(k);
    schedulePage(form)->retranslate(LanguageText(lines));
    phasePage(form)->retranslate(LanguageText(lines));
    // Line 1 names the Schedule info group, line 6 the smoothing groups.
    EXPECT_EQ(control<QGroupBox>(schedulePage(form), "GroupBox3")->title(), "L1");
    EXPECT_EQ(control<QGroupBox>(schedulePage(form), "GroupBox5")->title(), "L6");
    EXPECT_EQ(control<QGroupBox>(phasePage(form), "GroupBox6")->title(), "L6");
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "consGraph")->text(), "L5");
    EXPECT_EQ(control<QPushButton>(phasePage(form), "Button3")->text(), "L8");
    EXPECT_EQ(control<QCheckBox>(phasePage(form), "CheckBox7")->text(), "L59");

    const QStringList shortFile = lines.mid(0, 5);
    pseudoPhasePage(form)->retranslate(LanguageText(shortFile));
    fiveSchedulesPage(form)->retranslate(LanguageText(shortFile));
    EXPECT_EQ(control<QPushButton>(pseudoPhasePage(form), "Button6")->text(), "L5");
    EXPECT_EQ(control<QPushButton>(fiveSchedulesPage(form), "Button9")->text(), "L5");
    EXPECT_EQ(control<QCheckBox>(pseudoPhasePage(form), "CheckBox8")->text(), "Fat portait");
    EXPECT_EQ(control<QGroupBox>(pseudoPhasePage(form), "GroupBox11")->title(), "Properties");
}

// ---- a column cut short; a failed open ---------------------------------------------------

TEST_F(PagesTest, BothPagesSayWhereACutShortColumnStops) {
    struct Case {
        Column cells; // header first
        QString note;
    };
    const Case cases[] = {
        {{"A", "1", "2", "3", "4", "5", "6", "", "5"}, "6 numbers (column stops at row 8)"},
        {{"A", "1", "2", " ", "4", "", "6"}, "2 numbers (column stops at row 4)"},
        // Nothing but empty cells below: the curve is the whole column.
        {{"A", "1", "2", "3"}, ""},
        {{"A", "1", "2", "3", "", ""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells.join('|').toStdString());
        // The second column is longer than the first in every case, so the table has empty cells
        // below the short column. This separates a gap with a number further down, which gives a
        // note, from a column that simply ends, which gives none.
        open({c.cells, numbers("Long", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})});
        // In the first case the header is row 1 and the six numbers are rows 2 to 7, so the empty
        // cell is row 8; the "5" below it is not drawn. In the second a cell with a blank counts
        // as empty and stops the column at row 4.
        construct(0, 3);
        EXPECT_EQ(control<vortane::FittedLabel>(schedulePage(form), "ColumnStopLabel")->text(),
                  c.note);
        EXPECT_EQ(control<vortane::FittedLabel>(schedulePage(form), "ColumnStopLabel")->isHidden(),
                  c.note.isEmpty());
        portrait(0, true, false, 1);
        EXPECT_EQ(control<vortane::FittedLabel>(phasePage(form), "ColumnStopLabel")->text(),
                  c.note);
        EXPECT_EQ(control<vortane::FittedLabel>(phasePage(form), "ColumnStopLabel")->isHidden(),
                  c.note.isEmpty());
        // The whole second column: nothing to say.
        construct(1, 3);
        EXPECT_TRUE(
            control<vortane::FittedLabel>(schedulePage(form), "ColumnStopLabel")->text().isEmpty());
        portrait(1, true, false, 1);
        EXPECT_TRUE(
            control<vortane::FittedLabel>(phasePage(form), "ColumnStopLabel")->text().isEmpty());
        // Each pass draws two schedules, so four passes would need eight slots and there are six.
        // Clear frees them before the next case.
        form->ActionList1.ClearAction->trigger();
    }
    EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
}

TEST_F(PagesTest, TheStopNoteGoesWithTheCurveItDescribes) {
    open({{"A", "1", "2", "3", "", "9"}});
    const QString note = QStringLiteral("3 numbers (column stops at row 5)");
    // Abort and Clear on the Schedule page, Abort and emptying the portrait on the Phase page.
    construct(0, 3, true);
    // The note is there as soon as the construction starts, before the first tick, so Abort has
    // something to remove even when no point has been drawn.
    EXPECT_EQ(control<vortane::FittedLabel>(schedulePage(form), "ColumnStopLabel")->text(), note);
    form->ActionList1.AbortAction->trigger();
    EXPECT_TRUE(
        control<vortane::FittedLabel>(schedulePage(form), "ColumnStopLabel")->text().isEmpty());
    EXPECT_TRUE(control<vortane::FittedLabel>(schedulePage(form), "ColumnStopLabel")->isHidden());
    construct(0, 3);
    form->ActionList1.ClearAction->trigger();
    EXPECT_TRUE(control<vortane::FittedLabel>(schedulePage(form), "ColumnStopLabel")->isHidden());

    portrait(0, true, true, 1);
    EXPECT_EQ(control<vortane::FittedLabel>(phasePage(form), "ColumnStopLabel")->text(), note);
    control<QPushButton>(phasePage(form), "Button4")->click();
    EXPECT_TRUE(control<vortane::FittedLabel>(phasePage(form), "ColumnStopLabel")->isHidden());
    portrait(0, true, false, 1);
    phasePage(form)->clearPortrait();
    EXPECT_TRUE(control<vortane::FittedLabel>(phasePage(form), "ColumnStopLabel")->isHidden());
}

TEST_F(WindowPagesTest, TheStopRowIsTheGridRowOfTheEmptyCell) {
    // A workbook's gap survives the import (a data base file has no gaps): the sheet's row 8 is
    // empty, the grid's eighth row from the top, counting the header row as the first.
    vortane::TableStore sheet;
    // Grid index 7 is never set, which leaves the gap at row 8, and the 40 at index 8 lies below
    // it. That number is needed: with empty cells alone under the values there would be no note to
    // check.
    sheet.setCell(0, 0, QStringLiteral("Level"));
    for (int r = 1; r <= 6; ++r)
        sheet.setCell(0, r, QString::number(r * 1.5));
    sheet.setCell(0, 8, QStringLiteral("40"));
    const QString path = dir.filePath(QStringLiteral("gap.xlsx"));
    ASSERT_TRUE(vortane::SaveGridToWorkbook(sheet, path));
    ASSERT_TRUE(form->openDataBase(path, TableKind::Workbook));
    construct(0, 3);
    const QString note =
        control<vortane::FittedLabel>(schedulePage(form), "ColumnStopLabel")->text();
    EXPECT_EQ(note, QStringLiteral("6 numbers (column stops at row 8)"));
    const vortane::TableModel* grid = form->session().gridModel();
    // The note counts rows from 1 and the model's index from 0, so row 8 is index 7. The cell
    // above it, index 6, holds the last number, 6 * 1.5 = 9, and the one below holds the 40.
    EXPECT_EQ(grid->data(grid->index(8 - 1, 0)).toString(), QString());
    EXPECT_EQ(grid->data(grid->index(8 - 2, 0)).toString(), QStringLiteral("9"));
    EXPECT_EQ(grid->data(grid->index(8, 0)).toString(), QStringLiteral("40"));
}

TEST_F(WindowPagesTest, AFailedOpenDuringAnAnimationLeavesConstructDisabledWhenItEnds) {
    auto pseudo = [this] {
        PseudoPhasePage* p = pseudoPhasePage(form);
        control<QComboBox>(p, "ComboBox3")->setCurrentIndex(0);
        control<QComboBox>(p, "ComboBox4")->setCurrentIndex(0);
        control<QRadioButton>(p, "RadioButton6")->setChecked(true);
        control<vortane::UpDown>(p, "UpDown1")->setPosition(2);
        control<QCheckBox>(p, "CheckBox3")->setChecked(true);
        control<QPushButton>(p, "Button6")->click();
    };
    auto five = [this] {
        FiveSchedulesPage* p = fiveSchedulesPage(form);
        control<QComboBox>(p, "ComboBox5")->setCurrentIndex(1);
        control<QRadioButton>(p, "RadioButton8")->setChecked(true);
        control<QPushButton>(p, "Button9")->click();
    };
    // However the animation ends, it gives back the buttons as the failed open left them.
    struct Route {
        const char* name;
        std::function<void()> start;
        std::function<void()> end;
    };
    const Route routes[] = {
        {"Schedule, to its last point", [this] { construct(0, 3, true); },
         [this] {
             while (control<QTimer>(schedulePage(form), "Timer1")->isActive())
                 schedulePage(form)->Timer1Timer();
         }},
        {"Schedule, aborted", [this] { construct(0, 3, true); },
         [this] { form->ActionList1.AbortAction->trigger(); }},
        {"portrait, to its last point", [this] { portrait(0, true, true, 2); },
         [this] {
             while (control<QTimer>(phasePage(form), "Timer2")->isActive())
                 phasePage(form)->Timer2Timer();
         }},
        {"portrait, aborted", [this] { portrait(0, true, true, 2); },
         [this] { control<QPushButton>(phasePage(form), "Button4")->click(); }},
        {"pseudo-phase portrait, to its last point", [&pseudo] { pseudo(); },
         [this] {
             while (control<QTimer>(pseudoPhasePage(form), "Timer3")->isActive())
                 pseudoPhasePage(form)->Timer3Timer();
         }},
        {"pseudo-phase portrait, aborted", [&pseudo] { pseudo(); },
         [this] { control<QPushButton>(pseudoPhasePage(form), "Button7")->click(); }},
        {"5 Schedules, to their last point", [&five] { five(); },
         [this] {
             while (control<QTimer>(fiveSchedulesPage(form), "Timer4")->isActive())
                 fiveSchedulesPage(form)->Timer4Timer();
         }},
        {"5 Schedules, aborted", [&five] { five(); },
         [this] { control<QPushButton>(fiveSchedulesPage(form), "Button11")->click(); }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        // Every route begins with a data base that opens, since the failed open of the route
        // before left the buttons disabled and construct and portrait insist on an enabled one.
        open({numbers("A", {1, 2, 3, 4, 5, 6})});
        r.start();
        // Clears earlier messages, so the single box counted below must come from the file that is
        // missing.
        boxes.clear();
        EXPECT_FALSE(
            form->openDataBase(dir.filePath(QStringLiteral("missing.vsdb")), TableKind::DataBase));
        EXPECT_EQ(shown().size(), 1);
        EXPECT_EQ(constructs(), allDisabled);
        r.end();
        // The buttons were enabled when the animation began. If the end restored that earlier
        // state, Construct would be offered with no data base open; it has to follow the last
        // state asked for during the run.
        EXPECT_EQ(constructs(), allDisabled);
        EXPECT_FALSE(form->ActionList1.RedoAction->isEnabled());
        EXPECT_FALSE(form->ActionList1.SaveProjectasAction->isEnabled());
        // A curve that was completed can be cleared; that gives no Construct back.
        if (form->ActionList1.ClearAction->isEnabled())
            form->ActionList1.ClearAction->trigger();
        EXPECT_EQ(constructs(), allDisabled);
    }
}

// ---- Curves drawn at once read the session's arrays in place ---------------------------------

namespace {

/// Two columns of the same length: their smoothed arrays fit the same memory, so an array
/// recomputed in place would show the second column's values in the first column's curve.
std::vector<Column> twoWaves() {
    // Both columns have 40 values with 12 significant digits. The first is a sine wave, the second
    // a saw-tooth on a slow rise, so their curves differ clearly and one cannot pass for the
    // other.
    Column a{"A"}, b{"B"};
    for (int k = 0; k < 40; ++k) {
        a << QString::number(10 * std::sin(k * 0.3), 'g', 12);
        b << QString::number(k % 7 - 3.5 + 0.01 * k * k, 'g', 12);
    }
    return {a, b};
}

/// The coordinates as they are, compared exactly (QPointF compares fuzzily).
std::vector<std::pair<double, double>> exactly(const std::vector<QPointF>& points) {
    std::vector<std::pair<double, double>> xy;
    xy.reserve(points.size());
    for (const QPointF& p : points)
        xy.emplace_back(p.x(), p.y());
    return xy;
}

int redPixelsAround(const QImage& image, QPoint at, QColor colour) {
    // Counts the pixels of the 13 x 13 square around the point whose red, green and blue each lie
    // within 60 of the wanted colour, whatever that colour is; the tolerance lets softened line
    // edges count. The point must be at least 6 pixels away from the picture's edge.
    int n = 0;
    for (int y = at.y() - 6; y <= at.y() + 6; ++y)
        for (int x = at.x() - 6; x <= at.x() + 6; ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) <= 60 &&
                 std::abs(c.green() - colour.green()) <= 60 &&
                 std::abs(c.blue() - colour.blue()) <= 60;
        }
    return n;
}

} // namespace

TEST_F(PagesTest, ScheduleCurvesAtOnceKeepTheirPointsThroughTheNextConstructs) {
    open(twoWaves());
    namespace an = vortane::analysis;
    struct Case {
        const char* name;
        int smoothing;
        bool derivative;
    } cases[] = {{"LSM", 1, false},
                 {"LSM derivative", 1, true},
                 {"spline", 2, false},
                 {"spline derivative", 2, true},
                 {"values", 3, false}};
    for (const Case& c : cases) {
        // Frees the slots used by the case before, so the two curves of each case land in Series1
        // and Series7 again and the slots never run out.
        form->ActionList1.ClearAction->trigger();
        construct(0, c.smoothing, false, c.derivative, 3);
        // What the curve must show: every point normalised as Normir gives it.
        const an::AnalysisState& A = form->session().Analysis;
        const bool spline = c.smoothing == 2;
        // The spline arrays are turned into plain ones that Normir can read by index. The result
        // has a name of its own because mass may refer to it until the end of the loop body.
        const TArray subPoints = (c.derivative ? A.SplineDerivatives : A.SplineValues).toArray();
        const TArray& mass = c.smoothing == 3 ? A.ColumnValues.get()
                             : spline ? subPoints
                                      : (c.derivative ? A.LsmDerivatives : A.LsmValues).get();
        const double scale = c.smoothing == 3 ? A.ValueMaxAbs
                             : spline ? (c.derivative ? A.SplineDerivMaxAbs : A.SplineMaxAbs)
                                      : (c.derivative ? A.LsmDerivMaxAbs : A.LsmMaxAbs);
        const std::size_t n = spline ? A.SplinePointCount : A.ValueCount;
        // A spline's x is i / n, so it stops just short of 1, while the other curves divide by n -
        // 1 and end at 1. With 40 values that is 1 / 1950 for the 39 * 50 sub-points and 1 / 39
        // for the values.
        const double step = spline ? 1.0 / double(n) : 1.0 / double(n - 1);
        // The expected points are worked out now, while the session's arrays still belong to the
        // first column. They are compared exactly, so x is formed by multiplying with the step:
        // dividing i by n could differ in the last bit.
        std::vector<std::pair<double, double>> expected;
        for (std::size_t i = 0; i < n; ++i)
            expected.emplace_back(double(i) * step, Normir(mass, i, scale));
        ASSERT_EQ(exactly(points(lineSeries(schedulePage(form), "Series1"))), expected) << c.name;
        ASSERT_EQ(lineSeries(schedulePage(form), "Series1")->count(), n) << c.name;
        EXPECT_EQ(lineSeries(schedulePage(form), "Series1")->point(n / 2).y(),
                  expected[n / 2].second)
            << c.name;

        // The second column on the same page, then on the portrait page.
        construct(1, c.smoothing, false, c.derivative, 3);
        EXPECT_EQ(lineSeries(schedulePage(form), "Series7")->count(), n) << c.name;
        // Makes sure the second column really gives another curve. Were the two alike, the next
        // check would pass even if the first curve had been overwritten.
        EXPECT_NE(exactly(points(lineSeries(schedulePage(form), "Series7"))), expected) << c.name;
        EXPECT_EQ(exactly(points(lineSeries(schedulePage(form), "Series1"))), expected) << c.name;
        // Uses the spline when the case did and least squares otherwise, so for smoothed curves
        // the Phase page computes the same kind of arrays again, this time for the other column.
        portrait(1, c.smoothing != 2, false, 3);
        EXPECT_EQ(exactly(points(lineSeries(schedulePage(form), "Series1"))), expected) << c.name;
        EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
    }
}

TEST_F(PagesTest, PortraitsAtOnceKeepTheirPointsThroughTheNextConstructs) {
    open(twoWaves());
    phasePage(form)->setSecondChartVisible(true);
    for (const bool lsm : {true, false}) {
        portrait(0, lsm, false, 4);
        const auto& A = form->session().Analysis;
        // These copies keep the first column's arrays while the expected points are built. The
        // scales and ranges are read in the same pass, before the next construct replaces them.
        const TArray values = lsm ? A.LsmValues.get() : A.SplineValues.toArray();
        const TArray derivatives = lsm ? A.LsmDerivatives.get() : A.SplineDerivatives.toArray();
        const double vScale = lsm ? A.LsmMaxAbs : A.SplineMaxAbs;
        const double dScale = lsm ? A.LsmDerivMaxAbs : A.SplineDerivMaxAbs;
        const std::size_t n = lsm ? A.ValueCount : A.SplinePointCount;
        // From this line on the name portrait means the list of points and hides the helper of the
        // same name, so the call that draws the portrait has to stay above it.
        std::vector<std::pair<double, double>> portrait, red, blue;
        for (std::size_t i = 0; i < n; ++i) {
            portrait.emplace_back(Normir(values, i, vScale), Normir(derivatives, i, dScale));
            // Index 0 of RangeMax and RangeMin belongs to the values and index 1 to their
            // derivatives. Mixing them up would stretch the red or blue curve by the other one's
            // range.
            red.emplace_back(double(i), NormirMM(values, i, A.RangeMax[0], A.RangeMin[0]));
            blue.emplace_back(double(i), NormirMM(derivatives, i, A.RangeMax[1], A.RangeMin[1]));
        }
        ASSERT_EQ(exactly(points(lineSeries(phasePage(form), "Series6"))), portrait) << lsm;
        ASSERT_EQ(exactly(points(lineSeries(phasePage(form), "LineSeries32"))), red) << lsm;
        ASSERT_EQ(exactly(points(lineSeries(phasePage(form), "LineSeries36"))), blue) << lsm;

        // The Schedule page recomputes the same arrays for the other column.
        construct(1, lsm ? 1 : 2, false, false, 4);
        EXPECT_EQ(exactly(points(lineSeries(phasePage(form), "Series6"))), portrait) << lsm;
        EXPECT_EQ(exactly(points(lineSeries(phasePage(form), "LineSeries32"))), red) << lsm;
        EXPECT_EQ(exactly(points(lineSeries(phasePage(form), "LineSeries36"))), blue) << lsm;
        EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
    }
}

TEST_F(PagesTest, ACurveOfOneValueIsSeenOnTheChart) {
    open({numbers("One", {5})});
    construct(0, 3);
    vortane::LineSeries* s = lineSeries(schedulePage(form), "Series1");
    ASSERT_EQ(s->count(), 1u);
    // A line needs two points, so a curve with one could have the right count and still leave
    // nothing to see. The test therefore looks at the drawn picture and not just at the series.
    const QImage picture = control<vortane::Chart>(schedulePage(form), "Chart1")->picture();
    const QPoint at =
        control<vortane::Chart>(schedulePage(form), "Chart1")->pixelOf(0, 1).toPoint();
    // The point is at x = 0 and its value 5 is scaled to 1. More than 12 of the 169 pixels around
    // that spot must have the curve's colour, which asks for a visible mark and not a stray pixel.
    EXPECT_GT(redPixelsAround(picture, at, s->color()), 12);
}
