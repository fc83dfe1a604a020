#include "common/chart/chart.h"

#include "common/atomic_file.h"
#include "common/chart/fading_trail.h"
#include "common/chart/series_plot.h"
#include "common/interface_language.h"
#include "common/number_text.h"
#include "common/vortane_error.h"

#include <qcustomplot.h>

#include <QCoreApplication>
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

// The German locale serves only for its decimal comma. Without group separators 1234.5 reads
// 1234,5 and not 1.234,5. The constructor asks for it once, so a chart keeps the separator it was
// built with.
QLocale numberLocale() {
    QLocale locale =
        decimalSeparator() == QLatin1Char(',') ? QLocale(QLocale::German) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

// The QCustomPlot widget of a chart, filling it. It paints, with what the chart paints over it;
// the mouse goes through it to the chart, which hands on what it does not use itself.
class Chart::Plot : public QCustomPlot {
public:
    explicit Plot(Chart* chart) : QCustomPlot(chart), chart_(chart) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    /// The title above the plot area while it is shown.
    QCPTextElement* title = nullptr;

    /// Whether a full redraw is queued or running.
    bool replotPending() const { return mReplotQueued || mReplotting; }
    /// QCustomPlot's own size hints.
    QSize plotSizeHint() const { return QCustomPlot::sizeHint(); }
    /// QCustomPlot's own minimum size hint.
    QSize plotMinimumSizeHint() const { return QCustomPlot::minimumSizeHint(); }
    /// QCustomPlot's own painting.
    void paintPlot(QPaintEvent* event) { QCustomPlot::paintEvent(event); }
    /// QCustomPlot's own handling of a mouse press on the chart.
    void press(QMouseEvent* event) { QCustomPlot::mousePressEvent(event); }
    /// QCustomPlot's own handling of a mouse move on the chart.
    void move(QMouseEvent* event) { QCustomPlot::mouseMoveEvent(event); }
    /// QCustomPlot's own handling of a mouse release on the chart.
    void release(QMouseEvent* event) { QCustomPlot::mouseReleaseEvent(event); }
    /// QCustomPlot's own handling of a double click on the chart.
    void doubleClick(QMouseEvent* event) { QCustomPlot::mouseDoubleClickEvent(event); }
    /// QCustomPlot's own handling of the wheel on the chart.
    void wheel(QWheelEvent* event) { QCustomPlot::wheelEvent(event); }

protected:
    void paintEvent(QPaintEvent* event) override { chart_->paintPlot(event); }

    void updateLayout() override {
        // A hidden widget gets no resize event, yet pictures and tests look at its layout.
        if (!isVisible() && geometry() != chart_->rect())
            setGeometry(chart_->rect());
        if (!chart_->exporting_ && mViewport != rect())
            setViewport(rect());
        QCustomPlot::updateLayout();
    }

private:
    Chart* chart_;
};

// The walls of the pseudo-3D view (background layer), and the frame of the plot area with the
// axes drawn through its middle (axes layer).
class ChartDecorations : public QCPLayerable {
public:
    enum Kind { Walls, Axes };
    ChartDecorations(Chart* chart, Kind kind)
        : QCPLayerable(chart->plot_,
                       kind == Walls ? QStringLiteral("background") : QStringLiteral("axes")),
          chart_(chart), kind_(kind) {}

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override {
        // Frame, axes and ticks are horizontal or vertical lines, which antialiasing could smear
        // over two rows of pixels.
        painter->setAntialiasing(false);
    }

    void draw(QCPPainter* painter) override {
        const QRect r = chart_->plotArea();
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
        // The back wall is the plot rectangle moved by the depth offset; the left wall and the
        // floor are parallelograms that join its edges to the front ones.
        const QPolygonF back = QPolygonF(front).translated(d);
        const QPolygonF left(
            {front.topLeft(), front.topLeft() + d, front.bottomLeft() + d, front.bottomLeft()});
        const QPolygonF floor({front.bottomLeft(), front.bottomRight(), front.bottomRight() + d,
                               front.bottomLeft() + d});
        // A pen of width 0 is cosmetic in Qt: it stays one device pixel wide whatever the
        // painter's scale.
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
            for (double t : chart_->plot_->xAxis->tickVector()) {
                const double x = chart_->plot_->xAxis->coordToPixel(t);
                if (x >= r.left() && x <= r.right())
                    painter->drawLine(QLineF(x, y - tick, x, y + tick));
            }
        }
        if (chart_->axisThroughMiddle(Qt::Vertical) && chart_->axisVisible(Qt::Vertical)) {
            const double x = r.left() + r.width() / 2.0;
            painter->drawLine(QLineF(x, r.top(), x, r.bottom()));
            for (double t : chart_->plot_->yAxis->tickVector()) {
                const double y = chart_->plot_->yAxis->coordToPixel(t);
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
    chart_->plot_->legend->clearItems();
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

QPen LineSeries::pen() const {
    return plot_->pen();
}

int LineSeries::penWidth() const {
    return plot_->pen().width();
}

void LineSeries::setPenWidth(int width) {
    QPen pen = plot_->pen();
    // Width 0 would turn the pen cosmetic and a negative width is not valid in Qt, so 0 and -2
    // both become 1.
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

QPointF LineSeries::pixel(std::size_t i) const {
    return plot_->pixelOf(i);
}

void LineSeries::clear() {
    plot_->points().clear();
    // Until the queued replot has run, paintNewSegment paints nothing, so points added right after
    // a clear are not joined to the old curve.
    chart_->requestReplot();
}

void LineSeries::addPoint(double x, double y) {
    if (chart_->gathering_) {
        // A point that a series sorted by x inserts before its end is painted at once, the
        // gathered ones first: a segment is always painted between the points that were the
        // last two when it came.
        if (order_ == PointOrder::Insertion || count() == 0 || !(x < point(count() - 1).x())) {
            if (!gathered_) {
                gathered_ = true;
                gatheredFrom_ = count();
                chart_->gatheredAny_ = true;
            }
            plot_->points().append(QPointF(x, y));
            return;
        }
        chart_->paintGathered();
    }
    plot_->points().append(QPointF(x, y));
    chart_->paintNewSegment(*this);
}

void LineSeries::addPoints(std::size_t n, const std::function<QPointF(std::size_t)>& pointAt) {
    if (n == 0)
        return;
    plot_->points().append(n, pointAt);
    // One redraw for the whole batch instead of a segment for each point.
    chart_->requestReplot();
}

void LineSeries::showEvenlySpaced(SharedValues values, std::size_t count, double step,
                                  ValueScale scale) {
    plot_->points().showEvenlySpaced(std::move(values), count, step, scale);
    // Any point of the curve may have changed, so a segment at its end would not do.
    chart_->requestReplot();
}

void LineSeries::showPairs(SharedValues xValues, ValueScale xScale, SharedValues yValues,
                           ValueScale yScale, std::size_t count) {
    plot_->points().showPairs(std::move(xValues), xScale, std::move(yValues), yScale, count);
    chart_->requestReplot();
}

void LineSeries::showEvenlySpaced(SharedSource values, std::size_t count, double step,
                                  ValueScale scale) {
    plot_->points().showEvenlySpaced(std::move(values), count, step, scale);
    chart_->requestReplot();
}

void LineSeries::showPairs(SharedSource xValues, ValueScale xScale, SharedSource yValues,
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

void LineSeries::setVisible(bool visible) {
    plot_->setVisible(visible);
    chart_->requestReplot();
}

bool LineSeries::isVisible() const {
    return plot_->visible();
}

void LineSeries::setAntialiased(bool on) {
    plot_->setAntialiased(on);
    chart_->requestReplot();
}

bool LineSeries::antialiased() const {
    return plot_->antialiased();
}

const SeriesPoints& LineSeries::points() const {
    return plot_->points();
}

// Counts back from the newest point: with 5 points, 0 gives index 4 and 1 gives index 3. The
// argument must be less than count(), because the unsigned subtraction would wrap around
// otherwise.
QPointF LineSeries::lastPixel(std::size_t fromEnd) const {
    return plot_->pixelOf(count() - 1 - fromEnd);
}

// ---------------------------------------------------------------------------------------------
// Chart

Chart::Chart(QWidget* parent) : QWidget(parent) {
    // The chart takes the mouse as the plot widget would.
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    // Captions placed on the chart write numbers as its axes do.
    setLocale(numberLocale());
    plot_ = new Plot(this);
    plot_->setGeometry(rect());
    plot_->setLocale(numberLocale());
    plot_->setAutoAddPlottableToLegend(false);
    plot_->legend->setVisible(false);
    hState_.fixed = ChartRange{0.0, 1.0};
    vState_.fixed = ChartRange{-1.0, 1.0};
    plot_->xAxis->setRange(QCPRange(0.0, 1.0));
    plot_->yAxis->setRange(QCPRange(-1.0, 1.0));
    walls_ = new ChartDecorations(this, ChartDecorations::Walls);
    frame_ = new ChartDecorations(this, ChartDecorations::Axes);
    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);
    rubberBand_->hide();
    // Every full redraw paints all points from the data, so the segments painted since are
    // no longer needed. They go before it: the redraw repaints the widget at once, and painted
    // over it they would keep showing points the data no longer has (an aborted curve).
    connect(plot_, &QCustomPlot::beforeReplot, this, &Chart::clearTrail);
    connect(plot_, &QCustomPlot::beforeReplot, this, &Chart::beforeReplot);
    connect(plot_, &QCustomPlot::afterReplot, this, &Chart::afterReplot);
    // The zoom rectangle is a rubber band of its own: the overlay layer needs no buffer.
    if (QCPLayer* overlay = plot_->layer(QStringLiteral("overlay")))
        overlay->setMode(QCPLayer::lmLogical);
}

Chart::~Chart() = default;

LineSeries* Chart::addSeries(const QColor& color, PointOrder order) {
    auto* plot =
        new SeriesPlot(this, plot_->xAxis, plot_->yAxis, order == PointOrder::AscendingX);
    plot->setPen(QPen(color, 1));
    plot->setName(QStringLiteral(" "));
    series_.push_back(std::unique_ptr<LineSeries>(new LineSeries(this, plot, order)));
    requestReplot();
    return series_.back().get();
}

namespace {

QCPAxis* axisOf(QCustomPlot* plot, Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? plot->xAxis : plot->yAxis;
}

} // namespace

void Chart::setFixedRange(Qt::Orientation orientation, double lower, double upper) {
    // As QCPRange keeps it, so that the zoom returns to exactly the range the axis shows.
    const QCPRange fixed(lower, upper);
    state(orientation).fixed = ChartRange{fixed.lower, fixed.upper};
    if (!zoomed_)
        axisOf(plot_, orientation)->setRange(lower, upper);
    requestReplot();
}

ChartRange Chart::fixedRange(Qt::Orientation orientation) const {
    return state(orientation).fixed;
}

ChartRange Chart::range(Qt::Orientation orientation) const {
    const QCPRange r = axisOf(plot_, orientation)->range();
    return ChartRange{r.lower, r.upper};
}

void Chart::moveRange(Qt::Orientation orientation, double diff) {
    axisOf(plot_, orientation)->moveRange(diff);
}

double Chart::coordToPixel(Qt::Orientation orientation, double value) const {
    return axisOf(plot_, orientation)->coordToPixel(value);
}

double Chart::pixelToCoord(Qt::Orientation orientation, double pixel) const {
    return axisOf(plot_, orientation)->pixelToCoord(pixel);
}

QPointF Chart::pixelOf(double x, double y) const {
    return QPointF(plot_->xAxis->coordToPixel(x), plot_->yAxis->coordToPixel(y));
}

QRect Chart::plotArea() const {
    return plot_->axisRect()->rect();
}

void Chart::setGridVisible(Qt::Orientation orientation, bool visible) {
    axisOf(plot_, orientation)->grid()->setVisible(visible);
    requestReplot();
}

bool Chart::gridVisible(Qt::Orientation orientation) const {
    return axisOf(plot_, orientation)->grid()->visible();
}

void Chart::applyAxisLook(Qt::Orientation orientation) {
    const AxisState& st = state(orientation);
    QCPAxis* a = axisOf(plot_, orientation);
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
    if (plot_->title)
        plot_->title->setText(text);
    requestReplot();
}

void Chart::setTitleVisible(bool visible) {
    if (visible && !plot_->title) {
        plot_->plotLayout()->insertRow(0);
        QFont f = plot_->font();
        f.setPointSize(f.pointSize() + 2);
        f.setBold(true);
        plot_->title = new QCPTextElement(plot_, titleText_, f);
        plot_->plotLayout()->addElement(0, 0, plot_->title);
    } else if (!visible && plot_->title) {
        plot_->plotLayout()->remove(plot_->title);
        plot_->plotLayout()->simplify();
        plot_->title = nullptr;
    }
    titleShown_ = plot_->title != nullptr;
    requestReplot();
}

void Chart::setLegendVisible(bool visible) {
    legendWanted_ = visible;
    showLegendIfFilled();
    requestReplot();
}

bool Chart::legendVisible() const {
    // Returns the wish, not what is on screen: it is true also while the legend is hidden for want
    // of entries.
    return legendWanted_;
}

int Chart::legendCount() const {
    return plot_->legend->itemCount();
}

bool Chart::legendDrawn() const {
    return plot_->legend->visible();
}

int Chart::legendIndex(const LineSeries* series) const {
    const QCPPlottableLegendItem* item = plot_->legend->itemWithPlottable(series->plot_);
    for (int i = 0; item && i < plot_->legend->itemCount(); ++i)
        if (plot_->legend->item(i) == item)
            return i;
    return -1;
}

void Chart::setBackground(const QBrush& brush) {
    plot_->setBackground(brush);
    requestReplot();
}

void Chart::showLegendIfFilled() {
    // An empty legend would be a bare frame in the corner of the chart.
    plot_->legend->setVisible(legendWanted_ && plot_->legend->itemCount() > 0);
}

void Chart::setView3D(bool on) {
    view3D_ = on;
    // The walls need room above and right of the plot area.
    const int m = 15;
    plot_->axisRect()->setMinimumMargins(on ? QMargins(m, m + depth3D, m + depth3D, m)
                                     : QMargins(m, m, m, m));
    requestReplot();
}

void Chart::zoomToRect(const QRect& pixels) {
    const QRect r = pixels.normalized() & plotArea();
    if (r.width() < minimumZoomPixels || r.height() < minimumZoomPixels)
        return;
    QCPAxis* x = plot_->xAxis;
    QCPAxis* y = plot_->yAxis;
    x->setRange(x->pixelToCoord(r.left()), x->pixelToCoord(r.right()));
    y->setRange(y->pixelToCoord(r.bottom()), y->pixelToCoord(r.top()));
    zoomed_ = true;
    requestReplot();
    emit zoomed();
}

void Chart::undoZoom() {
    plot_->xAxis->setRange(QCPRange(hState_.fixed.lower, hState_.fixed.upper));
    plot_->yAxis->setRange(QCPRange(vState_.fixed.lower, vState_.fixed.upper));
    zoomed_ = false;
    requestReplot();
    emit zoomUndone();
}

void Chart::replot() {
    plot_->replot();
}

void Chart::requestReplot() {
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

QImage Chart::picture() {
    exporting_ = true;
    QImage image = plot_->toPixmap(width(), height()).toImage();
    exporting_ = false;
    QPainter painter(&image);
    paintFadingTrails(painter);
    // Captions that a page places on the chart belong to the picture as the user sees it.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != rubberBand_ && child != plot_ && child->isVisibleTo(this))
            child->render(&painter, child->pos(), QRegion(), QWidget::DrawChildren);
    return image;
}

void Chart::drawOn(QPainter& painter, QPoint at) {
    // Every painter of a Drawing is a QCustomPlot painter (drawingImage, saveDrawing): vector
    // devices get lines, not pixels.
    auto& plotPainter = static_cast<QCPPainter&>(painter);
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    painter.save();
    painter.translate(at);
    plot_->toPainter(&plotPainter, w, h);
    // Captions that a page places on the chart belong to the picture.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != plot_ && child->isVisibleTo(this) &&
            qstrcmp(child->metaObject()->className(), "QRubberBand"))
            child->render(&painter, child->pos(), QRegion(), QWidget::DrawChildren);
    painter.restore();
}

void Chart::saveBmp(const QString& path) {
    const QImage image = picture().convertToFormat(QImage::Format_RGB888);
    refuseForeignLinks(path); // QSaveFile follows links by itself, past the system's rule
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QCoreApplication::translate("Chart", "Cannot create file \"%1\". %2")
                        .arg(QDir::toNativeSeparators(path), fileErrorText(file)));
    if (!image.save(&file, "BMP") || !file.commit())
        throw Error(QCoreApplication::translate("Chart", "Cannot write file \"%1\". %2")
                        .arg(QDir::toNativeSeparators(path), fileErrorText(file)));
}

void Chart::print() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw Error(
            QCoreApplication::translate("Chart", "There is no default printer currently selected"));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printTo(printer);
}

void Chart::printTo(QPrinter& printer) {
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    QCPPainter painter;
    if (!painter.begin(&printer))
        throw Error(QCoreApplication::translate(
                        "Chart", "Printing failed: the printer \"%1\" could not be started")
                        .arg(printer.printerName()));
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double scale = std::min(page.width() / w, page.height() / h);
    painter.translate((page.width() - w * scale) / 2.0, (page.height() - h * scale) / 2.0);
    painter.scale(scale, scale);
    exporting_ = true;
    plot_->toPainter(&painter, w, h);
    exporting_ = false;
    if (!painter.end())
        throw Error(QCoreApplication::translate("Chart", "Printing failed"));
}

QRect Chart::plotClipRect() const {
    QRect rect = plotArea();
    if (view3D_)
        rect.adjust(0, -depth3D, depth3D, 0);
    return rect;
}

void Chart::setGatheringSegments(bool on) {
    if (!on)
        paintGathered();
    gathering_ = on;
}

void Chart::paintGathered() {
    if (!gatheredAny_)
        return;
    gatheredAny_ = false;
    for (const auto& s : series_) {
        if (!s->gathered_)
            continue;
        s->gathered_ = false;
        if (s->gatheredFrom_ < s->count())
            paintSegments(*s, s->gatheredFrom_);
    }
}

void Chart::paintNewSegment(const LineSeries& series) {
    paintSegments(series, series.count() == 0 ? 0 : series.count() - 1);
}

void Chart::paintSegments(const LineSeries& series, std::size_t from) {
    if (!isVisible()) {
        staleWhileHidden_ = true;
        series.trailHasPen_ = false;
        return;
    }
    // A full redraw is on its way and will draw the points with all the others.
    if (plot_->replotPending() || series.count() == 0 || !series.plot_->realVisibility()) {
        series.trailHasPen_ = false;
        return;
    }
    const std::size_t end = series.count();
    QPainter painter;
    QRegion planeFront, planeBack;
    QPen pen;
    QRect dirty;
    int grow = 0;
    for (std::size_t k = from; k < end; ++k) {
        const std::size_t count = k + 1; // the series' count when point k came
        const QPointF b = series.plot_->pixelOf(k);
        if (count == 1) {
            // The marker of a lone point is drawn over the chart until the next point replaces
            // it.
            series.trailPen_ = b;
            series.trailHasPen_ = true;
            plot_->update(liveMarkerRect(series));
            continue;
        }
        if (count == 2 && series.drawnCount_ == 1) {
            // The last full redraw drew the first point as a marker: only a redraw takes it away.
            requestReplot();
            return;
        }
        if (!painter.isActive()) {
            const qreal dpr = devicePixelRatioF();
            const QSize pixels = (QSizeF(size()) * dpr).toSize();
            if (trail_.size() != pixels) {
                trail_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
                trail_.setDevicePixelRatio(dpr);
                trail_.fill(Qt::transparent);
            }
            painter.begin(&trail_);
            painter.setRenderHint(QPainter::Antialiasing, series.plot_->antialiased());
            // As the full redraw clips them: the line in the plot area, its shadow in the back
            // plane of the 3D view, both under the legend.
            const auto planeClip = [this](bool back) {
                QRegion clip(view3D_ ? plotArea().translated(0, -1).translated(
                                           back ? depthOffset().toPoint() : QPoint())
                                     : plotClipRect());
                if (plot_->legend->realVisibility())
                    clip -= plot_->legend->outerRect();
                return clip;
            };
            planeFront = planeClip(false);
            if (view3D_)
                planeBack = planeClip(true);
            painter.setClipRegion(planeFront);
            pen = series.plot_->linePen();
            pen.setCapStyle(Qt::FlatCap);
            pen.setCosmetic(pen.widthF() <= 1.0);
            grow = static_cast<int>(std::ceil(pen.widthF())) + 3;
        }
        if (count == 2)
            plot_->update(liveMarkerRect(series));
        // Antialiased segments shorter than a pixel would pile up their edges into a bolder
        // line than the full redraw draws: the pen moves only once it has gone a whole pixel,
        // and flat caps keep neighbouring segments from overlapping.
        const QPointF a = series.trailHasPen_ ? series.trailPen_ : series.plot_->pixelOf(k - 1);
        series.trailHasPen_ = true;
        if (std::abs(b.x() - a.x()) < 1.0 && std::abs(b.y() - a.y()) < 1.0) {
            series.trailPen_ = a;
            continue;
        }
        series.trailPen_ = b;
        QRectF segment = QRectF(a, b).normalized();
        if (view3D_) {
            painter.setClipRegion(planeBack);
            painter.setPen(shadowPen(pen));
            painter.drawLine(QLineF(a, b).translated(depthOffset()));
            painter.setClipRegion(planeFront);
            segment = segment.united(segment.translated(depthOffset()));
        }
        painter.setPen(pen);
        painter.drawLine(QLineF(a, b));
        trailEmpty_ = false;
        dirty = dirty.united(segment.toAlignedRect().adjusted(-grow, -grow, grow, grow));
    }
    if (painter.isActive())
        painter.end();
    // Every fading segment takes a new tone with each point: the trail shown before these
    // points and the one after them are repainted.
    if (showsFadingTrail(series)) {
        if (end - from > 1 && from >= 2)
            updateFadingTrail(series, from);
        updateFadingTrail(series, end);
    }
    if (!dirty.isEmpty())
        plot_->update(dirty);
}

bool Chart::showsFadingTrail(const LineSeries& series) const {
    return series.plot_->faded() && series.count() >= 2 && series.plot_->realVisibility();
}

void Chart::paintFadingTrails(QPainter& painter) const {
    QRegion clip(plotClipRect());
    if (plot_->legend->realVisibility())
        clip -= plot_->legend->outerRect();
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

void Chart::updateFadingTrail(const LineSeries& series, std::size_t count) {
    const QPointF depth = depthOffset();
    const QRectF bounds = fadingTrailBounds(
        series.plot_->pen(), count,
        [&series, count](std::size_t fromEnd) { return series.plot_->pixelOf(count - 1 - fromEnd); },
        view3D_ ? &depth : nullptr);
    plot_->update(bounds.toAlignedRect());
}

bool Chart::showsLiveMarker(const LineSeries& series) const {
    // A drawnCount_ of 1 means that the last replot has already drawn this marker, so it is not
    // drawn a second time.
    return series.count() == 1 && series.drawnCount_ != 1 && series.plot_->realVisibility();
}

// The series must not be empty, as point 0 is read. A marker radius of 2.5 is rounded up to 3 and
// gets a margin of 2, which makes 5 on each side of the point.
QRect Chart::liveMarkerRect(const LineSeries& series) const {
    const QPointF at = series.plot_->pixelOf(0);
    const int r = static_cast<int>(std::ceil(markerRadius(series.plot_->pen()))) + 2;
    QRect rect = QRectF(at, at).toAlignedRect().adjusted(-r, -r, r, r);
    if (view3D_)
        rect = rect.united(rect.translated(depth3D, -depth3D));
    return rect;
}

void Chart::clearTrail() {
    // The redraw draws the gathered points too.
    gatheredAny_ = false;
    for (const auto& s : series_) {
        s->trailHasPen_ = false;
        s->drawnCount_ = s->count();
        s->gathered_ = false;
    }
    if (!trailEmpty_)
        trail_.fill(Qt::transparent);
    trailEmpty_ = true;
}

void Chart::paintPlot(QPaintEvent* event) {
    plot_->paintPlot(event);
    const bool markers = std::any_of(series_.begin(), series_.end(),
                                     [this](const auto& s) { return showsLiveMarker(*s); });
    const bool fading = std::any_of(series_.begin(), series_.end(),
                                    [this](const auto& s) { return showsFadingTrail(*s); });
    if (trailEmpty_ && !markers && !fading)
        return;
    QPainter painter(plot_);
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
        if (plot_->legend->realVisibility())
            clip -= plot_->legend->outerRect();
        painter.setClipRegion(clip);
        painter.setRenderHint(QPainter::Antialiasing, s->plot_->antialiased());
        drawMarker(&painter, s->plot_->pen(), s->plot_->pixelOf(0), view3D_);
    }
}

QSize Chart::sizeHint() const {
    return plot_->plotSizeHint();
}

QSize Chart::minimumSizeHint() const {
    return plot_->plotMinimumSizeHint();
}

void Chart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    plot_->setGeometry(rect());
}

void Chart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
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
    plot_->press(event);
}

void Chart::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        rubberBand_->setGeometry(QRect(pressPos_, event->position().toPoint()).normalized());
        event->accept();
        return;
    }
    plot_->move(event);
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
    plot_->release(event);
}

void Chart::mouseDoubleClickEvent(QMouseEvent* event) {
    plot_->doubleClick(event);
}

void Chart::wheelEvent(QWheelEvent* event) {
    plot_->wheel(event);
}

} // namespace vortane
