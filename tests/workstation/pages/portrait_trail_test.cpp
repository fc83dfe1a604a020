// The trail of the animated portraits on the Phase portrait and Pseudo-phase pages, shown
// offscreen: bright at the newest point while the animation ticks and through a pause, gone when
// the animation ends or is aborted, the finished portrait as it is drawn without a trail.
#include "common/chart/chart.h"
#include "common/chart/fading_trail.h"
#include "common/ui/up_down.h"
#include "tests/support/shown_chart.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"
#include "tests/workstation/pages/plot_pages_fixture.h"

#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cmath>

using vortane::testing::control;
using vortane::testing::lineSeries;
using vortane::testing::phasePage;
using vortane::testing::pixelsOf;
using vortane::testing::PlotPages;
using vortane::testing::pseudoPhasePage;

using namespace vortane::workstation;
using vortane::Chart;
using vortane::LineSeries;

namespace {

class PortraitTrailTest : public vortane::testing::PlotPagesTest<PlotPages> {
protected:
    void SetUp() override {
        PlotPagesTest::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Not much more than half a turn: the portrait never crosses itself.
        open({generated("S", 120, [](int k) { return std::sin(k / 20.0); }),
              generated("C", 120, [](int k) { return std::cos(k / 20.0); })});
        // Fat and without smoothed edges: every pixel of the line has the line's tone.
        control<QCheckBox>(phasePage(form), "CheckBox4")->setChecked(true);
        control<QCheckBox>(pseudoPhasePage(form), "CheckBox8")->setChecked(true);
        lineSeries(phasePage(form), "Series6")->setAntialiased(false);
        lineSeries(pseudoPhasePage(form), "LineSeries1")->setAntialiased(false);
    }

    void phaseConstruct() {
        PhasePage& p = *phasePage(form);
        control<QComboBox>(p, "ComboBox2")->setCurrentIndex(0);
        control<QRadioButton>(p, "RadioButton4")->setChecked(true);
        control<vortane::UpDown>(p, "UpDown3")->setPosition(7);
        control<QCheckBox>(p, "CheckBox2")->setChecked(true);
        ASSERT_TRUE(control<QPushButton>(p, "Button5")->isEnabled());
        control<QPushButton>(p, "Button5")->click();
        ASSERT_TRUE(control<QTimer>(p, "Timer2")->isActive());
    }

    void pseudoConstruct() {
        PseudoPhasePage& p = *pseudoPhasePage(form);
        control<QComboBox>(p, "ComboBox3")->setCurrentIndex(0);
        control<QComboBox>(p, "ComboBox4")->setCurrentIndex(1);
        control<QRadioButton>(p, "RadioButton6")->setChecked(true);
        control<vortane::UpDown>(p, "UpDown1")->setPosition(7);
        control<QCheckBox>(p, "CheckBox3")->setChecked(true);
        ASSERT_TRUE(control<QPushButton>(p, "Button6")->isEnabled());
        control<QPushButton>(p, "Button6")->click();
        ASSERT_TRUE(control<QTimer>(p, "Timer3")->isActive());
    }

    /// Ticks as the timer would, the event loop running in between so that the chart paints.
    static void tick(const std::function<void()>& handler, int times) {
        for (int k = 0; k < times; ++k) {
            handler();
            QCoreApplication::processEvents();
        }
    }

