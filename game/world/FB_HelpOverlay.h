// FB_HelpOverlay: what the in-game state needs of its help overlay beyond the state interface:
// which help page to show. The front end's help screen implements it.
#pragma once

#include <cstdint>

#include "FB_ProgramState.h"

class FB_HelpOverlay : public FB_ProgramState {
public:
    // Help pages 0-3 (the first action levels), 4 (race) and 5 (stunt).
    virtual void setType(int32_t type) = 0;
};
