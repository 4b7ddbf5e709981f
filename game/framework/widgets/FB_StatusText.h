// FB_StatusText: one line of status text for debugging, drawn over every screen after the
// current state. Nothing sets it in the game, so it stays empty.
#pragma once

#include <string>

namespace FB_StatusText {

void set(const std::string& text);
const std::string& get();
// Draws the line at (20, 20) in the widget font; third step of every render.
void draw();

} // namespace FB_StatusText
