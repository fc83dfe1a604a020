// "Follow live" on the Schedule page: the chosen column's newest values drawn as they arrive, on
// the follower's own timer (at most every 40 ms, never per row), as they are or smoothed over the
// window by least squares or the spline, each time anew; the x axis slides with the rows (the
// stream's row numbers). Pause freezes the view while rows keep arriving.
#pragma once

#include "analysis/smoothing.h"

#include <QObject>
#include <QString>

#include <functional>

class QTimer;

namespace vortane {
class Chart;
class LineSeries;
} // namespace vortane

namespace vortane::live {
class RingTable;
}

namespace vortane::workstation {

/// Draws the newest values of a live column on a chart's series.
class LiveFollow : public QObject {
    Q_OBJECT
public:
    /// The most often the view is redrawn: every 40 ms.
    static constexpr int kFrameMs = 40;
    /// The window of values by default.
    static constexpr qsizetype kDefaultWindow = 2000;

    /// Draws from table on series (of chart), which must outlive the follower.
    LiveFollow(const live::RingTable& table, vortane::Chart& chart, vortane::LineSeries& series,
               QObject* parent = nullptr);

    /// Starts (true) or ends following; ending leaves the last view drawn.
    void setActive(bool active);
    bool isActive() const { return active_; }
    /// Freezes the view (true) or lets it follow again.
    void setPaused(bool paused);
    bool isPaused() const { return paused_; }
    /// The column drawn.
    void setColumn(int column);
    /// The number of newest values drawn and smoothed over (at least 2).
    void setWindow(qsizetype values);
    qsizetype window() const { return window_; }
    /// How the window is smoothed (None, Lsm of degree, Spline).
    void setSmoothing(analysis::Smoothing smoothing, int degree);

    /// Called at every frame before it looks for changes: where the follower takes what the
    /// page's controls choose now (column, smoothing), so a choice made meanwhile shows at once.
    void setBeforeFrame(std::function<void()> look) { beforeFrame_ = std::move(look); }

    /// New rows arrived: the next frame draws them.
    void rowsArrived();
    /// Draws the view now (the frame's work).
    void redraw();
    /// Frames drawn so far.
    qsizetype frames() const { return frames_; }
    /// Why the last frame drew nothing (too few values for the smoothing, ...), or empty.
    const QString& problem() const { return problem_; }

signals:
    /// A frame was drawn (or could not be: problem() says why).
    void drawn();

private:
    void frame();

    const live::RingTable& table_;
    vortane::Chart& chart_;
    vortane::LineSeries& series_;
    QTimer* timer_ = nullptr;
    bool active_ = false;
    bool paused_ = false;
    bool dirty_ = false;
    int column_ = 0;
    qsizetype window_ = kDefaultWindow;
    analysis::Smoothing smoothing_ = analysis::Smoothing::None;
    int degree_ = 7;
    qsizetype frames_ = 0;
    QString problem_;
    std::function<void()> beforeFrame_;
};

} // namespace vortane::workstation
