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

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>

class QTimer;

namespace vortane {
class LineSeries;
}

namespace vortane::live {
class RingTable;
}

namespace vortane::workstation {

/// Draws the newest rows of a live stream as a phase or pseudo-phase portrait on a series.
class LivePortrait : public QObject {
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
    /// Starts (true) or ends following; ending leaves the last view drawn, without the trail.
    void setActive(bool active);
    bool isActive() const { return active_; }
    /// Freezes the view (true) or lets it follow again.
    void setPaused(bool paused);
    bool isPaused() const { return paused_; }
    /// The number of newest rows drawn and smoothed over (at least 2).
    void setWindow(qsizetype rows);
    qsizetype window() const { return window_; }
    /// The columns, the smoothing, the shift and the trail (a None smoothing is taken as Lsm).
    void setChoice(const Choice& choice);
    const Choice& choice() const { return choice_; }

    /// Called at every frame before it looks for changes: where the follower takes what the
    /// page's controls choose now, so a choice made meanwhile shows at once.
    void setBeforeFrame(std::function<void()> look) { beforeFrame_ = std::move(look); }

    /// New rows arrived: the next frame draws them.
    void rowsArrived();
    /// Draws the view now (the frame's work).
    void redraw();
    /// Frames drawn so far.
    qsizetype frames() const { return frames_; }
    /// Why the last frame drew nothing (too few values for the smoothing, too long a shift, ...),
    /// or empty.
    const QString& problem() const { return problem_; }

signals:
    /// A frame was drawn (or could not be: problem() says why).
    void drawn();

private:
    void frame();
    /// The newest window of column, smoothed: values and derivatives (least squares), or the
    /// spline's sub-points of both.
    void smooth(int column, TArray& values, TArray& derivatives) const;

    Kind kind_;
    const live::RingTable& table_;
    vortane::LineSeries& series_;
    QTimer* timer_ = nullptr;
    bool active_ = false;
    bool paused_ = false;
    bool dirty_ = false;
    qsizetype window_ = 2000;
    Choice choice_;
    qsizetype frames_ = 0;
    QString problem_;
    std::function<void()> beforeFrame_;
};

} // namespace vortane::workstation
