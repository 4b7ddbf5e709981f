// FB_TextBox: a long text laid out once, at construction, into lines no wider than the box,
// and drawn line by line (the help overlay's pages). FB_TrueTypeTextBox is its twin for an
// FB_TrueTypeFont. A line that grows too wide ends just after the last space or newline that
// still fitted; a word wider than the box is split from its front. A new text needs a new box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZTextFace;
class FB_TrueTypeFont;

// The text without its leading ' ' characters; newlines and everything else stay.
std::string trimLeadingSpaces(const std::string& text);

class FB_TextBox {
public:
    // font stays the caller's; spacing is the extra pixels after each character.
    FB_TextBox(const std::string& text, int32_t x, int32_t y, int32_t width, int32_t lineSpacing, ZTextFace* font,
               int32_t spacing);
    ~FB_TextBox();

    void draw();

private:
    FB_TextBox(const FB_TextBox&) = delete;
    FB_TextBox& operator=(const FB_TextBox&) = delete;

    std::string text;
    int32_t x, y;
    int32_t width;
    int32_t lineSpacing;
    ZTextFace* font;
    int32_t spacing;
    std::vector<int32_t> lineEnds;
};

class FB_TrueTypeTextBox {
public:
    // ttFont stays the caller's; its own spacing applies. A newline ends the line it is on.
    FB_TrueTypeTextBox(const std::string& text, int32_t x, int32_t y, int32_t width, int32_t lineSpacing,
                       FB_TrueTypeFont* ttFont);
    ~FB_TrueTypeTextBox();

    void draw();

private:
    FB_TrueTypeTextBox(const FB_TrueTypeTextBox&) = delete;
    FB_TrueTypeTextBox& operator=(const FB_TrueTypeTextBox&) = delete;

    std::string text;
    int32_t x, y;
    int32_t width;
    int32_t lineSpacing;
    FB_TrueTypeFont* ttFont;
    std::vector<int32_t> lineEnds;
};
