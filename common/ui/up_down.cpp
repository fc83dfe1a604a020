/*
 * Turns arrow clicks, keys and wheel movement into changes of one clamped integer position. Single
 * steps go through stepBy, which calls setPosition; that method alone writes the position and
 * emits positionChanged. setRange ends there too, so narrowing the range can move the position and
 * emit the signal.
 */
#include "common/ui/up_down.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

namespace vortane {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    auto arrow = [this](Qt::ArrowType type, int step, const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setArrowType(type);
        b->setAutoRepeat(true); // held down, an arrow keeps stepping
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, step] { stepBy(step); });
        return b;
    };
    up_ = arrow(Qt::UpArrow, 1, "up");
    down_ = arrow(Qt::DownArrow, -1, "down");
    setAccessibleName(QStringLiteral("Up-down"));
}

void UpDown::setPosition(int position) {
    const int p = std::clamp(position, minimum_, maximum_);
    // An unchanged position emits nothing, so a slot that sets the same value again starts no
    // loop.
    if (p == position_)
        return;
    position_ = p;
    emit positionChanged(position_);
}

void UpDown::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    // std::clamp needs a minimum no greater than the maximum: setRange(5, 3) gives the range 5 to
    // 5.
    maximum_ = std::max(minimum, maximum);
    setPosition(position_);
}

QSize UpDown::sizeHint() const {
    return {17, 20};
}

void UpDown::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 gives 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        stepBy(1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        stepBy(-1);
        break;
    case Qt::Key_Home:
        setPosition(minimum_);
        break;
    case Qt::Key_End:
        setPosition(maximum_);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void UpDown::wheelEvent(QWheelEvent* event) {
    const int dy = event->angleDelta().y();
    // One step per event, however large the delta.
    if (dy != 0)
        stepBy(dy > 0 ? 1 : -1);
    event->accept();
}

} // namespace vortane
