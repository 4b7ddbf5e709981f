// FB_ModeHud: the time and score panel at the top right of race and stunt levels: race time
// and best time, or score, best score and time left. Action levels show nothing here.
#pragma once

namespace FB_ModeHud {

void draw();

} // namespace FB_ModeHud
