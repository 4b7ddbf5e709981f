// The comic panels ("scene1frame01.jpg" ... "scene5frame4.jpg"), five short stories told
// before the action chapters and after the last level. This file holds the dispatcher and the
// first comic, eleven panels on two pages: the machines come to the coral reef and the hero
// sets out against them.
#include "BakeComicKit.h"
#include "BakePainters.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Draws the hero into a temporary group, tints it there and paints the group back, so the purple
// covers only the hero's own pixels and none of the panel behind it. The evil eye is then laid
// over the eye: with s 0.85 and flip set at (170, 120) it lands at x 170 - 46 * 0.85 = 130.9, y
// 120 + 6 * 0.85 = 125.1.
void comicVillain(cairo_t* cr, double x, double y, double s, bool flip, int frame)
{
    // The hero's own body in a dark purple tint, with the evil eye over its eye (hotspot 1 of
    // the swim frames lies 46 px ahead of and 6 px below the frame's centre).
    cairo_push_group(cr);
    // comicHero takes frame before flip, the opposite of this function's own order.
    comicHero(cr, x, y, s, frame, flip);
    // ATOP keeps the group's alpha, so the tint shows only where comicHero drew and the
    // transparent rest of the group stays clear.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_rgba(cr, 0.3, 0.02, 0.25, 0.55);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    bakeDrawSprite(cr, "evileye.png", 0, x + (flip ? -46 : 46) * s, y + 6 * s, s * 1.3);
}

namespace {

const int kReef = BAKE_THEME_BASE;

// A floor band and a coral row near the bottom of the 256-pixel panel; the coral call gets seed +
// 1 so it does not reuse the floor's seed.
void reefFloor(cairo_t* cr, unsigned seed)
{
    sceneFloor(cr, kReef, 0, 256, 222, 256, seed);
    sceneCoral(cr, kReef, 0, 256, 228, 0.9, seed + 1, 5);
}

// Each panel paints back to front on a 256 x 256 surface, so figures go over the sea and floor,
// speech and captions go over the figures, and comicBorder comes last so nothing covers the frame.
void c1p01(cairo_t* cr)
{
    sceneSea(cr, kReef, 0, 0, 256, 256, -1);
    reefFloor(cr, 101);
    sceneBubbles(cr, 20, 60, 220, 140, 10, 3);
    comicHero(cr, 140, 150, 1.25, 1);
    comicCaption(cr, "The coral reef. A quiet morning...");
    comicSay(cr, {"Ahh... peace", "and quiet."}, 80, 80, 150, 130);
    comicBorder(cr, 256, 256);
}

void c1p02(cairo_t* cr)
{
    sceneSea(cr, kReef, 0, 0, 256, 256, 170);
    sceneSun(cr, 200, 50, 18, hexRgb(0xfff3a0));
    // splash ring where the hero broke the surface
    for (int k = 0; k < 7; ++k) {
        double a = M_PI * (0.15 + k * 0.11);
        std::vector<Pt> drop = {{60 + std::cos(a) * 10, 172}, {60 + std::cos(a) * 34, 172 - std::sin(a) * 32},
                                {64 + std::cos(a) * 12, 172}};
        polygonPath(cr, drop);
        fillFlat(cr, hexRgb(0xc9f1ff), 1.2);
    }
    comicHero(cr, 120, 110, 1.35, 3, false, 28);
    comicSay(cr, {"Wheee!"}, 200, 150, 160, 110, true);
    comicBorder(cr, 256, 256);
}

void c1p03(cairo_t* cr)
{
    sceneSea(cr, kReef, 0, 0, 256, 256, -1);
    reefFloor(cr, 103);
    // a shadow falls from above: the drone coming down on a beam
    cairo_new_path(cr);
    cairo_move_to(cr, 150, 0);
    cairo_line_to(cr, 190, 0);
    cairo_line_to(cr, 240, 230);
    cairo_line_to(cr, 110, 230);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 0.2, 0.2, 0.18);
    cairo_fill(cr);
    bakeDrawSprite(cr, "drone1.png", 0, 172, 60, 1.0, true);
    comicMotion(cr, 172, 30, 0, 1, 3, 10);
    comicHero(cr, 70, 170, 0.95, 5, false, 20);
    comicCaption(cr, "Then something came...");
    comicSay(cr, {"Huh?", "What's that?"}, 62, 100, 78, 150);
    comicBorder(cr, 256, 256);
}

