// The main menu's backdrop ("title1.jpg"-"title8.jpg"): one 800 x 600 scene cut into the
// eight pieces the tiled background blits. Each piece paints the scene once per blit that
// reads from it, shifted so that the blit's source rectangle shows the screen area it covers.
// The buttons stand on the left (centred on x 180, y 250 to 554) and the version line at the
// bottom right, so the left side is calm open water and the name and the hero sit right.
#include "BakePainters.h"
#include "BakeSceneKit.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

typedef void (*ScenePainter)(cairo_t* cr);

void titleName(cairo_t* cr)
{
    // "FINBOLT" in big glossy letters on a wave-shaped banner.
    const double cx = 548, base = 148;
    glow(cr, cx, base - 30, 230, hexRgb(0x7ad0ff), 0.35);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // drop shadow
    cairo_save(cr);
    cairo_translate(cr, 5, 6);
    cairo_set_font_size(cr, 96);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "FINBOLT", &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, base);
    cairo_text_path(cr, "FINBOLT");
    cairo_set_source_rgba(cr, 0, 0.02, 0.12, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    outlinedText(cr, "FINBOLT", cx, base, 96, hexRgb(0xffd23a), 9);
    // a glint band across the letters
    cairo_save(cr);
    cairo_set_font_size(cr, 96);
    cairo_text_extents_t e2;
    cairo_text_extents(cr, "FINBOLT", &e2);
    cairo_move_to(cr, cx - e2.width / 2 - e2.x_bearing, base);
    cairo_text_path(cr, "FINBOLT");
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - 300, base - 72, 600, 26);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    outlinedText(cr, "Laser Dolphin of the Deep", cx, base + 38, 22, hexRgb(0xeaf6ff), 3.5);
}

void titleScene(cairo_t* cr)
{
    const int theme = BAKE_THEME_BASE;
    sceneSea(cr, theme, 0, 0, 800, 600, 58);
    sceneSun(cr, 90, 22, 16, hexRgb(0xfff3a0));
    // distant factory on the horizon, behind the haze
    sceneFactory(cr, 700, 62, 0.45, true);
    cairo_rectangle(cr, 560, 0, 240, 64);
    cairo_set_source_rgba(cr, 0.75, 0.9, 1, 0.25);
    cairo_fill(cr);
    // far silhouettes: a shark and a school of laser fish, hazy
    bakeDrawSprite(cr, "shark.png", 2, 250, 190, 0.7);
    for (int k = 0; k < 4; ++k)
        bakeDrawSprite(cr, "laserfish.png", k, 480 + k * 34, 455 + (k % 2) * 18, 0.55, true);
    cairo_rectangle(cr, 0, 60, 800, 540);
    cairo_pattern_t* haze = cairo_pattern_create_linear(0, 60, 0, 600);
    cairo_pattern_add_color_stop_rgba(haze, 0, 0.2, 0.55, 0.85, 0.35);
    cairo_pattern_add_color_stop_rgba(haze, 1, 0.03, 0.18, 0.4, 0.2);
    cairo_set_source(cr, haze);
    cairo_fill(cr);
    cairo_pattern_destroy(haze);
    // mines on chains, a drone and a turret on the reef: the machines the hero fights
    for (int k = 0; k < 2; ++k) {
        double mx = 420 + k * 300, my = 400 + k * 40;
        strokeLine(cr, mx, my + 20, mx, 560, kInk, 2.5);
        bakeDrawSprite(cr, "mines.png", k * 3, mx, my, 0.7);
    }
    bakeDrawSprite(cr, "drone1.png", 0, 740, 215, 0.9, true);
    sceneFloor(cr, theme, 0, 800, 540, 600, 7);
    sceneCoral(cr, theme, 330, 800, 548, 1.2, 31, 9);
    sceneCoral(cr, theme, 0, 320, 552, 0.9, 37, 5);
    bakeDrawSprite(cr, "turret.png", 0, 640, 520, 0.9);
    // the hero, leaping toward the name, with a wake of bubbles
    sceneBubbles(cr, 300, 300, 170, 150, 14, 5);
    glow(cr, 560, 330, 190, hexRgb(0x9ae6ff), 0.35);
    bakeDrawSprite(cr, "finbolt1.png", 2, 560, 330, 2.7, false, 12);
    sceneBubbles(cr, 0, 180, 320, 360, 16, 9);
    titleName(cr);
}

void paintPiece(cairo_t* cr, const BakeFrame& f, ScenePainter scene)
{
    // Piece number from the file name: "title3.jpg" is piece 3.
    const char* digits = f.picture->file;
    while (*digits && (*digits < '0' || *digits > '9'))
        ++digits;
    int piece = atoi(digits);
    size_t count = 0;
    const BakeTiledBlit* blits = bakeTiledBlits(&count);
    for (size_t i = 0; i < count; ++i) {
        const BakeTiledBlit& b = blits[i];
        if (b.piece != piece)
            continue;
        cairo_save(cr);
        cairo_rectangle(cr, b.source.left, b.source.top, b.source.right - b.source.left, b.source.bottom - b.source.top);
        cairo_clip(cr);
        cairo_translate(cr, b.source.left - b.x, b.source.top - b.y);
        scene(cr);
        cairo_restore(cr);
    }
}

} // namespace

void paintTitlePiece(cairo_t* cr, const BakeFrame& f) { paintPiece(cr, f, titleScene); }
void paintMapPiece(cairo_t* cr, const BakeFrame& f) { paintPiece(cr, f, paintMapScene); }
