// The clock the live followers share: frames at most every 40 ms, never per row; a frame draws
// only when rows came or what is drawn changed, and none while paused. Each follower draws its own
// view in redraw() (the Schedule page's curve, a portrait page's portrait).
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QTimer;

namespace vortane::workstation {

/// The frames of a live view.
class LiveFrames : public QObject {
    Q_OBJECT
public:
    /// The most often a view is redrawn: every 40 ms.
    static constexpr int kFrameMs = 40;
    /// The window of values by default.
    static constexpr qsizetype kDefaultWindow = 2000;

    explicit LiveFrames(QObject* parent = nullptr);

    /// Starts (true) or ends following; ending leaves the last view drawn.
    void setActive(bool active);
    bool isActive() const { return active_; }
    /// Freezes the view (true) or lets it follow again.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    /// The number of newest values (rows) drawn and smoothed over (at least 2).
    void setWindow(qsizetype values);
    qsizetype window() const { return window_; }
    /// Called at every frame before it looks for changes: where the follower takes what the
    /// page's controls choose now, so a choice made meanwhile shows at once.
    void setBeforeFrame(std::function<void()> look) { beforeFrame_ = std::move(look); }

    /// New rows arrived: the next frame draws them.
    void rowsArrived() { dirty_ = true; }
    /// Draws the view now (the frame's work).
    virtual void redraw() = 0;
    /// Frames drawn so far.
    qsizetype frames() const { return frames_; }
    /// Why the last frame drew nothing (too few values for the smoothing, ...), or empty.
    const QString& problem() const { return problem_; }

signals:
    /// A frame was drawn (or could not be: problem() says why).
    void drawn();

protected:
    /// What is drawn changed: the next frame draws anew.
    void changed() { dirty_ = true; }
    /// Called when following starts or ends.
    virtual void activeChanged(bool /*active*/) {}
    /// Ends a frame's drawing: counts it, keeps why it drew nothing (empty when it drew), and
    /// tells.
    void drew(const QString& problem = {});
    /// Forgets the last frame's problem (a view with nothing to draw is no frame).
    void clearProblem() { problem_.clear(); }

private:
    void frame();

    QTimer* timer_ = nullptr;
    bool active_ = false;
    bool paused_ = false;
    bool dirty_ = false;
    qsizetype window_ = kDefaultWindow;
    qsizetype frames_ = 0;
    QString problem_;
    std::function<void()> beforeFrame_;
};

} // namespace vortane::workstation
