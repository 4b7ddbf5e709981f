// FB_Camera, the following half: which entity the view follows and how it moves each frame.
// The view's position itself (getX, getY) lives in the program shell, below the world, because
// sounds and every drawing read it; this half reads entities and the world's bounds, so it sits
// beside the entities. The view follows one entity (the player's dolphin), leans toward the
// mouse cursor, leads the target's smoothed motion and stays inside the level's bounds.
//
// The target is a plain pointer: the entity's destructor clears it, so the camera never reads
// a deleted entity, and without a target the view stands still.
#pragma once

#include "FB_Camera.h"

class FB_Entity;

namespace FB_Camera {

// Follows entity from now on and centres on it at once, within the bounds; null stops
// following. The smoothed velocity is kept.
void setTarget(FB_Entity* entity);
FB_Entity* getTarget();
// Once per frame while the level runs: eases toward the target shifted by the cursor, leads
// by the smoothed velocity (smoothed per frame), then clamps. Nothing without a target.
void update();
// The same step with a given cursor position in screen pixels (update passes the mouse's).
void updateWithCursor(double mouseX, double mouseY);
// Keeps the 800 x 600 view inside the world's bounds; the right and bottom limits win.
void clampToBounds();
// Clears the target when it is entity (an entity being deleted).
void forgetTarget(const FB_Entity* entity);
// The smoothed target velocity.
void getSmoothedVelocity(double& vx, double& vy);
// Program start again: no target, view at 0, 0, no smoothed velocity (tests).
void reset();

} // namespace FB_Camera
