#include "common/chart/chart.h"

#include "common/number_text.h"
#include "common/vortane_error.h"

#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRubberBand>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace vortane {

namespace {

QPointF depthOffset() {
    return QPointF(Chart::depth3D, -Chart::depth3D);
}

// The line behind a series in the pseudo-3D view: the series colour washed towards white.
QPen shadowPen(const QPen& pen) {
    QPen shadow = pen;
    const QColor c = pen.color();
    shadow.setColor(
        QColor((c.red() + 2 * 255) / 3, (c.green() + 2 * 255) / 3, (c.blue() + 2 * 255) / 3));
    return shadow;
}

// A dot of the pen's colour, a little wider than the pen.
void drawDot(QPainter* painter, const QPen& pen, const QPointF& at) {
    const double r = pen.widthF() + 1.5;
    painter->setPen(Qt::NoPen);
    painter->setBrush(pen.color());
    painter->drawEllipse(at, r, r);
    painter->setBrush(Qt::NoBrush);
}

QLocale numberLocale() {
    QLocale locale =
        decimalSeparator() == QLatin1Char(',') ? QLocale(QLocale::German) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QRect depthClip(const Chart* chart, QRect rect) {
    if (chart->view3D())
        rect.adjust(0, -Chart::depth3D, Chart::depth3D, 0);
    return rect;
}

// Pixel = origin + coordinate * step, for the linear axes the charts use.
struct LinearMap {
    double x0, xs, y0, ys;
    LinearMap(const QCPAxis* keyAxis, const QCPAxis* valueAxis)
        : x0(keyAxis->coordToPixel(0.0)), xs(keyAxis->coordToPixel(1.0) - x0),
          y0(valueAxis->coordToPixel(0.0)), ys(valueAxis->coordToPixel(1.0) - y0) {}
    QPointF operator()(double key, double value) const { return {x0 + key * xs, y0 + value * ys}; }
};

// Builds the polylines a series is drawn with, leaving out what cannot be seen: points that move
// the pen by less than half a pixel, and segments that lie wholly outside the plot on one side.
// Millions of points thus draw as a few thousand.
class PolylineBuilder {
public:
    PolylineBuilder(const QRect& clip, double penWidth) {
        const double margin = penWidth + 2.0;
        box_ = QRectF(clip).adjusted(-margin, -margin, margin, margin);
    }

    void add(const QPointF& p) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            finish();
            havePrev_ = false;
            return;
        }
        const int code = outcode(p);
        if (havePrev_ && (code & prevCode_)) {
            finish();
            run_.append(p);
        } else if (!run_.isEmpty() && std::abs(p.x() - run_.last().x()) < 0.5 &&
                   std::abs(p.y() - run_.last().y()) < 0.5) {
            pending_ = p;
            hasPending_ = true;
        } else {
            run_.append(p);
            hasPending_ = false;
        }
        prevCode_ = code;
        havePrev_ = true;
    }

    std::vector<QPolygonF> take() {
        finish();
        return std::move(runs_);
    }

private:
    int outcode(const QPointF& p) const {
        return (p.x() < box_.left() ? 1 : 0) | (p.x() > box_.right() ? 2 : 0) |
               (p.y() < box_.top() ? 4 : 0) | (p.y() > box_.bottom() ? 8 : 0);
    }
    void finish() {
        if (hasPending_)
            run_.append(pending_);
        hasPending_ = false;
        if (run_.size() >= 2)
            runs_.push_back(run_);
        run_.clear();
    }

    QRectF box_;
    std::vector<QPolygonF> runs_;
    QPolygonF run_;
    QPointF pending_;
    bool hasPending_ = false;
    int prevCode_ = 0;
    bool havePrev_ = false;
};

// Feeds x-sorted points through one pixel column at a time, passing on only the first, the lowest,
// the highest and the last point of each column (in their order): the same picture as every point,
// at most four points per column.
class ColumnReducer {
public:
    explicit ColumnReducer(PolylineBuilder& out) : out_(out) {}

