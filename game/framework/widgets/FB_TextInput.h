// FB_TextInput: a one-line entry field of the editor's dialogs, with a blinking cursor and an
// optional digits-only rule. It takes at most one typed character per frame from its own key
// watcher; a click inside gives it the focus and a click elsewhere takes it away, unless the
// focus is locked.
#pragma once

#include <cstdint>
#include <string>

class FB_TextKeys;

class FB_TextInput {
public:
    // height -1: the widget font's line height + 2.
    FB_TextInput(int32_t x, int32_t y, int32_t width, int32_t height, int32_t maxLength, bool focusLocked,
                 bool digitsOnly);
    ~FB_TextInput();

    // Strictly inside the field.
    bool isInside(int32_t px, int32_t py) const;
    void setFocus() { focused = true; }
    std::string getText() const { return text; }
    void setText(const std::string& value) { text = value; }
    // The text read as a base-10 integer (0 when it holds no number).
    int32_t getInt() const;
    void setInt(int32_t n);
    void update();
    void draw();

private:
    FB_TextInput(const FB_TextInput&) = delete;
    FB_TextInput& operator=(const FB_TextInput&) = delete;

    void type(uint8_t c);

    std::string text;
    bool digitsOnly;
    int32_t maxLength;
    bool focused;
    bool focusLocked;
    bool cursorVisible = true;
    double blinkTime = 0.0;
    double blinkPeriod = 0.5;
    int32_t x, y, width, height;
    FB_TextKeys* keys;
};