void c1p04(cairo_t* cr)
{
    sceneSea(cr, kReef, 0, 0, 256, 256, -1);
    // A translucent dark wash over the whole sea makes this close-up gloomier than the panels
    // around it.
    cairo_rectangle(cr, 0, 0, 256, 256);
    cairo_set_source_rgba(cr, 0.1, 0, 0.05, 0.35);
    cairo_fill(cr);
    // close-up of the drone's red scanner sweeping the reef
    cairo_new_path(cr);
    // The scanner triangle starts at (150, 140), the same point the drone is drawn at, so the
    // sweep seems to come out of it.
    cairo_move_to(cr, 150, 140);
    cairo_line_to(cr, 20, 250);
    cairo_line_to(cr, 250, 256);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 0.15, 0.1, 0.3);
    cairo_fill(cr);
    bakeDrawSprite(cr, "drone1.png", 0, 150, 140, 2.6, true);
    comicSay(cr, {"REEF FOUND.", "BEGIN BUILDING."}, 80, 40, 120, 100, true);
    comicBorder(cr, 256, 256);
}

void c1p05(cairo_t* cr)
{
    sceneSea(cr, kReef, 0, 0, 256, 256, -1);
    reefFloor(cr, 105);
    for (int k = 0; k < 3; ++k) {
        double x = 50 + k * 75, y = 60 + (k % 2) * 50;
        comicMotion(cr, x, y - 16, 0, 1, 3, 7);
        bakeDrawSprite(cr, "mines.png", k % 2 ? 1 : 0, x, y, 0.6);
    }
    bakeDrawSprite(cr, "turret.png", 0, 180, 205, 1.0);
    comicSound(cr, "CLANK!", 186, 150, 28, 8, hexRgb(0xffc21a));
    bakeDrawSprite(cr, "turtle.png", 0, 30, 205, 0.9, true);
    comicCaption(cr, "Mines. Guns. Everywhere.");
    comicBorder(cr, 256, 256);
}

void c1p06(cairo_t* cr)
{
    sceneSea(cr, kReef, 0, 0, 256, 256, -1);
    // anger lines behind the hero
    for (int k = 0; k < 16; ++k) {
        double a = k * M_PI / 8;
        strokeLine(cr, 128 + std::cos(a) * 70, 150 + std::sin(a) * 70, 128 + std::cos(a) * 140,
                   150 + std::sin(a) * 140, hexRgb(0xffe98a), 4, 0.5);
    }
    comicHeroTalks(cr, 128, 160, 1.7);
    comicSay(cr, {"HEY! That's", "OUR reef!"}, 96, 56, 196, 140, true);
    comicBorder(cr, 256, 256);
}

void c1p07(cairo_t* cr)
{
    sceneSea(cr, kReef, 0, 0, 256, 256, -1);
    sceneFloor(cr, kReef, 0, 256, 216, 256, 107);
    sceneFactory(cr, 86, 220, 0.75, true);
    comicVillain(cr, 170, 120, 0.85, true, 0);
    comicCaption(cr, "Beyond the reef, a factory...", true);
    comicSay(cr, {"Build! Build", "more machines!"}, 150, 40, 128, 110);
    comicBorder(cr, 256, 256);
}

void c1p08(cairo_t* cr)
{
    sceneSea(cr, kReef, 0, 0, 256, 256, -1);
    sceneFloor(cr, kReef, 0, 256, 236, 256, 108);
    // Two rows of three: x 36, 116, 196, y 110 for k 0-2 and 170 for k 3-5, frames 0, 1, 2, 3, 0,
    // 1.
    for (int k = 0; k < 6; ++k)
        bakeDrawSprite(cr, "laserfish.png", k % 4, 36 + (k % 3) * 80, 110 + (k / 3) * 60, 0.9, true);
    bakeDrawSprite(cr, "shark.png", 0, 150, 214, 0.9, true);
    comicCaption(cr, "...and an army to guard it.");
    comicSay(cr, {"Zap the", "dolphin!"}, 200, 56, 200, 100);
    comicBorder(cr, 256, 256);
}

