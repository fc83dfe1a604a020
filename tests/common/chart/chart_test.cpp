// The chart layer, drawn offscreen: ranges, zoom, series, incremental drawing, pictures, printing.
#include "common/chart/chart.h"
#include "common/chart/chart_export.h"
#include "common/chart/series_geometry.h"
#include "common/vortane_error.h"
#include "tests/support/shown_chart.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

using vortane::Chart;
using vortane::LineSeries;
using vortane::PointOrder;
using vortane::SharedValues;
using vortane::ValueScale;

namespace {

std::unique_ptr<Chart> shownChart(int w = 400, int h = 300) {
    return vortane::testing::shownChart(w, h);
}

// The QCustomPlot widget the chart draws with, for the tests of what the series answer
// QCustomPlot itself.
QCustomPlot* plotOf(Chart& chart) {
    auto* plot = chart.findChild<QCustomPlot*>();
    EXPECT_NE(plot, nullptr);
    return plot;
}

// The QCustomPlot plottable behind a series: the plot holds the series' plottables in the order
// the series were added.
QCPAbstractPlottable* plottableOf(Chart& chart, const LineSeries* series) {
    for (int i = 0; i < chart.seriesCount(); ++i)
        if (chart.series(i) == series)
            return plotOf(chart)->plottable(i);
    ADD_FAILURE() << "not a series of the chart";
    return nullptr;
}

// Compares each channel on its own and ignores alpha. With the default of 40, pure red still
// matches (255, 40, 40) but not (255, 41, 40).
bool near(QRgb a, QColor b, int tolerance = 40) {
    return std::abs(qRed(a) - b.red()) <= tolerance &&
           std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// Counts inside area with both edges included, as QRect's bottom() and right() name the last row
// and column; a null area means the whole image. The wide default tolerance also takes in
// antialiased edge pixels of a line. The area is not cut to the image, so callers keep to areas
// within the picture.
int countNear(const QImage& image, QColor color, QRect area = {}, int tolerance = 90) {
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    if (area.isNull())
        area = img.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(img.pixel(x, y), color, tolerance))
                ++n;
    return n;
}

// A difference needs more than 60 in some channel, so slight changes of antialiasing do not count.
// Pictures of unequal size fail the test, and then only the part they share is compared.
int countDifferent(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(x.size(), y.size());
    int n = 0;
    for (int r = 0; r < std::min(x.height(), y.height()); ++r)
        for (int c = 0; c < std::min(x.width(), y.width()); ++c)
            if (!near(x.pixel(c, r), QColor(y.pixel(c, r)), 60))
                ++n;
    return n;
}

// Pixels of that colour in a with none of it within reach (a pixel) in b: lines missing or
// misplaced, whatever the antialiasing made of their edges (found: how faint a trace in b still
// counts).
int countUnmatched(const QImage& a, const QImage& b, QColor color, QRect area = {}, int found = 150,
                   int reach = 1) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    // Cut to the picture less a margin of reach, so that c + dc and r + dr below stay inside it.
    area = (area.isNull() ? x.rect() : area) & x.rect().adjusted(reach, reach, -reach, -reach);
    int n = 0;
    for (int r = area.top(); r <= area.bottom(); ++r)
        for (int c = area.left(); c <= area.right(); ++c) {
            // A pixel of a has to match within 60 to be looked for, while in b a trace within
            // found is enough: for red, (255, 150, 150) in b counts at the default of 150. The
            // check goes one way, so tests call it with the pictures swapped as well.
            if (!near(x.pixel(c, r), color, 60))
                continue;
            bool seen = false;
            for (int dr = -reach; dr <= reach && !seen; ++dr)
                for (int dc = -reach; dc <= reach && !seen; ++dc)
                    seen = near(y.pixel(c + dc, r + dr), color, found);
            n += seen ? 0 : 1;
        }
    return n;
}

// A random walk with a slow wave, like a measured column: dense and jagged at every scale.
std::shared_ptr<std::vector<double>> walk(std::size_t n, unsigned seed = 7) {
    auto values = std::make_shared<std::vector<double>>(n);
    // The fixed seed gives the same column in each run; another seed gives a second column that
    // does not follow the first.
    std::mt19937 random(seed);
    std::normal_distribution<double> step(0.0, 1.0);
    double v = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // The steps add up in v, while the wave is added to the stored value alone; its period is
        // 2 * pi * 3000, about 18850 points.
        v += step(random);
        (*values)[k] = v + 50.0 * std::sin(double(k) / 3000.0);
    }
    return values;
}

double maxAbs(const std::vector<double>& values) {
    double m = 0;
    for (double v : values)
        m = std::max(m, std::abs(v));
    return m;
}

// A chart configured as the Schedule page's, not shown: pictures are drawn from the data.
std::unique_ptr<Chart> scheduleLikeChart(int w = 500, int h = 320) {
    auto chart = std::make_unique<Chart>();
    chart->resize(w, h);
    // The limits lie a little beyond 1 and -1, so values scaled to that span stay off the frame.
    chart->setFixedRange(Qt::Vertical, -1.01, 1.01);
    chart->setFixedRange(Qt::Horizontal, 0.0, 1.0);
    chart->setFixedRange(Qt::Horizontal, 0.0, 1.0);
    return chart;
}

// What every point of the series looks like: the chart's picture without the series, with one
// polyline through all its points painted on it.
QImage everyPointPicture(Chart& chart, LineSeries* series) {
    QPolygonF all;
    all.reserve(static_cast<qsizetype>(series->count()));
    for (std::size_t k = 0; k < series->count(); ++k)
        all.append(series->pixel(k));
    series->setVisible(false);
    QImage image = chart.picture();
    series->setVisible(true);
    QPainter painter(&image);
    painter.setClipRect(chart.plotArea());
    painter.setRenderHint(QPainter::Antialiasing, series->antialiased());
    QPen pen = series->pen();
    pen.setCosmetic(pen.widthF() <= 1.0);
    painter.setPen(pen);
    painter.drawPolyline(all);
    return image;
}

