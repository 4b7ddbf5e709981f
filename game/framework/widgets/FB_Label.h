// FB_Label: a static line of text in the widget font (the editor's dialogs).
#pragma once

#include <cstdint>
#include <string>

class FB_Label {
public:
    FB_Label(int32_t x, int32_t y, const std::string& text);
    void setText(const std::string& value) { text = value; }
    void draw();

private:
    int32_t x, y;
    std::string text;
};