    void add(const QPointF& p) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            flush();
            out_.add(p);
            return;
        }
        const double column = std::floor(p.x());
        if (n_ == 0 || column != column_) {
            flush();
            column_ = column;
            first_ = low_ = high_ = last_ = p;
            lowAt_ = highAt_ = 0;
            n_ = 1;
            return;
        }
        if (p.y() < low_.y()) {
            low_ = p;
            lowAt_ = n_;
        }
        if (p.y() > high_.y()) {
            high_ = p;
            highAt_ = n_;
        }
        last_ = p;
        ++n_;
    }

    void flush() {
        if (n_ == 0)
            return;
        out_.add(first_);
        if (n_ > 1) {
            const bool lowFirst = lowAt_ <= highAt_;
            const QPointF& a = lowFirst ? low_ : high_;
            const QPointF& b = lowFirst ? high_ : low_;
            const std::size_t aAt = lowFirst ? lowAt_ : highAt_;
            const std::size_t bAt = lowFirst ? highAt_ : lowAt_;
            if (aAt != 0 && aAt != n_ - 1)
                out_.add(a);
            if (bAt != 0 && bAt != n_ - 1 && bAt != aAt)
                out_.add(b);
            out_.add(last_);
        }
        n_ = 0;
    }

private:
    PolylineBuilder& out_;
    double column_ = 0;
    QPointF first_, low_, high_, last_;
    std::size_t lowAt_ = 0, highAt_ = 0, n_ = 0;
};

// Vertices beyond which a curve is drawn without antialiasing.
constexpr qsizetype denseVertices = 200'000;

// Draws a series' polylines, with their shadow behind them in the pseudo-3D view.
void drawRuns(QCPPainter* painter, const Chart* chart, const QPen& pen,
              const std::vector<QPolygonF>& runs) {
    painter->setBrush(Qt::NoBrush);
    // A curve that still has hundreds of thousands of vertices after thinning covers its area
    // densely; smoothing its edges costs seconds there and shows nothing.
    qsizetype vertices = 0;
    for (const QPolygonF& run : runs)
        vertices += run.size();
    if (vertices > denseVertices && !painter->modes().testFlag(QCPPainter::pmVectorized))
        painter->setAntialiasing(false);
    // Thin lines go through the raster engine's fast cosmetic stroker; they look the same.
    QPen line = pen;
    if (line.widthF() <= 1.0 && !painter->modes().testFlag(QCPPainter::pmVectorized))
        line.setCosmetic(true);
    if (chart->view3D()) {
        painter->setPen(shadowPen(line));
        for (const QPolygonF& run : runs)
            painter->drawPolyline(run.translated(depthOffset()));
    }
    painter->setPen(line);
    for (const QPolygonF& run : runs)
        painter->drawPolyline(run);
}

// A series of one point has no segment: it is shown as a dot.
void drawLonePoint(QCPPainter* painter, const Chart* chart, const QPen& pen, const QPointF& at) {
    if (chart->view3D())
        drawDot(painter, shadowPen(pen), at + depthOffset());
    drawDot(painter, pen, at);
}

// A time plot: points sorted by x (QCPGraph keeps them so and finds the visible ones by binary
// search), drawn column by column.
class TimeGraph : public QCPGraph {
public:
    TimeGraph(Chart* chart) : QCPGraph(chart->xAxis, chart->yAxis), chart_(chart) {}

protected:
    QRect clipRect() const override { return depthClip(chart_, QCPGraph::clipRect()); }

    void draw(QCPPainter* painter) override {
        if (mDataContainer->isEmpty() || !mKeyAxis || !mValueAxis)
            return;
        applyDefaultAntialiasingHint(painter);
        const LinearMap map(mKeyAxis.data(), mValueAxis.data());
        if (mDataContainer->size() == 1) {
            const auto it = mDataContainer->constBegin();
            drawLonePoint(painter, chart_, mPen, map(it->key, it->value));
            return;
        }
        const QCPRange keys = mKeyAxis->range();
        PolylineBuilder builder(QCPGraph::clipRect(), mPen.widthF());
        ColumnReducer columns(builder);
        const auto end = mDataContainer->findEnd(keys.upper);
        for (auto it = mDataContainer->findBegin(keys.lower); it != end; ++it)
            columns.add(map(it->key, it->value));
        columns.flush();
        drawRuns(painter, chart_, mPen, builder.take());
    }

private:
    Chart* chart_;
};

