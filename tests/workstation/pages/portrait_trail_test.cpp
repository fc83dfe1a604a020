// The trail of the animated portraits on the Phase portrait and Pseudo-phase pages, shown
// offscreen: bright at the newest point while the animation ticks and through a pause, gone when
// the animation ends or is aborted, the finished portrait as it is drawn without a trail.
#include "common/chart/chart.h"
#include "common/chart/fading_trail.h"
#include "common/ui/up_down.h"
#include "tests/support/shown_chart.h"
#include "tests/workstation/pages/plot_pages_fixture.h"

#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cmath>

using namespace vortane::workstation;
using vortane::Chart;
using vortane::LineSeries;
using vortane::testing::PlotPages;

using vortane::testing::pixelsOf;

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
        form->TabSheet3->CheckBox4->setChecked(true);
        form->TabSheet4->CheckBox8->setChecked(true);
        form->TabSheet3->Series6->setAntialiased(false);
        form->TabSheet4->LineSeries1->setAntialiased(false);
    }

    void phaseConstruct() {
        PhasePage& p = *form->TabSheet3;
        p.ComboBox2->setCurrentIndex(0);
        p.RadioButton4->setChecked(true);
        p.UpDown3->setPosition(7);
        p.CheckBox2->setChecked(true);
        ASSERT_TRUE(p.Button5->isEnabled());
        p.Button5->click();
        ASSERT_TRUE(p.Timer2->isActive());
    }

    void pseudoConstruct() {
        PseudoPhasePage& p = *form->TabSheet4;
        p.ComboBox3->setCurrentIndex(0);
        p.ComboBox4->setCurrentIndex(1);
        p.RadioButton6->setChecked(true);
        p.UpDown1->setPosition(7);
        p.CheckBox3->setChecked(true);
        ASSERT_TRUE(p.Button6->isEnabled());
        p.Button6->click();
        ASSERT_TRUE(p.Timer3->isActive());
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
    PhasePage& p = *form->TabSheet3;
    p.setSecondChartVisible(true);
    p.setTrail(true);
    phaseConstruct();
    EXPECT_TRUE(p.Series6->fadingTrail());
    tick([&] { p.Timer2Timer(); }, 90);
    expectTrail(p.Chart2, p.Series6);
    // The second chart along the bottom draws as it always does.
    EXPECT_FALSE(p.LineSeries32->fadingTrail());
    EXPECT_FALSE(p.LineSeries36->fadingTrail());

    // A pause keeps the trail where it stopped.
    p.Button3->click();
    ASSERT_FALSE(p.Timer2->isActive());
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.Series6->fadingTrail());
    expectTrail(p.Chart2, p.Series6);
    p.Button3->click();
    tick([&] { p.Timer2Timer(); }, 200);
    ASSERT_FALSE(p.Timer2->isActive());
    EXPECT_FALSE(p.Series6->fadingTrail());
    const QImage ended = redrawn(p.Chart2);
    EXPECT_EQ(pixelsOf(ended, vortane::trailBrightTone(p.Series6->color())), 0);

    // The same portrait animated without a trail.
    p.setTrail(false);
    phaseConstruct();
    EXPECT_FALSE(p.Series6->fadingTrail());
    tick([&] { p.Timer2Timer(); }, 200);
    ASSERT_FALSE(p.Timer2->isActive());
    EXPECT_TRUE(redrawn(p.Chart2) == ended);
}

TEST_F(PortraitTrailTest, ThePseudoPhasePortraitAnimatesWithATrailAndAbortEndsIt) {
    PseudoPhasePage& p = *form->TabSheet4;
    p.setTrail(true);
    pseudoConstruct();
    tick([&] { p.Timer3Timer(); }, 90);
    EXPECT_TRUE(p.LineSeries1->fadingTrail());
    expectTrail(p.Chart3, p.LineSeries1);
    p.Button7->click();
    EXPECT_FALSE(p.LineSeries1->fadingTrail());

    // Once more to its end, and then without the trail: the same portrait.
    pseudoConstruct();
    EXPECT_TRUE(p.LineSeries1->fadingTrail());
    tick([&] { p.Timer3Timer(); }, 200);
    ASSERT_FALSE(p.Timer3->isActive());
    EXPECT_FALSE(p.LineSeries1->fadingTrail());
    const QImage ended = redrawn(p.Chart3);
    p.setTrail(false);
    pseudoConstruct();
    tick([&] { p.Timer3Timer(); }, 200);
    ASSERT_FALSE(p.Timer3->isActive());
    EXPECT_TRUE(redrawn(p.Chart3) == ended);
}

TEST_F(PortraitTrailTest, TrailSetDuringAnAnimationActsAtOnceAndDrawingsAtOnceHaveNone) {
    PhasePage& p = *form->TabSheet3;
    phaseConstruct();
    tick([&] { p.Timer2Timer(); }, 85);
    EXPECT_FALSE(p.Series6->fadingTrail());
    p.setTrail(true);
    EXPECT_TRUE(p.Series6->fadingTrail());
    tick([&] { p.Timer2Timer(); }, 3);
    expectTrail(p.Chart2, p.Series6);
    p.Button4->click();

    // Drawn at once, the portrait is never in trail mode.
    p.CheckBox2->setChecked(false);
    p.Button5->click();
    EXPECT_FALSE(p.Series6->fadingTrail());
    EXPECT_EQ(p.Series6->count(), 120u);
}
