// A page animation on bare widgets with a clock the test moves: pacing, speed changes, pause
// and resume, the captions in both languages.
#include "workstation/parts/page_animation.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

using vortane::workstation::PageAnimation;

namespace {

constexpr qint64 ms = 1'000'000;

struct Bench {
    Bench() : animation(&timer, &speed, &label, &progress, &pause) {
        speed.setRange(1, 100);
        speed.setValue(10);
        pause.setText(QStringLiteral("Stop"));
        animation.setClock([this] { return now; });
        animation.setStep([this] { ++steps; });
        timer.setInterval(speed.value());
    }
    QTimer timer;
    QSlider speed;
    QLabel label;
    QProgressBar progress;
    QPushButton pause;
    PageAnimation animation;
    qint64 now = 0;
    int steps = 0;
};

} // namespace

TEST(PageAnimation, TicksRunTheStepsTheClockSaysAreDue) {
    Bench b;
    b.animation.start();
    ASSERT_TRUE(b.animation.isActive());
    b.animation.tick(); // at least one step, even early
    EXPECT_EQ(b.steps, 1);
    b.now = 35 * ms; // three steps due in all at 10 ms
    b.animation.tick();
    EXPECT_EQ(b.steps, 3);
    b.now = 10'000 * ms; // a stall: at most 100 at once
    b.animation.tick();
    EXPECT_EQ(b.steps, 103);
}

TEST(PageAnimation, ASpeedChangeActsAtTheNextTick) {
    Bench b;
    b.animation.start();
    b.speed.setValue(1);
    b.animation.tick(); // the timer follows the track bar and pacing restarts
    EXPECT_EQ(b.timer.interval(), 1);
    b.now = 5 * ms;
    b.steps = 0;
    b.animation.tick();
    EXPECT_EQ(b.steps, 4); // 5 due since the restart, one already run
    // The track bar handler sets the label too.
    b.speed.setValue(42);
    b.animation.speedChanged();
    EXPECT_EQ(b.label.text(), "42 ms/p");
    EXPECT_EQ(b.timer.interval(), 42);
}

TEST(PageAnimation, StepsEndingTheAnimationStopTheTick) {
    Bench b;
    b.animation.setStep([&b] {
        if (++b.steps == 2) {
            b.progress.setValue(7);
            b.animation.finish();
        }
    });
    b.animation.start();
    b.now = 90 * ms;
    b.animation.tick();
    EXPECT_EQ(b.steps, 2);
    EXPECT_FALSE(b.animation.isActive());
    EXPECT_EQ(b.progress.value(), 0);
}

TEST(PageAnimation, PauseAndResumeToggleTimerAndCaption) {
    struct Case {
        const char* running;
        const char* paused;
    };
    for (const Case& c : {Case{"Stop", "Start"}, Case{"Пауза", "Возобн."}}) {
        Bench b;
        b.pause.setText(QString::fromUtf8(c.running));
        b.animation.start();
        b.animation.pauseOrResume();
        EXPECT_FALSE(b.animation.isActive());
        EXPECT_EQ(b.pause.text(), QString::fromUtf8(c.paused));
        // Resuming counts from now: the paused time is not made up for.
        b.now = 1000 * ms;
        b.animation.pauseOrResume();
        EXPECT_TRUE(b.animation.isActive());
        EXPECT_EQ(b.pause.text(), QString::fromUtf8(c.running));
        b.animation.tick();
        EXPECT_EQ(b.steps, 1);
        // After an abort the running caption comes back, in the language showing.
        b.animation.pauseOrResume();
        b.animation.resetPauseCaption();
        EXPECT_EQ(b.pause.text(), QString::fromUtf8(c.running));
    }
    // A pause caption of an action; a caption that is none of the pairs stays.
    QAction action(QStringLiteral("Halt"), nullptr);
    Bench b;
    PageAnimation onAction(&b.timer, &b.speed, &b.label, &b.progress, &action);
    onAction.start();
    onAction.pauseOrResume();
    EXPECT_EQ(action.text(), "Halt");
    action.setText(QStringLiteral("Start"));
    onAction.pauseOrResume();
    EXPECT_EQ(action.text(), "Stop");
}

