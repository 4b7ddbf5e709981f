// Tile-set slots: water, island sand, sky and underwater backdrop, rock, water drops and the
// ornament entities. Every tile set paints the same layout with its own palette; opaque tiles
// are painted to every pixel, and repeating tiles wrap at their edges.
#include "BakePainters.h"

#include <cmath>

namespace {

const double T = 64; // tile size

void fillTile(cairo_t* cr, Rgb c)
{
    cairo_rectangle(cr, 0, 0, T, T);
    setRgb(cr, c);
    cairo_fill(cr);
}

// Vertical gradient over the whole tile, fully opaque.
void gradientTile(cairo_t* cr, Rgb top, Rgb bottom)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, T);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, T, T);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Speckles and pebbles that wrap around the tile edges, so a filled area shows no seams.
void speckle(cairo_t* cr, Rgb base, unsigned seed, int count, double rMin, double rMax)
{
    BakeRandom rnd(seed);
    for (int i = 0; i < count; ++i) {
        double x = rnd.range(0, T), y = rnd.range(0, T), r = rnd.range(rMin, rMax);
        bool light = rnd.next() < 0.5;
        Rgb c = light ? lighten(base, rnd.range(0.1, 0.25)) : darken(base, rnd.range(0.1, 0.25));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                ellipsePath(cr, x + dx * T, y + dy * T, r, r * 0.8);
                setRgb(cr, c, 0.8);
                cairo_fill(cr);
            }
    }
}

// Rock surface: flat base with wrapped stones outlined faintly.
void stones(cairo_t* cr, Rgb base, unsigned seed)
{
    BakeRandom rnd(seed);
    for (int i = 0; i < 7; ++i) {
        double x = rnd.range(0, T), y = rnd.range(0, T), rx = rnd.range(7, 13), ry = rx * rnd.range(0.55, 0.8);
        Rgb c = mixRgb(base, rnd.next() < 0.5 ? lighten(base, 0.2) : darken(base, 0.15), 0.7);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                ellipsePath(cr, x + dx * T, y + dy * T, rx, ry);
                setRgb(cr, c);
                cairo_fill_preserve(cr);
                setRgb(cr, darken(base, 0.4), 0.6);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
                ellipsePath(cr, x + dx * T - rx * 0.3, y + dy * T - ry * 0.35, rx * 0.4, ry * 0.25);
                setRgb(cr, Rgb{1, 1, 1}, 0.15);
                cairo_fill(cr);
            }
    }
}

// The six edge shapes that the tile table turns eight ways: half, outer corner, inner corner,
// diagonal, low slope, high slope. The solid part is below / right of the surface line.
void edgePath(cairo_t* cr, int shape)
{
    cairo_new_path(cr);
    switch (shape) {
    case 0: // bottom half
        cairo_rectangle(cr, 0, T / 2, T, T / 2);
        break;
    case 1: // bottom-right quarter
        cairo_move_to(cr, T / 2, T);
        cairo_line_to(cr, T / 2, T / 2 + 8);
        cairo_arc(cr, T / 2 + 8, T / 2 + 8, 8, M_PI, 1.5 * M_PI);
        cairo_line_to(cr, T, T / 2);
        cairo_line_to(cr, T, T);
        cairo_close_path(cr);
        break;
    case 2: // all but the top-left quarter
        cairo_move_to(cr, 0, T);
        cairo_line_to(cr, 0, T / 2);
        cairo_line_to(cr, T / 2 - 8, T / 2);
        cairo_arc_negative(cr, T / 2 - 8, T / 2 - 8, 8, 0.5 * M_PI, 0);
        cairo_line_to(cr, T / 2, 0);
        cairo_line_to(cr, T, 0);
        cairo_line_to(cr, T, T);
        cairo_close_path(cr);
        break;
    case 3: // diagonal
        cairo_move_to(cr, 0, T);
        cairo_line_to(cr, T, 0);
        cairo_line_to(cr, T, T);
        cairo_close_path(cr);
        break;
    case 4: // low slope
        cairo_move_to(cr, 0, T);
        cairo_line_to(cr, T, T / 2);
        cairo_line_to(cr, T, T);
        cairo_close_path(cr);
        break;
    default: // high slope
        cairo_move_to(cr, 0, T);
        cairo_line_to(cr, 0, T / 2);
        cairo_line_to(cr, T, 0);
        cairo_line_to(cr, T, T);
        cairo_close_path(cr);
        break;
    }
}

