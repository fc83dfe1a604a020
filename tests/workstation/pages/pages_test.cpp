// The "Schedule" and "Phase portrait" pages as a user drives them: Construct at once and animated
// (ticks called directly), Stop/Start, Abort, Clear, the small handlers, the zoom handlers, and the
// guard that keeps one construction at a time. Windows are built offscreen; message boxes are
// captured.
#include "common/chart/chart.h"
#include "common/table_formats.h"
#include "common/ui/message_box.h"
#include "workstation/main_form.h"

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

#include <memory>
#include <vector>

namespace {

using Column = QStringList; // header first, then the values

// The animations' clock in these tests: it moves only when a test moves it, so each tick called
// directly runs exactly one step.
qint64 fakeNow = 0;
qint64 fakeClock() {
    return fakeNow;
}

class PagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = vortane::setMessagePresenter(
            [this](vortane::MessageKind, const QString&, const QString& text) { shown << text; });
        savedClock_ = TForm1::animationClock;
        TForm1::animationClock = fakeClock;
        fakeNow = 0;
        form = std::make_unique<TForm1>();
        form->resize(1000, 700);
    }
    void TearDown() override {
        form.reset();
        TForm1::animationClock = savedClock_;
        vortane::setMessagePresenter(previous_);
    }

    /// Opens a data base of these columns through the Open routine.
    void open(const std::vector<Column>& columns) {
        vortane::TableStore t;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            for (qsizetype r = 0; r < columns[c].size(); ++r)
                t.setCell(c, static_cast<int>(r), columns[c][r]);
        const QString path = dir.filePath(QStringLiteral("db%1.vsdb").arg(++opened_));
        vortane::writeDataBase(path, t);
        ASSERT_TRUE(form->openDataBase(path, 2));
    }

    static Column numbers(const QString& header, std::initializer_list<double> values) {
        Column c{header};
        for (double v : values)
            c << QString::number(v);
        return c;
    }

    /// Schedule Construct with these choices.
    void construct(int column, int smoothing, bool animate = false, bool derivative = false,
                   int degree = 0) {
        form->ComboBox1->setCurrentIndex(column);
        (smoothing == 1   ? form->RadioButton1
         : smoothing == 2 ? form->RadioButton2
                          : form->RadioButton3)
            ->setChecked(true);
        if (degree)
            form->UpDown2->setValue(degree);
        form->CheckBox5->setChecked(derivative);
        form->CheckBox1->setChecked(animate);
        ASSERT_TRUE(form->consGraph->isEnabled());
        form->consGraph->click();
    }

    /// Phase portrait Construct with these choices.
    void portrait(int column, bool lsm, bool animate = false, int degree = 0) {
        form->ComboBox2->setCurrentIndex(column);
        (lsm ? form->RadioButton4 : form->RadioButton5)->setChecked(true);
        if (degree)
            form->UpDown3->setValue(degree);
        form->CheckBox2->setChecked(animate);
        ASSERT_TRUE(form->Button5->isEnabled());
        form->Button5->click();
    }

    std::vector<QPointF> points(const vortane::LineSeries* s) const {
        std::vector<QPointF> p;
        for (std::size_t i = 0; i < s->count(); ++i)
            p.push_back(s->point(i));
        return p;
    }

    std::vector<bool> constructs() const {
        return {form->consGraph->isEnabled(), form->Button5->isEnabled(),
                form->Button6->isEnabled(), form->Button9->isEnabled()};
    }

    QTemporaryDir dir;
    std::unique_ptr<TForm1> form;
    QStringList shown;

private:
    vortane::MessagePresenter previous_;
    qint64 (*savedClock_)() = nullptr;
    int opened_ = 0;
};

const std::vector<bool> allEnabled{true, true, true, true};
const std::vector<bool> allDisabled{false, false, false, false};

} // namespace

// ---- Schedule ------------------------------------------------------------------------------

