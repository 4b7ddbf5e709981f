// FB_EscapeKey: the one watcher of the Escape key, through which every screen offers "back".
// Updated once per frame before the state switch and the current state's update, so every
// screen sees this frame's edges; the release edge goes to the first screen that asks.
#pragma once

namespace FB_EscapeKey {

void init();
void shutdown();
void update();
bool wasReleased();
bool isDown();
// See FB_KeyState::wasPressed: after the frame's update it never reports a press.
bool wasPressed();

} // namespace FB_EscapeKey