void c1p09(cairo_t* cr)
{
    sceneSea(cr, kReef, 0, 0, 256, 256, -1);
    reefFloor(cr, 109);
    // The glow sits just behind the laser sprite drawn next, so the beam looks lit.
    glow(cr, 200, 132, 50, hexRgb(0x39c8ff), 0.9);
    bakeDrawSprite(cr, "laser.png", 3, 200, 136, 1.3);
    comicHero(cr, 125, 140, 1.3, 0);
    comicSound(cr, "VMMMM...", 190, 188, 20, -6, hexRgb(0x9ae6ff));
    comicSay(cr, {"Time to clean", "up this reef!"}, 96, 52, 120, 112);
    comicBorder(cr, 256, 256);
}

void c1p10(cairo_t* cr)
{
    sceneSea(cr, kReef, 0, 0, 256, 256, -1);
    reefFloor(cr, 110);
    sceneBlast(cr, 170, 110, 70, 11);
    // The laser and the hero get the same last argument, 30.
    bakeDrawSprite(cr, "laser.png", 0, 110, 170, 1.0, false, 30);
    comicHero(cr, 70, 200, 0.8, 2, false, 30);
    comicSound(cr, "KA-BOOM!", 132, 80, 40, 10, hexRgb(0xffe040));
    comicBorder(cr, 256, 256);
}

void c1p11(cairo_t* cr)
{
    sceneSea(cr, kReef, 0, 0, 256, 256, 60);
    sceneSun(cr, 210, 40, 12, hexRgb(0xfff3a0));
    sceneFactory(cr, 200, 64, 0.35, true);
    comicHero(cr, 90, 150, 1.1, 4, false, 6);
    comicMotion(cr, 40, 150, 1, 0, 3, 14);
    comicSay(cr, {"First the reef,", "then that factory!"}, 120, 96, 120, 140);
    comicCaption(cr, "And so the fight for the sea began...", true);
    comicBorder(cr, 256, 256);
}

// Slot i holds panel i + 1 of the first comic; paintComicPanel indexes it with panel - 1 and
// bounds that by the array's size, so a painter appended here becomes reachable with no other
// change.
const ComicPanelPainter kFirst[] = {c1p01, c1p02, c1p03, c1p04, c1p05, c1p06, c1p07, c1p08, c1p09, c1p10, c1p11};

} // namespace

// Writes the table length through count, which must not be null, and returns the file-scope table,
// which lives as long as the program.
const ComicPanelPainter* comicPanelsFirst(int* count)
{
    *count = (int)(sizeof(kFirst) / sizeof(kFirst[0]));
    return kFirst;
}

void paintComicPanel(cairo_t* cr, const BakeFrame& f)
{
    // "scene<comic>frame<panel>.jpg", comic 1-5 and panel from 1.
    const char* name = f.picture->file + strlen("scene");
    int comic = atoi(name);
    const char* frame = strstr(name, "frame");
    // A name with no "frame" gives panel 0, which matches neither branch below, so nothing is
    // painted.
    int panel = frame ? atoi(frame + strlen("frame")) : 0;
    int firstCount = 0, laterCount = 0;
    const ComicPanelPainter* first = comicPanelsFirst(&firstCount);
    const ComicPanelPainter* later = comicPanelsLater(&laterCount);
    // Comics 2-5 hold 6, 3, 3 and 4 panels, in that order in the later table.
    static const int kLaterStart[] = {0, 6, 9, 12, 16};
    // Any comic or panel number that fails these range checks leaves the frame's surface
    // unpainted.
    if (comic == 1 && panel >= 1 && panel <= firstCount)
        first[panel - 1](cr);
    else if (comic >= 2 && comic <= 5 && panel >= 1 && kLaterStart[comic - 2] + panel <= kLaterStart[comic - 1] &&
             kLaterStart[comic - 2] + panel <= laterCount)
        later[kLaterStart[comic - 2] + panel - 1](cr);
}