// A curve whose points keep their insertion order (portraits): QCPCurve with the same thinned
// drawing as the time plots.
class OrderedCurve : public QCPCurve {
public:
    OrderedCurve(Chart* chart) : QCPCurve(chart->xAxis, chart->yAxis), chart_(chart) {}

protected:
    QRect clipRect() const override { return depthClip(chart_, QCPCurve::clipRect()); }

    void draw(QCPPainter* painter) override {
        if (mDataContainer->isEmpty() || !mKeyAxis || !mValueAxis)
            return;
        applyDefaultAntialiasingHint(painter);
        const LinearMap map(mKeyAxis.data(), mValueAxis.data());
        if (mDataContainer->size() == 1) {
            const auto it = mDataContainer->constBegin();
            drawLonePoint(painter, chart_, mPen, map(it->key, it->value));
            return;
        }
        PolylineBuilder builder(QCPCurve::clipRect(), mPen.widthF());
        for (auto it = mDataContainer->constBegin(); it != mDataContainer->constEnd(); ++it)
            builder.add(map(it->key, it->value));
        drawRuns(painter, chart_, mPen, builder.take());
    }

private:
    Chart* chart_;
};

} // namespace

// The walls of the pseudo-3D view (background layer), and the frame of the plot area with the
// axes drawn through its middle (axes layer).
class ChartDecorations : public QCPLayerable {
public:
    enum Kind { Walls, Axes };
    ChartDecorations(Chart* chart, Kind kind)
        : QCPLayerable(chart,
                       kind == Walls ? QStringLiteral("background") : QStringLiteral("axes")),
          chart_(chart), kind_(kind) {}

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override {
        painter->setAntialiasing(false);
    }

    void draw(QCPPainter* painter) override {
        const QRect r = chart_->axisRect()->rect();
        if (r.isEmpty())
            return;
        if (kind_ == Walls)
            drawWalls(painter, r);
        else
            drawAxes(painter, r);
    }

private:
    void drawWalls(QCPPainter* painter, const QRect& r) {
        if (!chart_->view3D())
            return;
        const QPointF d = depthOffset();
        const QRectF front(r);
        const QPolygonF back = QPolygonF(front).translated(d);
        const QPolygonF left(
            {front.topLeft(), front.topLeft() + d, front.bottomLeft() + d, front.bottomLeft()});
        const QPolygonF floor({front.bottomLeft(), front.bottomRight(), front.bottomRight() + d,
                               front.bottomLeft() + d});
        painter->setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
        painter->setBrush(QColor(0xF4, 0xF4, 0xF4));
        painter->drawPolygon(back);
        painter->setBrush(QColor(0xE6, 0xE6, 0xE6));
        painter->drawPolygon(left);
        painter->setBrush(QColor(0xD8, 0xD8, 0xD8));
        painter->drawPolygon(floor);
        painter->setBrush(Qt::NoBrush);
    }

    void drawAxes(QCPPainter* painter, const QRect& r) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 0));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->setPen(QPen(Qt::black, 0));
        const int tick = 3;
        if (chart_->axisThroughMiddle(Qt::Horizontal) && chart_->axisVisible(Qt::Horizontal)) {
            const double y = r.top() + r.height() / 2.0;
            painter->drawLine(QLineF(r.left(), y, r.right(), y));
            for (double t : chart_->xAxis->tickVector()) {
                const double x = chart_->xAxis->coordToPixel(t);
                if (x >= r.left() && x <= r.right())
                    painter->drawLine(QLineF(x, y - tick, x, y + tick));
            }
        }
        if (chart_->axisThroughMiddle(Qt::Vertical) && chart_->axisVisible(Qt::Vertical)) {
            const double x = r.left() + r.width() / 2.0;
            painter->drawLine(QLineF(x, r.top(), x, r.bottom()));
            for (double t : chart_->yAxis->tickVector()) {
                const double y = chart_->yAxis->coordToPixel(t);
                if (y >= r.top() && y <= r.bottom())
                    painter->drawLine(QLineF(x - tick, y, x + tick, y));
            }
        }
    }

    Chart* chart_;
    Kind kind_;
};