// The surface line of an edge shape (where the rim is drawn), as a path.
void rimPath(cairo_t* cr, int shape)
{
    cairo_new_path(cr);
    switch (shape) {
    case 0:
        cairo_move_to(cr, 0, T / 2);
        cairo_line_to(cr, T, T / 2);
        break;
    case 1:
        cairo_move_to(cr, T / 2, T);
        cairo_line_to(cr, T / 2, T / 2 + 8);
        cairo_arc(cr, T / 2 + 8, T / 2 + 8, 8, M_PI, 1.5 * M_PI);
        cairo_line_to(cr, T, T / 2);
        break;
    case 2:
        cairo_move_to(cr, 0, T / 2);
        cairo_line_to(cr, T / 2 - 8, T / 2);
        cairo_arc_negative(cr, T / 2 - 8, T / 2 - 8, 8, 0.5 * M_PI, 0);
        cairo_line_to(cr, T / 2, 0);
        break;
    case 3:
        cairo_move_to(cr, 0, T);
        cairo_line_to(cr, T, 0);
        break;
    case 4:
        cairo_move_to(cr, 0, T);
        cairo_line_to(cr, T, T / 2);
        break;
    default:
        cairo_move_to(cr, 0, T / 2);
        cairo_line_to(cr, T, 0);
        break;
    }
}

typedef void (*Surface)(cairo_t* cr, Rgb base, unsigned seed);

void sandSurface(cairo_t* cr, Rgb base, unsigned seed)
{
    fillTile(cr, base);
    speckle(cr, base, seed, 40, 0.6, 1.6);
}

void rockSurface(cairo_t* cr, Rgb base, unsigned seed)
{
    fillTile(cr, base);
    stones(cr, base, seed);
}

