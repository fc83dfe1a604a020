// "Follow live" on the Schedule page: the chosen column's newest values drawn as they arrive, on
// the follower's own timer (at most every 40 ms, never per row), as they are or smoothed over the
// window by least squares or the spline, each time anew; the x axis slides with the rows (the
// stream's row numbers). Pause freezes the view while rows keep arriving.
#pragma once

#include "analysis/smoothing.h"
#include "workstation/live/live_frames.h"


namespace vortane {
class Chart;
class LineSeries;
} // namespace vortane

namespace vortane::live {
class RingTable;
}

namespace vortane::workstation {

/// Draws the newest values of a live column on a chart's series.
class LiveFollow : public LiveFrames {
    Q_OBJECT
public:
    /// Draws from table on series (of chart), which must outlive the follower.
    LiveFollow(const live::RingTable& table, vortane::Chart& chart, vortane::LineSeries& series,
               QObject* parent = nullptr);

    /// The column drawn.
    void setColumn(int column);
    /// How the window is smoothed (None, Lsm of degree, Spline).
    void setSmoothing(analysis::Smoothing smoothing, int degree);

    /// Draws the newest window now (the frame's work).
    void redraw() override;

private:
    const live::RingTable& table_;
    vortane::Chart& chart_;
    vortane::LineSeries& series_;
    int column_ = 0;
    analysis::Smoothing smoothing_ = analysis::Smoothing::None;
    int degree_ = 7;
};

} // namespace vortane::workstation