// ---------------------------------------------------------------------------------------------
// LineSeries

LineSeries::LineSeries(Chart* chart, QCPAbstractPlottable* plottable, PointOrder order)
    : chart_(chart), plottable_(plottable), order_(order) {}

LineSeries::~LineSeries() = default;

QString LineSeries::title() const {
    return plottable_->name();
}

void LineSeries::setTitle(const QString& title) {
    plottable_->setName(title);
    // Rebuilt in series order, so the legend lists the series as they were added.
    chart_->legend->clearItems();
    for (const auto& s : chart_->series_)
        if (!s->title().trimmed().isEmpty())
            s->plottable_->addToLegend();
    chart_->showLegendIfFilled();
    chart_->requestReplot();
}

QColor LineSeries::color() const {
    return plottable_->pen().color();
}

void LineSeries::setColor(const QColor& color) {
    QPen pen = plottable_->pen();
    pen.setColor(color);
    plottable_->setPen(pen);
    chart_->requestReplot();
}

int LineSeries::penWidth() const {
    return plottable_->pen().width();
}

void LineSeries::setPenWidth(int width) {
    QPen pen = plottable_->pen();
    pen.setWidth(std::max(1, width));
    plottable_->setPen(pen);
    chart_->requestReplot();
}

std::size_t LineSeries::count() const {
    return static_cast<std::size_t>(plottable_->interface1D()->dataCount());
}

QPointF LineSeries::point(std::size_t i) const {
    const int index = static_cast<int>(i);
    if (order_ == PointOrder::AscendingX) {
        const auto it = static_cast<QCPGraph*>(plottable_)->data()->at(index);
        return {it->key, it->value};
    }
    const auto it = static_cast<QCPCurve*>(plottable_)->data()->at(index);
    return {it->key, it->value};
}

void LineSeries::clear() {
    if (order_ == PointOrder::AscendingX)
        static_cast<QCPGraph*>(plottable_)->data()->clear();
    else
        static_cast<QCPCurve*>(plottable_)->data()->clear();
    chart_->requestReplot();
}

void LineSeries::addPoint(double x, double y) {
    if (order_ == PointOrder::AscendingX)
        static_cast<QCPGraph*>(plottable_)->data()->add(QCPGraphData(x, y));
    else
        static_cast<QCPCurve*>(plottable_)
            ->data()
            ->add(QCPCurveData(static_cast<double>(count()), x, y));
    chart_->paintNewSegment(*this);
}

void LineSeries::addPoints(std::size_t n, const std::function<QPointF(std::size_t)>& pointAt) {
    if (n == 0)
        return;
    if (order_ == PointOrder::AscendingX) {
        QVector<QCPGraphData> data;
        data.reserve(static_cast<qsizetype>(n));
        bool sorted = true;
        double last = -std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < n; ++k) {
            const QPointF p = pointAt(k);
            sorted = sorted && !(p.x() < last);
            last = p.x();
            data.append(QCPGraphData(p.x(), p.y()));
        }
        static_cast<QCPGraph*>(plottable_)->data()->add(data, sorted);
    } else {
        QVector<QCPCurveData> data;
        data.reserve(static_cast<qsizetype>(n));
        const double t0 = static_cast<double>(count());
        for (std::size_t k = 0; k < n; ++k) {
            const QPointF p = pointAt(k);
            data.append(QCPCurveData(t0 + static_cast<double>(k), p.x(), p.y()));
        }
        static_cast<QCPCurve*>(plottable_)->data()->add(data, true);
    }
    chart_->requestReplot();
}

