// ZGLRedraw: a frame that differs from the shown one in a small area is drawn only there.
//
// A frame whose record makes the same state changes as the shown one's, from the same state,
// and differs only in some draws and in values only draws read, changes the pixels under those
// draws alone: everywhere else both records draw the same words under the same state onto the
// same pixels. Such a frame replays its whole record into the window's framebuffer clipped to
// the bounds of the changed draws (draws wholly outside them are skipped), inside the game's own
// scissor, and leaves GL with the scissor the game set. Where draws land is followed on the
// processor from the matrices and viewport GL holds at the frame's start and the recorded
// changes; a draw whose place cannot be told (a matrix popped past the frame's start, a
// projection that divides by zero, a line or point wider than the margin holds) makes the
// whole frame drawn. That start, read once, places the shown record's draws too: a frame that
// finds it otherwise than the shown frame did (one that multiplied a matrix it never loaded)
// is drawn whole.
//
// Outside the area the frame relies on the framebuffer still holding the shown picture, which GL
// leaves undefined after a swap. The picture is kept in memory, and the framebuffer is read and
// compared with it before each such frame: a driver that copies at the swap keeps it, and
// reading is much cheaper than drawing. A framebuffer found changed draws the frame whole;
// three in a row, and changed frames are drawn whole from then on.
//
// Only a frame drawn into the window's own framebuffer (no other bound, no blit, no clear in a
// changed colour) is redrawn in part, and only where the area is under half the window: a frame
// that changes most of the picture is drawn whole and keeps no copy.
//
// Under llvmpipe (Mesa's software GL) the area can come out one level in 255 off the whole
// frame: without a scissor, a 64-pixel tile that each draw into it covers wholly is filled by a
// path that rounds a colour down; under any scissor smaller than the window it takes the path
// that rounds to nearest, however the area is aligned. Invisible, and no more than that.
#pragma once

#include <cstdint>
#include <vector>

namespace ZGLRecord {

enum class Redraw {
    DONE,       // drawn inside the changed area
    WHOLE,      // to be drawn whole; the kept picture is forgotten
    WHOLE_KEPT, // to be drawn whole, then kept by keepWhole() for the frames after it
};

// The frame's record against the record on screen, which it starts from the same state as;
// the frame is not in GL yet.
Redraw redrawChanged(const std::vector<uint32_t>& frame, const std::vector<uint32_t>& shown);
// After a frame drawn whole on WHOLE_KEPT: its picture kept.
void keepWhole();
// What is on screen came from elsewhere: the kept picture is not it.
void forgetCanvas();
// Frees the kept picture.
void releaseCanvas();

} // namespace ZGLRecord