TEST_F(PagesTest, DesignSettingsOfTheSchedulePage) {
    EXPECT_EQ(form->findChild<vortane::Chart*>("Chart1"), form->Chart1);
    EXPECT_FALSE(form->Chart1->view3D());
    EXPECT_FALSE(form->Chart1->titleVisible());
    EXPECT_TRUE(form->Chart1->legendVisible());
    EXPECT_DOUBLE_EQ(form->Chart1->fixedRange(Qt::Vertical).lower, -1.01);
    EXPECT_DOUBLE_EQ(form->Chart1->fixedRange(Qt::Vertical).upper, 1.01);
    EXPECT_DOUBLE_EQ(form->Chart1->fixedRange(Qt::Horizontal).upper, 1.0);
    EXPECT_FALSE(form->Chart1->axisLabelsVisible(Qt::Horizontal));
    const QColor colours[6] = {QColor(255, 0, 0), QColor(0xFF, 0x80, 0), QColor(0, 0x80, 0),
                               QColor(0, 0, 0),   QColor(0, 0, 255),     QColor(255, 0, 255)};
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(form->scheduleSeries(slot), form->Chart1->series(slot));
        EXPECT_EQ(form->scheduleSeries(slot)->color(), colours[slot]) << slot;
        EXPECT_EQ(form->scheduleSeries(slot)->title(), " ");
    }
    EXPECT_EQ(form->Series7, form->Chart1->series(1));
    EXPECT_EQ(form->UpDown2->value(), 7);
    EXPECT_EQ(form->Label11->text(), "7");
    EXPECT_EQ(form->TrackBar1->value(), 50);
    EXPECT_EQ(form->Label12->text(), "50 ms/p");
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(form->BClear->isEnabled());
    EXPECT_FALSE(form->BStartStop->isEnabled());
    EXPECT_EQ(form->BStartStop->text(), "Stop");
    EXPECT_FALSE(form->Button1->isEnabled());
    EXPECT_FALSE(form->consGraph->isEnabled());
    EXPECT_EQ(form->GroupBox2->height(), 102);
    EXPECT_TRUE(form->TrackBar1->isHidden());
}

TEST_F(PagesTest, FiveValuesAtOnce) {
    open({numbers("Temp", {0, 1, 2, 3, 4})});
    construct(0, 1, false, false, 1);
    EXPECT_TRUE(shown.isEmpty()) << shown.join("|").toStdString();
    const std::vector<QPointF> expected{{0, 0}, {0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}, {1, 1}};
    const std::vector<QPointF> got = points(form->Series1);
    ASSERT_EQ(got.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(got[i].x(), expected[i].x()) << i;
        EXPECT_NEAR(got[i].y(), expected[i].y(), 1e-12) << i;
    }
    EXPECT_EQ(form->Label5->text(), "T= 2 s.");
    EXPECT_EQ(form->Label4->text(), "Temp max= 4");
    EXPECT_EQ(form->Series1->title(), "Temp-L");
    EXPECT_EQ(form->Analysis.SeriesSlot, 1);
    EXPECT_TRUE(form->ClearAction->isEnabled());
    EXPECT_TRUE(form->UndoAction->isEnabled());
    EXPECT_TRUE(form->SaveProjectAction->isEnabled());
    EXPECT_TRUE(form->consGraph->isEnabled());
    EXPECT_EQ(form->ScheduleLog, (QStringList{"0", "2", "0", "1"}));
    EXPECT_EQ(form->Analysis.LastSchedSmoothing, 1);
    EXPECT_EQ(form->Analysis.LastSchedDegree, 1);
}

TEST_F(PagesTest, FiveValuesAnimatedOnePointPerTick) {
    open({numbers("Temp", {0, 1, 2, 3, 4}), numbers("Other", {1, 2})});
    construct(0, 3, true);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 50);
    // One construction at a time; Undo would split the growing curve.
    EXPECT_EQ(constructs(), allDisabled);
    EXPECT_FALSE(form->UndoAction->isEnabled());
    EXPECT_FALSE(form->RedoAction->isEnabled());
    EXPECT_FALSE(form->CheckBox1->isEnabled());
    EXPECT_TRUE(form->SSAction->isEnabled());
    EXPECT_TRUE(form->AbortAction->isEnabled());
    EXPECT_FALSE(form->ClearAction->isEnabled());
    for (int tick = 1; tick <= 4; ++tick) {
        form->Timer1Timer();
        EXPECT_EQ(form->Series1->count(), std::size_t(tick));
        EXPECT_EQ(form->ProgressBar1->value(), tick);
    }
    EXPECT_EQ(form->Label5->text(), "T= 1 s.");
    EXPECT_TRUE(form->Timer1->isActive());
    form->Timer1Timer();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Series1->count(), 5u);
    EXPECT_EQ(form->Series1->point(4), QPointF(1, 1));
    EXPECT_EQ(form->Series1->title(), "Temp");
    EXPECT_EQ(form->ProgressBar1->value(), 0);
    EXPECT_EQ(form->Analysis.SeriesSlot, 1);
    EXPECT_TRUE(form->RedoAction->isEnabled());
    EXPECT_TRUE(form->UndoAction->isEnabled());
    EXPECT_TRUE(form->ClearAction->isEnabled());
    EXPECT_FALSE(form->SSAction->isEnabled());
    EXPECT_FALSE(form->AbortAction->isEnabled());
    EXPECT_EQ(constructs(), allEnabled);
    EXPECT_TRUE(form->CheckBox1->isEnabled());
    EXPECT_FALSE(form->CheckBox5->isEnabled()); // "No" offers no derivative
}