// Sends the events directly, so the chart has handled the whole gesture when the function returns.
// A move names no button of its own but reports the left one as held; after the release none is
// held.
void dragMouse(Chart* chart, QPoint from, QPoint to) {
    QMouseEvent press(QEvent::MouseButtonPress, from, chart->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &press);
    QMouseEvent move(QEvent::MouseMove, to, chart->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, chart->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &release);
}

} // namespace

TEST(Chart, RangesStayFixedWhatever_thePointsAre) {
    Chart chart;
    chart.setFixedRange(Qt::Horizontal, 0, 1);
    chart.setFixedRange(Qt::Vertical, -1.01, 1.01);
    LineSeries* s = chart.addSeries(Qt::red);
    s->addPoints(3, [](std::size_t k) { return QPointF(double(k) * 10.0, double(k) * 100.0); });
    chart.replot();
    EXPECT_DOUBLE_EQ(chart.range(Qt::Horizontal).lower, 0.0);
    EXPECT_DOUBLE_EQ(chart.range(Qt::Horizontal).upper, 1.0);
    EXPECT_DOUBLE_EQ(chart.range(Qt::Vertical).lower, -1.01);
    EXPECT_DOUBLE_EQ(chart.range(Qt::Vertical).upper, 1.01);
}

TEST(Chart, ZoomByRectangleAndUndo) {
    auto chart = shownChart();
    chart->setFixedRange(Qt::Vertical, -1.01, 1.01);
    chart->replot();
    QSignalSpy zoomed(chart.get(), &Chart::zoomed);
    QSignalSpy undone(chart.get(), &Chart::zoomUndone);
    const QRect plot = chart->plotArea();
    const QPoint from = plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 4);
    const QPoint to = plot.center();

    // Too small a rectangle does nothing.
    dragMouse(chart.get(), from, from + QPoint(5, 5));
    EXPECT_EQ(zoomed.count(), 0);
    EXPECT_FALSE(chart->isZoomed());

    dragMouse(chart.get(), from, to);
    EXPECT_EQ(zoomed.count(), 1);
    EXPECT_TRUE(chart->isZoomed());
    const vortane::ChartRange h = chart->range(Qt::Horizontal);
    EXPECT_NEAR(h.lower, 0.25, 0.02);
    EXPECT_NEAR(h.upper, 0.5, 0.02);
    const vortane::ChartRange v = chart->range(Qt::Vertical);
    EXPECT_NEAR(v.lower, 0.0, 0.02);
    EXPECT_NEAR(v.upper, 0.505, 0.02);

    // Dragging back up and left undoes the zoom.
    dragMouse(chart.get(), to, from);
    EXPECT_EQ(undone.count(), 1);
    EXPECT_FALSE(chart->isZoomed());
    EXPECT_DOUBLE_EQ(chart->range(Qt::Vertical).lower, -1.01);
    EXPECT_DOUBLE_EQ(chart->range(Qt::Horizontal).upper, 1.0);

    // undoZoom always reports, so handlers that hid something can show it again.
    chart->undoZoom();
    EXPECT_EQ(undone.count(), 2);

    chart->setZoomAllowed(false);
    dragMouse(chart.get(), from, to);
    EXPECT_EQ(zoomed.count(), 1);
    EXPECT_FALSE(chart->isZoomed());
}

// The user's mouse comes through the window system to whatever widget lies under it: on a page
// that must be the chart itself, as the pages' handlers and the read-out listen there.
TEST(Chart, TheMouseThroughTheWindowZoomsAsOnTheChart) {
    QWidget page;
    page.resize(500, 400);
    auto* chart = new Chart(&page);
    chart->setGeometry(40, 30, 400, 300);
    chart->setFixedRange(Qt::Vertical, -1.01, 1.01);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    chart->replot();
    QSignalSpy zoomed(chart, &Chart::zoomed);
    QSignalSpy undone(chart, &Chart::zoomUndone);
    const QRect plot = chart->plotArea();
    const QPoint from = plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 4);
    const QPoint to = plot.center();
    EXPECT_EQ(page.childAt(chart->mapTo(&page, to)), chart);

    QWindow* window = page.windowHandle();
    ASSERT_NE(window, nullptr);
    auto drag = [&](QPoint a, QPoint b) {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, chart->mapTo(&page, a));
        QTest::mouseMove(window, chart->mapTo(&page, b));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, chart->mapTo(&page, b));
    };
    drag(from, to);
    EXPECT_EQ(zoomed.count(), 1);
    EXPECT_TRUE(chart->isZoomed());
    EXPECT_NEAR(chart->range(Qt::Horizontal).lower, 0.25, 0.02);
    EXPECT_NEAR(chart->range(Qt::Horizontal).upper, 0.5, 0.02);
    drag(to, from);
    EXPECT_EQ(undone.count(), 1);
    EXPECT_FALSE(chart->isZoomed());
}

// The chart on screen is its picture: what a page shows, a saved or copied picture shows.
TEST(Chart, TheWidgetShowsItsPicture) {
    auto chart = shownChart();
    chart->setTitleText("Flow");
    chart->setTitleVisible(true);
    chart->setView3D(true);
    LineSeries* s = chart->addSeries(Qt::red);
    s->setPenWidth(2);
    s->addPoints(
        50, [](std::size_t k) { return QPointF(double(k) / 49.0, std::sin(double(k) / 7.0)); });
    chart->replot();
    QCoreApplication::processEvents();
    const QImage shown = chart->grab().toImage();
    const QImage picture = chart->picture();
    ASSERT_EQ(shown.size(), picture.size());
    EXPECT_GT(countNear(picture, Qt::red, {}, 40), 100);
    // On screen QCustomPlot draws its texts from cached label pixmaps: a few edge pixels of
    // them differ from a picture; a chart widget that did not show its plot would differ all
    // over.
    EXPECT_LT(countDifferent(shown, picture), shown.width() * shown.height() / 200);
    EXPECT_GT(countNear(shown, Qt::red, {}, 40), countNear(picture, Qt::red, {}, 40) * 9 / 10);
}

