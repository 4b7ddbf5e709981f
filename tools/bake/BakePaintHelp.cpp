// The help overlay's pictures: the space bar, the mouse, the W, A, S and D keys, and the red
// highlight laid over the mouse's left button. The help window pulses red boxes over fixed
// places of these pictures, so the space bar, the left button and the four keys sit exactly
// there: space bar (29, 67)-(224, 97); left button under the 64 x 64 highlight at (65, 58);
// W (111, 55), A (82, 88), S (115, 88), D (148, 88), each 30 x 30.
#include "BakePainters.h"

#include <cmath>

namespace {

const Rgb kKeyTop = hexRgb(0xf2f5fa);
const Rgb kCase = hexRgb(0x3a4458);

void keyboardCase(cairo_t* cr, double x, double y, double w, double h)
{
    roundRectPath(cr, x + 2, y + 4, w, h, 12);
    cairo_set_source_rgba(cr, 0, 0, 0.08, 0.35);
    cairo_fill(cr);
    roundRectPath(cr, x, y, w, h, 12);
    fillShaded(cr, kCase, y, y + h, 2.2);
}

// One key cap over the rectangle (x0, y0)-(x1, y1), with its legend.
void key(cairo_t* cr, double x0, double y0, double x1, double y1, const char* legend, double size)
{
    roundRectPath(cr, x0, y0 + 1.5, x1 - x0, y1 - y0, 5);
    setRgb(cr, darken(kKeyTop, 0.55));
    cairo_fill(cr);
    roundRectPath(cr, x0, y0, x1 - x0, y1 - y0 - 1.5, 5);
    fillShaded(cr, kKeyTop, y0, y1, 1.4);
    if (legend && legend[0]) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, legend, &e);
        cairo_move_to(cr, (x0 + x1) / 2 - e.width / 2 - e.x_bearing, (y0 + y1) / 2 - e.height / 2 - e.y_bearing - 1);
        setRgb(cr, kInk);
        cairo_show_text(cr, legend);
    }
}

void arrowHead(cairo_t* cr, double cx, double cy, double dx, double dy)
{
    // A small arrow pointing along (dx, dy) from (cx, cy).
    double px = -dy, py = dx;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + dx * 7, cy + dy * 7);
    cairo_line_to(cr, cx + px * 5, cy + py * 5);
    cairo_line_to(cr, cx - px * 5, cy - py * 5);
    cairo_close_path(cr);
    fillFlat(cr, hexRgb(0x7ae0ff), 1.2);
}

} // namespace

void paintSpaceBarHelp(cairo_t* cr, const BakeFrame&)
{
    keyboardCase(cr, 4, 4, 248, 104);
    static const char* const kRow[] = {"Z", "X", "C", "V", "B", "N", "M"};
    for (int k = 0; k < 7; ++k) {
        double x = 25 + k * 30;
        key(cr, x, 18, x + 27, 45, kRow[k], 12);
    }
    key(cr, 8, 67, 26, 97, "", 10);
    key(cr, 227, 67, 248, 97, "", 10);
    key(cr, 29, 67, 224, 97, "SPACE", 13);
    arrowHead(cr, 126, 54, 0, 1);
}

void paintMouseHelp(cairo_t* cr, const BakeFrame&)
{
    // Cable from the top into the mouse's nose.
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 52);
    cairo_curve_to(cr, 128, 30, 160, 30, 170, 12);
    cairo_curve_to(cr, 176, 2, 196, 0, 210, 0);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    setRgb(cr, hexRgb(0x8a94a8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Body: a rounded egg from y 54 to 242, 124 wide.
    std::vector<Pt> body = {{128, 54}, {170, 62}, {190, 110}, {188, 180}, {170, 228}, {128, 242},
                            {86, 228}, {68, 180},  {66, 110},  {86, 62}};
    std::vector<Pt> smooth = smoothClosed(body, 8);
    cairo_save(cr);
    cairo_translate(cr, 3, 5);
    polygonPath(cr, smooth);
    cairo_set_source_rgba(cr, 0, 0, 0.08, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    polygonPath(cr, smooth);
    fillShadedAlong(cr, hexRgb(0xdfe6f0), 70, 60, 190, 240, 2.5);
    // Buttons: the split runs down the middle to y 122, the buttons' lower edge.
    cairo_save(cr);
    polygonPath(cr, smooth);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 60, 40, 68, 82);
    fillShaded(cr, hexRgb(0xc4dcf4), 50, 122, 0);
    cairo_rectangle(cr, 128, 40, 70, 82);
    fillShaded(cr, hexRgb(0xeef2f8), 50, 122, 0);
    strokeLine(cr, 60, 122, 196, 122, kInk, 2);
    strokeLine(cr, 128, 50, 128, 122, kInk, 2);
    cairo_restore(cr);
    polygonPath(cr, smooth);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Wheel
    roundRectPath(cr, 122, 72, 12, 26, 6);
    fillShaded(cr, hexRgb(0x5a6272), 72, 98, 1.4);
    shine(cr, 150, 150, 18, 40, 0.25);
}

void paintWasdHelp(cairo_t* cr, const BakeFrame&)
{
    keyboardCase(cr, 40, 36, 176, 126);
    key(cr, 78, 55, 108, 85, "Q", 13);
    key(cr, 111, 55, 141, 85, "W", 15);
    key(cr, 144, 55, 174, 85, "E", 13);
    key(cr, 49, 88, 79, 118, "", 13);
    key(cr, 82, 88, 112, 118, "A", 15);
    key(cr, 115, 88, 145, 118, "S", 15);
    key(cr, 148, 88, 178, 118, "D", 15);
    key(cr, 181, 88, 211, 118, "F", 13);
    key(cr, 92, 121, 122, 151, "Z", 13);
    key(cr, 125, 121, 155, 151, "X", 13);
    key(cr, 158, 121, 188, 151, "C", 13);
    // Which way each key steers.
    arrowHead(cr, 126, 28, 0, -1);
    arrowHead(cr, 28, 103, -1, 0);
    arrowHead(cr, 228, 103, 1, 0);
    arrowHead(cr, 130, 184, 0, 1);
    strokeLine(cr, 126, 52, 126, 36, hexRgb(0x7ae0ff), 2.5);
    strokeLine(cr, 79, 103, 36, 103, hexRgb(0x7ae0ff), 2.5);
    strokeLine(cr, 211, 103, 220, 103, hexRgb(0x7ae0ff), 2.5);
    strokeLine(cr, 130, 162, 130, 176, hexRgb(0x7ae0ff), 2.5);
}

void paintMouseHighlight(cairo_t* cr, const BakeFrame&)
{
    // Laid over mouse.png at (65, 58): the left button's outline in frame pixels, glowing red.
    cairo_save(cr);
    std::vector<Pt> body = {{63, -4}, {105, 4}, {125, 52}, {123, 122}, {105, 170}, {63, 184},
                            {21, 170}, {3, 122},  {1, 52},   {21, 4}};
    polygonPath(cr, smoothClosed(body, 8));
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 63, 64);
    cairo_set_source_rgba(cr, 1, 0.15, 0.1, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
    glow(cr, 34, 34, 30, hexRgb(0xff4030), 0.5);
}