TEST_F(PagesTest, SplineOnThreeValuesAtOnce) {
    open({numbers("S", {0, 1, 0})});
    construct(0, 2);
    const std::vector<QPointF> p = points(form->Series1);
    ASSERT_EQ(p.size(), 100u);
    for (std::size_t i = 0; i < 100; ++i)
        EXPECT_DOUBLE_EQ(p[i].x(), double(i) / 100.0) << i;
    // Sub-point 50 (index 49) is the knot value 1, the largest: it lands on 1.
    EXPECT_DOUBLE_EQ(p[49].y(), 1.0);
    EXPECT_EQ(form->Series1->title(), "S-S");
    EXPECT_EQ(form->Label5->text(), "T= 1 s.");
}

TEST_F(PagesTest, SplineOnThreeValuesAnimatedInTwoTicks) {
    open({numbers("S", {0, 1, 0})});
    construct(0, 2, true);
    EXPECT_EQ(form->Analysis.ValueCount, 100u);
    form->Timer1Timer();
    EXPECT_EQ(form->Series1->count(), 49u);
    EXPECT_EQ(form->Label5->text(), "T= 0 s.");
    EXPECT_TRUE(form->Timer1->isActive());
    form->Timer1Timer();
    EXPECT_EQ(form->Series1->count(), 98u);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Analysis.SeriesSlot, 1);
    // The 50th sub-point of each interval is left out.
    EXPECT_DOUBLE_EQ(form->Series1->point(48).x(), 0.48);
    EXPECT_DOUBLE_EQ(form->Series1->point(49).x(), 0.50);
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
    for (const Case& c : cases) {
        construct(0, c.smoothing, false, c.derivative, 2);
        EXPECT_EQ(form->scheduleSeries(slot)->title(), c.title) << slot;
        ++slot;
    }
    // "No" unchecks and disables Derivative.
    EXPECT_FALSE(form->CheckBox5->isChecked());
    EXPECT_EQ(form->ScheduleLog.mid(16, 4), (QStringList{"0", "1", "0", "2"}));
}

TEST_F(PagesTest, TheSeventhConstructIsImpossibleUntilClear) {
    open({numbers("A", {1, 2, 3})});
    for (int k = 0; k < 6; ++k)
        construct(0, 3);
    EXPECT_EQ(form->Analysis.SeriesSlot, 6);
    EXPECT_FALSE(form->consGraph->isEnabled());
    EXPECT_EQ(form->ScheduleLog.size(), 24);
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(form->scheduleSeries(slot)->count(), 3u);
    form->ClearAction->trigger();
    EXPECT_EQ(form->Analysis.SeriesSlot, 0);
    EXPECT_TRUE(form->consGraph->isEnabled());
    EXPECT_FALSE(form->ClearAction->isEnabled());
    EXPECT_FALSE(form->UndoAction->isEnabled());
    EXPECT_FALSE(form->RedoAction->isEnabled());
    EXPECT_FALSE(form->SaveProjectAction->isEnabled());
    EXPECT_TRUE(form->ScheduleLog.isEmpty());
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(form->scheduleSeries(slot)->count(), 0u);
        EXPECT_EQ(form->scheduleSeries(slot)->title(), " ");
    }
}