    /// The chart as it is on screen, after one full redraw: a trail still on would show in it.
    static QImage redrawn(Chart* chart) {
        QCoreApplication::processEvents();
        chart->replot();
        QCoreApplication::processEvents();
        return chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

/// Pixels of exactly that tone within a few pixels of a point of the series.
int pixelsNear(const QImage& image, const LineSeries* s, std::size_t index, const QColor& tone) {
    const QPoint at =
        s->pixel(index).toPoint();
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = at.y() - 3; y <= at.y() + 3; ++y)
        for (int x = at.x() - 3; x <= at.x() + 3; ++x)
            if (img.rect().contains(x, y) && QColor(img.pixel(x, y)) == tone)
                ++n;
    return n;
}

/// While the trail runs: bright at the newest point, faded well behind it, nowhere the colour
/// of the finished portrait.
void expectTrail(Chart* chart, const LineSeries* s) {
    const QImage shown = chart->grab().toImage();
    const QColor color = s->color();
    ASSERT_GT(s->count(), 80u);
    EXPECT_GT(pixelsNear(shown, s, s->count() - 1, vortane::trailBrightTone(color)), 2);
    EXPECT_GT(pixelsNear(shown, s, s->count() - 70, vortane::trailFadedTone(color)), 2);
    EXPECT_EQ(pixelsNear(shown, s, s->count() - 70, vortane::trailBrightTone(color)), 0);
    EXPECT_EQ(pixelsOf(shown, color), 0);
}

} // namespace

TEST_F(PortraitTrailTest, ThePhasePortraitAnimatesWithATrailAndEndsAsWithoutOne) {
    PhasePage& p = *phasePage(form);
    p.setSecondChartVisible(true);
    p.setTrail(true);
    phaseConstruct();
    EXPECT_TRUE(lineSeries(p, "Series6")->fadingTrail());
    tick([&] { p.Timer2Timer(); }, 90);
    expectTrail(control<vortane::Chart>(p, "Chart2"), lineSeries(p, "Series6"));
    // The second chart along the bottom draws as it always does.
    EXPECT_FALSE(lineSeries(p, "LineSeries32")->fadingTrail());
    EXPECT_FALSE(lineSeries(p, "LineSeries36")->fadingTrail());

    // A pause keeps the trail where it stopped.
    control<QPushButton>(p, "Button3")->click();
    ASSERT_FALSE(control<QTimer>(p, "Timer2")->isActive());
    QCoreApplication::processEvents();
    EXPECT_TRUE(lineSeries(p, "Series6")->fadingTrail());
    expectTrail(control<vortane::Chart>(p, "Chart2"), lineSeries(p, "Series6"));
    control<QPushButton>(p, "Button3")->click();
    tick([&] { p.Timer2Timer(); }, 200);
    ASSERT_FALSE(control<QTimer>(p, "Timer2")->isActive());
    EXPECT_FALSE(lineSeries(p, "Series6")->fadingTrail());
    const QImage ended = redrawn(control<vortane::Chart>(p, "Chart2"));
    EXPECT_EQ(pixelsOf(ended, vortane::trailBrightTone(lineSeries(p, "Series6")->color())), 0);

    // The same portrait animated without a trail.
    p.setTrail(false);
    phaseConstruct();
    EXPECT_FALSE(lineSeries(p, "Series6")->fadingTrail());
    tick([&] { p.Timer2Timer(); }, 200);
    ASSERT_FALSE(control<QTimer>(p, "Timer2")->isActive());
    EXPECT_TRUE(redrawn(control<vortane::Chart>(p, "Chart2")) == ended);
}

TEST_F(PortraitTrailTest, ThePseudoPhasePortraitAnimatesWithATrailAndAbortEndsIt) {
    PseudoPhasePage& p = *pseudoPhasePage(form);
    p.setTrail(true);
    pseudoConstruct();
    tick([&] { p.Timer3Timer(); }, 90);
    EXPECT_TRUE(lineSeries(p, "LineSeries1")->fadingTrail());
    expectTrail(control<vortane::Chart>(p, "Chart3"), lineSeries(p, "LineSeries1"));
    control<QPushButton>(p, "Button7")->click();
    EXPECT_FALSE(lineSeries(p, "LineSeries1")->fadingTrail());

    // Once more to its end, and then without the trail: the same portrait.
    pseudoConstruct();
    EXPECT_TRUE(lineSeries(p, "LineSeries1")->fadingTrail());
    tick([&] { p.Timer3Timer(); }, 200);
    ASSERT_FALSE(control<QTimer>(p, "Timer3")->isActive());
    EXPECT_FALSE(lineSeries(p, "LineSeries1")->fadingTrail());
    const QImage ended = redrawn(control<vortane::Chart>(p, "Chart3"));
    p.setTrail(false);
    pseudoConstruct();
    tick([&] { p.Timer3Timer(); }, 200);
    ASSERT_FALSE(control<QTimer>(p, "Timer3")->isActive());
    EXPECT_TRUE(redrawn(control<vortane::Chart>(p, "Chart3")) == ended);
}

TEST_F(PortraitTrailTest, TrailSetDuringAnAnimationActsAtOnceAndDrawingsAtOnceHaveNone) {
    PhasePage& p = *phasePage(form);
    phaseConstruct();
    tick([&] { p.Timer2Timer(); }, 85);
    EXPECT_FALSE(lineSeries(p, "Series6")->fadingTrail());
    p.setTrail(true);
    EXPECT_TRUE(lineSeries(p, "Series6")->fadingTrail());
    tick([&] { p.Timer2Timer(); }, 3);
    expectTrail(control<vortane::Chart>(p, "Chart2"), lineSeries(p, "Series6"));
    control<QPushButton>(p, "Button4")->click();

    // Drawn at once, the portrait is never in trail mode.
    control<QCheckBox>(p, "CheckBox2")->setChecked(false);
    control<QPushButton>(p, "Button5")->click();
    EXPECT_FALSE(lineSeries(p, "Series6")->fadingTrail());
    EXPECT_EQ(lineSeries(p, "Series6")->count(), 120u);
}
