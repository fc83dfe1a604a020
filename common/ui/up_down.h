// An up-down control: two small arrow buttons that step a position within a range, shown
// beside a label of its own that displays the number (the control shows no number itself).
#pragma once

#include <QWidget>

class QToolButton;

namespace vortane {

/// Arrow buttons stepping an integer position between a minimum and a maximum. The position is
/// the Qt property "position", so scripts, tests and accessibility tools can read and set it.
class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(int minimum READ minimum)
    Q_PROPERTY(int maximum READ maximum)

public:
    explicit UpDown(QWidget* parent = nullptr);

    /// The position, from minimum() to maximum().
    int position() const { return position_; }
    /// Moves to position, clamped into the range; positionChanged follows a change.
    void setPosition(int position);
    /// The range; the position is clamped into it.
    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    /// Moves by steps (negative: down), clamped into the range.
    void stepBy(int steps) { setPosition(position_ + steps); }

    /// The arrow that steps up.
    QToolButton* upButton() const { return up_; }
    /// The arrow that steps down.
    QToolButton* downButton() const { return down_; }

    QSize sizeHint() const override;

signals:
    /// The position changed (by an arrow, a key, the wheel or setPosition).
    void positionChanged(int position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

} // namespace vortane