TEST_F(PagesTest, AbortDuringTheFirstCurveErasesIt) {
    open({numbers("A", {1, 2, 3, 4, 5, 6})});
    construct(0, 3, true);
    form->Timer1Timer();
    form->Timer1Timer();
    EXPECT_EQ(form->ScheduleLog.size(), 4);
    form->AbortAction->trigger();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Series1->count(), 0u);
    EXPECT_EQ(form->Series1->title(), " ");
    EXPECT_EQ(form->Analysis.SeriesSlot, 0);
    EXPECT_FALSE(form->ClearAction->isEnabled());
    EXPECT_FALSE(form->UndoAction->isEnabled());
    EXPECT_TRUE(form->ScheduleLog.isEmpty());
    EXPECT_TRUE(form->Label4->text().isEmpty());
    EXPECT_TRUE(form->Label5->text().isEmpty());
    EXPECT_EQ(constructs(), allEnabled);
}

TEST_F(PagesTest, AbortOfALaterCurveKeepsTheEarlierOnes) {
    open({numbers("A", {1, 2, 3, 4, 5, 6})});
    construct(0, 3);
    construct(0, 3, true);
    form->Timer1Timer();
    form->AbortAction->trigger();
    EXPECT_EQ(form->Analysis.SeriesSlot, 1);
    EXPECT_EQ(form->Series1->count(), 6u);
    EXPECT_EQ(form->Series7->count(), 0u);
    EXPECT_TRUE(form->UndoAction->isEnabled());
    EXPECT_TRUE(form->ClearAction->isEnabled());
    EXPECT_EQ(form->ScheduleLog.size(), 4);
}

TEST_F(PagesTest, PauseAndResumeContinueWhereTheCurveStopped) {
    open({numbers("A", {1, 2, 3, 4, 5, 6})});
    construct(0, 3, true);
    form->Timer1Timer();
    form->Timer1Timer();
    form->SSAction->trigger();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->BStartStop->text(), "Start");
    form->SSAction->trigger();
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->BStartStop->text(), "Stop");
    form->Timer1Timer();
    EXPECT_EQ(form->Series1->count(), 3u);
    EXPECT_DOUBLE_EQ(form->Series1->point(2).x(), 0.4);

    // The Russian captions toggle among themselves; Abort brings back the pause caption.
    form->SSAction->setText(QString::fromUtf8("Пауза"));
    form->SSAction->trigger();
    EXPECT_EQ(form->SSAction->text(), QString::fromUtf8("Возобн."));
    form->AbortAction->trigger();
    EXPECT_EQ(form->SSAction->text(), QString::fromUtf8("Пауза"));
}

TEST_F(PagesTest, SpeedIsReadOnEveryTick) {
    open({numbers("A", {1, 2, 3, 4})});
    construct(0, 3, true);
    form->TrackBar1->setValue(1);
    EXPECT_EQ(form->Label12->text(), "1 ms/p");
    EXPECT_EQ(form->Timer1->interval(), 1);
    form->Timer1Timer();
    EXPECT_EQ(form->Timer1->interval(), 1);
}

// Timer events may come late; the steps that fell due by the clock are run with the next one, so
// the track bar's milliseconds per point hold. A pause or a new speed starts the count afresh.
TEST_F(PagesTest, LateTicksCatchUpWithTheClock) {
    Column c{"A"};
    for (int k = 0; k < 40; ++k)
        c << QString::number(k);
    open({c});
    form->TrackBar1->setValue(1);
    construct(0, 3, true);
    EXPECT_EQ(form->Timer1->interval(), 1);
    const qint64 ms = 1'000'000;
    fakeNow = 1 * ms;
    form->Timer1Timer();
    EXPECT_EQ(form->Series1->count(), 1u);
    fakeNow = 4 * ms + ms / 2;
    form->Timer1Timer();
    EXPECT_EQ(form->Series1->count(), 4u);
    form->Timer1Timer(); // early: still one step
    EXPECT_EQ(form->Series1->count(), 5u);

    form->SSAction->trigger();
    fakeNow += 1000 * ms;
    form->SSAction->trigger();
    fakeNow += ms;
    form->Timer1Timer();
    EXPECT_EQ(form->Series1->count(), 6u);

    form->TrackBar1->setValue(10);
    fakeNow += 30 * ms;
    form->Timer1Timer();
    EXPECT_EQ(form->Series1->count(), 9u);
    // After a long stall no more than 100 steps come at once.
    fakeNow += 10'000 * ms;
    form->Timer1Timer();
    EXPECT_EQ(form->Series1->count(), 40u);
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(PagesTest, ASingleValueIsOnePointAtZero) {
    open({numbers("One", {5})});
    construct(0, 3);
    ASSERT_EQ(form->Series1->count(), 1u);
    EXPECT_EQ(form->Series1->point(0), QPointF(0, 1));
    EXPECT_EQ(form->Label5->text(), "T= 0 s.");
    construct(0, 3, true);
    form->Timer1Timer();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Series7->point(0), QPointF(0, 1));
}

