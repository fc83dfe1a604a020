// The read-out of the point under the mouse, on real charts shown offscreen and driven by real
// mouse events.
#include "common/chart/point_readout.h"

#include "common/chart/chart.h"
#include "tests/support/shown_chart.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>

using vortane::Chart;
using vortane::LineSeries;
using vortane::PointOrder;
using vortane::PointReadout;
using vortane::SharedValues;
using vortane::ValueScale;

namespace {

std::unique_ptr<Chart> shownChart(int w = 500, int h = 400) {
    return vortane::testing::shownChart(w, h);
}

void sendMove(QWidget* widget, QPointF pos, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void moveAndSettle(QWidget* widget, QPointF pos) {
    sendMove(widget, pos);
    QCoreApplication::processEvents();
}

QPointF pixelOf(const Chart& chart, const LineSeries& series, std::size_t k) {
    const QPointF p = series.point(k);
    return {chart.coordToPixel(Qt::Horizontal, p.x()), chart.coordToPixel(Qt::Vertical, p.y())};
}

// Every point of every series looked at: the nearest inside the plot area within the radius,
// ties to the earlier series and point.
std::optional<PointReadout::Hit> bruteNearest(const Chart& chart, QPointF pos) {
    std::optional<PointReadout::Hit> best;
    const QRect r = chart.plotArea();
    if (!r.contains(pos.toPoint()))
        return best;
    const QRectF area(r.left() - 1.0, r.top() - 1.0, r.width() + 2.0, r.height() + 2.0);
    double bestD = 0;
    for (int s = 0; s < chart.seriesCount(); ++s)
        for (std::size_t k = 0; k < chart.series(s)->count(); ++k) {
            const QPointF p = pixelOf(chart, *chart.series(s), k);
            if (p.x() < area.left() || p.x() > area.right() || p.y() < area.top() ||
                p.y() > area.bottom())
                continue;
            const double d = std::pow(p.x() - pos.x(), 2) + std::pow(p.y() - pos.y(), 2);
            if (d <= PointReadout::radius * PointReadout::radius && (!best || d < bestD)) {
                best = PointReadout::Hit{s, k, p};
                bestD = d;
            }
        }
    return best;
}

SharedValues randomWalk(std::mt19937& rng, std::size_t n, double stepSize) {
    std::normal_distribution<double> step(0.0, stepSize);
    auto v = std::make_shared<std::vector<double>>(n);
    double x = 0;
    for (double& e : *v) {
        x = std::clamp(x + step(rng), -1.0, 1.0);
        e = x;
    }
    return v;
}

struct SearchCase {
    const char* name;
    PointOrder order;
    bool zoomed;
};

class NearestPoint : public ::testing::TestWithParam<SearchCase> {};

// Two dense series of either order, also zoomed in so that many points lie beyond the plot area:
// the point found is the one a look at every point finds, wherever the mouse is.
TEST_P(NearestPoint, EqualsBruteForce) {
    const SearchCase c = GetParam();
    auto chart = shownChart();
    std::mt19937 rng(7);
    for (int s = 0; s < 2; ++s) {
        LineSeries* series = chart->addSeries(Qt::red, c.order);
        const std::size_t n = 3000;
        if (c.order == PointOrder::AscendingX) {
            series->showEvenlySpaced(randomWalk(rng, n, 0.05), n, 1.0 / n);
        } else {
            series->showPairs(randomWalk(rng, n, 0.05), {}, randomWalk(rng, n, 0.05), {}, n);
        }
    }
    // A third series of points of its own, some of them not numbers (a time series' x is a time,
    // always a number).
    LineSeries* own = chart->addSeries(Qt::blue, c.order);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const bool time = c.order == PointOrder::AscendingX;
    own->addPoints(500, [&](std::size_t k) {
        const double x = time ? double(k) / 500.0 : unit(rng);
        if (k % 50 == 7)
            return time ? QPointF(x, std::nan("")) : QPointF(std::nan(""), 0.5);
        return QPointF(x, unit(rng));
    });
    chart->setFixedRange(Qt::Horizontal, c.order == PointOrder::AscendingX ? 0.0 : -1.0, 1.0);
    chart->replot();
    if (c.zoomed)
        chart->zoomToRect(QRect(150, 100, 160, 120));
    chart->replot();
    PointReadout readout(chart.get(), [](int, std::size_t) { return QStringLiteral("x"); });

    const QRect r = chart->plotArea();
    std::uniform_real_distribution<double> px(r.left() - 20, r.right() + 20);
    std::uniform_real_distribution<double> py(r.top() - 20, r.bottom() + 20);
    std::uniform_real_distribution<double> jitter(-14.0, 14.0);
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
        QPointF pos(px(rng), py(rng));
        if (i % 2 == 1) {
            // Next to a point of a random series.
            const LineSeries* s = chart->series(i % chart->seriesCount());
            pos = pixelOf(*chart, *s, rng() % s->count()) + QPointF(jitter(rng), jitter(rng));
        }
        const auto expected = bruteNearest(*chart, pos);
        const auto found = readout.nearest(pos);
        ASSERT_EQ(found.has_value(), expected.has_value())
            << c.name << " at " << pos.x() << "," << pos.y();
        if (!found)
            continue;
        ++hits;
        EXPECT_EQ(found->series, expected->series) << c.name;
        EXPECT_EQ(found->point, expected->point) << c.name;
        EXPECT_EQ(found->pixel, expected->pixel) << c.name;
    }
    EXPECT_GT(hits, 100) << "the positions tried should mostly be near points";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, NearestPoint,
    ::testing::Values(SearchCase{"time series", PointOrder::AscendingX, false},
                      SearchCase{"time series zoomed", PointOrder::AscendingX, true},
                      SearchCase{"portrait", PointOrder::Insertion, false},
                      SearchCase{"portrait zoomed", PointOrder::Insertion, true}),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// A chart with a three-point portrait whose read-out names the point it answers for.
struct ReadoutChart {
    ReadoutChart() : chart(shownChart()) {
        series = chart->addSeries(Qt::red, PointOrder::Insertion);
        series->addPoints(
            3, [](std::size_t k) { return QPointF(-0.5 + 0.5 * double(k), 0.25 * double(k)); });
        chart->setFixedRange(Qt::Horizontal, -1.0, 1.0);
        chart->replot();
        QCoreApplication::processEvents();
        readout = new PointReadout(chart.get(), [this](int s, std::size_t k) {
            return k == blank ? QString() : QStringLiteral("%1:%2").arg(s).arg(k);
        });
    }
    QPointF at(std::size_t k) const { return pixelOf(*chart, *series, k); }
    bool showing(const QString& text) const {
        return readout->label()->isVisible() && readout->label()->text() == text;
    }

    std::unique_ptr<Chart> chart;
    LineSeries* series = nullptr;
    PointReadout* readout = nullptr;
    std::size_t blank = 99;
};

TEST(PointReadoutLabel, ShowsNearPointsOnlyAndStaysInsideTheChart) {
    ReadoutChart t;
    moveAndSettle(t.chart.get(), t.at(1) + QPointF(5, -4));
    EXPECT_TRUE(t.showing(QStringLiteral("0:1")));
    const QRect label = t.readout->label()->geometry();
    EXPECT_TRUE(t.chart->rect().contains(label));
    EXPECT_FALSE(label.contains(t.at(1).toPoint())) << "beside the cursor, not over the point";
    EXPECT_EQ(t.readout->label()->palette().color(QPalette::Window),
              QToolTip::palette().color(QPalette::Window));

    // Far from every point, outside the plot area, after the mouse left: nothing.
    moveAndSettle(t.chart.get(), t.at(1) + QPointF(40, 0));
    EXPECT_FALSE(t.readout->label()->isVisible());
    moveAndSettle(t.chart.get(), t.at(2));
    EXPECT_TRUE(t.showing(QStringLiteral("0:2")));
    moveAndSettle(t.chart.get(), QPointF(3, 3));
    EXPECT_FALSE(t.readout->label()->isVisible());
    moveAndSettle(t.chart.get(), t.at(0));
    EXPECT_TRUE(t.showing(QStringLiteral("0:0")));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(t.chart.get(), &leave);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.readout->label()->isVisible());

    // Near the right and bottom edges the label turns to the other side of the cursor.
    t.series->addPoints(1, [](std::size_t) { return QPointF(1.0, -1.0); });
    t.chart->replot();
    moveAndSettle(t.chart.get(), t.at(3) - QPointF(1, 1));
    EXPECT_TRUE(t.showing(QStringLiteral("0:3")));
    EXPECT_TRUE(t.chart->rect().contains(t.readout->label()->geometry()));

    // An empty text shows nothing.
    t.blank = 2;
    moveAndSettle(t.chart.get(), t.at(2));
    EXPECT_FALSE(t.readout->label()->isVisible());
}

TEST(PointReadoutLabel, OffWhileDraggingOrSwitchedOff) {
    ReadoutChart t;
    moveAndSettle(t.chart.get(), t.at(1));
    ASSERT_TRUE(t.showing(QStringLiteral("0:1")));
    // A zoom rectangle being dragged.
    QTest::mousePress(t.chart.get(), Qt::LeftButton, Qt::NoModifier, t.at(0).toPoint());
    sendMove(t.chart.get(), t.at(1), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.readout->label()->isVisible());
    QTest::mouseRelease(t.chart.get(), Qt::LeftButton, Qt::NoModifier, t.at(0).toPoint());

    moveAndSettle(t.chart.get(), t.at(1));
    ASSERT_TRUE(t.showing(QStringLiteral("0:1")));
    t.readout->setEnabled(false);
    EXPECT_FALSE(t.readout->label()->isVisible());
    moveAndSettle(t.chart.get(), t.at(1));
    EXPECT_FALSE(t.readout->label()->isVisible());
    t.readout->setEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.showing(QStringLiteral("0:1"))) << "back at once where the mouse is";