TEST(Chart, SeriesKeepTheirOrderAndPoints) {
    Chart chart;
    LineSeries* curve = chart.addSeries(Qt::darkRed, PointOrder::Insertion);
    const QPointF loop[] = {{0.5, 0}, {0, 0.5}, {-0.5, 0}, {0, -0.5}, {0.5, 0}};
    for (const QPointF& p : loop)
        curve->addPoint(p.x(), p.y());
    ASSERT_EQ(curve->count(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(curve->point(i), loop[i]) << i;

    LineSeries* graph = chart.addSeries(Qt::blue);
    graph->addPoints(4, [](std::size_t k) { return QPointF(double(k) / 3.0, -double(k)); });
    graph->addPoint(1.5, 7);
    ASSERT_EQ(graph->count(), 5u);
    EXPECT_EQ(graph->point(2), QPointF(2 / 3.0, -2));
    EXPECT_EQ(graph->point(4), QPointF(1.5, 7));

    graph->clear();
    EXPECT_EQ(graph->count(), 0u);
    EXPECT_EQ(curve->count(), 5u);
}

TEST(Chart, LegendListsTitledSeriesInTheirOrder) {
    Chart chart;
    chart.setLegendVisible(true);
    LineSeries* a = chart.addSeries(Qt::red);
    LineSeries* b = chart.addSeries(Qt::green);
    EXPECT_EQ(chart.legendCount(), 0);
    EXPECT_FALSE(chart.legendDrawn()); // no bare frame while nothing is listed
    EXPECT_TRUE(chart.legendVisible());
    b->setTitle("Temp-L");
    a->setTitle("Flow");
    ASSERT_EQ(chart.legendCount(), 2);
    EXPECT_TRUE(chart.legendDrawn());
    EXPECT_EQ(chart.legendIndex(a), 0);
    EXPECT_EQ(chart.legendIndex(b), 1);
    b->setTitle(" ");
    EXPECT_EQ(chart.legendCount(), 1);
    EXPECT_EQ(chart.legendIndex(b), -1);
    chart.setLegendVisible(false);
    EXPECT_FALSE(chart.legendVisible());
}

TEST(Chart, PenWidthAndColour) {
    Chart chart;
    LineSeries* s = chart.addSeries(QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(s->color(), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(s->penWidth(), 1);
    s->setPenWidth(2);
    s->setColor(Qt::blue);
    EXPECT_EQ(s->penWidth(), 2);
    EXPECT_EQ(s->pen().color(), QColor(Qt::blue));
}

// The animation appends a point per tick; the chart must not redraw everything for it, and what
// it paints must match a full redraw.
TEST(Chart, AppendedPointsArePaintedWithoutFullRedraw) {
    auto chart = shownChart(500, 300);
    LineSeries* s = chart->addSeries(Qt::red);
    LineSeries* c = chart->addSeries(Qt::blue, PointOrder::Insertion);
    chart->replot();
    QCoreApplication::processEvents();
    QSignalSpy replots(chart.get(), &vortane::Chart::afterReplot);

    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        const double x = double(i) / (n - 1);
        s->addPoint(x, std::sin(6.28 * x));
        c->addPoint(0.5 * std::cos(6.28 * x) + 0.5, 0.5 * std::sin(6.28 * x));
        if (i % 100 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(replots.count(), 0);
    const QImage live = chart->grab().toImage();
    EXPECT_GT(countNear(live, Qt::red), 300);
    EXPECT_GT(countNear(live, Qt::blue), 300);

    chart->replot();
    QCoreApplication::processEvents();
    const QImage full = chart->grab().toImage();
    for (QColor color : {QColor(Qt::red), QColor(Qt::blue)}) {
        EXPECT_LT(countUnmatched(live, full, color), 40) << color.name().toStdString();
        EXPECT_LT(countUnmatched(full, live, color), 40) << color.name().toStdString();
    }
    // picture() draws from the data, so it agrees with both.
    EXPECT_LT(countDifferent(chart->picture(), full), 150);
}

TEST(Chart, HiddenChartRedrawsWhenShownAgain) {
    auto chart = shownChart();
    LineSeries* s = chart->addSeries(Qt::red);
    s->setPenWidth(2);
    chart->hide();
    // Points added while the widget is hidden cannot be painted on the screen as they come, so
    // showing it again has to draw them.
    s->addPoint(0, 0);
    s->addPoint(1, 0);
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    QCoreApplication::processEvents();
    EXPECT_GT(countNear(chart->grab().toImage(), Qt::red), 100);
}

TEST(Chart, OnePointIsShownAsADot) {
    auto chart = shownChart();
    LineSeries* s = chart->addSeries(Qt::blue);
    s->setPenWidth(2);
    s->addPoints(1, [](std::size_t) { return QPointF(0, 0); });
    chart->replot();
    const QPointF at = chart->pixelOf(0, 0);
    const QRect around = QRect(at.toPoint() - QPoint(3, 3), QSize(7, 7));
    EXPECT_GT(countNear(chart->picture(), Qt::blue, around), 4);
}

// A curve of one value, as the Schedule page draws it: at the left edge of the plot, near its top,
// under the axis line. The marker must show there, drawn at once or as the first point of an
// animation, and give way to the line once a second point comes.
TEST(Chart, ALonePointOnTheEdgeShowsAsAMarker) {
    for (const bool animated : {false, true}) {
        auto chart = shownChart(600, 500);
        chart->setFixedRange(Qt::Vertical, -1.01, 1.01);
        chart->setFixedRange(Qt::Horizontal, 0.0, 1.0);
        chart->setLegendVisible(true);
        LineSeries* s = chart->addSeries(Qt::red);
        s->setTitle("One");
        chart->replot();
        QCoreApplication::processEvents();
        if (animated)
            s->addPoint(0, 1);
        else
            s->addPoints(1, [](std::size_t) { return QPointF(0, 1); });
        QCoreApplication::processEvents();
        const QPoint at = chart->pixelOf(0, 1).toPoint();
        const QRect around(at - QPoint(6, 6), QSize(13, 13));
        const QImage shown = chart->grab().toImage();
        EXPECT_GT(countNear(shown, Qt::red, around, 60), 12) << "animated " << animated;
        EXPECT_GT(countNear(chart->picture(), Qt::red, around, 60), 12) << "animated " << animated;

        s->addPoint(0.5, 1);
        QCoreApplication::processEvents();
        chart->replot();
        const QImage line = chart->grab().toImage();
        // Nothing but the line is left of the marker below and above it.
        const QRect below(at + QPoint(1, 3), QSize(5, 4));
        EXPECT_EQ(countNear(line, Qt::red, below, 60), 0) << "animated " << animated;
    }
}

// A portrait of millions of points is drawn from a thinned polyline; it must look the same.
TEST(Chart, LongInsertionOrderedCurveLooksLikeItsShortVersion) {
    Chart big, small;
    for (Chart* chart : {&big, &small}) {
        chart->resize(300, 300);
        chart->setFixedRange(Qt::Horizontal, -1.01, 1.01);
        chart->setFixedRange(Qt::Vertical, -1.01, 1.01);
    }
    // Returns a point function for n samples. t runs from 0 to 20 whatever n is, so a million
    // points and 20000 trace the same curve at different density.
    auto spiral = [](std::size_t n) {
        return [n](std::size_t k) {
            const double t = 20.0 * double(k) / double(n - 1);
            return QPointF(t / 20 * std::cos(t), t / 20 * std::sin(t));
        };
    };
    for (auto [chart, n] : {std::pair{&big, 1'000'000}, std::pair{&small, 20'000}}) {
        LineSeries* s = chart->addSeries(Qt::black, PointOrder::Insertion);
        s->setPenWidth(2);
        s->addPoints(std::size_t(n), spiral(std::size_t(n)));
    }
    const QImage a = big.picture();
    const QImage b = small.picture();
    // The margins keep the black axes and labels out of the count, which could otherwise pass
    // without any curve.
    EXPECT_GT(countNear(a, Qt::black, a.rect().adjusted(60, 20, -20, -40)), 1000);
    EXPECT_LT(countDifferent(a, b), 200);
}

TEST(Chart, ZoomedInCurveLeavesOutsideSegmentsOut) {
    Chart chart;
    chart.resize(300, 300);
    LineSeries* s = chart.addSeries(Qt::black, PointOrder::Insertion);
    s->addPoints(3, [](std::size_t k) {
        const QPointF p[] = {{-100, 0.5}, {100, 0.5}, {0.5, -0.5}};
        return p[k];
    });
    chart.replot();
    const QImage whole = chart.picture();
    const QRect plot = chart.plotArea();
    EXPECT_GT(countNear(whole, Qt::black, plot.adjusted(2, 2, -2, -2)), 100);
}

TEST(Chart, AxesThroughTheMiddle) {
    Chart chart;
    chart.resize(300, 300);
    chart.setFixedRange(Qt::Horizontal, -1.01, 1.01);
    chart.setFixedRange(Qt::Vertical, -1.01, 1.01);
    chart.setAxisLabelsVisible(Qt::Horizontal, false);
    chart.setAxisLabelsVisible(Qt::Vertical, false);
    chart.setAxisThroughMiddle(Qt::Horizontal, true);
    chart.setAxisThroughMiddle(Qt::Vertical, true);
    chart.replot();
    const QRect plot = chart.plotArea();
    const QImage image = chart.picture();
    const int cx = plot.left() + plot.width() / 2, cy = plot.top() + plot.height() / 2;
    int row = 0, column = 0;
    for (int d = -1; d <= 1; ++d) {
        row =
            std::max(row, countNear(image, Qt::black, QRect(plot.left(), cy + d, plot.width(), 1)));
        column = std::max(column,
                          countNear(image, Qt::black, QRect(cx + d, plot.top(), 1, plot.height())));
    }
    EXPECT_GT(row, plot.width() * 9 / 10);
    EXPECT_GT(column, plot.height() * 9 / 10);

    chart.setAxisVisible(Qt::Horizontal, false);
    chart.replot();
    const QImage hidden = chart.picture();
    int rowHidden = 0;
    for (int d = -1; d <= 1; ++d)
        rowHidden = std::max(
            rowHidden, countNear(hidden, Qt::black, QRect(plot.left(), cy + d, plot.width(), 1)));
    EXPECT_LT(rowHidden, 10);
}

TEST(Chart, TitleTakesRoomOnlyWhileShown) {
    Chart chart;
    chart.resize(300, 300);
    chart.replot();
    const int top = chart.plotArea().top();
    chart.setTitleText("Schedule");
    chart.setTitleVisible(true);
    chart.replot();
    EXPECT_TRUE(chart.titleVisible());
    EXPECT_GT(chart.plotArea().top(), top + 10);
    chart.setTitleVisible(false);
    chart.replot();
    EXPECT_EQ(chart.plotArea().top(), top);
}

TEST(Chart, PseudoThreeDimensionalViewDrawsWallsAndDepth) {
    Chart chart;
    chart.resize(400, 300);
    LineSeries* s = chart.addSeries(Qt::red);
    s->addPoints(2, [](std::size_t k) { return QPointF(double(k), 0.0); });
    chart.replot();
    const QImage flat = chart.picture();
    chart.setView3D(true);
    EXPECT_TRUE(chart.view3D());
    chart.replot();
    const QImage deep = chart.picture();
    const QColor floorColour(0xD8, 0xD8, 0xD8);
    const int flatFloor = countNear(flat, floorColour, flat.rect(), 8);
    EXPECT_LT(flatFloor, 100);
    EXPECT_GT(countNear(deep, floorColour, deep.rect(), 8), flatFloor + 500);
    // The line's shadow lies one depth up and to the right.
    const QPointF at = chart.pixelOf(0.5, 0.0) + QPointF(Chart::depth3D, -Chart::depth3D);
    EXPECT_GT(countNear(deep, QColor(0xFF, 0xAA, 0xAA),
                        QRect(at.toPoint() - QPoint(2, 2), QSize(5, 5)), 60),
              0);
    chart.setView3D(false);
    chart.replot();
    EXPECT_LT(countDifferent(chart.picture(), flat), 5);
}

TEST(Chart, SaveBmpAtTheSizeOnScreen) {
    QTemporaryDir dir;
    Chart chart;
    chart.resize(321, 234);
    chart.addSeries(Qt::red)->addPoints(2, [](std::size_t k) { return QPointF(double(k), 0.5); });
    const QString path = dir.filePath("run.bmp");
    chart.saveBmp(path);
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "bmp");
    const QImage read = reader.read();
    EXPECT_EQ(read.size(), QSize(321, 234));
    EXPECT_GT(countNear(read, Qt::red), 100);

    // Replaced when it exists.
    chart.resize(200, 100);
    chart.saveBmp(path);
    EXPECT_EQ(QImage(path).size(), QSize(200, 100));
}

TEST(Chart, SaveBmpToAnUnwritablePlaceIsAnError) {
    Chart chart;
    const QString path = QStringLiteral("/nonexistent-folder-for-chart-test/run.bmp");
    try {
        chart.saveBmp(path);
        // Reached only if saveBmp returns, so a missing exception fails the test; EXPECT_THROW
        // would not give access to the message.
        FAIL() << "no error";
    } catch (const vortane::Error& e) {
        EXPECT_TRUE(e.message().contains("Cannot create file")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
}

// The picture writers keep the rule of the table writers: another user's link in a shared folder
// (sticky and writable by all, as /tmp) is not followed; the user's own link there is.
TEST(Chart, PicturesAreNotWrittenThroughAnotherUsersLinkInASharedFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a link to another user";
    Chart chart;
    chart.resize(120, 80);
    chart.addSeries(Qt::red)->addPoints(2, [](std::size_t k) { return QPointF(double(k), 0.5); });
    const std::pair<const char*, std::function<void(const QString&)>> writers[] = {
        {"bmp", [&](const QString& p) { chart.saveBmp(p); }},
        {"png",
         [&](const QString& p) {
             saveDrawing(chartDrawing(chart), p, vortane::PictureFormat::Png);
         }},
        {"svg",
         [&](const QString& p) {
             saveDrawing(chartDrawing(chart), p, vortane::PictureFormat::Svg);
         }},
        {"pdf",
         [&](const QString& p) {
             saveDrawing(chartDrawing(chart), p, vortane::PictureFormat::Pdf);
         }},
    };
    for (const auto& [extension, write] : writers) {
        for (const uid_t linkOwner : {uid_t{4242}, ::geteuid()}) {
            SCOPED_TRACE(std::string(extension) +
                         (linkOwner == 0 ? ": own link" : ": foreign link"));
            QTemporaryDir dir;
            const QString shared = dir.filePath("shared");
            ASSERT_TRUE(QDir().mkdir(shared));
            ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
            const QString victim = dir.filePath(QStringLiteral("victim.") + extension);
            {
                QFile f(victim);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("old");
            }
            const QString link = shared + QStringLiteral("/picture.") + extension;
            ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(),
                                QFile::encodeName(link).constData()),
                      0);
            ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), linkOwner, linkOwner), 0);
            QString message = QStringLiteral("no error");
            try {
                write(link);
            } catch (const vortane::Error& e) {
                message = e.message();
            }
            QFile f(victim);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            if (linkOwner != ::geteuid()) {
                EXPECT_TRUE(
                    message.startsWith(QStringLiteral("Cannot write \"%1\": the link").arg(link)))
                    << message.toStdString();
                EXPECT_EQ(bytes, "old");
            } else {
                EXPECT_EQ(message, QStringLiteral("no error"));
                EXPECT_GT(bytes.size(), 3);
            }
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                             QDir::NoDotAndDotDot),
                      QStringList{QFileInfo(link).fileName()});
        }
    }
}

TEST(Chart, PrintingRendersThePage) {
    QTemporaryDir dir;
    Chart chart;
    chart.resize(400, 300);
    chart.addSeries(Qt::red)->addPoints(2, [](std::size_t k) { return QPointF(double(k), 0.5); });
    QPrinter printer(QPrinter::HighResolution);
    // Output to a PDF file lets printTo run on a machine without a printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(dir.filePath("chart.pdf"));
    chart.printTo(printer);
    QFile pdf(dir.filePath("chart.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_GT(pdf.size(), 1000);
}

TEST(Chart, PrintingWithoutAPrinterIsAnError) {
    // With a default printer print() has somewhere to go, and the error under test would not be
    // certain.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a default printer is installed";
    Chart chart;
    EXPECT_THROW(chart.print(), vortane::Error);
}

TEST(Chart, ArraysShownInPlaceAnswerForEveryPointWithoutACopy) {
    Chart chart;
    auto values = walk(1000);
    auto other = walk(1000, 11);
    const double scale = maxAbs(*values);

    LineSeries* graph = chart.addSeries(Qt::red);
    graph->showEvenlySpaced(values, 1000, 0.001, ValueScale::dividedBy(scale));
    LineSeries* curve = chart.addSeries(Qt::blue, PointOrder::Insertion);
    curve->showPairs(values, ValueScale::dividedBy(scale), other, ValueScale::between(-60, 20),
                     1000);
    // Shared, not copied: the series hold the arrays themselves.
    EXPECT_EQ(values.use_count(), 3);
    EXPECT_EQ(other.use_count(), 2);

    const auto* g = plottableOf(chart, graph)->interface1D();
    const auto* c = plottableOf(chart, curve)->interface1D();
    ASSERT_EQ(g->dataCount(), 1000);
    ASSERT_EQ(c->dataCount(), 1000);
    EXPECT_TRUE(g->sortKeyIsMainKey());
    EXPECT_FALSE(c->sortKeyIsMainKey());
    for (int k = 0; k < 1000; ++k) {
        const double v = (*values)[k], w = (*other)[k];
        EXPECT_EQ(g->dataMainKey(k), k * 0.001) << k;
        EXPECT_EQ(g->dataMainValue(k), v / scale) << k;
        EXPECT_EQ(graph->point(k), QPointF(k * 0.001, v / scale)) << k;
        EXPECT_EQ(c->dataMainKey(k), v / scale) << k;
        EXPECT_EQ(c->dataMainValue(k), 2.0 * (w + 60) / 80 - 1.0) << k;
        EXPECT_EQ(c->dataSortKey(k), double(k)) << k;
    }

    // Points appended to a series shown in place go on after the shown ones.
    curve->addPoint(5, 6);
    ASSERT_EQ(curve->count(), 1001u);
    EXPECT_EQ(curve->point(1000), QPointF(5, 6));
    EXPECT_EQ(curve->point(3), QPointF((*values)[3] / scale, 2.0 * ((*other)[3] + 60) / 80 - 1));
    EXPECT_EQ(other.use_count(), 1);
    graph->clear();
    EXPECT_EQ(values.use_count(), 1);
    EXPECT_EQ(g->dataCount(), 0);

    // A time plot keeps its points sorted by x even when the pairs are not.
    LineSeries* sorted = chart.addSeries(Qt::green);
    sorted->showPairs(values, ValueScale(), other, ValueScale(), 1000);
    ASSERT_EQ(sorted->count(), 1000u);
    for (std::size_t k = 1; k < 1000; ++k)
        ASSERT_LE(sorted->point(k - 1).x(), sorted->point(k).x()) << k;
    // A count beyond the array is cut to it.
    graph->showEvenlySpaced(values, 5000, 1.0);
    EXPECT_EQ(graph->count(), 1000u);
}

// The scales reproduce the page's normalisations bit for bit, degenerate scales included.
TEST(Chart, ValueScalesPlaceValuesAsTheirFormulasDo) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The expected 0 covers scales that cannot place a value: a divisor of 0 or NaN, the empty
    // span of between(1, 1), and 1e10 / 1e-310, which overflows. between(0, inf) gives 0 too,
    // although the plain formula would come to 2 / inf - 1 = -1.
    struct Case {
        ValueScale scale;
        double value;
        double expected;
    } cases[] = {
        {ValueScale::dividedBy(4), 2, 0.5},   {ValueScale::dividedBy(-4), 2, -0.5},
        {ValueScale::dividedBy(0), 3, 0},     {ValueScale::dividedBy(inf), 3, 0},
        {ValueScale::dividedBy(nan), 3, 0},   {ValueScale::dividedBy(1e-310), 1e10, 0},
        {ValueScale::between(-2, 2), -2, -1}, {ValueScale::between(-2, 2), 2, 1},
        {ValueScale::between(-2, 2), 0, 0},   {ValueScale::between(1, 1), 5, 0},
        {ValueScale::between(0, inf), 1, 0},  {ValueScale::between(-inf, 1), 1, 0},
        {ValueScale::between(0, nan), 1, 0},  {ValueScale(), 7.25, 7.25},
        {ValueScale{1, 1, 0, 0}, 5, 0},       {ValueScale{0, 0, 1, 0}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.scale(c.value), c.expected)
            << c.scale.lower << " " << c.scale.range << " " << c.scale.factor << " "
            << c.scale.offset << " at " << c.value;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 1000; ++i) {
        // b is at least 1 above a, so the span can be neither empty nor reversed.
        const double v = any(random), a = any(random), b = a + std::abs(any(random)) + 1;
        // Exact equality is asked for, so ValueScale has to round as these formulas do; a
        // rearranged calculation may differ in the last bit.
        ASSERT_EQ(ValueScale::dividedBy(b)(v), v / b);
        ASSERT_EQ(ValueScale::between(a, b)(v), 2.0 * (v - a) / (b - a) - 1.0);
    }
}

// QCustomPlot's own plottables answer the one-dimensional interface so; the series must too.
TEST(Chart, SeriesAnswerTheDataInterfaceAsQCustomPlotsOwnPlottables) {
    Chart chart;
    chart.resize(400, 300);
    auto values = walk(200);
    const double scale = maxAbs(*values);
    LineSeries* inPlace = chart.addSeries(Qt::red);
    inPlace->showEvenlySpaced(values, 200, 0.005, ValueScale::dividedBy(scale));
    LineSeries* own = chart.addSeries(Qt::blue);
    own->addPoints(200, [&](std::size_t k) { return inPlace->point(k); });
    LineSeries* portrait = chart.addSeries(Qt::black, PointOrder::Insertion);
    portrait->addPoints(200, [&](std::size_t k) {
        return QPointF(inPlace->point(k).y(), inPlace->point((k * 7) % 200).y());
    });
    QCustomPlot* plot = plotOf(chart);
    QCPAbstractPlottable* inPlacePlottable = plottableOf(chart, inPlace);
    QCPAbstractPlottable* ownPlottable = plottableOf(chart, own);
    QCPAbstractPlottable* portraitPlottable = plottableOf(chart, portrait);
    auto* graph = new QCPGraph(plot->xAxis, plot->yAxis);
    auto* curve = new QCPCurve(plot->xAxis, plot->yAxis);
    for (std::size_t k = 0; k < 200; ++k) {
        graph->addData(inPlace->point(k).x(), inPlace->point(k).y());
        curve->addData(double(k), portrait->point(k).x(), portrait->point(k).y());
    }
    chart.replot();

    const std::pair<QCPPlottableInterface1D*, QCPPlottableInterface1D*> pairs[] = {
        {inPlacePlottable->interface1D(), graph->interface1D()},
        {ownPlottable->interface1D(), graph->interface1D()},
        {portraitPlottable->interface1D(), curve->interface1D()}};
    const double keys[] = {-1, 0, 0.0025, 0.005, 0.3, 0.3025, 0.995, 1, 2, 57.5, 199, 250};
    for (const auto& [ours, theirs] : pairs) {
        ASSERT_EQ(ours->dataCount(), theirs->dataCount());
        for (int k = 0; k < 200; k += 13) {
            EXPECT_EQ(ours->dataMainKey(k), theirs->dataMainKey(k));
            EXPECT_EQ(ours->dataMainValue(k), theirs->dataMainValue(k));
            EXPECT_EQ(ours->dataSortKey(k), theirs->dataSortKey(k));
            EXPECT_EQ(ours->dataPixelPosition(k), theirs->dataPixelPosition(k));
        }
        for (double key : keys)
            for (bool expanded : {false, true}) {
                EXPECT_EQ(ours->findBegin(key, expanded), theirs->findBegin(key, expanded))
                    << key << " " << expanded;
                EXPECT_EQ(ours->findEnd(key, expanded), theirs->findEnd(key, expanded))
                    << key << " " << expanded;
            }
        const QRectF rect = QRectF(chart.plotArea()).adjusted(60, 40, -100, -90);
        EXPECT_EQ(ours->selectTestRect(rect, false), theirs->selectTestRect(rect, false));
    }

    // The distance from the curve as drawn, and the nearest point, as QCPGraph finds them.
    for (const int k : {0, 37, 120}) {
        const QPointF at = graph->interface1D()->dataPixelPosition(k) + QPointF(0, 1.5);
        QVariant ourDetails, theirDetails;
        const double ours = inPlacePlottable->selectTest(at, false, &ourDetails);
        const double theirs = graph->selectTest(at, false, &theirDetails);
        EXPECT_NEAR(ours, theirs, 0.75) << k;
        EXPECT_EQ(ourDetails.value<QCPDataSelection>(), theirDetails.value<QCPDataSelection>());
    }
}

// A curve of hundreds of thousands of points read in place is drawn from a few per pixel column;
// it must look as every point drawn does, and be the same picture as the same points held by the
// series, also zoomed in.
TEST(Chart, DenseCurvesInPlaceLookAsEveryPointDrawn) {
    const std::size_t n = 120'000;
    auto values = walk(n);
    auto other = walk(n, 5);
    const double scale = maxAbs(*values);
    const double otherScale = maxAbs(*other);
    struct Case {
        const char* name;
        PointOrder order;
        int penWidth;
    } cases[] = {{"time plot", PointOrder::AscendingX, 1},
                 {"time plot, fat line", PointOrder::AscendingX, 2},
                 {"portrait", PointOrder::Insertion, 1},
                 {"portrait, fat line", PointOrder::Insertion, 2}};
    for (const Case& c : cases) {
        const bool portrait = c.order == PointOrder::Insertion;
        auto inPlaceChart = scheduleLikeChart();
        auto ownChart = scheduleLikeChart();
        if (portrait)
            for (Chart* chart : {inPlaceChart.get(), ownChart.get()})
                chart->setFixedRange(Qt::Horizontal, -1.01, 1.01);
        LineSeries* inPlace = inPlaceChart->addSeries(Qt::red, c.order);
        LineSeries* own = ownChart->addSeries(Qt::red, c.order);
        for (LineSeries* s : {inPlace, own})
            s->setPenWidth(c.penWidth);
        if (portrait)
            inPlace->showPairs(values, ValueScale::dividedBy(scale), other,
                               ValueScale::dividedBy(otherScale), n);
        else
            inPlace->showEvenlySpaced(values, n, 1.0 / double(n), ValueScale::dividedBy(scale));
        own->addPoints(n, [&](std::size_t k) { return inPlace->point(k); });

        for (const bool zoomed : {false, true}) {
            if (zoomed)
                for (Chart* chart : {inPlaceChart.get(), ownChart.get()}) {
                    chart->replot();
                    const QRect plot = chart->plotArea();
                    chart->zoomToRect(QRect(plot.left() + plot.width() / 3, plot.top() + 20,
                                            plot.width() / 5, plot.height() / 2));
                }
            const std::string what = std::string(c.name) + (zoomed ? ", zoomed" : "");
            const QImage a = inPlaceChart->picture();
            // Within the frame that the axes layer draws over the curve.
            const QRect inside = inPlaceChart->plotArea().adjusted(2, 2, -2, -2);
            EXPECT_GT(countNear(a, Qt::red, inside), 2000) << what;
            EXPECT_EQ(countDifferent(a, ownChart->picture()), 0) << what;
            // Every point drawn piles up its antialiased edges into a bolder line: the same
            // shape, found as at least a faint trace within a pixel (a few edge pixels of moves
            // under half a pixel aside).
            const QImage every = everyPointPicture(*inPlaceChart, inPlace);
            EXPECT_LE(countUnmatched(every, a, Qt::red, inside, 200), 8) << what;
            EXPECT_EQ(countUnmatched(a, every, Qt::red, inside), 0) << what;
            // Without antialiasing there are no edges to pile up.
            inPlace->setAntialiased(false);
            const QImage sharp = inPlaceChart->picture();
            const QImage everySharp = everyPointPicture(*inPlaceChart, inPlace);
            inPlace->setAntialiased(true);
            EXPECT_EQ(countUnmatched(everySharp, sharp, Qt::red, inside), 0) << what;
            EXPECT_EQ(countUnmatched(sharp, everySharp, Qt::red, inside), 0) << what;
        }
    }
}

// A portrait whose line keeps hundreds of thousands of vertices after thinning is drawn from the
// pixels it covers, found straight from the arrays: the pixels the raster engine covers drawing
// every point without antialiasing, within a pixel, also with a fat pen, in the pseudo-3D view
// and zoomed in.
TEST(Chart, DensePortraitsCoverThePixelsEveryPointDrawnCovers) {
    struct Case {
        const char* name;
        int penWidth;
        bool view3D;
        bool zoomed;
        std::size_t n; // points over the same curve: finer when zoomed in
    } cases[] = {{"thin", 1, false, false, 300'000},
                 {"fat", 2, false, false, 300'000},
                 {"pseudo-3D", 1, true, false, 300'000},
                 {"zoomed", 1, false, true, 1'200'000}};
    for (const Case& c : cases) {
        auto xs = std::make_shared<std::vector<double>>(c.n);
        auto ys = std::make_shared<std::vector<double>>(c.n);
        for (std::size_t k = 0; k < c.n; ++k) {
            const double t = 600.0 * double(k) / double(c.n);
            (*xs)[k] = 0.95 * std::sin(t) * (0.6 + 0.4 * std::cos(0.01 * t));
            (*ys)[k] = 0.95 * std::sin(1.37 * t + 0.3);
        }
        Chart chart;
        chart.resize(800, 600);
        chart.setFixedRange(Qt::Horizontal, -1.01, 1.01);
        chart.setFixedRange(Qt::Vertical, -1.01, 1.01);
        chart.setView3D(c.view3D);
        LineSeries* s = chart.addSeries(Qt::red, PointOrder::Insertion);
        s->setPenWidth(c.penWidth);
        s->showPairs(xs, ValueScale(), ys, ValueScale(), c.n);
        chart.replot();
        if (c.zoomed) {
            const QRect plot = chart.plotArea();
            chart.zoomToRect(QRect(plot.topLeft() + QPoint(plot.width(), plot.height()) / 6,
                                   plot.size() * 2 / 3));
        }
        const QImage dense = chart.picture();
        const QRect plot = chart.plotArea();
        vortane::LinearMap map;
        map.x0 = chart.coordToPixel(Qt::Horizontal, 0);
        map.xs = chart.coordToPixel(Qt::Horizontal, 1) - map.x0;
        map.y0 = chart.coordToPixel(Qt::Vertical, 0);
        map.ys = chart.coordToPixel(Qt::Vertical, 1) - map.y0;
        vortane::SeriesPoints points(false);
        points.showPairs(xs, ValueScale(), ys, ValueScale(), c.n);
        std::size_t vertices = 0;
        for (const QPolygonF& run : vortane::seriesPolylines(points, map, -2, 2, plot, c.penWidth))
            vertices += std::size_t(run.size());
        ASSERT_GT(vertices, 200'000u) << c.name;

        // Every point drawn by the raster engine without antialiasing, shadow first.
        s->setVisible(false);
        QImage every = chart.picture();
        s->setVisible(true);
        QPolygonF all;
        for (std::size_t k = 0; k < c.n; ++k)
            all.append(map((*xs)[k], (*ys)[k]));
        QPainter painter(&every);
        painter.setClipRect(c.view3D ? plot.adjusted(0, -Chart::depth3D, Chart::depth3D, 0) : plot);
        QPen pen(Qt::red, c.penWidth);
        pen.setCosmetic(c.penWidth <= 1);
        const QColor shadow(0xFF, 0xAA, 0xAA);
        if (c.view3D) {
            QPen behind = pen;
            behind.setColor(shadow);
            painter.setPen(behind);
            painter.drawPolyline(all.translated(Chart::depth3D, -Chart::depth3D));
        }
        painter.setPen(pen);
        painter.drawPolyline(all);
        painter.end();

        // The same pixels but for neighbours: as many of them, none more than two pixels away,
        // and more than one only at a few sharp turns, where the raster engine keeps the start
        // of moves too short to draw and cuts the corner.
        const QRect inside = plot.adjusted(2, 2, -2, -2);
        const int covered = countNear(every, Qt::red, inside, 60);
        EXPECT_GT(covered, 20'000) << c.name;
        EXPECT_LT(covered, inside.width() * inside.height() * 8 / 10) << c.name;
        EXPECT_NEAR(countNear(dense, Qt::red, inside, 60), covered, covered / 100.0) << c.name;
        EXPECT_LE(countUnmatched(dense, every, Qt::red, inside), covered / 10'000) << c.name;
        EXPECT_LE(countUnmatched(every, dense, Qt::red, inside), covered / 10'000) << c.name;
        EXPECT_EQ(countUnmatched(dense, every, Qt::red, inside, 150, 2), 0) << c.name;
        EXPECT_EQ(countUnmatched(every, dense, Qt::red, inside, 150, 2), 0) << c.name;
        if (c.view3D) {
            const int behind = countNear(every, shadow, inside, 10);
            EXPECT_GT(behind, 20'000) << c.name;
            EXPECT_NEAR(countNear(dense, shadow, inside, 10), behind, behind / 100.0) << c.name;
        }
    }
}

// A value whose scaled coordinate is beyond the range of doubles lands on 0, out of the values'
// order: its pixel column is drawn from every point, as the same points copied into the series.
TEST(Chart, ValuesBeyondTheScaleLandOnZeroInPlaceAsCopied) {
    const std::size_t n = 60'000;
    auto values = walk(n);
    // Replaces eight values, at 500, 8419 and so on up to 55933, and leaves the long stretches
    // between them as they were.
    for (std::size_t k = 500; k < n; k += 7'919)
        (*values)[k] = 1e300;
    // The factor 1e10 takes 1e300 to 1e310, past the largest double of about 1.8e308, while
    // ordinary values come out as v / 60.
    const ValueScale scale{0.0, 1e10 * 60, 1e10, 0.0}; // v / 60, but 1e300 overflows
    auto inPlaceChart = scheduleLikeChart();
    auto ownChart = scheduleLikeChart();
    LineSeries* inPlace = inPlaceChart->addSeries(Qt::red);
    inPlace->showEvenlySpaced(values, n, 1.0 / double(n), scale);
    // The series reports the overflowed value as y = 0 at its own x, so the copy made from point()
    // below carries the same 0.
    EXPECT_EQ(inPlace->point(500), QPointF(500.0 / double(n), 0.0));
    LineSeries* own = ownChart->addSeries(Qt::red);
    own->addPoints(n, [&](std::size_t k) { return inPlace->point(k); });
    const QImage a = inPlaceChart->picture();
    EXPECT_GT(countNear(a, Qt::red), 2000);
    EXPECT_EQ(countDifferent(a, ownChart->picture()), 0);
}
