// The animation of a plot page: its window timer paced by a clock, the speed track bar with its
// "ms/p" label, the Stop/Start caption in both languages and the progress bar.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QSlider;
class QTimer;

namespace vortane::workstation {

/// Runs a page's animation steps at the speed its track bar sets. The page keeps the controls
/// (under their design names) and its timer handler calls tick(); the animation decides how many
/// steps are due and paces them by its clock.
class PageAnimation : public QObject {
    Q_OBJECT

public:
    /// A clock in nanoseconds from any fixed origin.
    using Clock = std::function<qint64()>;

    /// The animation over these controls; pause is the QAction or button whose caption
    /// toggles between "Stop" and "Start" (or "Пауза" and "Возобн.").
    PageAnimation(QTimer* timer, QSlider* trackBar, QLabel* speedLabel, QProgressBar* progress,
                  QObject* pause, QObject* parent = nullptr);

    /// The steady clock every animation starts with.
    static qint64 steadyClock();
    /// Replaces this animation's clock (tests move a clock of their own).
    void setClock(Clock clock) { clock_ = std::move(clock); }
    /// The routine a tick runs as often as steps are due.
    void setStep(std::function<void()> step) { step_ = std::move(step); }
    /// The routine that shows what the steps did (texts, the charts' gathered segments): run
    /// after a tick's steps, but at most once per display frame when steps come faster than
    /// frames, and whenever the animation stops or pauses.
    void setFrame(std::function<void()> frame) { frame_ = std::move(frame); }
    /// The progress bar's value as the steps so far leave it (shown at the next frame).
    int progress() const;
    /// A step's new progress: the progress bar shows it at the next frame.
    void setProgress(int value) { pendingProgress_ = value; }
    /// The display's frame period in nanoseconds (its refresh rate, 60 Hz where none is known).
    qint64 framePeriod() const { return framePeriod_; }

    /// Starts the timer at the track bar's speed, counting steps from now.
    void start();
    /// Stops the timer and empties the progress bar.
    void finish();
    /// Whether the timer runs.
    bool isActive() const;
    /// Stop/Start: stops a running timer or resumes a stopped one, and toggles the caption.
    void pauseOrResume();
    /// After an abort: the pause caption reads "Stop" again ("Пауза" in Russian).
    void resetPauseCaption();
    /// The timer handler's work: follows a speed change, then runs every step due, at least one
    /// and at most 100 (after a stall), while the timer stays active; then the frame routine
    /// when a display frame has passed since it last ran (or when each step takes a frame or
    /// longer).
    void tick();
    /// The track bar handler's work: the timer's interval and the label follow the position.
    void speedChanged();

    /// The pause button's next caption: "Stop" <-> "Start", "Пауза" <-> "Возобн.", others kept.
    static QString pauseToggled(const QString& caption);
    /// The pause caption after an abort: "Пауза" in Russian, otherwise "Stop".
    static QString pauseReset(const QString& caption);

signals:
    /// The timer started or stopped (start, finish, Stop/Start).
    void runningChanged(bool running);

private:
    void restartPacing();
    int due();
    void showFrame();
    QString pauseCaption() const;
    void setPauseCaption(const QString& caption);

    QTimer* timer_;
    QSlider* trackBar_;
    QLabel* speedLabel_;
    QProgressBar* progress_;
    QObject* pause_;
    Clock clock_ = steadyClock;
    std::function<void()> step_;
    std::function<void()> frame_;
    // Pacing by the clock rather than by the count of timer events, which the event loop may
    // deliver late: a tick runs every step that fell due since the last restart.
    qint64 anchor_ = 0;
    qint64 done_ = 0;
    int interval_ = 1;
    // Points many times a frame are shown together: one repaint a frame, not one a point.
    qint64 framePeriod_ = 1'000'000'000 / 60;
    qint64 lastFrame_ = 0;
    bool framePending_ = false;
    // Setting a progress bar's value costs its style's measures and an accessibility event.
    std::optional<int> pendingProgress_;
};

} // namespace vortane::workstation