    bool allowed = false;
    t.readout->setActiveWhen([&] { return allowed; });
    moveAndSettle(t.chart.get(), t.at(0));
    EXPECT_FALSE(t.readout->label()->isVisible());
    allowed = true;
    moveAndSettle(t.chart.get(), t.at(0));
    EXPECT_TRUE(t.showing(QStringLiteral("0:0")));

    // Emptied: nothing answers, also where the label was shown.
    t.series->clear();
    t.chart->replot();
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.readout->label()->isVisible());
}

// On a page the label lies over the chart, inside it, yet the chart's pictures (saved, copied)
// never hold it.
TEST(PointReadoutLabel, OverTheChartButNotInItsPictures) {
    QWidget page;
    page.resize(640, 520);
    auto* chart = new Chart(&page);
    chart->setGeometry(60, 40, 500, 400);
    LineSeries* s = chart->addSeries(Qt::red, PointOrder::Insertion);
    s->addPoints(2, [](std::size_t k) { return QPointF(0.2 + 0.5 * double(k), 0.3); });
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    chart->replot();
    QCoreApplication::processEvents();
    PointReadout readout(chart, [](int, std::size_t) { return QStringLiteral("a long text"); });
    const QImage before = chart->picture();
    moveAndSettle(chart, pixelOf(*chart, *s, 1));
    ASSERT_TRUE(readout.label()->isVisible());
    EXPECT_TRUE(chart->geometry().contains(readout.label()->geometry()));
    EXPECT_TRUE(chart->picture() == before);
}