QCPAbstractPlottable* LineSeries::plottable() const {
    return plottable_;
}

QPointF LineSeries::lastPixel(std::size_t fromEnd) const {
    const QPointF p = point(count() - 1 - fromEnd);
    return plottable_->coordsToPixels(p.x(), p.y());
}

// ---------------------------------------------------------------------------------------------
// Chart

Chart::Chart(QWidget* parent) : QCustomPlot(parent) {
    setLocale(numberLocale());
    setAutoAddPlottableToLegend(false);
    legend->setVisible(false);
    hState_.fixed = QCPRange(0.0, 1.0);
    vState_.fixed = QCPRange(-1.0, 1.0);
    xAxis->setRange(hState_.fixed);
    yAxis->setRange(vState_.fixed);
    walls_ = new ChartDecorations(this, ChartDecorations::Walls);
    frame_ = new ChartDecorations(this, ChartDecorations::Axes);
    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);
    rubberBand_->hide();
    // Every full redraw paints all points from the data, so the segments painted since are
    // no longer needed.
    connect(this, &QCustomPlot::afterReplot, this, &Chart::clearTrail);
    // The zoom rectangle is a rubber band of its own: the overlay layer needs no buffer.
    if (QCPLayer* overlay = layer(QStringLiteral("overlay")))
        overlay->setMode(QCPLayer::lmLogical);
}

Chart::~Chart() = default;

LineSeries* Chart::addSeries(const QColor& color, PointOrder order) {
    QCPAbstractPlottable* plottable = nullptr;
    if (order == PointOrder::AscendingX)
        plottable = new TimeGraph(this);
    else
        plottable = new OrderedCurve(this);
    plottable->setPen(QPen(color, 1));
    plottable->setName(QStringLiteral(" "));
    series_.push_back(std::unique_ptr<LineSeries>(new LineSeries(this, plottable, order)));
    requestReplot();
    return series_.back().get();
}

QCPAxis* Chart::axis(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? xAxis : yAxis;
}

void Chart::setFixedRange(Qt::Orientation orientation, double lower, double upper) {
    state(orientation).fixed = QCPRange(lower, upper);
    if (!zoomed_)
        axis(orientation)->setRange(lower, upper);
    requestReplot();
}

QCPRange Chart::fixedRange(Qt::Orientation orientation) const {
    return state(orientation).fixed;
}

void Chart::applyAxisLook(Qt::Orientation orientation) {
    const AxisState& st = state(orientation);
    QCPAxis* a = axis(orientation);
    a->setVisible(st.visible);
    a->setTickLabels(st.labels);
    // Along the edge the axis draws itself; through the middle the decorations draw it.
    const QPen pen = st.middle ? QPen(Qt::NoPen) : QPen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap);
    a->setBasePen(pen);
    a->setTickPen(pen);
    a->setSubTickPen(pen);
    requestReplot();
}

void Chart::setAxisVisible(Qt::Orientation orientation, bool visible) {
    state(orientation).visible = visible;
    applyAxisLook(orientation);
}

bool Chart::axisVisible(Qt::Orientation orientation) const {
    return state(orientation).visible;
}

void Chart::setAxisLabelsVisible(Qt::Orientation orientation, bool visible) {
    state(orientation).labels = visible;
    applyAxisLook(orientation);
}

bool Chart::axisLabelsVisible(Qt::Orientation orientation) const {
    return state(orientation).labels;
}

void Chart::setAxisThroughMiddle(Qt::Orientation orientation, bool middle) {
    state(orientation).middle = middle;
    applyAxisLook(orientation);
}

bool Chart::axisThroughMiddle(Qt::Orientation orientation) const {
    return state(orientation).middle;
}

void Chart::setTitleText(const QString& text) {
    titleText_ = text;
    if (titleElement_)
        titleElement_->setText(text);
    requestReplot();
}

