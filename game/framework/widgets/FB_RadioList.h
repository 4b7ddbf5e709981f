// FB_RadioList: a column of toggle-style sprite buttons with labels, one of them chosen (the
// options screen's difficulties). Rows are 30 pixels apart; no row looks chosen until one is
// clicked or set, although the chosen index starts at 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FB_Sprite;
class FB_SpriteButton;

class FB_RadioList {
public:
    FB_RadioList(int32_t x, int32_t y, FB_Sprite* sprite);
    ~FB_RadioList();

    void addRow(const std::string& label);
    // index must name a row.
    void setSelected(int32_t index);
    int32_t getSelected() const { return selected; }
    void update();
    void draw();

private:
    FB_RadioList(const FB_RadioList&) = delete;
    FB_RadioList& operator=(const FB_RadioList&) = delete;

    void showSelected(int32_t index);

    FB_Sprite* sprite;
    std::vector<std::string> labels;
    std::vector<FB_SpriteButton*> buttons;
    int32_t selected = 0;
    int32_t x, y;
    int32_t labelOffset = 30;
    int32_t rowHeight = 30;
};
