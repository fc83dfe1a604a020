#include "common/chart/point_readout.h"

#include "common/chart/chart.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vortane {

namespace {

constexpr std::uint32_t noCell = std::numeric_limits<std::uint32_t>::max();

bool shown(const LineSeries* series) {
    return series->count() > 0 && series->isVisible();
}

// Where points count as drawn: the plot area and the pixel on its far edges that the upper ends
// of the ranges land on, widened by a pixel for rounding.
QRectF drawnArea(const Chart* chart) {
    const QRect r = chart->plotArea();
    return QRectF(r.left() - 1.0, r.top() - 1.0, r.width() + 2.0, r.height() + 2.0);
}

bool within(const QRectF& area, const QPointF& p) {
    return p.x() >= area.left() && p.x() <= area.right() && p.y() >= area.top() &&
           p.y() <= area.bottom();
}

} // namespace

PointReadout::PointReadout(Chart* chart, TextFor text)
    : QObject(chart), chart_(chart), text_(std::move(text)) {
    // Beside the chart rather than on it: pictures of the chart (saved, copied, printed) take
    // the widgets placed on it, and the read-out is no part of them.
    label_ = new QLabel(chart->parentWidget() ? chart->parentWidget() : chart);
    label_->setObjectName(QStringLiteral("PointReadoutLabel"));
    label_->setTextFormat(Qt::PlainText);
    label_->setPalette(QToolTip::palette());
    label_->setFont(QToolTip::font());
    label_->setAutoFillBackground(true);
    label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    label_->setContentsMargins(3, 1, 3, 1);
    // The cursor stays over the chart even where the label covers it.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->hide();
    chart->setMouseTracking(true);
    chart->installEventFilter(this);
    connect(chart, &Chart::afterReplot, this, [this] {
        ++generation_;
        // What was shown may have moved or gone with the redraw.
        if (inside_ && label_ && label_->isVisible())
            schedule(mouse_);
    });
}

PointReadout::~PointReadout() {
    if (label_ && label_->parentWidget() != chart_)
        delete label_;
}

void PointReadout::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled)
        hide();
    else if (inside_)
        schedule(mouse_);
}

bool PointReadout::active() const {
    return enabled_ && chart_->isVisible() && (!activeWhen_ || activeWhen_());
}

void PointReadout::hide() {
    if (label_)
        label_->hide();
}

bool PointReadout::eventFilter(QObject* watched, QEvent* event) {
    if (watched != chart_)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        // A held button drags a zoom rectangle: the read-out keeps out of its way.
        if (move->buttons() != Qt::NoButton) {
            inside_ = false;
            hide();
            break;
        }
        inside_ = true;
        schedule(move->position());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Leave:
    case QEvent::Hide:
        inside_ = false;
        hide();
        break;
    default:
        break;
    }
    return false;
}

void PointReadout::schedule(const QPointF& pos) {
    mouse_ = pos;
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(this, &PointReadout::answer, Qt::QueuedConnection);
}

void PointReadout::answer() {
    pending_ = false;
    if (!label_)
        return;
    if (!inside_ || !active()) {
        hide();
        return;
    }
    ++searches_;
    const std::optional<Hit> hit = nearest(mouse_);
    const QString text = hit ? text_(hit->series, hit->point) : QString();
    if (text.isEmpty()) {
        hide();
        return;
    }
    if (label_->text() != text)
        label_->setText(text);
    const QSize size = label_->sizeHint();
    // Below right of the cursor, or on the other side where the chart ends.
    const QPoint at = mouse_.toPoint();
    int x = at.x() + 16;
    int y = at.y() + 18;
    if (x + size.width() > chart_->width())
        x = at.x() - 8 - size.width();
    if (y + size.height() > chart_->height())
        y = at.y() - 8 - size.height();
    x = std::clamp(x, 0, std::max(0, chart_->width() - size.width()));
    y = std::clamp(y, 0, std::max(0, chart_->height() - size.height()));
    label_->setGeometry(QRect(chart_->mapTo(label_->parentWidget(), QPoint(x, y)), size));
    label_->raise();
    label_->show();
}

