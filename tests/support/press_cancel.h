// Presses Cancel in a window's busy dialog as soon as its long work has begun, as a user who
// changed their mind would, for the tests of cancelled reads and writes.
#pragma once

#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace vortane::testing {

/// While it lives, presses the Cancel button of the busy dialog of `window` once, as soon as
/// there is one: the dialog exists (hidden for the first moments) from the start of the work.
class PressCancel {
public:
    explicit PressCancel(QWidget* window) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this, window] {
            auto* busy = window->findChild<QProgressDialog*>(QStringLiteral("BusyDialog"));
            auto* cancel = busy ? busy->findChild<QPushButton*>() : nullptr;
            if (!cancel)
                return;
            timer_.stop();
            pressed_ = true;
            cancel->click();
        });
        timer_.start();
    }

    /// Whether Cancel was pressed.
    bool pressed() const { return pressed_; }

private:
    QTimer timer_;
    bool pressed_ = false;
};

} // namespace vortane::testing
