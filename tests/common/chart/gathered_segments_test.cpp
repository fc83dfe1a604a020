// A chart that gathers the segments of its growing series and paints them once a display frame:
// what reaches the screen is exactly what painting every point at once leaves there, nothing of
// it shows before its frame, and a full redraw or a hidden chart loses no point and paints none
// twice.
#include "common/chart/chart.h"
#include "tests/support/shown_chart.h"

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using vortane::Chart;
using vortane::LineSeries;
using vortane::PointOrder;

using vortane::testing::pixelsOf;

namespace {

// What the screen shows of the chart now: the window's pixels, not a fresh rendering.
QImage onScreen(Chart& chart) {
    QCoreApplication::processEvents();
    return chart.screen()->grabWindow(chart.winId()).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// A shown chart, -1..1 both ways.
std::unique_ptr<Chart> frameChart() {
    auto chart = std::make_unique<Chart>();
    chart->resize(420, 360);
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical})
        chart->setFixedRange(o, -1.01, 1.01);
    chart->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    chart->replot();
    QCoreApplication::processEvents();
    return chart;
}

// A portrait winding round, its steps from a fraction of a pixel to several pixels.
QPointF spiral(int k) {
    const double a = k * 0.021;
    const double r = 0.15 + 0.8 * std::abs(std::sin(k * 0.004));
    return {r * std::cos(a), r * std::sin(a)};
}

// A time series left to right; point 150 goes back before its neighbours.
QPointF wave(int k) {
    const double x = k == 150 ? -0.4 : -1.0 + k * 0.0045;
    return {x, 0.7 * std::sin(k * 0.05) + 0.05 * std::sin(k * 1.7)};
}

struct Look {
    const char* name;
    PointOrder order;
    std::function<QPointF(int)> point;
    int penWidth;
    bool antialiased;
    bool fading;
    bool view3D;
    bool legend;
};

const Look looks[] = {
    {"portrait", PointOrder::Insertion, spiral, 1, true, false, false, false},
    {"fat portrait with the fading trail", PointOrder::Insertion, spiral, 2, false, true, false,
     false},
    {"thin fading trail under a legend", PointOrder::Insertion, spiral, 1, true, true, false, true},
    {"time series with a point that goes back", PointOrder::AscendingX, wave, 1, true, false,
     false, false},
    {"time series in the 3D view", PointOrder::AscendingX, wave, 2, true, false, true, true},
};

LineSeries* lookSeries(Chart& chart, const Look& look) {
    chart.setView3D(look.view3D);
    chart.setLegendVisible(look.legend);
    LineSeries* s = chart.addSeries(QColor(0x80, 0x00, 0x00), look.order);
    s->setTitle(QStringLiteral("Trail"));
    s->setPenWidth(look.penWidth);
    s->setAntialiased(look.antialiased);
    s->setFadingTrail(look.fading);
    chart.replot();
    QCoreApplication::processEvents();
    return s;
}

} // namespace

// The same points painted as they come and gathered into frames of 16 (and of 1 and 97) leave
// the same pixels on the screen: every segment in order, every fading tone moved on, no bright
// segment left behind, the lone first point's marker gone.
TEST(GatheredSegments, FramesLeaveTheScreenExactlyAsPointsPaintedOneByOne) {
    const int n = 420;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        auto single = frameChart();
        LineSeries* one = lookSeries(*single, look);
        QSignalSpy singleRedraws(single.get(), &Chart::afterReplot);
        for (int k = 0; k < n; ++k) {
            const QPointF p = look.point(k);
            one->addPoint(p.x(), p.y());
            QCoreApplication::processEvents();
        }
        const QImage expected = onScreen(*single);
        ASSERT_GT(pixelsOf(expected, Qt::white), 0);

        for (const int frame : {16, 1, 97}) {
            SCOPED_TRACE(frame);
            auto gathering = frameChart();
            LineSeries* s = lookSeries(*gathering, look);
            gathering->setGatheringSegments(true);
            QSignalSpy redraws(gathering.get(), &Chart::afterReplot);
            for (int k = 0; k < n; ++k) {
                const QPointF p = look.point(k);
                s->addPoint(p.x(), p.y());
                if (k % frame == frame - 1) {
                    gathering->paintGathered();
                    QCoreApplication::processEvents();
                }
            }
            gathering->setGatheringSegments(false);
            EXPECT_TRUE(onScreen(*gathering) == expected);
            // No more full redraws than painting point by point needs (the lone first point's
            // marker takes one).
            EXPECT_EQ(redraws.count(), singleRedraws.count());
        }
    }
}

