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