namespace {

// What a frame saw: the clock and the steps run by then.
struct Frame {
    qint64 at;
    int steps;
};

} // namespace

// Steps faster than the display's frames are shown together: the frame routine runs after the
// steps of a tick, the first at once, then once a display frame; steps a frame or more apart are
// each shown at once. Stopping shows the steps not shown yet, and no frame comes without a step.
TEST(PageAnimation, FramesComeOncePerDisplayFrameAfterTheSteps) {
    struct Case {
        int msPerStep;
        bool everyTick;
    };
    for (const Case& c : {Case{1, false}, Case{3, false}, Case{20, true}, Case{50, true}}) {
        SCOPED_TRACE(c.msPerStep);
        Bench b;
        std::vector<Frame> frames;
        b.animation.setFrame([&] { frames.push_back({b.now, b.steps}); });
        b.speed.setValue(c.msPerStep);
        b.timer.setInterval(c.msPerStep);
        b.animation.start();
        const qint64 period = b.animation.framePeriod();
        ASSERT_GT(period, 0);
        ASSERT_EQ(c.everyTick, c.msPerStep * ms >= period);
        int ticks = 0;
        for (; b.now < 10 * period; b.now += c.msPerStep * ms) {
            b.animation.tick();
            ++ticks;
        }
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front().at, 0) << "the first tick is shown at once";
        if (c.everyTick) {
            EXPECT_EQ(static_cast<int>(frames.size()), ticks);
        } else {
            // At most one frame a period, and no period without one.
            EXPECT_GE(static_cast<int>(frames.size()), 9);
            EXPECT_LE(static_cast<int>(frames.size()), 11);
            for (std::size_t k = 1; k < frames.size(); ++k) {
                EXPECT_GE(frames[k].at - frames[k - 1].at, period) << k;
                EXPECT_LT(frames[k].at - frames[k - 1].at, period + c.msPerStep * ms) << k;
                EXPECT_GT(frames[k].steps, frames[k - 1].steps) << k;
            }
        }
        // A pause shows what the steps did since the last frame, once.
        b.animation.tick();
        const int ran = b.steps;
        b.animation.pauseOrResume();
        EXPECT_EQ(frames.back().steps, ran);
        const std::size_t shown = frames.size();
        b.animation.pauseOrResume();
        b.animation.pauseOrResume();
        EXPECT_EQ(frames.size(), shown) << "no step since: no frame";
        // The end shows the last steps.
        b.animation.pauseOrResume();
        b.now += c.msPerStep * ms;
        b.animation.tick();
        b.animation.finish();
        EXPECT_EQ(frames.back().steps, b.steps);
        EXPECT_FALSE(b.animation.isActive());
    }
}

// The progress the steps set reaches the progress bar with the frame; the end empties the bar.
TEST(PageAnimation, TheProgressBarShowsTheStepsProgressAtEachFrame) {
    Bench b;
    b.progress.setRange(0, 1000);
    b.progress.setValue(0);
    b.speed.setValue(1);
    b.timer.setInterval(1);
    b.animation.setStep([&b] {
        ++b.steps;
        b.animation.setProgress(b.animation.progress() + 1);
    });
    b.animation.setFrame([] {});
    b.animation.start();
    b.animation.tick();
    EXPECT_EQ(b.progress.value(), 1) << "the first tick is shown at once";
    const qint64 period = b.animation.framePeriod();
    b.now = period / 2;
    b.animation.tick();
    EXPECT_EQ(b.animation.progress(), b.steps);
    EXPECT_EQ(b.progress.value(), 1) << "between frames the bar waits";
    b.now = period + ms;
    b.animation.tick();
    EXPECT_EQ(b.progress.value(), b.steps);
    b.now += ms;
    b.animation.tick();
    b.animation.pauseOrResume();
    EXPECT_EQ(b.progress.value(), b.steps) << "a pause shows the progress";
    b.animation.pauseOrResume();
    b.now += 3 * ms;
    b.animation.tick();
    EXPECT_LT(b.progress.value(), b.steps);
    b.animation.finish();
    EXPECT_EQ(b.progress.value(), 0);
    EXPECT_EQ(b.animation.progress(), 0);
}