// Gathered segments wait for their frame, or for gathering to be turned off.
TEST(GatheredSegments, NothingReachesTheScreenBeforeTheFrame) {
    auto chart = frameChart();
    const QColor red(0xFF, 0x00, 0x00);
    LineSeries* s = chart->addSeries(red, PointOrder::Insertion);
    s->setAntialiased(false);
    chart->replot();
    const QImage empty = onScreen(*chart);
    ASSERT_EQ(pixelsOf(empty, red), 0);

    chart->setGatheringSegments(true);
    EXPECT_TRUE(chart->gatheringSegments());
    for (int k = 0; k < 200; ++k)
        s->addPoint(spiral(k).x(), spiral(k).y());
    EXPECT_TRUE(onScreen(*chart) == empty);
    EXPECT_EQ(s->count(), 200u);
    chart->paintGathered();
    EXPECT_GT(pixelsOf(onScreen(*chart), red), 100);

    for (int k = 200; k < 300; ++k)
        s->addPoint(spiral(k).x(), spiral(k).y());
    const int before = pixelsOf(onScreen(*chart), red);
    chart->paintGathered();
    const int after = pixelsOf(onScreen(*chart), red);
    EXPECT_GT(after, before + 20);

    for (int k = 300; k < 400; ++k)
        s->addPoint(spiral(k).x(), spiral(k).y());
    EXPECT_EQ(pixelsOf(onScreen(*chart), red), after);
    chart->setGatheringSegments(false);
    EXPECT_FALSE(chart->gatheringSegments());
    EXPECT_GT(pixelsOf(onScreen(*chart), red), after + 20);
}

// A full redraw draws the gathered points with the others: the next frame paints none of them
// again, and a curve cleared before its frame leaves nothing on the screen. A chart hidden at
// its frame shows the points once it is shown again.
TEST(GatheredSegments, RedrawsAndHiddenChartsKeepEveryPointOnce) {
    const QColor red(0xFF, 0x00, 0x00);
    {
        auto chart = frameChart();
        LineSeries* s = chart->addSeries(red, PointOrder::Insertion);
        chart->replot();
        const QImage empty = onScreen(*chart);
        chart->setGatheringSegments(true);
        for (int k = 0; k < 300; ++k)
            s->addPoint(spiral(k).x(), spiral(k).y());
        s->clear();
        chart->paintGathered();
        EXPECT_TRUE(onScreen(*chart) == empty) << "a cleared curve stays off the screen";

        // Points gathered, then a redraw, then more points: the same as drawn at once.
        for (int k = 0; k < 150; ++k)
            s->addPoint(spiral(k).x(), spiral(k).y());
        chart->replot();
        for (int k = 150; k < 300; ++k)
            s->addPoint(spiral(k).x(), spiral(k).y());
        chart->setGatheringSegments(false);
        const QImage painted = onScreen(*chart);
        auto atOnce = frameChart();
        LineSeries* whole = atOnce->addSeries(red, PointOrder::Insertion);
        whole->addPoints(300, [](std::size_t k) { return spiral(static_cast<int>(k)); });
        atOnce->replot();
        // The incremental painting keeps the pen a whole pixel on: a few edge pixels may
        // differ from a full redraw, the curve may not.
        const QImage full = onScreen(*atOnce);
        EXPECT_NEAR(pixelsOf(painted, red), pixelsOf(full, red), pixelsOf(full, red) / 20);
    }
    {
        auto chart = frameChart();
        LineSeries* s = chart->addSeries(red, PointOrder::Insertion);
        s->setAntialiased(false);
        chart->replot();
        QCoreApplication::processEvents();
        chart->setGatheringSegments(true);
        for (int k = 0; k < 300; ++k)
            s->addPoint(spiral(k).x(), spiral(k).y());
        chart->hide();
        chart->paintGathered();
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        auto atOnce = frameChart();
        LineSeries* whole = atOnce->addSeries(red, PointOrder::Insertion);
        whole->setAntialiased(false);
        whole->addPoints(300, [](std::size_t k) { return spiral(static_cast<int>(k)); });
        atOnce->replot();
        EXPECT_TRUE(onScreen(*chart) == onScreen(*atOnce)) << "shown again: one full redraw";
    }
}
