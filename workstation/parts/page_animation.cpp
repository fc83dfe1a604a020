/*
 * Runs a page's steps from a window timer but counts them by a clock, so that one tick makes up
 * for late timer events with several steps. start() and a resume set the moment from which due()
 * counts; tick() runs that many steps and then decides whether showFrame() passes their result to
 * the progress bar and the page. The step routine must be set before the first tick, which calls
 * it unchecked, while the frame routine may be absent.
 */
#include "workstation/parts/page_animation.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vortane::workstation {

namespace {

const QString stopCaption = QStringLiteral("Stop");
const QString startCaption = QStringLiteral("Start");
const QString stopCaptionRu = QString::fromUtf8("Пауза");
const QString startCaptionRu = QString::fromUtf8("Возобн.");

// The display's frame period: its refresh rate, 60 Hz where none is known.
qint64 displayFramePeriod() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double rate = screen ? screen->refreshRate() : 0.0;
    // At 60 Hz this gives 16'666'666 ns. The lower limit of 1 also keeps a rate of 0 out of the
    // division.
    return std::isfinite(rate) && rate >= 1.0 ? static_cast<qint64>(1e9 / rate)
                                              : 1'000'000'000 / 60;
}

} // namespace

PageAnimation::PageAnimation(QTimer* timer, QSlider* trackBar, QLabel* speedLabel,
                             QProgressBar* progress, QObject* pause, QObject* parent)
    : QObject(parent), timer_(timer), trackBar_(trackBar), speedLabel_(speedLabel),
      progress_(progress), pause_(pause) {}

qint64 PageAnimation::steadyClock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}

QString PageAnimation::pauseToggled(const QString& caption) {
    if (caption == stopCaption)
        return startCaption;
    if (caption == startCaption)
        return stopCaption;
    if (caption == stopCaptionRu)
        return startCaptionRu;
    if (caption == startCaptionRu)
        return stopCaptionRu;
    return caption;
}

QString PageAnimation::pauseReset(const QString& caption) {
    return caption == stopCaptionRu || caption == startCaptionRu ? stopCaptionRu : stopCaption;
}

// Needed after every change of the interval: due() divides all the time since anchor_ by
// interval_, so time spent at the old speed would be counted at the new one. The minimum of 1
// keeps that division defined for an interval of 0.
void PageAnimation::restartPacing() {
    anchor_ = clock_();
    done_ = 0;
    interval_ = std::max(1, timer_->interval());
}

int PageAnimation::due() {
    const qint64 elapsed = clock_() - anchor_;
    // With a 10 ms interval, 35 ms after the anchor and 1 step done, 35 / 10 - 1 leaves 2 steps.
    const qint64 steps = elapsed / (static_cast<qint64>(interval_) * 1'000'000) - done_;
    // Steps beyond 100 stay owed to later ticks, because done_ grows only by the number handed
    // out.
    const int n = static_cast<int>(std::clamp<qint64>(steps, 1, 100));
    done_ += n;
    return n;
}

int PageAnimation::progress() const {
    // A step reads back the value an earlier step set, even while the bar still shows an older
    // one.
    return pendingProgress_ ? *pendingProgress_ : progress_->value();
}

void PageAnimation::showFrame() {
    framePending_ = false;
    lastFrame_ = clock_();
    if (pendingProgress_) {
        progress_->setValue(*pendingProgress_);
        pendingProgress_.reset();
    }
    if (frame_)
        frame_();
}

void PageAnimation::start() {
    restartPacing();
    framePeriod_ = displayFramePeriod();
    // The first tick shows its step at once.
    lastFrame_ = std::numeric_limits<qint64>::min() / 2;
    timer_->start();
    emit runningChanged(true);
}

void PageAnimation::finish() {
    timer_->stop();
    // Steps not yet shown would otherwise be lost, as no further tick comes to show them.
    if (framePending_)
        showFrame();
    pendingProgress_.reset();
    progress_->setValue(0);
    emit runningChanged(false);
}

bool PageAnimation::isActive() const {
    return timer_->isActive();
}

void PageAnimation::pauseOrResume() {
    if (timer_->isActive()) {
        timer_->stop();
        if (framePending_)
            showFrame();
    } else {
        // Without this the pause itself would count as running time: 2 s at 10 ms per step would
        // owe 200 steps.
        restartPacing();
        timer_->start();
    }
    setPauseCaption(pauseToggled(pauseCaption()));
    emit runningChanged(timer_->isActive());
}

void PageAnimation::resetPauseCaption() {
    setPauseCaption(pauseReset(pauseCaption()));
}

// At 60 Hz, 1 ms steps are gathered about 17 to a frame, while 20 ms steps exceed the frame period
// and are shown at every tick.
void PageAnimation::tick() {
    // Setting the interval restarts the timer: done only when the speed changed, or every tick
    // would last its interval plus its own work.
    if (timer_->interval() != trackBar_->value()) {
        timer_->setInterval(trackBar_->value());
        restartPacing();
    }
    // Timer events can come a fraction of a millisecond late; the steps that fell due meanwhile
    // are run now, so 1 ms per point stays 1 ms per point.
    for (int n = due(); n > 0 && timer_->isActive(); --n) {
        // Set before the step so that a step calling finish() still has its work shown; the
        // stopped timer then ends the loop.
        framePending_ = true;
        step_();
    }
    // Steps faster than the display's frames are shown together, once a frame; slower ones
    // each at once.
    if (framePending_ && timer_->isActive() &&
        (static_cast<qint64>(interval_) * 1'000'000 >= framePeriod_ ||
         clock_() - lastFrame_ >= framePeriod_))
        showFrame();
}

void PageAnimation::speedChanged() {
    timer_->setInterval(trackBar_->value());
    restartPacing();
    speedLabel_->setText(QString::number(trackBar_->value()) + QStringLiteral(" ms/p"));
}

// Any other object, or null, gives an empty caption, and setPauseCaption() leaves it alone.
QString PageAnimation::pauseCaption() const {
    if (const auto* a = qobject_cast<const QAction*>(pause_))
        return a->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(pause_))
        return b->text();
    return {};
}

void PageAnimation::setPauseCaption(const QString& caption) {
    if (auto* a = qobject_cast<QAction*>(pause_))
        a->setText(caption);
    else if (auto* b = qobject_cast<QAbstractButton*>(pause_))
        b->setText(caption);
}

} // namespace vortane::workstation