TEST_F(PagesTest, RefusedColumnsGiveThePageBack) {
    open({numbers("One", {5}), Column{"Empty"}, numbers("Two", {1, 2, 3})});
    struct Case {
        int column;
        int smoothing;
        int degree;
        bool lsm;
    };
    const Case cases[] = {{0, 1, 1, true}, {0, 2, 0, false}, {1, 3, 0, false}, {2, 1, 5, true}};
    for (const Case& c : cases) {
        shown.clear();
        construct(c.column, c.smoothing, false, false, c.degree);
        EXPECT_EQ(shown.size(), 1) << c.column;
        EXPECT_EQ(form->Analysis.SeriesSlot, 0);
        EXPECT_EQ(form->Series1->count(), 0u);
        EXPECT_TRUE(form->ScheduleLog.isEmpty());
        EXPECT_TRUE(form->consGraph->isEnabled());
        EXPECT_TRUE(form->RadioButton1->isEnabled());
        EXPECT_TRUE(form->RadioButton3->isEnabled());
        EXPECT_EQ(form->UpDown2->isEnabled(), c.lsm);
        EXPECT_FALSE(form->ClearAction->isEnabled());
        if (c.column == 1) {
            EXPECT_EQ(shown.value(0), "There is no number in column!");
        }
    }
}

TEST_F(PagesTest, SmallHandlers) {
    form->RadioButton3->setChecked(true);
    EXPECT_FALSE(form->CheckBox5->isEnabled());
    EXPECT_FALSE(form->UpDown2->isEnabled());
    EXPECT_EQ(form->Label11->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    form->RadioButton2->setChecked(true);
    EXPECT_TRUE(form->CheckBox5->isEnabled());
    EXPECT_FALSE(form->UpDown2->isEnabled());
    form->RadioButton1->setChecked(true);
    EXPECT_TRUE(form->UpDown2->isEnabled());
    EXPECT_EQ(form->Label11->palette().color(QPalette::WindowText), QColor(Qt::black));

    form->UpDown2->setValue(3);
    EXPECT_EQ(form->Label11->text(), "3");
    const int infoTop = form->GroupBox5->y();
    form->CheckBox1->setChecked(true);
    EXPECT_EQ(form->GroupBox2->height(), 149);
    EXPECT_EQ(form->GroupBox5->y(), infoTop + 48);
    EXPECT_FALSE(form->TrackBar1->isHidden());
    EXPECT_FALSE(form->ProgressBar1->isHidden());
    form->CheckBox1->setChecked(false);
    EXPECT_EQ(form->GroupBox2->height(), 102);
    EXPECT_EQ(form->GroupBox5->y(), infoTop);
}

TEST_F(PagesTest, ZoomHidesTheScheduleAxisUntilConstructUndoesIt) {
    open({numbers("A", {1, 2, 3})});
    form->Chart1->resize(600, 400);
    form->Chart1->replot();
    form->Chart1->zoomToRect(QRect(100, 100, 100, 100));
    EXPECT_TRUE(form->Chart1->isZoomed());
    EXPECT_FALSE(form->Chart1->axisVisible(Qt::Horizontal));
    construct(0, 3);
    EXPECT_FALSE(form->Chart1->isZoomed());
    EXPECT_TRUE(form->Chart1->axisVisible(Qt::Horizontal));
    // Chart9's zoom events go to the Schedule handlers.
    form->Chart9->resize(600, 200);
    form->Chart9->replot();
    form->Chart9->zoomToRect(QRect(60, 20, 100, 100));
    EXPECT_FALSE(form->Chart1->axisVisible(Qt::Horizontal));
    form->Chart9->undoZoom();
    EXPECT_TRUE(form->Chart1->axisVisible(Qt::Horizontal));
    // So do those of the pseudo-phase and five-schedules pages' time charts.
    for (const char* name : {"Chart10", "Chart4", "Chart8"}) {
        auto* chart = form->findChild<vortane::Chart*>(QLatin1String(name));
        ASSERT_TRUE(chart) << name;
        emit chart->zoomed();
        EXPECT_FALSE(form->Chart1->axisVisible(Qt::Horizontal)) << name;
        emit chart->zoomUndone();
        EXPECT_TRUE(form->Chart1->axisVisible(Qt::Horizontal)) << name;
    }
}

// ---- Phase portrait ------------------------------------------------------------------------

TEST_F(PagesTest, DesignSettingsOfThePhasePage) {
    EXPECT_EQ(form->findChild<vortane::Chart*>("Chart2"), form->Chart2);
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        EXPECT_TRUE(form->Chart2->axisThroughMiddle(o));
        EXPECT_FALSE(form->Chart2->axisLabelsVisible(o));
        EXPECT_DOUBLE_EQ(form->Chart2->fixedRange(o).lower, -1.01);
    }
    EXPECT_FALSE(form->Chart2->legendVisible());
    EXPECT_EQ(form->Series6->order(), vortane::PointOrder::Insertion);
    EXPECT_EQ(form->Series6->color(), QColor(0x80, 0, 0));
    EXPECT_TRUE(form->Chart9->isHidden());
    EXPECT_TRUE(form->GroupBox10->isHidden());
    EXPECT_EQ(form->LineSeries32->color(), QColor(255, 0, 0));
    EXPECT_EQ(form->LineSeries36->color(), QColor(0, 0, 255));
    EXPECT_EQ(form->Label1->parentWidget(), form->Chart2);
    EXPECT_EQ(form->Label1->font().pixelSize(), 19);
    EXPECT_EQ(form->Label3->text(), "LSM degree");
    EXPECT_EQ(form->GroupBox1->height(), 94);
    form->CheckBox2->setChecked(true);
    EXPECT_EQ(form->GroupBox1->height(), 142);
    EXPECT_EQ(form->Timer2->timerType(), Qt::PreciseTimer);
}