void Chart::setTitleVisible(bool visible) {
    if (visible && !titleElement_) {
        plotLayout()->insertRow(0);
        QFont f = font();
        f.setPointSize(f.pointSize() + 2);
        f.setBold(true);
        titleElement_ = new QCPTextElement(this, titleText_, f);
        plotLayout()->addElement(0, 0, titleElement_);
    } else if (!visible && titleElement_) {
        plotLayout()->remove(titleElement_);
        plotLayout()->simplify();
        titleElement_ = nullptr;
    }
    requestReplot();
}

void Chart::setLegendVisible(bool visible) {
    legendWanted_ = visible;
    showLegendIfFilled();
    requestReplot();
}

bool Chart::legendVisible() const {
    return legendWanted_;
}

void Chart::showLegendIfFilled() {
    // An empty legend would be a bare frame in the corner of the chart.
    legend->setVisible(legendWanted_ && legend->itemCount() > 0);
}

void Chart::setView3D(bool on) {
    view3D_ = on;
    // The walls need room above and right of the plot area.
    const int m = 15;
    axisRect()->setMinimumMargins(on ? QMargins(m, m + depth3D, m + depth3D, m)
                                     : QMargins(m, m, m, m));
    requestReplot();
}

void Chart::zoomToRect(const QRect& pixels) {
    const QRect r = pixels.normalized() & axisRect()->rect();
    if (r.width() < minimumZoomPixels || r.height() < minimumZoomPixels)
        return;
    xAxis->setRange(xAxis->pixelToCoord(r.left()), xAxis->pixelToCoord(r.right()));
    yAxis->setRange(yAxis->pixelToCoord(r.bottom()), yAxis->pixelToCoord(r.top()));
    zoomed_ = true;
    requestReplot();
    emit zoomed();
}

void Chart::undoZoom() {
    xAxis->setRange(hState_.fixed);
    yAxis->setRange(vState_.fixed);
    zoomed_ = false;
    requestReplot();
    emit zoomUndone();
}

void Chart::requestReplot() {
    replot(QCustomPlot::rpQueuedReplot);
}

QImage Chart::picture() {
    exporting_ = true;
    QImage image = toPixmap(width(), height()).toImage();
    exporting_ = false;
    // Captions that a page places on the chart belong to the picture as the user sees it.
    QPainter painter(&image);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != rubberBand_ && child->isVisibleTo(this))
            child->render(&painter, child->pos(), QRegion(), QWidget::DrawChildren);
    return image;
}

void Chart::updateLayout() {
    // A hidden widget gets no resize event, yet pictures and tests look at its layout.
    if (!exporting_ && mViewport != rect())
        setViewport(rect());
    QCustomPlot::updateLayout();
}

void Chart::saveBmp(const QString& path) {
    const QImage image = picture().convertToFormat(QImage::Format_RGB888);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Cannot create file \"%1\". %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    if (!image.save(&file, "BMP") || !file.commit())
        throw Error(QStringLiteral("Cannot write file \"%1\". %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
}

void Chart::print() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw Error(QStringLiteral("There is no default printer currently selected"));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printTo(printer);
}

void Chart::printTo(QPrinter& printer) {
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    QCPPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Printing failed: the printer \"%1\" could not be started")
                        .arg(printer.printerName()));
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double scale = std::min(page.width() / w, page.height() / h);
    painter.translate((page.width() - w * scale) / 2.0, (page.height() - h * scale) / 2.0);
    painter.scale(scale, scale);
    exporting_ = true;
    toPainter(&painter, w, h);
    exporting_ = false;
    if (!painter.end())
        throw Error(QStringLiteral("Printing failed"));
}

QRect Chart::plotClipRect() const {
    return depthClip(this, axisRect()->rect());
}

