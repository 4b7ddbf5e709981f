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

// One step [t0, t1] of a gradient that runs over several tiles from `from` to `to`, eased so it
// meets the flat colour beyond its end (`easeOut`) or before its start without a visible kink.
void easedGradientTile(cairo_t* cr, Rgb from, Rgb to, double t0, double t1, bool easeOut)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, T);
    for (int k = 0; k <= 8; ++k) {
        const double t = t0 + (t1 - t0) * k / 8.0;
        const double e = easeOut ? 1 - (1 - t) * (1 - t) : t * t;
        const Rgb c = mixRgb(from, to, e);
        cairo_pattern_add_color_stop_rgb(g, k / 8.0, c.r, c.g, c.b);
    }
    cairo_rectangle(cr, 0, 0, T, T);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The tile table shows every fill and edge piece in eight turns (four rotations, mirrored or
// not) picked at random, so a texture that merely wraps still breaks where two turns meet. Fills
// therefore keep what crosses a side the same on all four sides and symmetric along each: specks
// stay inside the tile, and the only stones that cross a side are round ones centred on its
// corners and on the middles of its sides, lit from their centres. Everything else lies inside.

// Speckles kept clear of the tile's sides.
void speckle(cairo_t* cr, Rgb base, unsigned seed, int count, double rMin, double rMax)
{
    BakeRandom rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double r = rnd.range(rMin, rMax);
        const double x = rnd.range(r + 0.5, T - r - 0.5), y = rnd.range(r + 0.5, T - r - 0.5);
        const bool light = rnd.next() < 0.5;
        const Rgb c = light ? lighten(base, rnd.range(0.1, 0.25)) : darken(base, rnd.range(0.1, 0.25));
        ellipsePath(cr, x, y, r, r * 0.8);
        setRgb(cr, c, 0.8);
        cairo_fill(cr);
    }
}

// One stone: body, faint outline and a soft light at its middle, the same in every turn.
void stone(cairo_t* cr, double x, double y, double rx, double ry, double angle, Rgb c, Rgb base)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    ellipsePath(cr, 0, 0, rx, ry);
    cairo_restore(cr);
    setRgb(cr, c);
    cairo_fill_preserve(cr);
    setRgb(cr, darken(base, 0.4), 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    ellipsePath(cr, x, y, ry * 0.45, ry * 0.45);
    setRgb(cr, Rgb{1, 1, 1}, 0.12);
    cairo_fill(cr);
}

// Rock surface: flat base, small round stones shared with the neighbours at the corners and
// side middles (faint, so they make no lattice), and loose stones of any shape inside, some
// lying against the shared ones as clusters.
void stones(cairo_t* cr, Rgb base, unsigned seed)
{
    BakeRandom rnd(seed);
    const Rgb light = mixRgb(base, lighten(base, 0.2), 0.7), dark = mixRgb(base, darken(base, 0.15), 0.7);
    const double corners[4][2] = {{0, 0}, {T, 0}, {0, T}, {T, T}};
    const double middles[4][2] = {{T / 2, 0}, {T / 2, T}, {0, T / 2}, {T, T / 2}};
    const Rgb faintDark = mixRgb(base, dark, 0.6), faintLight = mixRgb(base, light, 0.6);
    for (const auto& c : corners)
        stone(cr, c[0], c[1], 4.5, 4.5, 0, faintDark, base);
    for (const auto& m : middles)
        stone(cr, m[0], m[1], 3, 3, 0, faintLight, base);
    for (int i = 0; i < 9; ++i) {
        const double rx = rnd.range(4, 10), ry = rx * rnd.range(0.55, 0.85);
        const double x = rnd.range(rx + 1, T - rx - 1), y = rnd.range(rx + 1, T - rx - 1);
        const double angle = rnd.range(0, M_PI);
        stone(cr, x, y, rx, ry, angle, rnd.next() < 0.5 ? light : dark, base);
    }
}

// The edge pieces the tile table turns eight ways come in pairs, as the editor's brushes pick
// them: two kinds of half edge, two outer corners (a round one and a slope) and two inner
// corners (round and slope). Every outline meets the tile's sides at their middles, so any
// pieces that auto-tiling sets side by side join into one coastline, and a diagonal staircase of
// fills reads as a slope. The solid part is below / right of the outline.
double halfEdgeY(int kind, double x)
{
    if (kind == 0)
        return 32 + 2.5 * std::sin(2 * M_PI * x / T);
    return 32 - 6 * std::exp(-((x - 38) / 9) * ((x - 38) / 9)) + 1.5 * std::sin(4 * M_PI * x / T);
}

// Starts the outline, or joins it to the path already begun.
void outlineStart(cairo_t* cr, double x, double y)
{
    if (cairo_has_current_point(cr))
        cairo_line_to(cr, x, y);
    else
        cairo_move_to(cr, x, y);
}