void edgeTile(cairo_t* cr, int shape, Surface surface, Rgb base, Rgb rim, unsigned seed)
{
    cairo_save(cr);
    edgePath(cr, shape);
    cairo_clip(cr);
    surface(cr, base, seed);
    cairo_restore(cr);
    // a lit rim along the surface and a dark line under it
    rimPath(cr, shape);
    setRgb(cr, darken(base, 0.45));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    rimPath(cr, shape);
    setRgb(cr, rim);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    rimPath(cr, shape);
    setRgb(cr, lighten(rim, 0.4));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Translucent body of water; caustic ripples move with `phase` and wrap at the edges.
void waterBody(cairo_t* cr, const BakePalette& p, double top, double phase)
{
    cairo_rectangle(cr, 0, top, T, T - top);
    setRgb(cr, p.waterTop, 0.45);
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        double y0 = top + 10 + k * 18;
        if (y0 > T - 2)
            break;
        cairo_new_path(cr);
        for (int x = 0; x <= 64; x += 2) {
            double y = y0 + 2.5 * std::sin(2 * M_PI * (x / T) * 2 + phase + k * 1.7);
            if (x == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        setRgb(cr, p.waterLine, 0.22);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

} // namespace

void paintWaterSlot(cairo_t* cr, const BakeFrame& f)
{
    const BakePalette& p = bakePalette(f.theme);
    if (f.index < 8) {
        // The animated surface: air above a wave crest near the middle of the tile.
        double ph = f.index * 2 * M_PI / 8;
        auto crest = [&](double x) {
            return 30 + 3 * std::sin(2 * M_PI * x / T + ph) + 1.2 * std::sin(4 * M_PI * x / T - 2 * ph);
        };
        cairo_new_path(cr);
        cairo_move_to(cr, 0, T);
        for (int x = 0; x <= 64; ++x)
            cairo_line_to(cr, x, crest(x));
        cairo_line_to(cr, T, T);
        cairo_close_path(cr);
        cairo_save(cr);
        cairo_clip(cr);
        waterBody(cr, p, 0, ph * 0.5);
        cairo_restore(cr);
        cairo_new_path(cr);
        for (int x = 0; x <= 64; ++x)
            cairo_line_to(cr, x, crest(x));
        setRgb(cr, p.waterLine, 0.95);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // foam flecks riding on the crest
        for (int k = 0; k < 4; ++k) {
            double x = std::fmod(k * 16 + f.index * 2, T);
            ellipsePath(cr, x, crest(x) - 1.5, 2.2, 1);
            setRgb(cr, Rgb{1, 1, 1}, 0.85);
            cairo_fill(cr);
        }
        return;
    }
    if (f.index < 12) {
        waterBody(cr, p, 0, (f.index - 8) * M_PI / 2);
        return;
    }
}

void paintSkySlot(cairo_t* cr, const BakeFrame& f)
{
    const BakePalette& p = bakePalette(f.theme);
    int i = f.index;
    if (i <= 3) {
        // underwater backdrop, four bands from the surface down
        gradientTile(cr, mixRgb(p.waterTop, p.waterDeep, i * 0.25), mixRgb(p.waterTop, p.waterDeep, (i + 1) * 0.25));
        return;
    }
    if (i <= 6 || i == 7) {
        fillTile(cr, p.waterDeep);
        Rgb far = mixRgb(p.waterDeep, p.waterTop, 0.25);
        BakeRandom rnd(300 + (unsigned)i);
        if (i == 4) { // distant weed
            for (int k = 0; k < 5; ++k) {
                double x = 6 + k * 13 + rnd.range(-3, 3), h = rnd.range(25, 50);
                cairo_new_path(cr);
                cairo_move_to(cr, x, T);
                cairo_curve_to(cr, x - 6, T - h * 0.4, x + 6, T - h * 0.7, x, T - h);
                setRgb(cr, far);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
        } else if (i == 5) { // distant rocks
            cairo_new_path(cr);
            cairo_move_to(cr, 0, T);
            cairo_line_to(cr, 0, 44);
            cairo_curve_to(cr, 14, 30, 24, 34, 32, 40);
            cairo_curve_to(cr, 40, 28, 54, 30, 64, 44);
            cairo_line_to(cr, T, T);
            cairo_close_path(cr);
            setRgb(cr, far);
            cairo_fill(cr);
        } else if (i == 6) { // light shafts from above
            gradientTile(cr, p.waterTop, mixRgb(p.waterTop, p.waterDeep, 0.25));
            for (int k = 0; k < 3; ++k) {
                double x = 8 + k * 22;
                cairo_new_path(cr);
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x + 8, 0);
                cairo_line_to(cr, x + 2, T);
                cairo_line_to(cr, x - 8, T);
                cairo_close_path(cr);
                setRgb(cr, Rgb{1, 1, 1}, 0.12);
                cairo_fill(cr);
            }
        }
        return;
    }
    if (i <= 11) {
        // sky, four bands from the top down to the horizon
        gradientTile(cr, mixRgb(p.skyTop, p.skyBottom, (i - 8) * 0.25), mixRgb(p.skyTop, p.skyBottom, (i - 7) * 0.25));
        return;
    }
    // 12 and 13: horizon sky with clouds kept inside the tile, so any order of them joins
    fillTile(cr, p.skyBottom);
    BakeRandom rnd(400 + (unsigned)i);
    double cx = i == 12 ? 22 : 40, cy = 36;
    for (int k = 0; k < 5; ++k) {
        double x = cx + rnd.range(-14, 14), y = cy + rnd.range(-5, 4), r = rnd.range(6, 11);
        ellipsePath(cr, x, y, r * 1.3, r);
        setRgb(cr, p.cloud, 0.9);
        cairo_fill(cr);
    }
    ellipsePath(cr, cx, cy + 6, 22, 4);
    setRgb(cr, darken(p.cloud, 0.1), 0.7);
    cairo_fill(cr);
}

namespace {

// Island pieces stand on the lower edge of the tile: a sand mound, then what grows on it.
void sandMound(cairo_t* cr, const BakePalette& p, double x0, double x1, double top)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x0, T);
    cairo_curve_to(cr, x0 + 6, top, x1 - 6, top, x1, T);
    cairo_close_path(cr);
    fillShaded(cr, p.sand, top, T, 1.5);
}

void palmTree(cairo_t* cr, const BakePalette& p, double x, double base, double height)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x - 3, base);
    cairo_curve_to(cr, x - 2, base - height * 0.5, x + 6, base - height * 0.8, x + 8, base - height);
    cairo_line_to(cr, x + 12, base - height);
    cairo_curve_to(cr, x + 9, base - height * 0.8, x + 3, base - height * 0.5, x + 3, base);
    cairo_close_path(cr);
    fillShaded(cr, hexRgb(0x9a6a3a), base - height, base, 1.3);
    double tx = x + 10, ty = base - height;
    for (int k = 0; k < 5; ++k) {
        double a = M_PI + k * M_PI / 4;
        double lx = tx + std::cos(a) * 18, ly = ty + std::sin(a) * 10 + 8;
        cairo_new_path(cr);
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, (tx + lx) / 2, ty - 8, lx, ly - 6, lx, ly);
        cairo_curve_to(cr, lx, ly - 2, (tx + lx) / 2, ty - 3, tx, ty + 2);
        cairo_close_path(cr);
        fillShaded(cr, p.grass, ty - 8, ly, 1.1);
    }
}

