// What the joystick half of ZInput reads of the input module's own state.
#pragma once

class ZWindow;

namespace ZInput {
// The window ZInput::init was given, or null.
ZWindow* currentWindow();
}  // namespace ZInput