void outlinePath(cairo_t* cr, int kind)
{
    switch (kind) {
    case 0:
    case 1:
        outlineStart(cr, 0, halfEdgeY(kind, 0));
        for (int x = 1; x <= 64; ++x)
            cairo_line_to(cr, x, halfEdgeY(kind, x));
        break;
    case 2: // round outer corner
        cairo_arc(cr, T, T, T / 2, M_PI, 1.5 * M_PI);
        break;
    case 3: // sloped outer corner
        outlineStart(cr, T / 2, T);
        cairo_line_to(cr, T, T / 2);
        break;
    case 4: // round inner corner
        cairo_arc_negative(cr, 0, 0, T / 2, 0.5 * M_PI, 0);
        break;
    default: // sloped inner corner
        outlineStart(cr, 0, T / 2);
        cairo_line_to(cr, T / 2, 0);
        break;
    }
}

void edgePath(cairo_t* cr, int kind)
{
    cairo_new_path(cr);
    if (kind >= 4) {
        cairo_move_to(cr, 0, T);
        outlinePath(cr, kind);
        cairo_line_to(cr, T, 0);
        cairo_line_to(cr, T, T);
    } else if (kind >= 2) {
        outlinePath(cr, kind);
        cairo_line_to(cr, T, T);
        cairo_line_to(cr, T / 2, T);
    } else {
        outlinePath(cr, kind);
        cairo_line_to(cr, T, T);
        cairo_line_to(cr, 0, T);
    }
    cairo_close_path(cr);
}

void rimPath(cairo_t* cr, int kind)
{
    cairo_new_path(cr);
    outlinePath(cr, kind);
}

typedef BakeSurface Surface;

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

void bakeTerrainEdge(cairo_t* cr, int kind, BakeSurface surface, Rgb base, Rgb rim, unsigned seed)
{
    edgeTile(cr, kind, surface, base, rim, seed);
}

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

namespace {

// Light from the surface: slanted rays over a column three tiles deep, each tile drawing its
// own third, repeated at +-64 so the tiles join side by side and from row to row.
void lightRays(cairo_t* cr, int band, unsigned seed)
{
    BakeRandom rnd(seed);
    for (int k = 0; k < 4; ++k) {
        const double x = rnd.range(0, T), w = rnd.range(5, 11), a = rnd.range(0.05, 0.1);
        for (int dx = -2; dx <= 1; ++dx) {
            const double x0 = x + dx * T, top = -band * T, slant = 0.3;
            cairo_new_path(cr);
            cairo_move_to(cr, x0, top);
            cairo_line_to(cr, x0 + w, top);
            cairo_line_to(cr, x0 + w + slant * 3 * T, top + 3 * T);
            cairo_line_to(cr, x0 + slant * 3 * T, top + 3 * T);
            cairo_close_path(cr);
            // fading with depth over the three tiles
            cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + 3 * T);
            for (int k = 0; k <= 6; ++k) {
                const double t = k / 6.0;
                cairo_pattern_add_color_stop_rgba(g, t, 1, 1, 1, a * (1 - t) * (1 - t));
            }
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    }
}

// Specks drifting in the water, kept off the tile's edges so mirrored neighbours do not pair
// them up.
void motes(cairo_t* cr, Rgb c, unsigned seed, int count, double alpha)
{
    BakeRandom rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rnd.range(10, T - 10), y = rnd.range(10, T - 10), r = rnd.range(0.5, 1.2);
        ellipsePath(cr, x, y, r, r);
        setRgb(cr, c, alpha);
        cairo_fill(cr);
    }
}

// A far silhouette standing on the tile's bottom; its height is the same at both sides, so
// plain and mirrored copies join in any order.
void farShape(cairo_t* cr, Rgb c, int kind)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, T);
    if (kind == 0) { // a rounded ridge of rocks
        cairo_line_to(cr, 0, 46);
        cairo_curve_to(cr, 10, 36, 20, 38, 28, 44);
        cairo_curve_to(cr, 36, 30, 52, 32, 64, 46);
    } else { // swaying weed over a bank as high as the rocks' sides
        const double bank = 46;
        cairo_line_to(cr, 0, bank);
        for (int k = 0; k < 5; ++k) {
            const double x = 6 + k * 13, h = 16 + 8 * ((k * 7) % 3);
            cairo_line_to(cr, x - 3, bank);
            cairo_curve_to(cr, x - 6, bank - h * 0.5, x + 4, bank - h * 0.7, x, bank - h);
            cairo_curve_to(cr, x + 6, bank - h * 0.7, x - 1, bank - h * 0.4, x + 3, bank);
        }
        cairo_line_to(cr, 64, bank);
    }
    cairo_line_to(cr, T, T);
    cairo_close_path(cr);
    setRgb(cr, c);
    cairo_fill(cr);
}