PointReadout::GridKey PointReadout::currentKey() const {
    GridKey key;
    key.generation = generation_;
    key.xLower = chart_->range(Qt::Horizontal).lower;
    key.xUpper = chart_->range(Qt::Horizontal).upper;
    key.yLower = chart_->range(Qt::Vertical).lower;
    key.yUpper = chart_->range(Qt::Vertical).upper;
    key.plotArea = chart_->plotArea();
    for (int s = 0; s < chart_->seriesCount(); ++s) {
        const SeriesPoints& points = chart_->series(s)->points();
        key.counts.push_back(points.size());
        key.data.push_back(points.source() == SeriesPoints::Source::Own
                               ? static_cast<const void*>(points.own().data())
                               : static_cast<const void*>(points.yData()));
        key.data.push_back(points.xData());
        key.data.push_back(points.ySource());
        key.data.push_back(points.xSource());
    }
    return key;
}

void PointReadout::buildGrids(const GridKey& key) {
    gridKey_ = key;
    const Frame f = frame();
    gridArea_ = f.area;
    gridColumns_ = static_cast<int>(gridArea_.width() / cellSize) + 1;
    gridRows_ = static_cast<int>(gridArea_.height() / cellSize) + 1;
    const std::size_t cells = static_cast<std::size_t>(gridColumns_) * gridRows_;
    grids_.assign(static_cast<std::size_t>(chart_->seriesCount()), CellGrid{});
    std::vector<std::uint32_t> cellOf;
    std::vector<QPointF> fast;
    for (int s = 0; s < chart_->seriesCount(); ++s) {
        const LineSeries* series = chart_->series(s);
        const SeriesPoints& points = series->points();
        if (!shown(series) || points.xAscending())
            continue;
        // A counting sort of the points by cell: each cell lists its points in their order. The
        // cells are a pixel wider than the radius, so a pixel off by rounding still lies in a
        // cell next to the cursor's.
        const std::size_t n = points.size();
        CellGrid& grid = grids_[static_cast<std::size_t>(s)];
        grid.start.assign(cells + 1, 0);
        cellOf.assign(n, noCell);
        fast.resize(n);
        points.eachPoint(0, n, [&](std::size_t k, double x, double y) {
            const QPointF p(f.x0 + x * f.xs, f.y0 + y * f.ys);
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !within(gridArea_, p))
                return true;
            const int cx =
                std::min(gridColumns_ - 1, static_cast<int>((p.x() - gridArea_.left()) / cellSize));
            const int cy =
                std::min(gridRows_ - 1, static_cast<int>((p.y() - gridArea_.top()) / cellSize));
            cellOf[k] = static_cast<std::uint32_t>(cy * gridColumns_ + cx);
            ++grid.start[cellOf[k] + 1];
            fast[k] = p;
            return true;
        });
        for (std::size_t c = 0; c < cells; ++c)
            grid.start[c + 1] += grid.start[c];
        grid.entries.resize(grid.start[cells]);
        std::vector<std::uint32_t> fill(grid.start.begin(), grid.start.end() - 1);
        for (std::size_t k = 0; k < n; ++k)
            if (cellOf[k] != noCell)
                grid.entries[fill[cellOf[k]]++] = {static_cast<std::uint32_t>(k),
                                                   static_cast<float>(fast[k].x()),
                                                   static_cast<float>(fast[k].y())};
    }
}

void PointReadout::check(int series, std::size_t point, const QPointF& pos, const Frame& frame,
                         std::optional<Hit>& best, double& bestDistance) const {
    const QPointF p = chart_->series(series)->pixel(point);
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !within(frame.area, p))
        return;
    const double dx = p.x() - pos.x();
    const double dy = p.y() - pos.y();
    const double d = dx * dx + dy * dy;
    if (d > double(radius) * radius)
        return;
    if (best && (d > bestDistance ||
                 (d == bestDistance &&
                  (series > best->series || (series == best->series && point > best->point)))))
        return;
    best = Hit{series, point, p};
    bestDistance = d;
}

