// FB_LevelGoal: the exit point of an action level, the per-frame completion and failure
// tests of every mode, and the arrow that points the player toward the exit.
//
// A level without a player is never near its exit and never has a dead player: it neither
// completes nor fails by itself in action mode, and the player can still pause and leave.
#pragma once

namespace FB_LevelGoal {

// Every frame without an overlay. A completion is recorded (unless a cheat is on) and the
// last-level check runs before the answer.
bool checkComplete();
// Every frame without an overlay, after checkComplete. Stunt and race failures are recorded
// (unless a cheat is on); an action failure records nothing.
bool checkFailed();
// Adds the frame delta to the dead time while the player is dead; true from 3 seconds on.
bool isPlayerDeadLong();

double getExitX();
double getExitY();
void setExitPoint(double x, double y);
// A level load: the new exit point, and the dead time cleared.
void onLevelLoaded(double exitX, double exitY);

// Exit arrow.
void showExitArrow();
void resetShotTimer();
void updateExitArrow();
// Action mode only; advances the fade by the frame delta.
void drawExitArrow();
// The alpha drawExitArrow used last (0 when hidden); for tests.
double getArrowAlpha();
bool isArrowShown();

} // namespace FB_LevelGoal
