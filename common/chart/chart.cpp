#include "common/chart/chart.h"

#include "common/chart/fading_trail.h"
#include "common/chart/series_plot.h"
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

QLocale numberLocale() {
    QLocale locale =
        decimalSeparator() == QLatin1Char(',') ? QLocale(QLocale::German) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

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

LineSeries::LineSeries(Chart* chart, SeriesPlot* plot, PointOrder order)
    : chart_(chart), plot_(plot), order_(order) {}

QString LineSeries::title() const {
    return plot_->name();
}

void LineSeries::setTitle(const QString& title) {
    plot_->setName(title);
    // Rebuilt in series order, so the legend lists the series as they were added.
    chart_->legend->clearItems();
    for (const auto& s : chart_->series_)
        if (!s->title().trimmed().isEmpty())
            s->plot_->addToLegend();
    chart_->showLegendIfFilled();
    chart_->requestReplot();
}

QColor LineSeries::color() const {
    return plot_->pen().color();
}

void LineSeries::setColor(const QColor& color) {
    QPen pen = plot_->pen();
    pen.setColor(color);
    plot_->setPen(pen);
    chart_->requestReplot();
}

int LineSeries::penWidth() const {
    return plot_->pen().width();
}

void LineSeries::setPenWidth(int width) {
    QPen pen = plot_->pen();
    pen.setWidth(std::max(1, width));
    plot_->setPen(pen);
    chart_->requestReplot();
}

std::size_t LineSeries::count() const {
    return plot_->points().size();
}

QPointF LineSeries::point(std::size_t i) const {
    return plot_->points().at(i);
}

void LineSeries::clear() {
    plot_->points().clear();
    chart_->requestReplot();
}

void LineSeries::addPoint(double x, double y) {
    plot_->points().append(QPointF(x, y));
    chart_->paintNewSegment(*this);
}

void LineSeries::addPoints(std::size_t n, const std::function<QPointF(std::size_t)>& pointAt) {
    if (n == 0)
        return;
    plot_->points().append(n, pointAt);
    chart_->requestReplot();
}

void LineSeries::showEvenlySpaced(SharedValues values, std::size_t count, double step,
                                  ValueScale scale) {
    plot_->points().showEvenlySpaced(std::move(values), count, step, scale);
    chart_->requestReplot();
}

void LineSeries::showPairs(SharedValues xValues, ValueScale xScale, SharedValues yValues,
                           ValueScale yScale, std::size_t count) {
    plot_->points().showPairs(std::move(xValues), xScale, std::move(yValues), yScale, count);
    chart_->requestReplot();
}

void LineSeries::setFadingTrail(bool on) {
    if (plot_->faded() == on)
        return;
    // The curve drawn so far changes its tone: one full redraw, after which the new points are
    // painted one by one again.
    plot_->setFaded(on);
    chart_->requestReplot();
}

bool LineSeries::fadingTrail() const {
    return plot_->faded();
}

QCPAbstractPlottable* LineSeries::plottable() const {
    return plot_;
}

QPointF LineSeries::lastPixel(std::size_t fromEnd) const {
    return plot_->pixelOf(count() - 1 - fromEnd);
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
    auto* plot = new SeriesPlot(this, order == PointOrder::AscendingX);
    plot->setPen(QPen(color, 1));
    plot->setName(QStringLiteral(" "));
    series_.push_back(std::unique_ptr<LineSeries>(new LineSeries(this, plot, order)));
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
    QPainter painter(&image);
    paintFadingTrails(painter);
    // Captions that a page places on the chart belong to the picture as the user sees it.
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
    QRect rect = axisRect()->rect();
    if (view3D_)
        rect.adjust(0, -depth3D, depth3D, 0);
    return rect;
}

void Chart::paintNewSegment(const LineSeries& series) {
    if (!isVisible()) {
        staleWhileHidden_ = true;
        series.trailHasPen_ = false;
        return;
    }
    // A full redraw is on its way and will draw the point with all the others.
    if (mReplotQueued || mReplotting || series.count() == 0 || !series.plot_->realVisibility()) {
        series.trailHasPen_ = false;
        return;
    }
    const QPointF b = series.lastPixel(0);
    if (series.count() == 1) {
        // The marker of a lone point is drawn over the chart until the next point replaces it.
        series.trailPen_ = b;
        series.trailHasPen_ = true;
        update(liveMarkerRect(series));
        return;
    }
    if (series.count() == 2 && series.drawnCount_ == 1) {
        // The last full redraw drew the first point as a marker: only a redraw takes it away.
        requestReplot();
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
    painter.setRenderHint(QPainter::Antialiasing, series.plot_->antialiased());
    QRegion clip(plotClipRect());
    if (legend->realVisibility())
        clip -= legend->outerRect();
    painter.setClipRegion(clip);

    QPen pen = series.plot_->linePen();
    if (series.count() == 2)
        update(liveMarkerRect(series));
    // Every fading segment takes a new tone with each point.
    if (showsFadingTrail(series))
        updateFadingTrail(series);
    // Antialiased segments shorter than a pixel would pile up their edges into a bolder line
    // than the full redraw draws: the pen moves only once it has gone a whole pixel, and flat
    // caps keep neighbouring segments from overlapping.
    const QPointF a = series.trailHasPen_ ? series.trailPen_ : series.lastPixel(1);
    series.trailHasPen_ = true;
    if (std::abs(b.x() - a.x()) < 1.0 && std::abs(b.y() - a.y()) < 1.0) {
        series.trailPen_ = a;
        return;
    }
    series.trailPen_ = b;
    pen.setCapStyle(Qt::FlatCap);
    pen.setCosmetic(pen.widthF() <= 1.0);
    QRectF dirty = QRectF(a, b).normalized();
    if (view3D_) {
        painter.setPen(shadowPen(pen));
        painter.drawLine(QLineF(a, b).translated(depthOffset()));
    }
    painter.setPen(pen);
    painter.drawLine(QLineF(a, b));
    painter.end();
    trailEmpty_ = false;
    if (view3D_)
        dirty = dirty.united(dirty.translated(depthOffset()));
    const int grow = static_cast<int>(std::ceil(pen.widthF())) + 3;
    update(dirty.toAlignedRect().adjusted(-grow, -grow, grow, grow));
}

bool Chart::showsFadingTrail(const LineSeries& series) const {
    return series.plot_->faded() && series.count() >= 2 && series.plot_->realVisibility();
}

void Chart::paintFadingTrails(QPainter& painter) const {
    QRegion clip(plotClipRect());
    if (legend->realVisibility())
        clip -= legend->outerRect();
    const QPointF depth = depthOffset();
    for (const auto& s : series_) {
        if (!showsFadingTrail(*s))
            continue;
        painter.save();
        painter.setClipRegion(clip);
        painter.setRenderHint(QPainter::Antialiasing, s->plot_->antialiased());
        drawFadingTrail(
            &painter, s->plot_->pen(), s->count(),
            [&series = *s](std::size_t fromEnd) { return series.lastPixel(fromEnd); },
            view3D_ ? &depth : nullptr);
        painter.restore();
    }
}

void Chart::updateFadingTrail(const LineSeries& series) {
    const QPointF depth = depthOffset();
    const QRectF bounds = fadingTrailBounds(
        series.plot_->pen(), series.count(),
        [&series](std::size_t fromEnd) { return series.lastPixel(fromEnd); },
        view3D_ ? &depth : nullptr);
    update(bounds.toAlignedRect());
}

bool Chart::showsLiveMarker(const LineSeries& series) const {
    return series.count() == 1 && series.drawnCount_ != 1 && series.plot_->realVisibility();
}

QRect Chart::liveMarkerRect(const LineSeries& series) const {
    const QPointF at = series.plot_->pixelOf(0);
    const int r = static_cast<int>(std::ceil(markerRadius(series.plot_->pen()))) + 2;
    QRect rect = QRectF(at, at).toAlignedRect().adjusted(-r, -r, r, r);
    if (view3D_)
        rect = rect.united(rect.translated(depth3D, -depth3D));
    return rect;
}

void Chart::clearTrail() {
    for (const auto& s : series_) {
        s->trailHasPen_ = false;
        s->drawnCount_ = s->count();
    }
    if (!trailEmpty_)
        trail_.fill(Qt::transparent);
    trailEmpty_ = true;
}

void Chart::paintEvent(QPaintEvent* event) {
    QCustomPlot::paintEvent(event);
    const bool markers = std::any_of(series_.begin(), series_.end(),
                                     [this](const auto& s) { return showsLiveMarker(*s); });
    const bool fading = std::any_of(series_.begin(), series_.end(),
                                    [this](const auto& s) { return showsFadingTrail(*s); });
    if (trailEmpty_ && !markers && !fading)
        return;
    QPainter painter(this);
    if (!trailEmpty_)
        painter.drawImage(QPointF(0, 0), trail_);
    if (fading)
        paintFadingTrails(painter);
    if (!markers)
        return;
    for (const auto& s : series_) {
        if (!showsLiveMarker(*s))
            continue;
        // As the full redraw clips it: the plot area widened by the marker, under the legend.
        const int r = static_cast<int>(std::ceil(markerRadius(s->plot_->pen()))) + 1;
        QRegion clip(plotClipRect().adjusted(-r, -r, r, r));
        if (legend->realVisibility())
            clip -= legend->outerRect();
        painter.setClipRegion(clip);
        painter.setRenderHint(QPainter::Antialiasing, s->plot_->antialiased());
        drawMarker(&painter, s->plot_->pen(), s->plot_->pixelOf(0), view3D_);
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
