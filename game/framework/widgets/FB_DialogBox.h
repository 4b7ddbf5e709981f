// FB_DialogBox: the light grey, black-outlined background of an editor dialog.
#pragma once

#include <cstdint>

class FB_DialogBox {
public:
    FB_DialogBox(int32_t x, int32_t y, int32_t width, int32_t height);
    void draw();

private:
    int32_t x, y, width, height;
};
