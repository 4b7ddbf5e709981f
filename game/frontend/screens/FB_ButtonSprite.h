// The sprites the front end's buttons and widgets are built on: frame references to a run of
// sheet frames, and one animation per reference (1.0 s, one step) showing that reference. A
// two-frame button sprite is the run of its pair: animation 0 the hover look, 1 the normal look.
#pragma once

#include <cstdint>

class FB_Sprite;
class FB_SpriteSheet;

// A new sprite over sheet frames first .. first + count - 1; the caller owns it. Frames the
// sheet lacks (its picture failed to load) draw nothing and measure 0.
FB_Sprite* makeStepSprite(FB_SpriteSheet* sheet, int32_t first, int32_t count);
// Every frame the sheet has, with animations 0 .. animations - 1 showing references 0, 1 ...
// (an animation past the sheet's frames draws nothing).
FB_Sprite* makeSheetSprite(FB_SpriteSheet* sheet, int32_t animations);
