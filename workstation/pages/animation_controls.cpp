/*
 * Builds the group of controls that a plot page's animations share and keeps its geometry in step
 * with the speed row. The constructor places the group, lets the page add its own controls, then
 * makes the animation's controls from the design. Animations added later all work over the same
 * track bar, label, progress bar and pause object, and a change of speed is passed on to each of
 * them. The controls must exist before addAnimation, which hands their pointers on.
 */
#include "workstation/pages/animation_controls.h"

#include "common/ui/action_binding.h"
#include "workstation/parts/page_animation.h"
#include "workstation/parts/page_widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace vortane::workstation {

namespace {

template <class W> W* placed(W* widget, const ControlPlace& p) {
    return named(widget, p.name, p.x, p.y, p.width, p.height);
}

/// Stop/Start or Abort: a button mirroring the action, or one of its own that starts disabled.
QPushButton* animationButton(QAction* action, const char* caption, QWidget* group) {
    auto* button = new QPushButton(group);
    if (action) {
        bindButton(button, action);
    } else {
        button->setText(QLatin1String(caption));
        button->setEnabled(false);
    }
    return button;
}

} // namespace

AnimationControls::AnimationControls(const AnimationDesign& design, QWidget* page,
                                     const std::function<void(QGroupBox* group)>& pageControls)
    : QGroupBox(page), shortHeight_(design.group.height), tallHeight_(design.tallHeight),
      pauseAction_(design.pauseAction) {
    placed(static_cast<QGroupBox*>(this), design.group);
    if (pageControls)
        pageControls(this);
    createControls(design);
}

AnimationControls::~AnimationControls() = default;

void AnimationControls::createControls(const AnimationDesign& d) {
    const QString animateText = QLatin1String(d.animateText);
    // The design's order, which the tab order follows: Animate, Stop/Start, Abort, the speed
    // row. Animate as a label goes after the buttons, its place in the 5 Schedules design.
    if (!d.animateIsLabel)
        animateBox_ = placed(new QCheckBox(animateText, this), d.animate);
    pause_ = placed(animationButton(d.pauseAction, "Stop", this), d.pause);
    abort_ = placed(animationButton(d.abortAction, "Abort", this), d.abort);
    if (d.animateIsLabel)
        animateLabel_ = placed(new QLabel(animateText, this), d.animate);
    trackBar_ = placed(new QSlider(Qt::Horizontal, this), d.trackBar);
    trackBar_->setRange(1, 100);
    trackBar_->setValue(50);
    trackBar_->setTickPosition(QSlider::NoTicks);
    speedLabel_ = placed(new QLabel(QStringLiteral("50 ms/p"), this), d.speedLabel);
    progress_ = placed(new QProgressBar(this), d.progress);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
}

PageAnimation* AnimationControls::addAnimation(QTimer* timer) {
    // The conditional needs one pointer type for both branches, hence the cast: the action and the
    // button share only QObject as a base.
    QObject* pause = pauseAction_ ? static_cast<QObject*>(pauseAction_) : pause_;
    auto* animation = new PageAnimation(timer, trackBar_, speedLabel_, progress_, pause, this);
    animations_.push_back(animation);
    return animation;
}

int AnimationControls::shownHeight() const {
    // Where Animate is a label, animateBox_ is null, so the short height is the answer whatever
    // tallHeight_ holds.
    return tallHeight_ != 0 && animateBox_ && animateBox_->isChecked() ? tallHeight_ : shortHeight_;
}

void AnimationControls::setSpeedRowShown(bool shown) {
    if (tallHeight_ != 0)
        resize(width(), shown ? tallHeight_ : shortHeight_);
    trackBar_->setVisible(shown);
    speedLabel_->setVisible(shown);
    progress_->setVisible(shown);
}

void AnimationControls::fitSpeedRow() {
    const int labelWidth =
        speedLabel_->fontMetrics().horizontalAdvance(QStringLiteral("100 ms/p")) + 2;
    // The label's right edge stays 7 pixels inside the group and the track bar ends 3 pixels
    // before the label. In a group 133 wide with a label width of 52, labelLeft is 74, and a track
    // bar at x = 4 becomes 67 wide.
    const int labelLeft = width() - 7 - labelWidth;
    speedLabel_->setGeometry(labelLeft, speedLabel_->y(), labelWidth, speedLabel_->height());
    trackBar_->setGeometry(trackBar_->x(), trackBar_->y(), labelLeft - 3 - trackBar_->x(),
                           trackBar_->height());
}

void AnimationControls::speedChanged() {
    for (PageAnimation* animation : animations_)
        animation->speedChanged();
}

} // namespace vortane::workstation
