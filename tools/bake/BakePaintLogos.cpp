// The two splash logos, shown on black: the maker's (512 x 256, in two halves "logoleft.jpg"
// and "logoright.jpg": a wolf howling at the moon from a sea rock, with the howl the intro
// plays) and the publisher's (512 x 512, in four quarters "shoalgatetl.jpg" ... "br": a gate
// arch made of a shoal of fish). Each part paints the whole logo shifted by its own offset.
#include "BakePainters.h"
#include "BakeSceneKit.h"

#include <cmath>
#include <cstring>

namespace {

void wolf(cairo_t* cr)
{
    // Sitting wolf facing right, muzzle raised to the moon; feet on the rock at y 0.
    std::vector<Pt> body = {{10, 0},    {6, 0},     {6, -22},   {10, -34},  {14, -46},  {19, -56},  {29, -68},
                            {34, -74},  {28, -76},  {19, -71},  {15, -75},  {12, -86},  {8, -73},   {2, -65},
                            {-6, -51},  {-14, -37}, {-22, -20}, {-27, -9},  {-38, -7},  {-44, -3},  {-34, 0},
                            {-20, 0},   {-6, 0},    {0, -8},    {2, 0}};
    polygonPath(cr, body);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillFlat(cr, hexRgb(0x0a1020), 2);
}

void tarnwickLogo(cairo_t* cr)
{
    const double cx = 122, cy = 124, r = 96;
    // emblem: night sky disc with the moon, a rock in the sea and the wolf
    glow(cr, cx, cy, r * 1.3, hexRgb(0x3a6ad8), 0.35);
    cairo_save(cr);
    ellipsePath(cr, cx, cy, r, r);
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.05, 0.08, 0.25);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.18, 0.32, 0.6);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    sceneSun(cr, cx + 4, cy - 34, 44, hexRgb(0xf4f0d0));
    BakeRandom rnd(5);
    for (int k = 0; k < 18; ++k) {
        ellipsePath(cr, cx + rnd.range(-r, r), cy + rnd.range(-r, 0), 1.1, 1.1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, cx - r, cy + 38, 2 * r, r);
    fillShaded(cr, hexRgb(0x1a4a8a), cy + 38, cy + r, 0);
    for (int k = 0; k < 4; ++k)
        strokeLine(cr, cx - 70 + k * 40, cy + 52 + (k % 2) * 12, cx - 50 + k * 40, cy + 52 + (k % 2) * 12,
                   hexRgb(0x7ab8ff), 2);
    std::vector<Pt> rock = {{cx - 60, cy + 44}, {cx - 40, cy + 14}, {cx - 4, cy + 8}, {cx + 26, cy + 22}, {cx + 44, cy + 44}};
    polygonPath(cr, rock);
    fillFlat(cr, hexRgb(0x0e1626), 2);
    cairo_save(cr);
    cairo_translate(cr, cx - 2, cy + 14);
    cairo_scale(cr, 1.12, 1.12);
    wolf(cr);
    cairo_restore(cr);
    cairo_restore(cr);
    ellipsePath(cr, cx, cy, r, r);
    setRgb(cr, hexRgb(0xc8d8f0));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // wordmark
    outlinedText(cr, "TARNWICK", 372, 136, 52, hexRgb(0xe8eef8), 5, 250);
    strokeLine(cr, 250, 154, 494, 154, hexRgb(0x7ab8ff), 3);
    outlinedText(cr, "GAMES", 372, 184, 24, hexRgb(0x7ab8ff), 3);
}

void shoalgateLogo(cairo_t* cr)
{
    const double cx = 256;
    glow(cr, cx, 220, 250, hexRgb(0x1f8fb8), 0.3);
    // the gate: two pillars and an arch, the arch a shoal of small fish
    for (int side = -1; side <= 1; side += 2) {
        roundRectPath(cr, cx + side * 130 - 22, 180, 44, 170, 6);
        fillShaded(cr, hexRgb(0x2a8aa8), 180, 350, 3);
        roundRectPath(cr, cx + side * 130 - 30, 344, 60, 18, 4);
        fillShaded(cr, hexRgb(0x1f6a88), 344, 362, 3);
    }
    for (int k = 0; k < 13; ++k) {
        double t = (k + 0.5) / 13.0, a = M_PI * (1 - t);
        double fx = cx + std::cos(a) * 130, fy = 190 - std::sin(a) * 120;
        for (int row = 0; row < 2; ++row) {
            double rr = row ? 0.78 : 1.0;
            double gx = cx + (fx - cx) * rr, gy = 190 + (fy - 190) * rr;
            double heading = a - M_PI / 2;
            cairo_save(cr);
            cairo_translate(cr, gx, gy);
            cairo_rotate(cr, -heading);
            cairo_scale(cr, 1.7, 1.7);
            std::vector<Pt> fish = {{9, 0}, {3, -5}, {-5, -4}, {-9, -7}, {-8, 0}, {-9, 7}, {-5, 4}, {3, 5}};
            polygonPath(cr, smoothClosed(fish, 3));
            fillShaded(cr, row ? hexRgb(0xffc83a) : hexRgb(0x7ae0ff), -7, 7, 1.0);
            ellipsePath(cr, 4.5, -1, 1.2, 1.2);
            setRgb(cr, kInk);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    // waves through the gate
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        for (double x = cx - 100; x <= cx + 100; x += 4)
            cairo_line_to(cr, x, 250 + k * 28 + 7 * std::sin((x - cx) * 0.06 + k));
        setRgb(cr, hexRgb(0x7ab8ff), 0.9 - k * 0.2);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    outlinedText(cr, "SHOALGATE", cx, 430, 62, hexRgb(0xffd23a), 6, 470);
    outlinedText(cr, "PUBLISHING", cx, 470, 24, hexRgb(0x7ae0ff), 3);
}

} // namespace

void paintLogoHalf(cairo_t* cr, const BakeFrame& f)
{
    if (strcmp(f.picture->file, "logoright.jpg") == 0)
        cairo_translate(cr, -256, 0);
    tarnwickLogo(cr);
}

void paintPublisherQuarter(cairo_t* cr, const BakeFrame& f)
{
    // "shoalgatetl.jpg": t/b picks the row, l/r the column.
    const char* corner = f.picture->file + strlen("shoalgate");
    cairo_translate(cr, corner[1] == 'r' ? -256 : 0, corner[0] == 'b' ? -256 : 0);
    shoalgateLogo(cr);
}
