// FB_HelpScreen: the help overlay that opens with some levels. Stand-in until the front end's
// help pages exist: it keeps the page asked for and closes on Escape.
#pragma once

#include <cstdint>

#include "FB_HelpOverlay.h"

class FB_HelpScreen : public FB_HelpOverlay {
public:
    void setType(int32_t type) override { m_type = type; }
    int32_t getType() const { return m_type; }
    void enter() override {}
    void leave() override {}
    void update() override;
    void draw() override {}

private:
    int32_t m_type = 0;
};
