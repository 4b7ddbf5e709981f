// Comics 2-5, each shown as its chapter opens: sunset bay (bombers and the shark, which flees
// into the bay's caves), the frozen north (the eel under the ice and the torpedoes), the fire
// reef (the factory in the volcano, and the alien sea beyond it) and the ending, after the alien
// sea (the machines' last base falls, the villain flees through a portal, the reef celebrates).
#include "BakeComicKit.h"

#include <cmath>

namespace {

// Panels draw the same helpers under different themes; comic 5 switches back to kReef for its
// celebration panel.
const int kSunset = BAKE_THEME_SUNSET, kSnow = BAKE_THEME_SNOW, kVolcano = BAKE_THEME_VOLCANO,
          kAlien = BAKE_THEME_ALIEN, kReef = BAKE_THEME_BASE;

// --- comic 2: sunset bay ---------------------------------------------------------------------

void c2p1(cairo_t* cr)
{
    // The second sceneSea, over the band from y 150 to 256, is painted after the sun, so it covers
    // the sun's lower half and leaves the sun sitting on that line.
    sceneSea(cr, kSunset, 0, 0, 256, 256, 150);
    sceneSun(cr, 128, 150, 34, hexRgb(0xffb347));
    sceneSea(cr, kSunset, 0, 150, 256, 106, 151);
    comicHero(cr, 90, 120, 1.0, 3, false, 25);
    comicCaption(cr, "Sunset Bay.");
    comicSay(cr, {"Pretty...", "too pretty."}, 190, 60, 120, 110);
    comicBorder(cr, 256, 256);
}

void c2p2(cairo_t* cr)
{
    sceneSea(cr, kSunset, 0, 0, 256, 256, 200);
    // Birds at x 60, 130 and 200, with y 70, 110, 70 and frames 0, 2, 4; only the middle one gets
    // true as its flip argument.
    for (int k = 0; k < 3; ++k)
        bakeDrawSprite(cr, "bird.png", k * 2, 60 + k * 70, 70 + (k % 2) * 40, 0.8, k == 1);
    comicSound(cr, "SQUAWK!", 128, 170, 30, -8, hexRgb(0xffe98a));
    comicHeroTalks(cr, 200, 228, 0.7, false, 30);
    comicSay(cr, {"Bombers!"}, 110, 212, 176, 220, true);
    comicBorder(cr, 256, 256);
}

void c2p3(cairo_t* cr)
{
    sceneSea(cr, kSunset, 0, 0, 256, 256, 60);
    for (int k = 0; k < 2; ++k) {
        bakeDrawSprite(cr, "bomb.png", 0, 70 + k * 110, 110 + k * 30, 1.2, false, -90);
        comicMotion(cr, 70 + k * 110, 96 + k * 30, 0, 1, 3, 6);
    }
    sceneBlast(cr, 200, 220, 40, 23);
    comicHero(cr, 100, 200, 0.9, 5, false, -10);
    comicMotion(cr, 60, 200, 1, 0, 3, 10);
    comicSound(cr, "SPLOOSH!", 150, 40, 30, 6, hexRgb(0xc9f1ff));
    comicBorder(cr, 256, 256);
}

void c2p4(cairo_t* cr)
{
    sceneSea(cr, kSunset, 0, 0, 256, 256, -1);
    // A dark translucent wash over the whole panel, put down before the shark so the shark stays
    // unshaded.
    cairo_rectangle(cr, 0, 0, 256, 256);
    cairo_set_source_rgba(cr, 0.05, 0, 0.1, 0.4);
    cairo_fill(cr);
    bakeDrawSprite(cr, "shark.png", 7, 128, 140, 2.0, true);
    comicSound(cr, "GRRRR!", 140, 40, 40, 4, hexRgb(0xff6a5a));
    comicBorder(cr, 256, 256);
}

void c2p5(cairo_t* cr)
{
    sceneSea(cr, kSunset, 0, 0, 256, 256, -1);
    sceneFloor(cr, kSunset, 0, 256, 236, 256, 205);
    comicHero(cr, 60, 170, 0.85);
    bakeDrawSprite(cr, "laser.png", 0, 130, 166, 1.2);
    bakeDrawSprite(cr, "shark.png", 6, 210, 150, 0.9, true);
    // The blast sits between the laser at x 130 and the shark at x 210.
    sceneBlast(cr, 180, 156, 20, 25);
    comicSound(cr, "ZAP!", 180, 200, 34, -10, hexRgb(0x9ae6ff));
    comicSay(cr, {"Eat laser,", "tin fish!"}, 80, 70, 70, 150);
    comicBorder(cr, 256, 256);
}

void c2p6(cairo_t* cr)
{
    sceneSea(cr, kSunset, 0, 0, 256, 256, 50);
    // Five grey puffs grow along a line, from a 6 x 5 ellipse at (230, 96) to a 14 x 13 one at
    // (174, 72); the shark is drawn afterwards so it sits over the trail's start.
    for (int k = 0; k < 5; ++k) {
        ellipsePath(cr, 230 - k * 14, 96 - k * 6, 6 + k * 2, 5 + k * 2);
        setRgb(cr, hexRgb(0x4a4046), 0.5);
        cairo_fill(cr);
    }
    bakeDrawSprite(cr, "shark.png", 3, 210, 100, 0.6);
    comicHeroTalks(cr, 90, 170, 1.1, false);
    comicSay(cr, {"It's fleeing into", "the bay's caves!"}, 100, 90, 110, 140);
    comicCaption(cr, "Next: after it, through Sunset Bay!", true);
    comicBorder(cr, 256, 256);
}

// --- comic 3: the frozen north ---------------------------------------------------------------

void c3p1(cairo_t* cr)
{
    sceneSea(cr, kSnow, 0, 0, 256, 256, 140);
    // The fixed seed, 31, puts the 40 flecks in the same places on every bake; y is kept under
    // 140.
    BakeRandom rnd(31);
    for (int k = 0; k < 40; ++k) {
        ellipsePath(cr, rnd.range(0, 256), rnd.range(0, 140), 1.6, 1.6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    }
    sceneIceberg(cr, 60, 140, 90, 50, 60);
    sceneIceberg(cr, 210, 140, 60, 30, 40);
    comicHero(cr, 140, 100, 1.0, 3, false, 30);
    comicCaption(cr, "The Frozen North.");
    comicSay(cr, {"Brrrr!"}, 200, 60, 160, 90);
    comicBorder(cr, 256, 256);
}

void c3p2(cairo_t* cr)
{
    sceneSea(cr, kSnow, 0, 0, 256, 256, -1);
    // the underside of the ice
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    // The edge drops to y 44 wherever x % 32 is not zero (x 16, 48, ...) and stays at 30 on
    // multiples of 32, giving a tooth every 32 pixels; the path then closes along the panel's top.
    for (int x = 0; x <= 256; x += 16)
        cairo_line_to(cr, x, 30 + (x % 32 ? 14 : 0));
    cairo_line_to(cr, 256, 0);
    cairo_close_path(cr);
    fillShaded(cr, hexRgb(0xe6f7ff), 0, 44, 2);
    glow(cr, 140, 150, 90, hexRgb(0x7ae0ff), 0.5);
    bakeDrawSprite(cr, "eel.png", 0, 140, 150, 1.5, true);
    // Spark angles step by 1.3 rad, so the five are not evenly spaced. For k 1 (cos 0.267, sin
    // 0.964) the stroke runs from (156.0, 188.6) to (163.0, 209.8), between an inner ellipse of 60
    // x 40 and an outer one of 86 x 62 round the eel.
    for (int k = 0; k < 5; ++k) {
        double a = k * 1.3;
        strokeLine(cr, 140 + std::cos(a) * 60, 150 + std::sin(a) * 40, 140 + std::cos(a) * 86,
                   150 + std::sin(a) * 62, hexRgb(0xfff27a), 3);
    }
    comicSound(cr, "BZZZT!", 128, 222, 40, 6, hexRgb(0xfff27a));
    comicBorder(cr, 256, 256);
}

void c3p3(cairo_t* cr)
{
    sceneSea(cr, kSnow, 0, 0, 256, 256, -1);
    sceneFloor(cr, kSnow, 0, 256, 226, 256, 303);
    sceneCoral(cr, kSnow, 0, 256, 232, 0.8, 304, 4);
    bakeDrawSprite(cr, "powerupicons.png", 2, 60, 60, 1.0);
    comicHero(cr, 96, 160, 1.0);
    bakeDrawSprite(cr, "torpedo1.png", 0, 200, 150, 1.6);
    comicMotion(cr, 180, 150, 1, 0, 3, 6);
    comicSay(cr, {"Torpedoes! Now", "we're talking."}, 170, 60, 110, 140);
    comicCaption(cr, "Next: under the ice!", true);
    comicBorder(cr, 256, 256);
}

// --- comic 4: the fire reef ------------------------------------------------------------------

void c4p1(cairo_t* cr)
{
    sceneSea(cr, kVolcano, 0, 0, 256, 256, 170);
    // The factory shares the volcano's x, 150, and is drawn after it, so it appears on the
    // mountain.
    sceneVolcano(cr, 150, 172, 210, 120);
    sceneFactory(cr, 150, 150, 0.5, false);
    comicHero(cr, 44, 214, 0.55, 1, false, 10);
    comicCaption(cr, "The Fire Reef.");
    comicSay(cr, {"The factory...", "inside a volcano!"}, 168, 218, 86, 212);
    comicBorder(cr, 256, 256);
}

void c4p2(cairo_t* cr)
{
    sceneSea(cr, kVolcano, 0, 0, 256, 256, -1);
    sceneFloor(cr, kVolcano, 0, 256, 226, 256, 402);
    bakeDrawSprite(cr, "turret.png", 0, 60, 200, 1.0);
    bakeDrawSprite(cr, "turret.png", 1, 70, 176, 1.0, false, 30);
    bakeDrawSprite(cr, "autogun.png", 0, 200, 70, 1.0, true);
    // Four bullets run from (160, 84) to (94, 126) in steps of -22 and +14, starting just below
    // the autogun at (200, 70).
    for (int k = 0; k < 4; ++k)
        bakeDrawSprite(cr, "bullet.png", 0, 160 - k * 22, 84 + k * 14, 1.2);
    bakeDrawSprite(cr, "laser.png", 2, 130, 140, 1.0, false, 30);
    comicSound(cr, "RAT-A-TAT!", 128, 36, 30, -4, hexRgb(0xffc21a));
    comicHeroTalks(cr, 190, 180, 0.8, true);
    comicSay(cr, {"It's a", "fortress!"}, 200, 122, 196, 160);
    comicBorder(cr, 256, 256);
}

void c4p3(cairo_t* cr)
{
    sceneSea(cr, kVolcano, 0, 0, 256, 256, -1);
    // A wide green glow tints the whole centre of the volcanic sea.
    glow(cr, 128, 128, 120, hexRgb(0x5aff7a), 0.3);
    comicHero(cr, 100, 150, 1.3);
    bakeDrawSprite(cr, "laser.png", 4, 200, 128, 1.0, false, 10);
    comicSound(cr, "VZZHM!", 150, 212, 28, 4, hexRgb(0xb8ffc8));
    comicSay(cr, {"Through the volcano,", "and beyond it!"}, 96, 56, 110, 120);
    comicCaption(cr, "Next: the Fire Reef, then the Alien Sea!", true);
    comicBorder(cr, 256, 256);
}

// --- comic 5: the ending ---------------------------------------------------------------------

void c5p1(cairo_t* cr)
{
    sceneSea(cr, kAlien, 0, 0, 256, 256, 190);
    sceneFactory(cr, 120, 200, 0.9, false);
    sceneBlast(cr, 130, 110, 95, 51);
    comicSound(cr, "KA-BOOOM!", 128, 110, 36, 8, hexRgb(0xfff27a));
    comicCaption(cr, "The machines' last base falls.");
    comicBorder(cr, 256, 256);
}

void c5p2(cairo_t* cr)
{
    sceneSea(cr, kAlien, 0, 0, 256, 256, -1);
    // a swirling portal out of the alien sea
    glow(cr, 190, 110, 80, hexRgb(0x7aff6a), 0.6);
    // Four rings around (190, 110) shrink from 56 x 70 to 20 x 25 and alternate purple and teal.
    for (int k = 0; k < 4; ++k) {
        ellipsePath(cr, 190, 110, 56 - k * 12, 70 - k * 15);
        setRgb(cr, k % 2 ? hexRgb(0xd04aff) : hexRgb(0x3ad0c0));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // Not flipped, so comicVillain puts the evil eye on the villain's right side.
    comicVillain(cr, 120, 160, 0.9, false, 4);
    comicMotion(cr, 70, 160, 1, 0, 3, 10);
    comicSay(cr, {"You have not seen", "the last of me!"}, 100, 50, 130, 140, true);
    comicBorder(cr, 256, 256);
}

void c5p3(cairo_t* cr)
{
    sceneSea(cr, kReef, 0, 0, 256, 256, 120);
    sceneSun(cr, 40, 40, 16, hexRgb(0xfff3a0));
    comicHero(cr, 128, 100, 1.1, 3, false, 35);
    // Frames 0, 3, 6, 9 and 12, at x 30 to 222 and y alternating 170 and 200.
    for (int k = 0; k < 5; ++k)
        bakeDrawSprite(cr, "golddolphin.png", (k * 3) % 16, 30 + k * 48, 170 + (k % 2) * 30, 1.3);
    comicSay(cr, {"We did it!"}, 200, 44, 160, 80, true);
    comicCaption(cr, "The reef is free again.", true);
    comicBorder(cr, 256, 256);
}

void c5p4(cairo_t* cr)
{
    sceneSea(cr, kAlien, 0, 0, 256, 256, -1);
    sceneFloor(cr, kAlien, 0, 256, 216, 256, 504);
    sceneCoral(cr, kAlien, 0, 256, 222, 1.0, 505, 5);
    sceneBubbles(cr, 0, 40, 256, 160, 12, 506);
    comicHero(cr, 90, 130, 0.9, 1);
    bakeDrawSprite(cr, "evileye.png", 0, 210, 70, 2.0);
    comicSay(cr, {"Something is", "still watching..."}, 100, 60, 100, 110);
    comicCaption(cr, "THE END...?", true);
    comicBorder(cr, 256, 256);
}

// Order and counts must match paintComicPanel's kLaterStart offsets (6, 3, 3 and 4 panels);
// inserting a panel without updating those offsets shifts every later comic.
const ComicPanelPainter kLater[] = {c2p1, c2p2, c2p3, c2p4, c2p5, c2p6, c3p1, c3p2, c3p3,
                                    c4p1, c4p2, c4p3, c5p1, c5p2, c5p3, c5p4};

} // namespace

// Same contract as comicPanelsFirst: the length goes through count, and the returned table lives
// as long as the program.
const ComicPanelPainter* comicPanelsLater(int* count)
{
    *count = (int)(sizeof(kLater) / sizeof(kLater[0]));
    return kLater;
}