void Chart::paintNewSegment(const LineSeries& series) {
    if (!isVisible()) {
        staleWhileHidden_ = true;
        series.trailHasPen_ = false;
        return;
    }
    // A full redraw is on its way and will draw the point with all the others.
    if (mReplotQueued || mReplotting || series.count() == 0 ||
        !series.plottable_->realVisibility()) {
        series.trailHasPen_ = false;
        return;
    }

    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (trail_.size() != pixels) {
        trail_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        trail_.setDevicePixelRatio(dpr);
        trail_.fill(Qt::transparent);
    }
    QPainter painter(&trail_);
    painter.setRenderHint(QPainter::Antialiasing, series.plottable_->antialiased());
    QRegion clip(plotClipRect());
    if (legend->realVisibility())
        clip -= legend->outerRect();
    painter.setClipRegion(clip);

    QPen pen = series.plottable_->pen();
    const QPointF b = series.lastPixel(0);
    QRectF dirty(b, b);
    if (series.count() == 1) {
        if (view3D_)
            drawDot(&painter, shadowPen(pen), b + depthOffset());
        drawDot(&painter, pen, b);
        series.trailPen_ = b;
        series.trailHasPen_ = true;
    } else {
        // Antialiased segments shorter than a pixel would pile up their edges into a bolder line
        // than the full redraw draws: the pen moves only once it has gone a whole pixel, and
        // flat caps keep neighbouring segments from overlapping.
        const QPointF a = series.trailHasPen_ ? series.trailPen_ : series.lastPixel(1);
        series.trailHasPen_ = true;
        if (std::abs(b.x() - a.x()) < 1.0 && std::abs(b.y() - a.y()) < 1.0) {
            series.trailPen_ = a;
            return;
        }
        series.trailPen_ = b;
        pen.setCapStyle(Qt::FlatCap);
        pen.setCosmetic(pen.widthF() <= 1.0);
        dirty = QRectF(a, b).normalized();
        if (view3D_) {
            painter.setPen(shadowPen(pen));
            painter.drawLine(QLineF(a, b).translated(depthOffset()));
        }
        painter.setPen(pen);
        painter.drawLine(QLineF(a, b));
    }
    painter.end();
    trailEmpty_ = false;
    if (view3D_)
        dirty = dirty.united(dirty.translated(depthOffset()));
    const int grow = static_cast<int>(std::ceil(pen.widthF())) + 3;
    update(dirty.toAlignedRect().adjusted(-grow, -grow, grow, grow));
}

void Chart::clearTrail() {
    for (const auto& s : series_)
        s->trailHasPen_ = false;
    if (!trailEmpty_)
        trail_.fill(Qt::transparent);
    trailEmpty_ = true;
}

void Chart::paintEvent(QPaintEvent* event) {
    QCustomPlot::paintEvent(event);
    if (!trailEmpty_) {
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), trail_);
    }
}

void Chart::showEvent(QShowEvent* event) {
    QCustomPlot::showEvent(event);
    if (staleWhileHidden_) {
        staleWhileHidden_ = false;
        requestReplot();
    }
}

void Chart::mousePressEvent(QMouseEvent* event) {
    if (zoomAllowed_ && event->button() == Qt::LeftButton) {
        dragging_ = true;
        pressPos_ = event->position().toPoint();
        rubberBand_->setGeometry(QRect(pressPos_, QSize()));
        rubberBand_->show();
        event->accept();
        return;
    }
    QCustomPlot::mousePressEvent(event);
}

void Chart::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        rubberBand_->setGeometry(QRect(pressPos_, event->position().toPoint()).normalized());
        event->accept();
        return;
    }
    QCustomPlot::mouseMoveEvent(event);
}

void Chart::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        rubberBand_->hide();
        const QPoint end = event->position().toPoint();
        const QPoint move = end - pressPos_;
        // Dragging down and right zooms in; dragging back up or left undoes the zoom.
        if (move.x() > 0 && move.y() > 0)
            zoomToRect(QRect(pressPos_, end));
        else if (move.x() <= -minimumZoomPixels || move.y() <= -minimumZoomPixels)
            undoZoom();
        event->accept();
        return;
    }
    QCustomPlot::mouseReleaseEvent(event);
}

} // namespace vortane
