// FB_GameScreen: the one game window, the picture every module draws lines and filled
// rectangles with, and the fixed logical screen size, read by every library above the shell.
// The window set-up (initWindow) fills them in; tests hand in their own window and picture.
// Main thread only.
#pragma once

#include <cstdint>

class ZGraphic;
class ZWindow;

// Null before initWindow and after shutdownWindow.
ZWindow* getGameWindow();
void setGameWindow(ZWindow* window);
// Null while there is no window.
ZGraphic* getPrimitiveGraphic();
void setPrimitiveGraphic(ZGraphic* picture);
// 800 x 600 in this program.
int32_t getScreenWidth();
int32_t getScreenHeight();
void setScreenSize(int32_t width, int32_t height);
// Drawing positions rounded to even pixels; false in this program (only tests set it).
bool getPixelSnap();
void setPixelSnap(bool snap);