void islandStar(cairo_t* cr, const BakePalette& p)
{
    cairo_save(cr);
    cairo_translate(cr, 30, 44);
    cairo_new_path(cr);
    for (int k = 0; k < 10; ++k) {
        double r = (k % 2) ? 2.5 : 6, a = -M_PI / 2 + k * M_PI / 5;
        cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
    }
    cairo_close_path(cr);
    cairo_restore(cr);
    fillShaded(cr, p.coralA, 38, 50, 1.0);
}

void paintIslandPiece(cairo_t* cr, const BakePalette& p, int i)
{
    switch (i) {
    case 0: sandMound(cr, p, -8, 60, 36); break;
    case 1: sandMound(cr, p, -20, 84, 30); break;
    case 2:
        sandMound(cr, p, -20, 84, 34);
        for (int k = 0; k < 4; ++k)
            strokeLine(cr, 20 + k * 6, 38, 18 + k * 7, 28, p.grass, 2);
        break;
    case 3:
        sandMound(cr, p, -20, 84, 36);
        palmTree(cr, p, 24, 44, 34);
        break;
    case 4:
        sandMound(cr, p, -20, 84, 36);
        ellipsePath(cr, 38, 42, 12, 8);
        fillShaded(cr, p.rock, 34, 50, 1.3);
        break;
    case 5:
        sandMound(cr, p, -20, 84, 34);
        islandStar(cr, p);
        break;
    case 6:
        sandMound(cr, p, -20, 84, 38);
        for (int k = 0; k < 3; ++k) {
            ellipsePath(cr, 22 + k * 9, 38 - (k % 2) * 4, 8, 7);
            fillShaded(cr, p.grass, 30, 46, 1.2);
        }
        break;
    default:
        sandMound(cr, p, 2, 62, 40);
        palmTree(cr, p, 20, 48, 44);
        break;
    }
}

} // namespace

void paintSandSlot(cairo_t* cr, const BakeFrame& f)
{
    const BakePalette& p = bakePalette(f.theme);
    int i = f.index;
    // One texture seed for every sand tile, so filled areas and edges join without seams.
    if (i == 8) {
        sandSurface(cr, p.sand, 11);
        return;
    }
    if (i == 15) {
        sandSurface(cr, p.sand, 11);
        speckle(cr, p.sandDark, 13, 6, 2.0, 3.5);
        return;
    }
    if (i >= 9 && i <= 14) {
        edgeTile(cr, i - 9, sandSurface, p.sand, lighten(p.sand, 0.45), 11);
        return;
    }
    paintIslandPiece(cr, p, i); // 0-7
}

