// "Follow live" on the portrait pages: the newest values of the stream drawn as a portrait, on the
// follower's own timer (at most every 40 ms, never per row), smoothed over the window each time
// anew as the page chooses (least squares or the spline: a portrait needs smoothing). On the Phase
// portrait page the chosen column against its derivative, on the Pseudo-phase page X(i) against
// Y(i + shift); each coordinate scaled by its largest magnitude in the window, as the pages scale
// their portraits, with the fading trail when the page shows one. Pause freezes the view while
// rows keep arriving.
#pragma once

#include "analysis/smoothing.h"
#include "vtnum/vtnum.h"
#include "workstation/live/live_frames.h"

#include <cstddef>

namespace vortane {
class LineSeries;
}

namespace vortane::live {
class RingTable;
}

namespace vortane::workstation {

/// Draws the newest rows of a live stream as a phase or pseudo-phase portrait on a series.
class LivePortrait : public LiveFrames {
    Q_OBJECT
public:
    /// Which portrait is drawn.
    enum class Kind {
        Phase,  ///< the column's smoothed values against their derivative
        Pseudo, ///< the smoothed X column against the smoothed Y column, shifted
    };
    /// What the page's controls choose now.
    struct Choice {
        int xColumn = -1; ///< the Phase column, or the Pseudo-phase X column
        int yColumn = -1; ///< the Pseudo-phase Y column (unused for Phase)
        analysis::Smoothing smoothing = analysis::Smoothing::Lsm; ///< Lsm or Spline
        int degree = 7;                                           ///< the least-squares degree
        int shift = 0;      ///< the Pseudo-phase shift in values: X(i) against Y(i + shift)
        bool trail = false; ///< the fading trail on the portrait
        bool operator==(const Choice&) const = default;
    };

    /// Draws kind from table on series, which must outlive the follower.
    LivePortrait(Kind kind, const live::RingTable& table, vortane::LineSeries& series,
                 QObject* parent = nullptr);

    /// Which portrait the follower draws.
    Kind kind() const { return kind_; }
    /// The columns, the smoothing, the shift and the trail (a None smoothing is taken as Lsm).
    void setChoice(const Choice& choice);
    const Choice& choice() const { return choice_; }

    /// Draws the newest window now (the frame's work).
    void redraw() override;

protected:
    /// Ending leaves the last view drawn, without the trail.
    void activeChanged(bool active) override;

private:
    /// The newest window of column, smoothed: values and derivatives (least squares), or the
    /// spline's sub-points of both.
    void smooth(int column, TArray& values, TArray& derivatives) const;

    Kind kind_;
    const live::RingTable& table_;
    vortane::LineSeries& series_;
    Choice choice_;
};

} // namespace vortane::workstation
