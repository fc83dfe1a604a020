// The animation group of a plot page: Animate, Stop/Start, Abort, the speed track bar with its
// "ms/p" label and the progress bar, with the page's animation over them. Each page lays the
// group out after its own design and keeps its controls' design names.
#pragma once

#include <QGroupBox>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;

namespace vortane::workstation {

class PageAnimation;

/// A control's design name and place in its parent.
struct ControlPlace {
    const char* name; ///< the design name (the Qt object name)
    int x, y, width, height;
};

/// One page's animation group as its design lays it out.
struct AnimationDesign {
    ControlPlace group;   ///< the group; its height is the one without the speed row
    int tallHeight;       ///< the group's height with the speed row; 0: the group keeps its height
    ControlPlace animate; ///< the Animate check box (a label where the animation always shows)
    const char* animateText; ///< "Animate:" or "Animate"
    bool animateIsLabel;     ///< Animate is a label: the speed row always shows
    ControlPlace pause;      ///< Stop/Start
    ControlPlace abort;      ///< Abort
    ControlPlace trackBar;   ///< milliseconds per step, 1 to 100
    ControlPlace speedLabel; ///< "50 ms/p"
    ControlPlace progress;   ///< the progress bar
    /// The actions Stop/Start and Abort mirror (their captions, enabled states and triggers);
    /// null for buttons of their own, which start disabled.
    QAction* pauseAction = nullptr;
    QAction* abortAction = nullptr; ///< see pauseAction
};

/// The animation group of a plot page and the animations that run over its controls.
class AnimationControls : public QGroupBox {
    Q_OBJECT

public:
    /// The group on page as design says; pageControls makes the page's own controls in the
    /// group first (they come before the animation's in the tab order).
    AnimationControls(const AnimationDesign& design, QWidget* page,
                      const std::function<void(QGroupBox* group)>& pageControls = {});
    ~AnimationControls() override;

    /// A new animation of timer over these controls, owned by the group; the pause caption it
    /// toggles is the pause action's when there is one, otherwise the pause button's.
    PageAnimation* addAnimation(QTimer* timer);
    /// The first animation added (null before).
    PageAnimation* animation() const { return animations_.empty() ? nullptr : animations_[0]; }

    /// The Animate check box; null where Animate is a label.
    QCheckBox* animateBox() const { return animateBox_; }
    /// The Animate label; null where Animate is a check box.
    QLabel* animateLabel() const { return animateLabel_; }
    /// Stop/Start.
    QPushButton* pauseButton() const { return pause_; }
    /// Abort.
    QPushButton* abortButton() const { return abort_; }
    /// The speed track bar.
    QSlider* trackBar() const { return trackBar_; }
    /// The speed label ("50 ms/p").
    QLabel* speedLabel() const { return speedLabel_; }
    /// The progress bar.
    QProgressBar* progressBar() const { return progress_; }

    /// The group's height for the Animate box's state: tall with the speed row shown.
    int shownHeight() const;
    /// The group's height with the speed row shown: the room the page keeps for it.
    int tallestHeight() const { return tallHeight_ != 0 ? tallHeight_ : shortHeight_; }
    /// Shows or hides the speed row (track bar, its label and the progress bar); a group of two
    /// heights takes the one that goes with it.
    void setSpeedRowShown(bool shown);
    /// The speed label as wide as its widest text ("100 ms/p") inside the group's frame; the
    /// track bar takes the rest of its row.
    void fitSpeedRow();
    /// Every animation's timer and the label follow the track bar.
    void speedChanged();

private:
    void createControls(const AnimationDesign& design);

    int shortHeight_;
    int tallHeight_;
    QAction* pauseAction_;
    QCheckBox* animateBox_ = nullptr;
    QLabel* animateLabel_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* abort_ = nullptr;
    QSlider* trackBar_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::vector<PageAnimation*> animations_;
};

} // namespace vortane::workstation
