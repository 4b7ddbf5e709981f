// Shared helpers of the comic panels (BakePaintComics*.cpp): every panel is a 256 x 256 scene
// built from the scene kit and the game's own sprites, lettered and framed the same way.
#pragma once

#include "BakeSceneKit.h"

#include <initializer_list>

typedef void (*ComicPanelPainter)(cairo_t* cr);

// The panels of comics 1 and 2-5, in file order (scene1frame01 ... scene5frame4).
const ComicPanelPainter* comicPanelsFirst(int* count);
const ComicPanelPainter* comicPanelsLater(int* count);

// The hero: swim-cycle frame `frame` (0-7), centred, scaled, mirrored, turned by `angle`.
inline void comicHero(cairo_t* cr, double x, double y, double scale, int frame = 0, bool flip = false, double angle = 0)
{
    bakeDrawSprite(cr, "finbolt1.png", frame, x, y, scale, flip, angle);
}

// The hero talking (mouth open).
inline void comicHeroTalks(cairo_t* cr, double x, double y, double scale, bool flip = false, double angle = 0)
{
    bakeDrawSprite(cr, "finbolt3.png", 4, x, y, scale, flip, angle);
}

// The villain: the hero's body tinted dark with the evil eye over its eye.
void comicVillain(cairo_t* cr, double x, double y, double s, bool flip, int frame);

// A speech balloon with its lines.
inline void comicSay(cairo_t* cr, std::initializer_list<const char*> lines, double cx, double cy, double tx, double ty,
                     bool shout = false)
{
    comicBalloon(cr, lines.begin(), (int)lines.size(), cx, cy, tx, ty, shout);
}

// Speed lines behind something moving along (dx, dy).
inline void comicMotion(cairo_t* cr, double x, double y, double dx, double dy, int count, double spread)
{
    for (int k = 0; k < count; ++k) {
        double o = (k - (count - 1) / 2.0) * spread;
        double px = -dy * o, py = dx * o;
        strokeLine(cr, x + px, y + py, x + px - dx * 40, y + py - dy * 40, Rgb{1, 1, 1}, 2, 0.7);
    }
}