void paintRockSlot(cairo_t* cr, const BakeFrame& f)
{
    const BakePalette& p = bakePalette(f.theme);
    int i = f.index;
    Rgb base = i < 8 ? p.rock : p.rock2;
    Rgb rim = i < 8 ? lighten(p.rock, 0.35) : lighten(p.rock2, 0.35);
    int k = i % 8;
    unsigned seed = i < 8 ? 50 : 51; // one texture per rock kind, shared by fill and edges
    if (k == 0 || k == 7) {
        rockSurface(cr, base, seed);
        if (k == 7) {
            cairo_new_path(cr);
            cairo_move_to(cr, 10, 8);
            cairo_line_to(cr, 22, 26);
            cairo_line_to(cr, 18, 40);
            cairo_line_to(cr, 30, 58);
            setRgb(cr, darken(base, 0.5), 0.7);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        return;
    }
    edgeTile(cr, k - 1, rockSurface, base, rim, seed);
}

void paintWaterDropSlot(cairo_t* cr, const BakeFrame& f)
{
    const BakePalette& p = bakePalette(f.theme);
    if (f.index == 0) { // bubble, 10 x 12
        ellipsePath(cr, 5, 6.5, 4, 4.5);
        setRgb(cr, p.waterLine, 0.25);
        cairo_fill_preserve(cr);
        setRgb(cr, p.waterLine, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        ellipsePath(cr, 3.6, 4.6, 1.2, 1);
        setRgb(cr, Rgb{1, 1, 1}, 0.9);
        cairo_fill(cr);
        return;
    }
    // drop, 20 x 20
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 2);
    cairo_curve_to(cr, 12, 7, 16, 10, 16, 13);
    cairo_curve_to(cr, 16, 17, 13, 19, 10, 19);
    cairo_curve_to(cr, 7, 19, 4, 17, 4, 13);
    cairo_curve_to(cr, 4, 10, 8, 7, 10, 2);
    cairo_close_path(cr);
    fillShaded(cr, lighten(p.waterTop, 0.2), 2, 19, 1.0, 0.85);
    shine(cr, 8, 12, 1.6, 2.5, 0.8);
}

void paintOrnamentSlot(cairo_t* cr, const BakeFrame& f)
{
    // 0, 1 plants (reach about 30 pixels around the centre); 2, 3 boulders on their circles.
    const BakePalette& p = bakePalette(f.theme);
    double c = 32;
    if (f.index <= 1) {
        BakeRandom rnd(700 + (unsigned)f.index);
        int blades = f.index == 0 ? 7 : 5;
        for (int k = 0; k < blades; ++k) {
            double x = c + (k - blades / 2.0) * 6 + rnd.range(-2, 2), h = rnd.range(34, 58);
            double sway = rnd.range(-10, 10);
            cairo_new_path(cr);
            cairo_move_to(cr, x - 3, T - 2);
            cairo_curve_to(cr, x - 4 + sway, T - h * 0.5, x + sway * 1.4, T - h * 0.8, x + sway, T - h);
            cairo_curve_to(cr, x + 3 + sway * 1.4, T - h * 0.8, x + 4 + sway, T - h * 0.5, x + 3, T - 2);
            cairo_close_path(cr);
            fillShaded(cr, f.index == 0 ? p.weed : p.grass, T - h, T, 1.2);
        }
        return;
    }
    if (f.index == 2) {
        ellipsePath(cr, c - 1, c - 3 + 4, 22, 19);
        fillShaded(cr, p.rock, c - 18, c + 20, 1.6);
        shine(cr, c - 8, c - 8, 7, 3, 0.25);
        return;
    }
    ellipsePath(cr, c - 19, c - 6 + 4, 11, 10);
    fillShaded(cr, darken(p.rock, 0.1), c - 14, c + 8, 1.5);
    ellipsePath(cr, c + 3, c - 6 + 6, 23, 20);
    fillShaded(cr, p.rock, c - 20, c + 26, 1.6);
    shine(cr, c - 4, c - 12, 8, 3, 0.25);
}
