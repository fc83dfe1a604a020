// The fading trail of a growing series on a real offscreen chart: the newest segment bright, the
// older ones faded, the look kept through full redraws, and the series as it always is once the
// trail ends.
#include "common/chart/chart.h"
#include "common/chart/fading_trail.h"
#include "tests/support/shown_chart.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using vortane::Chart;
using vortane::LineSeries;
using vortane::PointOrder;

using vortane::testing::pixelsOf;

namespace {

const QColor portraitColor(0x80, 0x00, 0x00);

// A portrait-like chart: -1..1 both ways, shown, its layout and buffers up to date.
std::unique_ptr<Chart> portraitChart(int w = 480, int h = 420) {
    auto chart = std::make_unique<Chart>();
    chart->resize(w, h);
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical})
        chart->setFixedRange(o, -1.01, 1.01);
    chart->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    chart->replot();
    QCoreApplication::processEvents();
    return chart;
}

// Point k of a circle gone round once in n points: no segment crosses another.
QPointF circlePoint(int k, int n) {
    const double a = 2.0 * M_PI * k / n * 0.95;
    return {0.8 * std::cos(a), 0.8 * std::sin(a)};
}

// Grows the series point by point as an animation does, the event loop running in between.
void grow(LineSeries* series, int from, int to, int n) {
    for (int k = from; k < to; ++k) {
        const QPointF p = circlePoint(k, n);
        series->addPoint(p.x(), p.y());
        if (k % 7 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

// How many pixels of exactly that colour lie within a few pixels of the middle of the segment
// that ends age points before the newest one.
int tonePixelsAt(const QImage& image, const LineSeries* series, int age, const QColor& tone) {
    const int last = static_cast<int>(series->count()) - 1 - age;
    const QPointF a = series->pixel(last - 1);
    const QPointF b = series->pixel(last);
    const QPoint middle = ((a + b) / 2.0).toPoint();
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = middle.y() - 2; y <= middle.y() + 2; ++y)
        for (int x = middle.x() - 2; x <= middle.x() + 2; ++x)
            if (img.rect().contains(x, y) && QColor(img.pixel(x, y)) == tone)
                ++n;
    return n;
}

// A trail series of the portraits' colour, two pixels wide, its edges unsmoothed so that every
// pixel of a segment has the segment's tone.
LineSeries* trailSeries(Chart& chart) {
    LineSeries* s = chart.addSeries(portraitColor, PointOrder::Insertion);
    s->setPenWidth(2);
    s->setAntialiased(false);
    s->setFadingTrail(true);
    return s;
}

// The newest segment, one in the middle of the fading ones and one well behind them, each in its
// tone and in no other.
void expectTrailLook(const QImage& image, const LineSeries* s) {
    const QColor bright = vortane::trailBrightTone(portraitColor);
    const QColor faded = vortane::trailFadedTone(portraitColor);
    const QColor middle = vortane::trailTone(portraitColor, vortane::fadingTrailSegments / 2);
    EXPECT_GT(tonePixelsAt(image, s, 0, bright), 2);
    EXPECT_EQ(tonePixelsAt(image, s, 0, faded), 0);
    const int half = static_cast<int>(vortane::fadingTrailSegments / 2);
    EXPECT_GT(tonePixelsAt(image, s, half, middle), 2);
    EXPECT_EQ(tonePixelsAt(image, s, half, bright), 0);
    EXPECT_EQ(tonePixelsAt(image, s, half, faded), 0);
    const int behind = static_cast<int>(vortane::fadingTrailSegments) * 3;
    EXPECT_GT(tonePixelsAt(image, s, behind, faded), 2);
    EXPECT_EQ(tonePixelsAt(image, s, behind, bright), 0);
    EXPECT_EQ(tonePixelsAt(image, s, behind, portraitColor), 0);
}

} // namespace

TEST(FadingTrail, TonesGoFromBrightToFadedInSteps) {
    EXPECT_EQ(vortane::trailBrightTone(portraitColor), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(vortane::trailTone(portraitColor, 0), vortane::trailBrightTone(portraitColor));
    EXPECT_EQ(vortane::trailTone(portraitColor, vortane::fadingTrailSegments),
              vortane::trailFadedTone(portraitColor));
    // Black has no hue to brighten: it stays black rather than turning white.
    EXPECT_EQ(vortane::trailBrightTone(Qt::black), QColor(Qt::black));
    // Each step older is no less faded (nearer white) than the one before.
    for (std::size_t age = 1; age <= vortane::fadingTrailSegments; ++age)
        EXPECT_GE(vortane::trailTone(portraitColor, age).green(),
                  vortane::trailTone(portraitColor, age - 1).green())
            << age;
    EXPECT_GT(vortane::trailTone(portraitColor, 24).green(), 0);
    EXPECT_LT(vortane::trailTone(portraitColor, 24).green(),
              vortane::trailFadedTone(portraitColor).green());
}

TEST(FadingTrail, TheNewestSegmentIsBrightAndOlderOnesFadeWhileTheSeriesGrows) {
    auto chart = portraitChart();
    LineSeries* s = trailSeries(*chart);
    QCoreApplication::processEvents();
    QSignalSpy replots(chart.get(), &vortane::Chart::afterReplot);
    const int n = 300;
    grow(s, 0, 200, n);
    // The points were painted one by one: no full redraw per point.
    EXPECT_LE(replots.count(), 1);
    expectTrailLook(chart->grab().toImage(), s);
    // Nothing is drawn in the series' own colour while the trail runs.
    EXPECT_EQ(pixelsOf(chart->grab().toImage(), portraitColor), 0);

    // The head moves on with the next points.
    grow(s, 200, 260, n);
    expectTrailLook(chart->grab().toImage(), s);
    // A picture of the chart shows what the screen shows.
    expectTrailLook(chart->picture(), s);
}

TEST(FadingTrail, FullRedrawsMeanwhileKeepTheLook) {
    auto chart = portraitChart();
    LineSeries* s = trailSeries(*chart);
    const int n = 300;
    grow(s, 0, 150, n);

    // A resize redraws everything at the new size.
    chart->resize(560, 460);
    QCoreApplication::processEvents();
    chart->replot();
    QCoreApplication::processEvents();
    expectTrailLook(chart->grab().toImage(), s);

    // Hidden and shown again (another page was shown meanwhile) while it grew.
    chart->hide();
    grow(s, 150, 200, n);
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    QCoreApplication::processEvents();
    expectTrailLook(chart->grab().toImage(), s);

    // And it goes on growing point by point after them.
    grow(s, 200, 230, n);
    expectTrailLook(chart->grab().toImage(), s);
}

TEST(FadingTrail, EndingTheTrailDrawsTheSeriesExactlyAsWithoutOne) {
    for (const bool fat : {false, true}) {
        auto withTrail = portraitChart();
        auto without = portraitChart();
        LineSeries* a = withTrail->addSeries(portraitColor, PointOrder::Insertion);
        LineSeries* b = without->addSeries(portraitColor, PointOrder::Insertion);
        a->setPenWidth(fat ? 2 : 1);
        b->setPenWidth(fat ? 2 : 1);
        a->setFadingTrail(true);
        const int n = 400;
        grow(a, 0, n, n);
        grow(b, 0, n, n);
        a->setFadingTrail(false);
        EXPECT_FALSE(a->fadingTrail());
        QCoreApplication::processEvents();
        without->replot();
        QCoreApplication::processEvents();

        const QImage ended = withTrail->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage never = without->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(ended == never) << (fat ? "fat" : "thin");
        EXPECT_EQ(pixelsOf(ended, vortane::trailBrightTone(portraitColor)), 0);
        // A redraw later changes nothing either.
        withTrail->replot();
        QCoreApplication::processEvents();
        EXPECT_TRUE(withTrail->grab().toImage().convertToFormat(QImage::Format_RGB32) == never);
    }
}

// What reaches the screen is only the part each point marks as changed: every segment that
// fades a step further must be repainted, or bright segments stay behind on the screen.
TEST(FadingTrail, TheScreenShowsNoBrightSegmentLeftBehind) {
    auto chart = portraitChart();
    LineSeries* s = trailSeries(*chart);
    const int n = 300;
    grow(s, 0, 120, n);
    for (int k = 120; k < 200; ++k) {
        const QPointF p = circlePoint(k, n);
        s->addPoint(p.x(), p.y());
        QCoreApplication::processEvents();
    }
    const QImage screen = chart->screen()->grabWindow(chart->winId()).toImage();
    ASSERT_EQ(screen.size(), chart->size());
    expectTrailLook(screen, s);
    // The bright tone only at the newest segment; segments that faded since are repainted.
    const QColor bright = vortane::trailBrightTone(portraitColor);
    for (int age = 3; age < 80; ++age)
        EXPECT_EQ(tonePixelsAt(screen, s, age, bright), 0) << age;
}
