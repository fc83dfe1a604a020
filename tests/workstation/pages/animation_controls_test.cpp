// The animation group on a bare page: the controls where and as a design puts them, the page's
// own controls first, the two heights, the speed row, and the animations over the controls.
#include "workstation/pages/animation_controls.h"
#include "workstation/parts/page_animation.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vortane::workstation;

namespace {

/// A design with its own buttons and a check box, 90 or 130 pixels high.
AnimationDesign checkBoxDesign() {
    // The braces value-initialise the design, so the members not set below, such as pauseAction
    // and abortAction, hold defaults rather than garbage. Tests that need other settings change
    // their own copy.
    AnimationDesign d{};
    d.group = {"Group", 4, 150, 129, 90};
    // The speed row only fits the tall height: the track bar ends at 86 + 20 = 106 and the
    // progress bar at 109 + 12 = 121, both past the group's usual 90.
    d.tallHeight = 130;
    d.animate = {"Animate", 8, 12, 113, 17};
    d.animateText = "Animate:";
    d.animateIsLabel = false;
    d.pause = {"Pause", 8, 31, 113, 23};
    d.abort = {"Abort", 8, 56, 113, 23};
    d.trackBar = {"Speed", 6, 86, 64, 20};
    d.speedLabel = {"SpeedLabel", 72, 87, 50, 17};
    d.progress = {"Progress", 8, 109, 113, 12};
    return d;
}

QRect placeOf(const ControlPlace& p) {
    return {p.x, p.y, p.width, p.height};
}

} // namespace

// Checks the state right after construction, with neither an action nor an animation attached, so
// the values are the group's own defaults.
TEST(AnimationControls, TheControlsHaveTheDesignsNamesPlacesAndTexts) {
    QWidget page;
    const AnimationDesign d = checkBoxDesign();
    AnimationControls group(d, &page);
    EXPECT_EQ(group.objectName(), "Group");
    EXPECT_EQ(group.geometry(), placeOf(d.group));
    EXPECT_EQ(group.parentWidget(), &page);
    EXPECT_EQ(group.animateLabel(), nullptr);
    const struct {
        QWidget* control;
        const ControlPlace& place;
        QString text;
    } controls[] = {
        {group.animateBox(), d.animate, "Animate:"},   {group.pauseButton(), d.pause, "Stop"},
        {group.abortButton(), d.abort, "Abort"},       {group.trackBar(), d.trackBar, ""},
        {group.speedLabel(), d.speedLabel, "50 ms/p"}, {group.progressBar(), d.progress, ""},
    };
    for (const auto& c : controls) {
        // Fatal, because the lines below dereference the control. The place is a reference into d,
        // so d has to outlive this table.
        ASSERT_TRUE(c.control) << c.place.name;
        EXPECT_EQ(c.control->objectName(), QLatin1String(c.place.name));
        EXPECT_EQ(c.control->geometry(), placeOf(c.place)) << c.place.name;
        EXPECT_EQ(c.control->parentWidget(), &group) << c.place.name;
    }
    EXPECT_EQ(group.animateBox()->text(), "Animate:");
    EXPECT_FALSE(group.animateBox()->isChecked());
    EXPECT_EQ(group.pauseButton()->text(), "Stop");
    EXPECT_FALSE(group.pauseButton()->isEnabled());
    EXPECT_EQ(group.abortButton()->text(), "Abort");
    EXPECT_FALSE(group.abortButton()->isEnabled());
    EXPECT_EQ(group.trackBar()->minimum(), 1);
    EXPECT_EQ(group.trackBar()->maximum(), 100);
    EXPECT_EQ(group.trackBar()->value(), 50);
    EXPECT_EQ(group.speedLabel()->text(), "50 ms/p");
    EXPECT_EQ(group.progressBar()->value(), 0);
    EXPECT_FALSE(group.progressBar()->isTextVisible());
    // The tab order: Animate, Stop/Start, Abort, the track bar.
    EXPECT_EQ(group.animateBox()->nextInFocusChain(), group.pauseButton());
    // nextInFocusChain ignores focus policies, so a label or progress bar between two of these
    // controls would fail the check even though Tab skips it.
    EXPECT_EQ(group.pauseButton()->nextInFocusChain(), group.abortButton());
    EXPECT_EQ(group.abortButton()->nextInFocusChain(), group.trackBar());
}

TEST(AnimationControls, ThePagesOwnControlsComeFirstAndAnimateMayBeALabel) {
    QWidget page;
    AnimationDesign d = checkBoxDesign();
    // A tall height of 0 stands for a group with a single height, which the end of this test
    // checks at 90.
    d.tallHeight = 0;
    d.animateIsLabel = true;
    d.animateText = "Animate";
    QPushButton* construct = nullptr;
    // The callback runs inside the constructor, before the group has made a child of its own. A
    // button created here therefore comes first in the focus chain; construct is captured by
    // reference to reach it afterwards.
    AnimationControls group(d, &page, [&](QGroupBox* g) {
        EXPECT_TRUE(g->findChildren<QWidget*>().isEmpty());
        construct = new QPushButton(QStringLiteral("Construct"), g);
    });
    ASSERT_TRUE(construct);
    EXPECT_EQ(group.animateBox(), nullptr);
    ASSERT_TRUE(group.animateLabel());
    EXPECT_EQ(group.animateLabel()->text(), "Animate");
    EXPECT_EQ(group.animateLabel()->objectName(), "Animate");
    // The Animate label must not come between the page's own button and the pause button.
    EXPECT_EQ(construct->nextInFocusChain(), group.pauseButton());
    // One height whatever is asked; the speed row still shows and hides.
    group.setSpeedRowShown(false);
    EXPECT_EQ(group.height(), 90);
    EXPECT_TRUE(group.trackBar()->isHidden());
    group.setSpeedRowShown(true);
    EXPECT_EQ(group.height(), 90);
    EXPECT_EQ(group.shownHeight(), 90);
    EXPECT_FALSE(group.progressBar()->isHidden());
}

