// A read-out of the point under the mouse on a chart: the nearest drawn point of its shown series
// gets a small label in tool-tip colours beside the cursor, with a text its owner gives. It never
// makes the chart draw again: the label is a widget of its own over the chart, mouse moves are
// coalesced into one search per event-loop pass, and a portrait of millions of points is searched
// through a grid of pixel cells built once per change of its data, ranges or size.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vortane {

class Chart;

/// The read-out of one chart, owned by the chart (a child object of it).
class PointReadout : public QObject {
    Q_OBJECT
public:
    /// The text for point `point` of series `series`; an empty text shows nothing.
    using TextFor = std::function<QString(int series, std::size_t point)>;
    /// Whether the read-out may answer now (asked before every search).
    using Predicate = std::function<bool()>;

    /// A drawn point found near the cursor.
    struct Hit {
        int series = -1;       ///< the index of the series in the chart
        std::size_t point = 0; ///< the index of the point in its series
        QPointF pixel;         ///< where it is drawn (widget pixels)
    };

    /// Attaches a read-out to chart (turning its mouse tracking on); text gives the label's text.
    PointReadout(Chart* chart, TextFor text);
    ~PointReadout() override;

    /// The largest distance (pixels) from the cursor at which a point answers.
    static constexpr int radius = 12;

    /// Switches the read-out on or off; off hides the label.
    void setEnabled(bool enabled);
    /// Whether the read-out is switched on.
    bool isEnabled() const { return enabled_; }
    /// A further condition the owner gives (e.g. no animation running); false hides the label.
    void setActiveWhen(Predicate predicate) { activeWhen_ = std::move(predicate); }

    /// The nearest drawn point of the shown series to a widget pixel, within radius and inside
    /// the plot area; ties go to the earlier series, then the earlier point.
    std::optional<Hit> nearest(const QPointF& pos);
    /// The label (hidden while nothing answers), placed over the chart on the chart's parent.
    QLabel* label() const { return label_; }
    /// The number of searches the mouse has caused so far.
    std::size_t searchCount() const { return searches_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The points of one portrait series by pixel cell of radius size: the points of cell c are
    // entries[start[c] .. start[c + 1]).
    // A point of a cell with its pixel on the linear axes, so that a search reads the cell
    // alone and goes to the series only for the points near the cursor.
    struct CellEntry {
        std::uint32_t point;
        float x, y;
    };
    struct CellGrid {
        std::vector<std::uint32_t> start;
        std::vector<CellEntry> entries;
    };
    // What the grids were built for; any difference builds them again.
    struct GridKey {
        std::uint64_t generation = 0;
        double xLower = 0, xUpper = 0, yLower = 0, yUpper = 0;
        QRect plotArea;
        std::vector<std::size_t> counts;
        std::vector<const void*> data;
        bool operator==(const GridKey&) const = default;
    };

    // The plot area where points count as drawn, and the axes as linear maps.
    struct Frame {
        QRectF area;
        double x0 = 0, xs = 1, y0 = 0, ys = 1;
    };
    static constexpr double cellSize = radius + 1.0;

    void schedule(const QPointF& pos);
    void answer();
    void hide();
    bool active() const;
    GridKey currentKey() const;
    void buildGrids(const GridKey& key);
    // Offers the candidate to best when it is nearer (or as near and earlier).
    void check(int series, std::size_t point, const QPointF& pos, const Frame& frame,
               std::optional<Hit>& best, double& bestDistance) const;
    Frame frame() const;

    Chart* chart_;
    TextFor text_;
    Predicate activeWhen_;
    QPointer<QLabel> label_; // the chart's parent may delete it first
    bool enabled_ = true;
    bool pending_ = false;
    bool inside_ = false;
    QPointF mouse_;
    std::size_t searches_ = 0;
    // Bumped by every full redraw: the data or the ranges may have changed with it.
    std::uint64_t generation_ = 0;
    std::optional<GridKey> gridKey_;
    std::vector<CellGrid> grids_; // by series; empty for series sorted by x
    QRectF gridArea_;
    int gridColumns_ = 0, gridRows_ = 0;
};

} // namespace vortane