// Islands or hills on the horizon, the same height at both sides.
void horizonLand(cairo_t* cr, Rgb c)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 40);
    cairo_line_to(cr, 0, 30);
    cairo_curve_to(cr, 8, 29, 12, 22, 20, 21);
    cairo_curve_to(cr, 28, 20, 30, 27, 38, 28);
    cairo_curve_to(cr, 48, 29, 56, 30, 64, 30);
    cairo_line_to(cr, 64, 40);
    cairo_close_path(cr);
    setRgb(cr, c);
    cairo_fill(cr);
}

} // namespace

// The sky sheet: the underwater backdrop (frames 0-6), which the levels stack from the surface
// down in a screen-fixed layer, and the sky (8-13) from the top down to the horizon. Each frame
// is one step of one continuous picture: its colours at the top and bottom are those of the
// frames above and below it, and it repeats without seams from side to side.
void paintSkySlot(cairo_t* cr, const BakeFrame& f)
{
    const BakePalette& p = bakePalette(f.theme);
    const int i = f.index;
    const Rgb deep = p.waterDeep;
    const Rgb far = mixRgb(p.waterDeep, p.waterTop, 0.22);
    const Rgb floorShade = mixRgb(far, p.waterDeep, 0.45);
    if (i <= 2) {
        // light water to deep water over three rows, with rays of light
        easedGradientTile(cr, p.waterTop, deep, i / 3.0, (i + 1) / 3.0, true);
        lightRays(cr, i, 310);
        return;
    }
    if (i == 3) { // open deep water
        fillTile(cr, deep);
        motes(cr, p.waterLine, 320, 3, 0.12);
        return;
    }
    if (i == 4 || i == 5) { // far sea floor: rocks, then weed
        fillTile(cr, deep);
        motes(cr, p.waterLine, 321, 3, 0.15);
        farShape(cr, far, i - 4);
        cairo_rectangle(cr, 0, T - 6, T, 6);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, T - 6, 0, T);
        cairo_pattern_add_color_stop_rgba(g, 0, far.r, far.g, far.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, floorShade.r, floorShade.g, floorShade.b, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        return;
    }
    if (i == 6) { // the floor's shadow below the far shapes
        fillTile(cr, floorShade);
        motes(cr, far, 322, 6, 0.5);
        return;
    }
    if (i == 7) { // not in the tile table
        fillTile(cr, deep);
        return;
    }
    if (i == 8) { // high sky, plain: one code repeats it everywhere
        fillTile(cr, p.skyTop);
        return;
    }
    const Rgb low = mixRgb(p.skyTop, p.skyBottom, 0.85);
    if (i <= 11) { // three rows down toward the horizon
        easedGradientTile(cr, p.skyTop, low, (i - 9) / 3.0, (i - 8) / 3.0, false);
        return;
    }
    if (i == 12) { // a bank of clouds that runs on through plain and mirrored copies
        gradientTile(cr, low, p.skyBottom);
        BakeRandom rnd(400);
        for (int k = 0; k < 6; ++k) {
            const double x = k * 12 + rnd.range(-3, 3), y = 40 + rnd.range(-6, 4), r = rnd.range(7, 12);
            ellipsePath(cr, x, y, r * 1.4, r);
            setRgb(cr, p.cloud, 0.85);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, 0, 44, T, T - 44);
        setRgb(cr, p.cloud, 0.85);
        cairo_fill(cr);
        // the bank's lower edge fades into the horizon's sky
        cairo_rectangle(cr, 0, 52, T, 12);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 52, 0, T);
        cairo_pattern_add_color_stop_rgba(g, 0, p.skyBottom.r, p.skyBottom.g, p.skyBottom.b, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, p.skyBottom.r, p.skyBottom.g, p.skyBottom.b, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        return;
    }
    // 13: the horizon, far land standing on the water line 32 pixels down
    fillTile(cr, p.skyBottom);
    horizonLand(cr, mixRgb(p.skyBottom, p.waterDeep, 0.45));
    cairo_rectangle(cr, 0, 32, T, 32);
    setRgb(cr, mixRgb(p.waterTop, p.skyBottom, 0.3));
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
        // Plants mark the exits: in the dark volcano caves they are ember plants in the lava's
        // colours, or they would sink into the rock behind them.
        Rgb leaf = f.index == 0 ? p.weed : p.grass;
        if (f.theme == BAKE_THEME_VOLCANO)
            leaf = f.index == 0 ? p.coralB : p.coralA;
        for (int k = 0; k < blades; ++k) {
            double x = c + (k - blades / 2.0) * 6 + rnd.range(-2, 2), h = rnd.range(34, 58);
            double sway = rnd.range(-10, 10);
            cairo_new_path(cr);
            cairo_move_to(cr, x - 3, T - 2);
            cairo_curve_to(cr, x - 4 + sway, T - h * 0.5, x + sway * 1.4, T - h * 0.8, x + sway, T - h);
            cairo_curve_to(cr, x + 3 + sway * 1.4, T - h * 0.8, x + 4 + sway, T - h * 0.5, x + 3, T - 2);
            cairo_close_path(cr);
            fillShaded(cr, leaf, T - h, T, 1.2);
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
