// The Schedule page as a user sees it in a shown main window: what Abort leaves on the screen's
// pixels of the chart, the depth copies of the 3D view inside the chart's frame, and the left
// column that stays in place while the animation's speed row comes and goes.
#include "common/chart/chart.h"
#include "tests/support/series_access.h"
#include "tests/support/shown_chart.h"
#include "tests/support/window_access.h"
#include "tests/workstation/pages/plot_pages_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>
#include <functional>
#include <map>

using namespace vortane::testing;
using vortane::plots::Page;

namespace {

double wave(int k) {
    return std::sin(k / 4.0);
}

/// The pixels of a tone or close to it (an antialiased line's edge).
int pixelsNear(const QImage& image, const QColor& tone) {
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c(img.pixel(x, y));
            if (std::abs(c.red() - tone.red()) + std::abs(c.green() - tone.green()) +
                    std::abs(c.blue() - tone.blue()) <
                80)
                ++n;
        }
    return n;
}

class ScheduleScreenTest : public PlotPagesTest<vortane::workstation::TForm1> {
protected:
    void SetUp() override {
        PlotPagesTest<vortane::workstation::TForm1>::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        open({generated(QStringLiteral("Wave"), 400, wave)});
        form->showPage(Page::Schedule);
        settle();
    }
    static void settle() {
        for (int k = 0; k < 3; ++k)
            QCoreApplication::processEvents();
    }
    vortane::workstation::SchedulePage* page() { return schedulePage(form); }
    vortane::Chart* chart() { return control<vortane::Chart>(page(), "Chart1"); }
    /// What the screen shows of Chart1 now: the window's pixels, not a fresh rendering.
    QImage screen() {
        settle();
        const QPoint at = chart()->mapTo(form.get(), QPoint(0, 0));
        return form->screen()
            ->grabWindow(form->winId(), at.x(), at.y(), chart()->width(), chart()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    /// Starts an animated curve of the column as it is and lets it draw ticks points, each
    /// painted as the timer would paint it.
    void animate(int ticks) {
        control<QRadioButton>(page(), "RadioButton3")->setChecked(true);
        control<QCheckBox>(page(), "CheckBox1")->setChecked(true);
        control<QPushButton>(page(), "consGraph")->click();
        settle();
        for (int k = 0; k < ticks; ++k) {
            page()->Timer1Timer();
            QCoreApplication::processEvents();
        }
    }
};

// The partial curve goes from the screen at once, not at the next repaint of the page; the
// chart looks as it did before Construct.
TEST_F(ScheduleScreenTest, AbortTakesThePartialCurveOffTheScreenAtOnce) {
    const QImage empty = screen();
    const QColor red(0xFF, 0x00, 0x00);
    ASSERT_EQ(pixelsOf(empty, red), 0);
    animate(150);
    ASSERT_GT(pixelsOf(screen(), red), 50) << "the animated curve is on the screen";

    form->ActionList1.AbortAction->trigger();
    const QImage after = screen();
    EXPECT_EQ(pixelsOf(after, red), 0);
    EXPECT_TRUE(after == empty) << "the chart is as it was before Construct";
}

// The same on the other pages that animate: their Abort takes the partial portrait (or the five
// partial curves) off the screen at once.
TEST_F(ScheduleScreenTest, AbortOnTheOtherPagesTakesTheirCurvesOffTheScreenAtOnce) {
    struct Case {
        Page page;
        QWidget* widget;
        const char* chart;
        const char* animate; // the check box, or none where the page always animates
        const char* radio;   // the smoothing
        const char* construct;
        const char* abort;
        std::function<void()> tick;
    };
    auto* phase = phasePage(form);
    auto* pseudo = pseudoPhasePage(form);
    auto* five = fiveSchedulesPage(form);
    const Case cases[] = {
        {Page::Phase, phase, "Chart2", "CheckBox2", "RadioButton5", "Button5", "Button4",
         [phase] { phase->Timer2Timer(); }},
        {Page::PseudoPhase, pseudo, "Chart3", "CheckBox3", "RadioButton7", "Button6", "Button7",
         [pseudo] { pseudo->Timer3Timer(); }},
        {Page::FiveSchedules, five, "Chart4", nullptr, "RadioButton8", "Button9", "Button11",
         [five] { five->Timer4Timer(); }},
    };
    five->chooser(0)->setCurrentIndex(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        form->showPage(c.page);
        auto* chart = control<vortane::Chart>(c.widget, c.chart);
        const auto onScreen = [&] {
            settle();
            const QPoint at = chart->mapTo(form.get(), QPoint(0, 0));
            return form->screen()
                ->grabWindow(form->winId(), at.x(), at.y(), chart->width(), chart->height())
                .toImage();
        };
        const QImage empty = onScreen();
        if (c.animate)
            control<QCheckBox>(c.widget, c.animate)->setChecked(true);
        control<QRadioButton>(c.widget, c.radio)->setChecked(true);
        control<QPushButton>(c.widget, c.construct)->click();
        settle();
        for (int k = 0; k < 60; ++k) {
            c.tick();
            QCoreApplication::processEvents();
        }
        const QImage during = onScreen();
        ASSERT_FALSE(during == empty) << "the animated curve is on the screen";
        control<QPushButton>(c.widget, c.abort)->click();
        const QImage after = onScreen();
        if (c.page != Page::FiveSchedules) {
            EXPECT_TRUE(after == empty) << "the chart is as it was before Construct";
        } else {
            // The five charts keep the time grid of the construction; the red curve goes.
            const QColor red(0xFF, 0x00, 0x00);
            EXPECT_GT(pixelsNear(during, red), 20);
            EXPECT_EQ(pixelsNear(after, red), 0);
        }
        EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
    }
}

// In the 3D view each curve is drawn in its plane: the curve inside the plot frame, its depth
// copy inside the back plane (the frame moved by the depth), also where a zoom takes the curve
// beyond them, drawn at once or point by point.
TEST_F(ScheduleScreenTest, TheDepthViewKeepsCurvesInsideTheirFrames) {
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "at once");
        page()->ClearActionExecute();
        if (!chart()->view3D())
            page()->toggleView3D();
        if (animated) {
            animate(20);
            chart()->zoomToRect(QRect(200, 100, 200, 200));
            for (int k = 0; k < 300; ++k) {
                page()->Timer1Timer();
                QCoreApplication::processEvents();
            }
        } else {
            control<QRadioButton>(page(), "RadioButton3")->setChecked(true);
            control<QCheckBox>(page(), "CheckBox1")->setChecked(false);
            control<QPushButton>(page(), "consGraph")->click();
            chart()->zoomToRect(QRect(200, 100, 200, 200));
        }
        const QImage image = screen();
        const QRect front = chart()->plotArea().adjusted(-1, -1, 1, 1);
        const QRect back = front.translated(vortane::Chart::depth3D, -vortane::Chart::depth3D);
        int curve = 0, outside = 0, frontOutside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                // The red curve, its washed-out copy, and what antialiasing mixes of them.
                if (c.red() - c.green() < 25 || c.green() != c.blue())
                    continue;
                ++curve;
                if (!front.contains(x, y) && !back.contains(x, y))
                    ++outside;
                // Only the curve itself is this strong a red.
                if (c.green() < 100 && !front.contains(x, y))
                    ++frontOutside;
            }
        EXPECT_GT(curve, 500);
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(frontOutside, 0);
        chart()->undoZoom();
    }
}