TEST_F(PagesTest, PortraitOfAStraightLine) {
    open({numbers("Up", {1, 2, 3, 4, 5, 6, 7, 8}), numbers("Down", {8, 7, 6, 5, 4, 3, 2, 1})});
    form->setPhaseSecondChartVisible(true);
    for (auto [column, slope] : {std::pair{0, 1.0}, std::pair{1, -1.0}}) {
        portrait(column, true, false, 1);
        EXPECT_TRUE(shown.isEmpty()) << shown.join("|").toStdString();
        ASSERT_EQ(form->Series6->count(), 8u);
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_NEAR(form->Series6->point(i).y(), slope, 1e-9) << column << " " << i;
        EXPECT_NEAR(form->Series6->point(7).x(), slope > 0 ? 1.0 : 1.0 / 8.0, 1e-9);
        // Equal derivative bounds: the blue curve lies on the middle line.
        ASSERT_EQ(form->LineSeries36->count(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(form->LineSeries36->point(i), QPointF(double(i), 0.0));
            EXPECT_DOUBLE_EQ(form->LineSeries32->point(i).x(), double(i));
        }
        EXPECT_NEAR(form->LineSeries32->point(0).y(), slope > 0 ? -1 : 1, 1e-9);
        EXPECT_DOUBLE_EQ(form->Chart9->fixedRange(Qt::Horizontal).upper, 8.0);
    }
    EXPECT_EQ(form->Series6->title(), "Down-LSM");
    EXPECT_EQ(form->Label1->text(), "d(Down-LSM)");
    EXPECT_EQ(form->Label2->text(), "Down-LSM");
    EXPECT_EQ(form->Label32->text(), "Down max= 8");
    EXPECT_EQ(form->Label33->text(), "d(Down)");
    EXPECT_TRUE(form->Analysis.PhaseDone);
    EXPECT_EQ(form->Analysis.PhaseColumn, 1);
    EXPECT_EQ(form->Analysis.PhaseSmoothing, 1);
    EXPECT_EQ(form->Analysis.PhaseDegree, 1);
    EXPECT_TRUE(form->SaveProjectAction->isEnabled());
}

TEST_F(PagesTest, SplineDerivativeOfALongLineStaysOnTheMiddleLine) {
    Column line{"Line"};
    for (int k = 0; k < 1000; ++k)
        line << QString::number(0.1 + 0.2 * k, 'g', 10);
    open({line});
    form->setPhaseSecondChartVisible(true);
    portrait(0, false);
    ASSERT_EQ(form->LineSeries36->count(), 49950u);
    double worst = 0;
    for (std::size_t i = 0; i < form->LineSeries36->count(); ++i)
        worst = std::max(worst, std::abs(form->LineSeries36->point(i).y()));
    EXPECT_EQ(worst, 0.0);
}

TEST_F(PagesTest, SplinePortraitAtOnce) {
    open({numbers("X", {0, 1, 0})});
    portrait(0, false);
    EXPECT_EQ(form->Series6->count(), 100u);
    EXPECT_EQ(form->Series6->title(), "X-Spline");
    EXPECT_EQ(form->Label1->text(), "d(X-Spline)");
    // Sub-point 50 is the knot: value 1 (the largest), derivative 0.
    EXPECT_NEAR(form->Series6->point(49).x(), 1.0, 1e-12);
    EXPECT_NEAR(form->Series6->point(49).y(), 0.0, 1e-12);
    EXPECT_EQ(form->Analysis.PhaseSmoothing, 2);
    EXPECT_TRUE(form->RadioButton4->isEnabled());
    // Chart9 is hidden: its curves stay empty.
    EXPECT_EQ(form->LineSeries32->count(), 0u);
}

TEST_F(PagesTest, PortraitAnimationTicksAndTheGuard) {
    open({numbers("X", {0, 1, 0, 2, 1}), numbers("Y", {1, 2, 3})});
    construct(1, 3); // a schedule, so Clear is enabled
    portrait(0, false, true);
    EXPECT_TRUE(form->Timer2->isActive());
    EXPECT_EQ(constructs(), allDisabled);
    EXPECT_FALSE(form->UpDown3->isEnabled());
    EXPECT_FALSE(form->RadioButton4->isEnabled());
    EXPECT_TRUE(form->Button3->isEnabled());
    EXPECT_TRUE(form->Button4->isEnabled());
    EXPECT_EQ(form->Analysis.ValueCount, 200u);
    // Clear during the portrait may not let the Schedule page start a construction.
    form->ClearAction->trigger();
    EXPECT_FALSE(form->consGraph->isEnabled());
    for (int tick = 1; tick <= 3; ++tick) {
        form->Timer2Timer();
        EXPECT_EQ(form->Series6->count(), std::size_t(49 * tick));
        EXPECT_TRUE(form->Timer2->isActive());
    }
    form->Timer2Timer();
    EXPECT_EQ(form->Series6->count(), 196u);
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(constructs(), allEnabled);
    EXPECT_FALSE(form->Button3->isEnabled());
    EXPECT_EQ(form->ProgressBar2->value(), 0);
    EXPECT_TRUE(form->RadioButton5->isEnabled());
}

TEST_F(PagesTest, LsmPortraitTakesOneTickPerValue) {
    open({numbers("X", {0, 1, 4, 9, 16})});
    portrait(0, true, true, 2);
    for (int tick = 1; tick <= 5; ++tick) {
        EXPECT_TRUE(form->Timer2->isActive());
        form->Timer2Timer();
        EXPECT_EQ(form->Series6->count(), std::size_t(tick));
    }
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_TRUE(form->UpDown3->isEnabled());
}

TEST_F(PagesTest, AbortOnThePhasePage) {
    open({numbers("X", {0, 1, 4, 9, 16, 25})});
    form->setPhaseSecondChartVisible(true);
    portrait(0, true, true, 2);
    form->Timer2Timer();
    form->Timer2Timer();
    EXPECT_EQ(form->LineSeries32->count(), 2u);
    form->Button3->click();
    EXPECT_EQ(form->Button3->text(), "Start");
    form->Button4->click();
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(form->Series6->count(), 0u);
    EXPECT_EQ(form->Series6->title(), " ");
    EXPECT_EQ(form->LineSeries32->count(), 0u);
    EXPECT_EQ(form->LineSeries36->count(), 0u);
    EXPECT_TRUE(form->Label1->text().isEmpty());
    EXPECT_TRUE(form->Label32->text().isEmpty());
    EXPECT_EQ(form->Button3->text(), "Stop");
    EXPECT_FALSE(form->Button3->isEnabled());
    EXPECT_FALSE(form->Button4->isEnabled());
    EXPECT_EQ(constructs(), allEnabled);
    EXPECT_TRUE(form->CheckBox2->isEnabled());
    EXPECT_TRUE(form->RadioButton4->isEnabled());
    EXPECT_EQ(form->ProgressBar2->value(), 0);
    // The record of the construction stays.
    EXPECT_TRUE(form->Analysis.PhaseDone);
}

TEST_F(PagesTest, HidingChart9DuringThePortraitStopsOnlyItsCurves) {
    open({numbers("X", {0, 1, 4, 9, 16, 25})});
    form->setPhaseSecondChartVisible(true);
    portrait(0, true, true, 2);
    form->Timer2Timer();
    form->setPhaseSecondChartVisible(false);
    form->Timer2Timer();
    EXPECT_EQ(form->Series6->count(), 2u);
    EXPECT_EQ(form->LineSeries32->count(), 1u);
    EXPECT_EQ(form->LineSeries36->count(), 1u);
}

TEST_F(PagesTest, FatLinesAndPortraitZoom) {
    form->CheckBox4->setChecked(true);
    EXPECT_EQ(form->Series6->penWidth(), 2);
    form->CheckBox4->setChecked(false);
    EXPECT_EQ(form->Series6->penWidth(), 1);
    form->CheckBox6->setChecked(true);
    form->CheckBox7->setChecked(true);
    EXPECT_EQ(form->LineSeries32->penWidth(), 2);
    EXPECT_EQ(form->LineSeries36->penWidth(), 2);

    form->Chart2->resize(500, 500);
    form->Chart2->replot();
    form->Chart2->zoomToRect(QRect(100, 100, 200, 200));
    EXPECT_FALSE(form->Chart2->axisVisible(Qt::Horizontal));
    EXPECT_FALSE(form->Chart2->axisVisible(Qt::Vertical));
    EXPECT_TRUE(form->Label1->isHidden());
    EXPECT_TRUE(form->Label2->isHidden());
    form->Chart2->undoZoom();
    EXPECT_TRUE(form->Chart2->axisVisible(Qt::Vertical));
    EXPECT_FALSE(form->Label2->isHidden());
}

TEST_F(PagesTest, OpeningADataBaseEndsTheRunningPortrait) {
    open({numbers("X", {0, 1, 4, 9, 16, 25})});
    portrait(0, true, true, 2);
    form->Timer2Timer();
    open({numbers("Z", {3, 2, 1})});
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(form->Series6->count(), 0u);
    EXPECT_EQ(constructs(), allEnabled);
}

TEST_F(PagesTest, ScheduleAnimationKeepsTheOtherPagesWaiting) {
    open({numbers("A", {1, 2, 3})});
    construct(0, 3, true);
    EXPECT_FALSE(form->Button5->isEnabled());
    EXPECT_FALSE(form->Button9->isEnabled());
    form->AbortAction->trigger();
    EXPECT_EQ(constructs(), allEnabled);
}

TEST_F(PagesTest, OpeningADataBaseDuringTheScheduleAnimationKeepsConstructsWaiting) {
    open({numbers("A", {1, 2, 3, 4, 5, 6})});
    construct(0, 3, true);
    form->Timer1Timer();
    open({numbers("B", {3, 2, 1})});
    ASSERT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(constructs(), allDisabled);
    while (form->Timer1->isActive())
        form->Timer1Timer();
    EXPECT_EQ(form->Series1->count(), 6u);
    EXPECT_EQ(constructs(), allEnabled);
}

TEST_F(PagesTest, OpeningADataBaseDuringThePortraitDisablesRedo) {
    open({numbers("A", {1, 2, 3, 4, 5, 6})});
    construct(0, 3, true);
    form->AbortAction->trigger(); // Redo is back and no curve is left for Clear
    ASSERT_TRUE(form->RedoAction->isEnabled());
    ASSERT_FALSE(form->ClearAction->isEnabled());
    portrait(0, true, true, 2);
    form->Timer2Timer();
    open({numbers("B", {3, 2, 1})});
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_FALSE(form->RedoAction->isEnabled());
}