PointReadout::Frame PointReadout::frame() const {
    Frame f;
    f.area = drawnArea(chart_);
    f.x0 = chart_->coordToPixel(Qt::Horizontal, 0.0);
    f.xs = chart_->coordToPixel(Qt::Horizontal, 1.0) - f.x0;
    f.y0 = chart_->coordToPixel(Qt::Vertical, 0.0);
    f.ys = chart_->coordToPixel(Qt::Vertical, 1.0) - f.y0;
    return f;
}

std::optional<PointReadout::Hit> PointReadout::nearest(const QPointF& pos) {
    std::optional<Hit> best;
    if (!chart_->plotArea().contains(pos.toPoint()))
        return best;
    double bestDistance = 0.0;
    const Frame area = frame();
    bool needGrids = false;
    for (int s = 0; s < chart_->seriesCount(); ++s)
        needGrids = needGrids ||
                    (shown(chart_->series(s)) && !chart_->series(s)->points().xAscending());
    if (needGrids) {
        GridKey key = currentKey();
        if (!gridKey_ || !(*gridKey_ == key))
            buildGrids(key);
    }
    for (int s = 0; s < chart_->seriesCount(); ++s) {
        const LineSeries* series = chart_->series(s);
        if (!shown(series))
            continue;
        const SeriesPoints& points = series->points();
        if (points.xAscending()) {
            // Outwards from the cursor's x on either side, as long as a point there can still be
            // nearer than the best so far (a pixel more for rounding).
            auto reach = [&](std::size_t k) {
                const double dx = std::abs(area.x0 + points.x(k) * area.xs - pos.x()) - 1.0;
                return dx <= radius && (!best || dx <= 0.0 || dx * dx <= bestDistance);
            };
            const double at = chart_->pixelToCoord(Qt::Horizontal, pos.x());
            std::size_t lo = 0, hi = points.size();
            while (lo < hi) {
                const std::size_t mid = lo + (hi - lo) / 2;
                if (points.x(mid) < at)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            // Most candidates are ruled out by their pixel on the linear axes; the axes' own
            // mapping, which may differ from it by rounding, decides for the rest.
            auto consider = [&](std::size_t k) {
                const double fy = area.y0 + points.y(k) * area.ys;
                if (std::abs(fy - pos.y()) <= radius + 1.0)
                    check(s, k, pos, area, best, bestDistance);
            };
            for (std::size_t k = lo; k-- > 0 && reach(k);)
                consider(k);
            for (std::size_t k = lo; k < points.size() && reach(k); ++k)
                consider(k);
            continue;
        }
        const CellGrid& grid = grids_[static_cast<std::size_t>(s)];
        if (grid.start.empty())
            continue;
        const int cx = static_cast<int>(std::floor((pos.x() - gridArea_.left()) / cellSize));
        const int cy = static_cast<int>(std::floor((pos.y() - gridArea_.top()) / cellSize));
        // The cursor's cell first: once a point near the cursor is found, most of the cells
        // around it are too far away to hold a nearer one.
        auto scanCell = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= gridColumns_ || y >= gridRows_)
                return;
            if (best) {
                const double left = gridArea_.left() + x * cellSize;
                const double top = gridArea_.top() + y * cellSize;
                const double dx = std::max({0.0, left - pos.x(), pos.x() - left - cellSize}) - 1;
                const double dy = std::max({0.0, top - pos.y(), pos.y() - top - cellSize}) - 1;
                if (dx > 0 && dy > 0 && dx * dx + dy * dy > bestDistance)
                    return;
                if ((dx > 0 && dx * dx > bestDistance) || (dy > 0 && dy * dy > bestDistance))
                    return;
            }
            const std::size_t c = static_cast<std::size_t>(y) * gridColumns_ + x;
            for (std::uint32_t e = grid.start[c]; e < grid.start[c + 1]; ++e) {
                const CellEntry& entry = grid.entries[e];
                if (std::abs(entry.x - pos.x()) <= radius + 1.0 &&
                    std::abs(entry.y - pos.y()) <= radius + 1.0)
                    check(s, entry.point, pos, area, best, bestDistance);
            }
        };
        scanCell(cx, cy);
        for (int y = cy - 1; y <= cy + 1; ++y)
            for (int x = cx - 1; x <= cx + 1; ++x)
                if (x != cx || y != cy)
                    scanCell(x, y);
    }
    return best;
}

} // namespace vortane