TEST(AnimationControls, TheSpeedRowGoesWithTheTallHeight) {
    QWidget page;
    AnimationControls group(checkBoxDesign(), &page);
    // Starting and ending with false covers both switches, from short to tall and back, and a
    // first call that asks for the state without the row.
    for (bool shown : {false, true, false}) {
        group.animateBox()->setChecked(shown);
        group.setSpeedRowShown(shown);
        EXPECT_EQ(group.height(), shown ? 130 : 90);
        EXPECT_EQ(group.shownHeight(), shown ? 130 : 90);
        // isHidden is asked rather than isVisible: the page is never shown, so isVisible would be
        // false for these controls in either case.
        for (QWidget* w : std::initializer_list<QWidget*>{group.trackBar(), group.speedLabel(),
                                                          group.progressBar()})
            EXPECT_EQ(w->isHidden(), !shown) << w->objectName().toStdString();
        EXPECT_FALSE(group.pauseButton()->isHidden());
    }

    // The label as wide as "100 ms/p" inside the frame, the track bar up to it.
    group.resize(160, group.height());
    group.fitSpeedRow();
    const int labelWidth =
        group.speedLabel()->fontMetrics().horizontalAdvance(QStringLiteral("100 ms/p")) + 2;
    // The label ends 7 pixels before the right edge and the bar stops 3 pixels before the label.
    // With a label 60 wide, the label starts at 160 - 7 - 60 = 93 and the bar is 84 wide, from 6
    // to 90.
    EXPECT_EQ(group.speedLabel()->geometry(), QRect(160 - 7 - labelWidth, 87, labelWidth, 17));
    EXPECT_EQ(group.trackBar()->geometry(), QRect(6, 86, 160 - 7 - labelWidth - 3 - 6, 20));
}

TEST(AnimationControls, ButtonsMirrorTheirActionsAndTheActionsCaptionToggles) {
    QWidget page;
    QAction pause(QStringLiteral("Stop"));
    QAction abort(QStringLiteral("Abort"));
    abort.setEnabled(false);
    AnimationDesign d = checkBoxDesign();
    d.pauseAction = &pause;
    d.abortAction = &abort;
    // The design stores pointers to the actions, which are declared before the group and so
    // outlive it.
    AnimationControls group(d, &page);
    EXPECT_EQ(group.pauseButton()->text(), "Stop");
    EXPECT_TRUE(group.pauseButton()->isEnabled());
    EXPECT_FALSE(group.abortButton()->isEnabled());
    // The action changes after the group was built, so the button has to follow it live and not
    // just copy its state once.
    abort.setEnabled(true);
    EXPECT_TRUE(group.abortButton()->isEnabled());

    QTimer timer;
    PageAnimation* animation = group.addAnimation(&timer);
    EXPECT_EQ(group.animation(), animation);
    EXPECT_EQ(animation->parent(), &group);
    // An empty step is enough: no event loop runs here, so the timer cannot fire and only the
    // captions are of interest.
    animation->setStep([] {});
    animation->start();
    animation->pauseOrResume();
    // The caption toggles on the action, and the button shows the same text because it mirrors the
    // action.
    EXPECT_EQ(pause.text(), "Start");
    EXPECT_EQ(group.pauseButton()->text(), "Start");
    animation->finish();
}

TEST(AnimationControls, EveryAnimationFollowsTheTrackBar) {
    QWidget page;
    AnimationControls group(checkBoxDesign(), &page);
    EXPECT_EQ(group.animation(), nullptr);
    QTimer first, second;
    PageAnimation* a = group.addAnimation(&first);
    PageAnimation* b = group.addAnimation(&second);
    // animation() keeps giving the first animation added, whatever is added later.
    EXPECT_EQ(group.animation(), a);
    EXPECT_NE(a, b);
    group.trackBar()->setValue(7);
    group.speedChanged();
    // Both timers take the bar's 7 as their interval although neither animation has been started.
    EXPECT_EQ(first.interval(), 7);
    EXPECT_EQ(second.interval(), 7);
    EXPECT_EQ(group.speedLabel()->text(), "7 ms/p");

    // Their own pause button: its caption toggles.
    b->setStep([] {});
    // The second animation drives the shared pause button as well, although animation() names the
    // first. Without a pauseAction, the caption changes on the button itself.
    b->start();
    b->pauseOrResume();
    EXPECT_EQ(group.pauseButton()->text(), "Start");
    b->pauseOrResume();
    EXPECT_EQ(group.pauseButton()->text(), "Stop");
    b->finish();
}
