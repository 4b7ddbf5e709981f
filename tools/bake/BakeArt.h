// Drawing kit of the picture baker: colours, smooth outlines and the shaded, outlined fill that
// gives every picture of the game the same look (clean shapes, dark outline, soft light from
// above).
#pragma once

#include "BakeAssets.h"

#include <cairo.h>
#include <vector>

struct Rgb {
    double r, g, b;
};

struct Pt {
    double x, y;
};

// What a painter gets for one frame: cairo is translated to the frame's top-left corner and
// clipped to it.
struct BakeFrame {
    const BakePicture* picture;
    int index;    // frame number in the game's cutting order
    double w, h;  // frame size
    int theme;    // tile set of a slot picture, else -1
};

typedef void (*BakeFramePainter)(cairo_t* cr, const BakeFrame& f);

// Painter of a file or of a tile-set slot; null when none is registered.
BakeFramePainter bakeFindPainter(const BakePicture& p);

// The outline colour shared by every picture.
extern const Rgb kInk;

Rgb mixRgb(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t); // toward white by t (0-1)
Rgb darken(Rgb c, double t);  // toward black by t (0-1)
Rgb hexRgb(unsigned v);
void setRgb(cairo_t* cr, Rgb c, double alpha = 1.0);

// Closed Catmull-Rom curve through the points, sampled `perSegment` times per segment.
std::vector<Pt> smoothClosed(const std::vector<Pt>& pts, int perSegment = 8);
void polygonPath(cairo_t* cr, const std::vector<Pt>& pts);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);

// Fills the current path with `base` shaded from light (at y0) to dark (at y1), then strokes
// it with the ink at `outline` width (0: no outline). The path is consumed.
void fillShaded(cairo_t* cr, Rgb base, double y0, double y1, double outline = 1.5, double alpha = 1.0);
// Same with the shading running along an arbitrary line from (x0, y0) to (x1, y1).
void fillShadedAlong(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double outline = 1.5,
                     double alpha = 1.0);
// Fills the current path flat and strokes it.
void fillFlat(cairo_t* cr, Rgb c, double outline = 1.5, double alpha = 1.0);
// A soft round glow: full `c` at the centre fading to transparent at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);
// A white highlight ellipse at low alpha (shine on round things).
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);
// Cartoon eye: white ball, dark pupil looking along (dx, dy), a glint.
void drawEye(cairo_t* cr, double cx, double cy, double r, double dx = 1, double dy = 0, Rgb iris = {0.1, 0.1, 0.15});
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width, double alpha = 1.0);

// Text drawn as an outlined, shaded shape centred on `cx` (DejaVu Sans Bold through
// fontconfig). `maxWidth` > 0 shrinks the size until the text fits.
void outlinedText(cairo_t* cr, const char* text, double cx, double baseline, double size, Rgb fill, double outline,
                  double maxWidth = 0);
// Width of `text` at `size` in the same face.
double textWidth(cairo_t* cr, const char* text, double size);

// Draws frame `frame` of a table picture with its own painter, centred on (cx, cy), scaled,
// mirrored and turned by `angle` degrees (counter-clockwise on screen). Lets scenes reuse the
// game's own creatures and machines.
void bakeDrawSprite(cairo_t* cr, const char* file, int frame, double cx, double cy, double scale, bool flipX = false,
                    double angle = 0);

// A small deterministic random sequence (no clock, no global state).
struct BakeRandom {
    unsigned state;
    explicit BakeRandom(unsigned seed) : state(seed * 2654435761u + 12345u) {}
    double next(); // 0 <= value < 1
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
};

// The hotspot `n` of frame `frame` in frame-local pixels; false when the table has none.
bool bakeHotspotPoint(const BakePicture& p, int frame, int n, Pt* out);

// Tile-set palette.
struct BakePalette {
    Rgb skyTop, skyBottom, sun;
    Rgb waterTop, waterDeep, waterLine;
    Rgb sand, sandDark, grass;
    Rgb rock, rockDark, rock2;
    Rgb coralA, coralB, coralC, weed;
    Rgb cloud;
};
const BakePalette& bakePalette(int theme);
