// The one-construction-at-a-time guard on bare buttons and an action.
#include "workstation/parts/construction_guard.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using vortane::workstation::ConstructionGuard;

// One test follows four registered controls through a begin, the wishes made meanwhile, the end
// and a stray second end; the other checks the language group's signal. One button is disabled
// beforehand, so the end has to give back each control's own state and cannot simply enable them
// all.
TEST(ConstructionGuard, DisablesEveryControlWhileRunningAndGivesBackTheirStates) {
    QPushButton owner, other, offBefore;
    QAction redo(nullptr);
    offBefore.setEnabled(false);
    ConstructionGuard guard;
    for (QObject* c : std::initializer_list<QObject*>{&owner, &other, &offBefore, &redo})
        guard.add(c);
    guard.add(&other); // twice is once
    QSignalSpy running(&guard, &ConstructionGuard::runningChanged);

    guard.begin(&owner);
    EXPECT_TRUE(guard.running());
    EXPECT_EQ(guard.owner(), &owner);
    for (bool enabled :
         {owner.isEnabled(), other.isEnabled(), offBefore.isEnabled(), redo.isEnabled()})
        EXPECT_FALSE(enabled);

    // Wishes during the construction wait for its end; unregistered controls act at once.
    guard.setEnabled(&other, false);
    // This button was off at begin and is wished on, so its final state shows that the last wish
    // outranks the state found at begin.
    guard.setEnabled(&offBefore, true);
    QPushButton stranger;
    stranger.setEnabled(false);
    guard.setEnabled(&stranger, true);
    EXPECT_TRUE(stranger.isEnabled());
    EXPECT_FALSE(offBefore.isEnabled());

    guard.end();
    EXPECT_FALSE(guard.running());
    EXPECT_EQ(guard.owner(), nullptr);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(other.isEnabled());
    EXPECT_TRUE(offBefore.isEnabled());
    EXPECT_TRUE(redo.isEnabled());
    // The count is asserted because the next two lines index both signals: true from begin, then
    // false from end.
    ASSERT_EQ(running.count(), 2);
    EXPECT_TRUE(running.at(0).at(0).toBool());
    EXPECT_FALSE(running.at(1).at(0).toBool());

    // Outside a construction a wish acts at once; an end without a begin changes nothing.
    guard.setEnabled(&owner, false);
    EXPECT_FALSE(owner.isEnabled());
    // The owner was enabled at begin, so an end that gave back old states a second time would turn
    // it on again here.
    guard.end();
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_EQ(running.count(), 2);
}

TEST(ConstructionGuard, LanguageGroupFollowsThroughItsSignal) {
    ConstructionGuard guard;
    QSignalSpy language(&guard, &ConstructionGuard::languageGroupEnabledChanged);
    guard.setLanguageGroupEnabled(false);
    guard.setLanguageGroupEnabled(true);
    ASSERT_EQ(language.count(), 2);
    EXPECT_FALSE(language.at(0).at(0).toBool());
    EXPECT_TRUE(language.at(1).at(0).toBool());
}