// Checking Animate shows the speed track bar and the progress bar inside the animation group;
// nothing else of the left column moves, and "Schedule info" looks the same on the screen. The
// speed row stays inside the group, above "Schedule info".
TEST_F(ScheduleScreenTest, TheColumnStaysInPlaceWhenTheSpeedRowAppears) {
    auto* animate = control<QCheckBox>(page(), "CheckBox1");
    auto* group = control<QWidget>(page(), "GroupBox2");
    auto* info = control<QWidget>(page(), "GroupBox3");
    // Where every shown control of the column lies on the page, the speed row's and the growing
    // group's aside.
    const auto places = [&] {
        std::map<QString, QRect> at;
        for (QWidget* w : page()->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->mapTo(page(), QPoint(0, 0)).x() >= 140 || w == group ||
                w->parentWidget() == group)
                continue;
            at[w->objectName() + QLatin1Char('/') + w->metaObject()->className()] =
                QRect(w->mapTo(page(), QPoint(0, 0)), w->size());
        }
        return at;
    };
    const auto infoOnScreen = [&] {
        settle();
        const QPoint at = info->mapTo(form.get(), QPoint(0, 0));
        return form->screen()
            ->grabWindow(form->winId(), at.x(), at.y(), info->width(), info->height())
            .toImage();
    };
    ASSERT_FALSE(animate->isChecked());
    const auto before = places();
    const QImage infoBefore = infoOnScreen();
    ASSERT_GT(before.size(), 10u);

    animate->setChecked(true);
    settle();
    EXPECT_EQ(places(), before);
    EXPECT_TRUE(infoOnScreen() == infoBefore);
    for (const char* name : {"TrackBar1", "Label12", "ProgressBar1"}) {
        auto* w = control<QWidget>(page(), name);
        EXPECT_TRUE(w->isVisible()) << name;
        EXPECT_TRUE(group->rect().contains(w->geometry())) << name;
    }
    EXPECT_LT(group->geometry().bottom(), info->y());

    animate->setChecked(false);
    settle();
    EXPECT_EQ(places(), before);
    EXPECT_TRUE(control<QWidget>(page(), "TrackBar1")->isHidden());
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// At one millisecond per point the points that come within a display frame reach the screen
// together at its end, with the time label and the progress bar; the finished curve is exactly
// the one an animation at 50 ms per point leaves, where every point is its own frame. The time
// label is repainted only when its text changes.
TEST_F(ScheduleScreenTest, AtOneMillisecondPerPointEachFrameShowsThePointsGatheredMeanwhile) {
    auto* label = control<QLabel>(page(), "Label5");
    auto* progress = control<QProgressBar>(page(), "ProgressBar1");
    PaintCounter labelPaints(label);
    animate(400);
    ASSERT_FALSE(control<QTimer>(page(), "Timer1")->isActive());
    const QImage at50 = screen();
    const QString label50 = label->text();
    EXPECT_EQ(label50, "T= 199 s.");
    // "T= ..." counts two points a second: half the points change it.
    EXPECT_GE(labelPaints.paints, 150);
    EXPECT_LE(labelPaints.paints, 230);

    page()->ClearActionExecute();
    qint64 now = 0;
    constexpr qint64 ms = 1'000'000;
    page()->animation()->setClock([&now] { return now; });
    control<QSlider>(page(), "TrackBar1")->setValue(1);
    control<QRadioButton>(page(), "RadioButton3")->setChecked(true);
    control<QCheckBox>(page(), "CheckBox1")->setChecked(true);
    const QImage empty = screen();
    // The test's clock drives the ticks: the timer's own, firing while the screen is grabbed,
    // would add steps between them.
    const QSignalBlocker onlyOurTicks(control<QTimer>(page(), "Timer1"));
    control<QPushButton>(page(), "consGraph")->click();
    const qint64 period = page()->animation()->framePeriod();
    ASSERT_GT(period, 2 * ms);
    const auto& A = form->session().Analysis;
    page()->Timer1Timer(); // the first tick is shown at once
    const QImage first = screen();
    EXPECT_FALSE(first == empty);
    const QString firstLabel = label->text();
    const int firstProgress = progress->value();
    EXPECT_EQ(firstProgress, static_cast<int>(A.PointIndex));
    std::size_t count = lineSeries(page(), "Series1")->count();
    for (now = ms; now < period; now += ms) {
        page()->Timer1Timer();
        EXPECT_GT(lineSeries(page(), "Series1")->count(), count);
        count = lineSeries(page(), "Series1")->count();
        EXPECT_TRUE(screen() == first) << now / ms << " ms: the frame is not over";
        EXPECT_EQ(label->text(), firstLabel);
        EXPECT_EQ(progress->value(), firstProgress);
    }
    page()->Timer1Timer();
    EXPECT_EQ(label->text(), QStringLiteral("T= %1 s.").arg((A.PointIndex - 1) / 2));
    EXPECT_EQ(progress->value(), static_cast<int>(A.PointIndex));
    EXPECT_FALSE(screen() == first) << "the frame's points are on the screen";
    // The second point takes the lone first point's marker away with a full redraw, which at
    // 1 ms per point draws the points of a whole frame at once.
    const double redrawn =
        chart()->pixelOf(lineSeries(page(), "Series1")->point(
                             lineSeries(page(), "Series1")->count() - 1).x(), 0).x();
    for (; control<QTimer>(page(), "Timer1")->isActive(); now += ms) {
        page()->Timer1Timer();
        QCoreApplication::processEvents();
    }
    // Beyond the points of that redraw the screen is exactly the one at 50 ms per point.
    const QImage at1 = screen();
    int differ = 0;
    for (int y = 0; y < at1.height(); ++y)
        for (int x = static_cast<int>(redrawn) + 3; x < at1.width(); ++x)
            differ += at1.pixel(x, y) != at50.pixel(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_LT(redrawn, chart()->width() / 2);
    EXPECT_GT(pixelsNear(at1, QColor(0xFF, 0x00, 0x00)), 2000);
    EXPECT_EQ(label->text(), label50);
    EXPECT_EQ(progress->value(), 0);
}

} // namespace
