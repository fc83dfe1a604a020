/*
 * A repeating timer calls frame(), which turns the changes flagged since the last drawing into a
 * single redraw() by the derived class.
 */
#include "workstation/live/live_frames.h"

#include <QTimer>

#include <algorithm>

namespace vortane::workstation {

LiveFrames::LiveFrames(QObject* parent) : QObject(parent) {
    timer_ = new QTimer(this);
    timer_->setInterval(kFrameMs);
    connect(timer_, &QTimer::timeout, this, &LiveFrames::frame);
}

void LiveFrames::setActive(bool active) {
    active_ = active;
    if (active) {
        dirty_ = true;
        timer_->start();
    } else {
        timer_->stop();
    }
    activeChanged(active);
}

void LiveFrames::setWindow(qsizetype values) {
    const qsizetype window = std::max<qsizetype>(2, values);
    if (window == window_)
        return;
    window_ = window;
    dirty_ = true;
}

void LiveFrames::drew(const QString& problem) {
    problem_ = problem;
    ++frames_;
    emit drawn();
}

void LiveFrames::frame() {
    if (beforeFrame_)
        beforeFrame_();
    // A pause leaves dirty_ set, so rows that came meanwhile are drawn at the first tick after it.
    if (!dirty_ || paused_)
        return;
    // Cleared first, so a change flagged during redraw() is kept for the next frame.
    dirty_ = false;
    redraw();
}

} // namespace vortane::workstation