// Moves never redraw the chart, and however many arrive in one pass they cost one search.
TEST(PointReadoutLabel, MovesCoalesceAndNeverReplot) {
    ReadoutChart t;
    QSignalSpy replots(t.chart.get(), &vortane::Chart::beforeReplot);
    const std::size_t before = t.readout->searchCount();
    for (int i = 0; i < 50; ++i)
        sendMove(t.chart.get(), t.at(i % 3) + QPointF(i % 5, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.readout->searchCount(), before + 1);
    EXPECT_TRUE(t.showing(QStringLiteral("0:1"))) << "the last move answers";
    for (int i = 0; i < 20; ++i) {
        moveAndSettle(t.chart.get(), t.at(i % 3) + QPointF(0, i % 7));
        t.chart->repaint(); // the label painted over the chart's buffer
    }
    EXPECT_EQ(t.readout->searchCount(), before + 21);
    EXPECT_EQ(replots.count(), 0);
}

// The grid follows the data: a portrait shown anew (same size, new arrays) answers with its new
// points, not where the old ones were.
TEST(PointReadoutLabel, PortraitIndexFollowsNewData) {
    auto chart = shownChart();
    LineSeries* s = chart->addSeries(Qt::red, PointOrder::Insertion);
    auto xs = std::make_shared<std::vector<double>>(std::vector<double>{0.1, 0.5});
    auto ys = std::make_shared<std::vector<double>>(std::vector<double>{0.1, 0.5});
    s->showPairs(xs, {}, ys, {}, 2);
    chart->replot();
    PointReadout readout(chart.get(), [](int, std::size_t) { return QStringLiteral("p"); });
    const QPointF oldPixel = pixelOf(*chart, *s, 1);
    ASSERT_TRUE(readout.nearest(oldPixel));
    auto ys2 = std::make_shared<std::vector<double>>(std::vector<double>{0.1, -0.5});
    s->showPairs(xs, {}, ys2, {}, 2);
    chart->replot();
    EXPECT_FALSE(readout.nearest(oldPixel));
    const auto hit = readout.nearest(pixelOf(*chart, *s, 1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->point, 1u);
    // Resized: the same point answers at its new pixel.
    chart->resize(300, 250);
    chart->replot();
    QCoreApplication::processEvents();
    ASSERT_TRUE(readout.nearest(pixelOf(*chart, *s, 1)));
    EXPECT_EQ(readout.nearest(pixelOf(*chart, *s, 1))->point, 1u);
}

} // namespace
