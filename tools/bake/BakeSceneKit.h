// Scene kit of the picture baker: the pieces the larger pictures (menu backdrop, level map,
// logos and comic panels) are built from, so they share one sea, one floor and one lettering
// with the game's sprites. Themes are the tile sets' palettes (BakeArt.h).
#pragma once

#include "BakeArt.h"

// Underwater view of the rectangle: water from the theme's surface colour to its deep
// colour, light rays; above `surfaceY` (when inside) the theme's sky and a wavy water line.
void sceneSea(cairo_t* cr, int theme, double x, double y, double w, double h, double surfaceY);
// Sea floor from x0 to x1 whose top runs along `top` with gentle bumps, down to `bottom`.
void sceneFloor(cairo_t* cr, int theme, double x0, double x1, double top, double bottom, unsigned seed);
// Decorations of the theme's coral sheet standing on `floorY`, spread from x0 to x1.
void sceneCoral(cairo_t* cr, int theme, double x0, double x1, double floorY, double scale, unsigned seed, int count);
// Rising bubbles scattered over the rectangle.
void sceneBubbles(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed);
// A sun (or moon) with a soft halo.
void sceneSun(cairo_t* cr, double cx, double cy, double r, Rgb c);
// Starburst explosion.
void sceneBlast(cairo_t* cr, double cx, double cy, double r, unsigned seed);
// The machines' factory: a dark hull with chimneys, lit windows and the red eye emblem.
void sceneFactory(cairo_t* cr, double x, double baseY, double scale, bool smoke);
// An iceberg or ice floe, its waterline at `waterY`.
void sceneIceberg(cairo_t* cr, double cx, double waterY, double w, double above, double below);
// A volcano cone with glowing lava and smoke, foot at `baseY`.
void sceneVolcano(cairo_t* cr, double cx, double baseY, double w, double h);
// A palm tree whose trunk foot stands at (x, y).
void scenePalm(cairo_t* cr, double x, double y, double h, double lean);

// Comic lettering. A speech balloon around up to three lines, centred on (cx, cy), its tail
// pointing at (tx, ty); `shout` gives a spiky balloon.
void comicBalloon(cairo_t* cr, const char* const* lines, int count, double cx, double cy, double tx, double ty,
                  bool shout = false);
// A narration box in the panel's top-left corner (or bottom when `bottom`).
void comicCaption(cairo_t* cr, const char* text, bool bottom = false);
// A sound word ("ZAP!") slanted by `angle` degrees.
void comicSound(cairo_t* cr, const char* text, double cx, double cy, double size, double angle, Rgb fill);
// The panel border: thick ink frame with a thin light inner line.
void comicBorder(cairo_t* cr, double w, double h);
