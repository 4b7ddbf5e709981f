// The controller, menu and touch hooks that this platform wires in but never feeds.
#include <gtest/gtest.h>

#include "FB_ControllerStub.h"
#include "FB_MenuStub.h"
#include "FB_Options.h"
#include "FB_TouchTracker.h"
#include "ShellClock.h"
#include "ZEvent.h"

TEST(ShellHooks, ControllerNeverReportsAndKeepsOnlyItsResumeRequest)
{
    // get hands back the same shared object on each call.
    FB_ControllerStub* controller = FB_ControllerStub::get();
    EXPECT_EQ(controller, FB_ControllerStub::get());
    EXPECT_FALSE(controller->isActive());
    EXPECT_EQ(0.0, controller->getThrustAxis());
    EXPECT_EQ(0.0, controller->getSecondThrustAxis());
    EXPECT_FALSE(controller->wasConfirmPressed());
    EXPECT_FALSE(controller->isResumeRequested());
    EXPECT_EQ(0, FB_Options::getControlScheme());
    controller->requestResume();
    EXPECT_TRUE(controller->isResumeRequested());
    controller->clearResumeRequest();
    EXPECT_FALSE(controller->isResumeRequested());
    controller->requestResume();
    // reset also drops a pending resume request.
    controller->reset();
    EXPECT_FALSE(controller->isResumeRequested());
    // Destroyed at the end, so later tests get a fresh controller.
    FB_ControllerStub::destroy();
}

TEST(ShellHooks, MenuHookIsMadeAgainAfterItIsDeleted)
{
    FB_MenuStub::instance()->update();
    // A second destroy must not fail, and instance() builds a new hook afterward.
    FB_MenuStub::destroyInstance();
    FB_MenuStub::destroyInstance(); // deleting twice is harmless
    EXPECT_NE(nullptr, FB_MenuStub::instance());
    FB_MenuStub::destroyInstance();
}

TEST(ShellHooks, TouchTrackerStaysEmpty)
{
    ShellClock clock(50);
    FB_TouchTracker* tracker = FB_TouchTracker::instance();
    EXPECT_EQ(tracker, FB_TouchTracker::instance());
    ZEvent touch = {};
    touch.type = Z_EVENT_TOUCH;
    touch.touchX = 100;
    touch.touchY = 200;
    // Even after a touch event and 500 frames, both lists stay empty.
    tracker->onTouchEvent(&touch);
    for (int frame = 0; frame < 500; ++frame) {
        clock.frame();
        tracker->update();
    }
    tracker->rewindActive();
    EXPECT_EQ(nullptr, tracker->nextActive());
    tracker->rewindEnded();
    EXPECT_EQ(nullptr, tracker->nextEnded());
    FB_TouchTracker::destroyInstance();
    // The second destroy finds nothing to delete and must do nothing.
    FB_TouchTracker::destroyInstance();
}
